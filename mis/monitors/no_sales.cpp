#include "mis/monitors/no_sales.h"

#include <QElapsedTimer>
#include <QHash>

#include "mis/monitors/monitor_rules.h"
#include "mis/monitors/monitor_sheet.h"
#include "platform/sheet.h"
#include "platform/text.h"

namespace mis {

namespace {
using common::kinds::kMonitorGrandTotal;
using common::kinds::kMonitorSubTotal;
/// The daily's sale scheme: its agents without copies are listed.
const QString kSaleScheme = MonitorScheme(QStringLiteral("DLY"));

/// The copies columns and the scheme each shows, in the order they are filled.
struct CopiesColumn {
    NoSalesReport::Col col;
    const char* scheme;
};
constexpr CopiesColumn kCopies[] = {{NoSalesReport::Scheme, "CMB00006"},
                                    {NoSalesReport::Sponsor, "CMB00021"},
                                    {NoSalesReport::Free, "CMB00005"},
                                    {NoSalesReport::BFree, "CMB00016"}};

// The agents of the unit with no sale copies, with their promoter and inspector.
const QString kAgentsSql = QStringLiteral(
    "SELECT m.agent_serialno, d.agent_code, m.agent_name, m.agent_location, m.unit_code, p.promoter_name, i.ins_name "
    "FROM circ_agentmaster m "
    "JOIN circ_agentdetails d ON d.agent_serialno = m.agent_serialno AND d.unit_code = m.unit_code "
    " AND d.agent_scheme_code = ? AND d.agent_current_copy = 0 AND d.agent_disabled = 0 AND d.agent_use_flag = 0 "
    "JOIN fieldpromoter p ON p.promoter_code = d.agent_promoter_code "
    "JOIN fieldinspector i ON i.ins_code = d.agent_inspector_code AND i.unit_code = d.unit_code "
    "WHERE m.unit_code = ? ");

/// An agent's scheme row by unit, serial number and scheme, as the server matches them.
QString copiesKey(const QString& unit, const QString& serial, const QString& scheme)
{
    return UnitCodeKey(unit, serial) + QChar(0x1f) + plat::matchKey(scheme);
}
} // namespace

void NoSalesReport::setup(plat::SheetModel& s, const Params& p)
{
    static const QStringList headings{"Sl",   "Code",   "Name",    "Location", "Ag.Serial", "Promoter", "Inspector",
                                      "Unit", " ",      "Scheme",  "Sponsor",  "Free",      "B.Free",   ""};
    static const QList<int> widths{1000, 1500, 4000, 4000, 0, 0, 0, 0, 150, 2000, 2000, 2000, 2000, 0};
    s.setLastCol(Kind);
    s.setText(1, 1, QStringLiteral("No Sales Agents Report as on ") + plat::shortDate(p.openedOn));
    for (int c = 1; c <= Kind; ++c) {
        s.setText(2, c, headings[c - 1]);
        s.setColWidth(c, widths[c - 1]);
    }
    s.freeze(2);
    s.setLastRow(3);
}

int NoSalesReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    QElapsedTimer clock;
    clock.start();
    int next = firstDataRow();
    if (!p.unitCode.isEmpty()) {
        // The agents: a typed code lists that agent of the unit, whatever name is chosen.
        QString sql = kAgentsSql;
        QVariantList binds{kSaleScheme, p.unitCode};
        const QString groupName = p.byInspector ? QStringLiteral("i.ins_name") : QStringLiteral("p.promoter_name");
        if (!p.agentCode.isEmpty()) {
            sql += QStringLiteral("AND d.agent_code = ? ");
            binds << p.agentCode;
        } else if (!p.subType.isEmpty()) {
            sql += QStringLiteral("AND ") + groupName + QStringLiteral(" = ? ");
            binds << p.subType;
        }
        sql += p.byInspector ? QStringLiteral("ORDER BY m.unit_code, i.ins_name COLLATE utf8mb4_nopad_bin, d.agent_code")
                             : QStringLiteral("ORDER BY m.unit_code, i.ins_name COLLATE utf8mb4_nopad_bin, "
                                              "p.promoter_name COLLATE utf8mb4_nopad_bin, d.agent_code");
        const plat::Rows agents = db.query(sql, binds);

        auto subTotal = [&] {
            s.setText(next, Name, QStringLiteral("Sub Total"));
            s.setText(next, Kind, kMonitorSubTotal);
            ++next;
        };
        GroupWalk walk(p.byInspector ? GroupWalk::By::Inspector : GroupWalk::By::Promoter);
        int serial = 1;
        progress.setRange(0, agents.size());
        int read = 0;
        for (const plat::Row& r : agents) {
            progress.setValue(++read);
            const QString code = r.text("agent_code");
            const QString unit = r.text("unit_code");
            if (!IsRegularAgentCode(code, unit, AgentCodeRule::Monitor)) continue;
            const QString promoter = r.text("promoter_name");
            const QString inspector = r.text("ins_name");
            walk.next(unit, promoter, inspector);
            if (walk.newUnit()) s.setText(next++, Sl, walk.unitHeading());
            if (walk.newGroup()) {
                if (next > 5) subTotal();
                s.setText(next++, Sl, walk.groupHeading());
                serial = 1;
            }
            s.setText(next, Sl, QString::number(serial));
            s.setText(next, Code, code);
            s.setText(next, Name, r.text("agent_name"));
            s.setText(next, Location, r.text("agent_location"));
            s.setText(next, Serial, r.text("agent_serialno"));
            s.setText(next, Promoter, promoter);
            s.setText(next, Inspector, inspector);
            s.setText(next, Unit, unit);
            s.setText(next, Gap, QStringLiteral(" "));
            ++next;
            walk.written();
            ++serial;
            if (next > 15) progress.setTopRow(s, next - 15);
            progress.breathe();
        }
        if (agents.size() > 0) {
            subTotal();
            s.setText(next, Name, QStringLiteral("Grand Total"));
            s.setText(next, Kind, kMonitorGrandTotal);
            ++next;
        }

        // The copies of the four schemes in one read: a cell only where the agent's
        // scheme has exactly one row.
        if (next > firstDataRow()) {
            QHash<QString, plat::Decimal> copies;
            const plat::Rows rows = db.query(
                QStringLiteral("SELECT d.unit_code, d.agent_serialno, d.agent_scheme_code, COUNT(*) AS n, "
                               " MAX(d.agent_current_copy) AS copies "
                               "FROM circ_agentdetails d "
                               "WHERE d.unit_code = ? AND d.agent_product_code = 'DLY' "
                               " AND d.agent_scheme_code IN ('CMB00006', 'CMB00021', 'CMB00005', 'CMB00016') "
                               " AND d.agent_disabled = 0 AND d.agent_use_flag = 0 "
                               " AND d.agent_serialno IN (SELECT s.agent_serialno FROM circ_agentdetails s "
                               "  WHERE s.unit_code = ? AND s.agent_scheme_code = ? AND s.agent_current_copy = 0 "
                               "  AND s.agent_disabled = 0 AND s.agent_use_flag = 0) "
                               "GROUP BY d.unit_code, d.agent_serialno, d.agent_scheme_code"),
                {p.unitCode, p.unitCode, kSaleScheme});
            for (const plat::Row& r : rows)
                if (r.toInt("n") == 1 && !r.isNull("copies"))
                    copies.insert(copiesKey(r.text("unit_code"), r.text("agent_serialno"), r.text("agent_scheme_code")),
                                  r.dec("copies"));
            for (const CopiesColumn& c : kCopies)
                for (int row = firstDataRow(); row < next; ++row) {
                    const QString serialNo = s.text(row, Serial);
                    if (serialNo.isEmpty()) continue;
                    const auto it = copies.constFind(copiesKey(s.text(row, Unit), serialNo, QLatin1String(c.scheme)));
                    if (it != copies.constEnd()) s.setNumber(row, c.col, *it);
                }
        }

        // Totals of the copies above 0 from row 5 on; the sub totals found there in blue.
        for (const CopiesColumn& c : kCopies)
            WriteColumnTotals(s, c.col, {.kindColumn = Kind, .firstRow = 5, .adds = ColumnTotals::Adds::AboveZero});
        for (int row = 5; row < next; ++row)
            if (s.text(row, Kind) == kMonitorSubTotal)
                s.setFont({row, Sl, row, Kind}, plat::CellFont{QStringLiteral("Arial"), 10, false, QColor(0, 0, 255)});
    }
    progress.setTopRow(s, 1);
    progress.setActiveCell(s, 3, 1);
    progress.message(common::timeTakenText(clock.elapsed()));
    return next - 1;
}

} // namespace mis
