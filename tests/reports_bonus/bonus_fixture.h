#pragma once
// A small fixture for the two bonus reports. User 7 may work in Kottayam ("KTM") and
// Ernakulam ("EKM"), not in Thiruvananthapuram ("TVM").
//
// The Onam bonus year in KTM (told for the year 2006-07; buildBonusYear writes it in any
// year), the daily's agents of "CMB00004", 30 copies, taking part,
// each billed on the twelve month ends from August 2006 to July 2007 (1000 a month),
// with no trial balance and 10 received in August 2007 unless said otherwise:
//   B1  two bill lines a date, a receipt line in the window, a bill before it;
//       balance 500, received 1000 in September 2006 and 600 in August 2007 (receipts
//       before, after, of another product and a balance of June 2007 do not count)
//   B2  the twelfth total 0; 250.50 in January, 0.01 in August
//   B3  the third total 0 (two lines summing to it)
//   B4  a thirteenth bill date, the window's last day
//   B5  25 copies           B6  26 copies
//   B7  balance 600, 600 in August (owes 0.00)
//   B8  balance 609.99, 600 in August (owes 9.99)
//   B9  balance 610, 600 in August (owes 10.00)
//   B10 balance 100, 50 in August and a cancelled 100
//   B11 balance 100, 20 in August and a hidden 100
//   B12 300 in December; dishonoured cheques 500 (one of 1000 cancelled, one after the
//       year, a debit of another head left out)
//   B13 hidden              B14 not taking part
//   B15 of Ernakulam
//
// The bonus journals of March 2024 (bonus percent, credit):
//   KTM  J1 D001 Ravi 1 % 10.00 on the 15th; J2 D002 Mini 2 % 40.00; J3 D001 1.5 % 15.50;
//        J4 D001 2 % 20.00; J5 D003 hidden 2 %; J6 D004 without a "CMB00004" row 1 %;
//        J7 D002 an ordinary journal; J8 D002 1 % in April
//   EKM  J9 D009 Joy 1 % 12.00
//   TVM  J10 D007 2 % 99.00
#include <QDate>
#include <QString>

#include "common/report.h"
#include "platform/db.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/circulation_rows.h"
#include "tests/support/report_rows.h"

namespace bonustest {

inline const QString kUnit = QStringLiteral("KTM");

inline common::ReportScope scope(const QString& product = QStringLiteral("DLY"))
{
    common::ReportScope s;
    s.unitCode = kUnit;
    s.unitName = QStringLiteral("Kottayam Unit");
    s.productCode = product;
    s.productName = QStringLiteral("Daily");
    s.schemeCode = QStringLiteral("CMB00004");
    s.userId = QStringLiteral("7");
    return s;
}

inline void agent(const plat::Db& db, const QString& unit, const QString& serial, const QString& code, int copies = 30,
                  int onam = 1, int useFlag = 0, const QString& scheme = QStringLiteral("CMB00004"),
                  const QString& name = {}, const QString& location = {})
{
    testenv::TestAgentLine line{code, QStringLiteral("DLY"), scheme, copies};
    line.set(QStringLiteral("agent_onam_bonus"), onam).set(QStringLiteral("agent_use_flag"), useFlag);
    testenv::insertAgent(db, testenv::TestAgent{unit, serial, name.isEmpty() ? QStringLiteral("Agent ") + code : name,
                                                location, {line}});
}

inline void billLine(const plat::Db& db, const QString& code, const QDate& date, double debit,
                     const QString& head = QStringLiteral("BILL"), const QString& unit = kUnit)
{
    static int id = 0;
    ++id;
    db.exec(QStringLiteral("INSERT INTO circ_dlybilldetails (unit_code, product_code, bill_no, bill_date, bill_ac_code, "
                           "bill_debit_amount, bill_agent_code, bill_trans_id) VALUES (?, 'DLY', ?, ?, ?, ?, ?, ?)"),
            {unit, QStringLiteral("B%1").arg(id), plat::dbDate(date), head, debit, code, QStringLiteral("T%1").arg(id)});
}

/// The month ends of the bonus year starting in August of `first`: August to July.
inline QList<QDate> monthEnds(int first = 2006)
{
    QList<QDate> out;
    for (QDate d(first, 8, 1); d < QDate(first + 1, 8, 1); d = d.addMonths(1)) out << d.addMonths(1).addDays(-1);
    return out;
}

/// One bill total per month end (1000 each unless given).
inline void bills(const plat::Db& db, const QString& code, const QList<double>& totals = {}, int first = 2006)
{
    const QList<QDate> ends = monthEnds(first);
    for (int i = 0; i < ends.size(); ++i) billLine(db, code, ends[i], i < totals.size() ? totals[i] : 1000);
}

/// A trial balance of one month (by default the July that ends the bonus year of 2006).
inline void balance(const plat::Db& db, const QString& code, double debit, const QDate& month = {2007, 7, 1})
{
    db.exec(QStringLiteral("INSERT INTO circ_trialbalance (unit_code, tb_product_code, tb_agent_code, tb_debit_amount, "
                           "tb_credit_amount, tb_from_date, tb_to_date) VALUES (?, 'DLY', ?, ?, 0, ?, ?)"),
            {kUnit, code, debit, plat::dbDate(month), plat::dbDate(month.addMonths(1).addDays(-1))});
}

inline void receipt(const plat::Db& db, const QString& code, const QDate& date, double amount, int cancelled = 0,
                    int useFlag = 0, const QString& product = QStringLiteral("DLY"), const QString& unit = kUnit)
{
    static int id = 0;
    db.exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_date, rec_agent_code, rec_product_code, "
                           "rec_total, rec_cancel_flag, rec_use_flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {unit, QStringLiteral("R%1").arg(++id), plat::dbDate(date), code, product, amount, cancelled, useFlag});
}

struct Journal {
    const char* unit;
    QString code;
    const char* agent;
    const char* serial;
    QString date;
    double bonusPer;
    double debit, credit;
    const char* head = "JE00008";
    int cancelled = 0;
};

inline void journal(const plat::Db& db, const Journal& j)
{
    db.exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, je_agent_code, "
                           "je_agent_serialno, je_journal_code, je_debit_amt, je_credit_amt, je_bonus_per, "
                           "je_cancel_flag) VALUES (?, ?, 'DLY', ?, ?, ?, ?, ?, ?, ?, ?)"),
            {j.unit, j.code, j.date, j.agent, j.serial, j.head, j.debit, j.credit, j.bonusPer, j.cancelled});
}

