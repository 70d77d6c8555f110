// Returns of unsold copies: a new return numbered in its product's series, valued at
// the product's rate, carrying the agent's own scheme; its checks; a typed agent code
// looked up; edits (one that finds nothing is reported); the list with its totals; and
// cancellation, which only the cancelling user may do.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "circulation/frmReturnList.h"
#include "circulation/frmReturns.h"
#include "common/code_box.h"
#include "common/rights.h"
#include "tests/circulation_amend/amend_fixture.h"

namespace {
using amendtest::AmendTest;
using amendtest::picked;

// Tests drive the entry form and the list through their buttons and keys, then read circ_return to
// see what was stored. There are three agents: V001 and the disabled V002 on product VSP, and Y001
// on VDLY. Each test starts logged in to VSP, which makes Y001 a foreign code until a test logs in
// to VDLY.
class ReturnsTest : public AmendTest {
protected:
    void SetUp() override
    {
        AmendTest::SetUp();
        login(QStringLiteral("VSP"));
        testenv::insertAgent(db(), {.serial = QStringLiteral("S1"), .name = QStringLiteral("Anil"),
                                    .location = QStringLiteral("Kollam"),
                                    .lines = {{.code = QStringLiteral("V001"), .product = QStringLiteral("VSP"), .scheme = QStringLiteral("CMB00001")}}});
        testenv::insertAgent(db(), {.serial = QStringLiteral("S2"), .name = QStringLiteral("Babu"),
                                    .lines = {{.code = QStringLiteral("Y001"), .product = QStringLiteral("VDLY"), .scheme = QStringLiteral("CMB00026")}}});
        testenv::TestAgent chandran{.serial = QStringLiteral("S3"), .name = QStringLiteral("Chandran"),
                                    .lines = {{.code = QStringLiteral("V002"), .product = QStringLiteral("VSP"),
                                               .scheme = QStringLiteral("CMB00001")}}};
        // The disabled flag is set on the product line, not on the agent, and must be there before
        // the insert.
        chandran.lines[0].set(QStringLiteral("agent_disabled"), 1);
        testenv::insertAgent(db(), chandran);
    }
    /// A new return of the picked agent, dated today for yesterday's issue.
    static frmReturns* enter(const char* code, const char* serial, const char* copies)
    {
        auto* w = new frmReturns;
        // CmNew serves two steps: in the view state it opens a new return, and in the New or Edit
        // state it saves. So the first click here opens the entry and the second, after the boxes
        // are filled, stores it.
        w->CmNew_Click();
        // The fourth value of a picked row marks a disabled agent. It is "0" here for every
        // caller, also for V002, whose return is therefore saved in the list test.
        w->Agent->take(picked({code, "Name", serial, "0", "Place"}));
        w->TxCopies->setText(QString::fromLatin1(copies));
        w->DTEntry->setDate(QDate::currentDate().addDays(-1));
        w->CmNew_Click();
        return w;
    }
    // Ordered by number so that rows can be compared by index. The tests address columns by
    // position: 2 serial, 5 copies, 6 amount, 7 the day of entry, 8 the date typed in DTEntry.
    plat::Rows returns() const
    {
        return db().query(QStringLiteral(
            "SELECT return_code, return_agent_code, return_agent_serialno, return_product_code, return_scheme_code, "
            "return_copies, return_amount, return_date, return_entry_date, return_cancel_flag "
            "FROM circ_return ORDER BY return_code"));
    }
};

TEST_F(ReturnsTest, ANewReturnIsNumberedValuedAndCarriesTheAgentsScheme)
{
    // The rate of VSP gives 2.00 a copy, so 10 copies are 20.00; VDLY below gives 2.55 a copy, so
    // 10 copies are 25.50.
    frmReturns* w = enter("V001", "S1", "10");
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(w->TxAmount->text(), QStringLiteral("20.00"));
    w->close();
    // The product is taken from the login, so the second return needs a new login before its form
    // is built.
    login(QStringLiteral("VDLY"));
    enter("Y001", "S2", "10");
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();

    const plat::Rows rows = returns();
    ASSERT_EQ(rows.size(), 2);
    // Listed in the order of returns(): HQOVT sorts before HQOYT, so the VSP return is row 0.
    const struct {
        const char* code;
        const char* agent;
        const char* product;
        const char* scheme;
        const char* amount;
    } expected[] = {
        {"HQOVT00000001", "V001", "VSP", "CMB00001", "20.00"},
        {"HQOYT00000001", "Y001", "VDLY", "CMB00026", "25.50"},
    };
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i].text(0), QString::fromLatin1(expected[i].code));
        EXPECT_EQ(rows[i].text(1), QString::fromLatin1(expected[i].agent));
        EXPECT_EQ(rows[i].text(3), QString::fromLatin1(expected[i].product));
        EXPECT_EQ(rows[i].text(4), QString::fromLatin1(expected[i].scheme));
        EXPECT_EQ(rows[i].text(5), QStringLiteral("10")) << "whole copies";
        EXPECT_EQ(rows[i].dec(6).format(2), QString::fromLatin1(expected[i].amount));
        // Despite the column names, return_date holds today and return_entry_date the date chosen
        // in the form, which enter() sets to yesterday.
        EXPECT_EQ(rows[i].date(7), QDate::currentDate());
        EXPECT_EQ(rows[i].date(8), QDate::currentDate().addDays(-1));
        EXPECT_EQ(rows[i].toInt(9), 0);
    }
    // The series row holds the next number to give out. Each product counts on its own, so after
    // one return in each both stand at 2.
    EXPECT_EQ(series(QStringLiteral("VRET_HQO")), QStringLiteral("HQOVT00000002"));
    EXPECT_EQ(series(QStringLiteral("VDRET_HQO")), QStringLiteral("HQOYT00000002"));
}

