/*
 * Fills the test database with a small, known set of circulation rows and gives the tests the
 * scopes to read them with. The helpers receipt, dayBook, trialBalance, bookDebt and billLine
 * insert a row with bound values, for kUnit unless another unit is passed. build lays down units,
 * products and agents and then calls these helpers for the rows that name them. Tests run build
 * first and may add rows of their own through the same helpers, best in a month build leaves
 * empty, since the expected totals depend on its rows.
 */
#pragma once
// A small fixture for the audit books, unit Kottayam ("KTM"); Ernakulam ("EKM") holds
// rows that must never show.
//
//   agents        D001 Ravi, Kottayam     daily CMB00004, Vesper V001 CMB00001
//                 D002 Mini (no place)    daily CMB00004, flagged (use flag 1)
//                 D003 Babu, Pala         daily CMB00004, stopped; Vesper V003 CMB00002
//                 D004 Sita, Aluva        daily CMB00005
//                 D009 in Ernakulam
//   receipts      March 2024: cash, cheque and draft of the daily on three days, a
//                 flagged one, a security deposit, a cancelled one, one of CMB00005,
//                 one without a second number; Vesper receipts of CMB00001 (flagged)
//                 and CMB00002
//   day books     March 2024: "DLY" rows of D001 and D003 and an all-zero row of D002;
//                 "WKLY" rows of D001, D003 and an all-zero D002; February rows
//   trial balance February 2024, "DLY": D001 250.00 Dr, D002 80.50 Cr, D003 zero,
//                 D004 10.00 Dr; "VSP": V001 40.00 Dr
//   book debts    31-Mar-2024: D001, D002, D003; a row of 29-Feb-2024
//   bill lines    April 2024: D001 opening 1000.00 Dr, sales 3000.00 at 2 %, receipts
//                 2500.00; D002 opening 500.00 Cr; a D001 line of 31-Mar and one in EKM
#include <QDate>
#include <QString>

#include "common/report.h"
#include "platform/db.h"
#include "platform/text.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/circulation_rows.h"
#include "tests/support/report_rows.h"

namespace audittest {

// Default unit of the helpers and of scope; changing it means changing the SQL in the tests that
// names 'KTM' directly.
inline const QString kUnit = QStringLiteral("KTM");

// VSP picks the Vesper name and scheme CMB00001. Other product codes, WKLY among them, get the
// daily's name and CMB00004, so a test of another scheme changes schemeCode on the returned copy.
// userType false is the user type 0 of the tests.
inline common::ReportScope scope(const QString& product = QStringLiteral("DLY"), bool userType = false)
{
    common::ReportScope s;
    s.unitCode = kUnit;
    s.unitName = QStringLiteral("Kottayam Unit");
    s.productCode = product;
    s.productName = product == QLatin1String("VSP") ? QStringLiteral("Vesper") : QStringLiteral("Daily");
    s.schemeCode = product == QLatin1String("VSP") ? QStringLiteral("CMB00001") : QStringLiteral("CMB00004");
    s.userId = QStringLiteral("7");
    s.userType = userType;
    return s;
}

// Holds bare pointers, so text built at run time must live until receipt() has returned.
struct Receipt {
    const char* no;
    // Receipt number shown to user type 1; it may be empty, as for R6.
    const char* second;
    // Goes to the database as it stands, so it must be written year-month-day, as in "2024-03-04".
    const char* date;
    const char* agent;
    const char* serial;
    const char* product;
    const char* scheme;
    // 0 is shown as Cash; 1 and 2 are both shown as Cheque, but the number of a type 2 receipt is
    // not printed.
    int payType;
    const char* chequeNo;
    double total;
    // Either of the first two keeps a receipt out of the cash book. The use flag hides a daily
    // receipt from user type 0 alone and has no effect on the Vesper paper.
    int security = 0, cancelled = 0, useFlag = 0;
};

// The values are bound by position, so a new column needs its place in the column list, the
// question marks and the value list alike.
inline void receipt(const plat::Db& db, const Receipt& r, const QString& unit = kUnit)
{
    db.exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, x_rec_no, rec_date, rec_agent_code, "
                           "rec_agent_serialno, rec_product_code, rec_scheme_code, rec_pay_type, rec_chq_no, rec_total, "
                           "rec_sales_security, rec_cancel_flag, rec_use_flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {unit, r.no, r.second, r.date, r.agent, r.serial, r.product, r.scheme, r.payType, r.chequeNo, r.total,
             r.security, r.cancelled, r.useFlag});
}

