// The document frame, tried once on the probe document: states, keys on the focused
// box, the checks before the transaction, the one-transaction save of header, lines
// and number (and its rollback), two workstations, loading, editing, "Add To List"
// and the cancel flag.
#include <QPointer>
#include <QTime>

#include "probe_document.h"
#include "tests/support/lost_answer.h"

using common::DocumentFrame;
using probe::DocumentTest;
using probe::ProbeDocument;

namespace {

// Compares the frame with what one state must look like. New and Edit look alike on the controls
// checked here, so state() and EditMode alone tell them apart. DtDate is not in the list because
// it stays enabled in View too.
void expectState(ProbeDocument& d, DocumentFrame::State st)
{
    const bool open = st != DocumentFrame::State::View;
    EXPECT_EQ(d.state(), st);
    for (QWidget* w : std::initializer_list<QWidget*>{d.TxAgentCode, d.TxAgentName, d.TxAmount, d.TxRemarks,
                                                      d.CbKind, d.ChUrgent, d.TxItem, d.TxQty, d.CmAppend, d.Lines})
        EXPECT_EQ(w->isEnabled(), open) << w->objectName().toStdString();
    // One button both starts an entry and saves it, and its caption tells which the next click
    // will do. That is why the tests below call CmNew_Click() once before filling the document and
    // once after.
    EXPECT_EQ(d.CmNew->text(), open ? QStringLiteral("Save - F5") : QStringLiteral("New - F2"));
    // Edit, Close and Delete are the mirror image of the inputs: off during an entry, on in View.
    // Cancel goes with the inputs.
    EXPECT_EQ(d.CmEdit->isEnabled(), !open);
    EXPECT_EQ(d.CmClose->isEnabled(), !open);
    EXPECT_EQ(d.CmDelete->isEnabled(), !open);
    EXPECT_EQ(d.CmCancel->isEnabled(), open);
    EXPECT_EQ(d.EditMode, st == DocumentFrame::State::Edit);
}

} // namespace

// Walks one frame through View, New, View, Edit and View, checking the controls after the state
// changes. The handlers are called directly here; the key test below goes through the focused
// widget instead.
TEST_F(DocumentTest, StatesFollowNewCancelSaveAndEdit)
{
    ProbeDocument d;
    expectState(d, DocumentFrame::State::View);
    EXPECT_TRUE(d.DtDate->isEnabled()) << "the date box is open in every state";
    EXPECT_EQ(d.Lines->textMatrix(0, 1), QStringLiteral("Item"));
    EXPECT_EQ(d.Lines->rows(), 6) << "five lines under the heading";

    d.CmNew_Click();
    expectState(d, DocumentFrame::State::New);
    EXPECT_EQ(d.LbNumber->text(), QStringLiteral("HQOPRD00000001")) << "the series' next number is shown";
    // Showing the number must leave the numbersetup row untouched, otherwise an entry that is
    // cancelled would leave a gap in the series.
    EXPECT_EQ(series(), QStringLiteral("HQOPRD00000001")) << "and not taken";

    // Cancel keeps what was typed, in the view state; New empties it again.
    d.TxRemarks->setText(QStringLiteral("typed"));
    d.CmCancel_Click();
    expectState(d, DocumentFrame::State::View);
    EXPECT_EQ(d.TxRemarks->text(), QStringLiteral("typed"));
    // After Cancel the state is View, so this click starts a new entry rather than saving the text
    // kept from the last one.
    d.CmNew_Click();
    EXPECT_TRUE(d.TxRemarks->text().isEmpty());

    // Edit needs a saved or loaded document.
    d.CmCancel_Click();
    // The cancelled entry was never saved, so there is no loaded key and Edit has nothing to work
    // on: it asks for a record and stays in View.
    d.CmEdit_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Please select a record to edit.   ")});
    expectState(d, DocumentFrame::State::View);
    // The message just checked must go, because a silent prompter is the sign of a successful save
    // further down.
    testenv::prompter().clear();

    d.CmNew_Click();
    fill(d, {QStringLiteral("P1")});
    d.CmNew_Click();
    ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    expectState(d, DocumentFrame::State::View);
    // The save leaves its own number as the loaded key, which is what lets the Edit click below
    // succeed without a loadRecord() first.
    EXPECT_EQ(d.loadedKey(), QStringLiteral("HQOPRD00000001"));
    EXPECT_EQ(d.TxAgentName->text(), QStringLiteral("Anil")) << "the saved document stays shown";

    d.CmEdit_Click();
    expectState(d, DocumentFrame::State::Edit);
    d.CmCancel_Click();
    expectState(d, DocumentFrame::State::View);
    EXPECT_FALSE(d.EditMode) << "closing the entry ends the edit";
}

