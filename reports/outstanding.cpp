#include "reports/outstanding.h"

#include <array>

#include "billing/codes.h"
#include "billing/ledger_balances.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace reports {

namespace {

using plat::Decimal;
using plat::Range;
namespace looks = common::looks;

const QString kDet = QStringLiteral("det");
const QString kEndTot = QStringLiteral("EndTot");
const QString kZero = QStringLiteral("0");
const QString kFixed2 = QStringLiteral("0.00");
const QString kPeriodField = QStringLiteral("period");

QString nameAndLocation(const plat::Row& r, const QString& separator)
{
    return r.text(QStringLiteral("agent_name")) + separator + r.text(QStringLiteral("agent_location"));
}

/// A data row's look: columns 1 to `textCols` left, the rest up to `lastCol` right, in
/// ARIAL 8 (bold and coloured on a total row), with `format` on the figures.
void formatRow(plat::SheetModel& s, int row, int textCols, int lastCol, const QString& format, bool total,
               const QColor& colour = Qt::black)
{
    s.setFont({row, 1, row, lastCol}, looks::arial8(total, colour));
    s.setAlignment({row, 1, row, textCols}, plat::HAlign::Left);
    looks::alignRight(s, {row, textCols + 1, row, lastCol});
    if (!format.isEmpty()) s.setNumberFormat({row, textCols + 1, row, lastCol}, format);
}

/// Empty, or the refusal of an empty period box.
void refuseEmptyPeriod(const QString& period, const QString& message = kSelectPeriod)
{
    if (period.trimmed().isEmpty()) throw common::ReportRefused(message, kPeriodField);
}

// ---- the Vesper figures: os_lastday_copy to os_sec_bal in columns 3 to 13

const std::array<QString, 11> kVesperColumns = {
    QStringLiteral("os_lastday_copy"), QStringLiteral("os_op_bal"),   QStringLiteral("os_prev_bill"),
    QStringLiteral("os_receipt"),      QStringLiteral("os_ret_copy"), QStringLiteral("os_ret_amt"),
    QStringLiteral("os_sale_copy"),    QStringLiteral("os_sale_amt"), QStringLiteral("os_total_os"),
    QStringLiteral("os_closing_bal"),  QStringLiteral("os_sec_bal")};
bool isCopyColumn(int col) { return col == 3 || col == 7 || col == 9; }
using Figures = std::array<Decimal, 11>;

Figures figuresOf(const plat::Row& r)
{
    Figures f;
    for (size_t i = 0; i < f.size(); ++i) f[i] = r.dec(kVesperColumns[i]);
    return f;
}
bool allZero(const Figures& f)
{
    return std::all_of(f.begin(), f.end(), [](const Decimal& d) { return d.isZero(); });
}
void addTo(Figures& sum, const Figures& f)
{
    for (size_t i = 0; i < f.size(); ++i) sum[i] += f[i];
}
/// Columns 3 to 13: the copies as plain text where asked, every other figure a number.
void writeFigures(plat::SheetModel& s, int row, const Figures& f, bool copiesAsText)
{
    for (int c = 3; c <= 13; ++c) {
        if (copiesAsText && isCopyColumn(c))
            s.setText(row, c, f[size_t(c - 3)].toString());
        else
            s.setNumber(row, c, f[size_t(c - 3)]);
    }
}

/// The thirteen-column sheet of the Vesper list, the promoter-wise list and the reminder.
void setupThirteen(const common::ReportBase& r, plat::SheetModel& s, const common::ReportScope& scope,
                   const QString& title, const QString& copyHeading, const QString& copySubHeading)
{
    r.setupTitleRows(s, scope, 13, title);
    r.setupHeadings(s,
                    {QStringLiteral("Code"), QStringLiteral("Agent Name"), copyHeading, QStringLiteral("Opening "),
                     QStringLiteral("Prev"), QStringLiteral("Receipt"), QStringLiteral("Ret."), QStringLiteral("Ret."),
                     QStringLiteral("Sale"), QStringLiteral("Amount"), QStringLiteral("Total"),
                     QStringLiteral("Closing"), QStringLiteral("Security")},
                    {QString(), QString(), copySubHeading, QStringLiteral("Balance"), QStringLiteral("Bill"), QString(),
                     QStringLiteral("Copy"), QStringLiteral("Amt."), QStringLiteral("Copies"), QString(),
                     QStringLiteral("O/S"), QStringLiteral("Balance"), QStringLiteral("Balance")},
                    {1750, 8000, 2000, 2500, 2500, 2500, 2500, 2500, 2500, 2500, 2500, 2500, 2500, 0});
    looks::alignRight(s, {4, 3, 5, 13});
}

/// The blank row and the Grand Total row closing the Vesper list and the reminder.
int grandTotalRow(const common::ReportBase& r, plat::SheetModel& s, int row, int lastCol)
{
    r.setRowKind(s, ++row, kDet);
    ++row;
    s.setText(row, 1, QStringLiteral("Grand Total"));
    r.setRowKind(s, row, kEndTot);
    formatRow(s, row, 2, lastCol, kFixed2, true, looks::kMaroon);
    return row;
}

} // namespace

// ---- Vesper outstanding list

