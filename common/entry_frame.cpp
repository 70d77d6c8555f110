#include "common/entry_frame.h"

#include "common/textproc.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace common {

EntryFrame::EntryFrame(QWidget* parent) : QWidget(parent)
{
    // The key filter is made before any control, so that it is the screen's first
    // child; finishEntryKeys() later puts it on every control.
    plat::installEntryKeys(this);
    setAttribute(Qt::WA_DeleteOnClose);
    mdlSotrava::CentreOnFirstShow(this);
    auto makeButton = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Enter on a focused button presses it, as on the older screens.
        b->setAutoDefault(true);
        return b;
    };
    CmNew = makeButton(QStringLiteral("CmNew"), kNewCaption);
    CmEdit = makeButton(QStringLiteral("CmEdit"), kEditCaption);
    CmCancel = makeButton(QStringLiteral("CmCancel"), kCancelCaption);
    CmClose = makeButton(QStringLiteral("CmClose"), kCloseCaption);
    // Buttons and keys run through the guard: an error is shown, the screen stays usable.
    plat::onSignal(CmNew, &QPushButton::clicked, this, [this] { CmNew_Click(); });
    plat::onSignal(CmEdit, &QPushButton::clicked, this, [this] { CmEdit_Click(); });
    plat::onSignal(CmCancel, &QPushButton::clicked, this, [this] { CmCancel_Click(); });
    plat::onSignal(CmClose, &QPushButton::clicked, this, [this] { CmClose_Click(); });

    // The screen sees these keys before the focused control does.
    for (int key : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F3, Qt::Key_F8, Qt::Key_F9})
        plat::bindKey(this, QKeySequence(key), [this, key] { Form_KeyDown(key); });
}

void EntryFrame::CmClose_Click() { close(); }

void EntryFrame::setEscCloses(bool closes)
{
    escCloses_ = closes;
    if (closes && !escBound_) {
        escBound_ = true;
        plat::bindKey(this, QKeySequence(Qt::Key_Escape), [this] { Form_KeyDown(Qt::Key_Escape); });
    }
}

bool EntryFrame::Form_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_F2:
    case Qt::Key_F5:
        CmNew_Click();
        return true;
    case Qt::Key_F3:
        CmEdit_Click();
        return true;
    case Qt::Key_F8:
        CmCancel_Click();
        return true;
    case Qt::Key_F9:
        CmClose_Click();
        return true;
    case Qt::Key_Escape:
        if (!escCloses_) return false;
        CmClose_Click();
        return true;
    default:
        return false;
    }
}

void EntryFrame::finishEntryKeys() { plat::installEntryKeys(this); }


} // namespace common
