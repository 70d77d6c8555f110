// The vehicle, dropping point and packer masters, where they depart from the frame:
// codes from the unit's series taken in the saving transaction (a code the unit
// already holds refused with the screen's own words), names that may repeat, the
// Malayalam names kept as typed and shown in the configured typeface, the unit and
// product scope of lists and edits, a new point placed at the end of its vehicle's
// run, a typed route that must be one of the unit's, the route carried on to the
// next point, and packers' names unique within the unit on add and over all units
// on edit.
#include <QFontInfo>
#include <memory>

#include "common/malayalam.h"
#include "masters/frmDroppingPointMaster.h"
#include "masters/frmPackerMaster.h"
#include "masters/frmVehicleMaster.h"
#include "platform/settings.h"
#include "tests/masters_network/network_fixture.h"

using common::MasterFrame;
using nettest::column;
using nettest::rowOf;

namespace {

// A name typed for a single-byte Malayalam typeface, and one typed in Unicode.
const QString kSingleByteName = QStringLiteral("tImSvSv");
// The name is written as UTF-8 byte escapes and decoded by fromUtf8, so it does not depend on the
// encoding the source is saved in. The tests compare it whole after a trip through box, table and
// list, so a lossy step anywhere would show.
const QString kUnicodeName = QString::fromUtf8("\xe0\xb4\x95\xe0\xb5\x8b\xe0\xb4\x9f\xe0\xb5\x8d\xe0\xb4\x9f\xe0\xb4\xaf\xe0\xb4\x82");

// Adds nothing to the common fixture: each test puts in its own vehicles and can count on the
// table holding only those.
class VehicleTest : public nettest::NetworkTest {};

// Saves two vehicles in a row, one for each way of typing the Malayalam name. The first takes
// HQOVH00001, the second HQOVH00002, and the unit's series is left at HQOVH00003.
TEST_F(VehicleTest, AVehicleTakesTheSeriesCodeAndKeepsItsMalayalamNameAsTyped)
{
    // Holds the name Van before the screen opens, so both saves below repeat a name already in the
    // list. Its code V9 is outside the series and cannot clash with the codes handed out.
    addVehicle(QStringLiteral("HQO"), QStringLiteral("V9"), QStringLiteral("Van"));
    frmVehicleMaster s;
    EXPECT_FALSE(s.description().escCloses);
    EXPECT_EQ(s.GrVehicle->colWidthTwips(6), 0) << "the Malayalam name is carried, not shown";
    s.CmNew_Click();
    EXPECT_TRUE(s.TxCode->isReadOnly());
    EXPECT_TRUE(s.TxCode->font().bold());
    // The code is on show as soon as New is pressed, before anything is saved.
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("HQOVH00001"));

    int n = 0;
    for (const QString& mal : {kSingleByteName, kUnicodeName}) {
        SCOPED_TRACE(mal.toStdString());
        testenv::prompter().clear();
        // One button both opens a new entry and saves it. The first pass uses the entry opened
        // above; pressing again there would save it with an empty name. The second pass has to
        // open its own.
        if (n++) s.CmNew_Click();
        s.TxName->setText(QStringLiteral("Van"));  // names may repeat
        s.TxMalVehicle->setText(mal);
        // The blanks on both sides are there to be trimmed: the stored number is expected as KL-07
        // 1234, with the inner blank kept.
        s.TxVehicleNumber->setText(QStringLiteral(" KL-07 1234 "));
        s.TxVehicleStartTime->setText(QStringLiteral("4.30 am"));
        s.TxVehicleType->setText(QStringLiteral("Tempo"));
        s.CmNew_Click();
        EXPECT_TRUE(shown().empty()) << lastShown().toStdString();
    }
    EXPECT_EQ(value(QStringLiteral("SELECT vehicle_mal_name FROM circ_vehiclemaster WHERE vehicle_code = 'HQOVH00001'")),
              kSingleByteName);
    EXPECT_EQ(value(QStringLiteral("SELECT vehicle_mal_name FROM circ_vehiclemaster WHERE vehicle_code = 'HQOVH00002'")),
              kUnicodeName);
    // The fields are joined into one string so that a single comparison covers the row. In MySQL
    // CONCAT gives NULL if one part is NULL, so a column left unwritten fails the check as well.
    // The last part is the id of the logged-in user, 7.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(unit_code, '|', vehicle_product_code, '|', vehicle_no, '|', "
                                   "vehicle_start_time, '|', vehicle_type, '|', created_by) FROM circ_vehiclemaster "
                                   "WHERE vehicle_code = 'HQOVH00002'")),
              QStringLiteral("HQO|DLY|KL-07 1234|4.30 am|Tempo|7"));
    // The series holds the next code to give out, so two saves move it from 00001 to 00003.
    EXPECT_EQ(series(QStringLiteral("VEH_HQO")), QStringLiteral("HQOVH00003"));
    const int r = rowOf(s.GrVehicle, QStringLiteral("HQOVH00002"));
    // An assertion rather than an expectation, because r is used as a row below: rowOf gives -1
    // for a code not in the list, and row 0 is the heading.
    ASSERT_GT(r, 0);
    EXPECT_EQ(s.GrVehicle->textMatrix(r, 6), kUnicodeName);

    // Edit brings the Malayalam name back from its hidden column.
    s.TxMalVehicle->clear();
    // The box was emptied first, so the text found after Edit can only have come from the chosen
    // row, not from the last save.
    s.GrVehicle->setCurrentCell(r, 1);
    s.CmEdit_Click();
    EXPECT_EQ(s.TxMalVehicle->text(), kUnicodeName);
}

