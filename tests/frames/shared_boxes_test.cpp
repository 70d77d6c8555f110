// The boxes every report screen shares, on a plain window: the unit box over the
// user's units and the category box with its eight categories, each picked with F1
// as a key on the focused box.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/category_box.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/unit_box.h"
#include "tests/support/test_env.h"

namespace {

using common::AgentCategory;

// Gives each test a database and a current unit, product and user, which the boxes fall back on
// when a test hands them none of their own.
class SharedBoxesTest : public testenv::DbTest {
protected:
    // The context is set after the base class has prepared its own part. Unit ZET and product DLY
    // are the ones whose members the category box offers, and user 7 is the one whose units the
    // unit box lists.
    void SetUp() override
    {
        DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("ZET");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentUserId = QStringLiteral("7");
    }

    /// F1 in `box`; the list that opens is answered with Esc (its first row).
    static QString pickFirst(QWidget* window, QLineEdit* box)
    {
        // Returns the caption and the two column headings joined by "|", or an empty string when
        // no list opened.
        return testenv::pressKeyPickingFirst(window, box, Qt::Key_F1);
    }

    // Runs a picker's query directly and gives each row as code/name. Columns are taken by
    // position, so a query must select the code first and the name second.
    QStringList listed(const PickerQuery& q) const
    {
        QStringList out;
        for (const plat::Row& r : db().query(q.sql, q.binds)) out << r.text(0) + QLatin1Char('/') + r.text(1);
        return out;
    }
};

// Checks the query by itself first, then the same list through the box and the F1 key.
TEST_F(SharedBoxesTest, TheUnitBoxOffersTheUsersCirculationUnitsInTheirOrder)
{
    // Old Press has the lowest priority number and would come first, but its unit_app_circ of 1
    // keeps it out. Kannur (1) then comes before Zetland (2), against the order of insertion.
    db().execRaw(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority, unit_app_circ) VALUES "
                                "('ZET', 'Zetland', 2, 0), ('KNR', 'Kannur', 1, 0), ('OLD', 'Old Press', 0, 1), "
                                "('TVM', 'Trivandrum', 3, 0)"));
    // Trivandrum is open to user 8 only, so it must not show for user 7.
    db().execRaw(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (7, 'ZET'), (7, 'KNR'), "
                                "(7, 'OLD'), (8, 'TVM')"));
    // Blanks around the user id do not matter.
    EXPECT_EQ(listed(common::UserUnitsQuery(QStringLiteral(" 7 "))),
              (QStringList{QStringLiteral("KNR/Kannur"), QStringLiteral("ZET/Zetland")}));
    // An id that is no number gives an empty list, not an error.
    EXPECT_EQ(listed(common::UserUnitsQuery(QStringLiteral("x"))), QStringList{});

    QWidget window;
    auto* code = new QLineEdit(&window);
    auto* name = new QLineEdit(&window);
    // The box is given no user id; it offers the units of the context's user, 7.
    new common::CodeBox(common::UserUnitBox(code, name), &window);
    window.show();
    // The first row is Kannur by priority, and the pick fills code and name together.
    EXPECT_EQ(pickFirst(&window, code), QStringLiteral("Unit Help|Unit Code|Unit Name"));
    EXPECT_EQ(code->text(), QStringLiteral("KNR"));
    EXPECT_EQ(name->text(), QStringLiteral("Kannur"));
    // Delete on the code takes the name with it, so no name is left standing beside an empty code.
    testenv::pressKey(&window, code, Qt::Key_Delete);
    EXPECT_EQ(code->text(), QString());
    EXPECT_EQ(name->text(), QString());
}

