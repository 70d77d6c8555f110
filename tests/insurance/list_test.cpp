// The enrolment list and the insurance search: a day of the unit, its total, the finds,
// and the hand-off to the entry screen.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <algorithm>

#include "insurance/enrolment_list.h"
#include "insurance/frmInsuranceList.h"
#include "insurance/frmInsuranceSearch.h"
#include "tests/insurance/enrolments_fixture.h"
#include "tests/insurance/insurance_fixture.h"

using namespace insurance;

namespace {

// Stores enrolments in the test database, then reads them back through ListEnrolments and through
// the list and search forms, driven by key presses and direct calls to their slots. The first test
// follows one day from the query to the grid, total, cursor and finds; the second follows a code
// from either form to the entry screen it opens. The tests share the prompter, which collects
// messages, and the main window, whose last child is the newest screen. Rows must be stored before
// a form is filled.
class InsuranceList : public instest::InsuranceTest {
protected:
    void SetUp() override
    {
        InsuranceTest::SetUp();
        // Clearing comes after the base set-up, so the texts a test reads are its own; the second
        // test compares the whole collection.
        testenv::prompter().clear();
    }
};

TEST_F(InsuranceList, ADayOfTheUnitWithItsTotal)
{
    const QDate day(2024, 3, 7);
    // 45 enrolments of the day; one of the day before; one of another unit; one whose
    // agent has no master row in the unit.
    for (int i = 1; i <= 45; ++i)
        instest::storeEnrolment(db(), {.code = QStringLiteral("ZININ%1").arg(i, 8, 10, QLatin1Char('0')), .date = day,
                                       .subName = i == 7 ? QStringLiteral("RAJAN") : QStringLiteral("Subscriber %1").arg(i),
                                       .total = QStringLiteral("10.25")});
    instest::storeEnrolment(db(), {.code = QStringLiteral("ZININ00000099"), .date = day.addDays(-1),
                                   .subName = QStringLiteral("Rajesh"), .total = QStringLiteral("5")});
    instest::storeEnrolment(db(), {.code = QStringLiteral("ZOTIN00000001"), .date = day, .subName = QStringLiteral("Radha"),
                                   .total = QStringLiteral("5"), .unit = QStringLiteral("ZOT")});
    // Same day and unit as the 45, so only the agent serial keeps this row out. If it were listed,
    // the size would be 46 and the total 466.25.
    instest::storeEnrolment(db(), {.code = QStringLiteral("ZININ00000098"), .date = day, .subName = QStringLiteral("Ramu"),
                                   .agentSerial = QStringLiteral("S99"), .total = QStringLiteral("5")});

    const std::vector<ListedEnrolment> listed = ListEnrolments(db(), QStringLiteral("ZIN"), day);
    // ASSERT rather than EXPECT, because front() on an empty vector is undefined.
    ASSERT_EQ(listed.size(), 45u);
    EXPECT_EQ(listed.front().code, QStringLiteral("ZININ00000001"));
    EXPECT_EQ(listed.front().agentName, QStringLiteral("Anil"));

    frmInsuranceList list;
    list.show();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Insurance List"));
    EXPECT_EQ(list.Gr->rows(), 30);
    // Showing the form does not fill it: the total stays at zero until the date is confirmed with
    // Return below.
    EXPECT_EQ(list.LbTotal->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(list.CmDelete->isEnabled());
    list.DTCNC->setDate(day);
    // The busy pointer while the rows go in, the normal one after.
    std::vector<bool> busyWhileFilling;
    // Each cell change samples the cursor. overrideCursor() is null when none is set, so it is
    // tested before shape() is called.
    QObject::connect(list.Gr->model(), &QAbstractItemModel::dataChanged, &list, [&] {
        busyWhileFilling.push_back(QApplication::overrideCursor() &&
                                   QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    testenv::pressKey(&list, list.DTCNC, Qt::Key_Return);
    // all_of is true for an empty range, so without this check a fill that signalled nothing would
    // pass.
    ASSERT_FALSE(busyWhileFilling.empty());
    EXPECT_TRUE(std::all_of(busyWhileFilling.begin(), busyWhileFilling.end(), [](bool b) { return b; }));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Ends the sampling, so later fills of this grid are not recorded.
    QObject::disconnect(list.Gr->model(), &QAbstractItemModel::dataChanged, &list, nullptr);
    EXPECT_EQ(list.Gr->rows(), 50);
    EXPECT_EQ(list.Gr->textMatrix(45, frmInsuranceList::ColCode), QStringLiteral("ZININ00000045"));
    EXPECT_EQ(list.Gr->textMatrix(46, frmInsuranceList::ColCode), QString());
    EXPECT_EQ(list.Gr->textMatrix(1, frmInsuranceList::ColAgentName), QStringLiteral("Anil"));
    EXPECT_EQ(list.Gr->textMatrix(1, frmInsuranceList::ColLocation), QStringLiteral("Kannur"));
    // 45 enrolments of 10.25 each make 461.25.
    EXPECT_EQ(list.LbTotal->text(), QStringLiteral("461.25"));

    // Finds, capitals not counting.
    list.TxSearch->setText(QStringLiteral("ra"));
    // Row 7 holds RAJAN, the one listed name containing "ra"; the others read "Subscriber n".
    EXPECT_EQ(list.Gr->currentRow(), 7);
    list.TxSearch->setText(QStringLiteral("raz"));
    EXPECT_EQ(list.Gr->currentRow(), 7) << "no match leaves the selection";
    list.TxCode->setText(QStringLiteral("zinin0000004"));
    // The typed part fits codes 40 to 45, and the first of them is selected. Code 4 does not fit,
    // having one more zero before its 4.
    EXPECT_EQ(list.Gr->currentRow(), 40);

    // The next day: empty again at 30 rows.
    list.DTCNC->setDate(day.addDays(1));
    list.FillInsuranceList();
    EXPECT_EQ(list.Gr->rows(), 30);
    EXPECT_EQ(list.LbTotal->text(), QStringLiteral("0.00"));
}

TEST_F(InsuranceList, ViewAndSearchHandTheCodeToTheEntryScreen)
{
    // The list is filled below without setting its date, so the rows must carry the date the form
    // starts with.
    const QDate day = QDate::currentDate();
    instest::storeEnrolment(db(), {.code = QStringLiteral("ZININ00000003"), .date = day, .subName = QStringLiteral("Rajan"),
                                   .total = QStringLiteral("60"),
                                   .persons = {{.name = QStringLiteral("Rajan"), .premiums = {"60", "0", "0", "0", "0"}}}});
    instest::storeEnrolment(db(), {.code = QStringLiteral("ZININ00000004"), .date = day, .subName = QStringLiteral("Sita"),
                                   .total = QStringLiteral("60"),
                                   .persons = {{.name = QStringLiteral("Sita"), .premiums = {"60", "0", "0", "0", "0"}}}});
    frmInsuranceList list;
    list.show();
    list.FillInsuranceList();
    // Enrolments start at grid row 1, so row 2 is the second code, ending in 4.
    list.Gr->setCurrentCell(2, 1);
    list.CmView_Click();
    auto* shown = qobject_cast<frmInsurance*>(testenv::mainWindow().children.back());
    // The cast gives null if the newest child is another kind of screen, and the test stops before
    // using it.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->LbInsCode->text(), QStringLiteral("ZININ00000004"));
    EXPECT_FALSE(shown->isEntryOpen());

    // The search hands a code without its blanks and empties its box.
    frmInsuranceSearch search;
    search.show();
    search.TxSearch->setText(QStringLiteral("  ZININ00000003 "));
    testenv::pressKey(&search, search.TxSearch, Qt::Key_Return);
    EXPECT_EQ(search.TxSearch->text(), QString());
    auto* opened = qobject_cast<frmInsurance*>(testenv::mainWindow().children.back());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->LbInsCode->text(), QStringLiteral("ZININ00000003"));
    search.TxSearch->setText(QStringLiteral("   "));
    search.CmShow_Click();
    // A box of blanks brings no message, and neither did the two hand-offs before it.
    EXPECT_TRUE(testenv::prompter().texts().empty());
    search.TxSearch->setText(QStringLiteral("NOSUCH"));
    search.CmShow_Click();
    // Comparing the whole vector also proves that the message came exactly once.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kNoRecords});
    // (Each hand-off made a screen of its own: the stand-in main window keeps none.)
    shown->close();
    opened->close();
}

} // namespace
