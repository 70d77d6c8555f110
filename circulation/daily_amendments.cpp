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
constexpr common::ColumnTable<R::Col, R::Remarks> kColumns{{
    C(R::SlNo, "Sl No", 1200),
    C(R::Code, "Code", 2000),
    C(R::Name, "Name", 6000),
    C(R::Place, "Place", 6000),
    C(R::Scheme, "Scheme", 6000),
    C(R::Edition, "Edition", 3000),
    C(R::Insp, "Insp", 5000),
    C(R::Promoter, "Promoter", 5000),
    C(R::Prev, "Prev", 1750),
    C(R::Plus, "Plus", 1750),
    C(R::Minus, "Minus", 1750),
    C(R::Current, "Current", 1750),
    C(R::Remarks, "Remarks", 5000),
}};
} // namespace

void DailyAmendmentReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, Remarks,
                   QStringLiteral("Amendment Report ") + p.scope.unitCode + QLatin1Char(' ') + plat::shortDate(p.date));
    setupHeadings(s, kColumns);
    looks::alignRight(s, {4, Prev, 4, Remarks});
}

int DailyAmendmentReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    int row = firstDataRow() - 1;
    long long sums[4] = {0, 0, 0, 0};

    // Only a unit the user may work in lists anything.
    const bool permitted = common::MayWorkIn(db, p.scope.userId, p.unitCode);
    if (permitted) {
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
        const plat::Rows rows = db.query(sql, {product, p.unitCode, p.scope.schemeCode, product, product, p.unitCode,
                                               product, plat::dbDate(p.date)});
        progress.setRange(0, int(rows.size()));
        int serial = 0;
        static const QString kCopies[4] = {QStringLiteral("amendment_previous_copies"), QStringLiteral("amendment_plus"),
                                           QStringLiteral("amendment_minus"), QStringLiteral("amendment_total")};
        for (const plat::Row& r : rows) {
            ++row;
            ++serial;
            progress.setValue(serial);
            s.setText(row, SlNo, QString::number(serial));
            s.setText(row, Code, r.text(QStringLiteral("agent_code")));
            s.setText(row, Name, r.text(QStringLiteral("agent_name")));
            s.setText(row, Place, r.text(QStringLiteral("agent_location")));
            s.setText(row, Scheme, r.text(QStringLiteral("comb_combination")));
            s.setText(row, Edition, r.text(QStringLiteral("agent_route")));
            s.setText(row, Insp, r.text(QStringLiteral("ins_name")));
            s.setText(row, Promoter, r.text(QStringLiteral("promoter_name")));
            for (int i = 0; i < 4; ++i) {
                const long long v = r.toLong(kCopies[i]);
                s.setNumber(row, Prev + i, v);
                sums[i] += v;
            }
            s.setFont({row, SlNo, row, Remarks}, looks::arial8());
            looks::alignRight(s, plat::Range::cell(row, SlNo));
            looks::alignRight(s, {row, Prev, row, Remarks});
            progress.breathe();
        }
    }

    row += 2;
    s.setText(row, Name, QStringLiteral("Total"));
    for (int i = 0; i < 4; ++i) s.setNumber(row, Prev + i, sums[i]);
    s.setFont({row, SlNo, row, Remarks}, looks::arial8(true));
    looks::alignRight(s, {row, Prev, row, Remarks});
    progress.setActiveCell(s, s.lastRow(), Remarks);
    return row;
}

} // namespace circulation
