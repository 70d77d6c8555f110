#include "app/frmmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include "common/codes.h"
#include "common/lookups.h"
#include "app/frmabout.h"
#include "app/frmproductlist.h"
#include "app/screens.h"
#include "app/startup.h"
#include "common/agent_lock.h"
#include "common/context.h"
#include "common/rights.h"
#include "common/textproc.h"
#include "platform/busy.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace mdlSotrava {

const QString frmMain::kCloseAllForms = QStringLiteral("Close All forms and try again!!!!");
const QString frmMain::kExitQuestion = QStringLiteral("Are you sure you want to exit?");
const QString frmMain::kNoProductToChoose = QStringLiteral("No product is available to choose.   ");
const QString frmMain::kNoSchemeToChoose = QStringLiteral("No scheme is available for this product.   ");

namespace {
frmMain* g_instance = nullptr;

// Menu items whose procedure is the main window's own.
const QString kOwn = QStringLiteral("@");

QString plainCaption(QString caption) { return caption.remove(u'&'); }

// A screen opens (or comes forward) with the focus in the box it chose for itself
// (the one it gave the focus while it was built, or last had); a screen that chose
// none takes the focus itself.
void focusScreen(QWidget* screen)
{
    QWidget* f = screen->focusWidget();
    if (f && f != screen && screen->isAncestorOf(f) && f->isEnabled())
        f->setFocus(Qt::OtherFocusReason);
    else
        screen->setFocus(Qt::OtherFocusReason);
}

// The window each child window was opened (or last brought forward) from: closing the
// child while the user works in it brings that one back, whatever window the frame
// would choose. A window whose opener closed first takes the opener's own opener.
class Openers : public QObject {
public:
    Openers(QMdiArea* mdi, QObject* owner) : QObject(owner), mdi_(mdi) { setObjectName(kName); }
    static inline const QString kName = QStringLiteral("openers");
    /// The frame's record.
    static Openers* of(QMdiArea* mdi)
    {
        return static_cast<Openers*>(mdi->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    }

    /// `sub` opens or comes forward from `from`, the window the user worked in when it
    /// was asked for (taken before the new screen is built: a screen that puts the focus
    /// into one of its boxes while it is built is the active window by the time it opens).
    void note(QMdiSubWindow* sub, QMdiSubWindow* from)
    {
        if (!map_.contains(sub)) {
            // Seen before the frame's own filter, which acts on the close; a screen may
            // as well close itself rather than its window.
            sub->installEventFilter(this);
            if (sub->widget()) sub->widget()->installEventFilter(this);
            connect(sub, &QObject::destroyed, this, [this](QObject* gone) { forget(gone); });
        }
        if (from && from != sub) map_[sub] = {from, from};
        else map_.insert(sub, map_.value(sub));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close) return false;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched))
            closing(sub);
        else if (auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QWidget*>(watched)->parentWidget()))
            closing(sub);
        return false;
    }

private:
    struct Opener {
        QMdiSubWindow* window = nullptr;  ///< to recognise it once gone
        QPointer<QMdiSubWindow> alive;
    };

    void closing(QMdiSubWindow* sub)
    {
        // Only the window the user works in hands the work back; a window closed behind
        // it leaves the active one as it is.
        if (sub != mdi_->currentSubWindow()) return;
        // Once the close is done (a screen may refuse it) and the frame has made another
        // window active in the closing one's place.
        QTimer::singleShot(0, this, [this, gone = QPointer<QMdiSubWindow>(sub)] {
            // The screen stays open when it refused the close.
            if (!gone || (!gone->isHidden() && gone->widget() && !gone->widget()->isHidden())) return;
            QMdiSubWindow* back = openerOf(gone);
            if (!back) return;
            if (back->isMinimized()) back->showNormal();
            mdi_->setActiveSubWindow(back);
            focusScreen(back->widget());
        });
    }

    static bool isOpen(const QMdiSubWindow* w) { return !w->isHidden() && w->widget() && !w->widget()->isHidden(); }

    /// The open window `sub` came from: its opener, or, where that one has closed (and
    /// may not yet be gone), the window that one came from, and so on.
    QMdiSubWindow* openerOf(QMdiSubWindow* sub) const
    {
        QMdiSubWindow* back = map_.value(sub).alive;
        for (int hops = 0; back && !isOpen(back) && hops < map_.size(); ++hops) back = map_.value(back).alive;
        return back && isOpen(back) ? back : nullptr;
    }

    void forget(const QObject* sub)
    {
        const Opener up = map_.take(sub);
        for (auto it = map_.begin(); it != map_.end(); ++it)
            if (it->window == sub) *it = it.key() == up.window ? Opener{} : up;
    }

    QMdiArea* mdi_;
    QHash<const QObject*, Opener> map_;
};

// "Excel Files (*.xls) | *.xls" (description and pattern pairs) into a Qt filter.
QString qtFilter(const QString& filter)
{
    if (!filter.contains(u'|')) return filter;
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        if (!desc.contains(u'(')) desc += QStringLiteral(" (") + pattern + u')';
        out << desc;
    }
    return out.join(QStringLiteral(";;"));
}
} // namespace

