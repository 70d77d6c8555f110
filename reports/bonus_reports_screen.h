#pragma once
// The screens of the two bonus reports over bonus_reports.h.
//
//   frmrptAnnualBonus   "Onam Bonus": the bonus year (the years whose windows have
//                       ended, the latest chosen at opening), the agent code (F1: the
//                       agents of the current scheme; empty: every candidate) and the
//                       Round Off; the boxes are disabled while Show builds; "Over"
//                       ends a build with OK alone and no icon
//   frmrptBonusAgents   "Bonus Agents": the unit (locked; Ctrl+Delete empties it, F1 in
//                       the empty box lists the user's units; empty: all of them) and
//                       the billing period of that unit, or of "HQO" for an empty box;
//                       after Show the sheet's last row and last shown column (the
//                       Bonus Amount) are active and scrolled into sight
// Both bind F5, F7, F11 and F9 as their captions say.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "billing/billed_period_box.h"
#include "common/code_box.h"
#include "common/report_frame.h"
#include "reports/bonus_reports.h"

namespace reports {

class frmrptAnnualBonus : public common::ReportScreen<AnnualBonusReport> {
public:
    QComboBox* CbBonusYear = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QLineEdit* TxRound = nullptr;
    common::CodeBox* Agent = nullptr;
    /// The years offered are those ended by `today` (the screen opens on today's date).
    explicit frmrptAnnualBonus(const QDate& today = QDate::currentDate());
    void CmShow_Click() override;

protected:
    Params parameters() const override;
    void fillMessage(const QString& text) override;
};

class frmrptBonusAgents : public common::ReportScreen<BonusAgentsReport> {
public:
    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    QLineEdit* TxPeriod = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    common::CodeBox* Unit = nullptr;
    billing::BilledPeriodBox* Period = nullptr;
    frmrptBonusAgents();
    /// Show, then the sheet's last row in the Bonus Amount column active and in sight.
    void CmShow_Click() override;

protected:
    Params parameters() const override;
};

} // namespace reports
