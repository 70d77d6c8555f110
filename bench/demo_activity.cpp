// The demonstration unit's month of work (bench/demo_unit.h): what the screens would
// have written in it, numbered from the unit's own series, and its bills.
#include <QDateTime>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "agents/character_update.h"
#include "bench/demo_unit.h"
#include "billing/codes.h"
#include "billing/daily_run.h"
#include "billing/ledger_balances.h"
#include "billing/period.h"
#include "books/books.h"
#include "common/batch_run.h"
#include "common/calendar.h"
#include "common/finalize.h"
#include "common/numbers.h"
#include "insurance/enrolment.h"
#include "platform/text.h"

namespace bench {
namespace {

const QString kCalendarScheme = QStringLiteral("CMB00017");

struct DemoAgent {
    QString serial, code, name, promoter, inspector, subArea, route, vehicle, point;
};

QString money(QRandomGenerator& rng, int from, int to)
{
    const int paise = from * 100 + int(rng.bounded((to - from) * 100));
    return QStringLiteral("%1.%2").arg(paise / 100).arg(paise % 100, 2, 10, QLatin1Char('0'));
}

/// A rate where the database has none (0 or missing).
void rateWhereNone(const plat::Db& db, const QString& comb, const QString& rate)
{
    db.exec(QStringLiteral("UPDATE schemecombination SET comb_rate = ? WHERE comb_code = ? "
                           "AND (comb_rate IS NULL OR comb_rate = 0)"),
            {rate, comb});
}

const QStringList kMalayalamNames = {
    QStringLiteral("ജോസഫ്"),  QStringLiteral("മാത്യു"),   QStringLiteral("തോമസ്"),
    QStringLiteral("ജേക്കബ്"), QStringLiteral("ഫിലിപ്പ്"), QStringLiteral("ജോർജ്"),
};
const QStringList kMalayalamPlaces = {QStringLiteral("കോട്ടയം"), QStringLiteral("പാലാ"), QStringLiteral("ഏറ്റുമാനൂർ"),
                                      QStringLiteral("വൈക്കം"), QStringLiteral("ചങ്ങനാശ്ശേരി")};

/// The agents of the daily's sale scheme, in serial order.
std::vector<DemoAgent> dailyAgents(const plat::Db& db, const QString& unit)
{
    std::vector<DemoAgent> out;
    for (const plat::Row& r :
         db.query(QStringLiteral("SELECT d.agent_serialno, d.agent_code, m.agent_name, d.agent_promoter_code, "
                                 "d.agent_inspector_code, d.agent_area, d.agent_route, d.agent_vehicle_code, "
                                 "d.agent_dropping_point "
                                 "FROM circ_agentdetails d JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
                                 "WHERE d.unit_code = ? AND d.agent_product_code = 'DLY' AND d.agent_scheme_code = ? "
                                 "ORDER BY d.agent_serialno"),
                  {unit, billing::kDailySale}))
        out.push_back({r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.text(7),
                       r.text(8)});
    return out;
}

/// Amendments of one product, numbered from the unit's series of the product, as the
/// amendment screen numbers them.
class Amendments {
public:
    Amendments(const plat::Db& db, const QString& unit, const QString& product, const QString& seriesPrefix)
        : db_(db), unit_(unit), product_(product), codes_(db, seriesPrefix + unit)
    {
    }
    void add(const DemoAgent& a, const QString& scheme, const QDate& day, int previous, int plus, int minus)
    {
        rows_ << QVariantList{unit_,   codes_.take(), product_, a.code,           a.serial,
                              scheme,  plat::dbDate(day), previous, plus, minus, previous + plus - minus,
                              plat::dbDate(day), QStringLiteral("09:30:00")};
    }
    void write()
    {
        db_.insertRows(QStringLiteral("amendment"),
                       {QStringLiteral("unit_code"), QStringLiteral("amendment_code"),
                        QStringLiteral("amendment_product_code"), QStringLiteral("amendment_agent_code"),
                        QStringLiteral("amendment_agent_serialno"), QStringLiteral("amendment_scheme_code"),
                        QStringLiteral("amendment_date"), QStringLiteral("amendment_previous_copies"),
                        QStringLiteral("amendment_plus"), QStringLiteral("amendment_minus"),
                        QStringLiteral("amendment_total"), QStringLiteral("created_date"),
                        QStringLiteral("created_time")},
                       rows_);
        codes_.writeBack();
    }

private:
    plat::Db db_;
    QString unit_, product_;
    mdlSotrava::NumberDraw codes_;
    QList<QVariantList> rows_;
};

/// The daily's agents' terms, bill print, Malayalam names, and their weekly and calendar
/// rows, each with its opening amendment on the day before the month.
void agentsOfTheMonth(const plat::Db& db, const QString& unit, const std::vector<DemoAgent>& agents,
                      const QDate& opening, QRandomGenerator& rng)
{
    // Commission terms and a security contribution as agents have them.
    db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_commission = "
                           "ELT(1 + MOD(CAST(RIGHT(agent_serialno, 6) AS UNSIGNED), 3), 0.80, 0.75, 1.00), "
                           "agent_sec_deposit = ELT(1 + MOD(CAST(RIGHT(agent_serialno, 6) AS UNSIGNED), 4), 0, 5, 10, 5) "
                           "WHERE unit_code = ? AND agent_product_code = 'DLY'"),
            {unit});
    // Every fifth agent's name typed in Malayalam as well, for its slips and bills.
    for (size_t i = 0; i < agents.size(); i += 5)
        db.exec(QStringLiteral("UPDATE circ_agentmaster SET agent_use_malayalam = 1, agent_mal_name = ?, "
                               "agent_mal_loc = ? WHERE agent_serialno = ?"),
                {kMalayalamNames[int(i / 5) % kMalayalamNames.size()], kMalayalamPlaces[int(i / 5) % kMalayalamPlaces.size()],
                 agents[i].serial});

