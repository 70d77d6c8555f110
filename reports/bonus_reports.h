#pragma once
// The two bonus reports of the daily's agents.
//
//   AnnualBonusReport   the Onam bonus: the agents of the unit who took part in the
//                       festival bonus over the bonus year chosen, with what each paid
//                       over that year net of dishonoured cheques and 1 % of it
//                       ("os.prn", 136-column lines)
//   BonusAgentsReport   the prompt-payment bonus credits of a billing period: every
//                       journal with a bonus percent, by unit and percent, and their
//                       grand total ("rpt.prn")
//
// A bonus year runs from August to August (the year 2025-26: from 1 August 2025); its
// windows (onam::BonusYear) are the bills from 1 August to 1 August, the trial balance
// of the last July, the receipts of the last August, and the receipts and dishonoured
// cheques from the first 1 August to the last 31 August, thirteen months.
//
// An agent earns the Onam bonus when its detail row of the scheme "CMB00004" takes part
// (agent_onam_bonus 1), has more than 25 current copies and is not hidden, and then
//   - the twelve-bill test: its bill totals per bill date over the bill window, in
//     date order, counted up to and including the first total that is zero or less,
//     count exactly twelve (the twelve monthly bills of the year, all with a sale);
//   - the clearance test: its trial-balance amount of the last July less its receipts
//     of the last August (cancelled receipts left out: no money came in), each to two
//     decimals, stays below the Round Off the user typed.
// Its amount is its receipts of the collection window (neither cancelled nor hidden)
// less the dishonoured-cheque debits journalled in those dates; the bonus is 1 % of it.
// Bills only decide who qualifies.
#include <QDate>
#include <QList>
#include <QString>

#include "common/codes.h"
#include "common/report.h"

namespace reports {

/// The Onam bonus year and its rules.
namespace onam {

/// One Onam bonus year, named by the year of the August it starts in (2025: the year
/// 2025-26), with its windows.
struct BonusYear {
    int first = 0;

    /// Bills dated in this window decide the twelve-bill test.
    QDate billsFrom() const { return {first, 8, 1}; }
    QDate billsTo() const { return {first + 1, 8, 1}; }
    /// The month of the trial balance the clearance test reads: the last July.
    QDate balanceFrom() const { return {first + 1, 7, 1}; }
    QDate balanceTo() const { return {first + 1, 7, 31}; }
    /// The receipts of the clearance test: the last August.
    QDate clearanceFrom() const { return {first + 1, 8, 1}; }
    QDate clearanceTo() const { return {first + 1, 8, 31}; }
    /// Receipts and dishonoured-cheque journals of the amount.
    QDate collectionFrom() const { return {first, 8, 1}; }
    QDate collectionTo() const { return {first + 1, 8, 31}; }
    /// The last day of any of its windows.
    QDate lastDay() const { return collectionTo(); }
    /// As the year box shows it: "2025-26".
    QString text() const;
    bool operator==(const BonusYear&) const = default;
};

/// The last bonus year whose windows have all ended by `today` (its last day before
/// `today`): on 31 August 2026 the year 2024-25, from 1 September 2026 the year 2025-26.
BonusYear lastEndedYear(const QDate& today);
/// The first bonus year the year box offers; the program's Onam bonus began with it.
inline constexpr int kFirstYear = 2006;
/// The years the box offers on `today`, newest first: from lastEndedYear(today) back to
/// kFirstYear.
QList<BonusYear> yearsOffered(const QDate& today);

/// The scheme combination whose agents take part.
inline const QString& kScheme = codes::kDailySale;
/// The account head of a dishonoured cheque's debit.
inline const QString& kDishonouredHead = codes::kHeadDishonoured;
/// More current copies than this make an agent a candidate.
constexpr int kMinCopies = 25;
/// Bill dates the bonus year must hold.
constexpr int kBills = 12;
} // namespace onam

struct AnnualBonusParams {
    common::ReportScope scope;
    QString agentCode;  ///< one agent, matched whole ("": every candidate)
    QString roundOff;   ///< the Round Off box's text ("" counts as 0)
    onam::BonusYear year = onam::lastEndedYear(QDate::currentDate());
};

/// "Over", shown when the build ends.
inline const QString kBonusOver = QStringLiteral("Over");
/// A Round Off that is not wholly a number.
inline const QString kBadRoundOff = QStringLiteral("Round Off must be a number.   ");

class AnnualBonusReport : public common::Report<AnnualBonusParams> {
public:
    /// The columns; the print lays out 13, those after Bonus empty.
    enum Col { Code = 1, Name, Amount, Bonus, LastPrinted = 13, Kind, Count };
    AnnualBonusReport() : Report(common::SheetBody(6, Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    /// The caption, the unit's code, each followed by a blank.
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return caption + QLatin1Char(' ') + p.scope.unitCode + QLatin1Char(' ');
    }
};

struct BonusAgentsParams {
    common::ReportScope scope;
    QString unitCode;  ///< the unit box ("": every unit the user may work in)
    QDate from, to;
};

class BonusAgentsReport : public common::Report<BonusAgentsParams> {
public:
    enum Col { SlNo = 1, Unit, Code, NameLocation, BonusPer, Amount, Kind = 11, Count };
    BonusAgentsReport() : Report(common::SheetBody(5, Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    /// The caption, the login unit's code and From.
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.from);
    }
};

} // namespace reports