frmMain* frmMain::instance() { return g_instance; }

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMain"));
    g_instance = this;
    plat::setMainWindow(this);
    registerBuiltScreens();

    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setBackground(QColor(0xAB, 0xAB, 0xAB));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->viewport()->installEventFilter(this);
    new Openers(mdi_, mdi_);
    setCentralWidget(mdi_);
    resize(1024, 720);

    runModal = [](QDialog* d) { d->exec(); };
    endProgram = [this] {
        ending_ = true;
        // exit(), not quit(): quit() first asks every window to close, and a window
        // that refuses (the tool bar's product list closes only on a choice) would
        // keep the program running after the exit question was answered Yes.
        QCoreApplication::exit(kExitOk);
    };
    showAbout = [this] {
        if (about_) { // one About box: the open one comes forward
            about_->raise();
            about_->activateWindow();
            return;
        }
        about_ = new frmAbout(this); // its own window, kept above the main window
        about_->show();
    };

    // The menu shortcuts win over a text box's own use of the key (Shift+Ins pastes in
    // a text box) everywhere in this window and its child windows.
    qApp->installEventFilter(this);

    buildMenus();
    buildToolBar();
    buildStatusBar();
    Form_Load();
}

frmMain::~frmMain()
{
    qApp->removeEventFilter(this);
    if (g_instance == this) g_instance = nullptr;
    if (plat::mainWindow() == this) plat::setMainWindow(nullptr);
}

// ---------------------------------------------------------------------------------
// Menus

QMenu* frmMain::addMenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    menus_.insert(name, m);
    items_.insert(name, m->menuAction());
    return m;
}

QAction* frmMain::addItem(QMenu* parent, const QString& name, const QString& caption, const QString& screen,
                          const QKeySequence& shortcut)
{
    QAction* a = parent ? parent->addAction(caption) : menuBar()->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut); // the main window and every child window in it
    }
    items_.insert(name, a);
    screens_.insert(name, screen);
    plat::onSignal(a, &QAction::triggered, this, [this, name] { MenuItem_Click(name); });
    return a;
}

void frmMain::addSeparator(QMenu* parent, const QString& name)
{
    QAction* s = parent->addSeparator();
    s->setObjectName(name);
    items_.insert(name, s);
}

