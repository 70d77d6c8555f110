// Field inspectors and promoters: the lists (empty until F5, the current unit and
// product only, the code and name searches), the hand-over of a code to the record
// screen (also to one already open), New from the list, the record screens' saves,
// the editing right of user 1, and the list's row rewritten after an edit.
#include <QPointer>
#include <functional>
#include <memory>

#include "common/lookups.h"
#include "common/rights.h"
#include "masters/frmFieldInspectorMaster.h"
#include "masters/frmFieldPromoterMaster.h"
#include "masters/frmInspectorList.h"
#include "masters/frmPromoterList.h"
#include "tests/masters_geo/geo_fixture.h"

using common::MasterFrame;
using geo::rowOf;
using masters::FieldStaffList;
using masters::FieldStaffRecord;

namespace {

// Members are public because the lambdas in ListCase call inspector() and promoter() through a
// FieldStaff reference, which protected members would not allow.
class FieldStaff : public geo::GeoTest {
public:
    void SetUp() override
    {
        // The base step comes first: it sets the login context (unit HQO, product DLY, user 7)
        // that the tests below measure units, products and rights against.
        geo::GeoTest::SetUp();
        // Only the first element spells out std::pair; the loop takes its element type from it and
        // converts the second to match.
        for (const auto& [code, name] : {std::pair{"HQO", "Head Office"}, {"KTM", "Kottayam"}})
            put(QStringLiteral("unitmaster"), {"unit_code", "unit_name"}, {code, name});
    }
    // The unit goes into both unit_code and ins_unit_code, and the first address line is built
    // from the name: "Biju" gives "Biju House". The default product is that of the login, so a row
    // shows up in the list unless a test passes another one.
    void inspector(const QString& unit, const QString& code, const QString& name, const QString& product = QStringLiteral("DLY"))
    {
        // The empty QVariant leaves ins_add2 null, so that the screens' handling of a null column
        // gets tested as well.
        put(QStringLiteral("fieldinspector"),
            {"unit_code", "ins_code", "ins_name", "ins_add1", "ins_add2", "ins_phone", "ins_unit_code", "ins_product_code"},
            {unit, code, name, name + QStringLiteral(" House"), QVariant(), QStringLiteral("0481 2"), unit, product});
    }
    // The inspector code is stored as given, without a check that such an inspector exists; a test
    // can therefore make a promoter whose inspector is missing.
    void promoter(const QString& unit, const QString& code, const QString& name, const QString& ins,
                  const QString& product = QStringLiteral("DLY"))
    {
        put(QStringLiteral("fieldpromoter"),
            {"unit_code", "promoter_code", "promoter_name", "promoter_add1", "promoter_ins_code", "promoter_product_code"},
            {unit, code, name, name + QStringLiteral(" Lane"), ins, product});
    }
    /// A pick, as the picker hands it to the code box.
    void pick(common::CodeBox* p, const QString& code, const QString& name) { p->take(PickedRow{{code, name}}); }
    /// The record screen the list has opened.
    template <class T> T* record(FieldStaffList& list) { return qobject_cast<T*>(list.record()); }
};

// One list screen with what it should show. The rows are put in by a function, not held as data,
// so that the loop can empty the tables first; make() returns a raw pointer that the caller must
// own.
struct ListCase {
    const char* name;
    std::function<FieldStaffList*()> make;
    QString caption, title, gridName, nameHeading;
    std::function<void(FieldStaff&)> rows;
    QStringList listed;  // codes in the list's order
};

} // namespace