TEST_F(ReturnsTest, TheChecksOfANewReturn)
{
    // Each case breaks one rule and keeps the others, so exactly one message is expected. An agent
    // of another product gets the same message as a code that doesn't exist, since the lookup is
    // bound to the product logged in to. The entry day of -1 is a date the form accepts.
    const struct {
        const char* what;
        const char* code;  ///< typed, not picked
        const char* copies;
        int entryDays;  ///< the "Return Date" from today
        QString message;
    } cases[] = {
        {"no agent", "", "5", -1, frmReturns::kNoAgent},
        {"an unknown code", "Z999", "5", -1, frmReturns::kUnknownAgent},
        {"another product's agent", "Y001", "5", -1, frmReturns::kUnknownAgent},
        {"no copies", "V001", "", -1, frmReturns::kNoCopies},
        {"a return date tomorrow", "V001", "5", 1, frmReturns::returnDateBound(QDate::currentDate())},
        {"a return date a week ahead", "V001", "5", 7, frmReturns::returnDateBound(QDate::currentDate())},
    };
    for (const auto& c : cases) {
        // The whole list of messages is compared, so those of the case before must be gone.
        testenv::prompter().clear();
        auto* w = new frmReturns;
        w->CmNew_Click();
        // Typing leaves the code unresolved, so the lookup itself is tested; picking an agent
        // would pass it by.
        amendtest::typeInto(w->TxAgentCode, QString::fromLatin1(c.code));
        w->TxCopies->setText(QString::fromLatin1(c.copies));
        w->DTEntry->setDate(QDate::currentDate().addDays(c.entryDays));
        w->CmNew_Click();
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.message}) << c.what;
        // A refused entry stays open for correction, and the count after the loop shows that no
        // case stored a row.
        EXPECT_EQ(w->state(), frmReturns::State::New) << c.what;
        w->close();
    }
    EXPECT_EQ(returns().size(), 0);
}

