#pragma once
// Stand-ins for the procedures the Generate Bill steps run, for the driver's tests: a
// bill run that writes real bill headers and lines under numbers of the unit's bill
// series, and a recorder that notes each procedure as it runs.
#include <QStringList>
#include <functional>
#include <memory>

#include "billing/generation.h"
#include "common/numbers.h"
#include "platform/text.h"
#include "tests/billing_driver/billing_fixture.h"

namespace billtest {

/// Agents of the unit for the daily's sale scheme, with the unit's bill series.
inline void dailyAgents(const QString& unit, const QStringList& codes)
{
    int n = 0;
    for (const QString& code : codes) {
        const QString serial = unit + QStringLiteral("-") + QString::number(++n);
        put(QStringLiteral("circ_agentmaster"),
            {{"unit_code", unit}, {"agent_serialno", serial}, {"agent_name", QStringLiteral("Agent ") + code}});
        put(QStringLiteral("circ_agentdetails"),
            {{"unit_code", unit}, {"agent_serialno", serial}, {"agent_code", code},
             {"agent_product_code", QStringLiteral("DLY")}, {"agent_scheme_code", QStringLiteral("CMB00004")}});
    }
    put(QStringLiteral("numbersetup"),
        {{"no_id", QStringLiteral("DBILL_") + unit}, {"no_value", QStringLiteral("B0001")}});
}

/// A bill run: for every agent of the unit, product and scheme (or the one agent) a bill
/// header dated the period's last day with one line, numbered from "DBILL_" + unit
/// (the series locked first); for one agent its bill of the period is replaced under
/// its old number.
struct ProbeBillRun {
    /// Called after each agent's bill is written (agents done so far).
    std::function<void(int)> afterAgent;
    /// Refuses with this text after writing every bill.
    QString refuseWith;

    void operator()(const plat::Db& db, const billing::GenerationParams& p, common::BatchProgress& progress) const
    {
        QString sql = QStringLiteral("SELECT agent_code, agent_serialno FROM circ_agentdetails WHERE unit_code = ? "
                                     "AND agent_product_code = ? AND agent_scheme_code = ?");
        QVariantList binds{p.unitCode, p.productCode, p.schemeCode};
        if (!p.allAgents()) {
            sql += QStringLiteral(" AND agent_code = ?");
            binds << p.agentCode;
        }
        const plat::Rows agents = db.query(sql + QStringLiteral(" ORDER BY agent_code"), binds);
        if (agents.empty()) throw common::BatchRefusal(billing::kNoRecordsFound);
        progress.start(agents.size());
        mdlSotrava::NumberDraw draw(db, QStringLiteral("DBILL_") + p.unitCode);
        int done = 0;
        for (const plat::Row& a : agents) {
            const QString code = a.text(0);
            progress.caption(QStringLiteral("Generate Bill [") + code + QStringLiteral("]"));
            QString billNo = db.scalar(QStringLiteral("SELECT bill_no FROM circ_dlybill WHERE unit_code = ? AND "
                                                      "bill_agent_code = ? AND bill_date = ?"),
                                       {p.unitCode, code, plat::dbDate(p.to)})
                                 .toString();
            if (billNo.isEmpty()) {
                billNo = draw.take();
            } else {
                db.exec(QStringLiteral("DELETE FROM circ_dlybilldetails WHERE unit_code = ? AND bill_no = ?"),
                        {p.unitCode, billNo});
                db.exec(QStringLiteral("DELETE FROM circ_dlybill WHERE unit_code = ? AND bill_no = ?"),
                        {p.unitCode, billNo});
            }
            put(db, QStringLiteral("circ_dlybill"),
                {{"unit_code", p.unitCode}, {"bill_no", billNo}, {"bill_date", plat::dbDate(p.to)},
                 {"bill_agent_serialno", a.text(1)}, {"bill_agent_code", code}, {"bill_product_code", p.productCode},
                 {"bill_scheme_code", p.schemeCode}, {"created_by", p.userId},
                 {"created_time", plat::timeText(p.startedAt.time())}});
            put(db, QStringLiteral("circ_dlybilldetails"),
                {{"unit_code", p.unitCode}, {"product_code", p.productCode}, {"bill_no", billNo},
                 {"bill_date", plat::dbDate(p.to)}, {"bill_ac_code", QStringLiteral("BILL")},
                 {"bill_agent_code", code}, {"bill_debit_amount", plat::Decimal(100)},
                 {"bill_trans_id", billNo + QStringLiteral("-1")}, {"bill_slno", ++done}});
            progress.step();
            if (afterAgent) afterAgent(done);
        }
        draw.writeBack();
        if (!refuseWith.isEmpty()) throw common::BatchRefusal(refuseWith);
    }
};

/// Notes each procedure as it runs (its name, or "name!" when it fails), going through
/// two items.
struct Recorder {
    std::shared_ptr<QStringList> log;
    QString name;
    bool fails = false;
    void operator()(const plat::Db& db, const billing::GenerationParams&, common::BatchProgress& progress) const
    {
        progress.start(2);
        progress.step();
        if (fails) {
            *log << name + QStringLiteral("!");
            db.exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
        }
        *log << name;
        progress.step();
    }
};

/// The parameters of a run over all agents of U1 for the daily's January 2026.
inline billing::GenerationParams januaryOfTheDaily()
{
    billing::GenerationParams p;
    p.unitCode = U1;
    p.productCode = QStringLiteral("DLY");
    p.schemeCode = QStringLiteral("CMB00004");
    p.userId = 7;
    p.from = jan(1);
    p.to = jan(31);
    p.periodText = QStringLiteral("01-Jan-2026 To 31-Jan-2026");
    p.outstandingScheme = p.schemeCode;
    p.startedAt = QDateTime(QDate(2026, 2, 2), QTime(10, 11, 12));
    return p;
}

} // namespace billtest
