#pragma once
// A small unit for the seven-day tests: Kottayam ("KTM"), the daily, the week of
// Monday 4 March 2024 to Thursday 7 March 2024, and user 7 allowed into the unit.
//
//   agent  serial  char  promoter   area            copies (daily, scheme choice none)
//   A001   S1      L     P1 Anil    AR1 "North"     sale 10 from the 1st, 12 from the 6th; scheme 2 from the 2nd
//   A002   S2      N     P2 Babu    AR2 "North"     sale 20 from the 5th (starts within the week)
//   A003   S3      H     none       none            sale 5 from the 1st; a hidden 50 from the 6th
//   A004   S4      LH    P1 Anil    AR3 "South"     sale 7 from the 3rd; free 3 from the 1st
//   A005   S5      L     P1 Anil    AR1             sale 9 from the 9th only (after the week)
//   A006   S6      N     P2 Babu    AR2             hidden agent, sale 8 from the 1st
#include <QDate>
#include <QString>

#include "circulation/seven_day.h"
#include "tests/circulation_po/po_fixture.h"
#include "tests/support/circulation_rows.h"
#include "tests/support/test_env.h"

namespace sevenday {

inline const QDate kFrom{2024, 3, 4};
inline const QDate kTo{2024, 3, 7};

inline void buildUnit(const plat::Db& db)
{
    circrows::Rows r(db);
    r.unit(QStringLiteral("KTM"), QStringLiteral("Kottayam Unit"));
    r.unit(QStringLiteral("EKM"), QStringLiteral("Ernakulam Unit"));
    r.product(QStringLiteral("DLY"), QStringLiteral("Daily"));
    r.product(QStringLiteral("VSP"), QStringLiteral("Vesper"));
    r.unitAccess(QStringLiteral("7"), QStringLiteral("KTM"));
    for (auto [code, name] : {std::pair{"P1", "Anil"}, {"P2", "Babu"}})
        db.exec(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, promoter_product_code) "
                               "VALUES ('KTM', ?, ?, 'DLY')"),
                {QString::fromLatin1(code), QString::fromLatin1(name)});
    for (auto [code, name] : {std::pair{"AR1", "North"}, {"AR2", "North"}, {"AR3", "South"}})
        db.exec(QStringLiteral("INSERT INTO area_master (unit_code, area_code, area_name, area_product_code) "
                               "VALUES ('KTM', ?, ?, 'DLY')"),
                {QString::fromLatin1(code), QString::fromLatin1(name)});

    struct A {
        const char* serial;
        const char* code;
        const char* name;
        const char* character;
        const char* promoter;
        const char* area;
        int useFlag;
    };
    const A agents[] = {
        {"S1", "A001", "Raman", "L", "P1", "AR1", 0}, {"S2", "A002", "Sita", "N", "P2", "AR2", 0},
        {"S3", "A003", "Gopi", "H", nullptr, nullptr, 0}, {"S4", "A004", "Devi", "LH", "P1", "AR3", 0},
        {"S5", "A005", "Late", "L", "P1", "AR1", 0},      {"S6", "A006", "Hidden", "N", "P2", "AR2", 1},
    };
    auto scheme = [&](const A& a, const char* scheme) {
        r.detail({.serial = a.serial, .code = a.code, .scheme = scheme, .useFlag = a.useFlag});
    };
    for (const A& a : agents) {
        r.agent({.serial = a.serial, .name = a.name, .location = "Town"});
        db.exec(QStringLiteral("UPDATE circ_agentmaster SET agent_character = ? WHERE agent_serialno = ?"),
                {QString::fromLatin1(a.character), QString::fromLatin1(a.serial)});
        scheme(a, "CMB00004");
    }
    scheme(agents[0], "CMB00006");
    scheme(agents[3], "CMB00005");
    for (const A& a : agents)
        db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_promoter_code = ?, agent_area = ? WHERE agent_serialno = ?"),
                {a.promoter ? QVariant(QString::fromLatin1(a.promoter)) : QVariant(),
                 a.area ? QVariant(QString::fromLatin1(a.area)) : QVariant(), QString::fromLatin1(a.serial)});

    auto amend = [&](const char* code, const char* agent, const char* serial, const char* scheme, QDate date, int total,
                     int useFlag = 0) {
        r.amend({.code = code, .agentCode = agent, .serial = serial, .scheme = scheme, .date = date, .total = total,
                 .useFlag = useFlag});
    };
    amend("AM0001", "A001", "S1", "CMB00004", {2024, 3, 1}, 10);
    amend("AM0002", "A001", "S1", "CMB00006", {2024, 3, 2}, 2);
    amend("AM0003", "A003", "S3", "CMB00004", {2024, 3, 1}, 5);
    amend("AM0004", "A004", "S4", "CMB00005", {2024, 3, 1}, 3);
    amend("AM0005", "A006", "S6", "CMB00004", {2024, 3, 1}, 8);
    amend("AM0006", "A004", "S4", "CMB00004", {2024, 3, 3}, 7);
    amend("AM0007", "A002", "S2", "CMB00004", {2024, 3, 5}, 20);
    amend("AM0008", "A001", "S1", "CMB00004", {2024, 3, 6}, 12);
    amend("AM0009", "A003", "S3", "CMB00004", {2024, 3, 6}, 50, 1);
    amend("AM0010", "A005", "S5", "CMB00004", {2024, 3, 9}, 9);
}

/// The week at Kottayam for user 7 of user type 0, no category, no character.
inline circulation::SevenDayParams params(const QString& product = QStringLiteral("DLY"))
{
    circulation::SevenDayParams p;
    p.scope.unitCode = QStringLiteral("KTM");
    p.scope.unitName = QStringLiteral("Kottayam Unit");
    p.scope.productCode = product;
    p.scope.productName = product == QLatin1String("VSP") ? QStringLiteral("Vesper") : QStringLiteral("Daily");
    p.scope.userId = QStringLiteral("7");
    p.reportUnit = QStringLiteral("KTM");
    p.from = kFrom;
    p.to = kTo;
    return p;
}

using potest::expectRows;
using potest::rowText;

} // namespace sevenday
