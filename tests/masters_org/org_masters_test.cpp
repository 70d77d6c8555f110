// The unit, department, product, scheme and bank masters, only where each departs
// from the master frame: its texts and messages, its code source, what Esc does, the
// head-office check of the Master menu's screens, the unit's number series created
// with the unit, and the bank's location.
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QShortcut>
#include <functional>
#include <map>

#include "common/context.h"
#include "common/numbers.h"
#include "common/rights.h"
#include "masters/frmBankMaster.h"
#include "masters/frmDeptMaster.h"
#include "masters/frmProductMaster.h"
#include "masters/frmSchemeMaster.h"
#include "masters/frmUnitMaster.h"
#include "platform/ui.h"
#include "tests/support/test_env.h"

using common::MasterFrame;

namespace {

// Tests run as user 7 of unit HQO. The current and the start-up unit are set apart because the
// head-office test makes them differ; a test that needs another workstation overwrites the context
// after this SetUp.
class OrgMastersTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("HQO");
        c.StartupUnitCode = QStringLiteral("HQO");
        c.CurrentProductCode = QStringLiteral("DLY");
        // The id is text here, while the save test compares created_by and modified_by with the
        // number 7, so this value and those queries must change together.
        c.CurrentUserId = QStringLiteral("7");
    }
    // Returns the code the series will issue next, not the one issued last: once DPT00001 has been
    // saved it reads DPT00002. A series without a row is expected to read as empty text, which is
    // how the tests tell a missing series.
    QString series(const QString& id) const
    {
        return db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ?"), {id}).toString();
    }
    // A result that does not convert to a number reads as 0, so an expected 0 depends on the
    // statement itself being right. The values go in as binds; only table and column names are put
    // into the text by callers.
    int count(const QString& sql, const QVariantList& binds = {}) const { return db().scalar(sql, binds).toInt(); }
};

// The search starts at 1 because row 0 holds the headings. A code that is not listed gives -1, so
// callers that hand the result straight to setCurrentCell depend on the row being there.
int rowOf(const MasterFrame& s, const QString& code)
{
    for (int r = 1; r < s.Grid->rows(); ++r)
        if (s.Grid->textMatrix(r, 1) == code) return r;
    return -1;
}

// The search covers nested children too, and the comparison is with the bare key, so a shortcut
// with a modifier would not count as a match.
bool hasShortcut(QWidget* screen, int key)
{
    for (QShortcut* sc : screen->findChildren<QShortcut*>())
        if (sc->key() == QKeySequence(key)) return true;
    return false;
}

// Two passes are needed: with no event loop running, the general pass leaves deferred deletions
// queued, so they are then sent by their own type. A screen that closes through deleteLater is
// gone only after the second pass.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One master screen and what it says and does differently.
struct Screen {
    // Labels the failure trace, and the head-office test also compares it with "bank", so renaming
    // that entry would change which screens are expected to be refused.
    const char* name;
    // Makes a new screen on each call, and the caller owns it: the tests hold it in a unique_ptr,
    // or in a QPointer with an explicit delete.
    std::function<MasterFrame*()> make;
    // These are pasted into the SQL as identifiers, which cannot be bound as values.
    QString table, codeColumn, nameColumn;
    // The window caption and the title label are kept apart because they can differ: the unit
    // master has one space in its caption and two in its title.
    QString caption, title, gridName, nameHeading;
    int widthTwips, heightTwips;
    // Covers both the Esc shortcut's presence and what the key handler does; the Esc test expects
    // the two to agree.
    bool escCloses;
    bool deleteButton;
    QString seriesId;    // "" : a typed code
    QString firstCode;   // the series' value before the first save
    QString nextCode;    // ... and after it
    // The first two belong to a new entry (a blank name, a name already held); nameExists is the
    // wording when an edit takes another row's name.
    QString emptyName, sameExists, nameExists;
};

