// The route screens, where they depart from the master frame: the routes of VSP and
// VDLY apart and every other product on the routes of DLY (also when saving), the unit
// shown from the login context and kept, names unique within unit and product on add
// and edit, a typed code another route holds told in the server's words; the older
// twin naming units from editionmaster under the current product; and the older route
// master over routemaster, whose edit looks for the name in every unit.
#include <memory>

#include "masters/frmDropPoint.h"
#include "masters/frmRouteMaster.h"
#include "masters/frmSubEditionMaster.h"
#include "tests/masters_network/network_fixture.h"

using common::MasterFrame;
using nettest::column;
using nettest::rowOf;

namespace {

class RouteTest : public nettest::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        addRoute(QStringLiteral("R1"), QStringLiteral("North"));
        addRoute(QStringLiteral("R2"), QStringLiteral("South"));
        addRoute(QStringLiteral("V1"), QStringLiteral("Vesper North"), QStringLiteral("HQO"), QStringLiteral("VSP"));
        addRoute(QStringLiteral("D1"), QStringLiteral("Evening North"), QStringLiteral("HQO"), QStringLiteral("VDLY"));
        addRoute(QStringLiteral("W1"), QStringLiteral("Weekly North"), QStringLiteral("HQO"), QStringLiteral("WKLY"));
        addRoute(QStringLiteral("K1"), QStringLiteral("North"), QStringLiteral("KNR"));
    }
    // Saves a new route through the screen; true when nothing was said.
    bool addThrough(frmSubEditionMaster& s, const QString& code, const QString& name)
    {
        testenv::prompter().clear();
        s.CmNew_Click();
        s.TxCode->setText(code);
        s.TxName->setText(name);
        s.CmNew_Click();
        return testenv::prompter().shown.empty();
    }
};

TEST_F(RouteTest, EachProductListsAndWritesTheRoutesItUses)
{
    struct Case {
        const char* product;
        QStringList listed;
        const char* stored;  // the product a new route is written with
    } cases[] = {
        {"DLY", {"R1", "R2"}, "DLY"},
        {"VSP", {"V1"}, "VSP"},
        {"VDLY", {"D1"}, "VDLY"},
        {"WKLY", {"R1", "R2"}, "DLY"},  // a product without routes of its own
        {"CAL", {"R1", "R2"}, "DLY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        mdlSotrava::ctx().CurrentProductCode = QString::fromLatin1(c.product);
        frmSubEditionMaster s;
        EXPECT_EQ(column(s.GrEdition, 1), c.listed);
        EXPECT_EQ(s.GrEdition->textMatrix(1, 3), QStringLiteral("Head Office")) << "the unit's name";
        EXPECT_EQ(s.GrEdition->textMatrix(1, 4), QStringLiteral("HQO"));
    }
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        mdlSotrava::ctx().CurrentProductCode = QString::fromLatin1(c.product);
        frmSubEditionMaster s;
        const QString code = QStringLiteral("N%1").arg(++n);
        ASSERT_TRUE(addThrough(s, code, QStringLiteral(" Route %1 ").arg(n))) << lastShown().toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(edition_product_code, '|', edition_master_edition, '|', "
                                       "edition_name, '|', created_by) FROM circ_edition WHERE edition_code = ?"),
                        {code}),
                  QStringLiteral("%1|HQO|Route %2|7").arg(QLatin1String(c.stored)).arg(n));
        EXPECT_GT(rowOf(s.GrEdition, code), 0) << "a new route is in the list it was saved from";
    }
}

