// The Generate Bill screen over the program's own phases: a Vesper week with every box
// ticked, and what the clerk reads as it runs and when it ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>

#include "billing/frmGenerateBill.h"
#include "books/books.h"
#include "common/context.h"
#include "tests/books/books_fixture.h"
#include "tests/support/login.h"

using namespace bookstest;
using namespace billing;

namespace {

class GenerateBillRunTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        books::registerBookPhases();
        // The head office's clerk at work on U1's Vesper paper.
        testenv::workAs(U1, QStringLiteral("VSP"), QStringLiteral("7"));
        mdlSotrava::ctx().StartupUnitCode = QStringLiteral("HQO");
        mdlSotrava::ctx().CurrentSchemeCode = QStringLiteral("CMB00001");
        put(QStringLiteral("productmaster"),
            {{"product_code", QStringLiteral("VSP")}, {"product_name", QStringLiteral("Vesper")}});
        // Two agents of the Vesper paper, billed up to Saturday 24 January.
        series(QStringLiteral("VBILL_U1"), QStringLiteral("VB0001"));
        agent({.serial = "S11", .code = "V01", .product = "VSP", .scheme = "CMB00001", .copies = 20,
               .commission = "0.50", .secDeposit = "2"});
        agent({.serial = "S12", .code = "V02", .product = "VSP", .scheme = "CMB00001", .copies = 10});
        put(QStringLiteral("circ_finalize"),
            {{"unit_code", U1}, {"product_code", QStringLiteral("VSP")}, {"entry_type", QStringLiteral("BILL")},
             {"entry_date", day(24)}, {"entry_period", QStringLiteral("18-Jan-2026 To 24-Jan-2026")}});
        // Each procedure of the program, noting the caption and the status line as it starts.
        for (const StepDef& s : Steps())
            for (const QString& name : ProceduresFor(s.step, QStringLiteral("VSP"))) {
                const PhaseProcedure* real = PhaseRegistry::builtIn().find(name);
                ASSERT_TRUE(real) << name.toStdString();
                registry.add(name, [this, real](const plat::Db& db, const GenerationParams& p,
                                                common::BatchProgress& progress) {
                    atStart << screen->windowTitle() + QStringLiteral(" | ") + screen->LbStatus->text();
                    (*real)(db, p, progress);
                });
            }
    }
    void TearDown() override
    {
        delete screen.data();
        testenv::DbTest::TearDown();
    }

    PhaseRegistry registry;
    QPointer<frmGenerateBill> screen;
    QStringList atStart;
};

} // namespace

TEST_F(GenerateBillRunTest, AVesperWeekWithEveryBoxTickedEndsSayingWhatItMadeAndWhatIsTheDailys)
{
    screen = new frmGenerateBill(registry);
    screen->show();
    QApplication::processEvents();
    ASSERT_EQ(screen->TxPeriod->text(), QStringLiteral("25-Jan-2026 To 31-Jan-2026"));
    for (QCheckBox* b : screen->findChildren<QCheckBox*>())
        if (b != screen->ChInterestOnSecurity) b->setChecked(true);
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    screen->GenerateBills();

    ASSERT_TRUE(screen->lastOutcome().succeeded()) << screen->lastOutcome().endMessage().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_bill")).toInt(), 2);
    // The closing words: the books of the daily by name, then the bills made.
    EXPECT_EQ(testenv::prompter().texts(),
              (std::vector<QString>{kConfirmBill,
                                    QStringLiteral("Books of the daily's billing months, not generated for this "
                                                   "product: Sales Day Book, Weekly Sales Day Book, Trial Balance, "
                                                   "Control Account, Bank Debts, Collection Target.\r\nBill "
                                                   "Generation from 25-Jan-2026 To 31-Jan-2026 Completed "
                                                   "Successfully.   ")}));
    // The bar full, as a daily's run leaves it.
    EXPECT_EQ(screen->LbPercentage->text(), QStringLiteral("100 %"));
    EXPECT_EQ(screen->PBar->value(), screen->PBar->maximum());
    // The caption names the step the status line names: as each step starts, and at the end.
    ASSERT_FALSE(atStart.isEmpty());
    for (const QString& both : atStart) {
        const QStringList parts = both.split(QStringLiteral(" | "));
        EXPECT_EQ(parts.value(0), parts.value(1));
    }
    EXPECT_EQ(screen->windowTitle(), DailysBookStatusText(StepOf(Step::Target)));
    EXPECT_EQ(screen->LbStatus->text(), screen->windowTitle());

    // A picture of the screen after the run, when asked for (on a real display).
    const QString dir = qEnvironmentVariable("SOTRAVA_SCREENSHOT_DIR");
    if (!dir.isEmpty() && QDir().mkpath(dir)) {
        EXPECT_TRUE(screen->grab().save(dir + QStringLiteral("/generate-bill-vesper-week.png")));
    }
}
