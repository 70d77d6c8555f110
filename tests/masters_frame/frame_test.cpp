// The master frame, tried once on the probe master: states, keys, Enter, the checks
// before the transaction, the one-transaction save with its audit columns, series
// codes and two workstations, unit scope, the edit guards and the grid's growth.
#include <QKeyEvent>
#include <QPointer>
#include <QTime>

#include "common/numbers.h"
#include "platform/db.h"
#include "probe_master.h"

using common::CodeSource;
using common::MasterFrame;
using probe::MasterFrameTest;
using probe::ProbeMaster;

namespace {
void expectState(ProbeMaster& s, MasterFrame::State st)
{
    // New and Edit open the same boxes and buttons, so one flag stands for both and EditMode alone
    // tells them apart. CmNew has two roles, starting a row in the view state and saving in the
    // other two, and its caption follows.
    const bool open = st != MasterFrame::State::View;
    EXPECT_EQ(s.state(), st);
    EXPECT_EQ(s.TxCode->isEnabled(), open);
    EXPECT_EQ(s.TxName->isEnabled(), open);
    EXPECT_EQ(s.TxPlace->isEnabled(), open);
    EXPECT_EQ(s.CmNew->text(), open ? QStringLiteral("Save - F5") : QStringLiteral("New - F2"));
    EXPECT_EQ(s.CmEdit->isEnabled(), !open);
    EXPECT_EQ(s.CmClose->isEnabled(), !open);
    EXPECT_EQ(s.CmCancel->isEnabled(), open);
    EXPECT_EQ(s.EditMode, st == MasterFrame::State::Edit);
}

// Row 0 holds the headings and is skipped. A code that is not listed gives -1, so callers that
// pass the result on to setCurrentCell rely on the row being there. An empty code would match the
// first blank row.
int rowOf(ProbeMaster& s, const QString& code)
{
    for (int r = 1; r < s.Grid->rows(); ++r)
        if (s.Grid->textMatrix(r, 1) == code) return r;
    return -1;
}
} // namespace

