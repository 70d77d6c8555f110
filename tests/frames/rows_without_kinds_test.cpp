// The row writer over a column table on a sheet without kinds: rows told apart by their
// looks only, totals written into such rows, figures kept as texts, looks that cover part
// of a row or take the table's formats.
#include <gtest/gtest.h>

#include "common/report_columns.h"
#include "common/report_rows.h"

using plat::Decimal;

namespace {

enum class Col { Label = 1, Copies, Amount, Note, Count };
using C = common::Column<Col>;
constexpr common::ColumnTable<Col> kColumns{{
    C(Col::Label, "Label", 2000),
    C(Col::Copies, "Copies", 1500).asText(0).totals(common::Adds::Every).subTotal(Col::Copies),
    C(Col::Amount, "Amount", 2000).format("0.00").right().rounded(2).totals(common::Adds::Every).subTotal(Col::Amount),
    C(Col::Note, "Note", 3000),
}};

Decimal dec(const char* t) { return *Decimal::parse(QString::fromLatin1(t)); }

TEST(RowsWithoutKinds, LooksTotalsAndTextFiguresWithoutAKindColumn)
{
    plat::SheetModel s;
    s.setLastCol(4);
    const common::SheetBody body(6, 5);
    common::RowLook line{int(Col::Label), int(Col::Note), {}, {QStringLiteral("Arial"), 8, false, Qt::black}};
    line.alignTexts = false;
    line.tableLooks = true;
    line.boldTo = int(Col::Label);
    line.fill = Qt::white;
    // A total whose font covers its figures alone.
    const common::RowLook total{.textTo = int(Col::Label),
                                .lastCol = int(Col::Amount),
                                .font = {QStringLiteral("Arial"), 10, true, Qt::black},
                                .firstCol = int(Col::Copies)};
    common::RowWriter<Col> out(s, body, kColumns, {{QStringLiteral("line"), line}, {QStringLiteral("total"), total}});
    out.withoutKinds();

    struct Line {
        const char* label;
        long long copies;
        const char* amount;
    } lines[] = {{"a", 3, "1.255"}, {"b", -1, "2.5"}, {"c", 12, "0.10"}};
    for (const Line& l : lines) {
        out.next(QStringLiteral("line"));
        out.set(Col::Label, QString::fromLatin1(l.label));
        out.set(Col::Copies, l.copies);
        out.set(Col::Amount, dec(l.amount));
        if (l.label[0] == 'b') {
            out.next(QStringLiteral("total"));
            out.writeSubTotal(Col::Label, QStringLiteral("Sub"));
        }
    }
    out.moveTo(out.row() + 1);
    out.next(QStringLiteral("total"));
    EXPECT_EQ(out.writeTotal(), 11);

    QStringList got;
    for (int r = 6; r <= out.row(); ++r)
        got << QStringList{s.text(r, 1), s.text(r, 2), s.text(r, 3), s.text(r, 5)}.join(u'|');
    EXPECT_EQ(got, (QStringList{"a|3|1.26|", "b|-1|2.50|", "Sub|2|3.76|", "c|12|0.10|", "|||", "|14|3.86|"}));
    EXPECT_FALSE(s.isNumber(6, 2)) << "copies written as their text";
    EXPECT_FALSE(s.isNumber(11, 2)) << "the total's copies too";
    EXPECT_EQ(s.text(11, 2), QStringLiteral("14"));
    EXPECT_TRUE(s.isNumber(11, 3));
    EXPECT_EQ(s.number(11, 3), dec("3.86")) << "the sums of the values as set, rounded as written";

    // A line: the label bold, a white fill, the amount's format and alignment from its table line.
    EXPECT_TRUE(s.style(6, 1).bold);
    EXPECT_FALSE(s.style(6, 2).bold);
    EXPECT_TRUE(s.style(6, 4).filled);
    EXPECT_EQ(s.style(6, 3).numberFormat, QStringLiteral("0.00"));
    EXPECT_EQ(s.style(6, 3).halign, plat::HAlign::Right);
    EXPECT_NE(s.style(6, 1).halign, plat::HAlign::Left) << "its texts keep their alignment";
    // The total's look from the copies on: the label's cell untouched.
    EXPECT_EQ(s.styleId(11, 1), 0);
    EXPECT_EQ(s.style(11, 2).fontSize, 10);
    EXPECT_EQ(s.style(11, 3).halign, plat::HAlign::Right);
    EXPECT_EQ(s.style(11, 3).numberFormat, QString()) << "no table looks on the total";
}

} // namespace
