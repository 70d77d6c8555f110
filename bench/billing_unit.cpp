/*
 * Fills circulation tables with pseudo-random agents, transactions and bills for benchmarks to run
 * over. Both generators write the agents first through agentRows, then walk the agent numbers from
 * 1, gather rows in memory and insert each list whole. Rows of different tables meet because an
 * agent's code and serial are rebuilt from its number wherever they are needed. One random
 * generator runs through a whole call, so adding, dropping or moving a draw changes the values
 * drawn after it. Cases chosen by divisibility of the agent number do not depend on the seed. The
 * month-later copy works on bills already in the database.
 */
#include "bench/billing_unit.h"

#include <random>

#include "platform/text.h"

namespace bench {
namespace {

// Pads to at least five digits: prefix V and 10 give V00010. A longer number is kept whole, so
// codes stay distinct past 99999 and only grow wider.
QString code(const QString& prefix, int i) { return prefix + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }
// Unit BNW and 10 give BNWS000010. The unit is part of the serial, so the same agent number in two
// units gives two serials, while code() gives both the same text under one prefix.
QString serial(const QString& unit, int i) { return unit + QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')); }
// Integer paise to a two-decimal string, so no rounding enters: 2505 gives 25.05 and 7 gives 0.07.
// The amount must not be negative, since both the quotient and the remainder would carry the sign;
// a caller with a negative amount formats its absolute value and adds the minus itself.
QString money(int paise) { return QStringLiteral("%1.%2").arg(paise / 100).arg(paise % 100, 2, 10, QLatin1Char('0')); }

// Writes one master and one details row per agent, joined by the serial. It takes the caller's
// generator by reference and advances it, so the caller's later draws depend on the agent count
// and on the draws made here.
void agentRows(const plat::Db& db, const QString& unit, const QString& product, const QString& scheme,
               const QString& prefix, int count, std::mt19937& rng)
{
    QList<QVariantList> masters, details;
    for (int i = 1; i <= count; ++i) {
        masters << QVariantList{unit, serial(unit, i), QStringLiteral("Agent %1").arg(i)};
        // One draw from 0 to 9 settles the agent's terms: 0 to 2 give a commission of 20 with
        // agent_ch_per 1, the rest 0.30 to 0.69 with agent_ch_per 0. A 9 adds salary 1 and margin
        // 25 to the second kind.
        const int terms = int(rng() % 10);
        // The commission is drawn only when terms is 3 or more, so agents use up four or five
        // random numbers each. Values in braces are evaluated left to right, which keeps the draws
        // in a fixed order.
        details << QVariantList{unit, serial(unit, i), code(prefix, i), product, scheme, 5 + int(rng() % 80),
                                terms < 3 ? 1 : 0, terms < 3 ? QStringLiteral("20") : money(30 + int(rng() % 40)),
                                terms == 9 ? 1 : 0, terms == 9 ? 25 : 0, QStringLiteral("2.5"),
                                money(int(rng() % 100000)), money(int(rng() % 50000))};
    }
    db.insertRows(QStringLiteral("circ_agentmaster"),
                  {QStringLiteral("unit_code"), QStringLiteral("agent_serialno"), QStringLiteral("agent_name")}, masters);
    // The names pair with the values by position, so a column added here needs its value at the
    // same place in the list above.
    db.insertRows(QStringLiteral("circ_agentdetails"),
                  {QStringLiteral("unit_code"), QStringLiteral("agent_serialno"), QStringLiteral("agent_code"),
                   QStringLiteral("agent_product_code"), QStringLiteral("agent_scheme_code"),
                   QStringLiteral("agent_current_copy"), QStringLiteral("agent_ch_per"),
                   QStringLiteral("agent_commission"), QStringLiteral("agent_salary"), QStringLiteral("agent_margin"),
                   QStringLiteral("agent_sec_deposit"), QStringLiteral("agent_op_bal"),
                   QStringLiteral("agent_sec_op_bal")},
                  details);
}

// The payment type comes from the amount and uses no random draw: 10000 paise leaves 1 when
// divided by 3 and gets type 1, while 9000 gets type 0.
void receiptRow(QList<QVariantList>& rows, const QString& unit, const QString& no, const QString& product,
                const QDate& d, const QString& agent, const QString& agentSerial, int paise, int security,
                int cancelled, const QString& scheme)
{
    rows << QVariantList{unit, no, product, scheme, plat::dbDate(d), agent, agentSerial, money(paise), security,
                         cancelled, paise % 3 == 0 ? 0 : 1};
}
// Shared by both generators and in the order receiptRow appends its values; change the two
// together.
const QStringList kReceiptColumns = {
    QStringLiteral("unit_code"), QStringLiteral("rec_no"), QStringLiteral("rec_product_code"),
    QStringLiteral("rec_scheme_code"), QStringLiteral("rec_date"), QStringLiteral("rec_agent_code"),
    QStringLiteral("rec_agent_serialno"), QStringLiteral("rec_total"), QStringLiteral("rec_sales_security"),
    QStringLiteral("rec_cancel_flag"), QStringLiteral("rec_pay_type")};

// Debit and credit are separate non-negative paise amounts; callers fill one and pass 0 for the
// other. The values follow the order of kJournalColumns.
void journalRow(QList<QVariantList>& rows, const QString& unit, const QString& no, const QString& product,
                const QDate& d, const QString& agent, const QString& agentSerial, const QString& head, int debit,
                int credit, int affSec, int use)
{
    rows << QVariantList{unit, no, product, plat::dbDate(d), agent, agentSerial, head, money(debit), money(credit),
                         affSec, use};
}
const QStringList kJournalColumns = {
    QStringLiteral("unit_code"), QStringLiteral("je_code"), QStringLiteral("je_product_code"),
    QStringLiteral("je_date"), QStringLiteral("je_agent_code"), QStringLiteral("je_agent_serialno"),
    QStringLiteral("je_journal_code"), QStringLiteral("je_debit_amt"), QStringLiteral("je_credit_amt"),
    QStringLiteral("je_aff_sec"), QStringLiteral("je_use_flag")};

} // namespace

int generateWeeklyUnit(const plat::Db& db, const WeeklyUnit& w)
{
    // The C++ standard fixes the output sequence of mt19937 for a given seed, and the ranges are
    // cut from it with a plain remainder.
    std::mt19937 rng(w.seed);
    // Any product other than VSP takes the second set of scheme codes and the D prefix; the
    // product text itself is not checked.
    const bool vesper = w.product == QLatin1String("VSP");
    const QString sale = vesper ? QStringLiteral("CMB00001") : QStringLiteral("CMB00026");
    const QString prefix = vesper ? QStringLiteral("V") : QStringLiteral("D");
    agentRows(db, w.unitCode, w.product, sale, prefix, w.agents, rng);
    // Starts with the master and details rows and grows with each bulk insert. The holiday, number
    // series, rate and setting rows near the end are not counted.
    int rows = 2 * w.agents;
    if (vesper) {  // sponsored copies of one agent in ten
        QList<QVariantList> sponsored;
        // A second details row for agents 10, 20, 30 and so on, with the same serial and code as
        // the first and told apart by its scheme. Columns not listed below are left to the table's
        // defaults.
        for (int i = 10; i <= w.agents; i += 10)
            sponsored << QVariantList{w.unitCode, serial(w.unitCode, i), code(prefix, i), w.product,
                                      QStringLiteral("CMB00003"), 3};
        db.insertRows(QStringLiteral("circ_agentdetails"),
                      {QStringLiteral("unit_code"), QStringLiteral("agent_serialno"), QStringLiteral("agent_code"),
                       QStringLiteral("agent_product_code"), QStringLiteral("agent_scheme_code"),
                       QStringLiteral("agent_current_copy")},
                      sponsored);
        rows += int(sponsored.size());
    }
    // Amendments: about one agent in twenty a day, some after the week.
    QList<QVariantList> amendments;
    // Runs on across the days, so amendment codes do not repeat within the unit: 5000 agents give
    // 250 a day, AM1 to AM2500.
    int n = 0;
    // Ten days from the start of a seven-day week, so the offsets 7 to 9 fall after it. With fewer
    // than 20 agents the inner loop does not run, which also keeps the remainder by the agent
    // count away from zero.
    for (int day = 0; day < 10; ++day)
        for (int k = 0; k < w.agents / 20; ++k) {
            const int i = 1 + int(rng() % w.agents);
            // From -3 to 3, then split into two non-negative columns: -2 is stored as plus 0 and
            // minus 2. A change of 0 still writes a row, with both at 0.
            const int change = int(rng() % 7) - 3;
            amendments << QVariantList{w.unitCode, QStringLiteral("AM%1").arg(++n), w.product, code(prefix, i),
                                       serial(w.unitCode, i), k % 9 == 0 ? (vesper ? QStringLiteral("CMB00002")
                                                                                   : QStringLiteral("CMB00027"))
                                                                         : sale,
                                       plat::dbDate(w.from.addDays(day)), std::max(change, 0), std::max(-change, 0)};
        }
    db.insertRows(QStringLiteral("amendment"),
                  {QStringLiteral("unit_code"), QStringLiteral("amendment_code"),
                   QStringLiteral("amendment_product_code"), QStringLiteral("amendment_agent_code"),
                   QStringLiteral("amendment_agent_serialno"), QStringLiteral("amendment_scheme_code"),
                   QStringLiteral("amendment_date"), QStringLiteral("amendment_plus"),
                   QStringLiteral("amendment_minus")},
                  amendments);
    rows += int(amendments.size());
    // Returns of one agent in three, on two or three days; receipts of most agents;
    // journals of one in twenty.
    QList<QVariantList> returns, receipts, journals;
    // Numbers are taken from the list size before the row is appended, so each series runs from 1
    // without gaps. A return day is kept with two chances in three, and the cancelled returns need
    // a multiple of both 3 and 97, the first being agent 291.
    for (int i = 1; i <= w.agents; ++i) {
        const QString c = code(prefix, i), s = serial(w.unitCode, i);
        if (i % 3 == 0)
            for (int day : {1, 3, 5})
                if (rng() % 3)
                    returns << QVariantList{w.unitCode, QStringLiteral("RT%1").arg(returns.size() + 1),
                                            plat::dbDate(w.from.addDays(day)), c, s, w.product, int(1 + rng() % 4),
                                            money(int(300 + rng() % 900)), i % 97 == 0 ? 1 : 0};
        // About four agents in five get a sales receipt of 50.00 to 549.99 on a day within the
        // week; those whose number divides by 53 have it cancelled.
        if (rng() % 10 < 8)
            receiptRow(receipts, w.unitCode, QStringLiteral("R%1").arg(receipts.size() + 1), w.product,
                       w.from.addDays(int(rng() % 7)), c, s, int(5000 + rng() % 50000), 0, i % 53 == 0 ? 1 : 0, sale);
        // A security receipt of 100.00, separate from the sales receipt and numbered in the same R
        // series.
        if (i % 25 == 0)
            receiptRow(receipts, w.unitCode, QStringLiteral("R%1").arg(receipts.size() + 1), w.product,
                       w.from.addDays(2), c, s, 10000, 1, 0, sale);
        // Agent 20 gets a debit of 25.00 and agent 40 a credit of 15.00, alternating from there.
        // Every third of these journals, from agent 60, also has je_aff_sec set.
        if (i % 20 == 0)
            journalRow(journals, w.unitCode, QStringLiteral("J%1").arg(journals.size() + 1), w.product,
                       w.from.addDays(int(rng() % 7)), c, s, QStringLiteral("JE00011"), i % 40 ? 2500 : 0,
                       i % 40 ? 0 : 1500, i % 60 == 0 ? 1 : 0, 0);
    }
    db.insertRows(QStringLiteral("circ_return"),
                  {QStringLiteral("unit_code"), QStringLiteral("return_code"), QStringLiteral("return_date"),
                   QStringLiteral("return_agent_code"), QStringLiteral("return_agent_serialno"),
                   QStringLiteral("return_product_code"), QStringLiteral("return_copies"),
                   QStringLiteral("return_amount"), QStringLiteral("return_cancel_flag")},
                  returns);
    db.insertRows(QStringLiteral("circ_receipt"), kReceiptColumns, receipts);
    db.insertRows(QStringLiteral("circ_journalentry"), kJournalColumns, journals);
    rows += int(returns.size() + receipts.size() + journals.size());

    db.exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date) VALUES (?, ?, ?)"),
            {w.unitCode, w.product, plat::dbDate(w.from.addDays(2))});
    // Both the key and the starting number carry the unit, so several units can be generated into
    // one database: BNW gets VBILL_BNW with BNWVB00000001.
    db.exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES (?, ?), (?, ?), (?, ?)"),
            {QStringLiteral("VBILL_") + w.unitCode, w.unitCode + QStringLiteral("VB00000001"),
             QStringLiteral("VDBILL_") + w.unitCode, w.unitCode + QStringLiteral("VD00000001"),
             QStringLiteral("VDJNR_") + w.unitCode, w.unitCode + QStringLiteral("VJ00000001")});
    // This row and the setting below belong to no unit. IGNORE skips a row whose key is already
    // there, so a later unit does not fail on it, and the value already stored stays.
    db.exec(QStringLiteral("INSERT IGNORE INTO schemecombination (comb_code, comb_product_code, comb_rate) "
                           "VALUES ('CMB00004', 'DLY', 4.5)"));
    db.exec(QStringLiteral("INSERT IGNORE INTO settings (set_key, set_val) VALUES ('SUNDAYDAILY', '6')"));
    return rows;
}

