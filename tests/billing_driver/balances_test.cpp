// The balance and copies procedures: each Part's figure per agent on one fixture that
// holds every case they must tell apart, and the set-wise variants giving the same
// figure as the per-agent procedure for every agent of the fixture.
#include <gtest/gtest.h>

#include <functional>

#include "billing/copies.h"
#include "billing/ledger_balances.h"
#include "billing/security_balances.h"
#include "tests/billing_driver/billing_fixture.h"

using namespace billing;
using namespace billtest;
using plat::Decimal;

namespace {

// The text must parse, since the result is dereferenced without a check. Thousandths such as
// "10.125" are passed on purpose, to see the procedures round.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// A scope is a unit, a product and the current scheme. The scheme matters where a figure is kept
// per scheme, such as the carried security; the Vesper opening balance still adds up an agent's
// schemes.
const Scope kVsp{U1, QStringLiteral("VSP"), QStringLiteral("CMB00001")};
const Scope kVdly{U1, QStringLiteral("VDLY"), QStringLiteral("CMB00026")};
const Scope kDly{U1, QStringLiteral("DLY"), QStringLiteral("CMB00004")};

// One counter for both tables, set back to 0 in SetUp so that each test sees the same ids.
int g_line = 0;  // line ids of the daily's and the calendar's lines

// Writes a scheme row and no master row. Amounts that a test does not pass in more are left out of
// the insert, as with V2, which has an opening security but no opening balance.
void agent(const QString& unit, const QString& serial, const QString& code, const QString& product,
           const QString& scheme, std::initializer_list<std::pair<const char*, QVariant>> more = {})
{
    plat::ColumnValues v;
    v.add(QStringLiteral("unit_code"), unit);
    v.add(QStringLiteral("agent_serialno"), serial);
    v.add(QStringLiteral("agent_code"), code);
    v.add(QStringLiteral("agent_product_code"), product);
    v.add(QStringLiteral("agent_scheme_code"), scheme);
    for (const auto& [c, value] : more) v.add(QString::fromLatin1(c), value);
    plat::Db::shared().insert(QStringLiteral("circ_agentdetails"), v);
}

// The line carries no agent code. A Vesper line reaches its agent through the bill number, so a
// circ_bill row with that number must exist or the line belongs to nobody.
void vesperLine(const QString& billNo, int day, const char* kind, int copies, const char* debit, const char* credit)
{
    put(QStringLiteral("circ_billdetails"),
        {{"unit_code", U1}, {"product_code", QStringLiteral("VSP")}, {"bill_no", billNo}, {"bill_date", janText(day)},
         {"bill_ac_code", QString::fromLatin1(kind)}, {"bill_copies", copies}, {"bill_debit_amount", dec(debit)},
         {"bill_credit_amount", dec(credit)}});
}

// Here the line names its agent itself. W3's security lines count although no circ_vdlybill row is
// written for their bills.
void vdlyLine(const QString& billNo, const QString& agentCode, int day, const char* kind, const char* debit,
              const char* credit)
{
    put(QStringLiteral("circ_vdlybilldetails"),
        {{"unit_code", U1}, {"product_code", QStringLiteral("VDLY")}, {"bill_no", billNo}, {"bill_date", janText(day)},
         {"bill_ac_code", QString::fromLatin1(kind)}, {"bill_agent_code", agentCode}, {"bill_debit_amount", dec(debit)},
         {"bill_credit_amount", dec(credit)}});
}

// The number goes up in bill_slno and is read again in bill_trans_id. A braced list is evaluated
// from left to right, so both columns of a line carry the same number; swapping the two entries
// would break that.
void dailyLine(const QString& unit, const QString& billNo, const QString& agentCode, int day, const char* kind,
               const char* debit, const char* credit, const QString& recNo = {})
{
    put(QStringLiteral("circ_dlybilldetails"),
        {{"unit_code", unit}, {"product_code", QStringLiteral("DLY")}, {"bill_no", billNo}, {"bill_date", janText(day)},
         {"bill_ac_code", QString::fromLatin1(kind)}, {"bill_agent_code", agentCode}, {"bill_debit_amount", dec(debit)},
         {"bill_credit_amount", dec(credit)}, {"bill_rec_no", recNo.isEmpty() ? QVariant() : QVariant(recNo)},
         {"bill_slno", ++g_line}, {"bill_trans_id", QStringLiteral("T%1").arg(g_line)}});
}

// All the calendar lines share the bill number DB9 and differ by their transaction id. The product
// is an argument because a line of another product in this table must be left out.
void calendarLine(const QString& unit, const QString& agentCode, int day, const char* product, const char* debit,
                  const char* credit)
{
    put(QStringLiteral("circ_calbilldetails"),
        {{"unit_code", unit}, {"product_code", QString::fromLatin1(product)}, {"bill_no", QStringLiteral("DB9")},
         {"bill_date", janText(day)}, {"bill_agent_code", agentCode}, {"bill_debit_amount", dec(debit)},
         {"bill_credit_amount", dec(credit)}, {"bill_trans_id", QStringLiteral("T%1").arg(++g_line)}});
}

// The product is fixed to VSP and the scheme defaults to the current one. The security flag tells
// a deposit from sales money, and both land in the same table.
void receipt(const QString& unit, const QString& no, const QString& agentCode, int day, const char* total,
             int security, int cancelled = 0, const QString& scheme = QStringLiteral("CMB00001"))
{
    put(QStringLiteral("circ_receipt"),
        {{"unit_code", unit}, {"rec_no", no}, {"rec_product_code", QStringLiteral("VSP")}, {"rec_date", janText(day)},
         {"rec_agent_code", agentCode}, {"rec_total", dec(total)}, {"rec_sales_security", security},
         {"rec_cancel_flag", cancelled}, {"rec_scheme_code", scheme}});
}

// The sign runs by side: a debit raises the security and a credit lowers it. V2's debit of 25
// turns 300 into 325, and V1's credit of 50 takes 1235 down to 1185.
void journal(const QString& no, const QString& agentCode, int day, const char* debit, const char* credit,
             int affectsSecurity, int cancelled = 0)
{
    put(QStringLiteral("circ_journalentry"),
        {{"unit_code", U1}, {"je_code", no}, {"je_product_code", QStringLiteral("VSP")}, {"je_date", janText(day)},
         {"je_agent_code", agentCode}, {"je_debit_amt", dec(debit)}, {"je_credit_amt", dec(credit)},
         {"je_aff_sec", affectsSecurity}, {"je_cancel_flag", cancelled}});
}

// Writes a week that ends six days after fromDay, for security balances alone. The days may be
// zero or negative to reach back into December: -2 is the 29th.
void outstanding(const QString& agentCode, const QString& scheme, int fromDay, const char* security)
{
    put(QStringLiteral("circ_outstanding"),
        {{"unit_code", U1}, {"product_code", QStringLiteral("VSP")}, {"os_agent_code", agentCode},
         {"os_bill_period", QStringLiteral("P%1").arg(fromDay)}, {"os_agent_scheme_code", scheme},
         {"os_from_date", janText(fromDay)}, {"os_to_date", janText(fromDay + 6)}, {"os_sec_bal", dec(security)}});
}

// The period is fixed to the 1st to the 31st of January, so lookups must ask for jan(1) and
// jan(31). A balance in credit is stored as a negative amount in the credit column, as with D2's
// -150.
void trialBalance(const QString& unit, const QString& product, const QString& agentCode, const char* debit,
                  const char* credit)
{
    put(QStringLiteral("circ_trialbalance"),
        {{"unit_code", unit}, {"tb_product_code", product}, {"tb_agent_code", agentCode},
         {"tb_debit_amount", dec(debit)}, {"tb_credit_amount", dec(credit)}, {"tb_from_date", janText(1)},
         {"tb_to_date", janText(31)}});
}

// Linked to the agent by its code, where the bill analysis fixture uses the serial number.
void amendment(const QString& unit, const QString& code, const QString& agentCode, const QString& scheme, int day,
               int plus, int minus)
{
    put(QStringLiteral("amendment"),
        {{"unit_code", unit}, {"amendment_code", code}, {"amendment_product_code", QStringLiteral("VSP")},
         {"amendment_agent_code", agentCode}, {"amendment_scheme_code", scheme}, {"amendment_date", janText(day)},
         {"amendment_plus", plus}, {"amendment_minus", minus}});
}

// Every case the balance and copies procedures tell apart, in one unit (U1) with a few
// rows of another unit (U2) that must never count.
class BalancesTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        // The base class prepares the database first; the rows below are then the whole data of a
        // test. Several of them are decoys that must not count, and a change to one can alter the
        // expected figures of several procedures at once.
        testenv::DbTest::SetUp();
        g_line = 0;
        const QString VSP = QStringLiteral("VSP"), S1 = QStringLiteral("CMB00001"), S2 = QStringLiteral("CMB00002");

