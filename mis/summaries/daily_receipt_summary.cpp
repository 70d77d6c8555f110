#include "mis/summaries/daily_receipt_summary.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <array>
#include <functional>
#include <utility>
#include <vector>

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
using C = common::Column<Col>;
using common::Adds;
/// The columns before the months; a month a column follows them, then "Avg" and " %".
constexpr common::LeadingColumnTable<Col, Col::UnitName> kColumns{{
    C(Col::Marker, "", 0).hide(),
    C(Col::Serial, "Sl", 1000),
    C(Col::UnitName, "Unit", 6000),
}};
/// A month's column, headed "MMM-yy": every figure ends whole, halves to even, and a
/// section's Total is the rounded sum of the unrounded figures above it.
constexpr C kMonth = C(Col::FirstMonth, "", 2000).totals(Adds::Every).subTotal(Col::FirstMonth).roundedHalfEven(0);
/// "Avg", the average of the months before the last, totalled as a month; with one month
/// there is no average and the column stays empty.
constexpr C kAvg = C(Col::FirstMonth, "Avg", 2000).totals(Adds::Every).subTotal(Col::FirstMonth).roundedHalfEven(0);
constexpr C kNoAvg = C(Col::FirstMonth, "Avg", 2000);
/// " %", a unit's "Avg" as a share of its section's, whole; no sum.
constexpr C kShare = C(Col::FirstMonth, " %", 1000).roundedHalfEven(0);
constexpr int kFirstRow = 3;

// The rows by kind: a section's heading and its Total in blue bold, a unit's row and
// the blank rows between sections plain.
const QString kSectionRow = QStringLiteral("section");
const QString kUnitRow = QStringLiteral("unit");
const QString kTotalRow = QStringLiteral("total");
const QString kGapRow = QStringLiteral("gap");

/// The sheet's columns for a range of months: the leading ones, a month a column, then
/// "Avg" and " %".
struct SummaryColumns {
    explicit SummaryColumns(const QList<QDate>& months) : list(kColumns), averaged(months.size() > 1)
    {
        for (const QDate& m : months) this->months << list.add(kMonth, plat::formatDate(m, QStringLiteral("MMM-yy")));
        avg = list.add(averaged ? kAvg : kNoAvg);
        share = list.add(kShare);
    }
    common::ColumnList<Col> list;
    QList<Col> months;
    Col avg{}, share{};
    bool averaged;  ///< more than one month: "Avg" and " %" hold figures
    /// The figure columns of a row without a unit's figures: the months, and "Avg" and
    /// " %" where there is an average.
    QList<Col> figures() const { return averaged ? months + QList<Col>{avg, share} : months; }
};

common::RowLooks rowLooks(int lastCol)
{
    common::RowLook plain;
    plain.lastCol = lastCol;
    plain.font = looks::arial8();
    plain.alignFigures = false;
    common::RowLook section = plain;
    section.font = looks::arial8(true, kSectionBlue);
    return {{kSectionRow, section}, {kTotalRow, section}, {kUnitRow, plain}, {kGapRow, plain}};
}

/// Cash, cheque and collection of a unit's month, by the unit's code, "|" and the
/// month's index.
using MonthSums = QHash<QString, std::array<Decimal, 3>>;

