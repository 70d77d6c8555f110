// The menu items of the geography and field-staff masters and of the phone list open
// their screens inside the main window, and each screen saves a row from there.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTimer>

#include "app/frmmain.h"
#include "common/frmListView.h"
#include "common/list_frame.h"
#include "common/master_frame.h"
#include "masters/frmCUGBSNL.h"
#include "tests/app/app_fixture.h"
#include "tests/support/cug_fixture.h"

namespace {

class GeoMenusTest : public apptest::AppTest {};

TEST_F(GeoMenusTest, EachItemOpensItsScreen)
{
    loginAs(1, QStringLiteral("boss"));
    const struct {
        const char* item;
        const char* screen;
    } items[] = {
        {"mnuDistrictMaster", "frmDistrict"},     {"mnuThalukMaster", "frmThaluk"},
        {"mnuPanchayathMaster", "frmPanchayath"}, {"mnuBureauMaster", "frmBureau"},
        {"mnuAreaMaster", "frmArea"},             {"mnuSubarea", "frmSubArea"},
        {"mnuReligionMaster", "frmReligion"},     {"mnuCasteMaster", "frmCaste"},
        {"mnuAssistantManager", "frmAsstManagerMaster"}, {"mnuFieldInspector", "frmInspectorList"},
        {"mnuMasterPromoter", "frmPromoterList"}, {"mnuAgentTypeMaster", "frmAgentType"},
        {"mnuAgentCharacter", "frmAgentChar"},    {"mnuCUGBSNL", "frmCUGBSNL"},
    };
    auto* m = new mdlSotrava::frmMain;
    m->endProgram = [] {};
    for (const auto& i : items) {
        SCOPED_TRACE(i.item);
        m->MenuItem_Click(QString::fromLatin1(i.item));
        ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
        QMdiSubWindow* sub = m->mdiArea()->activeSubWindow();
        ASSERT_TRUE(sub && sub->widget());
        EXPECT_EQ(sub->widget()->objectName(), QString::fromLatin1(i.screen));
    }
    EXPECT_EQ(m->openChildCount(), int(std::size(items)));
    delete m;
}

// Each screen, opened from its menu, saves a row through its buttons and pickers, the
// later screens choosing the rows the earlier ones saved (the district of the thaluk,
// the thaluk of the panchayath, the inspector of the promoter); the phone list shows
// the directory's entries. With SOTRAVA_SCREENSHOT_DIR set (on a real display, such as
// xvfb-run) each screen is pictured after its save.
class GeoScreensTest : public GeoMenusTest {
protected:
    static void SetUpTestSuite() { testenv::makeCugDirectory(); }
    static void TearDownTestSuite() { testenv::dropCugDirectory(); }
    void TearDown() override
    {
        testenv::forgetCugDirectory();
        GeoMenusTest::TearDown();
    }

    mdlSotrava::frmMain* main_ = nullptr;

