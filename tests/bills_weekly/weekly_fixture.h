#pragma once
// The small unit of the batch bill tests (tests/bills/bills_fixture.h: Kottayam, its
// masters and billed periods) with the calendar lines of the daily's bills, two weeks
// of the Vesper paper's bills and a week of the second daily's, for the calendar bill
// and Vesper Bill screens.
//
// Calendar (the daily's agents, scheme "CMB00004"; December's bill gives the openings):
//   C001 S21  opening 150.00; in January receipts (by cheque and not), journals without
//             a head either way, a journal on a head, a sale of 4 copies; a receipt in
//             February's bill
//   C002 S22  use flag 1: a credit opening of 40.00 and a receipt
//   C003 S23  a sale of no amount only (and an opening): no bill
//   C004 S24  bill not printed
// Vesper (scheme "CMB00001" "Sale"; weeks 2 to 8 and 9 to 15 March 2026):
//   W001 S31  both weeks: sales, a sale of no copies, returns of 1 and 3 copies, a
//             receipt by cheque, a journal; rate 2.50 and 4 % on its bills; a security
//             journal before and a security receipt in the weeks
//   W002 S32  a receipt before its first sale, a credit opening of 30.00
//   W005 S35  use flag 1, one sale
//   W003 S33  disabled, W004 S34 scheme "CMB00003": never listed
// Second daily (scheme "CMB00026" "Evening"):
//   D001 S41  a credit opening, two sales, a receipt with a blank cheque number, a
//             security receipt, a journal, a contribution and a security opening; an
//             opening line in the next week's bill
//   D002 S42  no lines
#include "tests/bills/bills_fixture.h"