/// Types `text` into `box` key by key, as the user does (the box focused first).
void typeKeys(QWidget* window, QWidget* box, const QString& text)
{
    // Qt gives the keyboard focus only within the active window, so the window is activated before
    // the box is focused.
    QApplication::setActiveWindow(window);
    box->clearFocus();  // the box takes the focus afresh, as after a click
    box->setFocus();
    // Lets the focus change finish, so that what the box does on gaining focus, such as selecting
    // its text, happens before the first key and not between two of them.
    QCoreApplication::processEvents();
    for (QChar ch : text) {
        // For letters, digits and the hyphen the Qt key code equals the upper-case character code,
        // so 'v' is sent as Qt::Key_V while the text keeps its lower case.
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(box, &press);
    }
}

TEST_F(ReturnsTest, TheProposedReturnDateSavesAndALaterOneIsRefusedInWordsThatNameTheBound)
{
    const QDate today = QDate::currentDate();
    auto* w = new frmReturns;
    // Shown because this test works by real focus and keys, where others call the click handlers
    // directly.
    w->show();
    testenv::pressKey(w, w->TxAgentCode, Qt::Key_F2);
    ASSERT_EQ(w->state(), frmReturns::State::New);
    EXPECT_EQ(w->DTEntry->date(), today) << "the day of entry, the latest a new return may carry";
    typeKeys(w, w->TxAgentCode, QStringLiteral("V001"));
    testenv::pressKey(w, w->TxAgentCode, Qt::Key_Return);
    typeKeys(w, w->TxCopies, QStringLiteral("5"));
    testenv::pressKey(w, w->TxCopies, Qt::Key_F5);
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(w->state(), frmReturns::State::View);
    ASSERT_EQ(returns().size(), 1);
    // Today itself is within the bound: the proposed date is saved without being touched.
    EXPECT_EQ(returns()[0].date(8), today);

    // The day after, typed into the box: refused, the bound named, the entry kept open.
    testenv::pressKey(w, w->TxAgentCode, Qt::Key_F2);
    // No agent is typed this time, because a new return keeps the agent of the one before.
    typeKeys(w, w->TxCopies, QStringLiteral("3"));
    const QDate tomorrow = today.addDays(1);
    typeKeys(w, w->DTEntry, tomorrow.toString(QStringLiteral("dd-MM-yyyy")));
    // The box itself takes the later date, so the refusal that follows comes from the check on
    // saving and not from a limit in the box.
    ASSERT_EQ(w->DTEntry->date(), tomorrow);
    testenv::pressKey(w, w->DTEntry, Qt::Key_F5);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{frmReturns::returnDateBound(today)});
    EXPECT_TRUE(testenv::prompter().last().contains(plat::shortDate(today)));
    EXPECT_EQ(w->state(), frmReturns::State::New);
    // The focus is on the box that must be corrected, and the date can be retyped at once, as the
    // next step does.
    EXPECT_EQ(QApplication::focusWidget(), w->DTEntry);
    EXPECT_EQ(returns().size(), 1);
    // Yesterday's issue saves.
    testenv::prompter().clear();
    // The entry is still the one refused above; only its date is changed, and the 3 copies typed
    // before are saved with it.
    typeKeys(w, w->DTEntry, today.addDays(-1).toString(QStringLiteral("dd-MM-yyyy")));
    testenv::pressKey(w, w->DTEntry, Qt::Key_F5);
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(returns().size(), 2);
    w->close();
}

