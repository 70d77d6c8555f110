/*
 * Checks the list picker against a test database: a query is loaded into the grid, the current row
 * is moved by typing, keys or clicks, and the pick is read back as four texts. A form must be
 * loaded before it is shown or searched, and a query without rows never gets as far as a window.
 * Three pieces of state are followed separately: the highlighted row, the row the search last
 * stopped at, and whether the form was closed by a pick. They can differ, so most tests check more
 * than one of them after each step. Forms are mostly driven without being shown; only what depends
 * on layout or a modal loop opens a window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "common/frmListView.h"
#include "platform/flex_grid.h"
#include "platform/ui.h"
#include "tests/support/test_env.h"


namespace {
// A query of n rows: code "C001".., name "Name 001".., a third and fourth column.
const QString kSeq = QStringLiteral(
    "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < ?) "
    "SELECT CONCAT('C', LPAD(n, 5, '0')), CONCAT('Name ', LPAD(n, 5, '0')), n * 10, CONCAT('L', n), 'fifth' FROM seq");

// The first four columns of a pick as one value, so that a single comparison covers them all.
struct Picks {
    QString code, name, c3, c4;
    bool operator==(const Picks&) const = default;
};
// No pick becomes four null texts, which compare equal to a pick of four empty ones. A test that
// has to tell the two apart must also look at has_value() or closedByPick(). Columns are counted
// from 1.
Picks picks(const std::optional<PickedRow>& p)
{
    if (!p) return {};
    return {p->column(1), p->column(2), p->column(3), p->column(4)};
}
Picks picks(const frmListView& form) { return picks(form.picked()); }
// Lets a failed comparison print its texts. GoogleTest finds the operator through the namespace of
// Picks, so the two must stay in the same one.
std::ostream& operator<<(std::ostream& os, const Picks& p)
{
    return os << "[" << p.code.toStdString() << "|" << p.name.toStdString() << "|" << p.c3.toStdString() << "|"
              << p.c4.toStdString() << "]";
}

class PickerTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // kSeq recurses once for each row after the first, and the longest list here has 33000, so
        // the server's limit has to lie above that. The setting belongs to the session, which is
        // why it is made again for each test.
        db().execRaw(QStringLiteral("SET SESSION max_recursive_iterations = 100000"));
    }
    // Codes and priorities follow the order of the names: the third name gets U03 and priority 3,
    // and as unitsQuery sorts by priority it lands in grid row 3. A null QString is stored as an
    // SQL null, an empty but non-null one as empty text.
    void addUnits(const QStringList& names)
    {
        int i = 0;
        for (const QString& n : names) {
            ++i;
            db().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority) VALUES (?, ?, ?)"),
                      {QStringLiteral("U%1").arg(i, 2, 10, QLatin1Char('0')), n.isNull() ? QVariant() : QVariant(n), i});
        }
    }
    // The bound pattern decides what is listed: U% takes the units of addUnits, X% none of them.
    // The fourth column repeats the priority as P1, P2 and so on, so a pick shows which row it
    // came from.
    static QString unitsQuery()
    {
        return QStringLiteral("SELECT unit_code, unit_name, unit_priority, CONCAT('P', unit_priority) "
                              "FROM unitmaster WHERE unit_code LIKE ? ORDER BY unit_priority");
    }
};
} // namespace

TEST_F(PickerTest, AQueryWithoutRowsShowsNothingAndPicksNothing)
{
    bool opened = false;
    // ShowForm blocks while a window is open. Should one open after all, the timer closes it after
    // 50 ms, so the test fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    guard.start(50);
    const std::optional<PickedRow> picked = frmListView::ShowForm(unitsQuery(), {QStringLiteral("X%")}, 2, QStringLiteral("Units"), 5000,
                          {{1000, QStringLiteral("Code")}, {3000, QStringLiteral("Name")}});
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_FALSE(picked.has_value());

    // The same answer one level lower: load itself returns false when there is nothing to list.
    frmListView form;
    EXPECT_FALSE(form.load(unitsQuery(), {QStringLiteral("X%")}, 2, QStringLiteral("Units"), 5000, {}));
}

TEST_F(PickerTest, FillsColumnsWidthsHeadingsAndNulls)
{
    addUnits({QStringLiteral("Head Office"), QString(), QStringLiteral("Kozhikode")});
    frmListView form;
    // The 3 is the number of query fields copied to the grid. The pairs that follow give width and
    // heading from grid column 1 on, in twips.
    ASSERT_TRUE(form.load(unitsQuery(), {plat::likePrefix(QStringLiteral("U"))}, 3, QStringLiteral("Unit List"), 6000,
                          {{0, QStringLiteral("Code")}, {3000, QStringLiteral("Name")}, {800, QStringLiteral("Order")}}));
    plat::FlexGrid* g = form.GrHelp;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Unit List"));
    EXPECT_EQ(form.width(), plat::twipsToPx(6000));
    EXPECT_EQ(form.height(), plat::twipsToPx(5010));
    // The grid is 80 twips narrower than the form, here 5920 of 6000, and the search box takes its
    // width from the grid.
    EXPECT_EQ(g->width(), plat::twipsToPx(6000 - 80));
    EXPECT_EQ(form.txtSearch->width(), g->width());
    EXPECT_EQ(g->cols(), 11);
    // The row count includes the heading row and blank rows below the data; filledRows counts the
    // data alone.
    EXPECT_EQ(g->rows(), 100);
    EXPECT_EQ(form.filledRows(), 3);
    // Column 0 holds no query field and has no width; the fields start at column 1 and the data at
    // row 1.
    EXPECT_EQ(g->colWidthTwips(0), 0);
    EXPECT_EQ(g->colWidthTwips(1), 0);    // the code column hidden ...
    EXPECT_EQ(g->colWidthTwips(2), 2550); // 3000 less 450
    // Only the second column gives up the 450 twips; the third keeps the width it was given.
    EXPECT_EQ(g->colWidthTwips(3), 800);
    EXPECT_EQ(g->colWidthTwips(4), 0);
    EXPECT_EQ(g->textMatrix(0, 2), QStringLiteral("Name"));
    EXPECT_EQ(g->textMatrix(1, 1), QStringLiteral("U01"));
    EXPECT_EQ(g->textMatrix(2, 2), QString()); // a null shows as an empty cell
    EXPECT_EQ(g->textMatrix(3, 3), QStringLiteral("3"));
    EXPECT_EQ(g->textMatrix(3, 4), QString()); // only DisplayFields fields are copied
    EXPECT_EQ(g->textMatrix(4, 1), QString());

    // ... while the pick still returns the code.
    g->setCurrentCell(3, 2);
    // The fourth text is empty although the query yields P3 there: the form was loaded with three
    // fields.
    EXPECT_EQ(picks(form), (Picks{QStringLiteral("U03"), QStringLiteral("Kozhikode"), QStringLiteral("3"), QString()}));
}

// The expected top row is the count less 15, but at least 1: 16 gives 1, 40 gives 25 and 99 gives
// 84. With 98 rows and the heading, a grid of 100 still has one blank row; 99 rows would use it
// up, and the grid then has 110.
TEST_F(PickerTest, LongListsGrowAndOpenOnTheirLastRows)
{
    struct Case {
        int count;
        int rows;
        int top;
    };
    // top 0: as far as the list scrolls (98 rows cannot bring row 83 to the top of 100),
    // with the last filled row in view.
    for (const Case& c : {Case{15, 100, 1}, Case{16, 100, 1}, Case{40, 100, 25}, Case{98, 100, 0}, Case{99, 110, 84}}) {
        frmListView form;
        ASSERT_TRUE(form.load(kSeq, {c.count}, 4, QStringLiteral("Seq"), 6000,
                              {{1000, QStringLiteral("Code")}, {3000, QStringLiteral("Name")}}));
        // Cell rectangles and the top row mean something only once the window is laid out, hence
        // the show and the pass through the event loop.
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.GrHelp->rows(), c.rows) << c.count;
        if (c.top > 0) {
            EXPECT_EQ(form.GrHelp->topRow(), c.top) << c.count;
        }
        const QRect last = form.GrHelp->cellRect(c.count, 1);
        EXPECT_TRUE(form.GrHelp->viewport()->rect().contains(last.center())) << c.count;
        // Scrolling to the end does not move the highlight, which stays on the first row.
        EXPECT_EQ(form.GrHelp->currentRow(), 1) << c.count;
        EXPECT_FALSE(form.GrHelp->textMatrix(c.count, 1).isEmpty()) << c.count;
        for (int r = c.count + 1; r < c.rows; ++r) EXPECT_TRUE(form.GrHelp->textMatrix(r, 1).isEmpty()) << r;
        form.close();
    }
}

TEST_F(PickerTest, PrefixSearchIsCaseBlindAndEnterPicksTheFoundRow)
{
    addUnits({QStringLiteral("Zeta"), QStringLiteral("alpha"), QStringLiteral("Abacus"), QStringLiteral("abby"),
              QStringLiteral("A")});
    frmListView form;
    ASSERT_TRUE(form.load(unitsQuery(), {QStringLiteral("U%")}, 4, QStringLiteral("Units"), 6000,
                          {{1000, QStringLiteral("Code")}, {3000, QStringLiteral("Name")}}));
    const Picks abacus{QStringLiteral("U03"), QStringLiteral("Abacus"), QStringLiteral("3"), QStringLiteral("P3")};

    // Both Abacus and abby start with these letters; the first in list order wins, which is row 3.
    // The list is sorted by priority, not by name, so matches need not lie together.
    form.txtSearch->setText(QStringLiteral("aB"));
    EXPECT_EQ(form.searchRow(), 3);
    EXPECT_EQ(form.GrHelp->currentRow(), 3);
    EXPECT_EQ(picks(form), abacus);

    // A letter no row continues with: the highlight and the picks stay on the earlier
    // match, and Enter then picks nothing and keeps the list open.
    form.txtSearch->setText(QStringLiteral("abz"));
    EXPECT_EQ(form.GrHelp->currentRow(), 3);
    EXPECT_EQ(picks(form), abacus);
    EXPECT_EQ(form.searchRow(), 6); // the blank row after the data
    form.txtSearch_Return();
    EXPECT_FALSE(form.closedByPick());
    EXPECT_EQ(picks(form), abacus);

    // A name shorter than the text matches only in full.
    form.txtSearch->setText(QStringLiteral("a"));
    // The search starts from the top again and not from where the last one ended: alpha in row 2
    // comes before Abacus.
    EXPECT_EQ(form.searchRow(), 2);
    form.txtSearch->setText(QStringLiteral("abb"));
    // Abacus drops out at its third letter, and the A in row 5 is shorter than the text, which
    // leaves abby.
    EXPECT_EQ(form.searchRow(), 4);
    form.txtSearch_Return();
    EXPECT_TRUE(form.closedByPick());
    EXPECT_EQ(picks(form), (Picks{QStringLiteral("U04"), QStringLiteral("abby"), QStringLiteral("4"), QStringLiteral("P4")}));
}

TEST_F(PickerTest, EmptyingTheSearchGoesBackToRowOneAndEmptiesCodeAndName)
{
    addUnits({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    frmListView form;
    ASSERT_TRUE(form.load(unitsQuery(), {QStringLiteral("U%")}, 4, QStringLiteral("Units"), 6000, {}));
    form.txtSearch->setText(QStringLiteral("g"));
    EXPECT_EQ(form.searchRow(), 3);
    form.txtSearch->clear();
    EXPECT_EQ(form.GrHelp->currentRow(), 1);
    // Code and name are emptied while the third and fourth texts already come from row 1, so this
    // pick matches no row as a whole.
    EXPECT_EQ(picks(form), (Picks{QString(), QString(), QStringLiteral("1"), QStringLiteral("P1")}));
    EXPECT_EQ(form.searchRow(), 3); // kept
    // Enter goes by the kept search row and not by the highlight: row 3 is picked although row 1
    // is current.
    form.txtSearch_Return();
    EXPECT_TRUE(form.closedByPick());
    EXPECT_EQ(picks(form).name, QStringLiteral("Gamma"));
}

TEST_F(PickerTest, KeysAndClicksPickAndClose)
{
    addUnits({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"), QStringLiteral("Delta"),
              QStringLiteral("Eps"), QStringLiteral("Zeta"), QStringLiteral("Eta")});
    // ASSERT_TRUE can only be used in a function returning void, so the lambda must not return a
    // value.
    auto open = [&](frmListView& form) {
        ASSERT_TRUE(form.load(unitsQuery(), {QStringLiteral("U%")}, 4, QStringLiteral("Units"), 6000,
                              {{1000, QStringLiteral("Code")}, {3000, QStringLiteral("Name")}}));
    };
    {
        // Esc with nothing typed picks row 1 and closes; it reaches the window from the list too.
        frmListView form;
        open(form);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(form.GrHelp, &esc);
        EXPECT_TRUE(form.closedByPick());
        EXPECT_EQ(picks(form).name, QStringLiteral("Alpha"));
    }
    {
        // Typed keys search; Enter in the search box picks.
        frmListView form;
        open(form);
        for (const char* k : {"Z", "e"}) {
            // Both events carry the key code of Z; the line edit inserts the event's text, so the
            // second still types an e.
            QKeyEvent e(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QString::fromLatin1(k));
            QApplication::sendEvent(form.txtSearch, &e);
        }
        EXPECT_EQ(form.txtSearch->text(), QStringLiteral("Ze"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(form.txtSearch, &enter);
        EXPECT_TRUE(form.closedByPick());
        EXPECT_EQ(picks(form).code, QStringLiteral("U06"));
    }
    {
        // Arrow keys move the highlight and set the picks; the close box keeps them.
        frmListView form;
        open(form);
        form.show();
        QApplication::processEvents();
        // Starts one row above the last unit, so that Down has a filled row to go to.
        form.GrHelp->setCurrentCell(6, 1);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(form.GrHelp, &down);
        EXPECT_EQ(form.GrHelp->currentRow(), 7);
        form.close();
        // A closed form with filled picks is therefore not proof of a pick by Enter, Esc or
        // double-click; closedByPick tells them apart.
        EXPECT_FALSE(form.closedByPick());
        EXPECT_EQ(picks(form), (Picks{QStringLiteral("U07"), QStringLiteral("Eta"), QStringLiteral("7"), QStringLiteral("P7")}));
    }
    {
        // Enter in the list picks the current row; a double-click on a blank row picks four empty texts.
        frmListView form;
        open(form);
        form.GrHelp->setCurrentCell(2, 1);
        emit form.GrHelp->enterPressed();
        EXPECT_TRUE(form.closedByPick());
        EXPECT_EQ(picks(form).name, QStringLiteral("Beta"));

        frmListView blank;
        open(blank);
        // Seven units are listed, so row 20 is one of the blank rows below them.
        blank.GrHelp->setCurrentCell(20, 1);
        blank.GrHelp_DblClick();
        EXPECT_TRUE(blank.closedByPick());
        EXPECT_EQ(picks(blank), Picks{});
    }
}

TEST_F(PickerTest, ShowFormIsModalAndReturnsWhenEscPicks)
{
    addUnits({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    QString caption;
    // Has to be queued before ShowForm, which does not return until the picker closes; the timer
    // then fires inside the picker's own event loop. caption is captured by reference and outlives
    // that call.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<frmListView*>(QApplication::activeModalWidget());
        if (!form) return;
        caption = form->windowTitle();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(form->txtSearch, &esc);
    });
    // This overload takes the widths and headings as ten separate pairs; the unused ones are zero
    // and empty.
    const std::optional<PickedRow> picked = frmListView::ShowForm(unitsQuery(), {QStringLiteral("U%")}, 2, QStringLiteral("Select Unit"), 5000, 1000,
                          QStringLiteral("Code"), 3000, QStringLiteral("Name"), 0, {}, 0, {}, 0, {}, 0, {}, 0, {}, 0,
                          {}, 0, {}, 0, {});
    EXPECT_EQ(caption, QStringLiteral("Select Unit"));
    // Esc with nothing typed picks row 1. Only two fields were asked for, so the third and fourth
    // texts are empty.
    EXPECT_EQ(picks(picked), (Picks{QStringLiteral("U01"), QStringLiteral("Alpha"), QString(), QString()}));
}

// Lists are not limited to 32,767 rows: a search finds a row far beyond.
TEST_F(PickerTest, ListsLongerThanSixteenBitCounters)
{
    frmListView form;
    // Above 32,767, the largest value of a signed 16-bit counter.
    ASSERT_TRUE(form.load(kSeq, {33000}, 2, QStringLiteral("Seq"), 6000, {}));
    EXPECT_EQ(form.filledRows(), 33000);
    form.txtSearch->setText(QStringLiteral("name 32999"));
    EXPECT_EQ(form.searchRow(), 32999);
    // Typing alone has set the pick; no Enter was sent. The row number equals n, because the
    // sequence is listed in counting order.
    EXPECT_EQ(picks(form).code, QStringLiteral("C32999"));
}