// Built once at the first call and shared by the tests through the reference. The order counts in
// the save test: the unit comes first, and its save writes series rows that the later screens then
// have to overwrite.
const std::vector<Screen>& screens()
{
    // The texts are compared character by character, so double spaces, trailing blanks and the
    // lower case in "product Name" are part of the expectation. Empty braces for the series fields
    // mark a code the user types.
    static const std::vector<Screen> all = {
        {"unit", [] { return new frmUnitMaster; }, "unitmaster", "unit_code", "unit_name", "Unit Master",
         "Unit  Master", "GrUnit", "Unit Name", 6540, 6030, true, false, {}, {}, {}, "Please Enter the Unit.   ",
         "The Same Unit Already Exists.   ", "Unit Name Already Exists.   "},
        {"department", [] { return new frmDeptMaster; }, "departmentmaster", "dept_code", "dept_name",
         "Department Master", "Department Master", "GrDept", "Department Name", 6540, 6030, true, true, "DEPT_NO",
         "DPT00001", "DPT00002", "Please Enter the Department.   ", "The Same Department Already Exists.   ",
         "Department Already Exists.   "},
        {"product", [] { return new frmProductMaster; }, "productmaster", "product_code", "product_name",
         "Product Master", "Product Master", "GrProduct", "product Name", 6540, 6030, false, false, {}, {}, {},
         "Please Enter the product.   ", "The Same Product Already Exists.   ", "Product Already Exists.   "},
        {"scheme", [] { return new frmSchemeMaster; }, "schememaster", "scheme_code", "scheme_name", "Scheme Master",
         "Scheme  Master", "GrScheme", "scheme Name", 6540, 5850, true, true, "scheme_no", "SCH00000001",
         "SCH00000002", "Please Enter the scheme.   ", "The Same scheme Already Exists.   ",
         "scheme Name Already Exists.   "},
        {"bank", [] { return new frmBankMaster; }, "bankmaster", "bank_code", "bank_name", "Bank Master",
         "Bank Master", "GrBank", "Bank Name", 9105, 6330, true, true, "bank_no", "BNK00099", "BNK00100",
         "Please Enter the bank.   ", "The Same bank Already Exists.   ", "Bank Name Already Exists.   "},
    };
    return all;
}

} // namespace

// Goes through the table and builds each screen without opening an entry, so what is checked is
// the state straight after construction.
TEST_F(OrgMastersTest, EachScreenHasItsTextsLayoutAndDeleteButton)
{
    for (const Screen& sc : screens()) {
        SCOPED_TRACE(sc.name);
        std::unique_ptr<MasterFrame> s(sc.make());
        EXPECT_FALSE(s->refused());
        EXPECT_EQ(s->windowTitle(), sc.caption);
        EXPECT_EQ(s->Title->text(), sc.title);
        // The table keeps the size in twips and converts it with plat::twipsToPx, so the
        // expectation follows that function's scale and is not fixed to a pixel count.
        EXPECT_EQ(s->size(), QSize(plat::twipsToPx(sc.widthTwips), plat::twipsToPx(sc.heightTwips)));
        EXPECT_EQ(s->Grid->objectName(), sc.gridName);
        EXPECT_EQ(s->Grid->textMatrix(0, 1), QStringLiteral("Code"));
        EXPECT_EQ(s->Grid->textMatrix(0, 2), sc.nameHeading);
        // Every control lies inside the screen.
        for (QWidget* w : s->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Child windows are left out because their geometry is in desktop coordinates, not the
            // screen's, and controls without a width occupy no place.
            if (!w->isWindow() && w->width() > 0) {
                EXPECT_TRUE(s->rect().contains(w->geometry())) << w->objectName().toStdString();
            }
        }
        // The pointer doubles as the flag: it is null on the unit and product screens, so it must
        // be tested before the button is used.
        EXPECT_EQ(s->CmDelete != nullptr, sc.deleteButton);
        if (s->CmDelete) {
            // Shown where the layout has it, without an action.
            EXPECT_EQ(s->CmDelete->text(), QStringLiteral("Delete - F6"));
            s->CmDelete->click();
            // The prompter is not cleared in this test, so the check also covers every message
            // since the test began, not just the click's.
            EXPECT_TRUE(testenv::prompter().shown.empty());
            EXPECT_FALSE(hasShortcut(s.get(), Qt::Key_F6));
        }
    }
}

