// The Vesper paper's weekly bills agent by agent (tests/support/reference/weekly_bills.h).
#include "tests/support/reference/weekly_bills.h"

#include "billing/codes.h"
#include "billing/copies.h"
#include "billing/weekly_frames.h"
#include "common/calendar.h"
#include "common/codes.h"
#include "platform/text.h"

namespace billing {
namespace {
using namespace weekly;
using namespace weekly::frames::vesper;
using plat::Decimal;

// The conditions of the rows the bills take, with `?` for the unit, product and days.
const QString kAmendments = QStringLiteral(
    "FROM amendment WHERE amendment_agent_code = ? AND amendment_product_code = ? AND unit_code = ? "
    "AND amendment_scheme_code <> ? AND amendment_date %1 ?");
// COALESCE turns the NULL sum of no rows into 0, so a day without amendments leaves the copies as
// they are.
const QString kNetAmended = QStringLiteral("SELECT COALESCE(SUM(amendment_plus), 0) - COALESCE(SUM(amendment_minus), 0) ");
const QString kReturnsSql = QStringLiteral(
    "SELECT return_date, SUM(return_copies), SUM(return_amount) FROM circ_return WHERE return_agent_code = ? "
    "AND unit_code = ? AND return_product_code = ? AND return_date BETWEEN ? AND ? AND return_cancel_flag = 0 "
    "GROUP BY return_date ORDER BY return_date");

} // namespace

// Writes one bill per agent: the header, then sale lines from the last day back to the first, then
// returns, receipts and journal entries. `serial` runs on through all agents and also counts days
// and returns that get no line, so the numbers can have gaps.
void VesperBillReference::run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const
{
    BillNumbers numbers(db, p, kTables);
    const std::vector<RunAgent> agents = StartRun(db, p, kVesperSale, kTables, numbers, progress);

    const QString from = plat::dbDate(p.from), to = plat::dbDate(p.to);
    int serial = 0;
    int done = 0;
    for (const RunAgent& a : agents) {
        const QString billNo = numbers.next();
        db.insertRows(kTables.header, kVesperHeaderColumns, {header(p, billNo, a)});
        auto write = [&](const Line& l) { db.insertRows(kTables.lines, kVesperLineColumns, {line(p, billNo, l, serial)}); };
        auto amended = [&](const char* op, const QDate& d) {
            return db.scalar(kNetAmended + kAmendments.arg(QLatin1String(op)),
                             {a.code, p.productCode, p.unitCode, kFreeScheme, plat::dbDate(d)})
                .toInt();
        };

        // Works backwards from the current figure. With p.to on the 7th, this takes off the
        // amendments dated the 9th or later and the loop's first pass those of the 8th, which
        // leaves the copies of the 7th.
        int copies = a.currentCopies + GetCurrentCopies(a.code, p.scope(), db) - amended(">", p.to.addDays(1));
        for (QDate d = p.to; d >= p.from; d = d.addDays(-1)) {
            // Taken off before the holiday test, so that a day without a sale line still passes
            // its amendments on to the days before it. With 12 copies on the 7th and a net plus of
            // 2 dated the 7th, the 6th has 10.
            copies -= amended("=", d.addDays(1));
            if (!mdlSotrava::IsPublishingHoliday(db, d, p.unitCode, p.productCode) && copies > 0)
                write(saleLine(d, copies, a.terms));
            ++serial;
        }
        for (const plat::Row& r : db.query(kReturnsSql, {a.code, p.unitCode, p.productCode, from, to})) {
            // The sum is NULL when none of the day's returns has a number of copies; the day then
            // gets no line.
            if (!r.isNull(1)) write(returnLine(r.date(0), r.toInt(1), r.dec(2)));
            ++serial;
        }
        // The values bind in placeholder order: product, from, to and unit belong to
        // kReceiptsWhere, the agent's code and serial number to the conditions after it.
        for (const plat::Row& r : db.query(QStringLiteral("SELECT %1 FROM circ_receipt WHERE %2 AND rec_agent_code = ? "
                                                          "AND rec_agent_serialno = ? ORDER BY rec_date, rec_no")
                                               .arg(kReceiptColumns, kReceiptsWhere),
                                           {p.productCode, from, to, p.unitCode, a.code, a.serial})) {
            write(receiptLine(r));
            ++serial;
        }
        for (const plat::Row& r : db.query(QStringLiteral("SELECT %1 FROM circ_journalentry WHERE %2 AND je_agent_code = ? "
                                                          "AND je_agent_serialno = ? ORDER BY je_date, je_code")
                                               .arg(kJournalColumns, kJournalsWhere),
                                           {p.productCode, from, to, p.unitCode, a.code, a.serial})) {
            write(journalLine(r));
            ++serial;
        }
        progress.step();
        progress.caption(RunCaption(++done, int(agents.size())));
    }
    numbers.finish();
}

} // namespace billing
