// An agent's copies of a scheme on a date: the replay (one agent at a time and for a
// whole unit at once) and the latest amendment, with the cases where the two differ.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <map>
#include <optional>

#include "circulation/copies_on_date.h"
#include "tests/support/circulation_rows.h"
#include "tests/support/test_env.h"

using circulation::AmendmentScope;
using circulation::DayCopies;

namespace {

// kSale is the scheme whose copies the cases measure; kFree stands beside it to show that schemes
// are kept apart. kSale also has the lower code, which the copies table test needs, because there
// an agent's lowest scheme among those taking part supplies its bonus, route and vehicle.
const QString kSale = QStringLiteral("CMB00004");
const QString kFree = QStringLiteral("CMB00005");
const QDate kDay{2024, 3, 7};  // the report date of every case

/// One amendment of the case's agent (A001, serial S1, the sale scheme unless said).
struct Change {
    // The cases fill these members by position, so their order is part of every case: a new member
    // belongs at the end, with a default.
    const char* code;
    QDate date;
    // The copies held before the change, then the copies added and taken off. The replay reads
    // previous only from the first entry of the day it starts from, so the cases can give values
    // that do not chain.
    int previous, plus, minus;
    // Orders the entries of one day, whatever order the case lists them in.
    QTime entered = QTime(10, 0);
    // 1 hides the amendment from a user of type 0; a user of another type still sees it.
    int useFlag = 0;
    const char* serial = "S1";
    const char* scheme = "CMB00004";
    // Left out in nearly every case, where the expected results rest on previous + plus - minus:
    // previous 15 and plus 5 are expected back as 20.
    std::optional<int> total = std::nullopt;
    // The unit the scope asks for; a case that gives another unit expects the amendment to be
    // ignored.
    const char* unit = "KTM";
};

// Gives the tests one agent, A001, to fill with amendments, and two ways to read its copies. The
// replay is called by the tests themselves, while latestCopies wraps the SQL of the latest
// amendment.
class CopiesOnDate : public testenv::DbTest {
protected:
    // Built together with the fixture, before SetUp runs, so it relies on db() being usable as
    // soon as the base class is constructed.
    circrows::Rows rows{db()};

