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

} // namespace
