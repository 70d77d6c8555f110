/*
 * Builds one agent's account over a range of dates as rows of a bill grid, by one of two routes
 * that IndividualLedgerReport::fill chooses by product. The daily route reads the bill lines and
 * hands them to DailyLedger, which writes rows as it goes while keeping a running balance, debit
 * and credit totals and separate sums for the security account, and prints those sums after the
 * last line. The Vesper route goes through BuildVesperAccount, which writes headings, opening and
 * lines and leaves the end of the account to a callback. Both routes check the dates before
 * reading bill lines and share LedgerAgents and balanceScope.
 */
#include "bills/individual_ledger.h"

#include <atomic>

#include "billing/ledger_balances.h"
#include "billing/security_balances.h"
#include "bills/bill_grid.h"
#include "bills/bill_print.h"
#include "bills/bill_run.h"
#include "bills/daily_bills.h"
#include "bills/vesper_bills.h"
#include "common/codes.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace bills {
namespace {
using plat::Decimal;
namespace looks = common::looks;
} // namespace

void refuseDates(const LedgerParams& p)
{
    // Equal dates pass and give a range of one day. The second string is the field name under
    // which the ledger screen maps its From picker, so the two must stay the same.
    if (p.from > p.to) throw common::ReportRefused(QStringLiteral("Please check the dates.   "), QStringLiteral("from"));
}

billing::Scope balanceScope(const LedgerParams& p)
{
    // The braces fill the scope by position, so unit, product and scheme must keep the order in
    // which billing::Scope declares them.
    return {p.scope.unitCode, p.scope.productCode, p.scope.schemeCode};
}

namespace {

/// The last row of an agent's block, over its own look: a thin border round each cell,
/// ARIAL 8 bold maroon, "0.00", over every column.
void closingRow(BillRows& rows) { rows.look(rowLooks::security(Date, rows.sheet().lastCol(), true, true)); }

/// An amount column holding "--" or a number.
void dashOr(BillRows& rows, BillCol col, const Decimal& amount, bool shown)
{
    // The caller decides by `shown`, not by the amount, so a zero can still be written as a
    // number: unbilled() shows an opening of 0 as "--" in Debit and as 0 in Credit.
    if (shown)
        rows.set(col, amount);
    else
        rows.set(col, QStringLiteral("--"));
}

/// The daily ledger of one run: the running state of its agent rows.
class DailyLedger {
public:
    // The span before From runs from the first of the previous day's month to that previous day:
    // for From 1 March 2006 it is 1 to 28 February, for From 15 March it is 1 to 14 March.
    // closing() and unbilled() take their opening balances over it.
    DailyLedger(const plat::Db& db, const LedgerParams& p, plat::SheetModel& s, common::ProgressSink& progress)
        : db_(db), p_(p), rows_(s, kBillHeadingRow), progress_(progress), names_(db, progress),
          dayBefore_(p.from.addDays(-1)), monthStart_(dayBefore_.year(), dayBefore_.month(), 1)
    {
    }

    BillRows& rows() { return rows_; }