// Vehicle codes are unique within the unit whatever the product, while the list shows the current
// product only. A clash can therefore come from a vehicle the user does not see.
TEST_F(VehicleTest, ACodeTheUnitAlreadyHoldsIsRefusedAndTheSeriesStays)
{
    // The series is behind the table (a code of another product of the unit).
    addVehicle(QStringLiteral("HQO"), QStringLiteral("HQOVH00001"), QStringLiteral("Vesper van"), QStringLiteral("VSP"));
    frmVehicleMaster s;
    EXPECT_TRUE(column(s.GrVehicle, 1).isEmpty()) << "another product's vehicle is not listed";
    // The series still stands at HQOVH00001, so New offers the very code that the VSP vehicle
    // holds.
    s.CmNew_Click();
    s.TxName->setText(QStringLiteral("Lorry"));
    s.CmNew_Click();
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("The Same Vehicle Code Already Exists.   ")});
    // The entry stays open after the refusal. The second half of the test relies on this: its next
    // press of the button saves again instead of starting a new entry.
    EXPECT_EQ(s.state(), MasterFrame::State::New);
    // The code is taken in the same transaction as the insert, so a refused save must leave both
    // the series and the table as they were.
    EXPECT_EQ(series(QStringLiteral("VEH_HQO")), QStringLiteral("HQOVH00001"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_vehiclemaster")), 1);

    // With an empty name the save asks for it first.
    testenv::prompter().clear();
    // Blanks alone count as no name. The code still clashes at this point, so getting the name
    // message shows that the name is checked before the code.
    s.TxName->setText(QStringLiteral("  "));
    s.CmNew_Click();
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("Please Enter the Vehicle Name.   ")});
}

