/*
 * Builds test rows from small structs and argument lists, so that a test names just the columns it
 * cares about and the defaults fill in the rest. Outstanding rows, amendments and holidays go
 * through put() and agents through the test support's insertAgent, on the one shared database,
 * which must be ready before a helper is called. The comparison writes nothing: it asks for the
 * same figures twice, once for a whole category and once per member, and reports where the two
 * part. A test therefore seeds first, takes its member list next and compares last.
 */
#pragma once
// Rows for the bill analysis tests, written straight into their tables (agents with
// their members and dates, amendments, holidays, outstanding rows), and the comparison
// of the set-wise statistics with the per-member ones for every member of a category.
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "billing/agent_details.h"
#include "platform/text.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/test_env.h"

/// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
namespace plat {
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.toString().toStdString(); }
} // namespace plat

namespace analysistest {

inline const QString U1 = QStringLiteral("U1");
inline const QString U2 = QStringLiteral("U2");
inline const QString VSP = QStringLiteral("VSP");
inline const QString VDLY = QStringLiteral("VDLY");
inline const QString DLY = QStringLiteral("DLY");
inline const QString SALE = QStringLiteral("CMB00001");     // the Vesper paper's sale scheme
inline const QString SCHEME = QStringLiteral("CMB00003");   // its scheme copies
inline const QString FREE = QStringLiteral("CMB00002");     // its free copies
inline const QString VDLY_SALE = QStringLiteral("CMB00026");

// The parse result is dereferenced without a check, so the text must be a plain decimal such as
// "30.49". Amounts are passed as text so that cents reach the database exactly, without a detour
// through a double.
inline plat::Decimal dec(const char* text) { return *plat::Decimal::parse(QString::fromLatin1(text)); }
/// Day n of the fixture's calendar: day 1 is Sunday 4 January 2026, day 7 Saturday 10.
inline QDate day(int n) { return QDate(2026, 1, 3).addDays(n); }
// This text is a key as well as a label: the outstanding rows, the filters' billPeriod and the
// expected analysis rows must agree on it character by character. Days 1 and 7 give "04-Jan-2026
// To 10-Jan-2026".
inline QString periodOf(const QDate& from, const QDate& to)
{
    return plat::shortDate(from) + QStringLiteral(" To ") + plat::shortDate(to);
}

// Columns that are not listed are left out of the insert altogether, so they take whatever the
// table gives them. To store an explicit NULL, pass an empty QVariant, as dateOrNull and
// textOrNull do.
inline void put(const QString& table, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    plat::ColumnValues v;
    for (const auto& [column, value] : values) v.add(QString::fromLatin1(column), value);
    plat::Db::shared().insert(table, v);
}

/// One scheme row of an agent (with its master row unless `master` is false).
struct Agent {
    // Callers fill this struct with designated initializers, which C++ accepts only in declaration
    // order; moving a field breaks the tests that name it.
    QString unit = U1;
    QString serial = {};
    QString code = {};
    QString product = VSP;
    QString scheme = SALE;
    int copies = 0;
    QString promoter = {};
    QString inspector = {};
    QString route = {};
    QString bureau = {};  ///< on the master row
    QDate joined = {};
    int disabled = 0;
    QDate statusDate = {};
    int salary = 0;
    // Set false on the second and later scheme rows of one serial number. Their master row came
    // with the first, and a join on agent_serialno must keep meeting a single master row.
    bool master = true;
};

inline QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(plat::dbDate(d)) : QVariant(); }
// An agent without a promoter, inspector, route or bureau must hold NULL and not an empty text:
// membersFound skips NULL but would list an empty code as a member.
inline QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Writes one scheme row per call, so an agent on two schemes takes two calls with the same serial
// and code. The bureau goes to the master part and the other codes to the scheme line, which is
// why membersFound needs a join to reach the bureau.
inline void agent(const Agent& a)
{
    testenv::TestAgent t;
    t.unit = a.unit;
    t.serial = a.serial;
    t.name = QStringLiteral("Agent ") + a.code;
    t.master = a.master;
    t.set(QStringLiteral("agent_bureau_code"), textOrNull(a.bureau));
    testenv::TestAgentLine l{a.code, a.product, a.scheme, a.copies};
    l.set(QStringLiteral("agent_promoter_code"), textOrNull(a.promoter))
        .set(QStringLiteral("agent_inspector_code"), textOrNull(a.inspector))
        .set(QStringLiteral("agent_route"), textOrNull(a.route))
        .set(QStringLiteral("agent_doj"), dateOrNull(a.joined))
        .set(QStringLiteral("agent_disabled"), a.disabled)
        .set(QStringLiteral("agent_status_date"), dateOrNull(a.statusDate))
        .set(QStringLiteral("agent_salary"), a.salary);
    t.lines = {l};
    testenv::insertAgent(plat::Db::shared(), t);
}