// Sends the function keys to whichever control has the focus. F2 and F5 both act as the New/Save
// button, so their effect depends on the state; F3 edits, F8 cancels the entry, F6 cancels the
// document and F9 closes.
TEST_F(DocumentTest, KeysOnTheFocusedControlPressTheButtons)
{
    // Made with new because closing the screen at the end destroys it; a frame on the stack would
    // be destroyed a second time on leaving the test. The QPointer turns null when the object
    // goes.
    auto* d = new ProbeDocument;
    QPointer<ProbeDocument> alive(d);
    probe::activate(d, d->CmNew);

    probe::key(d->CmNew, Qt::Key_F5);  // F5 in the view state starts a new document
    EXPECT_EQ(d->state(), DocumentFrame::State::New);
    EXPECT_EQ(QApplication::focusWidget(), d->TxAgentCode) << "the first input takes the focus";
    probe::key(d->TxAgentCode, Qt::Key_F8);
    EXPECT_EQ(d->state(), DocumentFrame::State::View);
    probe::key(d->CmNew, Qt::Key_F2);
    EXPECT_EQ(d->state(), DocumentFrame::State::New);

    // F2 with an incomplete document saves nothing: the first check speaks.
    d->TxAmount->setFocus();
    // The focus is put on the amount box first, so finding it on the agent code afterwards proves
    // that the refusal moved it.
    probe::key(d->TxAmount, Qt::Key_F2);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{probe::kNoAgent});
    EXPECT_EQ(QApplication::focusWidget(), d->TxAgentCode);
    EXPECT_EQ(d->state(), DocumentFrame::State::New);
    testenv::prompter().clear();

    fill(*d, {QStringLiteral("P1")});
    d->TxRemarks->setFocus();
    // The same key that opened an entry from View above now saves, since the state is New.
    probe::key(d->TxRemarks, Qt::Key_F5);
    EXPECT_EQ(docs(), 1);
    EXPECT_EQ(d->state(), DocumentFrame::State::View);

    d->CmEdit->setFocus();
    probe::key(d->CmEdit, Qt::Key_F3);
    EXPECT_EQ(d->state(), DocumentFrame::State::Edit);
    // Edit disables its own button, and Qt gives no key events to a disabled widget, so F8 goes to
    // the control that has the focus now.
    probe::key(QApplication::focusWidget(), Qt::Key_F8);
    EXPECT_EQ(d->state(), DocumentFrame::State::View);

    // F6 asks before the document is cancelled; No leaves it.
    testenv::prompter().answers = {plat::Answer::No};
    // The answer has to be queued before the key is sent, as the question is asked and answered
    // while the key is being handled.
    probe::key(d->CmEdit, Qt::Key_F6);
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Cancel this document?"));
    EXPECT_EQ(docs(QStringLiteral("doc_cancel = 1")), 0);

    // F9 in the entry state closes the screen (its button is disabled) and saves nothing.
    probe::key(d->CmNew, Qt::Key_F2);
    d->TxRemarks->setText(QStringLiteral("dropped"));
    probe::key(d->TxRemarks, Qt::Key_F9);
    // The close does not have to be finished when the key call returns, so the pointer is read
    // after settling. The one document counted below is the one saved with F5; the dropped remark
    // added none.
    probe::settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(docs(), 1);
}