// Both units have a vehicle coded V1. An update that looked for the code alone would rename the
// Kannur van too.
TEST_F(VehicleTest, AnEditChangesTheVehicleOfTheUnitAndProductAndRewritesItsRow)
{
    addVehicle(QStringLiteral("HQO"), QStringLiteral("V1"), QStringLiteral("Van"));
    addVehicle(QStringLiteral("KNR"), QStringLiteral("V1"), QStringLiteral("Kannur van"));
    frmVehicleMaster s;
    EXPECT_EQ(column(s.GrVehicle, 2), QStringList{QStringLiteral("Van")});
    // Row 1 is the first vehicle under the heading; Edit works on the row of the current cell, so
    // it must be set beforehand.
    s.GrVehicle->setCurrentCell(1, 1);
    s.CmEdit_Click();
    s.TxName->setText(QStringLiteral(" Big van "));
    s.TxVehicleType->setText(QStringLiteral("Lorry"));
    s.TxMalVehicle->setText(kSingleByteName);
    s.CmNew_Click();
    EXPECT_TRUE(shown().empty()) << lastShown().toStdString();
    // The unit alone is enough to find the row, as each unit has just one vehicle here. The name
    // is stored without the blanks typed around it.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(vehicle_name, '|', vehicle_type, '|', vehicle_mal_name, '|', "
                                   "modified_by) FROM circ_vehiclemaster WHERE unit_code = 'HQO'")),
              QStringLiteral("Big van|Lorry|") + kSingleByteName + QStringLiteral("|7"));
    EXPECT_EQ(value(QStringLiteral("SELECT vehicle_name FROM circ_vehiclemaster WHERE unit_code = 'KNR'")),
              QStringLiteral("Kannur van"));
    // The saved values must be in the list row as well, hidden column 6 included, because the next
    // Edit fills the Malayalam box from there.
    EXPECT_EQ(s.GrVehicle->textMatrix(1, 2), QStringLiteral("Big van"));
    EXPECT_EQ(s.GrVehicle->textMatrix(1, 5), QStringLiteral("Lorry"));
    EXPECT_EQ(s.GrVehicle->textMatrix(1, 6), kSingleByteName);
}

// Checks the typeface used when nothing is set, then a typeface and size from the settings, on two
// different screens that share them.
TEST_F(VehicleTest, TheMalayalamTypefaceIsASetting)
{
    frmVehicleMaster s;
    EXPECT_EQ(s.TxMalVehicle->font().family(), QStringLiteral("Rachana"));
    EXPECT_DOUBLE_EQ(s.TxMalVehicle->font().pointSizeF(), 9.75);
    // A QFont's family is only the name asked for; QFontInfo tells which font was really matched.
    // This fails where Rachana cannot be found and another font takes its place.
    EXPECT_EQ(QFontInfo(common::MalayalamFont()).family(), QStringLiteral("Rachana")) << "installed with the program";

    plat::Settings::Set(QStringLiteral("Fonts"), QStringLiteral("Malayalam"), QStringLiteral("Thoolika"));
    plat::Settings::Set(QStringLiteral("Fonts"), QStringLiteral("MalayalamSize"), QStringLiteral("12"));
    // The screen is built after the settings are changed, so its box is made with the new
    // typeface.
    frmDroppingPointMaster d;
    // The font is copied out so that both settings can be emptied before the checks, which keeps
    // this test's typeface from reaching later ones.
    const QFont f = d.TxMalayalamDropPoint->font();
    plat::Settings::Set(QStringLiteral("Fonts"), QStringLiteral("Malayalam"), QString());
    plat::Settings::Set(QStringLiteral("Fonts"), QStringLiteral("MalayalamSize"), QString());
    EXPECT_EQ(f.family(), QStringLiteral("Thoolika"));
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 12.0);
}

// ---------------------------------------------------------------- dropping points

class PointTest : public nettest::NetworkTest {
protected:
    // The base set-up runs first because the add helpers work on what it prepares. Both vehicles
    // and route R1 belong to the current unit, while K1 belongs to KNR and serves as the route
    // that must be refused.
    void SetUp() override
    {
        NetworkTest::SetUp();
        addVehicle(QStringLiteral("HQO"), QStringLiteral("V1"), QStringLiteral("North van"));
        addVehicle(QStringLiteral("HQO"), QStringLiteral("V2"), QStringLiteral("South van"));
        addRoute(QStringLiteral("R1"), QStringLiteral("North"));
        addRoute(QStringLiteral("K1"), QStringLiteral("Kannur road"), QStringLiteral("KNR"));
    }
    // Stands in for a choice in the picker: the row of code and name is handed straight to the
    // vehicle lookup, with no window opened. The name is whatever the test passes.
    void pickVehicle(frmDroppingPointMaster& s, const QString& code, const QString& name)
    {
        s.Vehicle->take(PickedRow{{code, name}});
    }
    // Saves a new point on a vehicle; true when nothing was said.
    bool addPointThrough(frmDroppingPointMaster& s, const QString& name, const QString& vehicle)
    {
        // Earlier messages are dropped first, so the result speaks for this save alone. A message
        // from New itself counts as well as one from the save.
        testenv::prompter().clear();
        s.CmNew_Click();
        s.TxName->setText(name);
        if (!vehicle.isEmpty()) pickVehicle(s, vehicle, vehicle + QStringLiteral(" name"));
        s.CmNew_Click();
        return shown().empty();
    }
    // FLOOR makes the place comparable as plain text whatever decimals the column has. It compares
    // the whole part only: 3 and 3.5 both read as 3.
    QString priorityOf(const QString& code) const
    {
        return value(QStringLiteral("SELECT FLOOR(drop_priority) FROM circ_droppingpoint WHERE drop_code = ?"), {code});
    }
};

