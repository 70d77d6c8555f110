// Every report window on the demonstration unit, each at its opening size inside the main
// window, after a Show of one of the unit's billed periods, with a previous report left
// scrolled down and across and a wide figure among the unit's money:
//   - the report starts in view from its top left: every grid of the window shows its
//     first data row right under the frozen headings and its first column right of the
//     frozen ones;
//   - every figure in view is seen whole: a column wholly in view holds its widest
//     figure, and one that the window's edge cuts shows its figures whole in the piece in
//     view, or nothing of one that has no room there, never a piece of a figure; a
//     column wholly in view holds its dates whole too (a heading of the To date).
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollBar>
#include <QTableView>
#include <functional>
#include <set>

#include "app/frmmain.h"
#include "app/screens.h"
#include "bench/demo_unit.h"
#include "billing/billed_period_box.h"
#include "common/context.h"
#include "common/numbers.h"
#include "common/report_frame.h"
#include "platform/sheet_grid.h"
#include "platform/text.h"
#include "tests/support/demo_unit_size.h"
#include "tests/support/second_server.h"
#include "tests/support/test_env.h"

namespace {
using namespace mdlSotrava;

/// One report window: the product it is shown under ("" for the daily) and what the
/// user fills in beside the billed period that every period box of the window is given.
struct Window {
    const char* screen;
    const char* product = "";
    std::function<void(QWidget*)> inputs = {};
};

template <class T>
T* box(QWidget* s, const char* name)
{
    return s->findChild<T*>(QString::fromLatin1(name));
}

class ReportWindowsTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().execRaw(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority) VALUES "
                                    "('HQO', 'Head Office', 1)"));
        SeedNumberSeries(db(), QStringLiteral("HQO"));
        db().execRaw(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (1, 'HQO')"));
        db().execRaw(QStringLiteral("INSERT INTO userdetails (unit_code, user_id, user_name, user_group_code, "
                                    "user_admin, user_login_circ) VALUES ('HQO', 1, 'boss', 'G1', 1, 1)"));
        testenv::useSecondServer();
    }
    void TearDown() override
    {
        delete frmMain::instance();
        testenv::forgetSecondServer();
        DbTest::TearDown();
    }
    static void settle(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QApplication::processEvents();
    }
    static void login(const QString& product)
    {
        LoginContext& c = ctx();
        c.CurrentUnitCode = QStringLiteral("DEM");
        c.CurrentUnitName = QStringLiteral("Demonstration Unit");
        c.StartupUnitCode = QStringLiteral("HQO");
        c.CurrentUserId = QStringLiteral("1");
        c.CurrentUserName = QStringLiteral("boss");
        c.CurrentProductCode = product;
        c.CurrentSchemeCode = product == QLatin1String("VSP")    ? QStringLiteral("CMB00001")
                              : product == QLatin1String("VDLY") ? QStringLiteral("CMB00026")
                              : product == QLatin1String("CLNDR") ? QStringLiteral("CMB00017")
                                                                  : QStringLiteral("CMB00004");
    }
};

/// The figures of `grid` in view that are seen cut (or a cell wholly in view that does not
/// show its figure whole), each as "row,col figure: what is shown".
std::string figuresNotSeenWhole(const plat::SheetGrid& grid)
{
    const plat::SheetModel& m = grid.model();
    const QTableView* view = grid.tableView();
    const int width = view->viewport()->width(), height = view->viewport()->height();
    const int fc = std::min(m.frozenCols(), m.lastCol());
    const int left = fc > 0 ? view->horizontalHeader()->sectionPosition(fc - 1) + view->columnWidth(fc - 1) : 0;
    QStringList faults;
    for (int r = 1; r <= m.lastRow(); ++r) {
        const int y = view->rowViewportPosition(r - 1);
        if (y >= height) break;
        if (y + view->rowHeight(r - 1) <= 0) continue;
        for (int c = fc + 1; c <= m.lastCol(); ++c) {
            const bool date = plat::SheetGrid::isDate(m, r, c);
            if (!(plat::SheetGrid::isFigure(m, r, c) || date) || view->isColumnHidden(c - 1)) continue;
            const QRect cell = view->visualRect(view->model()->index(r - 1, c - 1));
            if (cell.left() >= width || cell.right() < left) continue;
            const QString text = m.text(r, c);
            const plat::SheetGrid::ShownText shown = grid.shownText(r, c);
            const bool cut = cell.left() < left || cell.right() >= width;
            if (date && cut) continue;  // a text: the edge cuts it
            const plat::CellStyle& st = m.style(r, c);
            QFont font(st.fontName);
            font.setPointSizeF(st.fontSize > 0 ? st.fontSize : 10);
            font.setBold(st.bold);
            const bool whole = shown.text == text && shown.area.left() >= left && shown.area.right() < width &&
                               QFontMetrics(font).horizontalAdvance(text) <= shown.area.width();
            // Cut by the edge: nothing of a figure that has no room in view.
            const bool unseen = cut && shown.text.isEmpty();
            if (!whole && !unseen) faults << QStringLiteral("%1,%2 %3: \"%4\"").arg(r).arg(c).arg(text, shown.text);
        }
    }
    return faults.join(QStringLiteral("; ")).toStdString();
}

