// The demonstration unit: a unit consistent with what the screens write, made from a
// source unit's users: series of its own, current copies equal to the latest
// amendments, rates, and every master an agent names filled and named by its agents.
#include <QDate>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

#include "bench/demo_unit.h"
#include "common/finalize.h"
#include "common/numbers.h"
#include "platform/text.h"
#include "receipts/receipt_day.h"
#include "reports/bonus_reports.h"
#include "tests/support/demo_unit_size.h"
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
    static bench::UnitSize demo(const QString& code) { return testenv::smallDemoUnit(code); }
    int count(const QString& sql, const QVariantList& binds = {}) const { return db().scalar(sql, binds).toInt(); }
    /// Rows of a table of unit "DEM" numbered from its series, which has moved past them.
    struct Numbered {
        const char *table, *number, *where, *series;  ///< the table, its number column, which rows, their series
        int atLeast;
    };
    void expectNumbered(const Numbered& n) const
    {
        SCOPED_TRACE(std::string(n.table) + " " + n.where);
        const plat::Rows r = db().query(QStringLiteral("SELECT COUNT(*), MAX(%1) FROM %2 WHERE unit_code = 'DEM' AND %3")
                                            .arg(QLatin1String(n.number), QLatin1String(n.table), QLatin1String(n.where)));
        EXPECT_GE(r[0].value(0).toInt(), n.atLeast);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ?"),
                              {QString::fromLatin1(n.series) + QStringLiteral("DEM")})
                      .toString(),
                  mdlSotrava::NextCode(r[0].text(1)));
    }
};

