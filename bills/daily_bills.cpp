#include "bills/daily_bills.h"

#include "billing/ledger_balances.h"
#include "bills/bill_grid.h"
#include "bills/vesper_bills.h"
#include "common/codes.h"
#include "common/numbers.h"
#include "common/sheet_looks.h"
#include "common/textproc.h"
#include "platform/text.h"

namespace bills {
namespace {
using plat::Decimal;
namespace looks = common::looks;

/// The figures of the agent whose bill is being built.
struct Figures {
    Decimal dues;        ///< current dues (bill screen)
    Decimal debit;       ///< the Debit column's total
    Decimal credit;      ///< the Credit column's total, kept positive
    Decimal balance;     ///< the running balance
    Decimal contribution, interest, additions, deductions;
    Decimal security;    ///< the security opening amount, then the security balance
};

/// True when the agent's lines make a bill: a receipt, a journal, a transfer from
/// security, or a sale line with an amount.
bool qualifies(const std::vector<BillLine>& lines)
{
    for (const BillLine& l : lines) {
        if (l.acCode == codes::kLineReceipt || l.acCode == codes::kLineJournal || l.acCode == codes::kLineFromSecurity)
            return true;
        if (l.acCode == codes::kLineSale && (l.debit > 0 || l.credit > 0)) return true;
    }
    return false;
}

/// One run of the daily's bills or ledgers.
class DailyRun {
public:
    DailyRun(const plat::Db& db, const BillRunParams& p, BillVariant v, plat::SheetModel& s,
             common::ProgressSink& progress)
        : p_(p), variant_(v), ledger_(v == BillVariant::Ledger), rows_(s, kBillHeadingRow), progress_(progress),
          names_(db, progress)
    {
    }

    /// The bill of one agent (its lines in the dates, in order); `opening` the
    /// calendar account's balance before From (the calendar bills).
    void agent(const BillAgent& a, const std::vector<BillLine>& lines, const Decimal& opening = Decimal())
    {
        f_ = Figures();
        if (variant_ == BillVariant::Calendar) {
            headings(a, lines.front().billNo);
            lastAgent_ = a.code;
            VesperTotals t;
            WriteVesperOpening(rows_, opening, t);
            f_.debit = t.debit;
            f_.credit = t.credit;
            f_.balance = opening;
            progress_.breathe();
        }
        for (const BillLine& l : lines) {
            line(a, l);
            progress_.breathe();
        }
        contributionLine();
        close();
    }

    QString serial = QStringLiteral("#0");
    BillRows& rows() { return rows_; }

private:
    /// A line's amount as the figures take it in: the batch bills and ledgers take a
    /// sale's debit, a receipt's credit off the running balance, a contribution and a
    /// transfer to security rounded to the paisa; the individual bill takes every amount
    /// as stored and rounds only the figures its cells show.
    Decimal counted(const Decimal& amount) const
    {
        return variant_ == BillVariant::Individual ? amount : Cents(amount);
    }

    void line(const BillAgent& a, const BillLine& l)
    {
        if (a.code != lastAgent_) {
            headings(a, l.billNo);
            lastAgent_ = a.code;
        }
        switch (l.type) {
        case 0:
            // The individual bill shows a bill's opening right under the agent only.
            if (l.acCode == kOpeningLine &&
                (variant_ != BillVariant::Individual || rows_.row() == kBillHeadingRow + 2))
                opening(l);
            break;
        case 1:
            if (l.copies > 0) sale(l);
            break;
        case 2: receipt(l); break;
        case 3: journal(l); break;
        case 4:
            marker_.clear();
            f_.interest = l.credit;
            break;
        case 5: contribution(l); break;
        case 6:
            marker_.clear();
            if (l.credit > 0) f_.additions += l.credit;
            break;
        case 7: fromSecurity(l); break;
        case 8: bonus(l); break;
        default: break;
        }
    }

    /// A line's row, in the detail look (a line that writes none leaves the row above,
    /// a heading among them, as it was).
    void lineRow() { rows_.next(kinds::kDetail, rowLooks::line()); }

    void headings(const BillAgent& a, const QString& billNo)
    {
        if (!ledger_) {
            WriteVesperHeadings(rows_, billNo, a);
            return;
        }
        serial = mdlSotrava::NextCode(serial);
        WriteVesperHeadings(rows_, serial, a, true, QStringLiteral("Serial No"));
    }

    void opening(const BillLine& l)
    {
        rows_.blank(kinds::kDetail);
        lineRow();
        marker_.clear();
        rows_.set(Date, BillDate(l.date));
        rows_.set(Description, QStringLiteral("Opening Balance"));
        if (l.debit > 0) {
            f_.debit += l.debit;
            rows_.set(Debit, Cents(l.debit));
            rows_.set(Credit, QStringLiteral("--"));
            f_.balance = l.debit;
        } else {
            // A balance in credit stands as a negative credit.
            f_.credit -= l.credit;
            rows_.set(Debit, QStringLiteral("--"));
            rows_.set(Credit, l.credit.abs());
            f_.balance = l.credit;
        }
        rows_.set(Balance, Cents(f_.balance));
    }