    /// One agent row with its lines in the dates.
    void agent(const BillAgent& a, const std::vector<BillLine>& lines)
    {
        // An agent without bill lines still gets a block, built from the receipt and journal
        // tables instead.
        if (lines.empty()) {
            unbilled(a);
        } else {
            // Clears the sums that closing() prints, so that they hold the lines of this agent row
            // alone.
            debit_ = credit_ = contribution_ = additions_ = deductions_ = interest_ = Decimal();
            for (const BillLine& l : lines) line(a, l);
            closing(a);
        }
        // Has to wait until the block is complete, since it styles whichever row is current: the
        // "Security Balance" or, for an unbilled agent, the "Current Balance".
        closingRow(rows_);
        // Keeps the newest 15 rows in view: at row 40 the top row becomes 26, and up to row 15
        // nothing scrolls.
        if (rows_.row() > 15) progress_.setTopRow(rows_.sheet(), rows_.row() - 14);
    }

private:
    void line(const BillAgent& a, const BillLine& l)
    {
        // The headings wait for the first line because they show its bill number; lines from later
        // bills in the range do not repeat them.
        if (a.code != lastAgent_) {
            WriteVesperHeadings(rows_, l.billNo, a);
            lastAgent_ = a.code;
        }
        // Types 4 and 6 write no row and only feed sums that closing() shows in the security
        // account. A type without a case is passed over.
        switch (l.type) {
        case 0:
            // The row test holds only while nothing stands below the two heading rows. A later
            // bill's opening line is therefore skipped; the running balance already carries that
            // amount, and taking it would restart the balance in mid-ledger.
            if (l.acCode == kOpeningLine && rows_.row() == kBillHeadingRow + 2) opening(l);
            break;
        case 1:
            if (l.copies > 0) sale(l);
            break;
        case 2: receipt(l); break;
        case 3: journal(l); break;
        case 4: interest_ += l.credit; break;
        case 5:
            if (l.acCode == kContribution) contribution(l);
            break;
        case 6:
            if (l.credit > 0) additions_ += l.credit;
            break;
        case 8:
            if (l.credit > 0) creditRow(l, l.credit);
            break;
        case 7:
            // A transfer pays the bill out of the deposit, so the same amount is a credit among
            // the rows and a deduction in the security account.
            if (l.credit > 0) {
                creditRow(l, Cents(l.credit));
                deductions_ += l.credit;
            }
            break;
        default: break;
        }
    }

    /// A line's row in the detail look (a line that writes none, or adds into the open
    /// contribution row, leaves the rows above as they are).
    void lineRow() { rows_.next(kinds::kDetail, rowLooks::line()); }

    /// A new line row with its date and description.
    void newRow(const QDate& date, const QString& description)
    {
        // The row has to be opened before its cells are set, because set() writes to the current
        // row.
        lineRow();
        rows_.set(Date, BillDate(date));
        rows_.set(Description, description);
    }

    // Rounds only what is shown. balance_ keeps its own fractions, so rounding in this cell does
    // not build up from row to row.
    void balanceCell() { rows_.set(Balance, Cents(balance_)); }

    void opening(const BillLine& l)
    {
        rows_.blank(kinds::kDetail);
        newRow(l.date, QStringLiteral("Opening Balance"));
        if (l.debit > 0) {
            rows_.set(Debit, Cents(l.debit));
            rows_.set(Credit, QStringLiteral("--"));
            debit_ += l.debit;
            // Assigned, not added: the opening line fixes where the running balance starts.
            balance_ = l.debit;
        } else {
            // A balance in credit stands as a negative credit.
            rows_.set(Debit, QStringLiteral("--"));
            // With a stored credit of -150.00 the cell shows 150.00, credit_ becomes 150.00 and
            // balance_ becomes -150.00. When debit and credit are both zero this branch shows 0 in
            // Credit.
            rows_.set(Credit, l.credit.abs());
            credit_ -= l.credit;
            balance_ = l.credit;
        }
        balanceCell();
    }

    void sale(const BillLine& l)
    {
        lineRow();
        rows_.set(Date, BillDate(l.date));
        const QString description = DailySaleText(l, names_, QStringLiteral("ONAM SPL."));
        // Without a text the Description cell is left untouched.
        if (!description.isEmpty()) rows_.set(Description, description);
        rows_.set(Copies, QString::number(l.copies));
        rows_.set(Debit, plat::amountText(l.debit));
        // The amount is rounded before it is added, so the debit total and the balance move by the
        // same figure.
        debit_ += Cents(l.debit);
        balance_ += Cents(l.debit);
        balanceCell();
    }

