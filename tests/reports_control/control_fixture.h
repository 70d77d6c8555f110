/*
 * Fills a test database through plain SQL and hands the reports a scope that matches it. Small
 * writers turn their arguments into inserted rows, and build() calls them in turn: units, access
 * and products first, then account heads, agents, control rows, the Vesper week and the journals.
 * Tests may add journals of their own through the same writers. The expected tables hold sums of
 * these amounts, so changing an amount or date here shifts totals in several tests.
 */
#pragma once
// A small fixture for the control account and journal reports, unit Kottayam ("KTM");
// user 7 may work in it, not in Ernakulam ("EKM"), whose rows must never show.
//
//   heads        H01 "Bill Adjustment" (debit head), H02 "Discount" (credit head),
//                H03 "Odd" (neither)
//   agents       S1 Ravi: D001 daily CMB00004, D101 daily CMB00005, V001 Vesper CMB00001
//                S2 Mini: D002 daily CMB00004, two weekly schemes
//   control      March 2024 of both user types, February 2024 of type 0
//   Vesper       the week "01-Mar-2024 To 07-Mar-2024": outstanding of two schemes,
//                journal lines on H01, H02 and a head without master row, one bill of
//                the free copies ("CMB00002"), a line after the week
//   journals     March 2024 of the daily: V1 on H01 (two agents, two dates), V2 on H02
//                (one entry and a cancelled one), V3 on H01 flagged, V4 on H03, V5 on
//                H01 under D101; one of the weekly; one in EKM
#include <QDate>
#include <QString>

#include "common/report.h"
#include "platform/db.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/circulation_rows.h"
#include "tests/support/report_rows.h"

namespace controltest {

inline const QString kUnit = QStringLiteral("KTM");
inline const QString kVesperWeek = QStringLiteral("01-Mar-2024 To 07-Mar-2024");

// Only "VSP" switches the name and scheme; any other product code, "WKLY" too, gets the name
// "Daily" and the scheme CMB00004. The user is 7 for both user types.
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

// Writes one line of the stored control account, for KTM and the daily alone. The bound list is in
// column order and not in parameter order: head, amounts and type come before the dates, flag and
// priority.
inline void control(const plat::Db& db, const char* from, const char* to, int flag, int priority, const char* head,
                    int type, double debit, double credit)
{
    db.exec(QStringLiteral("INSERT INTO circ_control (unit_code, control_pdt_code, control_head, control_debit_amt, "
                           "control_credit_amt, control_type, control_from_date, control_to_date, control_use_flag, "
                           "control_priority) VALUES ('KTM', 'DLY', ?, ?, ?, ?, ?, ?, ?, ?)"),
            {head, debit, credit, type, from, to, flag, priority});
}

inline void outstanding(const plat::Db& db, const char* unit, const char* agent, const char* scheme, double op,
                        int saleCopy, double sale, double receipt, double returns, double closing)
{
    db.exec(QStringLiteral("INSERT INTO circ_outstanding (unit_code, product_code, os_agent_code, os_op_bal, os_sale_copy, "
                           "os_sale_amt, os_receipt, os_ret_amt, os_closing_bal, os_bill_period, os_agent_scheme_code, "
                           "os_from_date, os_to_date) VALUES (?, 'VSP', ?, ?, ?, ?, ?, ?, ?, ?, ?, '2024-03-01', '2024-03-07')"),
            {unit, agent, op, saleCopy, sale, receipt, returns, closing, kVesperWeek, scheme});
}

// Adds one journal line to a bill and makes the bill's own row on the way; INSERT IGNORE lets a
// second line name a bill that is already there. The scheme is held by the bill alone, the head by
// the line's bill_rec_no. The given date goes to the line, while the bill stays dated 1 March.
inline void vesperJournal(const plat::Db& db, const char* bill, const char* scheme, const char* date, const char* head,
                          double debit, double credit)
{
    static int id = 0;
    db.exec(QStringLiteral("INSERT IGNORE INTO circ_bill (unit_code, bill_no, bill_date, bill_agent_code, "
                           "bill_product_code, bill_scheme_code) VALUES ('KTM', ?, '2024-03-01', 'V001', 'VSP', ?)"),
            {bill, scheme});
    db.exec(QStringLiteral("INSERT INTO circ_billdetails (unit_code, product_code, bill_no, bill_date, bill_ac_code, "
                           "bill_type, bill_rec_no, bill_debit_amount, bill_credit_amount, bill_slno) "
                           "VALUES ('KTM', 'VSP', ?, ?, 'JOUR', 3, ?, ?, ?, ?)"),
            {bill, date, head, debit, credit, ++id});
}

// Filled by position, so the order of the members matters. The trailing defaults give an
// uncancelled, unflagged daily entry of KTM, and a later member can be set only with those before
// it spelled out: J5 is flagged by the "0, 1" after its two amounts, J4 cancelled by a single 1.
struct Journal {
    const char* code;
    const char* date;
    const char* voucher;
    const char* head;
    const char* agent;
    const char* serial;
    double debit, credit;
    int cancelled = 0, useFlag = 0;
    const char* product = "DLY";
    const char* unit = "KTM";
};

inline void journal(const plat::Db& db, const Journal& j)
{
    db.exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, je_agent_code, "
                           "je_agent_serialno, je_journal_code, je_voucher_no, je_debit_amt, je_credit_amt, "
                           "je_cancel_flag, je_use_flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {j.unit, j.code, j.product, j.date, j.agent, j.serial, j.head, j.voucher, j.debit, j.credit, j.cancelled,
             j.useFlag});
}