// Takes one screen through New and Cancel, Edit and save, Edit and Cancel. The row is stored
// before the screen is built, because the list is read during construction.
TEST_F(MasterFrameTest, StatesFollowNewEditCancelAndSave)
{
    addRow(QStringLiteral("HQO"), QStringLiteral("A1"), QStringLiteral("Alpha"), QStringLiteral("North"));
    ProbeMaster s(CodeSource::Typed);
    expectState(s, MasterFrame::State::View);
    EXPECT_EQ(s.Grid->textMatrix(0, 1), QStringLiteral("Code"));
    EXPECT_EQ(s.Grid->textMatrix(0, 2), QStringLiteral("Probe Name"));
    EXPECT_EQ(s.Grid->textMatrix(1, 1), QStringLiteral("A1"));

    s.CmNew_Click();
    expectState(s, MasterFrame::State::New);
    EXPECT_FALSE(s.TxCode->isReadOnly()) << "a typed code is open for a new row";
    EXPECT_TRUE(s.TxName->text().isEmpty());

    s.CmCancel_Click();
    expectState(s, MasterFrame::State::View);

    // Edit loads the row on which the grid's cursor stands, so the cell has to be set first.
    s.Grid->setCurrentCell(1, 1);
    s.CmEdit_Click();
    expectState(s, MasterFrame::State::Edit);
    EXPECT_TRUE(s.TxCode->isReadOnly()) << "the code is locked during an edit";
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("A1"));
    EXPECT_EQ(s.TxName->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(s.TxPlace->text(), QStringLiteral("North"));
    EXPECT_EQ(s.OldName, QStringLiteral("Alpha"));

    s.TxName->setText(QStringLiteral("Alpha Two"));
    s.CmNew_Click();
    expectState(s, MasterFrame::State::View);
    EXPECT_FALSE(s.TxCode->isReadOnly()) << "unlocked once the edit ends";
    EXPECT_EQ(s.TxName->text(), QStringLiteral("Alpha Two")) << "the closed boxes keep the saved values";
    EXPECT_EQ(nameOf(QStringLiteral("A1")), QStringLiteral("Alpha Two"));
    EXPECT_EQ(s.Grid->textMatrix(1, 2), QStringLiteral("Alpha Two"));

    // Cancel after an edit empties the boxes and writes nothing.
    s.CmEdit_Click();
    s.TxName->setText(QStringLiteral("Dropped"));
    s.CmCancel_Click();
    expectState(s, MasterFrame::State::View);
    // Unlike a save, which leaves its values in the closed boxes, Cancel empties them, and a later
    // Edit has no loaded record to fall back on.
    EXPECT_TRUE(s.TxName->text().isEmpty());
    EXPECT_EQ(nameOf(QStringLiteral("A1")), QStringLiteral("Alpha Two"));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

// F2 and F5 both press CmNew, so what they do depends on the state and not on the key named in the
// caption.
TEST_F(MasterFrameTest, KeysPressTheButtonsWhateverTheCaption)
{
    addRow(QStringLiteral("HQO"), QStringLiteral("A1"), QStringLiteral("Alpha"));
    // On the heap because F9 closes and destroys the screen while the test goes on; the guard
    // turns null when that happens.
    auto* s = new ProbeMaster(CodeSource::Typed);
    QPointer<ProbeMaster> guard(s);

    probe::press(s, Qt::Key_F5);  // F5 in the view state starts a new row
    EXPECT_EQ(s->state(), MasterFrame::State::New);
    s->TxCode->setText(QStringLiteral("B1"));
    s->TxName->setText(QStringLiteral("Beta"));
    probe::press(s, Qt::Key_F2);  // F2 in the new state saves it
    EXPECT_EQ(s->state(), MasterFrame::State::View);
    EXPECT_EQ(count(), 2);

    s->Grid->setCurrentCell(rowOf(*s, QStringLiteral("A1")), 1);
    probe::press(s, Qt::Key_F3);
    EXPECT_EQ(s->state(), MasterFrame::State::Edit);
    EXPECT_EQ(s->TxCode->text(), QStringLiteral("A1"));
    probe::press(s, Qt::Key_F8);
    EXPECT_EQ(s->state(), MasterFrame::State::View);

    // F9 in the new state closes the screen and writes nothing.
    probe::press(s, Qt::Key_F2);
    s->TxCode->setText(QStringLiteral("C1"));
    s->TxName->setText(QStringLiteral("Gamma"));
    probe::press(s, Qt::Key_F9);
    // Lets the pending deletion run before the guard is looked at. C1 had both a code and a name,
    // so an unchanged count shows that closing does not save.
    probe::settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(count(), 2);

    // Esc closes the masters that ask for it, from any state...
    auto* e = new ProbeMaster(CodeSource::Typed, true);
    QPointer<ProbeMaster> eg(e);
    // Esc is tried from the new state, where the entry boxes are open.
    e->CmNew_Click();
    probe::press(e, Qt::Key_Escape);
    probe::settle();
    EXPECT_TRUE(eg.isNull());

    // ...and leaves the others open.
    ProbeMaster n(CodeSource::Typed, false);
    // Both ways in are checked: the shortcut must be absent, and the handler, when called
    // directly, must return false. This screen can live on the stack because it is not closed.
    EXPECT_FALSE(probe::hasShortcut(&n, Qt::Key_Escape));
    EXPECT_FALSE(n.Form_KeyDown(Qt::Key_Escape));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(MasterFrameTest, EnterWalksCodeNameAndOntoSave)
{
    ProbeMaster s(CodeSource::Typed);
    s.show();
    s.activateWindow();
    s.CmNew_Click();
    EXPECT_EQ(s.focusWidget(), s.TxCode);
    // Sends the key straight to the given widget, wherever the focus is, so the focus has to be
    // checked after each call to prove the walk.
    auto enter = [](QWidget* w) {
        QKeyEvent ev(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
    };
    s.TxCode->setText(QStringLiteral("A1"));
    enter(s.TxCode);
    EXPECT_EQ(s.focusWidget(), s.TxName);
    s.TxName->setText(QStringLiteral("Alpha"));
    enter(s.TxName);
    EXPECT_EQ(s.focusWidget(), s.TxPlace);
    enter(s.TxPlace);
    EXPECT_EQ(s.focusWidget(), s.CmNew);
    enter(s.CmNew);  // Enter on New/Save presses it
    // The save goes through because code and name were filled on the way; the place was left empty
    // and is not required.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(s.state(), MasterFrame::State::View);

    // A series master starts in the name box: its code box is locked.
    ProbeMaster r(CodeSource::Series);
    r.show();
    r.activateWindow();
    r.CmNew_Click();
    EXPECT_TRUE(r.TxCode->isReadOnly());
    EXPECT_EQ(r.focusWidget(), r.TxName);
}

TEST_F(MasterFrameTest, NamesAreCheckedTrimmedBeforeTheTransaction)
{
    // Alpha and Beta are there to collide with in the current unit. Kappa belongs to KNR, and HQO
    // may use the same name, since names are compared within a unit.
    addRow(QStringLiteral("HQO"), QStringLiteral("A1"), QStringLiteral("Alpha"));
    addRow(QStringLiteral("HQO"), QStringLiteral("B1"), QStringLiteral("Beta"));
    addRow(QStringLiteral("KNR"), QStringLiteral("K1"), QStringLiteral("Kappa"));

    // An empty message marks a case that is expected to save. "  alpha  " is refused because of
    // the stored Alpha, so names are compared without outer blanks and without regard to case.
    struct Case {
        const char* what;
        const char* code;
        const char* name;
        QString message;  // "" : saved
    } cases[] = {
        {"empty name", "N1", "", probe::kEmptyName},
        {"blank name", "N1", "    ", probe::kEmptyName},
        {"empty code", "  ", "Delta", QStringLiteral("Please Enter the Code.   ")},
        {"same name", "N1", "Alpha", probe::kSameExists},
        {"same name with blanks", "N1", "  alpha  ", probe::kSameExists},
        {"name of another unit", "N1", "Kappa", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::prompter().clear();
        ProbeMaster s(CodeSource::Typed);
        s.CmNew_Click();
        s.TxCode->setText(QString::fromUtf8(c.code));
        s.TxName->setText(QString::fromUtf8(c.name));
        const int before = count();
        s.CmNew_Click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(testenv::prompter().shown.empty());
            EXPECT_EQ(count(), before + 1);
            EXPECT_EQ(s.state(), MasterFrame::State::View);
        } else {
            // Comparing the whole list also shows that a refused save gives one message and no
            // second one.
            ASSERT_EQ(testenv::prompter().texts(), std::vector<QString>{c.message});
            EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Information);
            EXPECT_EQ(count(), before);
            EXPECT_EQ(s.state(), MasterFrame::State::New) << "the new state stays as typed";
            // The box keeps the text as typed, blanks included; trimming applies to the value that
            // is checked and stored.
            EXPECT_EQ(s.TxName->text(), QString::fromUtf8(c.name));
        }
    }

    // Edits: an empty name is refused too; another row's name is refused; the row's
    // own name (typed with blanks) saves.
    struct EditCase {
        // The order matters: the own-name case needs the row to be called Alpha still, and the
        // last case renames it to Alpine. A clash during an edit is told with kNameExists, while a
        // new row gets kSameExists.
        const char* what;
        const char* name;
        QString message;
    } edits[] = {
        {"emptied name", "  ", probe::kEmptyName},
        {"name of another row", "Beta ", probe::kNameExists},
        {"own name", " Alpha ", {}},
        {"new name", "Alpine", {}},
    };
    for (const EditCase& c : edits) {
        SCOPED_TRACE(c.what);
        testenv::prompter().clear();
        ProbeMaster s(CodeSource::Typed);
        s.Grid->setCurrentCell(rowOf(s, QStringLiteral("A1")), 1);
        s.CmEdit_Click();
        const QString before = nameOf(QStringLiteral("A1"));
        s.TxName->setText(QString::fromUtf8(c.name));
        s.CmNew_Click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(testenv::prompter().shown.empty());
            // The name goes into the box untrimmed, so " Alpha " has to come back from the table
            // as "Alpha".
            EXPECT_EQ(nameOf(QStringLiteral("A1")), QString::fromUtf8(c.name).trimmed());
            EXPECT_EQ(s.state(), MasterFrame::State::View);
        } else {
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.message});
            EXPECT_EQ(nameOf(QStringLiteral("A1")), before);
            EXPECT_EQ(s.state(), MasterFrame::State::Edit);
        }
    }
}