namespace weeklytest {

using billtest::kUnit;

/// One calendar line; "" leaves a text column empty.
struct CL {
    const char* date;
    const char* ac;
    int type;
    const char* debit = "0";
    const char* credit = "0";
    int copies = 0;
    const char* rate = "0";
    const char* comm = "0";
    const char* rec = "";
    const char* xrec = "";
    const char* chq = "";
};

/// A daily bill's header with calendar lines.
inline void calendarBill(const plat::Db& db, const QString& billNo, const QString& serial, const QString& code,
                         const QString& date, const std::vector<CL>& lines)
{
    billtest::dailyBill(db, billNo, serial, code, date, {});
    int slno = 0;
    for (const CL& l : lines)
        db.exec(QStringLiteral("INSERT INTO circ_calbilldetails (unit_code, product_code, bill_no, bill_date, "
                               "bill_ac_code, bill_copies, bill_ratepercopy, bill_comm_amt, bill_debit_amount, "
                               "bill_credit_amount, bill_slno, bill_type, bill_pdt_code, bill_agent_code, "
                               "bill_trans_id, bill_rec_no, bill_x_rec_no, bill_chq_dd) "
                               "VALUES (?, 'CLNDR', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'CLNDR', ?, ?, ?, ?, ?)"),
                {kUnit, billNo, QString::fromLatin1(l.date), QString::fromLatin1(l.ac), l.copies,
                 QString::fromLatin1(l.rate), QString::fromLatin1(l.comm), QString::fromLatin1(l.debit),
                 QString::fromLatin1(l.credit), ++slno, l.type, code,
                 QStringLiteral("C%1").arg(++billtest::transCounter()), QString::fromLatin1(l.rec),
                 QString::fromLatin1(l.xrec), QString::fromLatin1(l.chq)});
}

/// One weekly line (Vesper or second daily).
struct WL {
    int slno;
    const char* date;
    const char* ac;
    int type;
    const char* debit = "0";
    const char* credit = "0";
    int copies = 0;
    const char* rate = "0";
    const char* rec = "";
    const char* chq = "";
};

/// A weekly bill of `product` ("VSP": circ_bill, "VDLY": circ_vdlybill) and its lines.
inline void weeklyBill(const plat::Db& db, const QString& product, const QString& scheme, const QString& billNo,
                       const QString& serial, const QString& code, const QString& date, const char* secPer,
                       const std::vector<WL>& lines)
{
    const bool vsp = product == QLatin1String("VSP");
    db.exec(vsp ? QStringLiteral("INSERT INTO circ_bill (unit_code, bill_no, bill_date, bill_agent_serialno, "
                                 "bill_agent_code, bill_product_code, bill_scheme_code, bill_sec_per) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                : QStringLiteral("INSERT INTO circ_vdlybill (unit_code, bill_no, bill_date, bill_agent_serialno, "
                                 "bill_agent_code, bill_product_code, bill_scheme_code, bill_sec_contr) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {kUnit, billNo, date, serial, code, product, scheme, QString::fromLatin1(secPer)});
    for (const WL& l : lines)
        db.exec((vsp ? QStringLiteral("INSERT INTO circ_billdetails") : QStringLiteral("INSERT INTO circ_vdlybilldetails")) +
                    QStringLiteral(" (unit_code, product_code, bill_no, bill_date, bill_ac_code, bill_copies, "
                                   "bill_ratepercopy, bill_debit_amount, bill_credit_amount, bill_slno, bill_type, "
                                   "bill_rec_no, bill_chq_dd) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {kUnit, product, billNo, QString::fromLatin1(l.date), QString::fromLatin1(l.ac), l.copies,
                 QString::fromLatin1(l.rate), QString::fromLatin1(l.debit), QString::fromLatin1(l.credit), l.slno,
                 l.type, QString::fromLatin1(l.rec), QString::fromLatin1(l.chq)});
}

inline void buildCalendar(const plat::Db& db)
{
    using billtest::agent;
    using billtest::line;
    agent(db, "S21", "Anil", "Kottayam", {line("C001", "DLY", "CMB00004")});
    agent(db, "S22", "Beena", "Pala", {line("C002", "DLY", "CMB00004").set(QStringLiteral("agent_use_flag"), 1)});
    agent(db, "S23", "Chacko", "Pala", {line("C003", "DLY", "CMB00004")});
    agent(db, "S24", "Unprinted", "Pala", {line("C004", "DLY", "CMB00004", 0)});

    calendarBill(db, QStringLiteral("DB2000"), QStringLiteral("S21"), QStringLiteral("C001"), QStringLiteral("2025-12-31"),
                 {{"2025-12-31", "BILL", 1, "200", "0", 10, "25", "5"}, {"2025-12-31", "RCPT", 2, "0", "50"}});
    calendarBill(db, QStringLiteral("DB2001"), QStringLiteral("S21"), QStringLiteral("C001"), QStringLiteral("2026-01-31"),
                 {
                     {"2026-01-31", "BILL", 1, "80", "0", 4, "25", "5"},
                     {"2026-01-10", "RCPT", 2, "0", "100", 0, "0", "0", "R1", "X1", "CH1"},
                     {"2026-01-12", "RCPT", 2, "0", "30", 0, "0", "0", "R2", "X2", " "},
                     {"2026-01-15", "JOUR", 3, "10", "0"},
                     {"2026-01-16", "JOUR", 3, "0", "5"},
                     {"2026-01-20", "JOUR", 3, "7", "0", 0, "0", "0", "JE00011", "", "V1"},
                 });
    calendarBill(db, QStringLiteral("DB2101"), QStringLiteral("S21"), QStringLiteral("C001"), QStringLiteral("2026-02-28"),
                 {{"2026-02-05", "RCPT", 2, "0", "20", 0, "0", "0", "R5"}});
    calendarBill(db, QStringLiteral("DB2900"), QStringLiteral("S22"), QStringLiteral("C002"), QStringLiteral("2025-12-31"),
                 {{"2025-12-20", "RCPT", 2, "0", "40", 0, "0", "0", "R0"}});
    calendarBill(db, QStringLiteral("DB2002"), QStringLiteral("S22"), QStringLiteral("C002"), QStringLiteral("2026-01-31"),
                 {{"2026-01-09", "RCPT", 2, "0", "20", 0, "0", "0", "R3", "X3"}});
    calendarBill(db, QStringLiteral("DB2901"), QStringLiteral("S23"), QStringLiteral("C003"), QStringLiteral("2025-12-31"),
                 {{"2025-12-31", "BILL", 1, "10", "0", 1, "10", "0"}});
    calendarBill(db, QStringLiteral("DB2003"), QStringLiteral("S23"), QStringLiteral("C003"), QStringLiteral("2026-01-31"),
                 {{"2026-01-31", "BILL", 1, "0", "0", 5, "25", "5"}});
    calendarBill(db, QStringLiteral("DB2004"), QStringLiteral("S24"), QStringLiteral("C004"), QStringLiteral("2026-01-31"),
                 {{"2026-01-09", "RCPT", 2, "0", "20", 0, "0", "0", "R4"}});
}

inline void buildVesperWeeks(const plat::Db& db)
{
    using billtest::agent;
    auto vsp = [](const char* code, const char* scheme) { return billtest::line(code, "VSP", scheme); };
    agent(db, "S31", "Ravi", "Kottayam",
          {vsp("W001", "CMB00001").set(QStringLiteral("agent_op_bal"), 100).set(QStringLiteral("agent_sec_op_bal"), 200)});
    agent(db, "S32", "Mini", "Pala", {vsp("W002", "CMB00001").set(QStringLiteral("agent_op_bal"), -30)});
    agent(db, "S33", "Closed", "Pala", {vsp("W003", "CMB00001").set(QStringLiteral("agent_disabled"), 1)});
    agent(db, "S34", "Other", "Pala", {vsp("W004", "CMB00003")});
    agent(db, "S35", "Hidden", "Pala", {vsp("W005", "CMB00001").set(QStringLiteral("agent_use_flag"), 1)});

    const QString vs = QStringLiteral("VSP"), sale = QStringLiteral("CMB00001");
    weeklyBill(db, vs, sale, QStringLiteral("WB1"), QStringLiteral("S31"), QStringLiteral("W001"),
               QStringLiteral("2026-03-08"), "4",
               {
                   {1, "2026-03-02", "BILL", 1, "50", "0", 20, "2.5"},
                   {2, "2026-03-03", "BILL", 1, "0", "0", 0, "2.5"},
                   {3, "2026-03-04", "RTN", 4, "0", "2.5", 1},
                   {4, "2026-03-05", "RCPT", 2, "0", "40", 0, "0", "VR1", "CQ1"},
               });
    weeklyBill(db, vs, sale, QStringLiteral("WB2"), QStringLiteral("S31"), QStringLiteral("W001"),
               QStringLiteral("2026-03-15"), "4",
               {
                   {1, "2026-03-09", "BILL", 1, "25", "0", 10, "2.5"},
                   {2, "2026-03-10", "RTN", 4, "0", "7.5", 3},
                   {3, "2026-03-11", "JOUR", 3, "5", "0", 0, "0", "JE00011"},
               });
    weeklyBill(db, vs, sale, QStringLiteral("WB3"), QStringLiteral("S32"), QStringLiteral("W002"),
               QStringLiteral("2026-03-08"), "4",
               {{1, "2026-03-03", "RCPT", 2, "0", "10", 0, "0", "VR2"}, {2, "2026-03-04", "BILL", 1, "5", "0", 2, "2.5"}});
    for (const char* s : {"S33", "S34", "S35"})
        weeklyBill(db, vs, sale, QStringLiteral("WB") + QString::fromLatin1(s), QString::fromLatin1(s),
                   QStringLiteral("W00") + QString::fromLatin1(s).right(1), QStringLiteral("2026-03-08"), "4",
                   {{1, "2026-03-02", "BILL", 1, "2.5", "0", 1, "2.5"}});

    // W001's security journal before the weeks and security receipt in them.
    db.exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                           "je_agent_code, je_debit_amt, je_credit_amt, je_aff_sec) "
                           "VALUES ('KTM', 'SJ1', 'VSP', '2026-02-25', 'W001', 3, 0, 1)"));
    db.exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_product_code, rec_agent_code, rec_date, "
                           "rec_total, rec_sales_security) VALUES ('KTM', 'SR1', 'VSP', 'W001', '2026-03-04', 15, 1)"));
}

