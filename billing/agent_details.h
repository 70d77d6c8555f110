#pragma once
// The agent statistics of the bill analysis: what the analysis tables ask about a
// unit's agents for one billing period, as counts and sums over the agents' scheme
// rows (circ_agentdetails with their master rows), their amendments, the unit's
// holidays and the period's outstanding rows.
//
// Each statistic comes twice, over the conditions of an AgentFilter (its fields named
// after the arguments the analysis gives, xProductCode ...: a text left empty sets no
// condition, a given one compares its column: product, scheme and unit of the scheme
// row, its promoter, inspector and route, the agent's bureau; the outstanding row's
// agent and billing period; member filters given together all hold):
//   - per member, as CAgentDetails' fourteen Get... methods, one figure for the
//     filter as given;
//   - set-wise (...ByMember), for every member of a category at once: grouped by
//     the member's column (bureau, route, promoter or inspector) in one query, or for
//     the unit category the unit filter itself as the one member. The generator of the
//     analysis tables uses these; the per-member methods are the yardstick they are
//     held against.
//
// What the methods count:
//   - amendments meet every scheme row of their agent (joined by the agent's serial
//     number): the amendment's own product and scheme are not compared in the plus
//     and minus copies, so an agent with rows in two schemes counts each amendment
//     twice when no scheme is given;
//   - counts count scheme rows (one per agent, product and scheme), not agents;
//   - working days are the days from the first to the last (a seven-day period gives
//     6) less every holiday row of the unit and product in the period, office holidays
//     included;
//   - the sale copies are the copies at the end of the last day, plus the copies at the
//     end of each day before it back to the first day, read back from the current
//     copies through the amendments; a day without issue of the run's product in the
//     run's unit (mdlSotrava::IsPublishingHoliday) adds no term and its amendments are
//     not rolled back, the last day always counts;
//   - the outstanding figures read the product's own outstanding table
//     (circ_vdlyoutstanding for the second daily, circ_outstanding otherwise, as the
//     period-end books fill them), joined to the scheme rows by agent code.
//
// The run's unit, product and scheme (the Scope given at construction) stand where the
// analysis reads the login context: the current unit of the sale copies, the day
// without issue, the product and scheme of the outstanding figures when none is given,
// and the unit of GetOutstanding when none is given (its figures never cross units).
//
// Every method only reads, on the connection it was given; a database error reaches the
// caller; a sum over no rows is 0. A copies total beyond 32 bits throws
// std::overflow_error.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include "billing/agent_values.h"
#include "common/agent_category.h"
#include "platform/db.h"
#include "platform/decimal.h"

namespace billing {

/// A figure per member of a category, looked up by the member's code as the database
/// matches codes (case-blind, trailing blanks dropped); a member without one reads 0.
template <class T>
using MemberValues = AgentValues<T>;

/// The conditions of a statistic, given by name ({.product = "VSP", .unit = "TVM"}):
/// the analysis's arguments of the same names ("" sets no condition). In a set-wise
/// statistic the member filters may narrow the set further.
struct AgentFilter {
    QString product = {};     ///< xProductCode
    QString scheme = {};      ///< xSchemeCode
    QString unit = {};        ///< xUnitCode; for the unit category, the one member
    QString promoter = {};    ///< xPromoterCode
    QString inspector = {};   ///< xInspectorCode
    QString route = {};       ///< xRouteCode
    QString bureau = {};      ///< xBureau
    QString agentCode = {};   ///< xAgentCode (outstanding figures)
    QString billPeriod = {};  ///< xBillPeriod (outstanding figures)
};

class CAgentDetails {
public:
    /// `run`: the run's unit, product and scheme, which stand for the login context.
    CAgentDetails(const plat::Db& db, Scope run);

    // ---- per member

