#include "circulation/seven_day_unsold.h"

#include <QHash>
#include <vector>

#include "common/calendar.h"
#include "common/report_names.h"
#include "common/sheet_looks.h"
#include "platform/decimal.h"
#include "platform/text.h"

namespace circulation {

namespace looks = common::looks;

namespace {

const QString& kSubTotal = common::kinds::kCollectionSubTotal;
const QString kGrandTotal = QStringLiteral("Grand Total");
const QColor kWhite{255, 255, 255};
const QColor kReturnBlue{0, 0, 255};
const QColor kHighReturn{192, 0, 0};
const QColor kLowReturn{0, 128, 0};


} // namespace

// After the lead columns a narrow one headed "#".
QStringList SevenDayUnsoldPrintOrderReport::leadHeadings() const
{
    return SevenDayBuilder::leadHeadings() + QStringList{QStringLiteral("#")};
}

QList<int> SevenDayUnsoldPrintOrderReport::leadWidths() const
{
    return SevenDayBuilder::leadWidths() + QList<int>{500};
}

QString SevenDayUnsoldPrintOrderReport::returnPercent(long long returned, long long supplied)
{
    return (plat::Decimal(returned) * 100 / plat::Decimal(supplied)).round(2).toString() + QStringLiteral("%");
}

bool SevenDayUnsoldPrintOrderReport::returnIsHigh(long long returned, long long supplied)
{
    return (plat::Decimal(returned) / plat::Decimal(supplied)).round(2) * 100 > plat::Decimal(7);
}

void SevenDayUnsoldPrintOrderReport::setup(plat::SheetModel& s, const Params& p)
{
    SevenDayBuilder::setup(s, p);
    // Row 2 names the unit as its box shows it.
    s.setText(2, 1, p.reportUnitName);
}

int SevenDayUnsoldPrintOrderReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                         common::ProgressSink& progress)
{
    // The grid holds the days of the seven-day span limit.
    if (p.from.daysTo(p.to) > kSevenDaySpanLimit) throw common::ReportRefused(kSevenDaySpanMessage, QString());
    s.setText(3, 1, QStringLiteral("Monthly Sales Confirmation List From ") + plat::shortDate(p.from) +
                        QStringLiteral(" To ") + plat::shortDate(p.to));
    const QList<QDate> days = SevenDayReportDays(p);
    if (p.pickDays && days.isEmpty()) return 4;
    const int n = int(days.size());
    const int firstDay = firstDayColumn();
    const int diffCol = firstDay + n;
    const int lastCol = s.lastCol();
    const bool grouped = p.category != SevenDayCategory::None;
    const bool lnh = p.character >= 0;
    const SchemeFilter schemeFilter = schemes(p);
    const QString letter = characterLetter(p);

    // Every agent code with an amendment of a counted scheme, whatever its date.
    SevenDayReads reads = SevenDayReads::read(db, p, schemeFilter, letter, std::nullopt);
    const QHash<QDate, QHash<QString, long long>> returns =
        n > 0 ? SevenDayReads::returnsByDay(db, p, schemeFilter, letter, days.first(), days.last())
              : QHash<QDate, QHash<QString, long long>>();

    // ---- the layout pass
    plat::SheetModel& m = summary;
    m.clear({3, SummarySlNo, std::max(m.lastRow(), 3), std::max<int>(m.lastCol(), Category + 1)});
    int summaryRow = 2;
    int groupSummaryRow = 0;
    int reportRow = 4;
    bool headingMark = false;
    int serial = 0;
    QString previousKey, previousCode;
    std::vector<DayLine> lines;
    QStringList agentCodes;
    QHash<QString, int> sRowOf;
    const bool markHeadings = p.category == SevenDayCategory::Promoter || p.category == SevenDayCategory::Inspector ||
                              p.category == SevenDayCategory::Bureau;
    auto groupLook = [&](int row) {
        looks::alignRight(s, {row, Mark, row, lastCol});
        s.setFont({row, SlNo, row, lastCol}, looks::arial8(true, looks::kMaroon));
    };
    auto subTotalRow = [&](int row) {
        s.setText(row, SlNo, kSubTotal);
        groupLook(row);
        if (p.category != SevenDayCategory::Subarea)
            s.setBorder({row, SlNo, row, lastCol}, plat::Border::allThin());
        lines.push_back({row, -1, groupSummaryRow});
    };
    progress.setRange(0, reads.records().size() + n);
    int read = 0;
    for (const plat::Row& r : reads.records()) {
        progress.setValue(++read);
        const QString code = r.text(0);
        if (!reads.amended(code, r.text(1))) continue;
        if (grouped && !r.isNull(QStringLiteral("group_key"))) {
            const QString key = r.text(QStringLiteral("group_key"));
            if (key != previousKey) {
                previousKey = key;
                int heading = reportRow + 1;
                if (reportRow != 4) {
                    // Right below the previous agent's % row, then a blank row.
                    subTotalRow(reportRow + 3);
                    heading = reportRow + 5;
                }
                reportRow = heading;
                const QString name = r.text(QStringLiteral("group_name"));
                s.setText(heading, SlNo, name);
                groupLook(heading);
                ++summaryRow;
                groupSummaryRow = summaryRow;
                m.setNumber(summaryRow, SummarySlNo, summaryRow - 2);
                m.setText(summaryRow, Category, name);
                m.setFont({summaryRow, SummarySlNo, summaryRow, m.lastCol()}, looks::arial8(false, looks::kMaroon));
                headingMark = markHeadings;
            }
        }
        if (code != previousCode) {
            previousCode = code;
            int block;
            if (!grouped)
                block = reportRow == 4 ? 5 : reportRow + 3;
            else if (headingMark)
                block = reportRow + 1;
            else
                block = reportRow == 5 ? 6 : reportRow + 3;
            headingMark = false;
            reportRow = block;
            const QString name = r.text(QStringLiteral("agent_name")) + QStringLiteral(", ") +
                                 r.text(QStringLiteral("agent_location"));
            ++serial;
            for (int row : {block, block + 1}) {
                s.setText(row, SlNo, QString::number(serial));
                s.setText(row, Code, code);
                s.setText(row, NameLocation, name);
            }
            s.setText(block, Mark, QStringLiteral("S"));
            s.setText(block + 1, Mark, QStringLiteral("U"));
            s.setText(block + 2, Mark, QStringLiteral("%"));
            // The S row's serial, code and name are there but do not show; the U row shows them.
            s.setFont({block, SlNo, block, NameLocation}, looks::arial8(false, kWhite));
            s.setFont({block + 1, SlNo, block + 1, NameLocation}, looks::arial8());
            s.setFont({block + 1, Mark, block + 2, Mark}, looks::arial8(true));
            s.setBorder({block, Mark, block + 2, lastCol}, plat::Border::allThin());
            if (!sRowOf.contains(code)) {
                sRowOf.insert(code, block);
                agentCodes << code;
                lines.push_back({block, int(agentCodes.size()) - 1, 0});
            }
        }
        if (lnh) s.setText(reportRow, lastCol, lnhCell(p, r.text(QStringLiteral("agent_character"))));
        looks::alignRight(s, {reportRow, Mark, reportRow, lastCol});
        s.setFont({reportRow, Mark, reportRow, lastCol}, looks::arial8());
        progress.breathe();
    }
    const int grandTotal = reportRow + (grouped ? 5 : 3);
    // The last group's SubTotal right below the last % row.
    if (grouped && !agentCodes.isEmpty()) subTotalRow(grandTotal - 2);
    s.setText(grandTotal, SlNo, kGrandTotal);
    ++summaryRow;
    const int summaryGrandTotal = summaryRow;
    m.setText(summaryGrandTotal, SummarySlNo, kGrandTotal);

    // ---- the day pass
    reads.restart();
    for (int j = 0; j < n; ++j) {
        progress.setValue(++read);
        const QDate day = days[j];
        const int col = firstDay + j;
        const int summaryCol = summaryLeadColumns() + 1 + j;
        if (mdlSotrava::IsPublishingHoliday(db, day, p.scope.unitCode, p.scope.productCode)) continue;
        reads.sweepTo(day);
        const long long supplied = writeDayCopies(s, reads, agentCodes, lines, col, summaryCol, lastCol, grouped, progress);
        const long long dayTotal = std::max(0LL, supplied);
        long long returnTotal = 0;
        // No agent with copies that day: no returns are taken either.
        if (supplied >= 0) {
            // The returns entered that day, of agents holding copies of a counted scheme.
            const QHash<QString, long long> entered = returns.value(day);
            for (auto it = entered.begin(); it != entered.end(); ++it) {
                const int block = sRowOf.value(it.key());
                if (block == 0 || !reads.inView(it.key())) continue;
                s.setNumber(block + 1, col, it.value());
                s.setFont({block + 1, Mark, block + 1, lastCol}, looks::arial8(true, kReturnBlue));
                looks::alignRight(s, {block + 1, Mark, block + 1, lastCol});
                returnTotal += it.value();
                const long long agentSupply = s.isNumber(block, col) ? s.number(block, col).toLongLong() : 0;
                if (agentSupply > 0) {
                    s.setText(block + 2, col, returnPercent(it.value(), agentSupply));
                    looks::alignRight(s, plat::Range::cell(block + 2, col));
                    s.setFont(plat::Range::cell(block + 2, col),
                              looks::arial8(true, returnIsHigh(it.value(), agentSupply) ? kHighReturn : kLowReturn));
                }
            }
        }
        s.setNumber(grandTotal, col, dayTotal);
        s.setText(grandTotal + 1, SlNo, QStringLiteral("Return Total"));
        s.setNumber(grandTotal + 1, col, returnTotal);
        s.setText(grandTotal + 2, SlNo, QStringLiteral("Return %"));
        if (dayTotal > 0)
            s.setText(grandTotal + 2, col,
                      (plat::Decimal(returnTotal) * 100 / plat::Decimal(dayTotal)).round(0).toString() + QStringLiteral("%"));
        looks::alignRight(s, {grandTotal, Mark, grandTotal + 2, lastCol});
        s.setFont({grandTotal, SlNo, grandTotal + 2, lastCol}, looks::arial8(true, looks::kMaroon));
        m.setNumber(summaryGrandTotal, summaryCol, dayTotal);
        m.setFont({summaryGrandTotal, SummarySlNo, summaryGrandTotal, m.lastCol()}, looks::arial8(true, looks::kMaroon));
    }

    // ---- Diff on the S, SubTotal and Grand Total rows
    if (n > 0) {
        const int lastDayCol = firstDay + n - 1;
        for (int r = 5; r <= grandTotal; ++r) {
            const QString first = s.text(r, SlNo);
            const bool sRow = !s.text(r, Code).isEmpty() && s.text(r, Mark) == QLatin1String("S");
            if (!sRow && first != kSubTotal && first != kGrandTotal) continue;
            s.setNumber(r, diffCol, s.number(r, lastDayCol) - s.number(r, firstDay));
        }
        summaryDiff(n, summaryGrandTotal, progress);
    }

    // ---- final sizing
    looks::alignRight(m, {4, 4, std::max(summaryGrandTotal, 4), m.lastCol()});
    s.setLastRow(grandTotal + 6);
    m.setLastRow(std::max(30, summaryGrandTotal));
    if (summaryGrandTotal + 1 > 7) progress.setTopRow(m, summaryGrandTotal + 1 - 7);
    if (grandTotal + 1 > 12) progress.setTopRow(s, grandTotal + 1 - 12);
    progress.setActiveCell(s, s.lastRow(), s.lastCol());
    return grandTotal + 1;
}

} // namespace circulation
