// The masters whose rows belong to a parent chosen through the picker (thaluk,
// caste, area, assistant manager, panchayath): the parent required and taken only
// from the picker, a name unique within its parent on add and tested on edit only
// when the row moves, the grid row rewritten in place after an edit, Enter passing
// the parent's name by, Esc ignored, and which parents each picker offers.
#include <QPointer>
#include <functional>
#include <memory>

#include "masters/frmArea.h"
#include "masters/frmAsstManagerMaster.h"
#include "masters/frmCaste.h"
#include "masters/frmPanchayath.h"
#include "masters/frmThaluk.h"
#include "masters/master_layout.h"
#include "tests/masters_geo/geo_fixture.h"

using common::MasterFrame;
using geo::rowOf;
using masters::ParentMaster;

namespace {

// Checks the masters whose rows hang on a parent, four of them through one table of expectations
// and the panchayath screen on its own. A test fills the tables by SQL, opens a screen, sets its
// boxes, hands picks to its code boxes and calls its button handlers, then compares prompts,
// focus, state, grid rows and stored rows. CmNew_Click opens an entry from View and saves the one
// that is open, so its calls come in pairs around the filling of the boxes. Prompts pile up until
// the prompter is cleared, so the expected lists depend on the order of the refusals before them.
class ParentMasters : public geo::GeoTest {
protected:
    /// A pick, as the picker hands it to the code box.
    void pick(common::CodeBox* p, const QString& code, const QString& name) { p->take(PickedRow{{code, name}}); }
    /// The rows a picker offers: "code name" each.
    QStringList offered(const common::CodeBox* p)
    {
        QStringList out;
        // The query is asked for at each call, so it follows what the screen holds at that moment:
        // the thaluk picker gives another list once a district is picked.
        const PickerQuery q = p->description().picker.query();
        // The rows keep the order of the query, so comparing the list checks the sort as well as
        // the filter.
        for (const plat::Row& r : db().query(q.sql, q.binds)) out << r.text(0) + u' ' + r.text(1);
        return out;
    }
    // Three units exist but only two are granted, so a list that followed the unit table instead
    // of the user's access would show Trivandrum.
    void units()
    {
        // Only the first element names std::pair; the list takes its type from it, two const char
        // pointers, and the plain braces after it convert to that type.
        for (const auto& [code, name] : {std::pair{"HQO", "Head Office"}, {"KTM", "Kottayam"}, {"TVM", "Trivandrum"}})
            put(QStringLiteral("unitmaster"), {"unit_code", "unit_name"}, {code, name});
        // User 7 may work in the head office and Kottayam only.
        for (const char* u : {"HQO", "KTM"}) testenv::fixtureDb().exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (7, ?)"), {QString::fromLatin1(u)});
    }
};

// One screen's expectations: how to build it, the table behind it, its texts, its prompts and two
// parents to file rows under. The entries in members() are filled by position, so a field added or
// moved here has to be added or moved in each of them.
struct Member {
    const char* name;
    // Hands out a bare new screen that the caller must delete; one test does so by hand, the other
    // through a unique_ptr.
    std::function<ParentMaster*()> make;
    // These go into the SQL text through arg(), since a table or column name cannot be bound, and
    // so must be plain identifiers.
    QString table, codeColumn, nameColumn, parentColumn;
    QString caption, title, gridName, nameHeading, parentHeading;
    // Prompts are compared whole, so the three trailing spaces and the uneven capitals are part of
    // the value. sameExists answers an add, movedExists a change of parent during an edit.
    QString emptyName, missingParent, sameExists, movedExists;
    // Two parents, their codes and names; the first is the one the grid lists.
    QString p1, p1Name, p2, p2Name;
    // Inserts the two parent rows; run once the tables are empty and before the screen is built.
    std::function<void(geo::GeoTest&)> parents;
};

// Built on the first call and shared by reference after that. The panchayath screen has two
// pickers and six grid columns, so it has a test of its own instead of an entry here.
const std::vector<Member>& members()
{
    static const std::vector<Member> all = {
        {"thaluk", [] { return new frmThaluk; }, "thalukmaster", "thaluk_code", "thaluk_name", "thaluk_district_code",
         "Thaluk Master", "Thaluk", "GrThaluk", "Thaluk", "District", "Please Enter the Thaluk.   ",
         "Please Select the District.   ", "The Same Thaluk Already Exists.   ",
         "A Thaluk of this Name Already Exists in the District.   ", "D1", "Alappuzha", "D2", "Ernakulam",
         [](geo::GeoTest&) {
             plat::Db::shared().exec(QStringLiteral("INSERT INTO districtmaster (district_code, district_name) VALUES "
                                                    "('D1', 'Alappuzha'), ('D2', 'Ernakulam')"));
         }},
        {"caste", [] { return new frmCaste; }, "castemaster", "caste_code", "caste_name", "caste_religion_code",
         "Caste Master", "Caste", "GrCaste", "Caste", "Religion", "Please Enter the Caste.   ",
         "Please Select the Religion.   ", "The Same Caste Already Exists.   ",
         "A Caste of this Name Already Exists in the Religion.   ", "R1", "Hindu", "R2", "Christian",
         [](geo::GeoTest&) {
             plat::Db::shared().exec(QStringLiteral("INSERT INTO religionmaster (religion_code, religion_name) VALUES "
                                                    "('R1', 'Hindu'), ('R2', 'Christian')"));
         }},
        {"area", [] { return new frmArea; }, "areamaster", "area_code", "area_name", "area_bureau_code", "Area Master",
         "Area Master", "GrArea", "Area", "Bureau", "Please Enter the Area.   ", "Please Select the Bureau.   ",
         "The Same Area Already Exists.   ", "An Area of this Name Already Exists in the Bureau.   ", "B1", "Kollam",
         "B2", "Punalur",
         [](geo::GeoTest&) {
             // Both bureaus are filed under HQO, the current unit in these tests; a bureau of
             // another unit is not among those the area picker offers.
             plat::Db::shared().exec(QStringLiteral("INSERT INTO bureaumaster (unit_code, bureau_code, bureau_name) VALUES "
                                                    "('HQO', 'B1', 'Kollam'), ('HQO', 'B2', 'Punalur')"));
         }},
        {"assistant manager", [] { return new frmAsstManagerMaster; }, "circ_asstmanager", "mgr_code", "mgr_name",
         "mgr_edition", "Assistant Manager Master", "Assistant Manager Master", "GrEdition", "Sub Edition Name",
         "Edition Name", "Please Enter the Manager Name.   ", "Please enter the unit code.   ",
         "The Same manager Already Exists.   ", "Manager Already Exists.   ", "HQO", "Head Office", "KTM", "Kottayam",
         [](geo::GeoTest&) {
             // HQO has to come first here: the manager grid lists the managers of the current
             // edition, so a first parent of KTM would not meet the rule that p1 is the one
             // listed.
             plat::Db::shared().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name) VALUES "
                                                    "('HQO', 'Head Office'), ('KTM', 'Kottayam')"));
         }},
    };
    return all;
}

} // namespace