// Each table also holds, where it matters, a row of another unit or product that has to stay out
// of the list.
TEST_F(SharedBoxesTest, EachCategoryListsTheMembersOfItsUnitAndProductByName)
{
    // Babu (P2) must come before Cyril (P1), which shows sorting by name and not by code. Anil and
    // Abel would both sort ahead of them if the product or the unit were not checked.
    db().execRaw(QStringLiteral(
        "INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, promoter_product_code) VALUES "
        "('ZET', 'P2', 'Babu', 'DLY'), ('ZET', 'P1', 'Cyril', 'DLY'), ('ZET', 'P3', 'Anil', 'VSP'), "
        "('KNR', 'P4', 'Abel', 'DLY')"));
    db().execRaw(QStringLiteral("INSERT INTO fieldinspector (unit_code, ins_code, ins_name, ins_product_code) VALUES "
                                "('ZET', 'I1', 'Insp', 'DLY'), ('KNR', 'I2', 'Other', 'DLY')"));
    db().execRaw(QStringLiteral("INSERT INTO circ_asstmanager (unit_code, mgr_code, mgr_name, mgr_product_code) VALUES "
                                "('ZET', 'M1', 'Manager', 'DLY'), ('ZET', 'M2', 'Vesper', 'VSP')"));
    // An edition has its unit in edition_master_edition, unlike the other tables here, which use
    // unit_code.
    db().execRaw(QStringLiteral("INSERT INTO circ_edition (edition_code, edition_name, edition_master_edition, "
                                "edition_product_code) VALUES ('R1', 'Route One', 'ZET', 'DLY'), "
                                "('R2', 'Route Two', 'KNR', 'DLY')"));
    // This table and the three after it are filled without a product, so the unit alone decides
    // which of their rows are listed.
    db().execRaw(QStringLiteral("INSERT INTO thalukmaster (unit_code, thaluk_code, thaluk_name) VALUES "
                                "('ZET', 'T1', 'Thaluk'), ('KNR', 'T2', 'Far')"));
    db().execRaw(QStringLiteral("INSERT INTO panchayathmaster (unit_code, panchayath_code, panchayath_name) VALUES "
                                "('ZET', 'PN1', 'Panchayath')"));
    db().execRaw(QStringLiteral("INSERT INTO bureaumaster (unit_code, bureau_code, bureau_name) VALUES "
                                "('ZET', 'B1', 'Bureau')"));
    db().execRaw(QStringLiteral("INSERT INTO circ_region (unit_code, region_code, region_name) VALUES "
                                "('ZET', 'RG1', 'Region'), ('KNR', 'RG2', 'Away')"));
    // The order matters: the loop compares each case with the entry at the same index of
    // AllAgentCategories. The picker text is caption, code heading and name heading, matched to
    // the letter, so "PanchayathCode" has no blank.
    const struct {
        AgentCategory category;
        const char* text;
        const char* picker;
        QStringList members;
    } cases[] = {
        {AgentCategory::Promoter, "Promoter", "Field Promoter|Promoter Code|Promoter Name", {"P2/Babu", "P1/Cyril"}},
        {AgentCategory::Inspector, "Inspector", "Field Inspector|Inspector Code|Inspector Name", {"I1/Insp"}},
        {AgentCategory::AsstManager, "Asst Manager", "Assistant Manager|Manager Code|Manager Name", {"M1/Manager"}},
        {AgentCategory::Edition, "Edition", "Edition|Edition Code|Edition Name", {"R1/Route One"}},
        {AgentCategory::Thaluk, "Thaluk", "Thaluk|Thaluk Code|Thaluk Name", {"T1/Thaluk"}},
        {AgentCategory::Panchayath, "Panchayath", "Panchayath|PanchayathCode|Panchayath Name", {"PN1/Panchayath"}},
        {AgentCategory::Bureau, "Bureau", "Bureau|Bureau Code|Bureau Name", {"B1/Bureau"}},
        {AgentCategory::Region, "Region", "Region|Region Code|Region Name", {"RG1/Region"}},
    };
    // An assertion that ends the test, because the loop indexes the list by the number of cases
    // and would run past a shorter one.
    ASSERT_EQ(common::AllAgentCategories().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // Names the category in a failure message, since the checks are the same for all cases.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(common::AllAgentCategories()[i], c.category) << "the list's order";
        const common::CategoryWords w = common::WordsOf(c.category);
        EXPECT_EQ(w.text, QString::fromLatin1(c.text));
        EXPECT_EQ(w.caption + QLatin1Char('|') + w.codeHeading + QLatin1Char('|') + w.nameHeading,
                  QString::fromLatin1(c.picker));
        // The text shown in the list leads back to its category.
        EXPECT_EQ(common::CategoryNamed(w.text), c.category);
        EXPECT_EQ(listed(common::CategoryMembersQuery(c.category, QStringLiteral("ZET"), QStringLiteral("DLY"))),
                  c.members);
    }
    EXPECT_FALSE(common::CategoryNamed(QStringLiteral("promoter"))) << "capitals count";
}

