#include "insurance/incentive.h"

#include "common/report_columns.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace insurance {

namespace {

namespace looks = common::looks;
using Col = IncentiveReport::Col;
using C = common::Column<Col>;
/// The name's heading is keyed (0) by whose incentive is listed: "Agent Name", "Promoter Name".
constexpr common::ColumnTable<Col, Col::Kind> kColumns{{
    C(Col::Blank, "", 100),
    C(Col::Code, "Code", 2000),
    C(Col::Name, C::keyed(0, " Name"), 10000),
    C(Col::Nos, "Nos.", 2000),
    C(Col::Amount, "Amount", 2500),
    C(Col::Spare1, "", 0).hide(),
    C(Col::Spare2, "", 0).hide(),
    C(Col::Kind, "", 0).hide(),
}};

} // namespace

void IncentiveReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, Col::Spare2, QStringLiteral("Incentive Report"));
    const auto who = [this](int) {
        return by_ == IncentiveBy::Agent ? QStringLiteral("Agent") : QStringLiteral("Promoter");
    };
    // The hidden columns carry no heading.
    setupHeadings(s, kColumns, who, Col::Amount);
    s.setRowHeight(5, 50);
    looks::alignRight(s, {4, Col::Nos, 4, Col::Amount});
}

int IncentiveReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    if (p.from > p.to)
        throw common::ReportRefused(QStringLiteral("From date must be less than to date.  "), QStringLiteral("from"));
    int row = firstDataRow() - 1;
    const QString who = by_ == IncentiveBy::Agent ? QStringLiteral("Agent wise") : QStringLiteral("Promoter wise");
    s.setText(3, 1, p.from == p.to ? who + QStringLiteral(" Incentive Report On ") + plat::shortDate(p.from)
                                   : who + QStringLiteral(" Incentive Report From ") + plat::shortDate(p.from) +
                                         QStringLiteral(" to ") + plat::shortDate(p.to));

    // The names of the unit's codes, one per code, joined to the enrolments counted by code.
    const QString names =
        by_ == IncentiveBy::Agent
            ? QStringLiteral("(SELECT d.agent_code AS code, MIN(m.agent_name) AS name FROM circ_agentdetails d "
                             "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                             "WHERE d.unit_code = ? GROUP BY d.agent_code)")
            : QStringLiteral("(SELECT promoter_code AS code, MIN(promoter_name) AS name FROM fieldpromoter "
                             "WHERE unit_code = ? GROUP BY promoter_code)");
    const QString codeColumn = by_ == IncentiveBy::Agent ? QStringLiteral("i.ins_agent_code")
                                                          : QStringLiteral("i.ins_alt_promoter");
    const plat::Rows lines = db.query(
        QStringLiteral("SELECT n.code, n.name, COUNT(*) FROM insurance i JOIN ") + names +
            QStringLiteral(" n ON n.code = ") + codeColumn +
            QStringLiteral(" WHERE i.unit_code = ? AND i.ins_date >= ? AND i.ins_date <= ? GROUP BY n.code, n.name "
                           "ORDER BY n.code"),
        {p.scope.unitCode, p.scope.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)});
    if (lines.empty()) {
        progress.message(QStringLiteral("No Records found.   "));
        return row;
    }
    long long count = 0;
    plat::Decimal amount;
    for (const plat::Row& r : lines) {
        ++row;
        const long long n = r.toLong(2);
        s.setText(row, Col::Code, r.text(0));
        s.setText(row, Col::Name, r.text(1));
        s.setNumber(row, Col::Nos, n);
        s.setNumber(row, Col::Amount, kRate * plat::Decimal(n));
        count += n;
        amount += kRate * plat::Decimal(n);
        progress.breathe();
    }
    looks::alignRight(s, {4, Col::Amount, row + 2, Col::Amount});
    s.setNumberFormat({5, Col::Amount, row + 2, Col::Amount}, QStringLiteral("0.00"));
    row += 2;
    s.setNumber(row, Col::Nos, count);
    s.setNumber(row, Col::Amount, amount);
    looks::alignRight(s, {row, Col::Nos, row, Col::Amount});
    s.setFont({row, Col::Nos, row, Col::Amount}, plat::CellFont{QStringLiteral("ARIAL"), 10, true, Qt::black});
    return row;
}

} // namespace insurance