// Nothing is saved or picked in this test, so no parent rows are set up for it.
TEST_F(ParentMasters, EachScreenHasItsTextsEnterWalkAndIgnoresEsc)
{
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        // QPointer turns null when the screen is destroyed, which lets the Esc check at the end of
        // the loop ask whether it is still there; a plain pointer would dangle.
        QPointer<ParentMaster> s(m.make());
        s->show();
        // Qt gives the keyboard focus to widgets of an active window, so the screen is shown and
        // activated before the Enter walk.
        s->activateWindow();
        EXPECT_EQ(s->windowTitle(), m.caption);
        EXPECT_EQ(s->Title->text(), m.title);
        EXPECT_EQ(s->Grid->objectName(), m.gridName);
        // Row 0 holds the headings. The record's columns run from 1: code, name, parent's name,
        // parent's code.
        EXPECT_EQ(s->Grid->textMatrix(0, 2), m.nameHeading);
        EXPECT_EQ(s->Grid->textMatrix(0, 3), m.parentHeading);
        EXPECT_EQ(s->Grid->colWidthTwips(4), 0) << "the parent's code is held hidden";
        geo::expectControlsInside(s.data());

        s->CmNew_Click();
        EXPECT_TRUE(s->ParentCode->isReadOnly() && s->ParentName->isReadOnly()) << "a parent comes from the picker only";
        // Enter: code, name, the parent's code, New/Save; the parent's name is passed by.
        std::vector<QWidget*> walk{s->TxCode};
        s->TxCode->setFocus();
        for (int i = 0; i < 3; ++i) {
            // The key goes to whatever holds the focus now, so the loop follows the screen's own
            // order; three presses after the first box give the four stops compared below.
            geo::key(s->focusWidget(), Qt::Key_Return);
            walk.push_back(s->focusWidget());
        }
        // Were the parent's name a stop, it would stand fourth, in the place of CmNew.
        EXPECT_EQ(walk, (std::vector<QWidget*>{s->TxCode, s->TxName, s->ParentCode, s->CmNew}));

        geo::key(s->TxName, Qt::Key_Escape);
        // The plain masters close on this same key followed by settle(), so a pointer still set
        // after it means that Esc was passed over.
        geo::settle();
        EXPECT_FALSE(s.isNull()) << "Esc does nothing here";
        // The screen outlives the Esc, so it is deleted by hand before the next one is built; had
        // it closed after all, this would delete null, which does nothing.
        delete s.data();
    }
}

