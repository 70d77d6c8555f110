// The chart's "os.prn": pages of 72 lines, a 7-line header, ten fields a line, the page
// test before the row's kind. The expected texts are laid out here from the layout's
// widths and marks; the sheets are written by hand, as the print reads nothing else.
#include <gtest/gtest.h>

#include "common/report_names.h"
#include "mis/collection/collection_analysis.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "tests/mis_collection/collection_fixture.h"
#include "tests/mis_collection/print_lines.h"
#include "tests/support/report_rows.h"
#include "tests/support/test_env.h"

namespace {

using colltest::fields;
using colltest::file;
using colltest::header;
using colltest::kRule;
using colltest::page;

class CollectionPrint : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        params = colltest::params();
        report.setup(sheet, params);
    }
    /// A row of the sheet: column 1, 2, 3, the seven figures' texts, the kind.
    void row(int r, const QStringList& c, const QString& kind)
    {
        const int cols[] = {1, 2, 3, 5, 6, 7, 11, 16, 18, 20};
        for (int i = 0; i < 10; ++i) sheet.setText(r, cols[i], c[i]);
        sheet.setText(r, 22, kind);
    }
    QByteArray print()
    {
        EXPECT_TRUE(report.print(sheet, params).ok());
        return testenv::printedFile(QStringLiteral("os.prn"));
    }

    mis::CollectionAnalysisParams params;
    mis::CollectionAnalysisReport report;
    plat::SheetModel sheet;
};

const QStringList kAgent{"12", "A0012", "Raman Pillai of Kottayam East", "1,235", "235", "1,000", "1,000", "1,701",
                         "734", "2,500"};
const QStringList kBlank{"", "", "", "", "", "", "", "", "", ""};
const QStringList kGroup{"ZONE A with a long name here", "", "", "", "", "", "", "", "", ""};
const QStringList kSub{"Sub Total", "", "", "986", "236", "1,300", "1,000", "1,801", "835", "2,511"};
const QStringList kGrand{"Grand Total", "", "", "1,486", "436", "1,600", "1,000", "1,801", "1,260", "2,522"};

TEST_F(CollectionPrint, BeforeAnyShowOnePageOfHeadings)
{
    EXPECT_EQ(print(), file({page(header(QStringLiteral("Outstanding Report of March upto 15-Apr-2024")), true)}));
}

TEST_F(CollectionPrint, GroupLineAtSixtyOneThenABreak)
{
    // 54 rows bring the page to 61 lines: the group line still fits (64), the row after
    // it opens page 2.
    int r = 5;
    for (int i = 0; i < 54; ++i) row(++r, kAgent, QStringLiteral("x"));
    row(++r, kGroup, QStringLiteral("pname"));
    row(++r, kAgent, QStringLiteral("x"));
    row(++r, kSub, QStringLiteral("SubTotal"));
    row(++r, kBlank, QStringLiteral("x"));
    row(++r, kGrand, QStringLiteral("GTot"));

    const QString title = QStringLiteral("Outstanding Report of March upto 15-Apr-2024");
    const QString detail = QStringLiteral("\\C") + fields(kAgent, 8, 10, 23) + QStringLiteral("\\c");
    QStringList first = header(title);
    for (int i = 0; i < 54; ++i) first << detail;
    first << kRule << QStringLiteral("\\C\\D") + fields(kGroup, 23, 8, 10) + QStringLiteral("\\c\\d") << kRule;
    QStringList second = header(title);
    second << detail << kRule << QStringLiteral("\\C\\D") + fields(kSub, 10, 8, 23) + QStringLiteral("\\c\\d") << kRule
           << QStringLiteral("\\C") + fields(kBlank, 8, 10, 23) + QStringLiteral("\\c") << kRule
           << QStringLiteral("\\C\\D") + fields(kGrand, 8, 10, 23) + QStringLiteral("\\c\\d") << kRule;
    EXPECT_EQ(first.size(), 64);
    EXPECT_EQ(print(), file({page(first, false), page(second, true)}));
}

TEST_F(CollectionPrint, BreakBeforeTheEmptyKind)
{
    // 55 rows end the page at 62 lines: the page breaks before the empty kind is read,
    // and a last page holds its header alone.
    for (int r = 6; r < 61; ++r) row(r, kAgent, QStringLiteral("x"));
    sheet.setLastRow(70);
    const QString title = QStringLiteral("Outstanding Report of March upto 15-Apr-2024");
    QStringList first = header(title);
    for (int i = 0; i < 55; ++i) first << QStringLiteral("\\C") + fields(kAgent, 8, 10, 23) + QStringLiteral("\\c");
    EXPECT_EQ(print(), file({page(first, false), page(header(title), true)}));
}

TEST_F(CollectionPrint, GrandTotalsWiderThanTheirFieldsPrintWhole)
{
    // A real unit's Grand Total: the Net Bal of 1,913,653 is wider than its 8 columns and
    // the Receipt Total fills its 9 right after the Dis. Cheque. Every figure prints whole,
    // a blank at least between two, and the line keeps its length here: the wide figures
    // take the blanks the fields before and after them leave.
    int r = 5;
    row(++r, kAgent, QStringLiteral("x"));
    row(++r, kBlank, QStringLiteral("x"));
    ++r;
    sheet.setText(r, 1, QStringLiteral("Grand Total"));
    const std::pair<int, long long> figures[] = {{5, 1940706}, {6, 1084863},  {7, 1600000}, {11, 12345},
                                                 {16, 1801000}, {18, 1913653}, {20, 12522}};
    for (const auto& [col, value] : figures) sheet.setNumber(r, col, plat::Decimal(value));
    sheet.setNumberFormat({r, 5, r, 20}, common::formats::kGrouped);
    sheet.setText(r, 22, QStringLiteral("GTot"));

    const QString title = QStringLiteral("Outstanding Report of March upto 15-Apr-2024");
    QStringList lines = header(title);
    lines << QStringLiteral("\\C") + fields(kAgent, 8, 10, 23) + QStringLiteral("\\c")
          << QStringLiteral("\\C") + fields(kBlank, 8, 10, 23) + QStringLiteral("\\c") << kRule
          << QStringLiteral("\\C\\DGrand To") + QString(34, u' ') +
                 QStringLiteral("1,940,706 1,084,863 1,600,000  12,345 1,801,000 1,913,653 12,522\\c\\d")
          << kRule;
    const QByteArray printed = print();
    EXPECT_EQ(printed, file({page(lines, true)}));
    EXPECT_FALSE(printed.contains('*'));
}

