#pragma once
// The heading rows of a report of this folder read off its column table
// (common/report_columns.h), as ReportBase::setupHeadings takes them.
//
// A column whose heading is kUnwritten leaves its cell of row 4 as it is: the headings
// are written through the last column that has one. The row below is written through
// the last column with a heading under it (Column::below), "" in the columns before it
// that have none.
#include <QList>
#include <QStringList>

#include "common/report_columns.h"

namespace reports {

/// The heading of a column whose heading cell is not written.
inline constexpr const char* kUnwritten = nullptr;

/// Row 4: the headings through the last column that has one.
template <class Col, Col Last>
QStringList headingRow(const common::ColumnTable<Col, Last>& table, const common::MonthKeys& keys = {})
{
    QStringList out;
    int through = 0;
    for (const common::Column<Col>& c : table) {
        out << c.headingText(keys);
        if (c.heading.text) through = int(out.size());
    }
    return out.mid(0, through);
}

/// Row 5: the headings under row 4's, through the last column that has one.
template <class Col, Col Last>
QStringList underRow(const common::ColumnTable<Col, Last>& table)
{
    QStringList out;
    int through = 0;
    for (const common::Column<Col>& c : table) {
        out << QString::fromUtf8(c.under);
        if (c.under) through = int(out.size());
    }
    return out.mid(0, through);
}

/// Each column's number format and alignment over rows `fromRow` to `toRow`.
template <class Col, Col Last>
void formatColumns(plat::SheetModel& s, const common::ColumnTable<Col, Last>& table, int fromRow, int toRow)
{
    for (const common::Column<Col>& c : table) table.format(s, c.key, fromRow, toRow);
}

/// The columns whose totals are written, as a print's running totals take them.
template <class Col, Col Last>
QList<int> totalledColumns(const common::ColumnTable<Col, Last>& table)
{
    QList<int> out;
    for (const common::Column<Col>& c : table)
        if (c.totalled) out << int(c.key);
    return out;
}

} // namespace reports