void frmMain::buildMenus()
{
    auto S = [](const char* s) { return QString::fromLatin1(s); };

    // Master
    QMenu* m = addMenu(nullptr, S("mnuMaster"), S("&Master"));
    addItem(m, S("mnuUnitMaster"), S("Unit Master"), S("frmUnitMaster"));
    addItem(m, S("mnuDepartmentMaster"), S("Department Master"), S("frmDeptMaster"));
    addSeparator(m, S("mnuMastersep5"));
    addItem(m, S("mnuSchemeMaster"), S("Scheme Master"), S("frmSchemeMaster"));
    addItem(m, S("mnuProductMaster"), S("Product Master"), S("frmProductMaster"));
    addSeparator(m, S("mnuMasterSep3"));
    addItem(m, S("mnuPaymentType"), S("Payment Type"), S("frmPaymentTypeMaster"));
    addItem(m, S("mnuJournalEntryHeads"), S("Journal Entry Heads"), S("frmAccountHeadsMaster"));

    // Circulation
    QMenu* circ = addMenu(nullptr, S("mnuCirculation"), S("&Circulation"));
    m = addMenu(circ, S("mnuCircMasters"), S("Masters"));
    addItem(m, S("mnuAgentTypeMaster"), S("Agent Type  Master"), S("frmAgentType"));
    addItem(m, S("mnuAgentCharacter"), S("Agent Character"), S("frmAgentChar"));
    addItem(m, S("mnuPackerMaster"), S("Packer Master"), S("frmPackerMaster"));
    addSeparator(m, S("mnuCircSep3"));
    addItem(m, S("mnuCircUnitMaster"), S("Route Master"), S("frmSubEditionMaster"));
    addItem(m, S("mnuBankMaster"), S("Bank Master"), S("frmBankMaster"));
    addItem(m, S("mnuVehicleMaster"), S("Vehicle Master"), S("frmVehicleMaster"));
    addItem(m, S("mnuDroppingPointMaster"), S("Dropping Point Master"), S("frmDroppingPointMaster"));
    addItem(m, S("mnuPriority"), S("Dropping Point Priority"), S("frmDroppingPointPriority"));
    addItem(m, S("mnuDistrictMaster"), S("District Master"), S("frmDistrict"));
    addItem(m, S("mnuThalukMaster"), S("Thaluk Master"), S("frmThaluk"));
    addItem(m, S("mnuPanchayathMaster"), S("Panchayath Master"), S("frmPanchayath"));
    addItem(m, S("mnuBureauMaster"), S("Bureau Master"), S("frmBureau"));
    addItem(m, S("mnuAreaMaster"), S("Area Master"), S("frmArea"));
    addItem(m, S("mnuSubarea"), S("Subarea"), S("frmSubArea"));
    addSeparator(m, S("mnuCircSep4"));
    addItem(m, S("mnuReligionMaster"), S("Religion Master"), S("frmReligion"));
    addItem(m, S("mnuCasteMaster"), S("Caste Master"), S("frmCaste"));
    addSeparator(m, S("mnuCirSep1"));
    addItem(m, S("mnuAssistantManager"), S("Assistant Manager"), S("frmAsstManagerMaster"));
    addItem(m, S("mnuFieldInspector"), S("Field Inspector"), S("frmInspectorList"));
    addItem(m, S("mnuMasterPromoter"), S("Field Promoter"), S("frmPromoterList"));
    addItem(m, S("mnuAgentMaster"), S("Agent Master"), S("frmAgentList"));
    addSeparator(m, S("mnuCircSep1"));
    addItem(m, S("mnuSchemeRate"), S("Scheme Rate Master"), S("frmSchemeRateMaster"));
    addSeparator(m, S("mnuMasterSep0"));
    item(S("mnuMasterSep0"))->setVisible(false);
    addItem(m, S("mnuHolidayMaster"), S("Holiday Master"), S("frmHoliday"));

    m = addMenu(circ, S("mnuCircTransactions"), S("Transactions"));
    addItem(m, S("mnuInsurance"), S("Insurance"), S("frmInsuranceList"));
    addItem(m, S("mnuAmendments"), S("Amendments"), S("frmAmentmendList"));
    addItem(m, S("mnuReturns"), S("Vesper Returns"), S("frmReturnList"));
    addItem(m, S("mnuViewBill"), S("Vesper Bill"), kOwn);
    addSeparator(m, S("mnucirsep3"));
    addItem(m, S("mnuFinalizeAmendments"), S("Finalize Amendments"), S("frmFinalizeAmendment"));

    addSeparator(circ, S("mnuCircSep2"));
    m = addMenu(circ, S("mnuCircAccounts"), S("Accounts"));
    addItem(m, S("mnuDailyReceipts"), S("Receipts"), S("frmReceiptList"));
    addItem(m, S("mnuCalenderReceipts"), S("Calender Receipts"), S("frmCalReceiptList"));
    addItem(m, S("mnuGenReceipts"), S("General Receipts"), S("frmGeneralReceiptList"));
    addItem(m, S("mnuDailyJournal"), S("Journal Entry"), S("frmJournalEntryList"));
    addSeparator(m, S("mnuAccSeo01"));
    addItem(m, S("nuPDCheques"), S("Post Dated Cheques"), S("frmPDCList"));
    addItem(m, S("mnuPDCEntry"), S("Post Dated Cheque Entry"), S("frmCircPDC"));
    addItem(m, S("mnuTransferPDCheques"), S("Transfer PD Cheques"), S("frmTransferPDC"));
    addItem(m, S("mnuAdjustBill"), S("Adjust Bill"), S("frmAdjustBill"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    addSeparator(m, S("mnuAccSep02"));
    addItem(m, S("mnuDailyFinalizeRecepts"), S("Finalize Receipts"), S("frmFinalizeReceipt"));
    addItem(m, S("mnuDailyFinalizeJournal"), S("Finalize Journal"), S("frmFinalizeJournal"));
    addItem(m, S("mnuDailyFinalizePDC"), S("Finalize PDC"), S("frmFinalizePDC"));

    // Reports
    QMenu* rep = addMenu(nullptr, S("mnuReports"), S("&Reports"));
    addItem(rep, S("mnuRptInsurance"), S("Insurance"), S("frmrptInsurance"));
    addItem(rep, S("mnuSearchInsurance"), S("Insurance Search"), S("frmInsuranceSearch"));
    addItem(rep, S("mnuInsuranceSummary"), S("Insurance Summary"), S("frmInsuranceTotal"));
    addItem(rep, S("mnuInsuranceConsolidated"), S("Insurance Consolidated"), S("frmrptInsuranceCons"));
    addSeparator(rep, S("mnuCirRepSep2"));
    addItem(rep, S("mnuAgentIncenticeList"), S("Agentwise Incentive List"), S("frmrptIncentive"));
    addItem(rep, S("mnuPromoterIncentiveList"), S("Promoterwise Incentive List"), S("frmrptIncentivePromoter"));
    addSeparator(rep, S("mnuCirRepSep1"));
    m = addMenu(rep, S("mnuPrintorder"), S("Print Order"));
    addItem(m, S("mnuPrintorder1"), S("Print Order I"), S("frmrptPrintOrder"));
    addItem(m, S("mnuPrintOrderII"), S("Print Order II"), S("frmrpPrintOrder"));
    addItem(m, S("mnuPrintOrderIII"), S("Print Order III"), S("frmrptPrintOrderSpeed"));
    addItem(m, S("mnuRpPrintOrderCons"), S("Print Order Consolidated"), S("frmrptPrintOrderCons"));
    addItem(rep, S("mnuMonthlyPrintOrder"), S("Monthly Sale Confirmation"), S("frmrptMonthlyPrintOrder"));
    addItem(rep, S("mnuRptAmendments"), S("Amendments"), S("frmRptAmendment"));
    addItem(rep, S("mnuAgencyStatus"), S("Agency Status"), S("frmAgencyStatus"));
    addItem(rep, S("mnuPOAnalysisChart"), S("Print Order Analysis Chart"), S("frmRptPrintOrderAnalysisChart"));
    addItem(rep, S("mnuPromoterWiseDespatch"), S("Category Wise Despatch List"), S("frmrptPromoterwiseDespatchList"));
    addSeparator(rep, S("mnuRptCircDash1"));
    addItem(rep, S("mnuVesperReturns"), S("Returns"), S("frmRptReturn"));
    m = addMenu(rep, S("mnuOutstandings"), S("Outstanding"));
    addItem(m, S("mnuOutStandingList"), S("Outstanding List"), kOwn);
    addItem(m, S("mnuPromoterwiseOutstanding"), S("Promoter Wise Outstanding"), S("frmrptPromoterwiseOutStanding"));
    addItem(m, S("mnuOutStandingConsolidated"), S("Out Standing Consolidated"), S("frmrptOutStandingCons"));
    addItem(m, S("mnuCLNDROs"), S("Calender Outstanding"), S("frmrptCLNDROutStanding"));
    addItem(m, S("mnuReminder"), S("Reminder"), S("frmrptReminder"));
    addSeparator(rep, S("mnuLedDash1"));
    addItem(rep, S("mnuIndividualLedger"), S("Individual Ledger"), S("frmIndividualLedger"));
    addItem(rep, S("mnuCalIndividualLedger"), S("Calender Ledger"), S("frmCalIndividualLedger"));
    addItem(rep, S("mnuLedger"), S("Ledger"), S("frmCirculationLedger"));
    addItem(rep, S("mnuCirculationBill"), S("Circulation Bill"), S("frmDailyBill"));
    addItem(rep, S("mnuIndividualBill"), S("Individual Bill"), S("frmIndividualBill"));
    addItem(rep, S("mnuCalenderBill"), S("Calender Bill"), S("frmCalenderBill"));
    addItem(rep, S("mnuBankDebts"), S("Book Debts"), S("frmrptBankDebts"));
    addSeparator(rep, S("mnuLedDash2"));
    m = addMenu(rep, S("mnuAuditReports"), S("Audit Reports"));
    addItem(m, S("mnuCashBook"), S("Cash Book"), S("frmrptCashBook"));
    addItem(m, S("mnuSalesDayBook"), S("Sales Day Book"), S("frmrptSalesDayBook"));
    addItem(m, S("mnuWeeklySalesDayBook"), S("Weekly Sales Day Book"), S("frmSalesDayBookOther"));
    addItem(m, S("mnuJournalEntryStatement"), S("Journal Entry Statement"), S("frmrptJournalEntryStatement"));
    addItem(m, S("mnuControlBreakup"), S("Control Break Up"), S("frmrptControlBreakup"));
    addSeparator(m, S("mnuRecDashEnd"));
    addItem(m, S("mnuTrialBalance"), S("Trial Balance"), S("frmrptTrialBalance"));
    addItem(m, S("mnuControlAccount"), S("Control Account"), S("frmrptControl"));
    addSeparator(rep, S("mnuRecDash"));
    addItem(rep, S("mnuCircRepReceipt"), S("Circulation Receipt"), S("frmrptReceipt"));
    addItem(rep, S("mnuCalenderRcpt"), S("Calender Receipt"), S("frmrptCalReceipt"));
    addItem(rep, S("mnurptPDC"), S("Post Dated Cheque"), S("frmrptPDC"));
    addItem(rep, S("mnuGeneralReceiptRpt"), S("General Receipt Report"), S("frmrptGenReceipt"));
    addItem(rep, S("mnuCircRepReceiptSummary"), S("Circulation Receipt Summary"), S("frmrptReceiptSummary"));
    addItem(rep, S("mnuJournals"), S("Journals"), S("frmrptJournalEntry"));
    addItem(rep, S("mnuBonusAgents"), S("Bonus Agents"), S("frmrptBonusAgents"));
    addItem(rep, S("mnuAgentArrear"), S("Agent Arrear Statement"), S("frmRepAgents"));
    addSeparator(rep, S("mnuCircRepSep1"));
    addItem(rep, S("mnuRepSlip"), S("Circulation Slip"), S("frmSlipOptions"));
    addItem(rep, S("mnuRepSlipRoutewise"), S("Routewise Slip"), S("frmSlipRoutewise"));

    // Corporate Office
    m = addMenu(nullptr, S("mnuCorporateReports"), S("C&orporate Office"));
    addItem(m, S("mnuBonusDateMaster"), S("Bonus Date Master"), S("frmBonusDate"));
    addItem(m, S("mnuGenerateBill"), S("Generate Bill"), S("frmGenerateBill"));
    addSeparator(m, S("mnuCorpSep1"));

    // MIS
    m = addMenu(nullptr, S("mnuMisReports"), S("M&IS"));
    addItem(m, S("mnuCategorywiseBillAnalysis"), S("Catagory Wise Bill Analysis"), S("frmBillAnalysis"));
    addItem(m, S("mnuPeriodWiseBillAnalysis"), S("Period Wise Bill Analysis"), S("frmPeriodWiseBillAnalysis"));
    addSeparator(m, S("mnuDash8"));
    addItem(m, S("mnuSevenDayPo"), S("Seven Day PO"), S("frmrptSevenDayPrintOrder"));
    addItem(m, S("frmrpt7DayLNHPO"), S("Seven Day LNH Print Order"), S("frmrptSevenDayLNHPrintOrder"));
    addItem(m, S("mnuSevenDayPrintOrder"), S("Seven Day Unsold PO"), kOwn);
    addItem(m, S("mnuAgentDetails"), S("Agent Print Order"), S("frmAgentPO"));
    addSeparator(m, S("mnuMisDash9"));
    addItem(m, S("mnuCollectionAnalysisChart"), S("Collection Analysis Chart"), S("frmrptDlyCollectionAlanysisVSP"));
    addItem(m, S("mnuCollectionAnalysisChartII"), S("Collection Analysis Chart II"),
            S("frmrptDlyCollectionAlanysisVSPII"));
    addItem(m, S("mnuCollectionAnalysisChartSumry"), S("Collection Analysis Chart Summary"),
            S("frmrptDlyCollectionAlanysisVSPSummary"));
    addItem(m, S("mnuFirstDailyCollectionAnalysis"), S("First Daily Collection Analysis"),
            S("frmrptDlyCollectionAlanysis"));
    addItem(m, S("mnuCollectionTarget"), S("Collection Target"), S("frmrptDlyCollectionTarget"));
    addItem(m, S("mnuCircReceiptSummaryMIS"), S("Receipt Summary"), S("frmCirRcptSumDaily"));
    addSeparator(m, S("mnuMisDash10"));
    addItem(m, S("mnuChqBounceSum"), S("Cheque Bounce Summary"), S("frmCirDisChqSum"));
    addItem(m, S("mnuChqBounceFrequency"), S("Cheque Bounce Monitor"), S("frmDCmonitor"),
            QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    addItem(m, S("mnuDisChqMonitor"), S("Dishonour Cheque Monitor"), S("frmDisChq"));
    addItem(m, S("mnuArrear"), S("Arrear Monitoring Chart"), S("frmArrearMonitor"));
    addItem(m, S("mnuCollTargetChart"), S("Collection Target Chart"), S("frmCollTargetChart"));
    addItem(m, S("mnuStoppedAgents"), S("New/Stopped Agents"), S("frmNewStoppedAgents"));
    addItem(m, S("mnuNoSalesAgents"), S("No Sales Agents"), S("frmNoSalesAgents"));

    // Administration
    m = addMenu(nullptr, S("mnuAdministration"), S("A&dministration"));
    addItem(m, S("mnuUserGroups"), S("User Groups"), S("frmUserGroups"));
    addItem(m, S("mnuCreateUser"), S("Create User"), S("frmUserDetails"));
    addSeparator(m, S("mnuAdminSep1"));
    addItem(m, S("mnuAmendmentUpdate"), S("Amendment Update"), S("frmAmendmentUpdate"));
    addItem(m, S("mnuReceiptListUpdate"), S("Receipt List Update"), S("frmReceiptListUpdate"));

    // Tools
    m = addMenu(nullptr, S("mnuTools"), S("&Tools"));
    addItem(m, S("mnuChangePassword"), S("Change Password"), S("frmChangePassword"));
    addItem(m, S("mnuUnlockAgent"), S("Unlock Agent"), S("frmUnlockAgent"));
    addItem(m, S("mnuUpdateBonus"), S("Update Bonus"), S("frmUpdateChar"));
    addSeparator(m, S("mnuToolsSep1"));
    addItem(m, S("mnuChangeProduct"), S("Change Product"), kOwn, QKeySequence(Qt::CTRL | Qt::Key_P));
    addItem(m, S("mnuChangeScheme"), S("Change Scheme"), kOwn, QKeySequence(Qt::CTRL | Qt::Key_S));
    addItem(m, S("mnuChangeUnit"), S("Change Unit"), kOwn, QKeySequence(Qt::CTRL | Qt::Key_N));
    addSeparator(m, S("mnuToolsSep2"));
    addItem(m, S("mnuCUGBSNL"), S("CUG BSNL"), S("frmCUGBSNL"));

    // Help
    m = addMenu(nullptr, S("mnuHelp"), S("&Help"));
    addItem(m, S("mnuAnnualBonus"), S("Annual Bonus"), S("frmrptAnnualBonus"));

    // Quit: opening it asks the exit question; after No it drops down with About.
    m = addMenu(nullptr, S("mnuQuit"), S("&Quit"));
    addItem(m, S("mnuAbout"), S("About"), kOwn);
    connect(m, &QMenu::aboutToShow, this, &frmMain::quitMenuAboutToShow);

    // OPbal Test: an item of the bar itself.
    addItem(nullptr, S("mnuOPbalTest"), S("OPbal Test"), S("frmrptOpBalTest"));

    // Export: called back by the seven-day print-order screens.
    m = addMenu(nullptr, S("mnuExport"), S("Export"));
    addItem(m, S("mnuRpt"), S("Report"), kOwn);
    addItem(m, S("mnuSummary"), S("Summary"), kOwn);
}

void frmMain::buildToolBar()
{
    tblMain_ = addToolBar(QStringLiteral("tblMain"));
    tblMain_->setObjectName(QStringLiteral("tblMain"));
    tblMain_->setMovable(false);
    tblMain_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tblMain_->setIconSize(QSize(24, 24));
    QStyle* st = style();
    auto button = [&](const QString& text, QStyle::StandardPixmap icon) {
        QAction* a = tblMain_->addAction(st->standardIcon(icon), text);
        a->setObjectName(QStringLiteral("tbl") + QString(text).remove(u' '));
        plat::onSignal(a, &QAction::triggered, this, [this, text] { tblMain_ButtonClick(text); });
    };
    button(QStringLiteral("Products"), QStyle::SP_FileDialogContentsView);
    button(QStringLiteral("Insurance"), QStyle::SP_FileDialogNewFolder);
    button(QStringLiteral("Insurance Consolidated"), QStyle::SP_FileDialogDetailedView);
    tblMain_->addSeparator();
    button(QStringLiteral("Receipt"), QStyle::SP_DialogApplyButton);
    tblMain_->addSeparator();
    button(QStringLiteral("Amendments"), QStyle::SP_FileDialogListView);
    tblMain_->addSeparator();
    button(QStringLiteral("Exit"), QStyle::SP_DialogCloseButton);
}

void frmMain::buildStatusBar()
{
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("Sbar"));
    sb->setSizeGripEnabled(false);
    const int widths[4] = {0, 220, 320, 0};
    for (int i = 1; i <= 3; ++i) {
        panels_[i] = new QLabel(sb);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setContentsMargins(4, 0, 4, 0);
        if (widths[i]) panels_[i]->setMinimumWidth(widths[i]);
        sb->addPermanentWidget(panels_[i], i == 3 ? 1 : 0);
    }
}

QAction* frmMain::item(const QString& controlName) const { return items_.value(controlName); }
QMenu* frmMain::menu(const QString& controlName) const { return menus_.value(controlName); }
QString frmMain::screenOf(const QString& controlName) const
{
    const QString s = screens_.value(controlName);
    return s == kOwn ? QString() : s;
}
QString frmMain::statusPanel(int panel) const
{
    return panel >= 1 && panel <= 3 ? panels_[panel]->text() : QString();
}

// ---------------------------------------------------------------------------------
// Load, caption, status bar

QString frmMain::MainCaption(const QString& productName)
{
    const LoginContext& c = ctx();
    const bool star = c.CurrentUserType;
    return QStringLiteral("Varnel Sotrava (Pvt.) LTD ") + QStringLiteral("    ") + c.CurrentUnitName +
           (star ? QStringLiteral("            *[User : ") : QStringLiteral("            [User : ")) +
           c.CurrentUserName + (star ? QStringLiteral(" ]*") : QStringLiteral(" ]")) + QStringLiteral("     [") +
           plat::Settings::Get(QStringLiteral("Version"), QStringLiteral("VersionCode")) + QStringLiteral("]") +
           QStringLiteral("     [") + productName + QStringLiteral("]");
}

QString frmMain::SwitchCaption()
{
    const LoginContext& c = ctx();
    const bool star = c.CurrentUserType;
    return QStringLiteral("Varnel Sotrava (Pvt.) LTD ") + QStringLiteral("    ") + c.CurrentUnitName +
           QString(47, u' ') + (star ? QStringLiteral("*[Current User : ") : QStringLiteral("[Current User : ")) +
           c.CurrentUserName + (star ? QStringLiteral(" ]*") : QStringLiteral(" ]"));
}

void frmMain::Form_Load()
{
    LoginContext& c = ctx();
    bool admin = false;
    QString productName;
    try {
        productName = ShowIfMissing(GetProductName(c.CurrentProductCode));
        setStatusPanel(1, productName);
        if (!c.CurrentSchemeCode.isEmpty()) setStatusPanel(2, ShowIfMissing(GetSchemeCombination(c.CurrentSchemeCode)));
        const QString group = ShowIfMissing(GetUserGroupName(c.CurrentUserGroupCode));
        setStatusPanel(3, c.CurrentUserType ? QStringLiteral("Work Group : *") + group + u'*'
                                            : QStringLiteral("Work Group : ") + group);
        admin = CurrentUserIsAdmin();
    } catch (const plat::DbError& e) {
        plat::MsgBox(e.text());
    }

    const MenuRights rights = MenuRightsFor(c.CurrentUnitCode, admin);
    item(QStringLiteral("mnuMaster"))->setVisible(rights.master);
    item(QStringLiteral("mnuCorporateReports"))->setVisible(rights.corporateOffice);
    item(QStringLiteral("mnuCorporateReports"))->setEnabled(rights.corporateOffice);
    item(QStringLiteral("mnuAdministration"))->setVisible(rights.administration);
    item(QStringLiteral("mnuPrintOrderII"))->setVisible(!c.CurrentUserType);
    item(QStringLiteral("mnuReturns"))->setEnabled(c.CurrentProductCode != codes::kDaily);

    c.SelectedRecordKey.clear();
    setCaption(MainCaption(productName));
}

void frmMain::SetReturnsItem(const QString& productCode)
{
    QAction* r = item(QStringLiteral("mnuReturns"));
    if (productCode == codes::kSecondDaily) {
        r->setEnabled(true);
        r->setText(QStringLiteral("VDLY Return"));
    } else if (productCode == codes::kVesper) {
        r->setEnabled(true);
        r->setText(QStringLiteral("VESPER Return"));
    } else {
        r->setEnabled(false);
    }
}

void frmMain::ShowMainWindow()
{
    if (!shownOnce_) {
        shownOnce_ = true;
        showMaximized();
    } else if (isHidden()) {
        show();
    }
    raise();
    activateWindow();
}

void frmMain::setCaption(const QString& text) { setWindowTitle(text); }

void frmMain::setStatusPanel(int panel, const QString& text)
{
    if (panel >= 1 && panel <= 3) panels_[panel]->setText(text);
}

// ---------------------------------------------------------------------------------
// Child windows

QWidget* frmMain::showChild(const QString& key, const std::function<QWidget*()>& make, bool freshCopy)
{
    // The window the screen is opened from, which gets the work back when it closes.
    const QPointer<QMdiSubWindow> from = mdi_->currentSubWindow();
    if (!freshCopy) {
        QPointer<QMdiSubWindow> sub = children_.value(key);
        if (sub && sub->widget() && !sub->isHidden() && !sub->widget()->isHidden()) {
            if (sub->isMinimized()) sub->showNormal();
            Openers::of(mdi_)->note(sub, from);
            mdi_->setActiveSubWindow(sub);
            sub->raise();
            focusScreen(sub->widget());
            return sub->widget();
        }
    }
    // A screen that cannot be built (a database error while it loads) says why and
    // is not shown; the program goes on.
    QWidget* w = nullptr;
    if (make) plat::guarded([&] { w = make(); });
    if (!w) return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    Qt::WindowFlags flags = Qt::SubWindow;
    const Qt::WindowFlags own = w->windowFlags() & ~Qt::WindowType_Mask;
    if (own.testFlag(Qt::CustomizeWindowHint))
        flags |= own; // the screen chose its title bar itself (Change Password: no buttons at all)
    else if (w->minimumSize() == w->maximumSize())
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    QMdiSubWindow* sub = mdi_->addSubWindow(w, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (w->minimumSize() == w->maximumSize()) {
        // A screen of fixed size is never shown maximized, also not when it becomes the
        // active window while another one is (a slip viewer): maximized, its window would
        // cover the area around a screen that cannot grow, and the next window maximized
        // after it would open shifted by the area's scroll bars.
        connect(sub, &QMdiSubWindow::windowStateChanged, sub, [sub](Qt::WindowStates, Qt::WindowStates now) {
            if (now.testFlag(Qt::WindowMaximized)) QTimer::singleShot(0, sub, [sub] { sub->showNormal(); });
        });
    }
    sub->setObjectName(key);
    // A screen that closes itself takes its child window with it.
    connect(w, &QObject::destroyed, sub, &QMdiSubWindow::close, Qt::QueuedConnection);
    children_.insert(key, sub);
    Openers::of(mdi_)->note(sub, from);
    sub->adjustSize();
    centre(sub);
    sub->show();
    mdi_->setActiveSubWindow(sub);
    focusScreen(w);
    return w;
}

int frmMain::openChildCount() const
{
    int n = 0;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() && !sub->isHidden() && !sub->widget()->isHidden()) ++n;
    return n;
}

void frmMain::centre(QWidget* w)
{
    QWidget* sub = w;
    while (sub && !qobject_cast<QMdiSubWindow*>(sub)) sub = sub->parentWidget();
    if (!sub) return;
    // Nothing is clamped: a window larger than the client area starts left of or
    // above it (the frame's scroll bars reach it).
    sub->move(CentredPosition(mdi_->viewport()->size(), sub->size()));
}

int frmMain::LoadedFormCount(const QWidget* except) const
{
    int n = 1;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() && sub->widget() != except && !sub->isHidden() && !sub->widget()->isHidden()) ++n;
    // The program's own windows outside the frame (product list, About box ...).
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w != except && w->isVisible() && w->objectName().startsWith(QLatin1String("frm"))) ++n;
    return n;
}

