// The phone list over a small directory database of its own ("cug" schema, made
// once for this program): which entries show for a search (printed entries of the
// group's provider, the text anywhere in the four fields, % and _ taken literally),
// the list emptied before every load and by every key in the search box, a failing
// connection told, and the export read back from the written workbook.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "masters/frmCUGBSNL.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/support/cug_fixture.h"
#include "tests/masters_geo/geo_fixture.h"

namespace {

class PhoneList : public geo::GeoTest {
public:
    static void SetUpTestSuite() { testenv::makeCugDirectory(); }
    static void TearDownTestSuite() { testenv::dropCugDirectory(); }
    void SetUp() override
    {
        geo::GeoTest::SetUp();
        testenv::useCugDirectory();
    }
    void TearDown() override
    {
        testenv::forgetCugDirectory();
        geo::GeoTest::TearDown();
    }
    /// The names listed from row 3 down, until the first empty row.
    static QStringList names(const plat::SheetModel& sheet)
    {
        QStringList out;
        for (int r = 3; !sheet.text(r, 2).isEmpty(); ++r) out << sheet.text(r, 2);
        return out;
    }
};

} // namespace

TEST_F(PhoneList, ASearchFindsItsTextAnywhereInThePrintedEntriesOfTheProvider)
{
    const struct {
        const char* search;
        QStringList names;
    } cases[] = {
        {"", {"Babu", "Chacko", "Hari", "Anil", "Devi", "Elsa"}},  // by unit name, then name
        {"98", {"Chacko", "Hari"}},                                // inside a number
        {"  kottayam ", {"Anil", "Devi"}},                         // a unit name, trimmed, case-blind
        {"sales", {"Devi", "Elsa"}},                               // a department
        {"%", {"Devi"}},                                           // a literal per cent
        {"_", {"Elsa"}},                                           // a literal underscore
        {"Faisal", {}},                                            // not to be printed
        {"Gopi", {}},                                              // another provider
    };
    auto params = masters::PhoneListConnection();
    ASSERT_TRUE(params.has_value());
    plat::OwnConnection cug(*params);
    plat::SheetModel sheet;
    masters::SetupPhoneSheet(sheet);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(masters::FillPhoneList(cug.db(), QString::fromLatin1(c.search), sheet), c.names.size());
        EXPECT_EQ(names(sheet), c.names);
        EXPECT_EQ(sheet.lastRow(), 2 + c.names.size());
    }
    masters::FillPhoneList(cug.db(), QStringLiteral("chacko"), sheet);
    EXPECT_EQ((QStringList{sheet.text(3, 1), sheet.text(3, 2), sheet.text(3, 3), sheet.text(3, 4)}),
              (QStringList{"9847981234", "Chacko", "Editorial", "Head Office"}));
    EXPECT_TRUE(sheet.text(4, 2).isEmpty()) << "nothing left of the longer list before";
}

TEST_F(PhoneList, TheScreenLoadsOnDisplayOrEnterAndEveryKeyEmptiesTheList)
{
    frmCUGBSNL s;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("CUG List - Vodafone"));
    geo::expectControlsInside(&s);
    EXPECT_EQ(s.sheet().text(1, 1), QStringLiteral("CUG List - Vodafone"));
    EXPECT_EQ((QStringList{s.sheet().text(2, 1), s.sheet().text(2, 2), s.sheet().text(2, 3), s.sheet().text(2, 4)}),
              (QStringList{"Mobile", "Name", "Department", "Unit"}));
    EXPECT_EQ(s.sheet().frozenRows(), 2);
    EXPECT_EQ(s.sheet().colWidth(1), 3000);
    EXPECT_EQ(s.sheet().colWidth(4), 7000);
    EXPECT_TRUE(names(s.sheet()).isEmpty()) << "opening reads nothing";

    s.cmdLoad->click();
    EXPECT_EQ(names(s.sheet()).size(), 6);
    s.cmdLoad->click();
    EXPECT_EQ(names(s.sheet()).size(), 6) << "Display twice shows the same list";

    s.txtSearch->setText(QStringLiteral("9"));
    geo::key(s.txtSearch, Qt::Key_8);
    EXPECT_TRUE(names(s.sheet()).isEmpty()) << "a key empties the list";
    s.txtSearch->setText(QStringLiteral("98"));
    geo::key(s.txtSearch, Qt::Key_Return);
    EXPECT_EQ(names(s.sheet()), (QStringList{"Chacko", "Hari"}));
    EXPECT_TRUE(shown().empty());
}

TEST_F(PhoneList, AFailedConnectionIsToldAndLeavesTheListEmpty)
{
    frmCUGBSNL s;
    s.cmdLoad_Click();
    ASSERT_EQ(names(s.sheet()).size(), 6);

    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("CugName"), QStringLiteral("no_such_directory"));
    s.cmdLoad_Click();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown()[0].contains(QStringLiteral("no_such_directory"))) << shown()[0].toStdString();
    EXPECT_TRUE(names(s.sheet()).isEmpty());

    testenv::prompter().clear();
    mdlSotrava::ctx().ConnectionMode = QStringLiteral("Windows");
    s.cmdLoad_Click();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown()[0].contains(QStringLiteral("\"Windows\""))) << shown()[0].toStdString();
}

TEST_F(PhoneList, ExcelSavesTheListAsAWorkbook)
{
    auto& mw = testenv::mainWindow();
    const QString path = plat::exportFolder() + QStringLiteral("/CUG List.xlsx");
    QFile::remove(path);
    frmCUGBSNL s;
    s.txtSearch->setText(QStringLiteral("office"));
    s.cmdLoad_Click();
    mw.savePaths.push_back(path);
    s.cmdExcel->click();
    const QString strings = testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml"));
    for (const char* text : {"CUG List - Vodafone", "Mobile", "Department", "Babu", "Chacko", "Hari", "9847981234"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(strings.contains(QStringLiteral("Anil")));
    const QString sheet1 = testenv::workbookPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_EQ(sheet1.count(QRegularExpression(QStringLiteral("<row "))), 5);

    // An empty list is saved too, over the file once the question is answered Yes.
    s.txtSearch->setText(QStringLiteral("nobody"));
    s.cmdLoad_Click();
    mw.savePaths.push_back(path);
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    s.cmdExcel_Click();
    EXPECT_EQ(shown(), std::vector<QString>{"Are you sure you want to overwrite"});
    EXPECT_EQ(testenv::workbookPart(path, QStringLiteral("xl/worksheets/sheet1.xml")).count(QRegularExpression(QStringLiteral("<row "))),
              2);
    // Cancelled: nothing more is said or written.
    mw.savePaths.push_back(std::nullopt);
    s.cmdExcel_Click();
    EXPECT_EQ(shown().size(), 1u);
}