    // The weekly of one agent in three, the calendar of one in seven.
    QList<QVariantList> rows;
    Amendments weekly(db, unit, QStringLiteral("WKLY"), QStringLiteral("WAMD_"));
    Amendments calendar(db, unit, QStringLiteral("CLNDR"), QStringLiteral("CAMD_"));
    for (size_t i = 0; i < agents.size(); ++i) {
        const DemoAgent& a = agents[i];
        const QVariant vehicle = a.vehicle.isEmpty() ? QVariant() : QVariant(a.vehicle);
        if (i % 3 == 1) {
            const int copies = 1 + int(rng.bounded(20));
            rows << QVariantList{unit, a.serial, a.code, QStringLiteral("WKLY"), QStringLiteral("CMB00008"),
                                 copies, QStringLiteral("0.80"), a.promoter, a.inspector, a.subArea, a.route, vehicle, a.point};
            weekly.add(a, QStringLiteral("CMB00008"), opening, copies, 0, 0);
        }
        if (i % 7 == 2) {
            const int copies = 5 + int(rng.bounded(40));
            rows << QVariantList{unit, a.serial, a.code, QStringLiteral("CLNDR"), kCalendarScheme,
                                 copies, QStringLiteral("0.80"), a.promoter, a.inspector, a.subArea, a.route, vehicle, a.point};
            calendar.add(a, kCalendarScheme, opening, copies, 0, 0);
        }
    }
    weekly.write();
    calendar.write();
    db.insertRows(QStringLiteral("circ_agentdetails"),
                  {QStringLiteral("unit_code"), QStringLiteral("agent_serialno"), QStringLiteral("agent_code"),
                   QStringLiteral("agent_product_code"), QStringLiteral("agent_scheme_code"),
                   QStringLiteral("agent_current_copy"), QStringLiteral("agent_commission"),
                   QStringLiteral("agent_promoter_code"), QStringLiteral("agent_inspector_code"),
                   QStringLiteral("agent_area"), QStringLiteral("agent_route"),
                   QStringLiteral("agent_vehicle_code"), QStringLiteral("agent_dropping_point")},
                  rows);
    // The character letters users give agents on the agent master: L, N or H, to all but
    // one agent in ten (the character update adds its own letters after the bills).
    db.exec(QStringLiteral("UPDATE circ_agentmaster SET agent_character = "
                           "ELT(1 + MOD(CAST(RIGHT(agent_serialno, 6) AS UNSIGNED), 3), 'L', 'N', 'H') "
                           "WHERE unit_code = ? AND MOD(CAST(RIGHT(agent_serialno, 6) AS UNSIGNED), 10) <> 9"),
            {unit});
    // Bill print on for all but every tenth agent, on every row.
    db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_bill_print = "
                           "IF(MOD(CAST(RIGHT(agent_serialno, 6) AS UNSIGNED), 10) = 0, 0, 1) WHERE unit_code = ?"),
            {unit});
}

/// The balances carried into the month: the previous month's trial balance.
void openingBalances(const plat::Db& db, const QString& unit, const std::vector<DemoAgent>& agents,
                     const QDate& monthStart, QRandomGenerator& rng)
{
    const QDate before = monthStart.addDays(-1);
    QList<QVariantList> rows;
    for (const DemoAgent& a : agents) {
        if (rng.bounded(10) < 2) continue;
        const bool credit = rng.bounded(10) == 0;
        const QString amount = money(rng, 100, 3000);
        rows << QVariantList{unit, QStringLiteral("DLY"), a.serial, a.code, credit ? QStringLiteral("0") : amount,
                             credit ? QStringLiteral("-") + amount : QStringLiteral("0"),
                             plat::dbDate(QDate(before.year(), before.month(), 1)), plat::dbDate(before)};
    }
    db.insertRows(QStringLiteral("circ_trialbalance"),
                  {QStringLiteral("unit_code"), QStringLiteral("tb_product_code"), QStringLiteral("tb_agent_serialno"),
                   QStringLiteral("tb_agent_code"), QStringLiteral("tb_debit_amount"),
                   QStringLiteral("tb_credit_amount"), QStringLiteral("tb_from_date"), QStringLiteral("tb_to_date")},
                  rows);
}