TEST_F(RouteTest, TheUnitBoxesShowTheCurrentUnitAndKeepIt)
{
    frmSubEditionMaster s;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Route  Master"));
    EXPECT_EQ(s.Title->text(), QStringLiteral("Route Master"));
    EXPECT_EQ(s.TxUnitCode->text(), QStringLiteral("HQO"));
    EXPECT_EQ(s.TxUnitName->text(), QStringLiteral("Head Office"));
    s.CmNew_Click();
    EXPECT_TRUE(s.TxUnitCode->isReadOnly() && s.TxUnitName->isReadOnly());
    EXPECT_EQ(s.TxUnitCode->text(), QStringLiteral("HQO")) << "New keeps the unit";
    s.CmCancel_Click();
    EXPECT_EQ(s.TxUnitName->text(), QStringLiteral("Head Office")) << "Cancel keeps the unit";
    EXPECT_FALSE(s.description().escCloses);
}

TEST_F(RouteTest, AUnitWithoutItsMasterRowCannotSaveRoutes)
{
    mdlSotrava::ctx().CurrentUnitCode = QStringLiteral("XYZ");
    addRoute(QStringLiteral("X1"), QStringLiteral("Lost"), QStringLiteral("XYZ"));
    frmSubEditionMaster s;
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(lastShown().startsWith(QStringLiteral("Error in Unit Master!!!.   ")));
    EXPECT_TRUE(column(s.GrEdition, 1).isEmpty()) << "the list joins the unit master";
    EXPECT_FALSE(addThrough(s, QStringLiteral("X2"), QStringLiteral("Any")));
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("Please enter the unit code.   ")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_edition WHERE edition_code = 'X2'")), 0);
}

TEST_F(RouteTest, NamesAreUniqueWithinUnitAndProductAndCodesOverTheTable)
{
    frmSubEditionMaster s;
    struct Case {
        const char* code;
        const char* name;
        QString said;  // "" : saved
    } cases[] = {
        {"", "Nameless", QStringLiteral("Please Enter the Code.   ")},
        {"A1", "", QStringLiteral("Please Enter the edition.   ")},
        {"A1", "north", QStringLiteral("The Same edition Already Exists.   ")},
        {"A1", "Weekly North", {}},  // a name of another product
        {"A2", "South ", QStringLiteral("The Same edition Already Exists.   ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool saved = addThrough(s, QString::fromLatin1(c.code), QString::fromLatin1(c.name));
        EXPECT_EQ(saved, c.said.isEmpty());
        if (!saved) {
            EXPECT_EQ(shown(), std::vector<QString>{c.said});
            EXPECT_EQ(s.state(), MasterFrame::State::New);
            s.CmCancel_Click();
        }
    }
    // A code that a route of another unit holds: the table's key refuses it, in its words.
    EXPECT_FALSE(addThrough(s, QStringLiteral("K1"), QStringLiteral("Kannur Road")));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(lastShown().contains(QStringLiteral("Duplicate"))) << lastShown().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT edition_name FROM circ_edition WHERE edition_code = 'K1'")),
              QStringLiteral("North"));
}

TEST_F(RouteTest, AnEditKeepsItsCodeAndRewritesItsOwnRow)
{
    frmSubEditionMaster s;
    s.GrEdition->setCurrentCell(rowOf(s.GrEdition, QStringLiteral("R2")), 1);
    s.CmEdit_Click();
    EXPECT_TRUE(s.TxCode->isReadOnly()) << "the key of the route being edited cannot change";
    EXPECT_EQ(s.UnitBeforeEdit, QStringLiteral("HQO"));

    s.TxName->setText(QStringLiteral("North"));
    s.CmNew_Click();
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("Edition Name Already Exists.   ")});
    EXPECT_EQ(s.state(), MasterFrame::State::Edit);

    testenv::prompter().clear();
    s.TxName->setText(QStringLiteral(""));
    s.CmNew_Click();
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("Please Enter the edition.   ")}) << "an edit needs a name too";

    // Its own name with blanks, then a name that a route of another unit or product holds.
    for (const char* name : {" South ", "Weekly North"}) {
        testenv::prompter().clear();
        s.CmEdit_Click();
        s.TxName->setText(QString::fromLatin1(name));
        s.CmNew_Click();
        EXPECT_TRUE(shown().empty()) << lastShown().toStdString();
    }
    // The row is rewritten in place; a route added behind the screen's back shows only
    // when the list is read again.
    addRoute(QStringLiteral("R0"), QStringLiteral("Behind"));
    const int r = rowOf(s.GrEdition, QStringLiteral("R2"));
    EXPECT_EQ(s.GrEdition->textMatrix(r, 2), QStringLiteral("Weekly North"));
    EXPECT_EQ(rowOf(s.GrEdition, QStringLiteral("R0")), -1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_edition WHERE edition_code = 'R2' AND "
                                   "edition_name = 'Weekly North' AND edition_product_code = 'DLY' AND modified_by = 7")),
              1);
}

