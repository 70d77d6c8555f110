#pragma once
// What the three print-order reports share: the scheme roles of each product, the
// sundry agents, the grids' looks, the print-file walks, and the shape of the two
// Print Order reports (a despatch list and a print order, one of which Print and
// Export act on).
//
// The print files of the print orders, as print plans (common/print_plan.h):
//   - the despatch list ("dlist.prn"): pages of 72 lines, the six header lines on every
//     page, a new page before a grid row once the page holds 65 lines or more, every
//     page closed by a rule, two empty lines, the signature and empty lines to 72;
//   - the print order (the day of the report date, "07.prn") and the consolidated print
//     order ("odr.prn"): one page however long, its header once, the same footer, filled
//     to 72 lines when shorter.
// Each walks its grid from the first data row to the first row whose kind is empty,
// writing each row by its kind; the page test comes after the kind test, so the last
// grid row never leaves a page of header and footer alone.
#include <QDate>
#include <QString>
#include <QStringList>
#include <climits>
#include <optional>

#include "common/report.h"
#include "common/sheet_looks.h"
#include "platform/sheet.h"
#include "platform/text.h"

namespace circulation {

inline const QString kHolidayMessage = QStringLiteral("The Selected Date is a Holiday.   ");

// ---- scheme roles

/// The scheme combination of each role a product's copies fall into ("" when the
/// product has no scheme in that role).
struct SchemeRoles {
    QString sale;
    QString free;
    QString scheme;
    QString billableFree;
    /// The roles' schemes that are set, in the order sale, scheme, billable free, free.
    QStringList all() const;
};

/// The fixed roles of the products the print orders know ("DLY", "VSP", "WKLY", "PNGM",
/// "VDLY"); nullopt for any other product. Each report takes only the products its
/// own rules name.
std::optional<SchemeRoles> schemeRoles(const QString& productCode);

/// The sundry agents' codes, compared exactly (case counts), which Print Order I
/// leaves out unless "Include Sundry" is ticked.
bool isSundryAgent(const QString& agentCode);

/// The bonus copy: one copy for an agent whose sale copies on the date reach the
/// product's mark ("DLY" 25 or more, only while the agent's bonus box is 0; "VSP" more
/// than 50). Every other product earns none.
struct BonusRule {
    QString saleScheme;       ///< "" when the product earns no bonus copy
    long long minimum = 0;    ///< sale copies that earn it
    bool needsBonusZero = true;  ///< the agent's agent_bonus must be 0
    bool earns(long long saleCopies, bool bonusZero) const
    {
        return !saleScheme.isEmpty() && saleCopies >= minimum && (bonusZero || !needsBonusZero);
    }
};
/// The bonus rule as Print Order I states it ("VSP" ignores agent_bonus).
BonusRule replayBonusRule(const QString& productCode);
/// The bonus rule of the view-based reports (agent_bonus must be 0 for both products).
BonusRule viewBonusRule(const QString& productCode);

namespace looks = common::looks;

/// The look of a row of these reports by its kind: `font` over columns 1 to `lastCol`,
/// columns `rightFrom` to `rightTo` (or `lastCol`) right-aligned, none when `rightFrom`
/// is 0; no other alignment, no number format.
common::RowLook rowLook(int lastCol, const plat::CellFont& font, int rightFrom = 0, int rightTo = 0);

// ---- columns

/// The columns of the despatch lists the shared plans below print: the code (or a
/// group's name), the agent's name, and the figures from the third to the thirteenth.
enum DespatchCol { DespatchCode = 1, DespatchName, DespatchFirstFigure, DespatchLastFigure = 13 };
/// The print order grid's columns, whatever its lines are (routes, vehicles, days).
enum PrintOrderCol { PoName = 1, PoSales, PoScheme, PoFree, PoBonus, PoTotal };

// ---- print plans

/// The despatch list's page: 72 lines, a new page before a grid row once the page holds
/// 65 lines or more, every page closed by a rule, two empty lines, the signature.
inline constexpr common::PageSetup kDespatchPage{72, 64, common::FooterOpening::AlwaysRule};
/// A print order's page: one page however long, its header once, the same footer,
/// filled to 72 lines when shorter.
inline constexpr common::PageSetup kOnePage{72, INT_MAX, common::FooterOpening::AlwaysRule};

/// A route or vehicle heading of a despatch list: an empty line (none on the first data
/// row), "\E" the name in 35 columns "\e", and an empty line.
common::RowPrint groupHeadingPrint();
/// A despatch list's line on paper: the despatch list's table's fields (Print Order I:
/// the code in 10, the name in 15, the eleven figures of columns 3 to 13 right in 10),
/// which the seven-day print orders and the monthly sale confirmation print over too.
QList<common::Field> despatchFields();
/// The total line of a despatch list of `line`: the label over the first two fields.
QList<common::Field> despatchTotalFields(const QList<common::Field>& line);
/// A despatch list's plan before its kinds: "dlist.prn", kDespatchPage, the three
/// title lines, a rule, `heading` (a line on row 4) and a rule.
common::PrintPlan despatchPrint(const common::SheetBody& body, const common::PrintLine& heading);
/// Whether a page that holds only its header gets a footer in a category despatch print.
enum class HeaderOnlyPage { NoFooter, Footer };
/// The despatch list of Print Order I and the seven-day print orders ("dlist.prn"):
/// despatchPrint() with the heading line of row 4 ("\C\D" `line`, by default
/// despatchFields(), "\d\c"); a group heading ("edname") as groupHeadingPrint(); a blank
/// row ("x") an empty line; a sub total ("subtot") a rule, "\C\D" the total line
/// (despatchTotalFields: column 1 in 25 and columns 3 to 13), "\d\c", and a rule; the
/// grand total ("gtot") a rule and that line; any other kind ("det") "\C" the heading's
/// fields "\c". Columns after `lastPrinted` print as blanks of their width; the headings
/// of the columns `cutHeadings` are cut to their fields.
common::PrintPlan despatchListPrint(const common::SheetBody& body, int lastPrinted = DespatchLastFigure,
                                    const QList<int>& cutHeadings = {},
                                    const QList<common::Field>& line = despatchFields());
/// The despatch list of a category ("dlist.prn"; the category-wise despatch list, and the
/// frame of the monthly sale confirmation): kDespatchPage, the three title lines, a rule,
/// the heading line of row 4 ("\C\D" `line`, by default despatchFields(), "\d\c")
/// and a rule; a group heading ("edname") in "\E" 35 "\e", on a new page with
/// an empty line above it unless it is the first data row or the page holds only its
/// header; an agent ("det" and any other kind) in "\C" .. "\c" as the heading line; a
/// blank row ("x") prints nothing; a sub total ("subtot") a rule and the row as the
/// heading line; the grand total ("gtot") a rule and "\C\D" the total line
/// (despatchTotalFields: the label in 25, columns 3 to 13), "\d\c". A page holding only
/// its header gets a footer as `headerOnly` says.
common::PrintPlan categoryDespatchPrint(const common::SheetBody& body, HeaderOnlyPage headerOnly,
                                        const QList<common::Field>& line = despatchFields());
/// A print order's plan (one page, the day of `date`): the despatch list's first two
/// titles, the print order's title, the heading line (row 2) between `boldOpen` and
/// "\d\e"; a route line is an empty line and `lineOpen` the line "\e"; the total a
/// rule, an empty line and the line in the heading's marks, passing over the row below.
common::PrintPlan printOrderPrint(const plat::SheetModel& despatch, const common::SheetBody& body, const QDate& date,
                                  const QList<common::Field>& line, const QString& boldOpen, const QString& lineOpen);

// ---- the two Print Order reports

/// Which grid Print and Export act on: the report choice of the screen.
enum class PrintOrderChoice { Despatch, PrintOrder };

/// A Print Order report: the despatch list in the main sheet (titles in rows 1 to 3,
/// headings in row 4, data from row 5) and the print order in `printOrder` (title in
/// row 1, headings in row 2, data from row 3). Print and Export follow the choice;
/// the print order's print file is named after the day of the date ("07.prn").
/// Params carries `scope`, `date` and `choice`.
template <class P>
class DespatchAndPrintOrder : public common::Report<P> {
public:
    /// The print order grid (FBookPO).
    plat::SheetModel printOrder;
    const common::SheetBody& printOrderBody() const { return printOrderBody_; }

