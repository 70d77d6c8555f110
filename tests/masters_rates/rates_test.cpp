// The scheme rate, account head and payment type masters, only where they depart from
// the master frame: combinations shared by all units (a pair exists once), typed
// scheme codes checked against the scheme master, exact rates listed "0.000"; heads'
// debit and credit sides, a name unique within its department also when an edit
// keeps the department, an edit that finds no head of the unit reported; the first
// three payment types kept in their places; and the fixed rows seeded once, with
// the series continuing after them.
#include <QApplication>
#include <functional>
#include <memory>

#include "common/context.h"
#include "common/rights.h"
#include "common/numbers.h"
#include "masters/frmAccountHeadsMaster.h"
#include "masters/frmPaymentTypeMaster.h"
#include "masters/frmSchemeRateMaster.h"
#include "masters/seed_fixed.h"
#include "platform/ui.h"
#include "tests/support/test_env.h"

namespace {

// The first two say the same of a product and scheme pair in two situations: a new entry and an
// edit. The tests compare them exactly, trailing blanks included.
const QString kSameCombination = QStringLiteral("The Same Combination Already Exists.   ");
const QString kCombinationExists = QStringLiteral("Combination Name Already Exists.   ");
const QString kUnknownScheme = QStringLiteral("The Scheme Code does not exist in the Scheme Master.   ");

// Shared by the rate, account head, payment type and seeding tests. It acts as user 7 in the head
// office, because the Master menu's screens refuse to open when the start-up unit is another one.
class MastersTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("HQO");
        c.StartupUnitCode = QStringLiteral("HQO");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentUserId = QStringLiteral("7");
    }
    // REPLACE makes the row or overwrites it, so a test can set a series whether or not it exists.
    // The value is the code to be issued next.
    void setSeries(const QString& id, const QString& next)
    {
        testenv::fixtureDb().exec(QStringLiteral("REPLACE INTO numbersetup (no_id, no_value) VALUES (?, ?)"), {id, next});
    }
    // Reads the next code without taking it, so a test may look at the series as often as it
    // likes.
    QString series(const QString& id) const
    {
        return db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ?"), {id}).toString();
    }
    // Table and condition are pasted into the statement as text, so values in the condition need
    // their own quotes. The default condition is true for each row and keeps the WHERE clause
    // valid.
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1")) const
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    // The texts of all prompts since the last clear, oldest first. Comparing the whole list also
    // catches a message that should not have come.
    QStringList shown() const
    {
        QStringList t;
        for (const auto& s : testenv::prompter().shown) t << s.text;
        return t;
    }
    // Skips the heading row and returns the first match, or -1 when the text is not in that
    // column. Callers that use the result as a row without checking need the text to be listed.
    static int gridRowOf(plat::FlexGrid* g, int col, const QString& text)
    {
        for (int r = 1; r < g->rows(); ++r)
            if (g->textMatrix(r, col) == text) return r;
        return -1;
    }
};

// ---------------------------------------------------------------- scheme combinations

class SchemeRateTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        // The first element names std::pair, which fixes the list's type and lets the other one be
        // written in plain braces.
        for (auto [code, name] : {std::pair{"DLY", "Daily"}, {"VSP", "Vesper"}})
            db().exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES (?, ?)"),
                      {QString::fromLatin1(code), QString::fromLatin1(name)});
        for (auto [code, name] : {std::pair{"SCH00000001", "SALE"}, {"SCH00000002", "FREE"}})
            db().exec(QStringLiteral("INSERT INTO schememaster (scheme_code, scheme_name) VALUES (?, ?)"),
                      {QString::fromLatin1(code), QString::fromLatin1(name)});
        // The code that the first New shows in these tests, well past the codes the tests insert
        // themselves.
        setSeries(QStringLiteral("COMB_NO"), QStringLiteral("CMB00030"));
    }
    // Writes past the screen, so none of its checks apply and a row can be given to any unit; the
    // rate is passed as text.
    void addCombination(const QString& unit, const QString& code, const QString& product, const QString& scheme,
                        const QString& name, const QString& rate)
    {
        db().exec(QStringLiteral("INSERT INTO schemecombination (unit_code, comb_code, comb_product_code, "
                                 "comb_scheme_code, comb_combination, comb_rate) VALUES (?, ?, ?, ?, ?, ?)"),
                  {unit, code, product, scheme, name, rate});
    }
    // Chooses a product and a scheme as the pickers hand them back, then the key that
    // builds the name.
    static void choose(frmSchemeRateMaster& s, const QString& product, const QString& productName,
                       const QString& scheme, const QString& schemeName)
    {
        // The name is built from both names, so the first Return finds no scheme yet on a fresh
        // entry and the second one completes it.
        s.Product->take(PickedRow{{product, productName}});
        s.TxProductCode_KeyDown(Qt::Key_Return);
        s.Scheme->take(PickedRow{{scheme, schemeName}});
        s.TxSchemeCode_KeyDown(Qt::Key_Return);
    }
    // Looks up by code alone, whatever the unit. An unknown code gives no rows, so a test that
    // reads the first row must be sure it was saved.
    plat::Rows combination(const QString& code) const
    {
        return db().query(QStringLiteral("SELECT unit_code, comb_product_code, comb_scheme_code, comb_combination, "
                                         "comb_rate, created_by, modified_by FROM schemecombination WHERE comb_code = ?"),
                          {code});
    }
};