// Both lists go through the same steps, so whatever differs between them (captions, headings, sort
// order) has to come from the ListCase.
TEST_F(FieldStaff, ListsOpenEmptyAndShowTheUnitsStaffOfTheProduct)
{
    const ListCase cases[] = {
        {"inspectors", [] { return new frmInspectorList; }, "Inspector List", "Field Inspector List", "GrInspector",
         "Inspector Name",
         [](FieldStaff& t) {
             // The expected order is by name without regard to case: Anil, babu, Biju. Sorting by
             // code would start with HQOFI00001, and a case-sensitive sort would put babu last.
             t.inspector("HQO", "HQOFI00002", "Anil");
             t.inspector("HQO", "HQOFI00001", "Biju");
             t.inspector("HQO", "HQOFI00003", "babu");
             // Aby and Abel both sort before Anil, so a list that ignored the unit or the product
             // would show one of them in its first row.
             t.inspector("KTM", "KTMFI00001", "Aby");
             t.inspector("HQO", "HQOFI00009", "Abel", "VSP");
         },
         {"HQOFI00002", "HQOFI00003", "HQOFI00001"}},
        {"promoters", [] { return new frmPromoterList; }, "Promoter List", "Field Promoter List", "GrPromoter",
         "Promoter Name",
         [](FieldStaff& t) {
             // The names are those of the inspector case, but the promoters are expected by code:
             // P1, P2, P3. Sorting by name would give P2, P3, P1.
             t.promoter("HQO", "P2", "Anil", "I1");
             t.promoter("HQO", "P1", "Biju", "I1");
             t.promoter("HQO", "P3", "babu", "I1");
             t.promoter("KTM", "P0", "Aby", "I1");
             t.promoter("HQO", "P9", "Abel", "I1", "VSP");
         },
         {"P1", "P2", "P3"}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::emptyAllTables();
        c.rows(*this);
        // The pointer is the list's sole owner here. The list must not be closed inside the loop,
        // because a closed list deletes itself and would then be deleted twice.
        std::unique_ptr<FieldStaffList> list(c.make());
        EXPECT_EQ(list->windowTitle(), c.caption);
        EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("Label3"))->text(), c.title);
        EXPECT_EQ(list->Gr->objectName(), c.gridName);
        EXPECT_EQ(geo::gridRow(list->Gr, 0, 6),
                  (QStringList{"Code", c.nameHeading, "Address 1", "Address 2", "Address 3", "Phone"}));
        // Columns 5 to 7 hold the third address line, the phone and the key. They are filled but
        // have no width, and a sum of zero covers all three at once.
        EXPECT_EQ(list->Gr->colWidthTwips(5) + list->Gr->colWidthTwips(6) + list->Gr->colWidthTwips(7), 0);
        EXPECT_TRUE(geo::codes(list->Gr).isEmpty()) << "nothing is read until F5";
        EXPECT_FALSE(list->CmDelete->isEnabled());

        // The list is not shown in this test, so geo::key does the work itself: it fires a
        // matching shortcut of the window, or else sends the key event to the box.
        geo::key(list->TxSearch, Qt::Key_F5);
        EXPECT_EQ(geo::codes(list->Gr), c.listed);
        EXPECT_EQ(list->Gr->textMatrix(1, 7), c.listed[0]) << "the key View hands over";

        // The searches: a case-blind prefix of the name or the code.
        list->TxSearch->setText(QStringLiteral("BA"));
        // "BA" finds babu, which is in row 2 of the inspectors and row 3 of the promoters; Biju
        // shares only the first letter.
        EXPECT_EQ(list->Gr->textMatrix(list->Gr->currentRow(), 2), QStringLiteral("babu"));
        list->TxSearch->setText(QStringLiteral("zz"));
        EXPECT_EQ(list->Gr->textMatrix(list->Gr->currentRow(), 2), QStringLiteral("babu")) << "no match: left as it was";
        list->TxSearch->clear();
        // Clearing the box moves the cursor back to the first row; it stood on babu until now, so
        // this is a real move.
        EXPECT_EQ(list->Gr->currentRow(), 1);
        // The third code, typed in small letters, must lead to grid row 3, since row 0 holds the
        // headings.
        list->TxCode->setText(c.listed[2].toLower());
        EXPECT_EQ(list->Gr->currentRow(), 3);
    }
}