void VesperOutstandingReport::setup(plat::SheetModel& s, const Params& p)
{
    setupThirteen(*this, s, p.scope, QStringLiteral("Outstanding Report "), QStringLiteral("Copy"),
                  p.to.toString(QStringLiteral("dd-MM-yy")));
}

int VesperOutstandingReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                  common::ProgressSink& progress)
{
    int row = firstDataRow() - 1;
    QString suffix;
    QString filter;
    if (p.active != p.inactive) {
        suffix = p.active ? QStringLiteral(" -  [Active]") : QStringLiteral(" -  [Inactive]");
        filter = p.active ? QStringLiteral(" AND d.agent_disabled = 0") : QStringLiteral(" AND d.agent_disabled = 1");
    }
    s.setText(3, 1, QStringLiteral("Outstanding Report From ") + p.period + suffix);
    refuseEmptyPeriod(p.period);

    const plat::Rows rows = db.query(
        QStringLiteral("SELECT o.*, m.agent_name, m.agent_location FROM circ_outstanding o "
                       "JOIN circ_agentdetails d ON d.agent_code = o.os_agent_code AND d.agent_product_code = ? "
                       "AND d.agent_scheme_code = 'CMB00001' AND d.unit_code = ? "
                       "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                       "WHERE o.unit_code = ? AND o.os_bill_period = ?") +
            filter + QStringLiteral(" ORDER BY d.agent_code"),
        {p.scope.productCode, p.scope.unitCode, p.scope.unitCode, p.period.trimmed()});
    progress.setRange(0, int(rows.size()));
    Figures total;
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        const Figures f = figuresOf(r);
        if (allZero(f)) continue;
        ++row;
        s.setText(row, 1, r.text(QStringLiteral("os_agent_code")));
        s.setText(row, 2, nameAndLocation(r, QStringLiteral(",")));
        writeFigures(s, row, f, false);
        setRowKind(s, row, kDet);
        formatRow(s, row, 2, 13, kFixed2, false);
        for (int c : {3, 7, 9}) s.setNumberFormat(Range::cell(row, c), kZero);
        addTo(total, f);
        progress.breathe();
    }
    row = grandTotalRow(*this, s, row, 13);
    writeFigures(s, row, total, true);
    return row;
}

// ---- daily outstanding list

void DailyOutstandingReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, 8, QStringLiteral("Outstanding Report "));
    setupHeadings(s,
                  {QStringLiteral("Code"), QStringLiteral("Agent Name"), QStringLiteral("Short"),
                   QStringLiteral("Security"), QStringLiteral("Ledger"), QStringLiteral("Bill"), QStringLiteral("Copy")},
                  {QString(), QString(), QStringLiteral("Amount"), QStringLiteral("Balance"), QStringLiteral("Balance"),
                   QStringLiteral("Amount"), QString()},
                  {1750, 14000, 2500, 2500, 2500, 2500, 2500, 0, 0});
    looks::alignRight(s, {4, 3, 5, 9});
}

int DailyOutstandingReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                 common::ProgressSink& progress)
{
    int row = firstDataRow() - 1;
    s.setText(3, 1, QStringLiteral("Outstanding Report From ") + p.period);
    refuseEmptyPeriod(p.period);

    // The second daily's outstanding is kept with the Vesper paper's columns: its
    // closing balance, bill and billed copies stand for the daily's ledger balance,
    // bill and copies.
    const bool secondDaily = p.scope.productCode == billing::kSecondDaily;
    const QString source =
        secondDaily ? QStringLiteral("(SELECT unit_code, os_agent_code, os_sec_bal, os_closing_bal AS os_ledger_bal, "
                                     "os_sale_amt AS os_bill_amt, os_sale_copy AS os_copy, os_from_date, os_to_date "
                                     "FROM circ_vdlyoutstanding WHERE unit_code = ? AND os_agent_scheme_code = ?) o")
                    : QStringLiteral("(SELECT * FROM circ_dlyoutstanding WHERE unit_code = ?) o");
    QVariantList binds{p.scope.unitCode};
    if (secondDaily) binds << p.scope.schemeCode;
    binds << p.scope.productCode << p.scope.schemeCode << p.scope.unitCode << plat::dbDate(p.from) << plat::dbDate(p.to);
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT o.os_agent_code, o.os_sec_bal, o.os_ledger_bal, o.os_bill_amt, o.os_copy, m.agent_name, "
                       "m.agent_location FROM ") +
            source +
            QStringLiteral(" JOIN circ_agentdetails d ON d.agent_code = o.os_agent_code AND d.agent_product_code = ? "
                           "AND d.agent_scheme_code = ? AND d.unit_code = ? "
                           "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                           "WHERE o.os_from_date = ? AND o.os_to_date = ? AND d.agent_use_flag = 0 "
                           "ORDER BY d.agent_code"),
        binds);
    const Decimal days(qMax<qint64>(1, p.from.daysTo(p.to) + 1));
    Decimal shortTotal, secTotal, ledgerTotal, billTotal;
    long long copyTotal = 0;
    progress.setRange(0, int(rows.size()));
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        ++row;
        const Decimal sec = r.dec(QStringLiteral("os_sec_bal"));
        const Decimal ledger = r.dec(QStringLiteral("os_ledger_bal"));
        const Decimal bill = r.dec(QStringLiteral("os_bill_amt"));
        s.setText(row, 1, r.text(QStringLiteral("os_agent_code")));
        s.setText(row, 2, nameAndLocation(r, QStringLiteral(",  ")));
        s.setNumber(row, 4, sec);
        s.setNumber(row, 5, ledger);
        s.setNumber(row, 6, bill);
        secTotal += sec;
        ledgerTotal += ledger;
        billTotal += bill;
        const Decimal shortAmount = ledger - bill;
        if (shortAmount.sign() > 0) {
            const QString text = shortAmount.format(2);
            s.setText(row, 3, text);
            shortTotal += Decimal::fromText(text);
        }
        const long long copies = (r.dec(QStringLiteral("os_copy")) / days).round(0).toLongLong();
        s.setText(row, 7, QString::number(copies));
        copyTotal += copies;
        setRowKind(s, row, kDet);
        formatRow(s, row, 2, 9, kFixed2, false);
        progress.breathe();
    }
    row = grandTotalRow(*this, s, row, 9);
    s.setText(row, 3, shortTotal.format(2));
    s.setNumber(row, 4, secTotal.round(2));
    s.setNumber(row, 5, ledgerTotal.round(2));
    s.setNumber(row, 6, billTotal.round(2));
    s.setText(row, 7, Decimal(copyTotal).format(2));
    return row;
}