// A new point is placed after the highest place among the points of the same unit, product and
// vehicle. On V1 the highest is 2.5, so School gets 3 and Bridge, saved later, gets 4; V2 has no
// points, so Temple gets 1.
TEST_F(PointTest, ANewPointGoesToTheEndOfItsVehiclesRun)
{
    addPoint(QStringLiteral("P1"), QStringLiteral("Market"), QStringLiteral("V1"), QStringLiteral("1"));
    addPoint(QStringLiteral("P2"), QStringLiteral("Church"), QStringLiteral("V1"), QStringLiteral("2.5"));
    // Another product's and another unit's points on a vehicle of that code do not count.
    addPoint(QStringLiteral("P3"), QStringLiteral("Far"), QStringLiteral("V1"), QStringLiteral("40"), QStringLiteral("HQO"),
             QStringLiteral("VSP"));
    // If either the product or the unit were left out of the search, School would land beyond 40
    // or 50 instead of at 3.
    addPoint(QStringLiteral("P4"), QStringLiteral("Farther"), QStringLiteral("V1"), QStringLiteral("50"),
             QStringLiteral("KNR"));
    frmDroppingPointMaster s;
    ASSERT_TRUE(addPointThrough(s, QStringLiteral("School"), QStringLiteral("V1"))) << lastShown().toStdString();
    ASSERT_TRUE(addPointThrough(s, QStringLiteral("Temple"), QStringLiteral("V2"))) << lastShown().toStdString();
    ASSERT_TRUE(addPointThrough(s, QStringLiteral("Bridge"), QStringLiteral("V1"))) << lastShown().toStdString();
    EXPECT_EQ(priorityOf(QStringLiteral("HQODP00001")), QStringLiteral("3"));
    EXPECT_EQ(priorityOf(QStringLiteral("HQODP00002")), QStringLiteral("1")) << "a vehicle's first point";
    EXPECT_EQ(priorityOf(QStringLiteral("HQODP00003")), QStringLiteral("4"));
    // Point codes come from the series named ROUTE_HQO. Three saves move it from 00001 to 00004.
    EXPECT_EQ(series(QStringLiteral("ROUTE_HQO")), QStringLiteral("HQODP00004"));
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(unit_code, '|', drop_product_code, '|', drop_vehicle, '|', created_by) "
                                   "FROM circ_droppingpoint WHERE drop_code = 'HQODP00003'")),
              QStringLiteral("HQO|DLY|V1|7"));
    // The list: every vehicle's points of the unit and product, by their place.
    EXPECT_EQ(column(s.GrDropPoint, 2),
              (QStringList{QStringLiteral("Temple"), QStringLiteral("Market"), QStringLiteral("Church"),
                           QStringLiteral("School"), QStringLiteral("Bridge")}));
    // Temple and Market both stand at place 1, so the list mixes the vehicles rather than grouping
    // them. The vehicle's name here is the one in the vehicle master, not the "V2 name" that the
    // helper put in the box.
    EXPECT_EQ(s.GrDropPoint->textMatrix(1, 4), QStringLiteral("South van"));
}