struct Receipts {
    QList<QVariantList> rows;
    QStringList banks;
    /// Adds a receipt; true when it is paid by cheque or draft.
    bool add(const QString& unit, const QString& product, const QString& scheme,
             mdlSotrava::NumberDraw& series, const DemoAgent& a, const QDate& day, const QString& amount, int security,
             QRandomGenerator& rng)
    {
        // Three in five in cash, the others by cheque or draft.
        const int pay = rng.bounded(5) < 3 ? codes::kPayCash : codes::kPayCheque + int(rng.bounded(2));
        const bool cheque = pay != codes::kPayCash && !banks.isEmpty();
        rows << QVariantList{unit,
                             series.take(),
                             product,
                             scheme,
                             plat::dbDate(day),
                             a.code,
                             a.serial,
                             cheque ? pay : codes::kPayCash,
                             security,
                             cheque ? QVariant(banks[int(rng.bounded(banks.size()))]) : QVariant(),
                             cheque ? 0 : -1,
                             cheque ? QVariant(QStringLiteral("%1").arg(100000 + rng.bounded(900000))) : QVariant(),
                             cheque ? QVariant(plat::dbDate(day.addDays(-int(rng.bounded(5))))) : QVariant(),
                             amount,
                             1,
                             plat::dbDate(day),
                             QStringLiteral("10:%1:00").arg(rng.bounded(60), 2, 10, QLatin1Char('0'))};
        return cheque;
    }
    void write(const plat::Db& db) const
    {
        db.insertRows(QStringLiteral("circ_receipt"),
                      {QStringLiteral("unit_code"), QStringLiteral("rec_no"), QStringLiteral("rec_product_code"),
                       QStringLiteral("rec_scheme_code"), QStringLiteral("rec_date"), QStringLiteral("rec_agent_code"),
                       QStringLiteral("rec_agent_serialno"), QStringLiteral("rec_pay_type"),
                       QStringLiteral("rec_sales_security"), QStringLiteral("rec_bank_code"),
                       QStringLiteral("rec_chq_type"), QStringLiteral("rec_chq_no"), QStringLiteral("rec_chq_date"),
                       QStringLiteral("rec_total"), QStringLiteral("created_by"), QStringLiteral("created_date"),
                       QStringLiteral("created_time")},
                      rows);
    }
};

/// What an agent pays in a month against the balance the month before left it: most
/// the balance, some a part or a little more, some nothing; an agent taking part in the
/// Onam bonus pays, in the last month of its bonus year, nearly always its whole balance.
plat::Decimal paidAgainst(const plat::Decimal& balance, bool clearing, QRandomGenerator& rng)
{
    if (!(balance > plat::Decimal())) return {};
    const int roll = int(rng.bounded(100));
    const auto share = [&](int percent) { return (balance * plat::Decimal(percent) / plat::Decimal(100)).round(0); };
    if (clearing) return roll < 90 ? balance.round(0) + plat::Decimal(int(rng.bounded(50))) : share(60);
    if (roll < 70) return balance;
    if (roll < 85) return share(40 + int(rng.bounded(50)));
    if (roll < 93) return {};
    return balance.round(0) + plat::Decimal(10 * (1 + int(rng.bounded(20))));
}

/// A day of the month to pay on: nearly half by the 9th, the rest spread over it.
QDate payDay(const QDate& from, const QDate& to, QRandomGenerator& rng)
{
    const int roll = int(rng.bounded(100));
    const int last = int(from.daysTo(to));
    const int first = roll < 45 ? 0 : roll < 70 ? 9 : roll < 85 ? 17 : 24;
    const int end = roll < 45 ? 8 : roll < 70 ? 16 : roll < 85 ? 23 : last;
    const int a = std::min(first, last), b = std::min(end, last);
    return from.addDays(a + int(rng.bounded(b - a + 1)));
}

