#pragma once
// A small fixture for the outstanding reports. User 7 works in Kottayam ("KTM",
// priority 2) and Ernakulam ("EKM", priority 1), not in Trivandrum ("TVM", priority 0).
//
//   Vesper week "01-Mar-2024 To 07-Mar-2024" (circ_outstanding, Kottayam):
//     V001 Raman, Kottayam     active, promoter P1 Anil
//     V002 Sita (no location)  disabled, promoter P1
//     V003 Zero, Town          every figure 0, promoter P2 Biju
//     V004 Gopi, Pala          active, no promoter
//     V005 Devi, Ettumanoor    only a security balance, promoter P2
//     V009                     a row of another scheme without an agent (the consolidated sums count it)
//   and one agent's row in Ernakulam and in Trivandrum for the same week.
//
//   Daily months (circ_dlyoutstanding, Kottayam), January to March 2024:
//     D001 Ravi, Kottayam      every month
//     D002 Mini (no location)  February and March
//     D003 Hidden, Pala        use flag 1, January only
//     D004 Babu, Aluva         March only (and February for the daily list)
//     E001 in Ernakulam        March only
//   and the receipts of March in the daily's bill lines (D001 400.00, D002 50.50).
//
//   Second daily week "01-Mar-2024 To 07-Mar-2024" (circ_vdlyoutstanding, Kottayam): X001.
//
//   Calendar (circ_calbilldetails, receipts "CLNDR"), period February 2024, Till Date 15-Mar-2024:
//     K001 promoter P1: a bill before From, a receipt, a journal and a bill in the period,
//          receipts on To, on the Till Date, after it and a cancelled one
//     K002 promoter P2: a bill in the period, a receipt the day after To
//     K003 no promoter: a bill after To only
//     K101 in Ernakulam
#include <QDate>
#include <QString>

#include "billing/period.h"
#include "common/report.h"
#include "platform/db.h"
#include "platform/text.h"
#include "tests/support/circulation_rows.h"

namespace ostest {

inline const QString kVesperPeriod = QStringLiteral("01-Mar-2024 To 07-Mar-2024");
inline const QString kFebruary = QStringLiteral("01-Feb-2024 To 29-Feb-2024");
inline const QString kMarch = QStringLiteral("01-Mar-2024 To 31-Mar-2024");

inline common::ReportScope scope(const QString& product, const QString& scheme = QStringLiteral("CMB00004"))
{
    common::ReportScope s;
    s.unitCode = QStringLiteral("KTM");
    s.unitName = QStringLiteral("Kottayam Unit");
    s.productCode = product;
    s.productName = product == QLatin1String("VSP") ? QStringLiteral("Vesper") : QStringLiteral("Daily");
    s.schemeCode = scheme;
    s.userId = QStringLiteral("7");
    return s;
}

inline void unit(const plat::Db& db, const QString& code, const QString& name, int priority)
{
    db.exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority, unit_app_circ) VALUES (?, ?, ?, 0)"),
            {code, name, priority});
}

struct Os {
    const char* unit;
    const char* agent;
    const char* scheme;
    int copy;
    double op, prev, rec;
    int retCopy;
    double retAmt;
    int saleCopy;
    double saleAmt, totalOs, closing, sec;
};