// Follows one combination from the series code through the built name to the stored row, the moved
// series and the grid.
TEST_F(SchemeRateTest, NewCombinationTakesTheSeriesCodeBuildsItsNameAndKeepsTheRateExactly)
{
    frmSchemeRateMaster s;
    s.CmNew_Click();
    EXPECT_EQ(s.LbCombination->text(), QStringLiteral("CMB00030"));
    // The scheme first, then the product: the name comes out the same.
    s.Scheme->take(PickedRow{{QStringLiteral("SCH00000002"), QStringLiteral("FREE")}});
    s.TxSchemeCode_KeyDown(Qt::Key_Return);
    EXPECT_TRUE(s.TxCombination->text().isEmpty()) << "no product yet";
    // With both names present, Return joins them as product, " - ", scheme, whichever was chosen
    // first.
    s.Product->take(PickedRow{{QStringLiteral("DLY"), QStringLiteral("Daily")}});
    s.TxProductCode_KeyDown(Qt::Key_Return);
    EXPECT_EQ(s.TxCombination->text(), QStringLiteral("Daily - FREE"));
    EXPECT_EQ(s.Product->row(), (PickedRow{{QStringLiteral("DLY"), QStringLiteral("Daily")}}))
        << "each box holds its own pick; nothing is left in a shared place";

    // Seven decimals against a column of six: the last 7 rounds the 6 before it up, giving
    // 2.123457, and the grid then lists that as 2.123.
    s.TxRate->setText(QStringLiteral("2.1234567"));
    s.CmNew_Click();
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(s.state(), common::MasterFrame::State::View);
    const plat::Rows r = combination(QStringLiteral("CMB00030"));
    // Stops here if the row is missing, because the lines below index it.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].text("unit_code"), QStringLiteral("HQO"));
    EXPECT_EQ(r[0].text("comb_product_code"), QStringLiteral("DLY"));
    EXPECT_EQ(r[0].text("comb_scheme_code"), QStringLiteral("SCH00000002"));
    EXPECT_EQ(r[0].text("comb_combination"), QStringLiteral("Daily - FREE"));
    EXPECT_EQ(r[0].dec("comb_rate"), plat::Decimal::fromText(u"2.123457")) << "kept to the column's six places";
    EXPECT_EQ(r[0].toInt("created_by"), 7);
    EXPECT_EQ(series(QStringLiteral("COMB_NO")), QStringLiteral("CMB00031"));
    const int row = gridRowOf(s.GrCombination, 1, QStringLiteral("CMB00030"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(s.GrCombination->textMatrix(row, 3), QStringLiteral("2.123"));
    EXPECT_EQ(s.LbCombination->text(), QStringLiteral("CMB00030")) << "the saved code stays shown";
}

// Each case saves one rate through the screen, then compares the stored value and the grid text
// separately: the first keeps its digits while the second is rounded.
TEST_F(SchemeRateTest, RatesAreReadFromTheLeadingNumberAndListedWithThreeDecimals)
{
    struct Case {
        const char* typed;
        // Compared as a decimal and not as text, so the number of trailing zeros in the column
        // does not matter.
        const char* stored;
        const char* listed;
    };
    // An empty box counts as 0, and "7x" gives 7 because reading stops at the first character that
    // does not fit a number. 1.0005 is an exact tie and lists as 1.001, while 0.0004 lists as
    // 0.000 yet is stored in full.
    const Case cases[] = {
        {"", "0", "0.000"},          {"2.5", "2.5", "2.500"},       {"12.3456", "12.3456", "12.346"},
        {"1.0005", "1.0005", "1.001"}, {"7x", "7", "7.000"},        {"0.0004", "0.0004", "0.000"},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        // The cases get CMB00040, CMB00041 and so on; the fixed "CMB000" leaves room for two
        // digits.
        const QString code = QStringLiteral("CMB000%1").arg(40 + n++);
        setSeries(QStringLiteral("COMB_NO"), code);
        // Each case uses the same product and scheme, so the previous row must go or the save
        // would be refused as a duplicate pair.
        testenv::fixtureDb().exec(QStringLiteral("DELETE FROM schemecombination"));
        frmSchemeRateMaster s;
        s.CmNew_Click();
        choose(s, QStringLiteral("VSP"), QStringLiteral("Vesper"), QStringLiteral("SCH00000001"), QStringLiteral("SALE"));
        s.TxRate->setText(QString::fromLatin1(k.typed));
        s.CmNew_Click();
        const plat::Rows r = combination(code);
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].dec("comb_rate"), plat::Decimal::fromText(QString::fromLatin1(k.stored)));
        EXPECT_EQ(s.GrCombination->textMatrix(gridRowOf(s.GrCombination, 1, code), 3), QString::fromLatin1(k.listed));
    }
}