TEST(DemoUnitOptions, EachUnitANameOfItsOwn)
{
    const QDate today(2026, 12, 28);
    const QStringList socket{QStringLiteral("--socket"), QStringLiteral("/run/s.sock")};
    const struct {
        QStringList args;
        const char *code, *name;
    } cases[] = {
        {{}, "DEM", "Demonstration Unit"},
        {{"--unit", "ZET"}, "ZET", "Demonstration Unit ZET"},
        {{"--unit", "DEX", "--no-bill"}, "DEX", "Demonstration Unit DEX"},
        {{"--unit", "ZET", "--name", "Zeta Trial Unit"}, "ZET", "Zeta Trial Unit"},
    };
    std::set<QString> names;
    for (const auto& c : cases) {
        QString error;
        const std::optional<bench::DemoUnitOptions> o = bench::parseDemoUnitOptions(socket + c.args, today, &error);
        ASSERT_TRUE(o) << qPrintable(error);
        EXPECT_EQ(o->size.unitCode, QString::fromLatin1(c.code));
        EXPECT_EQ(o->size.unitName, QString::fromLatin1(c.name)) << c.code;
        EXPECT_EQ(o->size.monthStart, QDate(2026, 11, 1));
        names.insert(o->size.unitName);
    }
    EXPECT_EQ(names.size(), std::size(cases)) << "no two units of one name";
    // A line that is not understood writes nothing and says why.
    for (const QStringList& bad : {QStringList{"--unit", "ZET"}, socket + QStringList{"--colour", "red"},
                                   socket + QStringList{"--unit", "ELEVENCHARS"}, socket + QStringList{"--unit"}}) {
        QString error;
        EXPECT_FALSE(bench::parseDemoUnitOptions(bad, today, &error)) << qPrintable(bad.join(u' '));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(DemoUnitTest, TwoDemoUnitsAreEachConsistentAndShareNoCode)
{
    db().execRaw(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (7, 'HQO')"));
    const bench::GeneratedUnit dem = bench::writeDemoUnit(db(), demo(QStringLiteral("DEM")), QStringLiteral("HQO"));
    bench::writeDemoUnit(db(), demo(QStringLiteral("DEX")), QStringLiteral("HQO"));
    EXPECT_GT(dem.amendments, dem.detailRows) << "a month of changes beside the opening amendments";

    for (const QString& unit : {QStringLiteral("DEM"), QStringLiteral("DEX")}) {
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

TEST_F(DemoUnitTest, ANewcomerFindsFiguresOfTheMonthOnEveryScreen)
{
    const bench::UnitSize size = demo(QStringLiteral("DEM"));
    const bench::GeneratedUnit unit = bench::writeDemoUnit(db(), size, QStringLiteral("HQO"));
    const QVariantList dem{QStringLiteral("DEM")};
    auto share = [&](const QString& sql) {
        const plat::Rows r = db().query(sql, dem);
        return r[0].value(1).toDouble() > 0 ? r[0].value(0).toDouble() / r[0].value(1).toDouble() : 0.0;
    };
    // The bill screens list the agents whose bill is printed: most of them.
    EXPECT_GE(share(QStringLiteral("SELECT SUM(agent_bill_print), COUNT(*) FROM circ_agentdetails "
                                   "WHERE unit_code = ? AND agent_scheme_code = 'CMB00004'")),
              0.85);
    // Every fifth name also typed in Malayalam.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentmaster WHERE unit_code = ? AND agent_use_malayalam = 1 "
                                   "AND agent_mal_name REGEXP '[\\\\x{0D00}-\\\\x{0D7F}]'"),
                    dem),
              12);
    // Weekly and calendar rows with their rates; the Vesper paper and the second daily.
    for (const auto& [product, atLeast] : {std::pair{"WKLY", 15}, std::pair{"CLNDR", 6}, std::pair{"VSP", 25},
                                           std::pair{"VDLY", 15}})
        EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentdetails WHERE unit_code = ? "
                                       "AND agent_product_code = '%1'").arg(QLatin1String(product)),
                        dem),
                  atLeast)
            << product;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM schemecombination WHERE comb_code IN ('CMB00008', 'CMB00017') "
                                   "AND comb_rate > 0")),
              2);
    // The month's receipts and journals, and the week's returns and receipts, each
    // numbered from the unit's series, which has moved past them.
    for (const Numbered& n : {Numbered{"circ_receipt", "rec_no", "rec_product_code = 'VSP'", "VCIR_", 10},
                              Numbered{"circ_receipt", "rec_no", "rec_product_code = 'VDLY'", "VDRCT_", 6},
                              Numbered{"circ_return", "return_code", "return_product_code = 'VSP'", "VRET_", 3},
                              Numbered{"amendment", "amendment_code", "amendment_product_code = 'VDLY'", "VDAMD_", 20},
                              Numbered{"insurance", "ins_code", "1", "INS_", 8}}) {
        expectNumbered(n);
    }
    // Insurance enrolments with their persons, the total their premiums.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM insurance i WHERE i.unit_code = ? AND i.ins_total_amt <> "
                                   "(SELECT SUM(itrans_acc_premium + itrans_marriage_premium + itrans_edu_premium + "
                                   "itrans_ph_premium + itrans_road_acc_premium) FROM insurancetrans t "
                                   "WHERE t.itrans_ins_code = i.ins_code)"),
                    dem),
              0);
    // General receipts have purposes to be taken for.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_scheme")), 4);

    // Billed as Generate Bill bills: the months of the daily, the weeks of the others.
    const std::vector<bench::DemoPeriod> billed = bench::billDemoUnit(db(), unit, size);
    EXPECT_EQ(billed.size(), 24u);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize WHERE unit_code = ? AND entry_type = 'BILL'"), dem),
              24);
    // The daily's money, numbered from the unit's series.
    for (const Numbered& n : {Numbered{"circ_receipt", "rec_no", "rec_product_code = 'DLY'", "DCIR_", 400},
                              Numbered{"circ_journalentry", "je_code", "je_product_code = 'DLY'", "DJOUR_", 40}})
        expectNumbered(n);
    for (const char* sql : {"SELECT COUNT(*) FROM circ_dlybill b JOIN circ_agentdetails d ON d.unit_code = b.unit_code "
                            "AND d.agent_serialno = b.bill_agent_serialno AND d.agent_scheme_code = 'CMB00004' "
                            "WHERE b.unit_code = ? AND d.agent_bill_print = 1",
                            "SELECT COUNT(*) FROM circ_calbilldetails WHERE unit_code = ?",
                            "SELECT COUNT(*) FROM circ_bill WHERE unit_code = ?",
                            "SELECT COUNT(*) FROM circ_vdlybill WHERE unit_code = ?",
                            "SELECT COUNT(*) FROM circ_dlyoutstanding WHERE unit_code = ?",
                            "SELECT COUNT(*) FROM circ_outstanding WHERE unit_code = ?"})
        EXPECT_GT(count(QString::fromLatin1(sql), dem), 0) << sql;
    // The daily's books hold each of its months once, whatever the weeks of the other
    // products billed in them: one row of a book per bill of a month, the control account
    // and the book debts the daily's alone.
    for (const char* sql : {"SELECT COUNT(*) FROM (SELECT 1 FROM circ_salesdaybook WHERE unit_code = ? "
                            "GROUP BY product_code, sb_agent_code, YEAR(sb_to_date), MONTH(sb_to_date) "
                            "HAVING COUNT(*) > 1) twice",
                            "SELECT COUNT(*) FROM circ_salesdaybook WHERE unit_code = ? AND DAY(sb_from_date) <> 1",
                            "SELECT COUNT(*) FROM circ_control WHERE unit_code = ? AND control_pdt_code <> 'DLY'",
                            "SELECT COUNT(*) FROM circ_bankdebts b WHERE b.unit_code = ? AND NOT EXISTS (SELECT 1 FROM "
                            "circ_agentdetails d WHERE d.unit_code = b.unit_code AND d.agent_code = b.bd_agent_code "
                            "AND d.agent_scheme_code = 'CMB00004')",
                            "SELECT COUNT(*) FROM circ_bankdebts WHERE unit_code = ? AND bd_ason_date <> LAST_DAY(bd_ason_date)"})
        EXPECT_EQ(count(QString::fromLatin1(sql), dem), 0) << sql;
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM circ_salesdaybook WHERE unit_code = ?"), dem), 0);
}

