// The Generate Bill screen: who may open it, the period it proposes and how it follows
// the dates, the interest box, the agent and scheme boxes, a unit's first period typed
// years back refused at once, and a run on the screen with its inputs, status line, bar
// and end message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>

#include "billing/first_period.h"
#include "billing/frmGenerateBill.h"
#include "billing/selection.h"
#include "common/context.h"
#include "common/rights.h"
#include "masters/scheme_pick.h"
#include "tests/billing_driver/probe_runs.h"

using namespace billing;
using namespace billtest;

namespace {

// Drives the real screen against a test database, with small procedures in place of the billing
// steps. SetUp writes the login, the products and three agents and registers the procedures; a
// test then adds billed periods, calls open(), sets the inputs, queues its answers with the
// prompter and calls GenerateBills(). What happened is read from the prompts, the status line, the
// outcome and the tables. Billed periods go in before open(), as the screen proposes its period
// from them. The trial balance procedure notes in inputsDuringRun which inputs were enabled, so an
// empty vector also means that the step did not run.
class GenerateBillScreenTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.StartupUnitCode = QStringLiteral("HQO");
        c.CurrentUnitCode = U1;
        c.CurrentUnitName = QStringLiteral("Unit One");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentSchemeCode = QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("7");
        // Only the first element spells out std::pair: the list takes its type from it, and the
        // others are converted to that.
        for (const auto& [code, name] : {std::pair{"DLY", "Daily"}, {"VSP", "Vesper"}, {"VDLY", "Second Daily"}})
            put(QStringLiteral("productmaster"), {{"product_code", QString::fromLatin1(code)},
                                                  {"product_name", QString::fromLatin1(name)}});
        // Three agents, so a full bill run leaves three rows in circ_dlybill.
        dailyAgents(U1, {QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("A03")});
        registry.add(proc::GenerateDailyBills, ProbeBillRun{});
        // Reads screen when the step runs, not when it is registered, so open() must have set it
        // by then. The six flags stand for the buttons, the dates, the agent, the interest box and
        // the step boxes.
        registry.add(proc::GenerateTrialBalance, [this](const plat::Db&, const GenerationParams&,
                                                        common::BatchProgress& progress) {
            // What the screen looks like while a step runs.
            inputsDuringRun = {screen->CmGenerate->isEnabled(), screen->CmClose->isEnabled(),
                               screen->DtFrom->isEnabled(), screen->TxAgentCode->isEnabled(),
                               screen->ChInterestOnSecurity->isEnabled(), screen->ChBill->isEnabled()};
            progress.start(4);
            // Stops at three of four on purpose: a bar left at 3 and 75 % shows that the screen
            // keeps the real count and does not jump to the end.
            progress.step(3);
        });
        registry.add(proc::GenerateSalesDayBook,
                     [](const plat::Db&, const GenerationParams&, common::BatchProgress&) {});
    }
    void TearDown() override
    {
        // The screen goes before the base class takes the database down. A test that opened none
        // deletes a null pointer, which does nothing.
        delete screen.data();
        testenv::DbTest::TearDown();
    }
    void billed(const QString& product, const QDate& lastDay)
    {
        // Marks the product as billed up to lastDay for U1, so the next period proposed starts the
        // day after.
        put(QStringLiteral("circ_finalize"), {{"unit_code", U1}, {"product_code", product},
                                              {"entry_type", QStringLiteral("BILL")},
                                              {"entry_date", plat::dbDate(lastDay)}});
    }
    frmGenerateBill* open()
    {
        // Builds the screen directly, not through frmGenerateBill::Open(), because it has to be
        // given the test's own registry.
        screen = new frmGenerateBill(registry);
        screen->show();
        // Lets the events of showing the window through before a test reads focus or text.
        QApplication::processEvents();
        return screen;
    }
    QStringList rowsOf(const PickerQuery& q) const
    {
        // The first column only, in the order the query returns it, so a comparison checks the
        // sorting as well.
        QStringList out;
        for (const plat::Row& r : db().query(q.sql, q.binds)) out << r.text(0);
        return out;
    }

    PhaseRegistry registry;
    // Turns null by itself if the screen is destroyed elsewhere, so TearDown cannot delete it
    // twice.
    QPointer<frmGenerateBill> screen;
    std::vector<bool> inputsDuringRun;
};

} // namespace