        // Vesper agent V1: opening balances 100.00 and 50.00 on two schemes, opening
        // security 1000.00 on the current scheme and 0 on the other, 2.5 per cent.
        agent(U1, QStringLiteral("S1"), QStringLiteral("V1"), VSP, S1,
              {{"agent_op_bal", dec("100")}, {"agent_sec_op_bal", dec("1000")}, {"agent_sec_deposit", dec("2.5")}});
        // The second scheme row has an opening balance but no security and no percentage. It shows
        // that the opening adds both rows, 100 + 50, while V1's percentage has to come from the
        // current scheme's row.
        agent(U1, QStringLiteral("S1"), QStringLiteral("V1"), VSP, S2, {{"agent_op_bal", dec("50")}});
        // Its bills: 700 copies sold before the 12th on two schemes; a sale dated the
        // 12th itself, which neither the balance nor the security before the 12th counts.
        put(QStringLiteral("circ_bill"), {{"unit_code", U1}, {"bill_no", QStringLiteral("VB1")},
                                          {"bill_agent_code", QStringLiteral("V1")}, {"bill_product_code", VSP},
                                          {"bill_scheme_code", S1}});
        put(QStringLiteral("circ_bill"), {{"unit_code", U1}, {"bill_no", QStringLiteral("VB2")},
                                          {"bill_agent_code", QStringLiteral("V1")}, {"bill_product_code", VSP},
                                          {"bill_scheme_code", S2}});
        // With the receipt of 500 below and the 150 of VB2, V1's opening on the 12th is 150 + 800
        // - 500 + 150 = 600. The 600 dated the 12th must stay out, and so must its 300 copies.
        vesperLine(QStringLiteral("VB1"), 11, "BILL", 400, "800", "0");
        vesperLine(QStringLiteral("VB1"), 11, "RCPT", 0, "0", "500");
        vesperLine(QStringLiteral("VB1"), 12, "BILL", 300, "600", "0");
        vesperLine(QStringLiteral("VB2"), 6, "BILL", 300, "150", "0");
        // Security receipts: 200.00 before the 12th, 70.00 on it, 40.00 of the other
        // scheme in the week after, 1.00 under the code in lower case; never counted: a
        // cancelled one, sales money, one of another unit.
        receipt(U1, QStringLiteral("R1"), QStringLiteral("V1"), 10, "200", 1);
        // Falls on the first day of the week asked for. It therefore counts in the receipts of the
        // 12th to the 18th, but not in the security balance before the 12th, which takes the 200
        // alone.
        receipt(U1, QStringLiteral("R2"), QStringLiteral("V1"), 12, "70", 1);
        receipt(U1, QStringLiteral("R5"), QStringLiteral("V1"), 14, "40", 1, 0, S2);
        // Written under "v1" on the current scheme: 70 + 40 + 1 = 111 over both schemes, and 70 +
        // 1 = 71 for the current scheme. A comparison that minds letter case would lose the 1.
        receipt(U1, QStringLiteral("R7"), QStringLiteral("v1"), 14, "1", 1);
        receipt(U1, QStringLiteral("R3"), QStringLiteral("V1"), 10, "999", 1, 1);
        receipt(U1, QStringLiteral("R4"), QStringLiteral("V1"), 10, "888", 0);
        receipt(U2, QStringLiteral("R6"), QStringLiteral("V1"), 10, "777", 1);
        // Security journals: a credit of 50.00 on the 18th, a debit of 500.00 the day
        // after; never counted: one that does not touch the security, a cancelled one.
        journal(QStringLiteral("J1"), QStringLiteral("V1"), 18, "0", "50", 1);
        // Dated one day past the range, so the 500 would show if the last day were taken too far.
        // J1 on the 18th is the last one to count.
        journal(QStringLiteral("J2"), QStringLiteral("V1"), 19, "500", "0", 1);
        journal(QStringLiteral("J3"), QStringLiteral("V1"), 10, "333", "0", 0);
        journal(QStringLiteral("J4"), QStringLiteral("V1"), 10, "0", "444", 1, 1);