// The cases follow the order of the checks: agent, amount, lines. Each later group satisfies the
// checks before it and fails the next, so the single message expected also shows which check came
// first.
TEST_F(DocumentTest, ChecksRunInOrderBeforeAnythingIsReadOrWritten)
{
    struct Case {
        const char* what;
        std::function<void(ProbeDocument&)> prepare;
        QString message;
        const char* focus;
    };
    const std::vector<Case> cases = {
        {"no agent", [](ProbeDocument&) {}, probe::kNoAgent, "TxAgentCode"},
        {"a code typed without a name",
         [](ProbeDocument& d) { d.TxAgentCode->setText(QStringLiteral("A001")); }, probe::kNoAgent, "TxAgentCode"},
        {"no amount",
         [](ProbeDocument& d) { d.Agent->take(PickedRow{{QStringLiteral("A001"), QStringLiteral("Anil"), QStringLiteral("S1")}}); },
         probe::kNoAmount, "TxAmount"},
        {"an amount that is no number",
         [](ProbeDocument& d) {
             // take() sets code and name together, which satisfies the agent check; setting the
             // code text alone, as in the second case, leaves the name empty and is refused.
             d.Agent->take(PickedRow{{QStringLiteral("A001"), QStringLiteral("Anil"), QStringLiteral("S1")}});
             // Text is read by the number it begins with. "abc" begins with none and is refused,
             // while "1500.5x" in the save test below counts as 1500.5.
             d.TxAmount->setText(QStringLiteral("abc"));
         },
         probe::kNoAmount, "TxAmount"},
        {"no lines", [](ProbeDocument& d) { fill(d, {}); }, probe::kNoLines, "TxItem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::prompter().clear();
        ProbeDocument d;
        // QApplication::focusWidget() answers for the active window, so the frame has to be active
        // for the focus check below to mean anything.
        probe::activate(&d, d.CmNew);
        d.CmNew_Click();
        // The preparation comes after New because New empties the boxes; done earlier, its input
        // would be lost.
        c.prepare(d);
        d.CmNew_Click();
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.message});
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        EXPECT_EQ(d.state(), DocumentFrame::State::New);
        // readInside goes up when the save reads under its transaction, once in a successful save.
        // Zero here shows that the refusal came before that point.
        EXPECT_EQ(d.readInside, 0) << "nothing is read under the transaction";
        EXPECT_EQ(docs(), 0);
        EXPECT_EQ(series(), QStringLiteral("HQOPRD00000001"));
    }
}

// Saves one document with every input set and reads the rows back from the tables, so that the
// values are checked as stored and not as shown.
TEST_F(DocumentTest, SaveWritesHeaderLinesNumberAndAuditColumnsTogether)
{
    ProbeDocument d;
    d.CmNew_Click();
    d.DtDate->setDate(QDate(2026, 3, 14));
    // The line date is a day later than the header date, so a save that mixed up the two columns
    // would be noticed. It is set before fill() so that the lines take it.
    d.DtItem->setDate(QDate(2026, 3, 15));
    // The amount has a stray letter at its end and is stored as 1500.5. The item codes differ in
    // case and must be stored as typed.
    fill(d, {QStringLiteral("p1"), QStringLiteral("P2")}, QStringLiteral("1500.5x"));
    d.TxRemarks->setText(QStringLiteral("  paid  "));
    d.CbKind->setCurrentIndex(2);
    d.ChUrgent->setChecked(true);
    // Taken before the save, to be compared with the stored creation time; five seconds either way
    // allow for a slow run.
    const QTime t0 = QTime::currentTime();
    d.CmNew_Click();
    ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(d.readInside, 1);
    EXPECT_EQ(d.saved, std::vector<QString>{QStringLiteral("HQOPRD00000001")});
    // The document took 00000001, and the series row now holds the next number to give out, in
    // step with the document written.
    EXPECT_EQ(series(), QStringLiteral("HQOPRD00000002"));

    const plat::Rows h = db().query(QStringLiteral("SELECT * FROM probe_doc"));
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].text("unit_code"), QStringLiteral("HQO"));
    EXPECT_EQ(h[0].text("doc_no"), QStringLiteral("HQOPRD00000001"));
    EXPECT_EQ(h[0].text("doc_product"), QStringLiteral("DLY"));
    EXPECT_EQ(h[0].date("doc_date"), QDate(2026, 3, 14));
    EXPECT_EQ(h[0].text("agent_code"), QStringLiteral("A001"));
    EXPECT_EQ(h[0].text("agent_serialno"), QStringLiteral("S1"));
    EXPECT_EQ(h[0].dec("doc_amount"), plat::Decimal::fromText(u"1500.5"));
    EXPECT_EQ(h[0].text("doc_remarks"), QStringLiteral("paid"));
    EXPECT_EQ(h[0].toInt("doc_kind"), 2);
    EXPECT_EQ(h[0].toInt("doc_urgent"), 1);
    EXPECT_EQ(h[0].toInt("created_by"), 7);
    EXPECT_EQ(h[0].date("created_date"), QDate::currentDate());
    const QTime created = QTime::fromString(h[0].value("created_time").toString(), QStringLiteral("HH:mm:ss"));
    EXPECT_LE(std::abs(created.secsTo(t0)), 5);
    // A first save fills the created columns and leaves the modified ones null; the edit test
    // below covers the other half.
    EXPECT_TRUE(h[0].isNull("modified_by"));

    // Ordering by line_id brings the lines back in the order they were entered, which the indexes
    // below rely on.
    const plat::Rows l = db().query(QStringLiteral("SELECT unit_code, doc_no, item_code, item_qty, item_date "
                                                   "FROM probe_doc_line ORDER BY line_id"));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].text(0), QStringLiteral("HQO"));
    EXPECT_EQ(l[0].text(1), QStringLiteral("HQOPRD00000001"));
    EXPECT_EQ(l[0].text(2), QStringLiteral("p1"));
    EXPECT_EQ(l[1].text(2), QStringLiteral("P2"));
    EXPECT_EQ(l[1].dec(3), plat::Decimal(2));
    EXPECT_EQ(l[1].date(4), QDate(2026, 3, 15));
}