// One window follows the context's unit, a second one brings its own unit box and a shorter list
// of categories.
TEST_F(SharedBoxesTest, TheCategoryBoxPicksAMemberOfTheChosenCategoryOfItsUnit)
{
    // One promoter in each unit, so the code picked tells which unit was asked: P1 for ZET, P9 for
    // KNR.
    db().execRaw(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, "
                                "promoter_product_code) VALUES ('ZET', 'P1', 'Cyril', 'DLY'), "
                                "('KNR', 'P9', 'Kannur Promoter', 'DLY')"));
    QWidget window;
    auto* list = new QComboBox(&window);
    auto* code = new QLineEdit(&window);
    auto* name = new QLabel(&window);
    auto* label = new QLabel(QStringLiteral("Promoter"), &window);
    auto* unit = new QLineEdit(&window);
    // Neither categories nor a unit are set here, so the box offers all eight categories and lists
    // members of the context's unit, ZET.
    common::CategoryBoxSpec spec;
    spec.list = list;
    spec.code = code;
    spec.name = name;
    spec.label = label;
    // Clearing with Delete is a choice of the screen; the key press near the end of this window's
    // checks relies on it.
    spec.deleteClears = true;
    auto* box = new common::CategoryBox(spec, &window);
    window.show();

    EXPECT_EQ(list->count(), 8);
    EXPECT_EQ(list->itemText(2), QStringLiteral("Asst Manager"));
    // Nothing is chosen when the window opens: position -1 goes with an empty category.
    EXPECT_EQ(box->position(), -1);
    EXPECT_FALSE(box->category());

    // No category: no list opens, the code is emptied and the name gets its two blanks.
    code->setText(QStringLiteral("X"));
    EXPECT_EQ(pickFirst(&window, code), QString());
    EXPECT_EQ(code->text(), QString());
    EXPECT_EQ(name->text(), QStringLiteral("  "));

    list->setCurrentIndex(0);
    EXPECT_EQ(label->text(), QStringLiteral("Promoter"));
    EXPECT_EQ(box->category(), AgentCategory::Promoter);
    EXPECT_EQ(pickFirst(&window, code), QStringLiteral("Field Promoter|Promoter Code|Promoter Name"));
    EXPECT_EQ(box->code(), QStringLiteral("P1"));
    // The name is shown after two blanks, which is why a failed pick leaves just the blanks.
    EXPECT_EQ(name->text(), QStringLiteral("  Cyril"));
    code->setText(QStringLiteral("P"));
    // Typing removes the blanks too, unlike a pick that finds nothing.
    EXPECT_EQ(name->text(), QString()) << "a changed code parts from its name";

    // Another category empties the code, and the label follows the choice.
    code->setText(QStringLiteral("P1"));
    // Index 6 is Bureau in the full list. No bureau is inserted in this test, so the F1 below has
    // nothing to offer.
    list->setCurrentIndex(6);
    EXPECT_EQ(label->text(), QStringLiteral("Bureau"));
    EXPECT_EQ(code->text(), QString());
    // A category without members opens nothing and leaves the code empty.
    EXPECT_EQ(pickFirst(&window, code), QString());
    EXPECT_EQ(name->text(), QStringLiteral("  "));

    // Delete empties the code box where the screen asks for it.
    code->setText(QStringLiteral("B1"));
    testenv::pressKey(&window, code, Qt::Key_Delete);
    EXPECT_EQ(code->text(), QString());

    // A screen's own unit box decides whose members are listed.
    QWidget other;
    auto* list2 = new QComboBox(&other);
    auto* code2 = new QLineEdit(&other);
    auto* name2 = new QLineEdit(&other);
    // The label is left out and the name is a line edit instead of a QLabel; the box works with
    // either.
    common::CategoryBoxSpec spec2;
    spec2.list = list2;
    spec2.code = code2;
    spec2.name = name2;
    // Positions count within this shorter list: index 2 is Edition here, while it is Asst Manager
    // in the full one.
    spec2.categories = {AgentCategory::Promoter, AgentCategory::Inspector, AgentCategory::Edition};
    // The unit is asked for at the time of the pick: KNR is typed only after the box is built and
    // still decides. The line edit belongs to the first window, which is declared earlier and so
    // outlives this one.
    spec2.unit = [unit] { return unit->text(); };
    new common::CategoryBox(spec2, &other);
    other.show();
    EXPECT_EQ(list2->count(), 3);
    EXPECT_EQ(list2->itemText(2), QStringLiteral("Edition"));
    list2->setCurrentIndex(0);
    unit->setText(QStringLiteral("KNR"));
    pickFirst(&other, code2);
    EXPECT_EQ(code2->text(), QStringLiteral("P9"));
    EXPECT_EQ(name2->text(), QStringLiteral("  Kannur Promoter"));
}

} // namespace
