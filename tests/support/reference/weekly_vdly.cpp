// The second daily's weekly bills agent by agent (tests/support/reference/weekly_bills.h).
#include "tests/support/reference/weekly_bills.h"

#include "billing/codes.h"
#include "billing/ledger_balances.h"
#include "billing/security_balances.h"
#include "billing/weekly_frames.h"
#include "common/calendar.h"
#include "common/codes.h"
#include "platform/text.h"

namespace billing {
namespace {
using namespace weekly;
using namespace weekly::frames::vdly;
using plat::Decimal;

// Net copies added by an agent's amendments, leaving out one scheme code. The date operator goes
// in through %1 because SQL cannot bind an operator as a parameter. Each sum has its own COALESCE,
// so an agent with no amendments gives 0 rather than NULL.
const QString kAmendments = QStringLiteral(
    "SELECT COALESCE(SUM(amendment_plus), 0) - COALESCE(SUM(amendment_minus), 0) FROM amendment "
    "WHERE amendment_agent_code = ? AND amendment_product_code = ? AND unit_code = ? "
    "AND amendment_scheme_code <> ? AND amendment_date %1 ?");

} // namespace

// For each agent, writes the header and opening balances, posts return journals for the whole
// period, then walks the days from last to first writing sales, receipts and journals, and ends
// with the contribution line. The copy count is rolled back from today's figure, so the day order
// cannot be changed on its own.
void VdlyBillReference::run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const
{
    const Rates rates = ReadRates(db);
    BillNumbers numbers(db, p, kTables);
    const std::vector<RunAgent> agents = StartRun(db, p, kSaleScheme, kTables, numbers, progress);
    // Clears the return journals of the replaced bills before the loop inserts new ones; otherwise
    // the journal query below could pick up both sets.
    if (numbers.replaced()) deleteReturnJournals(db, p, *numbers.replaced());
    JournalNumbers journalNumbers(db, p.unitCode);

    // Declared outside the agent loop, so its value carries from one agent to the next.
    int counter = 0;
    for (const RunAgent& a : agents) {
        const QString billNo = numbers.next();
        auto write = [&](const Line& l) { db.insertRows(kTables.lines, kVdlyLineColumns, {row(p, billNo, a.code, l)}); };
        auto amended = [&](const char* op, const QDate& d) {
            return db.scalar(kAmendments.arg(QLatin1String(op)),
                             {a.code, p.productCode, p.unitCode, kFreeScheme, plat::dbDate(d)})
                .toInt();
        };
        db.insertRows(kTables.header, kVdlyHeaderColumns, {header(p, billNo, a)});
        write(balanceLine(p, kLineOpening, 0, 12, GetOpeningBalance(a.code, p.from, p.scope(), db)));
        write(balanceLine(p, kLineSecurityOpening, 11, 11, GetBillSecurityBalance(a.code, p.from, p.scope(), db)));

        // Every day's returns become journals before any journal is read.
        for (QDate d = p.to; d >= p.from; d = d.addDays(-1)) {
            const plat::Rows r = db.query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(return_amount), 0) FROM "
                                                         "circ_return WHERE return_agent_code = ? AND unit_code = ? "
                                                         "AND return_date = ? AND return_product_code = ? AND "
                                                         "return_cancel_flag = 0"),
                                          {a.code, p.unitCode, plat::dbDate(d), p.productCode});
            // Tests the number of returns, not their sum, so returns adding up to zero still get a
            // journal, while a day without returns takes no journal number.
            if (r[0].toInt(0) > 0)
                db.insertRows(QStringLiteral("circ_journalentry"), kReturnJournalColumns,
                              {returnJournal(p, a, journalNumbers.take(), d, r[0].dec(1), billNo)});
        }

        // Undoes amendments dated later than the day after the period; the loop undoes the rest
        // day by day. With 100 current copies, a period ending on the 7th, +10 on the 9th and +5
        // on the 8th, this gives 90 and the 7th is billed at 85.
        int copies = a.currentCopies - amended(">", p.to.addDays(1));
        Decimal contribution;
        for (QDate d = p.to; d >= p.from; d = d.addDays(-1)) {
            copies -= amended("=", d.addDays(1));
            // Advances even when no sale line is written, so holidays still use up a number.
            ++counter;
            if (!mdlSotrava::IsPublishingHoliday(db, d, p.unitCode, p.productCode) && copies > 0)
                write(saleLine(p, d, copies, rates.of(d), a.terms, counter));
            ++counter;
            for (const plat::Row& r : db.query(QStringLiteral("SELECT %1 FROM circ_receipt WHERE rec_product_code = ? "
                                                              "AND rec_date = ? AND rec_agent_code = ? AND "
                                                              "rec_agent_serialno = ? AND unit_code = ? AND "
                                                              "rec_cancel_flag = 0 ORDER BY rec_no")
                                                   .arg(kReceiptColumns),
                                               {p.productCode, plat::dbDate(d), a.code, a.serial, p.unitCode}))
                write(creditLine(p, receipt(r), counter++));
            for (const plat::Row& r : db.query(QStringLiteral("SELECT %1 FROM circ_journalentry WHERE unit_code = ? "
                                                              "AND je_product_code = ? AND je_date = ? AND "
                                                              "je_agent_code = ? AND je_agent_serialno = ? AND "
                                                              "je_cancel_flag = 0 ORDER BY je_code")
                                                   .arg(kJournalColumns),
                                               {p.unitCode, p.productCode, plat::dbDate(d), a.code, a.serial}))
                write(creditLine(p, journal(r), counter++));
            // Outside the holiday test, so non-publishing days count too. Rounding is per day,
            // which can differ from rounding the total once.
            contribution += (Decimal(copies) * kContributionPerCopy).round(2);
        }
        // The next agent's first day starts from here: its sale number is -1, or 0 if this agent
        // had a contribution line, against 1 for the first agent.
        counter = -2;
        if (contribution > 0) {
            counter = -1;
            write(contributionLine(p, a, contribution));
        }
        progress.step();
    }
    numbers.finish();
    journalNumbers.finish();
}

} // namespace billing
