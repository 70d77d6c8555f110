// The control account of the daily's sales ledger, in its two forms.
#include <array>

#include "books/book_detail.h"
#include "books/phase_frames.h"
#include "common/codes.h"

namespace books {
namespace frames::control_account {
using plat::Decimal;
using namespace detail;

namespace {

// Where a head's amount stands.
enum class Column { Credit, Debit, Zero, OpeningBalance, ClosingBalance };

struct Head {
    const char* caption;
    int type;
    Column column;
};
// The position is the head's priority less 1, and the same index addresses Amounts, so moving an
// entry also means changing derive() and the h[...] assignments in runSetWise().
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

} // namespace

// In the order in which row() lists its values; the two must change together.
const QStringList kColumns = {
    QStringLiteral("unit_code"),       QStringLiteral("control_pdt_code"),  QStringLiteral("control_head"),
    QStringLiteral("control_debit_amt"), QStringLiteral("control_credit_amt"), QStringLiteral("control_type"),
    QStringLiteral("control_from_date"), QStringLiteral("control_to_date"), QStringLiteral("control_use_flag"),
    QStringLiteral("control_priority")};

// Needs every other head filled in first. With an opening of 100, daily sales of 50, a
// contribution of 5 and receipts of 80, the ledger closes at 75.
void derive(Amounts& h)
{
    // h[7], the bad debts, has no part in the sum, in keeping with its Zero column.
    h[9] = h[0] + h[1] + h[2] + h[3] + h[4] - h[5] - h[6] + h[8];
    // Must come before h[16], which adds h[14]: the contribution billed in the ledger is also what
    // the security account gains.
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
    // An opening of 75 goes to credit; one of -75 goes to debit and keeps its minus sign. An
    // amount of 0 takes the debit branch.
    case Column::OpeningBalance: (amount > 0 ? credit : debit) = amount; break;
    // The mirror of the opening: a closing of 75 goes to debit, and -75 goes to credit, still
    // negative.
    case Column::ClosingBalance: (amount > 0 ? debit : credit) = amount; break;
    }
    return {p.unitCode, p.productCode, QString::fromLatin1(head.caption), debit.toDbValue(), credit.toDbValue(),
            head.type, plat::dbDate(p.from), plat::dbDate(p.to), use, priority};
}

// Each condition is appended to a WHERE clause that is already open, so it begins with " AND".
// Only fromSecurity carries `?` of its own, three of them, which transfers() binds.
Form form(bool flagged)
{
    if (flagged) return {1, {}, {}, {}, {}};
    return {0, QStringLiteral(" AND bill_use_flag = 0"), QStringLiteral(" AND rec_use_flag = 0"),
            QStringLiteral(" AND je_use_flag = 0 AND EXISTS (SELECT 1 FROM circ_agentdetails a WHERE "
                           "a.agent_code = je_agent_code AND a.unit_code = ? AND a.agent_product_code = ? AND "
                           "a.agent_scheme_code = ?)"),
            QStringLiteral(" AND je_use_flag = 0")};
}

// Deletes rows whose period lies within this one: a run for a whole month also removes a row
// stored for its first half, but leaves one for a longer period. The use flag keeps the two forms
// from deleting each other's rows.
void deleteRows(const plat::Db& db, const GenerationParams& p, int use)
{
    db.exec(QStringLiteral("DELETE FROM circ_control WHERE unit_code = ? AND control_pdt_code = ? AND "
                           "control_from_date >= ? AND control_to_date <= ? AND control_use_flag = ?"),
            {p.unitCode, p.productCode, plat::dbDate(p.from), plat::dbDate(p.to), use});
}

// Limited to the run's product, unlike the receipts head h[5], which takes the receipt lines of
// every product.
Decimal securityReceipts(const plat::Db& db, const GenerationParams& p, const Form& f)
{
    return Decimal::fromVariant(db.scalar(QStringLiteral("SELECT SUM(rec_total) FROM circ_receipt WHERE unit_code = ? "
                                                         "AND rec_product_code = ? AND rec_date BETWEEN ? AND ? AND "
                                                         "rec_sales_security = 1 AND rec_cancel_flag = 0") +
                                              f.receipts,
                                          {p.unitCode, p.productCode, plat::dbDate(p.from), plat::dbDate(p.to)}));
}

// Transfers from security are summed from the journals' credit side, transfers to security from
// the debit side.
Decimal transfers(const plat::Db& db, const GenerationParams& p, bool from, const Form& f)
{
    QVariantList b{p.unitCode, p.productCode, from ? codes::kHeadFromSecurity : codes::kHeadToSecurity,
                   plat::dbDate(p.from), plat::dbDate(p.to)};
    // The values for the EXISTS in Form::fromSecurity. They come last because that text is
    // appended after the date range; the flagged form and the transfers to security have no such
    // `?`.
    if (from && f.use == 0) b << p.unitCode << p.productCode << p.schemeCode;
    return Decimal::fromVariant(db.scalar(QStringLiteral("SELECT SUM(%1) FROM circ_journalentry WHERE unit_code = ? "
                                                         "AND je_product_code = ? AND je_journal_code = ? AND "
                                                         "je_cancel_flag = 0 AND je_date BETWEEN ? AND ?")
                                                  .arg(from ? QStringLiteral("je_credit_amt")
                                                            : QStringLiteral("je_debit_amt")) +
                                              (from ? f.fromSecurity : f.toSecurity),
                                          b));
}
} // namespace frames::control_account