bool frmMain::RefuseWhileFormsOpen(const QWidget* except)
{
    if (LoadedFormCount(except) <= 1) return false;
    plat::MsgBox(kCloseAllForms);
    return true;
}

QWidget* frmMain::OpenScreen(const QString& screenName, const QString& caption, bool newWindow)
{
    const ScreenFactory* make = findScreen(screenName);
    if (!make) {
        plat::MsgBox((caption.isEmpty() ? screenName : caption) + QStringLiteral(" is not available yet."));
        return nullptr;
    }
    return showChild(screenName, *make, newWindow);
}

// ---------------------------------------------------------------------------------
// Commands

void frmMain::MenuItem_Click(const QString& name)
{
    const LoginContext& c = ctx();
    QAction* a = item(name);
    const QString caption = a ? plainCaption(a->text()) : name;
    if (name == QLatin1String("mnuChangeProduct")) return mnuChangeProduct_Click();
    if (name == QLatin1String("mnuChangeScheme")) return mnuChangeScheme_Click();
    if (name == QLatin1String("mnuChangeUnit")) return mnuChangeUnit_Click();
    if (name == QLatin1String("mnuAbout")) return mnuAbout_Click();
    if (name == QLatin1String("mnuRpt")) return mnuRpt_Click();
    if (name == QLatin1String("mnuSummary")) return mnuSummary_Click();
    if (name == QLatin1String("mnuViewBill")) {
        // Every use opens a further window; the windows already open stay as they are.
        if (c.CurrentProductCode != codes::kDaily) OpenScreen(QStringLiteral("frmCirculationBill"), caption, true);
        return;
    }
    // The outstanding lists, the calendar outstanding and the reminder open a further
    // window at each choice; the windows already open stay as they are.
    if (name == QLatin1String("mnuOutStandingList")) {
        OpenScreen(c.CurrentProductCode == codes::kVesper ? QStringLiteral("frmrptOutStanding")
                                                                : QStringLiteral("frmrptDlyOutStanding"),
                   caption, true);
        return;
    }
    if (name == QLatin1String("mnuCLNDROs") || name == QLatin1String("mnuReminder") ||
        name == QLatin1String("mnuCashBook") || name == QLatin1String("mnuTrialBalance") ||
        name == QLatin1String("mnuControlAccount") || name == QLatin1String("mnuCollectionAnalysisChart") ||
        name == QLatin1String("mnuFirstDailyCollectionAnalysis")) {
        OpenScreen(screens_.value(name), caption, true);
        return;
    }
    if (name == QLatin1String("mnuIndividualLedger") || name == QLatin1String("mnuCalIndividualLedger") ||
        name == QLatin1String("mnuIndividualBill")) {
        // Every opening of a ledger or an individual bill gives a window of its own.
        OpenScreen(screens_.value(name), caption, true);
        return;
    }
    if (name == QLatin1String("mnuPrintOrderIII")) {
        // Every choice opens a further window; the windows already open stay as they are.
        OpenScreen(QStringLiteral("frmrptPrintOrderSpeed"), caption, true);
        return;
    }
    if (name == QLatin1String("mnuSevenDayPrintOrder")) {
        OpenScreen(c.CurrentProductCode == codes::kDaily ? QStringLiteral("frmrptSevenDayPrintOrder")
                                                                : QStringLiteral("frmrptSevenDayPrintOrderVSP"),
                   caption);
        return;
    }
    const QString screen = screens_.value(name);
    if (!screen.isEmpty() && screen != kOwn) OpenScreen(screen, caption);
}

