// The report sheet without a screen: texts as shown, typed entries, the extent and the
// cells kept beyond it, clearing, looks, and the workbook written to disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "platform/sheet.h"
#include "tests/support/test_env.h"

using plat::Border;
using plat::CellFont;
using plat::Decimal;
using plat::HAlign;
using plat::Line;
using plat::Range;
using plat::SheetModel;
using plat::VAlign;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

} // namespace

TEST(SheetModel, NumbersShowThroughTheirFormat)
{
    struct Case {
        const char* value;
        const char* format;
        const char* shown;
    } cases[] = {
        {"1234.5", "", "1234.5"},
        {"1500.00", "", "1500"},
        {"-0.25", "General", "-0.25"},
        {"12.5", "0", "13"},
        {"-12.5", "0", "-13"},
        {"0.4", "0", "0"},
        {"-0.4", "0", "0"},
        {"2.675", "0.00", "2.68"},
        {"1234", "0.00", "1234.00"},
        {"-0.001", "0.00", "0.00"},
        {"-1234.565", "0.00", "-1234.57"},
        {"1234567", "#,##", "1,234,567"},
        {"1000", "#,##", "1,000"},
        {"999.4", "#,##", "999"},
        {"-1234.5", "#,##", "-1,235"},
        {"0", "#,##", ""},
        {"0.4", "#,##", ""},
        {"-0.4", "#,##", ""},
        {"1234.5", "#,##0.00", "1,234.50"},
        {"0", "#,##0.00", "0.00"},
        {"1234.5", "0.000", "1234.500"},
    };
    SheetModel m;
    int r = 1;
    for (const Case& c : cases) {
        m.setNumber(r, 2, dec(c.value));
        m.setNumberFormat(Range::cell(r, 2), QString::fromLatin1(c.format));
        EXPECT_EQ(m.text(r, 2), QString::fromLatin1(c.shown)) << c.value << " as " << c.format;
        EXPECT_EQ(m.number(r, 2), dec(c.value)) << "the number itself stays exact";
        ++r;
    }
    // A double is kept as its nearest short decimal, so sums of cells stay clean.
    m.setNumber(40, 1, 0.1 + 0.2);
    EXPECT_EQ(m.text(40, 1), QStringLiteral("0.3"));
    // A format set before the number applies as well; a text is never formatted.
    m.setNumberFormat(Range{41, 1, 41, 3}, QStringLiteral("0.00"));
    m.setNumber(41, 1, 7);
    m.setText(41, 2, QStringLiteral("12"));
    EXPECT_EQ(m.text(41, 1), QStringLiteral("7.00"));
    EXPECT_EQ(m.text(41, 2), QStringLiteral("12"));
    EXPECT_FALSE(m.isNumber(41, 2));
}

TEST(SheetModel, EntriesAreReadAsTyped)
{
    struct Case {
        const char* typed;
        bool number;
        const char* value;  // the number, or the text kept
    } cases[] = {
        {"1,234", true, "1234"},
        {"12,34,567.50", true, "1234567.5"},
        {" -7 ", true, "-7"},
        {"+3", true, "3"},
        {"0.125", true, "0.125"},
        {"12abc", false, "12abc"},
        {"1,2", false, "1,2"},
        {"Sunday                    - 12.500    ", false, "Sunday                    - 12.500    "},
        {"Opening Balance", false, "Opening Balance"},
    };
    SheetModel m;
    for (const Case& c : cases) {
        m.setEntry(1, 1, QString::fromLatin1(c.typed));
        EXPECT_EQ(m.isNumber(1, 1), c.number) << c.typed;
        if (c.number) EXPECT_EQ(m.number(1, 1), dec(c.value)) << c.typed;
        else EXPECT_EQ(m.text(1, 1), QString::fromLatin1(c.value)) << c.typed;
    }
    m.setEntry(1, 1, QString());
    EXPECT_TRUE(m.isEmpty(1, 1));
}