TEST_F(MasterFrameTest, SavesWriteTrimmedValuesScopeAndAuditColumns)
{
    ProbeMaster s(CodeSource::Typed);
    s.CmNew_Click();
    s.TxCode->setText(QStringLiteral("  B1 "));
    s.TxName->setText(QStringLiteral("  Beta  "));
    s.TxPlace->setText(QStringLiteral(" Hill "));
    // Compared below with a margin of five seconds in either direction, because the stored time
    // has whole seconds and can lie just before this one.
    const QTime t0 = QTime::currentTime();
    s.CmNew_Click();
    ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    plat::Rows r = db().query(QStringLiteral(
        "SELECT unit_code, probe_code, probe_name, probe_place, created_by, created_date, created_time, modified_by, "
        "modified_date, modified_time FROM probe_master"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].text(QStringLiteral("unit_code")), QStringLiteral("HQO"));
    EXPECT_EQ(r[0].text(QStringLiteral("probe_code")), QStringLiteral("B1"));
    EXPECT_EQ(r[0].text(QStringLiteral("probe_name")), QStringLiteral("Beta"));
    EXPECT_EQ(r[0].text(QStringLiteral("probe_place")), QStringLiteral("Hill"));
    EXPECT_EQ(r[0].toInt(QStringLiteral("created_by")), 7);
    EXPECT_EQ(r[0].date(QStringLiteral("created_date")), QDate::currentDate());
    const QTime created = QTime::fromString(r[0].value(QStringLiteral("created_time")).toString(), QStringLiteral("HH:mm:ss"));
    EXPECT_LE(std::abs(created.secsTo(t0)), 5);
    // The modified columns stay null on a new row; the edit further down fills them.
    EXPECT_TRUE(r[0].isNull(QStringLiteral("modified_by")));
    EXPECT_TRUE(r[0].isNull(QStringLiteral("modified_date")));
    // The saved row is in the grid, and the closed boxes show what was stored.
    EXPECT_EQ(s.Grid->textMatrix(1, 1), QStringLiteral("B1"));
    EXPECT_EQ(s.Grid->textMatrix(1, 3), QStringLiteral("Hill"));
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("B1"));

    // A second user, so that the two audit columns can be told apart: after the edit created_by
    // must still be 7 and modified_by must be 12.
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("12");
    s.Grid->setCurrentCell(1, 1);
    s.CmEdit_Click();
    s.TxCode->setText(QStringLiteral("ZZ"));  // locked for typing; even set, the edit addresses the loaded row
    s.TxName->setText(QStringLiteral(" Bravo "));
    s.TxPlace->setText(QStringLiteral("Dale"));
    s.CmNew_Click();
    r = db().query(QStringLiteral("SELECT probe_code, probe_name, probe_place, created_by, modified_by, modified_date, "
                                  "modified_time FROM probe_master"));
    ASSERT_EQ(r.size(), 1);
    // Still B1 and not the ZZ put in the box, because the update finds its row by the code that
    // was loaded.
    EXPECT_EQ(r[0].text(0), QStringLiteral("B1"));
    EXPECT_EQ(r[0].text(1), QStringLiteral("Bravo"));
    EXPECT_EQ(r[0].text(2), QStringLiteral("Dale"));
    EXPECT_EQ(r[0].toInt(3), 7);
    EXPECT_EQ(r[0].toInt(4), 12);
    EXPECT_EQ(r[0].date(5), QDate::currentDate());
    EXPECT_FALSE(r[0].isNull(6));
}

