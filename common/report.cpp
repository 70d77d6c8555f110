/*
 * Turns elapsed milliseconds into clock text and lays out a report sheet's title and heading rows.
 * Title rows can also be copied out as text and merged back, which is how a refused Show in
 * Report::run() restores titles after the sheet is laid out again. setupTitleRows() goes before
 * setupHeadings(), which styles up to the last column the former sets.
 */
#include "common/report.h"

#include "common/sheet_looks.h"
#include "platform/text.h"

namespace common {

QString elapsedText(qint64 elapsedMs)
{
    // Whole seconds only, the remainder dropped: 3725999 ms gives 3725 s, so "01:02:05".
    const qint64 s = elapsedMs / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString timeTakenText(qint64 elapsedMs, const QString& prefix) { return prefix + elapsedText(elapsedMs); }

// ---- print

QStringList ReportBase::titleLines(const plat::SheetModel& s)
{
    // The qualifier is needed: inside the class, the plain name finds this member and not the
    // namespace's function.
    return linesOf(common::titleLines(QStringLiteral("\\E\\D\\C"), 80), s);
}

// ---- helpers

ReportBase::TitleRows ReportBase::titleRows(const plat::SheetModel& s)
{
    TitleRows rows;
    for (int r = 1; r <= 3; ++r) {
        QStringList cells;
        for (int c = 1; c <= s.lastCol(); ++c) cells << s.text(r, c);
        rows << cells;
    }
    return rows;
}

void ReportBase::keepTitles(plat::SheetModel& s, const TitleRows& before, const TitleRows& laid,
                            const TitleRows& written)
{
    // A cell the fill rewrote with the layout's own text counts as untouched. value() yields an
    // empty text for a missing row or column, so `before` may be empty or narrower than `written`.
    for (int r = 0; r < written.size(); ++r)
        for (int c = 0; c < written[r].size(); ++c) {
            const QString& now = written[r][c];
            const QString was = before.value(r).value(c);
            if (now != laid.value(r).value(c))
                s.setText(r + 1, c + 1, now);
            else if (!was.isEmpty())
                s.setText(r + 1, c + 1, was);
        }
}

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
    s.setFont(plat::Range::cell(1, 1), looks::title(14));
    s.setFont(plat::Range::cell(2, 1), looks::title(10));
    s.setFont(plat::Range::cell(3, 1), looks::title(8));
    s.freeze(firstDataRow() - 1);
}

void ReportBase::setupHeadings(plat::SheetModel& s, const QStringList& row4, const QStringList& row5,
                               const QList<int>& widths) const
{
    // Data from row 5 gives 4, and `row5` is then ignored; data from row 6 gives 5.
    const int lastHeadingRow = std::max(4, firstDataRow() - 1);
    for (int i = 0; i < row4.size(); ++i) s.setText(4, i + 1, row4[i]);
    if (lastHeadingRow >= 5)
        for (int i = 0; i < row5.size(); ++i) s.setText(5, i + 1, row5[i]);
    for (int i = 0; i < widths.size(); ++i) s.setColWidth(i + 1, widths[i]);
    // Comes after the widths loop, so an entry in `widths` for the kind column cannot show it.
    s.setColWidth(kindColumn(s), 0);
    looks::headings(s, {4, 1, lastHeadingRow, s.lastCol()});
}

} // namespace common
