#pragma once
// A small unit for the batch bill tests: Kottayam ("KTM"), two billed months of the
// daily (January and February 2026) and a billed week of the Vesper paper (2 to 8 March
// 2026, a holiday on Thursday the 5th), with the agents and bill lines written straight
// into their tables.
//
// The daily (scheme "CMB00004"):
//   A001 S1  every kind of line in January (bill DB0001), a credit opening in February
//            (bill DB0101)
//   A002 S2  opening balance, a sale of no amount and security lines only: no bill
//   A003 S3  use flag 1: an opening of 0 and a receipt; seen by users of user type 1
//   A004 S4  bill not printed (agent_bill_print 0)
//   A005 S5  scheme "CMB00006": never listed
//   A006 S6  no lines
// The Vesper paper (scheme "CMB00001" "Sale"):
//   V001 S11 a week of sales (a holiday, a Sunday, a day of no copies), returns,
//            receipts (one on the Sunday), a journal; an earlier week and an opening
//            balance; security receipts and journals before and in the week
//   V002 S11 the same agent's scheme row "CMB00003": no bill of its own
//   V003 S12 a sale, a sale on the Sunday, and a credit opening balance
//   V004 S13 use flag 1, one sale
//   V005 S14 disabled, V006 S15 free copies ("CMB00002"): never listed
#include <QDate>
#include <QString>
#include <vector>

#include "common/report.h"
#include "platform/db.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/test_env.h"

namespace billtest {

inline const QString kUnit = QStringLiteral("KTM");

/// One stored bill line; "" leaves a text column empty.
struct L {
    const char* date;
    const char* ac;
    int type;
    const char* debit = "0";
    const char* credit = "0";
    int copies = 0;
    const char* pdt = "";
    const char* rate = "0";
    const char* comm = "0";
    const char* rec = "";
    const char* xrec = "";
    const char* chq = "";
    const char* product = "DLY";
};

inline int& transCounter()
{
    static int n = 0;
    return n;
}

/// A daily bill: its header (the period's last day) and its lines, numbered in order.
inline void dailyBill(const plat::Db& db, const QString& billNo, const QString& serial, const QString& code,
                      const QString& date, const std::vector<L>& lines, const QString& unit = kUnit)
{
    db.exec(QStringLiteral("INSERT INTO circ_dlybill (unit_code, bill_no, bill_date, bill_agent_serialno, "
                           "bill_agent_code, bill_product_code, bill_scheme_code) VALUES (?, ?, ?, ?, ?, 'DLY', 'CMB00004')"),
            {unit, billNo, date, serial, code});
    int slno = 0;
    for (const L& l : lines)
        db.exec(QStringLiteral("INSERT INTO circ_dlybilldetails (unit_code, product_code, bill_no, bill_date, "
                               "bill_ac_code, bill_copies, bill_ratepercopy, bill_comm_amt, bill_debit_amount, "
                               "bill_credit_amount, bill_slno, bill_type, bill_pdt_code, bill_agent_code, "
                               "bill_trans_id, bill_rec_no, bill_chq_dd, bill_x_rec_no) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {unit, QString::fromLatin1(l.product), billNo, QString::fromLatin1(l.date), QString::fromLatin1(l.ac),
                 l.copies, QString::fromLatin1(l.rate), QString::fromLatin1(l.comm), QString::fromLatin1(l.debit),
                 QString::fromLatin1(l.credit), ++slno, l.type, QString::fromLatin1(l.pdt), code,
                 QStringLiteral("T%1").arg(++transCounter()), QString::fromLatin1(l.rec), QString::fromLatin1(l.chq),
                 QString::fromLatin1(l.xrec)});
}

/// A Vesper bill: its header and its lines with the given serial numbers.
struct VL {
    int slno;
    const char* date;
    const char* ac;
    int type;
    const char* debit = "0";
    const char* credit = "0";
    int copies = 0;
    const char* rec = "";
    const char* xrec = "";
    const char* chq = "";
};
inline void vesperBill(const plat::Db& db, const QString& billNo, const QString& serial, const QString& code,
                       const QString& date, const std::vector<VL>& lines, const QString& unit = kUnit)
{
    db.exec(QStringLiteral("INSERT INTO circ_bill (unit_code, bill_no, bill_date, bill_agent_serialno, "
                           "bill_agent_code, bill_product_code, bill_scheme_code) VALUES (?, ?, ?, ?, ?, 'VSP', 'CMB00001')"),
            {unit, billNo, date, serial, code});
    for (const VL& l : lines)
        db.exec(QStringLiteral("INSERT INTO circ_billdetails (unit_code, product_code, bill_no, bill_date, "
                               "bill_ac_code, bill_copies, bill_debit_amount, bill_credit_amount, bill_slno, "
                               "bill_type, bill_rec_no, bill_chq_dd, bill_x_rec_no) "
                               "VALUES (?, 'VSP', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {unit, billNo, QString::fromLatin1(l.date), QString::fromLatin1(l.ac), l.copies,
                 QString::fromLatin1(l.debit), QString::fromLatin1(l.credit), l.slno, l.type,
                 QString::fromLatin1(l.rec), QString::fromLatin1(l.chq), QString::fromLatin1(l.xrec)});
}

inline void masters(const plat::Db& db)
{
    db.exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name) VALUES ('KTM', 'Kottayam Unit')"));
    db.exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('DLY', 'Daily'), "
                           "('VSP', 'Vesper'), ('WKLY', 'Weekly')"));
    db.exec(QStringLiteral("INSERT INTO schemecombination (comb_code, comb_product_code, comb_combination) VALUES "
                           "('CMB00001', 'VSP', 'Sale'), ('CMB00004', 'DLY', 'Sale')"));
    db.exec(QStringLiteral("INSERT INTO accountheads (unit_code, ac_code, ac_name) VALUES "
                           "('HQO', 'JE00004', 'Transfer From Security'), ('HQO', 'JE00005', 'Transfer To Security'), "
                           "('HQO', 'JE00011', 'Cheque Dishonoured'), ('HQO', 'JE00016', 'Bonus')"));
    for (const char* period : {"2026-01-31|01-Jan-2026 To 31-Jan-2026|DLY", "2026-02-28|01-Feb-2026 To 28-Feb-2026|DLY",
                               "2026-03-08|02-Mar-2026 To 08-Mar-2026|VSP"}) {
        const QStringList p = QString::fromLatin1(period).split(u'|');
        db.exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, "
                               "entry_period) VALUES ('KTM', ?, 'BILL', ?, ?)"),
                {p[2], p[0], p[1]});
    }
}

