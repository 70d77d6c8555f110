/*
 * Builds a unit's staff as lists of codes in memory, inserts them table by table, then deals them
 * out to the agents by position through a temporary table. The dealing loop takes its codes from
 * the same lists instead of reading them back from the database. Two joined updates carry the
 * result to the agents' master and detail rows, so the agents must exist before the call.
 */
#include "bench/field_staff.h"

namespace bench {
namespace {

// Pads to at least two digits: 3 gives "03", while 100 stays "100".
QString num(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// Each count in `staff` must be at least 1 when the unit has agents, because the list sizes are
// divisors in the dealing loop.
void giveFieldStaff(const plat::Db& db, const QString& unit, const QString& product, const FieldStaff& staff)
{
    db.exec(QStringLiteral("INSERT IGNORE INTO unitmaster (unit_code, unit_name) VALUES (?, ?)"),
            {unit, QStringLiteral("Unit ") + unit});
    QStringList promoters, inspectors, bureaus, routes;
    QList<QVariantList> rows;
    for (int i = 1; i <= staff.inspectors; ++i) {
        const QString inspector = unit + QStringLiteral("FI") + num(i);
        rows << QVariantList{unit, inspector, QStringLiteral("FI") + num(i), QStringLiteral("Inspector ") + num(i),
                             unit, product};
        // Inspector i gets promoters 2i-1 and 2i, so inspector 2 gets PR03 and PR04. The
        // inspector's code is appended once per promoter, which makes inspectors[n] the inspector
        // of promoters[n]; the code below relies on the two lists staying in step.
        for (int j = 0; j < 2; ++j) {
            promoters << unit + QStringLiteral("PR") + num(2 * i - 1 + j);
            inspectors << inspector;
        }
    }
    db.insertRows(QStringLiteral("fieldinspector"),
                  {QStringLiteral("unit_code"), QStringLiteral("ins_code"), QStringLiteral("ins_short_code"),
                   QStringLiteral("ins_name"), QStringLiteral("ins_unit_code"), QStringLiteral("ins_product_code")},
                  rows);
    rows.clear();
    for (int n = 0; n < int(promoters.size()); ++n)
        rows << QVariantList{unit, promoters[n], QStringLiteral("FP") + num(n + 1),
                             QStringLiteral("Promoter ") + num(n + 1), inspectors[n], product};
    db.insertRows(QStringLiteral("fieldpromoter"),
                  {QStringLiteral("unit_code"), QStringLiteral("promoter_code"), QStringLiteral("promoter_short_code"),
                   QStringLiteral("promoter_name"), QStringLiteral("promoter_ins_code"),
                   QStringLiteral("promoter_product_code")},
                  rows);
    rows.clear();
    for (int b = 1; b <= staff.bureaus; ++b) {
        bureaus << unit + QStringLiteral("BU") + num(b);
        rows << QVariantList{unit, bureaus.last(), QStringLiteral("Bureau ") + num(b)};
    }
    db.insertRows(QStringLiteral("bureaumaster"),
                  {QStringLiteral("unit_code"), QStringLiteral("bureau_code"), QStringLiteral("bureau_name")}, rows);
    rows.clear();
    for (int r = 1; r <= staff.routes; ++r) {
        routes << unit + QStringLiteral("RT") + num(r);
        // Routes are stored as editions whose master edition is the unit.
        rows << QVariantList{routes.last(), QStringLiteral("Route ") + num(r), unit, product};
    }
    db.insertRows(QStringLiteral("circ_edition"),
                  {QStringLiteral("edition_code"), QStringLiteral("edition_name"),
                   QStringLiteral("edition_master_edition"), QStringLiteral("edition_product_code")},
                  rows);

    // A temporary table is visible only to the connection that made it, so everything down to the
    // DROP must run on that one connection.
    db.execRaw(QStringLiteral("CREATE TEMPORARY TABLE tmp_field_staff (agent_serialno VARCHAR(20) PRIMARY KEY, "
                              "bureau VARCHAR(20), promoter VARCHAR(20), inspector VARCHAR(20), route VARCHAR(20))"));
    rows.clear();
    int i = 0;
    for (const plat::Row& r : db.query(QStringLiteral("SELECT agent_serialno FROM circ_agentmaster WHERE unit_code = ? "
                                                      "ORDER BY agent_serialno"),
                                       {unit})) {
        // One index picks promoter and inspector, so the pair always matches. With the default
        // sizes the eighth agent (i = 7) gets PR02 with FI01, BU02 and RT08.
        const int p = i % int(promoters.size());
        rows << QVariantList{r.text(0), bureaus[i % int(bureaus.size())], promoters[p], inspectors[p],
                             routes[i % int(routes.size())]};
        ++i;
    }
    db.insertRows(QStringLiteral("tmp_field_staff"),
                  {QStringLiteral("agent_serialno"), QStringLiteral("bureau"), QStringLiteral("promoter"),
                   QStringLiteral("inspector"), QStringLiteral("route")},
                  rows);
    db.exec(QStringLiteral("UPDATE circ_agentmaster a JOIN tmp_field_staff t ON t.agent_serialno = a.agent_serialno "
                           "SET a.agent_bureau_code = t.bureau WHERE a.unit_code = ?"),
            {unit});
    // An agent with several schemes of the product gets the same staff on each; rows of other
    // products keep what they had.
    db.exec(QStringLiteral("UPDATE circ_agentdetails d JOIN tmp_field_staff t ON t.agent_serialno = d.agent_serialno "
                           "SET d.agent_promoter_code = t.promoter, d.agent_inspector_code = t.inspector, "
                           "d.agent_route = t.route WHERE d.unit_code = ? AND d.agent_product_code = ?"),
            {unit, product});
    // Left in place, the table would make a second call on this connection fail at the CREATE.
    db.execRaw(QStringLiteral("DROP TEMPORARY TABLE tmp_field_staff"));
}

} // namespace bench
