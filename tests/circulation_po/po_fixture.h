#pragma once
// A small unit for the print-order tests: Kottayam ("KTM") with two route names (the
// second, "Pala", on two routes), two vans, and agents of the daily that cover the
// cases the reports treat apart; a second unit, Ernakulam ("EKM"), for the
// consolidated print order. The report date is Thursday 7 March 2024.
//
//   agent  serial  routes/vehicle     what it shows
//   A001   S1      R1 Ettumanoor, V1  sale 25 on the 5th, +3 and -1 on the 7th (10:00, 11:00),
//                                     free and scheme base copies only, sponsored 5
//   A002   S2      R2 Pala, V2        sale 24 from the 1st (a hidden 34 on the 6th), scheme 2
//   A003   S3      R3 Pala, V9?       sale 30 and billable free 4 on the 6th, bonus box ticked,
//                                     no location, a vehicle of no master row
//   SA001  S4      R1, V2             a sundry agent, sale 5
//   A005   S5      R1, V1             disabled, sale 8
//   A006   S6      R1, no vehicle     free copies only, 3
//   A007   S7      R2                 hidden agent (use flag 1), sale 12
//   A008   S8      R1                 base 7, an amendment only on the 8th (50)
//   B001   S21     E1 Aluva (EKM)     sale 40 from the 8th
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "common/report.h"
#include "tests/support/circulation_rows.h"
#include "tests/support/test_env.h"

