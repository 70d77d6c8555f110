// The amendment list: who sees which amendments, the reversals view, the entry screen
// opened for a new amendment (whose save lands in the list) or for a listed one of the
// open day only, View's copies of the daily, and the export.
#include <QApplication>
#include <QFile>
#include <QPointer>

#include "circulation/frmAmendments.h"
#include "circulation/frmAmentmendList.h"
#include "masters/scheme_pick.h"
#include "common/code_box.h"
#include "tests/circulation_amend/amend_fixture.h"

namespace {
using amendtest::AmendTest;
using amendtest::picked;

const QDate kDay(2024, 3, 5);  // the day open for amendments

// Four amendments of two agents are put into the tables first and the list screen is made after
// them. Tests start with an empty grid and have to click Show or Search, or press F5, before they
// read rows.
class ListTest : public AmendTest {
protected:
    void SetUp() override
    {
        AmendTest::SetUp();
        // Closing 4 March leaves 5 March open, while the amendment dated two days earlier falls on
        // a closed day.
        closeDay(kDay.addDays(-1));
        // Anil has two lines under the same agent code, told apart by scheme: 45 copies of the
        // sale scheme and 2 of CMB00005. View and the agent picker tests depend on that
        // difference.
        testenv::insertAgent(db(), {.serial = QStringLiteral("S1"), .name = QStringLiteral("Anil"),
                                    .location = QStringLiteral("Town"),
                                    .lines = {{.code = QStringLiteral("A001"), .copies = 45},
                                              {.code = QStringLiteral("A001"), .scheme = QStringLiteral("CMB00005"),
                                               .copies = 2}}});
        testenv::insertAgent(db(), {.serial = QStringLiteral("S2"), .name = QStringLiteral("Babu"),
                                    .location = QStringLiteral("Town"),
                                    .lines = {{.code = QStringLiteral("A002"), .copies = 13}}});
        // The three numbers are previous copies, plus and minus: 40 + 5 - 0 gives the 45 copies of
        // the agent's line above. Keep the two in step, because tests read both.
        addAmendment(QStringLiteral("HQODA00000001"), QStringLiteral("S1"), QStringLiteral("A001"), kDay, 40, 5, 0);
        // The trailing 1 is the use flag that hides this amendment from users of type 0; 10 + 3
        // gives Babu's 13 copies.
        addAmendment(QStringLiteral("HQODA00000002"), QStringLiteral("S2"), QStringLiteral("A002"), kDay, 10, 3, 0, 1);
        addAmendment(QStringLiteral("HQODA00000003"), QStringLiteral("S1"), QStringLiteral("A001"), kDay, 2, 0, 0, 0,
                     QStringLiteral("CMB00005"));
        // 30 + 10 ends at 40, where the open day's amendment of the same agent begins. Its closed
        // date makes it the row that must not open on a double-click.
        addAmendment(QStringLiteral("HQODA00000004"), QStringLiteral("S1"), QStringLiteral("A001"), kDay.addDays(-2),
                     30, 10, 0);
        // The amendments above were given their codes by hand, so the series has to be moved on to
        // the next free one. Otherwise the first save from the entry screen would be handed a code
        // that is already in the table.
        db().exec(QStringLiteral("UPDATE numbersetup SET no_value = 'HQODA00000005' WHERE no_id = 'DAMD_HQO'"));
        list = new frmAmentmendList;
        list->TxDate->setDate(kDay);
    }
    // Gives the amendment codes in grid order, so comparing the result also checks the sorting.
    // Row 0 holds the headings, and rows without an agent code are passed over.
    QStringList codes() const
    {
        QStringList out;
        for (int r = 1; r < list->Gr->rows(); ++r)
            if (!list->Gr->textMatrix(r, frmAmentmendList::ColAgentCode).isEmpty())
                out << list->Gr->textMatrix(r, frmAmentmendList::ColCode);
        return out;
    }
    // Dangles once the list has been closed, as one test does; neither this pointer nor codes()
    // may be used after that.
    frmAmentmendList* list = nullptr;
};

TEST_F(ListTest, AmendmentsOfTheOtherKindOfUserAreHiddenInEveryListing)
{
    // Despite its name, this is what a user of type 0 still sees: HQODA00000002, with use flag 1,
    // is the one missing.
    const QStringList hidden{QStringLiteral("HQODA00000001"), QStringLiteral("HQODA00000003")};
    const QStringList all{QStringLiteral("HQODA00000001"), QStringLiteral("HQODA00000002"),
                          QStringLiteral("HQODA00000003")};
    for (bool userType : {false, true}) {
        login(QStringLiteral("DLY"), QStringLiteral("7"), userType);
        list->CmShow_Click();
        EXPECT_EQ(codes(), userType ? all : hidden) << "Show, user type " << userType;
        // Just the number of rows is compared here, 2 or 3, so the order this listing uses is left
        // open.
        list->SchemeOrderList();
        EXPECT_EQ(codes().size(), (userType ? all : hidden).size()) << "F11, user type " << userType;
        list->CmSearch_Click();
        EXPECT_EQ(codes(), userType ? all : hidden) << "Search, user type " << userType;
    }
    // Show's row as the list writes it.
    login(QStringLiteral("DLY"));
    list->Form_KeyDown(Qt::Key_F5);
    const QStringList row{QStringLiteral("A001"), QStringLiteral("Anil"), QStringLiteral("DAILY - SALES"),
                          QStringLiteral("40"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("45")};
    // Column 0 is not compared, hence c + 1: row[0] is the agent code in column 1 and row[6] the
    // net copies in column 7, 40 + 5 - 0 = 45.
    for (int c = 0; c < row.size(); ++c) EXPECT_EQ(list->Gr->textMatrix(1, c + 1), row[c]) << c;

    // Search narrows to an agent and a scheme.
    list->Scheme->take(picked({"CMB00005", "DAILY - FREE"}));
    list->CmSearch_Click();
    // No agent was picked, so the scheme alone narrows the search, and HQODA00000003 is the one
    // amendment of CMB00005 that day.
    EXPECT_EQ(codes(), QStringList{QStringLiteral("HQODA00000003")});
}

TEST_F(ListTest, ThePickersListTheCurrentProductsSchemesAndTheUnitsAgentsOfTheScheme)
{
    // A003 would fit the typed "a00" below, so its absence from the results shows that the picker
    // keeps to the user's own unit.
    testenv::insertAgent(db(), {.unit = QStringLiteral("KNR"), .serial = QStringLiteral("S9"),
                                .name = QStringLiteral("Kannan"), .lines = {{.code = QStringLiteral("A003")}}});
    // Runs the picker's own SQL and binds against the test database, which checks what it would
    // offer without opening it.
    auto firstColumn = [this](const PickerQuery& q) {
        QStringList out;
        for (const plat::Row& r : db().query(q.sql, q.binds)) out << r.text(0);
        return out;
    };
    // "sch02" finds CMB00005, so the search looks beyond the code in the first column. "SCH_2"
    // would fit the same text if the underscore stood for one character, as in SQL LIKE; the empty
    // result shows it is escaped.
    const struct {
        const char* typed;
        QStringList schemes;
    } schemeCases[] = {
        {"", {"CMB00004", "CMB00005", "CMB00006"}},
        {"sch02", {"CMB00005"}},
        {"SCH_2", {}},  // a wildcard typed is a character like any other
    };
    for (const auto& c : schemeCases) {
        list->TxScheme->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(firstColumn(masters::SchemePicker(list->TxScheme).query()), c.schemes) << c.typed;
    }
    // Babu has no line of CMB00005, so A002 drops out under that scheme. The lower-case "a00"
    // still finds both agents, so case does not matter.
    const struct {
        const char* scheme;
        const char* typed;
        QStringList agents;
    } agentCases[] = {
        {"CMB00004", "", {"A001", "A002"}},
        {"CMB00005", "", {"A001"}},
        {"CMB00004", "a00", {"A001", "A002"}},
        {"", "", {}},  // no scheme yet: nobody
    };
    for (const auto& c : agentCases) {
        list->TxScheme->setText(QString::fromLatin1(c.scheme));
        list->TxAgentCode->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(firstColumn(list->Agent->description().picker.query()), c.agents) << c.scheme << "/" << c.typed;
    }
}

TEST_F(ListTest, TheReversalsViewListsTheRemindersDueThatDay)
{
    // HQODA00000007 is due that day with flag 0. HQODA00000008 differs from it in its flag and
    // HQODA00000009 in its date, and both stay out of the view. HQODA00000002 shares its code with
    // the hidden amendment.
    db().exec(QStringLiteral("INSERT INTO rev_amendment (unit_code, amendment_code, amendment_product_code, "
                             "amendment_agent_code, amendment_agent_serialno, amendment_scheme_code, amendment_date, "
                             "amendment_previous_copies, amendment_plus, amendment_total, amendment_flag) VALUES "
                             "('HQO', 'HQODA00000007', 'DLY', 'A002', 'S2', 'CMB00004', '2024-03-05', 10, 3, 13, 0), "
                             "('HQO', 'HQODA00000008', 'DLY', 'A002', 'S2', 'CMB00004', '2024-03-05', 10, 3, 13, 1), "
                             "('HQO', 'HQODA00000009', 'DLY', 'A002', 'S2', 'CMB00004', '2024-03-06', 10, 3, 13, 0), "
                             "('HQO', 'HQODA00000002', 'DLY', 'A002', 'S2', 'CMB00004', '2024-03-05', 10, 3, 13, 0)"));
    list->ChReverse->setChecked(true);
    // The reversal of a hidden amendment (HQODA00000002, use flag 1) is hidden as the
    // amendment is; a reminder whose amendment is not hidden is shown to every user.
    list->CmShow_Click();
    EXPECT_EQ(codes(), QStringList{QStringLiteral("HQODA00000007")}) << "user type 0";
    login(QStringLiteral("DLY"), QStringLiteral("7"), true);
    list->CmShow_Click();
    // HQODA00000002 was inserted last but is expected first, so the view sorts by code and not by
    // order of entry.
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("HQODA00000002"), QStringLiteral("HQODA00000007")}))
        << "user type 1";
}

