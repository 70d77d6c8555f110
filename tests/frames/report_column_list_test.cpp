// A column list made while a report runs: the leading columns of its table, columns
// made from template lines (of its own enum and of another table's), and a row writer
// that sets, sums and totals them as a table's.
#include <gtest/gtest.h>

#include "common/report_columns.h"
#include "common/report_rows.h"
#include "platform/sheet.h"

namespace {

enum Col : int { Code = 1, Name, FirstDay };
using C = common::Column<Col>;
using common::Adds;
constexpr common::LeadingColumnTable<Col, Name> kLead{{
    C(Code, "Code", 1800).prints(10),
    C(Name, "Name", 6000).prints(20),
}};
/// A counted day sub totals itself and rounds its grand total; a day off is not summed.
constexpr C kCountedDay =
    C(FirstDay, "", 2000).right().totals(Adds::Every).subTotal(FirstDay).grandTotalRounded(0).prints(9, common::Align::Right);
constexpr C kDayOff = C(FirstDay, "", 1500).right();

/// Columns after the days, of a table of their own.
enum After : int { Share = 1, Count };
constexpr common::ColumnTable<After> kAfter{{common::Column<After>(Share, "%", 3200).totals(Adds::Every).subTotal(Share)}};

common::ColumnList<Col> columns()
{
    common::ColumnList<Col> list(kLead);
    list.add(kCountedDay, QStringLiteral("01-05"));
    list.add(kDayOff, QStringLiteral("02-05"));
    list.add(kCountedDay, QStringLiteral("03-05"));
    list.add(kAfter[Share]);
    return list;
}

TEST(ColumnList, AnswersAsATableWithTheColumnsOfTheRun)
{
    const common::ColumnList<Col> list = columns();
    EXPECT_EQ(list.count(), 6);
    EXPECT_EQ(list.leading(), 2);
    EXPECT_EQ(list.headings(), (QStringList{"Code", "Name", "01-05", "02-05", "03-05", "%"}));
    EXPECT_EQ(list.widths(), (QList<int>{1800, 6000, 2000, 1500, 2000, 3200}));
    EXPECT_EQ(list.columns(&common::Column<Col>::totalled), (std::vector<int>{3, 5, 6}));
    // Each made column sub totals itself, not the template's column.
    EXPECT_EQ(list.at(5).subTotalOf, 5);
    EXPECT_EQ(list.at(6).subTotalOf, 6);
    const QList<common::Field> fields = list.fields();
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields[2].column, 3);
    EXPECT_EQ(fields[3].column, 5);
    EXPECT_EQ(fields[3].width, 9);
    EXPECT_EQ(fields[3].align, common::Align::Right);

    plat::SheetModel s;
    list.layHeadings(s, 4, {}, 3);
    EXPECT_EQ(s.text(4, 1), QString());  // from column 3 on
    EXPECT_EQ(s.text(4, 4), QStringLiteral("02-05"));
    EXPECT_EQ(s.colWidth(4), 1500);
}

TEST(ColumnList, AWriterOverItSumsTheColumnsTheirLinesTotal)
{
    const common::ColumnList<Col> list = columns();
    plat::SheetModel s;
    s.setLastCol(list.count());
    namespace kinds = common::kinds;
    const common::RowLook look{.textTo = Name, .lastCol = list.count(), .hAlignOnly = true};
    common::RowWriter<Col> out(s, common::SheetBody(5), list, {{kinds::kDetail, look}});
    out.withoutKinds();
    out.next(kinds::kDetail);
    out.set(Code, QStringLiteral("A1"));
    out.set(Col(3), plat::Decimal::fromText(u"1.25"));
    out.set(Col(4), plat::Decimal(7));
    out.set(Col(6), plat::Decimal(2));
    out.next(kinds::kDetail);
    out.set(Col(3), plat::Decimal::fromText(u"1.5"));
    out.set(Col(5), plat::Decimal(4));
    EXPECT_EQ(out.subTotal(kinds::kSubTotal, Code, QStringLiteral("Sub")), 7);
    EXPECT_EQ(s.number(7, 3), plat::Decimal::fromText(u"2.75"));  // as summed
    EXPECT_EQ(s.number(7, 5), plat::Decimal(4));
    EXPECT_FALSE(s.isNumber(7, 4));  // a day off has no total
    EXPECT_EQ(out.total(kinds::kGrandTotal, Code, QStringLiteral("Total")), 8);
    EXPECT_EQ(s.number(8, 3), plat::Decimal(3));  // rounded as its line says
    EXPECT_EQ(s.number(8, 6), plat::Decimal(2));
    EXPECT_FALSE(s.isNumber(8, 4));
    // No kind written after the last column; the look's alignment keeps the vertical.
    EXPECT_EQ(s.text(5, list.count() + 1), QString());
    EXPECT_EQ(s.style(5, 3).halign, plat::HAlign::Right);
    EXPECT_EQ(s.style(5, 3).valign, plat::VAlign::Bottom);
}

} // namespace
