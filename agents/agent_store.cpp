/*
 * Holds the database steps of saving an agent: locking the serial series, looking for leftover
 * rows or codes already taken, and writing edited lines. None of them opens or commits a
 * transaction, so the caller must have one open for the row locks to last and for a thrown error
 * to undo earlier writes. LockAgentSeries has to come before the code checks, because those are
 * plain reads that hold nothing themselves.
 */
#include "agents/agent_store.h"

namespace agents {

// The repair of a half-saved agent uses this key too, both to read the series and to advance it,
// so all of them meet on one row.
QString AgentSeriesId(const QString& unitCode) { return QStringLiteral("AGENT_") + unitCode; }

QString LockAgentSeries(const plat::Db& db, const QString& unitCode)
{
    const plat::Rows rows = db.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ? FOR UPDATE"),
                                     {AgentSeriesId(unitCode)});
    return rows.empty() ? QString() : rows[0].text(0).trimmed();
}

bool SerialInUse(const plat::Db& db, const QString& unitCode, const QString& serial)
{
    // One row from either table settles the answer, so LIMIT 1 ends the search there. The unit and
    // serial are bound twice, once for each half of the union.
    return !db.query(QStringLiteral("SELECT 1 FROM circ_agentmaster WHERE unit_code = ? AND agent_serialno = ? "
                                    "UNION ALL SELECT 1 FROM circ_agentdetails WHERE unit_code = ? "
                                    "AND agent_serialno = ? LIMIT 1"),
                     {unitCode, serial, unitCode, serial})
                .empty();
}

std::optional<QString> CodeOfAnotherAgent(const plat::Db& db, const QString& unitCode, const QString& serial,
                                          const QStringList& codes)
{
    for (const QString& code : codes) {
        // Rows under the agent's own serial are left out, so an agent may carry one code in
        // several schemes.
        if (!db.query(QStringLiteral("SELECT 1 FROM circ_agentdetails WHERE unit_code = ? AND agent_code = ? "
                                     "AND agent_serialno <> ? LIMIT 1"),
                      {unitCode, code.trimmed(), serial})
                 .empty())
            return code.trimmed();
    }
    return std::nullopt;
}

QString CodeExistsMessage(const QString& code)
{
    return QStringLiteral("Agent Code ") + code + QStringLiteral(" Already Exists.   ");
}

void WriteEditedLines(const plat::Db& db, const QString& unitCode, const QString& serial,
                      const std::vector<plat::ColumnValues>& lines)
{
    // The scheme is on this list because it identifies the row in the WHERE clause; the others
    // must keep their stored values.
    static const QStringList kNotRewritten = {QStringLiteral("agent_code"), QStringLiteral("agent_current_copy"),
                                              QStringLiteral("agent_base_copy"), QStringLiteral("agent_scheme_code")};
    for (const plat::ColumnValues& line : lines) {
        const int schemeAt = line.columns.indexOf(QStringLiteral("agent_scheme_code"));
        const int codeAt = line.columns.indexOf(QStringLiteral("agent_code"));
        // indexOf gives -1 for a missing column, which must not be used as an index below. Lines
        // handled before this one have already been written, so the caller has to roll back.
        if (schemeAt < 0) throw plat::DbError(QStringLiteral("A line without its scheme cannot be written.   "));
        const QString scheme = line.values[schemeAt].toString().trimmed();
        // The match is on unit, serial and scheme; the line's product plays no part in it. The
        // lock holds a found row until the update.
        const bool stored = !db.query(QStringLiteral("SELECT 1 FROM circ_agentdetails WHERE unit_code = ? "
                                                     "AND agent_serialno = ? AND agent_scheme_code = ? FOR UPDATE"),
                                      {unitCode, serial, scheme})
                                 .empty();
        if (stored) {
            plat::ColumnValues set;
            for (int i = 0; i < line.columns.size(); ++i)
                if (!kNotRewritten.contains(line.columns[i])) set.add(line.columns[i], line.values[i]);
            db.update(QStringLiteral("circ_agentdetails"), set,
                      QStringLiteral("unit_code = ? AND agent_serialno = ? AND agent_scheme_code = ?"),
                      {unitCode, serial, scheme});
            // A stored line skips the code check because its code is not rewritten.
            continue;
        }
        const QString code = codeAt >= 0 ? line.values[codeAt].toString().trimmed() : QString();
        if (auto taken = CodeOfAnotherAgent(db, unitCode, serial, {code})) throw plat::DbError(CodeExistsMessage(*taken));
        // Works on a copy because the caller's lines are const; the keys and the zero base copies
        // are added only for an insert.
        plat::ColumnValues row = line;
        row.add(QStringLiteral("unit_code"), unitCode);
        row.add(QStringLiteral("agent_serialno"), serial);
        row.add(QStringLiteral("agent_base_copy"), 0);
        db.insert(QStringLiteral("circ_agentdetails"), row);
    }
}

} // namespace agents