TEST_F(ListTest, NewOpensTheEntryScreenWhoseSavesLandInTheListEvenAfterTheListCloses)
{
    // The list is filled before New so that the saved row joins the two rows already shown and
    // becomes row 3.
    list->CmShow_Click();
    list->CmNew_Click();
    auto* entry = qobject_cast<frmAmendments*>(testenv::mainWindow().children.back());
    ASSERT_TRUE(entry);
    entry->Scheme->take(picked({"CMB00004", "DAILY - SALES"}));
    entry->Agent->take(picked({"A002", "Babu", "S2", "0", "Town"}));
    // Agent A002 has a hidden amendment that day, shown here as the look-up finds it;
    // another agent without one is taken instead.
    testenv::insertAgent(db(), {.serial = QStringLiteral("S3"), .name = QStringLiteral("Chandran"),
                                .location = QStringLiteral("Town"),
                                .lines = {{.code = QStringLiteral("A003"), .copies = 7}}});
    entry->Agent->take(picked({"A003", "Chandran", "S3", "0", "Town"}));
    entry->TxPlus->setText(QStringLiteral("2"));
    entry->CmNew_Click();
    // A message here would mean that the save was refused, and the code read next would prove
    // nothing.
    ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    const QString code = entry->LbAmendmentCode->text();
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("HQODA00000001"), QStringLiteral("HQODA00000003"), code}));
    EXPECT_EQ(list->Gr->textMatrix(3, frmAmentmendList::ColAgentName), QStringLiteral("Chandran"));
    // Chandran's 7 copies plus 2.
    EXPECT_EQ(list->Gr->textMatrix(3, frmAmentmendList::ColNet), QStringLiteral("9"));

    // A change of a listed amendment rewrites its row.
    entry->CmNew_Click();
    entry->Agent->take(picked({"A003", "Chandran", "S3", "0", "Town"}));
    entry->TxPlus->setText(QStringLiteral("4"));
    entry->CmNew_Click();
    EXPECT_EQ(codes().size(), 3);
    // 7 + 4, not 9 + 4: a changed amendment is worked out again from its previous copies, not from
    // its former total.
    EXPECT_EQ(list->Gr->textMatrix(3, frmAmentmendList::ColNet), QStringLiteral("11"));

    // The list goes; the entry screen saves on without it.
    QPointer<frmAmentmendList> gone(list);
    list->close();
    settle();
    ASSERT_TRUE(gone.isNull());
    entry->CmNew_Click();
    entry->Agent->take(picked({"A001", "Anil", "S1", "0", "Town"}));
    // A001 already has an amendment that day with plus 5, so the plus has to be put back to 0.
    // With it left in, 40 + 5 - 1 would give 44 instead of 39.
    entry->TxPlus->setText(QStringLiteral("0"));
    entry->TxMinus->setText(QStringLiteral("1"));
    entry->CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(copiesOf(QStringLiteral("S1")), 39) << "the day's amendment of A001 started from 40";
}