TEST_F(FieldStaff, ViewHandsTheCodeToTheRecordScreenOpenOrNot)
{
    inspector(QStringLiteral("HQO"), QStringLiteral("HQOFI00001"), QStringLiteral("Anil"));
    inspector(QStringLiteral("HQO"), QStringLiteral("HQOFI00002"), QStringLiteral("Biju"));
    // Without this series the New click further down would leave the screen in View, and there
    // would be no half-typed entry to replace.
    db().exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('INSP_HQO', 'HQOFI00003')"));
    frmInspectorList list;
    list.Refresh();
    // The two inspectors fill rows 1 and 2, so row 29 has no code to hand over.
    list.Gr->setCurrentCell(29, 1);
    list.CmView_Click();
    EXPECT_EQ(list.record(), nullptr) << "an empty row opens nothing";

    list.Gr->setCurrentCell(rowOf(list.Gr, QStringLiteral("HQOFI00002")), 1);
    geo::key(list.Gr, Qt::Key_F3);
    auto* rec = record<frmFieldInspectorMaster>(list);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->LbInspectorCode->text(), QStringLiteral("HQOFI00002"));
    EXPECT_EQ(rec->TxInspectorName->text(), QStringLiteral("Biju"));
    EXPECT_EQ(rec->TxAddress1->text(), QStringLiteral("Biju House"));
    // The inspector's row holds only the unit code; the name comes from the unitmaster row added
    // in SetUp.
    EXPECT_EQ(rec->TxUnitName->text(), QStringLiteral("Head Office"));
    EXPECT_EQ(rec->state(), MasterFrame::State::View);

    // The open screen, in the middle of a new entry, shows the next one chosen.
    rec->CmNew_Click();
    ASSERT_EQ(rec->state(), MasterFrame::State::New);
    // This text must be gone after the next View: the stored phone replaces it, and no save takes
    // place.
    rec->TxPhone->setText(QStringLiteral("typed"));
    list.Gr->setCurrentCell(rowOf(list.Gr, QStringLiteral("HQOFI00001")), 1);
    list.CmView_Click();
    EXPECT_EQ(list.record(), rec) << "the same screen";
    EXPECT_EQ(rec->state(), MasterFrame::State::View);
    EXPECT_EQ(rec->TxInspectorName->text(), QStringLiteral("Anil"));
    EXPECT_EQ(rec->TxPhone->text(), QStringLiteral("0481 2"));
    EXPECT_TRUE(rec->TxAddress2->text().isEmpty()) << "a null address is empty";
    // The record screen does not go away with the list, as the edit test below shows, so each test
    // deletes the one it opened.
    delete rec;
}

