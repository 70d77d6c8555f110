// Every billing period box of the program, opened from the main window as the clerk opens
// it, with keys typed into the focused box:
//   - a billed period typed (in other letter case, blanks after it) and Enter, or Show
//     straight after the typing, is taken exactly as the pick of that period from the
//     list: the box's text, From and To as the pick leaves them;
//   - any other text is refused in words, the focus back in the box, From and To as
//     they were and nothing shown for it;
//   - a box that takes no typing takes picks alone;
//   - Show without a period says what the screen's report says of it.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <set>

#include "app/frmmain.h"
#include "app/screens.h"
#include "billing/billed_period_box.h"
#include "common/report_frame.h"
#include "tests/app/app_fixture.h"

namespace {
using namespace mdlSotrava;

const QString kNovember = QStringLiteral("01-Nov-2026 To 30-Nov-2026");
const QString kSelect = QStringLiteral("Please Select the billing period.   ");
const QString kSelectCapital = QStringLiteral("Please Select the Billing Period.   ");

/// A screen with a billing period box: the product it is opened under and what its Show
/// says with the box empty ("" where its report reads From and To as they stand, today
/// until a period is picked).
struct Screen {
    const char* name;
    const char* product;
    QString emptyShow;
    /// What the clerk chooses besides the period before Show.
    std::function<void(QWidget*)> inputs = {};
};

struct Shown {
    QString text;
    QDate from, to;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Shown& s)
{
    return o << s.text.toStdString() << '|' << s.from.toString(Qt::ISODate).toStdString() << '|'
             << s.to.toString(Qt::ISODate).toStdString();
}

class PeriodBoxesTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        loginAdministrator();
        db().execRaw(QStringLiteral(
            "INSERT INTO productmaster (product_code, product_name, product_priority, product_isvisible) VALUES "
            "('VDLY', 'Second Daily', 4, 0), ('CLNDR', 'Calender', 5, 0), ('WKLY', 'Weekly', 6, 0)"));
        // November billed for every product of the unit; October for the daily of another
        // unit only (a screen of the Vesper paper that lists every unit's periods lists no
        // October either).
        for (const char* product : {"DLY", "VSP", "VDLY", "CLNDR", "WKLY"})
            db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, "
                                     "entry_period) VALUES ('HQO', ?, 'BILL', '2026-11-30', ?)"),
                      {QString::fromLatin1(product), kNovember});
        db().execRaw(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, "
                                    "entry_period) VALUES ('BRN', 'DLY', 'BILL', '2026-10-31', "
                                    "'01-Oct-2026 To 31-Oct-2026')"));
    }
    static void login(const QString& product)
    {
        LoginContext& c = ctx();
        c.CurrentProductCode = product;
        c.CurrentSchemeCode = product == QLatin1String("VSP")     ? QStringLiteral("CMB00001")
                              : product == QLatin1String("VDLY")  ? QStringLiteral("CMB00026")
                              : product == QLatin1String("CLNDR") ? QStringLiteral("CMB00017")
                                                                  : QStringLiteral("CMB00004");
    }
};

QLineEdit* periodBoxOf(QWidget* screen)
{
    // The first box bound to a billed period list (a request with two: the first).
    for (auto* box : screen->findChildren<QLineEdit*>())
        if (box->objectName() == QLatin1String("TxPeriod")) return box;
    return nullptr;
}

/// The box and the From and To its binding sets (the dates of a screen beside its
/// period box: the first pair the screen holds).
Shown shownOf(QWidget* screen, QLineEdit* box)
{
    Shown s{box->text(), {}, {}};
    for (const char* from : {"DTFrom", "DtFrom"})
        if (auto* d = screen->findChild<QDateEdit*>(QString::fromLatin1(from))) s.from = d->date();
    for (const char* to : {"DTTo", "DtTo"})
        if (auto* d = screen->findChild<QDateEdit*>(QString::fromLatin1(to))) s.to = d->date();
    return s;
}

QPushButton* showButtonOf(QWidget* screen)
{
    if (auto* f = qobject_cast<common::ReportFrame*>(screen)) return f->CmShow;
    return screen->findChild<QPushButton*>(QStringLiteral("CmShow"));
}