// One table serves both sales day books, told apart by product code: DLY rows feed the daily book
// and WKLY rows the weekly one. The weekly book shows the daily copy and value, so its rows leave
// the Sunday figures at 0.
inline void dayBook(const plat::Db& db, const char* product, const char* agent, const char* bill, int dailyCopy,
                    double dailyValue, int sundayCopy, double sundayValue, double contribution, double interest,
                    const QDate& from = {2024, 3, 1}, const QDate& to = {2024, 3, 31}, const QString& unit = kUnit)
{
    db.exec(QStringLiteral("INSERT INTO circ_salesdaybook (unit_code, product_code, sb_agent_code, sb_agent_bill_no, "
                           "sb_daily_copy, sb_daily_value, sb_sunday_copy, sb_sunday_value, sb_sec_contribution, sb_int_sec, "
                           "sb_from_date, sb_to_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {unit, product, agent, bill, dailyCopy, dailyValue, sundayCopy, sundayValue, contribution, interest,
             plat::dbDate(from), plat::dbDate(to)});
}

// The period is fixed to February 2024; a test of another month has to insert its rows itself. A
// credit is passed as a negative amount, as D002's -80.50.
inline void trialBalance(const plat::Db& db, const char* product, const char* serial, const char* agent, double debit,
                         double credit, const QString& unit = kUnit)
{
    db.exec(QStringLiteral("INSERT INTO circ_trialbalance (unit_code, tb_product_code, tb_agent_serialno, tb_agent_code, "
                           "tb_debit_amount, tb_credit_amount, tb_from_date, tb_to_date) "
                           "VALUES (?, ?, ?, ?, ?, ?, '2024-02-01', '2024-02-29')"),
            {unit, product, serial, agent, debit, credit});
}

// asOn has to equal the report's To date for the row to be found.
inline void bookDebt(const plat::Db& db, const char* agent, double op, double rec, double bills,
                     const QDate& asOn = {2024, 3, 31}, const QString& unit = kUnit)
{
    db.exec(QStringLiteral("INSERT INTO circ_bankdebts (unit_code, bd_agent_code, bd_opbal, bd_rec, bd_bills, "
                           "bd_ason_date) VALUES (?, ?, ?, ?, ?, ?)"),
            {unit, agent, op, rec, bills, plat::dbDate(asOn)});
}

/// One daily bill line (and its bill's header when it is the bill's first line).
struct Line {
    const char* agent;
    QDate date;
    // Decides how the line enters a balance: OPBAL, BILL, RCPT, JOUR, TTS and TFS can move it,
    // while SC, SOPBAL, INSEC, SRCPT, BONUS and XOP leave it alone.
    const char* kind;
    int type;
    // A BILL line with 0 copies adds nothing to the balance, whatever its debit.
    int copies;
    // An opening credit is written as a negative (-500), but a receipt's credit as a positive
    // (2500).
    double debit, credit;
    // Security percentage of a BILL line, added on top of its debit: 1800.00 at 2 adds 36.00.
    double secPer = 0;
};

// The counter lasts for the whole test program and is not reset between tests, so transaction ids
// and line numbers do not repeat, but no test should rely on their values.
inline void billLine(const plat::Db& db, const Line& l, const QString& unit = kUnit)
{
    static int id = 0;
    ++id;
    // One bill per unit, agent and month, such as DB-KTM-D001-4. The year is not in the number, so
    // the same month of two years would share a bill.
    const QString bill = QStringLiteral("DB-%1-%2-%3").arg(unit, QString::fromLatin1(l.agent)).arg(l.date.month());
    // IGNORE lets later lines of the month find their header already there without an error. The
    // header is dated the first of the month, while the line below keeps its own date.
    db.exec(QStringLiteral("INSERT IGNORE INTO circ_dlybill (unit_code, bill_no, bill_date, bill_agent_code) "
                           "VALUES (?, ?, ?, ?)"),
            {unit, bill, plat::dbDate(QDate(l.date.year(), l.date.month(), 1)), l.agent});
    db.exec(QStringLiteral("INSERT INTO circ_dlybilldetails (unit_code, bill_no, bill_date, bill_ac_code, bill_type, "
                           "bill_copies, bill_debit_amount, bill_credit_amount, bill_sec_per, bill_agent_code, "
                           "bill_trans_id, bill_slno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {unit, bill, plat::dbDate(l.date), l.kind, l.type, l.copies, l.debit, l.credit, l.secPer, l.agent,
             QStringLiteral("T%1").arg(id), id});
}