TEST(SheetModel, NumberOfAnyCell)
{
    SheetModel m;
    m.setText(1, 1, QStringLiteral("12.50"));
    m.setText(1, 2, QStringLiteral("Grand Total"));
    m.setNumber(1, 3, dec("-3.25"));
    EXPECT_EQ(m.number(1, 1), dec("12.5"));
    EXPECT_EQ(m.number(1, 2), Decimal());
    EXPECT_EQ(m.number(1, 3), dec("-3.25"));
    EXPECT_EQ(m.number(9, 9), Decimal()) << "an empty cell reads 0";
    EXPECT_EQ(m.text(9, 9), QString());
    EXPECT_EQ(m.number(0, -1), Decimal()) << "no cell at all reads 0 too";
}

TEST(SheetModel, ExtentAndCellsKeptBeyondIt)
{
    SheetModel m;
    m.setLastCol(13);
    m.setLastRow(20);
    m.setText(6, 1, QStringLiteral("A001"));
    m.setText(6, 14, QStringLiteral("det"));  // the row kind, beyond the shown columns
    EXPECT_EQ(m.lastCol(), 13) << "writing beyond the last column does not widen the sheet";
    EXPECT_EQ(m.text(6, 14), QStringLiteral("det"));

    // A row written below the last row lengthens the sheet; setting the last row
    // shortens it again without losing what lies below.
    m.setText(25, 14, QStringLiteral("EndTot"));
    EXPECT_EQ(m.lastRow(), 25);
    m.setLastRow(10);
    EXPECT_EQ(m.lastRow(), 10);
    EXPECT_EQ(m.text(25, 14), QStringLiteral("EndTot"));
    // Looks never lengthen it, nor reach the columns beyond the last one.
    m.setFont(Range{4, 1, 30, 20}, CellFont{QStringLiteral("ARIAL"), 8, true, Qt::black});
    EXPECT_EQ(m.lastRow(), 10);
    EXPECT_TRUE(m.style(25, 13).bold);
    EXPECT_FALSE(m.style(6, 14).bold);
    EXPECT_EQ(m.text(6, 14), QStringLiteral("det"));
}

TEST(SheetModel, ClearTakesContentsAndLooks)
{
    SheetModel m;
    m.setLastCol(14);
    for (int r = 1; r <= 10; ++r) {
        for (int c = 1; c <= 14; ++c) m.setNumber(r, c, r * 100 + c);
    }
    m.setFont(Range{1, 1, 10, 14}, CellFont{QStringLiteral("ARIAL"), 8, true, QColor(128, 0, 0)});
    m.setFill(Range{1, 1, 10, 14}, QColor(192, 192, 192));
    m.clear(Range{10, 14, 6, 1});  // corners in any order
    for (int r = 6; r <= 10; ++r) {
        for (int c = 1; c <= 14; ++c) {
            EXPECT_TRUE(m.isEmpty(r, c));
            EXPECT_FALSE(m.style(r, c).bold);
            EXPECT_FALSE(m.style(r, c).filled);
        }
    }
    EXPECT_EQ(m.number(5, 14), Decimal(514));
    EXPECT_TRUE(m.style(5, 14).bold);
    EXPECT_EQ(m.usedRows(), 5) << "cleared rows at the end are given back";
    // Clearing only part of a cell's row keeps the rest of it.
    m.clear(Range{5, 2, 5, 14});
    EXPECT_EQ(m.number(5, 1), Decimal(501));
    EXPECT_TRUE(m.isEmpty(5, 2));
}