// Three rows tell the story for each screen: C1 North and C3 South under the first parent, C2
// North under the second. C3 is then renamed to North where it stands, refused when moved beside
// C2, and at last saved there as East.
TEST_F(ParentMasters, ANameIsUniqueWithinItsParentAndTestedOnEditOnlyWhenMoved)
{
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        // One test body serves four screens, so tables and prompts are emptied at the top of each
        // pass; the comparisons below are exact and a leftover prompt would break them.
        testenv::emptyAllTables();
        testenv::prompter().clear();
        m.parents(*this);
        std::unique_ptr<ParentMaster> s(m.make());
        s->show();
        s->activateWindow();
        // The first click opens an entry, the second tries to save it. A refused save leaves the
        // entry open with its boxes filled, so the caller can mend one box and click again.
        auto saveNew = [&](const QString& code, const QString& name, const QString& parent, const QString& parentName) {
            s->CmNew_Click();
            s->TxCode->setText(code);
            s->TxName->setText(name);
            // An empty parent stands for no pick at all, which is how the missing parent is
            // brought about.
            if (!parent.isEmpty()) pick(s->ParentPick, parent, parentName);
            s->CmNew_Click();
        };

        // Name and parent are both missing, but only the name is asked for: the tests run in order
        // and stop at the first failure. The parent's turn comes once a name is there.
        saveNew(QStringLiteral("C1"), QString(), QString(), QString());
        // The blanks are trimmed on saving; the stored row is looked up as 'North' below.
        s->TxName->setText(QStringLiteral(" North "));
        s->CmNew_Click();
        // A refusal puts the focus on the box to be mended, here the parent's code and for a taken
        // name the name box.
        EXPECT_EQ(s->focusWidget(), s->ParentCode);
        EXPECT_EQ(shown(), (std::vector<QString>{m.emptyName, m.missingParent}));
        pick(s->ParentPick, m.p1, m.p1Name);
        EXPECT_EQ(s->ParentName->text(), m.p1Name) << "the name follows its code";
        s->CmNew_Click();
        EXPECT_EQ(s->state(), MasterFrame::State::View);
        // Table and column names fill %1 to %4, while the parent's code is bound to the question
        // mark.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'C1' AND %3 = 'North' AND %4 = ?")
                            .arg(m.table, m.codeColumn, m.nameColumn, m.parentColumn),
                        {m.p1}),
                  1);
        const int c1Row = rowOf(s->Grid, QStringLiteral("C1"));
        // A listed row lies below the heading, so its number is above 0. The assertion ends the
        // test here, as the cells read next would otherwise belong to no record.
        ASSERT_GT(c1Row, 0);
        EXPECT_EQ(geo::gridRow(s->Grid, c1Row, 4), (QStringList{"C1", "North", m.p1Name, m.p1}));

        testenv::prompter().clear();
        // The code is new, but C1 already has this name under this parent, so the refusal comes
        // from the name.
        saveNew(QStringLiteral("C2"), QStringLiteral("North"), m.p1, m.p1Name);
        EXPECT_EQ(shown(), std::vector<QString>{m.sameExists});
        EXPECT_EQ(s->focusWidget(), s->TxName);
        pick(s->ParentPick, m.p2, m.p2Name);
        s->CmNew_Click();  // the same name under the other parent
        saveNew(QStringLiteral("C3"), QStringLiteral("South"), m.p1, m.p1Name);
        // The list still holds only the refusal of C2, so neither of the two saves since then
        // raised a prompt.
        EXPECT_EQ(shown(), std::vector<QString>{m.sameExists});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.table)), 3);

        // A rename within the parent is not tested; the row is rewritten in place.
        const int c3Row = rowOf(s->Grid, QStringLiteral("C3"));
        s->Grid->setCurrentCell(c3Row, 1);
        s->CmEdit_Click();
        // C1 is already North under this parent, so the save leaves two rows of one name there;
        // the list of prompts not growing shows that the name was not tested.
        s->TxName->setText(QStringLiteral("North"));
        s->CmNew_Click();
        EXPECT_EQ(shown(), std::vector<QString>{m.sameExists});
        EXPECT_EQ(s->state(), MasterFrame::State::View);
        EXPECT_EQ(rowOf(s->Grid, QStringLiteral("C3")), c3Row);
        EXPECT_EQ(geo::gridRow(s->Grid, c3Row, 4), (QStringList{"C3", "North", m.p1Name, m.p1}));

        // A move into a parent that holds the name is refused; into one that does not, saved.
        s->CmEdit_Click();
        // The name is not touched in this edit, but C3 has been called North since the last one
        // and C2 holds North under the second parent, so the move alone makes the clash.
        pick(s->ParentPick, m.p2, m.p2Name);
        s->CmNew_Click();
        EXPECT_EQ(shown(), (std::vector<QString>{m.sameExists, m.movedExists}));
        EXPECT_EQ(s->state(), MasterFrame::State::Edit);
        s->TxName->setText(QStringLiteral("East"));
        s->CmNew_Click();
        EXPECT_EQ(s->state(), MasterFrame::State::View);
        // The row keeps its place after the move. On the manager screen this holds even though KTM
        // is an edition whose managers the grid does not list when it loads.
        EXPECT_EQ(geo::gridRow(s->Grid, c3Row, 4), (QStringList{"C3", "East", m.p2Name, m.p2}));
        // The user's number is part of the condition, so an update that did not record who made it
        // would count 0.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'C3' AND %3 = 'East' AND %4 = ? AND modified_by = 7")
                            .arg(m.table, m.codeColumn, m.nameColumn, m.parentColumn),
                        {m.p2}),
                  1);
    }
}

