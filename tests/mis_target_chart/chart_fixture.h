#pragma once
// The collection target chart's fixture: the daily of Kottayam ("KTM"), end date
// 15-Mar-2008 (months Nov-2007 to Mar-2008, figures read from 1-Oct-2007).
//
//   S1 A001 Raman   "ZONE A" under "INS ONE", character "N"
//     outstanding closing 31-Oct (ledger 1000, bill 800), none for November,
//       31-Dec (500, 700), 31-Jan (1200, 1100), 29-Feb (2000, 1500, security 10000,
//       1350 copies over 27 issue days: 29 less two no-issue days)
//     journals: 100 in Oct, 50 - 20 in Nov, -30 in Jan, 200 in Feb; not counted: 999 in
//       March (the end month), 333 under "JE00004", 444 cancelled
//     dishonoured cheques ("JE00011"): 60 in Dec, 70 in Mar
//     receipts: 200 cash Nov, 100 cheque Dec, 70 cash Feb; March 300 cash, 200 demand
//       draft, 400 cheque; not counted: a security receipt, a cancelled one, one after
//       the end date
//     open cheques: 111 the day before the end date (not counted), 150 on it, 50 after;
//       one transferred (not counted)
//   S2 A002 Sita    "ZONE A", no character: outstanding of Feb only (0, 0, security 212,
//       27 copies), 100 cash in March: a target of 0
//   S3 A003 Hidden  use flag 1;  S4 A004 Babu disabled
#include <QDate>
#include <QString>

#include "platform/db.h"
#include "platform/text.h"

