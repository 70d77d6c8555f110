/*
 * Holds the enrolment's persons as a table of texts and turns keys and clicks into moves and
 * stored cells. keyDown() first converts a gender letter, then hands the key to confirm(), back(),
 * up(), down() or removeRow(). What is to be kept must be in cells_ before moveTo() runs, since
 * moveTo() replaces editor_ with the new cell's text. The total, the checks and persons() read
 * cells_ and not editor_, so they see stored entries only.
 */
#include "insurance/persons_grid.h"

#include "platform/text.h"

namespace insurance {
namespace {
const QString kZero = QStringLiteral("0.00");
// The marriage and education rules compare the M/F cell with this exact word, so convertGender()
// must write the same one.
const QString kFemale = QStringLiteral("Female");

bool isPremium(int col) { return col >= kColAcc && col <= kColRA; }
constexpr mdlSotrava::NumberText kPremiumText{false, 2};
} // namespace

// Null for a column without numbers; badNumberCell() dereferences the result, so the columns it
// walks must be ones that get a format here.
const mdlSotrava::NumberText* NumberTextOf(int col)
{
    if (col == kColAge) return &mdlSotrava::kWholeNumberText;
    return isPremium(col) ? &kPremiumText : nullptr;
}

const GridColumn kGridColumns[kGridCols] = {
    {"", 0},          {"Sl.No", 500},    {"Name of Person", 2250}, {"Age", 500},      {"M/F", 675},
    {"Nominee's Name", 2000}, {"Relationship", 975}, {"Acc. Pre", 700}, {"Marriage Pre", 1000},
    {"Edu. Pre", 900}, {"PH Pre", 700}, {"R.A Premium", 1275}, {"", 0}, {"", 0},
};

PersonsGrid::PersonsGrid()
{
    for (int c = 0; c < kGridCols; ++c) cells_[0][c] = QString::fromLatin1(kGridColumns[c].heading);
    clear();
}

QString PersonsGrid::cell(int row, int col) const
{
    if (row < 0 || row >= kGridRows || col < 0 || col >= kGridCols) return {};
    return cells_[row][col];
}

// Leaves the headings and editor_ alone: when the cell is the one under the editor, the next Enter
// there still works from the editor's older text.
void PersonsGrid::setCell(int row, int col, const QString& text)
{
    if (row < 1 || row >= kGridRows || col < 0 || col >= kGridCols) return;
    cells_[row][col] = text;
}

plat::Decimal PersonsGrid::value(int row, int col) const { return plat::leadingNumber(cells_[row][col]); }

void PersonsGrid::numberRows()
{
    for (int r = 1; r < kGridRows; ++r) cells_[r][kColSlNo] = QString::number(r);
}

void PersonsGrid::clear()
{
    for (int r = 1; r < kGridRows; ++r)
        for (int c = 0; c < kGridCols; ++c) cells_[r][c].clear();
    numberRows();
    row_ = 1;
    col_ = kColName;
    editor_.clear();
}

void PersonsGrid::load(const std::vector<Person>& persons)
{
    clear();
    int r = 0;
    for (const Person& p : persons) {
        // Persons past the last row are dropped: with 10 rows the tenth person makes r 10 and ends
        // the loop.
        if (++r >= kGridRows) break;
        QString* row = cells_[r];
        row[kColName] = p.name;
        row[kColAge] = QString::number(p.age);
        row[kColMF] = GenderWord(p.gender);
        row[kColNominee] = p.nominee;
        row[kColRelation] = LoadedRelationWord(p.relation);
        row[kColAcc] = p.acc.format(2);
        row[kColMarriage] = p.marriage.format(2);
        row[kColEdu] = p.edu.format(2);
        row[kColPH] = p.ph.format(2);
        row[kColRA] = p.roadAcc.format(2);
        row[kColGender] = QString::number(p.gender);
        row[kColRelationCode] = QString::number(p.relation);
    }
}

// Looks one row ahead and stops at the first blank name: names in rows 1, 2 and 4 give 2, and a
// full grid gives 9.
int PersonsGrid::personCount() const
{
    int n = 0;
    while (n + 1 < kGridRows && hasName(n + 1)) ++n;
    return n;
}

std::vector<Person> PersonsGrid::persons() const
{
    std::vector<Person> list;
    const int n = personCount();
    for (int r = 1; r <= n; ++r) {
        Person p;
        p.name = cells_[r][kColName];
        p.age = int(value(r, kColAge).toLongLong());
        p.gender = int(value(r, kColGender).toLongLong());
        p.nominee = cells_[r][kColNominee];
        p.relation = int(value(r, kColRelationCode).toLongLong());
        p.acc = value(r, kColAcc);
        p.marriage = value(r, kColMarriage);
        p.edu = value(r, kColEdu);
        p.ph = value(r, kColPH);
        p.roadAcc = value(r, kColRA);
        list.push_back(p);
    }
    return list;
}

plat::Decimal PersonsGrid::total() const
{
    plat::Decimal sum;
    for (const Person& p : persons()) sum += p.premiums();
    return sum;
}

int PersonsGrid::zeroPremiumRow() const
{
    const std::vector<Person> list = persons();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].premiums().isZero()) return int(i) + 1;
    return 0;
}