        // Vesper agent V2: opening security 300.00, journals before and on the 29th of
        // December, and no row in the unit's latest outstanding.
        agent(U1, QStringLiteral("S2"), QStringLiteral("V2"), VSP, S1, {{"agent_sec_op_bal", dec("300")}});
        // Day -11 is the 20th of December and day -2 the 29th. Asked for the 29th, the carried
        // security takes the first journal and leaves out the one of the day itself: 300 + 25 =
        // 325.
        journal(QStringLiteral("J5"), QStringLiteral("V2"), -11, "25", "0", 1);
        journal(QStringLiteral("J6"), QStringLiteral("V2"), -2, "10", "0", 1);
        // The unit's outstanding: the week of the 29th of December (V2 only), the week
        // of the 5th (V1, on two schemes).
        outstanding(QStringLiteral("V2"), S1, -2, "55");
        // Makes the week of the 5th the unit's latest one. V2 has a row in the older week only, so
        // for the 12th its carried security is 0 and not the 55 of that older row.
        outstanding(QStringLiteral("V1"), S1, 5, "900");
        outstanding(QStringLiteral("V1"), S2, 5, "700");

        // Daily agents' January lines.
        const QString B1 = QStringLiteral("DB1");
        put(QStringLiteral("circ_dlybill"), {{"unit_code", U1}, {"bill_no", B1}, {"bill_date", janText(31)},
                                             {"bill_agent_code", QStringLiteral("D1")}});
        const QString D1 = QStringLiteral("D1");
        // D1's security for January must be 622.50. The opening of 500, the contribution of 30,
        // the receipt of 100 and the interest of 12.50 make 642.50, and the transfer lines below
        // take a net 20 off.
        dailyLine(U1, B1, D1, 1, "SOPBAL", "500", "0");
        dailyLine(U1, B1, D1, 31, "SC", "30", "0");
        dailyLine(U1, B1, D1, 15, "SRCPT", "0", "100");
        dailyLine(U1, B1, D1, 31, "INSEC", "0", "12.5");
        dailyLine(U1, B1, D1, 20, "TTS", "0", "20", QStringLiteral("JE00005"));
        // This 7.00 differs from the line before it in its journal number. It is not part of the
        // 622.50, so the number in bill_rec_no decides whether such a line counts.
        dailyLine(U1, B1, D1, 21, "TTS", "0", "7", QStringLiteral("JE00099"));
        dailyLine(U1, B1, D1, 25, "TFS", "40", "0");
        // The sale, the receipt and the ledger opening below are money of the ledger, which the
        // security total has to pass over.
        dailyLine(U1, B1, D1, 31, "BILL", "900", "0");
        dailyLine(U1, B1, D1, 16, "RCPT", "0", "600");
        dailyLine(U1, B1, D1, 1, "OPBAL", "1234", "0");
        // Day 0 is the 31st of December, the day before the range, so counting it would add 999.
        dailyLine(U1, B1, D1, 0, "SC", "999", "0");
        dailyLine(U2, B1, D1, 10, "SC", "1000", "0");
        // The other unit has a bill with the same number, DB1. The interest of the bill must be
        // 12.50 and not 77 or the sum, so the lookup needs the unit next to the bill number.
        dailyLine(U2, B1, D1, 31, "INSEC", "0", "77");
        put(QStringLiteral("circ_dlybill"), {{"unit_code", U2}, {"bill_no", B1}, {"bill_date", janText(31)},
                                             {"bill_agent_code", D1}});
        put(QStringLiteral("circ_dlybill"), {{"unit_code", U1}, {"bill_no", QStringLiteral("DB2")},
                                             {"bill_date", janText(31)}, {"bill_agent_code", QStringLiteral("D2")}});
        // An opening in credit, held as -80 in the credit column, and it must lower the total: -80
        // + 30 = -50. Subtracting the column, as for an ordinary credit, would give 110.
        dailyLine(U1, QStringLiteral("DB2"), QStringLiteral("D2"), 1, "SOPBAL", "0", "-80");
        dailyLine(U1, QStringLiteral("DB2"), QStringLiteral("D2"), 31, "SC", "30", "0");
        // Half a cent over, to fix the rounding: 10.125 becomes 10.13. There is no circ_dlybill
        // row for DB3, so the line has to be found by its own agent code.
        dailyLine(U1, QStringLiteral("DB3"), QStringLiteral("D3"), 31, "SC", "10.125", "0");

