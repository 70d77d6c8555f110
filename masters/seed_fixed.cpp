#include "masters/seed_fixed.h"

#include "common/audit.h"
#include "common/codes.h"
#include "common/numbers.h"
#include "common/rights.h"
#include "platform/text.h"

namespace mdlSotrava {
namespace {

// Inserts a row unless its key is there; strict mode's other errors still throw. The
// rows are written before anyone logs in, on behalf of the first administrator (1).
void insertMissing(const plat::Db& db, const QString& table, const QStringList& columns, const QVariantList& values)
{
    plat::ColumnValues v{columns, values};
    common::addCreated(v, 1);
    db.insert(table, v, QStringLiteral("%1 = %1").arg(columns.first()));
}

bool digitsOnly(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// a < b for digit strings of any length, as numbers.
bool numberLess(const QString& a, const QString& b)
{
    const qsizetype n = qMax(a.size(), b.size());
    return a.rightJustified(n, u'0') < b.rightJustified(n, u'0');
}

// Moves an existing series row past the largest code of its form in the master,
// so the series never hands out a fixed code. A missing series row is left to
// SeedNumberSeries, which starts it after the same codes.
void keepSeriesAhead(const plat::Db& db, const QString& noId, const QString& table, const QString& column,
                     const QString& head)
{
    const plat::Rows series = db.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ? FOR UPDATE"), {noId});
    if (series.empty()) return;
    const plat::Rows codes = db.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE ?").arg(column, table), {plat::likePrefix(head)});
    QString largest;  // the largest code's digits, as written
    for (const plat::Row& r : codes) {
        const QString tail = r.text(0).trimmed().mid(head.size());
        if (digitsOnly(tail) && (largest.isEmpty() || numberLess(largest, tail))) largest = tail;
    }
    if (largest.isEmpty()) return;
    const QString value = series[0].text(0).trimmed();
    if (value.startsWith(head, Qt::CaseInsensitive)) {
        const QString tail = value.mid(head.size());
        if (!digitsOnly(tail) || numberLess(largest, tail)) return;  // not of the form, or already ahead
    } else if (!value.isEmpty()) {
        return;  // a series of another form: not ours to change
    }
    db.exec(QStringLiteral("UPDATE numbersetup SET no_value = ? WHERE no_id = ?"), {NextCode(head + largest), noId});
}

struct ProductDef {
    const QString* code;
    const char* name;
    int priority;
};
// The publisher's products, in the order of their product lists.
const ProductDef kProducts[] = {
    {&codes::kDaily, "Daily", 1},         {&codes::kVesper, "Vesper", 2},   {&codes::kSecondDaily, "Second Daily", 3},
    {&codes::kWeekly, "Weekly", 4},       {&codes::kCalendar, "Calendar", 5}, {&codes::kPanchangam, "Almanac", 6},
    {&codes::kOnam, "Festival Special", 7}, {&codes::kZepro, "Zepro", 8},   {&codes::kBrva, "Brva", 9},
};

struct SchemeDef {
    const char* code;
    const char* name;
};
// The kinds of copies the fixed combinations stand for; the sale scheme's code is
// the one the product choice looks for.
const SchemeDef kSale{"SCH00000001", "SALE"};
const SchemeDef kFree{"SCH00000002", "FREE"};
const SchemeDef kScheme{"SCH00000003", "SCHEME"};
const SchemeDef kBillableFree{"SCH00000004", "BILLABLE FREE"};
const SchemeDef kSponsored{"SCH00000005", "SPONSORED"};

struct CombinationDef {
    const QString* code;
    const QString* product;
    const SchemeDef* scheme;
};
// Combination codes the other subsystems name in their queries and computations.
const CombinationDef kCombinations[] = {
    {&codes::kVesperSale, &codes::kVesper, &kSale},
    {&codes::kVesperFree, &codes::kVesper, &kFree},
    {&codes::kVesperScheme, &codes::kVesper, &kScheme},
    {&codes::kDailySale, &codes::kDaily, &kSale},
    {&codes::kDailyFree, &codes::kDaily, &kFree},
    {&codes::kDailyScheme, &codes::kDaily, &kScheme},
    {&codes::kDailyBillableFree, &codes::kDaily, &kBillableFree},
    {&codes::kDailySponsored, &codes::kDaily, &kSponsored},
    {&codes::kWeeklySale, &codes::kWeekly, &kSale},
    {&codes::kWeeklyFree, &codes::kWeekly, &kFree},
    {&codes::kWeeklyScheme, &codes::kWeekly, &kScheme},
    {&codes::kPanchangamSale, &codes::kPanchangam, &kSale},
    {&codes::kPanchangamFree, &codes::kPanchangam, &kFree},
    {&codes::kPanchangamScheme, &codes::kPanchangam, &kScheme},
    {&codes::kOnamSale, &codes::kOnam, &kSale},
    {&codes::kCalendarSale, &codes::kCalendar, &kSale},
    {&codes::kZeproSale, &codes::kZepro, &kSale},
    {&codes::kBrvaSale, &codes::kBrva, &kSale},
    {&codes::kSecondDailySale, &codes::kSecondDaily, &kSale},
    {&codes::kSecondDailyFree, &codes::kSecondDaily, &kFree},
    {&codes::kSecondDailyScheme, &codes::kSecondDaily, &kScheme},
};

struct HeadDef {
    const QString* code;
    const char* name;
    int drCr;    ///< 0 debit, 1 credit
    int affSec;  ///< 1: counts in the security deposit
};
// Account heads the other subsystems name by code. The bill runs set the side and
// the security flag of their own journals (JE00016) themselves.
const HeadDef kHeads[] = {
    {&codes::kHeadFromSecurity, "Transfer from Security Deposit", 1, 1},
    {&codes::kHeadToSecurity, "Transfer to Security Deposit", 0, 1},
    {&codes::kHeadDishonoured, "Cheque Dishonoured", 0, 0},
    {&codes::kHeadBillRun, "Bill Journals", 0, 0},
};
const char* const kCirculationDept = "DPT00001";
const char* const kCirculationDeptName = "CIRCULATION";

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

void SeedFixedCombinations(const plat::Db& db)
{
    for (const ProductDef& p : kProducts)
        insertMissing(db, QStringLiteral("productmaster"),
                      {QStringLiteral("product_code"), QStringLiteral("product_name"), QStringLiteral("product_priority"),
                       QStringLiteral("product_isvisible")},
                      {*p.code, L(p.name), p.priority, 0});
    for (const SchemeDef* s : {&kSale, &kFree, &kScheme, &kBillableFree, &kSponsored})
        insertMissing(db, QStringLiteral("schememaster"),
                      {QStringLiteral("scheme_code"), QStringLiteral("scheme_name")}, {L(s->code), L(s->name)});
    for (const CombinationDef& c : kCombinations) {
        // The name from the masters as they stand (a product or scheme kept under
        // another name there gives its own name here).
        const QString product = db.scalar(QStringLiteral("SELECT product_name FROM productmaster WHERE product_code = ?"),
                                          {*c.product})
                                    .toString()
                                    .trimmed();
        const QString scheme = db.scalar(QStringLiteral("SELECT scheme_name FROM schememaster WHERE scheme_code = ?"),
                                         {L(c.scheme->code)})
                                   .toString()
                                   .trimmed();
        insertMissing(db, QStringLiteral("schemecombination"),
                      {QStringLiteral("comb_code"), QStringLiteral("unit_code"), QStringLiteral("comb_scheme_code"),
                       QStringLiteral("comb_product_code"), QStringLiteral("comb_combination"), QStringLiteral("comb_rate"),
                       QStringLiteral("comb_use_flag")},
                      {*c.code, kHeadOfficeUnit, L(c.scheme->code), *c.product,
                       product + QStringLiteral(" - ") + scheme, QStringLiteral("0"), 0});
    }
    keepSeriesAhead(db, QStringLiteral("COMB_NO"), QStringLiteral("schemecombination"), QStringLiteral("comb_code"),
                    QStringLiteral("CMB"));
    keepSeriesAhead(db, QStringLiteral("scheme_no"), QStringLiteral("schememaster"), QStringLiteral("scheme_code"),
                    QStringLiteral("SCH"));
}

void SeedFixedAccountHeads(const plat::Db& db)
{
    insertMissing(db, QStringLiteral("departmentmaster"),
                  {QStringLiteral("dept_code"), QStringLiteral("dept_name")}, {L(kCirculationDept), L(kCirculationDeptName)});
    for (const HeadDef& h : kHeads)
        insertMissing(db, QStringLiteral("accountheads"),
                      {QStringLiteral("ac_code"), QStringLiteral("unit_code"), QStringLiteral("ac_name"),
                       QStringLiteral("ac_dept_code"), QStringLiteral("ac_dr_cr"), QStringLiteral("ac_aff_sec")},
                      {*h.code, kHeadOfficeUnit, L(h.name), L(kCirculationDept), h.drCr, h.affSec});
    keepSeriesAhead(db, QStringLiteral("JE_CODE"), QStringLiteral("accountheads"), QStringLiteral("ac_code"),
                    QStringLiteral("JE"));
    keepSeriesAhead(db, QStringLiteral("DEPT_NO"), QStringLiteral("departmentmaster"), QStringLiteral("dept_code"),
                    QStringLiteral("DPT"));
}

void SeedFixedPaymentTypes(const plat::Db& db)
{
    // Places, not codes, are what documents keep: only an empty table is given them.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM paymenttype")).toInt() > 0) return;
    const char* const names[] = {"Cash", "Cheque", "DD"};
    int n = 0;
    for (const char* name : names)
        insertMissing(db, QStringLiteral("paymenttype"),
                      {QStringLiteral("payment_code"), QStringLiteral("payment_name")},
                      {QStringLiteral("PT") + QString::number(++n).rightJustified(3, u'0'), L(name)});
    keepSeriesAhead(db, QStringLiteral("payment_no"), QStringLiteral("paymenttype"), QStringLiteral("payment_code"),
                    QStringLiteral("PT"));
}

} // namespace mdlSotrava