TEST(SheetModel, LooksOfARange)
{
    SheetModel m;
    // Thin on all four sides of every cell.
    m.setBorder(Range{4, 1, 5, 2}, Border::allThin());
    for (int r = 4; r <= 5; ++r)
        for (int c = 1; c <= 2; ++c)
            for (Line side : m.style(r, c).side) EXPECT_EQ(side, Line::Thin);

    // An outline around four cells with no lines between them; top and bottom untouched.
    m.setBorder(Range{8, 1, 8, 4}, Border{Line::Thin, Line::None, Line::None, Line::Unchanged, Line::Unchanged, QColor(1, 0, 0)});
    EXPECT_EQ(m.style(8, 1).side[0], Line::Thin);
    EXPECT_EQ(m.style(8, 1).side[1], Line::None);
    EXPECT_EQ(m.style(8, 2).side[0], Line::None);
    EXPECT_EQ(m.style(8, 4).side[1], Line::Thin);
    EXPECT_EQ(m.style(8, 2).side[2], Line::Thin) << "the outline's top edge";
    EXPECT_EQ(QColor::fromRgba(m.style(8, 4).sideColour[1]), QColor(1, 0, 0));
    // Left, top and bottom thin on each cell, the right side left as it was.
    m.setBorder(Range{8, 1, 8, 4}, Border{Line::Unchanged, Line::Medium, Line::Unchanged, Line::Medium, Line::Medium, {}});
    EXPECT_EQ(m.style(8, 3).side[0], Line::Medium);
    EXPECT_EQ(m.style(8, 3).side[1], Line::None);
    EXPECT_EQ(m.style(8, 4).side[1], Line::Thin);

    m.setAlignment(Range{6, 3, 9, 13}, HAlign::Right, VAlign::Centre, false);
    m.setHAlign(Range{6, 8, 6, 10}, HAlign::CentreAcross);
    EXPECT_EQ(m.style(6, 8).halign, HAlign::CentreAcross);
    EXPECT_EQ(m.style(6, 8).valign, VAlign::Centre) << "setting the horizontal alignment keeps the vertical";
    EXPECT_EQ(m.style(7, 8).halign, HAlign::Right);
    m.setFill(Range::cell(6, 8), QColor());
    EXPECT_FALSE(m.style(6, 8).filled);

    // Colours as the grid gives them: blue in the high byte, red in the low one.
    EXPECT_EQ(plat::colorFromBgr(0x800000), QColor(0, 0, 128));
    EXPECT_EQ(plat::colorFromBgr(0xFFC0C0), QColor(192, 192, 255));
    EXPECT_EQ(plat::colorFromBgr(0x80FF80), QColor(128, 255, 128));
    EXPECT_EQ(plat::colorFromBgrText(u"&H000080&"), QColor(128, 0, 0));
    EXPECT_EQ(plat::colorFromBgrText(u"&H800000&"), QColor(0, 0, 128));
    EXPECT_EQ(plat::colorFromBgrText(u"&HFFFFFF&"), QColor(255, 255, 255));
    EXPECT_FALSE(plat::colorFromBgrText(u"navy").isValid());
}

// The model remembers what each change makes of each look: changes that differ in one
// argument, cells that start from different looks, and a sheet laid out again after a
// reset each get their own.
TEST(SheetModel, RememberedChangesKeepTheirArguments)
{
    SheetModel m;
    m.setLastCol(9);
    const auto font = [](QColor colour, double size = 8, bool bold = false) {
        return CellFont{QStringLiteral("Arial"), size, bold, colour};
    };
    for (int r = 1; r <= 5; ++r) m.setFont(Range{r, 1, r, 2}, font(Qt::black));
    m.setBold(Range::cell(2, 1), true);  // row 2 starts from another look
    m.setFont(Range{1, 1, 1, 2}, font(Qt::red));
    m.setFont(Range{2, 1, 2, 2}, font(Qt::red));
    m.setFont(Range{3, 1, 3, 2}, font(Qt::red, 9));
    m.setFont(Range{4, 1, 4, 2}, font(Qt::blue, 8, true));
    m.setFont(Range{5, 1, 5, 2}, font(Qt::blue));  // from row 1's look, another colour
    EXPECT_EQ(m.style(1, 1).font().colour, QColor(Qt::red));
    EXPECT_EQ(m.style(2, 2).font().colour, QColor(Qt::red));
    EXPECT_FALSE(m.style(2, 1).bold) << "a font sets its boldness";
    EXPECT_EQ(m.style(3, 1).fontSize, 9);
    EXPECT_EQ(m.style(4, 2).font().colour, QColor(Qt::blue));
    EXPECT_TRUE(m.style(4, 2).bold);
    EXPECT_EQ(m.style(5, 1).font().colour, QColor(Qt::blue));
    EXPECT_FALSE(m.style(5, 1).bold);

    m.setNumberFormat(Range{1, 1, 1, 2}, QStringLiteral("0.00"));
    m.setNumberFormat(Range{3, 1, 3, 2}, QStringLiteral("0"));
    m.setNumberFormat(Range{4, 1, 4, 2}, QStringLiteral("General"));
    m.setFont(Range{5, 1, 5, 2}, font(Qt::red));  // row 1's look again
    m.setNumberFormat(Range{5, 1, 5, 2}, QStringLiteral("0"));
    EXPECT_EQ(m.style(1, 2).numberFormat, QStringLiteral("0.00"));
    EXPECT_EQ(m.style(3, 2).numberFormat, QStringLiteral("0"));
    EXPECT_EQ(m.style(4, 2).numberFormat, QString());
    EXPECT_EQ(m.style(5, 2).numberFormat, QStringLiteral("0"));
    EXPECT_EQ(m.style(1, 2).numberFormat, QStringLiteral("0.00"));
    // A border depends on where the cell lies: the same outline round one cell and round
    // three.
    m.setBorder(Range{6, 1, 6, 3}, Border::outlineOnly(Line::Medium));
    m.setBorder(Range::cell(7, 2), Border::outlineOnly(Line::Medium));
    EXPECT_EQ(m.style(6, 2).side[0], Line::None);
    EXPECT_EQ(m.style(6, 2).side[2], Line::Medium);
    EXPECT_EQ(m.style(7, 2).side[0], Line::Medium);
    EXPECT_EQ(m.style(7, 2).side[1], Line::Medium);
    m.setFill(Range::cell(7, 2), QColor(Qt::yellow));
    m.setFill(Range::cell(6, 2), QColor(Qt::green));
    EXPECT_EQ(QColor::fromRgba(m.style(7, 2).fill), QColor(Qt::yellow));
    EXPECT_EQ(QColor::fromRgba(m.style(6, 2).fill), QColor(Qt::green));

    // After a reset the styles are numbered anew: nothing remembered before applies.
    m.reset();
    m.setLastCol(9);
    m.setFill(Range::cell(1, 1), QColor(Qt::yellow));
    m.setFont(Range::cell(1, 1), font(Qt::red));
    EXPECT_EQ(QColor::fromRgba(m.style(1, 1).fill), QColor(Qt::yellow));
    EXPECT_EQ(m.style(1, 1).font().colour, QColor(Qt::red));
    EXPECT_EQ(m.style(1, 1).numberFormat, QString());
    EXPECT_EQ(m.style(1, 1).side[0], Line::None);
}