    /// The screen the menu item opened (the active child window).
    QWidget* open(const char* item)
    {
        main_->MenuItem_Click(QString::fromLatin1(item));
        return active();
    }
    QWidget* active() const
    {
        QMdiSubWindow* sub = main_->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    /// F1 in a parent's code box; the picker that opens takes its first row (Esc picks).
    static void pickFirst(QLineEdit* codeBox)
    {
        // Looked for until its modal loop runs, and told again while it stays open; the
        // watch ends when F1 has returned, or after two seconds without a picker.
        QTimer watch;
        int idle = 0;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* f = qobject_cast<frmListView*>(QApplication::activeModalWidget());
            if (f && f->isVisible()) {
                idle = 0;
                // Esc goes to the picker's window only once that window is the active one
                // (on a display without a window manager it may not be at once), else a
                // screen's own Esc would take it.
                if (QApplication::activeWindow() != f) {
                    f->activateWindow();
                    return;
                }
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(f->txtSearch, &esc);
            } else if (++idle > 200) {
                watch.stop();
            }
        });
        watch.start(10);
        codeBox->setFocus();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(codeBox, &f1);
        watch.stop();
    }
    static void picture(QWidget* screen, const char* name)
    {
        const QString dir = qEnvironmentVariable("SOTRAVA_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QApplication::processEvents();
        QDir().mkpath(dir);
        EXPECT_TRUE(screen->grab().save(dir + QStringLiteral("/%1.png").arg(QLatin1String(name))));
    }
    using Boxes = std::vector<std::pair<const char*, const char*>>;
    /// The boxes filled (object name, text; a parent box given "F1" picks its first
    /// row), then Save; nothing may be said and the screen is back in view.
    static void fillAndSave(common::MasterFrame* s, const Boxes& boxes, const char* picturedAs)
    {
        ASSERT_EQ(s->state(), common::EntryFrame::State::New);
        for (const auto& [name, text] : boxes) {
            QLineEdit* b = s->box(QString::fromLatin1(name));
            ASSERT_NE(b, nullptr) << name;
            if (QLatin1String(text) == QLatin1String("F1"))
                pickFirst(b);
            else
                b->setText(QString::fromUtf8(text));
        }
        testenv::click(s->CmNew);
        EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
        EXPECT_EQ(s->state(), common::EntryFrame::State::View);
        picture(s, picturedAs);
    }
    /// A master screen from its menu: New, the boxes, Save.
    void saveRow(const char* item, const Boxes& boxes)
    {
        SCOPED_TRACE(item);
        auto* s = qobject_cast<common::MasterFrame*>(open(item));
        ASSERT_NE(s, nullptr);
        testenv::click(s->CmNew);
        fillAndSave(s, boxes, item);
    }
    /// A list from its menu: New there opens the record screen `record`; the boxes, Save.
    void saveFromList(const char* item, const char* record, const Boxes& boxes)
    {
        SCOPED_TRACE(item);
        auto* list = qobject_cast<common::ListFrame*>(open(item));
        ASSERT_NE(list, nullptr);
        testenv::click(list->CmNew);
        auto* rec = qobject_cast<common::MasterFrame*>(active());
        ASSERT_NE(rec, nullptr);
        ASSERT_EQ(rec->objectName(), QString::fromLatin1(record));
        fillAndSave(rec, boxes, record);
    }
    int count(const char* table) const
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
};

TEST_F(GeoScreensTest, EachScreenSavesARowFromItsMenu)
{
    loginAs(1, QStringLiteral("boss"));
    db().exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (1, 'HQO')"));
    db().exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('SA_HQO', 'HQOSA00001'), "
                             "('INSP_HQO', 'HQOFI00001')"));
    main_ = new mdlSotrava::frmMain;
    main_->endProgram = [] {};
    main_->show();  // the screens are laid out as the user sees them

    saveRow("mnuDistrictMaster", {{"TxCode", "D1"}, {"TxName", "Alappuzha"}});
    saveRow("mnuThalukMaster", {{"TxCode", "T1"}, {"TxName", "Kuttanad"}, {"TxDistrictCode", "F1"}});
    saveRow("mnuPanchayathMaster",
            {{"TxCode", "P1"}, {"TxName", "Kainakary"}, {"TxDistrictCode", "F1"}, {"TxThalukCode", "F1"}});
    saveRow("mnuReligionMaster", {{"TxCode", "R1"}, {"TxName", "Hindu"}});
    saveRow("mnuCasteMaster", {{"TxCode", "C1"}, {"TxName", "Nair"}, {"TxReligionCode", "F1"}});
    saveRow("mnuBureauMaster", {{"TxCode", "B1"}, {"TxName", "Cherthala"}});
    saveRow("mnuAreaMaster", {{"TxCode", "A1"}, {"TxName", "Arookutty"}, {"TxBureauCode", "F1"}});
    saveRow("mnuSubarea", {{"TxName", "Market"}});
    saveRow("mnuAssistantManager", {{"TxCode", "M1"}, {"TxName", "Jose"}, {"TxUnitCode", "F1"}});
    saveRow("mnuAgentTypeMaster", {{"TxCode", "1"}, {"TxName", "Sub Agent"}});
    saveRow("mnuAgentCharacter", {{"TxName", "Reliable"}});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT panchayath_thaluk_code FROM panchayathmaster")).toString(), "T1");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT caste_religion_code FROM castemaster")).toString(), "R1");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT area_bureau_code FROM areamaster")).toString(), "B1");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT mgr_edition FROM circ_asstmanager")).toString(), "HQO");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT area_code FROM area_master")).toString(), "HQOSA00001");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT char_code FROM circ_agentcharacter")).toInt(), 1);
    for (const char* t : {"districtmaster", "thalukmaster", "religionmaster", "bureaumaster", "agenttypemaster"})
        EXPECT_EQ(count(t), 1) << t;

    // The field staff: New in the list opens the record screen ready for a new record.
    saveFromList("mnuFieldInspector", "frmFieldInspectorMaster",
                 {{"TxInspectorName", "Anil"}, {"TxAddress1", "Main Road"}, {"TxUnitCode", "F1"}});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ins_name FROM fieldinspector WHERE ins_code = 'HQOFI00001'")).toString(),
              "Anil");
    auto* inspectors = qobject_cast<common::ListFrame*>(open("mnuFieldInspector"));
    ASSERT_NE(inspectors, nullptr);
    inspectors->Refresh();
    EXPECT_EQ(inspectors->Gr->textMatrix(1, 2), QStringLiteral("Anil"));
    picture(inspectors, "frmInspectorList");
    saveFromList("mnuMasterPromoter", "frmFieldPromoterMaster",
                 {{"TxPromoterCode", "FP1"}, {"TxPromoterName", "Babu"}, {"Txaddress1", "Church Road"},
                  {"TxInspectorCode", "F1"}});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT promoter_ins_code FROM fieldpromoter WHERE promoter_code = 'FP1'")).toString(),
              "HQOFI00001");

    // The phone list over the directory.
    testenv::useCugDirectory();
    auto* phones = qobject_cast<frmCUGBSNL*>(open("mnuCUGBSNL"));
    ASSERT_NE(phones, nullptr);
    testenv::click(phones->cmdLoad);
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(phones->sheet().text(3, 2), QStringLiteral("Babu"));
    EXPECT_EQ(phones->sheet().text(8, 2), QStringLiteral("Elsa"));
    EXPECT_TRUE(phones->sheet().text(9, 2).isEmpty());
    picture(phones, "mnuCUGBSNL");
    delete main_;
}

} // namespace