// Makes the save fail at different points and checks that header, lines and number are all as
// before. The entry is then mended and saved in the same frame, which shows that a failed save
// leaves neither a half-open transaction nor a used number behind.
TEST_F(DocumentTest, AFailingStepRollsBackHeaderLinesAndNumber)
{
    struct Case {
        const char* what;
        std::function<void(ProbeDocument&)> prepare;
        // A predicate and not a fixed text, because some of the messages carry further wording and
        // can be matched only by a part or by their beginning.
        std::function<bool(const QString&)> message;
        std::function<void(ProbeDocument&)> mend;  // after which the same entry saves
    };
    const std::vector<Case> cases = {
        {"a line the table refuses",
         [](ProbeDocument& d) { fill(d, {QStringLiteral("P1"), QStringLiteral("TOOLONGITEM")}); },
         [](const QString& t) { return t == plat::kTextTooLongText; },  // in the program's words
         [](ProbeDocument& d) {
             // Grid row 0 is the heading, so row 2 is the second line, the one with the overlong
             // code. Removing it leaves P1 alone.
             d.Lines->setCurrentCell(2, 1);
             testenv::prompter().answers = {plat::Answer::Yes};
             d.Lines_DblClick();
             // Drops the removal question, because the check after the mended save expects the
             // prompter to be empty.
             testenv::prompter().clear();
         }},
        {"a statement after the lines",
         [](ProbeDocument& d) {
             fill(d, {QStringLiteral("P1")});
             // Makes the probe run a statement on a table that does not exist once header and
             // lines are written, so there are real rows to roll back.
             d.failAfterWrite = true;
         },
         [](const QString& t) { return t.contains(QStringLiteral("no_such_table")); },
         [](ProbeDocument& d) { d.failAfterWrite = false; }},
        {"what the save reads again has gone",
         [this](ProbeDocument& d) {
             fill(d, {QStringLiteral("P1")});
             // The agent is renamed after the entry took it. The boxes still show A001 and pass
             // the checks; the read inside the transaction is what finds it gone.
             db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_code = 'GONE' WHERE agent_code = 'A001'"));
         },
         [](const QString& t) { return t == probe::kAgentGone; },
         [this](ProbeDocument&) {
             db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_code = 'A001' WHERE agent_code = 'GONE'"));
         }},
        {"no series row",
         [this](ProbeDocument& d) {
             fill(d, {QStringLiteral("P1")});
             // The row is deleted after New has already read it for display, so the failure comes
             // from taking the number during the save.
             db().exec(QStringLiteral("DELETE FROM numbersetup WHERE no_id = 'PRD_HQO'"));
         },
         [](const QString& t) { return t.startsWith(QStringLiteral("Error in Number Setup!!!.   ")); },
         [this](ProbeDocument&) { setSeries(QStringLiteral("HQOPRD00000001")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before ended with a successful save, so its document and lines have to go
        // before this one counts rows.
        db().execRaw(QStringLiteral("DELETE FROM probe_doc"));
        db().execRaw(QStringLiteral("DELETE FROM probe_doc_line"));
        testenv::prompter().clear();
        ProbeDocument d;
        d.CmNew_Click();
        c.prepare(d);
        d.CmNew_Click();
        ASSERT_EQ(testenv::prompter().shown.size(), 1u);
        EXPECT_TRUE(c.message(testenv::prompter().last())) << testenv::prompter().last().toStdString();
        EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Information);
        EXPECT_EQ(docs(), 0);
        EXPECT_EQ(lines(), 0);
        // Counts rows holding any other value instead of reading the series, so the check also
        // holds in the case where the series row has been deleted: no row, no advanced number.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM numbersetup WHERE no_id = 'PRD_HQO' AND "
                                             "no_value <> 'HQOPRD00000001'"))
                      .toInt(),
                  0)
            << "the number is not advanced";
        EXPECT_EQ(d.state(), DocumentFrame::State::New) << "the entry stays as typed";
        EXPECT_TRUE(d.saved.empty());

        // Mended, the same entry saves with the number.
        testenv::prompter().clear();
        c.mend(d);
        d.CmNew_Click();
        EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
        EXPECT_EQ(docs(QStringLiteral("doc_no = 'HQOPRD00000001'")), 1);
        // One line in every case: the first one dropped its bad line in mend, the others entered
        // just P1. More would mean that lines of the failed attempt had survived.
        EXPECT_EQ(lines(QStringLiteral("doc_no = 'HQOPRD00000001'")), 1);
        EXPECT_EQ(series(), QStringLiteral("HQOPRD00000002"));
        // The mended save moved the series to 00000002; the next case expects to start from
        // 00000001.
        setSeries(QStringLiteral("HQOPRD00000001"));
    }
}