void frmMain::tblMain_ButtonClick(const QString& text)
{
    if (text == QLatin1String("Products")) {
        if (RefuseWhileFormsOpen()) return;
        auto* list = new frmProductList(frmProductList::Mode::FromToolbar);
        if (list->LvProducts->topLevelItemCount() == 0) {
            delete list;
            plat::MsgBox(kNoProductToChoose);
            return;
        }
        list->show();
    } else if (text == QLatin1String("Insurance")) {
        if (QWidget* w = OpenScreen(QStringLiteral("frmInsurance"), text))
            if (const ScreenAction* a = findAction(QStringLiteral("frmInsurance.CmNew_Click"))) (*a)(w);
    } else if (text == QLatin1String("Insurance Consolidated")) {
        OpenScreen(QStringLiteral("frmrptInsurance"), text);
    } else if (text == QLatin1String("Receipt")) {
        OpenScreen(QStringLiteral("frmReceiptList"), text);
    } else if (text == QLatin1String("Amendments")) {
        OpenScreen(QStringLiteral("frmAmentmendList"), text);
    } else if (text == QLatin1String("Exit")) {
        if (ExitQuestion()) endProgram();
    }
}

void frmMain::MDIForm_DblClick() { item(QStringLiteral("mnuChqBounceFrequency"))->setVisible(true); }