/// The daily's receipts and journals of a month, numbered from the unit's series.
void dailyMoney(const plat::Db& db, const QString& unit, const std::vector<DemoAgent>& agents,
                const billing::AgentAmounts& balances, const QSet<QString>& clearing, const QDate& from,
                const QDate& to, QRandomGenerator& rng)
{
    Receipts receipts;
    for (const plat::Row& r : db.query(QStringLiteral("SELECT bank_code FROM bankmaster ORDER BY bank_code")))
        receipts.banks << r.text(0);
    mdlSotrava::NumberDraw receiptNo(db, QStringLiteral("DCIR_") + unit);
    mdlSotrava::NumberDraw journalNo(db, QStringLiteral("DJOUR_") + unit);
    const int days = int(from.daysTo(to)) + 1;
    QList<QVariantList> journals;
    int voucher = db.scalar(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry WHERE unit_code = ?"), {unit}).toInt();
    auto journal = [&](const DemoAgent& a, const QDate& day, const char* head, const QString& amount, bool debit,
                       int affSec) {
        journals << QVariantList{unit,
                                 journalNo.take(),
                                 QStringLiteral("DLY"),
                                 plat::dbDate(day),
                                 a.code,
                                 a.serial,
                                 QString::fromLatin1(head),
                                 QStringLiteral("V%1").arg(++voucher, 5, 10, QLatin1Char('0')),
                                 debit ? amount : QStringLiteral("0"),
                                 debit ? QStringLiteral("0") : amount,
                                 affSec,
                                 1,
                                 plat::dbDate(day),
                                 QStringLiteral("11:00:00")};
    };
    for (const DemoAgent& a : agents) {
        const plat::Decimal paid = paidAgainst(balances.value(a.code), clearing.contains(a.code), rng);
        if (paid > plat::Decimal()) {
            // Now and then in two parts.
            const bool two = rng.bounded(10) < 3 && paid > plat::Decimal(200);
            const plat::Decimal first = two ? (paid / plat::Decimal(2)).round(0) : paid;
            for (const plat::Decimal& part : two ? QList<plat::Decimal>{first, paid - first} : QList<plat::Decimal>{paid}) {
                const QDate day = payDay(from, to, rng);
                const bool cheque = receipts.add(unit, QStringLiteral("DLY"), billing::kDailySale, receiptNo, a, day,
                                                 part.format(2), 0, rng);
                // A cheque now and then comes back: its dishonour journal charges it again.
                if (cheque && rng.bounded(12) == 0 && day < to)
                    journal(a, std::min(to, day.addDays(3 + int(rng.bounded(5)))), "JE00011", part.format(2), true, 0);
            }
        }
        if (rng.bounded(40) == 0)  // a security deposit
            receipts.add(unit, QStringLiteral("DLY"), billing::kDailySale, receiptNo, a,
                         from.addDays(int(rng.bounded(days))), QStringLiteral("500.00"), 1, rng);
        if (rng.bounded(15) == 0) {  // a transfer to or from the security deposit
            const bool toDeposit = rng.bounded(2) == 0;
            journal(a, from.addDays(int(rng.bounded(days))), toDeposit ? "JE00005" : "JE00004", money(rng, 50, 500),
                    toDeposit, 1);
        }
    }
    receipts.write(db);
    receiptNo.writeBack();
    db.insertRows(QStringLiteral("circ_journalentry"),
                  {QStringLiteral("unit_code"), QStringLiteral("je_code"), QStringLiteral("je_product_code"),
                   QStringLiteral("je_date"), QStringLiteral("je_agent_code"), QStringLiteral("je_agent_serialno"),
                   QStringLiteral("je_journal_code"), QStringLiteral("je_voucher_no"), QStringLiteral("je_debit_amt"),
                   QStringLiteral("je_credit_amt"), QStringLiteral("je_aff_sec"), QStringLiteral("created_by"),
                   QStringLiteral("created_date"), QStringLiteral("created_time")},
                  journals);
    journalNo.writeBack();
}

/// A weekly billed product (the Vesper paper, the second daily) taken by some of the
/// daily's agents: their rows, the opening amendment before the first week, and in each
/// week a few changes, returns and receipts; a few agents start the product in one of
/// the weeks and a few stop it, and one in ten is a salaried agent.
void weeklyProduct(const plat::Db& db, const QString& unit, const std::vector<DemoAgent>& agents,
                   const std::vector<DemoPeriod>& weeks, QRandomGenerator& rng)
{
    const QString product = weeks.front().product;
    const bool vesper = product == QLatin1String("VSP");
    const QString sale = vesper ? QStringLiteral("CMB00001") : QStringLiteral("CMB00026");
    Amendments amendments(db, unit, product, vesper ? QStringLiteral("AMEND_") : QStringLiteral("VDAMD_"));
    mdlSotrava::NumberDraw returnNo(db, (vesper ? QStringLiteral("VRET_") : QStringLiteral("VDRET_")) + unit);
    mdlSotrava::NumberDraw receiptNo(db, (vesper ? QStringLiteral("VCIR_") : QStringLiteral("VDRCT_")) + unit);
    const QString returnRate = vesper ? QStringLiteral("2") : QStringLiteral("2.55");
    QList<QVariantList> rows, returns;
    Receipts receipts;
    const QDate opening = weeks.front().from.addDays(-1);
    auto amend = [&](const DemoAgent& a, const QDate& day, int previous, int plus, int minus) {
        amendments.add(a, sale, day, previous, plus, minus);
    };
    // A week's returns and receipts of an agent.
    auto weekOfAgent = [&](const DemoAgent& a, const DemoPeriod& week) {
        if (rng.bounded(3) == 0) {
            const QDate day = week.from.addDays(int(rng.bounded(7)));
            const int back = 1 + int(rng.bounded(3));
            returns << QVariantList{unit,
                                    returnNo.take(),
                                    plat::dbDate(day),
                                    plat::dbDate(day.addDays(-1)),
                                    a.serial,
                                    a.code,
                                    product,
                                    sale,
                                    back,
                                    (plat::Decimal(back) * *plat::Decimal::parse(returnRate)).round(2).toDbValue(),
                                    1,
                                    plat::dbDate(day),
                                    QStringLiteral("12:00:00")};
        }
        if (rng.bounded(10) < 7)
            receipts.add(unit, product, sale, receiptNo, a, week.from.addDays(int(rng.bounded(7))),
                         money(rng, 100, 350), 0, rng);
    };
    const int weekCount = int(weeks.size());
    int k = -1;  // the agent's place among the product's agents
    for (size_t i = 0; i < agents.size(); ++i) {
        if (i % (vesper ? 2 : 3) != 0) continue;
        ++k;
        const DemoAgent& a = agents[i];
        // One agent in thirteen starts taking the product in one of the weeks (its first
        // copies that day, nothing before), another one in thirteen stops in one (its
        // copies amended to none that day, the row disabled, nothing after): two a week
        // in turn, thirteen apart, so that they fall to every promoter and route.
        const int joinWeek = k % 13 == 5 ? (k / 13 / 2) % weekCount : -1;
        const int stopWeek = k % 13 == 11 ? (k / 13 / 2 + 2) % weekCount : -1;
        const QDate joined = joinWeek < 0 ? QDate() : weeks[size_t(joinWeek)].from.addDays(1 + int(rng.bounded(5)));
        const QDate stopped = stopWeek < 0 ? QDate() : weeks[size_t(stopWeek)].from.addDays(1 + int(rng.bounded(5)));
        int copies = 2 + int(rng.bounded(vesper ? 30 : 20));
        if (joined.isValid()) amend(a, joined, 0, copies, 0);
        else amend(a, opening, copies, 0, 0);
        for (int w = 0; w < weekCount; ++w) {
            const DemoPeriod& week = weeks[size_t(w)];
            if (w <= joinWeek) continue;
            if (w == stopWeek) {
                amend(a, stopped, copies, 0, copies);
                copies = 0;
                break;
            }
            if (rng.bounded(5) == 0) {
                const int plus = int(rng.bounded(4)), minus = plus == 0 ? std::min(copies, 1 + int(rng.bounded(3))) : 0;
                amend(a, week.from.addDays(1 + int(rng.bounded(5))), copies, plus, minus);
                copies += plus - minus;
            }
            weekOfAgent(a, week);
        }
        rows << QVariantList{unit,       a.serial,    a.code,    product, sale,    copies, copies,
                             QStringLiteral("25"), 1, a.promoter, a.inspector, a.subArea, a.route,
                             a.vehicle.isEmpty() ? QVariant() : QVariant(a.vehicle), a.point, i % 10 == 0 ? 0 : 1,
                             joined.isValid() ? QVariant(plat::dbDate(joined)) : QVariant(), stopped.isValid() ? 1 : 0,
                             stopped.isValid() ? QVariant(plat::dbDate(stopped)) : QVariant(), k % 10 == 3 ? 1 : 0};
    }
    db.insertRows(QStringLiteral("circ_agentdetails"),
                  {QStringLiteral("unit_code"), QStringLiteral("agent_serialno"), QStringLiteral("agent_code"),
                   QStringLiteral("agent_product_code"), QStringLiteral("agent_scheme_code"),
                   QStringLiteral("agent_base_copy"), QStringLiteral("agent_current_copy"),
                   QStringLiteral("agent_commission"), QStringLiteral("agent_ch_per"),
                   QStringLiteral("agent_promoter_code"), QStringLiteral("agent_inspector_code"),
                   QStringLiteral("agent_area"), QStringLiteral("agent_route"),
                   QStringLiteral("agent_vehicle_code"), QStringLiteral("agent_dropping_point"),
                   QStringLiteral("agent_bill_print"), QStringLiteral("agent_doj"), QStringLiteral("agent_disabled"),
                   QStringLiteral("agent_status_date"), QStringLiteral("agent_salary")},
                  rows);
    // The others took the product since they joined the daily.
    db.exec(QStringLiteral("UPDATE circ_agentdetails w JOIN circ_agentdetails d ON d.unit_code = w.unit_code "
                           "AND d.agent_serialno = w.agent_serialno AND d.agent_product_code = 'DLY' "
                           "AND d.agent_scheme_code = ? SET w.agent_doj = d.agent_doj "
                           "WHERE w.unit_code = ? AND w.agent_product_code = ? AND w.agent_doj IS NULL"),
            {billing::kDailySale, unit, product});
    amendments.write();
    db.insertRows(QStringLiteral("circ_return"),
                  {QStringLiteral("unit_code"), QStringLiteral("return_code"), QStringLiteral("return_date"),
                   QStringLiteral("return_entry_date"), QStringLiteral("return_agent_serialno"),
                   QStringLiteral("return_agent_code"), QStringLiteral("return_product_code"),
                   QStringLiteral("return_scheme_code"), QStringLiteral("return_copies"),
                   QStringLiteral("return_amount"), QStringLiteral("created_by"), QStringLiteral("created_date"),
                   QStringLiteral("created_time")},
                  returns);
    receipts.write(db);
    for (mdlSotrava::NumberDraw* d : {&returnNo, &receiptNo}) d->writeBack();
}

/// A few readers' insurance enrolments through the agents, as the entry screen saves them.
void enrolments(const plat::Db& db, const QString& unit, const std::vector<DemoAgent>& agents, const QDate& from,
                const QDate& to, QRandomGenerator& rng)
{
    const QStringList subscribers = {QStringLiteral("Annamma Joseph"), QStringLiteral("Baby Mathew"),
                                     QStringLiteral("Chacko Thomas"),  QStringLiteral("Dency George"),
                                     QStringLiteral("Elias Kurian"),   QStringLiteral("Fathima Beevi"),
                                     QStringLiteral("Gopalan Nair"),   QStringLiteral("Hari Krishnan")};
    mdlSotrava::NumberDraw codes(db, QStringLiteral("INS_") + unit);
    const int days = int(from.daysTo(to)) + 1;
    for (int n = 0; n < int(subscribers.size()) && !agents.empty(); ++n) {
        const DemoAgent& a = agents[size_t(n * 7) % agents.size()];
        insurance::Enrolment e;
        e.date = from.addDays(int(rng.bounded(days)));
        e.fromDate = e.date.addDays(1);
        e.toDate = e.fromDate.addYears(1).addDays(-1);
        e.subName = subscribers[n];
        e.subAdd1 = QStringLiteral("House %1").arg(10 + n);
        e.subAdd2 = QStringLiteral("Market Road");
        e.subAdd3 = QStringLiteral("Kottayam");
        e.subPin = QStringLiteral("686001");
        e.memberNos = QString::number(1 + n % 3);
        e.income = QStringLiteral("60000");
        e.agentSerialNo = a.serial;
        e.agentCode = a.code;
        e.agentLocation = QStringLiteral("Kottayam");
        e.promoter = a.promoter;
        e.altPromoter = a.promoter;
        e.joinType = 1;
        e.isNew = n % 2 == 0;
        plat::Decimal total;
        for (int p = 0; p < 1 + n % 3; ++p) {
            insurance::Person person;
            person.name = p == 0 ? subscribers[n] : QStringLiteral("Member %1 of %2").arg(p + 1).arg(subscribers[n]);
            person.age = 20 + int(rng.bounded(45));
            person.gender = 1 + int(rng.bounded(2));
            person.nominee = QStringLiteral("Nominee %1").arg(n + 1);
            person.relation = p == 0 ? 0 : 3 + p;
            person.acc = plat::Decimal(100);
            person.roadAcc = plat::Decimal(50);
            if (p == 1) person.marriage = plat::Decimal(75);
            total += person.premiums();
            e.persons.push_back(person);
        }
        e.total = total.format(2);
        const QString code = codes.take();
        plat::ColumnValues header;
        header.add(QStringLiteral("unit_code"), unit);
        header.add(QStringLiteral("ins_code"), code);
        e.headerColumns(header);
        header.add(QStringLiteral("created_by"), 1);
        header.add(QStringLiteral("created_date"), plat::dbDate(e.date));
        db.insert(QStringLiteral("insurance"), header);
        for (plat::ColumnValues person : e.personColumns()) {
            person.add(QStringLiteral("unit_code"), unit);
            person.add(QStringLiteral("itrans_ins_code"), code);
            db.insert(QStringLiteral("insurancetrans"), person);
        }
    }
    codes.writeBack();
}

/// Who joined and who stopped: every agent of the daily joined years before the history
/// but one in forty, who joined in one of the five months before the month (its opening
/// amendments on its joining day), and another one in forty, who stopped in one of
/// them (disabled on that day, its copies amended to nothing then, and no change after).
void joinersAndStoppers(const plat::Db& db, const QString& unit, const std::vector<DemoAgent>& agents,
                        const QDate& historyStart, const QDate& monthStart, QRandomGenerator& rng)
{
    QList<QVariantList> joined;
    for (size_t i = 0; i < agents.size(); ++i)
        joined << QVariantList{agents[i].serial,
                               plat::dbDate(historyStart.addDays(-365 - int(rng.bounded(3000))))};
    db.execRaw(QStringLiteral("CREATE TEMPORARY TABLE tmp_demo_joined (agent_serialno VARCHAR(20) PRIMARY KEY, "
                              "doj DATE)"));
    db.insertRows(QStringLiteral("tmp_demo_joined"), {QStringLiteral("agent_serialno"), QStringLiteral("doj")}, joined);
    db.exec(QStringLiteral("UPDATE circ_agentdetails d JOIN tmp_demo_joined t ON t.agent_serialno = d.agent_serialno "
                           "SET d.agent_doj = t.doj WHERE d.unit_code = ?"),
            {unit});
    db.execRaw(QStringLiteral("DROP TEMPORARY TABLE tmp_demo_joined"));

    Amendments stops(db, unit, billing::kDaily, QStringLiteral("DAMD_"));
    for (size_t i = 0; i < agents.size(); ++i) {
        const DemoAgent& a = agents[i];
        const int k = int(i / 40);
        const QDate month = monthStart.addMonths(-1 - k % 5);
        const QDate day = month.addDays(int(rng.bounded(month.daysInMonth())));
        if (i % 40 == 7) {
            db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_doj = ? WHERE unit_code = ? AND agent_serialno = ?"),
                    {plat::dbDate(day), unit, a.serial});
            // No balance before it, and its copies from that day: the opening amendments move to it.
            db.exec(QStringLiteral("DELETE FROM circ_trialbalance WHERE unit_code = ? AND tb_agent_serialno = ?"),
                    {unit, a.serial});
            db.exec(QStringLiteral("UPDATE amendment SET amendment_date = ?, created_date = ?, "
                                   "amendment_plus = amendment_total, amendment_previous_copies = 0 "
                                   "WHERE unit_code = ? AND amendment_agent_serialno = ? AND amendment_date < ?"),
                    {plat::dbDate(day), plat::dbDate(day), unit, a.serial, plat::dbDate(monthStart)});
        } else if (i % 40 == 27) {
            const QVariantList row{unit, a.serial};
            db.exec(QStringLiteral("DELETE FROM amendment WHERE unit_code = ? AND amendment_agent_serialno = ? "
                                   "AND amendment_product_code = 'DLY' AND amendment_date >= ?"),
                    {unit, a.serial, plat::dbDate(day)});
            for (const plat::Row& r : db.query(QStringLiteral("SELECT d.agent_scheme_code, "
                                                              "(SELECT x.amendment_total FROM amendment x "
                                                              "WHERE x.unit_code = d.unit_code AND x.amendment_agent_serialno = d.agent_serialno "
                                                              "AND x.amendment_scheme_code = d.agent_scheme_code "
                                                              "ORDER BY x.amendment_date DESC, x.amendment_code DESC LIMIT 1) "
                                                              "FROM circ_agentdetails d WHERE d.unit_code = ? "
                                                              "AND d.agent_serialno = ? AND d.agent_product_code = 'DLY'"),
                                               row))
                stops.add(a, r.text(0), day, r.value(1).toInt(), 0, r.value(1).toInt());
            db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_disabled = 1, agent_status_date = ?, "
                                   "agent_current_copy = 0 WHERE unit_code = ? AND agent_serialno = ? "
                                   "AND agent_product_code = 'DLY'"),
                    {plat::dbDate(day), unit, a.serial});
        }
    }
    stops.write();
}

