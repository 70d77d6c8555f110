#pragma once
// Synthetic data for the benchmarks: agents of a unit at realistic sizes, written a few
// hundred rows a statement.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/db.h"

namespace bench {

/// `count` agents of a unit with a detail row of the product and scheme: serial numbers
/// "<unit>AG000001" ..., agent codes "<prefix>00001" ..., copies 10 to 59.
inline void addAgents(const plat::Db& db, const QString& unit, const QString& product, const QString& scheme,
                      int count, const QString& codePrefix = QStringLiteral("A"))
{
    constexpr int kBatch = 500;
    for (int first = 1; first <= count; first += kBatch) {
        const int last = std::min(count, first + kBatch - 1);
        QStringList masters;
        QStringList details;
        QVariantList masterValues;
        QVariantList detailValues;
        for (int i = first; i <= last; ++i) {
            const QString serial = unit + QStringLiteral("AG%1").arg(i, 6, 10, QLatin1Char('0'));
            const QString code = codePrefix + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            masters << QStringLiteral("(?, ?, ?, ?)");
            masterValues << unit << serial << QStringLiteral("Agent %1").arg(i) << QStringLiteral("Place %1").arg(i % 97);
            details << QStringLiteral("(?, ?, ?, ?, ?, ?)");
            detailValues << unit << serial << code << product << scheme << 10 + i % 50;
        }
        db.exec(QStringLiteral("INSERT IGNORE INTO circ_agentmaster (unit_code, agent_serialno, agent_name, "
                               "agent_location) VALUES ") + masters.join(u','),
                masterValues);
        db.exec(QStringLiteral("INSERT INTO circ_agentdetails (unit_code, agent_serialno, agent_code, "
                               "agent_product_code, agent_scheme_code, agent_current_copy) VALUES ") +
                    details.join(u','),
                detailValues);
    }
}

} // namespace bench