TEST_F(ReturnsTest, ATypedCodeIsLookedUpAndADisabledAgentIsNamed)
{
    auto* w = new frmReturns;
    w->CmNew_Click();
    // Lower case on purpose: the lookup must find V001, fill in serial and location, and leave the
    // code in capitals, as the check after the next New shows.
    amendtest::typeInto(w->TxAgentCode, QStringLiteral("v001"));
    w->TxCopies->setText(QStringLiteral("3"));
    w->DTEntry->setDate(QDate::currentDate());
    w->CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(w->LbSerialNo->text(), QStringLiteral("S1"));
    EXPECT_EQ(w->TxLocation->text(), QStringLiteral("Kollam"));
    EXPECT_EQ(returns()[0].text(2), QStringLiteral("S1"));

    w->CmNew_Click();
    EXPECT_EQ(w->TxAgentCode->text(), QStringLiteral("V001")) << "New keeps the agent";
    // The fourth value "1" marks the agent as disabled. The message comes on picking, before any
    // save.
    w->Agent->take(picked({"V002", "Chandran", "S3", "1", ""}));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{frmReturns::kDisabledAgent});
}

TEST_F(ReturnsTest, AnEditIsSavedAndOneThatFindsNothingIsReported)
{
    // enter() leaves the form in the view state with the return just saved, which is what Edit
    // works on.
    frmReturns* w = enter("V001", "S1", "10");
    w->CmEdit_Click();
    w->TxCopies->setText(QStringLiteral("4"));
    w->TxRemarks->setText(QStringLiteral("  torn  "));
    w->CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    plat::Rows rows = db().query(QStringLiteral("SELECT return_copies, return_amount, return_remarks, modified_by "
                                                "FROM circ_return"));
    EXPECT_EQ(rows[0].toLong(0), 4);
    // The amount follows the changed copies: 4 x 2.00 = 8.00, no longer the 20.00 of the first
    // save.
    EXPECT_EQ(rows[0].dec(1).format(2), QStringLiteral("8.00"));
    EXPECT_EQ(rows[0].text(2), QStringLiteral("torn"));
    EXPECT_EQ(rows[0].toInt(3), 7);

    // The row is removed behind the open form, so the next save updates no row. The form must
    // report that and stay in Edit, keeping what was typed.
    db().exec(QStringLiteral("DELETE FROM circ_return"));
    w->CmEdit_Click();
    w->TxCopies->setText(QStringLiteral("6"));
    w->CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), w->description().msgNotUpdated);
    EXPECT_EQ(w->state(), frmReturns::State::Edit);
}

TEST_F(ReturnsTest, TheListTotalsTheDaysLiveReturnsAndOnlyTheCancellingUserCancels)
{
    // Three returns of 10, 5 and 7 copies, numbered 1 to 3 in the series of VSP.
    enter("V001", "S1", "10")->close();
    enter("V002", "S3", "5")->close();
    // Moves the second return to another day. The list goes by return_date, so today's list must
    // skip number 2 and total 10 + 7 = 17 copies, or 34.00.
    db().exec(QStringLiteral("UPDATE circ_return SET return_date = '2024-01-01' WHERE return_code = 'HQOVT00000002'"));
    enter("V001", "S1", "7")->close();
    testenv::prompter().clear();

    auto* list = new frmReturnList;
    list->Form_KeyDown(Qt::Key_F5);
    EXPECT_EQ(list->Gr->textMatrix(1, frmReturnList::ColNumber), QStringLiteral("HQOVT00000001"));
    EXPECT_EQ(list->Gr->textMatrix(2, frmReturnList::ColNumber), QStringLiteral("HQOVT00000003"));
    EXPECT_EQ(list->Gr->textMatrix(2, frmReturnList::ColAgentName), QStringLiteral("Anil"));
    EXPECT_EQ(list->Gr->textMatrix(2, frmReturnList::ColCopies), QStringLiteral("7"));
    EXPECT_EQ(list->Gr->textMatrix(2, frmReturnList::ColAmount), QStringLiteral("14.00"));
    EXPECT_TRUE(list->Gr->textMatrix(3, frmReturnList::ColNumber).isEmpty());
    EXPECT_EQ(list->TxCopies->text(), QStringLiteral("17"));
    EXPECT_EQ(list->TxAmount->text(), QStringLiteral("34.00"));

    // F3 and F6 do nothing here.
    list->Gr->setCurrentCell(1, 1);
    EXPECT_FALSE(list->Form_KeyDown(Qt::Key_F6));
    EXPECT_FALSE(list->Form_KeyDown(Qt::Key_F3));

    // User 7 may not cancel.
    list->CmDelete_Click();
    // The right is checked before the question: the refusal is the only message, and no "Are you
    // sure" comes before it.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{mdlSotrava::kNotPermitted});
    EXPECT_EQ(count(QStringLiteral("circ_return"), QStringLiteral("return_cancel_flag = 1")), 0);

    // The same list stays open while the user changes, so the right has to be looked up at each
    // click and not once when the list opens.
    login(QStringLiteral("VSP"), QStringLiteral("1"));
    testenv::prompter().clear();
    testenv::prompter().answers = {plat::Answer::Yes};
    list->CmDelete_Click();
    EXPECT_EQ(testenv::prompter().texts().front(),
              QStringLiteral("Are you sure you want to delete the selected return .. [HQOVT00000001]"));
    // Cancelling sets the flag and keeps the row; the list then leaves it out.
    EXPECT_EQ(count(QStringLiteral("circ_return"), QStringLiteral("return_cancel_flag = 1")), 1);
    // The list reloads after the cancellation: number 3 moves up to row 1, and the totals drop
    // from 17 to 7 copies and from 34.00 to 14.00.
    EXPECT_EQ(list->Gr->textMatrix(1, frmReturnList::ColNumber), QStringLiteral("HQOVT00000003"));
    EXPECT_EQ(list->TxCopies->text(), QStringLiteral("7"));
    EXPECT_EQ(list->TxAmount->text(), QStringLiteral("14.00"));
}

