// The four print files of the control account and journal reports against expected
// texts laid out from their layouts: "ctrl.prn" (71-line pages), the break-up's
// "sdb.prn" with its total, "je.prn" with its page totals and "rpt.prn".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/paths.h"
#include "platform/settings.h"
#include "reports/control_reports.h"
#include "tests/reports_control/control_fixture.h"
#include "tests/support/test_env.h"

using namespace reports;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QByteArray expected(const QString& name)
{
    return readFile(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("data/") + name));
}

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
        return readFile(QDir(plat::appFolder()).filePath(file));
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
    EXPECT_EQ(print(statement, p, QStringLiteral("ctrl.prn")), expected(QStringLiteral("ctrl_daily.prn")));
    ControlBreakupReport breakup;
    EXPECT_EQ(print(breakup, p, QStringLiteral("sdb.prn")), expected(QStringLiteral("sdb_breakup.prn")));
    JournalStatementReport journals;
    EXPECT_EQ(print(journals, p, QStringLiteral("je.prn")), expected(QStringLiteral("je_statement.prn")));
    JournalRegisterReport journalRegister;
    EXPECT_EQ(print(journalRegister, p, QStringLiteral("rpt.prn")), expected(QStringLiteral("rpt_register.prn")));
}

} // namespace
