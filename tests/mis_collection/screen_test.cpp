// The request screen's own rules, on the screen without showing it: the period pick
// with its From and Till Date, the limit of a Till Date the user sets, the options that
// reset each other, the category and the two ticks; Show by promoter on the screen; a
// Show refused without a period and the Export after it on the chart, the chart II and
// the summary; the period box typed or from its list on each collection screen; their
// headings and captions; the summary's opening and its first data row in view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "common/context.h"
#include "mis/collection/collection_analysis_screen.h"
#include "mis/collection/collection_target_screen.h"
#include "mis/collection/collection_first_daily_screen.h"
#include "tests/mis_collection/collection_fixture.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

using mis::frmrptDlyCollectionAlanysisVSP;

namespace {

class CollectionScreen : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        colltest::build(db());
        db().exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('VDLY', 'Second Daily'), "
                                 "('WKLY', 'Weekly')"));
        login(QStringLiteral("DLY"));
    }
    static void login(const QString& product)
    {
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("KTM");
        c.StartupUnitCode = QStringLiteral("KTM");
        c.CurrentProductCode = product;
        c.CurrentSchemeCode = product == QLatin1String("VSP") ? QStringLiteral("CMB00001") : QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUserType = false;
    }
};

TEST_F(CollectionScreen, PeriodPickAndTillDate)
{
    struct Case {
        const char* what;
        QString product;
        QString lastDay, text;
        QDate today;
        QDate from, to, till;
    };
    const std::vector<Case> cases = {
        {"a January bill chosen on 29 February of a leap year", "DLY", "2024-01-31", "01-Jan-2024 To 31-Jan-2024",
         {2024, 2, 29}, {2024, 1, 1}, {2024, 1, 31}, {2024, 2, 29}},
        {"the same chosen on 15 April", "DLY", "2024-01-31", "01-Jan-2024 To 31-Jan-2024", {2024, 4, 15},
         {2024, 1, 1}, {2024, 1, 31}, {2024, 2, 29}},
        {"the same chosen on 10 February: today", "DLY", "2024-01-31", "01-Jan-2024 To 31-Jan-2024", {2024, 2, 10},
         {2024, 1, 1}, {2024, 1, 31}, {2024, 2, 10}},
        {"April chosen on 30 May", "DLY", "2024-04-30", "01-Apr-2024 To 30-Apr-2024", {2024, 5, 30}, {2024, 4, 1},
         {2024, 4, 30}, {2024, 5, 31}},
        {"April chosen on 29 May", "DLY", "2024-04-30", "01-Apr-2024 To 30-Apr-2024", {2024, 5, 29}, {2024, 4, 1},
         {2024, 4, 30}, {2024, 5, 29}},
        {"December across the year", "DLY", "2023-12-31", "01-Dec-2023 To 31-Dec-2023", {2024, 3, 1},
         {2023, 12, 1}, {2023, 12, 31}, {2024, 1, 31}},
        {"a Vesper week: From from the text, a week after", "VSP", "2024-03-07", "01-Mar-2024 To 07-Mar-2024",
         {2024, 5, 1}, {2024, 3, 1}, {2024, 3, 7}, {2024, 3, 14}},
        {"a week of the second daily: From from the text", "VDLY", "2024-03-10", "04-Mar-2024 To 10-Mar-2024",
         {2024, 5, 1}, {2024, 3, 4}, {2024, 3, 10}, {2024, 3, 17}},
        {"the Malayalam weekly: the 1st of the month", "WKLY", "2024-03-10", "04-Mar-2024 To 10-Mar-2024",
         {2024, 5, 1}, {2024, 3, 1}, {2024, 3, 10}, {2024, 3, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        login(c.product);
        frmrptDlyCollectionAlanysisVSP screen;
        screen.clock = [&] { return c.today; };
        screen.Period->take(PickedRow{{c.lastDay, c.text}});
        EXPECT_EQ(screen.TxPeriod->text(), c.text);
        EXPECT_EQ(screen.DTFrom->date(), c.from);
        EXPECT_EQ(screen.DTTo->date(), c.to);
        EXPECT_EQ(screen.DTDate->date(), c.till);
        // A close of the list without a pick changes nothing.
        screen.DTDate->setDate(c.till.addDays(-1));
        screen.Period->take(std::nullopt);
        EXPECT_EQ(screen.DTDate->date(), c.till.addDays(-1));
        EXPECT_EQ(screen.TxPeriod->text(), c.text);
    }

    // A Till Date the user sets stays within the month after the period's month, also
    // across a year end; without a period it stays as set.
    login(QStringLiteral("DLY"));
    frmrptDlyCollectionAlanysisVSP screen;
    screen.DTDate->setDate({2030, 6, 30});
    EXPECT_EQ(screen.DTDate->date(), QDate(2030, 6, 30));
    screen.clock = [] { return QDate(2024, 1, 5); };
    screen.Period->take(PickedRow{{"2023-12-31", "01-Dec-2023 To 31-Dec-2023"}});
    EXPECT_EQ(screen.DTDate->date(), QDate(2024, 1, 5));
    for (const auto& [typed, held] : std::vector<std::pair<QDate, QDate>>{{{2024, 2, 15}, {2024, 1, 31}},
                                                                          {{2024, 1, 20}, {2024, 1, 20}},
                                                                          {{2024, 2, 1}, {2024, 1, 31}}}) {
        screen.DTDate->setDate(typed);
        EXPECT_EQ(screen.DTDate->date(), held);
    }
}

TEST_F(CollectionScreen, OptionsCategoryAndTicks)
{
    frmrptDlyCollectionAlanysisVSP screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Collection Analysis Chart"));
    EXPECT_EQ(screen.TxUnitCode->text(), QStringLiteral("KTM"));
    EXPECT_EQ(screen.TxUnitName->text(), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(screen.cell(2, 1), QString());  // laid out before the unit boxes were filled
    EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Outstanding Report "));
    EXPECT_EQ(screen.TxNB->text(), QStringLiteral("0.00"));
    EXPECT_EQ(screen.TxCB->text(), QStringLiteral("0.00"));
    EXPECT_EQ(screen.CbCategory->count(), 3);
    EXPECT_EQ(screen.CbCategory->currentIndex(), -1);

    // Each option resets the other's amount, and one stays set.
    screen.TxNB->setText(QStringLiteral("100.00"));
    testenv::click(screen.ChCB);
    EXPECT_EQ(screen.TxNB->text(), QStringLiteral("0.00"));
    screen.TxCB->setText(QStringLiteral("500"));
    testenv::click(screen.ChNB);
    EXPECT_EQ(screen.TxCB->text(), QStringLiteral("0.00"));
    testenv::click(screen.ChNB);
    EXPECT_TRUE(screen.ChNB->isChecked());
    EXPECT_FALSE(screen.ChCB->isChecked());

    // Ticking one clears the other; both may be clear.
    screen.ChkActive->setChecked(true);
    screen.ChkInactive->setChecked(true);
    EXPECT_FALSE(screen.ChkActive->isChecked());
    screen.ChkActive->setChecked(true);
    EXPECT_FALSE(screen.ChkInactive->isChecked());
    screen.ChkActive->setChecked(false);
    EXPECT_FALSE(screen.ChkInactive->isChecked());

    // Another category empties the member; Delete leaves none chosen.
    screen.CbCategory->setCurrentIndex(0);
    screen.TxCategoryCode->setText(QStringLiteral("P1"));
    screen.TxCategoryName->setText(QStringLiteral("  ZONE A"));
    screen.CbCategory->setCurrentIndex(1);
    EXPECT_EQ(screen.TxCategoryCode->text(), QString());
    EXPECT_EQ(screen.TxCategoryName->text(), QString());
    testenv::pressKey(&screen, screen.CbCategory, Qt::Key_Delete);
    EXPECT_EQ(screen.CbCategory->currentIndex(), -1);

}

TEST_F(CollectionScreen, ShowByPromoterAndWithoutPeriod)
{
    testenv::prompter().clear();
    // Two windows, each with its own request: a March bill by promoter in one, nothing
    // in the other.
    frmrptDlyCollectionAlanysisVSP first, second;
    first.clock = [] { return QDate(2024, 4, 15); };
    first.Period->take(PickedRow{{"2024-03-31", colltest::kPeriod}});
    EXPECT_EQ(first.DTDate->date(), colltest::kTill);
    first.CbCategory->setCurrentIndex(0);
    first.CmShow_Click();
    EXPECT_EQ(first.GridRow, 22);
    EXPECT_EQ(first.cell(3, 1), QStringLiteral("Promoterwise Outstanding Report of April as on 15-Apr-2024"));
    EXPECT_EQ(first.cell(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(first.cell(21, 1), QStringLiteral("Grand Total"));
    EXPECT_EQ(second.cell(6, 1), QString());
    mis::CollectionAnalysisParams shown;
    shown.request.unitCode = QStringLiteral("KTM");
    shown.request.from = colltest::kFrom;
    EXPECT_EQ(first.report.exportFileName(first.caption(), shown),
              QStringLiteral("Collection Analysis Chart KTM 01-Mar-2024"));
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();

    // Without a period: the refusal, the title kept (Export: AShowWithoutPeriod).
    second.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please Select the billing period.   "));
    EXPECT_EQ(second.cell(3, 1), QStringLiteral("Outstanding Report of ") +
                                     QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("MMMM")) +
                                     QStringLiteral(" upto ") + plat::shortDate(QDate::currentDate()));
}

/// The collection screens of the MIS menu, each opened afresh.
struct CollectionScreenKind {
    const char* name;
    std::function<common::ReportFrame*()> open;
};
const CollectionScreenKind kChart{"the chart", [] { return new mis::frmrptDlyCollectionAlanysisVSP; }};
const CollectionScreenKind kChartII{"the chart II", [] { return new mis::frmrptDlyCollectionAlanysisVSPII; }};
const CollectionScreenKind kSummary{"the summary", [] { return new mis::frmrptDlyCollectionAlanysisVSPSummary; }};

TEST_F(CollectionScreen, AShowWithoutPeriod)
{
    // The Show refused for its period leaves the counter on the headings: Export saves
    // the titles and headings (the summary its summary sheet). The chart's empty data
    // area keeps its looks; the chart II and the summary clear them with the rows.
    struct Case {
        CollectionScreenKind screen;
        QString heading;  ///< a heading of the sheet Export saves
        bool dataAreaLooks;
    };
    const Case cases[] = {
        {kChart, QStringLiteral("Sl No"), true},
        {kChartII, QStringLiteral("Inspector"), false},
        {kSummary, QStringLiteral("Category"), false},
    };
    const QString path = QDir(plat::exportFolder()).filePath(QStringLiteral("refused.xlsx"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.name);
        std::unique_ptr<QWidget> owner(c.screen.open());
        auto* screen = static_cast<common::ReportFrame*>(owner.get());
        testenv::prompter().clear();
        screen->CmShow_Click();
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Please Select the billing period.   ")});
        EXPECT_EQ(screen->GridRow, 5);

        const plat::CellStyle& journals = screen->sheet().style(6, 8);
        EXPECT_EQ(journals.bold, c.dataAreaLooks);
        EXPECT_EQ(journals.halign == plat::HAlign::CentreAcross, c.dataAreaLooks);
        EXPECT_EQ(screen->sheet().style(7, 13).side[0] == plat::Line::Thin, c.dataAreaLooks);

        QFile::remove(path);
        testenv::mainWindow().savePaths.push_back(path);
        testenv::prompter().clear();
        screen->CmExport_Click();
        EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
        ASSERT_TRUE(QFile::exists(path));
        const QString strings = testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml"));
        for (const QString& text : {QStringLiteral("VS - Daily"), QStringLiteral("Kottayam Unit"),
                                    QStringLiteral("Outstanding Report"), QStringLiteral("Opening"), c.heading})
            EXPECT_TRUE(strings.contains(text)) << text.toStdString();
    }
}

TEST_F(CollectionScreen, PeriodBoxTypedOrFromItsListOnly)
{
    // The chart's and the collection target's period come from the list (or the Till
    // Date) only: typing leaves the box as it was and Show still has no period. The
    // chart II's, the summary's and the first daily's box takes typing like any text
    // box; the typed text moves no date and is the period Show builds for (the first
    // daily's, billed in the unit, taken as its pick).
    db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, entry_period) "
                             "VALUES ('KTM', 'DLY', 'BILL', '2024-03-31', ?)"),
              {colltest::kPeriod});
    const CollectionScreenKind kFirstDaily{"the first daily", [] { return new mis::frmrptDlyCollectionAlanysis; }};
    const CollectionScreenKind kTarget{"the collection target", [] { return new mis::frmrptDlyCollectionTarget; }};
    struct Case {
        CollectionScreenKind screen;
        bool typed;
    };
    const Case cases[] = {{kChart, false}, {kTarget, false}, {kChartII, true}, {kSummary, true}, {kFirstDaily, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.name);
        std::unique_ptr<QWidget> owner(c.screen.open());
        auto* screen = static_cast<common::ReportFrame*>(owner.get());
        screen->show();
        auto* period = screen->findChild<QLineEdit*>(QStringLiteral("TxPeriod"));
        ASSERT_NE(period, nullptr);
        auto dates = [screen] {
            QList<QDate> shown;
            for (const char* name : {"DTFrom", "DTTo", "DTDate"})
                shown << screen->findChild<QDateEdit*>(QString::fromLatin1(name))->date();
            return shown;
        };
        const QString before = period->text();
        const QList<QDate> datesBefore = dates();
        testenv::pressKey(screen, period, Qt::Key_End);
        ASSERT_EQ(QApplication::focusWidget(), period);
        QTest::keyClicks(QApplication::focusWidget(), colltest::kPeriod);
        EXPECT_EQ(period->text(), c.typed ? colltest::kPeriod : before);
        EXPECT_EQ(dates(), datesBefore);
        if (before.isEmpty()) {
            testenv::prompter().clear();
            screen->CmShow_Click();
            EXPECT_EQ(testenv::prompter().texts().empty(), c.typed) << testenv::prompter().last().toStdString();
        }
    }
}

TEST_F(CollectionScreen, HeadingsAndCaptions)
{
    // Rows 4 and 5 right-aligned over "Total Colln" to "Sec. Bal."; the unit's boxes
    // without a caption, the category, the period and the Till Date with theirs.
    for (const CollectionScreenKind& kind : {kChart, kChartII, kSummary}) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<QWidget> owner(kind.open());
        auto* screen = static_cast<common::ReportFrame*>(owner.get());
        std::vector<const plat::SheetModel*> sheets{&screen->sheet()};
        if (auto* summary = dynamic_cast<mis::frmrptDlyCollectionAlanysisVSPSummary*>(screen))
            sheets.push_back(&summary->report.summary);
        for (const plat::SheetModel* sheet : sheets)
            for (int r : {4, 5})
                for (int c = 17; c <= 20; ++c)
                    EXPECT_EQ(sheet->style(r, c).halign, plat::HAlign::Right) << r << "," << c;
        EXPECT_EQ(screen->sheet().text(4, 20), QStringLiteral("Sec."));

        QStringList captions;
        for (const QLabel* l : screen->findChildren<QLabel*>()) captions << l->text();
        EXPECT_FALSE(captions.contains(QStringLiteral("Unit")));
        for (const char* caption : {"Category", "Billing Period", "Till Date"})
            EXPECT_TRUE(captions.contains(QString::fromLatin1(caption))) << caption;
    }
}

