/*
 * Builds the returns list and keeps its grid and totals in step with one query. RefreshList reads
 * the returns of the date in DtReturn, writes a row for each and sums copies and amount on the
 * way. Text typed in the code or name box goes to FindInList with the column to look in. The
 * return number is each row's key, which DeleteRecord reads back to cancel that return in a
 * transaction before refreshing the list. New entries are handed to the entry screen registered in
 * the constructor.
 */
#include "circulation/frmReturnList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

#include "circulation/frmReturns.h"
#include "circulation/returns.h"
#include "common/date_box.h"
#include "common/enter_order.h"
#include "common/rights.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"

frmReturnList::frmReturnList(QWidget* parent) : ListFrame(QStringLiteral("Return List"), parent)
{
    setObjectName(QStringLiteral("frmReturnList"));
    auto* bar = searchBar();
    auto label = [this, bar](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        bar->addWidget(l);
    };
    auto box = [this](const QString& name, int twips) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        b->setFixedWidth(plat::twipsToPx(twips));
        return b;
    };
    label(QStringLiteral("Label1"), QStringLiteral("Date"));
    DtReturn = new QDateEdit(QDate::currentDate(), this);
    DtReturn->setObjectName(QStringLiteral("DtReturn"));
    common::ShapeDateBox(DtReturn);
    bar->addWidget(DtReturn);
    label(QStringLiteral("Label2"), QStringLiteral("Code"));
    TxCode = box(QStringLiteral("TxCode"), 1300);
    bar->addWidget(TxCode);
    label(QStringLiteral("Label3"), QStringLiteral("Name"));
    TxSearch = box(QStringLiteral("TxSearch"), 3000);
    bar->addWidget(TxSearch);
    bar->addStretch(1);

    auto* totals = new QLabel(QStringLiteral("Total"), this);
    totals->setObjectName(QStringLiteral("Label4"));
    TxCopies = box(QStringLiteral("TxCopies"), 1250);
    TxAmount = box(QStringLiteral("TxAmount"), 1600);
    for (QLineEdit* b : {TxCopies, TxAmount}) {
        b->setReadOnly(true);
        b->setAlignment(Qt::AlignRight);
    }
    // Each widget goes in at position 0 and pushes the earlier ones right, so the calls run
    // backwards: the label, inserted last, stands first, then the copies, then the amount.
    buttonBar()->insertWidget(0, TxAmount);
    buttonBar()->insertWidget(0, TxCopies);
    buttonBar()->insertWidget(0, totals);

    // Headings and widths are matched by position, seven of each. The first column has no heading
    // and width 0, which is why the Column enum starts at 1; a column added here needs its place
    // in the enum and in RefreshList's cells too.
    setColumns({QString(), QStringLiteral("Return No"), QStringLiteral("Agency Code"), QStringLiteral("Agency Name"),
                QStringLiteral("Remarks"), QStringLiteral("Copies"), QStringLiteral("Amount")},
               {0, 1400, 1300, 2500, 3200, 1250, 1600});
    Gr->setColAlignment(ColCopies, Qt::AlignRight | Qt::AlignVCenter);
    Gr->setMinimumWidth(plat::twipsToPx(11800));
    Gr->setMinimumHeight(plat::twipsToPx(5000));
    setKeyColumn(ColNumber);
    CmDelete->setEnabled(true);
    ignoreKey(Qt::Key_F3);
    ignoreKey(Qt::Key_F6);
    setRecordScreen(QStringLiteral("frmReturns"), [] { return new frmReturns; });

    plat::onSignal(TxCode, &QLineEdit::textChanged, this, [this] { FindInList(ColAgentCode, TxCode->text()); });
    plat::onSignal(TxSearch, &QLineEdit::textChanged, this, [this] { FindInList(ColAgentName, TxSearch->text()); });

    // The search boxes select their text when they get the focus; Enter in "Code" goes
    // to "Name".
    plat::installEntryKeys(this);
    new common::EnterOrder({{TxCode, TxSearch}}, this);
}

void frmReturnList::RefreshList()
{
    // Rows and totals are reset before the query, so a date without returns shows 0 and 0.00
    // instead of the previous date's figures.
    clearList();
    TxCopies->setText(QStringLiteral("0"));
    TxAmount->setText(QStringLiteral("0.00"));
    long long copies = 0;
    plat::Decimal amount;
    int n = 0;
    for (const plat::Row& r : circulation::ListReturns(plat::Db::shared(), DtReturn->date())) {
        // The counter is raised before use, so the first return goes to row 1. The leading empty
        // cell fills the zero-width column and puts the return number in ColNumber.
        putRow(++n, {QString(), r.text(0), r.text(1), r.text(2), r.text(3), QString::number(r.toLong(4)),
                     r.dec(5).format(2)});
        // The sums take the query's own values, not the cell text, so formatting a row to two
        // places has no effect on the total.
        copies += r.toLong(4);
        amount += r.dec(5);
    }
    TxCopies->setText(QString::number(copies));
    TxAmount->setText(amount.format(2));
}

void frmReturnList::NewRecord()
{
    if (common::EntryFrame* screen = recordScreen()) screen->CmNew_Click();
}

void frmReturnList::DeleteRecord(int row)
{
    // The key is read before any dialog opens, so the number named in the question is the one
    // cancelled.
    const QString number = rowKey(row);
    if (!mdlSotrava::RequireCancellingUser()) return;
    if (plat::MsgBox(QStringLiteral("Are you sure you want to delete the selected return .. [") + number +
                         QStringLiteral("]"),
                     plat::Buttons::YesNo, plat::Icon::Question, plat::kQuestionTitle) != plat::Answer::Yes)
        return;
    {
        // The block ends the transaction before Refresh reads the list again. A result of 0 means
        // nothing was cancelled, and that path leaves without a commit.
        plat::Transaction t;
        if (circulation::CancelReturn(plat::Db::shared(), number) == 0) {
            plat::MsgBox(kAlreadyCancelled, plat::Buttons::Ok, plat::Icon::Information);
            return;
        }
        t.commit();
    }
    Refresh();
}
