#pragma once
// A small fixture for the receipt reports, unit Kottayam ("KTM"); user 7 may work in
// KTM and Thrissur ("TCR"), not in Ernakulam ("EKM").
//
//   agents     S1 Ravi: D001 daily CMB00004, D101 daily CMB00005 (free), C001 calendar
//              CMB00017; S2 Mini: D002 daily CMB00004, C002 calendar CMB00018;
//              S3 Nobody: no detail row; S8 Tara in TCR: D008; S9 in EKM: D009
//   banks      B01 "State Bank" (B99 is named by rows but has no master row)
//   receipts   daily, 2 to 9 March 2024: R01..R09 in KTM (cash, cheque, DD with the
//              unknown bank, pay type 3, a flagged one, a cancelled one, the free
//              scheme, an agent without detail row, one without a second number), R10
//              in February, R11 in TCR, R12 in EKM
//   cheques    P01..P06: a cheque, a cash security one, a transferred one, a flagged DD,
//              a cancelled one, one of the free scheme
//   calendar   K01..K05: cash, a security cheque, another calendar scheme, an agent
//              without the calendar detail row, a cancelled one
//   general    schemes S01 "Books", S02 "Exhibition", S03 "Sponsorship" and CMB00005
//              "Free Copies"; G01..G08: cash, a cheque of three decimals, a DD of the
//              unknown bank, pay type 5, a cancelled one, an unknown scheme, the free
//              scheme, one in EKM
#include <QDate>
#include <QString>
#include <QVariant>

#include "common/report.h"
#include "platform/db.h"
#include "reports/receipt_report.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/circulation_rows.h"
#include "tests/support/report_rows.h"

namespace rcpttest {

inline const QString kUnit = QStringLiteral("KTM");

inline common::ReportScope scope(bool userType = false, const QString& product = QStringLiteral("DLY"))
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

/// The parameters of a report over 2 to 9 March 2024 in KTM, Sales ticked.
inline reports::ReceiptReportParams params(bool userType = false)
{
    reports::ReceiptReportParams p;
    p.scope = scope(userType);
    p.from = {2024, 3, 2};
    p.to = {2024, 3, 9};
    p.unitCode = kUnit;
    p.unitName = QStringLiteral("Kottayam Unit");
    return p;
}

struct Money {
    const char* no;
    const char* date;
    const char* agent;
    const char* serial;
    const char* scheme;
    int payType;
    int security;
    double amount;
    const char* xNo = "";
    int cancelled = 0;
    int useFlag = 0;
    const char* bank = nullptr;
    const char* chequeNo = nullptr;
    const char* chequeDate = nullptr;
    const char* remarks = nullptr;
    const char* product = "DLY";
    const char* unit = "KTM";
    int transferred = 0;
};

inline QVariant orNull(const char* text) { return text ? QVariant(QString::fromLatin1(text)) : QVariant(); }

inline void receipt(const plat::Db& db, const Money& m)
{
    db.exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, x_rec_no, rec_date, rec_product_code, "
                           "rec_scheme_code, rec_agent_code, rec_agent_serialno, rec_pay_type, rec_sales_security, "
                           "rec_total, rec_cancel_flag, rec_use_flag, rec_bank_code, rec_chq_no, rec_chq_date, "
                           "rec_remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {m.unit, m.no, m.xNo, m.date, m.product, m.scheme, m.agent, m.serial, m.payType, m.security, m.amount,
             m.cancelled, m.useFlag, orNull(m.bank), orNull(m.chequeNo), orNull(m.chequeDate), orNull(m.remarks)});
}

inline void cheque(const plat::Db& db, const Money& m)
{
    db.exec(QStringLiteral("INSERT INTO circ_pdc (unit_code, pdc_no, pdc_date, pdc_product_code, pdc_scheme_code, "
                           "pdc_agent_code, pdc_agent_serialno, pdc_pay_type, pdc_sales_security, pdc_total, "
                           "pdc_cancel_flag, pdc_use_flag, pdc_bank_code, pdc_chq_no, pdc_chq_date, pdc_remarks, "
                           "pdc_transfer_flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {m.unit, m.no, m.date, m.product, m.scheme, m.agent, m.serial, m.payType, m.security, m.amount, m.cancelled,
             m.useFlag, orNull(m.bank), orNull(m.chequeNo), orNull(m.chequeDate), orNull(m.remarks), m.transferred});
}

