// The plain masters of this subsystem (district, religion, agent type, agent
// character, bureau, sub-area), each where it departs from the master frame: texts,
// code source, the scope of its duplicate tests, Esc; the agent type list's fixed
// order and the agent character's numeric codes.
#include <QPointer>
#include <functional>
#include <memory>

#include "masters/agent_types.h"
#include "masters/frmAgentChar.h"
#include "masters/frmAgentType.h"
#include "masters/frmBureau.h"
#include "masters/frmDistrict.h"
#include "masters/frmReligion.h"
#include "masters/frmSubArea.h"
#include "masters/master_layout.h"
#include "tests/masters_geo/geo_fixture.h"

using common::MasterFrame;
using geo::rowOf;

namespace {

// Drives six screens through New, Save, Edit and Esc and checks the prompts, grid rows and stored
// rows they leave. Two tests loop over the table in plains(), which pairs each screen with its
// table, columns and expected texts; the others take one screen at a time for rules the loop does
// not show, such as the order of types, the numbering and the reach of a name test. CmNew_Click
// opens an entry from View and saves an open one, and refusals pile up in the prompter until it is
// cleared.
class PlainMasters : public geo::GeoTest {};

// Filled by position in plains(), so a field added or moved here changes each entry there.
// sameExists is the prompt for a taken name on an add, nameExists the one on an edit.
struct Plain {
    const char* name;
    std::function<MasterFrame*()> make;
    QString table, codeColumn, nameColumn;
    QString caption, title, gridName, nameHeading;
    // Compared directly with whether the screen is gone after Esc; true in all six entries.
    bool escCloses;
    QString emptyName, sameExists, nameExists;
};

// Texts are matched to the letter, so the lower-case 'bureau' and 'agent Name' headings and the
// trailing blanks of the prompts must stay as the screens have them.
const std::vector<Plain>& plains()
{
    static const std::vector<Plain> all = {
        {"district", [] { return new frmDistrict; }, "districtmaster", "district_code", "district_name", "District",
         "District", "GrDistrict", "District", true, "Please Enter the District.   ",
         "The Same District Already Exists.   ", "District Already Exists.   "},
        {"religion", [] { return new frmReligion; }, "religionmaster", "religion_code", "religion_name", "Religion",
         "Religion", "GrReligion", "Religion", true, "Please Enter the Religion.   ",
         "The Same Religion Already Exists.   ", "Religion Already Exists.   "},
        {"agent type", [] { return new frmAgentType; }, "agenttypemaster", "type_code", "type_name", "Agent Type",
         "Agent Type", "GrAgent", "agent Name", true, "Please Enter the agent.   ",
         "The Same agent type Already Exists.   ", "Agent Type Already Exists.   "},
        {"agent character", [] { return new frmAgentChar; }, "circ_agentcharacter", "char_code", "char_name",
         "Agent Character", "Agent Character", "GrAgent", "Agent Character", true, "Please Enter the agent.   ",
         "The Same Character Already Exists.   ", "Agent Character Already Exists.   "},
        {"bureau", [] { return new frmBureau; }, "bureaumaster", "bureau_code", "bureau_name", "Bureau", "Bureau",
         "GrBureau", "bureau", true, "Please Enter the Bureau.   ", "The Same Bureau Already Exists.   ",
         "Bureau Already Exists.   "},
        {"sub-area", [] { return new frmSubArea; }, "area_master", "area_code", "area_name", "Sub Area", "Subarea",
         "GrSubArea", "Sub Area", true, "Please Enter the Sub Area.   ", "The Same area Already Exists.   ",
         "Sub Area Already Exists.   "},
    };
    return all;
}

} // namespace

