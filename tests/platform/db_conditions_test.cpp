// The bound lists and conditions of a statement: the text they write, the values they
// bind in the order of their placeholders, and the rows the server finds by them.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <tuple>

#include "platform/db.h"
#include "tests/support/test_env.h"

using plat::Where;

namespace {

// Runs each condition against three rows made so that the conditions pick different sets: A1 and
// A3 share a name, and the days lie four apart, so a range ending on 5 January takes A1 and A2
// only.
class BoundConditions : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().execRaw(QStringLiteral("CREATE TABLE IF NOT EXISTS plat_where_probe (code VARCHAR(20) PRIMARY KEY, "
                                    "name VARCHAR(100), on_date DATE) ENGINE=InnoDB"));
        // A table left by an earlier test is kept by IF NOT EXISTS, so this DELETE is what makes
        // sure the three rows are the only ones.
        db().execRaw(QStringLiteral("DELETE FROM plat_where_probe"));
        for (const auto& [code, name, day] : {std::tuple{"A1", "Anil", "2008-01-01"}, std::tuple{"A2", "Babu", "2008-01-05"},
                                              std::tuple{"A3", "Anil", "2008-01-09"}})
            db().exec(QStringLiteral("INSERT INTO plat_where_probe VALUES (?, ?, ?)"),
                      {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(day)});
    }
    /// The codes of the rows the conditions find, in code order.
    QStringList found(const Where& w) const
    {
        // The condition text is put straight after WHERE, so even a Where without conditions has
        // to give valid SQL. That is why its sql() is 1 and not an empty string.
        QStringList out;
        for (const plat::Row& r :
             db().query(QStringLiteral("SELECT code FROM plat_where_probe WHERE ") + w.sql() + QStringLiteral(" ORDER BY code"),
                        w.binds()))
            out << r.text(0);
        return out;
    }
};

} // namespace

TEST(BindList, OnePlaceholderPerValue)
{
    // No values give no text at all, which inside IN () would not be valid SQL. A caller with a
    // list that may be empty has to handle that itself, as Where::in does with 1 = 0 or 1 = 1.
    EXPECT_EQ(plat::bindList(0), QString());
    EXPECT_EQ(plat::bindList(1), QStringLiteral("?"));
    EXPECT_EQ(plat::bindList(3), QStringLiteral("?, ?, ?"));
    // This overload adds to the caller's list and keeps what is there, so the placeholders must be
    // written into the statement after those of the values already bound.
    QVariantList binds{QStringLiteral("before")};
    EXPECT_EQ(plat::bindList(QStringList{QStringLiteral("a"), QStringLiteral("b")}, binds), QStringLiteral("?, ?"));
    EXPECT_EQ(binds, (QVariantList{QStringLiteral("before"), QStringLiteral("a"), QStringLiteral("b")}))
        << "the values after those already bound";
}