int PersonsGrid::zeroAgeRow() const
{
    const int n = personCount();
    for (int r = 1; r <= n; ++r)
        if (value(r, kColAge).isZero()) return r;
    return 0;
}

std::optional<std::pair<int, int>> PersonsGrid::badNumberCell() const
{
    const int n = personCount();
    for (int r = 1; r <= n; ++r)
        for (int c : {kColAge, kColAcc, kColMarriage, kColEdu, kColPH, kColRA})
            if (!mdlSotrava::NumberTextAllowed(cells_[r][c].trimmed(), *NumberTextOf(c))) return std::make_pair(r, c);
    return std::nullopt;
}

// With names in rows 1, 2 and 4 it returns 3 and 4. With nine persons the search would start at
// row 11, so nothing is found.
std::optional<std::pair<int, int>> PersonsGrid::strayPerson() const
{
    const int empty = personCount() + 1;
    for (int r = empty + 1; r < kGridRows; ++r)
        if (hasName(r)) return std::make_pair(empty, r);
    return std::nullopt;
}

// ------------------------------------------------------------------ keys and clicks

void PersonsGrid::moveTo(GridStep& s, int row, int col)
{
    row_ = row;
    col_ = col;
    editor_ = cells_[row][col];
    s.moved = true;
}

GridStep PersonsGrid::goTo(int row, int col)
{
    GridStep s;
    moveTo(s, qBound(1, row, kGridRows - 1), qBound(kColName, col, kColRA));
    return s;
}

// Runs before the key takes effect. On an empty cell the key F first gives Male, selected, which
// the text box then replaces with F; the following Enter turns that into Female and code 2 before
// confirm() stores it. A text such as MALE matches neither letter, so a converted word is not
// selected again at the next key.
void PersonsGrid::convertGender(GridStep& s)
{
    const QString typed = editor_.toUpper();
    if (typed.isEmpty() || typed == QLatin1String("M")) {
        editor_ = QStringLiteral("Male");
        cells_[row_][kColGender] = QStringLiteral("1");
    } else if (typed == QLatin1String("F")) {
        editor_ = kFemale;
        cells_[row_][kColGender] = QStringLiteral("2");
    } else {
        return;
    }
    s.selectAll = true;
}

GridStep PersonsGrid::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    GridStep s;
    if (col_ == kColMF) convertGender(s);
    // The keypad sets its own modifier, which would make Shift+Delete pressed there fail the
    // comparison below.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: confirm(s, true); break;
    case Qt::Key_Right: confirm(s, false); break;
    case Qt::Key_Left: back(s); break;
    case Qt::Key_Up: up(s); break;
    case Qt::Key_Down: down(s); break;
    case Qt::Key_Delete:
        if (mods != Qt::ShiftModifier) return s;  // Delete alone edits the text
        removeRow(s);
        break;
    default: return s;
    }
    s.handled = true;
    return s;
}

void PersonsGrid::confirm(GridStep& s, bool enter)
{
    QString* row = cells_[row_];
    const plat::Decimal v = plat::leadingNumber(editor_);
    const QString typed = v.format(2);
    if (isPremium(col_)) s.totalChanged = true;
    switch (col_) {
    case kColName:
        row[kColName] = editor_;
        if (hasName(row_)) moveTo(s, row_, kColAge);
        return;
    case kColAge:
        if (enter && v.isZero()) return;  // no age: the entry stays, without a word
        row[kColAge] = editor_;
        return moveTo(s, row_, kColMF);
    case kColMF:
        row[kColMF] = editor_;
        return moveTo(s, row_, kColNominee);
    case kColNominee:
        row[kColNominee] = editor_;
        return moveTo(s, row_, kColRelation);
    case kColRelation:
        if (editor_.isEmpty()) {
            s.message = kNoRelation;
            return;
        }
        // A result of 0 skips the conversion: the text is stored as it stands and the hidden code
        // keeps its value.
        if (const int relation = RelationOfCode(editor_)) {
            editor_ = RelationWord(relation);
            row[kColRelationCode] = QString::number(relation);
        }
        row[kColRelation] = editor_;
        return moveTo(s, row_, kColAcc);
    case kColAcc:
        if (row_ == 1) {
            // The first person has neither a marriage nor an education premium.
            row[kColAcc] = typed;
            row[kColMarriage] = kZero;
            row[kColEdu] = kZero;
            return moveTo(s, row_, kColPH);
        }
        if (v.isZero()) row[kColPH] = row[kColRA] = kZero;
        row[kColAcc] = typed;
        return moveTo(s, row_, kColMarriage);
    case kColMarriage:
        if (row[kColMF] != kFemale) {
            row[kColMarriage] = kZero;
        } else {
            // The later entry wins: marriage 500 sets education to 0.00, and education 300 entered
            // next sets marriage back to 0.00.
            row[kColEdu] = kZero;
            row[kColMarriage] = typed;
        }
        return moveTo(s, row_, kColEdu);
    case kColEdu:
        // A zero entry writes neither cell, so passing over this column with Enter leaves the
        // marriage premium just stored.
        if (!v.isZero()) {
            if (row[kColMF] == kFemale) row[kColMarriage] = kZero;
            row[kColEdu] = typed;
        }
        return moveTo(s, row_, kColPH);
    case kColPH:
        // With no accident premium an entry of 50 ends as 0.00 in both cells; with one it is
        // stored as 50.00 and R.A keeps its amount.
        if (v.isZero())
            row[kColRA] = row[kColPH] = kZero;
        else if (value(row_, kColAcc).isZero())
            row[kColPH] = row[kColRA] = kZero;  // no PH premium without an accident premium
        else
            row[kColPH] = typed;
        return moveTo(s, row_, kColRA);
    case kColRA:
        row[kColRA] = value(row_, kColPH).isZero() ? kZero : typed;
        // The last row keeps the entry, and the editor its text.
        if (row_ < kGridRows - 1) moveTo(s, row_ + 1, kColName);
        return;
    default:
        if (col_ < kColName) {
            row[col_] = editor_;
            moveTo(s, row_, kColName);
        }
        return;
    }
}

