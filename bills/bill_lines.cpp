#include "bills/bill_lines.h"

#include <QHash>

#include "billing/agent_values.h"
#include "platform/text.h"

namespace bills {
namespace {

const QString kAgentsFrom = QStringLiteral(
    "FROM circ_agentdetails d JOIN circ_agentmaster m "
    "ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno WHERE ");

// The line columns both books give, in this order after the agent's code and serial.
const QString kLineColumns = QStringLiteral(
    "h.bill_no, l.bill_date, l.bill_slno, l.bill_type, l.bill_ac_code, l.bill_debit_amount, "
    "l.bill_credit_amount, l.bill_copies, %1, l.bill_ratepercopy, l.bill_comm_amt, l.bill_rec_no, "
    "%2, l.bill_chq_dd, %3");

QString key(const QString& code, const QString& serial) { return billing::AgentKey(code) + u'\x1f' + serial; }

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

    const QString agents =
        QStringLiteral("(SELECT DISTINCT d.agent_code, d.agent_serialno ") + kAgentsFrom + list.where + u')';
    QString sql;
    QVariantList binds = list.binds;
    const bool daily = span.book == BillBook::Daily || span.book == BillBook::Calendar;
    if (daily) {
        const QString table =
            span.book == BillBook::Daily ? QStringLiteral("circ_dlybilldetails") : QStringLiteral("circ_calbilldetails");
        sql = QStringLiteral("SELECT a.agent_code, a.agent_serialno, ") +
              kLineColumns.arg(QStringLiteral("l.bill_pdt_code, l.product_code"), QStringLiteral("l.bill_x_rec_no"),
                               QStringLiteral("l.bill_sec_per")) +
              QStringLiteral(" FROM ") + agents +
              (span.byLineCode
                   ? QStringLiteral(" a JOIN ") + table +
                         QStringLiteral(" l ON l.unit_code = ? AND l.bill_agent_code = a.agent_code "
                                        "JOIN circ_dlybill h ON h.unit_code = l.unit_code AND h.bill_no = l.bill_no") +
                         (span.bySerial ? QStringLiteral(" AND h.bill_agent_serialno = a.agent_serialno") : QString())
                   : QStringLiteral(" a JOIN circ_dlybill h ON h.unit_code = ? AND h.bill_agent_serialno = a.agent_serialno "
                                    "JOIN ") +
                         table + QStringLiteral(" l ON l.unit_code = h.unit_code AND l.bill_no = h.bill_no")) +
              QStringLiteral(" WHERE l.bill_date BETWEEN ? AND ? "
                             "ORDER BY a.agent_code, a.agent_serialno, l.bill_date, ") +
              (span.ledgerOrder ? QStringLiteral("l.bill_type, l.bill_ac_code, ") : QString()) +
              QStringLiteral("l.bill_slno, l.bill_trans_id");
    } else {
        const bool vesper = span.book == BillBook::Vesper;
        const QString order = span.newestFirst ? QStringLiteral("DESC") : QStringLiteral("ASC");
        sql = QStringLiteral("SELECT a.agent_code, a.agent_serialno, ") +
              kLineColumns.arg(QStringLiteral("NULL, NULL"),
                               vesper ? QStringLiteral("l.bill_x_rec_no") : QStringLiteral("NULL"),
                               vesper ? QStringLiteral("h.bill_sec_per") : QStringLiteral("NULL")) +
              QStringLiteral(" FROM ") + agents +
              (vesper ? QStringLiteral(" a JOIN circ_bill h") : QStringLiteral(" a JOIN circ_vdlybill h")) +
              QStringLiteral(" ON h.unit_code = ? AND h.bill_agent_serialno = a.agent_serialno "
                             "AND h.bill_agent_code = a.agent_code ") +
              (span.headerProduct.isEmpty() ? QString()
                                            : QStringLiteral("AND h.bill_product_code = ? AND h.bill_scheme_code = ? ")) +
              (vesper ? QStringLiteral("JOIN circ_billdetails l") : QStringLiteral("JOIN circ_vdlybilldetails l")) +
              QStringLiteral(" ON l.bill_no = h.bill_no "
                             "WHERE l.bill_date BETWEEN ? AND ? ORDER BY a.agent_code, a.agent_serialno, ") +
              (span.ledgerOrder ? QStringLiteral("l.bill_date, l.bill_slno, h.bill_no")
                                : QStringLiteral("l.bill_slno %1, h.bill_no %1, l.bill_date %1").arg(order));
    }
    binds << span.unitCode;
    if (!daily && !span.headerProduct.isEmpty()) binds << span.headerProduct << span.headerScheme;
    binds << plat::dbDate(span.from) << plat::dbDate(span.to);

    // Every listed agent of a code and serial number takes that code's lines.
    QHash<QString, std::vector<size_t>> listed;
    for (size_t i = 0; i < out.agents.size(); ++i) listed[key(out.agents[i].code, out.agents[i].serial)].push_back(i);
    for (const plat::Row& r : db.query(sql, binds)) {
        const auto at = listed.constFind(key(r.text(0), r.text(1)));
        if (at == listed.constEnd()) continue;
        const BillLine l = lineOf(r);
        for (size_t i : *at) out.lines[i].push_back(l);
    }
    return out;
}

} // namespace bills
