#include "common/entry_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

#include "common/code_box.h"
#include "common/keyfilters.h"
#include "common/textproc.h"
#include "platform/flex_grid.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace common {
namespace {
constexpr int kFunctionKeys[] = {Qt::Key_F2, Qt::Key_F5, Qt::Key_F3, Qt::Key_F8, Qt::Key_F9};
}

void focusControl(QWidget* w)
{
    if (!w) return;
    // A control on a tab page that is not in front: the page comes forward first.
    // Through the tab control when the pages are its own, so that its tabs show the page.
    for (QWidget *child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget()) {
        auto* pages = qobject_cast<QStackedWidget*>(p);
        if (!pages) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(pages->parentWidget()); tabs && tabs->indexOf(child) >= 0)
            tabs->setCurrentWidget(child);
        else
            pages->setCurrentWidget(child);
    }
    if (w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

EntryFrame::EntryFrame(QWidget* parent) : QWidget(parent), db_(plat::Db::shared())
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
    for (int key : kFunctionKeys) bindScreenKey(key, [this, key] { Form_KeyDown(key); });
}

void EntryFrame::setFunctionKeys(bool on)
{
    functionKeys_ = on;
    for (QShortcut* s : findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        for (int key : kFunctionKeys)
            if (s->key() == QKeySequence(key)) s->setEnabled(on);
}

void EntryFrame::bindScreenKey(int key, std::function<void()> handler)
{
    plat::bindKey(this, QKeySequence(key), [h = std::move(handler)] { plat::guarded(h); });
}

void EntryFrame::CmNew_Click()
{
    if (refused_) return;
    if (isEntryOpen())
        Save();
    else
        StartNew();
}

QLabel* EntryFrame::setUpScreen(const QString& name, const QString& caption, int widthTwips, int heightTwips,
                                bool escCloses, const QString& titleName, const QString& title, const Twips& titleAt)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFont(plat::FlexGrid::defaultFont());
    setFixedSize(plat::twipsToPx(widthTwips), plat::twipsToPx(heightTwips));
    setEscCloses(escCloses);
    QLabel* t = plat::makeTitleLabel(this, titleName, title);
    t->setGeometry(px(titleAt));
    return t;
}

bool EntryFrame::inputsPass()
{
    try {
        if (!CheckInputs()) return false;
        // A number box whose text its filter would never have let in (the program's own
        // text, or a paste the box could not undo) is not saved as something else.
        if (QLineEdit* box = mdlSotrava::FirstRefusedNumberBox(this)) {
            inform(mdlSotrava::kCheckNumber);
            focusBox(box);
            return false;
        }
        return true;
    } catch (const plat::DbError& e) {
        inform(e.text());
        return false;
    }
}

void EntryFrame::CmClose_Click() { close(); }

void EntryFrame::setEscCloses(bool closes)
{
    escCloses_ = closes;
    if (closes && !escBound_) {
        escBound_ = true;
        bindScreenKey(Qt::Key_Escape, [this] { Form_KeyDown(Qt::Key_Escape); });
    }
}

bool EntryFrame::Form_KeyDown(int key)
{
    if (!functionKeys_ && key != Qt::Key_Escape) return false;
    if (keysFollowButtons_) {
        const QPushButton* button = nullptr;
        switch (key) {
        case Qt::Key_F2:
        case Qt::Key_F5: button = CmNew; break;
        case Qt::Key_F3: button = CmEdit; break;
        case Qt::Key_F8: button = CmCancel; break;
        case Qt::Key_F9: button = CmClose; break;
        default: break;
        }
        if (button && !button->isEnabled()) return true;  // the key is the screen's, and does nothing
    }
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

EntryFrame::State EntryFrame::state() const
{
    if (!isEntryOpen()) return State::View;
    return EditMode ? State::Edit : State::New;
}

bool EntryFrame::loadRecord(const QString&) { return false; }

bool EntryFrame::openOrRefuse()
{
    bool mayOpen = false;
    try {
        mayOpen = MayOpen();
    } catch (const plat::DbError& e) {
        // The right could not be read: the screen stays shut, and the server's text says why.
        inform(e.text());
    }
    if (mayOpen) return true;
    refused_ = true;
    SetEntryState(false);
    CmNew->setEnabled(false);
    CmEdit->setEnabled(false);
    // Closed once the opener has finished showing it.
    QTimer::singleShot(0, this, &QWidget::close);
    return false;
}

void EntryFrame::setEntryButtons(bool open)
{
    CmEdit->setEnabled(!open);
    CmClose->setEnabled(!open);
    CmCancel->setEnabled(open);
    setNewCaption(open);
    if (open) return;
    EditMode = false;
    // The closed inputs cannot hold the focus: New/Save takes it, so the screen's keys
    // keep working without a click.
    QWidget* f = focusWidget();
    if (!f || !f->isEnabled()) CmNew->setFocus(Qt::OtherFocusReason);
}

void EntryFrame::finishEntryKeys() { plat::installEntryKeys(this); }

CodeBox* EntryFrame::addCodeBox(CodeBoxSpec spec)
{
    if (!spec.connection) spec.connection = [this] { return db(); };
    return new CodeBox(std::move(spec), this);
}

bool EntryFrame::checkCodeBoxes(const std::vector<CodeBox*>& except) const
{
    for (CodeBox* b : findChildren<CodeBox*>(Qt::FindDirectChildrenOnly)) {
        if (std::find(except.begin(), except.end(), b) != except.end()) continue;
        if (!b->check()) return false;
    }
    return true;
}

QLineEdit* EntryFrame::addTextBox(const QString& name, const Twips& at, QWidget* parent)
{
    return makeTextBox(parent ? parent : this, name, at);
}

QLabel* EntryFrame::addLabel(const QString& name, const QString& text, const Twips& at, QWidget* parent)
{
    return makeLabel(parent ? parent : this, name, text, at);
}

QDateEdit* EntryFrame::addDateBox(const QString& name, const Twips& at, QWidget* parent)
{
    return makeDateBox(parent ? parent : this, name, at);
}

QComboBox* EntryFrame::addList(const QString& name, const Twips& at, const QStringList& items, QWidget* parent)
{
    return makeList(parent ? parent : this, name, at, items);
}

QCheckBox* EntryFrame::addTick(const QString& name, const QString& caption, const Twips& at, QWidget* parent)
{
    return makeTick(parent ? parent : this, name, caption, at);
}

QPushButton* EntryFrame::addButton(const QString& name, const QString& caption, const Twips& at, QWidget* parent)
{
    return makeButton(parent ? parent : this, name, caption, at);
}

QTabWidget* EntryFrame::addTabs(const QString& name, const Twips& at, const QStringList& pages, QWidget* parent)
{
    auto* tabs = new QTabWidget(parent ? parent : this);
    tabs->setObjectName(name);
    tabs->setGeometry(px(at));
    for (const QString& caption : pages) tabs->addTab(new QWidget(tabs), caption);
    return tabs;
}

QString EntryFrame::trimmed(const QLineEdit* b) { return b ? b->text().trimmed() : QString(); }

void EntryFrame::inform(const QString& text) { plat::MsgBox(text, plat::Buttons::Ok, plat::Icon::Information); }

bool EntryFrame::passes(std::initializer_list<InputCheck> checks)
{
    for (const InputCheck& c : checks) {
        if (c.failed) {
            inform(c.message);
            focusBox(c.focus);
            return false;
        }
    }
    return true;
}


} // namespace common