TEST_F(ParentMasters, APickerThatListsNothingEmptiesBothBoxes)
{
    // F1 pressed in the code box: with no parent rows no picker is shown.
    frmCaste s;
    s.CmNew_Click();
    // Read-only bars typing, not setText, so the boxes can be given a code and name that no pick
    // produced and no religion row backs.
    s.TxReligionCode->setText(QStringLiteral("R9"));
    s.TxReligionName->setText(QStringLiteral("Stale"));
    geo::key(s.TxReligionCode, Qt::Key_F1);
    EXPECT_TRUE(s.TxReligionCode->text().isEmpty());
    EXPECT_TRUE(s.TxReligionName->text().isEmpty());
}

// Rows go in out of name order and partly under another unit. Punalur is expected before Quilon
// although its code B2 comes after B1, which tells a sort by name from a sort by code; Pala is
// left out as a bureau of KTM.
TEST_F(ParentMasters, PickersOfferTheCurrentUnitsParentsOrTheUsersUnits)
{
    units();
    put(QStringLiteral("districtmaster"), {"district_code", "district_name"}, {"D2", "Ernakulam"});
    put(QStringLiteral("districtmaster"), {"district_code", "district_name"}, {"D1", "Alappuzha"});
    put(QStringLiteral("bureaumaster"), {"unit_code", "bureau_code", "bureau_name"}, {"HQO", "B2", "Punalur"});
    put(QStringLiteral("bureaumaster"), {"unit_code", "bureau_code", "bureau_name"}, {"HQO", "B1", "Quilon"});
    put(QStringLiteral("bureaumaster"), {"unit_code", "bureau_code", "bureau_name"}, {"KTM", "B3", "Pala"});
    put(QStringLiteral("thalukmaster"), {"unit_code", "thaluk_code", "thaluk_name", "thaluk_district_code"}, {"HQO", "T1", "Cherthala", "D1"});
    put(QStringLiteral("thalukmaster"), {"unit_code", "thaluk_code", "thaluk_name", "thaluk_district_code"}, {"KTM", "T2", "Ambalapuzha", "D1"});
    put(QStringLiteral("thalukmaster"), {"unit_code", "thaluk_code", "thaluk_name", "thaluk_district_code"}, {"HQO", "T3", "Aluva", "D2"});

    frmThaluk thaluk;
    EXPECT_EQ(offered(thaluk.ParentPick), (QStringList{"D1 Alappuzha", "D2 Ernakulam"})) << "every district, by name";
    frmArea area;
    EXPECT_EQ(offered(area.ParentPick), (QStringList{"B2 Punalur", "B1 Quilon"})) << "the unit's bureaus, by name";
    frmAsstManagerMaster mgr;
    EXPECT_EQ(offered(mgr.ParentPick), (QStringList{"HQO Head Office", "KTM Kottayam"})) << "the user's units, by name";

    frmPanchayath p;
    // Without a district the query yields no rows, not the thaluks of every district.
    EXPECT_TRUE(offered(p.PickThaluk).isEmpty()) << "no district, no thaluk";
    pick(p.PickDistrict, QStringLiteral("D1"), QStringLiteral("Alappuzha"));
    // Each of the other two fails one condition: T2 lies in D1 but belongs to KTM, T3 belongs to
    // HQO but lies in D2.
    EXPECT_EQ(offered(p.PickThaluk), QStringList{"T1 Cherthala"}) << "the unit's thaluks of the district";
}

