/*
 * Checks the shared procedures that screens call: look-ups of names, settings and rates in the
 * database, padding of text, amounts in words, and small window helpers. A look-up returns either
 * a value or the message for a missing code and displays nothing; ShowIfMissing is the step that
 * puts the message on the screen. The prompter of the test environment records what would have
 * been displayed, so both silence and the exact message can be checked. The look-up tests rely on
 * the rows and the current product set up by their fixture, while the others need no database.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/context.h"
#include "common/lookups.h"
#include "common/textproc.h"
#include "tests/support/test_env.h"

using namespace mdlSotrava;

namespace {
// The closing part shared by the messages of all five name look-ups. They are compared whole, so
// the line break and the trailing blanks count.
const QString kAdmin = QStringLiteral("\r\nContact System Administrator.   ");

class LookupTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // GetSchemeCombination takes no product argument and goes by this one, so it has to be set
        // before the look-ups run.
        ctx().CurrentProductCode = QStringLiteral("DLY");
        db().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name) VALUES ('HQO', 'Head Office')"));
        db().exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('DLY', 'Daily')"));
        // The second combination belongs to another product: its code is in the table, yet the
        // look-up by name must treat it as missing while the rate look-up can reach it.
        db().exec(QStringLiteral("INSERT INTO schemecombination (comb_code, comb_product_code, comb_combination, comb_rate) "
                                 "VALUES ('CMB00004', 'DLY', 'Daily - Sale', 2.5), ('CMB00001', 'VSP', 'Vesper - Sale', 3)"));
        db().exec(QStringLiteral("INSERT INTO usergroups (unit_code, user_group_code, user_group_name) VALUES ('TVM', '3', 'Cashiers')"));
        db().exec(QStringLiteral("INSERT INTO accountheads (ac_code, ac_name) VALUES ('JE00011', 'Cheque Return')"));
        db().exec(QStringLiteral("INSERT INTO settings (set_key, set_val) VALUES ('SUNDAYDAILY', '3.50')"));
    }
};
} // namespace

TEST_F(LookupTest, LookupsGiveTheNameOrTheMastersMessageAndEmpty)
{
    // One look-up with a code it finds and a code it does not; line is the start of the message,
    // before kAdmin. All five functions share one signature, so a single loop can run them.
    struct Case {
        LookupResult (*lookup)(const QString&);
        QString code;
        QString found;
        QString missingCode;
        QString line;
    };
    const Case cases[] = {
        {GetUnitName, QStringLiteral("HQO"), QStringLiteral("Head Office"), QStringLiteral("XXX"), QStringLiteral("Error in Unit Master!!!.   ")},
        {GetProductName, QStringLiteral("DLY"), QStringLiteral("Daily"), QStringLiteral("ABC"), QStringLiteral("Error in Product Master!!!.   ")},
        // A code of another product than the current one counts as missing.
        {GetSchemeCombination, QStringLiteral("CMB00004"), QStringLiteral("Daily - Sale"), QStringLiteral("CMB00001"), QStringLiteral("Error in Scheme Master!!!.   ")},
        // Found by code alone, whatever its unit.
        {GetUserGroupName, QStringLiteral("3"), QStringLiteral("Cashiers"), QStringLiteral("4"), QStringLiteral("Error in User Group Setup!!!.   ")},
        {GetAccountHeadName, QStringLiteral("JE00011"), QStringLiteral("Cheque Return"), QStringLiteral("JE00099"), QStringLiteral("Error in Account Head Master!!!.   ")},
    };
    for (const Case& c : cases) {
        // The record of messages carries over from case to case; without clearing it, the count of
        // one below would hold for the first case only.
        testenv::prompter().clear();
        const LookupResult found = c.lookup(c.code);
        EXPECT_EQ(found.value, c.found);
        EXPECT_TRUE(found.found());
        // A found value passes through unchanged and nothing is displayed.
        EXPECT_EQ(ShowIfMissing(found), c.found);
        EXPECT_TRUE(testenv::prompter().shown.empty());

        // The look-up itself shows nothing: the message comes back for the screen to show.
        const LookupResult missing = c.lookup(c.missingCode);
        EXPECT_EQ(missing.value, QString());
        EXPECT_EQ(missing.missing, c.line + kAdmin);
        EXPECT_TRUE(testenv::prompter().shown.empty()) << c.line.toStdString();
        // Only here is the message displayed; the caller gets an empty text, so a screen can put
        // the result straight into its field.
        EXPECT_EQ(ShowIfMissing(missing), QString());
        // Stops the test when nothing was recorded, as the lines below read the first entry.
        ASSERT_EQ(testenv::prompter().shown.size(), 1u) << c.line.toStdString();
        EXPECT_EQ(testenv::prompter().last(), c.line + kAdmin);
        EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Information);
        EXPECT_EQ(testenv::prompter().shown[0].title, plat::applicationTitle());
    }
}

TEST_F(LookupTest, SettingsAndRatesAreEmptyWithoutAWord)
{
    // Settings are stored as text and come back as written, with the closing zero; the rates below
    // are numbers and come back as 2.5 and 3.
    EXPECT_EQ(GetSettingValue(QStringLiteral("SUNDAYDAILY")), QStringLiteral("3.50"));
    EXPECT_EQ(GetSettingValue(QStringLiteral("RATEPERCOPY")), QString());
    EXPECT_EQ(GetSchemeRate(QStringLiteral("CMB00004"), QStringLiteral("DLY")), QStringLiteral("2.5"));
    // The product is an argument here, so a rate of VSP is found although DLY is the current
    // product.
    EXPECT_EQ(GetSchemeRate(QStringLiteral("CMB00001"), QStringLiteral("VSP")), QStringLiteral("3"));
    // Code and product must both match: this code exists, but under DLY.
    EXPECT_EQ(GetSchemeRate(QStringLiteral("CMB00004"), QStringLiteral("VSP")), QString());
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(LookupTest, GetFirstValueGivesTextEmptyForNoRowAndZeroForNull)
{
    db().exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date) VALUES ('HQO', 'DLY', '2024-03-05')"));
    const QString maxDate = QStringLiteral("SELECT MAX(holiday_date) FROM holiday_master WHERE unit_code = ?");
    // Dates come back as day, short English month and year, not in the form the database stores.
    EXPECT_EQ(GetFirstValue(maxDate, {QStringLiteral("HQO")}), QStringLiteral("05-Mar-2024"));
    // An aggregate without GROUP BY gives one row even when nothing matches, so this is a null in
    // a row and becomes 0. The plain query below finds no row at all and gives an empty text.
    EXPECT_EQ(GetFirstValue(maxDate, {QStringLiteral("TVM")}), QStringLiteral("0")); // one row holding null
    EXPECT_EQ(GetFirstValue(QStringLiteral("SELECT unit_name FROM unitmaster WHERE unit_code = ?"), {QStringLiteral("TVM")}),
              QString());
    EXPECT_EQ(GetFirstValue(QStringLiteral("SELECT comb_rate FROM schemecombination WHERE comb_code = ?"), {QStringLiteral("CMB00004")}),
              QStringLiteral("2.5"));
    // The parameter list may be left out. One unit is in the table, so the count plus one is 2.
    EXPECT_EQ(GetFirstValue(QStringLiteral("SELECT COUNT(*) + 1 FROM unitmaster")), QStringLiteral("2"));
    // Typed values are bound, never spliced.
    EXPECT_EQ(GetFirstValue(QStringLiteral("SELECT unit_name FROM unitmaster WHERE unit_code = ?"),
                            {QStringLiteral("x' OR '1'='1")}),
              QString());
}

// An odd blank left over in centring goes to the right: AB in 5 leaves three, one before and two
// after. Text that is too long keeps its beginning, even when aligned right. The alignment letter
// is case-sensitive, and an unknown or empty one gives an empty text, as does a width of zero or
// less.
TEST(PadTextTest, CutsAndPadsToTheWidth)
{
    struct Case {
        const char* text;
        int width;
        const char* align;
        const char* out;
    };
    const Case cases[] = {
        {"AB", 5, "L", "AB   "},    {"AB", 5, "R", "   AB"},    {"AB", 5, "C", " AB  "},
        {"ABC", 7, "C", "  ABC  "}, {"ABCDEFG", 5, "L", "ABCDE"}, {"ABCDEFG", 5, "R", "ABCDE"},
        {"ABCDEFG", 5, "C", "ABCDE"}, {"", 3, "L", "   "},       {"AB", 0, "L", ""},
        {"AB", 5, "l", ""},         {"AB", 5, "", ""},           {"AB", -2, "R", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PadText(QString::fromLatin1(c.text), c.width, QString::fromLatin1(c.align)), QString::fromLatin1(c.out))
            << c.text << " " << c.width << " " << c.align;
}

// Digits are grouped as crores, lakhs, thousands and hundreds: 12345678 is read as 1, 23, 45 and
// 678. An amount below one rupee leaves out the word Rupees but keeps the blank before the paise.
// Rounding to the paisa comes before the upper limit is tested, so 99999999.999 becomes 100000000
// and gives an empty text, like a negative amount.
TEST(AmountInWordsTest, IndianGroupingRupeesAndPaise)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0", "Rupees Only"},
        {"5", "Rupees Five Only"},
        {"15", "Rupees Fifteen Only"},
        {"20", "Rupees Twenty Only"},
        {"21", "Rupees Twenty One Only"},
        {"40", "Rupees Fourty Only"},
        {"100", "Rupees One Hundred Only"},
        {"101", "Rupees One Hundred One Only"},
        {"112", "Rupees One Hundred Twelve Only"},
        {"1000", "Rupees One Thousand Only"},
        {"1050", "Rupees One Thousand Fifty Only"},
        {"10000", "Rupees Ten Thousand Only"},
        {"20000", "Rupees Twenty Thousand Only"},
        {"105000", "Rupees One Lakhs Five Thousand Only"},
        {"111111", "Rupees One Lakhs Eleven Thousand One Hundred Eleven Only"},
        {"100000", "Rupees One Lakhs Only"},
        {"1000000", "Rupees Ten Lakhs Only"},
        {"1500000", "Rupees Fifteen Lakhs Only"},
        {"2000000", "Rupees Twenty Lakhs Only"},
        {"10000000", "Rupees One Crores Only"},
        {"12345678", "Rupees One Crores Twenty Three Lakhs Fourty Five Thousand Six Hundred Seventy Eight Only"},
        {"1.00", "Rupees One Only"},
        {"1.05", "Rupees One And Five Paise only"},
        {"12.50", "Rupees Twelve And Fifty Paise only"},
        {"2.19", "Rupees Two And Nineteen Paise only"},
        {"0.50", " Fifty Paise only"},
        {"0.15", " Fifteen Paise only"},
        {"0.01", " One Paise only"},
        {"0.999", "Rupees One Only"}, // rounded to the paisa first
        {"99999999.99", "Rupees Nine Crores Ninety Nine Lakhs Ninety Nine Thousand Nine Hundred Ninety Nine And "
                        "Ninety Nine Paise only"},
        {"100000000", ""},
        {"99999999.999", ""},
        {"-5", ""},
    };
    // The amounts are built from text, so each reaches the function as the exact decimal written
    // in the table.
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(AmountInWords(plat::Decimal::fromText(QString::fromLatin1(amount))), QString::fromLatin1(words)) << amount;
    // The receipt screens pass the amount box's value as a double.
    EXPECT_EQ(AmountInWords(1.05), QStringLiteral("Rupees One And Five Paise only"));
    // Neither 1.05 nor 12345.67 has an exact binary form, yet the words must name 5 and 67 paise.
    EXPECT_EQ(AmountInWords(12345.67), QStringLiteral("Rupees Twelve Thousand Three Hundred Fourty Five And Sixty Seven Paise only"));
}

TEST(WindowProceduresTest, CentringAndSelectingAllText)
{
    // Half of the space left over on each side: (1000 - 400) / 2 = 300 and (600 - 200) / 2 = 200.
    EXPECT_EQ(CentredPosition(QSize(1000, 600), QSize(400, 200)), QPoint(300, 200));
    // Not clamped: a window wider than the client area starts left of it.
    EXPECT_EQ(CentredPosition(QSize(500, 400), QSize(700, 200)), QPoint(-100, 100));

    QLineEdit box;
    box.setText(QStringLiteral("12345"));
    // With the cursor in the middle, a selection running only from the cursor to the end would
    // give 345 and fail.
    box.setCursorPosition(2);
    SelectAllText(&box);
    EXPECT_EQ(box.selectedText(), QStringLiteral("12345"));
    EXPECT_EQ(box.selectionStart(), 0);
}
