#pragma once
// The collection analysis chart's fixture: the daily of Kottayam ("KTM", scheme
// CMB00004), billed for March 2024, collections counted up to 15-Apr-2024.
//
//   agent  name    promoter             outstanding (B, C, S, K)       what it shows
//   A001   Raman   P1 "ZONE A"          1234.60, 1000.40, 2500.25, 930  the worked example
//   A002   Sita    P2 "ZONE A"          -350, 200, 0, 0                 a credit balance; a
//                                                                       second promoter of the name
//   A003   Gopi    P4 "ZONE B"          no outstanding row
//   A004   Hidden  P1 "ZONE A"          800, 800, 0, 310                use flag 1
//   A005   Devi    P3 "Zone a"          500, 300, 10.50, 16             a name differing in case
//   A006   Babu    P2 "ZONE A"          100.51, 100.49, 10.50, 15       inactive
//   A007   NoCat   P9 (no master row)   50, 50, 0, 0
//
// Journals (1 to 15 April counted): A001 200.40 and a dishonoured cheque of 1000 on the
// till date ("JE00011"), 999 on 31 March (not counted); A002 a credit of 250.50; A005
// debits of 0.40 and a "JE00011" credit of 75; A004 100; A007 500; 5000 under "a001"
// with A001's serial number.
// Receipts: A001 cash 300.25 and 200.30, a cheque of 1000 and a demand draft of 200;
// a cancelled one, a security deposit, one on 31 March and one on 16 April (none
// counted); A002 a cheque of 100; A004 cash 50; A005 cash 100.40 with use flag 1;
// A007 cash 30.
// The Vesper paper: A001 under "VSP" (CMB00001) with 1234.60, 1000.40, 2500.25 and 50
// copies on the last day of the week 1 to 7 March 2024.
#include <QDate>
#include <QString>

#include "common/context.h"
#include "common/report.h"
#include "mis/collection/collection_analysis.h"
#include "platform/db.h"
#include "platform/text.h"

namespace colltest {

inline const QString kPeriod = QStringLiteral("01-Mar-2024 To 31-Mar-2024");
inline const QDate kFrom{2024, 3, 1};
inline const QDate kTo{2024, 3, 31};
inline const QDate kTill{2024, 4, 15};

inline common::ReportScope scope(const QString& product = QStringLiteral("DLY"), bool userType = false)
{
    common::ReportScope s;
    s.unitCode = QStringLiteral("KTM");
    s.unitName = QStringLiteral("Kottayam Unit");
    s.productCode = product;
    s.productName = product == QLatin1String("VSP") ? QStringLiteral("Vesper") : QStringLiteral("Daily");
    s.schemeCode = product == QLatin1String("VSP") ? QStringLiteral("CMB00001") : QStringLiteral("CMB00004");
    s.userId = QStringLiteral("7");
    s.userType = userType;
    return s;
}

inline mis::CollectionAnalysisParams params(const QString& product = QStringLiteral("DLY"), bool userType = false)
{
    mis::CollectionAnalysisParams p;
    p.scope = scope(product, userType);
    p.titled = true;
    mis::CollectionRequest& rq = p.request;
    rq.unitCode = QStringLiteral("KTM");
    rq.unitName = QStringLiteral("Kottayam Unit");
    rq.period = kPeriod;
    rq.from = kFrom;
    rq.to = kTo;
    rq.till = kTill;
    if (product == QLatin1String("VSP")) {
        rq.period = QStringLiteral("01-Mar-2024 To 07-Mar-2024");
        rq.to = {2024, 3, 7};
    }
    return p;
}

inline void byPromoter(mis::CollectionAnalysisParams& p, const QString& code = {}, const QString& name = {})
{
    p.request.category = common::AgentCategory::Promoter;
    p.request.categoryText = QStringLiteral("Promoter");
    p.request.categoryCode = code;
    p.request.categoryName = name;
}

inline void agent(const plat::Db& db, const QString& serial, const QString& code, const QString& name,
                  const QString& place, const QString& promoter, int disabled = 0, int useFlag = 0,
                  const QString& product = QStringLiteral("DLY"), const QString& scheme = QStringLiteral("CMB00004"))
{
    db.exec(QStringLiteral("INSERT IGNORE INTO circ_agentmaster (unit_code, agent_serialno, agent_name, agent_location) "
                           "VALUES ('KTM', ?, ?, ?)"),
            {serial, name, place});
    db.exec(QStringLiteral("INSERT INTO circ_agentdetails (unit_code, agent_serialno, agent_code, agent_product_code, "
                           "agent_scheme_code, agent_promoter_code, agent_disabled, agent_use_flag) "
                           "VALUES ('KTM', ?, ?, ?, ?, ?, ?, ?)"),
            {serial, code, product, scheme, promoter, disabled, useFlag});
}

inline void daily(const plat::Db& db, const QString& code, const QString& b, const QString& c, const QString& s, int k)
{
    db.exec(QStringLiteral("INSERT INTO circ_dlyoutstanding (unit_code, os_agent_code, os_ledger_bal, os_bill_amt, "
                           "os_sec_bal, os_copy, os_from_date, os_to_date) VALUES ('KTM', ?, ?, ?, ?, ?, ?, ?)"),
            {code, b, c, s, k, plat::dbDate(kFrom), plat::dbDate(kTo)});
}

inline void journal(const plat::Db& db, const QString& code, const QString& serial, const QDate& day,
                    const QString& debit, const QString& credit, const QString& head = QStringLiteral("JE00003"))
{
    static int no = 0;
    db.exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, je_agent_code, "
                           "je_agent_serialno, je_journal_code, je_debit_amt, je_credit_amt) "
                           "VALUES ('KTM', ?, 'DLY', ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("JE%1").arg(++no), plat::dbDate(day), code, serial, head, debit, credit});
}

struct Receipt {
    QString code, serial;
    QDate day;
    QString total;
    int payType = 0;
    int cancelled = 0, security = 0, useFlag = 0;
};

inline void receipt(const plat::Db& db, const Receipt& r)
{
    static int no = 0;
    db.exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_product_code, rec_date, rec_agent_code, "
                           "rec_agent_serialno, rec_pay_type, rec_total, rec_cancel_flag, rec_sales_security, "
                           "rec_use_flag) VALUES ('KTM', ?, 'DLY', ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("R%1").arg(++no), plat::dbDate(r.day), r.code, r.serial, r.payType, r.total, r.cancelled,
             r.security, r.useFlag});
}

