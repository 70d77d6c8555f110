// The Vesper paper's weekly bills, set-wise, and the frame they share with their
// reference (billing/weekly_frames.h). billing/weekly_bills.h tells what they write.
#include <QHash>
#include <QMap>

#include "billing/codes.h"
#include "billing/copies.h"
#include "billing/row_batch.h"
#include "billing/weekly_frames.h"
#include "common/calendar.h"
#include "common/codes.h"
#include "platform/text.h"

namespace billing {
namespace weekly::frames::vesper {
using plat::Decimal;
namespace {
// Only stored as the rate of a sale line. VesperDay is not given it, so a change here does not by
// itself change the amounts billed.
const Decimal kRate = 3;
} // namespace

const BillTables kTables{QStringLiteral("circ_bill"), QStringLiteral("circ_billdetails"), QStringLiteral("VBILL_")};
const QString& kFreeScheme = codes::kVesperFree;

QVariantList header(const GenerationParams& p, const QString& billNo, const RunAgent& a)
{
    // Values go by position and must follow kVesperHeaderColumns.
    return {p.unitCode,  billNo,        plat::dbDate(p.to),      a.serial,
            a.code,      p.productCode, a.scheme,                a.secDeposit.toDbValue(),
            p.userId,    plat::dbDate(p.startedAt.date()), plat::timeText(p.startedAt.time())};
}

QVariantList line(const GenerationParams& p, const QString& billNo, const Line& l, int serial)
{
    // The serial is passed apart from the line because returns, receipts and journals are built
    // while they are read, before their place in the bill is known.
    return {p.unitCode,          p.productCode,        billNo,    plat::dbDate(l.date), l.kind,
            l.copies,            l.rate.toDbValue(),   l.commission.toDbValue(),
            l.debit.toDbValue(), l.credit.toDbValue(), serial,    l.type,
            l.recNo,             l.chqNo,              l.chqDate, none()};
}

Line saleLine(const QDate& d, int copies, const Terms& t)
{
    const DayAmount day = VesperDay(t, copies);
    return {d, kLineSale, copies, kRate, day.commission, day.amount, 0, 1, none(), none(), none()};
}

Line returnLine(const QDate& d, int copies, const Decimal& amount)
{
    // The amount of the returns is a credit and the copies are kept for display; rate, commission
    // and debit stay 0.
    return {d, kLineReturn, copies, 0, 0, 0, amount, 4, none(), none(), none()};
}

Line receiptLine(const plat::Row& r)
{
    // The indexes follow kReceiptColumns, where the total is last although it is stored before the
    // cheque fields.
    return {r.date(0), kLineReceipt, 0, 0, 0, 0, r.dec(4), 2, r.value(1),
            r.value(2), dateValue(r.date(3))};
}

Line journalLine(const plat::Row& r)
{
    // recNo holds the journal code here, and the cheque fields stay empty.
    return {r.date(0), kLineJournal, 0, 0, 0, r.dec(2), r.dec(3), 3, r.value(1), none(), none()};
}

// The run reads the agent code and serial number behind these as columns 5 and 6, so a column
// added here moves them.
const QString kReceiptColumns = QStringLiteral("rec_date, rec_no, rec_chq_no, rec_chq_date, rec_total");
// Security receipts are left out, so they never reach a Vesper bill. The binds must be given as
// product, first day, last day, unit.
const QString kReceiptsWhere = QStringLiteral(
    "rec_product_code = ? AND rec_date BETWEEN ? AND ? AND unit_code = ? AND rec_sales_security = 0 "
    "AND rec_cancel_flag = 0");
// The agent code and serial number follow as columns 4 and 5.
const QString kJournalColumns = QStringLiteral("je_date, je_journal_code, je_debit_amt, je_credit_amt");
const QString kJournalsWhere = QStringLiteral(
    "je_product_code = ? AND je_date BETWEEN ? AND ? AND unit_code = ? AND je_cancel_flag = 0");

} // namespace weekly::frames::vesper

using namespace weekly;
using namespace weekly::frames::vesper;

// ---- set-wise

void VesperBillRun::run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const
{
    // Taking the numbers and starting the run come first, so that an earlier bill is gone before
    // its replacement is written. Returns, receipts and journals are then read once for all agents
    // of the run and turned into lines at once; the loop adds the sale lines and gives every line
    // its serial.
    BillNumbers numbers(db, p, kTables);
    const std::vector<RunAgent> agents = StartRun(db, p, kVesperSale, kTables, numbers, progress);

    const QString from = plat::dbDate(p.from), to = plat::dbDate(p.to);
    const AgentCopies sponsored = CurrentSponsoredCopies(p.scope(), db);

    const Amendments amended = RunAmendments(db, p, kFreeScheme);
    const QSet<QDate> holidays = HolidayRows(db, p);

    // Returns are keyed by agent code alone, credits by code and serial number.
    QHash<QString, std::vector<Line>> returns, credits;  // credits: receipts, then journals
    {
        QVariantList b{p.unitCode, p.productCode, from, to};
        const QString f = OneAgent(p, QStringLiteral("return_agent_code"), b);
        for (const plat::Row& r : db.query(
                 QStringLiteral("SELECT return_agent_code, return_date, SUM(return_copies), SUM(return_amount) "
                                "FROM circ_return WHERE unit_code = ? AND return_product_code = ? AND return_date "
                                "BETWEEN ? AND ? AND return_cancel_flag = 0%1 GROUP BY return_agent_code, return_date "
                                "ORDER BY return_agent_code, return_date")
                     .arg(f),
                 b))
            returns[AgentKey(r.value(0).toString())].push_back(returnLine(r.date(1), r.toInt(2), r.dec(3)));
    }
    {
        // Receipts must be read before the journals below: both append to the same list, and its
        // order is the order of the lines on the bill.
        QVariantList b{p.productCode, from, to, p.unitCode};
        const QString f = OneAgent(p, QStringLiteral("rec_agent_code"), b);
        for (const plat::Row& r : db.query(QStringLiteral("SELECT %1, rec_agent_code, rec_agent_serialno FROM "
                                                          "circ_receipt WHERE %2%3 ORDER BY rec_date, rec_no")
                                               .arg(kReceiptColumns, kReceiptsWhere, f),
                                           b))
            credits[AgentSerialKey(r.value(5).toString(), r.value(6).toString())].push_back(receiptLine(r));
    }
    {
        QVariantList b{p.productCode, from, to, p.unitCode};
        const QString f = OneAgent(p, QStringLiteral("je_agent_code"), b);
        for (const plat::Row& r : db.query(QStringLiteral("SELECT %1, je_agent_code, je_agent_serialno FROM "
                                                          "circ_journalentry WHERE %2%3 ORDER BY je_date, je_code")
                                               .arg(kJournalColumns, kJournalsWhere, f),
                                           b))
            credits[AgentSerialKey(r.value(4).toString(), r.value(5).toString())].push_back(journalLine(r));
    }

    RowBatch headers(db, kTables.header, kVesperHeaderColumns), lines(db, kTables.lines, kVesperLineColumns);
    // Runs on from one agent to the next. For a week without returns or credits the first bill
    // spans 0 to 6 and the second starts at 7.
    int serial = 0;
    int done = 0;
    for (const RunAgent& a : agents) {
        const QString billNo = numbers.next();
        const QString key = AgentKey(a.code);
        headers.add(header(p, billNo, a));
        const QMap<QDate, int> on = amended.on.value(key);
        // Sponsored copies are billed with the agent's own. With 50 current, 5 sponsored and a net
        // +2 dated later than the day after the period, the count starts at 53.
        int copies = a.currentCopies + sponsored.value(a.code) - amended.after.value(key);
        for (QDate d = p.to; d >= p.from; d = d.addDays(-1)) {
            // Takes back the changes dated the following day: a +3 dated the day after the period
            // turns 53 into 50 for the last day.
            copies -= on.value(d.addDays(1));
            // Sundays are not billed here, unlike in the second daily's run.
            const bool published = d.dayOfWeek() != Qt::Sunday && !holidays.contains(d);
            if (published && copies > 0) lines.add(line(p, billNo, saleLine(d, copies, a.terms), serial));
            // Advanced for unbilled days as well, so a Sunday or holiday leaves a gap in the
            // serials.
            ++serial;
        }
        // Returns and credits follow all the sale lines instead of standing with their day, and
        // their serials have no gaps.
        for (const Line& l : returns.value(key)) lines.add(line(p, billNo, l, serial++));
        for (const Line& l : credits.value(AgentSerialKey(a.code, a.serial))) lines.add(line(p, billNo, l, serial++));
        progress.step();
        progress.caption(RunCaption(++done, int(agents.size())));
    }
    headers.flush();
    lines.flush();
    // The series is written back after the rows that use its numbers.
    numbers.finish();
}

} // namespace billing