/// The billing periods' run through the Generate Bill driver, every step whose
/// procedures are built for the product ticked.
void runPeriod(const plat::Db& db, const QString& unit, const DemoPeriod& period)
{
    std::set<billing::Step> steps;
    for (const billing::StepDef& s : billing::Steps()) {
        const QStringList procedures = billing::ProceduresFor(s.step, period.product);
        if (!procedures.isEmpty() &&
            std::all_of(procedures.begin(), procedures.end(),
                        [](const QString& name) { return billing::PhaseRegistry::builtIn().contains(name); }))
            steps.insert(s.step);
    }
    const QString scheme = period.product == billing::kDaily ? billing::kDailySale
                           : period.product == QLatin1String("VSP") ? QStringLiteral("CMB00001")
                                                                     : QStringLiteral("CMB00026");
    billing::GenerationParams p;
    p.unitCode = unit;
    p.productCode = period.product;
    p.schemeCode = scheme;
    p.outstandingScheme = scheme;
    p.userId = 1;
    p.from = period.from;
    p.to = period.to;
    p.periodText = billing::PeriodText(p.from, p.to);
    p.startedAt = generationClockAfter(p.to);
    common::BatchProgress progress;
    const common::BatchOutcome out = common::RunBatch(db, billing::PlanGeneration(p, steps, true), progress);
    if (!out.succeeded())
        throw std::runtime_error("the bill of " + period.product.toStdString() + " " + p.periodText.toStdString() +
                                 " failed: " + out.endMessage().toStdString());
}