inline void promoter(const plat::Db& db, const QString& code, const QString& name,
                     const QString& product = QStringLiteral("DLY"))
{
    db.exec(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, promoter_product_code) "
                           "VALUES ('KTM', ?, ?, ?)"),
            {code, name, product});
}

inline void build(const plat::Db& db)
{
    db.exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority, unit_app_circ) "
                           "VALUES ('KTM', 'Kottayam Unit', 1, 0)"));
    db.exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('DLY', 'Daily'), "
                           "('VSP', 'Vesper')"));
    promoter(db, QStringLiteral("P1"), QStringLiteral("ZONE A"));
    promoter(db, QStringLiteral("P2"), QStringLiteral("ZONE A"));
    promoter(db, QStringLiteral("P3"), QStringLiteral("Zone a"));
    promoter(db, QStringLiteral("P4"), QStringLiteral("ZONE B"));
    agent(db, "S1", "A001", "Raman", "Kottayam", "P1");
    agent(db, "S2", "A002", "Sita", "Pala", "P2");
    agent(db, "S3", "A003", "Gopi", "Town", "P4");
    agent(db, "S4", "A004", "Hidden", "Aluva", "P1", 0, 1);
    agent(db, "S5", "A005", "Devi", "Ettumanoor", "P3");
    agent(db, "S6", "A006", "Babu", "Vaikom", "P2", 1);
    agent(db, "S7", "A007", "NoCat", "X", "P9");
    daily(db, "A001", "1234.60", "1000.40", "2500.25", 930);
    daily(db, "A002", "-350", "200", "0", 0);
    daily(db, "A004", "800", "800", "0", 310);
    daily(db, "A005", "500", "300", "10.50", 16);
    daily(db, "A006", "100.51", "100.49", "10.50", 15);
    daily(db, "A007", "50", "50", "0", 0);

    const QDate apr5{2024, 4, 5}, apr10{2024, 4, 10};
    journal(db, "A001", "S1", apr10, "200.40", "0");
    journal(db, "A001", "S1", kTill, "1000", "0", QStringLiteral("JE00011"));
    journal(db, "A001", "S1", kTo, "999", "0");
    journal(db, "A002", "S2", apr5, "0", "250.50");
    journal(db, "A005", "S5", apr5, "0.40", "0");
    journal(db, "A005", "S5", apr5, "0", "75", QStringLiteral("JE00011"));
    journal(db, "A004", "S4", apr5, "100", "0");
    journal(db, "A007", "S7", apr5, "500", "0");
    journal(db, "a001", "S1", apr5, "5000", "0");

    receipt(db, {"A001", "S1", apr5, "300.25"});
    receipt(db, {"A001", "S1", kTill, "200.30"});
    receipt(db, {"A001", "S1", apr10, "1000", 1});
    receipt(db, {"A001", "S1", apr10, "200", 2});
    receipt(db, {"A001", "S1", apr10, "999", 0, 1});
    receipt(db, {"A001", "S1", apr10, "888", 0, 0, 1});
    receipt(db, {"A001", "S1", kTo, "777"});
    receipt(db, {"A001", "S1", kTill.addDays(1), "666"});
    receipt(db, {"A002", "S2", apr5, "100", 1});
    receipt(db, {"A004", "S4", apr5, "50"});
    receipt(db, {"A005", "S5", apr5, "100.40", 0, 0, 0, 1});
    receipt(db, {"A007", "S7", apr5, "30"});

    // The Vesper week of A001.
    agent(db, "S1", "V001", "Raman", "Kottayam", "P1", 0, 0, QStringLiteral("VSP"), QStringLiteral("CMB00001"));
    db.exec(QStringLiteral("INSERT INTO circ_outstanding (unit_code, product_code, os_agent_code, os_lastday_copy, "
                           "os_sale_amt, os_closing_bal, os_sec_bal, os_bill_period, os_agent_scheme_code, "
                           "os_from_date, os_to_date) VALUES ('KTM', 'VSP', 'V001', 50, 1000.40, 1234.60, 2500.25, "
                           "'01-Mar-2024 To 07-Mar-2024', 'CMB00001', '2024-03-01', '2024-03-07')"));
}

/// A user of Kottayam logged in to the daily, as the screen tests work.
inline void loginToKottayamDaily()
{
    auto& c = mdlSotrava::ctx();
    c.CurrentUnitCode = QStringLiteral("KTM");
    c.StartupUnitCode = QStringLiteral("KTM");
    c.CurrentProductCode = QStringLiteral("DLY");
    c.CurrentSchemeCode = QStringLiteral("CMB00004");
    c.CurrentUserId = QStringLiteral("7");
    c.CurrentUserType = false;
}

} // namespace colltest