TEST_F(MasterFrameTest, SeriesCodesAreTakenInTheSavingTransaction)
{
    ProbeMaster s(CodeSource::Series);
    s.CmNew_Click();
    // New shows the next code without taking it. The series keeps HQOPRB0001 until a save goes
    // through, so Cancel uses up no number.
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("HQOPRB0001"));
    EXPECT_TRUE(s.TxCode->isReadOnly());
    s.CmCancel_Click();
    EXPECT_EQ(series(), QStringLiteral("HQOPRB0001")) << "Cancel leaves the series";

    s.CmNew_Click();
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("HQOPRB0001"));
    s.TxName->setText(QStringLiteral("First"));
    s.CmNew_Click();
    EXPECT_EQ(nameOf(QStringLiteral("HQOPRB0001")), QStringLiteral("First"));
    EXPECT_EQ(series(), QStringLiteral("HQOPRB0002"));

    // A refused save leaves the series where it was.
    s.CmNew_Click();
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("HQOPRB0002"));
    // The name belongs to the row just saved, so this save stops at the name check, before the
    // transaction that would take a code.
    s.TxName->setText(QStringLiteral("First"));
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), probe::kSameExists);
    EXPECT_EQ(series(), QStringLiteral("HQOPRB0002"));

    // Editing never moves the series nor the code.
    s.CmCancel_Click();
    s.Grid->setCurrentCell(1, 1);
    s.CmEdit_Click();
    s.TxName->setText(QStringLiteral("Renamed"));
    s.CmNew_Click();
    EXPECT_EQ(nameOf(QStringLiteral("HQOPRB0001")), QStringLiteral("Renamed"));
    EXPECT_EQ(series(), QStringLiteral("HQOPRB0002"));
    EXPECT_EQ(count(), 1);
}