TEST_F(ListTest, OnlyTheOpenDaysAmendmentsOpenFromTheList)
{
    list->CmShow_Click();
    list->Gr->setCurrentCell(1, 1);
    list->Gr_DblClick();
    auto* entry = qobject_cast<frmAmendments*>(testenv::mainWindow().children.back());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->loadedKey(), QStringLiteral("HQODA00000001"));
    EXPECT_EQ(entry->state(), frmAmendments::State::View);
    EXPECT_EQ(entry->LbCurrent->text(), QStringLiteral("45"));

    // The count is taken after the first entry screen opened, so an unchanged number shows that
    // the second double-click made no window.
    const size_t made = testenv::mainWindow().children.size();
    list->TxDate->setDate(kDay.addDays(-2));
    list->CmShow_Click();
    // The closed day's row must be present; a double-click on an empty grid would open nothing
    // either and the test would pass for the wrong reason.
    ASSERT_EQ(codes(), QStringList{QStringLiteral("HQODA00000004")});
    list->Gr->setCurrentCell(1, 1);
    list->Gr_DblClick();
    EXPECT_EQ(testenv::mainWindow().children.size(), made) << "a closed day opens nothing";
    EXPECT_EQ(entry->loadedKey(), QStringLiteral("HQODA00000001"));
}