TEST_F(DemoUnitTest, AHistoryForEveryMisScreen)
{
    // November 2026: the daily from August 2025, the start of the bonus year 2025-26,
    // the last one ended in December 2026.
    const bench::UnitSize size = demo(QStringLiteral("DEM"));
    EXPECT_EQ(bench::demoHistoryStart(size.monthStart), QDate(2025, 8, 1));
    EXPECT_EQ(bench::demoHistoryStart(QDate(2026, 8, 1)), QDate(2025, 8, 1));
    EXPECT_EQ(bench::demoHistoryStart(QDate(2026, 7, 1)), QDate(2024, 8, 1));
    const bench::GeneratedUnit unit = bench::writeDemoUnit(db(), size, QStringLiteral("HQO"));
    const QVariantList dem{QStringLiteral("DEM")};

    // Agents who joined and who stopped in the five months before the month, with their
    // copies from and to that day; every other agent joined before the history.
    const QVariantList range{QStringLiteral("DEM"), QStringLiteral("2026-06-01"), QStringLiteral("2026-10-31")};
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(DISTINCT agent_serialno) FROM circ_agentdetails WHERE unit_code = ? "
                                   "AND agent_product_code = 'DLY' AND agent_disabled = 0 AND agent_doj BETWEEN ? AND ?"),
                    range),
              1);
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(DISTINCT agent_serialno) FROM circ_agentdetails WHERE unit_code = ? "
                                   "AND agent_product_code = 'DLY' AND agent_disabled = 1 "
                                   "AND agent_status_date BETWEEN ? AND ? AND agent_current_copy = 0"),
                    range),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentdetails d WHERE d.unit_code = ? AND agent_doj IS NULL "
                                   "AND agent_product_code = 'DLY'"),
                    dem),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM amendment a JOIN circ_agentdetails d ON d.unit_code = a.unit_code "
                                   "AND d.agent_serialno = a.amendment_agent_serialno "
                                   "AND d.agent_scheme_code = a.amendment_scheme_code "
                                   "WHERE a.unit_code = ? AND a.amendment_date < d.agent_doj"),
                    dem),
              0)
        << "no copies before joining";
    // The Vesper paper's and the second daily's own field staff and routes, named by their rows.
    for (const char* product : {"VSP", "VDLY"}) {
        SCOPED_TRACE(product);
        const QVariantList p{QStringLiteral("DEM"), QString::fromLatin1(product)};
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM fieldinspector WHERE unit_code = ? AND ins_product_code = ?"), p), 3);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_edition WHERE edition_master_edition = ? "
                                       "AND edition_product_code = ?"),
                        p),
                  4);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentdetails d WHERE d.unit_code = ? "
                                       "AND d.agent_product_code = ? AND NOT EXISTS (SELECT 1 FROM fieldpromoter f "
                                       "JOIN circ_edition e ON e.edition_code = d.agent_route "
                                       "AND e.edition_product_code = f.promoter_product_code "
                                       "WHERE f.unit_code = d.unit_code AND f.promoter_code = d.agent_promoter_code "
                                       "AND f.promoter_ins_code = d.agent_inspector_code "
                                       "AND f.promoter_product_code = d.agent_product_code)"),
                        p),
                  0);
    }
    // The weekly products' rows: each with its joining day; a few agents start the
    // product in one of the weeks (their first copies that day) and a few stop it in one
    // (disabled that day, their copies amended to none then and never again); some are
    // salaried agents.
    const std::vector<bench::DemoPeriod> vesperWeeks = bench::demoWeeks(unit, QStringLiteral("VSP"));
    for (const char* product : {"VSP", "VDLY"}) {
        SCOPED_TRACE(product);
        const QVariantList p{QStringLiteral("DEM"), QString::fromLatin1(product)};
        const QVariantList inWeeks{QStringLiteral("DEM"), QString::fromLatin1(product),
                                   plat::dbDate(vesperWeeks.front().from), plat::dbDate(vesperWeeks.back().to)};
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentdetails WHERE unit_code = ? "
                                       "AND agent_product_code = ? AND agent_doj IS NULL"),
                        p),
                  0);
        EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentdetails d WHERE d.unit_code = ? "
                                       "AND d.agent_product_code = ? AND d.agent_disabled = 0 "
                                       "AND d.agent_doj BETWEEN ? AND ? AND d.agent_current_copy > 0 "
                                       "AND (SELECT MIN(a.amendment_date) FROM amendment a WHERE a.unit_code = d.unit_code "
                                       "AND a.amendment_agent_serialno = d.agent_serialno "
                                       "AND a.amendment_scheme_code = d.agent_scheme_code "
                                       "AND a.amendment_previous_copies = 0) = d.agent_doj"),
                        inWeeks),
                  2)
            << "agents who started the product in one of the weeks";
        EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentdetails d WHERE d.unit_code = ? "
                                       "AND d.agent_product_code = ? AND d.agent_disabled = 1 "
                                       "AND d.agent_status_date BETWEEN ? AND ? AND d.agent_current_copy = 0 "
                                       "AND EXISTS (SELECT 1 FROM amendment a WHERE a.unit_code = d.unit_code "
                                       "AND a.amendment_agent_serialno = d.agent_serialno "
                                       "AND a.amendment_scheme_code = d.agent_scheme_code "
                                       "AND a.amendment_date = d.agent_status_date AND a.amendment_total = 0) "
                                       "AND NOT EXISTS (SELECT 1 FROM amendment a WHERE a.unit_code = d.unit_code "
                                       "AND a.amendment_agent_serialno = d.agent_serialno "
                                       "AND a.amendment_scheme_code = d.agent_scheme_code "
                                       "AND a.amendment_date > d.agent_status_date)"),
                        inWeeks),
                  1)
            << "agents who stopped the product in one of the weeks";
        EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentdetails WHERE unit_code = ? "
                                       "AND agent_product_code = ? AND agent_salary = 1 AND agent_disabled = 0"),
                        p),
                  1);
    }
    // The character letters users give (L, N, H) on most agents.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentmaster WHERE unit_code = ? "
                                   "AND agent_character IN ('L', 'N', 'H')"),
                    dem),
              45);
    // The unit's name in Malayalam.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT dict_mal_Name FROM Dictionary_Master WHERE dict_eng_Name = 'DEM'")).toString(),
              bench::kDemoMalayalamName);

    // An agent of another unit with a dishonoured cheque that Tools > Update Bonus would
    // mark: the demonstration unit leaves its letters alone.
    db().execRaw(QStringLiteral("INSERT INTO circ_agentmaster (unit_code, agent_serialno, agent_name, agent_character) "
                                "VALUES ('HQO', 'HQO000001', 'Agent of the Head Office', 'N')"));
    db().execRaw(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                                "je_agent_serialno, je_journal_code, je_debit_amt) "
                                "VALUES ('HQO', 'JHQO00001', 'DLY', '2026-11-20', 'HQO000001', 'JE00011', 100)"));

    const std::vector<bench::DemoPeriod> billed = bench::billDemoUnit(db(), unit, size);
    // Sixteen months of the daily, each with its trial balance; four weeks of the others
    // with their bill analyses by promoter, inspector and route.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT tb_from_date) FROM circ_trialbalance WHERE unit_code = ? "
                                   "AND tb_from_date >= '2025-08-01'"),
                    dem),
              16);
    for (const char* table : {"circ_promoter_bill_analysis", "circ_inspector_bill_analysis", "circ_route_bill_analysis",
                              "circ_vdlypromoter_bill_analysis", "circ_vdlyroute_bill_analysis"})
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(DISTINCT bill_period) FROM %1 WHERE unit_code = ? "
                                       "AND bill_sale_copies > 0").arg(QLatin1String(table)),
                        dem),
                  3)
            << table;
    // The balances stay about a month's bill: most agents pay what the month before left.
    const plat::Rows months = db().query(
        QStringLiteral("SELECT SUM(tb_debit_amount + tb_credit_amount) FROM circ_trialbalance WHERE unit_code = ? "
                       "AND tb_from_date IN ('2025-08-01', '2026-11-01') GROUP BY tb_from_date ORDER BY tb_from_date"),
        dem);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_LT(months[1].value(0).toDouble(), 1.5 * months[0].value(0).toDouble());
    // The bill analyses count the weeks' new, stopped and salaried agents.
    for (const char* table : {"circ_unit_bill_analysis", "circ_vdlyunit_bill_analysis"})
        for (const char* measure : {"bill_new_agents", "bill_inactive_agents", "bill_salary_agents"})
            EXPECT_GT(count(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE unit_code = ?")
                                .arg(QLatin1String(measure), QLatin1String(table)),
                            dem),
                      0)
                << table << " " << measure;
    // The character update ran after the money: the letters of dishonoured cheques and of
    // bonuses stand behind the users' own.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentmaster WHERE unit_code = ? "
                                   "AND agent_character LIKE BINARY '%C%'"),
                    dem),
              0);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM circ_agentmaster WHERE unit_code = ? "
                                   "AND agent_character REGEXP BINARY '^[LNH]?C?B[XYZ]*$'"),
                    dem),
              10);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT agent_character FROM circ_agentmaster WHERE unit_code = 'HQO' "
                                         "AND agent_serialno = 'HQO000001'")).toString(),
              QStringLiteral("N"))
        << "another unit's agent keeps its letters";
    // Receipts and journals after the month, up to yesterday.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt WHERE unit_code = ? AND rec_product_code = 'DLY' "
                                   "AND rec_date > '2026-11-30'"),
                    dem),
              10);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt WHERE unit_code = ? AND rec_date >= ?"),
                    {QStringLiteral("DEM"), plat::dbDate(QDate::currentDate())}),
              0);
    // Their days are finalised day by day up to the day before the last of them: the
    // receipt list (the journal list), and a new entry, open on the last day of receipts
    // (of journals), among its money.
    struct Kind {
        const char* type;
        const char* lastDay;
        std::function<QDate()> nextOpen;
    };
    const mdlSotrava::ClosingScope daily{QStringLiteral("DEM"), QStringLiteral("DLY")};
    const Kind kinds[] = {
        {"RCPT", "SELECT MAX(rec_date) FROM circ_receipt WHERE unit_code = 'DEM' AND rec_product_code = 'DLY'",
         [&] { return receipts::NextReceiptDay(QStringLiteral("DEM"), QStringLiteral("DLY"), db()); }},
        {"JOUR", "SELECT MAX(je_date) FROM circ_journalentry WHERE unit_code = 'DEM' AND je_product_code = 'DLY'",
         [&] { return mdlSotrava::NextOpenDay(db(), daily, mdlSotrava::kClosedJournals, 1); }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.type);
        const QDate lastMoney = plat::parseDbDate(db().scalar(QString::fromLatin1(k.lastDay)).toString());
        ASSERT_GT(lastMoney, QDate(2026, 12, 1));
        EXPECT_EQ(k.nextOpen(), lastMoney);
        EXPECT_EQ(mdlSotrava::LastClosedDay(db(), daily, QString::fromLatin1(k.type)), lastMoney.addDays(-1));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize WHERE unit_code = 'DEM' AND product_code = 'DLY' "
                                       "AND entry_type = ? AND entry_date BETWEEN '2026-12-01' AND ?"),
                        {QString::fromLatin1(k.type), plat::dbDate(lastMoney)}),
                  int(QDate(2026, 12, 1).daysTo(lastMoney)))
            << "a row a day";
    }
    // Prompt-payment bonuses, and Onam bonus candidates in the year 2025-26.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry WHERE unit_code = ? AND je_bonus_per <> 0"), dem),
              10);
    common::ReportScope scope;
    scope.unitCode = QStringLiteral("DEM");
    scope.productCode = QStringLiteral("DLY");
    scope.schemeCode = QStringLiteral("CMB00004");
    plat::SheetModel sheet;
    common::QuietProgress progress;
    reports::AnnualBonusReport onam;
    const int last = onam.run(db(), {scope, {}, QStringLiteral("0.00"), {2025}}, sheet, progress);
    EXPECT_GE(last - 7, 3) << "at least three agents earn the Onam bonus";
    (void)billed;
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