TEST_F(BoundConditions, EachConditionWithItsValuesInOrder)
{
    const QStringList all{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
    // sql is the text for use after WHERE. andSql is the text for the end of a condition that
    // already stands, so it is empty when there is nothing to add and otherwise brings its own
    // AND.
    struct Case {
        const char* what;
        std::function<void(Where&)> build;
        QString sql, andSql;
        QVariantList binds;
        QStringList rows;
    };
    const Case cases[] = {
        {"none: every row", [](Where&) {}, QStringLiteral("1"), QString(), {}, all},
        {"an equal value", [](Where& w) { w.equal(QStringLiteral("name"), QStringLiteral("Anil")); },
         QStringLiteral("name = ?"), QStringLiteral(" AND name = ?"), {QStringLiteral("Anil")},
         {QStringLiteral("A1"), QStringLiteral("A3")}},
        {"an empty text given sets no condition",
         [](Where& w) { w.equalIfGiven(QStringLiteral("name"), QString()).equalIfGiven(QStringLiteral("code"), QStringLiteral("A2")); },
         QStringLiteral("code = ?"), QStringLiteral(" AND code = ?"), {QStringLiteral("A2")}, {QStringLiteral("A2")}},
        {"an equal empty text is a condition", [](Where& w) { w.equal(QStringLiteral("name"), QString()); },
         QStringLiteral("name = ?"), QStringLiteral(" AND name = ?"), {QString()}, {}},
        {"days between, both counted",
         [](Where& w) { w.between(QStringLiteral("on_date"), QDate(2008, 1, 1), QDate(2008, 1, 5)); },
         QStringLiteral("on_date BETWEEN ? AND ?"), QStringLiteral(" AND on_date BETWEEN ? AND ?"),
         {QStringLiteral("2008-01-01"), QStringLiteral("2008-01-05")}, {QStringLiteral("A1"), QStringLiteral("A2")}},
        {"in a list",
         [](Where& w) { w.in(QStringLiteral("code"), {QStringLiteral("A3"), QStringLiteral("A1"), QStringLiteral("B9")}); },
         QStringLiteral("code IN (?, ?, ?)"), QStringLiteral(" AND code IN (?, ?, ?)"),
         {QStringLiteral("A3"), QStringLiteral("A1"), QStringLiteral("B9")}, {QStringLiteral("A1"), QStringLiteral("A3")}},
        {"not in a list", [](Where& w) { w.in(QStringLiteral("code"), {QStringLiteral("A2")}, true); },
         QStringLiteral("code NOT IN (?)"), QStringLiteral(" AND code NOT IN (?)"), {QStringLiteral("A2")},
         {QStringLiteral("A1"), QStringLiteral("A3")}},
        {"in no list: no row", [](Where& w) { w.in(QStringLiteral("code"), {}); }, QStringLiteral("1 = 0"),
         QStringLiteral(" AND 1 = 0"), {}, {}},
        {"not in no list: every row", [](Where& w) { w.in(QStringLiteral("code"), {}, true); }, QStringLiteral("1 = 1"),
         QStringLiteral(" AND 1 = 1"), {}, all},
        {"conditions of the caller's own and another set, the values in the order written",
         [](Where& w) {
             // The three parts narrow step by step: the names match all three rows, the codes
             // leave A1 and A2, and the day leaves A2. The caller's text brings its own brackets;
             // without them AND would bind tighter than OR and change the meaning. The five values
             // must follow the order of the parts, or each would land in another part's
             // placeholder.
             Where other;
             other.in(QStringLiteral("code"), {QStringLiteral("A1"), QStringLiteral("A2")});
             w.add(QStringLiteral("(name = ? OR name = ?)"), {QStringLiteral("Anil"), QStringLiteral("Babu")})
                 .add(other)
                 .equal(QStringLiteral("on_date"), QStringLiteral("2008-01-05"));
         },
         QStringLiteral("(name = ? OR name = ?) AND code IN (?, ?) AND on_date = ?"),
         QStringLiteral(" AND (name = ? OR name = ?) AND code IN (?, ?) AND on_date = ?"),
         {QStringLiteral("Anil"), QStringLiteral("Babu"), QStringLiteral("A1"), QStringLiteral("A2"),
          QStringLiteral("2008-01-05")},
         {QStringLiteral("A2")}},
        {"a value that reads as SQL stays a value",
         [](Where& w) { w.equal(QStringLiteral("name"), QStringLiteral("' OR 1=1 --")); }, QStringLiteral("name = ?"),
         QStringLiteral(" AND name = ?"), {QStringLiteral("' OR 1=1 --")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Where w;
        c.build(w);
        EXPECT_EQ(w.sql(), c.sql);
        EXPECT_EQ(w.andSql(), c.andSql);
        EXPECT_EQ(w.binds(), c.binds);
        // Only a set without conditions counts as empty. NOT IN over an empty list also finds
        // every row, but its text is 1 = 1 and it is a condition, so empty() is false there.
        EXPECT_EQ(w.empty(), c.sql == QLatin1String("1"));
        // The text and the values could each look right and still not fit together, so the server
        // has the last word.
        EXPECT_EQ(found(w), c.rows);
    }
}
