#pragma once
// The incentive reports' screens (incentive.h), one base for both: From and To (today
// when the screen opens; Enter moves From -> To -> Show), Show and "Excel- F6" by their
// buttons only, Esc closes; no print.
#include <QDateEdit>

#include "common/report_frame.h"
#include "insurance/frmrptInsurance.h"
#include "insurance/incentive.h"

namespace insurance {

template <class R>
class IncentiveScreen : public common::ReportScreen<R> {
public:
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;

protected:
    IncentiveScreen(const QString& caption, const QString& name);
    typename R::Params parameters() const override { return {this->scope(), DTFrom->date(), DTTo->date()}; }
};

/// "Incentive Report [Agent Wise ] - Consolidated".
class frmrptIncentive : public IncentiveScreen<AgentIncentiveReport> {
public:
    frmrptIncentive();
};

/// "Incentive Report [Promoter Wise ] - Consolidated".
class frmrptIncentivePromoter : public IncentiveScreen<PromoterIncentiveReport> {
public:
    frmrptIncentivePromoter();
};

/// The boxes and keys both incentive screens share, and their window of fixed size.
void setupIncentiveScreen(common::ReportFrame& screen, QHBoxLayout* bar, QDateEdit*& from, QDateEdit*& to);

template <class R>
IncentiveScreen<R>::IncentiveScreen(const QString& caption, const QString& name)
    : common::ReportScreen<R>(caption, captionKeysOnly())
{
    this->setObjectName(name);
    setupIncentiveScreen(*this, this->inputBar(), DTFrom, DTTo);
    this->mapField(QStringLiteral("from"), DTFrom);
    this->declareEnter({{DTFrom, DTTo}, {DTTo, this->CmShow}});
    this->SetupReportGrid();
}

} // namespace insurance
