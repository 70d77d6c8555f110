#include "mis/summaries/daily_receipt_summary.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <array>

#include "common/codes.h"
#include "common/report_columns.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace mis {

namespace {

using plat::Decimal;
namespace looks = common::looks;

const QString kBr = QStringLiteral("Br");
const QString kTotal = QStringLiteral("Total");
const QStringList kSections = {QStringLiteral("Cash"), QStringLiteral("Cheque"), QStringLiteral("Collection")};
const QColor kSectionBlue{0, 0, 255};
const QColor kLastMonthShade{192, 192, 255};
using Col = CollectionSummaryReport::Col;
constexpr int kFirstMonthCol = Col::FirstMonth;
using C = common::Column<Col>;
/// The columns before the months; a month a column follows them, then "Avg" and " %".
constexpr common::LeadingColumnTable<Col, Col::UnitName> kColumns{{
    C(Col::Marker, "", 0).hide(),
    C(Col::Serial, "Sl", 1000),
    C(Col::UnitName, "Unit", 6000),
}};
constexpr int kFirstRow = 3;

/// A day box's whole number from 1 to 31, or nullopt.
std::optional<int> dayOf(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch()) return std::nullopt;
    const int d = t.toInt();
    if (d < 1 || d > 31) return std::nullopt;
    return d;
}

bool isUnitRow(const plat::SheetModel& s, int row)
{
    const QString marker = s.text(row, Col::Marker);
    return !marker.isEmpty() && marker != kBr;
}

Decimal whole(const Decimal& d) { return d.roundHalfEven(0); }

} // namespace

const QString kDayRefused = QStringLiteral("Enter the days as whole numbers from 1 to 31.   ");

QList<SummaryUnit> LoadUnitList(const plat::Db& db, const QString& userId) { return common::UserUnits(db, userId); }

std::optional<common::ReportRefusal> CollectionSummaryReport::dayRefusal(const Params& p)
{
    if (!dayOf(p.startDay)) return common::ReportRefusal{kDayRefused, plat::Icon::Information, QStringLiteral("startDay")};
    if (!dayOf(p.endDay)) return common::ReportRefusal{kDayRefused, plat::Icon::Information, QStringLiteral("endDay")};
    return std::nullopt;
}

bool CollectionSummaryReport::reversed(const Params& p)
{
    const auto start = dayOf(p.startDay);
    const auto end = dayOf(p.endDay);
    return (start && end && *end < *start) || p.monthFrom > p.monthTo;
}

QList<QDate> CollectionSummaryReport::months(const Params& p)
{
    QList<QDate> out;
    if (p.monthFrom > p.monthTo) return out;
    const QDate last(p.monthTo.year(), p.monthTo.month(), 1);
    for (QDate m(p.monthFrom.year(), p.monthFrom.month(), 1); m <= last; m = m.addMonths(1)) out << m;
    return out;
}

void CollectionSummaryReport::setup(plat::SheetModel& s, const Params& p)
{
    s.reset();
    const QList<QDate> monthList = months(p);
    const int avgCol = kFirstMonthCol + int(monthList.size());
    const int pctCol = avgCol + 1;
    s.setLastRow(2);
    kColumns.lay(s, 2);
    s.setLastCol(pctCol);
    s.setText(1, Serial,
              QStringLiteral("Collection Analysis Report - Date Range (") + p.startDay + QStringLiteral(" to ") +
                  p.endDay + QStringLiteral(")"));
    int col = kFirstMonthCol;
    for (const QDate& m : monthList) {
        s.setColWidth(col, 2000);
        s.setText(2, col++, plat::formatDate(m, QStringLiteral("MMM-yy")));
    }
    s.setColWidth(avgCol, 2000);
    s.setText(2, avgCol, QStringLiteral("Avg"));
    s.setColWidth(pctCol, 1000);
    s.setText(2, pctCol, QStringLiteral(" %"));

    int row = kFirstRow;
    QList<int> sectionRows;
    for (const QString& section : kSections) {
        if (row > kFirstRow) row += 2;  // two blank rows before the second and third sections
        sectionRows << row;
        s.setText(row, Marker, kBr);
        s.setText(row++, Serial, section);
        int serial = 0;
        for (const SummaryUnit& u : p.units) {
            s.setText(row, Marker, u.code);
            s.setText(row, Serial, QString::number(++serial));
            s.setText(row++, UnitName, u.name);
        }
        sectionRows << row;
        s.setText(row, Marker, kBr);
        s.setText(row++, Serial, kTotal);
    }
    const int last = row - 1;
    s.setLastRow(last);

    s.setFont({1, Marker, last, pctCol}, looks::arial8());
    s.setBold({1, Marker, 2, pctCol}, true);
    for (int r : sectionRows) s.setFont({r, Marker, r, pctCol}, looks::arial8(true, kSectionBlue));
    if (!monthList.isEmpty()) s.setFill({2, avgCol - 1, last, avgCol - 1}, kLastMonthShade);
    s.freeze(2);
}

void CollectionSummaryReport::TotalColumn(plat::SheetModel& s, int col)
{
    Decimal sum;
    for (int r = kFirstRow; r <= s.lastRow(); ++r) {
        if (s.text(r, Serial) == kTotal) {
            s.setNumber(r, col, sum);
            sum = Decimal();
        } else {
            sum += s.number(r, col);
        }
        s.setNumber(r, col, whole(s.number(r, col)));
    }
}

int CollectionSummaryReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                  common::ProgressSink& progress)
{
    if (const auto refusal = dayRefusal(p)) throw common::ReportRefused(*refusal);
    if (reversed(p)) return s.lastRow();
    QElapsedTimer clock;
    clock.start();

    const QList<QDate> monthList = months(p);
    const int monthCount = int(monthList.size());
    const int lastMonthCol = kFirstMonthCol + monthCount - 1;
    const int avgCol = lastMonthCol + 1;
    const int pctCol = avgCol + 1;
    const int last = s.lastRow();

    // Cash, cheque and collection of every unit and month, in one grouped query.
    QHash<QString, std::array<Decimal, 3>> sums;  // key: unit code, "|", month index
    if (!p.units.isEmpty()) {
        QStringList units;
        for (const SummaryUnit& u : p.units) units << u.code;
        // Drafts count with cash here: only a cheque is a cheque.
        QVariantList binds{codes::kPayCheque, codes::kPayCheque};
        const QString marks = plat::bindList(units, binds);
        const int startDay = *dayOf(p.startDay);
        const int endDay = *dayOf(p.endDay);
        binds << plat::dbDate(monthList.first()) << plat::dbDate(monthList.last().addMonths(1).addDays(-1)) << startDay
              << endDay << codes::kDailySale;
        const plat::Rows rows = db.query(
            QStringLiteral("SELECT unit_code, YEAR(rec_date), MONTH(rec_date), "
                           "SUM(CASE WHEN rec_pay_type <> ? THEN rec_total END), "
                           "SUM(CASE WHEN rec_pay_type = ? THEN rec_total END), SUM(rec_total) "
                           "FROM circ_receipt WHERE unit_code IN (") +
                marks +
                QStringLiteral(") AND rec_date BETWEEN ? AND ? "
                               // the days of each month, a day past the month's end taken as its last day
                               "AND DAY(rec_date) BETWEEN LEAST(?, DAY(LAST_DAY(rec_date))) "
                               "AND LEAST(?, DAY(LAST_DAY(rec_date))) "
                               "AND rec_sales_security = 0 AND rec_cancel_flag = 0 "
                               "AND rec_scheme_code = ? AND rec_use_flag = 0 "
                               "GROUP BY unit_code, YEAR(rec_date), MONTH(rec_date)"),
            binds);
        for (const plat::Row& r : rows) {
            const QDate month(r.toInt(1), r.toInt(2), 1);
            const int index = int(monthList.indexOf(month));
            if (index < 0) continue;
            sums[plat::matchKey(r.text(0)) + u'|' + QString::number(index)] = {r.dec(3), r.dec(4), r.dec(5)};
        }
    }

    // The month cells and the average of the months before the last.
    progress.setRange(kFirstRow, last);
    int section = 0;
    for (int r = kFirstRow; r <= last; ++r) {
        const int named = int(kSections.indexOf(s.text(r, Serial)));
        if (named >= 0) section = named;
        if (isUnitRow(s, r)) {
            const QString unit = plat::matchKey(s.text(r, Marker)) + u'|';
            Decimal avg;
            for (int m = 0; m < monthCount; ++m) {
                const auto it = sums.constFind(unit + QString::number(m));
                if (it == sums.constEnd()) continue;
                const Decimal value = (*it)[size_t(section)];
                s.setNumber(r, kFirstMonthCol + m, value);
                if (m < monthCount - 1) avg += value;
            }
            if (monthCount > 1) s.setNumber(r, avgCol, avg / Decimal(monthCount - 1));
        }
        progress.setValue(r);
        progress.setActiveCell(s, r, lastMonthCol);
        if (r > 11) progress.setTopRow(s, r - 11);
        progress.breathe();
    }

    // Section totals, then each unit's share of its section's average, then every
    // figure whole. One month has no average: "Avg" and " %" stay empty.
    const int lastTotalled = monthCount > 1 ? avgCol : lastMonthCol;
    for (int c = kFirstMonthCol; c <= lastTotalled; ++c) TotalColumn(s, c);
    if (monthCount > 1) {
        Decimal reference;
        for (int r = last; r >= 4; --r) {
            if (!isUnitRow(s, r)) {
                reference = s.number(r, avgCol);
            } else if (!reference.isZero()) {
                s.setNumber(r, pctCol, s.number(r, avgCol) * Decimal(100) / reference);
            }
        }
    }
    const int lastRounded = monthCount > 1 ? pctCol : lastMonthCol;
    for (int r = kFirstRow; r <= last; ++r)
        for (int c = kFirstMonthCol; c <= lastRounded; ++c) {
            // A unit's share of a section without an average stays empty.
            if (c == pctCol && isUnitRow(s, r) && s.isEmpty(r, c)) continue;
            s.setNumber(r, c, whole(s.number(r, c)));
        }

    progress.setTopRow(s, 1);
    progress.setActiveCell(s, 2, Marker);
    progress.message(common::timeTakenText(clock.elapsed()));
    return last;
}

} // namespace mis