    void sale(const BillLine& l)
    {
        lineRow();
        rows_.set(Date, BillDate(l.date));
        const QString description =
            variant_ == BillVariant::Calendar ? SaleText(QStringLiteral("CALENDER"), l)
                                              : DailySaleText(l, names_,
                                                              variant_ == BillVariant::Individual
                                                                  ? QStringLiteral("ONAM SPL.")
                                                                  : QStringLiteral("Onam Spl."));
        if (!description.isEmpty()) rows_.set(Description, description);
        rows_.set(Copies, QString::number(l.copies));
        rows_.set(Debit, plat::amountText(l.debit));
        const Decimal amount = counted(l.debit);
        f_.debit += amount;
        f_.balance += amount;
        rows_.set(Balance, Cents(f_.balance));
        if (variant_ == BillVariant::Bill) f_.dues += l.debit;
    }

    void receipt(const BillLine& l)
    {
        marker_.clear();
        lineRow();
        rows_.set(Date, BillDate(l.date));
        // The individual bill shows the first receipt number to every user.
        const bool individual = variant_ == BillVariant::Individual;
        QString text = QStringLiteral("RCPT - [") + (p_.scope.userType && !individual ? l.xRecNo : l.recNo) + u']';
        if (!l.chqDd.trimmed().isEmpty())
            text += (individual ? QStringLiteral(" - [ Chq/DD No : ") : QStringLiteral(" - [")) + l.chqDd + u']';
        rows_.set(Description, text);
        rows_.set(Credit, plat::amountText(l.credit));
        f_.credit += l.credit;
        f_.balance -= counted(l.credit);
        rows_.set(Balance, plat::amountText(f_.balance));
    }

    void journal(const BillLine& l)
    {
        marker_.clear();
        lineRow();
        rows_.set(Date, BillDate(l.date));
        const bool debit = l.debit > 0;
        if (l.recNo.isEmpty()) {
            if (debit) {
                rows_.set(Description, QStringLiteral("Other Payments"));
                rows_.set(Debit, Cents(l.debit));
                f_.debit += l.debit;
                f_.balance += l.debit;
            } else {
                rows_.set(Description, variant_ == BillVariant::Individual ? QStringLiteral("Forwarding Charges")
                                                                            : QStringLiteral("Other Receipts"));
                rows_.set(Credit, Cents(l.credit));
                f_.credit += l.credit;
                f_.balance -= l.credit;
                f_.dues -= l.credit;
            }
        } else {
            rows_.set(Description, names_.accountHead(l.recNo) + QStringLiteral(" - [") + l.chqDd + u']');
            if (debit) {
                rows_.set(Debit, l.debit);
                f_.debit += l.debit;
                f_.balance += l.debit;
                f_.dues += l.debit;
                if (l.recNo == kToSecurityHead) f_.additions += counted(l.debit);
            } else {
                rows_.set(Credit, l.credit);
                f_.credit += l.credit;
                f_.balance -= l.credit;
                f_.dues -= l.credit;
            }
        }
        rows_.set(Balance, Cents(f_.balance));
    }

    void contribution(const BillLine& l)
    {
        f_.security = l.debit > 0 ? l.debit : l.credit;
        if (l.acCode != kContribution) return;
        f_.contribution += counted(l.debit);
        if (variant_ == BillVariant::Individual) return;
        if (!ledger_) {
            f_.dues += l.debit;
            if (marker_.isEmpty()) marker_ = kContribution;
            return;
        }
        // The ledger carries each contribution into the balance at once; the sale row
        // before it shows it from the second contribution of a stretch on.
        f_.balance += l.debit;
        if (marker_ == kContribution)
            rows_.set(Balance, Cents(f_.balance));
        else
            marker_ = kContribution;
    }

    /// A transfer from security (7), or a bonus journal (8): a credit row when it has
    /// a credit.
    void creditRow(const BillLine& l, const Decimal& shown)
    {
        lineRow();
        rows_.set(Date, BillDate(l.date));
        rows_.set(Description, names_.accountHead(l.recNo) + QStringLiteral(" - [") + l.chqDd + u']');
        rows_.set(Credit, shown);
        f_.balance -= l.credit;
        f_.credit += l.credit;
        rows_.set(Balance, Cents(f_.balance));
    }

    void fromSecurity(const BillLine& l)
    {
        marker_.clear();
        if (l.credit <= 0) return;
        creditRow(l, Cents(l.credit));
        f_.deductions += l.credit;
    }

