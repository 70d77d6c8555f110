#include "common/report.h"

#include <QColor>
#include <algorithm>

#include "platform/text.h"

namespace common {

namespace {
const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);
} // namespace

int SheetBody::clear(plat::SheetModel& s) const
{
    const int lastCol = std::max(s.lastCol(), kindColumn(s));
    const int lastRow = std::max(s.lastRow(), s.usedRows());
    if (lastRow >= firstRow_) s.clear({firstRow_, 1, lastRow, lastCol});
    return firstRow_ - 1;
}

// ---- print

QStringList ReportBase::titleLines(const plat::SheetModel& s)
{
    return {
        QStringLiteral("\\E\\D") + PrintFile::field(s.text(1, 1), 40, QStringLiteral("L")) + QStringLiteral("\\e\\d"),
        QStringLiteral("\\E\\C") + PrintFile::field(s.text(2, 1), 40, QStringLiteral("L")) + QStringLiteral("\\e\\c"),
        QStringLiteral("\\E\\D\\C") + PrintFile::field(s.text(3, 1), 80, QStringLiteral("L")) +
            QStringLiteral("\\e\\d\\c"),
    };
}

QStringList ReportBase::pageHeader(const plat::SheetModel& s) const
{
    QStringList lines = titleLines(s);
    lines << PrintFile::rule();
    lines << headingLines(s);
    lines << PrintFile::rule();
    return lines;
}

PrintResult ReportBase::printSheet(const plat::SheetModel& s) const
{
    PrintFile out(printFileName(), pageSetup());
    if (out.start(pageHeader(s))) {
        const int last = s.lastRow();
        for (int r = firstDataRow(); r <= last && !out.failed(); ++r) {
            // The page test comes before the kind: rows that end just past the break
            // line leave a last page of header and footer only.
            out.breakIfFull();
            const QString kind = rowKind(s, r);
            if (kind.isEmpty()) break;
            printRow(out, s, r, kind);
        }
    }
    return out.finish();
}

// ---- helpers

QString ReportBase::exportName(const QString& caption, const QString& unitCode, const QDate& date)
{
    return caption + u' ' + unitCode + u' ' + plat::shortDate(date);
}

void ReportBase::setupTitleRows(plat::SheetModel& s, const ReportScope& scope, int shownCols, const QString& title,
                                TitleUnit unit) const
{
    s.setLastCol(shownCols);
    s.setRowHeight(1, 500);
    s.setText(1, 1, QStringLiteral("VS - ") + scope.productName);
    s.setText(2, 1, unit == TitleUnit::Corporate ? QStringLiteral("CORPORATE") : scope.unitName);
    s.setText(3, 1, title);
    s.setFont(plat::Range::cell(1, 1), {QStringLiteral("Book Antiqua"), 14, true, kNavy});
    s.setFont(plat::Range::cell(2, 1), {QStringLiteral("Book Antiqua"), 10, true, kNavy});
    s.setFont(plat::Range::cell(3, 1), {QStringLiteral("Book Antiqua"), 8, true, kNavy});
    s.freeze(firstDataRow() - 1);
}

void ReportBase::setupHeadings(plat::SheetModel& s, const QStringList& row4, const QStringList& row5,
                               const QList<int>& widths) const
{
    const int lastHeadingRow = std::max(4, firstDataRow() - 1);
    for (int i = 0; i < row4.size(); ++i) s.setText(4, i + 1, row4[i]);
    if (lastHeadingRow >= 5)
        for (int i = 0; i < row5.size(); ++i) s.setText(5, i + 1, row5[i]);
    for (int i = 0; i < widths.size(); ++i) s.setColWidth(i + 1, widths[i]);
    s.setColWidth(kindColumn(s), 0);
    const plat::Range headings{4, 1, lastHeadingRow, s.lastCol()};
    s.setFont(headings, {QStringLiteral("ARIAL"), 8, true, Qt::black});
    s.setBorder(headings, plat::Border::allThin());
    s.setFill(headings, kSilver);
}

} // namespace common