TEST_F(RouteTest, TheOlderTwinNamesUnitsFromTheEditionTableUnderTheCurrentProduct)
{
    testenv::fixtureDb().exec(QStringLiteral("INSERT INTO editionmaster (edition_code, edition_name) VALUES ('HQO', 'City Edition')"));
    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("WKLY");
    {
        frmDropPoint s;
        EXPECT_EQ(s.objectName(), QStringLiteral("frmDropPoint"));
        EXPECT_EQ(column(s.Grid, 1), QStringList{QStringLiteral("W1")});
        EXPECT_EQ(s.Grid->textMatrix(1, 3), QStringLiteral("City Edition"));
        s.CmNew_Click();
        s.TxCode->setText(QStringLiteral("W2"));
        s.TxName->setText(QStringLiteral("Weekly South"));
        s.CmNew_Click();
        EXPECT_TRUE(shown().empty()) << lastShown().toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT edition_product_code FROM circ_edition WHERE edition_code = 'W2'")),
                  QStringLiteral("WKLY"));
        EXPECT_EQ(column(s.Grid, 1), (QStringList{QStringLiteral("W1"), QStringLiteral("W2")}));
    }
    testenv::fixtureDb().exec(QStringLiteral("DELETE FROM editionmaster"));
    frmDropPoint s;
    EXPECT_TRUE(column(s.Grid, 1).isEmpty()) << "a unit without an edition row lists nothing";
}

TEST_F(RouteTest, TheOlderRouteMasterLooksForAnEditedNameInEveryUnit)
{
    db().exec(QStringLiteral("INSERT INTO routemaster (unit_code, route_code, route_name) VALUES "
                             "('HQO', 'RT1', 'Market'), ('HQO', 'RT2', 'Harbour'), ('KNR', 'RT9', 'Fort')"));
    frmRouteMaster s;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Route Master"));
    EXPECT_EQ(s.Title->text(), QStringLiteral("Route  Master"));
    EXPECT_EQ(s.Grid->textMatrix(0, 2), QStringLiteral("Route Name"));
    EXPECT_EQ(column(s.Grid, 1), (QStringList{QStringLiteral("RT1"), QStringLiteral("RT2")}));

    // A name that a route of another unit holds cannot be given by an edit ...
    s.Grid->setCurrentCell(rowOf(s.Grid, QStringLiteral("RT2")), 1);
    s.CmEdit_Click();
    s.TxName->setText(QStringLiteral("Fort"));
    s.CmNew_Click();
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("Route Name Already Exists.   ")});
    EXPECT_EQ(value(QStringLiteral("SELECT route_name FROM routemaster WHERE route_code = 'RT2'")),
              QStringLiteral("Harbour"));
    s.CmCancel_Click();

    // ... while a new route of the unit may take it.
    testenv::prompter().clear();
    s.CmNew_Click();
    s.TxCode->setText(QStringLiteral("RT3"));
    s.TxName->setText(QStringLiteral("Fort"));
    s.CmNew_Click();
    EXPECT_TRUE(shown().empty()) << lastShown().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT unit_code FROM routemaster WHERE route_code = 'RT3'")), QStringLiteral("HQO"));
}

} // namespace
