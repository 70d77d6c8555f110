// Slip Options and Routewise Slip through their handlers and keys: the generation's
// messages, the refusals, the vehicle pickers and what each print command opens.
#include <QApplication>
#include <QKeyEvent>

#include "circulation/frmSlipOptions.h"
#include "circulation/frmSlipRoutewise.h"
#include "common/code_box.h"
#include "platform/slip_render.h"
#include "platform/slip_viewer.h"
#include "tests/circulation_slips/slip_fixture.h"

namespace {

using sliptest::S;

// The print dialog's stand-in: the names of the reports it was asked to print.
class PrintDialogStandIn {
public:
    // The exchange hands back the dialog installed before, which is kept for the destructor. The
    // lambda holds `this`, so the object must stay where it is while installed. Returning true
    // answers as a dialog that printed.
    PrintDialogStandIn()
    {
        old_ = plat::exchangeSlipPrintDialog([this](const plat::SlipDocument& doc, QWidget*) {
            printed << doc.name();
            return true;
        });
    }
    // Puts the earlier dialog back; otherwise a later print would call into a destroyed list.
    ~PrintDialogStandIn() { plat::exchangeSlipPrintDialog(std::move(old_)); }
    QStringList printed;

private:
    plat::SlipPrintDialog old_;
};

// GoogleTest builds a new fixture object for each test, so `printer.printed` starts empty every
// time, and the dialog is replaced for just as long as the test lives.
class SlipScreenTest : public sliptest::SlipTest {
protected:
    // Set the context's product before calling this when a test depends on the date or the labels
    // the window opens with.
    frmSlipOptions* options()
    {
        auto* w = new frmSlipOptions;
        w->show();
        return w;
    }
    // Messages pile up until prompter().clear(), so a test that counts the messages of one click
    // clears first.
    std::vector<plat::ScriptedPrompter::Shown> shown() const { return testenv::prompter().shown; }
    PrintDialogStandIn printer;
};

// The steps build on each other in one window: refusals over a planted slip, a full run, a run
// with every agent disabled, then two other products. Moving a step changes the counts after it.
TEST_F(SlipScreenTest, GenerateSlipMessagesAndProgress)
{
    auto* w = options();
    EXPECT_EQ(w->LbProductCode->text(), S("DLY"));
    EXPECT_EQ(w->LbProductName->text(), S("Daily"));
    EXPECT_EQ(w->DTAmendments->date(), QDate::currentDate().addDays(1));
    EXPECT_EQ(w->LbPercentage->text(), S("0%"));
    // A planted slip makes a refusal checkable: the count must still be 1 after each refused
    // click, so nothing was deleted or added.
    db().exec(S("INSERT INTO circ_slip (unit_code, product_code, agent_code, slno) VALUES ('HQO', 'DLY', 'OLD', 1)"));

    // Max Copies and Margin refused with their messages; the old slips stay.
    const struct {
        // The rows spoil one box at a time, Max Copies first and then Margin, so the message and
        // the focus can be put down to that box.
        const char* maxCopies;
        const char* margin;
        const QString& message;
        QLineEdit* focus;
    } refusals[] = {{"", "5", circulation::kEnterMaxCopies, w->TxMaxCopies},
                    {"2.5", "5", circulation::kEnterMaxCopies, w->TxMaxCopies},
                    {"-5", "5", circulation::kEnterMaxCopies, w->TxMaxCopies},
                    {"50", "", circulation::kEnterMargin, w->TxMargin},
                    {"50", "0", circulation::kEnterMargin, w->TxMargin},
                    {"50", "x", circulation::kEnterMargin, w->TxMargin}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(std::string(r.maxCopies) + "/" + r.margin);
        testenv::prompter().clear();
        w->TxMaxCopies->setText(QString::fromLatin1(r.maxCopies));
        w->TxMargin->setText(QString::fromLatin1(r.margin));
        w->CmGenerateSlip_Click();
        // ASSERT rather than EXPECT, because the next lines read shown()[0], which must not be
        // done on an empty list.
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text, r.message);
        EXPECT_EQ(shown()[0].icon, plat::Icon::Information);
        // The window's own focusWidget() names the child that has its focus even when the window
        // is not the active one.
        EXPECT_EQ(w->focusWidget(), r.focus);
        EXPECT_EQ(slips(S("DLY")).size(), 1);
    }