/// The month's dates of the prompt-payment bonus (the 10th, 18th and 25th), where the
/// database has none; the Bonus Date Master keeps one row a month for every unit.
void bonusDatesWhereNone(const plat::Db& db, const QDate& month)
{
    if (!db.query(QStringLiteral("SELECT 1 FROM circ_dlybonusdate WHERE bonus_month = ? AND bonus_year = ?"),
                  {month.month(), month.year()})
             .empty())
        return;
    db.exec(QStringLiteral("INSERT INTO circ_dlybonusdate (bonus_month, bonus_year, bonus_first_date, "
                           "bonus_second_date, bonus_third_date, created_by, created_date) VALUES (?, ?, ?, ?, ?, 1, ?)"),
            {month.month(), month.year(), plat::dbDate(month.addDays(9)), plat::dbDate(month.addDays(17)),
             plat::dbDate(month.addDays(24)), plat::dbDate(month)});
}

/// Tools > Update Bonus as of `today`, for the unit's agents alone: the letters of
/// dishonoured cheques and bonuses the update chooses, behind the letters users gave
/// each agent. The update rewrites every agent of the database; that rewrite is rolled
/// back, so that another unit's agents keep the letters they have.
void updateCharacters(const plat::Db& db, const QString& unit, const QDate& today)
{
    agents::CharacterUpdate update;
    {
        plat::Transaction onlyTheLists(db);  // never committed
        common::BatchProgress progress;
        update.run(db, {today}, progress);
    }
    QString systemLetters;
    for (const agents::CharacterList& l : update.lists) systemLetters += l.letter;
    plat::Transaction tx(db);
    for (const plat::Row& r : db.query(QStringLiteral("SELECT agent_serialno, agent_character FROM circ_agentmaster "
                                                      "WHERE unit_code = ?"),
                                       {unit})) {
        QString text;
        for (const QChar c : r.text(1))
            if (!systemLetters.contains(c)) text += c;
        for (const agents::CharacterList& l : update.lists)
            if (l.serials.contains(r.text(0))) text += l.letter;
        db.exec(QStringLiteral("UPDATE circ_agentmaster SET agent_character = ?, agent_char = ? "
                               "WHERE unit_code = ? AND agent_serialno = ?"),
                {text, text, unit, r.text(0)});
    }
    tx.commit();
}

} // namespace

