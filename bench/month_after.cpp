/*
 * Makes up each agent's documents month by month in four in-memory lists, then writes each list to
 * its own table. One random engine feeds all the amounts and the varying days, while the agent's
 * number alone decides which documents it gets. The values therefore depend on the order of the
 * draws: adding, removing or moving one changes the rows that come after it.
 */
#include "bench/month_after.h"

#include <random>

#include "platform/text.h"

namespace bench {

namespace {

// The codes and serial numbers generateDailyMonth gives its agents.
QString agentCode(int i) { return QStringLiteral("A%1").arg(i, 5, 10, QLatin1Char('0')); }
// Must match the serials already stored for the unit's agents: number 29 of unit "X" is
// "XS000029".
QString agentSerial(const QString& unit, int i) { return unit + QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')); }
// Formats whole paise as an exact decimal without floating point: 123405 gives "1234.05" and 5
// gives "0.05". The amount must not be negative, as the remainder would carry its own sign.
QString rupees(int paise) { return QStringLiteral("%1.%2").arg(paise / 100).arg(paise % 100, 2, 10, QLatin1Char('0')); }

} // namespace

int generateMonthsAfter(const plat::Db& db, const DailyMonth& m, int months, bool outstandingAndCheques)
{
    std::mt19937 rng(m.seed + 1000);
    QList<QVariantList> receipts, journals, outstanding, cheques;
    for (int k = 1; k <= months; ++k) {
        // The day offsets below count from this date, so `m.month` has to be the first of its
        // month for them to stay inside the month.
        const QDate first = m.month.addMonths(k);
        const QString tag = first.toString(QStringLiteral("yyMM"));
        for (int i = 1; i <= m.agents; ++i) {
            const QString code = agentCode(i), serial = agentSerial(m.unitCode, i);
            auto receipt = [&](int day, int payType, int paise, int security, int cancelled, int use) {
                // The number comes from the list's size, so it runs on across agents and months
                // instead of restarting: the first receipt for July 2026 is M2607R1. `day` is an
                // offset, so 8 means the 9th.
                receipts << QVariantList{m.unitCode, QStringLiteral("M%1R%2").arg(tag).arg(receipts.size() + 1),
                                         QStringLiteral("DLY"), QStringLiteral("CMB00004"),
                                         plat::dbDate(first.addDays(day)), code, serial, payType, rupees(paise),
                                         security, cancelled, use};
            };
            auto journal = [&](int day, const char* head, int debit, int credit) {
                journals << QVariantList{m.unitCode, QStringLiteral("M%1J%2").arg(tag).arg(journals.size() + 1),
                                         QStringLiteral("DLY"), plat::dbDate(first.addDays(day)), code, serial,
                                         QString::fromLatin1(head), rupees(debit), rupees(credit)};
            };
            // The conditions from here on are independent, so one agent can meet several: agent 18
            // gets three receipts and one journal each month. The largest offset is 23, which fits
            // even February.
            receipt(2 + int(rng() % 20), 0, int(rng() % 300000), 0, i % 29 == 0, i % 41 == 0);
            if (i % 2 == 0) receipt(4 + int(rng() % 20), 0, int(rng() % 200000), 0, 0, 0);
            if (i % 3 == 0) receipt(8, 1, int(rng() % 500000), 0, 0, 0);
            if (i % 13 == 0) receipt(12, 2, int(rng() % 400000), 0, 0, 0);
            if (i % 31 == 0) receipt(15, 0, 50000, 1, 0, 0);
            if (i % 9 == 0) journal(10, "JE00003", int(rng() % 50000), 0);
            if (i % 19 == 0) journal(11, "JE00004", 0, int(rng() % 30000));
            // Charges between 1000.00 and 1999.99, so this journal is never zero, unlike the two
            // above, whose draws start at 0.
            if (i % 23 == 0) journal(14, "JE00011", 100000 + int(rng() % 100000), 0);
            // Leaving here also skips the draws below, so the same seed gives different receipts
            // and journals from the second agent on, depending on this flag.
            if (!outstandingAndCheques) continue;
            // The period runs to the last day of the month, for instance 1 to 31 July. The
            // balances are drawn on their own and do not add up from the receipts and journals
            // above.
            outstanding << QVariantList{m.unitCode, code, plat::dbDate(first),
                                        plat::dbDate(first.addMonths(1).addDays(-1)), rupees(int(rng() % 900000)),
                                        rupees(50000 + int(rng() % 500000)), rupees(int(rng() % 2000000)),
                                        10 + int(rng() % 300)};
            if (i % 10 == 0)
                cheques << QVariantList{m.unitCode, QStringLiteral("M%1P%2").arg(tag).arg(cheques.size() + 1),
                                        QStringLiteral("DLY"), plat::dbDate(first.addDays(int(rng() % 25))), code,
                                        serial, rupees(10000 + int(rng() % 200000))};
        }
    }
    // Cheques are only made after an outstanding row, so this one test covers both lists. With
    // fewer than ten agents the cheque list is empty here.
    if (!outstanding.isEmpty()) {
        db.insertRows(QStringLiteral("circ_dlyoutstanding"),
                      {QStringLiteral("unit_code"), QStringLiteral("os_agent_code"), QStringLiteral("os_from_date"),
                       QStringLiteral("os_to_date"), QStringLiteral("os_ledger_bal"), QStringLiteral("os_bill_amt"),
                       QStringLiteral("os_sec_bal"), QStringLiteral("os_copy")},
                      outstanding);
        db.insertRows(QStringLiteral("circ_pdc"),
                      {QStringLiteral("unit_code"), QStringLiteral("pdc_no"), QStringLiteral("pdc_product_code"),
                       QStringLiteral("pdc_date"), QStringLiteral("pdc_agent_code"), QStringLiteral("pdc_agent_serialno"),
                       QStringLiteral("pdc_total")},
                      cheques);
    }
    db.insertRows(QStringLiteral("circ_receipt"),
                  {QStringLiteral("unit_code"), QStringLiteral("rec_no"), QStringLiteral("rec_product_code"),
                   QStringLiteral("rec_scheme_code"), QStringLiteral("rec_date"), QStringLiteral("rec_agent_code"),
                   QStringLiteral("rec_agent_serialno"), QStringLiteral("rec_pay_type"), QStringLiteral("rec_total"),
                   QStringLiteral("rec_sales_security"), QStringLiteral("rec_cancel_flag"),
                   QStringLiteral("rec_use_flag")},
                  receipts);
    db.insertRows(QStringLiteral("circ_journalentry"),
                  {QStringLiteral("unit_code"), QStringLiteral("je_code"), QStringLiteral("je_product_code"),
                   QStringLiteral("je_date"), QStringLiteral("je_agent_code"), QStringLiteral("je_agent_serialno"),
                   QStringLiteral("je_journal_code"), QStringLiteral("je_debit_amt"), QStringLiteral("je_credit_amt")},
                  journals);
    // For 100 agents and one month this is 193 receipts and 20 journals, 213 in all; the
    // outstanding rows and cheques add 100 and 10.
    return int(receipts.size() + journals.size() + outstanding.size() + cheques.size());
}

} // namespace bench
