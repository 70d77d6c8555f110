// The demonstration unit: a unit consistent with what the screens write, made from a
// source unit's users: series of its own, current copies equal to the latest
// amendments, rates, and every master an agent names filled and named by its agents.
#include <QDate>
#include <stdexcept>

#include "bench/demo_unit.h"
#include "common/numbers.h"
#include "tests/support/test_env.h"

namespace {

class DemoUnitTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A source unit as a workstation has it: its series, a user, a holiday.
        db().execRaw(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name) VALUES ('HQO', 'Head Office')"));
        mdlSotrava::SeedNumberSeries(db(), QStringLiteral("HQO"));
        db().execRaw(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (1, 'HQO')"));
        db().execRaw(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                                    "VALUES ('HQO', 'DLY', '2026-11-14', 0)"));
    }
    static bench::UnitSize demo(const QString& code)
    {
        bench::UnitSize size;
        size.unitCode = code;
        size.unitName = QStringLiteral("Demonstration Unit");
        size.agents = 60;
        size.routes = 3;
        size.vehicles = 2;
        size.changesPerDay = 15;
        size.monthStart = QDate(2026, 11, 1);
        return size;
    }
    int count(const QString& sql, const QVariantList& binds = {}) const { return db().scalar(sql, binds).toInt(); }
};

TEST_F(DemoUnitTest, TwoDemoUnitsAreEachConsistentAndShareNoCode)
{
    db().execRaw(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (7, 'HQO')"));
    const bench::GeneratedUnit dem = bench::writeDemoUnit(db(), demo(QStringLiteral("DEM")), QStringLiteral("HQO"));
    bench::writeDemoUnit(db(), demo(QStringLiteral("DEX")), QStringLiteral("HQO"));
    EXPECT_GT(dem.amendments, dem.detailRows) << "a month of changes beside the opening amendments";

    for (const QString unit : {QStringLiteral("DEM"), QStringLiteral("DEX")}) {
        SCOPED_TRACE(unit.toStdString());
        // Series of its own: every series of the unit, each starting with the unit's code.
        int perUnit = 0;
        for (const auto& s : mdlSotrava::NumberSeries()) {
            if (!s.perUnit) continue;
            ++perUnit;
            const plat::Rows r = db().query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ?"),
                                            {s.prefix + unit});
            ASSERT_EQ(r.size(), 1u) << (s.prefix + unit).toStdString();
            EXPECT_TRUE(r[0].text(0).startsWith(unit)) << r[0].text(0).toStdString();
        }
        EXPECT_GT(perUnit, 10);

        // Each scheme row's current copies are those of its latest amendment.
        EXPECT_EQ(count(QStringLiteral(
                      "SELECT COUNT(*) FROM circ_agentdetails d WHERE d.unit_code = ? AND d.agent_current_copy <> "
                      "(SELECT a.amendment_total FROM amendment a WHERE a.unit_code = d.unit_code "
                      "AND a.amendment_product_code = d.agent_product_code "
                      "AND a.amendment_agent_serialno = d.agent_serialno AND a.amendment_scheme_code = d.agent_scheme_code "
                      "ORDER BY a.amendment_date DESC, a.created_date DESC, a.created_time DESC, a.amendment_code DESC "
                      "LIMIT 1)"),
                        {unit}),
                  0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentdetails WHERE unit_code = ? AND "
                                       "(agent_current_copy < 0 OR NOT EXISTS (SELECT 1 FROM amendment a "
                                       "WHERE a.unit_code = circ_agentdetails.unit_code "
                                       "AND a.amendment_agent_serialno = circ_agentdetails.agent_serialno "
                                       "AND a.amendment_scheme_code = circ_agentdetails.agent_scheme_code))"),
                        {unit}),
                  0);

        // The masters are filled, and every agent names existing ones of its unit.
        for (const char* table : {"fieldinspector", "fieldpromoter", "bureaumaster", "area_master"})
            EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE unit_code = ?").arg(QLatin1String(table)), {unit}), 0)
                << table;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentmaster a WHERE a.unit_code = ? AND ("
                                       "a.agent_type >= (SELECT COUNT(*) FROM agenttypemaster) "
                                       "OR NOT EXISTS (SELECT 1 FROM areamaster r JOIN bureaumaster b "
                                       "ON b.bureau_code = r.area_bureau_code AND b.unit_code = a.unit_code "
                                       "WHERE r.area_code = a.agent_area_code AND r.area_bureau_code = a.agent_bureau_code))"),
                        {unit}),
                  0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentdetails d WHERE d.unit_code = ? AND ("
                                       "NOT EXISTS (SELECT 1 FROM fieldpromoter p JOIN fieldinspector i "
                                       "ON i.unit_code = p.unit_code AND i.ins_code = p.promoter_ins_code "
                                       "WHERE p.unit_code = d.unit_code AND p.promoter_code = d.agent_promoter_code "
                                       "AND i.ins_code = d.agent_inspector_code) "
                                       "OR NOT EXISTS (SELECT 1 FROM area_master s WHERE s.unit_code = d.unit_code "
                                       "AND s.area_code = d.agent_area))"),
                        {unit}),
                  0);
        // The inspectors' and sub-areas' codes come from the unit's series, which has moved past them.
        const QString inspector = db().scalar(QStringLiteral("SELECT MAX(ins_code) FROM fieldinspector WHERE unit_code = ?"),
                                              {unit}).toString();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ?"),
                              {QStringLiteral("INSP_") + unit}).toString(),
                  mdlSotrava::NextCode(inspector));

        // The source unit's users may work in it; its days without issue are the source's.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM unitaccess WHERE unit_code = ?"), {unit}), 2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM holiday_master WHERE unit_code = ?"), {unit}), 1);
    }
    // No code of one unit is a code of the other, nor of the source unit.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM numbersetup a JOIN numbersetup b ON a.no_value = b.no_value "
                                   "AND a.no_id <> b.no_id")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentmaster a JOIN circ_agentmaster b "
                                   "ON a.agent_serialno = b.agent_serialno AND a.unit_code <> b.unit_code")),
              0);

    // Shared masters and rates: written once, where the database had none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM agenttypemaster")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bankmaster")), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT comb_rate FROM schemecombination WHERE comb_code = 'CMB00004'")).toString(),
              QStringLiteral("6.000000"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT set_val FROM settings WHERE set_key = 'SUNDAYDAILY'")).toString(),
              bench::kDemoSundayRate);
}

