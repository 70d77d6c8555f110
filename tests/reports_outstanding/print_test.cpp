// The outstanding reports' "os.prn": each report's print of the fixture compared with
// the expected file laid out from the page header, body lines and footer of its
// layout; a long list whose last page holds its header alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/paths.h"
#include "platform/settings.h"
#include "reports/outstanding.h"
#include "tests/reports_outstanding/os_fixture.h"
#include "tests/support/report_rows.h"
#include "tests/support/test_env.h"

using namespace reports;

namespace {

// Reads raw bytes with no text translation, so line ends and control characters count in the
// comparisons. A file that cannot be opened gives an empty array, not an error.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QByteArray expected(const QString& name)
{
    return readFile(QFileInfo(testenv::sourcePath(__FILE__)).dir().filePath(QStringLiteral("data/") + name));
}
// Every report here prints to this same name, so the text has to be read before the next print.
QByteArray printed() { return readFile(QDir(plat::appFolder()).filePath(QStringLiteral("os.prn"))); }

class OutstandingPrints : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ostest::build(db());
        // /bin/true ignores its arguments and exits with success, so the spooler command needs no
        // printer.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    }
    /// The report filled and printed; the print file's text.
    template <class R>
    QByteArray print(R& report, const OutstandingParams& p)
    {
        // A new sheet for each call keeps the rows of one report out of the next.
        plat::SheetModel sheet;
        common::QuietProgress progress;
        report.run(db(), p, sheet, progress);
        // EXPECT, not ASSERT: a fatal assertion returns void and would not compile in a function
        // that returns the text.
        EXPECT_TRUE(report.print(sheet, p).ok());
        return printed();
    }
    static OutstandingParams params(const QString& product, const QString& period, const QDate& from, const QDate& to)
    {
        OutstandingParams p;
        // The scheme goes with the product: VSP takes CMB00001 and any other product CMB00004.
        p.scope = ostest::scope(product, product == QLatin1String("VSP") ? QStringLiteral("CMB00001")
                                                                           : QStringLiteral("CMB00004"));
        p.period = period;
        p.from = from;
        p.to = to;
        p.unit = QStringLiteral("KTM");
        // A fixed date, so the printed text does not depend on the day the test runs.
        p.tillDate = {2024, 3, 15};
        return p;
    }
};

// The checks are non-fatal, so one differing report does not hide the results of those after it.
TEST_F(OutstandingPrints, EachReportsPrintFile)
{
    const OutstandingParams vesper = params(QStringLiteral("VSP"), ostest::kVesperPeriod, {2024, 3, 1}, {2024, 3, 7});
    const OutstandingParams february = params(QStringLiteral("DLY"), ostest::kFebruary, {2024, 2, 1}, {2024, 2, 29});
    const OutstandingParams march = params(QStringLiteral("DLY"), ostest::kMarch, {2024, 3, 1}, {2024, 3, 31});
    VesperOutstandingReport vesperList;
    EXPECT_EQ(print(vesperList, vesper), expected(QStringLiteral("vesper_os.prn")));
    DailyOutstandingReport dailyList;
    EXPECT_EQ(print(dailyList, february), expected(QStringLiteral("daily_os.prn")));
    ConsolidatedOutstandingReport consolidated;
    EXPECT_EQ(print(consolidated, vesper), expected(QStringLiteral("consolidated_os.prn")));
    PromoterwiseOutstandingReport promoterwise;
    EXPECT_EQ(print(promoterwise, vesper), expected(QStringLiteral("promoterwise_os.prn")));
    CalendarOutstandingReport calendar;
    EXPECT_EQ(print(calendar, february), expected(QStringLiteral("calendar_os.prn")));
    ReminderReport reminder;
    EXPECT_EQ(print(reminder, march), expected(QStringLiteral("reminder_os.prn")));
}

TEST_F(OutstandingPrints, ALongListEndsWithAPageOfItsHeaderAlone)
{
    // 52 agents, the blank row and the total take the page past line 61: the row after
    // the total finds the page full before its empty kind ends the print.
    VesperOutstandingReport report;
    const OutstandingParams p = params(QStringLiteral("VSP"), ostest::kVesperPeriod, {2024, 3, 1}, {2024, 3, 7});
    plat::SheetModel s;
    // run() is not called here: the sheet is set up and then filled by hand, so the number of rows
    // is exact.
    report.setup(s, p);
    s.setText(3, 1, QStringLiteral("Outstanding Report From ") + ostest::kVesperPeriod);
    // The counter is raised before each row is written, so the agents take rows 6 to 57, the blank
    // row 58 and the total row 59.
    int row = 5;
    for (int i = 1; i <= 52; ++i) {
        ++row;
        // The code is padded to three digits, A001 to A052. Only the first agent has the large
        // amount, in column 11.
        const QStringList cells{QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Agent %1,Town").arg(i),
                                "1", "10.00", "0.00", "0.00", "0", "0.00", "1", "10.00",
                                i == 1 ? "12345678.50" : "10.00", "20.00", "0.00"};
        // Sheet columns count from 1 and the list from 0, so each list must hold 13 texts.
        for (int c = 1; c <= 13; ++c) s.setText(row, c, cells[c - 1]);
        report.setRowKind(s, row, QStringLiteral("det"));
    }
    report.setRowKind(s, ++row, QStringLiteral("det"));
    ++row;
    // Typed in, not summed by the report, but in step with the rows: 52 x 10.00 = 520.00, 52 x
    // 20.00 = 1040.00 and 12345678.50 + 51 x 10.00 = 12346188.50.
    const QStringList total{"Grand Total", "", "52", "520.00", "0.00", "0.00", "0", "0.00", "52", "520.00",
                            "12346188.50", "1040.00", "0.00"};
    for (int c = 1; c <= 13; ++c) s.setText(row, c, total[c - 1]);
    report.setRowKind(s, row, QStringLiteral("EndTot"));
    // Fatal, so that after a failed print the comparison does not read an older print file.
    ASSERT_TRUE(report.print(s, p).ok());
    EXPECT_EQ(printed(), expected(QStringLiteral("vesper_long_os.prn")));
}

} // namespace