    /// Copies added by the amendments dated FromDate..ToDate.
    int GetPlusCopies(const AgentFilter& f, const QDate& FromDate, const QDate& ToDate) const;
    /// Copies removed by them.
    int GetMinusCopies(const AgentFilter& f, const QDate& FromDate, const QDate& ToDate) const;
    /// ToDate - FromDate in days, less the unit's holiday rows of the product in the
    /// period (f.product and f.unit always compared, even empty; nothing else read).
    int GetTotalWorkingDays(const AgentFilter& f, const QDate& FromDate, const QDate& ToDate) const;
    /// The copies summed over the period's publishing days, scheme rows of the run's
    /// unit only. f.agentCode has no effect (nor has the analysis's agent type). The
    /// amendments after ToDate are those of unit f.unit (none when it is empty).
    int GetCurrentSalecopies(const AgentFilter& f, const QDate& FromDate, const QDate& ToDate) const;
    /// The same without the run's unit: every scheme row that passes the filters.
    int GetSalecopiesForThePeriod(const AgentFilter& f, const QDate& FromDate, const QDate& ToDate) const;
    /// Rows active now (xAgentType 0, the dates play no part) or disabled in the
    /// period (1); salaried ones only when xSaleryAgent is not 0.
    int GetActiveAgents(const AgentFilter& f, const QDate& xDatefrom, const QDate& xDateTo, int xAgentType,
                        int xSaleryAgent) const;
    /// Active rows of agents who joined in the period.
    int GetNewAgents(const AgentFilter& f, const QDate& xDatefrom, const QDate& xDateTo) const;
    /// Current copies of the rows of agents who joined in the period, active (0) or
    /// disabled since (1).
    int GetNewCopies(const AgentFilter& f, const QDate& xDatefrom, const QDate& xDateTo, int xAgentType) const;
    /// The same count as GetNewAgents (no condition on the salary mark).
    int GetNewSalaryAgents(const AgentFilter& f, const QDate& xDatefrom, const QDate& xDateTo) const;

    // The outstanding figures: sums over the outstanding rows of the period (f.billPeriod,
    // of the agent f.agentCode when given). The first three require the agent's master
    // row to be of f.unit (an empty one gives 0) and the outstanding row too when it is
    // given.

    /// Value of the returned copies (os_ret_amt).
    plat::Decimal GetReturnAmount(const AgentFilter& f) const;
    /// The period's bill amount (os_sale_amt).
    plat::Decimal GetBillAmount(const AgentFilter& f) const;
    /// Returned copies (os_ret_copy); an empty product means the run's.
    plat::Decimal GetReturnCopies(const AgentFilter& f) const;
    /// Receipts counted for the period (os_receipt), scheme rows of f.unit (always
    /// compared); an empty product or scheme means the run's.
    plat::Decimal GetCollectionAmount(const AgentFilter& f) const;
    /// Total outstanding (os_total_os) of active (xAgentTpye 0) or disabled (1) rows;
    /// an empty product, scheme or unit means the run's.
    plat::Decimal GetOutstanding(const AgentFilter& f, int xAgentTpye) const;

    // ---- set-wise: the same figures for every member of a category (promoter,
    // inspector, route, bureau or the unit)

    MemberValues<int> PlusCopiesByMember(common::AgentCategory c, const AgentFilter& f, const QDate& from, const QDate& to) const;
    MemberValues<int> MinusCopiesByMember(common::AgentCategory c, const AgentFilter& f, const QDate& from, const QDate& to) const;
    /// GetCurrentSalecopies of each member for each scheme of `schemes` (f.scheme is
    /// not read; an empty scheme in the list sets no scheme condition), by scheme as
    /// given: the current copies grouped by member and scheme, the amendments after
    /// the first day grouped by member, scheme and day, walked back in memory.
    QHash<QString, MemberValues<int>> SaleCopiesByMember(common::AgentCategory c, const AgentFilter& f, const QStringList& schemes,
                                                         const QDate& from, const QDate& to) const;
    MemberValues<int> ActiveAgentsByMember(common::AgentCategory c, const AgentFilter& f, const QDate& from, const QDate& to,
                                           int agentType, int salaried) const;
    MemberValues<int> NewAgentsByMember(common::AgentCategory c, const AgentFilter& f, const QDate& from, const QDate& to) const;
    MemberValues<int> NewCopiesByMember(common::AgentCategory c, const AgentFilter& f, const QDate& from, const QDate& to,
                                        int agentType) const;
    MemberValues<plat::Decimal> ReturnAmountByMember(common::AgentCategory c, const AgentFilter& f) const;
    MemberValues<plat::Decimal> BillAmountByMember(common::AgentCategory c, const AgentFilter& f) const;
    MemberValues<plat::Decimal> ReturnCopiesByMember(common::AgentCategory c, const AgentFilter& f) const;
    MemberValues<plat::Decimal> CollectionAmountByMember(common::AgentCategory c, const AgentFilter& f) const;
    MemberValues<plat::Decimal> OutstandingByMember(common::AgentCategory c, const AgentFilter& f, int agentType) const;

    /// The outstanding table of a product: circ_vdlyoutstanding for the second daily,
    /// circ_outstanding for every other ("" : the run's product).
    QString outstandingTable(const QString& productCode = {}) const;
    const Scope& run() const { return run_; }

private:
    plat::Db db_;
    Scope run_;
};

} // namespace billing