TEST_F(PlainMasters, EachScreenHasItsTextsAndClosesOnEsc)
{
    for (const Plain& p : plains()) {
        SCOPED_TRACE(p.name);
        // Becomes null once the screen has destroyed itself, which is how closing on Esc is seen.
        QPointer<MasterFrame> s(p.make());
        EXPECT_EQ(s->windowTitle(), p.caption);
        EXPECT_EQ(s->Title->text(), p.title);
        EXPECT_EQ(s->Grid->objectName(), p.gridName);
        EXPECT_EQ(s->Grid->textMatrix(0, 1), QStringLiteral("Code"));
        EXPECT_EQ(s->Grid->textMatrix(0, 2), p.nameHeading);
        EXPECT_EQ(s->Grid->colWidthTwips(2), 4925);
        geo::expectControlsInside(s.data());
        geo::key(s->TxName, Qt::Key_Escape);
        geo::settle();
        EXPECT_EQ(s.isNull(), p.escCloses);
        // For a screen that closed on Esc this deletes null, which does nothing; it frees one that
        // stayed open.
        delete s.data();
    }
}

// Each pass seeds 7 Existing and 8 Other, meets the refusals of an add one after another in a
// single open entry, saves it as Fresh, and then edits row 8.
TEST_F(PlainMasters, EachScreenSavesWithItsOwnMessages)
{
    // The sub-area screen takes its code from this series, so the row must be there before that
    // screen's turn comes.
    db().exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('SA_HQO', 'HQOSA00001')"));
    for (const Plain& p : plains()) {
        SCOPED_TRACE(p.name);
        testenv::prompter().clear();
        const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(p.table, p.codeColumn, p.nameColumn);
        const QString scoped = QStringLiteral("INSERT INTO %1 (%2, %3, unit_code, area_product_code) VALUES (?, ?, 'HQO', 'DLY')")
                                   .arg(p.table, p.codeColumn, p.nameColumn);
        const bool subArea = p.table == QLatin1String("area_master");
        const bool bureau = p.table == QLatin1String("bureaumaster");
        // Sub-areas are seen per unit and product and bureaus per unit, so their seed rows carry
        // these columns; without them an add would not find the name Existing taken.
        auto add = [&](const QString& code, const QString& name) {
            if (subArea)
                db().exec(scoped, {code, name});
            else if (bureau)
                db().exec(QStringLiteral("INSERT INTO bureaumaster (bureau_code, bureau_name, unit_code) VALUES (?, ?, 'HQO')"),
                          {code, name});
            else
                db().exec(insert, {code, name});
        };
        // The codes are digits so that the agent character's whole-number column accepts them as
        // well.
        add(QStringLiteral("7"), QStringLiteral("Existing"));
        add(QStringLiteral("8"), QStringLiteral("Other"));

        std::unique_ptr<MasterFrame> s(p.make());
        s->CmNew_Click();
        // A read-only code box means that the screen numbers the row itself, as for agent
        // characters and sub-areas; the step with a duplicate typed code is left out for those.
        const bool typed = !s->TxCode->isReadOnly();
        if (typed) {
            // This is the code of Other, wrong from the start, but the name tests come first, so
            // its refusal is the last of the three.
            s->TxCode->setText(QStringLiteral("8"));
        }
        // A name of blanks counts as empty, and the blanks around Existing in the next try do not
        // hide the clash.
        s->TxName->setText(QStringLiteral("  "));
        s->CmNew_Click();
        s->TxName->setText(QStringLiteral(" Existing "));
        s->CmNew_Click();
        std::vector<QString> expected{p.emptyName, p.sameExists};
        if (typed) {
            // A typed code the key already holds is refused before anything is written.
            s->TxName->setText(QStringLiteral("Fresh"));
            s->CmNew_Click();
            expected.push_back(masters::kSameCode);
            s->TxCode->setText(QStringLiteral("9"));
        }
        EXPECT_EQ(shown(), expected);

        testenv::prompter().clear();
        s->TxName->setText(QStringLiteral(" Fresh "));
        s->CmNew_Click();
        EXPECT_TRUE(shown().empty()) << testenv::prompter().last().toStdString();
        EXPECT_EQ(s->state(), MasterFrame::State::View);
        // Gives the code however it came about: 9 where it was typed, HQOSA00001 for the sub-area.
        const QString code = s->loadedKey();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = 'Fresh' AND created_by = 7")
                            .arg(p.table, p.codeColumn, p.nameColumn),
                        {code}),
                  1);
        EXPECT_GT(rowOf(s->Grid, code), 0);

        // An edit may keep its name, not take another row's.
        s->Grid->setCurrentCell(rowOf(s->Grid, QStringLiteral("8")), 1);
        s->CmEdit_Click();
        // Row 7 holds this name, so the edit of row 8 is refused and stays open for the next try.
        s->TxName->setText(QStringLiteral("Existing"));
        s->CmNew_Click();
        EXPECT_EQ(shown(), std::vector<QString>{p.nameExists});
        // The table still holds Other under code 8, so this save passes only because a row is not
        // counted as its own duplicate.
        s->TxName->setText(QStringLiteral("Other"));
        s->CmNew_Click();
        EXPECT_EQ(s->state(), MasterFrame::State::View);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '8' AND modified_by = 7").arg(p.table, p.codeColumn)), 1);
    }
}

