/*
 * Runs the database layer against a real server: values bound and read back, transactions and
 * their nesting, lost connections, batches of rows, lock conflicts and named locks. The tests on
 * the server share the table plat_probe, which the fixture empties before each one. A second
 * connection plays the other user or shows what is really committed; where a statement has to
 * block while the test goes on, a Workstation runs it. Failures are judged by the DbError the
 * caller would see, and often by the rows left behind. Session settings and the read hook changed
 * by a test are put back by it.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QSqlQuery>
#include <optional>
#include <stdexcept>

#include "platform/db.h"
#include "platform/schema.h"
#include "platform/text.h"
#include "tests/support/test_env.h"
#include "tests/support/workstations.h"

using namespace plat;

namespace {
// Names the test database as well as the server, so that a second connection finds the same
// plat_probe by its bare name.
ConnectionParams testParams()
{
    ConnectionParams p = testenv::serverParams();
    p.database = testenv::databaseName();
    return p;
}

// Kills a connection from another one, as a server restart or an idle time-out would.
void killConnection(const Db& db)
{
    // The id has to be asked for on the connection that is to die. Its Db object is told nothing
    // of the kill and meets it at its next statement, which is the moment these tests are about.
    // The killer's own connection closes at the end of this function.
    const QString id = db.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
    OwnConnection killer(testParams());
    killer.db().execRaw(QStringLiteral("KILL ") + id);
}

// Sets the read seam for one scope.
struct ReadHookScope {
    // The hook is one setting for the whole program. The destructor sets an empty hook, not the
    // one found before, so these scopes must not be nested: the end of the inner one would also
    // end the outer one's hook.
    explicit ReadHookScope(ValueReadHook hook) { setValueReadHook(std::move(hook)); }
    ~ReadHookScope() { setValueReadHook({}); }
};

// The condition is pasted into the statement unbound, so pass fixed text only. The count is what
// the given connection sees: through a second connection it leaves out rows that are not yet
// committed.
int count(const Db& db, const QString& where = QStringLiteral("1=1"))
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM plat_probe WHERE ") + where).toInt();
}

// The columns are chosen for the refusals the tests provoke: the primary key for duplicates,
// VARCHAR(20) for texts that are too long, DECIMAL(18,6) for amounts too large or with too many
// places, and NOT NULL on flag. InnoDB is needed for the transactions and row locks.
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
    // The percent sign is escaped, so it looks for a name that begins with a real percent sign and
    // finds none. Unescaped it would match both rows.
    EXPECT_EQ(db().query(QStringLiteral("SELECT code FROM plat_probe WHERE name LIKE ?"), {likePrefix(QStringLiteral("%"))}).size(), 0);
    // The underscore, the percent sign and the backslash each get a backslash in front, and the
    // one wildcard is added at the end.
    EXPECT_EQ(likePrefix(QStringLiteral("a_b%c\\")), QStringLiteral("a\\_b\\%c\\\\%"));
}

TEST_F(DataAccess, MatchKeysPairTheCodesTheServerPairs)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"A00005", "A00005"}, {"A00005", "a00005"},  {"A00005", "A00005 "}, {"a00005", "A00005   "},
        {"A00005", " A00005"}, {"A00005", "A00005\t"}, {"A 5", "A5"},        {"", " "},
        {"I1", "l1"},          {"b4 ", "B4"},         {"", ""},            {"Zone a", "ZONE A"}};
    for (const auto& [a, b] : pairs) {
        const bool server =
            db().scalar(QStringLiteral("SELECT CONVERT(? USING utf8mb4) COLLATE utf8mb4_general_ci = "
                                       "CONVERT(? USING utf8mb4) COLLATE utf8mb4_general_ci"),
                        {QString::fromLatin1(a), QString::fromLatin1(b)})
                .toInt() == 1;
        EXPECT_EQ(matchKey(QString::fromLatin1(a)) == matchKey(QString::fromLatin1(b)), server)
            << "'" << a << "' and '" << b << "'";
    }
}

TEST_F(DataAccess, DecimalsReadBackExactly)
{
    db().exec(QStringLiteral("INSERT INTO plat_probe (code, amount, rate, on_date) VALUES (?, ?, ?, ?)"),
              {QStringLiteral("D"), Decimal::fromText(u"12345678.91"), Decimal::fromText(u"2.625"), QDate(2026, 2, 28)});
    Rows r = db().query(QStringLiteral("SELECT amount, rate, on_date, name, flag FROM plat_probe WHERE code = ?"), {QStringLiteral("D")});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].dec(0), Decimal::fromText(u"12345678.91"));
    EXPECT_EQ(r[0].dec(QStringLiteral("RATE")), Decimal::fromText(u"2.625"));
    // The column keeps six places, but the text comes without the trailing zeros.
    EXPECT_EQ(r[0].text(0), QStringLiteral("12345678.91"));
    EXPECT_EQ(r[0].date(2), QDate(2026, 2, 28));
    EXPECT_EQ(r[0].text(2), QStringLiteral("28-Feb-2026"));
    // A null and an empty text both read as an empty QString, so only isNull tells them apart.
    EXPECT_TRUE(r[0].isNull(3));
    EXPECT_EQ(r[0].text(3), QString());
    EXPECT_EQ(r[0].toInt(4), 0);
    // Also without bound values (the text protocol).
    Rows t = db().query(QStringLiteral("SELECT amount FROM plat_probe"));
    EXPECT_EQ(t[0].dec(0), Decimal::fromText(u"12345678.91"));
    // Read as their text: the same amounts, a missing one still missing.
    Rows e = db().query(QStringLiteral("SELECT %1, %2, %3 FROM plat_probe WHERE code = ?")
                            .arg(exactText(QStringLiteral("amount")), exactText(QStringLiteral("rate")),
                                 exactText(QStringLiteral("NULL + amount"))),
                        {QStringLiteral("D")});
    EXPECT_EQ(e[0].dec(0), Decimal::fromText(u"12345678.91"));
    EXPECT_EQ(e[0].dec(1), Decimal::fromText(u"2.625"));
    // A null amount stays null when read as text, while dec() turns it into zero. Code that must
    // tell a missing amount from a zero one has to ask isNull first.
    EXPECT_TRUE(e[0].isNull(2));
    EXPECT_EQ(e[0].dec(2), Decimal());
}

TEST_F(DataAccess, RowsHandedOneByOneAreTheRowsOfTheResult)
{
    // C2 has nulls in the three columns that allow them here, and C3 has the smallest negative
    // amount the column can hold, so a difference between the two ways of reading would show at
    // the edges.
    db().exec(QStringLiteral("INSERT INTO plat_probe (code, name, amount, on_date, flag) VALUES "
                             "('C1', 'one', 1.5, '2026-01-02', 1), ('C2', NULL, NULL, NULL, 0), "
                             "('C3', 'three', -0.000001, '2099-12-31', 7)"));
    const QString sql = QStringLiteral("SELECT code, name, amount, on_date, flag FROM plat_probe WHERE code >= ? ORDER BY code");
    // Bound (prepared) and as text: every value as the whole result gives it.
    for (const QVariantList& binds : {QVariantList{QStringLiteral("")}, QVariantList{}}) {
        // With no values to bind, the placeholder is replaced by an empty literal. Every code is
        // at least the empty string, so both forms find the same three rows.
        const QString text = binds.isEmpty() ? QString(sql).replace(u'?', QStringLiteral("''")) : sql;
        const Rows whole = db().query(text, binds);
        int n = 0;
        db().forEach(text, binds, [&](const Row& r) {
            // This leaves only the lambda, not the test. It keeps whole[n] from being read past
            // its end if forEach hands over more rows than query did.
            ASSERT_LT(n, whole.size());
            const Row& w = whole[n++];
            EXPECT_EQ(r.text(QStringLiteral("code")), w.text(0));
            EXPECT_EQ(r.isNull(1), w.isNull(1));
            EXPECT_EQ(r.text(1), w.text(1));
            EXPECT_EQ(r.dec(2), w.dec(2));
            EXPECT_EQ(r.text(2), w.text(2));
            EXPECT_EQ(r.date(3), w.date(3));
            EXPECT_EQ(r.toInt(4), w.toInt(4));
        });
        EXPECT_EQ(n, 3);
    }
    // A reader that gives up part way leaves the connection as it was.
    int seen = 0;
    // The reader throws on the second of three rows. The exception must reach the caller, no third
    // row may be handed over, and the half-read result must be let go, or the count on the same
    // connection below would fail.
    EXPECT_THROW(db().forEach(sql, {QStringLiteral("")},
                              [&](const Row&) {
                                  if (++seen == 2) throw std::runtime_error("enough");
                              }),
                 std::runtime_error);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(count(db()), 3);
}

TEST_F(DataAccess, TransactionWithoutCommitLeavesNoRow)
{
    {
        // The block ends without commit(), and the destructor then rolls back. Code that returns
        // early or throws therefore keeps nothing.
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
        // The second insert has to throw; FAIL is reached only if it does not. isDuplicateKey lets
        // a caller recognise this case without reading the server's text.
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
    // With no row found, scalar gives an invalid QVariant, so a caller can see that there was
    // nothing to read.
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT name FROM plat_probe WHERE code = ?"), {QStringLiteral("none")}).isValid());
}

TEST_F(DataAccess, SecondConnectionSeesCommittedRows)
{
    db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QStringLiteral("S")});
    ConnectionParams p = testenv::serverParams();
    p.database = testenv::databaseName();
    // The insert above ran outside a transaction and so was committed at once, which is why a
    // separate connection can see it.
    OwnConnection own(p);
    EXPECT_EQ(own.db().query(QStringLiteral("SELECT code FROM plat_probe")).size(), 1);
}

TEST_F(DataAccess, OpeningChecksThatDatesAndAmountsReadBackAndReadsDatesAsTextWhenTheLibraryLosesThem)
{
    // The seam stands in for a client library that reads some values wrongly.
    const auto spoilDates = [](bool onlyPrepared) {
        // With onlyPrepared set, dates from plain statements pass unharmed and only those of
        // prepared ones come back as null dates. The hook goes by the value's type, so a date that
        // arrives as a string is left alone.
        return [onlyPrepared](const QVariant& v, bool prepared) {
            if (onlyPrepared && !prepared) return v;
            if (v.metaType().id() == QMetaType::QDate) return QVariant(QDate());
            if (v.metaType().id() == QMetaType::QDateTime) return QVariant(QDateTime());
            return v;
        };
    };
    // Any value with a decimal point in its text becomes 0, whatever its type, so amounts are
    // spoiled while whole numbers and codes are not.
    const auto spoilAmounts = [](const QVariant& v, bool) {
        return v.toString().contains(u'.') ? QVariant(QStringLiteral("0")) : v;
    };
    struct Case {
        const char* what;
        ValueReadHook hook;
        // opens tells whether Db::open may succeed, and asText whether the connection then reads
        // dates as text. For the library as it is, asText is taken from the shared connection, so
        // the test holds whichever way the installed library behaves.
        bool opens, asText;
    };
    const Case cases[] = {
        {"the library as it is", {}, true, Db::shared().readsDatesAsText()},
        {"dates of prepared statements lost (libmariadb3 1:10.11.18)", spoilDates(true), true, true},
        {"dates lost however read", spoilDates(false), false, false},
        {"amounts lost", spoilAmounts, false, false},
    };
    const QString name = QStringLiteral("read-back-check");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The hook must be set before Db::open, because the check of dates and amounts is made
        // during opening.
        ReadHookScope seam(c.hook);
        if (!c.opens) {
            try {
                Db::open(name, testParams());
                FAIL() << "opened";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.text().contains(Db::clientLibrary())) << e.text().toStdString();
                EXPECT_TRUE(e.text().contains(QStringLiteral("Update the package libmariadb3"))) << e.text().toStdString();
                // A refused opening must not leave an open connection under the name, where later
                // code could pick it up in spite of the error.
                EXPECT_FALSE(Db(name).isOpen());
            }
            continue;
        }
        Db db = Db::open(name, testParams());
        EXPECT_EQ(db.readsDatesAsText(), c.asText);
        // Either way, a date and an amount bound and read back are what was written.
        db.exec(QStringLiteral("INSERT INTO plat_probe (code, amount, on_date) VALUES (?, ?, ?)"),
                {QStringLiteral("RB"), Decimal::fromText(u"-0.000001"), QDate(1999, 12, 31)});
        // The date is used as a condition and read back, so both directions are tested. The
        // prepared statement and forEach below repeat the read, because each way of reading has to
        // return the real date.
        const Rows r = db.query(QStringLiteral("SELECT on_date, amount, code FROM plat_probe WHERE code = ? AND on_date = ?"),
                                {QStringLiteral("RB"), QDate(1999, 12, 31)});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].date(QStringLiteral("on_date")), QDate(1999, 12, 31));
        EXPECT_EQ(r[0].dec(QStringLiteral("amount")), Decimal::fromText(u"-0.000001"));
        Statement st = db.prepare(QStringLiteral("SELECT on_date FROM plat_probe WHERE code = ?"));
        EXPECT_EQ(st.query({QStringLiteral("RB")})[0].date(0), QDate(1999, 12, 31));
        QDate streamed;
        db.forEach(QStringLiteral("SELECT on_date FROM plat_probe WHERE code = ?"), {QStringLiteral("RB")},
                   [&](const Row& row) { streamed = row.date(0); });
        EXPECT_EQ(streamed, QDate(1999, 12, 31));
        // Every case writes the same key RB, so the row has to go before the next one. The
        // connection is closed as well, since the next case opens one under the same name.
        db.exec(QStringLiteral("DELETE FROM plat_probe"));
        Db::close(name);
    }
    EXPECT_TRUE(Db::clientLibrary().contains(QStringLiteral("Connector/C 3."))) << Db::clientLibrary().toStdString();
}

TEST_F(DataAccess, RowRefusesAColumnItDoesNotHave)
{
    db().exec(QStringLiteral("INSERT INTO plat_probe (code, name) VALUES (?, ?)"), {QStringLiteral("R"), QStringLiteral("n")});
    const Rows r = db().query(QStringLiteral("SELECT code, name AS agent_name FROM plat_probe"));
    ASSERT_EQ(r.size(), 1);
    // Columns are found by the name the result gives them, without regard to case. Here that is
    // the alias agent_name, so the table's own name for the column is not found.
    EXPECT_EQ(r[0].text(QStringLiteral("AGENT_NAME")), QStringLiteral("n"));
    EXPECT_TRUE(r[0].has(QStringLiteral("code")));
    EXPECT_FALSE(r[0].has(QStringLiteral("name")));
    // A wrong column name is a mistake in the program, not a refusal by the server, so it is a
    // logic_error and not a DbError. The message lists the columns there are, which makes a
    // misspelt alias easy to find.
    try {
        (void)r[0].text(QStringLiteral("name"));
        FAIL() << "a missing column read as a value";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The result has no column \"name\"; its columns are: code, agent_name.");
    }
    EXPECT_THROW((void)r[0].dec(QStringLiteral("amount")), std::logic_error);
    EXPECT_THROW((void)r[0].date(QStringLiteral("on_date")), std::logic_error);
    // Even the question whether a missing column is null throws. An answer of yes would hide the
    // wrong name as a missing value.
    EXPECT_THROW((void)r[0].isNull(QStringLiteral("flag")), std::logic_error);
    // The result has columns 0 and 1, so index 2 is the first one past the end.
    EXPECT_THROW((void)r[0].value(2), std::logic_error);
}

TEST_F(DataAccess, InnerTransactionsAreSavepointsOfTheOuterOne)
{
    const auto insert = [this](const char* code) {
        db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QString::fromLatin1(code)});
    };
    // The second connection sees committed rows only. It is what shows, in every case, that an
    // inner commit has not yet written anything for others.
    OwnConnection other(testParams());
    struct Case {
        const char* what;
        bool innerCommits, outerCommits;
        const char* rowsLeft;
    };
    const Case cases[] = {
        {"both commit", true, true, "I,O"},
        {"inner fails, outer commits", false, true, "O"},
        {"inner commits, outer rolls back", true, false, ""},
        {"both roll back", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(QStringLiteral("DELETE FROM plat_probe"));
        {
            Transaction outer(db());
            insert("O");
            // The try stands around the inner transaction, so when the duplicate key throws, its
            // destructor undoes the inner part before the catch runs. The outer transaction and
            // its row O stay open and can still be committed.
            try {
                Transaction inner(db());
                EXPECT_TRUE(db().inTransaction());
                insert("I");
                if (!c.innerCommits) insert("I"); // a duplicate key: the inner part fails
                inner.commit();
            } catch (const DbError& e) {
                EXPECT_TRUE(e.isDuplicateKey());
            }
            // Nothing is committed before the outer transaction commits.
            EXPECT_EQ(other.db().scalar(QStringLiteral("SELECT COUNT(*) FROM plat_probe")).toInt(), 0);
            // Without this commit the outer transaction is rolled back at the end of the block and
            // takes the inner part with it, even one that was committed.
            if (c.outerCommits) outer.commit();
        }
        EXPECT_FALSE(db().inTransaction());
        QStringList left;
        for (const auto& r : db().query(QStringLiteral("SELECT code FROM plat_probe ORDER BY code"))) left << r.text(0);
        EXPECT_EQ(left.join(u','), QString::fromLatin1(c.rowsLeft));
    }
}

TEST_F(DataAccess, TransactionsEndInnermostFirstAndNestDeeper)
{
    {
        Transaction a(db());
        db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES ('A')"));
        {
            Transaction b(db());
            db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES ('B')"));
            {
                Transaction c(db());
                db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES ('C')"));
                // The refused commit does not harm b: it stays open, and once c has rolled back it
                // can be committed. Of the three rows A and B remain, which gives the count of 2
                // below.
                EXPECT_THROW(b.commit(), std::logic_error); // c is still open
            }                                               // c rolls back
            b.commit();
        }
        a.commit();
    }
    EXPECT_EQ(count(db()), 2);
    EXPECT_EQ(count(db(), QStringLiteral("code = 'C'")), 0);
    // An inner part that cannot be rolled back (a statement committed on its own and
    // ended the transaction) stops the outer commit from passing as whole.
    {
        Transaction outer(db());
        {
            Transaction inner(db());
            db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES ('D')"));
            // On this server a CREATE TABLE commits whatever is open and ends the transaction, and
            // the savepoint of inner goes with it. When inner is destroyed there is nothing left
            // to roll back to, so its row D can no longer be undone, and outer must not report
            // success.
            db().execRaw(QStringLiteral("CREATE TABLE IF NOT EXISTS plat_probe_ddl (x INT)")); // commits by itself
        }
        try {
            outer.commit();
            FAIL() << "committed as if whole";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("This work was cut short"))) << e.text().toStdString();
        }
    }
    EXPECT_FALSE(db().inTransaction());
    db().execRaw(QStringLiteral("DROP TABLE plat_probe_ddl"));
    // Another connection's transactions are its own.
    OwnConnection other(testParams());
    Transaction mine(db());
    Transaction theirs(other.db());
    // Nesting is counted per connection. If it were shared, theirs would be an inner part of mine,
    // and its commit would not end its own transaction.
    theirs.commit();
    EXPECT_TRUE(db().inTransaction());
    EXPECT_FALSE(other.db().inTransaction());
}

TEST_F(DataAccess, ALostConnectionIsMadeAgainByTheNextStatementWhichRunsOnce)
{
    // Prepared before the first kill, so the server's side of it is lost along with the
    // connection. When the matching case runs, the same object has to work on the new connection
    // without the caller preparing it again.
    Statement insert = db().prepare(QStringLiteral("INSERT INTO plat_probe (code, name) VALUES (?, ?)"));
    insert.exec({QStringLiteral("before"), QStringLiteral("x")});
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    // Counts the inserts and names their codes, c1 to c4. With the row called before, the table
    // must hold 1 + n rows; one more or one fewer would show an insert run twice or lost.
    int n = 0;
    const Case cases[] = {
        {"a read with bound values",
         [&] { EXPECT_EQ(db().query(QStringLiteral("SELECT code FROM plat_probe WHERE code = ?"), {QStringLiteral("before")}).size(), 1); }},
        {"a read without", [&] { EXPECT_EQ(count(db()), 1 + n); }},
        {"an insert with bound values",
         [&] { db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QStringLiteral("c%1").arg(++n)}); }},
        {"an insert without", [&] { db().execRaw(QStringLiteral("INSERT INTO plat_probe (code) VALUES ('c%1')").arg(++n)); }},
        {"a prepared statement run again", [&] { insert.exec({QStringLiteral("c%1").arg(++n), QStringLiteral("y")}); }},
        {"a transaction begun", [&] { Transaction t(db()); db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QStringLiteral("c%1").arg(++n)}); t.commit(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The server gives each connection its own id. A different id after the run proves that
        // the statement really met a dead connection and that a new one was made.
        const QString before = db().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
        killConnection(db());
        c.run();
        EXPECT_NE(db().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString(), before);
    }
    // Each insert ran exactly once, and the session is set up again (strict mode: too
    // long a text is refused, not cut).
    EXPECT_EQ(count(db()), 1 + n);
    EXPECT_EQ(n, 4);
    // A fresh session starts with the server's own settings, so the strict mode has to be set
    // again on every reconnection, or a long text could be cut without an error.
    EXPECT_THROW(db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QString(30, u'x')}), DbError);
}

TEST_F(DataAccess, ALostConnectionInsideATransactionIsNotMadeAgainUntilItEnds)
{
    {
        Transaction t(db());
        db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QStringLiteral("T1")});
        // The server drops T1 when the connection dies. If the next insert quietly ran on a new
        // connection, T2 would be stored alone, so statements are refused until the Transaction
        // object is gone.
        killConnection(db());
        try {
            db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QStringLiteral("T2")});
            FAIL() << "a statement ran on a new connection inside the lost transaction";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("The connection to the database server was lost during the work")))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("none of its changes were saved")));
        }
        // Still refused, so the rest of the work cannot be saved piecemeal.
        EXPECT_THROW(t.commit(), DbError);
    }
    // The transaction object has ended, so this statement may connect again. It finds neither T1
    // nor T2.
    EXPECT_EQ(count(db()), 0);
    db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES (?)"), {QStringLiteral("after")});
    EXPECT_EQ(count(db()), 1);
}

TEST_F(DataAccess, AChangeCutOffByALostConnectionIsNotRunAgain)
{
    // The connection is killed while the insert runs: whether it was saved is unknown to
    // the program, so it says so instead of running it a second time.
    const QString id = db().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
    // The insert below blocks this thread, so the kill has to come from another process. The
    // client sleeps half a second to let the insert begin, and the insert sleeps for three, so the
    // kill should fall in the middle of it. The mariadb client has to be on the path for this
    // test.
    QProcess killer;
    killer.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + testParams().socket,
                                             QStringLiteral("-uroot"), QStringLiteral("-e"),
                                             QStringLiteral("DO SLEEP(0.5); KILL %1").arg(id)});
    ASSERT_TRUE(killer.waitForStarted());
    try {
        // Unlike a connection found dead before a statement is sent, this one dies after the
        // server has the change. Running it again could store it twice, so the error goes to the
        // caller, who has to look.
        db().exec(QStringLiteral("INSERT INTO plat_probe (code, flag) SELECT ?, SLEEP(3)"), {QStringLiteral("slow")});
        FAIL() << "the insert survived the kill";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("it is not known whether the change was saved"))) << e.text().toStdString();
    }
    killer.waitForFinished();
    EXPECT_EQ(count(db()), 0); // not run a second time on the new connection
}

TEST_F(DataAccess, AConnectionThatCannotBeMadeAgainSaysSo)
{
    db().execRaw(QStringLiteral("CREATE USER IF NOT EXISTS 'plat_gone'@'localhost' IDENTIFIED BY 'pw-gone'"));
    db().execRaw(QStringLiteral("GRANT SELECT ON `%1`.* TO 'plat_gone'@'localhost'").arg(testenv::databaseName()));
    ConnectionParams p = testParams();
    p.user = QStringLiteral("plat_gone");
    p.password = QStringLiteral("pw-gone");
    const QString name = QStringLiteral("gone");
    // Logs in as a user of its own, whose account can be removed without touching the connection
    // the other tests use.
    Db gone = Db::open(name, p);
    // Removing the account does not end a session that is already logged in, so the connection is
    // killed as well. After that the attempt to connect again is refused at the login.
    db().execRaw(QStringLiteral("DROP USER 'plat_gone'@'localhost'"));
    killConnection(gone);
    // Two rounds show that the first failure does not settle the matter: the second statement also
    // tries to connect and gives the same full message.
    for (int attempt = 0; attempt < 2; ++attempt) { // the next statement tries again
        try {
            gone.query(QStringLiteral("SELECT 1"));
            FAIL() << "no error";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("The connection to the database server was lost")))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("could not be made again"))) << e.text().toStdString();
            // The message may be shown on a user's screen or copied, so the password must not be
            // in it.
            EXPECT_FALSE(e.text().contains(QStringLiteral("pw-gone")));
        }
    }
    Db::close(name);
}

TEST_F(DataAccess, APreparedStatementRunsManyTimes)
{
    // The same statement object takes 500 sets of values. The amounts are eighths, such as 499 / 8
    // = 62.375, so three places hold them exactly and the comparison needs no rounding.
    Statement ins = db().prepare(QStringLiteral("INSERT INTO plat_probe (code, amount, on_date) VALUES (?, ?, ?)"));
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(ins.exec({QStringLiteral("P%1").arg(i), Decimal(i) / Decimal(8), QDate(2026, 1, 1).addDays(i)}), 1);
    Statement get = db().prepare(QStringLiteral("SELECT amount, on_date FROM plat_probe WHERE code = ?"));
    for (int i : {0, 7, 499}) {
        const Rows r = get.query({QStringLiteral("P%1").arg(i)});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].dec(0), Decimal(i) / Decimal(8));
        EXPECT_EQ(r[0].date(1), QDate(2026, 1, 1).addDays(i));
    }
    EXPECT_TRUE(get.query({QStringLiteral("none")}).empty());
    // P1 is already stored. After hundreds of good runs the statement must still report a refusal
    // of its own.
    EXPECT_THROW(ins.exec({QStringLiteral("P1"), 0, QDate()}), DbError); // a duplicate still fails loudly
}

TEST_F(DataAccess, ManyRowsGoInBatchesWithEveryValueBound)
{
    struct Case { int rows, batch; };
    // The sizes sit around the edges of a batch. 2500 rows make eight full batches and one of 100,
    // 600 fill two exactly, 299 stay just under one, 301 leave a single row over, 0 rows write
    // nothing, and 1000 by 7 end with a batch of 6.
    const Case cases[] = {{2500, 300}, {600, 300}, {299, 300}, {301, 300}, {1, 300}, {0, 300}, {1000, 7}, {40, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, batches of " << c.batch);
        db().exec(QStringLiteral("DELETE FROM plat_probe"));
        QList<QVariantList> rows;
        Decimal total;
        for (int i = 0; i < c.rows; ++i) {
            const Decimal amount = Decimal(i) + Decimal::fromText(u"0.125");
            total += amount;
            // The codes end in an apostrophe, so a batch that did not quote or bind its values
            // would break. They are padded with zeros so that the server's MIN and MAX follow the
            // row numbers. The dates run through the 31 days of March and then repeat, which gives
            // at most 31 different ones.
            rows.append({QStringLiteral("B%1'").arg(i, 5, 10, QChar(u'0')), amount, QDate(2026, 3, 1).addDays(i % 31)});
        }
        Transaction t(db());
        EXPECT_EQ(db().insertRows(QStringLiteral("plat_probe"),
                                  {QStringLiteral("code"), QStringLiteral("amount"), QStringLiteral("on_date")}, rows, c.batch),
                  c.rows);
        t.commit();
        // SUM over no rows is null, so COALESCE makes it 0 for the case without rows, to match the
        // empty total.
        const Rows r = db().query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(amount), 0), MIN(code), MAX(code), "
                                                 "COUNT(DISTINCT on_date) FROM plat_probe"));
        EXPECT_EQ(r[0].toInt(0), c.rows);
        EXPECT_EQ(r[0].dec(1), total);
        if (c.rows > 0) {
            EXPECT_EQ(r[0].text(2), QStringLiteral("B00000'"));
            EXPECT_EQ(r[0].text(3), QStringLiteral("B%1'").arg(c.rows - 1, 5, 10, QChar(u'0')));
            EXPECT_EQ(r[0].toInt(4), std::min(c.rows, 31));
        }
    }
    // A row of the wrong width is refused before anything is written.
    db().exec(QStringLiteral("DELETE FROM plat_probe"));
    // The second row has one value for two columns. No transaction is open here, so a first row
    // already written would stay; the widths of all rows therefore have to be checked before the
    // first one is sent.
    EXPECT_THROW(db().insertRows(QStringLiteral("plat_probe"), {QStringLiteral("code"), QStringLiteral("name")},
                                 {{QStringLiteral("x"), QStringLiteral("y")}, {QStringLiteral("z")}}),
                 std::invalid_argument);
    EXPECT_EQ(count(db()), 0);
}

TEST_F(DataAccess, ManyRowsStoreExactlyWhatBoundValuesStore)
{
    // Rows written as statement text must land as the same rows bound one by one would,
    // whatever the strings hold and whether the session takes backslash escapes.
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // Each row holds something that quoting or type handling can get wrong: quotes, a backslash at
    // the end, characters beyond the basic plane, control characters, a zero character, null
    // against empty text, and the largest and smallest int. The smallest is written as a
    // subtraction because 2147483648 does not fit an int literal.
    const QList<QVariantList> rows = {
        {QStringLiteral("q1"), QStringLiteral("O'Brien's \"stall\""), Decimal::fromText(u"-12.345678"), QDate(2026, 2, 28), 1},
        {QStringLiteral("q2"), QStringLiteral("back\\slash\\' OR 1=1; -- \\"), Decimal::fromText(u"0.000001"), QDate(2000, 1, 1), 0},
        {QStringLiteral("q3"), QStringLiteral("\u0928\u093E\u092E \U0001F4F0 \u00e9\n\r\t\x1a"), Decimal(), QDate(), 2147483647},
        {QStringLiteral("q4"), QString(), QVariant(), QVariant(), -2147483647 - 1},
        {QStringLiteral("q5"), QStringLiteral(""), Decimal::fromText(u"999999999999.999999"), QDate(2026, 12, 31), 0},
        {QStringLiteral("q6"), nul, QStringLiteral("7"), QStringLiteral("2026-03-01"), qlonglong(5)},
        {QStringLiteral("q7 "), QStringLiteral("  trailing  "), QString(), QVariant(QMetaType(QMetaType::QDate)), 0u},
    };
    const QStringList columns = {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("amount"),
                                 QStringLiteral("on_date"), QStringLiteral("rate")};
    // HEX shows the bytes of the name, so control characters and the zero character are compared
    // exactly, and the separate IS NULL column tells a null name from an empty one.
    const QString all = QStringLiteral("SELECT code, HEX(name), name IS NULL, amount, on_date, rate FROM plat_probe ORDER BY code");
    // Writes the same rows in one of two ways and returns what the server then holds, as text.
    // With batches of 3 the seven rows go as 3, 3 and 1.
    const auto written = [&](bool manyRows) {
        db().exec(QStringLiteral("DELETE FROM plat_probe"));
        if (manyRows) {
            Transaction t(db());
            EXPECT_EQ(db().insertRows(QStringLiteral("plat_probe"), columns, rows, 3), int(rows.size()));
            t.commit();
        } else {
            for (const QVariantList& r : rows) db().insert(QStringLiteral("plat_probe"), {columns, r});
        }
        QStringList out;
        for (const auto& r : db().query(all)) {
            QStringList fields;
            for (int i = 0; i < 6; ++i) fields << (r.value(i).isNull() ? QStringLiteral("NULL") : r.value(i).toString());
            out << fields.join(u'|');
        }
        return out;
    };
    // In the second mode a backslash is an ordinary character for the server. Escaping made for
    // the first mode would store doubled backslashes there, or let a quote end the string too
    // early.
    for (const char* mode : {"STRICT_TRANS_TABLES", "STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES"}) {
        SCOPED_TRACE(mode);
        db().execRaw(QStringLiteral("SET SESSION sql_mode='%1'").arg(QLatin1String(mode)));
        // The rows bound one by one are the yardstick. Their number is checked first, so that two
        // equally incomplete results cannot pass as equal.
        const QStringList bound = written(false);
        ASSERT_EQ(bound.size(), rows.size());
        EXPECT_EQ(written(true), bound);
    }
    // The mode belongs to the session and would stay on this connection, so a strict one is set
    // again.
    db().execRaw(QStringLiteral("SET SESSION sql_mode='STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"));
    EXPECT_EQ(count(db()), int(rows.size())); // nothing more slipped in
}

TEST_F(DataAccess, ManyRowsGoAsArraysUnderTheLargestPacketAndFailLoudly)
{
    auto statements = [&] {
        // Session counters leave out the work of other connections. The rows come in name order,
        // with EXECUTE before PREPARE, which is why r[1] is the number prepared. The query has no
        // bound values, so it goes as plain text and does not add to the counts it reads.
        const Rows r = db().query(QStringLiteral("SELECT variable_name, variable_value FROM "
                                                 "information_schema.session_status WHERE variable_name IN "
                                                 "('COM_STMT_PREPARE', 'COM_STMT_EXECUTE') ORDER BY variable_name"));
        return std::pair{r[1].toLong(1), r[0].toLong(1)};  // prepared, executed
    };
    // The kinds the bill runs write (strings, whole numbers, dates, nulls): one statement
    // prepared, one execution per batch.
    QList<QVariantList> rows;
    // The totals below follow from this pattern: flag runs ten times through 0 to 99, amount is a
    // quarter of the row number, and the date is null for each multiple of 7, which is 143 rows
    // from 0 to 994.
    for (int i = 0; i < 1000; ++i)
        rows.append({QStringLiteral("K%1").arg(i, 4, 10, QChar(u'0')), i % 100, Decimal(i) / Decimal(4),
                     i % 7 ? QVariant(QDate(2026, 6, 30)) : QVariant()});
    const QStringList columns = {QStringLiteral("code"), QStringLiteral("flag"), QStringLiteral("amount"),
                                 QStringLiteral("on_date")};
    rows[5][1] = QVariant();  // a null into a NOT NULL column fails the whole statement below
    {
        Transaction t(db());
        EXPECT_THROW(db().insertRows(QStringLiteral("plat_probe"), columns, rows, 300), DbError);
    }
    // Puts back the value the pattern gives for row 5, so the sum of the flags comes out right.
    // The counters are read only after this, so the failed attempt is not part of them.
    rows[5][1] = 5;
    const auto [preparedBefore, executedBefore] = statements();
    {
        Transaction t(db());
        EXPECT_EQ(db().insertRows(QStringLiteral("plat_probe"), columns, rows, 300), 1000);
        t.commit();
    }
    const auto [prepared, executed] = statements();
    EXPECT_EQ(prepared - preparedBefore, 1);
    // 1000 rows in batches of 300 make four executions: three full ones and one of 100.
    EXPECT_EQ(executed - executedBefore, 4);
    const Rows sums = db().query(QStringLiteral("SELECT SUM(amount), SUM(flag), COUNT(on_date) FROM plat_probe"));
    // The row numbers add up to 499500, and a quarter of that is 124875. The flags add up to ten
    // times 4950, which is 49500.
    EXPECT_EQ(sums[0].dec(0), Decimal(999 * 1000 / 2) / Decimal(4));
    EXPECT_EQ(sums[0].toInt(1), 10 * 99 * 100 / 2);
    EXPECT_EQ(sums[0].toInt(2), 1000 - 143);
    // A duplicate key is the server's own error, and the caller's transaction keeps none.
    try {
        Transaction t(db());
        // NEW is a good row and stands first, while rows[10] is stored already. The count below
        // shows that the good one does not stay behind when the other is refused.
        db().insertRows(QStringLiteral("plat_probe"), columns, {{QStringLiteral("NEW"), 1, Decimal(0), QDate()}, rows[10]});
        t.commit();
        FAIL() << "a duplicate went in";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isDuplicateKey()) << e.text().toStdString();
    }
    EXPECT_EQ(count(db(), QStringLiteral("code = 'NEW'")), 0);

    // Rows bigger together than the largest packet the server takes go in several executions.
    db().execRaw(QStringLiteral("CREATE TEMPORARY TABLE plat_big (n INT PRIMARY KEY, body MEDIUMTEXT)"));
    const qsizetype packet = db().scalar(QStringLiteral("SELECT @@max_allowed_packet")).toLongLong();
    // Twelve texts of an eighth of the packet come to one and a half packets, so they cannot go in
    // one piece. With a packet of 16 MiB each text is 2 MiB and all of them are 24 MiB. The limit
    // of 4 MiB keeps the test's memory small on a server with a very large packet.
    const int size = int(std::min<qsizetype>(packet / 8, 4 << 20));
    QList<QVariantList> big;
    for (int i = 0; i < 12; ++i) big.append({i, QString(size, QChar(u'a' + i))});
    EXPECT_EQ(db().insertRows(QStringLiteral("plat_big"), {QStringLiteral("n"), QStringLiteral("body")}, big), 12);
    // Each text is one letter repeated, a for row 0, b for row 1 and so on. The last column counts
    // the rows whose letter fits their number, so a text stored under another row's number would
    // lower it.
    const Rows stored = db().query(QStringLiteral("SELECT COUNT(*), MIN(LENGTH(body)), MAX(LENGTH(body)), "
                                                  "SUM(LEFT(body, 1) = CHAR(97 + n USING utf8mb4)) FROM plat_big"));
    EXPECT_EQ(stored[0].toInt(0), 12);
    EXPECT_EQ(stored[0].toInt(1), size);
    EXPECT_EQ(stored[0].toInt(2), size);
    EXPECT_EQ(stored[0].toInt(3), 12);
    db().execRaw(QStringLiteral("DROP TEMPORARY TABLE plat_big"));
}

TEST_F(DataAccess, AmountsAreRoundedByTheProgramBeforeTheyAreStored)
{
    // Bound as text already rounded to the column's six places: the server has nothing
    // to round (it would note that it cut the value).
    db().exec(QStringLiteral("INSERT INTO plat_probe (code, amount, rate) VALUES (?, ?, ?)"),
              {QStringLiteral("R"), Decimal::fromText(u"2.6750005"), Decimal::fromText(u"-1") / Decimal(3)});
    // The warning count belongs to the statement just run, so it has to be read before anything
    // else goes over this connection.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT @@warning_count")).toInt(), 0);
    const Rows r = db().query(QStringLiteral("SELECT amount, rate FROM plat_probe"));
    // 2.6750005 has seven places, and the half in the last one is rounded up to 2.675001.
    EXPECT_EQ(r[0].dec(0), Decimal::fromText(u"2.675001"));
    EXPECT_EQ(r[0].dec(1), Decimal::fromText(u"-0.333333"));
    // The server, given the nine places, would round and note it.
    db().exec(QStringLiteral("UPDATE plat_probe SET amount = ?"), {Decimal::fromText(u"2.6750005").toDbValue(9)});
    // This is the counterpart: it shows that the server does note a cut value, so the zero above
    // means something.
    EXPECT_GT(db().scalar(QStringLiteral("SELECT @@warning_count")).toInt(), 0);
}

TEST(Schema, StatementsSplitAtLineEnds)
{
    // The semicolon inside the comment line must not end a statement, and the comment line itself
    // is dropped, so the first piece begins with CREATE. The pieces come back without their
    // closing semicolon.
    const QStringList st = schemaStatements(QStringLiteral(
        "-- a comment; with a semicolon\nCREATE TABLE a (\n  x INT -- not a comment line\n);\n\nCREATE TABLE b (y INT);\n"));
    ASSERT_EQ(st.size(), 2);
    EXPECT_TRUE(st[0].startsWith(QStringLiteral("CREATE TABLE a")));
    EXPECT_EQ(st[1], QStringLiteral("CREATE TABLE b (y INT)"));
}

TEST_F(DataAccess, TheServersRefusalsAUserCannotActOnReadInTheProgramsWords)
{
    // An empty shown means the program has no words of its own for this refusal, and the user
    // reads the server's text unchanged. serverText keeps the original in every case, so nothing
    // is lost for finding the cause.
    struct Case {
        const char* what;
        QString sql;
        QVariantList binds;
        QString shown;
        const char* server;  // what the server said
    };
    // The name column takes 100 characters and is given 5000. DECIMAL(18,6) has room for 12 digits
    // before the point and is given 14.
    const Case cases[] = {
        {"a text longer than its column", QStringLiteral("INSERT INTO plat_probe (code, name) VALUES ('L', ?)"),
         {QString(5000, u'x')}, kTextTooLongText, "Data too long"},
        {"a number beyond its column", QStringLiteral("INSERT INTO plat_probe (code, amount) VALUES ('N', ?)"),
         {QStringLiteral("99999999999999")}, kNumberTooLargeText, "Out of range"},
        {"any other refusal", QStringLiteral("SELECT nosuchcolumn FROM plat_probe"), {}, {}, "nosuchcolumn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            db().exec(c.sql, c.binds);
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.serverText().contains(QLatin1String(c.server))) << e.serverText().toStdString();
            EXPECT_EQ(e.text(), c.shown.isEmpty() ? e.serverText() : c.shown);
            EXPECT_EQ(QString::fromUtf8(e.what()), e.text());
            EXPECT_FALSE(e.isLockConflict());
        }
    }
    EXPECT_EQ(count(db()), 0);
}

TEST_F(DataAccess, WorkBrokenOffOverAnotherConnectionsLockRunsOnceMoreThenSaysSo)
{
    db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES ('R')"));
    // This connection takes the lock on row R by hand and keeps it until its ROLLBACK, so each
    // update below has to wait for it.
    OwnConnection other(testParams());
    other.db().execRaw(QStringLiteral("START TRANSACTION"));
    other.db().query(QStringLiteral("SELECT code FROM plat_probe WHERE code = 'R' FOR UPDATE"));
    // The wait is cut to one second so that the two attempts do not each take the server's usual
    // time. It is a setting of the session and is put back at the end.
    db().execRaw(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    int attempts = 0;
    // The transaction is opened inside the work, so each attempt starts a new one and nothing of a
    // failed attempt is carried over. The number of the attempt is returned to show that
    // RunRetrying hands on the result of the one that succeeded.
    const auto update = [&] {
        ++attempts;
        Transaction t(db());
        db().exec(QStringLiteral("UPDATE plat_probe SET name = 'mine' WHERE code = 'R'"));
        t.commit();
        return attempts;
    };
    // Held all along: tried twice, then the program's words.
    try {
        RunRetrying(db(), update);
        ADD_FAILURE() << "the lock was never waited for";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict());
        EXPECT_EQ(e.text(), kLockConflictText);
    }
    EXPECT_EQ(attempts, 2);
    // Freed after the first try: the second one does the work.
    attempts = 0;
    const int done = RunRetrying(db(), [&] {
        // attempts is raised inside update(), so it is 0 at the start of the first call and 1 at
        // the start of the second. The lock is therefore freed just before the second try.
        if (attempts == 1) other.db().execRaw(QStringLiteral("ROLLBACK"));
        return update();
    });
    EXPECT_EQ(done, 2);
    // Inside a transaction the work runs once: the outer work is what may run again.
    attempts = 0;
    {
        Transaction outer(db());
        RunRetrying(db(), [&] { return ++attempts; });
    }
    EXPECT_EQ(attempts, 1);
    db().execRaw(QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT name FROM plat_probe WHERE code = 'R'")).toString(),
              QStringLiteral("mine"));
}

TEST_F(DataAccess, ADeadlockIsToldInTheProgramsWordsAndItsWorkUndone)
{
    // Two workstations take two rows in opposite order: the server ends one of them.
    // Whichever it chooses reads the program's words and keeps nothing of its work;
    // the other goes on and stores its own.
    db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES ('A'), ('B')"));
    // run waits until its work is done, while post returns at once with a future. The test needs
    // post for the statement that will block, since this thread still has to take its own second
    // row.
    testenv::Workstation other;
    other.run([](const Db& o) {
        o.execRaw(QStringLiteral("START TRANSACTION"));
        o.exec(QStringLiteral("UPDATE plat_probe SET name = 'other' WHERE code = 'B'"));
    });
    std::optional<DbError> mine;
    std::shared_future<void> theirs;
    try {
        Transaction t(db());
        db().exec(QStringLiteral("UPDATE plat_probe SET name = 'mine' WHERE code = 'A'"));
        theirs = other.post([](const Db& o) {
            o.exec(QStringLiteral("UPDATE plat_probe SET name = 'other' WHERE code = 'A'"));
            o.execRaw(QStringLiteral("COMMIT"));
        });
        // The other side must already be waiting for A before this one asks for B. Otherwise the
        // two might simply run one after the other, and there would be no deadlock.
        ASSERT_TRUE(testenv::waitUntilWaiting(db(), other.connectionId(), &theirs));
        db().exec(QStringLiteral("UPDATE plat_probe SET name = 'mine' WHERE code = 'B'"));
        t.commit();
    } catch (const DbError& e) {
        mine = e;
    }
    std::optional<DbError> other_error;
    try {
        // get() waits for the other side to finish and throws its error here, if it had one.
        theirs.get();
    } catch (const DbError& e) {
        other_error = e;
        // The other side began its transaction with a plain START TRANSACTION, without a
        // Transaction object, so no destructor ends it on an error.
        other.run([](const Db& o) { o.execRaw(QStringLiteral("ROLLBACK")); });
    }
    // Either side may be the one that is ended, so the test does not name it. What must hold is
    // that one has an error and the other has none.
    ASSERT_NE(mine.has_value(), other_error.has_value()) << "exactly one side is ended";
    const DbError& ended = mine ? *mine : *other_error;
    EXPECT_TRUE(ended.isLockConflict());
    EXPECT_EQ(ended.text(), kLockConflictText);
    const QString winner = mine ? QStringLiteral("other") : QStringLiteral("mine");
    // Both rows bear the winner's name, so nothing of the loser's first update remained.
    EXPECT_EQ(count(db(), QStringLiteral("name = '") + winner + QStringLiteral("'")), 2);
}

// Work that goes on after the server ended its transaction (a deadlock here; on a
// cluster, another server's write that won) would have each later statement commit on
// its own. Nothing more runs in it: every statement and its commit are refused with the
// conflict, nothing of it stays, and the next transaction on the connection works.
TEST_F(DataAccess, WorkWhoseTransactionTheServerEndedRunsNothingMoreAndIsNotCommitted)
{
    db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES ('A'), ('B'), ('C'), ('D'), ('E'), ('F')"));
    // The other workstation has changed more rows: the server ends this one's transaction.
    testenv::Workstation other;
    other.run([](const Db& o) {
        o.execRaw(QStringLiteral("START TRANSACTION"));
        for (const char* code : {"B", "C", "D", "E", "F"})  // one row each: a scan would lock them all
            o.exec(QStringLiteral("UPDATE plat_probe SET name = 'other' WHERE code = ?"), {QString::fromLatin1(code)});
    });
    {
        Transaction t(db());
        db().exec(QStringLiteral("UPDATE plat_probe SET name = 'mine' WHERE code = 'A'"));
        auto theirs = other.post([](const Db& o) {
            o.exec(QStringLiteral("UPDATE plat_probe SET name = 'other' WHERE code = 'A'"));
            o.execRaw(QStringLiteral("COMMIT"));
        });
        // As in the test before, the other side must be waiting for A first, so that asking for B
        // closes the circle.
        ASSERT_TRUE(testenv::waitUntilWaiting(db(), other.connectionId(), &theirs));
        try {
            db().exec(QStringLiteral("UPDATE plat_probe SET name = 'mine' WHERE code = 'B'"));
            ADD_FAILURE() << "no deadlock";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isLockConflict());
        }
        // Waits until the other side has committed. After that no lock is left that could stop the
        // statements below, so if they are refused, it is because the transaction has ended.
        theirs.get();
        // The error caught, as a step that expects some refusals would: it goes on.
        for (const char* sql : {"INSERT INTO plat_probe (code, name) VALUES ('Z', 'after')",
                                "UPDATE plat_probe SET name = 'after' WHERE code = 'C'"}) {
            try {
                // If sent to the server now, each of these would succeed and be saved at once,
                // outside any transaction.
                db().exec(QString::fromLatin1(sql));
                ADD_FAILURE() << "ran in the ended transaction: " << sql;
            } catch (const DbError& e) {
                EXPECT_TRUE(e.isLockConflict());
                EXPECT_EQ(e.text(), kLockConflictText);
            }
        }
        try {
            t.commit();
            ADD_FAILURE() << "the ended transaction was committed";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), kLockConflictText);
        }
    }
    EXPECT_EQ(count(db(), QStringLiteral("name = 'after' OR name = 'mine'")), 0);
    // The other side's five rows and A, which it got when this side's transaction was ended.
    EXPECT_EQ(count(db(), QStringLiteral("name = 'other'")), 6);
    Transaction next(db());
    db().exec(QStringLiteral("INSERT INTO plat_probe (code, name) VALUES ('N', 'next')"));
    next.commit();
    EXPECT_EQ(count(db(), QStringLiteral("name = 'next'")), 1);
}

// The server ends the transaction without an error, as a cluster server's conflict can
// (a read that comes back with a warning only): here the end is made on the connection
// behind the program's back. What the work writes after it is neither committed on its
// own nor by the commit, which is refused as a conflict; the next transaction works, and
// statements outside a transaction commit on their own again.
TEST_F(DataAccess, WorkWhoseTransactionTheServerEndedWithoutAWordIsNotKeptInPieces)
{
    for (const bool statementsAfter : {true, false}) {
        SCOPED_TRACE(statementsAfter ? "statements after the end" : "the commit right after the end");
        db().execRaw(QStringLiteral("DELETE FROM plat_probe"));
        {
            Transaction t(db());
            db().exec(QStringLiteral("INSERT INTO plat_probe (code, name) VALUES ('A', 'before')"));
            // Goes to the driver's handle directly, so the Db object does not learn of it and t
            // still takes its transaction to be open. The row A is gone from this moment.
            QSqlQuery(db().handle()).exec(QStringLiteral("ROLLBACK"));  // the server's end, unseen
            if (statementsAfter) {
                // None of these three statements gives an error: the read and the update simply
                // find no row A any more. The caller has no sign of trouble before the commit.
                db().query(QStringLiteral("SELECT code FROM plat_probe WHERE code = 'A' FOR UPDATE"));
                db().exec(QStringLiteral("INSERT INTO plat_probe (code, name) VALUES ('B', 'after')"));
                db().exec(QStringLiteral("UPDATE plat_probe SET name = 'after' WHERE code = 'A'"));
                // Looks from outside, because this connection would also see rows of its own that
                // are not committed.
                OwnConnection other(testParams());
                EXPECT_EQ(count(other.db()), 0) << "nothing committed on its own";
            }
            try {
                t.commit();
                ADD_FAILURE() << "the ended transaction passed as committed";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.isLockConflict());
                EXPECT_EQ(e.text(), kLockConflictText);
            }
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(count(db()), 0);
        // RunRetrying runs such work once more.
        int tries = 0;
        RunRetrying(db(), [&] {
            Transaction t(db());
            db().exec(QStringLiteral("INSERT INTO plat_probe (code, name) VALUES ('C', 'again')"));
            // Only the first try loses its transaction. Its commit is refused as a lock conflict,
            // which is what makes RunRetrying run the work again, and the second try goes through.
            if (++tries == 1) QSqlQuery(db().handle()).exec(QStringLiteral("ROLLBACK"));
            t.commit();
        });
        EXPECT_EQ(tries, 2);
        db().exec(QStringLiteral("INSERT INTO plat_probe (code, name) VALUES ('D', 'alone')"));
        OwnConnection other(testParams());
        EXPECT_EQ(count(other.db()), 2) << "the retried work and a statement outside a transaction are kept";
    }
}

// A statement of a transaction stopped by the server while it waits for a lock (an
// administrator's KILL QUERY): the work that goes on after the refusal runs nothing
// more, its commit is refused, and nothing of it is stored.
TEST_F(DataAccess, WorkWhoseStatementTheServerStoppedWhileItWaitedKeepsNothing)
{
    db().exec(QStringLiteral("INSERT INTO plat_probe (code) VALUES ('A'), ('B')"));
    // Three parties are needed: holder keeps row B locked, worker waits for it, and this thread
    // watches and stops the worker's statement from a third connection.
    testenv::Workstation holder, worker;
    holder.run([](const Db& h) {
        h.execRaw(QStringLiteral("START TRANSACTION"));
        h.exec(QStringLiteral("UPDATE plat_probe SET name = 'held' WHERE code = 'B'"));
    });
    // Filled by the worker's work and read here only after work.get(), so the two never use it at
    // the same time.
    std::vector<QString> refusals;
    auto work = worker.post([&refusals](const Db& w) {
        Transaction t(w);
        w.exec(QStringLiteral("INSERT INTO plat_probe (code, name) VALUES ('C', 'before')"));
        // The error caught, as a step that expects some refusals would: it goes on.
        const auto refused = [&](const std::function<void()>& step) {
            try {
                step();
            } catch (const DbError& e) {
                refusals.push_back(e.text());
            }
        };
        refused([&] { w.query(QStringLiteral("SELECT code FROM plat_probe WHERE code = 'B' FOR UPDATE")); });
        refused([&] { w.exec(QStringLiteral("INSERT INTO plat_probe (code, name) VALUES ('D', 'after')")); });
        refused([&] { t.commit(); });
    });
    // The statement must really be waiting before it is stopped. A KILL QUERY sent too early would
    // find nothing to stop.
    ASSERT_TRUE(testenv::waitUntilWaiting(db(), worker.connectionId(), &work));
    db().execRaw(QStringLiteral("KILL QUERY ") + worker.connectionId());
    // The worker has to finish before the holder lets go of B. If the lock were freed first, the
    // waiting read could succeed and nothing would be refused.
    work.get();
    holder.run([](const Db& h) { h.execRaw(QStringLiteral("ROLLBACK")); });
    // One text for each step: the stopped read, the insert after it and the commit. All three give
    // the same words, so the user learns the real cause even if only the last one is shown.
    EXPECT_EQ(refusals, std::vector<QString>(3, kInterruptedText));
    EXPECT_EQ(count(db()), 2) << "nothing of the stopped work is kept";
}

TEST_F(DataAccess, ANamedLockIsHeldByOneSessionAndFreedWithItsSession)
{
    const QString key = QStringLiteral("probe/one");
    // Kept in a unique_ptr so that the test can end this session itself, half way through.
    auto other = std::make_unique<OwnConnection>(testParams());
    EXPECT_EQ(namedlock::holder(db(), key), namedlock::Holder::Nobody);
    ASSERT_TRUE(namedlock::take(other->db(), key));
    EXPECT_EQ(namedlock::holder(db(), key), namedlock::Holder::AnotherSession);
    EXPECT_EQ(namedlock::holder(other->db(), key), namedlock::Holder::ThisSession);
    // With a wait of 0 the answer comes at once, so a program can tell its user that the lock is
    // taken without hanging.
    EXPECT_FALSE(namedlock::take(db(), key, 0));
    // Neither a rollback nor another session's release frees it; its session's end does.
    other->db().execRaw(QStringLiteral("ROLLBACK"));
    // This session does not hold the lock, so the call changes nothing; a session can free only
    // what it took itself.
    namedlock::release(db(), key);
    EXPECT_EQ(namedlock::holder(db(), key), namedlock::Holder::AnotherSession);
    killConnection(other->db());
    other.reset();
    // The server may need a moment to clear away a killed session and its locks, so this one waits
    // up to 5 where the earlier attempt did not wait at all.
    EXPECT_TRUE(namedlock::take(db(), key, 5));
    EXPECT_EQ(namedlock::holder(db(), key), namedlock::Holder::ThisSession);
    namedlock::release(db(), key);
    EXPECT_EQ(namedlock::holder(db(), key), namedlock::Holder::Nobody);
}