// Each refused case breaks one rule and leaves the others satisfied, so the message and the focus
// can be tied to that rule. The last two cases must save.
TEST_F(PointTest, ASaveNeedsCodeNameVehicleAndAKnownRoute)
{
    frmDroppingPointMaster s;
    struct Case {
        const char* what;
        bool noSeries;
        const char* name;
        const char* vehicle;
        const char* route;
        QString said;
        // The object name of the box that should have the focus after a refusal; it is not looked
        // at when the save goes through.
        const char* focus;
    } cases[] = {
        {"no series", true, "Market", "V1", "", QStringLiteral("Please Dropping Point Code.   "), "TxCode"},
        {"no name", false, " ", "V1", "", QStringLiteral("Please Enter the Dropping Point.   "), "TxName"},
        {"no vehicle", false, "Market", "", "", QStringLiteral("Please Enter the Vehicle Code.   "), "TxVehicle"},
        {"another unit's route", false, "Market", "V1", "K1",
         QStringLiteral("The Route Code does not exist in the Route Master.   "), "TxRouteCode"},
        {"a typed route of the unit", false, "Market", "V1", "r1", {}, ""},
        {"no route", false, "Church", "V2", "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept so that the series can be put back after the case that deletes it; the later saves
        // and the last check of the series depend on its value.
        const QString next = series(QStringLiteral("ROUTE_HQO"));
        if (c.noSeries) testenv::fixtureDb().exec(QStringLiteral("DELETE FROM numbersetup WHERE no_id = 'ROUTE_HQO'"));
        testenv::prompter().clear();
        s.show();
        s.CmNew_Click();
        s.TxName->setText(QString::fromLatin1(c.name));
        // Tests the first character: an empty string leaves the vehicle box as New cleared it.
        if (*c.vehicle) pickVehicle(s, QString::fromLatin1(c.vehicle), QStringLiteral("van"));
        // The code is put straight in the box without a lookup, so the save itself has to check it
        // against the unit's routes.
        s.TxRouteCode->setText(QString::fromLatin1(c.route));
        // Cleared a second time so that anything said by New, which has no code to offer when the
        // series is gone, is not taken for a message of the save.
        testenv::prompter().clear();
        s.CmNew_Click();
        // Restored before the checks, so the following cases find a series again even if one of
        // the expectations fails.
        if (c.noSeries) setSeries(QStringLiteral("ROUTE_HQO"), next);
        if (c.said.isEmpty()) {
            EXPECT_TRUE(shown().empty()) << lastShown().toStdString();
        } else {
            EXPECT_EQ(shown(), std::vector<QString>{c.said});
            // focusWidget may be null, and an empty name is compared in that case, so the check
            // fails instead of crashing.
            EXPECT_EQ(s.focusWidget() ? s.focusWidget()->objectName() : QString(),
                      QString::fromLatin1(c.focus));
            EXPECT_EQ(s.state(), MasterFrame::State::New);
            // Without this the entry would stay open, and the next case's first press of the
            // button would save it rather than start a new one.
            s.CmCancel_Click();
        }
    }
    // The route is found without regard to case but stored as typed, r1 and not R1. COALESCE
    // matters because a NULL route would make the whole CONCAT NULL, and GROUP_CONCAT would
    // silently leave that point out.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(drop_name, ':', COALESCE(drop_route, '')) ORDER BY "
                                   "drop_code) FROM circ_droppingpoint")),
              QStringLiteral("Market:r1,Church:"));
    // Two of the six cases save, so the series moves from 00001 to 00003.
    EXPECT_EQ(series(QStringLiteral("ROUTE_HQO")), QStringLiteral("HQODP00003")) << "refused saves leave the series";
}