// Takes each screen through one full cycle on a single instance: New, two refused saves, a good
// save, New again, a refused edit and a good edit. Each step depends on the state the previous one
// left.
TEST_F(OrgMastersTest, EachScreenSavesWithItsCodeSourceAndShowsItsOwnMessages)
{
    for (const Screen& sc : screens()) {
        SCOPED_TRACE(sc.name);
        // Prompts accumulate across screens, and the checks below compare the whole list, so each
        // round starts with an empty one.
        testenv::prompter().clear();
        const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(sc.table, sc.codeColumn, sc.nameColumn);
        // X1 supplies the name that clashes; X2 is the row edited later. Both go in by SQL, so
        // they use up no series code.
        db().exec(insert, {QStringLiteral("X1"), QStringLiteral("Existing")});
        db().exec(insert, {QStringLiteral("X2"), QStringLiteral("Other")});
        // (The unit's save before has seeded the fixed series: set them here.)
        if (!sc.seriesId.isEmpty())
            testenv::fixtureDb().exec(QStringLiteral("REPLACE INTO numbersetup (no_id, no_value) VALUES (?, ?)"), {sc.seriesId, sc.firstCode});

        std::unique_ptr<MasterFrame> s(sc.make());
        // The same button opens an entry and saves it: from View the click enters New, and in New
        // or Edit it tries to save. That is why CmNew_Click appears twice around each entry below.
        s->CmNew_Click();
        if (sc.seriesId.isEmpty()) {
            EXPECT_FALSE(s->TxCode->isReadOnly()) << "a typed code";
            EXPECT_TRUE(s->TxCode->text().isEmpty());
            s->TxCode->setText(QStringLiteral("N1"));
        } else {
            EXPECT_TRUE(s->TxCode->isReadOnly()) << "a series code is never typed";
            EXPECT_EQ(s->TxCode->text(), sc.firstCode);
        }

        // A name of blanks only counts as empty. The refusal leaves the entry open, so the next
        // click is another save and not a new start.
        s->TxName->setText(QStringLiteral("   "));
        s->CmNew_Click();
        // Differs from the stored "Existing" in case and outer blanks, and must still be found as
        // the same name.
        s->TxName->setText(QStringLiteral(" existing "));
        s->CmNew_Click();
        EXPECT_EQ(testenv::prompter().texts(), (std::vector<QString>{sc.emptyName, sc.sameExists}));
        if (!sc.seriesId.isEmpty()) {
            EXPECT_EQ(series(sc.seriesId), sc.firstCode) << "a refused save leaves the series";
        }

        testenv::prompter().clear();
        s->TxName->setText(QStringLiteral("Fresh"));
        s->CmNew_Click();
        EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
        EXPECT_EQ(s->state(), MasterFrame::State::View);
        // The code was set at the first click and has to survive both refused saves: N1 where it
        // is typed, the series' first code otherwise.
        const QString code = sc.seriesId.isEmpty() ? QStringLiteral("N1") : sc.firstCode;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = 'Fresh' AND created_by = 7")
                            .arg(sc.table, sc.codeColumn, sc.nameColumn),
                        {code}),
                  1);
        // Greater than 0 rules out both the heading row and the -1 of a code that is not listed.
        EXPECT_GT(rowOf(*s, code), 0);
        if (!sc.seriesId.isEmpty()) {
            EXPECT_EQ(series(sc.seriesId), sc.nextCode);
            s->CmNew_Click();
            // For the bank this is the step from BNK00099 to BNK00100, where the carry passes into
            // a third digit. Showing a code does not use it up: after the cancel the series still
            // holds the same value.
            EXPECT_EQ(s->TxCode->text(), sc.nextCode) << "the following New shows the next code";
            // Leaves the New state before another row is chosen for editing; otherwise the entry
            // would still be open.
            s->CmCancel_Click();
        }

        // An edit to another row's name; editing never moves the series.
        s->Grid->setCurrentCell(rowOf(*s, QStringLiteral("X2")), 1);
        // Edit works on the grid's current cell, so the row has to be selected first.
        s->CmEdit_Click();
        s->TxName->setText(QStringLiteral("Existing"));
        s->CmNew_Click();
        // One message only: the list was cleared before the good save, which added nothing to it.
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{sc.nameExists});
        s->TxName->setText(QStringLiteral("Renamed"));
        // The refused edit is still open, so this click saves the same row under the second name.
        s->CmNew_Click();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'X2' AND %3 = 'Renamed' AND modified_by = 7")
                            .arg(sc.table, sc.codeColumn, sc.nameColumn)),
                  1);
        if (!sc.seriesId.isEmpty()) {
            EXPECT_EQ(series(sc.seriesId), sc.nextCode);
        }
    }
}

