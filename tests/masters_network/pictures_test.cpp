// Pictures of the network masters in the main window, each opened from its menu item
// with a row typed and saved, for looking at them and for the README. Runs only when
// SOTRAVA_SCREENSHOT_DIR names a folder (on a real display, such as xvfb-run).
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QShortcut>

#include "app/frmmain.h"
#include "masters/frmDroppingPointMaster.h"
#include "masters/frmDroppingPointPriority.h"
#include "masters/frmSubEditionMaster.h"
#include "masters/frmVehicleMaster.h"
#include "tests/masters_network/network_fixture.h"

namespace {

class PictureTest : public nettest::NetworkTest {
protected:
    // A key pressed in the screen: its shortcut, as the window's key handling would run it.
    static void press(QWidget* screen, int key)
    {
        for (QShortcut* sc : screen->findChildren<QShortcut*>())
            if (sc->key() == QKeySequence(key)) {
                emit sc->activated();
                return;
            }
        ADD_FAILURE() << "no shortcut for key " << key;
    }
    // Text typed into the box that has the focus, one key event per character.
    static void type(const QString& text)
    {
        QApplication::processEvents();
        QWidget* w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
        }
    }
    static void enter()
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &e);
        QApplication::processEvents();
    }
    static QWidget* opened(mdlSotrava::frmMain* m, const char* screen)
    {
        return nettest::openScreen(m->mdiArea(), QString::fromLatin1(screen));
    }
    void snap(mdlSotrava::frmMain* m, const QString& dir, const QString& name)
    {
        nettest::settle();  // screens closed before are gone
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_TRUE(m->grab().save(dir + QStringLiteral("/") + name + QStringLiteral(".png")));
    }
};

TEST_F(PictureTest, EachScreenOpensFromItsMenuAndSavesARow)
{
    const QString dir = qEnvironmentVariable("SOTRAVA_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "SOTRAVA_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    db().exec(QStringLiteral("INSERT INTO circ_edition (edition_code, edition_name, edition_master_edition, "
                             "edition_product_code) VALUES ('R01', 'Town - Market Road', 'HQO', 'DLY'), "
                             "('R02', 'Beach Road', 'HQO', 'DLY')"));
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    auto* m = new mdlSotrava::frmMain;
    testenv::prompter().clear();  // the main window's own look-ups of a user this test did not set up
    m->resize(1280, 800);
    m->show();
    QApplication::setActiveWindow(m);

    // Route Master.
    m->MenuItem_Click(QStringLiteral("mnuCircUnitMaster"));
    QWidget* s = opened(m, "frmSubEditionMaster");
    ASSERT_TRUE(s);
    press(s, Qt::Key_F2);
    type(QStringLiteral("R03"));
    enter();
    type(QStringLiteral("Hill Road"));
    press(s, Qt::Key_F5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_edition WHERE edition_code = 'R03' "
                                   "AND edition_name = 'Hill Road'")),
              1);
    snap(m, dir, QStringLiteral("route-master"));
    press(s, Qt::Key_F9);

    // Vehicle Master: two vehicles with their Malayalam names.
    m->MenuItem_Click(QStringLiteral("mnuVehicleMaster"));
    s = opened(m, "frmVehicleMaster");
    ASSERT_TRUE(s);
    const char* vehicles[][5] = {{"Town van", "\xe0\xb4\x9f\xe0\xb5\x97\xe0\xb5\xba \xe0\xb4\xb5\xe0\xb4\xbe\xe0\xb5\xbb",
                                  "KL-07 AB 1234", "4.30 am", "Tempo"},
                                 {"Beach lorry", "\xe0\xb4\xac\xe0\xb5\x80\xe0\xb4\x9a\xe0\xb5\x8d\xe0\xb4\x9a\xe0\xb5\x8d",
                                  "KL-07 CD 5678", "4.45 am", "Lorry"}};
    for (auto& v : vehicles) {
        press(s, Qt::Key_F2);
        for (int i = 0; i < 5; ++i) {
            if (i) enter();
            type(QString::fromUtf8(v[i]));
        }
        press(s, Qt::Key_F5);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_vehiclemaster")), 2);
    snap(m, dir, QStringLiteral("vehicle-master"));
    press(s, Qt::Key_F9);

    // Dropping Point Master: three points on the town van.
    m->MenuItem_Click(QStringLiteral("mnuDroppingPointMaster"));
    auto* d = qobject_cast<frmDroppingPointMaster*>(opened(m, "frmDroppingPointMaster"));
    ASSERT_TRUE(d);
    const char* points[][2] = {{"Bus stand", "\xe0\xb4\xac\xe0\xb4\xb8\xe0\xb5\x8d \xe0\xb4\xb8\xe0\xb5\x8d\xe0\xb4\xb1\xe0\xb5\x8d\xe0\xb4\xb1\xe0\xb4\xbe\xe0\xb5\xbb\xe0\xb4\xa1\xe0\xb5\x8d"},
                               {"Church junction", ""},
                               {"Fish market", ""}};
    for (auto& p : points) {
        press(d, Qt::Key_F2);
        type(QString::fromLatin1(p[0]));
        enter();
        type(QString::fromUtf8(p[1]));
        d->Vehicle->take(PickedRow{{QStringLiteral("HQOVH00001"), QStringLiteral("Town van")}});
        d->TxRouteCode->setText(QStringLiteral("R01"));
        press(d, Qt::Key_F5);
    }
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_droppingpoint WHERE drop_route = 'R01'")), 3);
    snap(m, dir, QStringLiteral("dropping-point-master"));
    press(d, Qt::Key_F9);

    // Dropping Point Priority: the fish market moved to the top and saved.
    m->MenuItem_Click(QStringLiteral("mnuPriority"));
    auto* o = qobject_cast<frmDroppingPointPriority*>(opened(m, "frmDroppingPointPriority"));
    ASSERT_TRUE(o);
    QTreeWidgetItem* root = o->TvDropPoint->topLevelItem(0);
    o->TvDropPoint->setCurrentItem(root->child(1));  // by name: Beach lorry, Town van
    o->TvDropPoint_Click();
    for (int row : {3, 2}) {
        o->GrPriority->setCurrentCell(row, 1);
        o->CmUp->click();
    }
    o->CmSave->click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT drop_name FROM circ_droppingpoint ORDER BY drop_priority LIMIT 1"))
                  .toString(),
              QStringLiteral("Fish market"));
    snap(m, dir, QStringLiteral("dropping-point-priority"));
    o->CmClose->click();

    // Packer Master.
    m->MenuItem_Click(QStringLiteral("mnuPackerMaster"));
    s = opened(m, "frmPackerMaster");
    ASSERT_TRUE(s);
    press(s, Qt::Key_F2);
    type(QStringLiteral("Ravi"));
    press(s, Qt::Key_F5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM packermaster WHERE packer_name = 'Ravi'")), 1);
    snap(m, dir, QStringLiteral("packer-master"));

    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    delete m;
    nettest::settle();
}

} // namespace
