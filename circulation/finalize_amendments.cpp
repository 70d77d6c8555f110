/*
 * Runs the closing of one amendment day as a batch plan with a single phase, and turns a day that
 * is closed already into a refusal naming the day and its weekday.
 */
#include "circulation/finalize_amendments.h"

#include "platform/text.h"

namespace circulation {

QString FinalizeDayCaption(const QDate& day)
{
    return plat::shortDate(day) + QStringLiteral(", ") + plat::formatDate(day, QStringLiteral("dddd"));
}

void FinalizeAmendmentDay::run(const plat::Db& db, const FinalizeAmendmentParams& p,
                               common::BatchProgress& progress) const
{
    progress.start(1);
    // A false from CloseDay means the day was closed before this run. The throw leaves through the
    // batch runner, so the step below is not counted.
    if (!mdlSotrava::CloseDay(db, {p.scope, mdlSotrava::kClosedAmendments, p.day, {}, p.userId}))
        throw common::BatchRefusal(QStringLiteral("Amendment for ") + FinalizeDayCaption(p.day) +
                                   QStringLiteral(" already finalized."));
    progress.step();
}

common::BatchPlan FinalizeAmendmentPlan(const FinalizeAmendmentParams& p)
{
    common::BatchPlan plan;
    plan.phases.push_back(common::makePhase(QStringLiteral("Finalize Amendment"), FinalizeAmendmentDay{}, p));
    plan.successMessage = QStringLiteral("Amendments on ") + plat::shortDate(p.day) + QStringLiteral(" finalized. ");
    plan.failureIcon = plat::Icon::None;  // the server's text in a plain box
    return plan;
}

} // namespace circulation