TEST_F(GenerateBillScreenTest, OnlyTheHeadOfficeOpensIt)
{
    // The start-up unit decides here; the current unit is U1 in both halves of the test.
    mdlSotrava::ctx().StartupUnitCode = QStringLiteral("BRN");
    EXPECT_EQ(frmGenerateBill::Open(), nullptr);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{mdlSotrava::kNotPermitted});

    // Prompts pile up until cleared, and the end of the test expects none.
    testenv::prompter().clear();
    mdlSotrava::ctx().StartupUnitCode = QStringLiteral("HQO");
    // Kept in the member so that TearDown deletes this screen too.
    screen = frmGenerateBill::Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Generate Bill"));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(GenerateBillScreenTest, TheDailysPeriodIsAMonthAfterTheLastBilledOneWithInterestInJuneAndDecember)
{
    billed(QStringLiteral("DLY"), QDate(2026, 1, 31));
    open();
    EXPECT_EQ(screen->LbUnitCode->text(), U1);
    EXPECT_EQ(screen->LbUnitName->text(), QStringLiteral("Unit One"));
    EXPECT_EQ(screen->LbProductName->text(), QStringLiteral("Daily"));
    // Billed up to 31 January, so the next month starts on 1 February and ends on the 28th.
    EXPECT_EQ(screen->DtFrom->date(), QDate(2026, 2, 1));
    EXPECT_EQ(screen->DtTo->date(), QDate(2026, 2, 28));
    EXPECT_EQ(screen->LbFrom->text(), QStringLiteral("Sunday"));
    EXPECT_EQ(screen->LbTo->text(), QStringLiteral("Saturday"));
    EXPECT_EQ(screen->TxPeriod->text(), QStringLiteral("01-Feb-2026 To 28-Feb-2026"));
    EXPECT_EQ(screen->LbPercentage->text(), QStringLiteral("0%"));
    // The interest box is left out because the screen ticks it by the dates, not the user.
    for (QCheckBox* b : screen->findChildren<QCheckBox*>()) {
        if (b != screen->ChInterestOnSecurity) {
            EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
        }
    }

    struct Case {
        QDate from, to;
        bool interest;
    };
    // To is one month after From, less a day. From 31 January the month's end caps the step at 28
    // February, and a day less gives the 27th. The period from 15 December runs to 14 January and
    // has no interest, so a first day in December is not enough.
    const Case cases[] = {
        {QDate(2026, 6, 1), QDate(2026, 6, 30), true},
        {QDate(2026, 7, 1), QDate(2026, 7, 31), false},
        {QDate(2026, 12, 1), QDate(2026, 12, 31), true},
        {QDate(2026, 12, 15), QDate(2027, 1, 14), false},
        {QDate(2026, 1, 31), QDate(2026, 2, 27), false},
    };
    for (const Case& c : cases) {
        // The checks follow at once, with no event loop between: To, the interest box and the text
        // change within this call.
        screen->DtFrom->setDate(c.from);
        EXPECT_EQ(screen->DtTo->date(), c.to) << qPrintable(c.from.toString());
        EXPECT_EQ(screen->ChInterestOnSecurity->isChecked(), c.interest) << qPrintable(c.from.toString());
        EXPECT_EQ(screen->ChInterestOnSecurity->isEnabled(), c.interest) << qPrintable(c.from.toString());
        EXPECT_EQ(screen->TxPeriod->text(), PeriodText(c.from, c.to));
    }
    // The daily's last day goes back at once.
    screen->DtTo->setDate(QDate(2026, 2, 10));
    EXPECT_EQ(screen->DtTo->date(), QDate(2026, 2, 27));
    EXPECT_EQ(screen->TxPeriod->text(), QStringLiteral("31-Jan-2026 To 27-Feb-2026"));
}

