/*
 * Condenses a built collection model into one sheet row per group and a closing total row.
 * SummaryOptions decides how that model is built, and SetupSummarySheet lays out the columns once.
 * WriteSummarySheet then walks the model's rows in order, taking names from the headings and
 * figures from the total rows. It skips cells without a value, so ClearSummarySheet has to empty
 * the old rows before a new fill.
 */
#include "mis/collection/collection_analysis_summary.h"

#include <algorithm>

#include "common/sheet_looks.h"

namespace mis {

CollectionOptions SummaryOptions()
{
    CollectionOptions o = ChartOptions();
    // Makes the agents query select the category code, which readAgents then compares to find a
    // new group.
    o.groupByCode = true;
    // Replaces both of the chart's sources; its formulas and total cells stay in force.
    o.collections = {JournalsCollection(false), ReceiptsCollection(true)};
    return o;
}

void SetupSummarySheet(plat::SheetModel& s)
{
    s.setText(4, kColSlNo, QStringLiteral("Category"));
    s.setColWidth(kColSlNo, 7900);
    for (int c = kColCode; c <= kColPlace; ++c) s.setColWidth(c, 0);
}

void ClearSummarySheet(plat::SheetModel& s)
{
    // With nothing below the titles the range would run backwards, so the sheet is left alone.
    if (s.lastRow() >= kCollectionFirstRow) s.clear({kCollectionFirstRow, 1, s.lastRow(), s.lastCol()});
}

namespace {

/// The figures of a total row, columns 5 to 21, onto a summary row.
void copyFigures(plat::SheetModel& s, int r, const CollectionRow& row)
{
    for (int c = kColOpening; c <= kCollectionShownCols; ++c)
        if (row.has(c)) s.setNumber(r, c, *row.cells[size_t(c)]);
}

} // namespace

int WriteSummarySheet(plat::SheetModel& s, const CollectionModel& model)
{
    namespace looks = common::looks;
    const int last = s.lastCol();
    int opened = kCollectionFirstRow - 1;  // the last group row given its name
    int closed = kCollectionFirstRow - 1;  // the last group row given its figures
    int grand = closed + 2;
    for (const CollectionRow& row : model.rows) {
        switch (row.kind) {
        case CollectionRow::Heading: {
            ++opened;
            const QString name = row.texts[kColSlNo];
            s.setText(opened, kColSlNo, name.isEmpty() ? QStringLiteral("No Inspector") : name);
            s.setFont({opened, kColSlNo, opened, kColPlace}, looks::arial8(false, looks::kMaroon));
            s.setAlignment({opened, kColSlNo, opened, kColPlace}, plat::HAlign::Left);
            break;
        }
        case CollectionRow::SubTotal: {
            ++closed;
            copyFigures(s, closed, row);
            if (row.lastGroup) {
                // The last group: its collection not held at 0, its balances unrounded.
                const CollectionSums& sums = model.groups[size_t(row.group)];
                s.setNumber(closed, kColTotalColln, whole(row.n(kColReceiptTotal) - row.n(kColJournalTotal)));
                s.setNumber(closed, kColNetBal, sums[kColNetBal]);
                s.setNumber(closed, kColCurBal, sums[kColCurBal]);
            }
            s.setFont({closed, kColOpening, closed, last}, looks::arial8(false, looks::kMaroon));
            break;
        }
        case CollectionRow::GrandTotal:
            // Without a category there are no headings: opened stays at 5, closed reaches 6 and
            // the Grand Total lands on row 8, leaving row 7 empty.
            grand = std::max(opened, closed) + 2;
            s.setText(grand, kColSlNo, QStringLiteral("Grand Total"));
            copyFigures(s, grand, row);
            s.setFont({grand, kColSlNo, grand, last}, looks::arial8(true, looks::kRed));
            break;
        default: break;
        }
    }
    s.setLastRow(grand);
    return grand;
}

} // namespace mis
