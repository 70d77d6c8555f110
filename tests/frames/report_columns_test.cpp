// A report's column table: held against its enum when the program is built, and what
// the setup, the totals and a summary read from it.
#include <gtest/gtest.h>

#include "common/report_columns.h"
#include "common/report_rows.h"
#include "platform/sheet.h"

namespace {

enum Col { Sl = 1, Name, Bill, Copies, Note, Kind };
using C = common::Column<Col>;
using common::Adds;

constexpr common::ColumnTable<Col, Kind> kColumns{{
    C(Sl, "Sl", 1000),
    C(Name, "Name", 4000).below("Place"),
    C(Bill, C::keyed(-1, ".Bill"), 2000).format("0.00").right().totals(Adds::Every).subTotal(Bill).summed().countedMonth(),
    C(Copies, "Copies", 2000).totals(Adds::AboveZero).subTotal(Copies).summed(),
    C(Note, "Note", 3000).hide(),
    C(Kind, "", 0).hide(),
}};

// A table that disagrees with its enum does not build: the table's constructor asks
// columnsAgree when the program is compiled, as these do.
constexpr C kAgreeing[] = {C(Sl, "", 0), C(Name, "", 0), C(Bill, "", 0), C(Copies, "", 0), C(Note, "", 0),
                           C(Kind, "", 0)};
constexpr C kOneMissing[] = {C(Sl, "", 0), C(Name, "", 0), C(Bill, "", 0), C(Copies, "", 0), C(Kind, "", 0)};
constexpr C kOutOfOrder[] = {C(Sl, "", 0), C(Bill, "", 0), C(Name, "", 0), C(Copies, "", 0), C(Note, "", 0),
                             C(Kind, "", 0)};
constexpr C kTwice[] = {C(Sl, "", 0), C(Name, "", 0), C(Name, "", 0), C(Copies, "", 0), C(Note, "", 0),
                        C(Kind, "", 0)};
static_assert(common::columnsAgree<Col, Kind>(kAgreeing));
static_assert(!common::columnsAgree<Col, Kind>(kOneMissing), "a column left out");
static_assert(!common::columnsAgree<Col, Kind>(kOutOfOrder), "two columns swapped");
static_assert(!common::columnsAgree<Col, Kind>(kTwice), "a column twice");
static_assert(!common::columnsAgree<Col, Note>(kAgreeing), "a column the enum does not have");
static_assert(kColumns[Bill].totalled && !kColumns[Note].totalled);

// A table over an enum that ends in its sentinel covers every column up to it: a column
// added at the end of the enum and left out of the table does not build, unless the
// table says it covers the leading columns alone.
enum Counted { First = 1, Second, Added, Count };
static_assert(common::kLastColumn<Counted> == Added);
static_assert(common::coversItsEnum<Counted, Added, common::Covers::Every>());
static_assert(!common::coversItsEnum<Counted, Second, common::Covers::Every>(), "a column after the table's last");
static_assert(common::coversItsEnum<Counted, Second, common::Covers::Leading>(), "a table of the leading columns");
static_assert(common::coversItsEnum<Col, Note, common::Covers::Every>(), "an enum without its sentinel: as given");

TEST(ColumnTable, LaysTheSheetAndWritesItsTotals)
{
    plat::SheetModel s;
    kColumns.lay(s, 2, [](int k) { return QDate(2008, 3, 1).addMonths(k).toString(QStringLiteral("MMM-yy")); });
    EXPECT_EQ(s.lastCol(), 6);
    QStringList row2, row3, widths;
    for (int c = 1; c <= kColumns.count(); ++c) {
        row2 << s.text(2, c);
        row3 << s.text(3, c);
        widths << QString::number(s.colWidth(c));
    }
    EXPECT_EQ(row2.join(QLatin1Char('|')), QStringLiteral("Sl|Name|Feb-08.Bill|Copies|Note|"));
    EXPECT_EQ(row3.join(QLatin1Char('|')), QStringLiteral("|Place||||"));
    EXPECT_TRUE(s.isEmpty(3, Sl));  // no heading under it: the cell is left alone
    EXPECT_EQ(widths.join(QLatin1Char('|')), QStringLiteral("1000|4000|2000|2000|0|0"));

    // Rows 4 to 8 written over the table: a group of two, its total, one more agent and
    // the grand total; each column adds as the table says (the bill every figure, the
    // copies those above 0), the note not at all.
    common::RowWriter<Col> out(s, common::SheetBody(4, Kind), kColumns);
    const int figures[][2] = {{10, -2}, {-4, 3}, {0, 0}, {5, 7}};
    for (int r = 0; r < 4; ++r) {
        if (r == 2) {
            out.subTotal(QStringLiteral("st"), Name, QStringLiteral("Total"));
        } else {
            out.next(common::kinds::kDetail);
            out.set(Bill, plat::Decimal(figures[r][0]));
            out.set(Copies, plat::Decimal(figures[r][1]));
        }
        out.set(Note, plat::Decimal(9));
    }
    out.total(QStringLiteral("gt"), Name, QStringLiteral("Grand Total"));
    out.set(Note, plat::Decimal(9));
    EXPECT_EQ((QStringList{s.text(6, Bill), s.text(6, Copies), s.text(6, Note)}),
              (QStringList{"6", "3", "9"}));
    EXPECT_EQ((QStringList{s.text(8, Bill), s.text(8, Copies), s.text(8, Note)}),
              (QStringList{"11", "10", "9"}));

    kColumns.format(s, Bill, 4, 8);
    EXPECT_EQ(s.text(4, Bill), QStringLiteral("10.00"));
    EXPECT_EQ(s.style(4, Bill).halign, plat::HAlign::Right);

    EXPECT_EQ(kColumns.columns(&C::summary), (std::vector<int>{Bill, Copies}));
    EXPECT_EQ(kColumns.columns(&C::counted), (std::vector<int>{Bill}));
    EXPECT_EQ(kColumns.headings([](int k) { return QString::number(k); }),
              (QStringList{"Sl", "Name", "-1.Bill", "Copies", "Note", ""}));
}

// Heading rows for setupHeadings: written through the last column that has one; a
// kind or spare column whose heading is left unwritten is not in the row at all, while
// an empty heading before the last is written as "".
TEST(ColumnTable, HeadingRowsStopAtTheLastColumnWithAHeading)
{
    enum R { Code = 1, Gap, Total, Spare, Kinds };
    using H = common::Column<R>;
    constexpr common::ColumnTable<R, Kinds> table{{
        H(Code, "Code", 1500).below("No"),
        H(Gap, "", 150),
        H(Total, H::keyed(0, " Total"), 2000),
        H(Spare, common::kUnwritten, 0).hide(),
        H(Kinds, common::kUnwritten, 0).hide(),
    }};
    EXPECT_EQ(table.headingRow([](int) { return QStringLiteral("Sales"); }),
              (QStringList{"Code", "", "Sales Total"}));
    EXPECT_EQ(table.underRow(), QStringList{"No"});
    EXPECT_TRUE(table.columns(&H::totalled).empty());
}

} // namespace
