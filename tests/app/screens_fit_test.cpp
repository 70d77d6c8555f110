// Every screen of the table of screens opens inside the main window's workspace at its
// opening size, on the smallest display the program is used on (1024 by 768): nothing
// of it starts left of or above the workspace or runs past its right or bottom edge.
// And every code box of a master whose codes come from the unit's number series
// (unit code, two letters, five digits) shows such a code whole.
//
// Every screen described with a fixed border keeps one size: its child window has the
// title, the system menu and (unless its description takes it away) the close box, but
// no minimise or maximise button; pulling the child window's edge leaves the screen as
// it opened, at the size it is described with where the description gives one. The
// windows of their own (splash, login, product and scheme lists, the agent list's column
// chooser) are of fixed size too, without those buttons.
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <functional>

#include "agents/frmAgentList.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/frmproductlist.h"
#include "app/frmsplash.h"
#include "app/screens.h"
#include "common/code_box.h"
#include "masters/frmFieldInspectorMaster.h"
#include "masters/frmFieldPromoterMaster.h"
#include "mis/bill_analysis/bill_analysis_screens.h"
#include "platform/ui.h"
#include "tests/app/app_fixture.h"

namespace {
using namespace mdlSotrava;

/// The longest code of the masters numbered from a unit's series, by the name their
/// code boxes carry on every screen.
const QHash<QString, QString>& seriesCodes()
{
    static const QHash<QString, QString> codes{
        {QStringLiteral("TxInspectorCode"), QStringLiteral("HQOFI00001")},
        {QStringLiteral("TxPackerCode"), QStringLiteral("HQOPK00001")},
        {QStringLiteral("TxDroppingPoint"), QStringLiteral("HQODP00001")},
        {QStringLiteral("TxVehicleCode"), QStringLiteral("HQOVH00001")},
        {QStringLiteral("TxVehicle"), QStringLiteral("HQOVH00001")},
        {QStringLiteral("TxSubArea"), QStringLiteral("HQOSA00001")},
    };
    return codes;
}

/// The width a line box needs to show `text` whole: the text, the box's inner margins
/// and its frame.
int widthFor(const QLineEdit* box, const QString& text)
{
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const QMargins m = box->textMargins();
    return box->fontMetrics().horizontalAdvance(text) + 2 * 2 + m.left() + m.right() + 2 * frame;
}

/// One screen of a fixed frame: its name, the size it is described with (twips; 0 when
/// the description leaves the size open, or where the screen keeps its opening size
/// because its sheet's columns need more) and whether its child window keeps the close box.
struct Fixed {
    const char* screen;
    int width = 0, height = 0;
    bool closeBox = true;
    /// Made here when no menu reaches it by its name (opened by another screen).
    std::function<QWidget*()> make = {};
};

const std::vector<Fixed>& fixedFrames()
{
    static const std::vector<Fixed> list{
        // start-up and the masters of the organisation
        {"frmSwitch", 2580, 4290},
        {"frmChangePassword", 4995, 2385, false},
        {"frmUserGroups", 6540, 6030},
        {"frmUnitMaster", 6540, 6030},
        {"frmDeptMaster"},
        {"frmProductMaster"},
        {"frmSchemeMaster", 6540, 5850},
        {"frmSchemeRateMaster", 8640, 6660},
        {"frmAccountHeadsMaster", 8625, 6015},
        {"frmBankMaster", 9105, 6330},
        {"frmPaymentTypeMaster"},
        {"frmHoliday"},
        {"frmBonusDate"},
        // the network and geography masters, the phone list
        {"frmSubEditionMaster"},
        {"frmVehicleMaster"},
        {"frmDroppingPointMaster"},
        {"frmPackerMaster"},
        {"frmRouteMaster"},
        {"frmDistrict"},
        {"frmThaluk"},
        {"frmPanchayath"},
        {"frmReligion"},
        {"frmCaste"},
        {"frmAgentType"},
        {"frmAgentChar"},
        {"frmBureau"},
        {"frmArea"},
        {"frmSubArea"},
        {"frmAsstManagerMaster"},
        {"frmFieldInspectorMaster", 0, 0, true, [] { return new frmFieldInspectorMaster; }},
        {"frmFieldPromoterMaster", 0, 0, true, [] { return new frmFieldPromoterMaster; }},
        {"frmCUGBSNL"},
        // agents, amendments, print orders, day finalisation
        {"frmUnlockAgent", 4560, 3270},
        {"frmFinalizeAmendment"},
        {"frmrptPrintOrder", 11745, 6795},
        {"frmrptPrintOrderSpeed", 11745, 6795},
        {"frmrptPrintOrderCons", 9615, 6825},
        {"frmFinalizeReceipt", 6390, 2175},
        {"frmFinalizeJournal", 6390, 2175},
        {"frmFinalizePDC", 6390, 2175},
        // ledgers, outstanding, slips
        {"frmIndividualLedger"},
        {"frmCalIndividualLedger"},
        {"frmrptOutStanding", 11835, 6885},
        {"frmrptDlyOutStanding", 11835, 6885},
        {"frmrptOutStandingCons", 11835, 6885},
        {"frmrptPromoterwiseOutStanding", 11835, 6885},
        {"frmrptCLNDROutStanding", 11835, 6885},
        {"frmrptReminder", 11835, 6885},
        {"frmSlipOptions"},
        {"frmSlipRoutewise"},
        // audit books, control reports, receipt reports
        {"frmrptCashBook"},
        {"frmSalesDayBookOther"},
        {"frmrptBankDebts"},
        {"frmrptControl"},
        {"frmrptControlBreakup"},
        {"frmrptJournalEntryStatement", 11835, 6705},
        {"frmrptReceipt", 11835, 6705},
        {"frmrptPDC", 11835, 6705},
        {"frmrptCalReceipt", 11835, 6705},
        {"frmrptGenReceipt", 11835, 6705},
        {"frmrptReceiptSummary", 8475, 6705},
        // print-order reports, returns
        {"frmrpPrintOrder"},
        {"frmRptAmendment", 11745, 6825},
        {"frmRptReturn"},
        // bill analysis, collection target, monitors
        {"frmrptCategoryAnalysis", 0, 0, true, [] { return new mis::frmrptCategoryAnalysis; }},
        {"frmrptBillWiseCategoryAnalysis", 11835, 6840, true, [] { return new mis::frmrptBillWiseCategoryAnalysis; }},
        {"frmrptDlyCollectionTarget", 11835, 6885},
        {"frmCollTargetChart"},
        {"frmDCmonitor"},
        {"frmArrearMonitor"},
        // insurance
        {"frmInsuranceList"},
        {"frmInsuranceSearch"},
        {"frmrptInsurance"},
        {"frmrptIncentive"},
        {"frmrptIncentivePromoter"},
        {"frmInsuranceTotal"},
        // agent reports
        {"frmUpdateChar"},
        {"frmAgentPO", 11040, 7320},
        {"frmRepAgents", 7215, 6540},
    };
    return list;
}

class ScreensFitTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        loginAdministrator();
    }
};