inline void units(const plat::Db& db)
{
    circrows::Rows rows(db);
    rows.unit(kUnit, QStringLiteral("Kottayam Unit"));
    rows.unit(QStringLiteral("EKM"), QStringLiteral("Ernakulam Unit"));
    rows.unit(QStringLiteral("TVM"), QStringLiteral("Trivandrum Unit"));
    rows.unitAccess(QStringLiteral("7"), kUnit);
    rows.unitAccess(QStringLiteral("7"), QStringLiteral("EKM"));
    rows.product(QStringLiteral("DLY"), QStringLiteral("Daily"));
}

/// The Onam bonus year's agents and rows, in the bonus year starting in August of
/// `first` (the comment at the top tells them for 2006).
inline void buildBonusYear(const plat::Db& db, int first = 2006)
{
    const auto code = [](int i) { return QStringLiteral("B%1").arg(i); };
    const auto serial = [](int i) { return QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')); };
    // A day of the bonus year: `year` 0 the year it starts in, 1 the next.
    const auto on = [first](int year, int month, int day) { return QDate(first + year, month, day); };
    const QDate july = on(1, 7, 1), june = on(1, 6, 1);
    for (int i = 1; i <= 15; ++i) {
        const int copies = i == 5 ? 25 : (i == 6 ? 26 : 30);
        agent(db, i == 15 ? QStringLiteral("EKM") : kUnit, serial(i), code(i), copies, i == 14 ? 0 : 1, i == 13 ? 1 : 0);
        QList<double> totals;
        if (i == 2) totals = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 0};
        if (i != 3) bills(db, code(i), totals, first);
        if (i == 15) continue;
        if (i == 1 || i == 2 || i == 12) continue;
        if (i < 7 || i > 11) receipt(db, code(i), on(1, 8, 10), 10);
    }
    // B1: two lines a date, a receipt line and a bill outside the window.
    bills(db, code(1), {}, first);
    billLine(db, code(1), on(1, 3, 15), 500, QStringLiteral("RCPT"));
    billLine(db, code(1), on(0, 7, 31), 1000);
    balance(db, code(1), 500, july);
    balance(db, code(1), 100000, june);
    receipt(db, code(1), on(0, 9, 10), 1000);
    receipt(db, code(1), on(1, 8, 20), 600);
    receipt(db, code(1), on(0, 7, 31), 999);
    receipt(db, code(1), on(1, 9, 1), 999);
    receipt(db, code(1), on(1, 1, 1), 777, 0, 0, QStringLiteral("VSP"));
    // B2: the twelfth total 0.
    receipt(db, code(2), on(1, 1, 15), 250.50);
    receipt(db, code(2), on(1, 8, 5), 0.01);
    // B3: the third total 0, of two lines.
    const QList<QDate> ends = monthEnds(first);
    billLine(db, code(3), ends[0], 1000);
    billLine(db, code(3), ends[1], 1000);
    billLine(db, code(3), ends[2], 1000);
    billLine(db, code(3), ends[2], -1000);
    for (int m = 3; m < 12; ++m) billLine(db, code(3), ends[m], 1000);
    // B4: a thirteenth bill date.
    billLine(db, code(4), on(1, 8, 1), 1000);
    // B7, B8, B9: owing 0.00, 9.99 and 10.00.
    for (const auto& [i, owed] : {std::pair{7, 600.0}, {8, 609.99}, {9, 610.0}}) {
        balance(db, code(i), owed, july);
        receipt(db, code(i), on(1, 8, 10), 600);
    }
    // B10: a cancelled August receipt; B11: a hidden one.
    balance(db, code(10), 100, july);
    receipt(db, code(10), on(1, 8, 10), 50);
    receipt(db, code(10), on(1, 8, 11), 100, 1);
    balance(db, code(11), 100, july);
    receipt(db, code(11), on(1, 8, 10), 20);
    receipt(db, code(11), on(1, 8, 11), 100, 0, 1);
    // B12: dishonoured cheques above the receipts.
    receipt(db, code(12), on(0, 12, 1), 300);
    receipt(db, code(12), on(1, 8, 10), 10);
    const auto day = [&](int year, int month, int d) { return plat::dbDate(on(year, month, d)); };
    for (const Journal& j : {Journal{"KTM", "D1", "B12", "S12", day(1, 2, 2), 0, 500, 0, "JE00011"},
                             Journal{"KTM", "D2", "B12", "S12", day(1, 3, 2), 0, 1000, 0, "JE00011", 1},
                             Journal{"KTM", "D3", "B12", "S12", day(1, 9, 5), 0, 50, 0, "JE00011"},
                             Journal{"KTM", "D4", "B12", "S12", day(1, 4, 2), 0, 99, 0, "JE00005"}})
        journal(db, j);
    // B15 of another unit, everything else in order.
    receipt(db, code(15), on(1, 8, 10), 10, 0, 0, QStringLiteral("DLY"), QStringLiteral("EKM"));
}

