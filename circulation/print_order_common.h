#pragma once
// What the three print-order reports share: the scheme roles of each product, the
// sundry agents, the grids' looks, the print-file walks, and the shape of the two
// Print Order reports (a despatch list and a print order, one of which Print and
// Export act on).
//
// The print files of the print orders:
//   - the despatch list ("dlist.prn"): pages of 72 lines, the six header lines on every
//     page, a new page before a grid row once the page holds 65 lines or more, every
//     page closed by a rule, two empty lines, the signature and empty lines to 72;
//   - the print order (the day of the report date, "07.prn") and the consolidated print
//     order ("odr.prn"): one page however long, its header once, the same footer, filled
//     to 72 lines when shorter.
// Each walks its grid from the first data row to the first row whose kind is empty,
// writing each row by its kind; the page test comes after the kind test, so the last
// grid row never leaves a page of header and footer alone.
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/print_file.h"
#include "common/report.h"
#include "platform/sheet.h"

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

// ---- looks

namespace looks {
inline const QColor kNavy{0, 0, 128};
inline const QColor kTeal{0, 128, 128};
inline const QColor kMaroon{128, 0, 0};
inline const QColor kBlue{0, 0, 192};
inline const QColor kRed{192, 0, 0};
inline const QColor kRouteLine{0, 12, 12};
inline const QColor kSilver{192, 192, 192};

plat::CellFont arial8(bool bold = false, const QColor& colour = Qt::black);
/// "Book Antiqua" bold navy of the title rows.
plat::CellFont title(double size);
/// One heading row: the texts from column 1; columns 1 to `lastCol` in ARIAL 8 bold
/// black, with thin borders on every cell and a light-grey fill.
void headingRow(plat::SheetModel& s, int row, const QStringList& headings, int lastCol);
/// Right-aligned, vertically centred, not wrapped.
void alignRight(plat::SheetModel& s, const plat::Range& range);
} // namespace looks

/// "dd-MMM-yyyy", the dates of titles and proposed file names.
QString titleDate(const QDate& d);

// ---- print files

/// The three title lines of a print-order page: "\E\D" t1 "\e\d", "\E\C" t2 "\e\c",
/// "\E\D\C" t3 "\e\d\c", each text in 40 columns.
QStringList printTitleLines(const QString& t1, const QString& t2, const QString& t3);
/// A text in `width` columns, left-aligned ("L") or right-aligned ("R").
QString pad(const QString& text, int width, const char* align);
/// The cells of a row, each in its own width and alignment: {column, width, "L"/"R"}.
struct Field {
    int column;
    int width;
    const char* align;
};
QString fields(const plat::SheetModel& s, int row, std::initializer_list<Field> list);

/// Writes one grid row of kind `kind` (never empty).
using RowWriter = std::function<void(common::PrintFile& out, int row, const QString& kind)>;
/// Writes one grid row and gives the number of grid rows it took (1, or 2 when it
/// passes over the row below).
using SinglePageRowWriter = std::function<int(common::PrintFile& out, int row, const QString& kind)>;

/// A despatch list on pages of 72 lines (see the top of this file).
common::PrintResult printPages(const QString& fileName, const QStringList& header, const plat::SheetModel& s,
                               const common::SheetBody& body, const RowWriter& write);
/// A print order on one page (see the top of this file).
common::PrintResult printOnePage(const QString& fileName, const QStringList& header, const plat::SheetModel& s,
                                 const common::SheetBody& body, const SinglePageRowWriter& write);
/// A route or vehicle heading of a despatch list: an empty line (none on the first data
/// row), "\E" the name in 35 columns "\e", and an empty line.
void printGroupHeading(common::PrintFile& out, const plat::SheetModel& s, int row, int firstDataRow);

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
        if (p.choice == PrintOrderChoice::Despatch)
            return printPages(QStringLiteral("dlist.prn"), despatchHeader(s, p), s, this->body(),
                              [&](common::PrintFile& out, int row, const QString& kind) {
                                  this->printRow(out, s, row, kind);
                              });
        return printOnePage(p.date.toString(QStringLiteral("dd")) + QStringLiteral(".prn"), printOrderHeader(s, p),
                            printOrder, printOrderBody_,
                            [&](common::PrintFile& out, int row, const QString& kind) {
                                return printOrderRow(out, row, kind, p);
                            });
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
    /// The six header lines of every despatch page.
    virtual QStringList despatchHeader(const plat::SheetModel& s, const P& p) const = 0;
    /// The six header lines of the print order's page (`s` is the despatch list, whose
    /// first two titles it repeats).
    virtual QStringList printOrderHeader(const plat::SheetModel& s, const P& p) const = 0;
    /// One print-order row; gives the grid rows it took.
    virtual int printOrderRow(common::PrintFile& out, int row, const QString& kind, const P& p) const = 0;

    /// The print order grid's title row and its headings in row 2 (fonts, borders,
    /// fill, widths, right alignment from `firstRightColumn`), its data rows emptied.
    void setupPrintOrderGrid(const QString& title, const QStringList& headings, const QList<int>& widths,
                             int firstRightColumn)
    {
        plat::SheetModel& po = printOrder;
        po.reset();
        po.setLastCol(int(widths.size()));
        po.setText(1, 1, title);
        po.setFont(plat::Range::cell(1, 1), looks::title(8));
        for (int c = 1; c <= int(widths.size()); ++c) po.setColWidth(c, widths[c - 1]);
        looks::headingRow(po, 2, headings, po.lastCol());
        looks::alignRight(po, {2, firstRightColumn, 2, po.lastCol()});
        po.freeze(2);
    }

private:
    common::SheetBody printOrderBody_;
};

} // namespace circulation