// Uses one pair held by another unit and one held by this unit, to show that the duplicate check
// looks across units and that an edit does not clash with its own row.
TEST_F(SchemeRateTest, APairPresentInAnyUnitIsRefusedOnAddAndOnEdit)
{
    // The pair that both the new entry and the edit below run into.
    addCombination(QStringLiteral("KNR"), QStringLiteral("CMB00005"), QStringLiteral("DLY"), QStringLiteral("SCH00000002"),
                   QStringLiteral("Daily - FREE"), QStringLiteral("0"));
    addCombination(QStringLiteral("HQO"), QStringLiteral("CMB00004"), QStringLiteral("DLY"), QStringLiteral("SCH00000001"),
                   QStringLiteral("Daily - SALE"), QStringLiteral("3"));

    frmSchemeRateMaster s;
    s.CmNew_Click();
    choose(s, QStringLiteral("DLY"), QStringLiteral("Daily"), QStringLiteral("SCH00000002"), QStringLiteral("FREE"));
    s.CmNew_Click();
    EXPECT_EQ(shown(), QStringList{kSameCombination}) << "the pair exists in another unit";
    EXPECT_EQ(s.state(), common::MasterFrame::State::New);
    EXPECT_EQ(count(QStringLiteral("schemecombination")), 2);
    EXPECT_EQ(series(QStringLiteral("COMB_NO")), QStringLiteral("CMB00030")) << "the series is not advanced";
    // The refused entry is still open and has to be dropped before a row can be edited.
    s.CmCancel_Click();
    testenv::prompter().clear();

    // Editing CMB00004 (this unit) to the other unit's pair is refused; keeping its own saves.
    s.GrCombination->setCurrentCell(gridRowOf(s.GrCombination, 1, QStringLiteral("CMB00004")), 1);
    s.CmEdit_Click();
    ASSERT_EQ(s.state(), common::MasterFrame::State::Edit);
    // The code of the row being edited, noted when the edit begins.
    EXPECT_EQ(s.OldCode, QStringLiteral("CMB00004"));
    EXPECT_EQ(s.TxCombination->text(), QStringLiteral("Daily - SALE")) << "the name survives the codes' changes";
    EXPECT_EQ(s.TxRate->text(), QStringLiteral("3.000"));
    // Only the scheme is replaced and Return is not pressed; the pair is now that of CMB00005,
    // which belongs to KNR.
    s.Scheme->take(PickedRow{{QStringLiteral("SCH00000002"), QStringLiteral("FREE")}});
    s.CmNew_Click();
    EXPECT_EQ(shown(), QStringList{kCombinationExists});
    // Read back from the table: the refusal must leave the old scheme in the row.
    EXPECT_EQ(combination(QStringLiteral("CMB00004"))[0].text("comb_scheme_code"), QStringLiteral("SCH00000001"));

    testenv::prompter().clear();
    // Back to the row's own pair. The save goes through, so the duplicate check leaves out the row
    // being edited.
    s.Scheme->take(PickedRow{{QStringLiteral("SCH00000001"), QStringLiteral("SALE")}});
    s.TxRate->setText(QStringLiteral("3.25"));
    s.CmNew_Click();
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QStringLiteral(" | ")).toStdString();
    const plat::Rows r = combination(QStringLiteral("CMB00004"));
    EXPECT_EQ(r[0].dec("comb_rate"), plat::Decimal::fromText(u"3.25"));
    // An edit records who changed the row, but leaves the unit that added it.
    EXPECT_EQ(r[0].text("unit_code"), QStringLiteral("HQO"));
    EXPECT_EQ(r[0].toInt("modified_by"), 7);
    const int row = gridRowOf(s.GrCombination, 1, QStringLiteral("CMB00004"));
    EXPECT_EQ(s.GrCombination->textMatrix(row, 3), QStringLiteral("3.250")) << "the row rewritten from the boxes";
    EXPECT_EQ(s.GrCombination->textMatrix(row, 2), QStringLiteral("Daily - SALE"));
}

TEST_F(SchemeRateTest, AnOtherUnitsCombinationIsEditedLikeItsOwn)
{
    // Codes are shared by all units: the rate of a combination added elsewhere is
    // the rate every unit reads.
    addCombination(QStringLiteral("KNR"), QStringLiteral("CMB00005"), QStringLiteral("DLY"), QStringLiteral("SCH00000002"),
                   QStringLiteral("Daily - FREE"), QStringLiteral("1"));
    frmSchemeRateMaster s;
    // Row 1 is the first row below the headings, and this is the only combination in the table.
    s.GrCombination->setCurrentCell(1, 1);
    s.CmEdit_Click();
    s.TxRate->setText(QStringLiteral("1.5"));
    s.CmNew_Click();
    // Account heads differ here: there, saving an edit of another unit's row is refused with a
    // message.
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QStringLiteral(" | ")).toStdString();
    const plat::Rows r = combination(QStringLiteral("CMB00005"));
    EXPECT_EQ(r[0].dec("comb_rate"), plat::Decimal::fromText(u"1.5"));
    EXPECT_EQ(r[0].text("unit_code"), QStringLiteral("KNR")) << "the unit it was added in stays";
}

// Fills the boxes one at a time, so that each save gets one check further: product code, scheme
// code, scheme name, and last whether the scheme exists.
TEST_F(SchemeRateTest, InputsAreCheckedInOrderAndATypedSchemeMustExist)
{
    frmSchemeRateMaster s;
    s.CmNew_Click();
    // The first click opened the entry; this one tries to save it empty.
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please Enter the Product Code.   "));
    s.Product->take(PickedRow{{QStringLiteral("DLY"), QStringLiteral("Daily")}});
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please Select the scheme.   "));

    // A typed character empties the scheme's name and the combination's name.
    s.Scheme->take(PickedRow{{QStringLiteral("SCH00000001"), QStringLiteral("SALE")}});
    s.TxSchemeCode_KeyDown(Qt::Key_Return);
    EXPECT_EQ(s.TxCombination->text(), QStringLiteral("Daily - SALE"));
    // One digit shorter than the code just picked. Changing the text breaks the link to the pick,
    // so the names that came with it are emptied.
    s.TxSchemeCode->setText(QStringLiteral("SCH0000000"));
    EXPECT_TRUE(s.TxSchemeName->text().isEmpty());
    EXPECT_TRUE(s.TxCombination->text().isEmpty());
    // The code box is filled but the name is not, which has a message of its own, apart from the
    // one for an empty code.
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please enter the scheme.   "));

    // A code and name typed by hand: an unknown code is refused, nothing is written.
    s.TxSchemeCode->setText(QStringLiteral("SCH99"));
    // The name is typed after the code because a change of the code empties it.
    s.TxSchemeName->setText(QStringLiteral("Bogus"));
    // Builds the combination's name again, so that the save gets as far as looking the scheme up
    // in the scheme master.
    s.TxSchemeCode_KeyDown(Qt::Key_Return);
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), kUnknownScheme);
    EXPECT_EQ(s.state(), common::MasterFrame::State::New);
    EXPECT_EQ(count(QStringLiteral("schemecombination")), 0);

    // A known code typed by hand with a name typed after the name was built: the
    // stored name is built from the names shown at the save.
    s.TxSchemeCode->setText(QStringLiteral("SCH00000002"));
    s.TxSchemeName->setText(QStringLiteral("Free"));
    s.TxSchemeCode_KeyDown(Qt::Key_Return);
    // Return is not pressed after this, so the name box still holds the text built from "Free"
    // when the save begins.
    s.TxSchemeName->setText(QStringLiteral("Free Copies"));
    s.CmNew_Click();
    EXPECT_EQ(s.state(), common::MasterFrame::State::View) << testenv::prompter().last().toStdString();
    // The row has the first code of the series, so none of the refused saves before it used one
    // up.
    EXPECT_EQ(combination(QStringLiteral("CMB00030"))[0].text("comb_combination"), QStringLiteral("Daily - Free Copies"));
}