    testenv::prompter().clear();
    // The last refused row left "x" in Margin, so both boxes are filled again.
    w->TxMaxCopies->setText(S("50"));
    w->TxMargin->setText(S("5"));
    w->CmGenerateSlip_Click();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, S("Slip generation completed !"));
    EXPECT_EQ(shown()[0].title, S("Message"));
    // Seven slips against the four agents counted by the bar: a slip is not an agent, and at least
    // one agent has more than one.
    EXPECT_EQ(slips(S("DLY")).size(), 7);
    EXPECT_EQ(w->PBar->maximum(), 4) << "one step per agent";
    EXPECT_EQ(w->PBar->value(), 4);
    // The finished label has a space before the sign, while the opening "0%" has none; both are
    // compared exactly.
    EXPECT_EQ(w->LbPercentage->text(), S("100 %"));

    // No agent of the daily: its own message, and the slips are gone.
    db().exec(S("UPDATE circ_agentdetails SET agent_disabled = 1"));
    testenv::prompter().clear();
    w->CmGenerateSlip_Click();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, S("No Records Found.   "));
    EXPECT_TRUE(slips(S("DLY")).isEmpty());

    // Another product without agents: the completion message; a product without slips:
    // nothing at all.
    mdlSotrava::ctx().CurrentProductCode = S("VSP");
    testenv::prompter().clear();
    // The update above has no WHERE, so the Vesper paper's agents are disabled too. The handler
    // goes by the context's product at the click, without the window being opened again.
    w->CmGenerateSlip_Click();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, S("Slip generation completed !"));
    mdlSotrava::ctx().CurrentProductCode = S("CLNDR");
    testenv::prompter().clear();
    // With Max Copies empty the daily would be refused with a message. Silence here shows that the
    // product is looked at before the boxes.
    w->TxMaxCopies->clear();
    w->CmGenerateSlip_Click();
    EXPECT_TRUE(shown().empty());
    w->close();
}

// The opening date depends on the product: tomorrow for the daily, as the test above checks, and
// today for the Vesper paper.
TEST_F(SlipScreenTest, TheVesperPapersDateIsTodayAndTheLabelsFollowTheProduct)
{
    mdlSotrava::ctx().CurrentProductCode = S("VSP");
    auto* w = options();
    EXPECT_EQ(w->DTAmendments->date(), QDate::currentDate());
    EXPECT_EQ(w->LbProductName->text(), S("Vesper"));
    mdlSotrava::ctx().CurrentProductCode = S("WKLY");
    // The product changed while the window was open, so the activation handler is called directly
    // to fill the labels again.
    w->Form_Activate();
    EXPECT_EQ(w->LbProductCode->text(), S("WKLY"));
    EXPECT_EQ(w->LbProductName->text(), S("Weekly"));
    w->close();
}

TEST_F(SlipScreenTest, KeysAndTheVehiclePicker)
{
    auto* w = options();
    testenv::pressKey(w, w->TxMaxCopies, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->TxMargin);
    testenv::pressKey(w, w->TxMargin, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->TxVehicleCode);
    testenv::pressKey(w, w->TxVehicleCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->CmGenerateSlip);
    EXPECT_TRUE(shown().empty()) << "Enter moves to Generate Slip without pressing it";

    // Max Copies takes digits, the point and the minus sign only (the shared amount filter).
    w->TxMaxCopies->clear();
    w->TxMaxCopies->setFocus();
    // Sent as single key presses because setText() would go round the key filter. Of "5x0.-m" the
    // x, the minus and the m are dropped, leaving "50.". The point passes here, although Generate
    // Slip refuses a fraction such as 2.5.
    for (QChar ch : S("5x0.-m")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w->TxMaxCopies, &press);
    }
    EXPECT_EQ(w->TxMaxCopies->text(), S("50.")) << "no minus in a box without one";

    // F1: the daily's vehicles by name for every product but the second daily.
    for (const char* product : {"DLY", "WKLY", "VSP", "VDLY"}) {
        SCOPED_TRACE(product);
        mdlSotrava::ctx().CurrentProductCode = QString::fromLatin1(product);
        EXPECT_EQ(testenv::pressKeyPickingFirst(w, w->TxVehicleCode, Qt::Key_F1), S("Route|Route Code|Route"));
        const bool second = mdlSotrava::ctx().CurrentProductCode == QLatin1String("VDLY");
        // The Vesper paper has a vehicle of its own in the fixture (VHV), yet this window offers
        // VH1 for it; the second daily alone gets its own, VHD. "Van One" comes before "Van Two"
        // by name, so the first row is VH1.
        EXPECT_EQ(w->TxVehicleCode->text(), second ? S("VHD") : S("VH1"));
        EXPECT_EQ(w->TxVehicleName->text(), second ? S("Evening Van") : S("Van One"));
    }
    EXPECT_TRUE(w->TxVehicleCode->isReadOnly());
    // A read-only line edit does not delete text by itself, so the form must handle the key, and
    // it must empty the code and the name together.
    testenv::pressKey(w, w->TxVehicleCode, Qt::Key_Delete);
    EXPECT_EQ(w->TxVehicleCode->text(), QString());
    EXPECT_EQ(w->TxVehicleName->text(), QString());
    w->close();
}