    void bonus(const BillLine& l)
    {
        marker_.clear();
        if (l.credit <= 0) return;
        creditRow(l, l.credit);
        if (variant_ == BillVariant::Bill) f_.dues -= l.credit;
    }

    /// The "Security Contribution" line after the agent's lines.
    void contributionLine()
    {
        if (f_.contribution.isZero()) return;
        rows_.next(kinds::kDetail, rowLooks::line(looks::kTeal));
        rows_.set(Description, QStringLiteral("Security Contribution"));
        rows_.set(Debit, Cents(f_.contribution));
        f_.debit += rows_.numberAt(Debit);
        if (variant_ == BillVariant::Bill) {
            f_.balance += f_.contribution;
            rows_.set(Balance, Cents(f_.balance));
        }
    }

    /// The closing lines of the bill: totals, balance due and the security account.
    void close()
    {
        plat::SheetModel& s = rows_.sheet();
        const Decimal due = f_.debit - f_.credit;
        const VesperTotals totals{0, f_.debit, f_.credit};
        WriteBillTotal(rows_, totals);

        if (variant_ == BillVariant::Bill) {
            rows_.next(kinds::kBalance, rowLooks::balance(looks::kRed));
            rows_.set(Description, QStringLiteral("Current Dues"));
            if (f_.dues < 0) {
                rows_.set(Debit, Decimal(0));
                rows_.set(Credit, Decimal(0));
            } else if (due >= f_.dues) {
                rows_.set(Debit, f_.dues);
            } else if (due > 0) {
                rows_.set(Debit, due);
            } else {
                rows_.set(Debit, Decimal(0));
            }
            rows_.blank(kinds::kDetail);
            if (rows_.row() > 15) progress_.setTopRow(s, rows_.row() - 14);
            progress_.breathe();
        }

        WriteBalanceDue(rows_, totals);
        if (variant_ != BillVariant::Bill) rows_.blank(kinds::kDetail);
        // The calendar account keeps no security.
        if (variant_ == BillVariant::Calendar) return;

        rows_.next(kinds::kCaption, rowLooks::label(looks::arial8(true, looks::kBlue)));
        rows_.set(Description, QStringLiteral("Security Deposit"));

        rows_.next(kinds::kCaption, rowLooks::security(Date, kBillLastCol, false));
        rows_.set(Description, QStringLiteral("Opening Balance"));
        rows_.set(Debit, Cents(f_.security));

        // Each line shows its figure rounded, and the balance moves by what it shows.
        auto account = [&](const QString& label, const Decimal& amount, bool shown, int sign) {
            if (!shown) return;
            rows_.next(kinds::kDetail, rowLooks::security(Description, kBillLastCol, false));
            rows_.set(Description, label);
            rows_.set(Debit, Cents(amount));
            f_.security += rows_.numberAt(Debit) * sign;
        };
        account(QStringLiteral("Contribution "), f_.contribution, !f_.contribution.isZero(), 1);
        account(QStringLiteral("Additions"), f_.additions, f_.additions > 0, 1);
        account(QStringLiteral("Deductions"), f_.deductions, f_.deductions > 0, -1);
        account(QStringLiteral("Interest on Security"), f_.interest, f_.interest > 0, 1);

        rows_.next(kinds::kBalance, rowLooks::security(Date, kBillLastCol, true, true));
        rows_.set(Description, QStringLiteral("Security Balance"));
        rows_.set(Debit, f_.security);
    }