void frmMain::mnuChangeProduct_Click()
{
    if (RefuseWhileFormsOpen()) return;
    auto* list = new frmProductList(frmProductList::Mode::FromMenu, this);
    if (list->LvProducts->topLevelItemCount() == 0) {
        // The list closes only on a choice: one that offers nothing would hold the program.
        delete list;
        plat::MsgBox(kNoProductToChoose);
        return;
    }
    runModal(list);
}

void frmMain::mnuChangeScheme_Click()
{
    auto* list = new frmSchemeList(this);
    if (list->LvScheme->topLevelItemCount() == 0) {
        // The list closes only on a choice: one that offers nothing would hold the program.
        delete list;
        plat::MsgBox(kNoSchemeToChoose);
        return;
    }
    runModal(list);
}

void frmMain::mnuChangeUnit_Click()
{
    if (RefuseWhileFormsOpen()) return;
    OpenScreen(QStringLiteral("frmSwitch"), QStringLiteral("Change Unit"));
}

void frmMain::mnuAbout_Click()
{
    if (showAbout) showAbout();
}

bool frmMain::ExitQuestion()
{
    if (plat::BusyGuard::isBusy()) {
        const QString job = plat::BusyGuard::currentJob();
        plat::MsgBox((job.isEmpty() ? QStringLiteral("A job is still running.")
                                    : QStringLiteral("\"%1\" is still running.").arg(job)) +
                     QStringLiteral(" Please wait until it ends, then exit.   "));
        return false;
    }
    if (plat::MsgBox(kExitQuestion, plat::Buttons::YesNo, plat::Icon::Question, plat::kQuestionTitle) !=
        plat::Answer::Yes)
        return false;
    // The agent locks this user holds in the current unit go with the program.
    try {
        ReleaseAgentLocks();
    } catch (const plat::DbError& e) {
        plat::MsgBox(e.text());
    }
    return true;
}

