#pragma once
// The daily's monthly bill run: one bill per agent of the unit who takes the daily under
// its sale scheme ("CMB00004"), for one billing period (a month).
//
// A bill is a header (circ_dlybill) and its ledger lines (circ_dlybilldetails), written
// in this order for each agent, agents by code:
//     "OPBAL"   the previous month's closing balance, from its trial balance;
//     "BILL"/"SC" the weekday ("DLY") and Sunday ("SUN") copies with their security
//               contributions, counted day by day from the current copies back through
//               the amendments, holidays left out;
//     the billable-free charge journal ("04/MM", head "JE00016");
//     "BILL"/"SC" the weekly's Saturday copies ("WKLY");
//     "BILL"    the calendar copies, into the calendar ledger circ_calbilldetails;
//     the scheme-copy charge journal ("10/MM");
//     "RCPT"/"SRCPT" the period's receipts (calendar receipts into the calendar ledger);
//     "JOUR"/"TFS"/"TTS" the period's journals, the two charge journals included;
//     "INSEC"   interest on security, when the screen's box is ticked;
//     "JOUR" 8  the prompt-payment bonus, with its own journal ("08/MM");
//     "SOPBAL"  the previous month's security balance.
// Every line takes the run's line number bill_slno (one counter over the whole run,
// never set back; an int, so a unit of any size fits) and an id of its own from the
// unit's "BTRANS_" series; bills take numbers of "DBILL_", journals of "DJOUR_".
// Amounts are exact decimals, rounded where the bill rounds them: amounts to two
// places, a rate after commission to three, halves away from zero; a figure the bill
// does not round (a commission per copy in per cent) is stored as it comes.
//
// DailyBillRun is the run as the Generate Bill driver calls it (registered under
// proc::GenerateDailyBills): it reads the unit's inputs in a few grouped queries,
// works every agent out in memory in the order above and writes the bills in multi-row
// inserts, all inside the driver's one transaction, so a failure (or a client killed
// halfway) leaves no bill, no journal and no series moved. The same run agent by agent,
// one statement at a time, against which the tests and the benchmark hold it, is no
// part of the program: tests/support/reference/daily_bill.h.
#include <QDate>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "billing/carried_allocations.h"
#include "billing/generation.h"
#include "common/codes.h"
#include "platform/decimal.h"

namespace billing {

// Scheme combinations and heads with a fixed role in the daily's bill.
using codes::kDailySale;
using codes::kDailyBillableFree;
inline const QString& kDailySchemeCopies = codes::kDailyScheme;
using codes::kWeeklySale;
using codes::kCalendarSale;
inline const QString& kWeeklyProduct = codes::kWeekly;
using codes::kHeadDishonoured;
using codes::kHeadFromSecurity;
using codes::kHeadBillRun;

/// Per copy: the billable-free allowance for a copy held on the first day, and the
/// scheme-copy credit.
inline const plat::Decimal kFirstDayAllowance = 15;
inline const plat::Decimal kSchemeCopyCredit = 25;
/// Interest on security, per cent.
inline const plat::Decimal kInterestRate = plat::Decimal::fromText(u"2.5");

/// What the run reads once: the period, its days without issue, the rates and the
/// month's bonus dates (an invalid date: none, which lies before every day).
struct DailyRunValues {
    QDate from, to;
    QDate dayBefore;        ///< the day before the period
    QDate previousMonth;    ///< the first day of dayBefore's month
    QSet<QDate> holidays;   ///< days of the period without issue of the daily
    plat::Decimal dailyRate, sundayRate, weeklyRate, calendarRate;
    QDate bonus[3];
    QString monthText;      ///< "MM" of the last day, for the vouchers
};

/// An agent the run bills: its row of the daily's sale scheme.
struct DailyAgent {
    QString code, serial, scheme;
    int currentCopies = 0;
    int chPer = 0;          ///< 0: commission per copy; else a per cent of the rate
    int salary = 0;         ///< 1: salaried
    int margin = 0;
    plat::Decimal commission, securityPercent;
    int billBonus = 0;      ///< 0: takes part in the payment bonus
};

/// The start both runs share, inside the driver's transaction: the run values, the
/// agents in code order, and for a one-agent run the agent's bill of the period removed
/// (header, lines of both ledgers, its charge and bonus journals) with its number kept
/// and what was set against it taken aside (kept), to go to the new bill.
/// Refuses with kNoRecordsFound when no agent is selected, and (over all agents) with
/// kBillGeneratedAlready when the period has bills.
/// Each run calls kept->carry() once its rows are written.
struct DailyRunStart {
    DailyRunValues values;
    std::vector<DailyAgent> agents;
    QString oldBillNo;      ///< the one agent's earlier bill number ("" : none)
    std::optional<CarriedAllocations> kept;  ///< what the earlier bill carries
};
DailyRunStart StartDailyRun(const plat::Db& db, const GenerationParams& p);

/// A text column's value, an empty text (never NULL) when it has none: what the bill
/// writes where a receipt or journal has no cheque number, voucher or second number.
QString TextOrEmpty(const QVariant& v);

/// The caption while an agent's bill is made.
QString DailyRunCaption(const QString& agentCode, int done, int total);

/// The price of a sale line: its amount (two places) and its commission per copy.
struct PricedLine {
    plat::Decimal amount;
    plat::Decimal perCopy;
};
enum class SaleLine { Weekday, Sunday, Weekly, Calendar };
/// Prices n copies at rate r with the agent's commission terms (kind, salaried mark and
/// margin of its daily row, the commission of the product's own row), as each sale line
/// of the bill prices them.
PricedLine PriceSaleLine(SaleLine line, int chPer, int salary, int margin, const plat::Decimal& commission, int n,
                         const plat::Decimal& rate);

/// The run (see above).
struct DailyBillRun {
    /// Rows of each table held in memory before they are written (a few multi-row
    /// inserts each time).
    int flushRows = 20000;
    void run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const;
};

} // namespace billing
