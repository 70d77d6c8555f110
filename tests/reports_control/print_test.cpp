// The four print files of the control account and journal reports against expected
// texts laid out from their layouts: "ctrl.prn" (71-line pages), the break-up's
// "sdb.prn" with its total, "je.prn" with its page totals and "rpt.prn".
#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/settings.h"
#include "reports/control_reports.h"
#include "tests/reports_control/control_fixture.h"
#include "tests/support/report_rows.h"
#include "tests/support/test_env.h"

using namespace reports;

namespace {

class ControlPrints : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        controltest::build(db());
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    }
    template <class R>
    QByteArray print(R& report, const ControlParams& p, const QString& file)
    {
        plat::SheetModel sheet;
        common::QuietProgress progress;
        report.run(db(), p, sheet, progress);
        EXPECT_TRUE(report.print(sheet, p).ok());
        return testenv::printedFile(file);
    }
};

TEST_F(ControlPrints, EachReportsPrintFile)
{
    ControlParams p;
    p.scope = controltest::scope();
    p.from = {2024, 3, 1};
    p.to = {2024, 3, 31};
    p.unitCode = controltest::kUnit;
    p.unitName = QStringLiteral("Kottayam Unit");
    p.period = QStringLiteral("01-Mar-2024 To 31-Mar-2024");
    ControlStatementReport statement;
    EXPECT_EQ(print(statement, p, QStringLiteral("ctrl.prn")), testenv::expectedFile(__FILE__, QStringLiteral("ctrl_daily.prn")));
    ControlBreakupReport breakup;
    EXPECT_EQ(print(breakup, p, QStringLiteral("sdb.prn")), testenv::expectedFile(__FILE__, QStringLiteral("sdb_breakup.prn")));
    JournalStatementReport journals;
    EXPECT_EQ(print(journals, p, QStringLiteral("je.prn")), testenv::expectedFile(__FILE__, QStringLiteral("je_statement.prn")));
    JournalRegisterReport journalRegister;
    EXPECT_EQ(print(journalRegister, p, QStringLiteral("rpt.prn")), testenv::expectedFile(__FILE__, QStringLiteral("rpt_register.prn")));
}

TEST_F(ControlPrints, PagesOfTheStatements)
{
    // The control statement: sale-copy heads up to the 61st line; the print then ends
    // with a page of header and footer only.
    for (int priority = 100; priority <= 146; ++priority) {
        const QByteArray head = QStringLiteral("Head %1").arg(priority).toLatin1();
        controltest::control(db(), "2024-05-01", "2024-05-31", 0, priority, head.constData(), 3, 0, priority * 2);
    }
    ControlParams p;
    p.scope = controltest::scope();
    p.from = {2024, 5, 1};
    p.to = {2024, 5, 31};
    ControlStatementReport statement;
    EXPECT_EQ(print(statement, p, QStringLiteral("ctrl.prn")), testenv::expectedFile(__FILE__, QStringLiteral("ctrl_long.prn")));

    // The journal entry statement over four pages, each closed by the totals so far.
    for (int i = 1; i <= 60; ++i) {
        const QByteArray code = QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
        const QByteArray voucher = QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
        controltest::journal(db(), {code.constData(), "2024-04-01", voucher.constData(), "H01", "D001", "S1", 10.0 + i, 0});
    }
    p.from = p.to = {2024, 4, 1};
    JournalStatementReport journals;
    EXPECT_EQ(print(journals, p, QStringLiteral("je.prn")), testenv::expectedFile(__FILE__, QStringLiteral("je_long.prn")));
}

} // namespace
