#pragma once
// The outstanding reports: what the agents owe for a billed period, read from what the
// period-end books wrote (circ_outstanding, circ_dlyoutstanding, circ_vdlyoutstanding)
// and, for the calendar, from the calendar lines and calendar receipts themselves.
//
//   VesperOutstandingReport        one row per Vesper agent of the period, all, active or
//                                  inactive ones, and the Grand Total
//   DailyOutstandingReport         one row per agent of a daily's billing month (the
//                                  second daily's week): short amount, security, ledger,
//                                  bill and copies a day
//   ConsolidatedOutstandingReport  one row per unit the user may work in, and the Total,
//                                  from the product's own outstanding of the period (the
//                                  daily's month in the weekly columns, without its last
//                                  day's copies and returns, which it does not keep)
//   PromoterwiseOutstandingReport  the Vesper figures grouped by field promoter, one
//                                  promoter's group per printed page
//   CalendarOutstandingReport      the calendar account of a unit's agents, grouped by a
//                                  category, with the calendar receipts up to a Till Date
//   ReminderReport                 the agents of the period and the two months before it
//                                  (the daily's months, a weekly product's weeks), with
//                                  the balance of the first month (week) as the opening
//                                  balance, the location, the figures of the period and
//                                  their Grand Total
//
// Every one prints "os.prn": a page header of the sheet's titles and headings, the
// report's lines, a footer with the signature and empty lines up to the page length (72
// lines, 71 on the daily, calendar and promoter-wise lists), a page ending once it holds
// more than 61 lines; the promoter-wise list also ends its page after each "subtot".
#include <QDate>
#include <QString>

#include "common/report.h"
#include "common/unit_access.h"

namespace reports {

/// The columns of the thirteen-column sheet of the Vesper list, the promoter-wise list
/// and the reminder (the row kind after them).
namespace os {
enum Col { Code = 1, Name, Copy, Opening, PrevBill, Receipt, RetCopy, RetAmt, SaleCopies, Amount, TotalOs, Closing,
           Security, Kind, Count };
}
/// The columns of the daily outstanding list (8 unused, the kind in 9).
namespace dly {
enum Col { Code = 1, Name, Short, SecBal, Ledger, Bill, Copy, Spare, Kind, Count };
}
/// The columns of the consolidated list: the unit's name in 1 (2 hidden).
namespace cons {
enum Col { Unit = 1, Blank, Copy, Opening, PrevBill, Receipt, RetCopy, RetAmt, SaleCopies, Amount, TotalOs, Security,
           Kind, Count };
}
/// The columns of the calendar outstanding (no kind column: its print tells rows by their cells).
namespace cal {
enum Col { Code = 1, Name, OpBal, PrevRcpt, DrJourn, CrJourn, Copy, CurBill, CurRcpt, Balance, Kind, Count };
}

/// What the six outstanding screens read into their reports; each report reads its own.
struct OutstandingParams {
    common::ReportScope scope;
    QString period;  ///< the billed period's text as the box shows it
    QDate from, to;
    bool active = true, inactive = true;  ///< the Vesper list's filter
    QString promoterCode;                 ///< the promoter-wise list: one promoter, or "" for all
    QString promoterName;                 ///< its name label ("  " and the name)
    QString category;                     ///< the calendar's category text as typed or chosen
    QString categoryCode;                 ///< the calendar's category member
    QString unit;                         ///< the calendar's unit box
    QDate tillDate;                       ///< the calendar receipts taken after To up to it
};

inline const QString kSelectPeriod = QStringLiteral("Please Select the billing period.   ");
inline const QString kNoRecordsFound = QStringLiteral("No Records Found.   ");
using common::kUnitNotAllowed;

/// The reports' common part: their print file and export name.
class OutstandingReport : public common::Report<OutstandingParams> {
public:
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.from);
    }

protected:
    using Report::Report;
};

class VesperOutstandingReport : public OutstandingReport {
public:
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
};

class DailyOutstandingReport : public OutstandingReport {
public:
    DailyOutstandingReport() : OutstandingReport(common::SheetBody(6, dly::Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
};

class ConsolidatedOutstandingReport : public OutstandingReport {
public:
    ConsolidatedOutstandingReport() : OutstandingReport(common::SheetBody(6, cons::Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
};

class PromoterwiseOutstandingReport : public OutstandingReport {
public:
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
};

class CalendarOutstandingReport : public OutstandingReport {
public:
    CalendarOutstandingReport() : OutstandingReport(common::SheetBody(5, cal::Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
};

class ReminderReport : public OutstandingReport {
public:
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
};

/// The window start of the reminder list: `from` moved back two calendar months, its day
/// cut to the length of that month.
QDate ReminderWindowStart(const QDate& from);

} // namespace reports