        // The unit's January trial balance.
        trialBalance(U1, QStringLiteral("DLY"), D1, "250.005", "0");
        trialBalance(U1, QStringLiteral("DLY"), QStringLiteral("D2"), "0", "-150");
        trialBalance(U1, QStringLiteral("DLY"), QStringLiteral("D4"), "10", "0");
        trialBalance(U1, QStringLiteral("VSP"), QStringLiteral("D4"), "99", "0");
        trialBalance(U2, QStringLiteral("DLY"), D1, "5000", "0");

        // Second-daily agents: W1's first week, W2 with an opening balance and no bill,
        // W3's contributions and security receipt up to the 12th.
        put(QStringLiteral("circ_vdlybill"), {{"unit_code", U1}, {"bill_no", QStringLiteral("VD1")},
                                              {"bill_agent_code", QStringLiteral("W1")},
                                              {"bill_product_code", QStringLiteral("VDLY")}});
        // One line of each kind on the same day, so the kind alone decides. The opening is 300 + 6
        // - 250 = 56; the two balance lines and the security receipt are left out. The first
        // element names the tuple type for the braced lists after it.
        for (const auto& [kind, debit, credit] :
             {std::tuple{"OPBAL", "400", "0"}, {"BILL", "300", "0"}, {"SC", "6", "0"}, {"RCPT", "0", "250"},
              {"SOPBAL", "1000", "0"}, {"SRCPT", "0", "100"}})
            vdlyLine(QStringLiteral("VD1"), QStringLiteral("W1"), 5, kind, debit, credit);
        // An opening balance without a bill. For the second daily the 777 must not appear, whereas
        // for the Vesper paper an agent's opening balances do count.
        agent(U1, QStringLiteral("S3"), QStringLiteral("W2"), QStringLiteral("VDLY"), QStringLiteral("CMB00026"),
              {{"agent_op_bal", dec("777")}});
        vdlyLine(QStringLiteral("VD3"), QStringLiteral("W3"), 5, "SC", "6", "0");
        vdlyLine(QStringLiteral("VD4"), QStringLiteral("W3"), 8, "SC", "6.5", "0");
        vdlyLine(QStringLiteral("VD4"), QStringLiteral("W3"), 9, "SRCPT", "0", "100");
        // Dated the 12th itself and so left out of the security before the 12th: 6 + 6.50 + 100 =
        // 112.50.
        vdlyLine(QStringLiteral("VD5"), QStringLiteral("W3"), 12, "SC", "9", "0");

