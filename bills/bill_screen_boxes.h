#pragma once
// What the bill screens' boxes and grids share: the start agent box that turns a typed
// code to capitals, and the drill-down from an agent heading row to that agent's
// individual ledger.
#include <QDate>
#include <QLineEdit>

#include "bills/bill_grid.h"
#include "bills/ledger_opener.h"

namespace bills {

/// Every change of the box's text turns it to capitals and puts the caret at its end.
inline void CapitalsAsTyped(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) box->setText(upper);
        box->setCursorPosition(int(box->text().size()));
    });
}

/// A double-click on `row`: an agent heading row ("Agent" in column 1) opens the
/// individual ledger of the code in column 8 from `from` to `to`; any other row nothing.
inline void OpenLedgerOfRow(const plat::SheetModel& s, int row, const QDate& from, const QDate& to)
{
    if (s.text(row, Date).trimmed() != QLatin1String("Agent")) return;
    OpenLedger(s.text(row, AgentCode).trimmed(), from, to);
}

} // namespace bills
