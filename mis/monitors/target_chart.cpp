#include "mis/monitors/target_chart.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <map>

#include "mis/monitors/monitor_rules.h"
#include "platform/db.h"
#include "platform/text.h"

namespace mis {

using common::kinds::kMonitorGrandTotal;
using common::kinds::kMonitorGroupHeading;
using common::kinds::kMonitorSubTotal;
using plat::Decimal;
using T = TargetTable;

namespace {

const QString kSrt = QStringLiteral(".Srt");
constexpr int kCols = kTgLastCol;
constexpr int kKind = TargetChartReport::kKindCol;
const QColor kBlue(0, 0, 255);

QDate firstOf(const QDate& d) { return QDate(d.year(), d.month(), 1); }

} // namespace

TargetMonths TargetMonths::of(const QDate& endDate)
{
    TargetMonths m;
    m.end = endDate;
    const QDate e = firstOf(endDate);
    m.e = monthKey(e);
    m.e1 = monthKey(e.addMonths(-1));
    m.e2 = monthKey(e.addMonths(-2));
    m.e3 = monthKey(e.addMonths(-3));
    m.e4 = monthKey(e.addMonths(-4));
    m.chartFrom = e.addMonths(-5);
    m.chartTo = endDate;
    m.prevFrom = e.addMonths(-1);
    m.prevTo = e.addDays(-1);
    m.prevDays = m.prevTo.day();
    return m;
}

QStringList TargetTable::keysFor(const TargetMonths& m)
{
    auto k = [](const QString& month, const char* suffix) { return month + QLatin1String(suffix); };
    return {QStringLiteral("Ag.Serial"), QStringLiteral("Code"), QStringLiteral("Unit"), QStringLiteral("Inspector"),
            QStringLiteral("Promoter"), QStringLiteral("Name"), QStringLiteral("Location"),
            k(m.e4, ".Srt"), k(m.e3, ".Srt"), k(m.e2, ".Srt"), k(m.e1, ".Cob"), k(m.e1, ".Srt"),
            k(m.e, ".Clb"), k(m.e, ".Tgt"), k(m.e, ".Dsc"), k(m.e, ".Csh"), k(m.e, ".Chq"), k(m.e, ".Pdc"),
            k(m.e, ".Ncl"), QStringLiteral(" %"), QStringLiteral("Cur.Srt"), QStringLiteral("Tar.Srt"),
            QStringLiteral("Arr.Srt"), QStringLiteral("Sec.Srt"), k(m.e1, ".Sec"), k(m.e1, ".Acp"),
            QStringLiteral("Char"), QStringLiteral("Old.Arr"), QStringLiteral("Sum.Srt"), k(m.e1, ".Bill")};
}

QString targetTitle(const QDate& endDate, bool active, bool inactive)
{
    QString t = QStringLiteral("Collection Target Report as on ") +
                QLocale::c().toString(endDate, QStringLiteral("dd-MMM-yyyy"));
    if (active && !inactive) t += QStringLiteral(" (Active Agents)");
    if (inactive && !active) t += QStringLiteral(" (Inactive Agents)");
    return t;
}

// ---- layout

void SetupTargetColumns(plat::SheetModel& s, TargetTable& table, const TargetChartParams& p)
{
    const TargetMonths m = TargetMonths::of(p.endDate);
    s.reset();
    s.setLastRow(4);
    s.setLastCol(kCols);
    table.clear();
    table.keys = TargetTable::keysFor(m);

    struct Heading {
        QString row2, row3;
        int width;
    };
    const QString blank = QStringLiteral(" ");
    const QString shortText = QStringLiteral("Short");
    const Heading headings[kCols] = {
        {QStringLiteral("Sl.No"), {}, 1000}, {QStringLiteral("Code"), {}, 1500}, {QStringLiteral("Unit"), {}, 0},
        {QStringLiteral("Inspector"), {}, 0}, {QStringLiteral("Promoter"), {}, 0},
        {QStringLiteral("Ag.Serial"), {}, 0}, {QStringLiteral("Name"), {}, 3000},
        {QStringLiteral("Location"), {}, 3000}, {blank, {}, 250},
        {QStringLiteral("Old"), QStringLiteral("Arrear"), 2000}, {m.e4, shortText, 2000}, {m.e3, shortText, 2000},
        {m.e2, shortText, 2000}, {QStringLiteral("3M"), shortText, 2000}, {blank, {}, 250},
        {m.e1, QStringLiteral("Closing Bal."), 2000}, {m.e1, shortText, 2000},
        {m.e, QStringLiteral("Collectable"), 2000}, {m.e, QStringLiteral("Target"), 2000},
        {m.e, QStringLiteral("Dis.Cheque"), 2000}, {blank, {}, 250}, {m.e, QStringLiteral("Cash"), 2000},
        {m.e, QStringLiteral("Cheque"), 2000}, {m.e, QStringLiteral("PD.Cheque"), 2000},
        {m.e, QStringLiteral("Coll.Net"), 2000}, {QStringLiteral(" %"), {}, 1000}, {blank, {}, 250},
        {QStringLiteral("Current"), shortText, 2000}, {QStringLiteral("Target"), shortText, 2000},
        {QStringLiteral("Arrear"), shortText, 2000}, {blank, {}, 250},
        {QStringLiteral("Security"), shortText, 2000}, {m.e1, QStringLiteral("Security"), 2000},
        {m.e1, QStringLiteral("Avg.Copy"), 2000}, {QStringLiteral("Char."), {}, 1500}, {blank, {}, 0},
        {m.e1, QStringLiteral("Bill"), 2000}};
    for (int c = 1; c <= kCols; ++c) {
        const Heading& h = headings[c - 1];
        s.setText(2, c, h.row2);
        if (!h.row3.isEmpty()) s.setText(3, c, h.row3);
        s.setColWidth(c, h.width);
    }
    s.setText(1, 1, targetTitle(p.endDate, p.active, p.inactive));
    s.setFont({1, kTgSlNo, 3, kCols}, plat::CellFont{QStringLiteral("Arial"), 8, false, Qt::black});
    s.setLastRow(4);
    s.freeze(3);
}

void ClearTargetSheet(plat::SheetModel& s)
{
    s.clear({4, kTgSlNo, std::max(s.lastRow(), 4), std::max(s.lastCol(), kCols)});
    s.setLastRow(4);
    s.setLastCol(kCols);
}

void ShowShortColumns(plat::SheetModel& s, bool shown)
{
    for (int c = kTgOldArrear; c <= kTgShortSum; ++c) s.setColWidth(c, shown ? 2000 : 0);
    s.setColWidth(kTgGap2, shown ? 250 : 0);
}

// ---- collection

namespace {

/// The rows of one grouped query, by agent key.
template <class V>
using ByAgent = QHash<QString, QList<V>>;

struct MonthAmount {
    QDate month;
    Decimal amount;
    int payType = 0;
};

struct Outstanding {
    QDate to;
    Decimal bill, security, copies, ledger;
};

QString agentQuery(const TargetChartParams& p, QVariantList& values)
{
    QString sql = QStringLiteral(
        "SELECT M.agent_serialno, D.agent_code, M.agent_name, M.agent_location, M.unit_code, P.promoter_name, "
        "I.ins_name, M.agent_character "
        "FROM circ_agentmaster M "
        "JOIN circ_agentdetails D ON D.agent_serialno = M.agent_serialno AND D.unit_code = M.unit_code "
        "AND D.agent_scheme_code = ? "
        "JOIN fieldpromoter P ON P.promoter_code = D.agent_promoter_code AND P.unit_code = D.unit_code "
        "JOIN fieldinspector I ON I.ins_code = D.agent_inspector_code AND I.unit_code = D.unit_code WHERE 1 = 1");
    values << MonitorScheme(p.product);
    sql += QStringLiteral(" AND M.unit_code = ?");
    values << p.unit;
    if (!p.agentCode.isEmpty()) {
        // A typed code: that agent alone, in the unit of the box.
        sql += QStringLiteral(" AND D.agent_code = ? ORDER BY M.unit_code, M.agent_serialno");
        values << p.agentCode;
        return sql;
    }
    sql += QStringLiteral(" AND D.agent_use_flag = 0");
    if (p.active != p.inactive) {
        sql += QStringLiteral(" AND D.agent_disabled = ?");
        values << (p.inactive ? 1 : 0);
    }
    const bool byPromoter = p.type == QLatin1String("Promoter");
    if (!p.subType.isEmpty()) {
        sql += byPromoter ? QStringLiteral(" AND P.promoter_name = ?") : QStringLiteral(" AND I.ins_name = ?");
        values << p.subType;
    }
    sql += QStringLiteral(" GROUP BY M.agent_serialno ORDER BY M.unit_code, I.ins_name COLLATE utf8mb4_nopad_bin");
    if (byPromoter) sql += QStringLiteral(", P.promoter_name COLLATE utf8mb4_nopad_bin");
    sql += QStringLiteral(", D.agent_code");
    return sql;
}

void breathe(common::ProgressSink* progress)
{
    if (progress) progress->breathe();
}

} // namespace

void CollectTargetData(const plat::Db& db, const TargetChartParams& p, TargetTable& table,
                       common::ProgressSink* progress)
{
    const TargetMonths m = TargetMonths::of(p.endDate);
    if (table.keys.isEmpty()) table.keys = TargetTable::keysFor(m);
    table.rows.clear();
    // The unit list holds the user's units only: without a unit nothing is read.
    if (p.unit.isEmpty()) return;

    QVariantList values;
    const QString sql = agentQuery(p, values);
    for (const plat::Row& r : db.query(sql, values)) {
        QStringList row(T::Count);
        row[T::Serial - 1] = r.text(0);
        row[T::Code - 1] = r.text(1);
        row[T::Unit - 1] = r.text(4);
        row[T::Inspector - 1] = r.text(6);
        row[T::Promoter - 1] = r.text(5);
        row[T::Name - 1] = r.text(2);
        row[T::Location - 1] = r.text(3);
        row[T::Character - 1] = r.text(7);
        table.rows.append(row);
    }
    breathe(progress);

    // Issue days of the previous month.
    const int holidays =
        db.query(QStringLiteral("SELECT COUNT(DISTINCT holiday_date) FROM holiday_master WHERE holiday_aff_rec = 0 "
                                "AND product_code = ? AND holiday_date BETWEEN ? AND ? AND unit_code = ?"),
                 {p.product, plat::dbDate(m.prevFrom), plat::dbDate(m.prevTo), p.unit})[0]
            .toInt(0);
    const int issueDays = m.prevDays - holidays;

    // The agents' units, each read once (a unit's documents are found by UnitCodeKey
    // for every spelling of it the server matches).
    QStringList units;
    QSet<QString> unitKeys;
    for (const QStringList& row : table.rows)
        if (!unitKeys.contains(plat::matchKey(row[T::Unit - 1]))) {
            unitKeys.insert(plat::matchKey(row[T::Unit - 1]));
            units << row[T::Unit - 1];
        }

    const QString from = plat::dbDate(m.chartFrom), to = plat::dbDate(m.chartTo);
    ByAgent<MonthAmount> journals, dishonoured, receipts;
    ByAgent<Outstanding> outstanding;
    QHash<QString, Decimal> openCheques;
    for (const QString& unit : units) {
        for (const plat::Row& r : db.query(
                 QStringLiteral("SELECT je_agent_serialno, YEAR(je_date), MONTH(je_date), "
                                "SUM(COALESCE(je_debit_amt, 0) - COALESCE(je_credit_amt, 0)) FROM circ_journalentry "
                                "WHERE unit_code = ? AND je_product_code = ? AND je_date BETWEEN ? AND ? "
                                "AND je_cancel_flag = 0 AND je_journal_code NOT IN ('JE00011', 'JE00004') "
                                "GROUP BY je_agent_serialno, YEAR(je_date), MONTH(je_date) "
                                "ORDER BY je_agent_serialno, YEAR(je_date), MONTH(je_date)"),
                 {unit, p.product, from, to}))
            journals[UnitCodeKey(unit, r.text(0))].append({QDate(r.toInt(1), r.toInt(2), 1), r.dec(3)});
        breathe(progress);
        for (const plat::Row& r : db.query(
                 QStringLiteral("SELECT os_agent_code, os_to_date, os_bill_amt, os_sec_bal, os_copy, os_ledger_bal "
                                "FROM circ_dlyoutstanding WHERE unit_code = ? AND os_to_date BETWEEN ? AND ? "
                                "ORDER BY os_agent_code, os_to_date"),
                 {unit, from, to}))
            outstanding[UnitCodeKey(unit, r.text(0))].append({r.date(1), r.dec(2), r.dec(3), r.dec(4), r.dec(5)});
        breathe(progress);
        for (const plat::Row& r : db.query(
                 QStringLiteral("SELECT je_agent_serialno, YEAR(je_date), MONTH(je_date), SUM(je_debit_amt) "
                                "FROM circ_journalentry WHERE unit_code = ? AND je_product_code = ? "
                                "AND je_date BETWEEN ? AND ? AND je_cancel_flag = 0 AND je_debit_amt > 0 "
                                "AND je_journal_code = 'JE00011' "
                                "GROUP BY je_agent_serialno, YEAR(je_date), MONTH(je_date) "
                                "ORDER BY je_agent_serialno, YEAR(je_date), MONTH(je_date)"),
                 {unit, p.product, from, to}))
            dishonoured[UnitCodeKey(unit, r.text(0))].append({QDate(r.toInt(1), r.toInt(2), 1), r.dec(3)});
        breathe(progress);
        for (const plat::Row& r : db.query(
                 QStringLiteral("SELECT rec_agent_serialno, YEAR(rec_date), MONTH(rec_date), rec_pay_type, "
                                "SUM(rec_total) FROM circ_receipt WHERE unit_code = ? AND rec_product_code = ? "
                                "AND rec_date BETWEEN ? AND ? AND rec_sales_security = 0 AND rec_cancel_flag = 0 "
                                "GROUP BY rec_agent_serialno, YEAR(rec_date), MONTH(rec_date), rec_pay_type "
                                "ORDER BY rec_agent_serialno, YEAR(rec_date), MONTH(rec_date), rec_pay_type"),
                 {unit, p.product, from, to}))
            receipts[UnitCodeKey(unit, r.text(0))].append({QDate(r.toInt(1), r.toInt(2), 1), r.dec(4), r.toInt(3)});
        breathe(progress);
        for (const plat::Row& r : db.query(
                 QStringLiteral("SELECT pdc_agent_serialno, SUM(pdc_total) FROM circ_pdc WHERE unit_code = ? "
                                "AND pdc_product_code = ? AND pdc_sales_security = 0 AND pdc_cancel_flag = 0 "
                                "AND pdc_transfer_flag = 0 AND pdc_date >= ? GROUP BY pdc_agent_serialno"),
                 {unit, p.product, to}))
            openCheques[UnitCodeKey(unit, r.text(0))] += r.dec(1);
        breathe(progress);
    }

    auto serialKey = [&](const QStringList& row) { return UnitCodeKey(row[T::Unit - 1], row[T::Serial - 1]); };
    auto cell = [&](const QString& k, int fromCol, int toCol) { return table.columnOf(k, fromCol, toCol); };

    // Journals: to the month after their own, as a short or the end month's collectable.
    for (QStringList& row : table.rows)
        for (const MonthAmount& j : journals.value(serialKey(row))) {
            const QString next = monthKey(j.month.addMonths(1));
            int c = cell(next + kSrt, T::Short1, T::Dishonoured);
            if (!c) c = cell(next + QStringLiteral(".Clb"), T::Short1, T::Dishonoured);
            if (c) T::add(row, c, j.amount);
        }
    // Outstanding: the month after a row's closing is capped at its ledger balance.
    for (QStringList& row : table.rows)
        for (const Outstanding& o : outstanding.value(UnitCodeKey(row[T::Unit - 1], row[T::Code - 1]))) {
            const QString next = monthKey(o.to.addDays(1));
            const QString own = monthKey(o.to);
            int c = cell(next + kSrt, T::Short1, T::Collectable);
            if (!c) c = cell(next + QStringLiteral(".Clb"), T::Short1, T::Collectable);
            if (c) {
                const Decimal sum = T::number(row, c) + o.bill;
                T::setNumber(row, c, o.ledger < sum ? o.ledger : sum);
            }
            if (const int cob = cell(own + QStringLiteral(".Cob"), T::Short1, T::Collectable))
                T::setNumber(row, cob, o.ledger);
            if (const int sec = cell(own + QStringLiteral(".Sec"), T::PrevSecurity, T::PrevAvgCopies))
                T::setNumber(row, sec, o.security);
            // Without an issue day in the month there is no average to give.
            if (const int acp = cell(own + QStringLiteral(".Acp"), T::PrevSecurity, T::PrevAvgCopies);
                acp && issueDays > 0)
                T::setNumber(row, acp, o.copies / Decimal(issueDays));
            if (table.keys.at(T::PrevBill - 1) == own + QStringLiteral(".Bill")) T::setNumber(row, T::PrevBill, o.bill);
        }
    // Dishonoured cheques: their own month's short, or the end month's column.
    for (QStringList& row : table.rows)
        for (const MonthAmount& j : dishonoured.value(serialKey(row))) {
            const QString own = monthKey(j.month);
            int c = cell(own + kSrt, T::Short1, T::Dishonoured);
            if (!c) c = cell(own + QStringLiteral(".Dsc"), T::Short1, T::Dishonoured);
            if (c) T::add(row, c, j.amount);
        }
    // Sales receipts: less the month's short; in the end month, cash or cheques.
    for (QStringList& row : table.rows)
        for (const MonthAmount& rc : receipts.value(serialKey(row))) {
            const QString own = monthKey(rc.month);
            for (int c = T::Short1; c <= T::Cheque; ++c) {
                if (c == T::PrevClosing || (c >= T::Collectable && c <= T::Dishonoured)) continue;
                const QString& k = table.keys.at(c - 1);
                if (k == own + kSrt) T::add(row, c, -rc.amount);
                else if (k == own + QStringLiteral(".Csh") && (rc.payType == 0 || rc.payType == 2))
                    T::add(row, c, rc.amount);
                else if (k == own + QStringLiteral(".Chq") && rc.payType == 1) T::add(row, c, rc.amount);
            }
        }
    // Open post-dated cheques.
    for (QStringList& row : table.rows) {
        const auto it = openCheques.constFind(serialKey(row));
        if (it != openCheques.constEnd()) T::add(row, T::OpenCheques, *it);
    }
    // The derived figures, in this order.
    const Decimal perCopy(212);
    for (QStringList& row : table.rows) {
        auto c = [&](int col) { return T::number(row, col); };
        if (c(T::PrevClosing) < c(T::Collectable)) T::setNumber(row, T::Collectable, c(T::PrevClosing));
        if (c(T::PrevShort) > 0) T::setNumber(row, T::Target, c(T::PrevShort) + c(T::Collectable));
        else if (c(T::Collectable) > 0) T::setNumber(row, T::Target, c(T::Collectable));
        else row[T::Target - 1].clear();
        if (c(T::PrevClosing) < c(T::Target)) T::setNumber(row, T::Target, c(T::PrevClosing));
        if (!(c(T::Target) > 0)) row[T::Target - 1].clear();
        T::setNumber(row, T::NetCollection, c(T::Cash) + c(T::Cheque) + c(T::OpenCheques) - c(T::Dishonoured));
        T::setNumber(row, T::CurShort, c(T::Collectable) - c(T::NetCollection));
        T::setNumber(row, T::TarShort, c(T::Target) - c(T::NetCollection));
        T::setNumber(row, T::ArrShort, c(T::PrevClosing) - c(T::NetCollection));
        if (c(T::PrevSecurity) < c(T::PrevAvgCopies) * perCopy)
            T::setNumber(row, T::SecShort, c(T::PrevAvgCopies) * perCopy - c(T::PrevSecurity));
        for (const int s : {T::Short1, T::Short2, T::Short3})
            if (c(s) > 0) T::setNumber(row, T::SumShort, c(T::SumShort) + c(s));
        T::setNumber(row, T::OldArrear, c(T::PrevClosing) - c(T::Target) - c(T::SumShort));
    }
}

// ---- the sheet

namespace {

/// Sheet column of each table column.
constexpr int kSheetOf[T::Count + 1] = {
    0,          kTgSerial,        kTgCode,         kTgUnit,          kTgInspector,   kTgPromoter,   kTgName,
    kTgLocation, kTgShort4,       kTgShort3,       kTgShort2,        kTgPrevClosing, kTgPrevShort,  kTgCollectable,
    kTgTarget,  kTgDishonoured,   kTgCash,         kTgCheque,        kTgOpenCheques, kTgNetCollection, kTgPercent,
    kTgCurShort, kTgTarShort,     kTgArrShort,     kTgSecShort,      kTgPrevSecurity, kTgPrevAvgCopies, kTgCharacter,
    kTgOldArrear, kTgShortSum,    kTgPrevBill};
constexpr int kTextCols[] = {T::Serial, T::Code, T::Unit, T::Inspector, T::Promoter, T::Name, T::Location, T::Character};
constexpr int kTotalled[] = {kTgOldArrear,    kTgShort4,      kTgShort3,     kTgShort2,       kTgShortSum,
                             kTgPrevClosing,  kTgPrevShort,   kTgCollectable, kTgTarget,      kTgDishonoured,
                             kTgCash,         kTgCheque,      kTgOpenCheques, kTgNetCollection, kTgCurShort,
                             kTgTarShort,     kTgArrShort,    kTgSecShort,   kTgPrevSecurity, kTgPrevAvgCopies,
                             kTgPrevBill};
/// The table column each amount filter tests, in the filters' order.
constexpr int kFiltered[6] = {T::PrevShort, T::CurShort, T::TarShort, T::ArrShort, T::OldArrear, T::SumShort};

bool passes(const QStringList& row, const TargetChartParams& p)
{
    if (!IsRegularAgentCode(row[T::Code - 1], row[T::Unit - 1], AgentCodeRule::Chart)) return false;
    if (!(p.char1 + p.char2).isEmpty()) {
        bool found = false;
        for (const QChar ch : row[T::Character - 1])
            if (QString(ch) == p.char1 || QString(ch) == p.char2) found = true;
        if (!found) return false;
    }
    for (int f = 0; f < 6; ++f) {
        const AmountFilter& a = p.filters[size_t(f)];
        if (!a.ticked) continue;
        const Decimal v = T::number(row, kFiltered[f]);
        if (v < plat::leadingNumber(a.min)) return false;
        if (!a.max.isEmpty() && v >= plat::leadingNumber(a.max)) return false;
    }
    return true;
}

class SheetLines {
public:
    explicit SheetLines(plat::SheetModel& s) : s_(s) {}
    void heading(int row, const QString& text, const QString& kind = {})
    {
        s_.setText(row, kTgSlNo, text);
        s_.setFont(plat::Range::cell(row, kTgSlNo), plat::CellFont{QStringLiteral("Arial"), 10, true, Qt::black});
        if (!kind.isEmpty()) s_.setText(row, kKind, kind);
    }
    void line(int row, const QColor& colour) { s_.setFont({row, kTgSlNo, row, kCols}, {QStringLiteral("Arial"), 10, false, colour}); }

private:
    plat::SheetModel& s_;
};

} // namespace

int FillTargetSheet(plat::SheetModel& s, const TargetTable& table, const TargetChartParams& p)
{
    SheetLines out(s);
    GroupWalk walk(p.type == QLatin1String("Promoter") ? GroupWalk::By::Promoter : GroupWalk::By::Inspector);
    int row = 4, serial = 0, count = 0;
    auto subTotal = [&] {
        s.setText(row, kTgCode, QStringLiteral("Sub Total"));
        out.line(row, kBlue);
        s.setText(row, kKind, kMonitorSubTotal);
        ++row;
    };
    for (const QStringList& a : table.rows) {
        if (!passes(a, p)) continue;
        walk.next(a[T::Unit - 1], a[T::Promoter - 1], a[T::Inspector - 1]);
        if (walk.newUnit()) out.heading(row++, walk.unitHeading());
        if (walk.newGroup()) {
            if (row > 5) subTotal();
            out.heading(row++, walk.groupHeading(), kMonitorGroupHeading);
            serial = 0;
        }
        walk.written();
        ++serial, ++count;
        out.line(row, Qt::black);
        s.setText(row, kTgSlNo, QString::number(serial));
        for (const int c : kTextCols) s.setText(row, kSheetOf[c], a[c - 1]);
        for (const int c : {kTgGap1, kTgGap2, kTgGap3, kTgGap4, kTgGap5}) s.setText(row, c, QStringLiteral(" "));
        for (int c = T::Short1; c <= T::Count; ++c)
            if (c != T::Character) s.setNumber(row, kSheetOf[c], T::number(a, c).roundHalfEven(0));
        ++row;
    }
    subTotal();
    const int grandRow = row;
    out.line(grandRow, Qt::black);
    if (count > 0) s.setText(grandRow, kTgSlNo, QString::number(count));
    s.setText(grandRow, kTgCode, QStringLiteral("Grand Total"));
    s.setText(grandRow, kKind, kMonitorGrandTotal);
    s.setLastRow(grandRow);
    // The positive figures alone, from the first group's first agent (row 6) on.
    for (const int c : kTotalled)
        WriteColumnTotals(s, c, {.kindColumn = kKind, .firstRow = 6, .adds = ColumnTotals::Adds::LeadingAboveZero});

    // The summary: a line per group with its sub totals, then the grand total.
    const int summaryRow = grandRow + 2;
    out.heading(summaryRow, QStringLiteral("Summary"));
    auto looks = [&out](int line, GroupSummary::Line which) {
        if (which != GroupSummary::Line::Totals) out.line(line, which == GroupSummary::Line::Grand ? kBlue : Qt::black);
    };
    const int last = WriteGroupSummary(s, {.kindColumn = kKind, .label = summaryRow, .headingName = kTgSlNo,
                                           .lineName = kTgCode, .grandLabel = kTgCode, .grandLineLabel = kTgSlNo,
                                           .firstFigure = kTgOldArrear, .lastFigure = kCols, .leadingNumbers = true,
                                           .looks = looks});
    // Collection against target, per cent.
    for (int r = 1; r <= last; ++r) {
        const Decimal net = plat::leadingNumber(s.text(r, kTgNetCollection)), target = plat::leadingNumber(s.text(r, kTgTarget));
        if (net > 0 && target > 0) s.setNumber(r, kTgPercent, (net * Decimal(100) / target).roundHalfEven(1));
    }
    s.setFill({2, kTgShortSum, last, kTgShortSum}, QColor(192, 255, 255));
    s.setFill({2, kTgTarget, last, kTgDishonoured}, QColor(255, 255, 128));
    s.setFill({2, kTgNetCollection, last, kTgNetCollection}, QColor(128, 255, 128));
    s.setFill({2, kTgTarShort, last, kTgTarShort}, QColor(192, 192, 255));
    return last;
}

int TargetChartReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& sheet,
                            common::ProgressSink& progress)
{
    QElapsedTimer timer;
    timer.start();
    CollectTargetData(db, p, table, &progress);
    const int last = FillTargetSheet(sheet, table, p);
    progress.setActiveCell(sheet, 4, 1);
    const qint64 secs = timer.elapsed() / 1000;
    progress.message(kTimeTaken + QStringLiteral("%1:%2:%3")
                                      .arg(secs / 3600, 2, 10, QLatin1Char('0'))
                                      .arg(secs / 60 % 60, 2, 10, QLatin1Char('0'))
                                      .arg(secs % 60, 2, 10, QLatin1Char('0')));
    return last;
}

int TargetChartReport::applyFilter(plat::SheetModel& sheet, const Params& p) const
{
    if (table.rows.isEmpty()) return 0;
    ClearTargetSheet(sheet);
    return FillTargetSheet(sheet, table, p);
}

} // namespace mis