TEST_F(OrgMastersTest, EscClosesAllButTheProductMaster)
{
    for (const Screen& sc : screens()) {
        SCOPED_TRACE(sc.name);
        // A QPointer turns null when its widget is destroyed, which lets the test ask whether the
        // screen closed without touching a dead object.
        QPointer<MasterFrame> s(sc.make());
        s->CmNew_Click();
        // Esc is tried on an unsaved entry, so the row count at the end also shows that closing
        // saves nothing.
        s->TxName->setText(QStringLiteral("Typed"));
        EXPECT_EQ(hasShortcut(s, Qt::Key_Escape), sc.escCloses);
        // Calls the handler directly and not through a key event; the shortcut that would lead to
        // it is checked separately just above.
        s->Form_KeyDown(Qt::Key_Escape);
        settle();
        EXPECT_EQ(s.isNull(), sc.escCloses);
        if (s) {
            EXPECT_EQ(s->state(), MasterFrame::State::New) << "Esc leaves the product master as it is";
            // A screen that Esc left open still belongs to the test, so it is deleted by hand.
            delete s.data();
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(sc.table)), 0);
    }
}

TEST_F(OrgMastersTest, TheMasterMenusScreensOpenInTheHeadOfficeOnly)
{
    // A workstation of Kannur: Change Unit to the head office later does not open them either.
    mdlSotrava::ctx().StartupUnitCode = QStringLiteral("KNR");
    mdlSotrava::ctx().CurrentUnitCode = QStringLiteral("HQO");
    // Gives the unit master a row it could list, so an empty grid there means the table was not
    // read and not merely that it was empty.
    db().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name) VALUES ('KNR', 'Kannur')"));
    for (const Screen& sc : screens()) {
        SCOPED_TRACE(sc.name);
        testenv::prompter().clear();
        const bool masterMenu = QLatin1String(sc.name) != QLatin1String("bank");  // the bank master is a Circulation item
        QPointer<MasterFrame> s(sc.make());
        EXPECT_EQ(s->refused(), masterMenu);
        if (masterMenu) {
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{mdlSotrava::kNotPermitted});
            EXPECT_TRUE(s->Grid->textMatrix(1, 1).isEmpty()) << "nothing is read";
            s->CmNew_Click();
            EXPECT_EQ(s->state(), MasterFrame::State::View) << "its handlers do nothing";
            // Lets a close requested by the refused screen take effect first. If that has already
            // destroyed it, the QPointer is null and deleting null does nothing.
            settle();
            delete s.data();
        } else {
            EXPECT_TRUE(testenv::prompter().shown.empty());
            delete s.data();
        }
    }
}

