#pragma once
// A small unit for the despatch slips: routes, vehicles and dropping points of the
// daily, the weekly, the Vesper paper and the second daily, and agents that meet each
// of the generators' rules (bonus copies, languages, use flags, disabled agents,
// dropping points of another product, routes of another unit).
//
//   daily   vehicle VH1 "Van One": P2 "Junction" (priority 1, route R2), P1 "Market" (2, R1)
//           vehicle VH2 "Van Two": P3 "Ferry" (1, R1)
//           PW: a dropping point of the weekly alone (VH1, route W1)
//   Vesper  vehicle VHV "Vesper Van": PV1 (route V1)
#include <QString>
#include <QStringList>

#include "circulation/slips.h"
#include "common/context.h"
#include "platform/db.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/login.h"
#include "tests/support/test_env.h"

namespace sliptest {

using testenv::TestAgent;
using testenv::TestAgentLine;

inline QString S(const char* s) { return QString::fromUtf8(s); }

class SlipTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        testenv::workAs(S("HQO"), S("DLY"), S("7"));
        mdlSotrava::ctx().CurrentUserType = false;
        const plat::Db d = db();
        d.exec(S("INSERT INTO productmaster (product_code, product_name) VALUES ('DLY', 'Daily'), ('VSP', 'Vesper'), "
                 "('VDLY', 'Second Daily'), ('WKLY', 'Weekly'), ('CLNDR', 'Calendar')"));
        d.exec(S("INSERT INTO circ_edition (edition_code, edition_name, edition_master_edition, edition_product_code) "
                 "VALUES ('R1', 'North', 'HQO', 'DLY'), ('R2', 'South', 'HQO', 'DLY'), ('R3', 'North', 'HQO', 'DLY'), "
                 "('RZ', 'Far', 'ZET', 'DLY'), ('W1', 'Weekly Run', 'HQO', 'WKLY'), "
                 "('V1', 'Vesper Run', 'HQO', 'VSP'), ('V2', 'Vesper Two', 'HQO', 'VSP'), "
                 "('D1', 'Evening Run', 'HQO', 'VDLY')"));
        d.exec(S("INSERT INTO circ_vehiclemaster (unit_code, vehicle_code, vehicle_name, vehicle_product_code) VALUES "
                 "('HQO', 'VH1', 'Van One', 'DLY'), ('HQO', 'VH2', 'Van Two', 'DLY'), "
                 "('HQO', 'VHV', 'Vesper Van', 'VSP'), ('HQO', 'VHD', 'Evening Van', 'VDLY')"));
        d.exec(S("INSERT INTO circ_droppingpoint (unit_code, drop_code, drop_name, drop_vehicle, drop_route, "
                 "drop_product_code, drop_mal_drop_point, drop_priority) VALUES "
                 "('HQO', 'P1', 'Market', 'VH1', 'R1', 'DLY', 'ചന്ത', 2), "
                 "('HQO', 'P2', 'Junction', 'VH1', 'R2', 'DLY', 'കവല', 1), "
                 "('HQO', 'P3', 'Ferry', 'VH2', 'R1', 'DLY', 'കടവ്', 1), "
                 "('HQO', 'PW', 'Weekly Only', 'VH1', 'W1', 'WKLY', 'ആഴ്ച', 3), "
                 "('HQO', 'PV1', 'Vesper Point', 'VHV', 'V1', 'VSP', 'വെസ്പർ', 1), "
                 "('HQO', 'PV2', 'Vesper Two', 'VHV', 'V2', 'VSP', 'രണ്ട്', 0), "
                 "('HQO', 'PD1', 'Evening Point', 'VHD', 'D1', 'VDLY', 'സന്ധ്യ', 1)"));