TEST_F(ScreensFitTest, EveryScreenFitsTheWorkspaceAndShowsItsSeriesCodesWhole)
{
    frmMain* m = openWorkspace();
    const QSize area = m->mdiArea()->viewport()->size();
    ASSERT_GE(area.width(), 1000);
    ASSERT_GE(area.height(), 550);

    int opened = 0;
    for (const QString& name : registeredScreens()) {
        SCOPED_TRACE(name.toStdString());
        testenv::prompter().clear();
        QWidget* screen = m->OpenScreen(name, name, true);
        QApplication::processEvents();
        if (!screen) continue;  // refused to open (it said why)
        auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        if (!sub) {
            // A window of its own, outside the workspace: it must fit the display.
            EXPECT_LE(screen->frameGeometry().width(), 1024);
            EXPECT_LE(screen->frameGeometry().height(), 768);
            screen->close();
            continue;
        }
        ++opened;
        for (const common::CodeBox* b : screen->findChildren<common::CodeBox*>()) {
            const QLineEdit* box = b->description().box;
            const QString code = seriesCodes().value(box->objectName());
            if (!code.isEmpty()) {
                EXPECT_GE(box->width(), widthFor(box, code)) << box->objectName().toStdString() << " cuts " << code.toStdString();
            }
        }
        const QRect at = sub->geometry();
        EXPECT_GE(at.left(), 0) << at.width() << " wide in " << area.width();
        EXPECT_GE(at.top(), 0) << at.height() << " high in " << area.height();
        EXPECT_LE(at.right(), area.width() - 1) << at.width() << " wide in " << area.width();
        EXPECT_LE(at.bottom(), area.height() - 1) << at.height() << " high in " << area.height();
        sub->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(opened, 40) << "the screens of every folder were opened";
    testenv::prompter().clear();
    delete m;
}

TEST_F(ScreensFitTest, EveryScreenOfAFixedBorderKeepsItsSizeWithoutMinimiseOrMaximise)
{
    frmMain* m = openWorkspace();
    for (const Fixed& f : fixedFrames()) {
        const QString name = QString::fromLatin1(f.screen);
        SCOPED_TRACE(f.screen);
        testenv::prompter().clear();
        QWidget* screen = f.make ? m->showChild(name, f.make, true) : m->OpenScreen(name, name, true);
        QApplication::processEvents();
        ASSERT_NE(screen, nullptr) << "opened";
        auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        ASSERT_NE(sub, nullptr) << "a child window of the main window";
        EXPECT_EQ(screen->minimumSize(), screen->maximumSize()) << "a fixed size";
        if (f.width > 0) {
            EXPECT_EQ(screen->size(), QSize(plat::twipsToPx(f.width), plat::twipsToPx(f.height))) << "as described";
        }
        const Qt::WindowFlags flags = sub->windowFlags();
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), f.closeBox);
        // The child window's edge pulled outwards: the screen stays as it opened.
        const QSize opened = screen->size();
        sub->resize(sub->size() + QSize(120, 90));
        QApplication::processEvents();
        EXPECT_EQ(screen->size(), opened) << "not resized";
        sub->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    testenv::prompter().clear();
    delete m;
}

TEST_F(ScreensFitTest, TheWindowsOfTheirOwnAreOfFixedSizeToo)
{
    auto* list = new frmAgentList;
    const std::vector<std::pair<const char*, QWidget*>> windows{
        {"frmSplash", new frmSplash},
        {"frmLogin", new frmLogin},
        {"frmProductList", new frmProductList(frmProductList::Mode::FromMenu)},
        {"frmSchemeList", new frmSchemeList},
        {"frmAgentMasterOptions", new frmAgentMasterOptions(list)},
    };
    for (const auto& [name, w] : windows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "a fixed size";
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        delete w;
    }
    delete list;
}

} // namespace
