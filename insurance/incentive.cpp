/*
 * Fills the incentive sheet, with one line per agent or promoter code and a total below. The
 * setting by_ picks the wording, the table of names and the column of the enrolment that is
 * matched, while the rest of the path is shared. setup lays out titles and headings; fill checks
 * the dates, writes the title, runs one grouped query and sends its rows through a RowWriter. The
 * column table drives the headings, the formats and the totals alike.
 */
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
/// The enrolments and their incentive totalled; the incentive "0.00" on the right.
constexpr common::ColumnTable<Col> kColumns{{
    C(Col::Blank, "", 100),
    C(Col::Code, "Code", 2000),
    C(Col::Name, C::keyed(0, " Name"), 10000),
    C(Col::Nos, "Nos.", 2000).totals(common::Adds::Every),
    C(Col::Amount, "Amount", 2500).format("0.00").right().totals(common::Adds::Every),
    C(Col::Spare1, "", 0).hide(),
    C(Col::Spare2, "", 0).hide(),
    C(Col::Kind, "", 0).hide(),
}};

const QString kLine = common::kinds::kDetail;
// The writer finds a row's look by its kind, so the total must be started with this same kind to
// get kTotalLook.
const QString kTotal = common::kinds::kGrandTotal;
/// The total's figures in ARIAL 10 bold on the right.
const common::RowLook kTotalLook{.textTo = Col::Name,
                                 .lastCol = Col::Amount,
                                 .font = {QStringLiteral("ARIAL"), 10, true, Qt::black},
                                 .firstCol = Col::Nos};

} // namespace

void IncentiveReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, Col::Spare2, QStringLiteral("Incentive Report"));
    // Supplies the front half of the keyed heading: "Agent" and " Name" give "Agent Name".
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
    // The same day in both boxes passes and gets the shorter "On" title below.
    if (p.from > p.to)
        throw common::ReportRefused(QStringLiteral("From date must be less than to date.  "), QStringLiteral("from"));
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
    // Has to match the source of the names chosen above, as the join compares the two codes.
    const QString codeColumn = by_ == IncentiveBy::Agent ? QStringLiteral("i.ins_agent_code")
                                                          : QStringLiteral("i.ins_alt_promoter");
    // The inner select groups by code, so a code with two name rows still joins once; without
    // that, its 5 enrolments would count as 10. The unit is bound twice, first for the inner
    // select and then for the enrolments, and both end dates are included.
    const plat::Rows lines = db.query(
        QStringLiteral("SELECT n.code, n.name, COUNT(*) FROM insurance i JOIN ") + names +
            QStringLiteral(" n ON n.code = ") + codeColumn +
            QStringLiteral(" WHERE i.unit_code = ? AND i.ins_date >= ? AND i.ins_date <= ? GROUP BY n.code, n.name "
                           "ORDER BY n.code"),
        {p.scope.unitCode, p.scope.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)});
    // The row before the first data row, here 5, tells the caller that no line was written; the
    // title set above stays.
    if (lines.empty()) {
        progress.message(QStringLiteral("No Records found.   "));
        return firstDataRow() - 1;
    }
    common::RowWriter<Col> out(s, body(), kColumns, {{kTotal, kTotalLook}});
    out.withoutKinds();
    for (const plat::Row& r : lines) {
        const long long n = r.toLong(2);
        out.next(kLine);
        out.set(Col::Code, r.text(0));
        out.set(Col::Name, r.text(1));
        out.set(Col::Nos, n);
        // The count times the rate: 7 enrolments at 2 give 14, shown as 14.00.
        out.set(Col::Amount, kRate * plat::Decimal(n));
        progress.breathe();
    }
    // The total after an empty line; the incentive's look down to it.
    out.moveTo(out.row() + 1);
    // next steps down one row from the skipped one. With lines in rows 6 to 8, the writer is moved
    // to 9 and the total lands in row 10.
    out.next(kTotal);
    out.writeTotal();
    // Starts at the thin row 5 and takes in the empty line, so the amount column has one format
    // down to the total.
    kColumns.format(s, Col::Amount, 5, out.row());
    return out.row();
}

} // namespace insurance