// Three cases on one screen: a new unit gets its series, a renamed unit gets none, and a series
// that fails undoes the whole save.
TEST_F(OrgMastersTest, ANewUnitGetsItsNumberSeriesInTheSameTransaction)
{
    // A shared series that already has a value. Creating a unit must not set it back to its first
    // code.
    db().exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('DEPT_NO', 'DPT00042')"));
    // Goes in by SQL and not through the screen, so this unit has no series rows; the edit below
    // relies on that.
    db().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name) VALUES ('TVM', 'Trivandrum')"));
    frmUnitMaster s;
    s.CmNew_Click();
    // The outer blanks must be gone from the stored code, because the same code also becomes the
    // tail of the series ids, such as DCIR_KNR.
    s.TxCode->setText(QStringLiteral(" KNR "));
    s.TxName->setText(QStringLiteral("Kannur"));
    s.CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM unitmaster WHERE unit_code = 'KNR'")), 1);
    for (const QString& id : mdlSotrava::NumberSeriesIds(QStringLiteral("KNR"))) EXPECT_FALSE(series(id).isEmpty()) << id.toStdString();
    // The loop above shows that each series exists; this one takes DCIR_ as a sample and compares
    // its value with the first code its definition gives.
    for (const auto& def : mdlSotrava::NumberSeries()) {
        if (def.perUnit && def.prefix == QLatin1String("DCIR_")) {
            EXPECT_EQ(series(QStringLiteral("DCIR_KNR")), mdlSotrava::FirstCode(def, QStringLiteral("KNR")));
        }
    }
    EXPECT_EQ(series(QStringLiteral("DEPT_NO")), QStringLiteral("DPT00042")) << "an existing series keeps its value";

    // An edit renames only: no series for a unit that has none.
    s.Grid->setCurrentCell(rowOf(s, QStringLiteral("TVM")), 1);
    s.CmEdit_Click();
    s.TxName->setText(QStringLiteral("Thiruvananthapuram"));
    s.CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    // The doubled backslash reaches SQL as one, which makes the underscore literal in LIKE;
    // unescaped it would match any character.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM numbersetup WHERE no_id LIKE '%\\_TVM'")), 0);

    // A series that cannot be written takes the unit back with it.
    testenv::fixtureDb().execRaw(QStringLiteral("DROP TRIGGER IF EXISTS refuse_series"));
    // Refuses just one of the new unit's series, so the failure comes in the middle of the save.
    // The unit row and any series written before it then have to be rolled back.
    testenv::fixtureDb().execRaw(QStringLiteral("CREATE TRIGGER refuse_series BEFORE INSERT ON numbersetup FOR EACH ROW "
                                "IF NEW.no_id = 'VDBILL_CLT' THEN SIGNAL SQLSTATE '45000' "
                                "SET MESSAGE_TEXT = 'series refused'; END IF"));
    s.CmNew_Click();
    s.TxCode->setText(QStringLiteral("CLT"));
    s.TxName->setText(QStringLiteral("Calicut"));
    s.CmNew_Click();
    // Dropped before the first ASSERT, which leaves the test at once when it fails and would
    // otherwise leave the trigger behind in the database.
    testenv::fixtureDb().execRaw(QStringLiteral("DROP TRIGGER IF EXISTS refuse_series"));
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_TRUE(testenv::prompter().last().contains(QStringLiteral("series refused")));
    EXPECT_EQ(s.state(), MasterFrame::State::New);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM unitmaster WHERE unit_code = 'CLT'")), 0);
    // No series of CLT may remain, including any written ahead of the refused one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM numbersetup WHERE no_id LIKE '%\\_CLT'")), 0);
}

