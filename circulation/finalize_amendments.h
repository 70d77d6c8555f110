#pragma once
// Finalising an amendment day: the day open for amendments of the current unit and
// product is closed in circ_finalize as an "AMEND" row (common/finalize.h). One run
// closes one day; a day closed already, also by another workstation a moment before,
// is refused with "Amendment for <day, weekday> already finalized." and nothing is
// written. The amendment table itself is not looked at: a day without amendments is
// closed like any other.
#include <QDate>
#include <QString>

#include "common/batch_run.h"
#include "common/finalize.h"

namespace circulation {

struct FinalizeAmendmentParams {
    mdlSotrava::ClosingScope scope;
    QDate day;
    QString userId;
};

/// The day as the finalisation shows it: "dd-MMM-yyyy, " and the weekday's name.
QString FinalizeDayCaption(const QDate& day);

/// The run's one phase: closes the day (in the phase's transaction).
struct FinalizeAmendmentDay {
    void run(const plat::Db& db, const FinalizeAmendmentParams& p, common::BatchProgress& progress) const;
};

/// The plan of a finalisation of `p.day`, with its end message.
common::BatchPlan FinalizeAmendmentPlan(const FinalizeAmendmentParams& p);

} // namespace circulation
