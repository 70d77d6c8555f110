// The insured persons grid without a window: the M/F and relation codes, the premium
// rules of each column and row, Left, Up and Down, Shift+Delete, the last row, clicks,
// and the persons, total and checks the save reads.
#include <gtest/gtest.h>

#include <array>

#include "insurance/persons_grid.h"

namespace {

using namespace insurance;

/// Types a text into the editor and presses a key, as the user does.
GridStep typeAndPress(PersonsGrid& g, const QString& text, int key = Qt::Key_Return)
{
    g.setEditorText(text);
    return g.keyDown(key);
}

/// Row `row` filled from Name to Relationship as typed with Enter ("F" female, "S" son).
void fillPerson(PersonsGrid& g, int row, const QString& name, const QString& gender = QStringLiteral("M"))
{
    ASSERT_TRUE(g.goTo(row, kColName).moved);
    typeAndPress(g, name);
    typeAndPress(g, QStringLiteral("30"));
    typeAndPress(g, gender);
    typeAndPress(g, QStringLiteral("Nominee"));
    typeAndPress(g, QStringLiteral("S"));
    ASSERT_EQ(g.currentCol(), kColAcc);
}

std::string where(const PersonsGrid& g) { return QStringLiteral("(%1,%2)").arg(g.currentRow()).arg(g.currentCol()).toStdString(); }

TEST(PersonsGrid, GenderWordsAndCodes)
{
    struct Case {
        const char* before;  // the M/F cell and gender code the row had
        const char* beforeCode;
        const char* typed;
        const char* shown;
        const char* code;
    };
    const Case cases[] = {
        {"", "", "", "Male", "1"},            // Enter in an empty M/F cell
        {"", "", "m", "Male", "1"},           // "M" is Male here, not Mother
        {"", "", "f", "Female", "2"},
        {"", "", "F", "Female", "2"},
        {"Female", "2", "x", "x", "2"},       // another text: stored as typed, the code as it was
        {"Female", "2", "Female", "Female", "2"},
        {"Male", "1", "female", "female", "1"},
    };
    for (const Case& c : cases) {
        PersonsGrid g;
        g.setCell(1, kColName, QStringLiteral("Ravi"));
        g.setCell(1, kColMF, QString::fromLatin1(c.before));
        g.setCell(1, kColGender, QString::fromLatin1(c.beforeCode));
        g.goTo(1, kColMF);
        const GridStep s = typeAndPress(g, QString::fromLatin1(c.typed));
        EXPECT_TRUE(s.handled && s.moved) << c.typed;
        EXPECT_EQ(g.cell(1, kColMF), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(g.cell(1, kColGender), QString::fromLatin1(c.code)) << c.typed;
        EXPECT_EQ(g.currentCol(), kColNominee) << c.typed;
    }

    // Any key going down converts at once (the text then selected), before the key itself.
    PersonsGrid g;
    g.goTo(1, kColMF);
    g.setEditorText(QStringLiteral("f"));
    const GridStep s = g.keyDown(Qt::Key_A);
    EXPECT_FALSE(s.handled);
    EXPECT_TRUE(s.selectAll);
    EXPECT_EQ(g.editorText(), QStringLiteral("Female"));
    EXPECT_EQ(g.cell(1, kColGender), QStringLiteral("2"));
    EXPECT_EQ(g.cell(1, kColMF), QString());  // shown in the cell only once stored
}

TEST(PersonsGrid, RelationCodesInEitherCase)
{
    struct Case {
        const char* typed;
        const char* shown;
        int code;
    };
    const Case cases[] = {
        {"F", "Father", 1},     {"m", "Mother", 2},  {"b", "Brother", 3},        {"Si", "Sister", 4},
        {"s", "Son", 5},        {"D", "Daughter", 6}, {"w", "Wife", 7},          {"H", "Husband", 8},
        {"n", "Nephew", 9},     {"NI", "Niece", 10}, {"gs", "Grand Son", 11},    {"Gd", "Grand Daughter", 12},
        {"bl", "Bro-In-Law", 13}, {"SL", "Sis-In-Law", 14},
    };
    for (const Case& c : cases) {
        PersonsGrid g;
        g.goTo(2, kColRelation);
        const GridStep s = typeAndPress(g, QString::fromLatin1(c.typed));
        EXPECT_EQ(g.cell(2, kColRelation), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(g.cell(2, kColRelationCode), QString::number(c.code)) << c.typed;
        EXPECT_EQ(g.currentCol(), kColAcc) << c.typed;
        EXPECT_TRUE(s.moved);
    }

    // A word confirmed again, or any other text, is kept as typed with the code it had.
    PersonsGrid g;
    g.load({Person{QStringLiteral("Anu"), 9, 2, {}, 5}});
    EXPECT_EQ(g.cell(1, kColRelation), QStringLiteral("Son"));
    g.goTo(1, kColRelation);
    typeAndPress(g, QStringLiteral("Son"));
    EXPECT_EQ(g.cell(1, kColRelationCode), QStringLiteral("5"));
    g.goTo(1, kColRelation);
    typeAndPress(g, QStringLiteral("Cousin"));
    EXPECT_EQ(g.cell(1, kColRelation), QStringLiteral("Cousin"));
    EXPECT_EQ(g.cell(1, kColRelationCode), QStringLiteral("5"));

    // An empty relation is refused and the entry stays.
    g.goTo(1, kColRelation);
    const GridStep s = typeAndPress(g, QString());
    EXPECT_EQ(s.message, kNoRelation);
    EXPECT_FALSE(s.moved);
    EXPECT_EQ(g.currentCol(), kColRelation);
    // Left stores the text as typed: a code is not turned into its word.
    g.setEditorText(QStringLiteral("d"));
    g.keyDown(Qt::Key_Left);
    EXPECT_EQ(g.cell(1, kColRelation), QStringLiteral("d"));
    EXPECT_EQ(g.cell(1, kColRelationCode), QStringLiteral("5"));
    EXPECT_EQ(g.currentCol(), kColNominee);
}

TEST(PersonsGrid, PremiumRulesOfEachColumnAndRow)
{
    // A row's premiums before, the column confirmed with Enter and what was typed; the
    // premiums after and where the entry goes.
    struct Case {
        const char* what;
        int row;
        const char* mf;
        std::array<const char*, 5> before;  // Acc, Marriage, Edu, PH, R.A
        int col;
        const char* typed;
        std::array<const char*, 5> after;
        int nextRow, nextCol;
    };
    const Case cases[] = {
        {"row 1 has no marriage or education premium", 1, "Female", {"", "100.00", "50.00", "", ""}, kColAcc, "20",
         {"20.00", "0.00", "0.00", "", ""}, 1, kColPH},
        {"accident premium of another row", 3, "Male", {"", "", "", "", ""}, kColAcc, "20",
         {"20.00", "", "", "", ""}, 3, kColMarriage},
        {"no accident premium clears PH and R.A", 3, "Male", {"20.00", "", "", "30.00", "40.00"}, kColAcc, "0",
         {"0.00", "", "", "0.00", "0.00"}, 3, kColMarriage},
        {"a man has no marriage premium", 2, "Male", {"20.00", "", "", "", ""}, kColMarriage, "100",
         {"20.00", "0.00", "", "", ""}, 2, kColEdu},
        {"marriage only for \"Female\" exactly", 2, "female", {"20.00", "", "", "", ""}, kColMarriage, "100",
         {"20.00", "0.00", "", "", ""}, 2, kColEdu},
        {"a woman's marriage premium clears education", 2, "Female", {"20.00", "", "50.00", "", ""}, kColMarriage,
         "100", {"20.00", "100.00", "0.00", "", ""}, 2, kColEdu},
        {"a woman's education premium clears marriage", 2, "Female", {"20.00", "100.00", "", "", ""}, kColEdu, "50",
         {"20.00", "0.00", "50.00", "", ""}, 2, kColPH},
        {"a man's education premium", 2, "Male", {"20.00", "0.00", "", "", ""}, kColEdu, "50",
         {"20.00", "0.00", "50.00", "", ""}, 2, kColPH},
        {"an education premium of 0 clears nothing and is not stored", 2, "Female", {"20.00", "100.00", "7.00", "", ""},
         kColEdu, "0", {"20.00", "100.00", "7.00", "", ""}, 2, kColPH},
        {"PH with an accident premium", 2, "Male", {"20.00", "", "", "", ""}, kColPH, "30",
         {"20.00", "", "", "30.00", ""}, 2, kColRA},
        {"no PH without an accident premium", 3, "Male", {"0.00", "", "", "", "40.00"}, kColPH, "30",
         {"0.00", "", "", "0.00", "0.00"}, 3, kColRA},
        {"PH of 0 clears R.A", 2, "Male", {"20.00", "", "", "30.00", "40.00"}, kColPH, "0",
         {"20.00", "", "", "0.00", "0.00"}, 2, kColRA},
        {"R.A with a PH premium", 2, "Male", {"20.00", "", "", "30.00", ""}, kColRA, "40",
         {"20.00", "", "", "30.00", "40.00"}, 3, kColName},
        {"no R.A without a PH premium", 2, "Male", {"20.00", "", "", "0.00", ""}, kColRA, "40",
         {"20.00", "", "", "0.00", "0.00"}, 3, kColName},
        {"the last row stays on R.A", 9, "Male", {"20.00", "", "", "30.00", ""}, kColRA, "40",
         {"20.00", "", "", "30.00", "40.00"}, 9, kColRA},
    };
    for (const Case& c : cases) {
        PersonsGrid g;
        for (int r = 1; r <= c.row; ++r) g.setCell(r, kColName, QStringLiteral("P%1").arg(r));
        g.setCell(c.row, kColMF, QString::fromLatin1(c.mf));
        for (int i = 0; i < 5; ++i) g.setCell(c.row, kColAcc + i, QString::fromLatin1(c.before[size_t(i)]));
        g.goTo(c.row, c.col);
        const GridStep s = typeAndPress(g, QString::fromLatin1(c.typed));
        EXPECT_TRUE(s.totalChanged) << c.what;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(g.cell(c.row, kColAcc + i), QString::fromLatin1(c.after[size_t(i)])) << c.what << " col " << i;
        EXPECT_EQ(g.currentRow(), c.nextRow) << c.what;
        EXPECT_EQ(g.currentCol(), c.nextCol) << c.what;
    }

    // Right confirms as Enter does; on the last row the editor keeps its text.
    PersonsGrid g;
    g.setCell(9, kColPH, QStringLiteral("30.00"));
    g.goTo(9, kColRA);
    const GridStep last = typeAndPress(g, QStringLiteral("40"), Qt::Key_Right);
    EXPECT_FALSE(last.moved);
    EXPECT_EQ(g.cell(9, kColRA), QStringLiteral("40.00"));
    EXPECT_EQ(g.editorText(), QStringLiteral("40"));
}

TEST(PersonsGrid, TheEntryOrderAndTheAge)
{
    PersonsGrid g;
    // An empty name keeps the entry on it; a name moves on.
    g.goTo(1, kColName);
    EXPECT_FALSE(typeAndPress(g, QString()).moved);
    EXPECT_EQ(g.currentCol(), kColName);
    typeAndPress(g, QStringLiteral("Ravi"));
    EXPECT_EQ(g.currentCol(), kColAge);
    // Enter on an age of 0 does nothing; Right moves on without the check.
    const GridStep zero = typeAndPress(g, QStringLiteral("00"));
    EXPECT_TRUE(zero.handled);
    EXPECT_FALSE(zero.moved);
    EXPECT_TRUE(zero.message.isEmpty());
    EXPECT_EQ(g.cell(1, kColAge), QString());
    typeAndPress(g, QStringLiteral("0"), Qt::Key_Right);
    EXPECT_EQ(g.cell(1, kColAge), QStringLiteral("0"));
    EXPECT_EQ(g.currentCol(), kColMF);

    // Row 1 runs Acc. Pre, PH Pre, R.A Premium, then row 2's name.
    fillPerson(g, 1, QStringLiteral("Ravi"));
    std::vector<int> cols;
    for (const char* amount : {"10", "20", "30"}) {
        typeAndPress(g, QString::fromLatin1(amount));
        cols.push_back(g.currentCol());
    }
    EXPECT_EQ(cols, (std::vector<int>{kColPH, kColRA, kColName}));
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(g.total().format(2), QStringLiteral("60.00"));

    // Age and the premiums take digits only; the names take anything.
    for (int col : {kColAge, kColAcc, kColMarriage, kColEdu, kColPH, kColRA}) {
        g.goTo(2, col);
        EXPECT_TRUE(g.takesDigitsOnly()) << col;
    }
    for (int col : {kColName, kColMF, kColNominee, kColRelation}) {
        g.goTo(2, col);
        EXPECT_FALSE(g.takesDigitsOnly()) << col;
    }
}

TEST(PersonsGrid, LeftUpAndDown)
{
    PersonsGrid g;
    fillPerson(g, 1, QStringLiteral("Ravi"));
    for (const char* amount : {"10", "20", "30"}) typeAndPress(g, QString::fromLatin1(amount));
    fillPerson(g, 2, QStringLiteral("Mini"), QStringLiteral("F"));
    typeAndPress(g, QStringLiteral("10"));
    ASSERT_EQ(g.total().format(2), QStringLiteral("70.00"));

    // Up and Down drop what was typed and not confirmed.
    g.goTo(2, kColAcc);
    g.setEditorText(QStringLiteral("99"));
    GridStep s = g.keyDown(Qt::Key_Up);
    EXPECT_TRUE(s.moved);
    EXPECT_EQ(where(g), "(1,7)");
    EXPECT_EQ(g.editorText(), QStringLiteral("10.00"));
    g.setEditorText(QStringLiteral("55"));
    g.keyDown(Qt::Key_Down);
    EXPECT_EQ(where(g), "(2,7)");
    EXPECT_EQ(g.cell(1, kColAcc), QStringLiteral("10.00"));
    EXPECT_EQ(g.cell(2, kColAcc), QStringLiteral("10.00"));
    EXPECT_EQ(g.total().format(2), QStringLiteral("70.00"));
    // Down from an empty text does nothing; Up from row 2's marriage or education premium
    // neither (row 1 has none); row 1 and row 9 stay where they are.
    g.setEditorText(QStringLiteral("  "));
    EXPECT_FALSE(g.keyDown(Qt::Key_Down).moved);
    EXPECT_EQ(where(g), "(2,7)");
    for (int col : {kColMarriage, kColEdu}) {
        g.goTo(2, col);
        g.setEditorText(QStringLiteral("5"));
        EXPECT_FALSE(g.keyDown(Qt::Key_Up).moved);
        EXPECT_EQ(g.currentRow(), 2);
    }
    g.goTo(1, kColName);
    g.keyDown(Qt::Key_Up);
    EXPECT_EQ(where(g), "(1,2)");
    g.goTo(9, kColName);
    g.setEditorText(QStringLiteral("x"));
    g.keyDown(Qt::Key_Down);
    EXPECT_EQ(where(g), "(9,2)");
    EXPECT_EQ(g.editorText(), QString());

    // Left stores the cell without the premium rules and goes one cell back.
    struct Back {
        int row, col;
        const char* typed;
        int toRow, toCol;
        const char* stored;
    };
    const Back backs[] = {
        {2, kColMarriage, "100", 2, kColAcc, "100.00"},  // whatever the row's M/F
        {2, kColEdu, "5", 2, kColMarriage, "5.00"},
        {2, kColPH, "7", 2, kColEdu, "7.00"},
        {1, kColPH, "7", 1, kColAcc, "7.00"},
        {2, kColRA, "8", 2, kColPH, "8.00"},
        {2, kColAcc, "9", 2, kColRelation, "9.00"},
        {2, kColRelation, "gs", 2, kColNominee, "gs"},
        {2, kColNominee, "Anil", 2, kColMF, "Anil"},
        {2, kColAge, "0", 2, kColName, "0"},
        {1, kColName, "Ravi K", 1, kColName, "Ravi K"},  // row 1 stays
        {2, kColName, "Mini", 1, kColName, "Mini"},
    };
    for (const Back& b : backs) {
        g.goTo(b.row, b.col);
        g.setEditorText(QString::fromLatin1(b.typed));
        g.keyDown(Qt::Key_Left);
        EXPECT_EQ(g.cell(b.row, b.col), QString::fromLatin1(b.stored)) << b.row << "," << b.col;
        EXPECT_EQ(g.currentRow(), b.toRow) << b.row << "," << b.col;
        EXPECT_EQ(g.currentCol(), b.toCol) << b.row << "," << b.col;
    }
    // From a new row's name, Left goes to the row above's R.A and leaves its amounts.
    g.setCell(3, kColName, QStringLiteral("Raju"));
    g.setCell(3, kColRA, QStringLiteral("12.00"));
    g.goTo(4, kColName);
    g.keyDown(Qt::Key_Left);
    EXPECT_EQ(where(g), "(3,11)");
    EXPECT_EQ(g.editorText(), QStringLiteral("12.00"));
    EXPECT_EQ(g.cell(3, kColRA), QStringLiteral("12.00"));
}

TEST(PersonsGrid, ShiftDeleteRemovesTheRow)
{
    PersonsGrid g;
    g.load({Person{QStringLiteral("Ravi"), 40, 1, QStringLiteral("Mini"), 7, 10, 0, 0, 20, 30},
            Person{QStringLiteral("Mini"), 35, 2, QStringLiteral("Ravi"), 8, 10, 100, 0, 0, 0},
            Person{QStringLiteral("Anu"), 9, 2, QStringLiteral("Ravi"), 6, 10, 0, 50, 0, 0}});
    ASSERT_EQ(g.total().format(2), QStringLiteral("230.00"));
    g.goTo(2, kColEdu);
    // Delete alone edits the text.
    EXPECT_FALSE(g.keyDown(Qt::Key_Delete).handled);
    EXPECT_FALSE(g.keyDown(Qt::Key_Delete, Qt::ControlModifier).handled);
    const GridStep s = g.keyDown(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(s.handled && s.moved && s.totalChanged);
    EXPECT_EQ(where(g), "(2,2)");
    EXPECT_EQ(g.editorText(), QStringLiteral("Anu"));
    EXPECT_EQ(g.personCount(), 2);
    EXPECT_EQ(g.total().format(2), QStringLiteral("120.00"));
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(g.cell(r, kColSlNo), QString::number(r));
    for (int c = kColName; c < kGridCols; ++c) EXPECT_EQ(g.cell(9, c), QString()) << c;
    EXPECT_EQ(g.cell(2, kColGender), QStringLiteral("2"));
    EXPECT_EQ(g.cell(2, kColRelationCode), QStringLiteral("6"));

    // A person moved up into row 1 keeps the marriage and education premiums of their row.
    g.goTo(1, kColName);
    g.keyDown(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(g.cell(1, kColName), QStringLiteral("Anu"));
    EXPECT_EQ(g.cell(1, kColEdu), QStringLiteral("50.00"));
    EXPECT_EQ(g.total().format(2), QStringLiteral("60.00"));
}

TEST(PersonsGrid, Clicks)
{
    struct Case {
        const char* what;
        int persons;  // rows named from the top
        int row, col;
        int toRow, toCol;
    };
    const Case cases[] = {
        {"an empty grid starts at row 1's name", 0, 4, kColPH, 1, kColName},
        {"a row without a name goes to the first such row", 2, 6, kColAge, 3, kColName},
        {"the row number goes to the name", 2, 2, kColSlNo, 2, kColName},
        {"a cell of a person", 2, 2, kColEdu, 2, kColEdu},
        {"row 1's marriage premium becomes its accident premium", 2, 1, kColMarriage, 1, kColAcc},
        {"row 1's education premium becomes its PH premium", 2, 1, kColEdu, 1, kColPH},
    };
    for (const Case& c : cases) {
        PersonsGrid g;
        for (int r = 1; r <= c.persons; ++r) {
            g.setCell(r, kColName, QStringLiteral("P%1").arg(r));
            g.setCell(r, kColEdu, QStringLiteral("5.00"));
        }
        g.setEditorText(QStringLiteral("typed"));
        const GridStep s = g.click(c.row, c.col);
        EXPECT_TRUE(s.moved) << c.what;
        EXPECT_EQ(g.currentRow(), c.toRow) << c.what;
        EXPECT_EQ(g.currentCol(), c.toCol) << c.what;
        EXPECT_EQ(g.editorText(), g.cell(c.toRow, c.toCol)) << c.what;  // nothing typed is stored
    }
}

TEST(PersonsGrid, PersonsTotalAndChecks)
{
    PersonsGrid g;
    g.load({Person{QStringLiteral("Ravi"), 40, 0, {}, 13, 10, 0, 0, 0, 0},
            Person{QStringLiteral("Mini"), 0, 2, {}, 0, 0, 0, 0, 0, 0}});
    // As loaded: gender 0 reads "Female", relation 13 "Bro-In_Law", relation 0 nothing.
    EXPECT_EQ(g.cell(1, kColMF), QStringLiteral("Female"));
    EXPECT_EQ(g.cell(1, kColRelation), QStringLiteral("Bro-In_Law"));
    EXPECT_EQ(g.cell(2, kColRelation), QString());
    EXPECT_EQ(g.cell(1, kColAcc), QStringLiteral("10.00"));
    EXPECT_EQ(g.zeroAgeRow(), 2);
    EXPECT_EQ(g.zeroPremiumRow(), 2);
    EXPECT_FALSE(g.strayPerson());
    const std::vector<Person> back = g.persons();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], (Person{QStringLiteral("Ravi"), 40, 0, {}, 13, 10, 0, 0, 0, 0}));

    // A row of blanks ends the persons; a named row below it is a stray person.
    g.setCell(3, kColName, QStringLiteral("   "));
    g.setCell(4, kColName, QStringLiteral("Anu"));
    g.setCell(4, kColAcc, QStringLiteral("500.00"));
    EXPECT_EQ(g.personCount(), 2);
    EXPECT_EQ(g.total().format(2), QStringLiteral("10.00"));
    EXPECT_EQ(g.strayPerson(), std::make_pair(3, 4));
    g.setCell(1, kColName, QString());
    EXPECT_EQ(g.personCount(), 0);
    EXPECT_EQ(g.strayPerson(), std::make_pair(1, 2));
}

} // namespace