std::vector<DemoPeriod> demoWeeks(const GeneratedUnit& unit, const QString& product)
{
    // The month's last four weeks, oldest first.
    std::vector<DemoPeriod> out;
    for (int w = 3; w >= 0; --w) out.push_back({product, unit.lastDay.addDays(-7 * w - 6), unit.lastDay.addDays(-7 * w)});
    return out;
}

void writeDemoActivity(const plat::Db& db, const GeneratedUnit& unit, const UnitSize& size)
{
    QRandomGenerator rng(size.seed + 17);
    const QString u = unit.unitCode;
    const std::vector<DemoAgent> agents = dailyAgents(db, u);
    const QDate historyStart = demoHistoryStart(size.monthStart);

    // Rates and the purposes of general receipts, where the database has none.
    rateWhereNone(db, QStringLiteral("CMB00008"), kDemoWeeklyRate);
    rateWhereNone(db, kCalendarScheme, kDemoCalendarRate);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM circ_scheme")).toInt() == 0)
        for (const auto& [code, name] : kDemoGeneralReceiptSchemes)
            db.exec(QStringLiteral("INSERT INTO circ_scheme (scheme_code, scheme_name) VALUES (?, ?)"), {code, name});

    agentsOfTheMonth(db, u, agents, unit.firstDay, rng);
    // One agent in three takes part in the Onam bonus.
    db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_onam_bonus = "
                           "IF(MOD(CAST(RIGHT(agent_serialno, 6) AS UNSIGNED), 3) = 1, 1, 0) "
                           "WHERE unit_code = ? AND agent_product_code = 'DLY' AND agent_scheme_code = ?"),
            {u, billing::kDailySale});
    openingBalances(db, u, agents, historyStart, rng);
    joinersAndStoppers(db, u, agents, historyStart, size.monthStart, rng);
    for (const QString& product : {QStringLiteral("VSP"), QStringLiteral("VDLY")})
        weeklyProduct(db, u, agents, demoWeeks(unit, product), rng);
    enrolments(db, u, agents, size.monthStart, unit.lastDay, rng);
}