TEST_F(GenerateBillScreenTest, AWeeklyPeriodIsSevenDaysWhoseLastDayMayBeMoved)
{
    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("VSP");
    billed(QStringLiteral("VSP"), QDate(2026, 1, 11));
    open();
    // The day after the 11th, and six more: 12 to 18 January, both days counted.
    EXPECT_EQ(screen->TxPeriod->text(), QStringLiteral("12-Jan-2026 To 18-Jan-2026"));
    EXPECT_FALSE(screen->ChInterestOnSecurity->isChecked());
    EXPECT_FALSE(screen->ChInterestOnSecurity->isEnabled());

    screen->DtFrom->setDate(QDate(2026, 1, 19));
    EXPECT_EQ(screen->DtTo->date(), QDate(2026, 1, 25));
    // Three days instead of seven: for this product a moved To stands, where the daily's would go
    // back.
    screen->DtTo->setDate(QDate(2026, 1, 21));
    EXPECT_EQ(screen->DtTo->date(), QDate(2026, 1, 21));
    EXPECT_EQ(screen->LbTo->text(), QStringLiteral("Wednesday"));
    EXPECT_EQ(screen->TxPeriod->text(), QStringLiteral("19-Jan-2026 To 21-Jan-2026"));

    // A last day moved before the first is no period.
    screen->DtTo->setDate(QDate(2026, 1, 17));
    // A step is ticked so that the refusal can only come from the dates, 19 January to the 17th.
    screen->ChSalesDayBook->setChecked(true);
    screen->GenerateBills();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kSelectBillingPeriod});
    // No step was started, so the outcome lists none.
    EXPECT_EQ(screen->lastOutcome().phases.size(), 0u);
}

TEST_F(GenerateBillScreenTest, NothingTickedOnlySaysSoAndABillAnsweredNoLeavesTheOtherStepsToRun)
{
    billed(QStringLiteral("DLY"), QDate(2025, 12, 31));
    open();
    screen->GenerateBills();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kSelectOption});
    // The message leaves the focus on the first step box, ready for a tick.
    EXPECT_EQ(QApplication::focusWidget(), screen->ChBill);
    EXPECT_TRUE(screen->CmGenerate->isEnabled());
    EXPECT_EQ(screen->state(), common::BatchFrame::State::Ready);

    testenv::prompter().clear();
    screen->ChBill->setChecked(true);
    screen->ChSalesDayBook->setChecked(true);
    // Answers are queued before the run, as GenerateBills() asks its question and returns only
    // when all is over.
    testenv::prompter().answers.push_back(plat::Answer::No);
    screen->GenerateBills();
    // Just the question: a run that ends well shows no message box after it.
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(testenv::prompter().shown[0].text, kConfirmBill);
    EXPECT_EQ(testenv::prompter().shown[0].buttons, plat::Buttons::YesNo);
    EXPECT_EQ(testenv::prompter().shown[0].title, plat::kQuestionTitle);
    EXPECT_EQ(screen->LbStatus->text(),
              QStringLiteral("Sales Day Book from 01-Jan-2026 To 31-Jan-2026 Completed Successfully.   "));
    // The one row is the December period from billed(); the declined bill has added none.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_finalize")).toInt(), 1);
}

TEST_F(GenerateBillScreenTest, ARunKeepsEveryInputClosedShowsItsProgressAndTellsARefusal)
{
    billed(QStringLiteral("DLY"), QDate(2025, 12, 31));
    open();
    screen->ChBill->setChecked(true);
    screen->ChTrialBalance->setChecked(true);
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    screen->GenerateBills();

    // All six are off during the step, the Close button and the interest box among them.
    EXPECT_EQ(inputsDuringRun, (std::vector<bool>(6, false)));
    EXPECT_TRUE(screen->lastOutcome().succeeded());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybill")).toInt(), 3);
    EXPECT_EQ(screen->LbStatus->text(),
              QStringLiteral("Trial Balance from 01-Jan-2026 To 31-Jan-2026 Completed Successfully.   "));
    // Three of the trial balance's four items; the bill step's own count of three agents is gone
    // by then.
    EXPECT_EQ(screen->LbPercentage->text(), QStringLiteral("75 %"));
    // The bar counts items, not percent.
    EXPECT_EQ(screen->PBar->value(), 3);
    // The caption named the last step as it started (the probe sets none of its own), and stays.
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Generating Trial Balance"));
    EXPECT_EQ(testenv::prompter().shown.size(), 1u);  // the question; no closing message
    // Inputs back as they were: the interest box stays disabled outside June and December.
    EXPECT_TRUE(screen->CmGenerate->isEnabled());
    EXPECT_TRUE(screen->DtFrom->isEnabled());
    EXPECT_FALSE(screen->ChInterestOnSecurity->isEnabled());
    // Every part of every input is enabled again, the text of the date boxes included.
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (w == screen->ChInterestOnSecurity || w == screen->CmCancel) continue;
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString() << " in "
                                    << w->parentWidget()->objectName().toStdString();
    }
    // The screen keeps the period it generated.
    EXPECT_EQ(screen->TxPeriod->text(), QStringLiteral("01-Jan-2026 To 31-Jan-2026"));

    // The same period again: refused, told at the end, and the steps after it not run.
    testenv::prompter().clear();
    // The question comes before the refusal, so it needs its answer again.
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    // The first run filled it; without this the check below could not tell whether the trial
    // balance ran again.
    inputsDuringRun.clear();
    screen->GenerateBills();
    EXPECT_TRUE(inputsDuringRun.empty());
    // The question, then the message at the end that names the refused step and those left out.
    ASSERT_EQ(testenv::prompter().shown.size(), 2u);
    EXPECT_EQ(testenv::prompter().shown[1].text,
              QStringLiteral("Generate Bill: Bill Generated already for this period.   \r\nNot run: Trial Balance."));
    EXPECT_EQ(screen->LbStatus->text(), kBillGeneratedAlready);
    EXPECT_TRUE(screen->CmGenerate->isEnabled());
}

