#pragma once
// What the agent screens' tests share: the masters an agent is typed from (products,
// schemes, field staff, sub-areas, routes, vehicles, dropping points, agent types), the
// unit's agent series, a login as user 7 in "HQO" with the daily's sale scheme, and the
// way a user fills the agent master (picks taken as the pickers give them).
#include <QDate>
#include <memory>

#include "agents/frmAgentMaster.h"
#include "common/context.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/test_env.h"

namespace agenttest {

/// One product-and-scheme line as a user types it into the detail boxes.
struct Line {
    QString code;
    QString product = QStringLiteral("DLY");
    QString scheme = QStringLiteral("CMB00004");
    QString copies = QStringLiteral("25");
    QString promoter = QStringLiteral("P01");  ///< P01 (inspector I01) or P02 (inspector I02)
};

class AgentScreenTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("HQO");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentSchemeCode = QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUserType = false;
        auto run = [this](const char* sql) { db().execRaw(QString::fromLatin1(sql)); };
        run("INSERT INTO productmaster (product_code, product_name) VALUES ('DLY', 'Daily'), ('WKLY', 'Weekly'), "
            "('VSP', 'Vesper')");
        run("INSERT INTO schemecombination (comb_code, comb_product_code, comb_scheme_code, comb_combination) VALUES "
            "('CMB00004', 'DLY', 'SALE', 'Daily Sale'), ('CMB00005', 'DLY', 'FREE', 'Daily Free'), "
            "('CMB00008', 'WKLY', 'SALE', 'Weekly Sale'), ('CMB00001', 'VSP', 'SALE', 'Vesper Sale')");
        run("INSERT INTO fieldinspector (unit_code, ins_code, ins_name, ins_product_code) VALUES "
            "('HQO', 'I01', 'Ishaq', 'DLY'), ('HQO', 'I02', 'Indu', 'DLY')");
        run("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, promoter_ins_code, "
            "promoter_product_code) VALUES ('HQO', 'P01', 'Prem', 'I01', 'DLY'), ('HQO', 'P02', 'Priya', 'I02', 'DLY')");
        run("INSERT INTO area_master (unit_code, area_code, area_name) VALUES ('HQO', 'SA1', 'Town')");
        run("INSERT INTO circ_edition (edition_code, edition_name, edition_product_code, edition_master_edition) "
            "VALUES ('R01', 'North Route', 'DLY', 'HQO')");
        run("INSERT INTO circ_vehiclemaster (unit_code, vehicle_code, vehicle_name, vehicle_product_code) VALUES "
            "('HQO', 'V01', 'Van One', 'DLY')");
        run("INSERT INTO circ_droppingpoint (unit_code, drop_code, drop_name, drop_vehicle, drop_priority) VALUES "
            "('HQO', 'D01', 'Bus Stand', 'V01', 1)");
        run("INSERT INTO agenttypemaster (type_code, type_name) VALUES ('1', 'Retail'), ('2', 'Wholesale')");
        setSeries(QStringLiteral("HQOAG000001"));
    }

    void setSeries(const QString& next) const
    {
        testenv::fixtureDb().exec(QStringLiteral("REPLACE INTO numbersetup (no_id, no_value) VALUES ('AGENT_HQO', ?)"), {next});
    }
    QString series() const
    {
        return db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'AGENT_HQO'")).toString();
    }
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1")) const
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    /// One column of the detail row of a serial number and scheme, as text.
    QString detail(const QString& serial, const QString& scheme, const QString& column) const
    {
        const plat::Rows r = db().query(QStringLiteral("SELECT %1 FROM circ_agentdetails WHERE unit_code = 'HQO' "
                                                       "AND agent_serialno = ? AND agent_scheme_code = ?")
                                            .arg(column),
                                        {serial, scheme});
        return r.empty() ? QStringLiteral("<no row>") : r[0].text(0);
    }

    /// The agent master's boxes of a new agent that passes every check.
    static void fillAgent(frmAgentMaster& s, const QString& name = QStringLiteral("Anil Kumar"))
    {
        s.CbAgentType->setCurrentIndex(1);
        s.TxAgentName->setText(name);
        s.TxAddress1->setText(QStringLiteral("Market Road"));
        s.TxLocation->setText(QStringLiteral("Kannur"));
        s.DtDOB->setDate(QDate(1980, 1, 15));
        s.DtDOJ->setDate(QDate(2024, 4, 1));
    }

    /// Types a line into the detail boxes as a user does, the codes taken from their
    /// pickers, and presses "Add To List".
    static void addLine(frmAgentMaster& s, const Line& l)
    {
        static const QHash<QString, QString> products{{"DLY", "Daily"}, {"WKLY", "Weekly"}, {"VSP", "Vesper"}};
        static const QHash<QString, QString> schemes{{"CMB00004", "Daily Sale"}, {"CMB00005", "Daily Free"},
                                                     {"CMB00008", "Weekly Sale"}, {"CMB00001", "Vesper Sale"}};
        static const QHash<QString, QStringList> promoters{{"P01", {"P01", "Prem", "I01"}},
                                                           {"P02", {"P02", "Priya", "I02"}}};
        s.Product->take(PickedRow{{l.product, products.value(l.product, l.product)}});
        s.Scheme->take(PickedRow{{l.scheme, schemes.value(l.scheme, l.scheme)}});
        s.Promoter->take(PickedRow{promoters.value(l.promoter)});
        s.SubArea->take(PickedRow{{QStringLiteral("SA1"), QStringLiteral("Town")}});
        s.Edition->take(PickedRow{{QStringLiteral("R01"), QStringLiteral("North Route")}});
        s.Vehicle->take(PickedRow{{QStringLiteral("V01"), QStringLiteral("Van One")}});
        s.DroppingPoint->take(PickedRow{{QStringLiteral("D01"), QStringLiteral("Bus Stand")}});
        s.TxAgentCode->setText(l.code);
        s.TxCurrentCopy->setText(l.copies);
        s.AppendLine();
    }

    /// A new agent master screen (the shared connection unless given), opened as the
    /// list opens it.
    static std::unique_ptr<frmAgentMaster> screen()
    {
        auto s = std::make_unique<frmAgentMaster>();
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        return s;
    }
};

} // namespace agenttest