// A report of twenty thousand rows formatted row by row, as the builders do, shares a
// handful of styles and stays quick.
TEST(SheetModel, LargeReportSharesItsStyles)
{
    SheetModel m;
    m.setLastCol(13);
    QElapsedTimer clock;
    clock.start();
    const CellFont body{QStringLiteral("ARIAL"), 8, false, Qt::black};
    for (int r = 6; r < 20006; ++r) {
        m.setText(r, 1, QStringLiteral("A%1").arg(r));
        m.setText(r, 2, QStringLiteral("Agent name,Location"));
        for (int c = 3; c <= 13; ++c) m.setNumber(r, c, Decimal(r) / Decimal(100));
        m.setText(r, 14, QStringLiteral("det"));
        m.setFont(Range{r, 1, r, 13}, body);
        m.setAlignment(Range{r, 1, r, 2}, HAlign::Left, VAlign::Centre, false);
        m.setAlignment(Range{r, 3, r, 13}, HAlign::Right, VAlign::Centre, false);
        m.setNumberFormat(Range{r, 3, r, 13}, QStringLiteral("0.00"));
    }
    EXPECT_LE(m.styleCount(), 8);
    EXPECT_EQ(m.text(20005, 13), QStringLiteral("200.05"));
    EXPECT_LT(clock.elapsed(), 20000) << "a large fill must take seconds, not minutes";
    const QString file = testenv::tempFolder() + QStringLiteral("/large.xlsx");
    QString error;
    ASSERT_TRUE(m.saveWorkbook(file, &error)) << error.toStdString();
}

