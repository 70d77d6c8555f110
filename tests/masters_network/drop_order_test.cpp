// The dropping point order: the tree of the unit's vehicles, a vehicle's points in
// their stored order, the moves, and the save that numbers the points 1..n in the
// order shown in one transaction: the moves kept (also where every point held the
// same value), a failing statement taking the whole run back, and a list that no
// longer matches the vehicle's points refused. Also: each menu item of the network
// masters opens its screen, and only the main window's operation opens the older
// route master.
#include <QAction>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include "app/frmmain.h"
#include "common/screens.h"
#include "masters/frmDroppingPointPriority.h"
#include "masters/network.h"
#include "tests/masters_network/network_fixture.h"

using nettest::column;

namespace {

class DropOrderTest : public nettest::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        addVehicle(QStringLiteral("HQO"), QStringLiteral("V1"), QStringLiteral("North van"));
        addVehicle(QStringLiteral("HQO"), QStringLiteral("V2"), QStringLiteral("Coast van"));
        addVehicle(QStringLiteral("HQO"), QStringLiteral("V3"), QStringLiteral("Vesper van"), QStringLiteral("VSP"));
        addVehicle(QStringLiteral("KNR"), QStringLiteral("V4"), QStringLiteral("Kannur van"));
    }
    // The points of a vehicle as stored: code:priority, in stored order.
    QString stored(const QString& vehicle) const
    {
        return value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(drop_code, ':', FLOOR(drop_priority)) "
                                    "ORDER BY drop_priority, drop_code) FROM circ_droppingpoint "
                                    "WHERE unit_code = 'HQO' AND drop_product_code = 'DLY' AND drop_vehicle = ?"),
                     {vehicle});
    }
    static void choose(frmDroppingPointPriority& s, const QString& vehicle)
    {
        QTreeWidgetItem* root = s.TvDropPoint->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->data(0, Qt::UserRole).toString() == vehicle) s.TvDropPoint->setCurrentItem(root->child(i));
        s.TvDropPoint_Click();
    }
    static void move(frmDroppingPointPriority& s, int row, bool up)
    {
        s.GrPriority->setCurrentCell(row, 1);
        up ? s.CmUp_Click() : s.CmDown_Click();
    }
};

TEST_F(DropOrderTest, TheTreeListsTheUnitsVehiclesOfTheProductByName)
{
    addPoint(QStringLiteral("P1"), QStringLiteral("Market"), QStringLiteral("V2"), QStringLiteral("1"));
    frmDroppingPointPriority s;
    QTreeWidgetItem* root = s.TvDropPoint->topLevelItem(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), QStringLiteral("VEHICLE"));
    QStringList names;
    for (int i = 0; i < root->childCount(); ++i) names << root->child(i)->text(0);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Coast van"), QStringLiteral("North van")}));

    // The root changes nothing.
    s.TvDropPoint->setCurrentItem(root);
    s.TvDropPoint_Click();
    EXPECT_TRUE(s.TxVehicleCode->text().isEmpty());
    EXPECT_TRUE(column(s.GrPriority, 1).isEmpty());
    EXPECT_EQ(s.GrPriority->rows(), 23);

    choose(s, QStringLiteral("V2"));
    EXPECT_EQ(s.TxVehicleCode->text(), QStringLiteral("V2"));
    EXPECT_EQ(s.TxVehicleName->text(), QStringLiteral("Coast van"));
    EXPECT_EQ(s.TxPriority->text(), QStringLiteral("1.00000")) << "the vehicle's place in the tree";
    EXPECT_EQ(column(s.GrPriority, 1), QStringList{QStringLiteral("Market")});
    EXPECT_EQ(s.GrPriority->rows(), 30);

    // A code typed and Enter shows its vehicle and lists its points; Delete empties
    // the box and its name.
    s.TxVehicleCode->clear();
    EXPECT_TRUE(s.TxVehicleName->text().isEmpty());
    nettest::typeInto(s.TxVehicleCode, QStringLiteral("V1"));
    testenv::pressKey(&s, s.TxVehicleCode, Qt::Key_Return);
    EXPECT_EQ(s.TxVehicleName->text(), QStringLiteral("North van"));
    EXPECT_TRUE(column(s.GrPriority, 1).isEmpty());
    EXPECT_EQ(s.listedVehicle(), QStringLiteral("V1"));
    testenv::pressKey(&s, s.TxVehicleCode, Qt::Key_Delete);
    EXPECT_TRUE(s.TxVehicleCode->text().isEmpty() && s.TxVehicleName->text().isEmpty());
}