/// The bonus journals of March 2024.
inline void buildBonusJournals(const plat::Db& db)
{
    agent(db, kUnit, QStringLiteral("S1"), QStringLiteral("D001"), 30, 0, 0, QStringLiteral("CMB00004"),
          QStringLiteral("Ravi"), QStringLiteral("Kottayam"));
    agent(db, kUnit, QStringLiteral("S2"), QStringLiteral("D002"), 30, 0, 0, QStringLiteral("CMB00004"),
          QStringLiteral("Mini"), QStringLiteral("Pala"));
    agent(db, kUnit, QStringLiteral("S3"), QStringLiteral("D003"), 30, 0, 1, QStringLiteral("CMB00004"),
          QStringLiteral("Hidden"), QStringLiteral("Nowhere"));
    agent(db, kUnit, QStringLiteral("S4"), QStringLiteral("D004"), 30, 0, 0, QStringLiteral("CMB00005"),
          QStringLiteral("Other Scheme"), QStringLiteral("Ettumanoor"));
    agent(db, QStringLiteral("EKM"), QStringLiteral("S9"), QStringLiteral("D009"), 30, 0, 0, QStringLiteral("CMB00004"),
          QStringLiteral("Joy"), QStringLiteral("Aluva"));
    agent(db, QStringLiteral("TVM"), QStringLiteral("S7"), QStringLiteral("D007"), 30, 0, 0, QStringLiteral("CMB00004"),
          QStringLiteral("Far"), QStringLiteral("Away"));
    for (const Journal& j : {
             Journal{"KTM", "J1", "D001", "S1", "2024-03-15", 1, 0, 10},
             Journal{"KTM", "J2", "D002", "S2", "2024-03-31", 2, 0, 40},
             Journal{"KTM", "J3", "D001", "S1", "2024-03-31", 1.5, 0, 15.5},
             Journal{"KTM", "J4", "D001", "S1", "2024-03-31", 2, 0, 20},
             Journal{"KTM", "J5", "D003", "S3", "2024-03-31", 2, 0, 30},
             Journal{"KTM", "J6", "D004", "S4", "2024-03-31", 1, 0, 5},
             Journal{"KTM", "J7", "D002", "S2", "2024-03-31", 0, 0, 7},
             Journal{"KTM", "J8", "D002", "S2", "2024-04-30", 1, 0, 8},
             Journal{"EKM", "J9", "D009", "S9", "2024-03-31", 1, 0, 12},
             Journal{"TVM", "J10", "D007", "S7", "2024-03-31", 2, 0, 99},
         })
        journal(db, j);
}

using testenv::rowsOf;

} // namespace bonustest