// Numbers the amendment codes AM1, AM2 and so on. It is not reset between tests, so codes are
// unique within a test process but must not be relied on in expectations; being inline, it is one
// counter for all the sources that include this header.
inline int g_number = 0;

// Ties the amendment to the agent by serial number and leaves the agent code out. An agent's
// copies field holds the count after all its amendments, so a figure for an earlier day is found
// by taking the later ones back.
inline void amendment(const QString& serial, const QString& product, const QString& scheme, const QDate& d, int plus,
                      int minus, const QString& unit = U1)
{
    put(QStringLiteral("amendment"),
        {{"unit_code", unit}, {"amendment_code", QStringLiteral("AM%1").arg(++g_number)},
         {"amendment_product_code", product}, {"amendment_agent_serialno", serial}, {"amendment_scheme_code", scheme},
         {"amendment_date", plat::dbDate(d)}, {"amendment_plus", plus}, {"amendment_minus", minus}});
}

inline void holiday(const QString& product, const QDate& d, int officeHoliday = 0, const QString& unit = U1)
{
    put(QStringLiteral("holiday_master"), {{"unit_code", unit}, {"product_code", product},
                                           {"holiday_date", plat::dbDate(d)}, {"holiday_aff_rec", officeHoliday}});
}

/// One outstanding row of an agent code and scheme for a period.
struct Outstanding {
    QString table = QStringLiteral("circ_outstanding");
    QString unit = U1;
    QString code = {};
    QString scheme = SALE;
    // Both dates must be set by the caller: they fill the date columns and the period text too,
    // and a default QDate is invalid.
    QDate from = {};
    QDate to = {};
    const char* sale = "0";
    const char* returnAmount = "0";
    int returnCopies = 0;
    const char* receipt = "0";
    const char* total = "0";
};

inline void outstanding(const Outstanding& o)
{
    put(o.table, {{"unit_code", o.unit},
                  {"os_agent_code", o.code},
                  {"os_agent_scheme_code", o.scheme},
                  {"os_bill_period", periodOf(o.from, o.to)},
                  {"os_from_date", plat::dbDate(o.from)},
                  {"os_to_date", plat::dbDate(o.to)},
                  {"os_sale_amt", dec(o.sale)},
                  {"os_ret_amt", dec(o.returnAmount)},
                  {"os_ret_copy", o.returnCopies},
                  {"os_receipt", dec(o.receipt)},
                  {"os_total_os", dec(o.total)}});
}

// ---- the set-wise statistics against the per-member ones