TEST_F(MasterFrameTest, AMissingSeriesRowIsToldAndNothingIsSaved)
{
    // With no row in numbersetup there is no code to show or to take. The screen says so twice:
    // when New looks for the code to show, and again when the save asks for one.
    db().execRaw(QStringLiteral("DELETE FROM numbersetup"));
    ProbeMaster s(CodeSource::Series);
    s.CmNew_Click();
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("Error in Number Setup!!!.   ")));
    EXPECT_TRUE(s.TxCode->text().isEmpty());
    // The new state opens all the same, with an empty code box, so the save below has to refuse on
    // its own account.
    EXPECT_EQ(s.state(), MasterFrame::State::New);
    s.TxName->setText(QStringLiteral("Orphan"));
    s.CmNew_Click();
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("Error in Number Setup!!!.   ")));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(s.state(), MasterFrame::State::New);
}

TEST_F(MasterFrameTest, AFailingStatementRollsTheWholeSaveBack)
{
    // The series row is taken and advanced first; the insert then fails (the name is
    // longer than its column): neither survives.
    ProbeMaster s(CodeSource::Series);
    s.CmNew_Click();
    s.TxName->setText(QStringLiteral("A name far too long for its column"));
    s.CmNew_Click();
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    // The message is the one for a value that is too long, not kSameExists, so a refusal for
    // length is kept apart from one for a duplicate.
    EXPECT_EQ(testenv::prompter().last(), plat::kTextTooLongText);
    EXPECT_EQ(series(), QStringLiteral("HQOPRB0001"));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(s.state(), MasterFrame::State::New);

    // The rollback put the series back as well, so the second try gets HQOPRB0001 again and no
    // number is lost.
    s.TxName->setText(QStringLiteral("Short"));
    s.CmNew_Click();
    EXPECT_EQ(nameOf(QStringLiteral("HQOPRB0001")), QStringLiteral("Short"));
    EXPECT_EQ(series(), QStringLiteral("HQOPRB0002"));
}

TEST_F(MasterFrameTest, TwoWorkstationsAddingAtOnceGetTwoCodes)
{
    // A transaction belongs to one connection, so the second workstation needs its own connection
    // to the same test database. It is declared before the screen that uses it and is therefore
    // destroyed after it.
    plat::ConnectionParams p = testenv::serverParams();
    p.database = testenv::databaseName();
    plat::OwnConnection second(p);

    ProbeMaster a(CodeSource::Series);
    ProbeMaster b(CodeSource::Series);
    b.useConnection(second.db());
    a.CmNew_Click();
    // Both press New before either saves, which makes the code shown to b out of date. The saves
    // then run one after the other: a takes 0001 and moves the series to 0002, and b reads the
    // series again in its own transaction, takes 0002 and leaves 0003.
    b.CmNew_Click();
    EXPECT_EQ(a.TxCode->text(), QStringLiteral("HQOPRB0001"));
    EXPECT_EQ(b.TxCode->text(), QStringLiteral("HQOPRB0001")) << "both are shown the same next code";
    a.TxName->setText(QStringLiteral("From A"));
    b.TxName->setText(QStringLiteral("From B"));
    a.CmNew_Click();
    b.CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(nameOf(QStringLiteral("HQOPRB0001")), QStringLiteral("From A"));
    EXPECT_EQ(nameOf(QStringLiteral("HQOPRB0002")), QStringLiteral("From B"));
    EXPECT_EQ(b.TxCode->text(), QStringLiteral("HQOPRB0002")) << "the box shows the code actually used";
    EXPECT_EQ(series(), QStringLiteral("HQOPRB0003"));
}

