#pragma once
// The control account and journal screens over control_reports.h.
//
//   frmrptControl                the billed period (F1 lists the current product's
//                                periods; a pick sets To to its last day and From to
//                                that day less 30, less 29 on a 30th, or less 6 for the
//                                Vesper paper), From, To and Split; a further window at
//                                each choice of its menu item
//   frmrptControlBreakup         From and To
//   frmrptJournalEntryStatement  From and To
//   frmrptJournalEntry           the unit (F1: the user's units, Delete empties it), the
//                                head and the agent (F1 each), From and To
// None binds F5, F7, F11 or F9: the keys in the captions are caption text.
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>

#include "billing/billed_period_box.h"
#include "common/code_box.h"
#include "common/report_frame.h"
#include "reports/control_reports.h"
#include "reports/date_range_screen.h"

namespace reports {

/// From after a pick of the daily's period ending on `lastDay`: that day less 30, or
/// less 29 when it is the 30th of its month.
QDate ControlStatementFrom(const QDate& lastDay);

class frmrptControl : public common::ReportScreen<ControlStatementReport> {
public:
    QLineEdit* TxPeriod = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    QCheckBox* ChkSplit = nullptr;
    billing::BilledPeriodBox* Period = nullptr;
    /// Today as the period pick reads it (tests set it).
    std::function<QDate()> clock;
    frmrptControl();
    void CmShow_Click() override;

protected:
    Params parameters() const override;

private:
    void periodTaken();
    QString schemeName_;
};

class frmrptControlBreakup : public DateRangeScreen<ControlBreakupReport> {
public:
    frmrptControlBreakup();
};

class frmrptJournalEntryStatement : public DateRangeScreen<JournalStatementReport> {
public:
    frmrptJournalEntryStatement();
};

class frmrptJournalEntry : public common::ReportScreen<JournalRegisterReport> {
public:
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QLineEdit* TxJournalCode = nullptr;
    QLineEdit* TxJournalName = nullptr;
    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    QDateEdit* DtFrom = nullptr;
    QDateEdit* DtTo = nullptr;
    common::CodeBox* Agent = nullptr;
    common::CodeBox* Head = nullptr;
    common::CodeBox* Unit = nullptr;
    frmrptJournalEntry();

protected:
    Params parameters() const override;
};

} // namespace reports
