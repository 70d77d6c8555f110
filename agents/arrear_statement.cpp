/*
 * Works out an agent's arrear figures from the bill lines of the two months before a given date
 * and the receipts of the date's own month, and stores a finished row for the statement. The older
 * month supplies the bill and its commissions, the newer one the payments, bounced cheques,
 * current bill and ledger balance. ComputeArrearStatement only reads; StoreArrearRow takes a
 * separate row that the caller fills, and replaces the whole content of tmparrear.
 */
#include "agents/arrear_statement.h"

#include "common/codes.h"
#include "platform/text.h"

namespace agents {

namespace {

// A figure stays empty until its first amount arrives, so "no such line" remains distinct from a
// sum of 0.
void add(ArrearStatement::Figure& f, const plat::Decimal& amount)
{
    f = f.value_or(plat::Decimal()) + amount;
}

plat::Decimal amountOf(const plat::Row& r, int i)
{
    return r.isNull(i) ? plat::Decimal() : r.dec(i);
}

} // namespace

ArrearMonths ArrearMonthsFor(const QDate& date)
{
    // Going back from day 1 gives exact month starts, also across a year: 15 January 2024 gives 1
    // November and 1 December 2023.
    const QDate first(date.year(), date.month(), 1);
    return {first.addMonths(-2), first.addMonths(-1)};
}

ArrearStatement ComputeArrearStatement(const plat::Db& db, const ArrearParams& p)
{
    ArrearStatement st;
    const ArrearMonths m = ArrearMonthsFor(p.date);
    const QDate monthStart(p.date.year(), p.date.month(), 1);

    const plat::Rows agent = db.query(
        QStringLiteral("SELECT m.agent_mal_name, m.agent_mal_loc FROM circ_agentdetails d "
                       "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                       "WHERE d.unit_code = ? AND d.agent_product_code = ? AND d.agent_scheme_code = ? "
                       "AND d.agent_code = ? LIMIT 1"),
        {p.unitCode, p.productCode, p.schemeCode, p.agentCode.trimmed()});
    if (!agent.empty()) {
        st.malName = agent[0].text(0);
        st.malPlace = agent[0].text(1);
    }
    const plat::Rows dict = db.query(
        QStringLiteral("SELECT dict_mal_Name FROM Dictionary_Master WHERE dict_eng_Name = ? LIMIT 1"), {p.unitCode});
    if (!dict.empty()) st.unitMalName = dict[0].text(0);

    // The lines of both months in one read.
    const plat::Rows lines = db.query(
        QStringLiteral("SELECT bill_date, bill_ac_code, bill_chq_dd, bill_rec_no, bill_debit_amount, "
                       "bill_credit_amount FROM circ_dlybilldetails WHERE unit_code = ? AND bill_agent_code = ? "
                       "AND bill_date BETWEEN ? AND ? ORDER BY bill_date, bill_trans_id"),
        {p.unitCode, p.agentCode, plat::dbDate(m.bill), plat::dbDate(m.collection.addMonths(1).addDays(-1))});
    // These cover the newer month only and become the ledger balance.
    plat::Decimal debits, credits;
    for (const plat::Row& r : lines) {
        const QString ac = r.text(1);
        const QString chq = r.text(2);
        const plat::Decimal debit = amountOf(r, 4), credit = amountOf(r, 5);
        const bool billLine = ac == codes::kLineSale || ac == codes::kLineContribution;
        // The read starts at the older month, so a line dated before the newer one belongs to it.
        // The chain counts a line once at most: the cheque prefixes matter only when the account
        // code is neither opening nor bill.
        if (r.date(0) < m.collection) {
            if (ac == codes::kLineOpening) add(st.opening, debit);
            else if (billLine) add(st.billAmount, debit);
            else if (chq.startsWith(QLatin1String("04/"))) add(st.freeCommission, credit);
            else if (chq.startsWith(QLatin1String("10/"))) add(st.schemeCommission, credit);
            // Keeps the older month out of the payments and the ledger totals below.
            continue;
        }
        // The receipt test comes first, so a receipt line is counted by its credit whatever its
        // head.
        if (ac == codes::kLineReceipt) add(st.amountPaid, credit);
        else if (r.text(3) == codes::kHeadDishonoured) add(st.chequeBounces, debit);
        else if (billLine) add(st.currentBill, debit);
        // Stands apart from the chain above: a line that fits no figure there still enters the
        // ledger balance unless its account code is one of these two.
        if (ac != codes::kLineSecurityOpening && ac != codes::kLineInterest) {
            // Amounts of zero or below are left out of the totals.
            if (debit > plat::Decimal()) debits += debit;
            if (credit > plat::Decimal()) credits += credit;
        }
        // Set inside the loop, so it stays empty when the newer month has no lines. Paid 500 with
        // 200 bounced gives 300.
        st.totalPaid = st.amountPaid.value_or(plat::Decimal()) - st.chequeBounces.value_or(plat::Decimal());
    }
    // A bill of 1000 with commissions of 100 and 50 nets 850; less 300 paid, the previous balance
    // is 550. The opening figure is not part of it, and overpayment makes it negative.
    st.netBill = st.billAmount.value_or(plat::Decimal()) - st.freeCommission.value_or(plat::Decimal()) -
                 st.schemeCommission.value_or(plat::Decimal());
    st.previousBalance = st.netBill - st.totalPaid.value_or(plat::Decimal());
    st.ledgerBalance = debits - credits;

    // Covers the whole calendar month, including days after the given date, and skips cancelled
    // receipts.
    const plat::Rows paid = db.query(
        QStringLiteral("SELECT COALESCE(SUM(rec_total), 0) FROM circ_receipt WHERE unit_code = ? AND rec_agent_code = ? "
                       "AND rec_product_code = ? AND rec_cancel_flag = 0 AND rec_date BETWEEN ? AND ?"),
        {p.unitCode, p.agentCode, p.productCode, plat::dbDate(monthStart),
         plat::dbDate(monthStart.addMonths(1).addDays(-1))});
    // A SUM without GROUP BY gives one row even when no receipt matches, so index 0 exists and
    // COALESCE makes it 0.
    st.monthPaid = paid[0].dec(0);
    return st;
}

void StoreArrearRow(const plat::Db& db, const ArrearRow& a)
{
    plat::Transaction t(db);
    // Clears the rows of all units and agents, so the table holds one statement at a time. The
    // delete and the insert share a transaction, so other connections reading committed data do
    // not see the table empty in between.
    db.exec(QStringLiteral("DELETE FROM tmparrear"));
    plat::ColumnValues v;
    // Binds amounts as decimal text, without a detour through floating point here.
    auto amount = [&v](const char* column, const plat::Decimal& d) { v.add(QLatin1String(column), d.toString()); };
    v.add(QStringLiteral("unit_code"), a.unitCode);
    v.add(QStringLiteral("agent_code"), a.agentCode);
    v.add(QStringLiteral("agent_name"), a.agentName);
    v.add(QStringLiteral("agent_address"), a.agentAddress);
    v.add(QStringLiteral("agent_date"), a.agentDate);
    amount("previous_balance", a.previousBalance);
    v.add(QStringLiteral("month_name1"), a.monthName1);
    amount("opening_bal1", a.openingBal1);
    amount("bill_amount1", a.billAmount1);
    amount("free_commission1", a.freeCommission1);
    amount("scheme_commission1", a.schemeCommission1);
    amount("month_bill1", a.monthBill1);
    v.add(QStringLiteral("month_name2"), a.monthName2);
    amount("amount_paid2", a.amountPaid2);
    amount("cheque_bounce2", a.chequeBounce2);
    amount("total_paid2", a.totalPaid2);
    amount("current_bill_amount2", a.currentBillAmount2);
    amount("ledger_balance2", a.ledgerBalance2);
    v.add(QStringLiteral("month_name3"), a.monthName3);
    amount("amount_paid3", a.amountPaid3);
    db.insert(QStringLiteral("tmparrear"), v);
    t.commit();
}

} // namespace agents