TEST_F(MasterFrameTest, ADuplicateRefusedByTheTableShowsTheAlreadyMessage)
{
    addRow(QStringLiteral("HQO"), QStringLiteral("A1"), QStringLiteral("Alpha"));
    ProbeMaster s(CodeSource::Typed);
    s.CmNew_Click();
    s.TxCode->setText(QStringLiteral("A1"));  // the code is taken, the name is not
    s.TxName->setText(QStringLiteral("Other"));
    s.CmNew_Click();
    // The name is free and passes the check, so the refusal comes from the table on the insert.
    // The user sees the same message as for a repeated name.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{probe::kSameExists});
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(s.state(), MasterFrame::State::New);
}

TEST_F(MasterFrameTest, UnitScopeOnListingAndWriting)
{
    addRow(QStringLiteral("HQO"), QStringLiteral("A1"), QStringLiteral("Alpha"));
    addRow(QStringLiteral("KNR"), QStringLiteral("K1"), QStringLiteral("Kappa"));
    ProbeMaster s(CodeSource::Typed);
    EXPECT_EQ(rowOf(s, QStringLiteral("A1")), 1);
    EXPECT_EQ(rowOf(s, QStringLiteral("K1")), -1) << "another unit's rows are not listed";

    // The row moves to another unit while it is being edited: the update touches no
    // row and says so, instead of reporting success.
    s.Grid->setCurrentCell(1, 1);
    s.CmEdit_Click();
    // Acts as another user's change. The screen still has A1 loaded for HQO while the row now
    // belongs to KNR, so an update limited to HQO matches nothing. The statement itself does not
    // fail, which is why the save has to look at the number of rows it changed.
    db().exec(QStringLiteral("UPDATE probe_master SET unit_code = 'KNR' WHERE probe_code = 'A1'"));
    s.TxName->setText(QStringLiteral("Changed"));
    s.CmNew_Click();
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("Not saved")));
    EXPECT_EQ(nameOf(QStringLiteral("A1")), QStringLiteral("Alpha"));
    EXPECT_EQ(s.state(), MasterFrame::State::Edit);
}

TEST_F(MasterFrameTest, EditNeedsALoadedRecordAndClicksLoadOnlyWhileEditing)
{
    // Built on an empty table, so there is neither a row under the cursor nor a record in the
    // boxes, and Edit needs one of the two.
    ProbeMaster empty(CodeSource::Typed);
    empty.CmEdit_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Please select a row to edit.   ")});
    EXPECT_EQ(empty.state(), MasterFrame::State::View);
    testenv::prompter().clear();

    addRow(QStringLiteral("HQO"), QStringLiteral("A1"), QStringLiteral("Alpha"));
    addRow(QStringLiteral("HQO"), QStringLiteral("B1"), QStringLiteral("Beta"));
    ProbeMaster s(CodeSource::Typed);
    s.Grid->setCurrentCell(2, 1);
    s.Grid_Click();
    EXPECT_TRUE(s.TxName->text().isEmpty()) << "a click in the view state loads nothing";

    s.Grid->setCurrentCell(1, 1);
    s.CmEdit_Click();
    EXPECT_EQ(s.TxName->text(), QStringLiteral("Alpha"));
    // During an edit a click on another row swaps the loaded record, OldName included, so the next
    // save goes to B1 and no longer to A1.
    s.Grid->setCurrentCell(2, 1);
    s.Grid_Click();
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("B1"));
    EXPECT_EQ(s.OldName, QStringLiteral("Beta"));
    // Two rows are filled, so row 10 is blank.
    s.Grid->setCurrentCell(10, 1);
    s.Grid_Click();
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("B1")) << "an empty row loads nothing";
    s.CmNew_Click();  // saved unchanged: the check passes over the clicked row's own name
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(s.state(), MasterFrame::State::View);

    // After an add the boxes hold the saved record: Edit on an empty row edits it.
    s.CmNew_Click();
    s.TxCode->setText(QStringLiteral("C1"));
    s.TxName->setText(QStringLiteral("Gamma"));
    s.CmNew_Click();
    // The cursor is on a blank row, so Edit falls back on the record still in the boxes, C1 from
    // the save just before.
    s.Grid->setCurrentCell(20, 1);
    s.CmEdit_Click();
    EXPECT_EQ(s.state(), MasterFrame::State::Edit);
    s.TxName->setText(QStringLiteral("Gamma Two"));
    s.CmNew_Click();
    EXPECT_EQ(nameOf(QStringLiteral("C1")), QStringLiteral("Gamma Two"));

    // After Cancel nothing is loaded any more.
    s.CmCancel_Click();
    // Cancel has emptied the boxes, so the same blank row now gives Edit nothing to work on.
    s.Grid->setCurrentCell(20, 1);
    s.CmEdit_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please select a row to edit.   "));
    EXPECT_EQ(s.state(), MasterFrame::State::View);
}