// Two frames with their entries open together, the second on a connection of its own. The saves
// follow one another, so the number b was shown is already used when b saves.
TEST_F(DocumentTest, TwoWorkstationsSavingAtOnceGetTwoNumbers)
{
    plat::ConnectionParams p = testenv::serverParams();
    p.database = testenv::databaseName();
    // Declared before the frames, so it is destroyed after b, which works on its connection.
    plat::OwnConnection second(p);

    ProbeDocument a;
    ProbeDocument b;
    b.useConnection(second.db());
    a.CmNew_Click();
    b.CmNew_Click();
    EXPECT_EQ(a.LbNumber->text(), QStringLiteral("HQOPRD00000001"));
    EXPECT_EQ(b.LbNumber->text(), QStringLiteral("HQOPRD00000001")) << "both are shown the same next number";
    fill(a, {QStringLiteral("A1")});
    fill(b, {QStringLiteral("B1")});
    a.CmNew_Click();
    // b was shown 00000001, but a has taken it. The save takes the number from the series at that
    // moment, gets 00000002 and corrects the label.
    b.CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(lines(QStringLiteral("doc_no = 'HQOPRD00000001' AND item_code = 'A1'")), 1);
    EXPECT_EQ(lines(QStringLiteral("doc_no = 'HQOPRD00000002' AND item_code = 'B1'")), 1);
    EXPECT_EQ(b.LbNumber->text(), QStringLiteral("HQOPRD00000002")) << "the number actually used is shown";
    EXPECT_EQ(series(), QStringLiteral("HQOPRD00000003"));
}