// Follows a route through three steps: looked up from typed text, picked and saved with a point,
// then carried into the next entry and through Cancel, while name and vehicle start empty.
TEST_F(PointTest, TheRouteIsCarriedOnAndATypedRouteShowsItsName)
{
    frmDroppingPointMaster s;
    s.CmNew_Click();
    nettest::typeInto(s.TxRouteCode, QStringLiteral("r1"));
    // The lookup returns true when it finds the code and fills in the name, here matching the
    // typed r1 to R1.
    EXPECT_TRUE(s.Route->lookUp());
    EXPECT_EQ(s.TxRouteName->text(), QStringLiteral("North")) << "a route of the unit, typed";
    s.TxRouteCode->clear();
    nettest::typeInto(s.TxRouteCode, QStringLiteral("K1"));
    // K1 does exist, but only for KNR, so the lookup has to search within the current unit.
    EXPECT_FALSE(s.Route->lookUp());
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("The Route Code does not exist in the Route Master.   ")})
        << "another unit's route";
    // The name North found for r1 must not be left standing beside a code that was refused.
    EXPECT_TRUE(s.TxRouteName->text().isEmpty());
    testenv::prompter().clear();
    // Picking R1 replaces the refused K1; with K1 still in the box the save would be turned down.
    s.Route->take(PickedRow{{QStringLiteral("R1"), QStringLiteral("North")}});
    s.TxName->setText(QStringLiteral("Market"));
    pickVehicle(s, QStringLiteral("V1"), QStringLiteral("North van"));
    s.CmNew_Click();
    ASSERT_TRUE(shown().empty()) << lastShown().toStdString();
    EXPECT_EQ(s.GrDropPoint->textMatrix(1, 8), QStringLiteral("R1"));
    EXPECT_EQ(s.GrDropPoint->textMatrix(1, 9), QStringLiteral("North"));

    s.CmNew_Click();
    EXPECT_TRUE(s.TxName->text().isEmpty() && s.TxVehicle->text().isEmpty() && s.TxVehicleName->text().isEmpty());
    EXPECT_EQ(s.TxRouteCode->text(), QStringLiteral("R1")) << "the next point starts on the same route";
    EXPECT_EQ(s.TxRouteName->text(), QStringLiteral("North"));
    s.CmCancel_Click();
    EXPECT_EQ(s.TxRouteCode->text(), QStringLiteral("R1"));

    // F1 where the unit and product have no vehicles: nothing opens, both boxes empty.
    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("VSP");
    // The product changes while the screen is open, and the set-up gave VSP no vehicles, so the
    // picker must go by the product at the moment it opens.
    s.CmNew_Click();
    // Fills both boxes first; otherwise finding them empty afterwards would prove nothing.
    pickVehicle(s, QStringLiteral("V1"), QStringLiteral("North van"));
    s.Vehicle->openPicker();
    EXPECT_TRUE(s.TxVehicle->text().isEmpty() && s.TxVehicleName->text().isEmpty());
}

// Covers the join of points to vehicles from both sides: a vehicle code that two units share, and
// one that only the other unit has.
TEST_F(PointTest, TheListJoinsTheVehicleWithinTheUnitAndAnEditKeepsThePlace)
{
    // With this second V1, a join on the vehicle code alone would list P1 twice.
    addVehicle(QStringLiteral("KNR"), QStringLiteral("V1"), QStringLiteral("Kannur van"));
    addVehicle(QStringLiteral("KNR"), QStringLiteral("V7"), QStringLiteral("Kannur lorry"));
    addPoint(QStringLiteral("P1"), QStringLiteral("Market"), QStringLiteral("V1"), QStringLiteral("1"),
             QStringLiteral("HQO"), QStringLiteral("DLY"), QStringLiteral("R1"));
    // P2 belongs to HQO but its vehicle V7 exists only in KNR. The join finds no match for it, so
    // it drops out of the list although it is in the table.
    addPoint(QStringLiteral("P2"), QStringLiteral("Lost"), QStringLiteral("V7"), QStringLiteral("2"));
    frmDroppingPointMaster s;
    EXPECT_EQ(column(s.GrDropPoint, 1), QStringList{QStringLiteral("P1")})
        << "listed once, with its own unit's vehicle; a point on another unit's vehicle is not";
    EXPECT_EQ(s.GrDropPoint->textMatrix(1, 4), QStringLiteral("North van"));

    s.GrDropPoint->setCurrentCell(1, 1);
    s.CmEdit_Click();
    EXPECT_EQ(s.TxVehicle->text(), QStringLiteral("V1"));
    EXPECT_EQ(s.TxVehicleName->text(), QStringLiteral("North van"));
    // The point was added with the route's code only, so the name shown here has been looked up
    // from the route table.
    EXPECT_EQ(s.TxRouteName->text(), QStringLiteral("North"));
    s.TxName->setText(QStringLiteral(" Fish market "));
    s.TxMalayalamDropPoint->setText(kUnicodeName);
    pickVehicle(s, QStringLiteral("V2"), QStringLiteral("South van"));
    s.CmNew_Click();
    ASSERT_TRUE(shown().empty()) << lastShown().toStdString();
    // P1 was added at place 1 on V1 and still has place 1 after its move to V2. The name is stored
    // trimmed.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(drop_name, '|', drop_vehicle, '|', drop_mal_drop_point, '|', "
                                   "FLOOR(drop_priority), '|', modified_by) FROM circ_droppingpoint "
                                   "WHERE drop_code = 'P1'")),
              QStringLiteral("Fish market|V2|") + kUnicodeName + QStringLiteral("|1|7"));
    EXPECT_EQ(s.GrDropPoint->textMatrix(1, 2), QStringLiteral("Fish market"));
    EXPECT_EQ(s.GrDropPoint->textMatrix(1, 4), QStringLiteral("South van"));
    // Columns 6 and 7 hold the vehicle code and the Malayalam name; they must change together with
    // the visible name and vehicle, or the row would describe two different points.
    EXPECT_EQ(s.GrDropPoint->textMatrix(1, 6), QStringLiteral("V2"));
    EXPECT_EQ(s.GrDropPoint->textMatrix(1, 7), kUnicodeName);
}

