#pragma once
// What the balance and copies procedures work over, and what their set-wise variants
// give back.
//
// Every balance of an agent is read for a unit, a product and (for some) a scheme
// combination: a Scope. Screens take it from the login context when they act
// (Scope::current()); a batch run takes it once from its parameters, so a phase never
// reads the login context in the middle of a run.
//
// Each procedure comes twice: per agent (the agent code and a date: one figure), and
// set-wise (a date: the figure of every agent of the unit at once, from one query per
// source instead of one per agent), which the batch bills, ledgers and outstanding use.
// Both read the same rows by the same rules, so they give the same figures. The
// set-wise result is an AgentValues: looked up by agent code, an agent without rows
// reads as 0, as the per-agent procedure gives it. Codes are matched as the database
// matches them: case-blind and without trailing blanks.
//
// Some set-wise procedures also come as tables (AgentTable) for a phase that works the
// whole set out in one statement of its own and stores it without reading it back.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "platform/decimal.h"
#include "platform/text.h"

namespace billing {

/// The unit, product and scheme combination a procedure reads for.
struct Scope {
    QString unitCode;
    QString productCode;
    QString schemeCode;  ///< a scheme combination code ("CMB00001")
    /// The login context's current unit, product and scheme.
    static Scope current();
};

/// The key an agent code is matched by: the server's match (plat::matchKey).
inline QString AgentKey(const QString& agentCode) { return plat::matchKey(agentCode); }

/// A figure per agent; an agent without one reads as zero.
template <class T>
class AgentValues {
public:
    /// The agent's figure (0 when it has none).
    T value(const QString& agentCode) const { return values_.value(AgentKey(agentCode), T{}); }
    bool contains(const QString& agentCode) const { return values_.contains(AgentKey(agentCode)); }
    /// Adds to the agent's figure.
    void add(const QString& agentCode, const T& v) { values_[AgentKey(agentCode)] += v; }
    /// Sets the agent's figure, when it has none yet (the first row of several counts).
    void setFirst(const QString& agentCode, const T& v)
    {
        const QString k = AgentKey(agentCode);
        if (!values_.contains(k)) values_.insert(k, v);
    }
    /// Adds every figure of another set, agent by agent.
    AgentValues& operator+=(const AgentValues& o)
    {
        for (auto it = o.values_.cbegin(); it != o.values_.cend(); ++it) values_[it.key()] += it.value();
        return *this;
    }
    /// Each figure passed through `f` (rounded, turned into copies ...).
    template <class F>
    auto mapped(F f) const
    {
        AgentValues<decltype(f(T{}))> out;
        for (auto it = values_.cbegin(); it != values_.cend(); ++it) out.add(it.key(), f(it.value()));
        return out;
    }
    /// The agents that have a figure (as keys: upper case), in no set order.
    QStringList agents() const { return values_.keys(); }
    int size() const { return int(values_.size()); }

private:
    QHash<QString, T> values_;
};

using AgentAmounts = AgentValues<plat::Decimal>;
using AgentCopies = AgentValues<int>;

/// A set-wise figure as a derived table for a statement: `sql` is "(SELECT ...)" with the
/// columns `agent` (the code as the rows hold it) and `amount` (null reads as 0), one row
/// per agent that has any, matched by code as the database compares them; `binds` are the
/// values of its `?`, in order.
struct AgentTable {
    QString sql;
    QVariantList binds;
};
/// Tables whose amounts add up to one figure.
using AgentTables = std::vector<AgentTable>;

} // namespace billing
