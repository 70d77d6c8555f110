/*
 * Holds the product rules and print layouts that the print-order reports draw on. Product codes
 * are turned into scheme roles and bonus rules, which a report uses to sort copies into columns
 * and count bonus copies. The print functions build plans: they describe header, page and rows by
 * kind, and a caller walks the grid with them later. Both despatch plans start from despatchPrint
 * and add their row kinds, while the print order builds its own one-page plan. Nothing here
 * changes between calls.
 */
#include "circulation/print_order_common.h"

#include "common/codes.h"

#include <QSet>


namespace circulation {

QStringList SchemeRoles::all() const
{
    QStringList out;
    for (const QString* s : {&sale, &scheme, &billableFree, &free})
        if (!s->isEmpty()) out << *s;
    return out;
}

// The initialisers follow the member order sale, free, scheme, billableFree, which is not the
// order all() returns. Swapping two of them still compiles but puts copies in the wrong column.
std::optional<SchemeRoles> schemeRoles(const QString& productCode)
{
    if (productCode == codes::kDaily)
        return SchemeRoles{codes::kDailySale, codes::kDailyFree, codes::kDailyScheme,
                           codes::kDailyBillableFree};
    if (productCode == codes::kVesper)
        return SchemeRoles{codes::kVesperSale, codes::kVesperFree, codes::kVesperScheme, {}};
    if (productCode == codes::kWeekly)
        return SchemeRoles{codes::kWeeklySale, codes::kWeeklyFree, codes::kWeeklyScheme, {}};
    if (productCode == codes::kPanchangam)
        return SchemeRoles{codes::kPanchangamSale, codes::kPanchangamFree, codes::kPanchangamScheme, {}};
    if (productCode == codes::kSecondDaily)
        return SchemeRoles{codes::kSecondDailySale, codes::kSecondDailyFree, codes::kSecondDailyScheme, {}};
    return std::nullopt;
}

bool isSundryAgent(const QString& agentCode)
{
    // Built once, on the first call, and only read afterwards.
    static const QSet<QString> codes = {
        QStringLiteral("SA001"), QStringLiteral("DSE001"), QStringLiteral("SC002"), QStringLiteral("SM001"),
        QStringLiteral("SW001"), QStringLiteral("SK001"),  QStringLiteral("SK002"), QStringLiteral("SP001"),
        QStringLiteral("S0001"), QStringLiteral("TS002"),  QStringLiteral("ST001"), QStringLiteral("TS001"),
    };
    return codes.contains(agentCode);
}

BonusRule replayBonusRule(const QString& productCode)
{
    if (productCode == codes::kDaily) return {codes::kDailySale, 25, true};
    if (productCode == codes::kVesper) return {codes::kVesperSale, 51, false};
    // The empty saleScheme makes earns() false, even though the default minimum of 0 would be met
    // by any count.
    return {};
}

// Differs from replayBonusRule only in the last flag for the second product, so a change to a mark
// belongs in both. Copies are whole numbers, so 51 means more than 50: 50 copies earn nothing, 51
// earn one.
BonusRule viewBonusRule(const QString& productCode)
{
    if (productCode == codes::kDaily) return {codes::kDailySale, 25, true};
    if (productCode == codes::kVesper) return {codes::kVesperSale, 51, true};
    return {};
}

common::RowLook rowLook(int lastCol, const plat::CellFont& font, int rightFrom, int rightTo)
{
    common::RowLook l;
    l.lastCol = lastCol;
    l.font = font;
    l.alignTexts = false;
    // Text ends just before the figures: with rightFrom 2 it covers column 1 alone, with rightFrom
    // 0 it runs to lastCol.
    l.textTo = rightFrom > 0 ? rightFrom - 1 : lastCol;
    l.rightTo = rightTo;
    return l;
}

// ---- print plans

common::RowPrint groupHeadingPrint()
{
    using common::PrintLine;
    return {{PrintLine::blank().notOnFirstRow(), PrintLine::cells(QStringLiteral("\\E"), {{DespatchCode, 35}}, QStringLiteral("\\e")),
             PrintLine::blank()}};
}

common::PrintPlan despatchPrint(const common::SheetBody& body, const common::PrintLine& heading)
{
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("dlist.prn"));
    plan.page = kDespatchPage;
    plan.body = body;
    plan.header = common::pageHeader(common::titleLines(), {heading.onRow(4)});
    return plan;
}