TEST_F(CollectionPrint, TheFixtureByPromoter)
{
    // The whole fill printed: group lines, totals between rules, blank rows as lines.
    colltest::build(db());
    colltest::byPromoter(params);
    common::QuietProgress progress;
    ASSERT_EQ(report.run(db(), params, sheet, progress), 22);
    const QString title = QStringLiteral("Promoterwise Outstanding Report of April as on 15-Apr-2024");
    auto block = [](const QStringList& c, int w1, int w2, int w3) {
        return QStringList{kRule, QStringLiteral("\\C\\D") + fields(c, w1, w2, w3) + QStringLiteral("\\c\\d"), kRule};
    };
    auto plain = [](const QStringList& c) { return QStringLiteral("\\C") + fields(c, 8, 10, 23) + QStringLiteral("\\c"); };
    QStringList lines = header(title);
    lines << block({"ZONE A", "", "", "", "", "", "", "", "", ""}, 23, 8, 10)
          << plain({"1", "A001", "Raman", "1,235", "235", "1,000", "1,000", "1,701", "734", "2,500"})
          << plain({"2", "A002", "Sita", "-350", "", "200", "", "100", "", ""})
          << plain({"3", "A006", "Babu", "101", "1", "100", "", "", "101", "11"})
          << block({"Sub Total", "", "", "986", "236", "1,300", "1,000", "1,801", "835", "2,511"}, 10, 8, 23)
          << plain(kBlank) << block({"ZONE B", "", "", "", "", "", "", "", "", ""}, 23, 8, 10)
          << plain({"4", "A003", "Gopi", "", "", "", "", "", "", ""})
          << block({"Sub Total", "", "", "", "", "", "", "", "", ""}, 10, 8, 23) << plain(kBlank)
          << block({"Zone a", "", "", "", "", "", "", "", "", ""}, 23, 8, 10)
          << plain({"5", "A005", "Devi", "500", "200", "300", "", "", "425", "11"}) << plain(kBlank)
          << block({"Sub Total", "", "", "500", "200", "300", "", "", "425", "11"}, 10, 8, 23) << plain(kBlank)
          << block({"Grand Total", "", "", "1,486", "436", "1,600", "1,000", "1,801", "1,260", "2,522"}, 8, 10, 23);
    EXPECT_EQ(print(), file({page(lines, true)}));
}

TEST_F(CollectionPrint, TheSummarysDetailSheetByCategoryCode)
{
    // The summary prints its detail sheet by the chart's plan: one group per code, so the
    // two promoters named "ZONE A" each open their own group with its heading and total.
    colltest::build(db());
    params.summary = true;
    colltest::byPromoter(params);
    report.setup(sheet, params);
    common::QuietProgress progress;
    ASSERT_EQ(report.run(db(), params, sheet, progress), 25);
    const QString title = QStringLiteral("Promoterwise Outstanding Report of April as on 15-Apr-2024");
    auto block = [](const QStringList& c, int w1, int w2, int w3) {
        return QStringList{kRule, QStringLiteral("\\C\\D") + fields(c, w1, w2, w3) + QStringLiteral("\\c\\d"), kRule};
    };
    auto plain = [](const QStringList& c) { return QStringLiteral("\\C") + fields(c, 8, 10, 23) + QStringLiteral("\\c"); };
    auto group = [&](const char* name) { return block({name, "", "", "", "", "", "", "", "", ""}, 23, 8, 10); };
    auto sub = [&](const QStringList& c) { return block(QStringList{"Sub Total", "", ""} + c, 10, 8, 23); };
    QStringList lines = header(title);
    lines << group("ZONE A") << plain({"1", "A001", "Raman", "1,235", "235", "1,000", "1,000", "1,701", "734", "2,500"})
          << sub({"1,235", "235", "1,000", "1,000", "1,701", "734", "2,500"}) << plain(kBlank) << group("ZONE A")
          << plain({"2", "A002", "Sita", "-350", "", "200", "", "100", "", ""})
          << plain({"3", "A006", "Babu", "101", "1", "100", "", "", "101", "11"})
          << sub({"-249", "1", "300", "", "100", "101", "11"}) << plain(kBlank) << group("Zone a")
          << plain({"4", "A005", "Devi", "500", "200", "300", "", "", "425", "11"})
          << sub({"500", "200", "300", "", "", "425", "11"}) << plain(kBlank) << group("ZONE B")
          << plain({"5", "A003", "Gopi", "", "", "", "", "", "", ""}) << plain(kBlank)
          << sub({"", "", "", "", "", "", ""}) << plain(kBlank)
          << block({"Grand Total", "", "", "1,486", "436", "1,600", "1,000", "1,801", "1,260", "2,522"}, 8, 10, 23);
    EXPECT_EQ(print(), file({page(lines, true)}));
}

} // namespace