TEST_F(GenerateBillScreenTest, AUnitsFirstPeriodYearsBackIsRefusedBeforeTheQuestion)
{
    open();  // never billed: the screen proposes the month that tomorrow falls in
    // Read before the loop overwrites From. It depends on the real date, so the limits below are
    // worked out from it and not written as fixed days.
    const QDate proposed = screen->DtFrom->date();
    screen->ChBill->setChecked(true);
    screen->ChSalesDayBook->setChecked(true);
    // Two dates far back and one a single month beyond the limit of twelve.
    for (const QDate& typed : {QDate(1990, 1, 1), QDate(2016, 3, 1), proposed.addMonths(-13)}) {
        SCOPED_TRACE(qPrintable(typed.toString()));
        // Each turn expects exactly one prompt, so those of the turn before have to go.
        testenv::prompter().clear();
        screen->DtFrom->setDate(typed);
        screen->GenerateBills();
        // The text names the earliest month allowed, which is the same whatever was typed. No
        // answer is queued, as the bill question is not reached.
        EXPECT_EQ(testenv::prompter().texts(),
                  std::vector<QString>{FirstPeriodTooFarBackText(proposed.addMonths(-kFirstPeriodMonthsBack))});
        EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Information);
        EXPECT_EQ(screen->lastOutcome().phases.size(), 0u) << "nothing runs, the other steps neither";
        EXPECT_TRUE(screen->CmGenerate->isEnabled());
    }
    // The unit must still count as never billed, or the limit would not apply to the last part of
    // the test.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_finalize")).toInt(), 0);

    // A year back at most: asked, and billed.
    testenv::prompter().clear();
    // Exactly on the limit is still allowed. Both steps are ticked from before, so the bill and
    // the day book run.
    screen->DtFrom->setDate(proposed.addMonths(-kFirstPeriodMonthsBack));
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    screen->GenerateBills();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kConfirmBill});
    EXPECT_TRUE(screen->lastOutcome().succeeded());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybill")).toInt(), 3);
}

