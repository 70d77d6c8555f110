/*
 * Checks how codes such as CMB00004 are counted up and issued from the numbersetup table, where
 * each row holds the next code to give out, not the last one given. A code is taken inside the
 * caller's transaction, so the advance is kept or undone together with the save. The tests cover
 * the counting alone, single and repeated takes, a missing series, two connections at once, and
 * the seeding of the table. Expected values are read back from the table after the transaction has
 * ended.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSet>
#include <atomic>
#include <thread>

#include "common/numbers.h"
#include "tests/support/test_env.h"

using namespace mdlSotrava;

namespace {
// Adds and reads series rows directly, past the functions under test, so that a mistake there
// can't hide itself. The row counts in the seeding tests hold only if numbersetup is empty when a
// test begins.
class NumberSeriesTest : public testenv::DbTest {
protected:
    void addSeries(const QString& id, const QString& value)
    {
        db().exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES (?, ?)"), {id, value});
    }
    QString valueOf(const QString& id)
    {
        return db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ?"), {id}).toString();
    }
};
} // namespace

TEST(NextCodeTest, TrailingDigitsGoUpByOneAtNoSmallerWidth)
{
    // Only the digits at the very end count, so A1B2 gives A1B3 and 04/123 gives 04/124. Leading
    // zeros keep the width until the number outgrows it: JE00099 becomes JE00100, but JE99 becomes
    // JE100. Text without digits gets a 1, blanks around the code are dropped, and an empty code
    // gives 1.
    const std::pair<const char*, const char*> cases[] = {
        {"CMB00004", "CMB00005"}, {"CMB00009", "CMB00010"}, {"JE00099", "JE00100"}, {"JE99", "JE100"},
        {"A99", "A100"},          {"0099", "0100"},         {"999", "1000"},        {"5", "6"},
        {"A1B2", "A1B3"},         {"04/123", "04/124"},     {"ABC", "ABC1"},        {"X", "X1"},
        {" CMB00004 ", "CMB00005"}, {"", "1"},              {"   ", "1"},
        // Longer than any machine number.
        {"HQODR99999999999999999999", "HQODR100000000000000000000"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NextCode(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(NumberSeriesTest, GetNumberSetupMatchesTheIdCaseBlindAndReportsAMissingRow)
{
    addSeries(QStringLiteral("DEPT_NO"), QStringLiteral("DPT00007"));
    // Looking a series up doesn't advance it; DPT00007 is still the next code to be given out.
    const LookupResult found = GetNumberSetup(QStringLiteral("dept_No"));
    EXPECT_EQ(found.value, QStringLiteral("DPT00007"));
    EXPECT_TRUE(found.found());

    // The message comes back to the caller; nothing is shown until a screen shows it.
    const LookupResult missing = GetNumberSetup(QStringLiteral("bank_no"));
    EXPECT_EQ(missing.value, QString());
    EXPECT_EQ(missing.missing, QStringLiteral("Error in Number Setup!!!.   \r\nContact System Administrator.   "));
    EXPECT_TRUE(testenv::prompter().shown.empty());
    // Shows the message the lookup brought back and still returns its value, empty here, so a
    // caller can wrap the lookup and go on with the result.
    EXPECT_EQ(ShowIfMissing(missing), QString());
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(testenv::prompter().last(), missing.missing);
    EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Information);
}

TEST_F(NumberSeriesTest, TakeNextNumberAdvancesTheSeriesOnlyWhenTheSaveCommits)
{
    addSeries(QStringLiteral("scheme_no"), QStringLiteral("SCH00000009"));
    {
        // The block ends without a commit, so the transaction's destructor rolls it back. The
        // check has to come after the block, when that has happened.
        plat::Transaction tx(db());
        EXPECT_EQ(TakeNextNumber(db(), QStringLiteral("scheme_No")), QStringLiteral("SCH00000009"));
        // Rolled back: the series is as it was.
    }
    EXPECT_EQ(valueOf(QStringLiteral("scheme_no")), QStringLiteral("SCH00000009"));
    {
        plat::Transaction tx(db());
        EXPECT_EQ(TakeNextNumber(db(), QStringLiteral("scheme_no")), QStringLiteral("SCH00000009"));
        // The second take sees the first one's advance within the same transaction, and the id
        // matches in any case. Two takes from ...09 give ...09 and ...10 and leave ...11 in the
        // table.
        EXPECT_EQ(TakeNextNumber(db(), QStringLiteral("SCHEME_NO")), QStringLiteral("SCH00000010"));
        tx.commit();
    }
    EXPECT_EQ(valueOf(QStringLiteral("scheme_no")), QStringLiteral("SCH00000011"));
}

// Unlike the lookup, which hands its message back, taking from a missing series throws. The
// exception leaves the save before its commit, so nothing is stored under an empty code.
TEST_F(NumberSeriesTest, AMissingSeriesFailsTheSaveWithTheNumberSetupMessage)
{
    plat::Transaction tx(db());
    try {
        TakeNextNumber(db(), QStringLiteral("DCIR_XYZ"));
        FAIL() << "no error for a missing series";
    } catch (const plat::DbError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Error in Number Setup!!!.   \r\nContact System Administrator.   "));
    }
}

TEST_F(NumberSeriesTest, ADrawNumbersSeveralRowsAndWritesBackAfterTheLast)
{
    addSeries(QStringLiteral("ADJUST_HQO"), QStringLiteral("HQOAD00000098"));
    {
        plat::Transaction tx(db());
        NumberDraw draw(db(), QStringLiteral("ADJUST_HQO"));
        EXPECT_EQ(draw.take(), QStringLiteral("HQOAD00000098"));
        EXPECT_EQ(draw.take(), QStringLiteral("HQOAD00000099"));
        EXPECT_EQ(draw.take(), QStringLiteral("HQOAD00000100"));
        // Stores the code after the last one taken, 101 after 98, 99 and 100. It has to run before
        // the commit: the takes alone don't move the series in the table.
        draw.writeBack();
        tx.commit();
    }
    EXPECT_EQ(valueOf(QStringLiteral("ADJUST_HQO")), QStringLiteral("HQOAD00000101"));
    {
        plat::Transaction tx(db());
        NumberDraw none(db(), QStringLiteral("ADJUST_HQO"));
        none.writeBack(); // nothing taken, nothing written
        tx.commit();
    }
    EXPECT_EQ(valueOf(QStringLiteral("ADJUST_HQO")), QStringLiteral("HQOAD00000101"));
}

// Two workstations saving at once: the second waits for the first's transaction and
// then gets the following number, never the same one.
TEST_F(NumberSeriesTest, TwoConnectionsSavingAtOnceGetTwoNumbers)
{
    addSeries(QStringLiteral("DCIR_HQO"), QStringLiteral("HQODR00000001"));
    plat::ConnectionParams params = testenv::serverParams();
    params.database = testenv::databaseName();

    // Each side needs its own connection, since a transaction doesn't wait for locks it holds
    // itself. The first take stays uncommitted until the second side has been seen waiting.
    plat::OwnConnection first(params);
    plat::Transaction tx(first.db());
    EXPECT_EQ(TakeNextNumber(first.db(), QStringLiteral("DCIR_HQO")), QStringLiteral("HQODR00000001"));

    // Only the two flags are read while the thread runs, so only they are atomic. The code, the
    // error and the time are read after join, when the thread can no longer write them.
    std::atomic<bool> started{false}, done{false};
    QString secondCode, secondError;
    qint64 waitedMs = 0;
    std::thread other([&] {
        try {
            plat::OwnConnection second(params);
            plat::Transaction tx2(second.db());
            // Set once the connection and the transaction are open, so the measured time covers
            // the wait for the number and not the connecting.
            started = true;
            QElapsedTimer t;
            t.start();
            secondCode = TakeNextNumber(second.db(), QStringLiteral("dcir_hqo"));
            waitedMs = t.elapsed();
            tx2.commit();
        } catch (const plat::DbError& e) {
            // An exception that left the thread's function would end the whole test program, so
            // the text is kept and compared after the join.
            secondError = e.text();
        }
        done = true;
    });
    while (!started && !done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // This must not be an ASSERT: returning here would destroy a thread that has not been joined,
    // which ends the program.
    EXPECT_FALSE(done) << "the second save did not wait for the first";
    tx.commit();
    other.join();

    EXPECT_EQ(secondError, QString());
    EXPECT_EQ(secondCode, QStringLiteral("HQODR00000002"));
    // The first transaction stays open for at least 400 ms after the start flag; the lower limit
    // leaves room for the second thread to start its clock late.
    EXPECT_GE(waitedMs, 300);
    EXPECT_EQ(valueOf(QStringLiteral("DCIR_HQO")), QStringLiteral("HQODR00000003"));
}

TEST_F(NumberSeriesTest, SeedingCreatesEverySeriesOfAUnitOnceAndKeepsIssuedValues)
{
    SeedNumberSeries(db(), QStringLiteral("TVM"));
    // Six series shared by all units and 35 of the unit's own make 41.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM numbersetup")).toInt(), 41);
    const QStringList ids = NumberSeriesIds(QStringLiteral("TVM"));
    EXPECT_EQ(ids.size(), 41);
    for (const QString& id : ids) EXPECT_FALSE(valueOf(id).isEmpty()) << id.toStdString();
    EXPECT_EQ(valueOf(QStringLiteral("DCIR_TVM")), QStringLiteral("TVMDR00000001"));
    EXPECT_EQ(valueOf(QStringLiteral("GRP_TVM")), QStringLiteral("TVMUG00001"));
    EXPECT_EQ(valueOf(QStringLiteral("COMB_NO")), QStringLiteral("CMB00001"));
    EXPECT_EQ(valueOf(QStringLiteral("JE_CODE")), QStringLiteral("JE00001"));
    EXPECT_EQ(valueOf(QStringLiteral("scheme_no")), QStringLiteral("SCH00000001"));

    // Running again (the workstation bootstrap after the unit master) changes nothing.
    {
        // Moves one series on from its first code. If seeding wrote its start values again, the
        // table would show ...01 instead of ...02 and a code would be issued twice.
        plat::Transaction tx(db());
        TakeNextNumber(db(), QStringLiteral("DCIR_TVM"));
        tx.commit();
    }
    SeedNumberSeries(db(), QStringLiteral("TVM"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM numbersetup")).toInt(), 41);
    EXPECT_EQ(valueOf(QStringLiteral("DCIR_TVM")), QStringLiteral("TVMDR00000002"));

    // A second unit adds its own 35 series.
    SeedNumberSeries(db(), QStringLiteral("KKD"));
    // The six shared series exist already and are not added again.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM numbersetup")).toInt(), 41 + 35);
}

// Codes that share one key (bill numbers over all units, receipts and journals within
// a unit, group, packer, sub-area and enrolment codes over all units) never meet.
TEST_F(NumberSeriesTest, FirstCodesNeverRepeatAcrossUnitsOrSeries)
{
    SeedNumberSeries(db(), QStringLiteral("HQO"));
    SeedNumberSeries(db(), QStringLiteral("TVM"));
    const plat::Rows all = db().query(QStringLiteral("SELECT no_id, no_value FROM numbersetup"));
    QSet<QString> heads;
    for (const plat::Row& r : all) {
        if (r.text(0) == QLatin1String("GRP_HQO")) {
            // The head office's groups are numbered 1, 2, 3 ... (group "3" chooses its
            // product at login); every other series has a head, so none meets them.
            EXPECT_EQ(r.text(1), QStringLiteral("1"));
            continue;
        }
        // The head is what remains without the digits at the end: TVMDR00000001 gives TVMDR. Heads
        // are compared in upper case, so two that differ only in case count as the same.
        QString head = r.text(1);
        while (!head.isEmpty() && head.back().isDigit()) head.chop(1);
        // Series meet only when their heads are equal: every later code is the head and digits.
        EXPECT_FALSE(head.isEmpty()) << r.text(0).toStdString();
        EXPECT_FALSE(heads.contains(head.toUpper())) << r.text(0).toStdString() << " " << r.text(1).toStdString();
        heads.insert(head.toUpper());
        EXPECT_LE(r.text(1).size(), 20) << r.text(0).toStdString(); // fits every code column
    }
    // Two units with 35 series each and the six shared ones make 76 rows, less GRP_HQO, which was
    // skipped for having no head. A lower count would mean that rows are missing or share a head.
    EXPECT_EQ(heads.size(), 35 * 2 + 6 - 1);
}

TEST_F(NumberSeriesTest, FixedSeriesStartAfterTheCodesTheirMastersAlreadyHold)
{
    db().exec(QStringLiteral("INSERT INTO schemecombination (comb_code, comb_product_code) VALUES "
                             "('CMB00027', 'VDLY'), ('CMB00028', 'VDLY'), ('CMB00003', 'VSP'), ('OTHER99', 'X')"));
    db().exec(QStringLiteral("INSERT INTO accountheads (ac_code, ac_name) VALUES ('JE00016', 'Bill journals')"));
    // Without a unit only the six shared series are created. The master rows have to be in place
    // before this call, because the starting codes are worked out from them.
    SeedNumberSeries(db(), QString());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM numbersetup")).toInt(), 6);
    // The highest code with the series' own head counts, whatever product it belongs to: CMB00028
    // leads to CMB00029, and OTHER99 plays no part. A series whose master holds no codes yet
    // starts at 1, as bank_no does.
    EXPECT_EQ(valueOf(QStringLiteral("COMB_NO")), QStringLiteral("CMB00029"));
    EXPECT_EQ(valueOf(QStringLiteral("JE_CODE")), QStringLiteral("JE00017"));
    EXPECT_EQ(valueOf(QStringLiteral("bank_no")), QStringLiteral("BNK00001"));
}