// ---------------------------------------------------------------- packers

class PackerTest : public nettest::NetworkTest {};

// The rule differs by action: an add compares the name with the packers of its own unit, an edit
// with those of all units except the packer being edited. Joseph of KNR is therefore refused for
// an edit and accepted for an add.
TEST_F(PackerTest, NamesAreUniqueInTheUnitOnAddAndOverAllUnitsOnEdit)
{
    // Written straight into the table with codes outside the series, so the first packer added
    // through the screen still gets HQOPK00001.
    db().exec(QStringLiteral("INSERT INTO packermaster (unit_code, packer_code, packer_name) VALUES "
                             "('HQO', 'PK1', 'Ravi'), ('HQO', 'PK2', 'Mani'), ('KNR', 'PK9', 'Joseph')"));
    frmPackerMaster s;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Packer Master"));
    EXPECT_EQ(s.Grid->textMatrix(0, 2), QStringLiteral("packer Name"));
    EXPECT_EQ(column(s.GrPacker, 1), (QStringList{QStringLiteral("PK1"), QStringLiteral("PK2")}));

    // The cases run in order on one screen. Adding Joseph comes last because it would otherwise
    // give the unit its own Joseph and change what the edit case tests.
    struct Case {
        bool edit;
        const char* name;
        QString said;
    } cases[] = {
        {false, "", QStringLiteral("Please Enter the packer name.   ")},
        {false, " ravi ", QStringLiteral("The Same packer Already Exists.   ")},
        {true, "Joseph", QStringLiteral("packer Name Already Exists.   ")},  // another unit's packer
        {true, "Ravi", QStringLiteral("packer Name Already Exists.   ")},
        {true, " Mani ", {}},   // its own name
        {false, "Joseph", {}},  // another unit's name is free for an add
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::prompter().clear();
        if (c.edit) {
            // Each edit works on PK2, whose name is Mani. That makes Ravi the name of another
            // packer in the same unit, and " Mani " its own name once trimmed.
            s.GrPacker->setCurrentCell(rowOf(s.GrPacker, QStringLiteral("PK2")), 1);
            s.CmEdit_Click();
        } else {
            s.CmNew_Click();
        }
        // Blanks and case do not make a name different: " ravi " is refused because PK1 is Ravi.
        s.TxName->setText(QString::fromLatin1(c.name));
        s.CmNew_Click();
        if (c.said.isEmpty()) {
            EXPECT_TRUE(shown().empty()) << lastShown().toStdString();
        } else {
            EXPECT_EQ(shown(), std::vector<QString>{c.said});
            // Closes the refused entry, so that the next case can begin with New or Edit instead
            // of saving this one again.
            s.CmCancel_Click();
        }
    }
    // The one successful add has the first code of the series, so the two adds refused before it
    // used up no number.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(unit_code, '|', packer_name, '|', created_by) FROM packermaster "
                                   "WHERE packer_code = 'HQOPK00001'")),
              QStringLiteral("HQO|Joseph|7"));
    EXPECT_EQ(series(QStringLiteral("PKR_HQO")), QStringLiteral("HQOPK00002"));
}

} // namespace