TEST_F(DropOrderTest, MovesExchangeNamesAndCodesWithinTheList)
{
    for (auto [code, name, prio] : {std::tuple{"A", "Alpha", "5"}, {"B", "Beta", "7"}, {"C", "Gamma", "9"}})
        addPoint(QString::fromLatin1(code), QString::fromLatin1(name), QStringLiteral("V1"), QString::fromLatin1(prio));
    frmDroppingPointPriority s;
    choose(s, QStringLiteral("V1"));
    const QStringList before = column(s.GrPriority, 1);

    struct Case {
        const char* what;
        int row;
        bool up;
        QStringList codes;  // after the move
        int current;        // the row then current
    } cases[] = {
        {"up on the first", 1, true, {"A", "B", "C"}, 1},
        {"down on the last", 3, false, {"A", "B", "C"}, 3},
        {"down on an empty row", 4, false, {"A", "B", "C"}, 4},
        {"up on an empty row", 5, true, {"A", "B", "C"}, 5},
        {"down on the first", 1, false, {"B", "A", "C"}, 2},
        {"up again", 2, true, {"A", "B", "C"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        move(s, c.row, c.up);
        EXPECT_EQ(column(s.GrPriority, frmDroppingPointPriority::kColCode), c.codes);
        EXPECT_EQ(s.GrPriority->currentRow(), c.current);
        EXPECT_EQ(column(s.GrPriority, frmDroppingPointPriority::kColPriority),
                  (QStringList{QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9")}))
            << "the priorities stay on their rows";
    }
    EXPECT_EQ(column(s.GrPriority, 1), before);
}

TEST_F(DropOrderTest, SaveNumbersThePointsOneToNInTheOrderShownAndTheMovesAreKept)
{
    struct Case {
        const char* what;
        QStringList priorities;  // of A, B, C as stored before
    } cases[] = {
        {"distinct values", {"5", "7", "9"}},
        {"every point on the default", {"0", "0", "0"}},  // new points before the order was ever saved
        {"fractions and a tie", {"1.5", "1.5", "0.25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::fixtureDb().exec(QStringLiteral("DELETE FROM circ_droppingpoint"));
        addPoint(QStringLiteral("A"), QStringLiteral("Alpha"), QStringLiteral("V1"), c.priorities[0]);
        addPoint(QStringLiteral("B"), QStringLiteral("Beta"), QStringLiteral("V1"), c.priorities[1]);
        addPoint(QStringLiteral("C"), QStringLiteral("Gamma"), QStringLiteral("V1"), c.priorities[2]);
        addPoint(QStringLiteral("X"), QStringLiteral("Other van"), QStringLiteral("V2"), QStringLiteral("3"));
        addPoint(QStringLiteral("Y"), QStringLiteral("Vesper"), QStringLiteral("V1"), QStringLiteral("8"),
                 QStringLiteral("HQO"), QStringLiteral("VSP"));
        {
            frmDroppingPointPriority s;
            choose(s, QStringLiteral("V1"));
            const QStringList listed = s.listedCodes();
            // The last listed point to the top.
            move(s, 3, true);
            move(s, 2, true);
            const QStringList shownOrder = s.listedCodes();
            EXPECT_EQ(shownOrder, (QStringList{listed[2], listed[0], listed[1]}));
            s.CmSave_Click();
            EXPECT_TRUE(shown().empty()) << lastShown().toStdString();
            EXPECT_EQ(stored(QStringLiteral("V1")),
                      QStringLiteral("%1:1,%2:2,%3:3").arg(shownOrder[0], shownOrder[1], shownOrder[2]));
            EXPECT_EQ(s.PBar->value(), 3);
            EXPECT_EQ(column(s.GrPriority, frmDroppingPointPriority::kColPriority),
                      (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

            // Opened again, the vehicle lists the order saved.
            frmDroppingPointPriority again;
            choose(again, QStringLiteral("V1"));
            EXPECT_EQ(again.listedCodes(), shownOrder);
        }
        EXPECT_EQ(stored(QStringLiteral("V2")), QStringLiteral("X:3")) << "another vehicle is untouched";
        EXPECT_EQ(value(QStringLiteral("SELECT FLOOR(drop_priority) FROM circ_droppingpoint WHERE drop_code = 'Y'")),
                  QStringLiteral("8"))
            << "another product is untouched";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_droppingpoint WHERE modified_by IS NOT NULL")), 0)
            << "the order carries no audit columns";
    }
}

TEST_F(DropOrderTest, AFailingStatementTakesTheWholeRunBackAndKeepsTheMoves)
{
    addPoint(QStringLiteral("A"), QStringLiteral("Alpha"), QStringLiteral("V1"), QStringLiteral("1"));
    addPoint(QStringLiteral("B"), QStringLiteral("Beta"), QStringLiteral("V1"), QStringLiteral("2"));
    addPoint(QStringLiteral("C"), QStringLiteral("Gamma"), QStringLiteral("V1"), QStringLiteral("3"));
    testenv::fixtureDb().execRaw(QStringLiteral("DROP TRIGGER IF EXISTS refuse_point"));
    testenv::fixtureDb().execRaw(QStringLiteral("CREATE TRIGGER refuse_point BEFORE UPDATE ON circ_droppingpoint FOR EACH ROW "
                                "IF NEW.drop_code = 'A' THEN SIGNAL SQLSTATE '45000' "
                                "SET MESSAGE_TEXT = 'point refused'; END IF"));
    frmDroppingPointPriority s;
    choose(s, QStringLiteral("V1"));
    move(s, 1, false);  // B, A, C: B is written first, then A fails
    s.CmSave_Click();
    testenv::fixtureDb().execRaw(QStringLiteral("DROP TRIGGER IF EXISTS refuse_point"));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(lastShown().contains(QStringLiteral("point refused"))) << lastShown().toStdString();
    EXPECT_EQ(stored(QStringLiteral("V1")), QStringLiteral("A:1,B:2,C:3")) << "nothing of the run stays written";
    EXPECT_EQ(s.listedCodes(), (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}))
        << "the moves stay for another try";

    testenv::prompter().clear();
    s.CmSave_Click();
    EXPECT_TRUE(shown().empty()) << lastShown().toStdString();
    EXPECT_EQ(stored(QStringLiteral("V1")), QStringLiteral("B:1,A:2,C:3"));
}

TEST_F(DropOrderTest, AListThatNoLongerMatchesTheVehicleIsNotSaved)
{
    addPoint(QStringLiteral("A"), QStringLiteral("Alpha"), QStringLiteral("V1"), QStringLiteral("1"));
    addPoint(QStringLiteral("B"), QStringLiteral("Beta"), QStringLiteral("V1"), QStringLiteral("2"));
    frmDroppingPointPriority s;
    choose(s, QStringLiteral("V1"));
    move(s, 1, false);
    // Meanwhile another workstation moves B to another vehicle and adds C.
    db().exec(QStringLiteral("UPDATE circ_droppingpoint SET drop_vehicle = 'V2' WHERE drop_code = 'B'"));
    addPoint(QStringLiteral("C"), QStringLiteral("Gamma"), QStringLiteral("V1"), QStringLiteral("2"));
    // And the code box was changed without Enter: the list's own vehicle is saved.
    s.TxVehicleCode->setText(QStringLiteral("V2"));
    s.CmSave_Click();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(lastShown().startsWith(QStringLiteral("The dropping points of this vehicle were changed")));
    EXPECT_EQ(stored(QStringLiteral("V1")), QStringLiteral("A:1,C:2"));
    EXPECT_EQ(s.listedCodes(), (QStringList{QStringLiteral("A"), QStringLiteral("C")})) << "read again";

    // With nothing listed, Save writes nothing and says nothing.
    testenv::prompter().clear();
    frmDroppingPointPriority empty;
    empty.CmSave_Click();
    EXPECT_TRUE(shown().empty());
}

TEST_F(DropOrderTest, SetNumbersTheHiddenColumnOnFromTheBoxAndStoresNothing)
{
    addPoint(QStringLiteral("A"), QStringLiteral("Alpha"), QStringLiteral("V1"), QStringLiteral("4"));
    addPoint(QStringLiteral("B"), QStringLiteral("Beta"), QStringLiteral("V1"), QStringLiteral("6"));
    frmDroppingPointPriority s;
    choose(s, QStringLiteral("V1"));
    s.TxPriority->setText(QStringLiteral("2.00000"));
    s.CmSetPriority_Click();
    EXPECT_EQ(column(s.GrPriority, frmDroppingPointPriority::kColPriorityCopy),
              (QStringList{QStringLiteral("2.00001"), QStringLiteral("2.00002")}));
    EXPECT_EQ(s.TxPriority->text(), QStringLiteral("2.00002"));
    EXPECT_EQ(stored(QStringLiteral("V1")), QStringLiteral("A:4,B:6"));
}

TEST_F(DropOrderTest, TwoPointsAddedAtOnceTakeTwoPlaces)
{
    // The next place is read under lock in the saving transaction: a second
    // workstation's add waits for the first and then reads the place it took.
    addPoint(QStringLiteral("A"), QStringLiteral("Alpha"), QStringLiteral("V1"), QStringLiteral("1"));
    plat::ConnectionParams p = testenv::serverParams();
    p.database = testenv::databaseName();
    plat::OwnConnection other(p);
    other.db().execRaw(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    const QString hqo = QStringLiteral("HQO"), dly = QStringLiteral("DLY"), v1 = QStringLiteral("V1");
    {
        plat::Transaction first(db());
        EXPECT_EQ(masters::NextDropPriority(db(), hqo, dly, v1), 2);
        db().exec(QStringLiteral("INSERT INTO circ_droppingpoint (unit_code, drop_code, drop_vehicle, drop_product_code, "
                                 "drop_priority) VALUES ('HQO', 'B', 'V1', 'DLY', 2)"));
        {
            plat::Transaction second(other.db());
            EXPECT_THROW(masters::NextDropPriority(other.db(), hqo, dly, v1), plat::DbError)
                << "the second add waits while the first is open";
        }
        first.commit();
    }
    plat::Transaction second(other.db());
    EXPECT_EQ(masters::NextDropPriority(other.db(), hqo, dly, v1), 3);
}

// ---------------------------------------------------------------- the menu

TEST_F(DropOrderTest, EachMenuItemOpensItsScreen)
{
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    auto* m = new mdlSotrava::frmMain;
    testenv::prompter().clear();  // the main window's own look-ups of a user this test did not set up
    const std::pair<const char*, const char*> items[] = {
        {"mnuCircUnitMaster", "frmSubEditionMaster"},
        {"mnuVehicleMaster", "frmVehicleMaster"},
        {"mnuDroppingPointMaster", "frmDroppingPointMaster"},
        {"mnuPriority", "frmDroppingPointPriority"},
        {"mnuPackerMaster", "frmPackerMaster"},
    };
    for (auto [item, screen] : items) {
        SCOPED_TRACE(item);
        m->MenuItem_Click(QString::fromLatin1(item));
        EXPECT_TRUE(nettest::openScreen(m->mdiArea(), QString::fromLatin1(screen)));
    }
    EXPECT_EQ(m->openChildCount(), 5);
    EXPECT_TRUE(shown().empty()) << lastShown().toStdString();

    // The older route screens: no menu item names them; the main window's operation
    // opens the route master over routemaster by its name, and nothing opens the twin.
    for (QAction* a : m->findChildren<QAction*>()) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_NE(m->screenOf(a->objectName()), QStringLiteral("frmRouteMaster"));
        EXPECT_NE(m->screenOf(a->objectName()), QStringLiteral("frmDropPoint"));
    }
    EXPECT_TRUE(m->OpenScreen(QStringLiteral("frmRouteMaster")));
    EXPECT_TRUE(nettest::openScreen(m->mdiArea(), QStringLiteral("frmRouteMaster")));
    EXPECT_FALSE(mdlSotrava::findScreen(QStringLiteral("frmDropPoint")));
    delete m;
    nettest::settle();
}

} // namespace