    // Without a base the agent still gets a detail row, but of the free scheme with 99 copies. A
    // look-up that forgot to filter by scheme would then return 99 where the case expects 0.
    void agentWithBase(std::optional<int> base)
    {
        rows.agent({.serial = "S1", .name = "Raman", .location = "Kottayam"});
        rows.route({.code = "R1", .name = "Ettumanoor"});
        if (base) rows.detail({.serial = "S1", .code = "A001", .scheme = kSale, .baseCopy = *base, .route = "R1"});
        else rows.detail({.serial = "S1", .code = "A001", .scheme = kFree, .baseCopy = 99, .route = "R1"});
    }
    void apply(const std::vector<Change>& changes)
    {
        // The agent code is the same for every change; only serial, scheme and unit can make an
        // amendment miss the agent being asked for.
        for (const Change& c : changes)
            rows.amend({.code = c.code, .agentCode = "A001", .serial = c.serial, .scheme = c.scheme, .date = c.date,
                        .previous = c.previous, .plus = c.plus, .minus = c.minus, .total = c.total,
                        .useFlag = c.useFlag, .createdTime = c.entered, .unit = c.unit});
    }
    // The flag here has the opposite sense to the one of latestCopies: scope(false) and
    // latestCopies(true) both describe a user of type 0.
    static AmendmentScope scope(bool allAmendments)
    {
        return {circrows::kUnit, QStringLiteral("DLY"), allAmendments};
    }
    /// The latest amendment's copies of A001's sale scheme on kDay; nullopt when the
    /// agent has no row there.
    std::optional<long long> latestCopies(bool visibleOnly)
    {
        circulation::CopiesOnDateQuery q;
        q.amendments = {circrows::kUnit, QStringLiteral("DLY"), kDay, visibleOnly, {}, {}};
        const circulation::SqlText t = circulation::copiesOnDateTable(q);
        QVariantList binds = t.binds;
        // The scheme goes last because its placeholder stands after the table's SQL in the
        // statement, and binds are matched by position.
        binds << kSale;
        const plat::Rows r = db().query(
            QStringLiteral("SELECT c.amendment_total FROM %1 c WHERE c.amendment_scheme_code = ?").arg(t.sql), binds);
        // No row and a row with 0 copies are different answers: an agent set to 0 gives 0, an
        // agent never amended gives nullopt.
        if (r.empty()) return std::nullopt;
        // A001 is the only agent, so a second row would mean that more than its latest amendment
        // came through. This is EXPECT and not ASSERT because ASSERT needs a function that returns
        // void.
        EXPECT_EQ(r.size(), 1);
        return r[0].toLong(0);
    }
};

// One agent's data and the three counts the replay must give. The expected values stand in the
// order lastDay, plus, minus, and the net copies are lastDay + plus - minus: {10, 4, 3} is 11
// copies, {3, 0, 5} is -2.
struct ReplayCase {
    const char* what;
    std::optional<int> base;  // the sale detail row's base copies; nullopt: no sale detail row
    std::vector<Change> changes;
    bool allAmendments;
    DayCopies expected;
};

// Each case runs through the single look-up and the whole-unit replay. An earlier day is folded
// into lastDay, with plus and minus left at 0; the report date's own amendments stay apart as plus
// and minus, on top of the first entry's previous copies.
TEST_F(CopiesOnDate, ReplayRules)
{
    const QDate before{2024, 3, 5};
    const QDate after{2024, 3, 8};
    // In the case of two entries on an earlier day, the one of 16:00 gives 15 + 5 = 20, and
    // neither the 15 of 9:00 nor the entry of 1 March matters. In the case of another serial
    // number, the date is found without regard to the serial, but no amendment on it belongs to
    // S1, so the result is 0 and not the base of 10.
    const std::vector<ReplayCase> cases = {
        {"no amendment: the base copies", 10, {}, false, {10, 0, 0}},
        {"no detail row of the scheme: 0", std::nullopt, {}, false, {0, 0, 0}},
        {"an amendment dated after the date is ignored, however early entered", 10,
         {{"AM0001", after, 10, 5, 0, QTime(8, 0)}}, false, {10, 0, 0}},
        {"two on the date, entered at 10:00 and 11:00: the first one's previous copies, the sums of both", 10,
         {{"AM0001", kDay, 14, 0, 3, QTime(11, 0)}, {"AM0002", kDay, 10, 4, 0, QTime(10, 0)}}, false, {10, 4, 3}},
        {"the last earlier day with two entries: the later-entered one's total", 10,
         {{"AM0001", before, 10, 0, 0, QTime(9, 0), 0, "S1", "CMB00004", 15},
          {"AM0002", before, 15, 5, 0, QTime(16, 0)},
          {"AM0003", QDate(2024, 3, 1), 10, 1, 0}},
         false, {20, 0, 0}},
        {"an earlier day and the date: the date's amendments", 10,
         {{"AM0001", before, 10, 5, 0}, {"AM0002", kDay, 15, 0, 2}}, false, {15, 0, 2}},
        {"a hidden amendment is not seen by a user of type 0", 10,
         {{"AM0001", before, 10, 5, 0}, {"AM0002", kDay, 15, 0, 2, QTime(10, 0), 1}}, false, {15, 0, 0}},
        {"a hidden amendment is seen by a user of another type", 10,
         {{"AM0001", before, 10, 5, 0}, {"AM0002", kDay, 15, 0, 2, QTime(10, 0), 1}}, true, {15, 0, 2}},
        {"only hidden amendments: the base copies for a user of type 0", 10,
         {{"AM0001", kDay, 10, 5, 0, QTime(10, 0), 1}}, false, {10, 0, 0}},
        {"more taken off than held: a negative result", 3, {{"AM0001", kDay, 3, 0, 5}}, false, {3, 0, 5}},
        {"the last date carries another serial number only: all 0", 10,
         {{"AM0001", kDay, 10, 5, 0, QTime(10, 0), 0, "S9"}}, false, {0, 0, 0}},
        {"another scheme's and another unit's amendments do not count", 10,
         {{"AM0001", kDay, 2, 1, 0, QTime(10, 0), 0, "S1", "CMB00005"},
          {"AM0002", kDay, 10, 7, 0, QTime(10, 0), 0, "S1", "CMB00004", std::nullopt, "EKM"}},
         false, {10, 0, 0}},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse the same serial and amendment codes, so the tables must be emptied
        // before the agent and its amendments are put in again.
        testenv::emptyAllTables();
        agentWithBase(c.base);
        apply(c.changes);
        const DayCopies one = circulation::ReplayCopies(db(), scope(c.allAmendments), QStringLiteral("A001"),
                                                        QStringLiteral("S1"), kSale, kDay);
        EXPECT_EQ(one.lastDay, c.expected.lastDay);
        EXPECT_EQ(one.plus, c.expected.plus);
        EXPECT_EQ(one.minus, c.expected.minus);
        // Both schemes are loaded although only the sale scheme is read, so the unit replay also
        // has to keep them apart.
        const circulation::UnitReplay unit =
            circulation::UnitReplay::load(db(), scope(c.allAmendments), kDay, {kSale, kFree});
        // Compares all three counts and not just the net, so two results that reach the same net
        // by different counts still fail.
        EXPECT_EQ(unit.copies(QStringLiteral("A001"), QStringLiteral("S1"), kSale), one) << "the whole-unit replay";
    }
}

TEST_F(CopiesOnDate, GetDayAmendmentsLeavesUnfoundCountsAsTheCallerSetThem)
{
    agentWithBase(10);
    apply({{"AM0001", kDay, 10, 5, 0, QTime(10, 0), 0, "S9"}});
    // Values that no amendment here could produce, so that an untouched count can be told from one
    // set to 0.
    DayCopies counts{7, 8, 9};
    circulation::GetDayAmendments(db(), scope(false), kSale, kDay, QStringLiteral("S1"), kDay, counts);
    EXPECT_EQ(counts, (DayCopies{7, 8, 9})) << "no amendment of that date carries the serial number";
    // With the matching serial, lastDay is replaced by the previous copies, 10, while the others
    // grow: plus 8 + 5 = 13, minus 9 + 0 = 9. A caller that wants the day's own sums must
    // therefore start from zero.
    circulation::GetDayAmendments(db(), scope(false), kSale, kDay, QStringLiteral("S9"), kDay, counts);
    EXPECT_EQ(counts, (DayCopies{10, 13, 9})) << "added to, never cleared";
    // A day earlier there is nothing to find, and the answer is an invalid date, which callers
    // have to test for.
    EXPECT_FALSE(circulation::GetLastAmendmentDate(db(), scope(false), QStringLiteral("A001"), kDay.addDays(-1), kSale)
                     .isValid());
    // The look-up takes no serial number, so it finds the date although the only amendment carries
    // S9 and not the agent's own S1.
    EXPECT_EQ(circulation::GetLastAmendmentDate(db(), scope(false), QStringLiteral("A001"), kDay, kSale), kDay);
}

struct MethodsCase {
    const char* what;
    std::vector<Change> changes;
    long long replayed;                // the replay's copies on the date
    std::optional<long long> latest;   // the latest amendment's; nullopt: the agent is missing
};

TEST_F(CopiesOnDate, WhereTheTwoMethodsDiffer)
{
    // In the second case the replay takes the amendment of 5 March, 10 + 10 = 20, while the latest
    // amendment is AM0002 of 3 March, 10 + 20 = 30. Where previous copies do not chain, the replay
    // adds both changes to the first entry, 10 + 5 + 1 = 16, but the latest amendment knows only
    // its own row, 12 + 1 = 13.
    const std::vector<MethodsCase> cases = {
        {"no amendment up to the date: base copies against missing", {}, 10, std::nullopt},
        {"entered later with an earlier date: the later-dated against the later-entered",
         {{"AM0001", QDate(2024, 3, 5), 10, 10, 0}, {"AM0002", QDate(2024, 3, 3), 10, 20, 0}}, 20, 30},
        {"several on the date whose previous copies do not chain: they differ",
         {{"AM0001", kDay, 10, 5, 0, QTime(10, 0)}, {"AM0002", kDay, 12, 1, 0, QTime(11, 0)}}, 16, 13},
        {"several on the date that chain: they agree",
         {{"AM0001", kDay, 10, 5, 0, QTime(10, 0)}, {"AM0002", kDay, 15, 1, 0, QTime(11, 0)}}, 16, 16},
        {"the last of an earlier day: they agree",
         {{"AM0001", QDate(2024, 3, 2), 10, 5, 0, QTime(10, 0)}, {"AM0002", QDate(2024, 3, 2), 15, 0, 4, QTime(12, 0)}},
         11, 11},
        {"copies set to 0: both give 0", {{"AM0001", QDate(2024, 3, 2), 10, 0, 10}}, 0, 0},
    };
    for (const MethodsCase& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::emptyAllTables();
        agentWithBase(10);
        apply(c.changes);
        EXPECT_EQ(circulation::ReplayCopies(db(), scope(false), QStringLiteral("A001"), QStringLiteral("S1"), kSale, kDay)
                      .net(),
                  c.replayed);
        // Asks as a user of type 0, like the replay above, so a difference comes from the method
        // and not from what the user may see.
        EXPECT_EQ(latestCopies(true), c.latest);
    }
}

TEST_F(CopiesOnDate, LatestAmendmentFollowsTheUseFlagOnlyWhenAsked)
{
    agentWithBase(10);
    // The visible amendment leaves 10 + 2 = 12 copies; the hidden one of the report date goes on
    // from there to 12 + 5 = 17.
    apply({{"AM0001", QDate(2024, 3, 1), 10, 2, 0}, {"AM0002", kDay, 12, 5, 0, QTime(10, 0), 1}});
    EXPECT_EQ(latestCopies(true), 12) << "a user of type 0: the last visible amendment";
    EXPECT_EQ(latestCopies(false), 17) << "every amendment counts";
}

// One row per agent code and scheme, whatever number of detail rows the agent has; the
// detail row that speaks for the agent is its lowest scheme among those taking part.
TEST_F(CopiesOnDate, CopiesTableRowsAndTheirAgentColumns)
{
    rows.route({.code = "R1", .name = "Ettumanoor"});
    rows.route({.code = "R2", .name = "Pala"});
    // A route of another unit: grouping by route drops the agent on it, while the other groupings
    // keep the agent.
    rows.route({.code = "RX", .name = "Elsewhere", .unit = "EKM"});
    // Only V1 gets a master row. V9, used by S1's sale row, has none, so that grouping by vehicle
    // has to cope with an unknown code.
    rows.vehicle({.code = "V1", .name = "Van One"});
    rows.agent({.serial = "S1", .name = "Raman", .location = "Kottayam"});
    rows.agent({.serial = "S2", .name = "Sita", .location = "Pala"});
    rows.agent({.serial = "S3", .name = "Gopi", .location = "Vaikom"});
    // S1: three detail rows; its sale row is hidden and on another route.
    rows.detail({.serial = "S1", .code = "A001", .scheme = kSale, .route = "R2", .vehicle = "V9", .bonus = 1, .useFlag = 1});
    rows.detail({.serial = "S1", .code = "A001", .scheme = kFree, .route = "R1", .vehicle = "V1", .bonus = 0});
    rows.detail({.serial = "S1", .code = "A001", .scheme = QStringLiteral("CMB00006"), .route = "R1", .bonus = 0});
    // S2 on a route of another unit; S3 with 0 copies of the sale scheme.
    rows.detail({.serial = "S2", .code = "A002", .scheme = kSale, .route = "RX"});
    rows.detail({.serial = "S3", .code = "A003", .scheme = kSale, .route = "R1"});
    rows.amend({.code = "AM0001", .agentCode = "A001", .serial = "S1", .scheme = kSale, .date = kDay, .plus = 30});
    rows.amend({.code = "AM0002", .agentCode = "A001", .serial = "S1", .scheme = kFree, .date = kDay, .plus = 2});
    rows.amend({.code = "AM0003", .agentCode = "A002", .serial = "S2", .scheme = kSale, .date = kDay, .plus = 5});
    // 4 - 4 leaves 0 copies, a row that stays in the table unless zero copies are skipped.
    rows.amend({.code = "AM0004", .agentCode = "A003", .serial = "S3", .scheme = kSale, .date = kDay, .previous = 4, .minus = 4});

    struct TableCase {
        const char* what;
        circulation::CopiesGrouping grouping;
        bool visibleAgentsOnly;
        bool skipZero;
        QStringList exceptSchemes;
        // agent code, scheme, copies, bonus, category name
        std::vector<std::tuple<QString, QString, long long, int, QString>> expected;
    };
    using G = circulation::CopiesGrouping;
    // S1's two rows always share one bonus and one category, since these come from a single detail
    // row and not from each scheme's own. With every agent let in it is the sale row (bonus 1,
    // route R2, Pala); with visible agents only, that row drops out and the free row speaks (bonus
    // 0, route R1, Ettumanoor), yet the 30 sale copies are still listed.
    const std::vector<TableCase> cases = {
        {"no grouping, every agent: the sale row speaks for S1", G::None, false, false, {},
         {{"A001", kSale, 30, 1, ""}, {"A001", kFree, 2, 1, ""}, {"A002", kSale, 5, 0, ""}, {"A003", kSale, 0, 0, ""}}},
        {"visible agents only: S1's free row speaks for it", G::None, true, false, {},
         {{"A001", kSale, 30, 0, ""}, {"A001", kFree, 2, 0, ""}, {"A002", kSale, 5, 0, ""}, {"A003", kSale, 0, 0, ""}}},
        {"by route of the unit: A002 is left out; 0 copies skipped", G::Route, true, true, {},
         {{"A001", kSale, 30, 0, "Ettumanoor"}, {"A001", kFree, 2, 0, "Ettumanoor"}}},
        {"by route, every agent: S1's sale row is on route R2", G::Route, false, false, {},
         {{"A001", kSale, 30, 1, "Pala"}, {"A001", kFree, 2, 1, "Pala"}, {"A003", kSale, 0, 0, "Ettumanoor"}}},
        {"by vehicle: an unknown vehicle gives no name", G::Vehicle, false, true, {kFree},
         {{"A001", kSale, 30, 1, "<null>"}, {"A002", kSale, 5, 0, "<null>"}}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.what);
        circulation::CopiesOnDateQuery q;
        // The amendments are read as a user of type 0 in every case; what varies is which detail
        // rows may speak, set by visibleAgentsOnly below.
        q.amendments = {circrows::kUnit, QStringLiteral("DLY"), kDay, true, {}, c.exceptSchemes};
        q.grouping = c.grouping;
        q.routeProduct = QStringLiteral("DLY");
        q.visibleAgentsOnly = c.visibleAgentsOnly;
        q.skipZeroCopies = c.skipZero;
        const circulation::SqlText t = circulation::copiesOnDateTable(q);
        // The order is fixed because the rows are compared as a list, position by position.
        const plat::Rows got = db().query(
            QStringLiteral("SELECT * FROM %1 c ORDER BY c.amendment_agent_code, c.amendment_scheme_code").arg(t.sql),
            t.binds);
        std::vector<std::tuple<QString, QString, long long, int, QString>> actual;
        // A null category is turned into a visible mark, because a null and an empty QString
        // compare equal and the vehicle case could not tell them apart.
        for (const plat::Row& r : got)
            actual.emplace_back(r.text(QStringLiteral("amendment_agent_code")), r.text(QStringLiteral("amendment_scheme_code")),
                                r.toLong(QStringLiteral("amendment_total")), r.toInt(QStringLiteral("agent_bonus")),
                                r.isNull(QStringLiteral("category_name")) ? QStringLiteral("<null>")
                                                                          : r.text(QStringLiteral("category_name")));
        // Without grouping the category has no meaning for the test, so it is blanked before the
        // comparison.
        if (c.grouping == G::None)
            for (auto& row : actual) std::get<4>(row) = QString();
        EXPECT_EQ(actual, c.expected);
    }
}

// The whole-unit replay gives, agent by agent, what the look-ups give: random
// amendments of many agents over a fortnight, same-day entries, hidden ones, serial
// numbers that do not match, read on several dates by both kinds of user.
TEST_F(CopiesOnDate, UnitReplayAgreesWithTheLookUps)
{
    // The fixed seed makes each run draw the same data, so a failure can be repeated. Adding,
    // removing or moving a draw changes everything drawn after it.
    QRandomGenerator rng(20240307);
    const QStringList schemes = {kSale, kFree, QStringLiteral("CMB00006"), QStringLiteral("CMB00016")};
    rows.route({.code = "R1", .name = "Ettumanoor"});
    const int agents = 40;
    int code = 0;
    for (int a = 1; a <= agents; ++a) {
        const QString serial = QStringLiteral("S%1").arg(a);
        const QString agentCode = QStringLiteral("A%1").arg(a, 3, 10, QLatin1Char('0'));
        rows.agent({.serial = serial, .name = QStringLiteral("Agent %1").arg(a), .location = "Town"});
        for (const QString& scheme : schemes) {
            // The skipped scheme gets neither a detail row nor amendments, but it is still
            // compared below, which covers agents without the scheme.
            if (rng.bounded(5) == 0) continue;  // not every agent takes every scheme
            rows.detail({.serial = serial, .code = agentCode, .scheme = scheme, .baseCopy = int(rng.bounded(40)), .route = "R1"});
            const int changes = int(rng.bounded(6));
            for (int i = 0; i < changes; ++i) {
                // Drawn without regard to the agent's earlier amendments, so the previous copies
                // rarely chain and picking the wrong first or last entry is likely to show.
                const int previous = int(rng.bounded(40));
                // Dates run from 1 to 14 March and times from 8:00 to 17:59. Two entries may fall
                // on the same day and even the same minute, so both replays must also settle such
                // ties alike. About one in eight carries a serial number of no agent, and about
                // one in six is hidden.
                rows.amend({.code = QStringLiteral("AM%1").arg(++code, 6, 10, QLatin1Char('0')),
                            .agentCode = agentCode,
                            .serial = rng.bounded(8) == 0 ? QStringLiteral("SX") : serial,
                            .scheme = scheme,
                            .date = QDate(2024, 3, 1).addDays(rng.bounded(14)),
                            .previous = previous,
                            .plus = int(rng.bounded(5)),
                            .minus = int(rng.bounded(5)),
                            .useFlag = rng.bounded(6) == 0 ? 1 : 0,
                            .createdTime = QTime(8 + int(rng.bounded(10)), int(rng.bounded(60)))});
            }
        }
    }
    int compared = 0;
    // One date before all amendments, where just the base copies are left, two in the middle of
    // them, and one after the last.
    for (const QDate& day : {QDate(2024, 2, 28), QDate(2024, 3, 4), QDate(2024, 3, 9), QDate(2024, 3, 20)}) {
        for (bool all : {false, true}) {
            // Loaded once for each date and kind of user, then read for all 40 agents and 4
            // schemes, 160 answers from one load.
            const circulation::UnitReplay unit = circulation::UnitReplay::load(db(), scope(all), day, schemes);
            for (int a = 1; a <= agents; ++a) {
                const QString serial = QStringLiteral("S%1").arg(a);
                const QString agentCode = QStringLiteral("A%1").arg(a, 3, 10, QLatin1Char('0'));
                for (const QString& scheme : schemes) {
                    const DayCopies one = circulation::ReplayCopies(db(), scope(all), agentCode, serial, scheme, day);
                    // Stops at the first difference; the message names the agent, scheme and date
                    // to look at.
                    ASSERT_EQ(unit.copies(agentCode, serial, scheme), one)
                        << qPrintable(agentCode) << " " << qPrintable(scheme) << " " << qPrintable(day.toString());
                    ++compared;
                }
            }
        }
    }
    // 4 dates, 2 kinds of user, 40 agents and 4 schemes make 1280 comparisons; the count guards
    // against loops that pass because they compared nothing.
    EXPECT_EQ(compared, 4 * 2 * agents * 4);
}

} // namespace