int generateDailyMonth(const plat::Db& db, const DailyMonth& m)
{
    std::mt19937 rng(m.seed);
    const QString unit = m.unitCode;
    agentRows(db, unit, QStringLiteral("DLY"), QStringLiteral("CMB00004"), QStringLiteral("A"), m.agents, rng);
    // Gives the month's last day only if m.month is its first: 1 March leads to 1 April and back
    // to 31 March.
    const QDate last = m.month.addMonths(1).addDays(-1);
    QList<QVariantList> headers, lines, receipts, journals;
    int id = 0;
    // Appends one bill line with amounts in paise. A negative credit is written with its own minus
    // sign, because money() takes no negative amounts.
    auto line = [&](const QString& bill, const QString& agent, const QDate& d, const char* kind, int type,
                    const QVariant& pdt, int copies, int debit, int credit, int use = 0) {
        // The transaction id increments the counter and the serial number after it reads the new
        // value, which relies on the left-to-right order inside braces: the first line of BND gets
        // BNDT1 and 1.
        lines << QVariantList{unit, QStringLiteral("DLY"), bill, plat::dbDate(d), QString::fromLatin1(kind), type, pdt,
                              copies, money(debit), credit < 0 ? QStringLiteral("-") + money(-credit) : money(credit),
                              agent, QStringLiteral("%1T%2").arg(unit).arg(++id), id, use};
    };
    for (int i = 1; i <= m.agents; ++i) {
        const QString a = code(QStringLiteral("A"), i), bill = unit + QStringLiteral("DB%1").arg(i, 6, 10, QLatin1Char('0'));
        headers << QVariantList{unit, bill, plat::dbDate(last), serial(unit, i), a, QStringLiteral("DLY"),
                                QStringLiteral("CMB00004")};
        const int copies = 20 + int(rng() % 60);
        // From -1000.00 to 2999.99. An opening of zero or more goes to the debit column; one below
        // zero goes to the credit column and stays negative, so -12345 is stored as debit 0.00 and
        // credit -123.45.
        const int opening = int(rng() % 400000) - 100000;
        if (opening >= 0)
            line(bill, a, m.month, "OPBAL", 0, QStringLiteral("DLY"), 0, opening, 0);
        else
            line(bill, a, m.month, "OPBAL", 0, QStringLiteral("DLY"), 0, 0, opening);
        line(bill, a, m.month, "SOPBAL", 5, QStringLiteral("DLY"), 0, int(rng() % 100000), 0);
        // The split is a fixed 27 daily and 4 Sunday issues, whatever the month's real length.
        // With 20 copies this line has 540 copies at 4.80, or 2592.00, and the next one 80 at
        // 5.50, or 440.00.
        line(bill, a, last, "BILL", 1, QStringLiteral("DLY"), copies * 27, copies * 27 * 480, 0);
        line(bill, a, last, "BILL", 1, QStringLiteral("SUN"), copies * 4, copies * 4 * 550, 0);
        if (i % 3 == 0) line(bill, a, last, "BILL", 1, QStringLiteral("WKLY"), 4 * 5, 4 * 5 * 1000, 0);
        // 12 paise a copy over 31 issues, the 27 and 4 of the lines above: 20 copies give 74.40.
        // If that split changes, change the 31 too.
        line(bill, a, last, "SC", 5, QStringLiteral("DLY"), 0, copies * 31 * 12, 0);
        // Two receipts, on the 6th and the 16th. Only the second can carry the use flag, for
        // agents divisible by 7.
        for (int r = 0; r < 2; ++r)
            line(bill, a, m.month.addDays(5 + 10 * r), "RCPT", 2, QStringLiteral("DLY"), 0, 0,
                 int(rng() % 300000), r == 1 && i % 7 == 0);
        if (i % 10 == 0) line(bill, a, m.month.addDays(9), "JOUR", 3, QStringLiteral("DLY"), 0, 0, 5000);
        // This line and the TFS line below have the amounts and the date of the journals added at
        // the end of the loop, 20.00 debit and 30.00 credit; keep them in step.
        if (i % 15 == 0) line(bill, a, m.month.addDays(9), "TTS", 3, QStringLiteral("DLY"), 0, 2000, 0);
        if (i % 17 == 0) line(bill, a, m.month.addDays(9), "TFS", 7, QStringLiteral("DLY"), 0, 0, 3000);
        if (i % 11 == 0) line(bill, a, m.month.addDays(12), "SRCPT", 6, QStringLiteral("DLY"), 0, 0, 10000);
        if (i % 4 == 0) line(bill, a, last, "INSEC", 4, QStringLiteral("DLY"), 0, 0, 1234);
        // Shares the kind JOUR with the line for every tenth agent but has type 8 instead of 3, so
        // only the type tells the two apart.
        if (i % 5 == 0) line(bill, a, last, "JOUR", 8, QStringLiteral("DLY"), 0, 0, 4321);
        // One receipt row per agent, with an amount drawn afresh and not taken from the RCPT or
        // SRCPT lines above.
        receiptRow(receipts, unit, QStringLiteral("R%1").arg(receipts.size() + 1), QStringLiteral("DLY"),
                   m.month.addDays(5), a, serial(unit, i), int(rng() % 300000), i % 11 == 0, i % 53 == 0,
                   QStringLiteral("CMB00004"));
        // One journal at most per agent: 255 divides by both 15 and 17, has both transfer lines,
        // and gets only the JE00005 debit. The use flag is set for multiples of 45, which are
        // always of that kind.
        if (i % 15 == 0 || i % 17 == 0)
            journalRow(journals, unit, QStringLiteral("J%1").arg(journals.size() + 1), QStringLiteral("DLY"),
                       m.month.addDays(9), a, serial(unit, i),
                       i % 15 == 0 ? QStringLiteral("JE00005") : QStringLiteral("JE00004"), i % 15 == 0 ? 2000 : 0,
                       i % 15 == 0 ? 0 : 3000, 1, i % 45 == 0);
    }
    db.insertRows(QStringLiteral("circ_dlybill"),
                  {QStringLiteral("unit_code"), QStringLiteral("bill_no"), QStringLiteral("bill_date"),
                   QStringLiteral("bill_agent_serialno"), QStringLiteral("bill_agent_code"),
                   QStringLiteral("bill_product_code"), QStringLiteral("bill_scheme_code")},
                  headers);
    db.insertRows(QStringLiteral("circ_dlybilldetails"),
                  {QStringLiteral("unit_code"), QStringLiteral("product_code"), QStringLiteral("bill_no"),
                   QStringLiteral("bill_date"), QStringLiteral("bill_ac_code"), QStringLiteral("bill_type"),
                   QStringLiteral("bill_pdt_code"), QStringLiteral("bill_copies"), QStringLiteral("bill_debit_amount"),
                   QStringLiteral("bill_credit_amount"), QStringLiteral("bill_agent_code"),
                   QStringLiteral("bill_trans_id"), QStringLiteral("bill_slno"), QStringLiteral("bill_use_flag")},
                  lines);
    db.insertRows(QStringLiteral("circ_receipt"), kReceiptColumns, receipts);
    db.insertRows(QStringLiteral("circ_journalentry"), kJournalColumns, journals);
    return int(lines.size());
}

