// The bonus screens: the Onam bonus's boxes around Show and its export, the bonus
// agents' locked unit box (F1 only when empty, Ctrl+Delete) and billing period of that
// unit or of "HQO", and the menus opening each screen once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableView>

#include "app/frmmain.h"
#include "common/context.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "reports/bonus_reports_screen.h"
#include "tests/reports_bonus/bonus_fixture.h"
#include "tests/support/test_env.h"

using namespace reports;

namespace {

class BonusScreens : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        bonustest::units(db());
        mdlSotrava::LoginContext& c = mdlSotrava::ctx();
        c.CurrentUnitCode = bonustest::kUnit;
        c.CurrentUnitName = QStringLiteral("Kottayam Unit");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentSchemeCode = QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUserType = false;
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        testenv::prompter().clear();
    }
};

TEST_F(BonusScreens, OnamBonusShowAndExport)
{
    // The fixture in the year the screen opens on.
    bonustest::buildBonusYear(db(), onam::lastEndedYear(QDate::currentDate()).first);
    frmrptAnnualBonus s;
    EXPECT_EQ(s.TxRound->text(), QStringLiteral("0.00"));
    EXPECT_EQ(s.cell(3, 1), QStringLiteral("Onam Bonus Report "));
    s.CmExport_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("No details found.   "));

    // While the report is built (up to its "Over") the boxes it reads are disabled.
    struct Watch : plat::ScriptedPrompter {
        std::function<void()> seen;
        plat::Answer message(const QString& text, plat::Buttons b, plat::Icon i, const QString& t) override
        {
            seen();
            return ScriptedPrompter::message(text, b, i, t);
        }
    };
    auto watch = std::make_shared<Watch>();
    bool disabledDuringShow = false;
    watch->seen = [&] {
        disabledDuringShow = !s.CbBonusYear->isEnabled() && !s.TxAgentCode->isEnabled() &&
                             !s.TxAgentName->isEnabled() && !s.TxRound->isEnabled();
    };
    const std::shared_ptr<plat::Prompter> before = plat::exchangePrompter(watch);
    s.TxAgentCode->setText(QStringLiteral("B2"));
    s.CmShow_Click();
    plat::exchangePrompter(before);
    EXPECT_EQ(watch->last(), kBonusOver);
    // "Over" with OK alone and no icon.
    EXPECT_EQ(watch->shown.back().buttons, plat::Buttons::Ok);
    EXPECT_EQ(watch->shown.back().icon, plat::Icon::None);
    EXPECT_TRUE(disabledDuringShow);
    EXPECT_TRUE(s.CbBonusYear->isEnabled() && s.TxAgentCode->isEnabled() && s.TxAgentName->isEnabled() &&
                s.TxRound->isEnabled());
    EXPECT_EQ(s.GridRow, 8);
    EXPECT_EQ(s.cell(6, 1), QStringLiteral("B2"));

    EXPECT_EQ(s.report.exportFileName(s.caption(), {bonustest::scope(), {}, {}}), QStringLiteral("Onam Bonus KTM "));
    const QString path = QDir(testenv::tempFolder()).filePath(QStringLiteral("onam.xlsx"));
    testenv::mainWindow().savePaths.push_back(path);
    s.CmExport_Click();
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(BonusScreens, OnamBonusYearBox)
{
    // The year box opens on the last year ended by the day the screen opens, and offers
    // every year back to 2006-07.
    for (const auto& [today, shown] : {std::pair{QDate(2026, 8, 31), QStringLiteral("2024-25")},
                                       std::pair{QDate(2026, 9, 1), QStringLiteral("2025-26")}}) {
        frmrptAnnualBonus s(today);
        EXPECT_EQ(s.CbBonusYear->currentText(), shown);
        EXPECT_EQ(s.CbBonusYear->itemText(s.CbBonusYear->count() - 1), QStringLiteral("2006-07"));
    }

    // A year picked with the keys in the box is the year Show lists.
    bonustest::buildBonusYear(db(), 2019);
    frmrptAnnualBonus s(QDate(2026, 9, 1));
    s.show();
    s.TxRound->setText(QStringLiteral("0.00"));
    s.CmShow_Click();
    EXPECT_EQ(s.GridRow, 7) << "nobody in 2025-26";
    for (int i = 0; i < 6; ++i) testenv::pressKey(&s, s.CbBonusYear, Qt::Key_Down);
    EXPECT_EQ(s.CbBonusYear->currentText(), QStringLiteral("2019-20"));
    testenv::pressKey(&s, s.CbBonusYear, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.TxAgentCode);
    s.CmShow_Click();
    EXPECT_EQ(s.GridRow, 12);
    EXPECT_EQ(s.cell(6, 1), QStringLiteral("B1"));
    EXPECT_EQ(s.cell(12, 3), QStringLiteral("1690.51"));
}