/// Whether row r of the grid stands wholly in view below its frozen rows.
bool rowInView(const plat::SheetGrid* grid, int r)
{
    const QTableView* view = grid->tableView();
    int frozen = 0;
    for (int i = 0; i < grid->model().frozenRows(); ++i) frozen += view->rowHeight(i);
    const int top = view->rowViewportPosition(r - 1);
    return top >= frozen && top + view->rowHeight(r - 1) <= view->viewport()->height();
}

TEST_F(CollectionScreen, SummaryOpensOnItsUnitAndIsReadFromItsTop)
{
    mis::frmrptDlyCollectionAlanysisVSPSummary screen;
    screen.resize(screen.sizeHint());
    screen.show();
    QCoreApplication::processEvents();
    // Both sheets are laid out with the unit's name; the summary grid without grid lines
    // or headings.
    EXPECT_EQ(screen.cell(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(screen.report.summary.text(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_FALSE(screen.report.summary.showGridLines());
    EXPECT_FALSE(screen.report.summary.showRowHeadings());
    EXPECT_FALSE(screen.report.summary.showColHeadings());

    // After Show the sheet ends six rows under the Grand Total, that last cell active,
    // and the detail grid is read from its top, as every report is.
    screen.clock = [] { return QDate(2024, 4, 15); };
    screen.Period->take(PickedRow{{"2024-03-31", colltest::kPeriod}});
    screen.DTDate->setDate(colltest::kTill);
    screen.CbCategory->setCurrentIndex(0);
    testenv::prompter().clear();
    screen.CmShow_Click();
    // The grid scrolls within a moment of the build's last move.
    QElapsedTimer moment;
    moment.start();
    while (moment.elapsed() < 200) QCoreApplication::processEvents();
    ASSERT_EQ(screen.GridRow, 25);
    EXPECT_EQ(screen.cell(24, 1), QStringLiteral("Grand Total"));
    EXPECT_EQ(screen.sheet().lastRow(), 30);
    EXPECT_EQ(screen.FBook->activeRow(), 30);
    EXPECT_TRUE(rowInView(screen.FBook, 6)) << "top row " << screen.FBook->topRow();
    EXPECT_EQ(screen.FBook->topRow(), 6);
}

TEST_F(CollectionScreen, SummaryScreenShowsBothSheets)
{
    testenv::prompter().clear();
    mis::frmrptDlyCollectionAlanysisVSPSummary screen;
    EXPECT_EQ(screen.caption(), QStringLiteral("Collection Analysis Summary"));
    ASSERT_NE(screen.FBookSummary, nullptr);
    EXPECT_TRUE(screen.ChNB->isHidden());
    EXPECT_EQ(screen.report.summary.text(4, 1), QStringLiteral("Category"));
    screen.clock = [] { return QDate(2024, 4, 15); };
    screen.Period->take(PickedRow{{"2024-03-31", colltest::kPeriod}});
    // A Till Date two months on is held by month numbers.
    screen.DTDate->setDate({2024, 6, 10});
    EXPECT_EQ(screen.DTDate->date(), QDate(2024, 4, 30));
    screen.DTDate->setDate(colltest::kTill);
    screen.CbCategory->setCurrentIndex(0);
    screen.CmShow_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(screen.GridRow, 25);
    EXPECT_EQ(screen.report.summary.text(6, 1), QStringLiteral("ZONE A"));
    EXPECT_EQ(screen.report.summary.text(11, 1), QStringLiteral("Grand Total"));

    // Export saves the summary sheet alone: one worksheet, its groups and totals, no agent.
    const QString path = QDir(plat::exportFolder()).filePath(QStringLiteral("summary.xlsx"));
    QFile::remove(path);
    testenv::mainWindow().savePaths.push_back(path);
    screen.CmExport_Click();
    ASSERT_TRUE(QFile::exists(path)) << testenv::prompter().last().toStdString();
    const QString book = testenv::workbookPart(path, QStringLiteral("xl/workbook.xml"));
    EXPECT_EQ(book.count(QStringLiteral("<sheet ")), 1) << book.toStdString();
    EXPECT_TRUE(testenv::workbookPart(path, QStringLiteral("xl/worksheets/sheet2.xml")).isEmpty());
    const QString strings = testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml"));
    for (const char* text : {"Kottayam Unit", "Category", "ZONE A", "Zone a", "ZONE B", "Grand Total"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    for (const char* text : {"Raman", "A001", "Sub Total"})
        EXPECT_FALSE(strings.contains(QString::fromUtf8(text))) << text << " belongs to the detail sheet";
}

} // namespace