// An inspector's code is not typed: New shows the value of the unit's series in numbersetup, and a
// save moves that series on.
TEST_F(FieldStaff, InspectorsTakeTheUnitsSeriesAndUniqueNames)
{
    // Unit and product both differ from the login's, so the later refusal of "Anil" shows that
    // names are compared over the whole table.
    inspector(QStringLiteral("KTM"), QStringLiteral("KTMFI00001"), QStringLiteral("Anil"), QStringLiteral("VSP"));
    testenv::fixtureDb().exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (7, ?)"), {QStringLiteral("HQO")});
    frmInspectorList list;
    list.CmNew_Click();
    EXPECT_EQ(shown(), std::vector<QString>{"Error in Number Setup!!!.   " + mdlSotrava::LookupAdminLine()});
    auto* rec = record<frmFieldInspectorMaster>(list);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->state(), MasterFrame::State::View) << "no series: nothing can be added";
    EXPECT_TRUE(rec->LbInspectorCode->text().isEmpty());

    // The prompter collects its messages, and shown() returns them all; clearing it lets the next
    // check compare the complete list.
    testenv::prompter().clear();
    // Qt gives the keyboard focus only within the active window, and the test reads the focus back
    // below.
    rec->show();
    rec->activateWindow();
    db().exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('INSP_HQO', 'HQOFI00007')"));
    // The screen opened by the first click is still there and is used again, which is why rec
    // stays valid and now turns to New.
    list.CmNew_Click();
    EXPECT_EQ(rec->state(), MasterFrame::State::New);
    EXPECT_EQ(rec->LbInspectorCode->text(), QStringLiteral("HQOFI00007"));
    EXPECT_EQ(rec->TxShortName->maxLength(), 5);
    // In the New state this button saves. Each click stops at the first failed check and shows one
    // message, in the order name, address, unit, duplicate name; so the test fills one field
    // between clicks.
    rec->CmNew_Click();
    rec->TxInspectorName->setText(QStringLiteral("Anil"));
    rec->CmNew_Click();
    rec->TxAddress1->setText(QStringLiteral("Main Road"));
    rec->CmNew_Click();
    EXPECT_EQ(rec->focusWidget(), rec->TxUnitCode);
    pick(rec->PickUnit, QStringLiteral("HQO"), QStringLiteral("Head Office"));
    rec->CmNew_Click();
    EXPECT_EQ(shown(), (std::vector<QString>{"Please Enter the Inspector Name.   ", "Please Enter the address.   ",
                                             "Please Enter the unit name.   ", "The Same Inspector Already Exists.   "}))
        << "a name of another unit and product";
    // The blanks around the name must be cut off before saving: the query below looks for 'Arun'
    // exactly.
    rec->TxInspectorName->setText(QStringLiteral(" Arun "));
    rec->TxShortName->setText(QStringLiteral("AR"));
    rec->CmNew_Click();
    EXPECT_EQ(rec->state(), MasterFrame::State::View);
    EXPECT_EQ(rec->LbInspectorCode->text(), QStringLiteral("HQOFI00007"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM fieldinspector WHERE unit_code = 'HQO' AND ins_code = 'HQOFI00007' "
                                   "AND ins_name = 'Arun' AND ins_short_code = 'AR' AND ins_unit_code = 'HQO' "
                                   "AND ins_product_code = 'DLY' AND created_by = 7")),
              1);
    // The series holds the next free code: HQOFI00007 was used by this save, so HQOFI00008
    // remains.
    EXPECT_EQ(value(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'INSP_HQO'")), QStringLiteral("HQOFI00008"));
    EXPECT_TRUE(geo::codes(list.Gr).isEmpty()) << "listed at the next F5";
    list.Refresh();
    EXPECT_EQ(geo::codes(list.Gr), QStringList{"HQOFI00007"});
    delete rec;
}

TEST_F(FieldStaff, OnlyUserOneEditsAndTheListRowFollowsTheSavedEdit)
{
    inspector(QStringLiteral("HQO"), QStringLiteral("HQOFI00001"), QStringLiteral("Anil"));
    inspector(QStringLiteral("HQO"), QStringLiteral("HQOFI00002"), QStringLiteral("Biju"));
    inspector(QStringLiteral("KTM"), QStringLiteral("KTMFI00001"), QStringLiteral("Chacko"));
    // The list is created on the heap because its own close() deletes it, and the QPointer turns
    // null when that happens.
    QPointer<frmInspectorList> owner(new frmInspectorList);  // closing it deletes it
    frmInspectorList& list = *owner;
    list.Refresh();
    // The row number is kept for the check after the save, when the cursor stands elsewhere. By
    // name, Anil is in row 1 and Biju in row 2.
    const int row = rowOf(list.Gr, QStringLiteral("HQOFI00002"));
    list.Gr->setCurrentCell(row, 1);
    list.CmView_Click();
    auto* rec = record<frmFieldInspectorMaster>(list);
    ASSERT_NE(rec, nullptr);

    geo::key(rec->TxInspectorName, Qt::Key_F3);
    EXPECT_EQ(shown(), std::vector<QString>{mdlSotrava::kNotPermitted});
    EXPECT_EQ(rec->state(), MasterFrame::State::View);

    testenv::prompter().clear();
    // The user changes while the record screen is open, so the right has to be read at the time of
    // the edit and not when the screen was created.
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    rec->CmEdit_Click();
    EXPECT_EQ(rec->state(), MasterFrame::State::Edit);
    rec->TxInspectorName->setText(QStringLiteral("Chacko"));
    // The same button saves an edit too. Chacko belongs to KTM, so a rename is also checked
    // against the names of other units.
    rec->CmNew_Click();
    EXPECT_EQ(shown(), std::vector<QString>{"Inspector Already Exists.   "}) << "a name of another unit";
    rec->TxInspectorName->setText(QStringLiteral("Biju Thomas"));
    rec->TxAddress3->setText(QStringLiteral("Kottayam"));
    list.Gr->setCurrentCell(1, 1);  // the list's cursor has moved on meanwhile
    rec->CmNew_Click();
    EXPECT_EQ(rec->state(), MasterFrame::State::View);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM fieldinspector WHERE ins_code = 'HQOFI00002' AND ins_name = 'Biju Thomas' "
                                   "AND ins_add3 = 'Kottayam' AND modified_by = 1")),
              1);
    // No Refresh comes between the save and this check, so the screen itself must have rewritten
    // the row, including the columns without width; the null second address line reads as empty
    // text.
    EXPECT_EQ(geo::gridRow(list.Gr, row, 7),
              (QStringList{"HQOFI00002", "Biju Thomas", "Biju House", "", "Kottayam", "0481 2", "HQOFI00002"}));
    EXPECT_EQ(list.Gr->textMatrix(1, 2), QStringLiteral("Anil")) << "no other row changes";

    // With the list closed a saved edit has nowhere to go, and goes nowhere.
    list.close();
    // close() only schedules the deletion; without this call the list would still exist at the
    // next check. After it the reference `list` is dangling and must not be used.
    geo::settle();
    ASSERT_TRUE(owner.isNull());
    rec->CmEdit_Click();
    rec->TxPhone->setText(QStringLiteral("9447"));
    rec->CmNew_Click();
    EXPECT_EQ(value(QStringLiteral("SELECT ins_phone FROM fieldinspector WHERE ins_code = 'HQOFI00002'")), QStringLiteral("9447"));
    delete rec;
}