TEST_F(SchemeRateTest, DeleteInTheProductBoxEmptiesItAndEscLeavesTheScreenOpen)
{
    frmSchemeRateMaster s;
    s.CmNew_Click();
    choose(s, QStringLiteral("DLY"), QStringLiteral("Daily"), QStringLiteral("SCH00000001"), QStringLiteral("SALE"));
    // The product boxes cannot be typed in, so this key is the way to empty them from the
    // keyboard.
    s.TxProductCode_KeyDown(Qt::Key_Delete);
    EXPECT_TRUE(s.TxProductCode->text().isEmpty());
    EXPECT_TRUE(s.TxProductName->text().isEmpty());
    // The false result tells the caller that the key was not handled.
    EXPECT_FALSE(s.Form_KeyDown(Qt::Key_Escape)) << "Esc does nothing on this screen";
    EXPECT_TRUE(s.TxProductCode->isReadOnly() && s.TxProductName->isReadOnly() && s.TxCombination->isReadOnly());
    // The scheme code can be typed, unlike the product code, which is why the save has to look it
    // up.
    EXPECT_FALSE(s.TxSchemeCode->isReadOnly());
}

// ---------------------------------------------------------------- account heads

class AccountHeadsTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        for (auto [code, name] : {std::pair{"DPT00001", "Accounts"}, {"DPT00002", "Sales"}})
            db().exec(QStringLiteral("INSERT INTO departmentmaster (dept_code, dept_name) VALUES (?, ?)"),
                      {QString::fromLatin1(code), QString::fromLatin1(name)});
        // The first head saved in these tests gets JE00020 and the next JE00021; the heads
        // inserted by the tests have lower codes.
        setSeries(QStringLiteral("JE_CODE"), QStringLiteral("JE00020"));
    }
    // Side is 0 for debit and 1 for credit, as the screen stores it. The row goes in without the
    // screen's checks, so a test can set up heads of any unit.
    void addHead(const QString& unit, const QString& code, const QString& name, const QString& dept, int side)
    {
        db().exec(QStringLiteral("INSERT INTO accountheads (unit_code, ac_code, ac_name, ac_dept_code, ac_dr_cr) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {unit, code, name, dept, side});
    }
    // Hands the box a pick as the picker would. Two empty strings stand for a picker closed
    // without a choice.
    static void pickDept(frmAccountHeadsMaster& s, const QString& code, const QString& name)
    {
        s.Dept->take(PickedRow{{code, name}});
    }
    // Finds the head by its code alone and returns the unit with it, so a test can see that the
    // owner is unchanged.
    plat::Rows head(const QString& code) const
    {
        return db().query(QStringLiteral("SELECT unit_code, ac_name, ac_dept_code, ac_dr_cr, ac_aff_sec, modified_by "
                                         "FROM accountheads WHERE ac_code = ?"),
                          {code});
    }
    // Selects the row and then clicks Edit, which works on the current cell. The code must be
    // listed, since gridRowOf gives -1 otherwise.
    static void editRow(frmAccountHeadsMaster& s, const QString& code)
    {
        s.GrAccountHeads->setCurrentCell(gridRowOf(s.GrAccountHeads, 1, code), 1);
        s.CmEdit_Click();
    }
};

// Saves a credit head and then a debit head, then edits both, to show that the side is stored,
// reloaded and changed correctly.
TEST_F(AccountHeadsTest, TheSideChosenIsStoredAndSurvivesNew)
{
    frmAccountHeadsMaster s;
    // side() is -1 while neither button is chosen, 0 for debit and 1 for credit; a save with -1 is
    // refused.
    EXPECT_EQ(s.side(), -1) << "neither side chosen on opening";
    s.CmNew_Click();
    EXPECT_EQ(s.TxCode->text(), QStringLiteral("JE00020"));
    s.TxName->setText(QStringLiteral("Bonus"));
    pickDept(s, QStringLiteral("DPT00001"), QStringLiteral("Accounts"));
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please Select Whether the account is debit or credit.  "));
    // The refused entry is still open with its name and department, so choosing a side is enough
    // for the next click to save it.
    s.OpCredit->setChecked(true);
    s.CmNew_Click();
    plat::Rows r = head(QStringLiteral("JE00020"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].toInt("ac_dr_cr"), 1);
    // A head added on this screen gets 0 here, whereas some of the fixed heads are seeded with 1.
    EXPECT_EQ(r[0].toInt("ac_aff_sec"), 0);
    EXPECT_EQ(r[0].text("unit_code"), QStringLiteral("HQO"));
    EXPECT_EQ(series(QStringLiteral("JE_CODE")), QStringLiteral("JE00021"));
    int row = gridRowOf(s.GrAccountHeads, 1, QStringLiteral("JE00020"));
    // The grid shows the department's name, though the row in the table keeps its code.
    EXPECT_EQ(s.GrAccountHeads->textMatrix(row, 4), QStringLiteral("Accounts"));
    EXPECT_EQ(s.GrAccountHeads->textMatrix(row, 5), QStringLiteral("1"));

    // The side chosen last stays chosen; a debit head is stored as 0.
    s.CmNew_Click();
    // Name and department are entered afresh for the next head, but the side carries over from the
    // last one.
    EXPECT_EQ(s.side(), 1);
    s.TxName->setText(QStringLiteral("Postage"));
    pickDept(s, QStringLiteral("DPT00001"), QStringLiteral("Accounts"));
    s.OpDebit->setChecked(true);
    s.CmNew_Click();
    EXPECT_EQ(head(QStringLiteral("JE00021"))[0].toInt("ac_dr_cr"), 0);

    // Edit chooses the loaded head's side; saving unchanged keeps it.
    editRow(s, QStringLiteral("JE00020"));
    EXPECT_EQ(s.side(), 1);
    // Notes the department the head had when the edit began, so it stays known if another one is
    // picked.
    EXPECT_EQ(s.OldDeptCode, QStringLiteral("DPT00001"));
    s.CmNew_Click();
    EXPECT_EQ(head(QStringLiteral("JE00020"))[0].toInt("ac_dr_cr"), 1);
    editRow(s, QStringLiteral("JE00021"));
    EXPECT_EQ(s.side(), 0);
    s.OpCredit->setChecked(true);
    s.CmNew_Click();
    EXPECT_EQ(head(QStringLiteral("JE00021"))[0].toInt("ac_dr_cr"), 1);
    // The row is looked up again and must show the new side in the side column.
    row = gridRowOf(s.GrAccountHeads, 1, QStringLiteral("JE00021"));
    EXPECT_EQ(s.GrAccountHeads->textMatrix(row, 5), QStringLiteral("1")) << "the row rewritten in place";
}

// The same name may stand in several departments but only once in each. An add and an edit apply
// the same rule and differ only in their message.
TEST_F(AccountHeadsTest, ANameIsUniqueWithinItsDepartmentOnAddAndOnEditAlike)
{
    addHead(QStringLiteral("HQO"), QStringLiteral("JE00001"), QStringLiteral("Bank Charges"), QStringLiteral("DPT00001"), 0);
    addHead(QStringLiteral("HQO"), QStringLiteral("JE00002"), QStringLiteral("Postage"), QStringLiteral("DPT00001"), 0);
    // Postage now stands in both departments, so moving JE00002 here will clash.
    addHead(QStringLiteral("HQO"), QStringLiteral("JE00003"), QStringLiteral("Postage"), QStringLiteral("DPT00002"), 0);
    frmAccountHeadsMaster s;

    // Add: the same name in the same department is refused, in another allowed.
    s.CmNew_Click();
    // Differs from "Bank Charges" in case and outer blanks only, which does not make it a new
    // name.
    s.TxName->setText(QStringLiteral(" bank charges "));
    pickDept(s, QStringLiteral("DPT00001"), QStringLiteral("Accounts"));
    s.OpDebit->setChecked(true);
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("The Same Journal Entry Head Already Exists.   "));
    // Only the department changes, and the same entry can now be saved.
    pickDept(s, QStringLiteral("DPT00002"), QStringLiteral("Sales"));
    s.CmNew_Click();
    // Stored without the outer blanks but in the case it was typed, although the comparison
    // ignores case.
    EXPECT_EQ(head(QStringLiteral("JE00020"))[0].text("ac_name"), QStringLiteral("bank charges"));
    testenv::prompter().clear();

    struct Case {
        const char* what;
        const char* code;
        const char* name;
        const char* dept;
        const char* deptName;
        bool refused;
    };
    // The order matters: the first three cases need JE00002 to be called Postage still, and only
    // the last one renames it. The third also shows that a head does not clash with itself.
    const Case cases[] = {
        {"a rename within the kept department onto another head's name", "JE00002", "Bank Charges", "DPT00001",
         "Accounts", true},
        {"a move to a department that holds the name", "JE00002", "Postage", "DPT00002", "Sales", true},
        {"the head's own name and department", "JE00002", "Postage", "DPT00001", "Accounts", false},
        {"a rename to a name free in the department", "JE00002", "Stamps", "DPT00001", "Accounts", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        testenv::prompter().clear();
        editRow(s, QString::fromLatin1(k.code));
        ASSERT_EQ(s.state(), common::MasterFrame::State::Edit);
        s.TxName->setText(QString::fromLatin1(k.name));
        pickDept(s, QString::fromLatin1(k.dept), QString::fromLatin1(k.deptName));
        s.CmNew_Click();
        const plat::Rows r = head(QString::fromLatin1(k.code));
        if (k.refused) {
            EXPECT_EQ(shown(), QStringList{QStringLiteral("Journal Entry Head Already Exists.   ")});
            EXPECT_EQ(s.state(), common::MasterFrame::State::Edit);
            // Closes the refused edit so that the next case can open its own.
            s.CmCancel_Click();
            // Name and department are compared as one text because a case may change only one of
            // them: in the second, the name stays Postage and only DPT00001 differs from DPT00002.
            EXPECT_NE(r[0].text("ac_name") + r[0].text("ac_dept_code"), QString::fromLatin1(k.name) + QString::fromLatin1(k.dept));
        } else {
            EXPECT_TRUE(shown().isEmpty()) << shown().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(r[0].text("ac_name"), QString::fromLatin1(k.name));
            EXPECT_EQ(r[0].text("ac_dept_code"), QString::fromLatin1(k.dept));
        }
    }
}

// The heads of all units are listed and open for editing, but the save writes only to a head of
// the current unit. Finding none must give a message, not a silent success.
TEST_F(AccountHeadsTest, AnEditOfAHeadOfAnotherUnitIsReportedAndWritesNothing)
{
    addHead(QStringLiteral("KNR"), QStringLiteral("JE00007"), QStringLiteral("Freight"), QStringLiteral("DPT00002"), 1);
    frmAccountHeadsMaster s;
    ASSERT_GT(gridRowOf(s.GrAccountHeads, 1, QStringLiteral("JE00007")), 0) << "every unit's heads are listed";
    editRow(s, QStringLiteral("JE00007"));
    s.TxName->setText(QStringLiteral("Carriage"));
    s.CmNew_Click();
    EXPECT_EQ(shown(), QStringList{QStringLiteral(
                           "Not saved: this Journal Entry Head was added in another unit or no longer exists.   ")});
    EXPECT_EQ(s.state(), common::MasterFrame::State::Edit);
    const plat::Rows r = head(QStringLiteral("JE00007"));
    EXPECT_EQ(r[0].text("ac_name"), QStringLiteral("Freight"));
    // The row went in by SQL without a modifier, so a null here shows that the refused save did
    // not touch it.
    EXPECT_TRUE(r[0].isNull("modified_by"));
    // The grid keeps the old name too; it must not show a change that the table does not have.
    EXPECT_EQ(s.GrAccountHeads->textMatrix(gridRowOf(s.GrAccountHeads, 1, QStringLiteral("JE00007")), 2),
              QStringLiteral("Freight"));
}

// A department counts only when it was picked, because the name comes with the pick. A code typed
// over it loses the name and cannot be saved.
TEST_F(AccountHeadsTest, ADepartmentTypedByHandIsRefusedAndDeleteEmptiesBoth)
{
    frmAccountHeadsMaster s;
    s.CmNew_Click();
    s.TxName->setText(QStringLiteral("Bonus"));
    pickDept(s, QStringLiteral("DPT00001"), QStringLiteral("Accounts"));
    // A code that does exist in the department master. It is refused all the same, because
    // changing the text emptied the name.
    s.TxDeptCode->setText(QStringLiteral("DPT00002"));
    EXPECT_TRUE(s.TxDeptName->text().isEmpty());
    s.OpDebit->setChecked(true);
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please select the department.   "));
    pickDept(s, QString(), QString());  // a picker closed without a choice
    EXPECT_TRUE(s.TxDeptCode->text().isEmpty() && s.TxDeptName->text().isEmpty());
    pickDept(s, QStringLiteral("DPT00002"), QStringLiteral("Sales"));
    s.TxDeptCode_KeyDown(Qt::Key_Delete);
    EXPECT_TRUE(s.TxDeptCode->text().isEmpty() && s.TxDeptName->text().isEmpty());
    s.CmNew_Click();
    // Both boxes are empty now, which gives a different message from a code without a name.
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please Select then Department.   "));
    EXPECT_EQ(count(QStringLiteral("accountheads")), 0);
}

// ---------------------------------------------------------------- payment types

class PaymentTypeTest : public MastersTest {
protected:
    void addType(const QString& code, const QString& name)
    {
        db().exec(QStringLiteral("INSERT INTO paymenttype (payment_code, payment_name) VALUES (?, ?)"), {code, name});
    }
    // Sorts by code as the database does, and since the codes are text, "10" comes before "2". The
    // places of the payment types are their positions in this list.
    QStringList inOrder() const
    {
        QStringList names;
        for (const auto& r : db().query(QStringLiteral("SELECT payment_name FROM paymenttype ORDER BY payment_code")))
            names << r.text(0);
        return names;
    }
    // The screen lives only for this call, so a refused entry disappears with it and needs no
    // cancel.
    void addThroughScreen(const QString& name)
    {
        frmPaymentTypeMaster s;
        s.CmNew_Click();
        s.TxName->setText(name);
        s.CmNew_Click();
    }
};

// The first three rows in code order are the places to protect. A new code may fill a free place
// among them or follow them, but must not push an existing row out of its place.
TEST_F(PaymentTypeTest, ANewCodeThatWouldMoveCashChequeOrDDIsRefused)
{
    struct Case {
        const char* what;
        // Rows of code and name present before the save; next is then the code the series gives to
        // the new type.
        std::vector<std::pair<const char*, const char*>> rows;
        const char* next;
        bool refused;
    };
    // "10" sorts between "1" and "2" and would push Cheque to the third place. PT005 comes before
    // PT009 but after the first three, so it is allowed. PT001 is refused with only two rows,
    // because Cash and Cheque would both move.
    const std::vector<Case> cases = {
        {"after the three", {{"PT001", "Cash"}, {"PT002", "Cheque"}, {"PT003", "DD"}}, "PT004", false},
        {"a series reset before them", {{"PT001", "Cash"}, {"PT002", "Cheque"}, {"PT003", "DD"}}, "PT000", true},
        {"a code that sorts between them as text", {{"1", "Cash"}, {"2", "Cheque"}, {"3", "DD"}}, "10", true},
        {"behind a row after the three", {{"PT001", "Cash"}, {"PT002", "Cheque"}, {"PT003", "DD"}, {"PT009", "Card"}},
         "PT005", false},
        {"the third row itself", {{"PT001", "Cash"}, {"PT002", "Cheque"}}, "PT003", false},
        {"before the only two rows", {{"PT005", "Cash"}, {"PT006", "Cheque"}}, "PT001", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Removes the rows of the previous case and its series, so the series is set after this
        // and not before.
        testenv::emptyAllTables();
        testenv::prompter().clear();
        for (const auto& [code, name] : k.rows) addType(QString::fromLatin1(code), QString::fromLatin1(name));
        setSeries(QStringLiteral("payment_no"), QString::fromLatin1(k.next));
        const QStringList before = inOrder();
        addThroughScreen(QStringLiteral("Online"));
        if (k.refused) {
            EXPECT_EQ(shown(), QStringList{frmPaymentTypeMaster::kWouldMove});
            EXPECT_EQ(inOrder(), before) << "rolled back";
            EXPECT_EQ(series(QStringLiteral("payment_no")), QString::fromLatin1(k.next)) << "series not advanced";
        } else {
            EXPECT_TRUE(shown().isEmpty()) << shown().join(QStringLiteral(" | ")).toStdString();
            // Compares at most three places and no more than there were before. With only Cash and
            // Cheque present, two are compared, and the new row may take the third.
            EXPECT_EQ(inOrder().mid(0, before.size()).mid(0, 3), before.mid(0, 3)) << "the first places keep their modes";
            // Exactly one row was added, so the unchanged places do not come from a save that did
            // nothing.
            EXPECT_EQ(count(QStringLiteral("paymenttype")), before.size() + 1);
        }
    }
}

TEST_F(PaymentTypeTest, RenamingKeepsTheCodeAndSoThePlace)
{
    mdlSotrava::SeedFixedPaymentTypes(db());
    frmPaymentTypeMaster s;
    // Row 1 is the first type, so row 3 is the third place, which the seeding gives to DD.
    s.GrPayment->setCurrentCell(3, 1);
    s.CmEdit_Click();
    EXPECT_EQ(s.TxName->text(), QStringLiteral("DD"));
    s.TxName->setText(QStringLiteral("Demand Draft"));
    s.CmNew_Click();
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QStringLiteral(" | ")).toStdString();
    // The list is sorted by code and the code did not change, so the new name appears in the same
    // place.
    EXPECT_EQ(inOrder(), (QStringList{QStringLiteral("Cash"), QStringLiteral("Cheque"), QStringLiteral("Demand Draft")}));
    EXPECT_FALSE(s.Form_KeyDown(Qt::Key_Escape)) << "Esc does nothing on this screen";
}

TEST_F(PaymentTypeTest, TheMasterMenusHeadsAndPaymentTypesOpenInTheHeadOfficeOnly)
{
    // Both are items of the Master menu, which a Kannur workstation never shows.
    mdlSotrava::ctx().StartupUnitCode = QStringLiteral("KNR");
    mdlSotrava::ctx().CurrentUnitCode = QStringLiteral("HQO");
    // Puts rows in the payment type table, so the empty grid of the refused screen shows that it
    // was not read.
    mdlSotrava::SeedFixedPaymentTypes(db());
    // The two lambdas have different types, so each is wrapped in a std::function to let one list
    // hold both.
    for (auto make : {std::function<common::MasterFrame*()>([] { return new frmPaymentTypeMaster; }),
                      std::function<common::MasterFrame*()>([] { return new frmAccountHeadsMaster; })}) {
        testenv::prompter().clear();
        std::unique_ptr<common::MasterFrame> s(make());
        // The trace takes its name from the screen itself, so it can only be set once the screen
        // exists.
        SCOPED_TRACE(s->objectName().toStdString());
        EXPECT_TRUE(s->refused());
        EXPECT_EQ(shown(), QStringList{mdlSotrava::kNotPermitted});
        EXPECT_TRUE(s->Grid->textMatrix(1, 1).isEmpty()) << "nothing is read";
        s->CmNew_Click();
        // A working screen would have gone to New at this click.
        EXPECT_EQ(s->state(), common::MasterFrame::State::View);
    }

    // In the head office the payment types open at the unit master's size.
    mdlSotrava::ctx().StartupUnitCode = QStringLiteral("HQO");
    testenv::prompter().clear();
    // A new screen is made after the context was changed back, as refusal is settled while a
    // screen is being built.
    frmPaymentTypeMaster p;
    EXPECT_FALSE(p.refused());
    EXPECT_EQ(p.size(), QSize(plat::twipsToPx(6540), plat::twipsToPx(6030)));
    EXPECT_EQ(p.Grid->textMatrix(1, 2), QStringLiteral("Cash"));
}

// ---------------------------------------------------------------- fixed rows and series

class SeedTest : public MastersTest {};

// Runs the seeding twice with changes in between: the first run must give the expected rows and
// series, the second must leave all of it alone.
TEST_F(SeedTest, FixedRowsAreSeededOnceAndTheSeriesContinueAfterThem)
{
    // As the set-up runs them: the fixed rows, then the series.
    mdlSotrava::SeedFixedCombinations(db());
    mdlSotrava::SeedFixedAccountHeads(db());
    mdlSotrava::SeedFixedPaymentTypes(db());
    mdlSotrava::SeedNumberSeries(db(), QStringLiteral("HQO"));

    EXPECT_EQ(count(QStringLiteral("schemecombination")), 21);
    // A sample of the seeded combinations, each tied to its product, so that a code moved to
    // another product is noticed even if the total stays the same.
    struct Fixed {
        const char* code;
        const char* product;
    };
    const Fixed fixed[] = {{"CMB00001", "VSP"},  {"CMB00003", "VSP"},  {"CMB00004", "DLY"},  {"CMB00016", "DLY"},
                           {"CMB00021", "DLY"},  {"CMB00007", "WKLY"}, {"CMB00008", "WKLY"}, {"CMB00010", "PNGM"},
                           {"CMB00014", "ONM"},  {"CMB00017", "CLNDR"}, {"CMB00022", "ZEPRO"}, {"CMB00024", "BRVA"},
                           {"CMB00026", "VDLY"}, {"CMB00028", "VDLY"}};
    for (const Fixed& f : fixed)
        EXPECT_EQ(count(QStringLiteral("schemecombination"),
                        QStringLiteral("comb_code = '%1' AND comb_product_code = '%2'").arg(f.code, f.product)),
                  1)
            << f.code;
    // Each product's sale row carries the sale scheme; a product's pairs are distinct.
    EXPECT_EQ(count(QStringLiteral("schemecombination"), QStringLiteral("comb_scheme_code = 'SCH00000001'")), 9);
    // As many different pairs as there are rows, 21, so no product and scheme pair occurs twice;
    // the screen's own duplicate rule holds for the fixed rows too.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT comb_product_code, comb_scheme_code) FROM schemecombination"))
                  .toInt(),
              21);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT comb_combination FROM schemecombination WHERE comb_code = 'CMB00004'"))
                  .toString(),
              QStringLiteral("Daily - SALE"));

    // The expected side (0 debit, 1 credit) and the ac_aff_sec value of a fixed head.
    struct Head {
        const char* code;
        int drCr;
        int affSec;
    };
    for (const Head& h : {Head{"JE00004", 1, 1}, Head{"JE00005", 0, 1}, Head{"JE00011", 0, 0}}) {
        // The join drops a head whose department does not exist, so getting one row also proves
        // that the department was seeded.
        const plat::Rows r = db().query(QStringLiteral("SELECT ac_dr_cr, ac_aff_sec FROM accountheads a JOIN "
                                                       "departmentmaster d ON d.dept_code = a.ac_dept_code WHERE ac_code = ?"),
                                        {QString::fromLatin1(h.code)});
        ASSERT_EQ(r.size(), 1) << h.code;
        EXPECT_EQ(r[0].toInt(0), h.drCr) << h.code;
        EXPECT_EQ(r[0].toInt(1), h.affSec) << h.code;
    }
    EXPECT_EQ(count(QStringLiteral("accountheads"), QStringLiteral("ac_code = 'JE00016'")), 1);

    // One past the highest fixed code, CMB00028, and not a count of rows: there are only 21
    // combinations, so the fixed codes have gaps. JE00016 and PT003 lead to the next two values in
    // the same way.
    EXPECT_EQ(series(QStringLiteral("COMB_NO")), QStringLiteral("CMB00029"));
    EXPECT_EQ(series(QStringLiteral("JE_CODE")), QStringLiteral("JE00017"));
    EXPECT_EQ(series(QStringLiteral("payment_no")), QStringLiteral("PT004"));
    EXPECT_EQ(series(QStringLiteral("scheme_no")), QStringLiteral("SCH00000006"));
    EXPECT_EQ(series(QStringLiteral("DEPT_NO")), QStringLiteral("DPT00002"));

    // Again, over rows changed since: nothing is added and nothing is overwritten.
    db().exec(QStringLiteral("UPDATE schemecombination SET comb_rate = 3.5 WHERE comb_code = 'CMB00004'"));
    db().exec(QStringLiteral("UPDATE accountheads SET ac_name = 'Cheque Returned' WHERE ac_code = 'JE00011'"));
    db().exec(QStringLiteral("UPDATE paymenttype SET payment_name = 'Demand Draft' WHERE payment_code = 'PT003'"));
    mdlSotrava::SeedFixedCombinations(db());
    mdlSotrava::SeedFixedAccountHeads(db());
    mdlSotrava::SeedFixedPaymentTypes(db());
    mdlSotrava::SeedNumberSeries(db(), QStringLiteral("HQO"));
    // The same totals as after the first run, so rows already present were not added again, even
    // where their contents had changed.
    EXPECT_EQ(count(QStringLiteral("schemecombination")), 21);
    EXPECT_EQ(count(QStringLiteral("accountheads")), 4);
    EXPECT_EQ(count(QStringLiteral("paymenttype")), 3);
    // Seeding also filled the product master. Its nine products match the nine sale rows counted
    // above.
    EXPECT_EQ(count(QStringLiteral("productmaster")), 9);
    EXPECT_EQ(db().query(QStringLiteral("SELECT comb_rate FROM schemecombination WHERE comb_code = 'CMB00004'"))[0].dec(0),
              plat::Decimal::fromText(u"3.5"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ac_name FROM accountheads WHERE ac_code = 'JE00011'")).toString(),
              QStringLiteral("Cheque Returned"));
    EXPECT_EQ(series(QStringLiteral("COMB_NO")), QStringLiteral("CMB00029"));

    // The screens go on from there: every fixed combination is listed, and the next
    // one takes the code after the fixed codes.
    frmSchemeRateMaster s;
    // Row 21 is the last of the 21 fixed combinations, as row 0 holds the headings.
    EXPECT_EQ(s.GrCombination->textMatrix(21, 1), QStringLiteral("CMB00028"));
    s.CmNew_Click();
    EXPECT_EQ(s.LbCombination->text(), QStringLiteral("CMB00029"));
    frmAccountHeadsMaster h;
    EXPECT_GT(gridRowOf(h.GrAccountHeads, 1, QStringLiteral("JE00004")), 0);
    h.CmNew_Click();
    EXPECT_EQ(h.TxCode->text(), QStringLiteral("JE00017"));
}