inline testenv::TestAgentLine line(const char* code, const char* product, const char* scheme, int billPrint = 1)
{
    testenv::TestAgentLine l{QString::fromLatin1(code), QString::fromLatin1(product), QString::fromLatin1(scheme), 0};
    l.set(QStringLiteral("agent_bill_print"), billPrint);
    return l;
}

inline void agent(const plat::Db& db, const char* serial, const char* name, const char* location,
                  std::vector<testenv::TestAgentLine> lines)
{
    testenv::TestAgent a{kUnit, QString::fromLatin1(serial), QString::fromLatin1(name), QString::fromLatin1(location),
                         std::move(lines)};
    testenv::insertAgent(db, a);
}

inline void buildDaily(const plat::Db& db)
{
    agent(db, "S1", "Raman", "Kottayam", {line("A001", "DLY", "CMB00004")});
    agent(db, "S2", "Sita", "Pala", {line("A002", "DLY", "CMB00004")});
    agent(db, "S3", "Hidden", "Ettumanoor",
          {line("A003", "DLY", "CMB00004").set(QStringLiteral("agent_use_flag"), 1)});
    agent(db, "S4", "Unprinted", "Town", {line("A004", "DLY", "CMB00004", 0)});
    agent(db, "S5", "Scheme", "Town", {line("A005", "DLY", "CMB00006")});
    agent(db, "S6", "Idle", "Town", {line("A006", "DLY", "CMB00004")});

    dailyBill(db, QStringLiteral("DB0001"), QStringLiteral("S1"), QStringLiteral("A001"), QStringLiteral("2026-01-31"),
              {
                  {"2026-01-01", "OPBAL", 0, "100"},
                  {"2026-01-01", "BILL", 1, "37.5", "0", 10, "DLY", "5", "1.25"},
                  {"2026-01-01", "SC", 5, "0.75"},
                  {"2026-01-03", "BILL", 1, "15", "0", 2, "WKLY", "10", "2.5", "", "", "", "WKLY"},
                  {"2026-01-03", "SC", 5, "0.3"},
                  {"2026-01-04", "BILL", 1, "26.25", "0", 10, "SUN", "3.5", "0.875"},
                  {"2026-01-04", "SC", 5, "0.525"},
                  {"2026-01-05", "BILL", 1, "0", "0", 0, "DLY", "5", "1.25"},
                  {"2026-01-06", "BILL", 1, "1", "0", 1, "XYZ", "1", "0"},
                  {"2026-01-10", "RCPT", 2, "0", "50", 0, "", "0", "0", "R100", "X7", ""},
                  {"2026-01-12", "RCPT", 2, "0", "20.005", 0, "", "0", "0", "R101", "", "CHQ55"},
                  {"2026-01-15", "JOUR", 3, "5", "0"},
                  {"2026-01-16", "JOUR", 3, "0", "3"},
                  {"2026-01-17", "TTS", 3, "12", "0", 0, "", "0", "0", "JE00005", "", "V9"},
                  {"2026-01-18", "JOUR", 3, "0", "7", 0, "", "0", "0", "JE00011", "", "V10"},
                  {"2026-01-20", "SRCPT", 6, "0", "30"},
                  {"2026-01-21", "TFS", 7, "0", "150", 0, "", "0", "0", "JE00004", "", "V11"},
                  {"2026-01-31", "INSEC", 4, "0", "2.5"},
                  {"2026-01-31", "JOUR", 8, "0", "4.004", 0, "", "0", "0", "JE00016", "", "BON1"},
                  {"2026-01-31", "SOPBAL", 5, "0", "-250"},
              });
    dailyBill(db, QStringLiteral("DB0101"), QStringLiteral("S1"), QStringLiteral("A001"), QStringLiteral("2026-02-28"),
              {
                  {"2026-02-01", "OPBAL", 0, "0", "-20"},
                  {"2026-02-02", "BILL", 1, "15", "0", 4, "DLY", "5", "1.25"},
                  {"2026-02-02", "SC", 5, "0.3"},
                  {"2026-02-28", "SOPBAL", 5, "40"},
              });
    dailyBill(db, QStringLiteral("DB0002"), QStringLiteral("S2"), QStringLiteral("A002"), QStringLiteral("2026-01-31"),
              {
                  {"2026-01-01", "OPBAL", 0, "10"},
                  {"2026-01-02", "BILL", 1, "0", "0", 5, "DLY", "5", "1.25"},
                  {"2026-01-02", "SC", 5, "0"},
                  {"2026-01-31", "SOPBAL", 5, "5"},
              });
    dailyBill(db, QStringLiteral("DB0003"), QStringLiteral("S3"), QStringLiteral("A003"), QStringLiteral("2026-01-31"),
              {
                  {"2026-01-01", "OPBAL", 0, "0", "0"},
                  {"2026-01-09", "RCPT", 2, "0", "10", 0, "", "0", "0", "R200", "X200", ""},
              });
    dailyBill(db, QStringLiteral("DB0004"), QStringLiteral("S4"), QStringLiteral("A004"), QStringLiteral("2026-01-31"),
              {{"2026-01-09", "RCPT", 2, "0", "10", 0, "", "0", "0", "R300"}});
    dailyBill(db, QStringLiteral("DB0005"), QStringLiteral("S5"), QStringLiteral("A005"), QStringLiteral("2026-01-31"),
              {{"2026-01-09", "RCPT", 2, "0", "10", 0, "", "0", "0", "R400"}});
}