    void receipt(const BillLine& l)
    {
        // A set user type shows the receipt's second number. The cheque part is added only when
        // its number holds more than blanks, and is then printed as stored.
        QString text = QStringLiteral("RCPT - [") + (p_.scope.userType ? l.xRecNo : l.recNo) + u']';
        if (!l.chqDd.trimmed().isEmpty()) text += QStringLiteral(" - [ Chq/DD No : ") + l.chqDd + u']';
        newRow(l.date, text);
        rows_.set(Credit, plat::amountText(Cents(l.credit)));
        credit_ += l.credit;
        balance_ -= Cents(l.credit);
        rows_.set(Balance, plat::amountText(balance_));
    }

    QString headText(const BillLine& l)
    {
        // In journal, bonus and transfer lines recNo holds the code of an account head, not a
        // receipt number, and chqDd holds the voucher number.
        return names_.accountHead(l.recNo) + QStringLiteral(" - [") + l.chqDd + u']';
    }

    void journal(const BillLine& l)
    {
        // The debit picks the side for the whole method: with debit 50 and credit 20 the row shows
        // 50 in Debit and leaves the Credit cell alone.
        const bool debit = l.debit > 0;
        // Without a head code there is no name to look up, so the side alone chooses one of two
        // fixed texts.
        if (l.recNo.isEmpty()) {
            newRow(l.date, debit ? QStringLiteral("Other Payments") : QStringLiteral("Forwarding Charges"));
            if (debit)
                rows_.set(Debit, Cents(l.debit));
            else
                rows_.set(Credit, Cents(l.credit));
        } else {
            newRow(l.date, headText(l));
            if (debit)
                rows_.set(Debit, l.debit);
            else
                rows_.set(Credit, l.credit);
            // A debit to the security head moves money from the bill account into the deposit: it
            // raises the balance due here and the "Additions" row at closing.
            if (debit && l.recNo == kToSecurityHead) additions_ += Cents(l.debit);
        }
        // A journal with a debit counts by its debit alone.
        if (debit) {
            debit_ += l.debit;
            balance_ += l.debit;
        } else {
            credit_ += l.credit;
            balance_ -= l.credit;
        }
        balanceCell();
    }

    /// The contribution lines of one bill follow one another: one row shows their sum.
    void contribution(const BillLine& l)
    {
        balance_ += l.debit;
        debit_ += l.debit;
        contribution_ += Cents(l.debit);
        // The two are equal only while no other row has been written since the last contribution.
        // Debits of 12.50 and 7.50 in succession give one row of 20.00; a receipt between them
        // gives two rows. The initial 0 does not match, as the counter already stands below the
        // headings.
        if (openContribution_ == rows_.row()) {
            // The running sum of the open row lives in its cells and is read back from there; the
            // row keeps the date of its first line.
            rows_.set(Credit, rows_.numberAt(Credit) + l.credit);
            rows_.set(Debit, rows_.numberAt(Debit) + l.debit);
        } else {
            newRow(l.date, QStringLiteral("Security Contribution"));
            rows_.set(Debit, l.debit);
            rows_.set(Credit, l.credit);
            openContribution_ = rows_.row();
        }
        balanceCell();
    }

    /// A bonus credit (8) or a transfer from security (7).
    void creditRow(const BillLine& l, const Decimal& shown)
    {
        newRow(l.date, headText(l));
        // The caller decides whether the cell is rounded; the sums below take the credit as stored
        // either way.
        rows_.set(Credit, shown);
        credit_ += l.credit;
        balance_ -= l.credit;
        balanceCell();
    }

    void totalRow() { WriteBillTotal(rows_, {0, debit_, credit_}); }

    void balanceDueRow()
    {
        rows_.next(kinds::kBalance, rowLooks::balance(looks::kRed));
        rows_.set(Description, QStringLiteral("Balance Due"));
        // A zero balance goes to Debit as 0, while -150 goes to Credit as 150.
        if (balance_ >= 0)
            rows_.set(Debit, balance_);
        else
            rows_.set(Credit, balance_.abs());
    }

    void securityHeading()
    {
        rows_.blank(kinds::kDetail);
        rows_.next(kinds::kCaption, rowLooks::label(BillFont(looks::kBlue)));
        rows_.set(Description, QStringLiteral("Security Deposit"));
    }