inline void buildVdlyWeek(const plat::Db& db)
{
    db.exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('VDLY', 'Evening Daily')"));
    db.exec(QStringLiteral("INSERT INTO schemecombination (comb_code, comb_product_code, comb_combination) VALUES "
                           "('CMB00026', 'VDLY', 'Evening')"));
    db.exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, entry_period) "
                           "VALUES ('KTM', 'VDLY', 'BILL', '2026-03-08', '02-Mar-2026 To 08-Mar-2026')"));
    using billtest::agent;
    agent(db, "S41", "Das", "Pala", {billtest::line("D001", "VDLY", "CMB00026")});
    agent(db, "S42", "Idle", "Pala", {billtest::line("D002", "VDLY", "CMB00026")});
    const QString vd = QStringLiteral("VDLY"), scheme = QStringLiteral("CMB00026");
    weeklyBill(db, vd, scheme, QStringLiteral("VD1"), QStringLiteral("S41"), QStringLiteral("D001"),
               QStringLiteral("2026-03-08"), "0",
               {
                   {12, "2026-03-02", "OPBAL", 0, "-20", "0"},
                   {1, "2026-03-02", "BILL", 1, "30", "0", 10, "3"},
                   {2, "2026-03-08", "BILL", 1, "20", "0", 5, "4"},
                   {3, "2026-03-04", "RCPT", 2, "0", "25", 0, "0", "VR9", " "},
                   {4, "2026-03-05", "SRCPT", 2, "0", "12"},
                   {5, "2026-03-06", "JOUR", 3, "0", "4", 0, "0", "JE00004"},
                   {6, "2026-03-08", "SC", 5, "1.5", "0"},
                   {11, "2026-03-08", "SOPBAL", 11, "50", "0"},
               });
    weeklyBill(db, vd, scheme, QStringLiteral("VD2"), QStringLiteral("S41"), QStringLiteral("D001"),
               QStringLiteral("2026-03-15"), "0",
               {{12, "2026-03-09", "OPBAL", 0, "2.5", "0"}, {11, "2026-03-15", "SOPBAL", 11, "63.5", "0"}});
}

/// The login scope of the second daily.
inline common::ReportScope vdlyScope()
{
    return {kUnit, QStringLiteral("Kottayam Unit"), QStringLiteral("VDLY"), QStringLiteral("Evening Daily"),
            QStringLiteral("CMB00026"), QStringLiteral("2"), false};
}

} // namespace weeklytest