inline void buildVesper(const plat::Db& db)
{
    auto vsp = [](const char* code, const char* scheme) { return line(code, "VSP", scheme); };
    agent(db, "S11", "Ravi", "Kottayam",
          {vsp("V001", "CMB00001")
               .set(QStringLiteral("agent_op_bal"), 100)
               .set(QStringLiteral("agent_sec_op_bal"), 200)
               .set(QStringLiteral("agent_sec_deposit"), 4),
           vsp("V002", "CMB00003").set(QStringLiteral("agent_sec_op_bal"), 5)});
    agent(db, "S12", "Mini", "Pala", {vsp("V003", "CMB00001").set(QStringLiteral("agent_op_bal"), -30)});
    agent(db, "S13", "Hidden", "Pala", {vsp("V004", "CMB00001").set(QStringLiteral("agent_use_flag"), 1)});
    agent(db, "S14", "Closed", "Pala", {vsp("V005", "CMB00001").set(QStringLiteral("agent_disabled"), 1)});
    agent(db, "S15", "Free", "Pala", {vsp("V006", "CMB00002")});

    db.exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                           "VALUES ('KTM', 'VSP', '2026-03-05', 0)"));
    vesperBill(db, QStringLiteral("VB0"), QStringLiteral("S11"), QStringLiteral("V001"), QStringLiteral("2026-03-01"),
               {{1, "2026-02-28", "BILL", 1, "25", "0", 10}});
    vesperBill(db, QStringLiteral("VB1"), QStringLiteral("S11"), QStringLiteral("V001"), QStringLiteral("2026-03-08"),
               {
                   {1, "2026-03-07", "BILL", 1, "50", "0", 20},
                   {2, "2026-03-06", "BILL", 1, "50", "0", 20},
                   {3, "2026-03-05", "BILL", 1, "50", "0", 20},
                   {4, "2026-03-08", "BILL", 1, "50", "0", 20},
                   {5, "2026-03-04", "BILL", 1, "10", "0", 0},
                   {6, "2026-03-05", "RTN", 4, "0", "2.5", 1},
                   {7, "2026-03-06", "RTN", 4, "0", "7.5", 3},
                   {8, "2026-03-08", "RCPT", 2, "0", "40", 0, "VR1", "VX1", ""},
                   {9, "2026-03-03", "RCPT", 2, "0", "10", 0, "VR2", "", "CQ9"},
                   {10, "2026-03-04", "JOUR", 3, "5", "0", 0, "JE00011"},
               });
    vesperBill(db, QStringLiteral("VB2"), QStringLiteral("S12"), QStringLiteral("V003"), QStringLiteral("2026-03-08"),
               {{1, "2026-03-02", "BILL", 1, "2.5", "0", 1}, {2, "2026-03-08", "BILL", 1, "2.5", "0", 1}});
    vesperBill(db, QStringLiteral("VB3"), QStringLiteral("S13"), QStringLiteral("V004"), QStringLiteral("2026-03-08"),
               {{1, "2026-03-02", "BILL", 1, "2.5", "0", 1}});
    vesperBill(db, QStringLiteral("VB4"), QStringLiteral("S14"), QStringLiteral("V005"), QStringLiteral("2026-03-08"),
               {{1, "2026-03-02", "BILL", 1, "2.5", "0", 1}});
    vesperBill(db, QStringLiteral("VB5"), QStringLiteral("S15"), QStringLiteral("V006"), QStringLiteral("2026-03-08"),
               {{1, "2026-03-02", "BILL", 1, "2.5", "0", 1}});

    // Security receipts and security journals of V001, before and in the week.
    auto receipt = [&](const char* no, const char* date, const char* total) {
        db.exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_product_code, rec_agent_code, "
                               "rec_date, rec_total, rec_sales_security) VALUES ('KTM', ?, 'VSP', 'V001', ?, ?, 1)"),
                {QString::fromLatin1(no), QString::fromLatin1(date), QString::fromLatin1(total)});
    };
    receipt("SR1", "2026-02-20", "20");
    receipt("SR2", "2026-03-04", "15");
    auto journal = [&](const char* no, const char* date, const char* debit, const char* credit) {
        db.exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                               "je_agent_code, je_debit_amt, je_credit_amt, je_aff_sec) "
                               "VALUES ('KTM', ?, 'VSP', ?, 'V001', ?, ?, 1)"),
                {QString::fromLatin1(no), QString::fromLatin1(date), QString::fromLatin1(debit),
                 QString::fromLatin1(credit)});
    };
    journal("SJ1", "2026-02-25", "3", "0");
    journal("SJ2", "2026-03-03", "6", "0");
    journal("SJ3", "2026-03-04", "0", "1.5");
}

/// The login scope of a run.
inline common::ReportScope scope(const QString& product, bool userType = false)
{
    const bool vsp = product == QLatin1String("VSP");
    return {kUnit, QStringLiteral("Kottayam Unit"), product, vsp ? QStringLiteral("Vesper") : QStringLiteral("Daily"),
            vsp ? QStringLiteral("CMB00001") : QStringLiteral("CMB00004"), QStringLiteral("2"), userType};
}

/// Cells 1 to `cols` of a row as shown, then its kind (column 7).
inline std::vector<QString> rowOf(const plat::SheetModel& s, int r, int cols = 6)
{
    std::vector<QString> out;
    for (int c = 1; c <= cols; ++c) out.push_back(s.text(r, c));
    out.push_back(s.text(r, 7));
    return out;
}

/// Compares rows from `first` on with the expected ones, and checks that the row after
/// them has no kind.
inline void expectRows(const plat::SheetModel& s, int first, const std::vector<std::vector<QString>>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(first + int(i)));
        EXPECT_EQ(rowOf(s, first + int(i)), rows[i]);
    }
    EXPECT_EQ(s.text(first + int(rows.size()), 7), QString()) << "the row after the bills";
}

} // namespace billtest