// Covers the grid's line handling without saving: adding, rewriting, loading back, removing and
// the limit of five lines.
TEST_F(DocumentTest, AddToListWritesRewritesAndRemovesLines)
{
    ProbeDocument d;
    d.CmNew_Click();
    auto add = [&](const char* item, const char* qty) {
        d.TxItem->setText(QString::fromLatin1(item));
        d.TxQty->setText(QString::fromLatin1(qty));
        d.AppendLine();
    };
    add("P1", "2");
    add("P2", "3x");
    EXPECT_TRUE(d.TxItem->text().isEmpty() && d.TxQty->text().isEmpty()) << "the boxes are emptied";
    // Lines are matched by item without regard to case: "p1" finds the "P1" line and replaces both
    // its spelling and its quantity, so the count stays at two.
    add("p1", "5");  // the line of that item again: rewritten, not added
    EXPECT_EQ(d.lineCount(), 2);
    EXPECT_EQ(d.Lines->textMatrix(1, 1), QStringLiteral("p1"));
    EXPECT_EQ(d.Lines->textMatrix(1, 2), QStringLiteral("5"));
    EXPECT_EQ(d.Lines->textMatrix(2, 2), QStringLiteral("3")) << "the number the text begins with";

    // Blanks count as no item, so the line is refused and the grid is left as it was.
    d.TxItem->setText(QStringLiteral("   "));
    d.AppendLine();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{probe::kNoItem});
    EXPECT_EQ(d.lineCount(), 2);
    testenv::prompter().clear();

    // A click loads a line back into the boxes.
    d.Lines->setCurrentCell(2, 1);
    d.Lines_Click();
    EXPECT_EQ(d.TxItem->text(), QStringLiteral("P2"));
    EXPECT_EQ(d.TxQty->text(), QStringLiteral("3"));

    // A double-click removes a line after the question; the lines close up.
    d.Lines->setCurrentCell(1, 1);
    testenv::prompter().answers = {plat::Answer::No};
    d.Lines_DblClick();
    EXPECT_EQ(d.lineCount(), 2);
    testenv::prompter().answers = {plat::Answer::Yes};
    // Row 1 was p1. Once it is gone P2 moves up from row 2, and an empty row is kept at the end so
    // that the grid still has six rows with the heading.
    d.Lines_DblClick();
    EXPECT_EQ(d.lineCount(), 1);
    EXPECT_EQ(d.Lines->textMatrix(1, 1), QStringLiteral("P2"));
    EXPECT_EQ(d.Lines->rows(), 6) << "the grid keeps its five lines";
    testenv::prompter().clear();

    // Five lines fill the grid: a sixth is refused.
    for (const char* item : {"Q1", "Q2", "Q3", "Q4"}) add(item, "1");
    // The P2 line left from above and the four new ones make five.
    EXPECT_EQ(d.lineCount(), 5);
    add("Q5", "1");
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No more lines can be added.   ")});
    EXPECT_EQ(d.lineCount(), 5);
}

