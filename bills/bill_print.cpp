/*
 * Turns a finished bill grid into page layouts and reads no data itself. Each plan function fills
 * one PrintPlan: the page size and limit, the headers of a bill's first and following pages, a
 * footer chosen by how the page ends, and the lines each row kind prints. The helpers reshape the
 * grid's own column fields, so a change to those columns reaches the print too. The daily's
 * screens share one plan that varies with BillVariant; the weekly bills have their own.
 */
#include "bills/bill_print.h"

#include "bills/bill_grid.h"

namespace bills {
namespace {

/// The three title lines of a bill page.
QList<common::PrintLine> billTitles()
{
    return {common::nameLine(1, QStringLiteral("\\E\\D"), 40), common::nameLine(2, QStringLiteral("\\E\\C"), 42),
            common::titleLine(3, QStringLiteral("\\C"), 100)};
}

/// `fields` with the field of `col` `width` wide, between `open` and `close` marks.
QList<common::Field> widened(QList<common::Field> fields, BillCol col, int width, const QString& open = {},
                             const QString& close = {})
{
    // The commas keep all three assignments under the one if. The list is a copy, so the caller's
    // fields stay as they were, and marks left out are set to empty on the widened column.
    for (common::Field& f : fields)
        if (f.column == col) f.width = width, f.open = open, f.close = close;
    return fields;
}

/// The agent row's line: the table's date and a description 60 wide.
QList<common::Field> agentFields(const QList<common::Field>& fields)
{
    QList<common::Field> out;
    // Without the columns after the description, its text can run on over the place of the
    // figures: 11 + 1 + 60 = 72 characters, within the 79 of a six-cell line.
    for (const common::Field& f : fields)
        if (f.column <= Description) out << f;
    return widened(out, Description, 60);
}

/// The continuation header's headings: the first five of `six` in wider columns (the
/// description 28, the figures 12), as they stand.
QList<common::Field> continuedFields(const QList<common::Field>& six)
{
    QList<common::Field> out;
    // Each field is copied, so `six` keeps its widths for the other lines. Dropping the balance
    // and widening the rest keeps the line's length: 11 + 28 + 3 x 12 and four blanks make 79, as
    // do 11 + 23 + 4 x 10 and five blanks.
    for (common::Field f : six) {
        if (f.column > Credit) continue;
        if (f.column == Description) f.width = 28;
        if (f.column >= Copies) f.width = 12, f.format = common::FieldFormat::AsShown;
        out << f;
    }
    return out;
}

/// The foot of a page whose bill goes on.
QStringList breakFooter()
{
    using common::PrintFile;
    return {PrintFile::rule(), QStringLiteral("Continued on next page....."), QString(), PrintFile::signature()};
}

} // namespace

common::PrintPlan BillPrintPlan(BillVariant variant, const QString& counter)
{
    using common::Field;
    using common::PrintLine;
    // The calendar bill counts as a bill here, which gives it the lower page limit and the terms;
    // the ledger and the individual bill get the higher limit and no terms.
    const bool bill = variant == BillVariant::Bill || variant == BillVariant::Calendar;

    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::counted(QStringLiteral("bll"), counter);
    // A row starts a new page once the page holds 28 lines (30 on the ledger).
    plan.page = {36, bill ? 27 : 29, common::FooterOpening::RuleOrEmptyOnLast, true};
    plan.body = BillBody();

    // The six cells of the grid's table; a line's description 39 wide, condensed.
    const QList<Field> six = BillColumns().fields();
    const QList<Field> continued = continuedFields(six);
    const QList<Field> agent = agentFields(six);
    const QList<Field> detail = widened(six, Description, 39, QStringLiteral("\\C"), QStringLiteral("\\c"));
    const QString blank = QStringLiteral(" ");
    const PrintLine sixCells = PrintLine::cells(QStringLiteral("\\D"), six, QStringLiteral("\\d"), blank);

    const QList<PrintLine> titles = billTitles();
    plan.header = common::pageHeader(titles, {sixCells.onRow(kBillHeadingRow)});
    plan.continuationHeader =
        common::pageHeader(titles, {(variant == BillVariant::Individual
                                         ? sixCells
                                         : PrintLine::cells(QStringLiteral("\\D"), continued, QStringLiteral("\\d"), blank))
                                        .onRow(kBillHeadingRow)});
    plan.continuationHeader << PrintLine::earlierPages(QStringLiteral("Continued from Bill No : "));

    const QStringList terms = !bill ? QStringList{}
                              : variant == BillVariant::Calendar ? QStringList{kTermsLine1, kCalendarTermsLine2}
                                                                 : QStringList{kTermsLine1, kTermsLine2};
    // The terms are captured by value because the footer outlives this call with the plan. A page
    // that breaks inside a bill returns before them, so they stand only where a bill ends.
    plan.footer = [terms](common::PageEnd end) {
        using common::PrintFile;
        if (end == common::PageEnd::Break) return breakFooter();
        return PrintFile::signedFooter({end == common::PageEnd::Last ? PrintFile::rule() : QString()}, terms);
    };

    plan.kinds[kinds::kCaption] = {{sixCells}};
    plan.kinds[kinds::kOpening] = {{sixCells}};
    plan.kinds[kinds::kAgent] = {{PrintLine::cells(QStringLiteral("\\D"), agent, QStringLiteral("\\d"), blank)}};
    plan.kinds[kinds::kDetail] = {{PrintLine::cells({}, detail, {}, blank)}};
    plan.kinds[kinds::kTotal] = {{PrintLine::rule(), sixCells, PrintLine::rule()}};
    plan.kinds[kinds::kBalance] = {{sixCells, PrintLine::rule()}};
    // This entry has no lines of its own: the row only closes one bill and opens the next.
    common::RowPrint next;
    next.newDocument = true;
    plan.kinds[kinds::kNextBill] = next;
    plan.otherKinds = {};
    return plan;
}

} // namespace bills