TEST_F(ListTest, ViewShowsTheAgentsCopiesOfTheDaily)
{
    list->CmShow_Click();
    list->Gr->setCurrentCell(1, 1);
    list->Form_KeyDown(Qt::Key_F3);
    // 45 and 2 match the two lines Anil has in SetUp. Headings without copies stay blank instead
    // of showing 0, and the text is compared whole, spacing and CR LF included.
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Daily Sale              : 45\r\n"
                                                         "Daily Scheme           : \r\n"
                                                         "Daily Free              : 2\r\n"
                                                         "Billable Free            : "));
}

TEST_F(ListTest, ExportWritesTheListWithItsHeadingsInRowOne)
{
    // Show has not been clicked yet, so the grid is empty and F7 answers with a message instead of
    // writing a file.
    list->Form_KeyDown(Qt::Key_F7);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No details found.   ")});

    list->CmShow_Click();
    const QString path = testenv::tempFolder() + QStringLiteral("/amd.xlsx");
    // A file left by an earlier run would satisfy the exists check below even if this export wrote
    // nothing.
    QFile::remove(path);
    testenv::mainWindow().savePaths = {path};
    list->Form_KeyDown(Qt::Key_F7);
    ASSERT_TRUE(QFile::exists(path));
    const plat::SheetModel s = list->exportSheet();
    EXPECT_EQ(s.text(1, 1), QStringLiteral("Agent Code"));
    EXPECT_EQ(s.text(1, 7), QStringLiteral("Net Copies"));
    EXPECT_EQ(s.text(2, 1), QStringLiteral("A001"));
    EXPECT_EQ(s.text(2, 7), QStringLiteral("45"));
    EXPECT_EQ(s.text(2, 8), QStringLiteral("HQODA00000001"));
    // The amendment code goes into the sheet as column 8 but is hidden there. Sheet rows and
    // columns count from 1, so two amendments under the headings make row 3 the last.
    EXPECT_TRUE(s.isColHidden(8));
    EXPECT_EQ(s.lastRow(), 3);
    EXPECT_TRUE(testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("HQODA00000003")));
}

TEST_F(ListTest, TheFilterBoxesSelectTheirTextAndEnterGoesSchemeAgentSearch)
{
    // Qt gives keyboard focus to widgets of the active window, so the list must be shown and
    // activated before focus can be checked.
    list->show();
    QApplication::setActiveWindow(list);
    list->TxScheme->setText(QStringLiteral("CMB00004"));
    list->TxAgentCode->setText(QStringLiteral("A00"));
    for (QLineEdit* box : {list->TxScheme, list->TxAgentCode}) {
        // Focus leaves for the date first, so that each box really receives it anew. Both boxes
        // were filled above because an empty one would match its empty selection.
        list->TxDate->setFocus();
        QApplication::processEvents();
        box->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(box->selectedText(), box->text()) << box->objectName().toStdString();
    }
    testenv::pressKey(list, list->TxScheme, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), list->TxAgentCode);
    testenv::pressKey(list, list->TxAgentCode, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), list->CmSearch);
}

} // namespace