// The seeding functions themselves correct a series that lags behind their rows; SeedNumberSeries
// is not called here.
TEST_F(SeedTest, SeriesRowsThatWouldIssueAFixedCodeAreMovedPastThem)
{
    // Series rows made before the fixed rows (in either order the set-up may call them).
    setSeries(QStringLiteral("COMB_NO"), QStringLiteral("CMB00001"));
    // JE00016 is itself a fixed code, the last one, so issuing it would collide with the seeded
    // head.
    setSeries(QStringLiteral("JE_CODE"), QStringLiteral("JE00016"));
    setSeries(QStringLiteral("payment_no"), QStringLiteral("PT001"));
    // Already beyond the fixed department, so it must not be pulled back to DPT00002.
    setSeries(QStringLiteral("DEPT_NO"), QStringLiteral("DPT00040"));
    mdlSotrava::SeedFixedCombinations(db());
    mdlSotrava::SeedFixedAccountHeads(db());
    mdlSotrava::SeedFixedPaymentTypes(db());
    EXPECT_EQ(series(QStringLiteral("COMB_NO")), QStringLiteral("CMB00029"));
    EXPECT_EQ(series(QStringLiteral("JE_CODE")), QStringLiteral("JE00017"));
    EXPECT_EQ(series(QStringLiteral("payment_no")), QStringLiteral("PT004"));
    EXPECT_EQ(series(QStringLiteral("DEPT_NO")), QStringLiteral("DPT00040")) << "a series already ahead is kept";
}

