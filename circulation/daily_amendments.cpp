/*
 * Builds the sheet of one day's amendments: a single query, whose text varies with the user type,
 * feeds a row writer that lays out a line per amendment and adds up the copies for the closing
 * total. The column table drives both the headings and the writer, so a column changed there
 * changes in both places. Titles and headings are laid out by setup, the rows below them by fill.
 * The unit queried is the one in the parameters, while product, scheme and user come from the
 * report's scope.
 */
#include "circulation/daily_amendments.h"

#include "common/report_columns.h"
#include "common/unit_access.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace circulation {

namespace looks = common::looks;

namespace {
using R = DailyAmendmentReport;
using C = common::Column<R::Col>;
/// The copies totalled as they are; a detail line's serial number on the right.
constexpr common::ColumnTable<R::Col> kColumns{{
    C(R::SlNo, "Sl No", 1200).right(),
    C(R::Code, "Code", 2000),
    C(R::Name, "Name", 6000),
    C(R::Place, "Place", 6000),
    C(R::Scheme, "Scheme", 6000),
    C(R::Edition, "Edition", 3000),
    C(R::Insp, "Insp", 5000),
    C(R::Promoter, "Promoter", 5000),
    C(R::Prev, "Prev", 1750).totals(common::Adds::Every),
    C(R::Plus, "Plus", 1750).totals(common::Adds::Every),
    C(R::Minus, "Minus", 1750).totals(common::Adds::Every),
    C(R::Current, "Current", 1750).totals(common::Adds::Every),
    C(R::Remarks, "Remarks", 5000),
}};

// The kinds serve here only to pick a line's look in the writer.
const QString kAmendment = common::kinds::kDetail;
const QString kTotal = common::kinds::kGrandTotal;

/// An amendment's line in ARIAL 8 (bold on the total), the copies and remarks on the
/// right; the amendment's serial number on the right too, as its table line says.
common::RowLook lineLook(bool total)
{
    common::RowLook look{R::Promoter, R::Remarks, {}, looks::arial8(total)};
    look.alignTexts = false;
    // The column table's own right alignment of the serial number applies to amendment lines only,
    // not to the total.
    look.tableLooks = !total;
    return look;
}
} // namespace

void DailyAmendmentReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, Remarks,
                   QStringLiteral("Amendment Report ") + p.scope.unitCode + QLatin1Char(' ') + plat::shortDate(p.date));
    setupHeadings(s, kColumns);
    // Row 4 holds the headings; from Prev to Remarks they are right-aligned like the cells below
    // them.
    looks::alignRight(s, {4, Prev, 4, Remarks});
}

int DailyAmendmentReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    // Created before the permission check, because the total is written even when nothing is
    // listed.
    common::RowWriter<Col> out(s, body(), kColumns, {{kAmendment, lineLook(false)}, {kTotal, lineLook(true)}});
    out.withoutKinds();
    // Only a unit the user may work in lists anything.
    const bool permitted = common::MayWorkIn(db, p.scope.userId, p.unitCode);
    if (permitted) {
        // User type 0 gives false, any other value true; it decides the inspector join, the use
        // flag condition and the order.
        const bool everyRow = p.scope.userType;
        // The scheme condition is on the agent's detail row: every amendment of the day
        // of an agent holding the current scheme, under that detail row's code.
        QString sql = QStringLiteral(
            "SELECT d.agent_code, m.agent_name, m.agent_location, c.comb_combination, d.agent_route, i.ins_name, "
            "p.promoter_name, a.amendment_previous_copies, a.amendment_plus, a.amendment_minus, a.amendment_total "
            "FROM amendment a "
            "JOIN schemecombination c ON c.comb_code = a.amendment_scheme_code "
            "JOIN circ_agentmaster m ON m.agent_serialno = a.amendment_agent_serialno "
            "JOIN circ_agentdetails d ON d.agent_serialno = m.agent_serialno AND d.agent_product_code = ? "
            "AND d.unit_code = ? AND d.agent_scheme_code = ? ");
        sql += everyRow ? QStringLiteral("JOIN ") : QStringLiteral("LEFT JOIN ");
        // This piece starts with the table name, so the join keyword must come directly before it.
        // The product and unit tests stay in the ON clauses: moved to WHERE, they would drop the
        // rows that a LEFT JOIN keeps with a null inspector or promoter.
        sql += QStringLiteral(
            "fieldinspector i ON i.ins_code = d.agent_inspector_code AND i.ins_product_code = ? "
            "AND i.unit_code = d.unit_code "
            "LEFT JOIN fieldpromoter p ON p.promoter_code = d.agent_promoter_code AND p.promoter_product_code = ? "
            "AND p.unit_code = d.unit_code "
            "WHERE a.unit_code = ? AND a.amendment_product_code = ? AND a.amendment_date = ? ");
        if (!everyRow) sql += QStringLiteral("AND a.amendment_use_flag = 0 ");
        sql += everyRow ? QStringLiteral("ORDER BY a.amendment_code")
                        : QStringLiteral("ORDER BY d.agent_scheme_code, d.agent_promoter_code, a.amendment_code");
        const QString product = p.scope.productCode;
        // Bound strictly in placeholder order: three for the detail row, one each for inspector
        // and promoter, three for the WHERE clause. The parts that depend on the user type hold no
        // placeholder, so the same eight values fit both forms.
        const plat::Rows rows = db.query(sql, {product, p.unitCode, p.scope.schemeCode, product, product, p.unitCode,
                                               product, plat::dbDate(p.date)});
        progress.setRange(0, int(rows.size()));
        int serial = 0;
        for (const plat::Row& r : rows) {
            ++serial;
            progress.setValue(serial);
            out.next(kAmendment);
            out.set(SlNo, QString::number(serial));
            out.set(Code, r.text(QStringLiteral("agent_code")));
            out.set(Name, r.text(QStringLiteral("agent_name")));
            out.set(Place, r.text(QStringLiteral("agent_location")));
            out.set(Scheme, r.text(QStringLiteral("comb_combination")));
            out.set(Edition, r.text(QStringLiteral("agent_route")));
            out.set(Insp, r.text(QStringLiteral("ins_name")));
            out.set(Promoter, r.text(QStringLiteral("promoter_name")));
            out.set(Prev, r.toLong(QStringLiteral("amendment_previous_copies")));
            out.set(Plus, r.toLong(QStringLiteral("amendment_plus")));
            out.set(Minus, r.toLong(QStringLiteral("amendment_minus")));
            out.set(Current, r.toLong(QStringLiteral("amendment_total")));
            progress.breathe();
        }
    }

    // The total after an empty line, as the sheet's own rows: no kind.
    out.moveTo(out.row() + 1);
    // With three amendments on rows 5 to 7, row 8 stays empty and the total lands on row 9.
    out.next(kTotal);
    out.writeTotal(Name, QStringLiteral("Total"));
    progress.setActiveCell(s, s.lastRow(), Remarks);
    return out.row();
}

} // namespace circulation