TEST_F(DocumentTest, LoadRecordShowsTheDocumentAndAnOpenEntryGivesWay)
{
    {
        // The documents are written by a frame of their own, gone before d is made, so what d
        // shows can only come from the database.
        ProbeDocument w;
        for (const char* item : {"K1", "K2"}) {
            w.CmNew_Click();
            // The amount is the item code without its first letter: "K1" gives 1 and "K2" gives 2.
            // The two documents can so be told apart by amount as well as by lines.
            fill(w, {QString::fromLatin1(item), QString::fromLatin1(item) + QStringLiteral("b")},
                 QString::fromLatin1(item).mid(1));
            w.CmNew_Click();
        }
    }
    db().exec(QStringLiteral("INSERT INTO probe_doc (unit_code, doc_no, doc_product) VALUES ('KNR', 'KNR1', 'DLY')"));
    ASSERT_EQ(docs(), 3);

    ProbeDocument d;
    EXPECT_TRUE(d.loadRecord(QStringLiteral("HQOPRD00000001")));
    EXPECT_EQ(d.state(), DocumentFrame::State::View);
    EXPECT_EQ(d.LbNumber->text(), QStringLiteral("HQOPRD00000001"));
    EXPECT_EQ(d.TxAgentCode->text(), QStringLiteral("A001"));
    // Order matters when loading: setting the code box's text clears the name that belongs to it,
    // so a name filled in first would be lost.
    EXPECT_EQ(d.TxAgentName->text(), QStringLiteral("Anil")) << "the name after its code";
    EXPECT_EQ(d.LbSerialNo->text(), QStringLiteral("S1"));
    EXPECT_EQ(d.TxAmount->text(), QStringLiteral("1.00"));
    EXPECT_EQ(d.Lines->textMatrix(1, 1), QStringLiteral("K1"));
    EXPECT_EQ(d.Lines->textMatrix(2, 1), QStringLiteral("K1b"));
    EXPECT_EQ(d.Lines->textMatrix(1, 3), plat::shortDate(QDate::currentDate()));

    // An entry in progress is dropped; the next document replaces the first entirely.
    d.CmNew_Click();
    d.TxRemarks->setText(QStringLiteral("half typed"));
    EXPECT_TRUE(d.loadRecord(QStringLiteral("HQOPRD00000002")));
    EXPECT_EQ(d.state(), DocumentFrame::State::View);
    EXPECT_EQ(d.LbNumber->text(), QStringLiteral("HQOPRD00000002"));
    EXPECT_TRUE(d.TxRemarks->text().isEmpty());
    EXPECT_EQ(d.TxAmount->text(), QStringLiteral("2.00"));
    EXPECT_EQ(d.Lines->textMatrix(1, 1), QStringLiteral("K2"));
    EXPECT_EQ(docs(), 3) << "nothing saved on the way";

    // Another unit's document is not shown, and leaves nothing to edit.
    EXPECT_FALSE(d.loadRecord(QStringLiteral("KNR1")));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No such document in this unit.   ")});
    EXPECT_TRUE(d.LbNumber->text().isEmpty());
    EXPECT_TRUE(d.Lines->textMatrix(1, 1).isEmpty());
    d.CmEdit_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please select a record to edit.   "));
    EXPECT_EQ(d.state(), DocumentFrame::State::View);
}

TEST_F(DocumentTest, AnEditUpdatesTheHeaderAndWritesTheLinesAgain)
{
    ProbeDocument d;
    d.CmNew_Click();
    fill(d, {QStringLiteral("P1"), QStringLiteral("P2")});
    d.CmNew_Click();
    ASSERT_EQ(lines(), 2);

    // A second user, so that the audit columns can be told apart: created_by must stay 7 and
    // modified_by must become 12.
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("12");
    d.CmEdit_Click();
    d.TxRemarks->setText(QStringLiteral("changed"));
    d.Lines->setCurrentCell(1, 1);
    testenv::prompter().answers = {plat::Answer::Yes};
    d.Lines_DblClick();
    d.CmNew_Click();
    // The removal question is the only text, so the save itself passed without a message.
    ASSERT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Remove this line?")});
    EXPECT_EQ(d.state(), DocumentFrame::State::View);
    const plat::Rows h = db().query(QStringLiteral("SELECT doc_remarks, created_by, modified_by FROM probe_doc"));
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].text(0), QStringLiteral("changed"));
    EXPECT_EQ(h[0].toInt(1), 7);
    EXPECT_EQ(h[0].toInt(2), 12);
    // The first save wrote two lines and the edit kept one. Had the old lines not been removed
    // before writing, there would be three.
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(lines(QStringLiteral("item_code = 'P2' AND doc_no = 'HQOPRD00000001'")), 1);
    EXPECT_EQ(series(), QStringLiteral("HQOPRD00000002")) << "an edit takes no number";

    // The document moves to another unit while it is edited: nothing is written, and
    // the screen says so instead of reporting success.
    testenv::prompter().clear();
    d.CmEdit_Click();
    // Changed behind the open entry through the test's own connection. The frame still holds the
    // key, but its update no longer finds the document in unit HQO.
    db().exec(QStringLiteral("UPDATE probe_doc SET unit_code = 'KNR'"));
    d.TxRemarks->setText(QStringLiteral("again"));
    d.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{d.description().msgNotUpdated});
    EXPECT_EQ(d.state(), DocumentFrame::State::Edit);
    EXPECT_EQ(lines(), 1) << "the lines are rolled back with the header";
    // The stored remark is still the one from the first edit; "again" was not written, and the
    // entry stays open with it.
    EXPECT_EQ(docs(QStringLiteral("doc_remarks = 'changed'")), 1);
}

