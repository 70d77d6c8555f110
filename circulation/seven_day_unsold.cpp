#include "circulation/seven_day_unsold.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

#include "common/calendar.h"
#include "common/report_names.h"
#include "common/sheet_looks.h"
#include "platform/decimal.h"
#include "platform/text.h"

namespace circulation {

namespace looks = common::looks;

namespace {

const QString kGrandTotal = QStringLiteral("Grand Total");
const QColor kWhite{255, 255, 255};
const QColor kReturnBlue{0, 0, 255};
const QColor kHighReturn{192, 0, 0};
const QColor kLowReturn{0, 128, 0};

using Col = SevenDayBuilder::Col;
/// After the lead columns a narrow one headed "#": an agent's rows marked "S", "U", "%".
constexpr common::Column<Col> kMarkColumn(Col::Count, "#", 500);
constexpr Col kMark = Col(SevenDayUnsoldPrintOrderReport::Mark);
/// The sums of the day columns: the copies supplied (the S rows) and the copies
/// returned (the U rows), kept apart.
constexpr int kSupplied = 0;
constexpr int kReturned = 1;

} // namespace

common::ColumnList<SevenDayBuilder::Col> SevenDayUnsoldPrintOrderReport::leadColumns() const
{
    common::ColumnList<Col> lead = SevenDayBuilder::leadColumns();
    lead.add(kMarkColumn);
    return lead;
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
    const int lastCol = s.lastCol();
    const bool grouped = p.category != SevenDayCategory::None;
    const bool lnh = p.character >= 0;
    const SchemeFilter schemeFilter = schemes(p);
    const QString letter = characterLetter(p);

    // Every agent code with an amendment of a counted scheme, whatever its date; an
    // agent's figures stand in the first block of its code.
    SevenDayReads reads = SevenDayReads::read(db, p, schemeFilter, letter, std::nullopt);
    const plat::Rows& records = reads.records();
    const QHash<QDate, QHash<QString, long long>> returns =
        n > 0 ? SevenDayReads::returnsByDay(db, p, schemeFilter, letter, days.first(), days.last())
              : QHash<QDate, QHash<QString, long long>>();
    // The day pass: each day of issue, every agent's copies of the day swept to and the
    // copies returned that day (none taken on a day no agent holds copies), by agent index.
    std::vector<std::vector<std::optional<long long>>> returned(static_cast<size_t>(n));
    const AgentDays agents = readAgentDays(
        db, p, reads, days, [&](const QString& code, const QString& serial) { return reads.amended(code, serial); },
        progress, [&](int j, const AgentDays& listed) {
            returned[size_t(j)].resize(size_t(listed.agentCodes.size()));
            if (listed.byDay[size_t(j)].lastHeld < 0) return;
            // The returns entered that day, of agents holding copies of a counted scheme.
            const QHash<QString, long long> entered = returns.value(days[j]);
            for (auto it = entered.begin(); it != entered.end(); ++it) {
                const int a = listed.agentIndex.value(it.key(), -1);
                if (a >= 0 && reads.inView(it.key())) returned[size_t(j)][size_t(a)] = it.value();
            }
        });
    const std::vector<bool>& kept = agents.kept;
    const std::vector<AgentDays::Day>& byDay = agents.byDay;
    int read = n;

    // ---- the columns: the lead, the mark, a column per day, the Diff (, LNH)
    common::ColumnList<Col> columns = leadColumns();
    std::vector<bool> published;
    for (const AgentDays::Day& d : byDay) published.push_back(d.published);
    std::vector<Col> dayCol;  // the days', then the Diff's and LNH's
    for (const auto& [line, heading] : trailingColumns(days, published, lnh)) dayCol.push_back(columns.add(line, heading));
    const Col diffCol = dayCol[size_t(n)];
    const bool anyPublished = std::find(published.begin(), published.end(), true) != published.end();
    common::RowWriter<Col> out(s, body(), columns);
    out.withoutKinds();
    out.sumsByMeasure({common::Adds::Every, common::Adds::Every});

    // The summary: a row per group (its SubTotal's sums), the Grand Total.
    plat::SheetModel& m = summary;
    m.clear({3, SummarySlNo, std::max(m.lastRow(), 3), std::max<int>(m.lastCol(), Category + 1)});
    const int summaryFirstDay = summaryLeadColumns() + 1;
    const int summaryDiffCol = summaryFirstDay + n;
    common::RowWriter<SummaryCol> sums(m, common::SheetBody(3));
    sums.withoutKinds();

    // The writer on `row`, the rows between left empty.
    auto at = [&](int row) {
        out.moveTo(row - 1);
        return out.plain();
    };
    auto groupLook = [&](int row) {
        looks::alignRight(s, {row, Mark, row, lastCol});
        s.setFont({row, SlNo, row, lastCol}, looks::arial8(true, looks::kMaroon));
    };
    int agentsBefore = 0;      // the agents with a block before the group's first row
    bool summaryOpen = false;  // the group open has a summary row
    // A group's SubTotal: a day's sum where an agent of the group or of a later one holds
    // copies that day (then in bold), the Diff of its rows.
    auto subTotalRow = [&](int row) {
        at(row);
        groupLook(row);
        if (p.category != SevenDayCategory::Subarea) s.setBorder({row, SlNo, row, lastCol}, plat::Border::allThin());
        if (subTotalOnAnyDay(agents, agentsBefore)) s.setFont({row, SlNo, row, lastCol}, looks::arial8(true));
        writeDaySubTotal(out, summaryOpen ? &sums : nullptr, agents, dayCol, agentsBefore);
    };
    auto headingRow = [&](int row, const QString& name) {
        at(row);
        out.set(SlNo, name);
        groupLook(row);
        sums.plain();
        sums.number(SummarySlNo, sums.row() - 2);
        sums.text(Category, name);
        m.setFont({sums.row(), SummarySlNo, sums.row(), m.lastCol()}, looks::arial8(false, looks::kMaroon));
        summaryOpen = true;
    };
    // An agent's block from `row`: S (its serial, code and name there in white), U (shown)
    // and %; the figures in the code's first block (agent index `a`, else -1).
    auto agentBlock = [&](int row, int serial, const QString& code, const QString& name, int a) {
        at(row);
        out.set(SlNo, QString::number(serial));
        out.set(Code, code);
        out.set(NameLocation, name);
        out.set(kMark, QStringLiteral("S"));
        s.setFont(out.cells(SlNo, NameLocation), looks::arial8(false, kWhite));
        if (a >= 0)
            for (int j = 0; j < n; ++j)
                if (byDay[size_t(j)].published)
                    if (const std::optional<long long>& c = byDay[size_t(j)].copies[size_t(a)]) out.set(dayCol[size_t(j)], *c);
        // ---- Diff: the last day less the first, an empty cell counting 0
        if (n > 0 && !code.isEmpty()) out.set(diffCol, a >= 0 ? agents.copiesOn(n - 1, a) - agents.copiesOn(0, a) : 0LL);

        out.plain();
        out.set(SlNo, QString::number(serial));
        out.set(Code, code);
        out.set(NameLocation, name);
        out.set(kMark, QStringLiteral("U"));
        s.setFont(out.cells(SlNo, NameLocation), looks::arial8());
        s.setFont(out.cell(kMark), looks::arial8(true));
        bool anyReturn = false;
        out.measure(kReturned);
        for (int j = 0; a >= 0 && j < n; ++j)
            if (byDay[size_t(j)].published)
                if (const std::optional<long long>& r = returned[size_t(j)][size_t(a)]) {
                    out.set(dayCol[size_t(j)], *r);
                    anyReturn = true;
                }
        out.measure(kSupplied);
        if (anyReturn) {
            s.setFont(out.cells(kMark, Col(lastCol)), looks::arial8(true, kReturnBlue));
            looks::alignRight(s, out.cells(kMark, Col(lastCol)));
        }

        out.plain();
        out.set(kMark, QStringLiteral("%"));
        s.setFont(out.cell(kMark), looks::arial8(true));
        for (int j = 0; a >= 0 && j < n; ++j) {
            if (!byDay[size_t(j)].published) continue;
            const std::optional<long long>& r = returned[size_t(j)][size_t(a)];
            const long long supply = byDay[size_t(j)].copies[size_t(a)].value_or(0);
            if (!r || supply <= 0) continue;
            out.set(dayCol[size_t(j)], returnPercent(*r, supply));
            looks::alignRight(s, out.cell(dayCol[size_t(j)]));
            s.setFont(out.cell(dayCol[size_t(j)]), looks::arial8(true, returnIsHigh(*r, supply) ? kHighReturn : kLowReturn));
        }
        s.setBorder({row, Mark, row + 2, lastCol}, plat::Border::allThin());
    };

    // ---- the rows
    int reportRow = 4;  // the row of the record last placed: an agent's S row, a heading
    bool headingMark = false;
    int serial = 0;
    QString previousKey, previousCode;
    QSet<QString> placed;  // the agent codes with a block
    const bool markHeadings = p.category == SevenDayCategory::Promoter || p.category == SevenDayCategory::Inspector ||
                              p.category == SevenDayCategory::Bureau;
    for (int i = 0; i < int(records.size()); ++i) {
        progress.setValue(++read);
        if (!kept[size_t(i)]) continue;
        const plat::Row& r = records[i];
        const QString code = r.text(0);
        if (grouped && !r.isNull(QStringLiteral("group_key"))) {
            const QString key = r.text(QStringLiteral("group_key"));
            if (key != previousKey) {
                previousKey = key;
                int heading = reportRow + 1;
                if (reportRow != 4) {
                    // Right below the previous agent's % row, then a blank row.
                    subTotalRow(reportRow + 3);
                    agentsBefore = int(placed.size());
                    heading = reportRow + 5;
                }
                reportRow = heading;
                headingRow(heading, r.text(QStringLiteral("group_name")));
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
            const bool first = !placed.contains(code);
            placed.insert(code);
            agentBlock(block, ++serial, code,
                       r.text(QStringLiteral("agent_name")) + QStringLiteral(", ") + r.text(QStringLiteral("agent_location")),
                       first ? agents.agentIndex.value(code) : -1);
        }
        // The row placed last takes the agent's look (and its LNH cell).
        if (lnh) s.setText(reportRow, lastCol, lnhCell(p, r.text(QStringLiteral("agent_character"))));
        looks::alignRight(s, {reportRow, Mark, reportRow, lastCol});
        s.setFont({reportRow, Mark, reportRow, lastCol}, looks::arial8());
        progress.breathe();
    }

    // The Grand Total three rows below the last S row (five with a category, the last
    // group's SubTotal right below its last % row), then Return Total and Return %.
    const int grandTotal = reportRow + (grouped ? 5 : 3);
    if (grouped && !agents.agentCodes.isEmpty()) subTotalRow(grandTotal - 2);
    at(grandTotal);
    out.writeTotal(SlNo, kGrandTotal);
    sums.plain();
    sums.text(SummarySlNo, kGrandTotal);
    for (int j = 0; j < n; ++j)
        if (byDay[size_t(j)].published) sums.number(SummaryCol(summaryFirstDay + j), out.grandSum(dayCol[size_t(j)]));
    if (n > 0) sums.number(SummaryCol(summaryDiffCol), out.grandSum(diffCol));
    const int summaryGrandTotal = sums.row();
    if (anyPublished) {
        m.setFont({summaryGrandTotal, SummarySlNo, summaryGrandTotal, m.lastCol()}, looks::arial8(true, looks::kMaroon));
        out.plain();
        out.set(SlNo, QStringLiteral("Return Total"));
        out.measure(kReturned);
        for (int j = 0; j < n; ++j)
            if (byDay[size_t(j)].published) out.number(dayCol[size_t(j)], out.grandSum(dayCol[size_t(j)]));
        out.measure(kSupplied);
        out.plain();
        out.set(SlNo, QStringLiteral("Return %"));
        for (int j = 0; j < n; ++j) {
            if (!byDay[size_t(j)].published) continue;
            const plat::Decimal supplied = out.grandSum(dayCol[size_t(j)]);
            out.measure(kReturned);
            const plat::Decimal returned = out.grandSum(dayCol[size_t(j)]);
            out.measure(kSupplied);
            if (supplied > plat::Decimal())
                out.set(dayCol[size_t(j)], (returned * 100 / supplied).round(0).toString() + QStringLiteral("%"));
        }
        looks::alignRight(s, {grandTotal, Mark, grandTotal + 2, lastCol});
        s.setFont({grandTotal, SlNo, grandTotal + 2, lastCol}, looks::arial8(true, looks::kMaroon));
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