// ---- consolidated outstanding

void ConsolidatedOutstandingReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, 12, QStringLiteral("Consolidated Outstanding Report "), common::TitleUnit::Corporate);
    setupHeadings(s,
                  {QStringLiteral("Code"), QString(), QStringLiteral("Copy"), QStringLiteral("Opening "),
                   QStringLiteral("Prev"), QStringLiteral("Receipt"), QStringLiteral("Ret."), QStringLiteral("Ret."),
                   QStringLiteral("Sale"), QStringLiteral("Amount"), QStringLiteral("Total"), QStringLiteral("Security")},
                  {QString(), QString(), p.to.toString(QStringLiteral("dd-MMM-yyyy")), QStringLiteral("Balance"),
                   QStringLiteral("Bill"), QString(), QStringLiteral("Copy"), QStringLiteral("Amt."),
                   QStringLiteral("Copies"), QString(), QStringLiteral("O/S"), QStringLiteral("Balance")},
                  {4750, 0, 2000, 2500, 2500, 2500, 2500, 2500, 2000, 2500, 2500, 2500, 0});
    looks::headings(s, {4, 13, 5, 13});
    looks::alignRight(s, {4, 3, 5, 13});
}

int ConsolidatedOutstandingReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                        common::ProgressSink& progress)
{
    int row = firstDataRow() - 1;
    s.setText(3, 1, QStringLiteral("Outstanding Report From ") + p.period);
    refuseEmptyPeriod(p.period);

    // Every scheme of the period counts; units of equal priority by their code.
    static const std::array<QString, 10> kSums = {
        QStringLiteral("os_lastday_copy"), QStringLiteral("os_op_bal"),   QStringLiteral("os_prev_bill"),
        QStringLiteral("os_receipt"),      QStringLiteral("os_ret_copy"), QStringLiteral("os_ret_amt"),
        QStringLiteral("os_sale_copy"),    QStringLiteral("os_sale_amt"), QStringLiteral("os_total_os"),
        QStringLiteral("os_sec_bal")};
    QString sums;
    for (const QString& c : kSums) sums += QStringLiteral(", SUM(o.%1) AS %1").arg(c);
    const plat::Rows groups = db.query(
        QStringLiteral("SELECT o.unit_code, MAX(u.unit_name) AS unit_name") + sums +
            QStringLiteral(" FROM circ_outstanding o JOIN unitmaster u ON u.unit_code = o.unit_code "
                           "JOIN unitaccess a ON a.unit_code = o.unit_code AND a.user_id = ? "
                           "WHERE o.os_bill_period = ? GROUP BY o.unit_code "
                           "ORDER BY MAX(u.unit_priority), o.unit_code"),
        {p.scope.userId, p.period.trimmed()});
    std::array<Decimal, 10> total;
    bool lastZero = false;
    int written = 0;
    for (const plat::Row& g : groups) {
        std::array<Decimal, 10> f;
        for (size_t i = 0; i < f.size(); ++i) f[i] = g.dec(kSums[i]);
        ++row;
        if (written > 0 && lastZero) --row;  // a unit whose sums are all zero gives its row to the next
        s.setText(row, 1, g.text(QStringLiteral("unit_name")));
        for (int c = 3; c <= 12; ++c) {
            const Decimal& v = f[size_t(c - 3)];
            if (c == 3 || c == 9)
                s.setText(row, c, v.toString());
            else
                s.setNumber(row, c, v);
            total[size_t(c - 3)] += (c == 3 || c == 7) ? v.round(0) : v;
        }
        setRowKind(s, row, kDet);
        formatRow(s, row, 2, 13, kFixed2, false);
        lastZero = std::all_of(f.begin(), f.end(), [](const Decimal& d) { return d.isZero(); });
        ++written;
    }
    if (row > 15) progress.setTopRow(s, row - 12);
    progress.breathe();
    if (written > 0 && lastZero) s.clear({row, 1, row, 12});  // the zero row stays as an empty line
    setRowKind(s, ++row, kDet);
    ++row;
    s.setText(row, 1, QStringLiteral("Total"));
    for (int c = 3; c <= 12; ++c) {
        const Decimal& v = total[size_t(c - 3)];
        if (c == 3 || c == 9)
            s.setText(row, c, v.toString());
        else
            s.setNumber(row, c, v);
    }
    setRowKind(s, row, kEndTot);
    formatRow(s, row, 2, 13, kFixed2, true, looks::kMaroon);
    if (groups.empty()) progress.message(kNoRecordsFound);
    return row;
}