bool frmMain::mnuQuit_Click()
{
    if (!ExitQuestion()) return false;
    endProgram();
    return true;
}

void frmMain::quitMenuAboutToShow()
{
    if (quitAnswered_) { // the menu drops down again after No
        quitAnswered_ = false;
        return;
    }
    QMenu* quit = menu(QStringLiteral("mnuQuit"));
    // Ask once the menu bar has let the pointer go; after No, drop the menu down.
    QTimer::singleShot(0, this, [this, quit] {
        quit->hide();
        bool ends = false;
        plat::guarded([&] { ends = mnuQuit_Click(); });
        if (ends) return;
        quitAnswered_ = true;
        menuBar()->setActiveAction(quit->menuAction());
    });
}

void frmMain::runExport(bool summary)
{
    const QString requester = ctx().ExportRequester;
    const ExportCallbacks* cb = findExport(requester);
    // No screen asked for an export yet: nothing. The seven-day screens ask by name
    // whether or not they are built; any other screen that registered its exports too.
    if (!cb && requester != QLatin1String("frmrptSevenDayPrintOrder") &&
        requester != QLatin1String("frmrptSevenDayLNHPrintOrder") &&
        requester != QLatin1String("frmrptSevenDayPrintOrderVSP"))
        return;
    const ScreenFactory* make = findScreen(requester);
    if (!cb || !make) {
        plat::MsgBox(requester + QStringLiteral(" is not available yet."));
        return;
    }
    // The requesting screen as it stands: one closed since its Export was clicked is
    // not opened again, and nothing is saved.
    const QPointer<QMdiSubWindow> sub = children_.value(requester);
    QWidget* w = sub ? sub->widget() : nullptr;
    const ScreenAction& act = summary ? cb->ExportSummary : cb->ExportDespatch;
    if (w && act) act(w);
}

