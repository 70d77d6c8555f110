#include "agents/agent_print_order.h"

#include <map>
#include <optional>

#include "common/codes.h"
#include "common/report_columns.h"
#include "platform/text.h"

namespace agents {

namespace {

/// The scheme combinations and their columns, in the order the sheet fills them.
struct SchemeColumn {
    const QString* scheme;
    AgentPrintOrderReport::Col col;
};
const SchemeColumn kSchemes[] = {
    {&codes::kDailySale, AgentPrintOrderReport::Sale},    {&codes::kDailyScheme, AgentPrintOrderReport::Scheme},
    {&codes::kDailyFree, AgentPrintOrderReport::Free},    {&codes::kDailySponsored, AgentPrintOrderReport::Sponsor},
    {&codes::kDailyBillableFree, AgentPrintOrderReport::BillFree},
};

using R = AgentPrintOrderReport;
using C = common::Column<R::Col>;
constexpr common::ColumnTable<R::Col> kColumns{{
    C(R::Date, "Date", 3000),
    C(R::Day, "Day", 1500),
    C(R::Sale, "Sale", 3000),
    C(R::Scheme, "Scheme", 3000),
    C(R::Free, "Free", 3000),
    C(R::Total, "Total", 3000),
    C(R::Spacer, " ", 500),
    C(R::Sponsor, "Sponsor", 3000),
    C(R::BillFree, "Bill.Free", 3000),
}};

} // namespace

void AgentPrintOrderReport::setup(plat::SheetModel& s, const Params&)
{
    s.reset();
    s.setLastCol(BillFree);
    s.setLastRow(4);
    s.setText(1, Date, QStringLiteral("Agent Code"));
    s.setText(2, Date, QStringLiteral("Name"));
    s.setText(3, Date, QStringLiteral("Location"));
    s.setText(1, kPlaceColumn, QStringLiteral("Edition"));
    s.setText(2, kPlaceColumn, QStringLiteral("Promoter"));
    s.setText(3, kPlaceColumn, QStringLiteral("Inspector"));
    kColumns.layHeadings(s, 4);
}

int AgentPrintOrderReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                common::ProgressSink& progress)
{
    const plat::Rows agent = db.query(
        QStringLiteral("SELECT m.agent_name, m.agent_location, m.agent_serialno, e.edition_name, f.promoter_name, "
                       "i.ins_name FROM circ_agentmaster m "
                       "JOIN circ_agentdetails d ON d.unit_code = m.unit_code AND d.agent_serialno = m.agent_serialno "
                       "JOIN circ_edition e ON e.edition_code = d.agent_route "
                       "JOIN fieldpromoter f ON f.promoter_code = d.agent_promoter_code "
                       "JOIN fieldinspector i ON i.unit_code = m.unit_code AND i.ins_code = d.agent_inspector_code "
                       "WHERE m.unit_code = ? AND d.agent_code = ? "
                       "ORDER BY d.agent_product_code, d.agent_scheme_code LIMIT 1"),
        {p.unitCode, p.agentCode});
    if (agent.empty()) throw common::ReportRefused(kNotFound, {}, plat::Icon::Critical);
    const plat::Row& a = agent[0];
    s.setText(1, Date, QStringLiteral("Agent Code : ") + p.agentCode);
    s.setText(1, kPlaceColumn, QStringLiteral("Edition : ") + a.text(3));
    s.setText(2, Date, QStringLiteral("Name : ") + a.text(0));
    s.setText(2, kPlaceColumn, QStringLiteral("Promoter : ") + a.text(4));
    s.setText(3, Date, QStringLiteral("Location : ") + a.text(1));
    s.setText(3, kPlaceColumn, QStringLiteral("Inspector : ") + a.text(5));

    const int days = p.from <= p.to ? int(p.from.daysTo(p.to)) + 1 : 0;
    // Per scheme: the copies of the last amendment on or before the first day, and per
    // later day the copies of the last amendment of that very day.
    std::map<QString, std::optional<int>> opening;
    std::map<QString, std::map<QDate, int>> ofDay;
    if (days > 0) {
        // Every amendment of the five schemes up to the last day, each scheme's in the
        // order that makes the last of a date the one that counts. The product the
        // combinations belong to (schemecombination keys each combination to one
        // product) is named too: an amendment is saved under its combination's product,
        // so this leaves out no row of the agent's daily copies, while the read goes
        // through the agent's own amendments (the key on unit, product, serial number,
        // scheme and date) instead of every amendment of the unit, about a third of a
        // millisecond against a tenth of a second at 200,000 amendments; and a row of
        // another product that carries a daily's combination (masters that disagree) is
        // no copy of the daily.
        QStringList schemes;
        for (const SchemeColumn& c : kSchemes) schemes << *c.scheme;
        QVariantList binds{p.unitCode, a.text(2)};
        const QString in = plat::bindList(schemes, binds);
        binds += binds.mid(2);
        binds << plat::dbDate(p.to);
        const plat::Rows rows = db.query(
            QStringLiteral("SELECT amendment_scheme_code, amendment_date, amendment_total FROM amendment "
                           "WHERE unit_code = ? AND amendment_agent_serialno = ? AND amendment_scheme_code IN (%1) "
                           "AND amendment_product_code IN (SELECT comb_product_code FROM schemecombination "
                           "WHERE comb_code IN (%1)) AND amendment_date <= ? "
                           "ORDER BY amendment_scheme_code, amendment_date, amendment_code")
                .arg(in),
            binds);
        for (const plat::Row& r : rows) {
            const QString scheme = r.text(0).toUpper();
            const QDate d = r.date(1);
            if (d <= p.from) opening[scheme] = r.toInt(2);
            else ofDay[scheme][d] = r.toInt(2);
        }
    }

    // One row a day: a scheme's copies of the first day when it has them, on later days
    // those of the day's own amendment or else the day before's (none counting as 0).
    common::RowWriter<Col> out(s, body(), kColumns);
    out.withoutKinds();
    std::map<QString, std::optional<plat::Decimal>> shown;
    for (const SchemeColumn& c : kSchemes) {
        const auto open = opening.find(*c.scheme);
        if (open != opening.end() && open->second) shown[*c.scheme] = plat::Decimal(*open->second);
    }
    for (int i = 0; i < days; ++i) {
        const QDate d = p.from.addDays(i);
        out.next(common::kinds::kDetail);
        out.set(Date, plat::shortDate(d));
        out.set(Day, plat::formatDate(d, QStringLiteral("ddd")));
        plat::Decimal total;
        for (const SchemeColumn& c : kSchemes) {
            std::optional<plat::Decimal>& copies = shown[*c.scheme];
            if (i > 0) {
                const std::map<QDate, int>& own = ofDay[*c.scheme];
                const auto it = own.find(d);
                copies = it != own.end() ? plat::Decimal(it->second) : copies.value_or(plat::Decimal());
            }
            if (copies) out.set(c.col, *copies);
            if (copies && (c.col == Sale || c.col == Scheme || c.col == Free)) total += *copies;
        }
        out.set(Total, total);
        progress.breathe();
    }
    const int last = 4 + days;
    s.setLastRow(last);
    progress.setTopRow(s, 1);
    progress.message(kDone);
    return last;
}

} // namespace agents