// ---- promoter-wise outstanding

void PromoterwiseOutstandingReport::setup(plat::SheetModel& s, const Params& p)
{
    setupThirteen(*this, s, p.scope, QStringLiteral("Promoter Wise Outstanding Report "), QStringLiteral("Copy"),
                  p.to.toString(QStringLiteral("dd-MM-yy")));
}

int PromoterwiseOutstandingReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                        common::ProgressSink& progress)
{
    int row = firstDataRow() - 1;
    refuseEmptyPeriod(p.period, QStringLiteral("Please select the billing period.  "));
    s.setText(3, 1, QStringLiteral("Promoter Wise Outstanding Report From ") + p.period);

    QString sql = QStringLiteral(
        "SELECT o.*, m.agent_name, m.agent_location, d.agent_promoter_code, f.promoter_name FROM circ_outstanding o "
        "JOIN circ_agentdetails d ON d.agent_code = o.os_agent_code AND d.unit_code = o.unit_code "
        "AND d.agent_product_code = ? AND d.agent_scheme_code = 'CMB00001' "
        "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
        "JOIN fieldpromoter f ON f.promoter_code = d.agent_promoter_code AND f.unit_code = ? "
        "WHERE o.unit_code = ? AND o.os_bill_period = ?");
    QVariantList binds{p.scope.productCode, p.scope.unitCode, p.scope.unitCode, p.period.trimmed()};
    if (!p.promoterName.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND d.agent_promoter_code = ?");
        binds << p.promoterCode.trimmed();
    }
    sql += QStringLiteral(" ORDER BY d.agent_promoter_code, d.agent_code");
    const plat::Rows rows = db.query(sql, binds);

    Figures sums;
    auto subTotal = [&](const QString& kind) {
        setRowKind(s, ++row, kDet);
        ++row;
        s.setText(row, 1, QStringLiteral("Sub Total"));
        writeFigures(s, row, sums, true);
        setRowKind(s, row, kind);
        formatRow(s, row, 2, 13, kFixed2, true, looks::kMaroon);
        sums = Figures();
    };
    bool first = true;
    QString promoter;
    progress.setRange(0, int(rows.size()));
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        const QString code = r.text(QStringLiteral("agent_promoter_code"));
        if (first || code != promoter) {
            if (!first) {
                subTotal(QStringLiteral("subtot"));
                setRowKind(s, ++row, kDet);
            }
            first = false;
            promoter = code;
            ++row;
            s.setText(row, 1, code + QStringLiteral(" - ") + r.text(QStringLiteral("promoter_name")));
            setRowKind(s, row, QStringLiteral("pname"));
            s.setFont({row, 1, row, 2}, looks::arial8(true, QColor(0, 192, 192)));
            s.setAlignment({row, 1, row, 2}, plat::HAlign::Left);
            progress.breathe();
        }
        const Figures f = figuresOf(r);
        addTo(sums, f);
        if (allZero(f)) continue;  // the row does not stay
        ++row;
        s.setText(row, 1, r.text(QStringLiteral("os_agent_code")));
        s.setText(row, 2, nameAndLocation(r, QStringLiteral(",")));
        writeFigures(s, row, f, true);
        setRowKind(s, row, kDet);
        formatRow(s, row, 2, 13, kFixed2, false);
    }
    subTotal(QStringLiteral("endtot"));
    if (row >= 16) progress.setTopRow(s, row - 10);
    if (rows.empty()) progress.message(kNoRecordsFound);
    return row;
}

// ---- calendar outstanding

