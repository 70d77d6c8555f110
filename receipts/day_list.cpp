#include "receipts/day_list.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/controls.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace receipts {

DayListBoxes MakeDayListBoxes(common::ListFrame* list, const QString& heading, QHBoxLayout* searchBar,
                              QHBoxLayout* buttonBar, int codeCol, int nameCol)
{
    DayListBoxes b;
    static_cast<QVBoxLayout*>(list->layout())
        ->insertWidget(0, plat::makeTitleLabel(list, QStringLiteral("Label3"), heading));
    b.GrReceipt = list->Gr;
    b.GrReceipt->setObjectName(QStringLiteral("GrReceipt"));
    b.DtReceipt = common::makeDateBox(list, QStringLiteral("DtReceipt"), {0, 0, 1700, 300});
    b.TxCode = common::makeTextBox(list, QStringLiteral("TxCode"), {0, 0, 1300, 300});
    b.TxSearch = common::makeTextBox(list, QStringLiteral("TxSearch"), {0, 0, 2500, 300});
    searchBar->addWidget(new QLabel(QStringLiteral("Date"), list));
    searchBar->addWidget(b.DtReceipt);
    searchBar->addWidget(new QLabel(QStringLiteral("Code"), list));
    searchBar->addWidget(b.TxCode);
    searchBar->addWidget(new QLabel(QStringLiteral("Name"), list));
    searchBar->addWidget(b.TxSearch);
    searchBar->addStretch();
    b.TxSales = common::makeTextBox(list, QStringLiteral("TxSales"), {0, 0, 1300, 300});
    b.TxSecurity = common::makeTextBox(list, QStringLiteral("TxSecurity"), {0, 0, 1300, 300});
    for (QLineEdit* t : {b.TxSales, b.TxSecurity}) {
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
    }
    buttonBar->insertWidget(0, new QLabel(QStringLiteral("Total"), list));
    buttonBar->insertWidget(1, new QLabel(QStringLiteral("Sales"), list));
    buttonBar->insertWidget(2, b.TxSales);
    buttonBar->insertWidget(3, new QLabel(QStringLiteral("Security"), list));
    buttonBar->insertWidget(4, b.TxSecurity);

    QLineEdit* code = b.TxCode;
    QLineEdit* name = b.TxSearch;
    plat::onSignal(code, &QLineEdit::textChanged, list, [list, code, codeCol] { list->FindInList(codeCol, code->text()); });
    plat::onSignal(name, &QLineEdit::textChanged, list, [list, name, nameCol] { list->FindInList(nameCol, name->text()); });
    QObject::connect(code, &QLineEdit::returnPressed, list, [name] { name->setFocus(); });
    plat::onSignal(b.DtReceipt, &QDateEdit::dateChanged, list, [list, b] { ClearDayList(list, b); });
    return b;
}

void ClearDayList(common::ListFrame* list, const DayListBoxes& boxes)
{
    list->clearList(20);
    boxes.TxSales->setText(QStringLiteral("0.00"));
    boxes.TxSecurity->setText(QStringLiteral("0.00"));
}

int PutSavedRow(plat::FlexGrid* grid, const QStringList& cells)
{
    const QString number = cells.value(1).trimmed();
    int row = 1;
    for (; row < grid->rows(); ++row) {
        const QString cell = grid->textMatrix(row, 1).trimmed();
        if (cell.isEmpty() || cell == number) break;
    }
    if (row >= grid->rows()) grid->setRows(grid->rows() + 10);
    for (int col = 0; col < cells.size(); ++col) grid->setTextMatrix(row, col, cells[col]);
    if (row >= 22) grid->setTopRow(row - 15);
    return row;
}

} // namespace receipts
