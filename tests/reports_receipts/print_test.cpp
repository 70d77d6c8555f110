// "rpt.prn" of the receipt reports against texts laid out by hand from the printout's
// rules (data/make_expected.py): an empty grid, 57 and 58 rows, a grand total met at
// line 62, a filled receipt report and the general receipt report's layout.
#include <gtest/gtest.h>

#include "platform/settings.h"
#include "reports/receipt_report.h"
#include "tests/reports_receipts/receipt_fixture.h"
#include "tests/support/report_rows.h"
#include "tests/support/test_env.h"

using namespace reports;

namespace {

class ReceiptPrints : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        rcpttest::build(db());
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    }
    static QByteArray expected(const char* name) { return testenv::expectedFile(__FILE__, QString::fromLatin1(name)); }
    static QByteArray printed() { return testenv::printedFile(QStringLiteral("rpt.prn")); }
};

/// A laid-out sheet holding `n` receipt rows numbered as the receipt series numbers
/// them (13 characters), the first with a name too long for its field, and a grand
/// total after them when `total`.
plat::SheetModel receiptRows(int n, bool total)
{
    CirculationReceiptReport report;
    plat::SheetModel s;
    report.setup(s, rcpttest::params());
    int row = 4;
    for (int i = 1; i <= n; ++i) {
        ++row;
        s.setText(row, 1, QStringLiteral("KTMRC%1").arg(i, 8, 10, QLatin1Char('0')));  // a number of the series
        s.setText(row, 2, QStringLiteral("05-Mar-2024"));
        s.setText(row, 3, QStringLiteral("D001"));
        s.setText(row, 4, i == 1 ? QStringLiteral("Agent with a name longer than its field") : QStringLiteral("Agent %1").arg(i));
        s.setText(row, 5, QStringLiteral("Cash"));
        s.setText(row, 6, QStringLiteral("12.50"));
        report.setRowKind(s, row, QStringLiteral("det"));
    }
    if (total) {
        ++row;
        s.setText(row, 1, QStringLiteral("Grand Total"));
        s.setNumber(row, 6, plat::Decimal(700));
        s.setNumberFormat(plat::Range::cell(row, 6), QStringLiteral("0.00"));
        report.setRowKind(s, row, QStringLiteral("gtot"));
    }
    return s;
}

TEST_F(ReceiptPrints, PagesOfTheReceiptLayout)
{
    struct Case {
        const char* what;
        int rows;
        bool total;
        const char* file;
    };
    const std::vector<Case> cases{
        {"an empty grid: one page of header and footer", 0, false, "rpt_empty.prn"},
        {"57 rows fill one page", 57, false, "rpt_57.prn"},
        {"a 58th row starts a second page", 58, false, "rpt_58.prn"},
        {"a grand total met at line 62 prints whole on that page", 56, true, "rpt_gtot62.prn"},
    };
    CirculationReceiptReport report;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const plat::SheetModel s = receiptRows(c.rows, c.total);
        EXPECT_TRUE(report.print(s, rcpttest::params()).ok());
        EXPECT_EQ(printed(), expected(c.file));
    }
}

TEST_F(ReceiptPrints, FilledReports)
{
    struct Case {
        const char* what;
        common::Report<ReceiptReportParams>* report;
        const char* file;
    };
    CirculationReceiptReport circulation;
    GeneralReceiptReport general;
    for (const Case& c : {Case{"the circulation receipt report", &circulation, "rpt_receipts.prn"},
                          Case{"the general receipt report's layout", &general, "rpt_general.prn"}}) {
        SCOPED_TRACE(c.what);
        plat::SheetModel s;
        common::QuietProgress progress;
        c.report->run(db(), rcpttest::params(), s, progress);
        EXPECT_TRUE(c.report->print(s, rcpttest::params()).ok());
        EXPECT_EQ(printed(), expected(c.file));
    }
}

} // namespace