TEST(SheetModel, WorkbookKeepsCellsAndLooks)
{
    SheetModel m;
    m.setLastCol(4);
    m.setLastRow(8);
    m.setRowHeight(1, 500);
    m.setText(1, 1, QStringLiteral("VS - Vesper & Sons <Daily>"));
    m.setFont(Range::cell(1, 1), CellFont{QStringLiteral("Book Antiqua"), 14, true, plat::colorFromBgr(0x800000)});
    m.setText(4, 1, QStringLiteral("Code"));
    m.setText(4, 2, QStringLiteral("Opening "));
    m.setFont(Range{4, 1, 4, 4}, CellFont{QStringLiteral("ARIAL"), 8, true, Qt::black});
    m.setBorder(Range{4, 1, 4, 4}, Border::allThin());
    m.setFill(Range{4, 1, 4, 4}, QColor(192, 192, 192));
    m.setText(5, 1, QStringLiteral("A001"));
    m.setNumber(5, 2, dec("1234.5"));
    m.setNumberFormat(Range{5, 2, 6, 2}, QStringLiteral("0.00"));
    m.setAlignment(Range{5, 2, 6, 4}, HAlign::Right, VAlign::Centre, false);
    m.setText(5, 3, QStringLiteral("hidden column"));
    m.setNumber(6, 2, 0);
    m.setText(6, 1, QStringLiteral("Grand Total"));
    m.setText(5, 5, QStringLiteral("det-kind"));   // beyond the last column: not saved
    m.setText(12, 1, QStringLiteral("below-last"));  // below the last row once it is shortened
    m.setLastRow(8);
    m.setColWidth(1, 1750);
    m.setColWidth(2, 8000);
    m.setColWidth(3, 0);
    m.setColWidth(5, 0);
    m.freeze(5);
    m.setShowGridLines(false);

    const QString file = testenv::tempFolder() + QStringLiteral("/sheet-test.xlsx");
    QFile::remove(file);
    QString error;
    ASSERT_TRUE(m.saveWorkbook(file, &error)) << error.toStdString();

    const QString sheet = testenv::workbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = testenv::workbookPart(file, QStringLiteral("xl/sharedStrings.xml"));
    const QString styles = testenv::workbookPart(file, QStringLiteral("xl/styles.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    SCOPED_TRACE(sheet.toStdString());

    // Values: numbers as numbers, texts as shared strings (escaped), blanks kept.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="B5"[^>]*><v>1234.5</v></c>)"))));
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="A4"[^>]*t="s"[^>]*>)"))));
    EXPECT_TRUE(strings.contains(QStringLiteral("VS - Vesper &amp; Sons &lt;Daily&gt;")));
    EXPECT_TRUE(strings.contains(QStringLiteral("<t xml:space=\"preserve\">Opening </t>")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Grand Total")));
    EXPECT_TRUE(strings.contains(QStringLiteral("hidden column")));
    EXPECT_FALSE(strings.contains(QStringLiteral("det-kind"))) << "cells beyond the last column are not saved";
    EXPECT_FALSE(strings.contains(QStringLiteral("below-last"))) << "rows below the last row are not saved";
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"E5\"")));

    // Column widths in characters; the width-0 column inside the extent is hidden;
    // the one beyond it is not written at all.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<col min="3" max="3"[^>]*hidden="1")"))));
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<col min="2" max="2" width="3[12](\.\d+)?")"))));
    EXPECT_FALSE(sheet.contains(QStringLiteral("<col min=\"5\"")));
    // Row 1 is 25 points high, rows 1 to 5 are frozen, no grid lines.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<row r="1"[^>]*ht="25")"))));
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<pane ySplit="5"[^>]*state="frozen")"))));
    EXPECT_TRUE(sheet.contains(QStringLiteral("showGridLines=\"0\"")));

    // Looks: the bold navy title font, the grey solid fill, thin borders, "0.00".
    EXPECT_TRUE(styles.contains(QRegularExpression(QStringLiteral(
        R"(<font><b/><sz val="14"/><color rgb="FF000080"/><name val="Book Antiqua"/>)"))));
    EXPECT_TRUE(styles.contains(QRegularExpression(QStringLiteral(
        R"(<patternFill patternType="solid"><fgColor rgb="FFC0C0C0"/>)"))));
    EXPECT_TRUE(styles.contains(QStringLiteral("<left style=\"thin\">")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"0.00\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("horizontal=\"right\" vertical=\"center\"")));
}

TEST(SheetModel, WorkbookThatCannotBeWrittenSaysSo)
{
    SheetModel m;
    m.setText(1, 1, QStringLiteral("x"));
    QString error;
    EXPECT_FALSE(m.saveWorkbook(testenv::tempFolder() + QStringLiteral("/no-such-folder/x.xlsx"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no-such-folder"))) << error.toStdString();
}