    /// A row of the security account: the label and the amount rounded in Debit,
    /// Arial 8 maroon from `fromCol`, "0.00"; the deposit moves by what the row shows.
    void securityRow(const QString& label, const Decimal& amount, const QString& kind, int fromCol, int sign)
    {
        rows_.next(kind, rowLooks::security(fromCol, rows_.sheet().lastCol(), false));
        rows_.set(Description, label);
        rows_.set(Debit, Cents(amount));
        // Reads the cell back after writing it, so that "Security Balance" is the sum of the
        // rounded rows printed above it and not of the raw amounts. `sign` is -1 for deductions.
        security_ += rows_.numberAt(Debit) * sign;
    }

    /// Total, balance due and the security account after the agent's last line.
    void closing(const BillAgent& a)
    {
        // Works from sums that line() has filled, so it must run after the agent's last line.
        totalRow();
        balanceDueRow();
        securityHeading();
        securityRow(QStringLiteral("Opening Balance"),
                    billing::GetSecurityTotal(a.code, monthStart_, dayBefore_, balanceScope(p_), db_),
                    kinds::kCaption, 1, 1);
        // Tested for non-zero, unlike the sums below, so a negative contribution gets its row too.
        if (!contribution_.isZero())
            securityRow(QStringLiteral("Contribution "), contribution_, kinds::kDetail, Description, 1);
        if (additions_ > 0) securityRow(QStringLiteral("Additions"), additions_, kinds::kDetail, Description, 1);
        if (deductions_ > 0) securityRow(QStringLiteral("Deductions"), deductions_, kinds::kDetail, Description, -1);
        if (interest_ > 0)
            securityRow(QStringLiteral("Interest on Security"), interest_, kinds::kDetail, Description, 1);
        // An opening of 500 with contributions of 20 and deductions of 100 gives 420 here. The row
        // is opened without a look because agent() styles it straight afterwards.
        rows_.next(kinds::kBalance);
        rows_.set(Description, QStringLiteral("Security Balance"));
        rows_.set(Debit, security_);
    }

    /// An account row of the dates without a bill.
    void accountRow() { rows_.next(kinds::kDetail, rowLooks::account()); }

