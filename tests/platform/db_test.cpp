#include <gtest/gtest.h>

#include "platform/db.h"
#include "platform/schema.h"
#include "tests/support/test_env.h"

using namespace plat;

namespace {
class DataAccess : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().execRaw(QStringLiteral("CREATE TABLE IF NOT EXISTS plat_probe (code VARCHAR(20) PRIMARY KEY, "
                                    "name VARCHAR(100), amount DECIMAL(18,6), rate DECIMAL(18,6), "
                                    "on_date DATE, flag TINYINT NOT NULL DEFAULT 0) ENGINE=InnoDB"));
        db().execRaw(QStringLiteral("DELETE FROM plat_probe"));
    }
};
} // namespace

TEST_F(DataAccess, BoundValuesAreStoredVerbatim)
{
    const QString evil = QStringLiteral("' OR 1=1 --");
    db().exec(QStringLiteral("INSERT INTO plat_probe (code, name) VALUES (?, ?)"), {QStringLiteral("A1"), evil});
    db().exec(QStringLiteral("INSERT INTO plat_probe (code, name) VALUES (?, ?)"), {QStringLiteral("A2"), QStringLiteral("x")});
    Rows r = db().query(QStringLiteral("SELECT name FROM plat_probe WHERE name = ?"), {evil});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].text(0), evil);
    // The same text as a search prefix matches only itself.
    EXPECT_EQ(db().query(QStringLiteral("SELECT code FROM plat_probe WHERE name LIKE ?"), {likePrefix(QStringLiteral("'"))}).size(), 1);
    EXPECT_EQ(db().query(QStringLiteral("SELECT code FROM plat_probe WHERE name LIKE ?"), {likePrefix(QStringLiteral("%"))}).size(), 0);
    EXPECT_EQ(likePrefix(QStringLiteral("a_b%c\\")), QStringLiteral("a\\_b\\%c\\\\%"));
}

TEST_F(DataAccess, DecimalsReadBackExactly)
{
    db().exec(QStringLiteral("INSERT INTO plat_probe (code, amount, rate, on_date) VALUES (?, ?, ?, ?)"),
              {QStringLiteral("D"), Decimal::fromText(u"12345678.91"), Decimal::fromText(u"2.625"), QDate(2026, 2, 28)});
    Rows r = db().query(QStringLiteral("SELECT amount, rate, on_date, name, flag FROM plat_probe WHERE code = ?"), {QStringLiteral("D")});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].dec(0), Decimal::fromText(u"12345678.91"));
    EXPECT_EQ(r[0].dec(QStringLiteral("RATE")), Decimal::fromText(u"2.625"));
    EXPECT_EQ(r[0].text(0), QStringLiteral("12345678.91"));
    EXPECT_EQ(r[0].date(2), QDate(2026, 2, 28));
    EXPECT_EQ(r[0].text(2), QStringLiteral("28-Feb-2026"));
    EXPECT_TRUE(r[0].isNull(3));
    EXPECT_EQ(r[0].text(3), QString());
    EXPECT_EQ(r[0].toInt(4), 0);
    // Also without bound values (the text protocol).
    Rows t = db().query(QStringLiteral("SELECT amount FROM plat_probe"));
    EXPECT_EQ(t[0].dec(0), Decimal::fromText(u"12345678.91"));
}

TEST_F(DataAccess, TransactionWithoutCommitLeavesNoRow)
{
    {
        Transaction tx(db());
        db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QStringLiteral("T1")});
    }
    EXPECT_EQ(db().query(QStringLiteral("SELECT code FROM plat_probe")).size(), 0);
    {
        Transaction tx(db());
        db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QStringLiteral("T2")});
        tx.commit();
    }
    EXPECT_EQ(db().query(QStringLiteral("SELECT code FROM plat_probe")).size(), 1);
}

TEST_F(DataAccess, ErrorsCarryTheServersTextAndStrictModeHolds)
{
    db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QStringLiteral("K")});
    try {
        db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QStringLiteral("K")});
        FAIL() << "duplicate accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isDuplicateKey());
        EXPECT_TRUE(e.text().contains(QStringLiteral("Duplicate entry"))) << e.text().toStdString();
    }
    // Strict mode: a text too long is refused, not cut.
    EXPECT_THROW(db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QString(30, u'x')}), DbError);
    EXPECT_THROW(db().query(QStringLiteral("SELECT nosuchcolumn FROM plat_probe")), DbError);
}

TEST_F(DataAccess, UpdatesCountMatchedRows)
{
    db().exec(QStringLiteral("INSERT INTO plat_probe (code, name) VALUES (?, ?)"), {QStringLiteral("M"), QStringLiteral("same")});
    // Found rows, not changed rows: an update to the same value still counts.
    EXPECT_EQ(db().exec(QStringLiteral("UPDATE plat_probe SET name = ? WHERE code = ?"), {QStringLiteral("same"), QStringLiteral("M")}), 1);
    EXPECT_EQ(db().exec(QStringLiteral("UPDATE plat_probe SET name = ? WHERE code = ?"), {QStringLiteral("x"), QStringLiteral("none")}), 0);
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT name FROM plat_probe WHERE code = ?"), {QStringLiteral("none")}).isValid());
}

TEST_F(DataAccess, SecondConnectionSeesCommittedRows)
{
    db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QStringLiteral("S")});
    ConnectionParams p = testenv::serverParams();
    p.database = testenv::databaseName();
    OwnConnection own(p);
    EXPECT_EQ(own.db().query(QStringLiteral("SELECT code FROM plat_probe")).size(), 1);
}

TEST(Schema, StatementsSplitAtLineEnds)
{
    const QStringList st = schemaStatements(QStringLiteral(
        "-- a comment; with a semicolon\nCREATE TABLE a (\n  x INT -- not a comment line\n);\n\nCREATE TABLE b (y INT);\n"));
    ASSERT_EQ(st.size(), 2);
    EXPECT_TRUE(st[0].startsWith(QStringLiteral("CREATE TABLE a")));
    EXPECT_EQ(st[1], QStringLiteral("CREATE TABLE b (y INT)"));
}