namespace potest {

inline const QDate kDay{2024, 3, 7};

inline void buildSmallUnit(const plat::Db& db)
{
    circrows::Rows r(db);
    r.unit(QStringLiteral("KTM"), QStringLiteral("Kottayam Unit"));
    r.unit(QStringLiteral("EKM"), QStringLiteral("Ernakulam Unit"));
    r.product(QStringLiteral("DLY"), QStringLiteral("Daily"));
    r.product(QStringLiteral("VSP"), QStringLiteral("Vesper"));

    r.route({.code = "R1", .name = "Ettumanoor"});
    r.route({.code = "R2", .name = "Pala"});
    r.route({.code = "R3", .name = "Pala"});
    r.route({.code = "E1", .name = "Aluva", .unit = "EKM"});
    r.vehicle({.code = "V1", .name = "Van One"});
    r.vehicle({.code = "V2", .name = "Van Two"});

    struct A {
        const char* serial;
        const char* code;
        const char* name;
        const char* location;
        const char* route;
        const char* vehicle;
    };
    const A agents[] = {
        {"S1", "A001", "Raman Pillai", "Kottayam", "R1", "V1"}, {"S2", "A002", "Sita", "Pala", "R2", "V2"},
        {"S3", "A003", "Gopi", nullptr, "R3", "V9"},            {"S4", "SA001", "Sundry Sales", "Office", "R1", "V2"},
        {"S5", "A005", "Closed", "Town", "R1", "V1"},           {"S6", "A006", "Devi", "Kumaranalloor", "R1", ""},
        {"S7", "A007", "Hidden", "Pala", "R2", ""},             {"S8", "A008", "Late", "Town", "R1", ""},
    };
    for (const A& a : agents)
        r.agent({.serial = a.serial, .name = a.name, .location = a.location ? a.location : "",
                 .nullLocation = a.location == nullptr});
    auto detail = [&](const char* serial, const char* scheme, int base, int bonus = 0, int disabled = 0, int useFlag = 0) {
        for (const A& a : agents)
            if (QLatin1String(a.serial) == QLatin1String(serial))
                r.detail({.serial = a.serial, .code = a.code, .scheme = scheme, .baseCopy = base, .route = a.route,
                          .vehicle = a.vehicle, .bonus = bonus, .disabled = disabled, .useFlag = useFlag});
    };
    detail("S1", "CMB00004", 20);
    detail("S1", "CMB00005", 1);
    detail("S1", "CMB00006", 2);
    detail("S2", "CMB00004", 24);
    detail("S2", "CMB00006", 0);
    detail("S3", "CMB00004", 0, 1);
    detail("S3", "CMB00016", 0, 1);
    detail("S4", "CMB00004", 0);
    detail("S5", "CMB00004", 0, 0, 1);
    detail("S6", "CMB00005", 0);
    detail("S7", "CMB00004", 0, 0, 0, 1);
    detail("S8", "CMB00004", 7);

    r.agent({.serial = "S21", .name = "Babu", .location = "Aluva", .unit = "EKM"});
    r.detail({.serial = "S21", .code = "B001", .scheme = "CMB00004", .route = "E1", .unit = "EKM"});

    auto amend = [&](const char* code, const char* agent, const char* serial, const char* scheme, QDate date,
                     int previous, int plus, int minus, QTime at = QTime(10, 0), int useFlag = 0) {
        r.amend({.code = code, .agentCode = agent, .serial = serial, .scheme = scheme, .date = date,
                 .previous = previous, .plus = plus, .minus = minus, .useFlag = useFlag, .createdTime = at});
    };
    amend("AM0001", "A001", "S1", "CMB00004", {2024, 3, 5}, 20, 5, 0);
    amend("AM0002", "A002", "S2", "CMB00004", {2024, 3, 1}, 24, 0, 0);
    amend("AM0003", "A003", "S3", "CMB00004", {2024, 3, 6}, 0, 30, 0);
    amend("AM0004", "A003", "S3", "CMB00016", {2024, 3, 6}, 0, 4, 0);
    amend("AM0005", "A006", "S6", "CMB00005", {2024, 3, 3}, 0, 3, 0);
    amend("AM0006", "A007", "S7", "CMB00004", {2024, 3, 4}, 0, 12, 0);
    amend("AM0007", "A001", "S1", "CMB00021", {2024, 3, 2}, 0, 5, 0);
    amend("AM0008", "A002", "S2", "CMB00004", {2024, 3, 6}, 24, 10, 0, QTime(10, 0), 1);
    amend("AM0009", "A001", "S1", "CMB00004", kDay, 25, 3, 0, QTime(10, 0));
    amend("AM0010", "A001", "S1", "CMB00004", kDay, 28, 0, 1, QTime(11, 0));
    amend("AM0011", "A008", "S8", "CMB00004", {2024, 3, 8}, 7, 43, 0);
    amend("AM0012", "SA001", "S4", "CMB00004", {2024, 3, 1}, 0, 5, 0);
    amend("AM0013", "A005", "S5", "CMB00004", {2024, 3, 1}, 0, 8, 0);
    amend("AM0014", "A002", "S2", "CMB00006", {2024, 3, 2}, 0, 2, 0);
    r.amend({.code = "AM0001", .agentCode = "B001", .serial = "S21", .scheme = "CMB00004", .date = {2024, 3, 8},
             .plus = 40, .unit = "EKM"});
}

/// The login scope of the reports: Kottayam, the given product, user 7 of user type 0.
inline common::ReportScope scope(const QString& product = QStringLiteral("DLY"), bool userType = false)
{
    common::ReportScope s;
    s.unitCode = QStringLiteral("KTM");
    s.unitName = QStringLiteral("Kottayam Unit");
    s.productCode = product;
    s.productName = product == QLatin1String("VSP") ? QStringLiteral("Vesper") : QStringLiteral("Daily");
    s.userId = QStringLiteral("7");
    s.userType = userType;
    return s;
}

/// A row of a sheet as the grid shows it, columns 1 to n.
inline std::vector<QString> rowText(const plat::SheetModel& s, int row, int columns)
{
    std::vector<QString> out;
    for (int c = 1; c <= columns; ++c) out.push_back(s.text(row, c));
    return out;
}

/// Compares a sheet's rows from `firstRow` with the expected cells, row by row, and
/// checks that the row after them is empty.
inline void expectRows(const plat::SheetModel& s, int firstRow, const std::vector<std::vector<QString>>& expected)
{
    const int columns = expected.empty() ? 1 : int(expected.front().size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rowText(s, firstRow + int(i), columns), expected[i]) << "row " << firstRow + int(i);
    EXPECT_EQ(rowText(s, firstRow + int(expected.size()), columns), std::vector<QString>(size_t(columns)))
        << "nothing after the last row";
}

inline QString dataFile(const QString& name)
{
    return QStringLiteral(SOTRAVA_SOURCE_DIR "/tests/circulation_po/data/") + name;
}
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The view the fill placed: the despatch list scrolled to the given top rows, one per
// record past row 15, and the print order ending on its last cell.
inline void expectViewFollowsTheFill(const common::QuietProgress& progress, const plat::SheetModel& despatch,
                                     const plat::SheetModel& printOrder, const std::vector<int>& expectedTops)
{
    std::vector<int> tops;
    for (const auto& t : progress.topRows) {
        EXPECT_EQ(t.sheet, &despatch);
        tops.push_back(t.row);
    }
    EXPECT_EQ(tops, expectedTops);
    ASSERT_FALSE(progress.activeCells.empty());
    const auto& last = progress.activeCells.back();
    EXPECT_EQ(last.sheet, &printOrder);
    EXPECT_EQ(last.row, printOrder.lastRow());
    EXPECT_EQ(last.col, printOrder.lastCol());
}

} // namespace potest