void PersonsGrid::back(GridStep& s)
{
    QString* row = cells_[row_];
    if (isPremium(col_)) {
        row[col_] = plat::leadingNumber(editor_).format(2);
        s.totalChanged = true;
    } else if (col_ <= kColRelation) {
        row[col_] = editor_;
    }
    switch (col_) {
    case kColName:
        // From row 3 on, Left goes to R.A Premium of the row above; row 2 goes to row 1's name
        // instead, and on row 1 the editor stays.
        if (row_ >= 3) moveTo(s, row_ - 1, kColRA);
        else if (row_ == 2) moveTo(s, 1, kColName);
        return;
    case kColAge: return moveTo(s, row_, kColName);
    case kColMF: return moveTo(s, row_, kColAge);
    case kColNominee: return moveTo(s, row_, kColMF);
    case kColRelation: return moveTo(s, row_, kColNominee);
    case kColAcc: return moveTo(s, row_, kColRelation);
    case kColMarriage: return moveTo(s, row_, kColAcc);
    case kColEdu: return moveTo(s, row_, kColMarriage);
    case kColPH: return moveTo(s, row_, row_ == 1 ? kColAcc : kColEdu);
    case kColRA: return moveTo(s, row_, kColPH);
    default:
        if (col_ < kColName) moveTo(s, row_, kColName);
        return;
    }
}

void PersonsGrid::down(GridStep& s)
{
    // An empty cell stops the movement, so repeated Down keys do not run on through the unused
    // rows.
    if (editor_.trimmed().isEmpty()) return;
    s.totalChanged = isPremium(col_);
    moveTo(s, qMin(row_ + 1, kGridRows - 1), col_);
}

void PersonsGrid::up(GridStep& s)
{
    // Row 1 has no marriage or education premium to go up to.
    if (row_ == 2 && (col_ == kColMarriage || col_ == kColEdu)) return;
    s.totalChanged = isPremium(col_);
    moveTo(s, qMax(row_ - 1, 1), col_);
}

void PersonsGrid::removeRow(GridStep& s)
{
    // Copies whole rows, hidden codes included, so a person's gender and relation codes stay with
    // the name. The Sl.No is copied too, which is why numberRows() has to follow: with row 3
    // removed, the new row 3 would read 4.
    for (int r = row_; r < kGridRows - 1; ++r)
        for (int c = 0; c < kGridCols; ++c) cells_[r][c] = cells_[r + 1][c];
    for (int c = 0; c < kGridCols; ++c) cells_[kGridRows - 1][c].clear();
    numberRows();
    s.totalChanged = true;
    moveTo(s, row_, kColName);
}

GridStep PersonsGrid::click(int row, int col)
{
    row_ = qBound(1, row, kGridRows - 1);
    col_ = qBound(0, col, kColRA);
    if (!hasName(1)) {
        row_ = 1;
        col_ = kColName;
    }
    // With persons in rows 1 and 2, a click on Age in row 6 lands on row 3's name. The result
    // cannot pass the last row, because the clicked row itself has no name.
    if (!hasName(row_)) {
        row_ = personCount() + 1;
        col_ = kColName;
    }
    if (col_ < kColName) col_ = kColName;
    if (row_ == 1 && col_ == kColMarriage) col_ = kColAcc;
    if (row_ == 1 && col_ == kColEdu) col_ = kColPH;
    GridStep s;
    moveTo(s, row_, col_);
    return s;
}

} // namespace insurance
