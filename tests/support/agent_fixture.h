#pragma once
// Agents written straight into circ_agentmaster and circ_agentdetails, for the tests
// of every screen that reads agents (amendments, receipts, print orders, bills ...).
// A test states only what it is about; every other column keeps its table default.
//
//     testenv::TestAgent a{"HQO", "HQOAG0001", "Anil"};
//     a.location = "Kannur";
//     a.lines = {{"A001", "DLY", "CMB00004", 25}, {"A001", "WKLY", "CMB00008", 5}};
//     a.lines[0].set("agent_promoter_code", "P01");
//     testenv::insertAgent(db(), a);
//
// A half-saved agent is one written with `master` false (its detail rows alone) or
// with no lines (its master row alone).
#include <QString>
#include <QVariant>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/db.h"

namespace testenv {

/// One detail row: the agent's code, product, scheme and current copies, and any
/// other column of circ_agentdetails through set().
struct TestAgentLine {
    QString code;
    QString product = QStringLiteral("DLY");
    QString scheme = QStringLiteral("CMB00004");
    int copies = 0;
    std::vector<std::pair<QString, QVariant>> more = {};

    TestAgentLine& set(const QString& column, const QVariant& value)
    {
        more.emplace_back(column, value);
        return *this;
    }
};

/// One agent: its master row (unit, serial number, name, location and any other column
/// through set()) and its detail rows.
struct TestAgent {
    QString unit = QStringLiteral("HQO");
    QString serial;
    QString name;
    QString location = {};
    std::vector<TestAgentLine> lines = {};
    bool master = true;  ///< false: the detail rows alone (a half-saved agent)
    std::vector<std::pair<QString, QVariant>> more = {};

    TestAgent& set(const QString& column, const QVariant& value)
    {
        more.emplace_back(column, value);
        return *this;
    }
};

inline void insertAgent(const plat::Db& db, const TestAgent& a)
{
    if (a.master) {
        plat::ColumnValues m;
        m.add(QStringLiteral("unit_code"), a.unit);
        m.add(QStringLiteral("agent_serialno"), a.serial);
        m.add(QStringLiteral("agent_name"), a.name);
        m.add(QStringLiteral("agent_location"), a.location);
        for (const auto& [column, value] : a.more) m.add(column, value);
        db.insert(QStringLiteral("circ_agentmaster"), m);
    }
    for (const TestAgentLine& l : a.lines) {
        plat::ColumnValues d;
        d.add(QStringLiteral("unit_code"), a.unit);
        d.add(QStringLiteral("agent_serialno"), a.serial);
        d.add(QStringLiteral("agent_code"), l.code);
        d.add(QStringLiteral("agent_product_code"), l.product);
        d.add(QStringLiteral("agent_scheme_code"), l.scheme);
        d.add(QStringLiteral("agent_current_copy"), l.copies);
        for (const auto& [column, value] : l.more) d.add(column, value);
        db.insert(QStringLiteral("circ_agentdetails"), d);
    }
}

/// `count` agents of one unit, product and scheme in one statement per thousand (the
/// benchmarks' large units): serial numbers serialPrefix + 000001 ..., codes codePrefix
/// + 00001 ..., names "Agent 00001" ..., places "Place 00001" ..., each with 10 copies.
inline void insertAgents(const plat::Db& db, const QString& unit, const QString& serialPrefix, int count,
                         const QString& product = QStringLiteral("DLY"),
                         const QString& scheme = QStringLiteral("CMB00004"),
                         const QString& codePrefix = QStringLiteral("A"))
{
    constexpr int kChunk = 1000;
    for (int from = 1; from <= count; from += kChunk) {
        const int to = std::min(count, from + kChunk - 1);
        QString masters, details;
        QVariantList mb, dbinds;
        for (int i = from; i <= to; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            const QString serial = serialPrefix + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
            masters += QStringLiteral("%1(?, ?, ?, ?, ?)").arg(i == from ? QString() : QStringLiteral(","));
            mb << unit << serial << QStringLiteral("Agent ") + n << QStringLiteral("Place ") + n
               << QStringLiteral("Street ") + n;
            details += QStringLiteral("%1(?, ?, ?, ?, ?, 10)").arg(i == from ? QString() : QStringLiteral(","));
            dbinds << unit << serial << codePrefix + n << product << scheme;
        }
        db.exec(QStringLiteral("INSERT INTO circ_agentmaster (unit_code, agent_serialno, agent_name, agent_location, "
                               "Agent_add1) VALUES ") + masters,
                mb);
        db.exec(QStringLiteral("INSERT INTO circ_agentdetails (unit_code, agent_serialno, agent_code, "
                               "agent_product_code, agent_scheme_code, agent_current_copy) VALUES ") + details,
                dbinds);
    }
}

} // namespace testenv