TEST_F(ReturnsTest, TheListOpensTheEntryScreenForANewOrAListedReturn)
{
    enter("V001", "S1", "10")->close();
    testenv::prompter().clear();
    auto* list = new frmReturnList;
    list->Refresh();
    list->TxSearch->setText(QStringLiteral("an"));
    EXPECT_EQ(list->Gr->currentRow(), 1);
    // The row is set explicitly, so the view step doesn't depend on where the search left the
    // cursor.
    list->Gr->setCurrentCell(1, 1);
    list->CmView_Click();
    // The entry screen is found as the newest child of the main window. The cast gives null for
    // any other form, and the assertion stops the test before the pointer is used.
    auto* entry = qobject_cast<frmReturns*>(testenv::mainWindow().children.back());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->LbReturn->text(), QStringLiteral("HQOVT00000001"));
    EXPECT_EQ(entry->TxAgentName->text(), QStringLiteral("Anil"));
    EXPECT_EQ(entry->TxCopies->text(), QStringLiteral("10"));
    EXPECT_EQ(entry->TxAmount->text(), QStringLiteral("20.00"));
    EXPECT_EQ(entry->state(), frmReturns::State::View);

    // The pointer from the view step is still the one checked, so New on the list must reuse the
    // open entry screen. The next number, 2, is already shown before anything is saved.
    list->CmNew_Click();
    EXPECT_EQ(entry->state(), frmReturns::State::New);
    EXPECT_EQ(entry->LbReturn->text(), QStringLiteral("HQOVT00000002"));
}