TEST_F(DemoUnitTest, ADatabasesOwnRatesAndMastersAreKept)
{
    db().execRaw(QStringLiteral("INSERT INTO schemecombination (comb_code, comb_product_code, comb_scheme_code, comb_rate) "
                                "VALUES ('CMB00004', 'DLY', 'SCH00000001', 4.5)"));
    db().execRaw(QStringLiteral("INSERT INTO settings (set_key, set_val) VALUES ('SUNDAYDAILY', '7.25')"));
    db().execRaw(QStringLiteral("INSERT INTO agenttypemaster (type_code, type_name) VALUES ('1', 'Retail'), ('2', 'Bulk')"));
    db().execRaw(QStringLiteral("INSERT INTO bankmaster (bank_code, bank_name) VALUES ('BNK00001', 'Own Bank')"));
    bench::writeDemoUnit(db(), demo(QStringLiteral("DEM")), QStringLiteral("HQO"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT comb_rate FROM schemecombination WHERE comb_code = 'CMB00004'")).toString(),
              QStringLiteral("4.500000"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT set_val FROM settings WHERE set_key = 'SUNDAYDAILY'")).toString(),
              QStringLiteral("7.25"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM agenttypemaster")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bankmaster")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentmaster WHERE unit_code = 'DEM' AND agent_type > 1")), 0);

    // A unit that exists already, or a source that does not, writes nothing.
    const int agents = count(QStringLiteral("SELECT COUNT(*) FROM circ_agentmaster"));
    EXPECT_THROW(bench::writeDemoUnit(db(), demo(QStringLiteral("DEM")), QStringLiteral("HQO")), std::runtime_error);
    EXPECT_THROW(bench::writeDemoUnit(db(), demo(QStringLiteral("DEY")), QStringLiteral("XXX")), std::runtime_error);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentmaster")), agents);
}

} // namespace