/// Types `text` into the focused box, key by key.
void typeInto(QWidget* screen, QLineEdit* box, const QString& text)
{
    QApplication::setActiveWindow(screen->window());
    box->setFocus();
    QApplication::processEvents();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

TEST_F(PeriodBoxesTest, ATypedPeriodIsTakenAsItsPickOrRefusedOnEveryScreenWithAPeriodBox)
{
    const std::vector<Screen> screens{
        // bills and ledgers: the daily's runs and the calendar's read From and To as
        // they stand, the Vesper paper's runs need the period
        {"frmDailyBill", "DLY", {}},
        {"frmDailyBill", "VSP", kSelectCapital},
        {"frmCirculationLedger", "DLY", {}},
        {"frmCirculationLedger", "VSP", kSelectCapital},
        {"frmCalenderBill", "DLY", {}},
        {"frmCalenderBill", "VSP", kSelectCapital},
        {"frmCirculationBill", "VSP", kSelectCapital},
        // outstanding
        {"frmrptDlyOutStanding", "DLY", kSelect},
        {"frmrptOutStanding", "VSP", kSelect},
        {"frmrptOutStandingCons", "DLY", kSelect},
        {"frmrptPromoterwiseOutStanding", "DLY", QStringLiteral("Please select the billing period.  ")},
        {"frmrptCLNDROutStanding", "DLY", kSelect},
        {"frmrptReminder", "DLY", kSelect},
        // books and control
        {"frmrptCashBook", "DLY", {}},
        {"frmrptSalesDayBook", "DLY", {}},
        {"frmSalesDayBookOther", "VSP", {}},
        {"frmrptTrialBalance", "DLY", {}},
        {"frmrptControl", "DLY", {}},  // the daily's stored statement over From and To
        {"frmrptControl", "VSP", kSelect},
        // collection analyses
        {"frmrptDlyCollectionAlanysisVSP", "DLY", kSelect},
        {"frmrptDlyCollectionAlanysisVSPII", "DLY", kSelect},
        {"frmrptDlyCollectionAlanysisVSPSummary", "DLY", kSelect},
        {"frmrptDlyCollectionAlanysis", "DLY", kSelect},
        // bonus
        {"frmrptBonusAgents", "DLY", {}},
        // bill analysis requests
        {"frmPeriodWiseBillAnalysis", "VSP", QStringLiteral("Please Enter the Start Billing Period.   ")},
        {"frmBillAnalysis", "VSP", kSelect,
         [](QWidget* w) { w->findChild<QComboBox*>(QStringLiteral("cbcategory"))->setCurrentIndex(0); }},
    };

    frmMain* m = openWorkspace();

    const auto open = [m](const Screen& s) {
        login(QString::fromLatin1(s.product));
        testenv::prompter().clear();
        QWidget* screen = m->OpenScreen(QString::fromLatin1(s.name), QString::fromLatin1(s.name), true);
        QApplication::processEvents();
        return screen;
    };
    const auto close = [](QWidget* screen) {
        if (screen->parentWidget()) screen->parentWidget()->close();
        else screen->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    std::set<QString> listed;
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::string(s.name) + " " + s.product);
        listed.insert(QString::fromLatin1(s.name));
        // What a pick of November leaves on this screen.
        QWidget* screen = open(s);
        ASSERT_NE(screen, nullptr) << testenv::prompter().last().toStdString();
        QLineEdit* box = periodBoxOf(screen);
        ASSERT_NE(box, nullptr);
        const Shown opened = shownOf(screen, box);
        auto* period = screen->findChild<billing::BilledPeriodBox*>();
        ASSERT_NE(period, nullptr);
        period->take(PickedRow{{QStringLiteral("30-Nov-2026"), kNovember}});
        const Shown picked = shownOf(screen, box);
        EXPECT_EQ(picked.text, kNovember);
        close(screen);

        struct Case {
            const char* what;
            QString typed;
            bool show;  ///< Show straight after the typing; else Enter in the box
        } const cases[] = {
            {"billed, Enter", QStringLiteral("01-nov-2026 to 30-NOV-2026  "), false},
            {"billed, Show", kNovember, true},
            {"billed elsewhere, Enter", QStringLiteral("01-Oct-2026 To 31-Oct-2026"), false},
            {"no period, Show", QStringLiteral("November"), true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            screen = open(s);
            if (s.inputs) s.inputs(screen);
            box = periodBoxOf(screen);
            if (box->isReadOnly()) {
                // A box that takes picks alone (on some screens any key opens the list).
                close(screen);
                continue;
            }
            typeInto(screen, box, c.typed);
            if (c.show) testenv::click(showButtonOf(screen));
            else QTest::keyClick(box, Qt::Key_Return);
            QApplication::processEvents();
            const bool billed = c.typed.trimmed().toLower() == kNovember.toLower();
            const std::vector<QString> said = testenv::prompter().texts();
            const bool refused = std::find(said.begin(), said.end(), billing::BilledPeriodBox::kNotABilledPeriod) != said.end();
            if (billed) {
                EXPECT_FALSE(refused);
                EXPECT_EQ(shownOf(screen, box), picked) << "taken as the pick";
            } else {
                EXPECT_EQ(said, std::vector<QString>{billing::BilledPeriodBox::kNotABilledPeriod});
                EXPECT_EQ(QApplication::focusWidget(), box) << "the focus back in the box";
                EXPECT_EQ(shownOf(screen, box).from, opened.from);
                EXPECT_EQ(shownOf(screen, box).to, opened.to);
                if (auto* f = qobject_cast<common::ReportFrame*>(screen)) { EXPECT_LE(f->GridRow, 0) << "nothing shown"; }
            }
            close(screen);
        }

        // Show with the box empty.
        screen = open(s);
        if (s.inputs) s.inputs(screen);
        testenv::prompter().clear();
        testenv::click(showButtonOf(screen));
        QApplication::processEvents();
        const std::vector<QString> texts = testenv::prompter().texts();
        const QStringList said(texts.begin(), texts.end());
        EXPECT_EQ(said.join(u'|').toStdString(), s.emptyShow.toStdString());
        close(screen);
    }

    // Every screen with a billing period box is in the table.
    for (const QString& name : registeredScreens()) {
        if (listed.count(name)) continue;
        login(QStringLiteral("DLY"));
        testenv::prompter().clear();
        QWidget* screen = m->OpenScreen(name, name, true);
        QApplication::processEvents();
        if (!screen) continue;
        EXPECT_EQ(screen->findChild<billing::BilledPeriodBox*>(), nullptr) << name.toStdString() << " is not in the table";
        close(screen);
    }
    testenv::prompter().clear();
    delete m;
}

} // namespace