        // Calendar lines of C1 in both units, and a line of another product.
        calendarLine(U1, QStringLiteral("C1"), 10, "CLNDR", "100", "0");
        calendarLine(U1, QStringLiteral("C1"), 20, "CLNDR", "0", "30");
        // Day 32 is the 1st of February. The balance before that day is 100 - 30 = 70, without
        // this 50 and without the 60 of the other product below.
        calendarLine(U1, QStringLiteral("C1"), 32, "CLNDR", "50", "0");
        calendarLine(U1, QStringLiteral("C1"), 11, "DLY", "60", "0");
        calendarLine(U2, QStringLiteral("C1"), 10, "CLNDR", "500", "0");

        // Copies: P1's sponsored copies in both units; A1's copies with its amendments.
        agent(U1, QStringLiteral("S4"), QStringLiteral("P1"), VSP, QStringLiteral("CMB00003"),
              {{"agent_current_copy", 5}});
        agent(U2, QStringLiteral("S5"), QStringLiteral("P1"), VSP, QStringLiteral("CMB00003"),
              {{"agent_current_copy", 9}});
        agent(U1, QStringLiteral("S6"), QStringLiteral("A1"), VSP, S1, {{"agent_current_copy", 20}});
        agent(U1, QStringLiteral("S7"), QStringLiteral("A2"), VSP, S1, {{"agent_current_copy", 12}});
        // Dated the day asked about and large on purpose: since the 12th means after it, so this
        // 100 must not show. What remains is 10 - 4 - 8 = -2.
        amendment(U1, QStringLiteral("M1"), QStringLiteral("A1"), S1, 12, 100, 0);
        amendment(U1, QStringLiteral("M2"), QStringLiteral("A1"), S1, 13, 10, 4);
        amendment(U1, QStringLiteral("M3"), QStringLiteral("A1"), S1, 20, 0, 8);
        // An amendment of another scheme, on which A1 has no agent row. Its copies there on the
        // 14th come out as 0 - 50 = -50, and the current scheme's figures must not contain it.
        amendment(U1, QStringLiteral("M4"), QStringLiteral("A1"), S2, 15, 50, 0);
        amendment(U2, QStringLiteral("M5"), QStringLiteral("A1"), S1, 15, 30, 0);
        // An agent whose single amendment lies before the day, so the answer is 0 although the
        // agent has amendments.
        amendment(U1, QStringLiteral("M6"), QStringLiteral("A2"), S1, 11, 3, 0);
    }
};

/// Every agent code of the fixture, a code in another letter case and an unknown one.
const QStringList kAgents = {QStringLiteral("V1"), QStringLiteral("v1"), QStringLiteral("V2"), QStringLiteral("D1"),
                             QStringLiteral("D2"), QStringLiteral("D3"), QStringLiteral("D4"), QStringLiteral("D5"),
                             QStringLiteral("W1"), QStringLiteral("W2"), QStringLiteral("W3"), QStringLiteral("C1"),
                             QStringLiteral("P1"), QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("NONE")};

} // namespace