TEST_F(ReturnsTest, EachFunctionKeyActsOnlyWhileItsButtonIsEnabled)
{
    auto* w = new frmReturns;
    w->show();
    // Closing destroys the form. The QPointer turns null when that happens, whereas w would
    // dangle.
    QPointer<frmReturns> alive(w);
    testenv::pressKey(w, w->CmNew, Qt::Key_F2);
    ASSERT_EQ(w->state(), frmReturns::State::New);
    w->Agent->take(picked({"V001", "Anil", "S1", "0", "Kollam"}));
    w->TxCopies->setText(QStringLiteral("4"));
    w->DTEntry->setDate(QDate::currentDate());
    // Edit and Close are off during the entry: F3 says nothing, F9 keeps the return typed.
    for (int key : {Qt::Key_F3, Qt::Key_F9}) {
        testenv::pressKey(w, w->TxCopies, key);
        // Gives a deferred deletion time to run; without it a form closed by F9 could still look
        // alive here.
        settle();
        // Must come before w is used again, and it ends the test if the form is gone.
        ASSERT_FALSE(alive.isNull()) << key;
        EXPECT_EQ(w->state(), frmReturns::State::New) << key;
        EXPECT_EQ(w->TxCopies->text(), QStringLiteral("4"));
    }
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    testenv::pressKey(w, w->TxCopies, Qt::Key_F5);
    EXPECT_EQ(w->state(), frmReturns::State::View) << testenv::prompter().last().toStdString();
    EXPECT_EQ(returns().size(), 1);

    // Cancel is off in the view state; Edit is on, then Cancel; F9 closes the view.
    testenv::pressKey(w, w->CmNew, Qt::Key_F8);
    EXPECT_EQ(w->state(), frmReturns::State::View);
    testenv::pressKey(w, w->CmNew, Qt::Key_F3);
    EXPECT_EQ(w->state(), frmReturns::State::Edit);
    // Edit may move the focus, so the key goes to whichever box holds it now.
    testenv::pressKey(w, w->focusWidget(), Qt::Key_F8);
    EXPECT_EQ(w->state(), frmReturns::State::View);
    testenv::pressKey(w, w->CmNew, Qt::Key_F9);
    settle();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ReturnsTest, EnterFollowsTheReturnsMap)
{
    auto* w = new frmReturns;
    w->show();
    w->CmNew_Click();
    // Presses Enter in a box and returns the box that has the focus afterwards; the events are
    // processed first, in case the move is queued.
    auto enterIn = [w](QWidget* box) {
        testenv::pressKey(w, box, Qt::Key_Return);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    EXPECT_EQ(enterIn(w->DtReturn), w->TxAgentCode);
    // Without an agent Enter holds the focus in the code box; once one is taken, the same key
    // moves on.
    EXPECT_EQ(enterIn(w->TxAgentCode), w->TxAgentCode) << "no agent yet";
    w->Agent->take(picked({"V001", "Anil", "S1", "0", "Kollam"}));
    EXPECT_EQ(enterIn(w->TxAgentCode), w->TxLocation) << "past the agent's name";
    EXPECT_EQ(enterIn(w->TxLocation), w->TxRemarks);
    EXPECT_EQ(enterIn(w->TxRemarks), w->TxCopies);
    EXPECT_EQ(enterIn(w->TxCopies), w->DTEntry);
    // The last box leads to CmNew, the button that saves, so a return can be entered with Enter
    // alone.
    EXPECT_EQ(enterIn(w->DTEntry), w->CmNew);
    // Enter in the amount box also formats it to two decimals, "6" becoming "6.00".
    w->TxAmount->setText(QStringLiteral("6"));
    EXPECT_EQ(enterIn(w->TxAmount), w->CmNew);
    EXPECT_EQ(w->TxAmount->text(), QStringLiteral("6.00"));
    w->close();
}

TEST_F(ReturnsTest, TheListsSearchBoxesSelectTheirTextAndEnterGoesFromCodeToName)
{
    auto* list = new frmReturnList;
    list->show();
    list->TxCode->setText(QStringLiteral("V00"));
    QApplication::setActiveWindow(list);
    // The focus is first put elsewhere, so that TxCode really gains it in the next step; the text
    // is selected on that gain.
    list->DtReturn->setFocus();
    QApplication::processEvents();
    list->TxCode->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(list->TxCode->selectedText(), QStringLiteral("V00"));
    testenv::pressKey(list, list->TxCode, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), list->TxSearch);
    list->close();
}

} // namespace