        // The daily and the weekly.
        agent(S("S1"), S("Anil"), S("Kannur"), 0,
              {line(S("A1"), S("DLY"), S("CMB00004"), 30, S("P1"), S("R1")),
               line(S("A1"), S("DLY"), S("CMB00005"), 26, S("P1"), S("R1")),  // free copies
               line(S("W1"), S("WKLY"), S("CMB00008"), 7, S("P1"), S("W1"))});
        agent(S("S2"), S("Ravi"), S("Kottayam"), 1,
              {line(S("A2"), S("DLY"), S("CMB00004"), 24, S("P2"), S("R2")),
               line(S("W2"), S("WKLY"), S("CMB00008"), 3, S("PW"), S("W1"))});
        agent(S("S3"), S("Mini"), S("Thrissur"), 1,
              {line(S("A3"), S("DLY"), S("CMB00004"), 120, S("P1"), S("R1")).set(S("agent_bonus"), 1)});
        agent(S("S4"), S("Off"), S("X"), 0,
              {line(S("A4"), S("DLY"), S("CMB00004"), 40, S("P1"), S("R1")).set(S("agent_disabled"), 1)});
        agent(S("S5"), S("NoSlip"), S("X"), 0,
              {line(S("A5"), S("DLY"), S("CMB00004"), 40, S("P1"), S("R1")).set(S("agent_slip"), 1)});
        agent(S("S6"), S("Flagged"), S("Aluva"), 0,
              {line(S("A6"), S("DLY"), S("CMB00004"), 10, S("P2"), S("R2")).set(S("agent_use_flag"), 1)});
        agent(S("S7"), S("Elsewhere"), S("X"), 0, {line(S("A7"), S("DLY"), S("CMB00004"), 10, S("P1"), S("RZ"))});
        agent(S("S8"), S("Empty"), S("X"), 0, {line(S("A8"), S("DLY"), S("CMB00004"), 0, S("P1"), S("R1"))});
        agent(S("S9"), S("Babu"), S("Vypin"), 0, {line(S("A9"), S("DLY"), S("CMB00004"), 5, S("P3"), S("R1"))});
        agent(S("S10"), S("Weekly Point"), S("X"), 0,
              {line(S("A10"), S("DLY"), S("CMB00004"), 5, S("PW"), S("R1"))});
        // The Vesper paper and the second daily.
        agent(S("S11"), S("Vinu"), S("X"), 0,
              {line(S("V1"), S("VSP"), S("CMB00001"), 51, S("PV1"), S("V1")).set(S("agent_mal_dropping_point"), S("വെസ്പർ"))});
        agent(S("S12"), S("Vasu"), S("X"), 0,
              {line(S("V2"), S("VSP"), S("CMB00001"), 50, S("PV2"), S("V2")).set(S("agent_mal_dropping_point"), S("രണ്ട്"))});
        agent(S("S21"), S("Deepa"), S("X"), 0,
              {line(S("E1"), S("VDLY"), S("CMB00026"), 51, S("PD1"), S("D1")).set(S("agent_mal_dropping_point"), S("സന്ധ്യ"))});
    }

    static TestAgentLine line(const QString& code, const QString& product, const QString& scheme, int copies,
                              const QString& drop, const QString& route)
    {
        TestAgentLine l{code, product, scheme, copies};
        l.set(S("agent_dropping_point"), drop).set(S("agent_route"), route);
        return l;
    }

    // An agent whose Malayalam name and place are its English ones marked "m:".
    void agent(const QString& serial, const QString& name, const QString& place, int malayalam,
               std::vector<TestAgentLine> lines)
    {
        TestAgent a{S("HQO"), serial, name, place, std::move(lines)};
        a.set(S("agent_use_malayalam"), malayalam)
            .set(S("agent_mal_name"), S("m:") + name)
            .set(S("agent_mal_loc"), S("m:") + place);
        testenv::insertAgent(db(), a);
    }

    static circulation::SlipParams params(const QString& product, int maxCopies = 50, int margin = 5)
    {
        return {S("HQO"), product, 7, mdlSotrava::ctx().CurrentUserType, maxCopies, margin,
                QDateTime(QDate(2025, 12, 17), QTime(9, 30, 5))};
    }

    // Rebuilds a product's slips as "Generate Slip" does, without a window.
    common::BatchOutcome generate(const QString& product, int maxCopies = 50, int margin = 5)
    {
        auto work = std::make_shared<circulation::SlipGeneration>();
        common::BatchProgress progress;
        return common::RunBatch(db(), circulation::SlipPlan(params(product, maxCopies, margin), work), progress);
    }

    // The slips of a product as "slno|code|name|place|drop|route|copies|total|n|m|drop code|mal".
    QStringList slips(const QString& product) const
    {
        QStringList out;
        for (const plat::Row& r : db().query(
                 S("SELECT slno, agent_code, agent_name, agent_loc, agent_dropping_point, agent_route, "
                   "agent_current_copies, agent_max_copies, agent_current_bundles, agent_max_bundles, "
                   "agent_drop_code, agent_mal_slip FROM circ_slip WHERE unit_code = 'HQO' AND product_code = ? "
                   "ORDER BY slno"),
                 {product})) {
            QStringList f;
            for (int i = 0; i < r.size(); ++i) f << r.text(i);
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace sliptest