namespace {

/// The calendar's category text, compared exactly: the agent's column it groups by,
/// the heading's name and the master joined for it. Any other text groups nothing and
/// never reaches the statement.
struct CalendarCategory {
    QString codeColumn;
    QString nameSelect;
    QString join;  ///< its unit and product bound in that order (product only where given)
    bool product = true;
    bool inspector = false;
};

std::optional<CalendarCategory> calendarCategory(const QString& text)
{
    if (text == QLatin1String("Promoter"))
        return CalendarCategory{QStringLiteral("d.agent_promoter_code"), QStringLiteral("c.promoter_name"),
                                QStringLiteral("LEFT JOIN fieldpromoter c ON c.promoter_code = d.agent_promoter_code "
                                               "AND c.unit_code = ? AND c.promoter_product_code = ?")};
    if (text == QLatin1String("Inspector"))
        return CalendarCategory{QStringLiteral("d.agent_inspector_code"),
                                QStringLiteral("CONCAT(IFNULL(c.ins_name, ''), ' - ', IFNULL(c.ins_add1, ''))"),
                                QStringLiteral("LEFT JOIN fieldinspector c ON c.ins_code = d.agent_inspector_code "
                                               "AND c.unit_code = ? AND c.ins_product_code = ?"),
                                true, true};
    if (text == QLatin1String("Edition"))
        return CalendarCategory{QStringLiteral("d.agent_route"), QStringLiteral("c.edition_name"),
                                QStringLiteral("LEFT JOIN circ_edition c ON c.edition_code = d.agent_route "
                                               "AND c.edition_master_edition = ? AND c.edition_product_code = ?")};
    if (text == QLatin1String("Bureau"))
        return CalendarCategory{QStringLiteral("m.agent_bureau_code"), QStringLiteral("c.bureau_name"),
                                QStringLiteral("LEFT JOIN bureaumaster c ON c.bureau_code = m.agent_bureau_code "
                                               "AND c.unit_code = ?"),
                                false};
    return std::nullopt;
}

/// The calendar lines of the unit dated `from` to `to`, per agent and kind.
struct PeriodLines {
    struct Kind {
        Decimal debit, credit;
        long long copies = 0;
    };
    QHash<QString, QHash<QString, Kind>> byAgent;  // AgentKey -> bill_ac_code -> sums
};

PeriodLines calendarPeriodLines(const plat::Db& db, const QString& unit, const QDate& from, const QDate& to)
{
    PeriodLines out;
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT bill_agent_code, bill_ac_code, SUM(bill_debit_amount) AS debit, "
                       "SUM(bill_credit_amount) AS credit, SUM(bill_copies) AS copies FROM circ_calbilldetails "
                       "WHERE unit_code = ? AND bill_date >= ? AND bill_date <= ? GROUP BY bill_agent_code, bill_ac_code"),
        {unit, plat::dbDate(from), plat::dbDate(to)});
    for (const plat::Row& r : rows) {
        PeriodLines::Kind& k =
            out.byAgent[billing::AgentKey(r.text(QStringLiteral("bill_agent_code")))][r.text(QStringLiteral("bill_ac_code"))];
        k.debit += r.dec(QStringLiteral("debit"));
        k.credit += r.dec(QStringLiteral("credit"));
        k.copies += r.toLong(QStringLiteral("copies"));
    }
    return out;
}

/// The calendar receipts of the unit taken after `to` up to `till`, not cancelled, per agent.
billing::AgentAmounts laterCalendarReceipts(const plat::Db& db, const QString& unit, const QDate& to, const QDate& till)
{
    billing::AgentAmounts out;
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT rec_agent_code, SUM(rec_total) AS total FROM circ_receipt WHERE unit_code = ? "
                       "AND rec_product_code = 'CLNDR' AND rec_date > ? AND rec_date <= ? AND rec_cancel_flag = 0 "
                       "GROUP BY rec_agent_code"),
        {unit, plat::dbDate(to), plat::dbDate(till)});
    for (const plat::Row& r : rows) out.add(r.text(QStringLiteral("rec_agent_code")), r.dec(QStringLiteral("total")));
    return out;
}

// Columns of the calendar sheet.
enum CalCol { CCode = 1, CName, COpBal, CPrevRcpt, CDrJourn, CCrJourn, CCopy, CCurBill, CCurRcpt, CBalance };
using CalFigures = std::array<Decimal, 8>;  // columns 3 to 10

} // namespace

void CalendarOutstandingReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, 10, QStringLiteral("Outstanding Report "));
    s.setText(1, 1, QStringLiteral("VS - CALENDER"));
    setupHeadings(s,
                  {QStringLiteral("Code"), QStringLiteral("Agent Name & Location"), QStringLiteral("Op Bal."),
                   QStringLiteral("Prev Rcpt"), QStringLiteral("Dr. Journ"), QStringLiteral("Cr. Journ"),
                   QStringLiteral("Copy"), QStringLiteral("Cur Bill"), QStringLiteral("Cur Rcpt"),
                   QStringLiteral("Balance")},
                  {}, {1750, 8000, 2000, 2500, 2300, 2300, 1900, 2500, 2500, 2500, 0});
    looks::alignRight(s, {4, 3, 4, 10});
}

int CalendarOutstandingReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                    common::ProgressSink& progress)
{
    int row = firstDataRow() - 1;
    s.setText(3, 1, QStringLiteral("Calender Outstanding Report From ") + p.period);
    refuseEmptyPeriod(p.period);
    const QString unit = p.unit.trimmed();
    if (!unit.isEmpty() &&
        db.query(QStringLiteral("SELECT 1 FROM unitaccess WHERE user_id = ? AND unit_code = ?"), {p.scope.userId, unit})
            .empty())
        throw common::ReportRefused(kUnitNotAllowed, QStringLiteral("unit"));

    const std::optional<CalendarCategory> category = calendarCategory(p.category);
    QString sql = QStringLiteral("SELECT d.agent_code, m.agent_name, m.agent_location");
    QVariantList binds;
    if (category) {
        sql += QStringLiteral(", %1 AS category_code, %2 AS category_name").arg(category->codeColumn, category->nameSelect);
    }
    sql += QStringLiteral(" FROM circ_agentdetails d JOIN circ_agentmaster m ON m.unit_code = d.unit_code "
                          "AND m.agent_serialno = d.agent_serialno ");
    if (category) {
        sql += category->join;
        binds << unit;
        if (category->product) binds << p.scope.productCode;
    }
    sql += QStringLiteral(" WHERE d.unit_code = ? AND d.agent_scheme_code = 'CMB00017' AND d.agent_code IN "
                          "(SELECT bill_agent_code FROM circ_calbilldetails WHERE unit_code = ?)");
    binds << unit << unit;
    if (category && !p.categoryCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(category->codeColumn);
        binds << p.categoryCode.trimmed();
    }
    sql += category ? QStringLiteral(" ORDER BY category_code, d.agent_code") : QStringLiteral(" ORDER BY d.agent_code");
    const plat::Rows agents = db.query(sql, binds);

    // Three grouped reads for the whole unit instead of three reads per agent.
    const billing::AgentAmounts opening = billing::CalendarBalances(p.from, unit, db);
    const PeriodLines lines = calendarPeriodLines(db, unit, p.from, p.to);
    const billing::AgentAmounts later = laterCalendarReceipts(db, unit, p.to, p.tillDate);

    CalFigures group, grand;
    auto totalRow = [&](int at, const QString& label, const CalFigures& f) {
        s.setText(at, CCode, label);
        for (int c = COpBal; c <= CBalance; ++c) s.setNumber(at, c, f[size_t(c - COpBal)]);
        formatRow(s, at, 2, 10, kFixed2, true, looks::kMaroon);
        for (int c : {int(COpBal), int(CCopy)}) s.setNumberFormat(Range::cell(at, c), kZero);
    };
    QString remembered;
    progress.setRange(0, int(agents.size()));
    int read = 0;
    for (const plat::Row& r : agents) {
        progress.setValue(++read);
        if (category && !r.isNull(QStringLiteral("category_code"))) {
            const QString code = r.text(QStringLiteral("category_code"));
            if (code != remembered) {
                remembered = code;
                if (row != firstDataRow() - 1) {
                    totalRow(++row, QStringLiteral("Sub Total"), group);
                    group = CalFigures();
                    ++row;
                }
                ++row;
                QString name = r.text(QStringLiteral("category_name"));
                if (!category->inspector && r.isNull(QStringLiteral("category_name"))) name = code;
                s.setText(row, CCode, name);
                s.setFont({row, 1, row, 2}, looks::arial8(true, looks::kMaroon));
                s.setAlignment({row, 1, row, 2}, plat::HAlign::Left);
            }
        }
        ++row;
        const QString agent = r.text(QStringLiteral("agent_code"));
        s.setText(row, CCode, agent);
        s.setText(row, CName, nameAndLocation(r, QStringLiteral(",  ")));
        CalFigures f;
        f[COpBal - COpBal] = opening.value(agent);
        s.setNumber(row, COpBal, f[0]);
        const auto kinds = lines.byAgent.value(billing::AgentKey(agent));
        if (kinds.contains(QStringLiteral("BILL"))) {
            const PeriodLines::Kind& k = kinds[QStringLiteral("BILL")];
            f[CCopy - COpBal] = Decimal(k.copies);
            f[CCurBill - COpBal] = k.debit;
            s.setNumber(row, CCopy, k.copies);
            s.setNumber(row, CCurBill, k.debit);
        }
        if (kinds.contains(QStringLiteral("RCPT"))) {
            f[CPrevRcpt - COpBal] = kinds[QStringLiteral("RCPT")].credit;
            s.setNumber(row, CPrevRcpt, f[CPrevRcpt - COpBal]);
        }
        if (kinds.contains(QStringLiteral("JOUR"))) {
            f[CDrJourn - COpBal] = kinds[QStringLiteral("JOUR")].debit;
            f[CCrJourn - COpBal] = kinds[QStringLiteral("JOUR")].credit;
            s.setNumber(row, CDrJourn, f[CDrJourn - COpBal]);
            s.setNumber(row, CCrJourn, f[CCrJourn - COpBal]);
        }
        f[CCurRcpt - COpBal] = later.value(agent);
        s.setNumber(row, CCurRcpt, f[CCurRcpt - COpBal]);
        f[CBalance - COpBal] = f[0] - f[CPrevRcpt - COpBal] + f[CDrJourn - COpBal] - f[CCrJourn - COpBal] +
                               f[CCurBill - COpBal] - f[CCurRcpt - COpBal];
        s.setNumber(row, CBalance, f[CBalance - COpBal]);
        for (size_t i = 0; i < f.size(); ++i) {
            group[i] += f[i];
            grand[i] += f[i];
        }
        formatRow(s, row, 2, 10, kFixed2, false);
        s.setNumberFormat(Range::cell(row, CCopy), kZero);
        if (row > 15) progress.setTopRow(s, row - 4);
        progress.breathe();
    }
    totalRow(++row, QStringLiteral("Sub Total"), group);
    row += 2;
    totalRow(row, QStringLiteral("Grand Total"), grand);
    return row;
}

// ---- reminder list

QDate ReminderWindowStart(const QDate& from) { return from.addMonths(-2); }

void ReminderReport::setup(plat::SheetModel& s, const Params& p)
{
    setupThirteen(*this, s, p.scope, QStringLiteral("Outstanding Report "), QStringLiteral("Agent"),
                  QStringLiteral("Location"));
}

int ReminderReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    int row = firstDataRow() - 1;
    s.setText(3, 1, QStringLiteral("Outstanding Report From ") + p.period);
    refuseEmptyPeriod(p.period);
    const QDate start = ReminderWindowStart(p.from);
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT o.os_agent_code, o.os_from_date, o.os_ledger_bal, m.agent_name, m.agent_location "
                       "FROM circ_dlyoutstanding o JOIN circ_agentdetails d ON d.agent_code = o.os_agent_code "
                       "AND d.agent_product_code = ? AND d.agent_scheme_code = ? AND d.unit_code = ? "
                       "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                       "WHERE o.unit_code = ? AND o.os_from_date >= ? AND o.os_to_date <= ? "
                       "ORDER BY d.agent_code, o.os_from_date"),
        {p.scope.productCode, p.scope.schemeCode, p.scope.unitCode, p.scope.unitCode, plat::dbDate(start),
         plat::dbDate(p.to)});
    QString previous;
    bool any = false;
    progress.setRange(0, int(rows.size()));
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        const QString code = r.text(QStringLiteral("os_agent_code"));
        if (any && code == previous) {
            progress.breathe();
            continue;
        }
        any = true;
        previous = code;
        ++row;
        s.setText(row, 1, code);
        s.setText(row, 2, nameAndLocation(r, QStringLiteral(",")));
        if (r.date(QStringLiteral("os_from_date")) == start)
            s.setText(row, 4, r.dec(QStringLiteral("os_ledger_bal")).toString());
        setRowKind(s, row, kDet);
        formatRow(s, row, 2, 13, kFixed2, false);
        progress.breathe();
    }
    return grandTotalRow(*this, s, row, 13);
}

// ---- the print file "os.prn"

namespace {

using enum common::Align;
using common::Field;
using common::PrintLine;
constexpr auto F2 = common::FieldFormat::Fixed2;
const QString kPrintFile = QStringLiteral("os.prn");

/// The page of the Vesper, consolidated and reminder lists: 72 lines; 71 on the others.
constexpr common::PageSetup kPage72{72, 61, common::FooterOpening::RuleOrEmptyOnLast};
constexpr common::PageSetup kPage71{71, 61, common::FooterOpening::RuleOrEmptyOnLast};

common::PrintPlan basePlan(const common::SheetBody& body, common::PageSetup page, const QList<PrintLine>& headings)
{
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(kPrintFile);
    plan.page = page;
    plan.order = common::TestOrder::PageTestFirst;
    plan.body = body;
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\E\\D\\C"), 80), headings);
    return plan;
}

// The thirteen-column lines: code 8, name 23, copies 10, three amounts 10, returned
// copies 8, their amount 9, sale copies 8, four amounts 10: 136 between the marks.
QList<Field> thirteen(bool detail, bool amounts, bool saleCopiesFixed = false)
{
    auto fmt = [&](bool on) { return amounts && on ? F2 : common::FieldFormat::AsShown; };
    QList<Field> f;
    if (detail)
        f = {{1, 8}, {2, 23}};
    else
        f = {{1, 31}};
    f += QList<Field>{{3, 10, Right},
                      {4, 10, Right, fmt(true)},
                      {5, 10, Right, fmt(true)},
                      {6, 10, Right, fmt(true)},
                      {7, 8, Right},
                      {8, 9, Right, fmt(true)},
                      {9, 8, Right, fmt(saleCopiesFixed)},
                      {10, 10, Right, fmt(true)},
                      {11, 10, Right, fmt(true)},
                      {12, 10, Right, fmt(true)},
                      {13, 10, Right, fmt(true)}};
    return f;
}

common::PrintPlan thirteenPlan(const common::SheetBody& body, common::PageSetup page)
{
    const PrintLine heading = PrintLine::cells(QStringLiteral("\\D\\C"), thirteen(true, false), QStringLiteral("\\d\\c"));
    common::PrintPlan plan = basePlan(body, page, {heading.onRow(4), heading.onRow(5)});
    plan.kinds[kEndTot] = {{PrintLine::rule(),
                            PrintLine::cells(QStringLiteral("\\C"), thirteen(false, true), QStringLiteral("\\c")),
                            PrintLine::rule()}};
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), thirteen(true, true), QStringLiteral("\\c"))}};
    return plan;
}

} // namespace

common::PrintPlan VesperOutstandingReport::printPlan(const plat::SheetModel&, const Params&) const
{
    return thirteenPlan(body(), kPage72);
}

common::PrintPlan ReminderReport::printPlan(const plat::SheetModel&, const Params&) const
{
    return thirteenPlan(body(), kPage72);
}

common::PrintPlan PromoterwiseOutstandingReport::printPlan(const plat::SheetModel&, const Params&) const
{
    // No opening line in the footer; every sub total ends its page.
    common::PrintPlan plan = thirteenPlan(body(), {71, 61, common::FooterOpening::None});
    plan.kinds.remove(kEndTot);
    const PrintLine total = PrintLine::cells(QStringLiteral("\\C"), thirteen(false, true), QStringLiteral("\\c"));
    const QList<PrintLine> subtot{PrintLine::rule(), total, PrintLine::rule()};
    common::RowPrint sub;
    sub.write = [subtot](common::PrintFile& out, const plat::SheetModel& s, int row) {
        for (const QString& l : common::linesOf(subtot, s, row)) out.line(l);
        out.breakPage();
    };
    plan.kinds[QStringLiteral("subtot")] = sub;
    plan.kinds[QStringLiteral("endtot")] = {
        {PrintLine::rule(), PrintLine::cells(QStringLiteral("\\C"), thirteen(false, true, true), QStringLiteral("\\c")),
         PrintLine::rule()}};
    plan.kinds[QStringLiteral("pname")] = {{PrintLine::cells(QStringLiteral("\\E"), {{1, 35}}, QStringLiteral("\\e"))}};
    return plan;
}

