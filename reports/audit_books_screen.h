#pragma once
// The audit book screens over the reports of audit_books.h.
//
//   screen                 period box (F1)                        drill-down
//   frmrptCashBook         the Vesper paper's or the daily's       a receipt row: the receipt
//                          periods; From by product; Enter moves
//                          to Show
//   frmrptSalesDayBook     the same
//   frmSalesDayBookOther   the same, opened by any key in the box
//   frmrptTrialBalance     the current product's periods; From    the row's agent: a new
//                          by product (left as it is for products  ledger window for From
//                          other than the two papers); a close      and To, its inputs open
//                          without a pick puts To on today
//   frmrptOpBalTest        no period: From and To, and an agent    as the trial balance
//                          (F1 lists the product's active agents)
//   frmrptBankDebts        no period: From and To; the formula
//
// The period screens keep From and To hidden; only a pick changes them. The cash book
// and the trial balance open a further window at each choice of their menu item; the
// others stand once. F5, F7, F11 and F9 press the buttons on every screen but the
// weekly sales day book, whose captions name keys it does not bind.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "billing/billed_period_box.h"
#include "common/code_box.h"
#include "common/report_frame.h"
#include "reports/audit_books.h"

namespace reports {

/// What sets one period screen apart from the others.
struct PeriodBookSpec {
    billing::PeriodProducts products = billing::PeriodProducts::VesperOrDaily;
    billing::PeriodFrom fromRule = billing::PeriodFrom::ByProduct;
    billing::NoPeriodPicked noPick = billing::NoPeriodPicked::KeepAll;
    bool functionKeys = true;
    bool enterShows = false;  ///< Enter in the period box moves to Show
    bool anyKeyPicks = false; ///< every key in the period box opens the list
};

/// A book over a billed period: the period box with its hidden From and To.
template <class R>
class PeriodBookScreen : public common::ReportScreen<R> {
public:
    QLineEdit* TxPeriod = nullptr;
    QDateEdit* DtFrom = nullptr;
    QDateEdit* DtTo = nullptr;
    billing::BilledPeriodBox* Period = nullptr;

protected:
    PeriodBookScreen(const QString& caption, const PeriodBookSpec& spec);
    typename R::Params parameters() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool anyKeyPicks_ = false;
};

class frmrptCashBook : public PeriodBookScreen<CashBookReport> {
public:
    frmrptCashBook();
    /// The double-click on a cell: a receipt row opens its receipt; other rows nothing.
    void FBook_DblClick(int row, int col);
};

class frmrptSalesDayBook : public PeriodBookScreen<SalesDayBookReport> {
public:
    frmrptSalesDayBook();
};

class frmSalesDayBookOther : public PeriodBookScreen<WeeklySalesDayBookReport> {
public:
    frmSalesDayBookOther();
};

class frmrptTrialBalance : public PeriodBookScreen<TrialBalanceReport> {
public:
    frmrptTrialBalance();
    /// The double-click on a cell: the row's agent code and name, this window's dates.
    void FBook_DblClick(int row, int col);
};

class frmrptOpBalTest : public common::ReportScreen<OpeningBalanceReport> {
public:
    QDateEdit* DtFrom = nullptr;
    QDateEdit* DtTo = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxAgentName = nullptr;
    common::CodeBox* Agent = nullptr;
    frmrptOpBalTest();
    void FBook_DblClick(int row, int col);

protected:
    Params parameters() const override;
};

class frmrptBankDebts : public common::ReportScreen<BookDebtsReport> {
public:
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    QComboBox* CbOperator = nullptr;
    QLineEdit* TxValue = nullptr;
    frmrptBankDebts();
    /// The row of the Total line of the last Show (0 before one).
    int TotalRow() const { return GridRow > 5 ? GridRow : 0; }
    /// A key typed into the value box (`key` its character code, 13 for Enter; set to 0
    /// when the key is dropped).
    void TxValue_KeyPress(int& key);

protected:
    Params parameters() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace reports
