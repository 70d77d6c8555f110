// The pieces every report stands on: the frame's private connection, the unit check, the
// date titles, the row, total and group writers and the typed opening of a screen.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "common/context.h"
#include "common/dbsettings.h"
#include "common/open_screen.h"
#include "common/report.h"
#include "common/report_dates.h"
#include "common/report_frame.h"
#include "common/report_names.h"
#include "common/report_rows.h"
#include "common/unit_access.h"
#include "platform/settings.h"
#include "tests/frames/frames_support.h"
#include "tests/support/test_env.h"

using plat::Decimal;

namespace {

// Gives the tests that read or write tables a database through db(). The date and row tests
// further down touch no table, so they are plain TESTs without this fixture.
class ReportHelpers : public testenv::DbTest {};

// ---- the private connection

struct UnitsParams {
    common::ReportScope scope;
};

// One row per unit of unitmaster, read over the connection the frame hands the fill;
// the fill notes the connection's id on the server.
class UnitsReport : public common::Report<UnitsParams> {
public:
    // The values are sheet columns counted from 1, so the test finds a unit's code at cell(5, 1).
    // Kind comes last and goes to SheetBody as the column that holds each row's kind; it gets no
    // heading and no width in setup.
    enum Col { Code = 1, Name, Kind };
    QString connectionId;

    // The body starts at row 5, below the titles and headings. That is why the test looks for the
    // first unit in row 5 and takes a GridRow of 4 or less as an empty sheet.
    UnitsReport() : Report(common::SheetBody(5, Kind)) {}
    void setup(plat::SheetModel& s, const Params& p) override
    {
        setupTitleRows(s, p.scope, 2, QStringLiteral("Units"));
        setupHeadings(s, {QStringLiteral("Code"), QStringLiteral("Name")}, {}, {1500, 4000});
    }
    int fill(const plat::Db& db, const Params&, plat::SheetModel& s, common::ProgressSink&) override
    {
        // CONNECTION_ID() answers for the connection that runs it, so it has to go through the db
        // passed in. Asked over any other connection it would say nothing about where the fill
        // reads.
        connectionId = db.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
        common::RowWriter<Col> rows(s, body());
        for (const plat::Row& r : db.query(QStringLiteral("SELECT unit_code, unit_name FROM unitmaster ORDER BY unit_code"))) {
            // next() moves to a new row and gives it its kind; the two text() calls then write
            // into that row, so next() has to come first for each unit.
            rows.next(common::kinds::kDetail);
            rows.text(Code, r.text(0));
            rows.text(Name, r.text(1));
        }
        // The last row written, which the screen shows as GridRow: 5 for one unit. With no units
        // the writer still stands one row above the body, at 4.
        return rows.row();
    }
    bool prints() const override { return false; }
};

class UnitsScreen : public common::ReportScreen<UnitsReport> {
public:
    // options() is evaluated as an argument of the base constructor, before the screen itself
    // exists, so it has to be static and may not use any member.
    UnitsScreen() : ReportScreen(QStringLiteral("Units"), options()) { SetupReportGrid(); }

private:
    static common::ReportFrameOptions options()
    {
        common::ReportFrameOptions o;
        o.privateConnection = true;
        return o;
    }
    Params parameters() const override { return {scope()}; }
};

// Runs one screen through three stages that build on each other: a show over the private
// connection, an export of the sheet just filled, and a second show that is refused and must clear
// what the first one left.
TEST_F(ReportHelpers, AReportReadsOverThePrivateConnectionOfItsFrame)
{
    framestest::loginForReports();
    // Written over the fixture's connection but read by the fill over another one, so the row has
    // to be committed before the show or the fill would not see it.
    db().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority) VALUES ('KTM', 'Kottayam', 1)"));
    // These settings lead the second connection to the same test server and database as db().
    // Without them the private connection could not find the KTM row.
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("SharedUser"), QStringLiteral("root"));
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Socket"), qEnvironmentVariable("SOTRAVA_TEST_SOCKET"));
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), testenv::databaseName());
    auto& c = mdlSotrava::ctx();
    c.ConnectionMode = QStringLiteral("Linux");
    c.ServerAddress = QStringLiteral("127.0.0.1");
    // Taken while the fixture's connection is open, and that connection stays open during the
    // fill. The server gives no two open connections the same id, so a different id in the report
    // proves a separate connection.
    const QString shared = db().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();

    UnitsScreen s;
    s.CmShow_Click();
    EXPECT_EQ(s.cell(5, 1), QStringLiteral("KTM"));
    EXPECT_EQ(s.GridRow, 5);
    EXPECT_FALSE(s.report.connectionId.isEmpty());
    EXPECT_NE(s.report.connectionId, shared) << "the fill reads over a connection of its own";
    EXPECT_FALSE(s.privateConnectionOpen()) << "closed once the fill ends";
    // Compares addresses, not contents: with the private connection closed, fillDb() has to be the
    // very object db() returns.
    EXPECT_EQ(&s.fillDb(), &s.db());

    // Export through the frame: its proposed name and its gate.
    const QString path = testenv::tempFolder() + QStringLiteral("/units.xlsx");
    // A workbook left from an earlier run would let the check below pass without an export, so it
    // goes first.
    QFile::remove(path);
    testenv::mainWindow().savePaths.push_back(path);
    s.CmExport_Click();
    // An .xlsx file is a zip archive whose cell texts usually sit in this shared strings part, so
    // the unit's name can be looked for without reading the sheet's own XML.
    EXPECT_TRUE(testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("Kottayam")));

    // A mode that names no server: refused in the program's words, the sheet empty, and
    // Export answers that nothing is there.
    testenv::prompter().clear();
    c.ConnectionMode = QStringLiteral("Windows");
    s.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), common::noSecondServerText(QStringLiteral("Windows")));
    // Row 5 held KTM after the first show, so an empty cell here proves that the refused show
    // cleared the old rows instead of leaving them on view.
    EXPECT_EQ(s.cell(5, 1), QString());
    EXPECT_LE(s.GridRow, 4);
    s.CmExport_Click();
    EXPECT_EQ(testenv::prompter().last(), common::ReportFrame::kNoDetails);

    // The mode and the database name live in program-wide state, not in the screen, so they are
    // emptied for whatever test runs next.
    c.ConnectionMode.clear();
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), QString());
}