namespace charttest {

inline const QDate kEnd{2008, 3, 15};

inline void agent(const plat::Db& db, const QString& serial, const QString& code, const QString& name,
                  const QString& character, int disabled = 0, int useFlag = 0)
{
    db.exec(QStringLiteral("INSERT INTO circ_agentmaster (unit_code, agent_serialno, agent_name, agent_location, "
                           "agent_character) VALUES ('KTM', ?, ?, 'Kottayam', ?)"),
            {serial, name, character});
    db.exec(QStringLiteral("INSERT INTO circ_agentdetails (unit_code, agent_serialno, agent_code, agent_product_code, "
                           "agent_scheme_code, agent_promoter_code, agent_inspector_code, agent_disabled, "
                           "agent_use_flag) VALUES ('KTM', ?, ?, 'DLY', 'CMB00004', 'P1', 'I1', ?, ?)"),
            {serial, code, disabled, useFlag});
}

inline void outstanding(const plat::Db& db, const QString& code, const QDate& to, const QString& ledger,
                        const QString& bill, const QString& security = QStringLiteral("0"), int copies = 0)
{
    db.exec(QStringLiteral("INSERT INTO circ_dlyoutstanding (unit_code, os_agent_code, os_ledger_bal, os_bill_amt, "
                           "os_sec_bal, os_copy, os_from_date, os_to_date) VALUES ('KTM', ?, ?, ?, ?, ?, ?, ?)"),
            {code, ledger, bill, security, copies, plat::dbDate(QDate(to.year(), to.month(), 1)), plat::dbDate(to)});
}

inline void journal(const plat::Db& db, const QString& serial, const QDate& day, const QString& debit,
                    const QString& credit, const QString& head = QStringLiteral("JE00003"), int cancelled = 0)
{
    static int no = 0;
    db.exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                           "je_agent_serialno, je_journal_code, je_debit_amt, je_credit_amt, je_cancel_flag) "
                           "VALUES ('KTM', ?, 'DLY', ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("TJ%1").arg(++no), plat::dbDate(day), serial, head, debit, credit, cancelled});
}

inline void receipt(const plat::Db& db, const QString& serial, const QDate& day, const QString& total, int payType = 0,
                    int security = 0, int cancelled = 0)
{
    static int no = 0;
    db.exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_product_code, rec_date, "
                           "rec_agent_serialno, rec_pay_type, rec_total, rec_sales_security, rec_cancel_flag) "
                           "VALUES ('KTM', ?, 'DLY', ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("TR%1").arg(++no), plat::dbDate(day), serial, payType, total, security, cancelled});
}

inline void cheque(const plat::Db& db, const QString& serial, const QDate& day, const QString& total, int transferred = 0)
{
    static int no = 0;
    db.exec(QStringLiteral("INSERT INTO circ_pdc (unit_code, pdc_no, pdc_product_code, pdc_date, pdc_agent_serialno, "
                           "pdc_total, pdc_transfer_flag) VALUES ('KTM', ?, 'DLY', ?, ?, ?, ?)"),
            {QStringLiteral("TP%1").arg(++no), plat::dbDate(day), serial, total, transferred});
}

inline void build(const plat::Db& db)
{
    db.exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority, unit_app_circ) "
                           "VALUES ('KTM', 'Kottayam Unit', 1, 0)"));
    db.exec(QStringLiteral("INSERT IGNORE INTO productmaster (product_code, product_name) VALUES ('DLY', 'Daily')"));
    db.exec(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, promoter_product_code) "
                           "VALUES ('KTM', 'P1', 'ZONE A', 'DLY')"));
    db.exec(QStringLiteral("INSERT INTO fieldinspector (unit_code, ins_code, ins_name, ins_product_code) "
                           "VALUES ('KTM', 'I1', 'INS ONE', 'DLY')"));
    agent(db, "S1", "A001", "Raman", "N");
    agent(db, "S2", "A002", "Sita", "");
    agent(db, "S3", "A003", "Hidden", "N", 0, 1);
    agent(db, "S4", "A004", "Babu", "N", 1);

    db.exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) VALUES "
                           "('KTM', 'DLY', '2008-02-10', 0), ('KTM', 'DLY', '2008-02-17', 0), "
                           "('KTM', 'DLY', '2008-02-24', 1), ('KTM', 'VSP', '2008-02-25', 0), "
                           "('KTM', 'DLY', '2008-03-02', 0)"));

    outstanding(db, "A001", {2007, 10, 31}, "1000", "800");
    outstanding(db, "A001", {2007, 12, 31}, "500", "700");
    outstanding(db, "A001", {2008, 1, 31}, "1200", "1100");
    outstanding(db, "A001", {2008, 2, 29}, "2000", "1500", "10000", 1350);
    outstanding(db, "A002", {2008, 2, 29}, "0", "0", "212", 27);
    outstanding(db, "A003", {2008, 2, 29}, "900", "900");

    journal(db, "S1", {2007, 10, 10}, "100", "0");
    journal(db, "S1", {2007, 11, 5}, "50", "20");
    journal(db, "S1", {2008, 1, 20}, "0", "30");
    journal(db, "S1", {2008, 2, 12}, "200", "0");
    journal(db, "S1", {2008, 3, 5}, "999", "0");
    journal(db, "S1", {2008, 2, 13}, "333", "0", QStringLiteral("JE00004"));
    journal(db, "S1", {2007, 12, 5}, "444", "0", QStringLiteral("JE00003"), 1);
    journal(db, "S1", {2007, 12, 15}, "60", "0", QStringLiteral("JE00011"));
    journal(db, "S1", {2008, 3, 3}, "70", "0", QStringLiteral("JE00011"));

    receipt(db, "S1", {2007, 11, 10}, "200");
    receipt(db, "S1", {2007, 12, 10}, "100", 1);
    receipt(db, "S1", {2008, 2, 10}, "70");
    receipt(db, "S1", {2008, 3, 2}, "300");
    receipt(db, "S1", {2008, 3, 3}, "200", 2);
    receipt(db, "S1", {2008, 3, 4}, "400", 1);
    receipt(db, "S1", {2008, 3, 5}, "999", 0, 1);
    receipt(db, "S1", {2008, 3, 6}, "888", 0, 0, 1);
    receipt(db, "S1", {2008, 3, 20}, "777");
    receipt(db, "S2", {2008, 3, 7}, "100");

    cheque(db, "S1", {2008, 3, 14}, "111");
    cheque(db, "S1", kEnd, "150");
    cheque(db, "S1", {2008, 4, 10}, "50");
    cheque(db, "S1", {2008, 4, 1}, "60", 1);
}

} // namespace charttest
