// The control account of the daily's sales ledger, in its two forms.
#include <array>

#include "books/book_detail.h"
#include "common/codes.h"

namespace books {
namespace {
using plat::Decimal;
using namespace detail;

// Where a head's amount stands.
enum class Column { Credit, Debit, Zero, OpeningBalance, ClosingBalance };

struct Head {
    const char* caption;
    int type;
    Column column;
};
const std::array<Head, 20> kHeads = {{
    {"Opening Balance", 1, Column::OpeningBalance},
    {"Sale Values(Daily)", 1, Column::Credit},
    {"Sale Values(Weekly)", 1, Column::Credit},
    {"Security Contribution", 1, Column::Credit},
    {"Other Payments", 1, Column::Credit},
    {"Receipts", 1, Column::Debit},
    {"Other Receipts", 1, Column::Debit},
    {"Bad Debts W/O", 1, Column::Zero},
    {"Other Sales", 1, Column::Credit},
    {"Closing Balance", 1, Column::ClosingBalance},
    {"Security Opening Balance", 2, Column::OpeningBalance},
    {"Interest On Security", 2, Column::Credit},
    {"Security Receipts", 2, Column::Credit},
    {"Transfer From Security", 2, Column::Debit},
    {"Security Contribution", 2, Column::Credit},
    {"Transfer To Security", 2, Column::Credit},
    {"Security Closing Balance", 2, Column::ClosingBalance},
    {"Sale of Daily", 3, Column::Credit},
    {"Sale of Sunday", 3, Column::Credit},
    {"Sale of Weekly", 3, Column::Credit},
}};

const QStringList kColumns = {
    QStringLiteral("unit_code"),       QStringLiteral("control_pdt_code"),  QStringLiteral("control_head"),
    QStringLiteral("control_debit_amt"), QStringLiteral("control_credit_amt"), QStringLiteral("control_type"),
    QStringLiteral("control_from_date"), QStringLiteral("control_to_date"), QStringLiteral("control_use_flag"),
    QStringLiteral("control_priority")};

Decimal r2(const Decimal& d) { return d.round(2); }

// The amounts of the twenty heads, by priority - 1.
using Amounts = std::array<Decimal, 20>;

// The derived heads, from the others as they stand.
void derive(Amounts& h)
{
    h[9] = h[0] + h[1] + h[2] + h[3] + h[4] - h[5] - h[6] + h[8];
    h[14] = h[3];
    h[16] = h[10] + h[11] + h[12] - h[13] + h[14] + h[15];
}

QVariantList row(const GenerationParams& p, int use, int priority, const Decimal& amount)
{
    const Head& head = kHeads[size_t(priority - 1)];
    Decimal debit, credit;
    switch (head.column) {
    case Column::Credit: credit = amount; break;
    case Column::Debit: debit = amount; break;
    case Column::Zero: break;
    case Column::OpeningBalance: (amount > 0 ? credit : debit) = amount; break;
    case Column::ClosingBalance: (amount > 0 ? debit : credit) = amount; break;
    }
    return {p.unitCode, p.productCode, QString::fromLatin1(head.caption), debit.toDbValue(), credit.toDbValue(),
            head.type, plat::dbDate(p.from), plat::dbDate(p.to), use, priority};
}

// The form: its use flag, and the conditions it adds to the lines, receipts and
// journals it reads.
struct Form {
    int use;
    QString lines;     ///< " AND bill_use_flag = 0" or ""
    QString receipts;  ///< " AND rec_use_flag = 0" or ""
    QString fromSecurity;
    QString toSecurity;
};
Form form(bool flagged)
{
    if (flagged) return {1, {}, {}, {}, {}};
    return {0, QStringLiteral(" AND bill_use_flag = 0"), QStringLiteral(" AND rec_use_flag = 0"),
            QStringLiteral(" AND je_use_flag = 0 AND EXISTS (SELECT 1 FROM circ_agentdetails a WHERE "
                           "a.agent_code = je_agent_code AND a.unit_code = ? AND a.agent_product_code = ? AND "
                           "a.agent_scheme_code = ?)"),
            QStringLiteral(" AND je_use_flag = 0")};
}

void deleteRows(const plat::Db& db, const GenerationParams& p, int use)
{
    db.exec(QStringLiteral("DELETE FROM circ_control WHERE unit_code = ? AND control_pdt_code = ? AND "
                           "control_from_date >= ? AND control_to_date <= ? AND control_use_flag = ?"),
            {p.unitCode, p.productCode, plat::dbDate(p.from), plat::dbDate(p.to), use});
}

// Security receipts and the two transfer heads, from the receipts and journals.
Decimal securityReceipts(const plat::Db& db, const GenerationParams& p, const Form& f)
{
    return Decimal::fromVariant(db.scalar(QStringLiteral("SELECT SUM(rec_total) FROM circ_receipt WHERE unit_code = ? "
                                                         "AND rec_product_code = ? AND rec_date BETWEEN ? AND ? AND "
                                                         "rec_sales_security = 1 AND rec_cancel_flag = 0") +
                                              f.receipts,
                                          {p.unitCode, p.productCode, plat::dbDate(p.from), plat::dbDate(p.to)}));
}

Decimal transfers(const plat::Db& db, const GenerationParams& p, bool from, const Form& f)
{
    QVariantList b{p.unitCode, p.productCode, from ? codes::kHeadFromSecurity : codes::kHeadToSecurity,
                   plat::dbDate(p.from), plat::dbDate(p.to)};
    if (from && f.use == 0) b << p.unitCode << p.productCode << p.schemeCode;
    return Decimal::fromVariant(db.scalar(QStringLiteral("SELECT SUM(%1) FROM circ_journalentry WHERE unit_code = ? "
                                                         "AND je_product_code = ? AND je_journal_code = ? AND "
                                                         "je_cancel_flag = 0 AND je_date BETWEEN ? AND ?")
                                                  .arg(from ? QStringLiteral("je_credit_amt")
                                                            : QStringLiteral("je_debit_amt")) +
                                              (from ? f.fromSecurity : f.toSecurity),
                                          b));
}

// ---- head by head

void runReference(const plat::Db& db, const GenerationParams& p, BatchProgress& progress, bool flagged)
{
    const Form f = form(flagged);
    deleteRows(db, p, f.use);
    progress.start(19);
    // A sum over the period's lines of one form.
    auto lines = [&](const QString& select, const SqlPart& where) {
        return Decimal::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM circ_dlybilldetails WHERE unit_code = ? "
                                                             "AND bill_date BETWEEN ? AND ? AND %2")
                                                      .arg(select, where.sql) +
                                                  f.lines,
                                              QVariantList{p.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)} +
                                                  where.binds));
    };
    const QString debits = QStringLiteral("SUM(bill_debit_amount)"), credits = QStringLiteral("SUM(bill_credit_amount)"),
                  copies = QStringLiteral("SUM(bill_copies)");
    auto sale = [](const QString& pdt) { return LinesOf(codes::kLineSale, pdt); };
    Amounts h;
    auto put = [&](int priority) { db.insertRows(QStringLiteral("circ_control"), kColumns, {row(p, f.use, priority, h[size_t(priority - 1)])}); };

    h[0] = r2(lines(QStringLiteral("SUM(ROUND(COALESCE(bill_debit_amount, 0), 2) + "
                                   "ROUND(COALESCE(bill_credit_amount, 0), 2))"),
                    LinesOf(codes::kLineOpening, codes::kDaily)));
    put(1);
    progress.step();
    h[1] = r2(lines(debits, sale(codes::kDaily)));
    progress.step();
    h[1] = r2(h[1] + lines(debits, sale(codes::kSunday)));
    put(2);
    progress.step();
    h[2] = r2(lines(debits, sale(codes::kWeekly)));
    put(3);
    progress.step();
    h[3] = r2(lines(debits, LinesOf(codes::kLineContribution)));
    put(4);
    progress.step();
    h[4] = r2(lines(debits, {QStringLiteral("bill_ac_code = ? AND bill_debit_amount > 0"), {codes::kLineJournal}}));
    put(5);
    progress.step();
    h[5] = r2(lines(credits, LinesOf(codes::kLineReceipt)));
    put(6);
    progress.step();
    if (flagged) {
        h[6] = r2(lines(credits,
                        {QStringLiteral("bill_ac_code IN (?, ?)"), {codes::kLineJournal, codes::kLineFromSecurity}}));
    } else {
        h[6] = r2(lines(credits, LinesOf(codes::kLineJournal)));
        h[6] = r2(h[6] + lines(credits, LinesOf(codes::kLineFromSecurity)));
    }
    put(7);
    put(8);
    progress.step();
    h[8] = r2(lines(debits, {QStringLiteral("bill_ac_code = ? AND bill_pdt_code NOT IN (?, ?, ?) "
                                            "AND bill_pdt_code <> ''"),
                             {codes::kLineSale, codes::kDaily, codes::kWeekly, codes::kSunday}}));
    put(9);
    derive(h);
    put(10);
    progress.step();
    h[10] = lines(QStringLiteral("COALESCE(SUM(bill_debit_amount), 0) + COALESCE(SUM(bill_credit_amount), 0)"),
                  LinesOf(codes::kLineSecurityOpening, codes::kDaily));
    put(11);
    progress.step();
    h[11] = lines(QStringLiteral("SUM(ROUND(ABS(bill_credit_amount), 2))"),
                  {QStringLiteral("bill_ac_code = ? AND bill_pdt_code = ? AND bill_credit_amount > 0"),
                   {codes::kLineInterest, codes::kDaily}});
    put(12);
    progress.step();
    h[12] = securityReceipts(db, p, f);
    put(13);
    progress.step();
    h[13] = transfers(db, p, true, f);
    put(14);
    progress.step();
    derive(h);
    put(15);
    progress.step();
    h[15] = transfers(db, p, false, f);
    put(16);
    progress.step();
    derive(h);
    put(17);
    progress.step();
    h[17] = lines(copies, sale(codes::kDaily));
    put(18);
    progress.step();
    h[18] = lines(copies, sale(codes::kSunday));
    put(19);
    progress.step();
    h[19] = lines(copies, sale(codes::kWeekly));
    put(20);
    progress.step();
}