// Runs the per-agent procedures against figures worked by hand. The next test relies on this one:
// it shows that two routes agree, which would prove little if the per-agent figures were wrong
// themselves.
TEST_F(BalancesTest, EachProcedureGivesTheFigureOfItsRules)
{
    // Same unit and product with the other scheme as the current one; it must pick the 700 and not
    // the 900 from the latest outstanding.
    const Scope vspOther{U1, QStringLiteral("VSP"), QStringLiteral("CMB00002")};
    struct Case {
        const char* what;
        std::function<Decimal()> figure;
        const char* expected;
    };
    // Each figure is a function, so the procedures run one by one in the loop below and a failure
    // is reported with its own text. Vesper security is 1000 + 35 + 200 - 50 = 1185, where 35 is
    // 2.5 per cent of 700 copies at 2.00.
    const Case cases[] = {
        // Ledger balances.
        {"Vesper opening: both schemes' opening balances and every earlier line; the day's own line left out",
         [] { return GetOpeningBalance("V1", jan(12), kVsp, plat::Db::shared()); }, "600"},
        {"Vesper opening of an agent without bills: its opening balances",
         [] { return GetOpeningBalance("V2", jan(12), kVsp, plat::Db::shared()); }, "0"},
        {"second daily: a week's sale, contribution and receipt, not its balance lines",
         [] { return GetOpeningBalance("W1", jan(12), kVdly, plat::Db::shared()); }, "56"},
        {"second daily without bills: 0 whatever its opening balance",
         [] { return GetOpeningBalance("W2", jan(12), kVdly, plat::Db::shared()); }, "0"},
        {"the daily has no opening of this kind", [] { return GetOpeningBalance("D1", jan(12), kDly, plat::Db::shared()); }, "0"},
        {"trial balance, rounded", [] { return GetTrialBalanceAmount("D1", jan(1), jan(31), kDly, plat::Db::shared()); }, "250.01"},
        {"trial balance in credit", [] { return GetTrialBalanceAmount("D2", jan(1), jan(31), kDly, plat::Db::shared()); }, "-150"},
        {"trial balance of two products: the daily's row",
         [] { return GetTrialBalanceAmount("D4", jan(1), jan(31), kDly, plat::Db::shared()); }, "10"},
        {"no trial balance row", [] { return GetTrialBalanceAmount("D5", jan(1), jan(31), kDly, plat::Db::shared()); }, "0"},
        {"calendar lines before the day", [] { return GetCalendarBalance("C1", jan(32), U1, plat::Db::shared()); }, "70"},
        {"calendar lines of the unit passed in", [] { return GetCalendarBalance("C1", jan(32), U2, plat::Db::shared()); }, "500"},
        // The daily's and the second daily's security.
        {"daily security of a month, first and last day included",
         [] { return GetSecurityTotal("D1", jan(1), jan(31), kDly, plat::Db::shared()); }, "622.5"},
        {"daily security opening in credit", [] { return GetSecurityTotal("D2", jan(1), jan(31), kDly, plat::Db::shared()); }, "-50"},
        {"daily security rounded", [] { return GetSecurityTotal("D3", jan(1), jan(31), kDly, plat::Db::shared()); }, "10.13"},
        {"second-daily security before the day", [] { return GetBillSecurityBalance("W3", jan(12), kVdly, plat::Db::shared()); },
         "112.5"},
        // The Vesper paper's security.
        {"Vesper security: opening, 2.5% of 700 copies at 2.00, receipts, journal on the journal day",
         [] { return GetSecurityBalance("V1", jan(12), jan(18), dec("2.5"), kVsp, plat::Db::shared()); }, "1185"},
        {"carried from the latest outstanding: the current scheme's row",
         [] { return GetOutstandingSecurity("V1", jan(12), kVsp, plat::Db::shared()); }, "900"},
        {"carried from the latest outstanding: another scheme's row",
         [vspOther] { return GetOutstandingSecurity("V1", jan(12), vspOther, plat::Db::shared()); }, "700"},
        {"missing from the latest outstanding", [] { return GetOutstandingSecurity("V2", jan(12), kVsp, plat::Db::shared()); }, "0"},
        {"before the unit's first outstanding: opening and earlier journals",
         [] { return GetOutstandingSecurity("V2", jan(-2), kVsp, plat::Db::shared()); }, "325"},
        {"security receipts of a week, both schemes and the code in another case",
         [] { return GetSecurityReceipts("V1", jan(12), jan(18), kVsp, plat::Db::shared()); }, "111"},
        {"security deductions of a week", [] { return GetSecurityDeductions("V1", jan(12), jan(18), kVsp, plat::Db::shared()); }, "50"},
        {"security receipts of the current scheme only",
         [] { return GetSchemeSecurityReceipts("V1", jan(12), jan(18), kVsp, plat::Db::shared()); }, "71"},
        {"interest on security of a bill of the unit", [] { return GetInsuranceSecurityCredit("DB1", kDly, plat::Db::shared()); },
         "12.5"},
        {"a bill without interest", [] { return GetInsuranceSecurityCredit("DB2", kDly, plat::Db::shared()); }, "0"},
    };
    // Compares decimals and not texts, and carries on after a mismatch, so one run shows all the
    // figures that are off.
    for (const Case& c : cases) EXPECT_EQ(c.figure(), dec(c.expected)) << c.what;

    // Copies.
    const Scope dlyElsewhere{U1, QStringLiteral("DLY"), QStringLiteral("CMB00004")};
    // The scope says DLY, but P1's row belongs to VSP and still gives 5. The unit does count: the
    // 9 copies of P1 in U2 are left out.
    EXPECT_EQ(GetCurrentCopies("P1", dlyElsewhere, plat::Db::shared()), 5) << "sponsored copies, whatever the product";
    EXPECT_EQ(GetCurrentCopies("A1", kVsp, plat::Db::shared()), 0) << "no sponsored row";
    EXPECT_EQ(GetCopiesAmendedSince("A1", jan(12), kVsp, plat::Db::shared()), -2) << "+10 -4 and +0 -8 after the day";
    // Eight days after the 12th is the 20th, the day of the last amendment, which shows that the
    // day itself is left out at this end as well.
    EXPECT_EQ(GetCopiesAmendedSince("A1", jan(12).addDays(8), kVsp, plat::Db::shared()), 0) << "the day's own amendment left out";
    EXPECT_EQ(GetCopiesAmendedSince("A2", jan(12), kVsp, plat::Db::shared()), 0) << "no amendment after the day";
    // Works back from the present count by taking off what was amended after the day: 20 - (-2) =
    // 22.
    EXPECT_EQ(CopiesAsAt("A1", jan(12), QStringLiteral("CMB00001"), kVsp, plat::Db::shared()), 22);
    EXPECT_EQ(CopiesAsAt("A1", jan(14), QStringLiteral("CMB00002"), kVsp, plat::Db::shared()), -50) << "no row of that scheme";
}

