#pragma once
// The control account of a billed period and the journals behind it.
//
//   ControlStatementReport   the daily's stored control account (circ_control) in its
//                            three sections, or the Vesper paper's statement worked out
//                            from the period's outstanding and the journal lines of its
//                            bills, with the journals by head when Split is ticked
//                            ("ctrl.prn", 71-line pages; the print ends at the first
//                            row without a description)
//   ControlBreakupReport     the journal amount of every account head and voucher, debits
//                            and credits together, every journal of the dates counted
//                            ("sdb.prn")
//   JournalStatementReport   the journals voucher by voucher: a head line with the
//                            voucher's sums on the head and its agents' lines on the
//                            other side ("je.prn", running page totals on every page)
//   JournalRegisterReport    one line per journal entry of a unit, narrowed to a head
//                            and an agent, and the grand total ("rpt.prn")
#include <QDate>
#include <QString>

#include <utility>

#include "common/report.h"
#include "platform/decimal.h"

namespace reports {

struct ControlParams {
    common::ReportScope scope;
    QString period;  ///< the billed period's text as the period box shows it
    QDate from, to;
    bool split = false;      ///< the Vesper statement's journals by account head
    QString schemeName;      ///< the current scheme combination's name (the sales line)
    QString unitCode;        ///< the register's unit box
    QString unitName;        ///< its name (row 2 of the register)
    QString journalCode;     ///< the register's head filter ("" all)
    QString agentCode;       ///< the register's agent filter ("" all)
};

/// What the Vesper statement's Split leaves on no line, said for the screen ("" when
/// nothing): the security contribution, which stands under Other Receipts only beside
/// journal heads (`noHeads`: the breakdown found none), and the journals that no head
/// line carries. `listed` holds the head lines' debit and credit sums as written.
QString SplitShortfall(bool noHeads, const plat::Decimal& security, const plat::Decimal& journalDebits,
                       const plat::Decimal& journalCredits, const std::pair<plat::Decimal, plat::Decimal>& listed);

inline const QString kSelectBillingPeriod = QStringLiteral("Please Select the billing period.   ");

class ControlStatementReport : public common::Report<ControlParams> {
public:
    enum Col { Blank = 1, Description, Debit, Credit, Kind, Spare, Count };
    ControlStatementReport() : Report(common::SheetBody(5, Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.to);
    }
    /// The Vesper paper's statement writes its title before it checks the period box,
    /// so a Show refused for an empty box keeps "Control Statement From ".
    bool keepsTitlesWhenRefused() const override { return true; }

private:
    int fillDaily(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) const;
    int fillVesper(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) const;
};

class ControlBreakupReport : public common::Report<ControlParams> {
public:
    enum Col { Head = 1, Voucher, Amount, Kind, Spare, Count };
    ControlBreakupReport() : Report(common::SheetBody(5, Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.to);
    }
};

class JournalStatementReport : public common::Report<ControlParams> {
public:
    enum Col { Date = 1, AgentCode, Description, Voucher, Debit, Credit, Kind, Count };
    JournalStatementReport() : Report(common::SheetBody(5, Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.from);
    }
};

class JournalRegisterReport : public common::Report<ControlParams> {
public:
    enum Col { SlNo = 1, JournalNo, Date, Voucher, AgentCode, AgentName, Head, Debit, Credit, Spare, Kind, Count };
    JournalRegisterReport() : Report(common::SheetBody(5, Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.unitCode, p.from);
    }
};

} // namespace reports