/// The codes found for a category among the unit's scheme rows, and one without agents.
inline QStringList membersFound(common::AgentCategory c, const QString& unit)
{
    using Category = common::AgentCategory;
    // For the unit category the member is the unit itself, so there is nothing to look up and no
    // absent member is added.
    if (c == Category::Unit) return {unit};
    // The last branch serves as the bureau case, so a category not named here would also be read
    // from the bureau column.
    const QString column = c == Category::Promoter    ? QStringLiteral("d.agent_promoter_code")
                           : c == Category::Inspector ? QStringLiteral("d.agent_inspector_code")
                           : c == Category::Route     ? QStringLiteral("d.agent_route")
                                                      : QStringLiteral("m.agent_bureau_code");
    QStringList out;
    // Both %1 markers take the same column in a single arg call. The query sets no condition on
    // the unit, so codes held by agents of other units are listed as well.
    for (const plat::Row& r : plat::Db::shared().query(
             QStringLiteral("SELECT DISTINCT %1 FROM circ_agentdetails d JOIN circ_agentmaster m ON m.agent_serialno = "
                            "d.agent_serialno WHERE %1 IS NOT NULL ORDER BY 1")
                 .arg(column)))
        out << r.text(0);
    // This code has no agents, so it checks that the lookup of a missing member in the set-wise
    // result equals what the per-member method returns for it.
    out << QStringLiteral("NOBODY");
    return out;
}

/// What the comparison runs for: the product, the schemes (sale, scheme copies, free
/// copies), the unit, the period and the one before.
struct Comparison {
    // The dates and the period texts are used side by side, the dates for copies and agents, the
    // texts for bill figures, so the caller must keep them describing the same weeks.
    QString product, sale, scheme, free, unit;
    QDate from, to;
    QString period, previous;
};

