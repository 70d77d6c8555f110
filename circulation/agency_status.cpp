#include "circulation/agency_status.h"

#include "common/report_columns.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace circulation {

namespace looks = common::looks;

namespace {
using R = AgencyStatusReport;
using C = common::Column<R::Col>;
using enum common::Align;
using common::FieldFormat;
constexpr int kLastCol = R::CurCopy;
/// The date column's heading is keyed by the status listed: "Started Date", "Dropped Date".
/// The balances and copies are written as "0.00" would show them, read back as numbers.
/// On paper each cell is fitted, one blank between them; the promoter's text through
/// "0.00" when it reads as a number. A date prints whole, so its field is as wide as
/// its heading ("Dropped Date"): the columns after it keep under their headings (140
/// columns between the marks).
constexpr common::ColumnTable<R::Col> kColumns{{
    C(R::SlNo, "Sl No", 1600).prints(10),
    C(R::Code, "Agent Code", 3000).prints(10),
    C(R::Name, "Name", 6000).prints(10),
    C(R::Location, "Location", 6000).prints(25),
    C(R::Date, C::keyed(0, " Date"), 3500).prints(12),
    C(R::Promoter, "Promoter", 4000).prints(12, Right, FieldFormat::Fixed2),
    C(R::Inspector, "Inspector", 4000).prints(20),
    C(R::LedgerBal, "Ledger Bal", 4000).rounded(2).prints(10),
    C(R::SecBal, "Sec Bal", 4000).rounded(2).prints(10),
    C(R::CurCopy, "Cur Copy", 4000).rounded(2).prints(12),
}};

/// The heading line's fields: the detail's, the last one as wide as its heading.
QList<common::Field> headingFields()
{
    QList<common::Field> fields = kColumns.fields();
    fields.last().width = 15;
    return fields;
}

const QString kAgent = common::kinds::kDetail;
} // namespace

void AgencyStatusReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, kLastCol, QStringLiteral("Agents Status Report"));
    const QString status = p.status == AgencyStatus::Started ? QStringLiteral("Started") : QStringLiteral("Dropped");
    setupHeadings(s, kColumns, [&](int) { return status; });
    s.setAlignment({4, SlNo, 4, Inspector}, plat::HAlign::Left);
    s.setAlignment({4, LedgerBal, 4, CurCopy}, plat::HAlign::Right);
}

int AgencyStatusReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    if (p.status == AgencyStatus::None) return firstDataRow() - 1;
    const bool started = p.status == AgencyStatus::Started;
    s.setText(3, 1, QStringLiteral("Agents Status Report ") +
                        (started ? QStringLiteral("[ Started ] from ") : QStringLiteral("[ Dropped ] from ")) +
                        p.from.toString(QStringLiteral("dd-MM-yy")) + QStringLiteral(" to ") +
                        p.to.toString(QStringLiteral("dd-MM-yy")));

    const QString dateColumn = started ? QStringLiteral("d.agent_doj") : QStringLiteral("d.agent_status_date");
    const QString from = plat::dbDate(p.from), to = plat::dbDate(p.to);
    const QString monthOfTo = plat::dbDate(QDate(p.to.year(), p.to.month(), 1));
    const QString unit = p.scope.unitCode, product = p.scope.productCode, scheme = p.scope.schemeCode;
    // The balances: each agent's outstanding row with the latest month start in the
    // range (the month of the To date for the ledger, the period for the security).
    auto latestOutstanding = [](const QString& column, const QString& alias) {
        return QStringLiteral("LEFT JOIN (SELECT os_agent_code, %1 AS bal, ROW_NUMBER() OVER (PARTITION BY os_agent_code "
                              "ORDER BY os_from_date DESC, os_to_date DESC) AS pick FROM circ_dlyoutstanding "
                              "WHERE unit_code = ? AND os_from_date BETWEEN ? AND ?) %2 "
                              "ON %2.os_agent_code = d.agent_code AND %2.pick = 1 ")
            .arg(column, alias);
    };
    QString sql = QStringLiteral(
                      "SELECT d.agent_code, m.agent_name, m.agent_location, %1 AS status_date, p.promoter_name, "
                      "i.ins_name, lb.bal AS ledger_bal, sb.bal AS sec_bal, d.agent_current_copy, %2 "
                      "FROM circ_agentdetails d "
                      "LEFT JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
                      "LEFT JOIN fieldpromoter p ON p.promoter_code = d.agent_promoter_code "
                      "AND p.promoter_product_code = ? AND p.unit_code = d.unit_code "
                      "LEFT JOIN fieldinspector i ON i.ins_code = d.agent_inspector_code "
                      "AND i.ins_product_code = ? AND i.unit_code = d.unit_code ")
                      .arg(dateColumn, started ? QStringLiteral("NULL AS amendment_previous_copies")
                                               : QStringLiteral("am.amendment_previous_copies")) +
                  latestOutstanding(QStringLiteral("os_ledger_bal"), QStringLiteral("lb")) +
                  latestOutstanding(QStringLiteral("os_sec_bal"), QStringLiteral("sb"));
    QVariantList binds{product, product, unit, monthOfTo, to, unit, from, to};
    if (!started) {
        // The copies before the agent's last change: its latest amendment of the product
        // and scheme in the unit, the higher code on a tie.
        sql += QStringLiteral(
            "LEFT JOIN (SELECT amendment_agent_code, amendment_previous_copies, ROW_NUMBER() OVER "
            "(PARTITION BY amendment_agent_code ORDER BY amendment_date DESC, amendment_code DESC) AS pick "
            "FROM amendment WHERE unit_code = ? AND amendment_product_code = ? AND amendment_scheme_code = ? "
            "AND amendment_agent_code IN (SELECT agent_code FROM circ_agentdetails WHERE unit_code = ? "
            "AND agent_product_code = ? AND agent_scheme_code = ? AND agent_disabled = 1 "
            "AND agent_status_date BETWEEN ? AND ?)) am ON am.amendment_agent_code = d.agent_code AND am.pick = 1 ");
        binds << unit << product << scheme << unit << product << scheme << from << to;
    }
    sql += QStringLiteral("WHERE d.unit_code = ? AND d.agent_product_code = ? AND d.agent_scheme_code = ? "
                          "AND %1 BETWEEN ? AND ? ")
               .arg(dateColumn);
    binds << unit << product << scheme << from << to;
    if (!started) sql += QStringLiteral("AND d.agent_disabled = 1 ");
    sql += QStringLiteral("ORDER BY %1, d.agent_code").arg(dateColumn);
    const plat::Rows rows = db.query(sql, binds);

    // An agent's line in ARIAL 8, its texts on the left and its figures on the right.
    common::RowWriter<Col> out(s, body(), kColumns, {{kAgent, {Inspector, kLastCol, {}, looks::arial8()}}});
    out.withoutKinds();
    progress.setRange(0, int(rows.size()));
    int serial = 0;
    for (const plat::Row& r : rows) {
        ++serial;
        progress.setValue(serial);
        out.next(kAgent);
        out.set(SlNo, QString::number(serial));
        out.set(Code, r.text(QStringLiteral("agent_code")));
        out.set(Name, r.text(QStringLiteral("agent_name")));
        out.set(Location, r.text(QStringLiteral("agent_location")));
        out.set(Date, plat::shortDate(r.date(QStringLiteral("status_date"))));
        out.set(Promoter, r.text(QStringLiteral("promoter_name")));
        out.set(Inspector, r.text(QStringLiteral("ins_name")));
        out.set(LedgerBal, r.dec(QStringLiteral("ledger_bal")));
        out.set(SecBal, r.dec(QStringLiteral("sec_bal")));
        out.set(CurCopy, r.dec(started ? QStringLiteral("agent_current_copy") : QStringLiteral("amendment_previous_copies")));
        progress.breathe();
    }
    return out.row();
}

common::PrintPlan AgencyStatusReport::printPlan(const plat::SheetModel&, const Params&) const
{
    using common::PrintLine;
    const QList<common::Field> detail = kColumns.fields();
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("rpt.prn"));
    plan.page = {72, 62, common::FooterOpening::AlwaysRule};
    plan.body = body();
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\D\\C"), 136),
                                     {PrintLine::cells(QStringLiteral("\\C\\D"), headingFields(), QStringLiteral("\\d\\c"),
                                                       QStringLiteral(" "))
                                          .onRow(4)});
    // Every row from the first data row to the last serial number is an agent's.
    plan.kindOf = [](const plat::SheetModel& s, int row) {
        return s.isEmpty(row, SlNo) ? QString() : common::kinds::kDetail;
    };
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), detail, QStringLiteral("\\c"), QStringLiteral(" "))}};
    return plan;
}

} // namespace circulation