// The current unit is HQO, so T3 alone is listed, while the name test on an add also sees the rows
// of KTM. The test on a move is narrower than that and looks at the unit's own thaluks.
TEST_F(ParentMasters, ThaluksAreListedPerUnitButNamedPerDistrictOverEveryUnit)
{
    put(QStringLiteral("districtmaster"), {"district_code", "district_name"}, {"D1", "Alappuzha"});
    put(QStringLiteral("districtmaster"), {"district_code", "district_name"}, {"D2", "Ernakulam"});
    put(QStringLiteral("thalukmaster"), {"unit_code", "thaluk_code", "thaluk_name", "thaluk_district_code"}, {"KTM", "T1", "Cherthala", "D1"});
    put(QStringLiteral("thalukmaster"), {"unit_code", "thaluk_code", "thaluk_name", "thaluk_district_code"}, {"KTM", "T2", "Aluva", "D2"});
    put(QStringLiteral("thalukmaster"), {"unit_code", "thaluk_code", "thaluk_name", "thaluk_district_code"}, {"HQO", "T3", "Kayamkulam", "D1"});
    frmThaluk s;
    EXPECT_EQ(geo::codes(s.GrThaluk), QStringList{"T3"});

    s.CmNew_Click();
    s.TxCode->setText(QStringLiteral("T1"));  // another unit's code is free here
    s.TxName->setText(QStringLiteral("Cherthala"));
    pick(s.ParentPick, QStringLiteral("D1"), QStringLiteral("Alappuzha"));
    s.CmNew_Click();
    EXPECT_EQ(shown(), std::vector<QString>{"The Same Thaluk Already Exists.   "}) << "another unit's thaluk of the district";
    // The refused entry is still open; Cancel drops it so that the edit below starts from View.
    s.CmCancel_Click();

    // Moving the unit's thaluk into a district where only another unit has the name.
    s.GrThaluk->setCurrentCell(rowOf(s.GrThaluk, QStringLiteral("T3")), 1);
    // Making the cell current is enough for Edit to open T3, although the boxes last held the
    // cancelled entry.
    s.CmEdit_Click();
    // Aluva stands in D2 under KTM only. An add of that name there would be refused, but this move
    // is saved and T3 ends up in D2.
    s.TxName->setText(QStringLiteral("Aluva"));
    pick(s.ParentPick, QStringLiteral("D2"), QStringLiteral("Ernakulam"));
    s.CmNew_Click();
    EXPECT_EQ(s.state(), MasterFrame::State::View);
    EXPECT_EQ(value(QStringLiteral("SELECT thaluk_district_code FROM thalukmaster WHERE unit_code = 'HQO' AND thaluk_code = 'T3'")),
              QStringLiteral("D2"));
}

