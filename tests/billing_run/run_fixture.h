#pragma once
// What the daily bill run's tests share: a unit's masters and series, agents with their
// commission terms, rows of amendments, receipts and journals put straight into the
// tables, the run through the Generate Bill driver, and a second database on the test
// server for the reference run.
#include <QVariant>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "tests/support/reference/daily_bill.h"
#include "billing/daily_run.h"
#include "billing/generation.h"
#include "billing/period.h"
#include "platform/paths.h"
#include "platform/schema.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

/// Texts and lists of texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{\n";
    for (const QString& s : l) *os << "  \"" << s.toStdString() << "\"\n";
    *os << "}";
}

namespace runtest {

inline const QString U = QStringLiteral("U1");
inline const QString DLY = QStringLiteral("DLY");

/// Inserts one row on a connection.
inline void put(const plat::Db& db, const QString& table, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    plat::ColumnValues v;
    for (const auto& [column, value] : values) v.add(QString::fromLatin1(column), value);
    db.insert(table, v);
}
inline void put(const QString& table, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    put(plat::Db::shared(), table, values);
}

/// Day `d` of January 2026 (1 January is a Thursday; other numbers run into the months around).
inline QDate jan(int d) { return QDate(2026, 1, 1).addDays(d - 1); }
inline QString day(int d) { return plat::dbDate(jan(d)); }

/// The run's parameters for unit U1 from `from` to `to` (all agents unless `agent`).
inline billing::GenerationParams params(const QDate& from, const QDate& to, const QString& agent = {},
                                        const QString& unit = U)
{
    billing::GenerationParams p;
    p.unitCode = unit;
    p.productCode = DLY;
    p.schemeCode = billing::kDailySale;
    p.userId = 7;
    p.from = from;
    p.to = to;
    p.periodText = billing::PeriodText(from, to);
    p.agentCode = agent;
    p.outstandingScheme = p.schemeCode;
    p.startedAt = QDateTime(to.addDays(2), QTime(10, 11, 12));
    return p;
}

/// Runs the bill step of the Generate Bill driver with `run` as the daily's bill run.
template <class Run>
common::BatchOutcome runBill(const plat::Db& db, const billing::GenerationParams& p, Run run,
                             common::BatchProgress* progress = nullptr)
{
    billing::PhaseRegistry registry;
    registry.add(billing::proc::GenerateDailyBills, run);
    common::BatchProgress own;
    return common::RunBatch(db, billing::PlanGeneration(p, {billing::Step::Bill}, true, registry),
                            progress ? *progress : own);
}

/// The unit's series, rates and Sunday rate (rates as text; an empty text: none).
inline void unitMasters(const QString& dailyRate = QStringLiteral("3.50"),
                        const QString& sundayRate = QStringLiteral("5.00"),
                        const QString& weeklyRate = QStringLiteral("8.00"),
                        const QString& calendarRate = QStringLiteral("20.00"))
{
    put(QStringLiteral("numbersetup"), {{"no_id", QStringLiteral("DBILL_U1")}, {"no_value", QStringLiteral("U1DB0001")}});
    put(QStringLiteral("numbersetup"), {{"no_id", QStringLiteral("BTRANS_U1")}, {"no_value", QStringLiteral("U1DL0001")}});
    put(QStringLiteral("numbersetup"), {{"no_id", QStringLiteral("DJOUR_U1")}, {"no_value", QStringLiteral("U1DJ0001")}});
    auto rate = [](const char* comb, const char* product, const QString& value) {
        if (value.isEmpty()) return;
        put(QStringLiteral("schemecombination"), {{"comb_code", QString::fromLatin1(comb)},
                                                  {"comb_product_code", QString::fromLatin1(product)},
                                                  {"comb_rate", value}});
    };
    rate("CMB00004", "DLY", dailyRate);
    rate("CMB00008", "WKLY", weeklyRate);
    rate("CMB00017", "CLNDR", calendarRate);
    if (!sundayRate.isEmpty())
        put(testenv::fixtureDb(), QStringLiteral("settings"), {{"set_key", QStringLiteral("SUNDAYDAILY")}, {"set_val", sundayRate}});
}

/// An agent's commission terms.
struct Terms {
    int chPer = 0;
    int salary = 0;
    int margin = 0;
    QString commission = QStringLiteral("0");
    QString deposit = QStringLiteral("0");
    int billBonus = 1;  ///< most cases leave the bonus out
};

/// An agent of U1 (serial "S-" + code) with its daily sale row.
inline void agent(const QString& code, int copies, const Terms& t = {})
{
    const QString serial = QStringLiteral("S-") + code;
    put(QStringLiteral("circ_agentmaster"), {{"unit_code", U}, {"agent_serialno", serial}, {"agent_name", code}});
    put(QStringLiteral("circ_agentdetails"),
        {{"unit_code", U}, {"agent_serialno", serial}, {"agent_code", code}, {"agent_product_code", DLY},
         {"agent_scheme_code", billing::kDailySale}, {"agent_current_copy", copies}, {"agent_ch_per", t.chPer},
         {"agent_salary", t.salary}, {"agent_margin", t.margin}, {"agent_commission", t.commission},
         {"agent_sec_deposit", t.deposit}, {"agent_bill_bonus", t.billBonus}});
}
/// Another row of the agent (billable free, scheme copies, weekly, calendar).
inline void schemeRow(const QString& code, const QString& product, const QString& scheme, int copies,
                      const QString& commission = QStringLiteral("0"), const QString& deposit = QStringLiteral("0"))
{
    put(QStringLiteral("circ_agentdetails"),
        {{"unit_code", U}, {"agent_serialno", QStringLiteral("S-") + code}, {"agent_code", code},
         {"agent_product_code", product}, {"agent_scheme_code", scheme}, {"agent_current_copy", copies},
         {"agent_commission", commission}, {"agent_sec_deposit", deposit}});
}
inline void amendment(const QString& code, const QString& scheme, const QDate& date, int plus, int minus,
                      const QString& product = DLY)
{
    static int n = 0;
    put(QStringLiteral("amendment"),
        {{"unit_code", U}, {"amendment_code", QStringLiteral("AM%1").arg(++n)}, {"amendment_product_code", product},
         {"amendment_agent_code", code}, {"amendment_agent_serialno", QStringLiteral("S-") + code},
         {"amendment_scheme_code", scheme}, {"amendment_date", plat::dbDate(date)}, {"amendment_plus", plus},
         {"amendment_minus", minus}});
}
/// A receipt of the agent; `total` "" for none (null).
inline void receipt(const QString& no, const QString& code, const QDate& date, const QString& total,
                    const QString& product = DLY, int security = 0, int cancelled = 0,
                    const QString& serial = {}, const QVariant& chqNo = {}, const QString& xRecNo = {})
{
    put(QStringLiteral("circ_receipt"),
        {{"unit_code", U}, {"rec_no", no}, {"rec_product_code", product}, {"rec_date", plat::dbDate(date)},
         {"rec_agent_code", code}, {"rec_agent_serialno", serial.isEmpty() ? QStringLiteral("S-") + code : serial},
         {"rec_pay_type", 1}, {"rec_sales_security", security}, {"rec_chq_no", chqNo},
         {"rec_total", total.isEmpty() ? QVariant() : QVariant(total)}, {"rec_cancel_flag", cancelled},
         {"x_rec_no", xRecNo.isEmpty() ? QStringLiteral("") : xRecNo}});
}
/// A journal of the agent.
inline void journal(const QString& code, const QString& agentCode, const QDate& date, const QString& head,
                    const QString& debit, const QString& credit, const QString& product = DLY, int cancelled = 0)
{
    put(QStringLiteral("circ_journalentry"),
        {{"unit_code", U}, {"je_code", code}, {"je_product_code", product}, {"je_date", plat::dbDate(date)},
         {"je_agent_code", agentCode}, {"je_agent_serialno", QStringLiteral("S-") + agentCode},
         {"je_journal_code", head}, {"je_voucher_no", QStringLiteral("V-") + code}, {"je_debit_amt", debit},
         {"je_credit_amt", credit}, {"je_cancel_flag", cancelled}});
}

/// A second database on the test server, built from the schema, for the reference run.
inline plat::Db referenceDatabase()
{
    static const QString name = testenv::databaseName() + QStringLiteral("_ref");
    static bool made = false;
    if (!made) {
        plat::Db admin = plat::Db::open(QStringLiteral("ref-admin"), testenv::serverParams());
        admin.execRaw(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
        admin.execRaw(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(name));
        plat::Db::close(QStringLiteral("ref-admin"));
        plat::ConnectionParams p = testenv::serverParams();
        p.database = name;
        plat::applySchema(plat::Db::open(QStringLiteral("reference"), p), plat::schemaFolder());
        made = true;
    }
    return plat::Db(QStringLiteral("reference"));
}

/// Empties every table of a database.
inline void emptyTables(const plat::Db& db)
{
    for (const QString& t : testenv::tables()) db.execRaw(QStringLiteral("DELETE FROM `%1`").arg(t));
}

/// Every row of every table of the database, one text per table ("" when equal ones are
/// wanted side by side): rows in the order of all their columns.
inline QStringList allRows(const plat::Db& db, const QString& table)
{
    const plat::Rows rows = db.query(QStringLiteral("SELECT * FROM `%1`").arg(table));
    QStringList out;
    for (const plat::Row& r : rows) {
        QStringList cells;
        for (int c = 0; c < r.size(); ++c) cells << (r.isNull(c) ? QStringLiteral("<null>") : r.value(c).toString());
        out << cells.join(u'|');
    }
    out.sort();
    return out;
}

} // namespace runtest