TEST_F(GenerateBillScreenTest, TheAgentBoxListsTheSchemesAgentsAndTheSchemeBoxEmptiesIt)
{
    // A disabled agent and one of another scheme beside the three of the sale scheme.
    put(QStringLiteral("circ_agentmaster"), {{"unit_code", U1}, {"agent_serialno", QStringLiteral("X1")},
                                             {"agent_name", QStringLiteral("Gone")}});
    // A04 matches the sale scheme in all but its disabled flag; F01 below shares its master row
    // but has the other scheme.
    put(QStringLiteral("circ_agentdetails"),
        {{"unit_code", U1}, {"agent_serialno", QStringLiteral("X1")}, {"agent_code", QStringLiteral("A04")},
         {"agent_product_code", QStringLiteral("DLY")}, {"agent_scheme_code", QStringLiteral("CMB00004")},
         {"agent_disabled", 1}});
    put(QStringLiteral("circ_agentdetails"),
        {{"unit_code", U1}, {"agent_serialno", QStringLiteral("X1")}, {"agent_code", QStringLiteral("F01")},
         {"agent_product_code", QStringLiteral("DLY")}, {"agent_scheme_code", QStringLiteral("CMB00005")}});
    // The same product and scheme and a code that begins with A0, so only its unit keeps A09 out
    // of the lists.
    put(QStringLiteral("circ_agentdetails"),
        {{"unit_code", U2}, {"agent_serialno", QStringLiteral("U1-1")}, {"agent_code", QStringLiteral("A09")},
         {"agent_product_code", QStringLiteral("DLY")}, {"agent_scheme_code", QStringLiteral("CMB00004")}});
    const Scope daily = Scope::current();
    struct Case {
        const char* agentBox;
        const char* schemeBox;
        QStringList listed;
    };
    // A typed code is matched from its start within the login's scheme and ignores the scheme box;
    // it finds the disabled A04 too. With no code the scheme box decides, and disabled agents are
    // left out. In "A_" the underscore would stand for any character in a LIKE pattern and bring
    // up A01 to A04, so the empty list shows that it is escaped.
    const Case cases[] = {
        {"", "", {}},  // no agent has an empty scheme
        {"A0", "", {"A01", "A02", "A03", "A04"}},
        {"A0", "CMB00005", {"A01", "A02", "A03", "A04"}},  // a typed code keeps to the login scheme
        {"", "CMB00004", {"A01", "A02", "A03"}},           // no disabled agent
        {"", "CMB00005", {"F01"}},
        {"A_", "", {}},  // typed characters match as themselves
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowsOf(*AgentPickerQuery(QString::fromLatin1(c.agentBox), QString::fromLatin1(c.schemeBox), daily)),
                  c.listed)
            << c.agentBox << "/" << c.schemeBox;
    // This product has no agent query at all, which is not the same as a query that finds no rows.
    EXPECT_FALSE(AgentPickerQuery(QStringLiteral("A"), {}, {U1, QStringLiteral("WKLY"), {}}).has_value());

    // SCH01 appears under both products, so the lists below must also be narrowed by product.
    for (const auto& [code, product, scheme] :
         {std::tuple{"CMB00004", "DLY", "SCH01"}, {"CMB00005", "DLY", "SCH02"}, {"CMB00001", "VSP", "SCH01"}})
        put(QStringLiteral("schemecombination"),
            {{"comb_code", QString::fromLatin1(code)}, {"comb_product_code", QString::fromLatin1(product)},
             {"comb_scheme_code", QString::fromLatin1(scheme)}, {"comb_combination", QStringLiteral("Daily ") + code}});
    EXPECT_EQ(rowsOf(masters::SchemeCombinationQuery({}, QStringLiteral("DLY"))), (QStringList{"CMB00004", "CMB00005"}));
    EXPECT_EQ(rowsOf(masters::SchemeCombinationQuery(QStringLiteral("SCH02"), QStringLiteral("DLY"))), QStringList{"CMB00005"});
    // The first argument is matched with the scheme code, not the combination code, so a
    // combination's own code finds nothing.
    EXPECT_EQ(rowsOf(masters::SchemeCombinationQuery(QStringLiteral("CMB00004"), QStringLiteral("DLY"))), QStringList{});

    open();
    // F1 with both boxes empty finds no agent: no list, the boxes stay empty.
    screen->AgentBox->openPicker();
    EXPECT_TRUE(screen->TxAgentCode->text().isEmpty());

    // The row's columns are code, name and serial number, in that order.
    screen->AgentBox->take(PickedRow{{QStringLiteral("A02"), QStringLiteral("Agent A02"), QStringLiteral("U1-2")}});
    EXPECT_EQ(screen->TxAgentName->text(), QStringLiteral("Agent A02"));
    EXPECT_EQ(screen->TxSerialNo->text(), QStringLiteral("U1-2"));
    // A changed code drops the name and serial number at once, since they belonged to A02.
    screen->TxAgentCode->setText(QStringLiteral("A03"));
    EXPECT_TRUE(screen->TxAgentName->text().isEmpty());
    EXPECT_TRUE(screen->TxSerialNo->text().isEmpty());

    // Filled again, so that the scheme pick below has something to empty.
    screen->AgentBox->take(PickedRow{{QStringLiteral("A02"), QStringLiteral("Agent A02"), QStringLiteral("U1-2")}});
    screen->SchemeBox->take(PickedRow{{QStringLiteral("CMB00005"), QStringLiteral("Daily CMB00005")}});
    EXPECT_EQ(screen->TxSchemeName->text(), QStringLiteral("Daily CMB00005"));
    EXPECT_TRUE(screen->TxAgentCode->text().isEmpty());
    EXPECT_TRUE(screen->TxAgentName->text().isEmpty());
    EXPECT_TRUE(screen->TxSerialNo->text().isEmpty());

    // The boxes reach the run: one agent, the outstanding's scheme.
    screen->TxAgentCode->setText(QStringLiteral(" A02 "));
    // The spaces around the code are trimmed, or the run would look for an agent that does not
    // exist.
    EXPECT_EQ(screen->params().agentCode, QStringLiteral("A02"));
    EXPECT_EQ(screen->params().outstandingScheme, QStringLiteral("CMB00005"));
    // With the scheme box empty the login's scheme, CMB00004, is used instead.
    screen->TxScheme->clear();
    EXPECT_EQ(screen->params().outstandingScheme, QStringLiteral("CMB00004"));
}