// The period text is stored as given and not worked out from the last day, so the caller must keep
// the two in agreement.
inline void finalize(const plat::Db& db, const char* product, const QDate& last, const QString& period)
{
    db.exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, entry_period) "
                           "VALUES (?, ?, 'BILL', ?, ?)"),
            {kUnit, product, plat::dbDate(last), period});
}

// Rows that should be left out sit beside those that should show, and mostly carry amounts that
// would upset a total if a condition were lost.
inline void build(const plat::Db& db)
{
    circrows::Rows rows(db);
    rows.unit(kUnit, QStringLiteral("Kottayam Unit"));
    rows.unit(QStringLiteral("EKM"), QStringLiteral("Ernakulam Unit"));
    rows.product(QStringLiteral("DLY"), QStringLiteral("Daily"));
    rows.product(QStringLiteral("VSP"), QStringLiteral("Vesper"));
    using testenv::TestAgent;
    using testenv::TestAgentLine;
    const QString dly = QStringLiteral("DLY"), vsp = QStringLiteral("VSP");
    // One agent with a line for each paper: the serial S1 is shared, and the code D001 or V001
    // tells the papers apart.
    testenv::insertAgent(db, TestAgent{kUnit, QStringLiteral("S1"), QStringLiteral("Ravi"), QStringLiteral("Kottayam"),
                                       {TestAgentLine{QStringLiteral("D001")},
                                        TestAgentLine{QStringLiteral("V001"), vsp, QStringLiteral("CMB00001")}}});
    // The empty place gives the blank third cell in the balance reports.
    testenv::insertAgent(db, TestAgent{kUnit, QStringLiteral("S2"), QStringLiteral("Mini"), {},
                                       {TestAgentLine{QStringLiteral("D002")}.set(QStringLiteral("agent_use_flag"), 1)}});
    // Stopped agents still belong in the opening balance, where D003 is expected at 0.00.
    testenv::insertAgent(db, TestAgent{kUnit, QStringLiteral("S3"), QStringLiteral("Babu"), QStringLiteral("Pala"),
                                       {TestAgentLine{QStringLiteral("D003")}.set(QStringLiteral("agent_disabled"), 1),
                                        TestAgentLine{QStringLiteral("V003"), vsp, QStringLiteral("CMB00002")}}});
    testenv::insertAgent(db, TestAgent{kUnit, QStringLiteral("S4"), QStringLiteral("Sita"), QStringLiteral("Aluva"),
                                       {TestAgentLine{QStringLiteral("D004"), dly, QStringLiteral("CMB00005")}}});
    testenv::insertAgent(db, TestAgent{QStringLiteral("EKM"), QStringLiteral("S9"), QStringLiteral("Other"),
                                       QStringLiteral("Aluva"), {TestAgentLine{QStringLiteral("D009")}}});

    // R1, R3 and R6 make up the plain daily book; most of the others differ from them in a single
    // condition, such as R4 in its security mark and R8 in its April date.
    for (const Receipt& r : {
             Receipt{"R1", "X1", "2024-03-04", "D001", "S1", "DLY", "CMB00004", 0, "", 500.00},
             Receipt{"R2", "X2", "2024-03-04", "D002", "S2", "DLY", "CMB00004", 1, "CHQ11", 1200.50, 0, 0, 1},
             Receipt{"R3", "X3", "2024-03-05", "D001", "S1", "DLY", "CMB00004", 2, "DD9", 300.00},
             Receipt{"R4", "X4", "2024-03-05", "D001", "S1", "DLY", "CMB00004", 0, "", 250.25, 1},
             Receipt{"R5", "X5", "2024-03-06", "D002", "S2", "DLY", "CMB00004", 0, "", 100.00, 0, 1},
             Receipt{"R6", "", "2024-03-06", "D003", "S3", "DLY", "CMB00004", 0, "", 75.50},
             Receipt{"R7", "X7", "2024-03-06", "D004", "S4", "DLY", "CMB00005", 0, "", 999.00},
             Receipt{"R8", "X8", "2024-04-01", "D001", "S1", "DLY", "CMB00004", 0, "", 10.00},
             Receipt{"V10", "XV10", "2024-03-04", "V001", "S1", "VSP", "CMB00001", 1, "C77", 40.00, 0, 0, 1},
             Receipt{"V11", "XV11", "2024-03-05", "V003", "S3", "VSP", "CMB00002", 0, "", 60.00},
         })
        receipt(db, r);
    // Repeats number, date and scheme of Kottayam's R1: if the unit were not checked, 4 March
    // would total 507.00 in place of 500.00.
    receipt(db, Receipt{"R1", "X1", "2024-03-04", "D009", "S9", "DLY", "CMB00004", 0, "", 7.00}, QStringLiteral("EKM"));

    // The third decimals of 1234.567 and 1.005 are there to test rounding to 1234.57 and 1.01.
    dayBook(db, "DLY", "D001", "B1", 30, 1234.567, 4, 40.00, 24.69, 1.005);
    // No copies and no amounts, so the day book must pass the row over.
    dayBook(db, "DLY", "D002", "B2", 0, 0, 0, 0, 0, 0);
    dayBook(db, "DLY", "D003", "B3", 26, 100.00, 0, 0, 2.00, 0.50);
    dayBook(db, "DLY", "D001", "B0", 28, 900.00, 4, 40.00, 18.80, 0, {2024, 2, 1}, {2024, 2, 29});
    dayBook(db, "DLY", "D009", "E1", 1, 1.00, 0, 0, 0, 0, {2024, 3, 1}, {2024, 3, 31}, QStringLiteral("EKM"));
    dayBook(db, "WKLY", "D001", "B1", 4, 20.00, 0, 0, 0, 0);
    dayBook(db, "WKLY", "D002", "B2", 0, 0, 0, 0, 0, 0);
    dayBook(db, "WKLY", "D003", "B3", 5, 25.125, 0, 0, 0, 0);

    trialBalance(db, "DLY", "S1", "D001", 250.00, 0);
    // Negative because a credit is stored that way; the report shows 80.50.
    trialBalance(db, "DLY", "S2", "D002", 0, -80.50);
    trialBalance(db, "DLY", "S3", "D003", 0, 0);
    trialBalance(db, "DLY", "S4", "D004", 10.00, 0);
    trialBalance(db, "VSP", "S1", "V001", 40.00, 0);
    trialBalance(db, "DLY", "S9", "D009", 99.00, 0, QStringLiteral("EKM"));

    bookDebt(db, "D001", 1000.00, 2500.00, 3000.00);
    bookDebt(db, "D002", 0, 100.00, 0);
    bookDebt(db, "D003", 200.00, 0, 300.00);
    // An older date for the same agent: it would give D001 a second row if the date were not
    // compared.
    bookDebt(db, "D001", 5.00, 5.00, 5.00, {2024, 2, 29});
    bookDebt(db, "D009", 5.00, 5.00, 5.00, {2024, 3, 31}, QStringLiteral("EKM"));

    // The two April bills come to 3000.00 and at 2 % add 36.00 + 24.00 = 60.00 of security. The
    // receipt of 31 March falls a day before the range that a From of 1 May gives.
    for (const Line& l : {Line{"D001", {2024, 4, 1}, "OPBAL", 0, 0, 1000.00, 0},
                          Line{"D001", {2024, 4, 2}, "BILL", 1, 30, 1800.00, 0, 2},
                          Line{"D001", {2024, 4, 3}, "BILL", 1, 20, 1200.00, 0, 2},
                          Line{"D001", {2024, 4, 10}, "RCPT", 2, 0, 0, 2500.00},
                          Line{"D001", {2024, 3, 31}, "RCPT", 2, 0, 0, 99.00},
                          Line{"D002", {2024, 4, 1}, "OPBAL", 0, 0, 0, -500.00}})
        billLine(db, l);
    // Uses Ravi's code in the other unit, so a balance read by agent code alone would be too high.
    billLine(db, Line{"D001", {2024, 4, 5}, "BILL", 1, 1, 77.00, 0, 2}, QStringLiteral("EKM"));

    finalize(db, "DLY", {2024, 2, 29}, QStringLiteral("01-Feb-2024 To 29-Feb-2024"));
    finalize(db, "DLY", {2024, 3, 31}, QStringLiteral("01-Mar-2024 To 31-Mar-2024"));
    // The Vesper paper closes by the week, here 1 to 7 March, the range its sales day book is
    // tested with.
    finalize(db, "VSP", {2024, 3, 7}, QStringLiteral("01-Mar-2024 To 07-Mar-2024"));
}

using testenv::rowsOf;
using testenv::rowText;

} // namespace audittest
