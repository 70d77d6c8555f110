#pragma once
// The one reader of stored bill lines: the agents a bill or ledger run lists, and the
// lines of every listed agent in the chosen dates, read with one ordered query for all
// of them (not one query per agent).
//
// The agents are the detail rows (circ_agentdetails d) of the unit joined to their
// master rows (circ_agentmaster m), under the conditions the run gives
// (BillAgentList), in agent-code order. Each listed agent then gets its lines:
//   - the daily's monthly bills (BillBook::Daily): circ_dlybilldetails of the unit with
//     bill_agent_code the agent's code, joined to their circ_dlybill header, and, when
//     asked (bySerial), only under headers of the agent's serial number; or, when asked
//     (byLineCode off), every line under the unit's headers of the agent's serial
//     number, whatever its code; ordered by bill_date, then bill_slno;
//   - the calendar lines of the daily's monthly bills (BillBook::Calendar):
//     circ_calbilldetails, read as the daily's lines are;
//   - the Vesper paper's weekly bills (BillBook::Vesper): circ_billdetails under the
//     unit's circ_bill headers of the agent's serial number and code (a bill belongs to
//     the detail row it was made for); ordered by bill_slno, newest first, or oldest
//     first when asked;
//   - the second daily's weekly bills (BillBook::Vdly): circ_vdlybilldetails under the
//     unit's circ_vdlybill headers, read as the Vesper paper's are.
// The weekly books may also keep to headers of one product, and of one scheme.
// Both queries keep to the unit; typed values are bound. A null amount reads as 0, a
// null text as "".
#include <QDate>
#include <QString>
#include <QVariantList>
#include <vector>

#include "common/codes.h"
#include "platform/db.h"
#include "platform/decimal.h"

namespace bills {

/// The kinds of the daily's bill lines (`bill_ac_code`) the bills and ledgers read, and
/// the journal head that moves money to the security account.
inline const QString& kOpeningLine = codes::kLineOpening;
inline const QString& kSecurityOpening = codes::kLineSecurityOpening;
inline const QString& kContribution = codes::kLineContribution;
inline const QString& kToSecurityHead = codes::kHeadToSecurity;

/// An agent as the bill runs list it: one detail row with its master's name and place.
struct BillAgent {
    QString serial;
    QString code;
    QString name;
    QString location;
    plat::Decimal secDeposit;  ///< agent_sec_deposit, the Vesper security percentage
};

/// A stored bill line with its header's bill number.
struct BillLine {
    QString billNo;
    QDate date;
    int slno = 0;
    int type = 0;
    QString acCode;
    plat::Decimal debit, credit;
    int copies = 0;
    QString pdtCode;      ///< daily lines: kDaily, kSunday, kWeekly ...
    QString productCode;  ///< daily lines: the product billed
    plat::Decimal rate;
    plat::Decimal commission;  ///< daily lines: the commission a copy
    QString recNo, xRecNo, chqDd;
    plat::Decimal secPer;  ///< Vesper lines: the header's security percentage
};

/// The conditions of the agent list, over `circ_agentdetails d` joined to
/// `circ_agentmaster m`: "d.unit_code = ? AND ..." with its bound values.
struct BillAgentList {
    QString where;
    QVariantList binds;
};

enum class BillBook { Daily, Calendar, Vesper, Vdly };

/// Which lines of the listed agents are read.
struct BillLineSpan {
    BillBook book = BillBook::Daily;
    QString unitCode;
    QDate from, to;        ///< both included
    bool bySerial = true;  ///< daily: only under headers of the agent's serial number
    /// Daily: only lines written under the listed agent's code. Without it, every line
    /// under the unit's headers of the agent's serial number, whatever code the bill run
    /// wrote them under (it writes them under the sale scheme's code, so an agent of
    /// another scheme finds its bills only by its serial number).
    bool byLineCode = true;
    bool newestFirst = true;  ///< Vesper: by bill_slno, newest first
    /// The individual ledger's order, both books: by bill_date, then (daily) bill_type
    /// and bill_ac_code, then bill_slno.
    bool ledgerOrder = false;
    /// Weekly books: only headers of this product, and of this scheme (each empty: any).
    QString headerProduct = {}, headerScheme = {};
};

/// The listed agents, in order, each with its lines.
struct UnitBillLines {
    std::vector<BillAgent> agents;
    std::vector<std::vector<BillLine>> lines;  ///< lines[i]: those of agents[i]
};

/// The agent list alone.
std::vector<BillAgent> ReadBillAgents(const plat::Db& db, const BillAgentList& list);
/// The agent list and the lines of every listed agent: two queries.
UnitBillLines ReadBillLines(const plat::Db& db, const BillAgentList& list, const BillLineSpan& span);

} // namespace bills