struct General {
    const char* no;
    const char* date;
    const char* party;
    const char* scheme;
    int payType;
    double amount;
    int cancelled = 0;
    const char* bank = nullptr;
    const char* chequeNo = nullptr;
    const char* chequeDate = nullptr;
    const char* remarks = nullptr;
    const char* unit = "KTM";
};

inline void general(const plat::Db& db, const General& g)
{
    db.exec(QStringLiteral("INSERT INTO circ_genreceipt (unit_code, grec_no, grec_date, grec_party_name, "
                           "grec_scheme_code, grec_pay_type, grec_amount, grec_cancel_flag, grec_bank_code, "
                           "grec_chqddno, grec_chqdddate, grec_remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {g.unit, g.no, g.date, g.party, g.scheme, g.payType, g.amount, g.cancelled, orNull(g.bank),
             orNull(g.chequeNo), orNull(g.chequeDate), orNull(g.remarks)});
}

inline void build(const plat::Db& db)
{
    circrows::Rows rows(db);
    rows.unit(kUnit, QStringLiteral("Kottayam Unit"));
    rows.unit(QStringLiteral("TCR"), QStringLiteral("Thrissur Unit"));
    rows.unit(QStringLiteral("EKM"), QStringLiteral("Ernakulam Unit"));
    rows.unitAccess(QStringLiteral("7"), kUnit);
    rows.unitAccess(QStringLiteral("7"), QStringLiteral("TCR"));
    rows.product(QStringLiteral("DLY"), QStringLiteral("Daily"));
    rows.product(QStringLiteral("VSP"), QStringLiteral("Vesper"));
    rows.product(QStringLiteral("CLNDR"), QStringLiteral("Calendar"));
    db.exec(QStringLiteral("INSERT INTO bankmaster (bank_code, bank_name) VALUES ('B01', 'State Bank')"));
    using testenv::TestAgent;
    using testenv::TestAgentLine;
    const QString dly = QStringLiteral("DLY");
    const QString clndr = QStringLiteral("CLNDR");
    testenv::insertAgent(db, TestAgent{kUnit, QStringLiteral("S1"), QStringLiteral("Ravi"), {},
                                       {TestAgentLine{QStringLiteral("D001")},
                                        TestAgentLine{QStringLiteral("D101"), dly, QStringLiteral("CMB00005")},
                                        TestAgentLine{QStringLiteral("C001"), clndr, QStringLiteral("CMB00017")}}});
    testenv::insertAgent(db, TestAgent{kUnit, QStringLiteral("S2"), QStringLiteral("Mini"), {},
                                       {TestAgentLine{QStringLiteral("D002")},
                                        TestAgentLine{QStringLiteral("C002"), clndr, QStringLiteral("CMB00018")}}});
    testenv::insertAgent(db, TestAgent{kUnit, QStringLiteral("S3"), QStringLiteral("Nobody"), {}, {}});
    testenv::insertAgent(db, TestAgent{QStringLiteral("TCR"), QStringLiteral("S8"), QStringLiteral("Tara"), {},
                                       {TestAgentLine{QStringLiteral("D008")}}});
    testenv::insertAgent(db, TestAgent{QStringLiteral("EKM"), QStringLiteral("S9"), QStringLiteral("Other"), {},
                                       {TestAgentLine{QStringLiteral("D009")}}});

    for (const Money& m : {
             Money{"R01", "2024-03-05", "D001", "S1", "CMB00004", 0, 0, 100, "X01", 0, 0, nullptr, nullptr, nullptr, "cash rem"},
             Money{"R02", "2024-03-06", "D002", "S2", "CMB00004", 1, 0, 250.5, "X02", 0, 0, "B01", "C123", "2024-03-01", "chq"},
             Money{"R03", "2024-03-06", "D001", "S1", "CMB00004", 2, 1, 500, "X03", 0, 0, "B99", "DD9"},
             Money{"R04", "2024-03-07", "D002", "S2", "CMB00004", 3, 0, 40, "X04"},
             Money{"R05", "2024-03-08", "D001", "S1", "CMB00004", 0, 0, 60, "X05", 0, 1},
             Money{"R06", "2024-03-08", "D002", "S2", "CMB00004", 0, 0, 999, "X06", 1},
             Money{"R07", "2024-03-09", "D101", "S1", "CMB00005", 0, 0, 30, "X07"},
             Money{"R08", "2024-03-09", "D003", "S3", "CMB00004", 0, 0, 20, "X08"},
             Money{"R09", "2024-03-02", "D001", "S1", "CMB00004", 0, 0, 10},
             Money{"R10", "2024-02-28", "D001", "S1", "CMB00004", 0, 0, 77, "X10"},
             Money{"R11", "2024-03-05", "D008", "S8", "CMB00004", 0, 0, 300, "X11", 0, 0, nullptr, nullptr, nullptr, nullptr,
                   "DLY", "TCR"},
             Money{"R12", "2024-03-05", "D009", "S9", "CMB00004", 0, 0, 900, "X12", 0, 0, nullptr, nullptr, nullptr, nullptr,
                   "DLY", "EKM"},
             // Calendar receipts.
             Money{"K01", "2024-03-04", "C001", "S1", "CMB00017", 0, 0, 120, "", 0, 0, nullptr, nullptr, nullptr, "cal cash",
                   "CLNDR"},
             Money{"K02", "2024-03-05", "C001", "S1", "CMB00017", 1, 1, 80, "", 0, 0, "B01", "CC1", "2024-03-04", "cal",
                   "CLNDR"},
             Money{"K03", "2024-03-05", "C002", "S2", "CMB00018", 0, 0, 15, "", 0, 0, nullptr, nullptr, nullptr, nullptr,
                   "CLNDR"},
             Money{"K04", "2024-03-06", "C002", "S2", "CMB00017", 0, 0, 25, "", 0, 0, nullptr, nullptr, nullptr, nullptr,
                   "CLNDR"},
             Money{"K05", "2024-03-06", "C001", "S1", "CMB00017", 0, 0, 35, "", 1, 0, nullptr, nullptr, nullptr, nullptr,
                   "CLNDR"},
         })
        receipt(db, m);

    for (const Money& m : {
             Money{"P01", "2024-03-03", "D001", "S1", "CMB00004", 1, 0, 1000, "", 0, 0, "B01", "Q1", "2024-03-03", "pdc1"},
             Money{"P02", "2024-03-04", "D002", "S2", "CMB00004", 0, 1, 200, "", 0, 0, nullptr, nullptr, nullptr, "x"},
             Money{"P03", "2024-03-05", "D001", "S1", "CMB00004", 1, 0, 300, "", 0, 0, "B01", "Q3", "2024-03-05", nullptr,
                   "DLY", "KTM", 1},
             Money{"P04", "2024-03-06", "D002", "S2", "CMB00004", 2, 0, 150, "", 0, 1, "B99", "D4", "2024-03-06", "dd"},
             Money{"P05", "2024-03-06", "D002", "S2", "CMB00004", 0, 0, 50, "", 1},
             Money{"P06", "2024-03-07", "D101", "S1", "CMB00005", 1, 0, 70, "", 0, 0, "B01", "Q6", "2024-03-07"},
         })
        cheque(db, m);

    for (const auto& [code, name] : {std::pair{"S01", "Books"}, {"S02", "Exhibition"}, {"S03", "Sponsorship"},
                                     {"CMB00005", "Free Copies"}})
        db.exec(QStringLiteral("INSERT INTO circ_scheme (scheme_code, scheme_name) VALUES (?, ?)"), {code, name});
    for (const General& g : {
             General{"G01", "2024-03-02", "Anil Traders", "S01", 0, 100, 0, nullptr, nullptr, nullptr, "gift"},
             General{"G02", "2024-03-03", "Bina Stores", "S02", 1, 250.125, 0, "B01", "GC1", "2024-03-01", "fair"},
             General{"G03", "2024-03-03", "Chacko", "S01", 2, 75.5, 0, "B99", "GD1"},
             General{"G04", "2024-03-04", "Devi", "S03", 5, 10},
             General{"G05", "2024-03-04", "Eapen", "S01", 0, 999, 1},
             General{"G06", "2024-03-05", "Farah", "S99", 0, 44},
             General{"G07", "2024-03-05", "Gopi", "CMB00005", 0, 33},
             General{"G08", "2024-03-05", "Hari", "S01", 0, 500, 0, nullptr, nullptr, nullptr, nullptr, "EKM"},
         })
        general(db, g);
}

using testenv::rowsOf;

} // namespace rcpttest