// Unlike an inspector's code, a promoter's code is typed by the user, so the save has to refuse
// one that is already taken.
TEST_F(FieldStaff, APromoterIsCodedOnceOverTheTableAndWorksUnderTheUnitsInspector)
{
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    // Of these three inspectors only Anil has both the unit and the product of the login; Abel
    // fails on the product and Aby on the unit.
    inspector(QStringLiteral("HQO"), QStringLiteral("HQOFI00001"), QStringLiteral("Anil"));
    inspector(QStringLiteral("HQO"), QStringLiteral("HQOFI00002"), QStringLiteral("Abel"), QStringLiteral("VSP"));
    inspector(QStringLiteral("KTM"), QStringLiteral("KTMFI00001"), QStringLiteral("Aby"));
    promoter(QStringLiteral("KTM"), QStringLiteral("P1"), QStringLiteral("Kuriakose"), QStringLiteral("KTMFI00001"));
    frmPromoterList list;
    list.CmNew_Click();
    auto* rec = record<frmFieldPromoterMaster>(list);
    ASSERT_NE(rec, nullptr);
    rec->show();
    rec->activateWindow();
    EXPECT_EQ(rec->state(), MasterFrame::State::New);

    // The picker offers the inspectors of the unit and product.
    const PickerQuery q = rec->PickInspector->description().picker.query();
    // The picker's own statement is run with its own values, so its choice of rows is tested
    // without opening a picker window.
    const plat::Rows offered = db().query(q.sql, q.binds);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].text(0), QStringLiteral("HQOFI00001"));

    // The checks run in the order code, name, address, inspector, duplicate code. P1 is typed
    // early, but its refusal comes only once all the fields are filled.
    rec->CmNew_Click();
    rec->TxPromoterCode->setText(QStringLiteral("P1"));
    rec->CmNew_Click();
    rec->TxPromoterName->setText(QStringLiteral("Mani"));
    rec->CmNew_Click();
    rec->Txaddress1->setText(QStringLiteral("Market Road"));
    rec->CmNew_Click();
    pick(rec->PickInspector, QStringLiteral("HQOFI00001"), QStringLiteral("Anil"));
    rec->CmNew_Click();
    EXPECT_EQ(shown(), (std::vector<QString>{"Please enter the promoter code.   ", "Please Enter the Promoter Name.   ",
                                             "Please Enter the address.   ", "Please enter the inspector name.   ",
                                             "The Same Promoter code Already Exists.   "}))
        << "another unit's code";
    EXPECT_EQ(rec->focusWidget(), rec->TxPromoterCode);
    rec->TxPromoterCode->setText(QStringLiteral("P2"));
    rec->CmNew_Click();
    EXPECT_EQ(rec->state(), MasterFrame::State::View);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM fieldpromoter WHERE unit_code = 'HQO' AND promoter_code = 'P2' "
                                   "AND promoter_ins_code = 'HQOFI00001' AND promoter_product_code = 'DLY'")),
              1);

    // Viewed from the list: loaded with its inspector's name; the code stays during an edit.
    list.Refresh();
    list.Gr->setCurrentCell(rowOf(list.Gr, QStringLiteral("P2")), 1);
    list.CmView_Click();
    // The promoter's row stores just the code HQOFI00001, so the name has to be looked up among
    // the inspectors.
    EXPECT_EQ(rec->TxInspectorName->text(), QStringLiteral("Anil"));
    rec->CmEdit_Click();
    EXPECT_TRUE(rec->TxPromoterCode->isReadOnly());
    // Kuriakose is already the name of P1 in KTM; for an inspector such a repeat would be refused.
    rec->TxPromoterName->setText(QStringLiteral("Kuriakose"));  // names may repeat
    rec->CmNew_Click();
    EXPECT_EQ(rec->state(), MasterFrame::State::View) << testenv::prompter().last().toStdString();
    EXPECT_EQ(list.Gr->textMatrix(rowOf(list.Gr, QStringLiteral("P2")), 2), QStringLiteral("Kuriakose"));
    delete rec;
}

