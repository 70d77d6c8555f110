#include "bills/bill_lines.h"

#include <QHash>

#include "billing/agent_values.h"
#include "platform/text.h"

namespace bills {
namespace {

const QString kAgentsFrom = QStringLiteral(
    "FROM circ_agentdetails d JOIN circ_agentmaster m "
    "ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno WHERE ");

// The line columns both books give, in this order after the agent's code and serial
// (%1 the daily's product columns, %2 its commission, %3 the second receipt number,
// %4 the security percentage; a book that keeps none reads NULL).
const QString kLineColumns = QStringLiteral(
    "h.bill_no, l.bill_date, l.bill_slno, l.bill_type, l.bill_ac_code, l.bill_debit_amount, "
    "l.bill_credit_amount, l.bill_copies, %1, l.bill_ratepercopy, %2, l.bill_rec_no, "
    "%3, l.bill_chq_dd, %4");
const QString kDailyColumns = kLineColumns.arg(QStringLiteral("l.bill_pdt_code, l.product_code"),
                                               QStringLiteral("l.bill_comm_amt"), QStringLiteral("l.bill_x_rec_no"),
                                               QStringLiteral("l.bill_sec_per"));

// An agent as the server compares codes and serial numbers: case and trailing blanks
// aside.
QString key(const QString& code, const QString& serial) { return billing::AgentKey(code) + u'\x1f' + billing::AgentKey(serial); }

BillLine lineOf(const plat::Row& r)
{
    BillLine l;
    l.billNo = r.text(2);
    l.date = r.date(3);
    l.slno = r.toInt(4);
    l.type = r.toInt(5);
    l.acCode = r.text(6);
    l.debit = r.dec(7);
    l.credit = r.dec(8);
    l.copies = r.toInt(9);
    l.pdtCode = r.text(10);
    l.productCode = r.text(11);
    l.rate = r.dec(12);
    l.commission = r.dec(13);
    l.recNo = r.text(14);
    l.xRecNo = r.text(15);
    l.chqDd = r.text(16);
    l.secPer = r.dec(17);
    return l;
}

} // namespace

std::vector<BillAgent> ReadBillAgents(const plat::Db& db, const BillAgentList& list)
{
    std::vector<BillAgent> out;
    for (const plat::Row& r :
         db.query(QStringLiteral("SELECT d.agent_serialno, d.agent_code, m.agent_name, m.agent_location, "
                                 "d.agent_sec_deposit ") +
                      kAgentsFrom + list.where + QStringLiteral(" ORDER BY d.agent_code, d.agent_serialno"),
                  list.binds))
        out.push_back({r.text(0), r.text(1), r.text(2), r.text(3), r.dec(4)});
    return out;
}

UnitBillLines ReadBillLines(const plat::Db& db, const BillAgentList& list, const BillLineSpan& span)
{
    UnitBillLines out;
    out.agents = ReadBillAgents(db, list);
    out.lines.resize(out.agents.size());
    if (out.agents.empty()) return out;

    const bool daily = span.book == BillBook::Daily || span.book == BillBook::Calendar;
    // The lines found by the header's serial number alone (an agent's own bill, whatever
    // code its lines carry) are read for the listed agents, joined on the server. Every
    // other read takes the unit's lines whose agent code lies between the first and the
    // last code listed, and gives each listed agent the lines of its code (and serial
    // number): no agent list joined and materialised on the server, and the lines of a
    // code not listed are passed over here.
    const bool joined = daily && !span.byLineCode;
    // Which listed agents a line belongs to: by code and serial number, or, for the
    // daily's lines under headers of any serial number, by code alone.
    const bool bySerial = !daily || span.bySerial || joined;
    QString sql;
    QVariantList binds;
    const QString order = span.newestFirst ? QStringLiteral("DESC") : QStringLiteral("ASC");
    if (joined) {
        const QString table =
            span.book == BillBook::Daily ? QStringLiteral("circ_dlybilldetails") : QStringLiteral("circ_calbilldetails");
        sql = QStringLiteral("SELECT a.agent_code, a.agent_serialno, ") +
              kDailyColumns +
              QStringLiteral(" FROM (SELECT DISTINCT d.agent_code, d.agent_serialno ") + kAgentsFrom + list.where +
              QStringLiteral(") a JOIN circ_dlybill h ON h.unit_code = ? AND h.bill_agent_serialno = a.agent_serialno "
                             "JOIN ") +
              table +
              QStringLiteral(" l ON l.unit_code = h.unit_code AND l.bill_no = h.bill_no WHERE l.bill_date BETWEEN ? AND ? "
                             "ORDER BY a.agent_code, a.agent_serialno, l.bill_date, ") +
              (span.ledgerOrder ? QStringLiteral("l.bill_type, l.bill_ac_code, ") : QString()) +
              QStringLiteral("l.bill_slno, l.bill_trans_id");
        binds = list.binds;
        binds << span.unitCode;
    } else if (daily) {
        const QString table =
            span.book == BillBook::Daily ? QStringLiteral("circ_dlybilldetails") : QStringLiteral("circ_calbilldetails");
        sql = QStringLiteral("SELECT l.bill_agent_code, h.bill_agent_serialno, ") +
              kDailyColumns +
              QStringLiteral(" FROM ") + table +
              QStringLiteral(" l JOIN circ_dlybill h ON h.unit_code = l.unit_code AND h.bill_no = l.bill_no "
                             "WHERE l.unit_code = ? AND l.bill_agent_code BETWEEN ? AND ? AND l.bill_date BETWEEN ? AND ? "
                             "ORDER BY l.bill_agent_code, ") +
              (bySerial ? QStringLiteral("h.bill_agent_serialno, ") : QString()) + QStringLiteral("l.bill_date, ") +
              (span.ledgerOrder ? QStringLiteral("l.bill_type, l.bill_ac_code, ") : QString()) +
              QStringLiteral("l.bill_slno, l.bill_trans_id");
        binds << span.unitCode << out.agents.front().code << out.agents.back().code;
    } else {
        const bool vesper = span.book == BillBook::Vesper;
        sql = QStringLiteral("SELECT h.bill_agent_code, h.bill_agent_serialno, ") +
              // The weekly bills keep no commission on their lines.
              kLineColumns.arg(QStringLiteral("NULL, NULL"), QStringLiteral("NULL"),
                               vesper ? QStringLiteral("l.bill_x_rec_no") : QStringLiteral("NULL"),
                               // the bill's security percentage, on each of its lines: read
                               // as its text, not worked out as a double by the driver first
                               vesper ? plat::exactText(QStringLiteral("h.bill_sec_per")) : QStringLiteral("NULL")) +
              (vesper ? QStringLiteral(" FROM circ_bill h JOIN circ_billdetails l")
                      : QStringLiteral(" FROM circ_vdlybill h JOIN circ_vdlybilldetails l")) +
              QStringLiteral(" ON l.bill_no = h.bill_no WHERE h.unit_code = ? AND h.bill_agent_code BETWEEN ? AND ? ") +
              (span.headerProduct.isEmpty() ? QString() : QStringLiteral("AND h.bill_product_code = ? ")) +
              (span.headerScheme.isEmpty() ? QString() : QStringLiteral("AND h.bill_scheme_code = ? ")) +
              // A second-daily bill's opening shares its serial number with the first
              // day's sale, and the run stores it first: its kind (0) sorts it there,
              // whatever way the server comes upon the two rows.
              QStringLiteral("AND l.bill_date BETWEEN ? AND ? ORDER BY h.bill_agent_code, h.bill_agent_serialno, ") +
              (span.ledgerOrder ? QStringLiteral("l.bill_date, l.bill_slno, h.bill_no, l.bill_type")
                                : QStringLiteral("l.bill_slno %1, h.bill_no %1, l.bill_date %1, l.bill_type %1").arg(order));
        binds << span.unitCode << out.agents.front().code << out.agents.back().code;
        if (!span.headerProduct.isEmpty()) binds << span.headerProduct;
        if (!span.headerScheme.isEmpty()) binds << span.headerScheme;
    }
    binds << plat::dbDate(span.from) << plat::dbDate(span.to);

    // Every listed agent of a code (and serial number) takes that code's lines.
    auto keyOf = [&](const QString& code, const QString& serial) {
        return bySerial ? key(code, serial) : billing::AgentKey(code);
    };
    QHash<QString, std::vector<size_t>> listed;
    for (size_t i = 0; i < out.agents.size(); ++i)
        listed[keyOf(out.agents[i].code, out.agents[i].serial)].push_back(i);
    // The lines of one agent come one after the other: its code and serial number as
    // they came are looked up once.
    QString lastCode, lastSerial;
    const std::vector<size_t>* at = nullptr;
    bool first = true;
    db.forEach(sql, binds, [&](const plat::Row& r) {
        // A header without a serial number belongs to no listed agent.
        if (bySerial && r.isNull(1)) return;
        const QString code = r.text(0), serial = bySerial ? r.text(1) : QString();
        if (first || code != lastCode || serial != lastSerial) {
            const auto found = listed.constFind(keyOf(code, serial));
            at = found == listed.constEnd() ? nullptr : &*found;
            lastCode = code;
            lastSerial = serial;
            first = false;
        }
        if (!at) return;
        BillLine l = lineOf(r);
        for (size_t n = 0; n + 1 < at->size(); ++n) out.lines[(*at)[n]].push_back(l);
        out.lines[at->back()].push_back(std::move(l));
    });
    return out;
}

} // namespace bills