// The set-wise variants read the whole unit at once and return a map by agent code. An agent
// without rows may be missing from it, so the lookup of a missing code has to give what the
// per-agent procedure gives.
TEST_F(BalancesTest, TheSetWiseVariantsGiveEveryAgentTheFigureOfThePerAgentProcedure)
{
    const Scope vspOther{U1, QStringLiteral("VSP"), QStringLiteral("CMB00002")};
    // Read first, because SecurityBalances takes the whole map while the per-agent call takes one
    // agent's percentage out of the same map.
    const AgentAmounts percentages = SecurityPercentages(kVsp, plat::Db::shared());
    EXPECT_EQ(percentages.value("V1"), dec("2.5"));

    // Pairs a result worked out for all agents with the call for one. The map is filled while the
    // array is built and the function runs later in the loop, so the rows must not change in
    // between.
    struct Amounts {
        const char* what;
        AgentAmounts all;
        std::function<Decimal(const QString&)> one;
    };
    const Amounts amounts[] = {
        {"Vesper opening", OpeningBalances(jan(12), kVsp, plat::Db::shared()), [](auto a) { return GetOpeningBalance(a, jan(12), kVsp, plat::Db::shared()); }},
        {"second-daily opening", OpeningBalances(jan(12), kVdly, plat::Db::shared()),
         [](auto a) { return GetOpeningBalance(a, jan(12), kVdly, plat::Db::shared()); }},
        {"trial balance", TrialBalanceAmounts(jan(1), jan(31), kDly, plat::Db::shared()),
         [](auto a) { return GetTrialBalanceAmount(a, jan(1), jan(31), kDly, plat::Db::shared()); }},
        {"calendar", CalendarBalances(jan(32), U1, plat::Db::shared()), [](auto a) { return GetCalendarBalance(a, jan(32), U1, plat::Db::shared()); }},
        {"daily security", SecurityTotals(jan(1), jan(31), kDly, plat::Db::shared()),
         [](auto a) { return GetSecurityTotal(a, jan(1), jan(31), kDly, plat::Db::shared()); }},
        {"second-daily security", BillSecurityBalances(jan(12), kVdly, plat::Db::shared()),
         [](auto a) { return GetBillSecurityBalance(a, jan(12), kVdly, plat::Db::shared()); }},
        {"Vesper security", SecurityBalances(jan(12), jan(18), percentages, kVsp, plat::Db::shared()),
         [&percentages](auto a) { return GetSecurityBalance(a, jan(12), jan(18), percentages.value(a), kVsp, plat::Db::shared()); }},
        {"carried security", OutstandingSecurities(jan(12), kVsp, plat::Db::shared()),
         [](auto a) { return GetOutstandingSecurity(a, jan(12), kVsp, plat::Db::shared()); }},
        {"carried security of another scheme", OutstandingSecurities(jan(12), vspOther, plat::Db::shared()),
         [vspOther](auto a) { return GetOutstandingSecurity(a, jan(12), vspOther, plat::Db::shared()); }},
        {"security before the first outstanding", OutstandingSecurities(jan(-2), kVsp, plat::Db::shared()),
         [](auto a) { return GetOutstandingSecurity(a, jan(-2), kVsp, plat::Db::shared()); }},
        {"security receipts", SecurityReceipts(jan(12), jan(18), kVsp, plat::Db::shared()),
         [](auto a) { return GetSecurityReceipts(a, jan(12), jan(18), kVsp, plat::Db::shared()); }},
        {"security deductions", SecurityDeductions(jan(12), jan(18), kVsp, plat::Db::shared()),
         [](auto a) { return GetSecurityDeductions(a, jan(12), jan(18), kVsp, plat::Db::shared()); }},
        {"scheme security receipts", SchemeSecurityReceipts(jan(12), jan(18), kVsp, plat::Db::shared()),
         [](auto a) { return GetSchemeSecurityReceipts(a, jan(12), jan(18), kVsp, plat::Db::shared()); }},
    };
    for (const Amounts& a : amounts) {
        // Counts the agents with a figure, so that a pair cannot pass merely because both sides
        // return 0 for everyone, for example after a fixture row was dropped.
        int nonZero = 0;
        for (const QString& agent : kAgents) {
            // The list holds both V1 and v1, so the map's lookup must treat letter case as the
            // database does in the per-agent query.
            EXPECT_EQ(a.all.value(agent), a.one(agent)) << a.what << ", agent " << agent.toStdString();
            if (!a.one(agent).isZero()) ++nonZero;
        }
        EXPECT_GT(nonZero, 0) << a.what << ": the fixture must give it figures to compare";
    }

    // Keyed by bill number and not by agent, and chosen by a range of dates where the single call
    // names the bill. DB1 has interest, DB2 has lines without interest, and DB9 occurs in the
    // calendar table alone.
    const AgentAmounts interest = InsuranceSecurityCredits(jan(1), jan(31), kDly, plat::Db::shared());
    for (const QString& bill : {QStringLiteral("DB1"), QStringLiteral("DB2"), QStringLiteral("DB9")})
        EXPECT_EQ(interest.value(bill), GetInsuranceSecurityCredit(bill, kDly, plat::Db::shared())) << bill.toStdString();

    // The same pairing for whole copies, with an int result and the matching map type.
    struct Copies {
        const char* what;
        AgentCopies all;
        std::function<int(const QString&)> one;
    };
    // Covers the sponsored copies, the amendments after a day, and the count worked back from
    // them, once for the current scheme and once for CMB00002, where A1 has an amendment but no
    // row. The set-wise variant must therefore start from amendments as well as from agent rows to
    // give it -50.
    const Copies copies[] = {
        {"sponsored copies", CurrentSponsoredCopies(kVsp, plat::Db::shared()), [](auto a) { return GetCurrentCopies(a, kVsp, plat::Db::shared()); }},
        {"amended since", CopiesAmendedSince(jan(12), kVsp, plat::Db::shared()),
         [](auto a) { return GetCopiesAmendedSince(a, jan(12), kVsp, plat::Db::shared()); }},
        {"copies as at a day", CopiesAsAtByAgent(jan(12), QStringLiteral("CMB00001"), kVsp, plat::Db::shared()),
         [](auto a) { return CopiesAsAt(a, jan(12), QStringLiteral("CMB00001"), kVsp, plat::Db::shared()); }},
        {"copies of another scheme", CopiesAsAtByAgent(jan(14), QStringLiteral("CMB00002"), kVsp, plat::Db::shared()),
         [](auto a) { return CopiesAsAt(a, jan(14), QStringLiteral("CMB00002"), kVsp, plat::Db::shared()); }},
    };
    for (const Copies& c : copies)
        for (const QString& agent : kAgents)
            EXPECT_EQ(c.all.value(agent), c.one(agent)) << c.what << ", agent " << agent.toStdString();
}