TEST_F(FieldStaff, ARecordThatDidNotLoadCannotBeEditedOrSavedBack)
{
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    // A promoter whose inspector is missing, and one of another unit handed over by key.
    promoter(QStringLiteral("HQO"), QStringLiteral("p5"), QStringLiteral("Orphan"), QStringLiteral("GONE"));
    // The inspector of P6 does exist, so the unit alone must stop it from loading; p5 has the
    // right unit and lacks only its inspector.
    promoter(QStringLiteral("KTM"), QStringLiteral("P6"), QStringLiteral("Elsewhere"), QStringLiteral("KTMFI00001"));
    inspector(QStringLiteral("KTM"), QStringLiteral("KTMFI00001"), QStringLiteral("Aby"));
    for (const char* key : {"p5", "P6"}) {
        SCOPED_TRACE(key);
        testenv::prompter().clear();
        frmFieldPromoterMaster rec;
        // A failed load still puts the code into its box, in capitals: the stored "p5" shows as
        // "P5". The other fields stay empty, and saving them back would wipe the stored record.
        EXPECT_FALSE(rec.loadRecord(QString::fromLatin1(key)));
        EXPECT_EQ(rec.TxPromoterCode->text(), QString::fromLatin1(key).toUpper()) << "only the code, in capitals";
        EXPECT_TRUE(rec.TxPromoterName->text().isEmpty());
        // User 1 has the right to edit, so the refusal can only come from the record not being
        // loaded.
        rec.CmEdit_Click();
        EXPECT_EQ(shown(), std::vector<QString>{"No promoter is shown to edit.   "});
        EXPECT_EQ(rec.state(), MasterFrame::State::View);
    }
    EXPECT_EQ(value(QStringLiteral("SELECT promoter_name FROM fieldpromoter WHERE promoter_code = 'P6'")), QStringLiteral("Elsewhere"));
}