TEST_F(ReportWindowsTest, EveryReportWindowStartsFromItsTopLeftWithItsFiguresWhole)
{
    const bench::UnitSize size = testenv::smallDemoUnit(QStringLiteral("DEM"));
    const bench::GeneratedUnit unit = bench::writeDemoUnit(db(), size, QStringLiteral("HQO"));
    bench::billDemoUnit(db(), unit, size);
    // A wide figure among the month's money: a receipt and a general receipt of nearly a
    // hundred million.
    const QString agent = db().scalar(QStringLiteral("SELECT MIN(agent_code) FROM circ_agentdetails WHERE unit_code = "
                                                     "'DEM' AND agent_scheme_code = 'CMB00004'"))
                              .toString();
    db().exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_product_code, rec_scheme_code, rec_date, "
                             "rec_agent_code, rec_agent_serialno, rec_pay_type, rec_sales_security, rec_total) "
                             "SELECT 'DEM', 'DEMWIDE01', 'DLY', 'CMB00004', '2026-11-20', agent_code, agent_serialno, 0, 0, "
                             "98765432.10 FROM circ_agentdetails WHERE unit_code = 'DEM' AND agent_code = ? "
                             "AND agent_scheme_code = 'CMB00004'"),
              {agent});
    db().execRaw(QStringLiteral("INSERT INTO circ_genreceipt (unit_code, grec_no, grec_date, grec_scheme_code, "
                                "grec_party_name, grec_pay_type, grec_amount, grec_cancel_flag) VALUES "
                                "('DEM', 'DEMGR00000001', '2026-11-20', 'GS001', 'Mary Thomas', 0, 500, 0), "
                                "('DEM', 'DEMGR00000002', '2026-11-21', 'GS002', 'Anil Traders', 1, 98765432.10, 0)"));
    const bench::DemoPeriod week = bench::demoWeeks(unit, QStringLiteral("VSP")).back();
    const QString month = QStringLiteral("01-Nov-2026 To 30-Nov-2026");

    const auto agentCode = [agent](QWidget* s) { box<QLineEdit>(s, "TxAgentCode")->setText(agent); };
    const auto category = [](QWidget* s) {
        if (auto* list = box<QComboBox>(s, "CbCategory")) list->setCurrentIndex(0);
    };
    const std::vector<Window> windows{
        // bills and ledgers
        {"frmDailyBill"},
        {"frmCirculationLedger"},
        {"frmCalenderBill"},
        {"frmCirculationBill", "VSP"},
        {"frmIndividualLedger", "", agentCode},
        {"frmCalIndividualLedger", "CLNDR", agentCode},
        {"frmIndividualBill", "", agentCode},
        // outstanding
        {"frmrptDlyOutStanding"},
        {"frmrptOutStanding", "VSP"},
        {"frmrptOutStandingCons"},
        {"frmrptPromoterwiseOutStanding"},
        {"frmrptCLNDROutStanding"},
        {"frmrptReminder"},
        // books, control and journal reports
        {"frmrptCashBook"},
        {"frmrptSalesDayBook"},
        {"frmSalesDayBookOther", "VSP"},
        {"frmrptTrialBalance"},
        {"frmrptOpBalTest"},
        {"frmrptBankDebts"},
        {"frmrptControl"},
        {"frmrptControlBreakup"},
        {"frmrptJournalEntry"},
        {"frmrptJournalEntryStatement"},
        // receipt reports and summaries
        {"frmrptReceipt"},
        {"frmrptCalReceipt"},
        {"frmrptPDC"},
        {"frmrptGenReceipt"},
        {"frmrptReceiptSummary"},
        {"frmCirRcptSumDaily"},
        {"frmCirDisChqSum"},
        // print orders and their reports
        {"frmrptPrintOrder"},
        {"frmrpPrintOrder"},
        {"frmrptPrintOrderSpeed"},
        {"frmrptPrintOrderCons"},
        {"frmrptMonthlyPrintOrder"},
        {"frmRptAmendment"},
        {"frmAgencyStatus"},
        {"frmRptPrintOrderAnalysisChart"},
        {"frmrptPromoterwiseDespatchList", "", category},
        {"frmRptReturn", "VSP"},
        {"frmrptSevenDayPrintOrder"},
        {"frmrptSevenDayLNHPrintOrder", "",
         [](QWidget* s) { box<QComboBox>(s, "CbCharacter")->setCurrentIndex(1); }},
        {"frmrptSevenDayPrintOrderVSP", "VSP"},
        // collection analyses and targets
        {"frmrptDlyCollectionAlanysisVSP"},
        {"frmrptDlyCollectionAlanysisVSPII"},
        {"frmrptDlyCollectionAlanysisVSPSummary", "", category},
        {"frmrptDlyCollectionAlanysis"},
        {"frmrptDlyCollectionTarget"},
        {"frmCollTargetChart"},
        // monitors
        {"frmDCmonitor"},
        {"frmDisChq"},
        {"frmArrearMonitor"},
        {"frmNewStoppedAgents"},
        {"frmNoSalesAgents"},
        // insurance, agents and bonus
        {"frmrptInsurance"},
        {"frmrptInsuranceCons"},
        {"frmrptIncentive"},
        {"frmrptIncentivePromoter"},
        {"frmAgentPO", "",
         [agent](QWidget* s) {
             box<QLineEdit>(s, "txtAgent")->setText(agent);
             box<QDateEdit>(s, "dtpStart")->setDate({2026, 11, 1});
             box<QDateEdit>(s, "dtpEnd")->setDate({2026, 11, 30});
         }},
        {"frmrptAnnualBonus"},
        {"frmrptBonusAgents"},
    };

    login(QStringLiteral("DLY"));
    auto* m = new frmMain;
    m->runModal = [](QDialog* d) { delete d; };
    m->endProgram = [] {};
    m->resize(1024, 768);
    m->show();
    settle(50);

    std::set<QString> listed;
    int filled = 0;
    for (const Window& w : windows) {
        const QString name = QString::fromLatin1(w.screen);
        SCOPED_TRACE(w.screen);
        listed.insert(name);
        const QString product = *w.product ? QString::fromLatin1(w.product) : QStringLiteral("DLY");
        login(product);
        testenv::prompter().clear();
        QWidget* screen = m->OpenScreen(name, name, true);
        auto* frame = qobject_cast<common::ReportFrame*>(screen);
        ASSERT_NE(frame, nullptr) << "a report window";
        settle(20);
        // The period of the product: the month, or the Vesper paper's last week.
        const bool weekly = product == QLatin1String("VSP");
        const QString period = weekly ? plat::shortDate(week.from) + QStringLiteral(" To ") + plat::shortDate(week.to)
                                      : month;
        const QDate from = weekly ? week.from : QDate(2026, 11, 1), to = weekly ? week.to : QDate(2026, 11, 30);
        for (const char* d : {"DTFrom", "DtFrom"})
            if (auto* e = box<QDateEdit>(screen, d)) e->setDate(from);
        for (const char* d : {"DTTo", "DtTo"})
            if (auto* e = box<QDateEdit>(screen, d)) e->setDate(to);
        for (billing::BilledPeriodBox* p : screen->findChildren<billing::BilledPeriodBox*>())
            p->take(PickedRow{{plat::dbDate(to), period}});
        if (w.inputs) w.inputs(screen);
        // The last report was read to its end, down and across.
        const QList<plat::SheetGrid*> grids = screen->findChildren<plat::SheetGrid*>();
        for (plat::SheetGrid* g : grids) {
            g->setTopRow(std::min(g->model().lastRow(), 400));
            g->setLeftCol(g->model().lastCol());
        }
        settle(60);
        frame->CmShow_Click();
        settle(120);
        if (frame->GridRow > 6) ++filled;
        for (plat::SheetGrid* g : grids) {
            SCOPED_TRACE(g->objectName().toStdString());
            EXPECT_EQ(g->tableView()->verticalScrollBar()->value(), 0) << "top row " << g->topRow();
            EXPECT_EQ(g->tableView()->horizontalScrollBar()->value(), 0) << "first column " << g->leftCol();
            EXPECT_EQ(figuresNotSeenWhole(*g), "");
        }
        screen->parentWidget()->close();
        settle(20);
    }
    EXPECT_GT(filled, 45) << "most windows show rows of the unit";
    // Every report window of the program is in the table.
    for (const QString& name : registeredScreens()) {
        if (listed.count(name)) continue;
        login(QStringLiteral("DLY"));
        testenv::prompter().clear();
        QWidget* screen = m->OpenScreen(name, name, true);
        EXPECT_EQ(qobject_cast<common::ReportFrame*>(screen), nullptr) << name.toStdString() << " is not in the table";
        if (screen && screen->parentWidget()) screen->parentWidget()->close();
        settle(10);
    }
    testenv::prompter().clear();
}

} // namespace