/// A week of the Vesper paper, or of the second daily in its own table.
inline void outstanding(const plat::Db& db, const Os& o, const QString& period = kVesperPeriod, bool secondDaily = false)
{
    db.exec(QStringLiteral("INSERT INTO %1 (unit_code, product_code, os_agent_code, os_lastday_copy, "
                           "os_op_bal, os_prev_bill, os_receipt, os_ret_copy, os_ret_amt, os_sale_copy, os_sale_amt, "
                           "os_total_os, os_closing_bal, os_sec_bal, os_bill_period, os_agent_scheme_code, os_from_date, "
                           "os_to_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(secondDaily ? QStringLiteral("circ_vdlyoutstanding") : QStringLiteral("circ_outstanding")),
            {o.unit, secondDaily ? QStringLiteral("VDLY") : QStringLiteral("VSP"), o.agent, o.copy, o.op, o.prev, o.rec,
             o.retCopy, o.retAmt, o.saleCopy, o.saleAmt, o.totalOs, o.closing, o.sec, period, o.scheme,
             plat::dbDate(billing::PeriodFirstDay(period)), plat::dbDate(billing::PeriodLastDay(period))});
}

inline void daily(const plat::Db& db, const char* agent, const QDate& from, double ledger, double bill, double sec,
                  int copy, const char* unit = "KTM")
{
    const QDate to(from.year(), from.month(), from.daysInMonth());
    db.exec(QStringLiteral("INSERT INTO circ_dlyoutstanding (unit_code, os_agent_code, os_sec_bal, os_ledger_bal, "
                           "os_bill_amt, os_copy, os_from_date, os_to_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {unit, agent, sec, ledger, bill, copy, plat::dbDate(from), plat::dbDate(to)});
}

/// A line of the daily's bill (its receipts are read for the daily's outstanding).
inline void dailyLine(const plat::Db& db, const char* agent, const QDate& date, const char* kind, double credit)
{
    static int id = 0;
    ++id;
    db.exec(QStringLiteral("INSERT INTO circ_dlybilldetails (unit_code, product_code, bill_no, bill_date, bill_ac_code, "
                           "bill_credit_amount, bill_agent_code, bill_trans_id) VALUES ('KTM', 'DLY', ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("DB%1").arg(id), plat::dbDate(date), kind, credit, agent, QStringLiteral("DT%1").arg(id)});
}

inline void calendarLine(const plat::Db& db, const char* unit, const char* agent, const QDate& date, const char* kind,
                         int copies, double debit, double credit)
{
    static int id = 0;
    ++id;
    db.exec(QStringLiteral("INSERT INTO circ_calbilldetails (unit_code, product_code, bill_no, bill_date, bill_ac_code, "
                           "bill_copies, bill_debit_amount, bill_credit_amount, bill_agent_code, bill_trans_id) "
                           "VALUES (?, 'CLNDR', ?, ?, ?, ?, ?, ?, ?, ?)"),
            {unit, QStringLiteral("B%1").arg(id), plat::dbDate(date), kind, copies, debit, credit, agent,
             QStringLiteral("T%1").arg(id)});
}

inline void calendarReceipt(const plat::Db& db, const char* agent, const QDate& date, double total, int cancelled = 0)
{
    static int no = 0;
    ++no;
    db.exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_product_code, rec_date, rec_no, rec_agent_code, "
                           "rec_total, rec_cancel_flag) VALUES ('KTM', 'CLNDR', ?, ?, ?, ?, ?)"),
            {plat::dbDate(date), QStringLiteral("R%1").arg(no), agent, total, cancelled});
}

inline void build(const plat::Db& db)
{
    circrows::Rows r(db);
    unit(db, QStringLiteral("KTM"), QStringLiteral("Kottayam Unit"), 2);
    unit(db, QStringLiteral("EKM"), QStringLiteral("Ernakulam Unit"), 1);
    unit(db, QStringLiteral("TVM"), QStringLiteral("Trivandrum Unit"), 0);
    r.unitAccess(QStringLiteral("7"), QStringLiteral("KTM"));
    r.unitAccess(QStringLiteral("7"), QStringLiteral("EKM"));
    r.product(QStringLiteral("VSP"), QStringLiteral("Vesper"));
    r.product(QStringLiteral("DLY"), QStringLiteral("Daily"));
    for (const auto& [code, name] : {std::pair{"P1", "Anil"}, {"P2", "Biju"}})
        db.exec(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, promoter_product_code) "
                               "VALUES ('KTM', ?, ?, 'VSP')"),
                {code, name});
    db.exec(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, promoter_product_code) "
                           "VALUES ('KTM', 'P7', 'Calendar Man', 'DLY')"));

    struct A {
        const char* serial;
        const char* code;
        const char* name;
        const char* location;  // nullptr: none
        const char* product;
        const char* scheme;
        int disabled, useFlag;
        const char* promoter;
    };
    const A agents[] = {
        {"S1", "V001", "Raman", "Kottayam", "VSP", "CMB00001", 0, 0, "P1"},
        {"S2", "V002", "Sita", nullptr, "VSP", "CMB00001", 1, 0, "P1"},
        {"S3", "V003", "Zero", "Town", "VSP", "CMB00001", 0, 0, "P2"},
        {"S4", "V004", "Gopi", "Pala", "VSP", "CMB00001", 0, 0, nullptr},
        {"S5", "V005", "Devi", "Ettumanoor", "VSP", "CMB00001", 0, 0, "P2"},
        {"S11", "D001", "Ravi", "Kottayam", "DLY", "CMB00004", 0, 0, nullptr},
        {"S12", "D002", "Mini", nullptr, "DLY", "CMB00004", 0, 0, nullptr},
        {"S13", "D003", "Hidden", "Pala", "DLY", "CMB00004", 0, 1, nullptr},
        {"S14", "D004", "Babu", "Aluva", "DLY", "CMB00004", 0, 0, nullptr},
        {"S11", "K001", "Ravi", "Kottayam", "DLY", "CMB00017", 0, 0, "P1"},
        {"S12", "K002", "Mini", nullptr, "DLY", "CMB00017", 1, 1, "P7"},
        {"S14", "K003", "Babu", "Aluva", "DLY", "CMB00017", 0, 0, nullptr},
    };
    QStringList serials;
    for (const A& a : agents) {
        if (!serials.contains(QLatin1String(a.serial))) {
            serials << QLatin1String(a.serial);
            r.agent({.serial = a.serial, .name = a.name, .location = a.location ? a.location : "",
                     .nullLocation = a.location == nullptr});
        }
        r.detail({.serial = a.serial, .code = a.code, .scheme = a.scheme, .product = a.product, .disabled = a.disabled,
                  .useFlag = a.useFlag});
        if (a.promoter)
            db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_promoter_code = ? WHERE agent_code = ?"),
                    {a.promoter, a.code});
    }
    r.agent({.serial = "E1", .name = "Eapen", .location = "Aluva", .unit = "EKM"});
    r.detail({.serial = "E1", .code = "K101", .scheme = "CMB00017", .unit = "EKM"});

    outstanding(db, {"KTM", "V001", "CMB00001", 10, 100.5, 200, 50, 2, 20, 70, 700, 230.5, 930.5, 500});
    outstanding(db, {"KTM", "V002", "CMB00001", 5, 40, 35, 0, 0, 0, 35, 350, 40, 390, 100});
    outstanding(db, {"KTM", "V003", "CMB00001", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    outstanding(db, {"KTM", "V004", "CMB00001", 8, 0, 56, 56, 1, 7, 56, 560, -63, 497, 0});
    outstanding(db, {"KTM", "V005", "CMB00001", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 250});
    outstanding(db, {"KTM", "V009", "CMB00002", 3, 10, 0, 0, 0, 0, 3, 30, 10, 40, 0});
    outstanding(db, {"EKM", "E001", "CMB00001", 20, 1000, 0, 0, 0, 0, 140, 1400, 1000, 2400, 300});
    outstanding(db, {"TVM", "T001", "CMB00001", 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    outstanding(db, {"KTM", "V001", "CMB00001", 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                QStringLiteral("08-Mar-2024 To 14-Mar-2024"));

    const QDate jan(2024, 1, 1), feb(2024, 2, 1), mar(2024, 3, 1);
    daily(db, "D001", jan, 1000, 900, 500, 310);
    daily(db, "D001", feb, 1500.5, 1200.25, 500, 290);
    daily(db, "D001", mar, 1700, 1600, 500, 310);
    daily(db, "D002", feb, 800, 900, 0, 450);
    daily(db, "D002", mar, 850, 800, 0, 465);
    daily(db, "D003", jan, 300, 100, 0, 31);
    daily(db, "D003", feb, 300, 100, 0, 29);
    daily(db, "D004", feb, 100, 100, 50, 0);
    daily(db, "D004", mar, 120, 100, 50, 31);
    daily(db, "E001", mar, 900, 600, 100, 62, "EKM");
    // The daily's receipts of March (a February one and a journal beside them).
    dailyLine(db, "D001", {2024, 3, 10}, "RCPT", 400);
    dailyLine(db, "D002", {2024, 3, 31}, "RCPT", 50.5);
    dailyLine(db, "D001", {2024, 2, 29}, "RCPT", 999);
    dailyLine(db, "D001", {2024, 3, 15}, "JOUR", 7);
    // The second daily's week beside the Vesper paper's, of the same text.
    outstanding(db, {"KTM", "X001", "CMB00026", 4, 12, 13, 14, 0, 0, 28, 84, 11, 95, 0}, kVesperPeriod, true);

    calendarLine(db, "KTM", "K001", {2024, 1, 31}, "BILL", 3, 300, 0);
    calendarLine(db, "KTM", "K001", {2024, 2, 10}, "RCPT", 0, 0, 100);
    calendarLine(db, "KTM", "K001", {2024, 2, 15}, "JOUR", 0, 20, 5);
    calendarLine(db, "KTM", "K001", {2024, 2, 29}, "BILL", 5, 500, 0);
    calendarLine(db, "KTM", "K002", {2024, 2, 29}, "BILL", 2, 200, 0);
    calendarLine(db, "KTM", "K003", {2024, 3, 31}, "BILL", 1, 100, 0);
    calendarLine(db, "EKM", "K101", {2024, 2, 29}, "BILL", 4, 400, 0);
    calendarReceipt(db, "K001", {2024, 2, 29}, 50);
    calendarReceipt(db, "K001", {2024, 3, 15}, 60);
    calendarReceipt(db, "K001", {2024, 3, 16}, 80);
    calendarReceipt(db, "K001", {2024, 3, 10}, 70, 1);
    calendarReceipt(db, "K002", {2024, 3, 1}, 25);
}

} // namespace ostest