// Meant to run once per unit. The selects take every bill of the unit, so a second call would copy
// the first copies too and produce the same N-prefixed numbers for the originals again.
void repeatDailyBillsAMonthLater(const plat::Db& db, const QString& unitCode)
{
    // MySQL buffers the selected rows when a statement inserts into the table it reads, so the new
    // headers are not picked up again. DATE_ADD stops at the end of a shorter month: 31 March
    // becomes 30 April.
    db.exec(QStringLiteral("INSERT INTO circ_dlybill (unit_code, bill_no, bill_date, bill_agent_serialno, "
                           "bill_agent_code, bill_product_code, bill_scheme_code) SELECT unit_code, CONCAT('N', bill_no), "
                           "DATE_ADD(bill_date, INTERVAL 1 MONTH), bill_agent_serialno, bill_agent_code, "
                           "bill_product_code, bill_scheme_code FROM circ_dlybill WHERE unit_code = ?"),
            {unitCode});
    // The N prefix on bill_no matches the one given to the headers, so the copied lines join to
    // the copied bills. bill_slno is carried over unchanged, and bill_use_flag is not in the list,
    // so the copies take the column's default.
    db.exec(QStringLiteral("INSERT INTO circ_dlybilldetails (unit_code, product_code, bill_no, bill_date, bill_ac_code, "
                           "bill_copies, bill_ratepercopy, bill_comm_amt, bill_debit_amount, bill_credit_amount, bill_slno, "
                           "bill_type, bill_pdt_code, bill_sec_per, bill_comm_per, bill_agent_code, bill_trans_id) "
                           "SELECT unit_code, product_code, CONCAT('N', bill_no), DATE_ADD(bill_date, INTERVAL 1 MONTH), "
                           "bill_ac_code, bill_copies, bill_ratepercopy, bill_comm_amt, bill_debit_amount, "
                           "bill_credit_amount, bill_slno, bill_type, bill_pdt_code, bill_sec_per, bill_comm_per, "
                           "bill_agent_code, CONCAT('N', bill_trans_id) FROM circ_dlybilldetails WHERE unit_code = ?"),
            {unitCode});
}

} // namespace bench