TEST_F(MasterFrameTest, GridHas29EmptyRowsAndGrowsByTen)
{
    // The heading takes one of the 30 rows. 29 records fill the rest exactly, 30 need 31 rows and
    // get 40, 39 still fit in 40, and 40 need 41 and get 50.
    struct Case {
        int stored;
        int rows;
    } cases[] = {{0, 30}, {29, 30}, {30, 40}, {39, 40}, {40, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        db().execRaw(QStringLiteral("DELETE FROM probe_master"));
        // The number is padded to three digits so that the codes sort as text in the order of
        // their numbers, C002 before C010, and the last one stored is found in row c.stored.
        for (int i = 1; i <= c.stored; ++i)
            addRow(QStringLiteral("HQO"), QStringLiteral("C%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("N%1").arg(i));
        ProbeMaster s(CodeSource::Typed);
        EXPECT_EQ(s.Grid->rows(), c.rows);
        // With nothing stored this looks at row 0, the heading, hence "Code".
        EXPECT_EQ(s.Grid->textMatrix(c.stored, 1), c.stored ? QStringLiteral("C%1").arg(c.stored, 3, 10, QChar(u'0'))
                                                           : QStringLiteral("Code"));
        // With 29 or 39 stored, the row asked for lies just past the grid's last one, and an empty
        // text is expected there too.
        EXPECT_TRUE(s.Grid->textMatrix(c.stored + 1, 1).isEmpty());
    }
}

// A lost connection never takes the program down: what the screen would have read
// is told with the server's (or driver's) text, and the screen stays usable.
TEST_F(MasterFrameTest, ALostConnectionIsToldNotThrown)
{
    // New reads the next code of the series.
    ProbeMaster s(CodeSource::Series);
    // The screen was built on the working connection, so what fails is what it reads from here on.
    s.useConnection(plat::Db(QStringLiteral("no-such-connection")));
    s.CmNew_Click();  // (the code and then the list fail to be read; each is told)
    ASSERT_FALSE(testenv::prompter().shown.empty());
    for (const QString& t : testenv::prompter().texts()) EXPECT_FALSE(t.isEmpty());
    EXPECT_EQ(s.state(), MasterFrame::State::New);
    EXPECT_TRUE(s.TxCode->text().isEmpty());
    // Cancel has to work without the database, so that the user can leave the new state.
    s.CmCancel_Click();
    EXPECT_EQ(s.state(), MasterFrame::State::View);

    // Opening asks for a right that is read from the database.
    struct Guarded : ProbeMaster {
        Guarded() : ProbeMaster(CodeSource::Typed) {}
        bool MayOpen() override { throw plat::DbError(QStringLiteral("Lost connection to server")); }
    };
    testenv::prompter().clear();
    // A virtual call made while the base class is being built reaches the base class's version, so
    // the throwing MayOpen comes into play with the Form_Load() called by hand below. The object
    // is on the heap because a refused screen is destroyed by its own closing.
    auto* g = new Guarded;  // (while it is built, the probe's own MayOpen answers)
    QPointer<Guarded> guard(g);
    g->Form_Load();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Lost connection to server")});
    EXPECT_TRUE(g->refused()) << "a right that cannot be read is not granted";
    probe::settle();
    EXPECT_TRUE(guard.isNull());
}