/// Writes the rows of every section: its heading, a row per unit and its Total, two
/// blank rows before the second and third. With `sums` (the fill) every row takes its
/// figures, and `rowDone` is told each row written; without (the empty layout) the rows
/// take their labels and looks alone. Returns the last row.
int writeSections(plat::SheetModel& s, const CollectionSummaryParams& p, const SummaryColumns& cols,
                  const MonthSums* sums = nullptr, const std::function<void(int row)>& rowDone = {})
{
    common::RowWriter<Col> out(s, common::SheetBody(kFirstRow), cols.list, rowLooks(cols.list.count()));
    out.withoutKinds();
    const auto done = [&] {
        if (rowDone) rowDone(out.row());
    };
    const auto zeros = [&] {
        if (sums)
            for (Col c : cols.figures()) out.set(c, Decimal());
    };
    const int monthCount = int(cols.months.size());
    for (int section = 0; section < int(kSections.size()); ++section) {
        if (section > 0)
            for (int gap = 0; gap < 2; ++gap) {
                out.next(kGapRow);
                zeros();
                done();
            }
        out.next(kSectionRow);
        out.set(Col::Marker, kBr);
        out.set(Col::Serial, kSections[section]);
        zeros();
        done();
        std::vector<std::pair<int, Decimal>> unitAverages;  // a unit's row and its "Avg", whole
        int serial = 0;
        for (const SummaryUnit& u : p.units) {
            out.next(kUnitRow);
            out.set(Col::Marker, u.code);
            out.set(Col::Serial, QString::number(++serial));
            out.set(Col::UnitName, u.name);
            if (sums) {
                const QString unit = plat::matchKey(u.code) + u'|';
                Decimal avg;
                for (int m = 0; m < monthCount; ++m) {
                    const auto it = sums->constFind(unit + QString::number(m));
                    const Decimal value = it == sums->constEnd() ? Decimal() : (*it)[size_t(section)];
                    out.set(cols.months[m], value);
                    if (m < monthCount - 1) avg += value;
                }
                if (cols.averaged) {
                    avg = avg / Decimal(monthCount - 1);
                    out.set(cols.avg, avg);
                    unitAverages.emplace_back(out.row(), avg.roundHalfEven(0));
                }
            }
            done();
        }
        if (!sums) {
            out.next(kTotalRow);
            out.set(Col::Serial, kTotal);
            out.set(Col::Marker, kBr);
            continue;
        }
        // The section's "Avg" as its Total shows it, whole: the reference of the shares.
        const Decimal reference = cols.averaged ? out.groupSum(cols.avg).roundHalfEven(0) : Decimal();
        const int total = out.subTotal(kTotalRow, Col::Serial, kTotal);
        out.set(Col::Marker, kBr);
        if (cols.averaged) {
            out.set(cols.share, Decimal());
            // A unit's share of a section without an average stays empty.
            if (!reference.isZero())
                for (const auto& [row, avg] : unitAverages) {
                    out.moveTo(row);
                    out.set(cols.share, avg * Decimal(100) / reference);
                }
            out.moveTo(total);
        }
        done();
    }
    return out.row();
}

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
    const SummaryColumns cols(monthList);
    const int lastCol = cols.list.count();
    s.setLastRow(2);
    s.setLastCol(lastCol);
    cols.list.layHeadings(s, 2);
    s.setText(1, Serial,
              QStringLiteral("Collection Analysis Report - Date Range (") + p.startDay + QStringLiteral(" to ") +
                  p.endDay + QStringLiteral(")"));
    s.setFont({1, Marker, 2, lastCol}, looks::arial8());
    s.setBold({1, Marker, 2, lastCol}, true);
    const int last = writeSections(s, p, cols);
    s.setLastRow(last);
    if (!cols.months.isEmpty()) {
        const int lastMonth = int(cols.months.last());
        s.setFill({2, lastMonth, last, lastMonth}, kLastMonthShade);
    }
    s.freeze(2);
}

int CollectionSummaryReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                  common::ProgressSink& progress)
{
    if (const auto refusal = dayRefusal(p)) throw common::ReportRefused(*refusal);
    if (reversed(p)) return s.lastRow();
    QElapsedTimer clock;
    clock.start();

    const QList<QDate> monthList = months(p);
    const SummaryColumns cols(monthList);
    const int lastMonthCol = int(cols.months.last());

    // Cash, cheque and collection of every unit and month, in one grouped query.
    MonthSums sums;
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

    // The rows again with their figures: each Total from the sums of the rows above it,
    // then the units' shares of their section's average.
    const int last = s.lastRow();
    progress.setRange(kFirstRow, last);
    writeSections(s, p, cols, &sums, [&](int r) {
        progress.setValue(r);
        progress.setActiveCell(s, r, lastMonthCol);
        if (r > 11) progress.setTopRow(s, r - 11);
        progress.breathe();
    });

    progress.setTopRow(s, 1);
    progress.setActiveCell(s, 2, Marker);
    progress.message(common::timeTakenText(clock.elapsed()));
    return last;
}

} // namespace mis