// ---- the unit check and the date titles

TEST_F(ReportHelpers, MayWorkInOnlyTheUnitsOfUnitAccess)
{
    // The only access row, and no unitmaster row goes with it: MayWorkIn decides from unitaccess
    // alone. A user such as "x" or "" is no number and simply gets false.
    db().exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (12, 'KTM')"));
    struct Case {
        QString user, unit;
        bool may;
    } cases[] = {
        {"12", "KTM", true}, {" 12 ", "KTM  ", true}, {"12", "ktm", true},  // blanks and case as the server compares
        {"12", "TVM", false}, {"13", "KTM", false}, {"12", "", false},    {"x", "KTM", false}, {"", "KTM", false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(common::MayWorkIn(db(), k.user, k.unit), k.may) << k.user.toStdString() << "/" << k.unit.toStdString();
}

// The user's units (the circulation's, by priority) and the units the user may work in
// (every unitaccess row), as lists, as checks and as conditions of a statement: each
// form gives the same set.
TEST_F(ReportHelpers, TheUsersUnitsInEveryForm)
{
    // OLD belongs to another application (unit_app_circ 1); GHO has a unitaccess row and
    // no unitmaster row.
    struct Unit {
        // A null name marks a unit that gets no unitmaster row. GHO is the one such unit, so its
        // priority and application are never stored.
        const char *code, *name;
        int priority, application, user;
    } const units[] = {{"ZET", "Zetland", 2, 0, 7},   {"KNR", "Kannur", 1, 0, 7},       {"OLD", "Old Press", 0, 1, 7},
                       {"TVM", "Trivandrum", 3, 0, 8}, {"ALP", "Alappuzha", 2, 0, 7}, {"GHO", nullptr, 0, 0, 7}};
    for (const Unit& u : units) {
        if (u.name)
            db().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority, unit_app_circ) "
                                     "VALUES (?, ?, ?, ?)"),
                      {u.code, u.name, u.priority, u.application});
        db().exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (?, ?)"), {u.user, u.code});
    }
    using common::UserUnit;
    // KNR has priority 1, while ALP and ZET share 2. ZET is inserted before ALP yet expected after
    // it, so the order of insertion does not settle a tie.
    EXPECT_EQ(common::UserUnits(db(), QStringLiteral(" 7 ")),
              (QList<UserUnit>{{"KNR", "Kannur"}, {"ALP", "Alappuzha"}, {"ZET", "Zetland"}}));
    EXPECT_EQ(common::UserUnits(db(), QStringLiteral("8")), (QList<UserUnit>{{"TVM", "Trivandrum"}}));
    EXPECT_TRUE(common::UserUnits(db(), QStringLiteral("x")).isEmpty());
    // Every unit of the rows, whatever its application, by priority; the unit without
    // a master row last.
    EXPECT_EQ(common::AccessUnits(db(), QStringLiteral("7")),
              (QStringList{"OLD", "KNR", "ALP", "ZET", "GHO"}));
    EXPECT_TRUE(common::AccessUnits(db(), QStringLiteral("x")).isEmpty());

    // The units of unitmaster a condition keeps, by code.
    auto kept = [this](auto condition, const QString& user) {
        // Placeholders are filled by position. The condition has to append its values after HQO,
        // in the order its text stands in the statement; put in front, the user would land in the
        // placeholder meant for the unit code.
        QVariantList binds{QStringLiteral("HQO")};  // a value bound before the condition's
        const QString sql = QStringLiteral("SELECT m.unit_code FROM unitmaster m WHERE m.unit_code <> ? AND ") +
                            condition(QStringLiteral("m.unit_code"), user, binds) +
                            QStringLiteral(" ORDER BY m.unit_code");
        QStringList out;
        for (const plat::Row& r : db().query(sql, binds)) out << r.text(0);
        return out;
    };
    EXPECT_EQ(kept(common::UserUnitCondition, QStringLiteral("7")), (QStringList{"ALP", "KNR", "ZET"}));
    EXPECT_EQ(kept(common::UnitAccessCondition, QStringLiteral("7")), (QStringList{"ALP", "KNR", "OLD", "ZET"}));
    // For a user that is no number the condition must still be valid SQL that keeps no row. An
    // empty condition would break the statement, and one that is always true would show every
    // unit.
    EXPECT_TRUE(kept(common::UserUnitCondition, QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(kept(common::UnitAccessCondition, QStringLiteral("x")).isEmpty());

    struct Case {
        QString user, unit;
        // The two answers differ for OLD and GHO. MayWorkIn needs just the unitaccess row;
        // IsUserUnit also needs a unitmaster row of the circulation application, which OLD has for
        // another application and GHO lacks.
        bool userUnit, mayWorkIn;
    } cases[] = {
        {"7", "KNR", true, true},    {" 7 ", " knr ", true, true}, {"7", "OLD", false, true},  // another application's
        {"7", "GHO", false, true},   {"7", "TVM", false, false},   {"8", "TVM", true, true},
        {"7", "", false, false},     {"x", "KNR", false, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(common::IsUserUnit(db(), k.user, k.unit), k.userUnit) << k.user.toStdString() << "/" << k.unit.toStdString();
        EXPECT_EQ(common::MayWorkIn(db(), k.user, k.unit), k.mayWorkIn) << k.user.toStdString() << "/" << k.unit.toStdString();
    }
}

TEST(ReportDates, TitlesAndTheReversedRange)
{
    const QDate d1(2007, 1, 5), d2(2007, 1, 31);
    EXPECT_EQ(common::rangeTitle(QStringLiteral("Cash Book"), d1, d1), QStringLiteral("Cash Book on 05-Jan-2007"));
    EXPECT_EQ(common::rangeTitle(QStringLiteral("Cash Book"), d1, d2),
              QStringLiteral("Cash Book from 05-Jan-2007 to 31-Jan-2007"));
    // Equal dates make a valid range of one day; a range is refused once its end lies before its
    // start.
    EXPECT_NO_THROW(common::refuseReversedDates(d1, d1));
    try {
        // From 31 January to 5 January is reversed. The third argument names the field at fault
        // and comes back in the refusal as "to".
        common::refuseReversedDates(d2, d1, common::fields::kTo);
        FAIL() << "a reversed range is refused";
    } catch (const common::ReportRefused& r) {
        EXPECT_EQ(r.refusal().text, common::kToBeforeFrom);
        EXPECT_EQ(r.refusal().field, QStringLiteral("to"));
    }
}

TEST(ReportDates, TimeTakenCountsItsHoursPastADayAndMonthsByName)
{
    // Part seconds are dropped, so 59,999 ms gives 00:00:59. Hours are not wrapped at 24: 25 *
    // 3600 + 2 * 60 + 3 is 90,123 seconds and reads 25:02:03, and a hundred hours take three
    // digits.
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},         {59'999, "00:00:59"},          {3'661'000, "01:01:01"},
        {86'399'000, "23:59:59"}, {(25 * 3600 + 2 * 60 + 3) * 1000LL, "25:02:03"}, {100 * 3600 * 1000LL, "100:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::elapsedText(c.ms), QLatin1String(c.text)) << c.ms;
        EXPECT_EQ(common::timeTakenText(c.ms), QStringLiteral("Time taken to Finish Job - ") + QLatin1String(c.text));
        EXPECT_EQ(common::timeTakenText(c.ms, QStringLiteral("Time taken to finish Report - ")),
                  QStringLiteral("Time taken to finish Report - ") + QLatin1String(c.text));
    }
    EXPECT_EQ(common::monthName(QDate(2007, 1, 31)), QStringLiteral("January"));
    EXPECT_EQ(common::monthName(QDate(2008, 9, 1)), QStringLiteral("September"));
}

// ---- the row, total and group writers

enum class Col { Code = 1, Name, Copies, Amount, Kind };
using RowColumn = common::Column<Col>;
// The copies' totals written as their text, the amounts' as numbers; both sub totalled.
constexpr common::ColumnTable<Col, Col::Kind> kRowColumns{{
    RowColumn(Col::Code, "Code", 1000),
    RowColumn(Col::Name, "Name", 1000),
    RowColumn(Col::Copies, "Copies", 1000).totals(common::Adds::Every).subTotal(Col::Copies).totalsAsText(),
    RowColumn(Col::Amount, "Amount", 1000).totals(common::Adds::Every).subTotal(Col::Amount),
    RowColumn(Col::Kind, common::kUnwritten, 0),
}};

// The body starts at row 6, so the rows fall as follows: P1's heading 6, A1 7, A2 8, its sub total
// 9, P2's heading 10, A3 11, its sub total 12, the blank row 13 and the grand total 14. The style
// checks on rows 7 and 9 rely on this.
TEST(ReportRows, RowsTotalsAndGroupsByTheColumnEnum)
{
    plat::SheetModel s;
    s.setLastCol(4);
    const common::SheetBody body(6, 5);
    common::RowWriter<Col> rows(s, body, kRowColumns,
                                {{common::kinds::kDetail, common::RowLook::figures(Col::Name, Col::Amount)
                                                              .withFormat(Col::Copies, common::formats::kWhole)},
                                 {common::kinds::kSubTotal, common::RowLook::figures(Col::Name, Col::Amount, true)
                                                                .withFormat(Col::Copies, common::formats::kWhole)}});
    EXPECT_TRUE(rows.empty());
    // Before the first next() the writer stands on the row above the body, 6 - 1 = 5.
    EXPECT_EQ(rows.row(), 5);

    struct Line {
        QString promoter, code;
        int copies;
        const char* amount;
    } lines[] = {{"P1", "A1", 3, "10.50"}, {"P1", "A2", 2, "4.25"}, {"P2", "A3", 7, "1.00"}};
    // Both callbacks write through the same writer as the detail lines, so headings and sub totals
    // take their place in the running order of rows. The close callback writes the sums gathered
    // since the previous sub total: 3 + 2 = 5 copies for P1, then 7 for P2.
    common::Groups<Col> groups(
        rows, {.heading =
                   [](common::RowWriter<Col>& w, const QString& key) {
                       w.next(common::kinds::kName);
                       w.text(Col::Code, key);
                   },
               .close = [](common::RowWriter<Col>& w, const QString&, bool) {
                   w.subTotal(common::kinds::kSubTotal, Col::Code, QStringLiteral("Sub Total"));
               }});
    for (const Line& l : lines) {
        // Has to come before next(): when the promoter changes, at() first closes the old group
        // with its sub total and then writes the new heading. Called after next(), those rows
        // would land below the new group's first line.
        groups.at(l.promoter);
        rows.next(common::kinds::kDetail);
        rows.set(Col::Code, l.code);
        rows.set(Col::Copies, static_cast<long long>(l.copies));
        rows.set(Col::Amount, *Decimal::parse(QString::fromLatin1(l.amount)));
    }
    // No further key arrives to end P2's group, so it is closed by hand, and before the grand
    // total so that its sub total stands above it.
    groups.close();
    rows.blank(common::kinds::kDetail);
    const int last = rows.total(common::kinds::kGrandTotal, Col::Code, QStringLiteral("Grand Total"));

    QStringList got;
    // Column 2 is left out because no row writes a name. Column 5 holds the kind, which shows
    // which sort of row each line is.
    for (int r = 6; r <= last; ++r)
        got << QStringList{s.text(r, 1), s.text(r, 3), s.text(r, 4), s.text(r, 5)}.join(u'|');
    EXPECT_EQ(got, (QStringList{"P1|||edname", "A1|3|10.50|det", "A2|2|4.25|det", "Sub Total|5|14.75|subtot",
                                "P2|||edname", "A3|7|1.00|det", "Sub Total|7|1.00|subtot", "|||det",
                                "Grand Total|12|15.75|gtot"}));
    EXPECT_FALSE(s.isNumber(last, 3)) << "copies written as text";
    EXPECT_TRUE(s.isNumber(last, 4));
    EXPECT_TRUE(s.style(9, 4).bold) << "the sub total's look";
    EXPECT_FALSE(s.style(7, 4).bold);
    EXPECT_EQ(s.style(7, 4).halign, plat::HAlign::Right);
    EXPECT_EQ(s.style(7, 2).halign, plat::HAlign::Left);
    // The sum stays readable after the total row is written: 10.50 + 4.25 + 1.00 = 15.75.
    EXPECT_EQ(rows.grandSum(Col::Amount), *Decimal::parse(u"15.75"));
}

// The empty start key counts as the current group, so at() with the same key opens it without a
// heading and answers false. "B" then closes it and writes the one heading expected.
TEST(ReportRows, AStartKeyOpensItsGroupWithoutHeading)
{
    plat::SheetModel s;
    s.setLastCol(4);
    common::RowWriter<Col> rows(s, common::SheetBody(6, 5));
    int headings = 0, closes = 0;
    common::Groups<Col> groups(rows,
                               {.heading = [&](common::RowWriter<Col>&, const QString&) { ++headings; },
                                .close = [&](common::RowWriter<Col>&, const QString&, bool last) {
                                    // A close on a change of key adds 1 and the final close adds
                                    // 10, so the sum tells both kinds apart: 11 means exactly one
                                    // of each.
                                    closes += last ? 10 : 1;
                                }},
                               QString());
    groups.close();
    EXPECT_EQ(closes, 0) << "nothing open yet";
    EXPECT_FALSE(groups.at(QString()));  // a first group without a name: no heading
    EXPECT_TRUE(groups.at(QStringLiteral("B")));
    groups.close();
    EXPECT_EQ(headings, 1);
    EXPECT_EQ(closes, 11) << "the change closes the first group, close() the last";
}

// ---- one way to open another screen

class Probe : public QLabel {
public:
    int made = 0;
};

TEST_F(ReportHelpers, OpenScreenFindsOrOpensTheTypedScreen)
{
    auto& mw = testenv::mainWindow();
    // QPointer turns null by itself when its widget is deleted, which lets the test check further
    // down that the screen is really gone.
    QPointer<Probe> p = common::OpenScreen<Probe>(QStringLiteral("probe"));
    ASSERT_TRUE(p);
    EXPECT_EQ(mw.children.back(), p.data());
    // A screen that cannot be made gives none.
    EXPECT_FALSE(common::OpenScreen<QLineEdit>(QStringLiteral("other"), common::ScreenCopy::Reuse,
                                               []() -> QLineEdit* { return nullptr; }));
    // A maker may hand back the screen it holds.
    Probe* held = p.data();
    // The key "probe" is already open, so whether the screen is found or the maker is asked, the
    // same object has to come back and no second one be made.
    EXPECT_EQ(common::OpenScreen<Probe>(QStringLiteral("probe"), common::ScreenCopy::Reuse, [held] { return held; }),
              held);
    // From here held points at a deleted widget and may not be used; p has become null.
    delete held;
    EXPECT_FALSE(p);
    // Without a main window the screen is made and shown on its own.
    plat::setMainWindow(nullptr);
    QPointer<Probe> alone = common::OpenScreen<Probe>(QStringLiteral("probe"));
    ASSERT_TRUE(alone);
    EXPECT_TRUE(alone->isVisible());
    // With no main window to hold it the screen belongs to the test, which has to delete it.
    delete alone.data();
    // The main window is program-wide, so it is put back for the tests that follow.
    plat::setMainWindow(&mw);
}

} // namespace