// ---- set-wise: the lines read once, grouped by kind and product

void runSetWise(const plat::Db& db, const GenerationParams& p, BatchProgress& progress, bool flagged)
{
    const Form f = form(flagged);
    deleteRows(db, p, f.use);
    progress.start(19);
    const plat::Rows groups = db.query(
        QStringLiteral("SELECT bill_ac_code, bill_pdt_code, SUM(bill_debit_amount), SUM(bill_credit_amount), "
                       "SUM(bill_copies), SUM(ROUND(COALESCE(bill_debit_amount, 0), 2) + "
                       "ROUND(COALESCE(bill_credit_amount, 0), 2)), "
                       "SUM(CASE WHEN bill_debit_amount > 0 THEN bill_debit_amount ELSE 0 END), "
                       "SUM(CASE WHEN bill_credit_amount > 0 THEN ROUND(ABS(bill_credit_amount), 2) ELSE 0 END) "
                       "FROM circ_dlybilldetails WHERE unit_code = ? AND bill_date BETWEEN ? AND ?") +
            f.lines + QStringLiteral(" GROUP BY bill_ac_code, bill_pdt_code"),
        {p.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)});
    // Sums over the groups of one kind whose product passes `pdt`.
    auto sum = [&](const QString& kind, auto pdt, int column) {
        Decimal s;
        for (const plat::Row& g : groups)
            if (g.value(0).toString().compare(kind, Qt::CaseInsensitive) == 0 &&
                pdt(g.isNull(1), g.value(1).toString().trimmed().toUpper()))
                s += g.dec(column);
        return s;
    };
    auto any = [](bool, const QString&) { return true; };
    auto is = [](const QString& product) {
        return [product](bool null, const QString& pdt) { return !null && pdt == product; };
    };
    auto other = [](bool null, const QString& pdt) {
        return !null && !pdt.isEmpty() && pdt != codes::kDaily && pdt != codes::kWeekly &&
               pdt != codes::kSunday;
    };
    enum { Debit = 2, Credit = 3, Copies = 4, LineSum = 5, PositiveDebit = 6, PositiveCredit = 7 };

    Amounts h;
    const auto daily = is(codes::kDaily);
    h[0] = r2(sum(codes::kLineOpening, daily, LineSum));
    h[1] = r2(r2(sum(codes::kLineSale, daily, Debit)) + sum(codes::kLineSale, is(codes::kSunday), Debit));
    h[2] = r2(sum(codes::kLineSale, is(codes::kWeekly), Debit));
    h[3] = r2(sum(codes::kLineContribution, any, Debit));
    h[4] = r2(sum(codes::kLineJournal, any, PositiveDebit));
    h[5] = r2(sum(codes::kLineReceipt, any, Credit));
    h[6] = flagged ? r2(sum(codes::kLineJournal, any, Credit) + sum(codes::kLineFromSecurity, any, Credit))
                   : r2(r2(sum(codes::kLineJournal, any, Credit)) + sum(codes::kLineFromSecurity, any, Credit));
    h[8] = r2(sum(codes::kLineSale, other, Debit));
    h[10] = sum(codes::kLineSecurityOpening, daily, Debit) + sum(codes::kLineSecurityOpening, daily, Credit);
    h[11] = sum(codes::kLineInterest, daily, PositiveCredit);
    h[12] = securityReceipts(db, p, f);
    h[13] = transfers(db, p, true, f);
    h[15] = transfers(db, p, false, f);
    h[17] = sum(codes::kLineSale, daily, Copies);
    h[18] = sum(codes::kLineSale, is(codes::kSunday), Copies);
    h[19] = sum(codes::kLineSale, is(codes::kWeekly), Copies);
    derive(h);

    QList<QVariantList> rows;
    for (int priority = 1; priority <= 20; ++priority) rows << row(p, f.use, priority, h[size_t(priority - 1)]);
    db.insertRows(QStringLiteral("circ_control"), kColumns, rows);
    progress.step(19);
}
} // namespace

void ControlAccount::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    runSetWise(db, p, progress, true);
}
void ControlAccountReference::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    runReference(db, p, progress, true);
}
void ControlAccountUnflagged::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    runSetWise(db, p, progress, false);
}
void ControlAccountUnflaggedReference::run(const plat::Db& db, const GenerationParams& p,
                                           BatchProgress& progress) const
{
    runReference(db, p, progress, false);
}

} // namespace books