inline void build(const plat::Db& db)
{
    circrows::Rows rows(db);
    rows.unit(kUnit, QStringLiteral("Kottayam Unit"));
    rows.unit(QStringLiteral("EKM"), QStringLiteral("Ernakulam Unit"));
    rows.unitAccess(QStringLiteral("7"), kUnit);
    rows.product(QStringLiteral("DLY"), QStringLiteral("Daily"));
    rows.product(QStringLiteral("VSP"), QStringLiteral("Vesper"));
    // The side decides how the journal statement lays out a voucher: 0 puts the head line before
    // its agents, 1 after them, and vouchers of side 2 are left out there. "H99", used further
    // down, gets no row.
    for (const auto& [code, name, side] : {std::tuple{"H01", "Bill Adjustment", 0}, {"H02", "Discount", 1}, {"H03", "Odd", 2}})
        db.exec(QStringLiteral("INSERT INTO accountheads (ac_code, ac_name, ac_dr_cr) VALUES (?, ?, ?)"), {code, name, side});
    using testenv::TestAgent;
    using testenv::TestAgentLine;
    const QString dly = QStringLiteral("DLY");
    testenv::insertAgent(db, TestAgent{kUnit, QStringLiteral("S1"), QStringLiteral("Ravi"), QStringLiteral("Kottayam"),
                                       {TestAgentLine{QStringLiteral("D001")},
                                        TestAgentLine{QStringLiteral("D101"), dly, QStringLiteral("CMB00005")},
                                        TestAgentLine{QStringLiteral("V001"), QStringLiteral("VSP"), QStringLiteral("CMB00001")}}});
    // Mini's two weekly lines would list the one weekly entry twice if a report joined agents by
    // product without narrowing to one line.
    testenv::insertAgent(db, TestAgent{kUnit, QStringLiteral("S2"), QStringLiteral("Mini"), {},
                                       {TestAgentLine{QStringLiteral("D002")},
                                        TestAgentLine{QStringLiteral("W002"), QStringLiteral("WKLY"), QStringLiteral("CMB00010")},
                                        TestAgentLine{QStringLiteral("W102"), QStringLiteral("WKLY"), QStringLiteral("CMB00011")}}});
    testenv::insertAgent(db, TestAgent{QStringLiteral("EKM"), QStringLiteral("S9"), QStringLiteral("Other"), {},
                                       {TestAgentLine{QStringLiteral("D009")}}});

    // The daily's control account: March of both passes, February of the first.
    for (int flag : {0, 1}) {
        // Sets the two passes 100 apart in two lines, so a sheet shows which one was read: opening
        // 1500 or 1600, receipts 2500 or 2600.
        const double more = flag * 100;
        control(db, "2024-03-01", "2024-03-31", flag, 1, "Opening Balance", 1, 0, 1500 + more);
        control(db, "2024-03-01", "2024-03-31", flag, 2, "Sale Values(Daily)", 1, 0, 3000);
        control(db, "2024-03-01", "2024-03-31", flag, 6, "Receipts", 1, 2500 + more, 0);
        // The statement is expected to leave the cell of this negative debit blank, as it does for
        // a zero amount.
        control(db, "2024-03-01", "2024-03-31", flag, 10, "Closing Balance", 1, -20, 0);
        control(db, "2024-03-01", "2024-03-31", flag, 11, "Security Opening Balance", 2, 0, 400);
        control(db, "2024-03-01", "2024-03-31", flag, 17, "Security Closing Balance", 2, 460, 0);
        control(db, "2024-03-01", "2024-03-31", flag, 18, "Sale of Daily", 3, 0, 1200);
        control(db, "2024-03-01", "2024-03-31", flag, 19, "Sale of Sunday", 3, 0, 0);
    }
    control(db, "2024-02-01", "2024-02-29", 0, 1, "Opening Balance", 1, 0, 1400);
    control(db, "2024-02-01", "2024-02-29", 0, 18, "Sale of Daily", 3, 0, 1100);

    // The Vesper week.
    outstanding(db, "KTM", "V001", "CMB00001", 100, 70, 350, 300, 20, 130);
    // Summed with the row above: opening 100 - 50 = 50, closing 130 - 50 = 80.
    outstanding(db, "KTM", "V003", "CMB00002", -50, 10, 0, 0, 0, -50);
    // Same period, other unit: let in, it would turn the opening of 50 into 1049.
    outstanding(db, "EKM", "V009", "CMB00001", 999, 9, 99, 9, 9, 999);
    vesperJournal(db, "VB1", "CMB00001", "2024-03-02", "H01", 30, 0);
    vesperJournal(db, "VB1", "CMB00001", "2024-03-03", "H02", 0, 12);
    vesperJournal(db, "VB1", "CMB00001", "2024-03-04", "H99", 5, 0);
    vesperJournal(db, "VB2", "CMB00002", "2024-03-05", "H01", 7, 0);
    vesperJournal(db, "VB2", "CMB00002", "2024-03-05", "H02", 0, 9);
    // One day past the week's end; counted, it would raise Other Payments from 42 to 1042.
    vesperJournal(db, "VB1", "CMB00001", "2024-03-08", "H01", 1000, 0);

    for (const Journal& j : {
             // The later date goes in first, so the voucher's date of 4 March cannot come from
             // insertion order. J9 bears the same voucher number in EKM, where grouping without
             // the unit would make 700 of the 200.
             Journal{"J1", "2024-03-05", "V1", "H01", "D001", "S1", 100, 0},
             Journal{"J2", "2024-03-04", "V1", "H01", "D002", "S2", 100, 0},
             Journal{"J3", "2024-03-06", "V2", "H02", "D001", "S1", 0, 50},
             Journal{"J4", "2024-03-06", "V2", "H02", "D002", "S2", 0, 99, 1},
             Journal{"J5", "2024-03-09", "V3", "H01", "D002", "S2", 40, 0, 0, 1},
             Journal{"J6", "2024-03-08", "V4", "H03", "D001", "S1", 10, 0},
             Journal{"J7", "2024-03-07", "V5", "H01", "D101", "S1", 25, 0},
             Journal{"J8", "2024-03-07", "W1", "H01", "W002", "S2", 15, 0, 0, 0, "WKLY"},
             Journal{"J9", "2024-03-07", "V1", "H01", "D009", "S9", 500, 0, 0, 0, "DLY", "EKM"},
         })
        journal(db, j);
}

using testenv::rowsOf;
using testenv::rowText;

} // namespace controltest
