#pragma once
// A small unit for the print order analysis chart and the monthly sale confirmation:
// Kottayam ("KTM") in March 2024, user 7 allowed into Kottayam and Ernakulam ("EKM"),
// not into Trivandrum ("TVM").
//
//   agent  inspector      promoter   what it shows
//   A001   I1 North       P2 Zeta    sale 10, scheme 2 and free 5 from the 1st; sale 15 on the
//                                    5th, then a sale 12 back-dated to the 4th with a higher
//                                    code (it wins from the 4th on): 12, 12, 12, 14, 14 ...
//   A002   I1 North       P1 Alpha   sale 20 from the 1st; 25 from the 3rd, saved by a user
//                                    who hides it (use flag 1)
//   A003   I2 North       P1 Alpha   sale 8 from the 6th (starts in the period)
//   A004   I3 South       none       sale 0 from the 1st
//   A005   I3 South       P1 Alpha   a hidden agent (use flag 1), sale 7 from the 1st
//   A006   I1 North                  sale 9 from the 20th only
//   A007   I1 North                  free copies only
//   V001   (Vesper)                  sale 30 and free 3 from the 1st
//   B001   I9 East (EKM)             sale 40 from the 1st
#include <QDate>

#include "tests/circulation_mis/mis_fixture.h"

namespace saletest {

inline QDate day(int d) { return QDate(2024, 3, d); }

inline void buildUnit(const plat::Db& db)
{
    mistest::Rows r(db);
    r.unit(QStringLiteral("KTM"), QStringLiteral("Kottayam Unit"));
    r.unit(QStringLiteral("EKM"), QStringLiteral("Ernakulam Unit"));
    r.unit(QStringLiteral("TVM"), QStringLiteral("Trivandrum Unit"));
    r.product(QStringLiteral("DLY"), QStringLiteral("Daily"));
    r.product(QStringLiteral("VSP"), QStringLiteral("Vesper"));
    r.unitAccess(QStringLiteral("7"), QStringLiteral("KTM"));
    r.unitAccess(QStringLiteral("7"), QStringLiteral("EKM"));
    r.inspector(QStringLiteral("I1"), QStringLiteral("North"));
    r.inspector(QStringLiteral("I2"), QStringLiteral("North"));
    r.inspector(QStringLiteral("I3"), QStringLiteral("South"));
    r.inspector(QStringLiteral("I9"), QStringLiteral("East"), QStringLiteral("EKM"));
    r.promoter(QStringLiteral("P1"), QStringLiteral("Alpha"));
    r.promoter(QStringLiteral("P2"), QStringLiteral("Zeta"));

    struct A {
        const char* serial;
        const char* code;
        const char* name;
        const char* inspector;
        const char* promoter;
    };
    const A agents[] = {
        {"S1", "A001", "Raman", "I1", "P2"}, {"S2", "A002", "Sita", "I1", "P1"}, {"S3", "A003", "Gopi", "I2", "P1"},
        {"S4", "A004", "Devi", "I3", ""},    {"S5", "A005", "Hidden", "I3", "P1"}, {"S6", "A006", "Late", "I1", ""},
        {"S7", "A007", "Free Only", "I1", ""},
    };
    for (const A& a : agents) r.agent({.serial = a.serial, .name = a.name, .location = QStringLiteral("Town")});
    auto detail = [&](const char* serial, const char* code, const char* scheme, int useFlag = 0,
                      const QString& product = QStringLiteral("DLY")) {
        r.detail({.serial = serial, .code = code, .scheme = scheme, .product = product, .useFlag = useFlag});
    };
    detail("S1", "A001", "CMB00004");
    detail("S1", "A001", "CMB00005");
    detail("S1", "A001", "CMB00006");
    detail("S2", "A002", "CMB00004");
    detail("S3", "A003", "CMB00004");
    detail("S4", "A004", "CMB00004");
    detail("S5", "A005", "CMB00004", 1);
    detail("S6", "A006", "CMB00004");
    detail("S7", "A007", "CMB00005");
    for (const A& a : agents)
        r.setDetail(QLatin1String(a.code), QStringLiteral("agent_inspector_code = ?, agent_promoter_code = ?"),
                    {QLatin1String(a.inspector), QString::fromLatin1(a.promoter)});

    auto amend = [&](const char* code, const char* agent, const char* serial, const char* scheme, int d, int total,
                     int useFlag = 0) {
        r.amend({.code = code, .agentCode = agent, .serial = serial, .scheme = scheme, .date = day(d), .plus = total,
                 .useFlag = useFlag});
    };
    amend("AM0001", "A001", "S1", "CMB00004", 1, 10);
    amend("AM0002", "A001", "S1", "CMB00006", 1, 2);
    amend("AM0003", "A001", "S1", "CMB00005", 1, 5);
    amend("AM0004", "A001", "S1", "CMB00004", 5, 15);
    amend("AM0005", "A002", "S2", "CMB00004", 1, 20);
    amend("AM0006", "A002", "S2", "CMB00004", 3, 25, 1);
    amend("AM0007", "A003", "S3", "CMB00004", 6, 8);
    amend("AM0008", "A004", "S4", "CMB00004", 1, 0);
    amend("AM0009", "A001", "S1", "CMB00004", 4, 12);
    amend("AM0010", "A005", "S5", "CMB00004", 1, 7);
    amend("AM0011", "A006", "S6", "CMB00004", 20, 9);
    amend("AM0012", "A007", "S7", "CMB00005", 1, 6);

    // The Vesper paper in Kottayam.
    r.agent({.serial = "S11", .name = "Vesper Agent", .location = "Town"});
    detail("S11", "V001", "CMB00001", 0, QStringLiteral("VSP"));
    detail("S11", "V001", "CMB00002", 0, QStringLiteral("VSP"));
    r.amend({.code = "VA0001", .agentCode = "V001", .serial = "S11", .scheme = "CMB00001", .date = day(1), .plus = 30,
             .product = "VSP"});
    r.amend({.code = "VA0002", .agentCode = "V001", .serial = "S11", .scheme = "CMB00002", .date = day(1), .plus = 3,
             .product = "VSP"});

    // Ernakulam.
    r.agent({.serial = "S21", .name = "Babu", .location = "Aluva", .unit = "EKM"});
    r.detail({.serial = "S21", .code = "B001", .scheme = "CMB00004", .unit = "EKM"});
    r.setDetail(QStringLiteral("B001"), QStringLiteral("agent_inspector_code = ?"), {QStringLiteral("I9")});
    r.amend({.code = "AM0001", .agentCode = "B001", .serial = "S21", .scheme = "CMB00004", .date = day(1), .plus = 40,
             .unit = "EKM"});
}

inline QString dataFile(const QString& name)
{
    return QStringLiteral(SOTRAVA_SOURCE_DIR "/tests/circulation_sale/data/") + name;
}

} // namespace saletest