void writeDemoMonthMoney(const plat::Db& db, const GeneratedUnit& unit, const QDate& from, const QDate& to,
                         quint32 seed)
{
    QRandomGenerator rng(seed);
    const QString u = unit.unitCode;
    const QDate before = from.addDays(-1);
    const billing::Scope scope{u, billing::kDaily, billing::kDailySale};
    const billing::AgentAmounts balances =
        billing::TrialBalanceAmounts(QDate(before.year(), before.month(), 1), before, scope, db);
    // The last month of a bonus year: its agents clear their July balance.
    QSet<QString> clearing;
    if (from.month() == 8)
        for (const plat::Row& r : db.query(QStringLiteral("SELECT agent_code FROM circ_agentdetails WHERE unit_code = ? "
                                                          "AND agent_product_code = 'DLY' AND agent_scheme_code = ? "
                                                          "AND agent_onam_bonus = 1"),
                                           {u, billing::kDailySale}))
            clearing.insert(r.text(0));
    plat::Transaction tx(db);
    dailyMoney(db, u, dailyAgents(db, u), balances, clearing, from, to, rng);
    tx.commit();
}

void closeDemoMoneyDays(const plat::Db& db, const QString& unit)
{
    const mdlSotrava::ClosingScope closing{unit, billing::kDaily};
    const auto receiptHoliday = [&](const QDate& day) {
        return mdlSotrava::IsReceiptHoliday(db, day, unit, billing::kDaily);
    };
    struct Kind {
        QString type;
        QString lastDaySql;
    };
    const Kind kinds[] = {
        {mdlSotrava::kClosedReceipts,
         QStringLiteral("SELECT MAX(rec_date) FROM circ_receipt WHERE unit_code = ? AND rec_product_code = ?")},
        {mdlSotrava::kClosedJournals,
         QStringLiteral("SELECT MAX(je_date) FROM circ_journalentry WHERE unit_code = ? AND je_product_code = ?")},
    };
    plat::Transaction tx(db);
    for (const Kind& k : kinds) {
        const QDate lastMoney = plat::parseDbDate(db.scalar(k.lastDaySql, {unit, billing::kDaily}).toString());
        const QDate last = mdlSotrava::LastClosedDay(db, closing, k.type);
        if (!lastMoney.isValid() || !last.isValid()) continue;
        // Day by day, as Finalize Receipts and Finalize Journal close them: the day
        // after the last closed one, past the days without receipts, up to the day
        // before the last day of money.
        for (QDate day = mdlSotrava::DayAfter(last, 1, receiptHoliday); day < lastMoney;
             day = mdlSotrava::DayAfter(day, 1, receiptHoliday))
            mdlSotrava::CloseDay(db, {closing, k.type, day, {}, QStringLiteral("1"), QTime(18, 0)});
    }
    tx.commit();
}

std::vector<DemoPeriod> billDemoUnit(const plat::Db& db, const GeneratedUnit& unit, const UnitSize& size, bool bill)
{
    books::registerBookPhases();
    std::vector<DemoPeriod> billed;
    const QString u = unit.unitCode;
    quint32 seed = size.seed + 101;
    // The daily month by month, each month's money before its bill.
    for (QDate month = demoHistoryStart(size.monthStart); month <= size.monthStart; month = month.addMonths(1)) {
        const DemoPeriod period{billing::kDaily, month, month.addMonths(1).addDays(-1)};
        bonusDatesWhereNone(db, month);
        writeDemoMonthMoney(db, unit, period.from, period.to, ++seed);
        if (!bill && month == size.monthStart) break;
        runPeriod(db, u, period);
        billed.push_back(period);
    }
    if (!bill) {
        updateCharacters(db, u, unit.lastDay.addDays(1));
        return billed;
    }
    // The weeks of the Vesper paper and of the second daily.
    for (const QString& product : {QStringLiteral("VSP"), QStringLiteral("VDLY")})
        for (const DemoPeriod& week : demoWeeks(unit, product)) {
            runPeriod(db, u, week);
            billed.push_back(week);
        }
    // The money after the month, up to yesterday.
    const QDate after = unit.lastDay.addDays(1);
    const QDate until = std::min(after.addMonths(1).addDays(-1), QDate::currentDate().addDays(-1));
    if (after <= until) {
        writeDemoMonthMoney(db, unit, after, until, ++seed);
        // Their days closed but the last: the receipt and journal lists open on it.
        closeDemoMoneyDays(db, u);
    }
    updateCharacters(db, u, std::max(after, until.addDays(1)));
    return billed;
}

} // namespace bench