// Where the codes of each series of a unit are kept (the code column of its table and
// the columns that name a row of it).
const std::map<QString, QStringList>& seriesColumns()
{
    // The key is the series prefix with its underscore, exactly as NumberSeries() has it, so ADJ_
    // and ADJUST_ are separate entries. Each value is "table.column", split at the dot by the test
    // below. A per-unit series without an entry makes that test fail.
    static const std::map<QString, QStringList> kept = [] {
        const QStringList amendments{QStringLiteral("amendment.amendment_code"),
                                     QStringLiteral("rev_amendment.amendment_code")};
        const QStringList receipts{QStringLiteral("circ_receipt.rec_no"), QStringLiteral("circ_dlybilldetails.bill_rec_no"),
                                   QStringLiteral("circ_billdetails.bill_rec_no")};
        const QStringList journals{QStringLiteral("circ_journalentry.je_code")};
        const QStringList cheques{QStringLiteral("circ_pdc.pdc_no"), QStringLiteral("circ_receipt.rec_pdc_no")};
        std::map<QString, QStringList> m = {
            {QStringLiteral("AGENT_"), {QStringLiteral("circ_agentmaster.agent_serialno"),
                                        QStringLiteral("circ_agentdetails.agent_serialno")}},
            {QStringLiteral("INS_"), {QStringLiteral("insurance.ins_code"), QStringLiteral("insurancetrans.itrans_ins_code")}},
            {QStringLiteral("GRP_"), {QStringLiteral("usergroups.user_group_code"), QStringLiteral("userdetails.user_group_code")}},
            {QStringLiteral("PKR_"), {QStringLiteral("packermaster.packer_code"), QStringLiteral("circ_agentdetails.agent_packer_code")}},
            {QStringLiteral("ROUTE_"), {QStringLiteral("circ_droppingpoint.drop_code"), QStringLiteral("circ_slip.agent_drop_code")}},
            {QStringLiteral("VEH_"), {QStringLiteral("circ_vehiclemaster.vehicle_code"),
                                      QStringLiteral("circ_agentdetails.agent_vehicle_code")}},
            {QStringLiteral("INSP_"), {QStringLiteral("fieldinspector.ins_code"), QStringLiteral("fieldpromoter.promoter_ins_code"),
                                       QStringLiteral("circ_agentdetails.agent_inspector_code")}},
            {QStringLiteral("SA_"), {QStringLiteral("area_master.area_code")}},
            {QStringLiteral("VRET_"), {QStringLiteral("circ_return.return_code")}},
            {QStringLiteral("VDRET_"), {QStringLiteral("circ_return.return_code")}},
            {QStringLiteral("GRCPT_"), {QStringLiteral("circ_genreceipt.grec_no")}},
            {QStringLiteral("DCPD_"), cheques},
            {QStringLiteral("VCPD_"), cheques},
            {QStringLiteral("ADJUST_"), {QStringLiteral("circ_adjustbill.adjust_no")}},
            {QStringLiteral("ADJ_"), {QStringLiteral("circ_caladjustbill.adjust_no")}},
            {QStringLiteral("DBILL_"), {QStringLiteral("circ_dlybill.bill_no"), QStringLiteral("circ_dlybilldetails.bill_no")}},
            {QStringLiteral("BTRANS_"), {QStringLiteral("circ_dlybilldetails.bill_trans_id")}},
            {QStringLiteral("VBILL_"), {QStringLiteral("circ_bill.bill_no"), QStringLiteral("circ_billdetails.bill_no")}},
            {QStringLiteral("VDBILL_"), {QStringLiteral("circ_vdlybill.bill_no"), QStringLiteral("circ_vdlybilldetails.bill_no")}},
        };
        // Several series share these columns, so the narrowest column has to take the codes of
        // each of them.
        for (const char* p : {"DAMD_", "AMEND_", "VDAMD_", "WAMD_", "PAMD_", "OAMD_", "CAMD_", "ZEGRO_", "BRVA_"})
            m[QString::fromLatin1(p)] = amendments;
        for (const char* p : {"DCIR_", "VCIR_", "VDRCT_", "CALR_"}) m[QString::fromLatin1(p)] = receipts;
        for (const char* p : {"JOUR_", "DJOUR_", "VDJNR_"}) m[QString::fromLatin1(p)] = journals;
        return m;
    }();
    return kept;
}