    common::PrintResult print(const plat::SheetModel& s, const P& p) const override
    {
        if (p.choice == PrintOrderChoice::Despatch) return common::printSheet(s, despatchPlan(s, p));
        return common::printSheet(printOrder, printOrderPlan(s, p));
    }
    QString exportFileName(const QString&, const P& p) const override
    {
        const QString prefix = p.choice == PrintOrderChoice::Despatch ? QStringLiteral("Despatch Report - ")
                                                                      : QStringLiteral("Print Order - ");
        return common::ReportBase::exportName(prefix, p.scope.unitCode, p.date);
    }
    const plat::SheetModel& exportSheet(const plat::SheetModel& s, const P& p) const override
    {
        return p.choice == PrintOrderChoice::Despatch ? s : printOrder;
    }

protected:
    DespatchAndPrintOrder(int despatchKindColumn, int printOrderKindColumn)
        : common::Report<P>(common::SheetBody(5, despatchKindColumn)), printOrderBody_(3, printOrderKindColumn)
    {
    }
    /// The despatch list's print ("dlist.prn").
    virtual common::PrintPlan despatchPlan(const plat::SheetModel& s, const P& p) const = 0;
    /// The print order's print (the day of the date, one page); `s` is the despatch
    /// list, whose first two titles it repeats.
    virtual common::PrintPlan printOrderPlan(const plat::SheetModel& s, const P& p) const = 0;

    /// The print order grid's title row and its headings in row 2 (fonts, borders,
    /// fill, widths, right alignment from `firstRightColumn`), its data rows emptied.
    void setupPrintOrderGrid(const QString& title, const QStringList& headings, const QList<int>& widths,
                             int firstRightColumn)
    {
        plat::SheetModel& po = printOrder;
        po.reset();
        po.setLastCol(int(widths.size()));
        po.setText(1, PoName, title);
        po.setFont(plat::Range::cell(1, PoName), common::looks::title(8));
        for (int c = PoName; c <= int(widths.size()); ++c) po.setColWidth(c, widths[c - 1]);
        common::looks::headingRow(po, 2, headings, po.lastCol());
        common::looks::alignRight(po, {2, firstRightColumn, 2, po.lastCol()});
        po.freeze(2);
    }

private:
    common::SheetBody printOrderBody_;
};

} // namespace circulation