namespace {
using plat::Decimal;
using namespace frames::control_account;

// ---- set-wise: the lines read once, grouped by kind and product

void runSetWise(const plat::Db& db, const GenerationParams& p, BatchProgress& progress, bool flagged)
{
    const Form f = form(flagged);
    deleteRows(db, p, f.use);
    progress.start(19);
    // Reads every product of the unit, since several heads need more than the run's own. The fifth
    // sum rounds each line before adding, and the last two leave out negative amounts: debits of
    // 10 and -3 give 10.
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
        // One kind and product may come back as several groups that differ in case or, for the
        // product, in surrounding blanks; comparing them normalised adds them together.
        Decimal s;
        for (const plat::Row& g : groups)
            if (g.value(0).toString().compare(kind, Qt::CaseInsensitive) == 0 &&
                pdt(g.isNull(1), g.value(1).toString().trimmed().toUpper()))
                s += g.dec(column);
        return s;
    };
    auto any = [](bool, const QString&) { return true; };
    // The lambda holds its own copy of the code, so it stays valid after the call, as `daily`
    // below requires. A null product never matches.
    auto is = [](const QString& product) {
        return [product](bool null, const QString& pdt) { return !null && pdt == product; };
    };
    // Lines with a null or blank product count in no sale head, not even this one.
    auto other = [](bool null, const QString& pdt) {
        return !null && !pdt.isEmpty() && pdt != codes::kDaily && pdt != codes::kWeekly &&
               pdt != codes::kSunday;
    };
    // Positions in the SELECT above, where 0 and 1 are the kind and the product; a change to its
    // column list must be followed here.
    enum { Debit = 2, Credit = 3, Copies = 4, LineSum = 5, PositiveDebit = 6, PositiveCredit = 7 };

    Amounts h;
    const auto daily = is(codes::kDaily);
    h[0] = r2(sum(codes::kLineOpening, daily, LineSum));
    // The daily's sum is rounded before the Sunday's is added, so the order of the two matters
    // when amounts have more than two decimals.
    h[1] = r2(r2(sum(codes::kLineSale, daily, Debit)) + sum(codes::kLineSale, is(codes::kSunday), Debit));
    h[2] = r2(sum(codes::kLineSale, is(codes::kWeekly), Debit));
    h[3] = r2(sum(codes::kLineContribution, any, Debit));
    h[4] = r2(sum(codes::kLineJournal, any, PositiveDebit));
    h[5] = r2(sum(codes::kLineReceipt, any, Credit));
    // The forms round differently: with 0.004 in journals and 0.004 in transfers, the flagged form
    // rounds 0.008 to 0.01, while the other rounds the journals to 0.00 first and ends at 0.00.
    h[6] = flagged ? r2(sum(codes::kLineJournal, any, Credit) + sum(codes::kLineFromSecurity, any, Credit))
                   : r2(r2(sum(codes::kLineJournal, any, Credit)) + sum(codes::kLineFromSecurity, any, Credit));
    h[8] = r2(sum(codes::kLineSale, other, Debit));
    // Debit and credit are added, not netted, so an opening counts with its own sign whichever
    // column holds it.
    h[10] = sum(codes::kLineSecurityOpening, daily, Debit) + sum(codes::kLineSecurityOpening, daily, Credit);
    h[11] = sum(codes::kLineInterest, daily, PositiveCredit);
    h[12] = securityReceipts(db, p, f);
    h[13] = transfers(db, p, true, f);
    h[15] = transfers(db, p, false, f);
    // The last three heads hold numbers of copies, though row() stores them in the credit amount
    // column like money.
    h[17] = sum(codes::kLineSale, daily, Copies);
    h[18] = sum(codes::kLineSale, is(codes::kSunday), Copies);
    h[19] = sum(codes::kLineSale, is(codes::kWeekly), Copies);
    derive(h);

    QList<QVariantList> rows;
    // All twenty heads are stored, those with an amount of 0 included, so a period without lines
    // still gets its full set of rows.
    for (int priority = 1; priority <= 20; ++priority) rows << row(p, f.use, priority, h[size_t(priority - 1)]);
    db.insertRows(QStringLiteral("circ_control"), kColumns, rows);
    progress.step(19);
}
} // namespace

void ControlAccount::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    runSetWise(db, p, progress, true);
}
void ControlAccountUnflagged::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    runSetWise(db, p, progress, false);
}
} // namespace books