namespace bills {

common::PrintPlan WeeklyBillPrintPlan()
{
    using common::Field;
    using common::PrintLine;
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("bll.prn"));
    // A row starts a new page when the page holds exactly 25 lines.
    plan.page = {36, 24, common::FooterOpening::AlwaysRule, true, true};
    plan.body = BillBody();

    const QString blank = QStringLiteral(" ");
    const QList<Field> amounts = WeeklyBillColumns().fields();
    const PrintLine amountLine = PrintLine::cells({}, amounts, {}, blank);
    const PrintLine marked = PrintLine::cells(QStringLiteral("\\D"), amounts, QStringLiteral("\\d"), blank);
    plan.header = common::pageHeader(billTitles(), {marked.onRow(kBillHeadingRow)});
    // The copy is made before the line counting earlier pages is added, so the first page's header
    // stays without it.
    plan.continuationHeader = plan.header;
    plan.continuationHeader << PrintLine::earlierPages(QStringLiteral("Continued from Bill No : "));
    plan.footer = [](common::PageEnd end) {
        if (end == common::PageEnd::Break) return breakFooter();
        return common::PrintFile::signedFooter({common::PrintFile::rule()});
    };

    plan.kinds[kinds::kCaption] = {{marked}};
    plan.kinds[kinds::kOpening] = {{marked}};
    const QList<Field> agent = agentFields(amounts);
    plan.kinds[kinds::kAgent] = {{PrintLine::cells(QStringLiteral("\\D"), agent, QStringLiteral("\\d"), blank)}};
    plan.kinds[kinds::kTotal] = {{PrintLine::rule(), marked, PrintLine::rule()}};
    common::RowPrint next;
    next.newDocument = true;
    plan.kinds[kinds::kNextBill] = next;
    // Every kind not set above falls back to this unmarked line, so a new row kind prints its five
    // cells without an entry here.
    plan.otherKinds = {{amountLine}};
    return plan;
}

} // namespace bills