    /// The dates hold none of the agent's bill lines: the trial balance before them,
    /// their receipts and journals, and the security brought into that month's bill.
    void unbilled(const BillAgent& a)
    {
        const billing::Scope scope = balanceScope(p_);
        // The sentence takes the place of the bill number, as there is no line to take one from.
        WriteVesperHeadings(rows_, QStringLiteral("Bill not yet generated for this period"), a);
        rows_.blank(kinds::kDetail);
        rows_.blank(kinds::kDetail);

        // Above zero the amount is a debit, otherwise a credit: an opening of -80 shows 80 in
        // Credit and adds 80 to credit_, while balance_ starts at -80.
        const Decimal opening = billing::GetTrialBalanceAmount(a.code, monthStart_, dayBefore_, scope, db_);
        accountRow();
        rows_.set(Date, plat::shortDate(p_.from));
        rows_.set(Description, QStringLiteral("Opening Balance"));
        dashOr(rows_, Debit, opening, opening > 0);
        dashOr(rows_, Credit, opening.abs(), !(opening > 0));
        if (opening > 0)
            debit_ += opening;
        else
            credit_ -= opening;
        balance_ = opening;
        balanceCell();

        // Both queries below use this list, so their placeholders must keep the same order: agent,
        // product, unit, From, To.
        const QVariantList binds{a.code, p_.scope.productCode, p_.scope.unitCode, plat::dbDate(p_.from),
                                 plat::dbDate(p_.to)};
        // The running balance follows the order of the rows, not the calendar: the whole group of
        // receipts is taken off before the first journal counts, whatever their dates. Cancelled
        // receipts are left out.
        for (const plat::Row& r : db_.query(
                 QStringLiteral("SELECT rec_date, rec_no, rec_total FROM circ_receipt WHERE rec_agent_code = ? "
                                "AND rec_product_code = ? AND unit_code = ? AND rec_date BETWEEN ? AND ? "
                                "AND rec_cancel_flag = 0 ORDER BY rec_no"),
                 binds)) {
            const Decimal total = r.dec(2);
            accountRow();
            rows_.set(Date, plat::shortDate(r.date(0)));
            rows_.set(Description, QStringLiteral("RCPT - [") + r.text(1) + u']');
            rows_.set(Credit, plat::amountText(total));
            credit_ += total;
            balance_ -= Cents(total);
            rows_.set(Balance, plat::amountText(balance_));
        }
        for (const plat::Row& r : db_.query(
                 QStringLiteral("SELECT je_date, je_journal_code, je_voucher_no, je_debit_amt, je_credit_amt "
                                "FROM circ_journalentry WHERE je_agent_code = ? AND je_product_code = ? "
                                "AND unit_code = ? AND je_date BETWEEN ? AND ? AND je_cancel_flag = 0 "
                                "ORDER BY je_code"),
                 binds)) {
            // Both amounts count here, whereas journal() takes the debit alone: debit 50 and
            // credit 20 raise the balance by 30.
            const Decimal debit = r.dec(3), credit = r.dec(4);
            accountRow();
            rows_.set(Date, plat::shortDate(r.date(0)));
            rows_.set(Description, names_.accountHead(r.text(1)) + QStringLiteral("- [") + r.text(2) + u']');
            rows_.set(Debit, plat::amountText(debit));
            rows_.set(Credit, plat::amountText(credit));
            debit_ += debit;
            credit_ += credit;
            balance_ = balance_ - Cents(credit) + Cents(debit);
            rows_.set(Balance, plat::amountText(balance_));
        }

        totalRow();
        balanceDueRow();
        securityHeading();
        // The security brought into the bill of the month before From: the debit of its
        // security opening line (a balance in credit shows 0).
        const QDate monthEnd(monthStart_.year(), monthStart_.month(), monthStart_.daysInMonth());
        // The range leaves out the first day of the month and takes in the last: for From 1 March
        // 2006 it is after 1 February up to 28 February. When several lines match, the one with
        // the lowest transaction id is taken.
        const plat::Rows found =
            db_.query(QStringLiteral("SELECT bill_debit_amount FROM circ_dlybilldetails WHERE bill_agent_code = ? "
                                     "AND bill_ac_code = ? AND bill_date > ? AND bill_date <= ? "
                                     "AND unit_code = ? ORDER BY bill_trans_id LIMIT 1"),
                      {a.code, kSecurityOpening, plat::dbDate(monthStart_), plat::dbDate(monthEnd), p_.scope.unitCode});
        rows_.next(kinds::kCaption);
        rows_.set(Description, QStringLiteral("Current Balance"));
        // Without such a line the row shows 0. The amount stands alone and does not enter
        // security_.
        rows_.set(Debit, found.empty() ? Decimal() : found[0].dec(0));
    }

    // Held by reference like the parameters, so both must outlive the ledger; BuildDailyLedger
    // keeps it as a local and meets this.
    const plat::Db& db_;
    const LedgerParams& p_;
    BillRows rows_;
    common::ProgressSink& progress_;
    MasterNames names_;
    // Members are initialised in the order they are declared, and monthStart_ is worked out from
    // dayBefore_, which therefore has to stand first.
    const QDate dayBefore_, monthStart_;
    QString lastAgent_;
    int openContribution_ = 0;  ///< the row of the last "Security Contribution" written
    // balance_ is positive while the agent owes money and negative when the account is in credit;
    // debit_ and credit_ feed the "Total" row.
    Decimal balance_, debit_, credit_;
    // Gathered while the lines are read and printed only by closing().
    Decimal contribution_, additions_, deductions_, interest_;
    Decimal security_;  ///< the security account, row by row
};

} // namespace