TEST_F(SeedTest, PaymentTypesAreSeededOnAnEmptyTableOnly)
{
    // One row is enough to count as filled. Adding the fixed PT codes to a table numbered "1", "2"
    // and so on would mix two code styles in one order.
    db().exec(QStringLiteral("INSERT INTO paymenttype (payment_code, payment_name) VALUES ('1', 'Cash')"));
    mdlSotrava::SeedFixedPaymentTypes(db());
    EXPECT_EQ(count(QStringLiteral("paymenttype")), 1) << "a filled table keeps its own order";
}

// A picture of the scheme rate master for the documentation, when asked for:
// SOTRAVA_SCREENSHOT names the PNG to write (run under a real display server for
// real fonts).
TEST_F(SeedTest, Screenshot)
{
    // Names the file itself and not a folder. Saving does not create folders, so the target's
    // folder has to exist already.
    const QString target = qEnvironmentVariable("SOTRAVA_SCREENSHOT");
    if (target.isEmpty()) GTEST_SKIP() << "SOTRAVA_SCREENSHOT not set";
    mdlSotrava::SeedFixedCombinations(db());
    mdlSotrava::SeedNumberSeries(db(), QStringLiteral("HQO"));
    // Gives one combination a known rate of 6.5 for the picture.
    db().exec(QStringLiteral("UPDATE schemecombination SET comb_rate = 6.5 WHERE comb_code = 'CMB00004'"));
    frmSchemeRateMaster s;
    s.show();
    s.GrCombination->setCurrentCell(4, 1);
    s.CmEdit_Click();
    // Handling some events posts new ones, such as repaints after a layout, so several passes are
    // made before the picture is taken.
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    EXPECT_TRUE(s.grab().save(target));
}

} // namespace