TEST_F(GenerateBillScreenTest, EnterMovesFromACodeBoxOnlyWhenItHoldsACode)
{
    open();
    testenv::pressKey(screen, screen->TxAgentCode, Qt::Key_Return);
    // An empty code box holds the focus; the same key moves on once it has a code.
    EXPECT_EQ(QApplication::focusWidget(), screen->TxAgentCode);
    screen->TxAgentCode->setText(QStringLiteral("A01"));
    testenv::pressKey(screen, screen->TxAgentCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen->DtFrom);

    testenv::pressKey(screen, screen->TxScheme, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen->TxScheme);
    screen->TxScheme->setText(QStringLiteral("CMB00004"));
    testenv::pressKey(screen, screen->TxScheme, Qt::Key_Return);
    // Scheme, agent, From: the boxes follow each other in this order, and Enter in From goes
    // straight to the Generate button, past To.
    EXPECT_EQ(QApplication::focusWidget(), screen->TxAgentCode);

    testenv::pressKey(screen, screen->DtFrom, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen->CmGenerate);
}

TEST_F(GenerateBillScreenTest, TheSchemeBoxIsFilledByItsPickerOnly)
{
    open();
    // Read-only stops the keyboard but not setText(), so the test can still put a code there
    // below.
    EXPECT_TRUE(screen->TxScheme->isReadOnly());
    EXPECT_TRUE(screen->TxSchemeName->isReadOnly());
    // A code standing without its picked name was typed, not picked: no run takes it.
    screen->TxScheme->setText(QStringLiteral("CMB00099"));
    // The trial balance is the step that fills inputsDuringRun, so the empty vector below proves
    // that nothing started.
    screen->ChTrialBalance->setChecked(true);
    screen->GenerateBills();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{frmGenerateBill::kPickScheme});
    EXPECT_TRUE(inputsDuringRun.empty());
    EXPECT_EQ(QApplication::focusWidget(), screen->TxScheme);
    // The pick sets code and name together, and that pair is what the run accepts.
    screen->SchemeBox->take(PickedRow{{QStringLiteral("CMB00004"), QStringLiteral("Daily Sale")}});
    testenv::prompter().clear();
    screen->GenerateBills();
    EXPECT_FALSE(inputsDuringRun.empty());
}

// Pictures of the screen in the middle of a run and after it, for the README. Run only
// when SOTRAVA_SCREENSHOT_DIR names a folder (on a real display, such as xvfb-run).
TEST_F(GenerateBillScreenTest, Pictures)
{
    const QString dir = qEnvironmentVariable("SOTRAVA_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "SOTRAVA_SCREENSHOT_DIR not set";
    // Creates missing parent folders too, as saving a picture would not.
    QDir().mkpath(dir);
    billed(QStringLiteral("DLY"), QDate(2025, 12, 31));
    registry.add(proc::GenerateTrialBalance, [this, dir](const plat::Db&, const GenerationParams&,
                                                         common::BatchProgress& progress) {
        progress.start(4);
        progress.caption(QStringLiteral("Genarete Bill  [A02]"));
        // Three of four items done, so the picture shows a bar partly filled.
        progress.step(3);
        // The step runs inside GenerateBills(), so the new caption and bar are painted only if
        // waiting events are let through here.
        QApplication::processEvents();
        EXPECT_TRUE(screen->grab().save(dir + QStringLiteral("/generate-bill-running.png")));
    });
    open();
    screen->ChBill->setChecked(true);
    screen->ChTrialBalance->setChecked(true);
    screen->ChOs->setChecked(true);
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    screen->GenerateBills();
    // The same for the picture after the run, once the inputs are enabled again.
    QApplication::processEvents();
    EXPECT_TRUE(screen->grab().save(dir + QStringLiteral("/generate-bill.png")));
}
