/*
 * A small window that takes an enrolment code and hands it to OpenEnrolment(). The button and
 * Enter in the box share CmShow_Click(), so both treat the input alike. The code is not looked up
 * here; the one check is that something was typed.
 */
#include "insurance/frmInsuranceSearch.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/textproc.h"
#include "insurance/enrolment_list.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace insurance {

frmInsuranceSearch::frmInsuranceSearch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInsuranceSearch"));
    setWindowTitle(QStringLiteral("Search Insurance"));
    // close() also deletes the window and its child widgets, so a plain pointer kept to it dangles
    // after Close or Esc.
    setAttribute(Qt::WA_DeleteOnClose);
    mdlSotrava::CentreOnFirstShow(this);

    auto* frame = new QGroupBox(QStringLiteral("Enter Insurance Code"), this);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("Insurance Code"), frame));
    TxSearch = new QLineEdit(frame);
    TxSearch->setObjectName(QStringLiteral("TxSearch"));
    TxSearch->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    TxSearch->setFont(f);
    TxSearch->setMinimumWidth(plat::twipsToPx(2400));
    row->addWidget(TxSearch);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CmShow = new QPushButton(QStringLiteral("Display"), this);
    CmShow->setObjectName(QStringLiteral("CmShow"));
    CmClose = new QPushButton(QStringLiteral("Close"), this);
    CmClose->setObjectName(QStringLiteral("CmClose"));
    buttons->addWidget(CmShow);
    buttons->addWidget(CmClose);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addLayout(buttons);
    // A dialog of fixed size: its window has neither minimise nor maximise button.
    setFixedSize(sizeHint());

    plat::onSignal(CmShow, &QPushButton::clicked, this, [this] { CmShow_Click(); });
    plat::onSignal(CmClose, &QPushButton::clicked, this, [this] { CmClose_Click(); });
    plat::onSignal(TxSearch, &QLineEdit::returnPressed, this, [this] { CmShow_Click(); });
    // A plain QWidget, unlike a QDialog, does not close on Esc by itself.
    plat::bindKey(this, QKeySequence(Qt::Key_Escape), [this] { CmClose_Click(); });
    common::SelectAllOnFocus(TxSearch);
}

// The text is copied before the box is cleared, since clearing first would lose the code. Typing "
// 125 " opens "125"; blanks alone return early and stay in the box.
void frmInsuranceSearch::CmShow_Click()
{
    const QString code = TxSearch->text().trimmed();
    if (code.isEmpty()) return;
    TxSearch->clear();
    OpenEnrolment(code);
}

} // namespace insurance