/// Every difference between a set-wise figure and its per-member twin, as
/// "<category> <member> <figure>: <set-wise> != <per member>"; empty when they agree.
inline QStringList differences(const billing::CAgentDetails& s, common::AgentCategory c, const QStringList& members,
                               const Comparison& k)
{
    using Category = common::AgentCategory;
    using plat::Decimal;
    QStringList out;
    // The fields are given by position: product, scheme and unit, five blanks that include the
    // four member codes, then the period. The blanks matter, because a member code here would
    // narrow the set-wise result to that member.
    const billing::AgentFilter f{k.product, k.sale, k.unit, {}, {}, {}, {}, {}, k.period};
    auto with = [&](QString scheme, QString period) {
        billing::AgentFilter g = f;
        g.scheme = scheme;
        g.billPeriod = period;
        return g;
    };
    const auto sale = s.SaleCopiesByMember(c, f, {k.sale, k.scheme, k.free, QString()}, k.from, k.to);
    const auto plus = s.PlusCopiesByMember(c, f, k.from, k.to), minus = s.MinusCopiesByMember(c, f, k.from, k.to);
    const auto plusAny = s.PlusCopiesByMember(c, with({}, k.period), k.from, k.to);
    // The last two arguments are the stopped and the salaried switch, so the four calls cover
    // their four combinations, and the checks below must pass the same pairs.
    const auto active = s.ActiveAgentsByMember(c, f, k.from, k.to, 0, 0), stopped = s.ActiveAgentsByMember(c, f, k.from, k.to, 1, 0),
               salaried = s.ActiveAgentsByMember(c, f, k.from, k.to, 0, 1),
               stoppedSalaried = s.ActiveAgentsByMember(c, f, k.from, k.to, 1, 1);
    const auto joined = s.NewAgentsByMember(c, f, k.from, k.to), copiesIn = s.NewCopiesByMember(c, f, k.from, k.to, 0),
               copiesLost = s.NewCopiesByMember(c, f, k.from, k.to, 1);
    const auto bill = s.BillAmountByMember(c, f), billScheme = s.BillAmountByMember(c, with(k.scheme, k.period)),
               billBefore = s.BillAmountByMember(c, with(k.sale, k.previous));
    const auto collected = s.CollectionAmountByMember(c, f), returned = s.ReturnCopiesByMember(c, f),
               returnValue = s.ReturnAmountByMember(c, f), returnBefore = s.ReturnAmountByMember(c, with(k.sale, k.previous));
    // Outstanding is asked for without a unit except in the unit category, where the unit is the
    // member. The per-member filter below is cleared under the same condition; changing one side
    // alone would compare different sets of agents.
    billing::AgentFilter noUnit = f;
    if (c != Category::Unit) noUnit.unit.clear();
    const auto os = s.OutstandingByMember(c, noUnit, 0), osStopped = s.OutstandingByMember(c, noUnit, 1);

    for (const QString& m : members) {
        // Exactly one of these is filled for a member, and in the unit category the member
        // replaces the unit. Starting from k.unit keeps the other categories within the compared
        // unit.
        QString unit = k.unit, promoter, inspector, route, bureau;
        switch (c) {
        case Category::Promoter: promoter = m; break;
        case Category::Inspector: inspector = m; break;
        case Category::Route: route = m; break;
        case Category::Bureau: bureau = m; break;
        case Category::Unit: unit = m; break;
        default: break;
        }
        // The number is replaced first, then the four texts together in one pass, so a percent
        // sign inside a member code cannot be taken for a marker. The category prints as its enum
        // number.
        auto check = [&](const char* what, const Decimal& setWise, const Decimal& perMember) {
            if (setWise != perMember)
                out << QStringLiteral("%1 %2 %3: %4 != %5")
                           .arg(int(c))
                           .arg(m, QString::fromLatin1(what), setWise.toString(), perMember.toString());
        };
        // The member's own arguments, the scheme and the period as each figure gives them.
        auto of = [&](const QString& scheme, const QString& period = {}) {
            // Figures worked from dates leave the period empty; bill, collection and return
            // figures pass the period text and no dates.
            return billing::AgentFilter{.product = k.product,
                                        .scheme = scheme,
                                        .unit = unit,
                                        .promoter = promoter,
                                        .inspector = inspector,
                                        .route = route,
                                        .bureau = bureau,
                                        .billPeriod = period};
        };
        // Must hold the same four keys as the scheme list given to SaleCopiesByMember above, or a
        // lookup would miss and compare a default with a real figure.
        const QStringList schemes = {k.sale, k.scheme, k.free, QString()};
        for (const QString& sc : schemes)
            check(qPrintable(QStringLiteral("sale copies ") + sc), sale.value(sc).value(m),
                  s.GetCurrentSalecopies(of(sc), k.from, k.to));
        check("plus", plus.value(m), s.GetPlusCopies(of(k.sale), k.from, k.to));
        check("plus any scheme", plusAny.value(m), s.GetPlusCopies(of({}), k.from, k.to));
        check("minus", minus.value(m), s.GetMinusCopies(of(k.sale), k.from, k.to));
        check("active", active.value(m), s.GetActiveAgents(of(k.sale), k.from, k.to, 0, 0));
        check("stopped", stopped.value(m), s.GetActiveAgents(of(k.sale), k.from, k.to, 1, 0));
        check("salaried", salaried.value(m), s.GetActiveAgents(of(k.sale), k.from, k.to, 0, 1));
        check("stopped salaried", stoppedSalaried.value(m), s.GetActiveAgents(of(k.sale), k.from, k.to, 1, 1));
        check("new", joined.value(m), s.GetNewAgents(of(k.sale), k.from, k.to));
        check("new copies", copiesIn.value(m), s.GetNewCopies(of(k.sale), k.from, k.to, 0));
        check("copies lost", copiesLost.value(m), s.GetNewCopies(of(k.sale), k.from, k.to, 1));
        check("bill", bill.value(m), s.GetBillAmount(of(k.sale, k.period)));
        check("bill scheme copies", billScheme.value(m), s.GetBillAmount(of(k.scheme, k.period)));
        check("bill before", billBefore.value(m), s.GetBillAmount(of(k.sale, k.previous)));
        check("collection", collected.value(m), s.GetCollectionAmount(of(k.sale, k.period)));
        check("returned", returned.value(m), s.GetReturnCopies(of(k.sale, k.period)));
        check("return value", returnValue.value(m), s.GetReturnAmount(of(k.sale, k.period)));
        check("return value before", returnBefore.value(m), s.GetReturnAmount(of(k.sale, k.previous)));
        billing::AgentFilter owing = of(k.sale, k.period);
        owing.unit = c == Category::Unit ? unit : QString();
        check("outstanding", os.value(m), s.GetOutstanding(owing, 0));
        check("outstanding stopped", osStopped.value(m), s.GetOutstanding(owing, 1));
    }
    return out;
}

} // namespace analysistest