BillAgentList LedgerAgents(const LedgerParams& p)
{
    // Placeholders and binds are matched by position, so a new condition needs its bind at the
    // same place in the list.
    BillAgentList list{QStringLiteral("d.agent_product_code = ? AND d.agent_scheme_code = ? AND d.unit_code = ? "
                                      "AND d.agent_code = ?"),
                       {p.scope.productCode, p.scope.schemeCode, p.scope.unitCode, p.agentCode}};
    // When the chosen scheme is itself the free copies' scheme, this condition and the scheme
    // condition above exclude each other and the list comes back empty.
    if (p.scope.productCode != codes::kVesper) {
        list.where += QStringLiteral(" AND d.agent_scheme_code <> ?");
        list.binds << codes::kVesperFree;
    }
    return list;
}

int BuildDailyLedger(const plat::Db& db, const LedgerParams& p, plat::SheetModel& sheet,
                     common::ProgressSink& progress)
{
    progress.breathe();
    // The dates are checked before the code, so when both are wrong the user hears about the dates
    // first. Either refusal leaves before anything is read.
    refuseDates(p);
    if (p.agentCode.isEmpty())
        throw common::ReportRefused(QStringLiteral("Please Select the agent code.   "), QStringLiteral("code"));
    BillLineSpan span{BillBook::Daily, p.scope.unitCode, p.from, p.to, true, true};
    span.ledgerOrder = true;
    const UnitBillLines unit = ReadBillLines(db, LedgerAgents(p), span);
    // The heading row as result means that nothing was written; no message is given.
    if (unit.agents.empty()) return kBillHeadingRow;

    DailyLedger ledger(db, p, sheet, progress);
    // The two vectors run in parallel: lines[i] belongs to agents[i].
    for (size_t i = 0; i < unit.agents.size(); ++i) ledger.agent(unit.agents[i], unit.lines[i]);
    const int row = ledger.rows().row();
    progress.setActiveCell(sheet, sheet.lastRow(), sheet.lastCol());
    // Leaves three rows below the last one written: a ledger ending at row 30 gets 33 as its last
    // row.
    sheet.setLastRow(row + 3);
    return row;
}

int BuildVesperAccount(const plat::Db& db, const LedgerParams& p, const BillLineSpan& span, bool secondNumbers,
                       plat::SheetModel& sheet, common::ProgressSink& progress, const VesperAccountClosing& closing)
{
    MasterNames names(db, progress);
    const QString schemeName = names.scheme(p.scope.schemeCode, p.scope.productCode);
    refuseDates(p);
    const UnitBillLines unit = ReadBillLines(db, LedgerAgents(p), span);
    BillRows rows(sheet, kBillHeadingRow);
    if (unit.agents.empty()) return rows.row();

    const billing::Scope scope = balanceScope(p);
    QString lastAgent;
    for (size_t i = 0; i < unit.agents.size(); ++i) {
        const BillAgent& a = unit.agents[i];
        const std::vector<BillLine>& lines = unit.lines[i];
        if (!lines.empty()) {
            // Starts afresh for each agent with lines; the row writers update it and `closing`
            // reads it.
            VesperTotals totals;
            for (const BillLine& l : lines) {
                // The opening is written ahead of the first line and shares `totals` with the
                // lines, so it must not move below them.
                if (a.code != lastAgent) {
                    WriteVesperHeadings(rows, l.billNo, a, false);
                    WriteVesperOpening(rows, billing::GetOpeningBalance(a.code, p.from, scope, db), totals);
                    lastAgent = a.code;
                }
                // Only sales (type 1) are held back for want of copies; the other types pass
                // whatever their count.
                if (l.type != 1 || l.copies > 0)
                    WriteVesperLine(rows, l,
                                    VesperDescription(l, secondNumbers && p.scope.userType, schemeName, names, true),
                                    totals);
                progress.breathe();
            }
            // Runs only for an agent that had lines, after the last of them.
            closing(rows, a, totals);
        }
        if (rows.row() > 15) progress.setTopRow(sheet, rows.row() - 14);
    }
    progress.setActiveCell(sheet, sheet.lastRow(), sheet.lastCol());
    // A known agent without lines has written nothing and gets the first message; an unknown code
    // has already returned above without one.
    progress.message(rows.empty() ? QStringLiteral("No Records Found.   ")
                                  : QStringLiteral("Individual Ledger Generated Successfully.   "));
    return rows.row();
}

