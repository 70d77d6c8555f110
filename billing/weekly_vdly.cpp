// The second daily's weekly bills, set-wise, and the frame they share with their
// reference (billing/weekly_frames.h). billing/weekly_bills.h tells what they write.
#include <QHash>
#include <QMap>
#include <algorithm>

#include "billing/codes.h"
#include "billing/ledger_balances.h"
#include "billing/row_batch.h"
#include "billing/security_balances.h"
#include "billing/weekly_frames.h"
#include "common/calendar.h"
#include "common/codes.h"
#include "platform/text.h"

namespace billing {
namespace weekly::frames::vdly {
using plat::Decimal;
namespace {
// The unit code is appended to this to name the series that JournalNumbers draws from.
const QString kJournalSeries = QStringLiteral("VDJNR_");

// A receipt or journal without an amount stops the run: its bill cannot be made.
Decimal amountOf(const plat::Row& r, int column, const QString& what)
{
    // Column 1 is the document number in both kReceiptColumns and kJournalColumns, so the message
    // can name the row that stopped the run. A new column must not go before it.
    if (r.isNull(column)) throw plat::DbError(what + r.text(1) + QStringLiteral(" has no amount."));
    return r.dec(column);
}
} // namespace

const BillTables kTables{QStringLiteral("circ_vdlybill"), QStringLiteral("circ_vdlybilldetails"),
                         QStringLiteral("VDBILL_")};
const QString& kSaleScheme = codes::kSecondDailySale;
const QString& kFreeScheme = codes::kSecondDailyFree;
const QString& kReturnHead = codes::kHeadBillRun;
const Decimal kContributionPerCopy = *Decimal::parse(u"0.05");

Rates ReadRates(const plat::Db& db)
{
    // Filled in field order, weekday then Sunday. The Sunday rate is kept as text in the settings,
    // so it is trimmed before it is parsed.
    return {Decimal::fromVariant(db.scalar(QStringLiteral("SELECT comb_rate FROM schemecombination WHERE "
                                                          "comb_code = ? AND comb_product_code = ?"),
                                            {codes::kDailySale, codes::kDaily})),
            Decimal::fromText(db.scalar(QStringLiteral("SELECT set_val FROM settings WHERE set_key = 'SUNDAYDAILY'"))
                                  .toString()
                                  .trimmed())};
}

QVariantList header(const GenerationParams& p, const QString& billNo, const RunAgent& a)
{
    // Values go by position and must follow kVdlyHeaderColumns; the security deposit comes last
    // here, while the Vesper header has it before the user.
    return {p.unitCode, billNo, plat::dbDate(p.to), a.serial, a.code, p.productCode, a.scheme, p.userId,
            plat::dbDate(p.startedAt.date()), plat::timeText(p.startedAt.time()), a.secDeposit.toDbValue()};
}

QVariantList row(const GenerationParams& p, const QString& billNo, const QString& agent, const Line& l)
{
    // The product is the line's own, not the run's, because a Sunday sale is stored under another
    // product code.
    return {p.unitCode,          l.product,           billNo,   plat::dbDate(l.date),  l.kind,
            l.copies,            l.rate.toDbValue(),  l.commission.toDbValue(),        l.debit.toDbValue(),
            l.credit.toDbValue(), l.serial,           l.type,   l.pdt,                 l.secPer,
            l.commPer,           agent,               l.transId, l.recNo,              l.chqNo,
            l.chqDate};
}

Line balanceLine(const GenerationParams& p, const QString& kind, int type, int serial, const Decimal& amount)
{
    // The balance goes into the debit column whatever its sign, so a negative balance stays there
    // as a negative debit.
    Line l{.product = p.productCode, .date = p.from, .kind = kind, .debit = amount, .serial = serial, .type = type};
    l.pdt = kSecondDaily;
    l.secPer = 0;
    l.commPer = 0;
    l.transId = 1;
    return l;
}

Line saleLine(const GenerationParams& p, const QDate& d, int copies, const Decimal& rate, const Terms& t, int serial)
{
    // The caller picks the rate with Rates::of, which tests for Sunday just as the product below
    // does; the two must stay in step.
    const DayAmount day = VdlyDay(t, copies, rate);
    return {.product = d.dayOfWeek() == Qt::Sunday ? codes::kSunday : p.productCode,
            .date = d,
            .kind = kLineSale,
            .copies = copies,
            .rate = rate,
            .commission = day.commission,
            .debit = day.amount,
            .serial = serial,
            .type = 1};
}

Line contributionLine(const GenerationParams& p, const RunAgent& a, const Decimal& total)
{
    // secPer and commPer carry the agent's deposit and commission terms here, where the balance
    // lines write 0.
    Line l{.product = p.productCode, .date = p.to, .kind = kLineContribution, .debit = total, .serial = -1, .type = 5};
    l.pdt = kDaily;
    l.secPer = a.secDeposit.toDbValue();
    l.commPer = a.terms.commission.toDbValue();
    return l;
}

Line creditLine(const GenerationParams& p, const Credit& c, int serial)
{
    // Both sorts of receipt share type 2, so only the kind tells a security receipt from an
    // ordinary one.
    Line l{.product = p.productCode,
           .date = c.date,
           .kind = c.journal ? kLineJournal : c.security ? kLineSecurityReceipt : kLineReceipt,
           .debit = c.debit,
           .credit = c.credit,
           .serial = serial,
           .type = c.journal ? 3 : 2};
    l.recNo = c.recNo;
    l.chqNo = c.chqNo;
    l.chqDate = c.chqDate;
    return l;
}

// The run puts the agent code and serial number behind these six columns and reads them as 6 and
// 7, so a column added here moves those indexes.
const QString kReceiptColumns =
    QStringLiteral("rec_date, rec_no, rec_sales_security, rec_total, rec_chq_no, rec_chq_date");
Credit receipt(const plat::Row& r)
{
    return {r.date(0), r.value(1).toString(), false, r.toInt(2) != 0, 0, amountOf(r, 3, QStringLiteral("Receipt ")),
            r.value(1), r.value(4), dateValue(r.date(5))};
}
const QString kJournalColumns = QStringLiteral("je_date, je_code, je_debit_amt, je_credit_amt, je_journal_code");
Credit journal(const plat::Row& r)
{
    // Both amounts must be present, even when one side is 0. je_code orders the day's lines, while
    // je_journal_code is what the line stores as recNo.
    const QString what = QStringLiteral("Journal ");
    return {r.date(0), r.value(1).toString(), true, false, amountOf(r, 2, what), amountOf(r, 3, what), r.value(4),
            none(), none()};
}

QVariantList returnJournal(const GenerationParams& p, const RunAgent& a, const QString& code, const QDate& day,
                           const Decimal& amount, const QString& billNo)
{
    // The entry is dated the period's last day, so the day of the returns survives only in the
    // voucher made from it. The bill number is how deleteReturnJournals finds the entry when the
    // bill is replaced.
    return {p.unitCode, code, p.productCode, plat::dbDate(p.to), a.code, a.serial, kReturnHead, ReturnVoucher(day),
            Decimal(0).toDbValue(), amount.toDbValue(), QStringLiteral("NA"), 0, 1, billNo, p.userId,
            plat::dbDate(p.startedAt.date()), plat::timeText(p.startedAt.time())};
}

void deleteReturnJournals(const plat::Db& db, const GenerationParams& p, const QString& billNo)
{
    // The condition on je_type spares journals of other types that carry the same bill number.
    db.exec(QStringLiteral("DELETE FROM circ_journalentry WHERE je_bill_no = ? AND je_type = 1 AND "
                           "je_product_code = ? AND unit_code = ?"),
            {billNo, p.productCode, p.unitCode});
}

JournalNumbers::JournalNumbers(const plat::Db& db, const QString& unit) : db_(db), id_(kJournalSeries + unit) {}

QString JournalNumbers::take()
{
    // The series is first touched here, so a run without returns neither draws from it nor writes
    // it back; later calls reuse the same draw.
    if (!draw_) draw_.emplace(db_, id_);
    return draw_->take();
}

void JournalNumbers::finish()
{
    if (draw_) draw_->writeBack();
}

} // namespace weekly::frames::vdly

using namespace weekly;
using namespace weekly::frames::vdly;

namespace {
// Numbers are compared as text without regard to case, so "10" comes before "9".
bool numberBefore(const Credit& a, const Credit& b) { return a.number.toUpper() < b.number.toUpper(); }
} // namespace

// ---- set-wise

void VdlyBillRun::run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const
{
    // The sources are read once for all agents of the run into maps by agent and day; the loop
    // over the agents then works from these maps and hands its rows to the batches. The bill
    // numbers come before StartRun, which needs them to know the bill to delete.
    const Rates rates = ReadRates(db);
    BillNumbers numbers(db, p, kTables);
    const std::vector<RunAgent> agents = StartRun(db, p, kSaleScheme, kTables, numbers, progress);
    // This has to precede the reading of the journals below: the old return journals are dated
    // within the period, so they would be read as ordinary journals and credited a second time
    // beside the new ones.
    if (numbers.replaced()) deleteReturnJournals(db, p, *numbers.replaced());
    JournalNumbers journalNumbers(db, p.unitCode);
    const QString from = plat::dbDate(p.from), to = plat::dbDate(p.to);

    const AgentAmounts openings = OpeningBalances(p.from, p.scope(), db);
    const AgentAmounts securities = BillSecurityBalances(p.from, p.scope(), db);
    const QSet<QDate> holidays = HolidayRows(db, p);

    const Amendments amended = RunAmendments(db, p, kFreeScheme);
    // Returns of each day: how many and their amount.
    QHash<QString, QMap<QDate, std::pair<int, Decimal>>> returns;
    {
        QVariantList b{p.unitCode, p.productCode, from, to};
        // OneAgent adds its bind value last, so its condition has to stand after the other
        // placeholders.
        const QString f = OneAgent(p, QStringLiteral("return_agent_code"), b);
        for (const plat::Row& r : db.query(
                 QStringLiteral("SELECT return_agent_code, return_date, COUNT(*), COALESCE(SUM(return_amount), 0) "
                                "FROM circ_return WHERE unit_code = ? AND return_product_code = ? AND return_date "
                                "BETWEEN ? AND ? AND return_cancel_flag = 0%1 GROUP BY return_agent_code, return_date")
                     .arg(f),
                 b)) {
            // Added, not assigned, so that two groups whose codes give the same key and day are
            // summed instead of the later one replacing the earlier.
            auto& day = returns[AgentKey(r.value(0).toString())][r.date(1)];
            day.first += r.toInt(2);
            day.second += r.dec(3);
        }
    }
    // Receipts and journals of each agent (code and serial number) and day.
    QHash<QString, QMap<QDate, std::vector<Credit>>> receipts, journals;
    {
        // Security receipts are read too, unlike in the Vesper run; creditLine gives them their
        // own kind.
        QVariantList b{p.productCode, from, to, p.unitCode};
        const QString f = OneAgent(p, QStringLiteral("rec_agent_code"), b);
        for (const plat::Row& r : db.query(QStringLiteral("SELECT %1, rec_agent_code, rec_agent_serialno FROM "
                                                          "circ_receipt WHERE rec_product_code = ? AND rec_date "
                                                          "BETWEEN ? AND ? AND unit_code = ? AND rec_cancel_flag = 0%2 "
                                                          "ORDER BY rec_no")
                                               .arg(kReceiptColumns, f),
                                           b))
            receipts[AgentSerialKey(r.value(6).toString(), r.value(7).toString())][r.date(0)].push_back(receipt(r));
    }
    {
        QVariantList b{p.unitCode, p.productCode, from, to};
        const QString f = OneAgent(p, QStringLiteral("je_agent_code"), b);
        for (const plat::Row& r : db.query(QStringLiteral("SELECT %1, je_agent_code, je_agent_serialno FROM "
                                                          "circ_journalentry WHERE unit_code = ? AND je_product_code = ? "
                                                          "AND je_date BETWEEN ? AND ? AND je_cancel_flag = 0%2 "
                                                          "ORDER BY je_code")
                                               .arg(kJournalColumns, f),
                                           b))
            journals[AgentSerialKey(r.value(5).toString(), r.value(6).toString())][r.date(0)].push_back(journal(r));
    }

    RowBatch headers(db, kTables.header, kVdlyHeaderColumns), lines(db, kTables.lines, kVdlyLineColumns),
        returnJournals(db, QStringLiteral("circ_journalentry"), kReturnJournalColumns);
    // Serial of the sale and credit lines. It is declared outside the loop and not set back to 0
    // for the next agent; see the end of the loop for where that one starts.
    int counter = 0;
    for (const RunAgent& a : agents) {
        const QString billNo = numbers.next();
        const QString key = AgentKey(a.code), serialKey = AgentSerialKey(a.code, a.serial);
        auto write = [&](const Line& l) { lines.add(row(p, billNo, a.code, l)); };
        headers.add(header(p, billNo, a));
        write(balanceLine(p, kLineOpening, 0, 12, openings.value(a.code)));
        write(balanceLine(p, kLineSecurityOpening, 11, 11, securities.value(a.code)));

        // Every day's returns become journals before any journal is read; they are
        // dated the last day, and read with its journals in number order.
        QMap<QDate, std::vector<Credit>> agentJournals = journals.value(serialKey);
        // Returns are found by agent code alone, since they are read without a serial number;
        // receipts and journals need both.
        const auto agentReturns = returns.value(key);
        for (QDate d = p.to; d >= p.from; d = d.addDays(-1)) {
            const auto it = agentReturns.constFind(d);
            // The number of returns decides, not their amount: a day whose returns come to 0 still
            // gets a journal. As the days run backwards, the latest one takes the first journal
            // number.
            if (it == agentReturns.constEnd() || it->first == 0) continue;
            const QString code = journalNumbers.take();
            returnJournals.add(returnJournal(p, a, code, d, it->second, billNo));
            // The new journal was not there when the journals were read, so it is added by hand
            // for this bill to credit it.
            agentJournals[p.to].push_back(
                {p.to, code, true, false, 0, it->second, kReturnHead, none(), none()});
        }
        if (agentJournals.contains(p.to))
            std::stable_sort(agentJournals[p.to].begin(), agentJournals[p.to].end(), numberBefore);

        const QMap<QDate, int> on = amended.on.value(key);
        const auto agentReceipts = receipts.value(serialKey);
        // Copies are worked back from today's figure. With 120 current copies and a net +10 dated
        // later than the day after the period, 110 were in force on that day.
        int copies = a.currentCopies - amended.after.value(key);
        Decimal contribution;
        for (QDate d = p.to; d >= p.from; d = d.addDays(-1)) {
            // Undoes the changes dated the following day, which leaves the copies of day d. From
            // 110, a +5 dated the day after the period gives 105 for the last day.
            copies -= on.value(d.addDays(1));
            ++counter;
            // A holiday or a count of 0 or less writes no sale line but still uses up its serial.
            // Sundays are billed, at their own rate.
            if (!holidays.contains(d) && copies > 0) write(saleLine(p, d, copies, rates.of(d), a.terms, counter));
            ++counter;
            // The first credit takes the serial just reached and each further one the next. In the
            // first bill the last day's sale is 1; with one receipt that day the receipt is 2 and
            // the sale of the day before is 4.
            for (const Credit& c : agentReceipts.value(d)) write(creditLine(p, c, counter++));
            for (const Credit& c : agentJournals.value(d)) write(creditLine(p, c, counter++));
            // Counted for holidays too, though they have no sale line: 105 copies add 5.25 for the
            // day.
            contribution += (Decimal(copies) * kContributionPerCopy).round(2);
        }
        // Sets where the next agent's serials begin: its first sale line gets 0 when this bill has
        // a contribution line, and -1 when it has none.
        counter = -2;
        if (contribution > 0) {
            counter = -1;
            write(contributionLine(p, a, contribution));
        }
        progress.step();
    }
    returnJournals.flush();
    headers.flush();
    lines.flush();
    // Both series are written back only after the rows that use their numbers.
    numbers.finish();
    journalNumbers.finish();
}

} // namespace billing