// The agent master keeps a type as its place in the list of types as they were
// added; neither a type added with a lower code nor a rename moves any type.
TEST_F(PlainMasters, AgentTypesKeepTheirPlaceWhateverTheirCodes)
{
    frmAgentType s;
    const struct {
        const char* code;
        const char* name;
    } added[] = {{"M", "Main"}, {"D", "Dealer"}, {"A", "Agency"}};
    // Added against the order of their codes, so a list by code, Agency, Dealer, Main, cannot be
    // mistaken for the list by time of adding.
    for (const auto& a : added) {
        s.CmNew_Click();
        s.TxCode->setText(QString::fromLatin1(a.code));
        s.TxName->setText(QString::fromLatin1(a.name));
        s.CmNew_Click();
    }
    EXPECT_EQ(masters::AgentTypeNames(), (QStringList{"Main", "Dealer", "Agency"}));
    EXPECT_EQ(geo::codes(s.Grid), (QStringList{"A", "D", "M"})) << "the screen lists by code";

    s.Grid->setCurrentCell(rowOf(s.Grid, QStringLiteral("D")), 1);
    s.CmEdit_Click();
    s.TxName->setText(QStringLiteral("Distributor"));
    s.CmNew_Click();
    // The renamed type stays second, where Dealer was.
    EXPECT_EQ(masters::AgentTypeNames(), (QStringList{"Main", "Distributor", "Agency"}));
}

TEST_F(PlainMasters, AgentCharacterCodesAreWholeNumbers)
{
    frmAgentChar s;
    s.CmNew_Click();
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("1")) << "an empty table starts at 1";
    EXPECT_TRUE(s.TxCode->isReadOnly());
    s.CmCancel_Click();
    // Nine rows go in by SQL while the screen is open, so the next New must read the table again
    // to propose 10.
    for (int i = 1; i <= 9; ++i)
        put(QStringLiteral("circ_agentcharacter"), {QStringLiteral("char_code"), QStringLiteral("char_name")},
            {i, QStringLiteral("Char %1").arg(i)});
    s.CmNew_Click();
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("10"));
    s.TxName->setText(QStringLiteral("Tenth"));
    s.CmNew_Click();
    EXPECT_EQ(value(QStringLiteral("SELECT char_name FROM circ_agentcharacter WHERE char_code = 10")), QStringLiteral("Tenth"));
    // Listed in numeric order: 10 after 9.
    const QStringList listed = geo::codes(s.Grid);
    // Asserted first, since mid(8) means the last two codes only when there are ten.
    ASSERT_EQ(listed.size(), 10);
    EXPECT_EQ(listed.mid(8), (QStringList{"9", "10"}));
    // This tells numbers from text: as text 9 ranks above 10, so the highest code would still be 9
    // and 10 would be proposed a second time.
    s.CmNew_Click();
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("11"));
}

