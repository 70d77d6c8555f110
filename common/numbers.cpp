#include "common/numbers.h"

#include "common/lookups.h"
#include "common/rights.h"

namespace mdlSotrava {
namespace {
const QString kNumberSetupLine = QStringLiteral("Error in Number Setup!!!.   ");

struct FixedMaster {
    const char* noId;
    const char* table;
    const char* column;
};
// Where the codes of each fixed series end up, so that a first seeding over masters
// filled from elsewhere starts after the codes already there.
const FixedMaster kFixedMasters[] = {
    {"DEPT_NO", "departmentmaster", "dept_code"},  {"scheme_no", "schememaster", "scheme_code"},
    {"payment_no", "paymenttype", "payment_code"}, {"bank_no", "bankmaster", "bank_code"},
    {"JE_CODE", "accountheads", "ac_code"},        {"COMB_NO", "schemecombination", "comb_code"},
};
} // namespace

QString NextCode(const QString& code)
{
    const QString c = code.trimmed();
    int headLen = int(c.size());
    while (headLen > 0 && c[headLen - 1] >= u'0' && c[headLen - 1] <= u'9') --headLen;
    const QString head = c.left(headLen);
    const QString tail = c.mid(headLen);
    // The tail may be longer than any machine number: add one digit by digit.
    QString digits = tail.isEmpty() ? QStringLiteral("0") : tail;
    int i = int(digits.size()) - 1;
    for (; i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
    }
    if (i < 0) digits.prepend(u'1');
    // An empty tail has width 0: the number is written in full.
    return head + digits;
}

LookupResult GetNumberSetup(const QString& noId, const plat::Db& db)
{
    const plat::Rows r = db.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ?"), {noId});
    if (r.empty()) return MissingRow(kNumberSetupLine);
    return {r[0].text(0), {}};
}

NumberDraw::NumberDraw(const plat::Db& db, const QString& noId) : db_(db), noId_(noId)
{
    const plat::Rows r =
        db_.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ? FOR UPDATE"), {noId_});
    if (r.empty()) throw plat::DbError(MissingRow(kNumberSetupLine).missing);
    next_ = r[0].text(0);
}

QString NumberDraw::take()
{
    const QString code = next_;
    next_ = NextCode(code);
    ++taken_;
    return code;
}

void NumberDraw::writeBack()
{
    if (taken_ == 0) return;
    db_.exec(QStringLiteral("UPDATE numbersetup SET no_value = ? WHERE no_id = ?"), {next_, noId_});
}

QString TakeNextNumber(const plat::Db& db, const QString& noId)
{
    NumberDraw draw(db, noId);
    const QString code = draw.take();
    draw.writeBack();
    return code;
}

const std::vector<NumberSeriesDef>& NumberSeries()
{
    // Heads after the unit code: first letter the product (D daily, V Vesper paper,
    // Y second daily, W weekly, P PNGM, O ONM, C calendar, Z ZEPRO, B BRVA), second
    // the document (A amendment, T return, R receipt, Q post-dated cheque, J journal,
    // B bill, L bill line). Masters take five digits, agents six, documents eight.
    static const std::vector<NumberSeriesDef> series = {
        {QStringLiteral("AGENT_"), true, QStringLiteral("AG"), 6},
        {QStringLiteral("INS_"), true, QStringLiteral("IN"), 8},
        {QStringLiteral("GRP_"), true, QStringLiteral("UG"), 5},
        {QStringLiteral("PKR_"), true, QStringLiteral("PK"), 5},
        {QStringLiteral("ROUTE_"), true, QStringLiteral("DP"), 5},
        {QStringLiteral("VEH_"), true, QStringLiteral("VH"), 5},
        {QStringLiteral("INSP_"), true, QStringLiteral("FI"), 5},
        {QStringLiteral("SA_"), true, QStringLiteral("SA"), 5},
        {QStringLiteral("DAMD_"), true, QStringLiteral("DA"), 8},
        {QStringLiteral("AMEND_"), true, QStringLiteral("VA"), 8},
        {QStringLiteral("VDAMD_"), true, QStringLiteral("YA"), 8},
        {QStringLiteral("WAMD_"), true, QStringLiteral("WA"), 8},
        {QStringLiteral("PAMD_"), true, QStringLiteral("PA"), 8},
        {QStringLiteral("OAMD_"), true, QStringLiteral("OA"), 8},
        {QStringLiteral("CAMD_"), true, QStringLiteral("CA"), 8},
        {QStringLiteral("ZEGRO_"), true, QStringLiteral("ZA"), 8},
        {QStringLiteral("BRVA_"), true, QStringLiteral("BA"), 8},
        {QStringLiteral("VRET_"), true, QStringLiteral("VT"), 8},
        {QStringLiteral("VDRET_"), true, QStringLiteral("YT"), 8},
        {QStringLiteral("DCIR_"), true, QStringLiteral("DR"), 8},
        {QStringLiteral("VCIR_"), true, QStringLiteral("VR"), 8},
        {QStringLiteral("VDRCT_"), true, QStringLiteral("YR"), 8},
        {QStringLiteral("CALR_"), true, QStringLiteral("CR"), 8},
        {QStringLiteral("GRCPT_"), true, QStringLiteral("GR"), 8},
        {QStringLiteral("DCPD_"), true, QStringLiteral("DQ"), 8},
        {QStringLiteral("VCPD_"), true, QStringLiteral("VQ"), 8},
        {QStringLiteral("JOUR_"), true, QStringLiteral("VJ"), 8},
        {QStringLiteral("DJOUR_"), true, QStringLiteral("DJ"), 8},
        {QStringLiteral("VDJNR_"), true, QStringLiteral("YJ"), 8},
        {QStringLiteral("ADJUST_"), true, QStringLiteral("AD"), 8},
        {QStringLiteral("ADJ_"), true, QStringLiteral("CD"), 8},
        {QStringLiteral("DBILL_"), true, QStringLiteral("DB"), 8},
        {QStringLiteral("BTRANS_"), true, QStringLiteral("DL"), 8},
        {QStringLiteral("VBILL_"), true, QStringLiteral("VB"), 8},
        {QStringLiteral("VDBILL_"), true, QStringLiteral("YB"), 8},
        {QStringLiteral("DEPT_NO"), false, QStringLiteral("DPT"), 5},
        {QStringLiteral("scheme_no"), false, QStringLiteral("SCH"), 8},
        {QStringLiteral("payment_no"), false, QStringLiteral("PT"), 3},
        {QStringLiteral("bank_no"), false, QStringLiteral("BNK"), 5},
        {QStringLiteral("JE_CODE"), false, QStringLiteral("JE"), 5},
        {QStringLiteral("COMB_NO"), false, QStringLiteral("CMB"), 5},
    };
    return series;
}

QStringList NumberSeriesIds(const QString& unitCode)
{
    QStringList ids;
    for (const auto& s : NumberSeries()) ids << (s.perUnit ? s.prefix + unitCode : s.prefix);
    return ids;
}

QString FirstCode(const NumberSeriesDef& def, const QString& unitCode)
{
    // The head office numbers its user groups 1, 2, 3 ...: group "3" is the group whose
    // users choose their product at login. Other units' group codes carry the unit code,
    // so they never clash with those (a group is found by its code alone).
    if (def.prefix == QLatin1String("GRP_") && unitCode == kHeadOfficeUnit) return QStringLiteral("1");
    const QString one = QStringLiteral("1").rightJustified(def.width, u'0');
    return (def.perUnit ? unitCode : QString()) + def.head + one;
}

void SeedNumberSeries(const plat::Db& db, const QString& unitCode)
{
    const QString unit = unitCode.trimmed();
    for (const auto& s : NumberSeries()) {
        if (s.perUnit && unit.isEmpty()) continue;
        QString first = FirstCode(s, unit);
        if (!s.perUnit) {
            for (const auto& m : kFixedMasters) {
                if (s.prefix != QLatin1String(m.noId)) continue;
                const plat::Rows codes = db.query(
                    QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE ?").arg(QLatin1String(m.column), QLatin1String(m.table)),
                    {plat::likePrefix(s.head)});
                QString largest;
                for (const auto& row : codes) {
                    const QString tail = row.text(0).trimmed().mid(s.head.size());
                    bool digitsOnly = !tail.isEmpty();
                    for (QChar c : tail) digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
                    if (!digitsOnly) continue;
                    // Compare the tails as numbers of any length.
                    const QString t = tail.rightJustified(qMax(tail.size(), largest.size()), u'0');
                    const QString l = largest.rightJustified(t.size(), u'0');
                    if (largest.isEmpty() || t > l) largest = tail;
                }
                if (!largest.isEmpty()) {
                    const QString after = NextCode(s.head + largest.rightJustified(s.width, u'0'));
                    if (after.size() > first.size() || (after.size() == first.size() && after > first)) first = after;
                }
            }
        }
        // A plain insert (not INSERT IGNORE) keeps strict mode's errors: only an
        // existing row is left alone.
        db.exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES (?, ?) "
                               "ON DUPLICATE KEY UPDATE no_id = no_id"),
                {s.perUnit ? s.prefix + unit : s.prefix, first});
    }
}

} // namespace mdlSotrava
