// The bonus reports' print files against expected texts laid out from their layouts:
// "os.prn" before any Show, after a fill, and over two pages (a break once a page holds
// 62 lines); "rpt.prn" after a fill and over two pages (57 grid rows a page, the total's
// two lines kept together).
#include <gtest/gtest.h>

#include "platform/settings.h"
#include "reports/bonus_reports.h"
#include "tests/reports_bonus/bonus_fixture.h"
#include "tests/support/report_rows.h"
#include "tests/support/test_env.h"

using namespace reports;

namespace {

class BonusPrints : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        bonustest::units(db());
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    }
    template <class R>
    QByteArray print(R& report, const plat::SheetModel& sheet, const typename R::Params& p, const QString& file)
    {
        EXPECT_TRUE(report.print(sheet, p).ok());
        return testenv::printedFile(file);
    }
    static QByteArray expected(const char* name) { return testenv::expectedFile(__FILE__, QString::fromLatin1(name)); }
};

TEST_F(BonusPrints, OnamBonus)
{
    bonustest::buildBonusYear(db());
    AnnualBonusReport report;
    const AnnualBonusParams p{bonustest::scope(), {}, QStringLiteral("0.00"), {2006}};
    plat::SheetModel sheet;
    report.setup(sheet, p);
    EXPECT_EQ(print(report, sheet, p, QStringLiteral("os.prn")), expected("os_before_show.prn"));

    common::QuietProgress progress;
    report.run(db(), p, sheet, progress);
    EXPECT_EQ(print(report, sheet, p, QStringLiteral("os.prn")), expected("os_bonus.prn"));

    // 55 agent rows fill the first page up to its 62nd line; the blank row and the
    // totals go over.
    plat::SheetModel many;
    report.setup(many, p);
    int row = 5;
    for (int i = 1; i <= 55; ++i) {
        ++row;
        many.setText(row, 1, QStringLiteral("C%1").arg(i));
        many.setText(row, 2, QStringLiteral("Agent with a name longer than the field %1").arg(i));
        many.setNumber(row, 3, plat::Decimal(1000 * i));
        many.setNumber(row, 4, plat::Decimal(10 * i));
        many.setNumberFormat({row, 3, row, 4}, QStringLiteral("0.00"));
        report.setRowKind(many, row, QStringLiteral("det"));
    }
    report.setRowKind(many, ++row, QStringLiteral("det"));
    ++row;
    many.setNumber(row, 3, plat::Decimal(1540000));
    many.setNumber(row, 4, plat::Decimal(15400));
    many.setNumberFormat({row, 3, row, 4}, QStringLiteral("0.00"));
    report.setRowKind(many, row, QStringLiteral("EndTot"));
    EXPECT_EQ(print(report, many, p, QStringLiteral("os.prn")), expected("os_pages.prn"));
}

TEST_F(BonusPrints, BonusAgents)
{
    bonustest::buildBonusJournals(db());
    BonusAgentsReport report;
    const BonusAgentsParams p{bonustest::scope(), {}, {2024, 3, 1}, {2024, 3, 31}};
    plat::SheetModel sheet;
    common::QuietProgress progress;
    report.run(db(), p, sheet, progress);
    EXPECT_EQ(print(report, sheet, p, QStringLiteral("rpt.prn")), expected("rpt_bonus.prn"));

    // 56 journals (five of March, 51 of February) and the blank row fill a page of 57
    // grid rows; the total's rule and line go over together.
    bonustest::agent(db(), bonustest::kUnit, QStringLiteral("S8"), QStringLiteral("D008"), 30, 0, 0,
                     QStringLiteral("CMB00004"), QStringLiteral("A name and a place beyond the field"),
                     QStringLiteral("Changanassery"));
    for (int i = 1; i <= 51; ++i) {
        const QByteArray code = QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
        bonustest::journal(db(), {"KTM", code.constData(), "D008", "S8", "2024-02-29", 1, 0, 1000.0 * i});
    }
    const BonusAgentsParams feb{bonustest::scope(), {}, {2024, 2, 1}, {2024, 3, 31}};
    report.run(db(), feb, sheet, progress);
    EXPECT_EQ(report.rowKind(sheet, 61), QStringLiteral("det"));
    EXPECT_EQ(report.rowKind(sheet, 62), QStringLiteral("gtot"));
    EXPECT_EQ(print(report, sheet, feb, QStringLiteral("rpt.prn")), expected("rpt_pages.prn"));
}

} // namespace