QList<common::Field> despatchTotalFields(const QList<common::Field>& line)
{
    QList<common::Field> total = line;
    // The width must be added before the second field is removed. Fields of 10 and 15 become one
    // of 25, so the figures stay under their headings. The line needs at least two fields.
    total[0].width += total[1].width;
    total.removeAt(1);
    return total;
}

common::PrintPlan despatchListPrint(const common::SheetBody& body, int lastPrinted, const QList<int>& cutHeadings,
                                    const QList<common::Field>& line)
{
    using common::Field;
    using common::PrintLine;
    QList<Field> detail = line;
    // Blanking happens before heading, total and detail are built from these fields, so all three
    // agree. With lastPrinted 11, columns 12 and 13 lose their column but keep their width.
    for (Field& f : detail)
        if (f.column > lastPrinted) f.column = 0;
    const QString bold = QStringLiteral("\\C\\D"), boldClose = QStringLiteral("\\d\\c");
    common::PrintPlan plan = despatchPrint(body, PrintLine::cells(bold, common::cutHeadings(detail, cutHeadings), boldClose));
    const PrintLine total = PrintLine::cells(bold, despatchTotalFields(detail), boldClose);
    plan.kinds = {
        {common::kinds::kName, groupHeadingPrint()},
        {QStringLiteral("x"), {{PrintLine::blank()}}},
        {common::kinds::kSubTotal, {{PrintLine::rule(), total, PrintLine::rule()}}},
        {common::kinds::kGrandTotal, {{PrintLine::rule(), total}}},
    };
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), detail, QStringLiteral("\\c"))}};
    return plan;
}

common::PrintPlan categoryDespatchPrint(const common::SheetBody& body, HeaderOnlyPage headerOnly,
                                        const QList<common::Field>& line)
{
    using common::PrintLine;
    const QString bold = QStringLiteral("\\C\\D"), boldClose = QStringLiteral("\\d\\c");
    common::PrintPlan plan = despatchPrint(body, PrintLine::cells(bold, line, boldClose));
    // The page is the plan's own copy, so kDespatchPage stays as it is for other plans.
    plan.page.footerOnHeaderOnlyPage = headerOnly == HeaderOnlyPage::Footer;
    common::RowPrint heading{{PrintLine::blank().notOnFirstRow(),
                              PrintLine::cells(QStringLiteral("\\E"), {{DespatchCode, 35}}, QStringLiteral("\\e"))}};
    heading.newPage = true;
    plan.kinds = {
        {common::kinds::kName, heading},
        {QStringLiteral("x"), {}},
        {common::kinds::kSubTotal, {{PrintLine::rule(), PrintLine::cells(bold, line, boldClose)}}},
        {common::kinds::kGrandTotal, {{PrintLine::rule(), PrintLine::cells(bold, despatchTotalFields(line), boldClose)}}},
    };
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), line, QStringLiteral("\\c"))}};
    return plan;
}

common::PrintPlan printOrderPrint(const plat::SheetModel& despatch, const common::SheetBody& body, const QDate& date,
                                  const QList<common::Field>& line, const QString& boldOpen, const QString& lineOpen)
{
    using common::PrintLine;
    // The closing marks are fixed, so the caller's boldOpen and lineOpen have to open what these
    // close.
    const QString boldClose = QStringLiteral("\\d\\e");
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::dayOf(date);
    plan.page = kOnePage;
    plan.body = body;
    plan.header = common::pageHeader({common::nameLine(1, QStringLiteral("\\E\\D"), 40).onRow(1, &despatch),
                                      common::nameLine(2, QStringLiteral("\\E\\C"), 40).onRow(2, &despatch),
                                      common::titleLine(1, QStringLiteral("\\E\\D\\C"), 40)},
                                     {PrintLine::cells(boldOpen, line, boldClose).onRow(2)});
    // The total passes over the row below it.
    common::RowPrint total{{PrintLine::rule(), PrintLine::blank(), PrintLine::cells(boldOpen, line, boldClose)}};
    // A total on row 20 sends the walk on to row 22.
    total.advance = 2;
    plan.kinds = {{common::kinds::kGrandTotal, total}};
    plan.otherKinds = {{PrintLine::blank(), PrintLine::cells(lineOpen, line, QStringLiteral("\\e"))}};
    return plan;
}

} // namespace circulation
