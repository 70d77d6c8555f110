// The agent character update over a 5,000-agent unit with seven months of the daily's
// journals (bonus percentages of 0, 1, 1.5 and 2, the dishonoured-cheque head on some),
// beside a plain read of the journals it looks at. Prints the times, best of three.
#include <cstdio>

#include "agents/character_update.h"
#include "bench/billing_unit.h"
#include "bench/timing.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestOf;

// Builds seven months of journals under one unit, spreads bonus percentages, journal heads and
// agent characters over them by checksum, then times a plain read against the batch update. The
// generator writes one unit a month, so each later month is made under a unit of its own and its
// journals are moved to the first. The spreading statements run after the loop because they must
// reach the moved journals too. The batch leaves its lists in a shared work object, which the
// final print reads.
class CharacterUpdateBench : public testenv::DbTest {};

TEST_F(CharacterUpdateBench, SevenMonthsOfJournals)
{
    const plat::Db db = this->db();
    const QString unit = QStringLiteral("BND");
    int lines = 0;
    for (int k = 0; k < 7; ++k) {
        bench::DailyMonth m;
        // The first month keeps the lasting unit; the others get M01 to M06, padded to two digits.
        m.unitCode = k == 0 ? unit : QStringLiteral("M%1").arg(k, 2, 10, QLatin1Char('0'));
        m.month = QDate(2024, 1, 1).addMonths(k);
        m.seed = 21 + k;
        lines += bench::generateDailyMonth(db, m);
        if (k == 0) continue;
        // Only the first month's agents stay; the journals of the others move to them.
        db.exec(QStringLiteral("DELETE FROM circ_agentdetails WHERE unit_code = ?"), {m.unitCode});
        db.exec(QStringLiteral("DELETE FROM circ_agentmaster WHERE unit_code = ?"), {m.unitCode});
        // MySQL assigns from left to right, so je_code takes its prefix while unit_code still
        // holds the old unit: a journal of M03 gets M03 before its code. With the assignments
        // swapped every prefix would be the new unit, and equal codes from different months would
        // no longer be told apart.
        db.exec(QStringLiteral("UPDATE circ_journalentry SET je_code = CONCAT(unit_code, je_code), unit_code = ? "
                               "WHERE unit_code = ?"),
                {unit, m.unitCode});
    }
    // CRC32 gives the same spread on every run. ELT counts from 1, hence the added 1: a remainder
    // of 0 picks 0 and a remainder of 3 picks 2. About one journal in seven gets the head JE00011.
    db.exec(QStringLiteral("UPDATE circ_journalentry SET je_bonus_per = ELT(1 + MOD(CRC32(je_code), 4), 0, 1, 1.5, 2), "
                           "je_journal_code = IF(MOD(CRC32(je_code), 7) = 0, 'JE00011', je_journal_code)"));
    db.exec(QStringLiteral("UPDATE circ_agentmaster SET agent_character = ELT(1 + MOD(CRC32(agent_serialno), 3), "
                           "'LN', 'HCB', '')"));
    const int journals = db.query(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry"))[0].toInt(0);

    int read = 0;
    const double plainRead = bestOf(3, [&] {
        read = db.query(QStringLiteral("SELECT je_agent_serialno, je_journal_code, je_date, je_bonus_per "
                                       "FROM circ_journalentry WHERE je_product_code = 'DLY' AND je_date >= ?"),
                        {QStringLiteral("2024-01-01")})
                   .size() +
               db.query(QStringLiteral("SELECT agent_serialno, agent_character FROM circ_agentmaster")).size();
    });
    // Held outside the timed lambda so that its lists are still there for the print.
    auto work = std::make_shared<agents::CharacterUpdate>();
    const double update = bestOf(3, [&] {
        common::BatchProgress progress;
        // The date lies in July 2024, the last of the seven generated months.
        const common::BatchOutcome out =
            common::RunBatch(db, agents::CharacterUpdatePlan({QDate(2024, 7, 15)}, work), progress);
        EXPECT_TRUE(out.succeeded());
    });
    std::printf("Agent character update, 5000 agents, %d journals over 7 months (%d bill lines):\n"
                "  %-40s %9.0f ms (%d rows)\n  %-40s %9.0f ms (%lld agents with B)\n",
                journals, lines, "plain read of journals and agents", plainRead, read,
                "the update (one read, one statement)", update, (long long)work->lists[1].serials.size());
}

} // namespace