// A manager row names two units: unit_code, the one that added it, and mgr_edition, its parent.
// The list goes by edition and product, the saving of a change by unit_code, so a row can be
// listed here and still not be changeable here.
TEST_F(ParentMasters, ManagersAreListedByEditionAndChangedOnlyInTheirOwnUnit)
{
    units();
    // Of the four rows M1 alone has both edition HQO and product DLY: M2 fails on the edition, M3
    // on the product, and M4 names an edition that is no unit.
    put(QStringLiteral("circ_asstmanager"), {"unit_code", "mgr_code", "mgr_name", "mgr_edition", "mgr_product_code"},
        {"KTM", "M1", "Joseph", "HQO", "DLY"});
    put(QStringLiteral("circ_asstmanager"), {"unit_code", "mgr_code", "mgr_name", "mgr_edition", "mgr_product_code"},
        {"HQO", "M2", "Mathew", "KTM", "DLY"});
    put(QStringLiteral("circ_asstmanager"), {"unit_code", "mgr_code", "mgr_name", "mgr_edition", "mgr_product_code"},
        {"HQO", "M3", "Thomas", "HQO", "VSP"});
    put(QStringLiteral("circ_asstmanager"), {"unit_code", "mgr_code", "mgr_name", "mgr_edition", "mgr_product_code"},
        {"HQO", "M4", "Varghese", "XXX", "DLY"});
    frmAsstManagerMaster s;
    EXPECT_EQ(geo::codes(s.GrEdition), QStringList{"M1"}) << "the managers of this edition and product";

    // Listed here, kept by the unit that added it: an edit here is refused, not lost.
    s.GrEdition->setCurrentCell(1, 1);
    s.CmEdit_Click();
    s.TxName->setText(QStringLiteral("Joseph K"));
    // M1 is stored under KTM, so the save finds no such row in HQO. The screen says so and stays
    // in Edit, keeping what was typed.
    s.CmNew_Click();
    EXPECT_EQ(shown(), std::vector<QString>{"Not saved: this manager was added in another unit or no longer exists.   "});
    EXPECT_EQ(s.state(), MasterFrame::State::Edit);
    EXPECT_EQ(value(QStringLiteral("SELECT mgr_name FROM circ_asstmanager WHERE mgr_code = 'M1'")), QStringLiteral("Joseph"));
    s.CmCancel_Click();

    // A new manager is written with the unit and the product; its code is free in the unit only.
    s.CmNew_Click();
    // KTM's M1 has the same code, name and edition as this entry, yet nothing clashes, so the
    // tests on an add pass over other units' rows.
    s.TxCode->setText(QStringLiteral("M1"));
    s.TxName->setText(QStringLiteral("Joseph"));
    pick(s.ParentPick, QStringLiteral("HQO"), QStringLiteral("Head Office"));
    s.CmNew_Click();
    EXPECT_EQ(s.state(), MasterFrame::State::View) << testenv::prompter().last().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_asstmanager WHERE unit_code = 'HQO' AND mgr_code = 'M1' "
                                   "AND mgr_edition = 'HQO' AND mgr_product_code = 'DLY' AND created_by = 7")),
              1);
}