// A unit with the longest code the unit master takes: every series it gets issues a
// code that saves where that series' codes are kept. A longer code is refused, and
// the message names the limit.
TEST_F(OrgMastersTest, TheLongestUnitCodeLeavesRoomForEverySeries)
{
    const QString longest(frmUnitMaster::kMaxCodeLength, u'Q');
    frmUnitMaster s;
    s.CmNew_Click();
    // One character over the limit, the smallest length that must be refused.
    s.TxCode->setText(longest + u'R');
    s.TxName->setText(QStringLiteral("Too Long"));
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{frmUnitMaster::CodeTooLongMessage()});
    EXPECT_TRUE(testenv::prompter().last().contains(QString::number(frmUnitMaster::kMaxCodeLength)));
    EXPECT_EQ(s.state(), MasterFrame::State::New);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM unitmaster")), 0);

    testenv::prompter().clear();
    // The refused entry is still open, so correcting the code and clicking once more saves it
    // without another New.
    s.TxCode->setText(longest);
    s.TxName->setText(QStringLiteral("Longest"));
    s.CmNew_Click();
    ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM unitmaster WHERE unit_code = ?"), {longest}), 1);

    // Held in one variable so that the transaction and the number taken inside it work on the same
    // connection object.
    plat::Db d = db();
    for (const auto& def : mdlSotrava::NumberSeries()) {
        // A series that is not per unit has no unit code in its id, so the length of the code
        // cannot affect it.
        if (!def.perUnit) continue;
        SCOPED_TRACE(def.prefix.toStdString());
        const auto kept = seriesColumns().find(def.prefix);
        ASSERT_NE(kept, seriesColumns().end()) << "say in seriesColumns() where this series' codes are kept";
        QString code;
        {
            plat::Transaction t(d);
            code = mdlSotrava::TakeNextNumber(d, def.prefix + longest); // writes the next one back
            t.commit();
        }
        ASSERT_FALSE(code.isEmpty());
        // A column of the same type as each column that keeps the code takes it.
        for (const QString& column : kept->second) {
            SCOPED_TRACE(column.toStdString());
            const QStringList tc = column.split(u'.');
            const plat::Db probe = testenv::fixtureDb();
            // LIMIT 0 copies the column's type without any rows. A temporary table is visible only
            // to the connection that made it, so create, insert and drop all go through the same
            // probe.
            probe.execRaw(QStringLiteral("CREATE TEMPORARY TABLE series_probe AS SELECT %1 AS code FROM %2 LIMIT 0")
                              .arg(tc[1], tc[0]));
            // In MySQL's strict mode a code longer than the column raises an error and is not cut
            // short; that error is what the check looks for.
            EXPECT_NO_THROW(probe.exec(QStringLiteral("INSERT INTO series_probe (code) VALUES (?)"), {code}));
            // Frees the name series_probe for the next column in the list.
            probe.execRaw(QStringLiteral("DROP TEMPORARY TABLE series_probe"));
        }
    }
}

