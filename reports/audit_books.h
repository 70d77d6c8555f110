#pragma once
// The audit books: what the auditors read of a unit's sales ledger.
//
//   CashBookReport           the sales receipts of a range, day by day, with a "Day
//                            Total" after each day and the "Grand Total" ("cb.prn")
//   SalesDayBookReport       the daily's sales day book of a billed period as the
//                            period-end books wrote it, one line per bill ("sdb.prn")
//   WeeklySalesDayBookReport the weekly's copies and value per bill ("sdb.prn")
//   TrialBalanceReport       the period's stored closing balances, debit or credit
//                            ("tb.prn")
//   OpeningBalanceReport     every agent's balance carried into a date, worked out
//                            from the daily's bill lines (the same layout, "tb.prn")
//   BookDebtsReport          the book debts stored for an as-on date, with the balance
//                            and the lesser of bills and balance ("os.prn"); the
//                            formula (ApplyBookDebtsFormula) reworks its grid
//
// The prints of the cash book, the two trial balances and the daily's day book carry
// running page totals: each page's total line sums every line printed since the first
// page, and the last page has none (PageTotals below).
#include <QDate>
#include <QHash>
#include <QString>

#include "common/report.h"
#include "common/report_columns.h"
#include "platform/decimal.h"
#include "billing/ledger_balances.h"
#include "common/report_dates.h"

namespace reports {

/// What the audit book screens read into their reports; each report reads its own.
struct AuditParams {
    common::ReportScope scope;
    QDate from, to;
    QString agentCode;  ///< the opening-balance test: one agent, or "" for all
};

inline const QString kOpeningBalanceDone = QStringLiteral("Opening Balance Display Completed.   ");

// ---- cash book

class CashBookReport : public common::Report<AuditParams> {
public:
    /// The columns; ReceiptNo, Product and Scheme are hidden beyond the row kind and
    /// name the receipt of a row for the drill-down (empty on every other row).
    enum Col { Number = 1, Date, Code, Mode, ChequeNo, Cash, Cheque, DayCash, DayCheque, Empty, Kind, ReceiptNo, Product, Scheme,
               Count };
    CashBookReport() : Report(common::SheetBody(5, Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.from);
    }
};

// ---- sales day books

class SalesDayBookReport : public common::Report<AuditParams> {
public:
    /// The columns; Spare is a hidden one beyond the row kind.
    enum Col { Code = 1, BillNo, DailyCopy, DailyValue, SundayCopy, SundayValue, TotalCopy, TotalValue, SecContr, IntOnSec,
               Kind, Spare, Count };
    SalesDayBookReport() : Report(common::SheetBody(5, Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.to);
    }
};

class WeeklySalesDayBookReport : public common::Report<AuditParams> {
public:
    /// The columns; Empty to LastEmpty are never written (the print keeps their blanks).
    enum Col { Code = 1, BillNo, Copy, Value, Empty, LastEmpty = 10, Kind, Count };
    WeeklySalesDayBookReport() : Report(common::SheetBody(5, Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.from);
    }
};

// ---- trial balance and the opening-balance test

/// The layout both share: code, name, place, "Dr." and "Cr.", the kind in column 6.
class BalanceListReport : public common::Report<AuditParams> {
public:
    enum Col { Code = 1, Name, Place, Debit, Credit, Kind, Count };
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;

protected:
    BalanceListReport() : Report(common::SheetBody(5, Kind)) {}
    /// Rows 1 to 4 by `columns`: the list's columns, headed as the report heads them.
    void setupBalanceList(plat::SheetModel& s, const Params& p, const QString& title,
                          const common::ColumnTable<Col>& columns) const;
    /// The writer of the list's rows over `columns`: the agents' rows and the grand total.
    common::RowWriter<Col> rows(plat::SheetModel& s, const common::ColumnTable<Col>& columns) const;
};

class TrialBalanceReport : public BalanceListReport {
public:
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.to);
    }
};

class OpeningBalanceReport : public BalanceListReport {
public:
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.from);
    }
};

/// The range of daily bill lines whose sum is the balance carried into `from`: the
/// first day of the month before it to the day before it.
struct BalanceRange {
    QDate first, last;
};
BalanceRange OpeningBalanceRange(const QDate& from);

/// The refusal of dates the wrong way round (common/report_dates.h).
using common::kToBeforeFrom;

/// The balances on the daily's sales ledger as on a day (billing/ledger_balances.h).
using billing::AgentBalancesAsOn;
using billing::GetAgentBalanceAsOn;

// ---- book debts

class BookDebtsReport : public common::Report<AuditParams> {
public:
    enum Col { SlNo = 1, Code, Opening, Receipts, Bills, Balance, Lesser, StoredReceipts, StoredBills, Kind, Count };
    BookDebtsReport() : Report(common::SheetBody(6, Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.from);
    }
};

/// The leading number of a text as the formula's value box reads it: "" or a text
/// that does not begin with a number is 0; a second decimal point ends the number.
plat::Decimal LeadingNumber(const QString& text);

/// The formula over a shown book-debts grid: in the receipts or the bills column
/// (`column` 4 or 5), every agent row's cell combined with `value` by `op` ("+", "-",
/// "X", "/"), or with a value of 0 both columns put back to the stored figures; the
/// balance, the lesser-of column and the Total row (`totalRow`) follow. False when it
/// changed nothing (another column, no operator, no Show yet).
bool ApplyBookDebtsFormula(plat::SheetModel& s, int column, const QString& op, const plat::Decimal& value,
                           int totalRow);

} // namespace reports