TEST_F(BonusScreens, BonusAgentsUnitAndPeriod)
{
    bonustest::buildBonusJournals(db());
    db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, entry_period) "
                             "VALUES ('HQO', 'DLY', 'BILL', '2024-02-29', '01-Feb-2024 To 29-Feb-2024'), "
                             "('KTM', 'DLY', 'BILL', '2024-03-31', '01-Mar-2024 To 31-Mar-2024'), "
                             "('KTM', 'DLY', 'BILL', '2024-01-31', '01-Jan-2024 To 31-Jan-2024')"));
    frmrptBonusAgents s;
    s.show();
    EXPECT_EQ(s.TxUnitCode->text(), bonustest::kUnit);
    EXPECT_EQ(s.TxUnitName->text(), QStringLiteral("Kottayam Unit"));
    EXPECT_TRUE(s.TxPeriod->text().isEmpty());
    EXPECT_EQ(s.DTFrom->date(), QDate::currentDate());

    // The periods of the unit in the box, by date: January is picked first.
    EXPECT_EQ(testenv::pressKeyPickingFirst(&s, s.TxPeriod, Qt::Key_F1), QStringLiteral("Billing Periods|Entry Date|Billing Periods"));
    EXPECT_EQ(s.TxPeriod->text(), QStringLiteral("01-Jan-2024 To 31-Jan-2024"));
    EXPECT_EQ(s.DTFrom->date(), QDate(2024, 1, 1));
    EXPECT_EQ(s.DTTo->date(), QDate(2024, 1, 31));

    // F1 in a unit box that holds a code lists nothing; Ctrl+Delete empties it.
    EXPECT_EQ(testenv::pressKeyPickingFirst(&s, s.TxUnitCode, Qt::Key_F1), QString());
    testenv::pressKey(&s, s.TxUnitCode, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(s.TxUnitCode->text().isEmpty());
    EXPECT_TRUE(s.TxUnitName->text().isEmpty());

    // An empty unit: the periods of "HQO", and the journals of every unit of the user.
    testenv::pressKeyPickingFirst(&s, s.TxPeriod, Qt::Key_F1);
    EXPECT_EQ(s.TxPeriod->text(), QStringLiteral("01-Feb-2024 To 29-Feb-2024"));
    s.DTTo->setDate({2024, 3, 31});
    s.CmShow_Click();
    EXPECT_EQ(s.GridRow, 11);
    EXPECT_EQ(s.cell(5, 2), QStringLiteral("EKM"));
    EXPECT_EQ(s.cell(2, 1), QStringLiteral("Kottayam Unit"));

    EXPECT_EQ(testenv::pressKeyPickingFirst(&s, s.TxUnitCode, Qt::Key_F1), QStringLiteral("Unit Help|Unit Code|Unit Name"));
    EXPECT_FALSE(s.TxUnitCode->text().isEmpty());
    EXPECT_EQ(s.report.exportFileName(s.caption(), {bonustest::scope(), {}, {2024, 2, 1}, {}}),
              QStringLiteral("Bonus Agents KTM 01-Feb-2024"));
}

TEST_F(BonusScreens, BonusAgentsStartFromTheirTopWithTheirLastCellActive)
{
    // Four journals of one unit fit the grid's height but not its width; forty more
    // journals fit neither. The last cell, the grand total's amount, is the active one;
    // the report is read from its top left, as every report is.
    bonustest::buildBonusJournals(db());
    for (const int journals : {0, 40}) {
        SCOPED_TRACE(journals);
        for (int i = 0; i < journals; ++i)
            bonustest::journal(db(), {"KTM", QStringLiteral("X%1").arg(i), "D002", "S2", "2024-03-20", 1, 0, 1.0 + i});
        frmrptBonusAgents s;
        s.resize(s.sizeHint());
        s.show();
        QCoreApplication::processEvents();
        s.DTFrom->setDate({2024, 3, 1});
        s.DTTo->setDate({2024, 3, 31});
        testenv::pressKey(&s, s.TxUnitCode, Qt::Key_F5);
        EXPECT_EQ(s.GridRow, 4 + 4 + journals + 2);
        EXPECT_EQ(s.FBook->activeRow(), s.sheet().lastRow());
        EXPECT_EQ(s.FBook->activeCol(), int(BonusAgentsReport::Amount));
        QCoreApplication::processEvents();
        QTableView* view = s.FBook->tableView();
        EXPECT_EQ(view->verticalScrollBar()->value(), 0);
        EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(s.FBook->topRow(), s.sheet().frozenRows() + 1);
        db().exec(QStringLiteral("DELETE FROM circ_journalentry WHERE je_code LIKE 'X%'"));
    }
}

TEST_F(BonusScreens, MenusOpenEachScreenOnce)
{
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    auto* m = new mdlSotrava::frmMain;
    auto count = [&](const char* screen) {
        int n = 0;
        for (QMdiSubWindow* w : m->mdiArea()->subWindowList())
            n += w->widget() && w->widget()->objectName() == QLatin1String(screen);
        return n;
    };
    for (const char* item : {"mnuAnnualBonus", "mnuAnnualBonus", "mnuBonusAgents", "mnuBonusAgents"})
        m->MenuItem_Click(QString::fromLatin1(item));
    EXPECT_EQ(count("frmrptAnnualBonus"), 1);
    EXPECT_EQ(count("frmrptBonusAgents"), 1);
    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