// Cancelling a document sets doc_cancel and the modified columns and keeps the rows. A document
// already flagged gets a message of its own.
TEST_F(DocumentTest, DeleteSetsTheCancelFlagOnceAfterTheQuestion)
{
    ProbeDocument d;
    d.CmDelete_Click();  // nothing loaded: nothing asked
    EXPECT_TRUE(testenv::prompter().shown.empty());
    d.CmNew_Click();
    fill(d, {QStringLiteral("P1")});
    d.CmNew_Click();

    mdlSotrava::ctx().CurrentUserId = QStringLiteral("12");
    testenv::prompter().answers = {plat::Answer::Yes};
    d.CmDelete_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Cancel this document?")});
    EXPECT_EQ(testenv::prompter().shown[0].title, plat::kQuestionTitle);
    EXPECT_EQ(docs(QStringLiteral("doc_cancel = 1 AND modified_by = 12")), 1);
    EXPECT_EQ(lines(), 1) << "nothing is deleted to cancel a document";

    testenv::prompter().clear();
    // Yes is queued again so that a question, if asked, would be agreed to; the refusal must then
    // come from the flag already set.
    testenv::prompter().answers = {plat::Answer::Yes};
    d.CmDelete_Click();
    EXPECT_EQ(testenv::prompter().last(), d.description().msgAlreadyCancelled);
}

// The answer to a save's commit lost while the server could not be asked: the entry
// takes no changes (a line is not removed, none added), and the next Save asks by the
// key before any check of the entry, so the document the server kept is told as kept,
// lines and all, and ends the entry as a save does.
TEST_F(DocumentTest, AfterALostAnswerTheNextSaveAsksBeforeAnyCheckAndTheEntryTakesNoChanges)
{
    testenv::CommitCutter cutter;
    // Sends the shared connection through the cutter. It comes after the cutter it uses and before
    // the frame, so the frame's statements take this way.
    testenv::SharedConnectionThrough through(cutter);
    ProbeDocument d;
    d.CmNew_Click();
    fill(d, {QStringLiteral("p1"), QStringLiteral("p2")});
    // The cut falls after the server has answered the commit: the document is stored, but the
    // frame does not learn of it. Refusing new connections as well keeps it from asking straight
    // away.
    cutter.arm(testenv::CommitCutter::AfterTheServerAnswers);
    cutter.refuseConnections(true);
    d.CmNew_Click();
    // Without a cut the save would simply have succeeded, and the rest of the test would prove
    // nothing.
    ASSERT_TRUE(cutter.cutMade());
    ASSERT_TRUE(testenv::prompter().last().startsWith(testenv::notAskedWords()));
    cutter.refuseConnections(false);
    for (QWidget* w : std::initializer_list<QWidget*>{d.TxAgentCode, d.TxAmount, d.TxItem, d.CmAppend, d.Lines,
                                                      d.CmCancel})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Save is left enabled as the way on: the next click settles whether the document was kept.
    EXPECT_TRUE(d.CmNew->isEnabled());

    // Both lines removed, as a double-click would: the entry would then refuse its save.
    for (int i = 0; i < 2; ++i) {
        d.Lines->setCurrentCell(1, 1);
        // Called directly, past the disabled grid, so it is the handler itself that has to refuse.
        // Both lines are still there afterwards.
        d.Lines_DblClick();
    }
    EXPECT_EQ(d.lineCount(), 2);
    testenv::prompter().clear();
    d.CmNew_Click();
    // The kept message stands alone, so no check of the entry spoke before the question to the
    // server was settled.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{common::kMsgSaveKept.arg("HQOPRD00000001")});
    EXPECT_EQ(d.state(), DocumentFrame::State::View);
    EXPECT_EQ(d.saved, std::vector<QString>{QStringLiteral("HQOPRD00000001")});
    // Still one document with its two lines: the second Save recognised the stored one and did not
    // write it again under the next number.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM probe_doc")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM probe_doc_line")).toInt(), 2);
    EXPECT_TRUE(d.CmEdit->isEnabled());
    EXPECT_TRUE(d.CmClose->isEnabled());
    EXPECT_FALSE(d.CmCancel->isEnabled());
    EXPECT_FALSE(d.TxAmount->isEnabled());
}