int BuildVesperLedger(const plat::Db& db, const LedgerParams& p, plat::SheetModel& sheet,
                      common::ProgressSink& progress)
{
    BillLineSpan span{BillBook::Vesper, p.scope.unitCode, p.from, p.to, true, false};
    span.ledgerOrder = true;
    // The agent's bills of the product the ledger is run for, of any scheme.
    span.headerProduct = p.scope.productCode;
    const billing::Scope scope = balanceScope(p);
    // The callback uses locals of this function by reference, which works because
    // BuildVesperAccount runs it before returning. It must not be kept for later.
    return BuildVesperAccount(
        db, p, span, true, sheet, progress, [&](BillRows& rows, const BillAgent& a, const VesperTotals& totals) {
            WriteVesperTotals(rows, totals);
            // The agent's percentage of a fixed 3.00 a copy sold.
            const Decimal contribution = Cents(a.secDeposit * Decimal(totals.copies) * 3 / 100);
            // At 10 per cent and 200 copies the contribution is 10 x 200 x 3 / 100 = 60.00, added
            // to the receipts in one row.
            WriteVesperSecurity(
                rows, billing::GetOutstandingSecurity(a.code, p.from, scope, db),
                {{QStringLiteral("Contribution & Receipts"),
                  billing::GetSecurityReceipts(a.code, p.from, p.to, scope, db) + contribution},
                 {QStringLiteral("Deductions"),
                  Cents(billing::GetSecurityDeductions(a.code, p.from, p.to, scope, db).abs()), true}});
        });
}

QString LedgerTitle(const LedgerParams& p)
{
    return (p.scope.productCode == codes::kVesper ? QStringLiteral("Varnel Sotrava Vesper Bill From ")
                                                        : QStringLiteral("Varnel Sotrava Bill From ")) +
           plat::shortDate(p.from) + QStringLiteral("  To ") + plat::shortDate(p.to);
}

IndividualLedgerReport::IndividualLedgerReport(bool calendar) : Report(BillBody()), calendar_(calendar)
{
    // One count for the whole program, the calendar reports included: the first report is
    // "frmIndividualLedger#1", the next "#2", and a number is not used again. The atomic keeps the
    // names distinct even if reports are created on different threads.
    static std::atomic<int> windows{0};
    counter_ = QStringLiteral("frmIndividualLedger#") + QString::number(++windows);
}

void IndividualLedgerReport::setup(plat::SheetModel& s, const Params& p) { SetupLedgerGrid(s, p.scope, LedgerTitle(p)); }

int IndividualLedgerReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                 common::ProgressSink& progress)
{
    if (calendar_) {
        if (p.scope.productCode != codes::kCalendar)
            progress.message(QStringLiteral("Please Switch the product to Calender.   "));
        return kBillHeadingRow;
    }
    if (p.scope.productCode == codes::kVesper) return BuildVesperLedger(db, p, s, progress);
    return BuildDailyLedger(db, p, s, progress);
}

common::PrintPlan IndividualLedgerReport::printPlan(const plat::SheetModel&, const Params&) const
{
    return BillPrintPlan(BillVariant::Ledger, counter_);
}

QString IndividualLedgerReport::exportFileName(const QString& caption, const Params& p) const
{
    return LedgerExportName(caption, p);
}

QString LedgerExportName(const QString& caption, const LedgerParams& p)
{
    // The ledger screen puts three blanks before the name in its label; trimming keeps them out of
    // the file name.
    return caption + QStringLiteral(" [") + p.agentCode.trimmed() + u'-' + p.agentName.trimmed() +
           QStringLiteral("] Dated ") + plat::shortDate(p.from);
}

} // namespace bills