TEST_F(SlipScreenTest, ThePrintCommandsOpenTheirReports)
{
    for (const char* p : {"DLY", "VSP"}) ASSERT_TRUE(generate(QString::fromLatin1(p)).succeeded());
    auto* w = options();
    // Viewers are counted as a difference from this number, whatever the main window already
    // holds.
    const size_t open = testenv::mainWindow().children.size();

    // No vehicle: English refused always, Malayalam for the daily only.
    w->CmEnglishSlip_Click();
    w->CmPrint_Click();
    // The prompter is not cleared between the two clicks, so the list holds one refusal from each.
    EXPECT_EQ(testenv::prompter().texts(),
              (std::vector<QString>{S("Please Select the Vehicle.   "), S("Please Select the Vehicle.   ")}));
    EXPECT_EQ(w->focusWidget(), w->TxVehicleCode);
    // The trip sheet is not checked: an empty vehicle finds nothing.
    testenv::prompter().clear();
    w->CmTripSheet_Click();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, S("No records found"));
    EXPECT_EQ(shown()[0].title, S("Slip Options"));
    // None of the three clicks without a vehicle may have opened a viewer.
    EXPECT_EQ(testenv::mainWindow().children.size(), open);

    testenv::prompter().clear();
    // Hands the picker's result over directly, code first and then name, without opening the list.
    w->Vehicle->take(PickedRow{{S("VH1"), S("Van One")}});
    w->CmPrint_Click();
    w->CmEnglishSlip_Click();
    w->CmTripSheet_Click();
    w->ChkBlank->setChecked(true);
    w->CmPrint_Click();
    EXPECT_TRUE(shown().empty());
    // The names stand in click order: Print, English Slip, Trip Sheet, then Print again with the
    // blank box ticked, which changes the report.
    EXPECT_EQ(printer.printed,
              (QStringList{S("frmRptDaily"), S("frmRptDailyEng"), S("vesroutewise"), S("frmRptBlankDaily")}));
    ASSERT_EQ(testenv::mainWindow().children.size(), open + 4) << "each report in a viewer of its own";
    auto* viewer = qobject_cast<plat::SlipViewer*>(testenv::mainWindow().children.back());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), S("Vesper Slip"));

    // The Vesper paper: the vehicle may be left empty (every slip of the unit).
    mdlSotrava::ctx().CurrentProductCode = S("VSP");
    w->Vehicle->clear();
    w->ChkBlank->setChecked(false);
    w->CmPrint_Click();
    w->ChkBlank->setChecked(true);
    w->CmPrint_Click();
    // mid(4) skips the daily's four reports, leaving the plain and the blank Vesper slip.
    EXPECT_EQ(printer.printed.mid(4), (QStringList{S("frmRptVesper"), S("frmRptBlankVesper")}));
    EXPECT_TRUE(shown().empty());
    w->close();
}

// Only the daily's slips are generated here, so the trip sheet at the end needs the product set
// back to the daily and a daily vehicle picked.
TEST_F(SlipScreenTest, RoutewiseSlip)
{
    ASSERT_TRUE(generate(S("DLY")).succeeded());
    auto* w = new frmSlipRoutewise;
    w->show();
    EXPECT_EQ(w->windowTitle(), S("Routewise Slip"));
    EXPECT_EQ(w->CmPrint->text(), S("Print - F5"));

    // No vehicle: the trip sheet finds nothing; Show needs none.
    w->CmPrint_Click();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, S("No records found"));
    EXPECT_EQ(shown()[0].title, S("Routewise Slip"));
    w->CmShow_Click();
    EXPECT_EQ(printer.printed, QStringList{S("frmRptVesper")}) << "the daily's slips on the Vesper paper's slip";

    // The picker offers the current product's vehicles; Enter then goes to Print.
    mdlSotrava::ctx().CurrentProductCode = S("VSP");
    // Unlike Slip Options, which offers VH1 for the Vesper paper, this window offers that paper's
    // own vehicle, VHV.
    EXPECT_EQ(testenv::pressKeyPickingFirst(w, w->TxVehicleCode, Qt::Key_F1), S("Route|Route Code|Route"));
    EXPECT_EQ(w->TxVehicleCode->text(), S("VHV"));
    mdlSotrava::ctx().CurrentProductCode = S("DLY");
    // Picking again replaces VHV with VH1, the vehicle whose dropping points the daily's agents
    // use.
    testenv::pressKeyPickingFirst(w, w->TxVehicleCode, Qt::Key_F1);
    EXPECT_EQ(w->TxVehicleName->text(), S("Van One"));
    testenv::pressKey(w, w->TxVehicleCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->CmPrint);
    w->CmPrint_Click();
    EXPECT_EQ(printer.printed.last(), S("vesroutewise"));
    const auto* viewer = qobject_cast<plat::SlipViewer*>(testenv::mainWindow().children.back());
    ASSERT_TRUE(viewer);
    // filter() matches part of a text, so exactly one text on the first page may contain the name.
    // The fixture gives Anil no Malayalam flag, which makes him the English agent.
    EXPECT_EQ(viewer->document().page(0).texts().filter(S("Anil")).size(), 1)
        << "the English agent is on this trip sheet";
    EXPECT_TRUE(viewer->document().page(0).texts().filter(S("Date")).isEmpty()) << "it is given no date";
    testenv::pressKey(w, w->TxVehicleCode, Qt::Key_Delete);
    EXPECT_EQ(w->TxVehicleName->text(), QString());
    // Closes through the window's own Close handler, so that is run as well.
    w->CmClose_Click();
}

} // namespace