TEST_F(OrgMastersTest, ABankNameMayStandAtSeveralLocations)
{
    db().exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('bank_no', 'BNK00001')"));
    // B3 has NULL as its location, which the cases below compare with an empty location box.
    db().exec(QStringLiteral("INSERT INTO bankmaster (bank_code, bank_name, bank_location) VALUES "
                             "('B1', 'SBI', 'Thrissur'), ('B2', 'Canara', 'Kannur'), ('B3', 'Federal', NULL)"));
    frmBankMaster s;
    EXPECT_EQ(s.Grid->textMatrix(0, 3), QStringLiteral("Location"));
    EXPECT_EQ(s.Grid->textMatrix(rowOf(s, QStringLiteral("B1")), 3), QStringLiteral("Thrissur"));

    struct Case {
        const char* name;
        const char* location;
        bool saved;
    } cases[] = {
        {" sbi ", "thrissur ", false},  // the same name at the same location
        {"Federal", "", false},         // no location either time
        {"SBI", "Kannur", true},        // another branch of a known bank
        {"Federal", "Calicut", true},
    };
    // A new entry clashes only when name and location both match, ignoring case and outer blanks.
    // So SBI is refused at Thrissur, where B1 has it, but saved at Kannur, where only Canara
    // stands.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" @ ") + c.location);
        testenv::prompter().clear();
        s.CmNew_Click();
        s.TxName->setText(QString::fromUtf8(c.name));
        s.TxLocation->setText(QString::fromUtf8(c.location));
        s.CmNew_Click();
        if (c.saved) {
            EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
        } else {
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("The Same bank Already Exists.   ")});
            // A refused entry stays open; without the cancel, the next round's first click would
            // be a save and not a New.
            s.CmCancel_Click();
        }
    }
    // The third case gets the first code of the series, because the two refusals before it used
    // none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bankmaster WHERE bank_code = 'BNK00001' AND bank_name = 'SBI' "
                                   "AND bank_location = 'Kannur'")),
              1);
    EXPECT_EQ(s.Grid->textMatrix(rowOf(s, QStringLiteral("BNK00002")), 3), QStringLiteral("Calicut"));

    // An edited name is checked alone, whatever the locations.
    testenv::prompter().clear();
    s.Grid->setCurrentCell(rowOf(s, QStringLiteral("B2")), 1);
    s.CmEdit_Click();
    EXPECT_EQ(s.TxLocation->text(), QStringLiteral("Kannur"));
    // No SBI stands at Kochi, only at Thrissur and Kannur, so a new entry with this pair would be
    // accepted; the edit is refused on the name alone.
    s.TxName->setText(QStringLiteral("SBI"));
    s.TxLocation->setText(QStringLiteral("Kochi"));
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Bank Name Already Exists.   ")});
    s.CmCancel_Click();

    // A bank that keeps its name (which another branch also carries) saves a new location.
    testenv::prompter().clear();
    s.Grid->setCurrentCell(rowOf(s, QStringLiteral("B1")), 1);
    s.CmEdit_Click();
    // B1 is called SBI, and so is BNK00001 by now. Since the name is not changed the duplicate
    // does not matter, and the location is stored without its outer blanks.
    s.TxLocation->setText(QStringLiteral("  Palakkad "));
    s.CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT bank_location FROM bankmaster WHERE bank_code = 'B1'")).toString(),
              QStringLiteral("Palakkad"));
    EXPECT_EQ(s.Grid->textMatrix(rowOf(s, QStringLiteral("B1")), 3), QStringLiteral("Palakkad"));
    // Two of the four new entries were saved and edits take no code, so BNK00001 has moved on by
    // two.
    EXPECT_EQ(series(QStringLiteral("bank_no")), QStringLiteral("BNK00003"));
}

// A picture of the unit master with a few rows, for the README. Runs only when
// SOTRAVA_SCREENSHOT_DIR names a folder (on a real display, such as xvfb-run).
TEST_F(OrgMastersTest, Picture)
{
    const QString dir = qEnvironmentVariable("SOTRAVA_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "SOTRAVA_SCREENSHOT_DIR not set";
    db().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name) VALUES ('HQO', 'Head Office'), "
                             "('KNR', 'Kannur'), ('KTM', 'Kottayam'), ('TCR', 'Thrissur'), ('TVM', 'Thiruvananthapuram')"));
    frmUnitMaster s;
    s.show();
    s.GrUnit->setCurrentCell(3, 1);
    s.CmEdit_Click();
    // Lets the pending layout and paint events run, so that the grabbed picture shows the finished
    // screen.
    QApplication::processEvents();
    // Creates the folder with any missing parents; saving the picture would fail if the folder did
    // not exist.
    QDir().mkpath(dir);
    EXPECT_TRUE(s.grab().save(dir + QStringLiteral("/unit-master.png")));
}