// After a save the boxes still hold the new manager although the grid has no row for him, so Edit
// can follow straight away.
TEST_F(ParentMasters, AManagerJustAddedForAnotherEditionIsEditedWithoutAFalseRefusal)
{
    units();
    frmAsstManagerMaster s;
    s.CmNew_Click();
    s.TxCode->setText(QStringLiteral("M5"));
    s.TxName->setText(QStringLiteral("Paul"));
    pick(s.ParentPick, QStringLiteral("KTM"), QStringLiteral("Kottayam"));
    s.CmNew_Click();
    ASSERT_EQ(s.state(), MasterFrame::State::View) << testenv::prompter().last().toStdString();
    EXPECT_TRUE(geo::codes(s.GrEdition).isEmpty()) << "another edition's manager is not listed here";

    // Edit takes the manager the boxes show; saved unchanged, it is not its own duplicate.
    s.CmEdit_Click();
    ASSERT_EQ(s.state(), MasterFrame::State::Edit);
    // The parent is remembered from the boxes, as the grid cannot supply it. Any value but KTM
    // would make the unchanged save look like a move, and M5 would then meet its own name.
    EXPECT_EQ(s.ParentBeforeEdit, QStringLiteral("KTM"));
    s.CmNew_Click();
    EXPECT_TRUE(shown().empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(s.state(), MasterFrame::State::View);

    // A real move into an edition where the name is taken is still refused.
    put(QStringLiteral("circ_asstmanager"), {"unit_code", "mgr_code", "mgr_name", "mgr_edition", "mgr_product_code"},
        {"HQO", "M6", "Paul", "HQO", "DLY"});
    // M6 was put in by SQL while the screen was open, and the save still finds it, so the name is
    // tested against the table and not against the rows of the grid.
    s.CmEdit_Click();
    pick(s.ParentPick, QStringLiteral("HQO"), QStringLiteral("Head Office"));
    s.CmNew_Click();
    EXPECT_EQ(shown(), std::vector<QString>{"Manager Already Exists.   "});
    EXPECT_EQ(s.state(), MasterFrame::State::Edit);
}

// A panchayath row stores its thaluk's code only; the district shown beside it is found through
// the thaluk. On the screen the district comes first, as it narrows the thaluks on offer.
TEST_F(ParentMasters, PanchayathsAreCodedPerUnitAndKeepOnlyTheirThaluk)
{
    put(QStringLiteral("districtmaster"), {"district_code", "district_name"}, {"D1", "Alappuzha"});
    put(QStringLiteral("thalukmaster"), {"unit_code", "thaluk_code", "thaluk_name", "thaluk_district_code"}, {"HQO", "T1", "Cherthala", "D1"});
    put(QStringLiteral("thalukmaster"), {"unit_code", "thaluk_code", "thaluk_name", "thaluk_district_code"}, {"HQO", "T2", "Kuttanad", "D1"});
    // Another unit's thaluk of the same code does not join this unit's panchayaths.
    put(QStringLiteral("thalukmaster"), {"unit_code", "thaluk_code", "thaluk_name", "thaluk_district_code"}, {"KTM", "T1", "Elsewhere", "D1"});
    put(QStringLiteral("panchayathmaster"), {"unit_code", "panchayath_code", "panchayath_name", "panchayath_thaluk_code"},
        {"HQO", "P1", "Aroor", "T1"});
    put(QStringLiteral("panchayathmaster"), {"unit_code", "panchayath_code", "panchayath_name", "panchayath_thaluk_code"},
        {"KTM", "P2", "Kidangoor", "T1"});
    frmPanchayath s;
    s.show();
    s.activateWindow();
    EXPECT_EQ(geo::codes(s.GrPanchayath), QStringList{"P1"});
    // The columns are code, name, district, thaluk, then the hidden-key pair of thaluk code and
    // district code. Joined by code alone, T1 would also match KTM's Elsewhere and bring a second
    // row.
    EXPECT_EQ(geo::gridRow(s.GrPanchayath, 1, 6), (QStringList{"P1", "Aroor", "Alappuzha", "Cherthala", "T1", "D1"}));

    // Enter walks code, name, district, thaluk, New/Save.
    s.CmNew_Click();
    std::vector<QWidget*> walk{s.TxCode};
    s.TxCode->setFocus();
    // Four presses give five stops; the name boxes beside the district and thaluk codes are passed
    // by.
    for (int i = 0; i < 4; ++i) {
        geo::key(s.focusWidget(), Qt::Key_Return);
        walk.push_back(s.focusWidget());
    }
    EXPECT_EQ(walk, (std::vector<QWidget*>{s.TxCode, s.TxName, s.TxDistrictCode, s.TxThalukCode, s.CmNew}));

    // Four saves of one open entry follow, each getting one test further than the last: no
    // district, no thaluk code, a thaluk code without its name, and then the code P1, which the
    // unit already has.
    s.TxCode->setText(QStringLiteral("P1"));
    s.TxName->setText(QStringLiteral("Aroor"));
    s.CmNew_Click();
    pick(s.PickDistrict, QStringLiteral("D1"), QStringLiteral("Alappuzha"));
    s.CmNew_Click();
    s.TxThalukCode->setText(QStringLiteral("T2"));  // as a pick whose name did not come
    s.CmNew_Click();
    pick(s.PickThaluk, QStringLiteral("T2"), QStringLiteral("Kuttanad"));
    s.CmNew_Click();
    EXPECT_EQ(shown(), (std::vector<QString>{"Please Select the District.   ", "Please enter the thaluk code.   ",
                                             "Please select the thaluk.   ", "The Same Panchayath code Already Exists.   "}));
    EXPECT_EQ(s.focusWidget(), s.TxCode);
    s.TxCode->setText(QStringLiteral("P2"));  // another unit's code
    s.CmNew_Click();
    EXPECT_EQ(s.state(), MasterFrame::State::View) << testenv::prompter().last().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM panchayathmaster WHERE unit_code = 'HQO' AND panchayath_code = 'P2' "
                                   "AND panchayath_thaluk_code = 'T2' AND panchayath_name = 'Aroor'")),
              1) << "the same name under another thaluk";

    // An edit: the grid click fills all six boxes; a name of the thaluk is refused.
    testenv::prompter().clear();
    // Edit is opened on P2 and P1 is then clicked without leaving it. The boxes take P1 over, and
    // the save further down changes P1, not P2.
    s.GrPanchayath->setCurrentCell(rowOf(s.GrPanchayath, QStringLiteral("P2")), 1);
    s.CmEdit_Click();
    s.GrPanchayath->setCurrentCell(rowOf(s.GrPanchayath, QStringLiteral("P1")), 1);
    s.Grid_Click();
    EXPECT_EQ((QStringList{s.TxCode->text(), s.TxName->text(), s.TxDistrictCode->text(), s.TxDistrictName->text(),
                           s.TxThalukCode->text(), s.TxThalukName->text()}),
              (QStringList{"P1", "Aroor", "D1", "Alappuzha", "T1", "Cherthala"}));
    // P2 was saved as Aroor under T2 above, so moving P1, also Aroor, into T2 makes the clash; a
    // new name settles it.
    pick(s.PickThaluk, QStringLiteral("T2"), QStringLiteral("Kuttanad"));
    s.CmNew_Click();
    EXPECT_EQ(shown(), std::vector<QString>{"Panchayath Name Already Exists.   "});
    s.TxName->setText(QStringLiteral("Aroor North"));
    s.CmNew_Click();
    EXPECT_EQ(s.state(), MasterFrame::State::View);
    const int r = rowOf(s.GrPanchayath, QStringLiteral("P1"));
    EXPECT_EQ(geo::gridRow(s.GrPanchayath, r, 6), (QStringList{"P1", "Aroor North", "Alappuzha", "Kuttanad", "T2", "D1"}));
}