common::PrintPlan ConsolidatedOutstandingReport::printPlan(const plat::SheetModel&, const Params&) const
{
    auto line = [](bool detail, bool amounts) {
        QList<Field> f = detail ? QList<Field>{{1, 10}, {2, 26}} : QList<Field>{{1, 36}};
        for (int c = 3; c <= 12; ++c) {
            // The copy columns print as they stand on a unit row, with two decimals on the total.
            const bool fixed = amounts && c != 3 && (detail ? c != 7 && c != 9 : true);
            f << Field{c, 10, Right, fixed ? F2 : common::FieldFormat::AsShown};
        }
        return f;
    };
    const PrintLine heading = PrintLine::cells(QStringLiteral("\\D\\C"), line(true, false), QStringLiteral("\\d\\c"));
    common::PrintPlan plan = basePlan(body(), kPage72, {heading.onRow(4), heading.onRow(5)});
    plan.kinds[kEndTot] = {{PrintLine::rule(),
                            PrintLine::cells(QStringLiteral("\\C"), line(false, true), QStringLiteral("\\c")),
                            PrintLine::rule()}};
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), line(true, true), QStringLiteral("\\c"))}};
    return plan;
}

common::PrintPlan DailyOutstandingReport::printPlan(const plat::SheetModel&, const Params&) const
{
    // Code and name inside the condensed marks, the figures after them; column 3 unprinted.
    auto figures = [](bool amounts) {
        const auto fmt = amounts ? F2 : common::FieldFormat::AsShown;
        return QList<Field>{{4, 10, Right, fmt}, {5, 10, Right, fmt}, {6, 10, Right, fmt}, {7, 8, Right},
                            {8, 9, Right, fmt}};
    };
    Field name{2, 39};
    name.close = QStringLiteral("\\c");
    const PrintLine heading =
        PrintLine::cells(QStringLiteral("\\D\\C"), QList<Field>{{1, 8}, name} + figures(false), QStringLiteral("\\d"));
    common::PrintPlan plan = basePlan(body(), kPage71, {heading.onRow(4), heading.onRow(5)});
    Field detailName{2, 36};
    detailName.close = QStringLiteral("\\c");
    Field label{1, 45};
    label.close = QStringLiteral("\\c");
    plan.kinds[kEndTot] = {{PrintLine::rule(), PrintLine::cells(QStringLiteral("\\C"), QList<Field>{label} + figures(true), {}),
                            PrintLine::blank(), PrintLine::rule()}};
    plan.otherKinds = {
        {PrintLine::cells(QStringLiteral("\\C"), QList<Field>{{1, 8}, detailName} + figures(true), {}), PrintLine::blank()}};
    return plan;
}

common::PrintPlan CalendarOutstandingReport::printPlan(const plat::SheetModel&, const Params&) const
{
    // Code 8, name 30, seven amounts of 12 and the copies in 8: 130 between the marks.
    auto line = [](bool detail, bool amounts) {
        QList<Field> f = detail ? QList<Field>{{1, 8}, {2, 30}} : QList<Field>{{1, 38}};
        for (int c = COpBal; c <= CBalance; ++c) {
            const bool copies = c == CCopy;
            const bool fixed = amounts && !copies && (detail || c != COpBal);
            f << Field{c, copies ? 8 : 12, Right, fixed ? F2 : common::FieldFormat::AsShown};
        }
        return f;
    };
    const PrintLine heading = PrintLine::cells(QStringLiteral("\\D\\C"), line(true, false), QStringLiteral("\\d\\c"));
    common::PrintPlan plan = basePlan(body(), kPage71, {heading.onRow(4), PrintLine::blank()});
    // The sheet has no kind column: a row is told by its cells, and the walk ends with
    // the Grand Total.
    plan.kindOf = [](const plat::SheetModel& s, int row) {
        const QString first = s.text(row, CCode);
        if (first == QLatin1String("Grand Total")) return QStringLiteral("gtot");
        if (first == QLatin1String("Sub Total")) return QStringLiteral("subtot");
        if (!s.text(row, CName).isEmpty()) return kDet;
        if (!first.isEmpty()) return QStringLiteral("head");
        return QStringLiteral("blank");
    };
    const int first = firstDataRow();
    plan.lastRow = [first](const plat::SheetModel& s) {
        for (int r = s.usedRows(); r >= first; --r)
            if (s.text(r, CCode) == QLatin1String("Grand Total")) return r;
        return first - 1;
    };
    const PrintLine total = PrintLine::cells(QStringLiteral("\\C"), line(false, true), QStringLiteral("\\c"));
    plan.kinds[QStringLiteral("subtot")] = {{PrintLine::rule(), total, PrintLine::rule()}};
    plan.kinds[QStringLiteral("gtot")] = {{PrintLine::rule(), total, PrintLine::rule()}};
    plan.kinds[QStringLiteral("head")] = {{PrintLine::cells(QStringLiteral("\\E"), {{1, 35}}, QStringLiteral("\\e"))}};
    plan.kinds[QStringLiteral("blank")] = {{PrintLine::blank()}};
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), line(true, true), QStringLiteral("\\c"))}};
    return plan;
}

} // namespace reports