void frmMain::mnuRpt_Click() { runExport(false); }
void frmMain::mnuSummary_Click() { runExport(true); }

void frmMain::popupExportMenu() { menu(QStringLiteral("mnuExport"))->popup(QCursor::pos()); }

std::optional<QString> frmMain::askSavePath(const QString& initialDir, const QString& filter, const QString& fileName)
{
    const QString dir = initialDir.isEmpty() ? plat::exportFolder() : initialDir;
    QFileDialog dlg(this, QStringLiteral("Save As"), dir, qtFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite); // the exports ask themselves
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    if (filter.contains(QLatin1String("xlsx"), Qt::CaseInsensitive)) dlg.setDefaultSuffix(QStringLiteral("xlsx"));
    if (!fileName.isEmpty()) dlg.selectFile(fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().first();
}

// ---------------------------------------------------------------------------------
// Events

bool frmMain::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::ShortcutOverride && isMenuShortcut(obj, static_cast<QKeyEvent*>(ev)))
        return true; // kept from the text box and left unaccepted: the menu item's shortcut runs
    if (obj == mdi_->viewport() && ev->type() == QEvent::MouseButtonDblClick) MDIForm_DblClick();
    return QMainWindow::eventFilter(obj, ev);
}

bool frmMain::isMenuShortcut(QObject* receiver, const QKeyEvent* key) const
{
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w || (w != this && !isAncestorOf(w))) return false;
    const QKeySequence pressed(key->keyCombination());
    for (QAction* a : items_)
        if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed) return true;
    return false;
}

void frmMain::closeEvent(QCloseEvent* e)
{
    if (ending_) {
        e->accept();
        return;
    }
    if (!ExitQuestion()) {
        e->ignore();
        return;
    }
    // Every child window closes through its own closing steps; one that refuses keeps
    // the program running.
    mdi_->closeAllSubWindows();
    if (openChildCount() > 0) {
        e->ignore();
        return;
    }
    e->accept();
    endProgram();
}

} // namespace mdlSotrava