TEST_F(PlainMasters, BureauNamesAndCodesAreUniqueWithinTheUnit)
{
    put(QStringLiteral("bureaumaster"), {"unit_code", "bureau_code", "bureau_name"}, {"KTM", "B1", "North"});
    put(QStringLiteral("bureaumaster"), {"unit_code", "bureau_code", "bureau_name"}, {"HQO", "B2", "South"});
    frmBureau s;
    EXPECT_EQ(geo::codes(s.GrBureau), QStringList{"B2"}) << "the current unit's bureaus only";
    s.CmNew_Click();
    s.TxCode->setText(QStringLiteral("B1"));  // another unit's code
    s.TxName->setText(QStringLiteral("North"));  // and name
    s.CmNew_Click();
    EXPECT_TRUE(shown().empty()) << testenv::prompter().last().toStdString();
    // One is KTM's and one HQO's, both under the code B1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bureaumaster WHERE bureau_name = 'North'")), 2);

    s.GrBureau->setCurrentCell(rowOf(s.GrBureau, QStringLiteral("B2")), 1);
    s.CmEdit_Click();
    // HQO now has a North of its own from the add above, so B2 cannot take the name.
    s.TxName->setText(QStringLiteral("North"));
    s.CmNew_Click();
    EXPECT_EQ(shown(), std::vector<QString>{"Bureau Already Exists.   "});
    s.CmCancel_Click();
    EXPECT_EQ(value(QStringLiteral("SELECT bureau_name FROM bureaumaster WHERE unit_code = 'KTM'")), QStringLiteral("North"));
}

// The series row holds the next code to give out. It moves on when a sub-area is saved, not when
// New shows the code, so an abandoned entry uses up no number.
TEST_F(PlainMasters, SubAreasTakeTheUnitsSeriesAndAreNamedPerUnitAndProduct)
{
    db().exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('SA_HQO', 'HQOSA00001')"));
    put(QStringLiteral("area_master"), {"unit_code", "area_code", "area_name", "area_product_code"}, {"KTM", "KTMSA00001", "Market", "DLY"});
    put(QStringLiteral("area_master"), {"unit_code", "area_code", "area_name", "area_product_code"}, {"HQO", "HQOSA00000", "Harbour", "VSP"});
    frmSubArea s;
    // Market drops out on its unit, Harbour on its product.
    EXPECT_TRUE(geo::codes(s.GrSubArea).isEmpty()) << "neither another unit's nor another product's";

    s.CmNew_Click();
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("HQOSA00001"));
    s.CmCancel_Click();
    s.CmNew_Click();
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("HQOSA00001")) << "New and Cancel leave the series";
    s.TxName->setText(QStringLiteral("Harbour"));  // the name of another product's sub-area
    s.CmNew_Click();
    EXPECT_TRUE(shown().empty()) << testenv::prompter().last().toStdString();
    // The save used HQOSA00001 and left the series at the code after it.
    EXPECT_EQ(value(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'SA_HQO'")), QStringLiteral("HQOSA00002"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM area_master WHERE area_code = 'HQOSA00001' AND unit_code = 'HQO' "
                                   "AND area_product_code = 'DLY'")),
              1);

    // A rename to a name any sub-area holds is refused, though an add would be accepted.
    s.GrSubArea->setCurrentCell(1, 1);
    s.CmEdit_Click();
    // Market belongs to KTM, outside both the unit and the list on this screen, yet the edit finds
    // it: the name test of an edit reaches further than that of an add.
    s.TxName->setText(QStringLiteral("Market"));
    s.CmNew_Click();
    EXPECT_EQ(shown(), std::vector<QString>{"Sub Area Already Exists.   "});
    // Keeping its own name passes, though another product's sub-area shares it.
    s.TxName->setText(QStringLiteral("Harbour"));
    s.CmNew_Click();
    EXPECT_EQ(s.state(), MasterFrame::State::View);
}