    const BillRunParams& p_;
    const BillVariant variant_;
    const bool ledger_;
    BillRows rows_;
    common::ProgressSink& progress_;
    MasterNames names_;
    Figures f_;
    QString lastAgent_;
    QString marker_;  ///< kContribution within a stretch of sale and contribution lines
};

bool isStartCode(const QString& startAgent)
{
    return !startAgent.trimmed().isEmpty() && startAgent != QLatin1String("0");
}

} // namespace

QString SaleText(const QString& label, const BillLine& l)
{
    return mdlSotrava::PadText(label, 25, QStringLiteral("L")) + QStringLiteral(" - ") +
           mdlSotrava::PadText((l.rate - l.commission).format(3), 10, QStringLiteral("L"));
}

QString DailySaleText(const BillLine& l, MasterNames& names, const QString& onam)
{
    static const QHash<QString, QString> kNames{
        {codes::kSunday, QStringLiteral("Sunday")},       {codes::kWeekly, QStringLiteral("Weekly")},
        {codes::kPanchangam, QStringLiteral("Panchangam")},  {codes::kCalendar, QStringLiteral("CALENDER")},
        {codes::kZepro, QStringLiteral("ZEPROVANTIS")}, {codes::kBrva, QStringLiteral("BRAVA GUIDE")},
    };
    QString name;
    if (l.pdtCode == codes::kDaily)
        name = names.product(l.productCode);
    else if (l.pdtCode == codes::kOnam)
        name = onam;
    else if (const auto at = kNames.constFind(l.pdtCode); at != kNames.constEnd())
        name = *at;
    else
        return {};
    return SaleText(name, l);
}

BillAgentList DailyBillAgents(const BillRunParams& p, BillVariant variant)
{
    BillAgentList list{QStringLiteral("d.agent_product_code = ? AND d.agent_scheme_code <> ? "
                                      "AND d.agent_scheme_code = ? AND d.unit_code = ? AND d.agent_bill_print = 1"),
                       {p.scope.productCode, codes::kDailyFree, p.scope.schemeCode, p.scope.unitCode}};
    if (p.startAgent == QLatin1String("0")) {
        list.where += QStringLiteral(" AND d.agent_use_flag = 1");
    } else if (isStartCode(p.startAgent)) {
        list.where += QStringLiteral(" AND d.agent_code >= ?");
        list.binds << p.startAgent;
    }
    // The calendar bills list the agents whatever their use flag.
    if (!p.scope.userType && variant != BillVariant::Calendar) list.where += QStringLiteral(" AND d.agent_use_flag = 0");
    return list;
}

int BuildDailyBills(const plat::Db& db, const BillRunParams& p, BillVariant variant, plat::SheetModel& sheet,
                    common::ProgressSink& progress)
{
    const bool ledger = variant == BillVariant::Ledger;
    sheet.setText(3, 1,
                  (ledger ? QStringLiteral("Circulation Agents Ledger From ")
                          : QStringLiteral("Circulation Agents Bill From ")) +
                      p.period.trimmed());
    if (p.from > p.to) throw common::ReportRefused(QStringLiteral("Please check the dates.   "), QStringLiteral("from"));

    const bool calendar = variant == BillVariant::Calendar;
    const UnitBillLines unit = ReadBillLines(
        db, DailyBillAgents(p, variant),
        {calendar ? BillBook::Calendar : BillBook::Daily, p.scope.unitCode, p.from, p.to, !ledger, true});
    if (unit.agents.empty()) return kBillHeadingRow;
    // The calendar account's balances before From, of every agent at once.
    const billing::AgentAmounts openings =
        calendar ? billing::CalendarBalances(p.from, p.scope.unitCode, db) : billing::AgentAmounts();

    DailyRun run(db, p, variant, sheet, progress);
    if (ledger && isStartCode(p.startAgent)) run.serial = p.slNo;
    progress.setRange(0, int(unit.agents.size()));
    for (size_t i = 0; i < unit.agents.size(); ++i) {
        const BillAgent& a = unit.agents[i];
        progress.setValue(int(i) + 1);
        progress.setCaption(QStringLiteral("PROCESSING BILL OF  ") + a.code + QStringLiteral(" - ") + a.name);
        progress.breathe();
        const std::vector<BillLine>& lines = unit.lines[i];
        if (!lines.empty() && qualifies(lines)) run.agent(a, lines, openings.value(a.code));
        if (run.rows().row() > 15) progress.setTopRow(sheet, run.rows().row() - 14);
    }

    const int row = run.rows().row();
    progress.setCaption(QStringLiteral("Circulation Agents Ledger "));
    progress.setActiveCell(sheet, sheet.lastRow(), sheet.lastCol());
    progress.message(row == kBillHeadingRow ? QStringLiteral("No Records Found.   ")
                                            : QStringLiteral("Agents Ledger Generated Successfully.   "));
    sheet.setLastRow(row + 3);
    return row;
}

} // namespace bills

namespace bills {

int BuildDailyBill(const plat::Db& db, const BillRunParams& p, const BillAgentList& agents, plat::SheetModel& sheet,
                   common::ProgressSink& progress)
{
    // The lines of the agent's bills, found by its serial number: the bill run writes
    // them under the sale scheme's code, whatever scheme the agent is listed under here.
    BillLineSpan span{BillBook::Daily, p.scope.unitCode, p.from, p.to, true, true};
    span.byLineCode = false;
    const UnitBillLines unit = ReadBillLines(db, agents, span);
    DailyRun run(db, p, BillVariant::Individual, sheet, progress);
    for (size_t i = 0; i < unit.agents.size(); ++i) {
        if (!unit.lines[i].empty()) run.agent(unit.agents[i], unit.lines[i]);
        if (run.rows().row() > 15) progress.setTopRow(sheet, run.rows().row() - 14);
    }
    const int row = run.rows().row();
    if (unit.agents.empty()) return row;
    progress.setActiveCell(sheet, sheet.lastRow(), sheet.lastCol());
    if (row == kBillHeadingRow) progress.message(QStringLiteral("No Records Found.   "));
    sheet.setLastRow(row + 3);
    return row;
}

} // namespace bills
