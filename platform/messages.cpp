/*
 * Sends each message and input box to the prompter of the calling thread, creating a GuiPrompter
 * on first use when none is installed. MsgBox and InputBox fill in a missing title and delegate.
 * GuiPrompter then runs a modal Qt dialog and hands the focus back, while ScriptedPrompter records
 * the box and takes its reply from a queue. A prompter has to be installed on the same thread that
 * will ask.
 */
#include "platform/messages.h"

#include "platform/focus.h"

#include <QApplication>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

namespace plat {
namespace {
// One prompter per thread: the program asks on its one thread, and a batch run that a
// test starts on a thread of its own (a second workstation) collects its messages
// there without touching the test's prompter.
thread_local std::shared_ptr<Prompter> g_prompter;

/// The window a box belongs to, so that it centres on the program: the active one,
/// else the window of the focused control, else the program's visible main window.
QWidget* boxParent()
{
    // A modal dialog comes first, because a box raised while one is open must belong to it and not
    // to a window it blocks.
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    if (QWidget* w = QApplication::activeWindow()) return w;
    if (QWidget* f = QApplication::focusWidget()) return f->window();
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && qobject_cast<QMainWindow*>(t)) return t;
    return nullptr;
}

} // namespace

FocusKeeper::FocusKeeper() : had_(QApplication::focusWidget()) {}

FocusKeeper::~FocusKeeper()
{
    // Nothing is restored when no control had the focus at the start, or when that control is now
    // hidden or disabled.
    if (!had_ || !had_->isVisible() || !had_->isEnabled()) return;
    QWidget* window = had_->window();
    if (QApplication::activeWindow() != window) window->activateWindow();
    had_->setFocus(Qt::ActiveWindowFocusReason);
}

QString applicationTitle() { return QStringLiteral("Sotrava Circulation"); }

void setPrompter(std::shared_ptr<Prompter> p) { g_prompter = std::move(p); }

std::shared_ptr<Prompter> exchangePrompter(std::shared_ptr<Prompter> p)
{
    // After the swap, p holds the former prompter, which is null if this thread had none yet.
    // Putting that null back is allowed: prompter() then makes a GuiPrompter again.
    std::swap(g_prompter, p);
    return p;
}

Prompter& prompter()
{
    if (!g_prompter) g_prompter = std::make_shared<GuiPrompter>();
    return *g_prompter;
}

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    return prompter().message(text, buttons, icon, title.isEmpty() ? applicationTitle() : title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    // Cancel and an empty entry look the same to the caller here; only prompter().input() tells
    // them apart.
    return prompter().input(prompt, title.isEmpty() ? applicationTitle() : title, defaultText).value_or(QString());
}

Answer GuiPrompter::message(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    // Declared before the box so that it is destroyed after it: the focus goes back once the
    // dialog is gone.
    const FocusKeeper focus;
    QMessageBox box(boxParent());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    // The Ok button lands here too. Any other result of a yes/no question counts as No.
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

std::optional<QString> GuiPrompter::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    const FocusKeeper focus;
    bool ok = false;
    QString t = QInputDialog::getText(boxParent(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    return t;
}

Answer ScriptedPrompter::message(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    shown.push_back({text, buttons, icon, title});
    if (buttons == Buttons::Ok) {
        // A plain message uses up a queued Ok but leaves other answers for the question they were
        // meant for. With only Yes queued, a message followed by a yes/no question returns Ok,
        // then Yes.
        if (!answers.empty() && answers.front() == Answer::Ok) answers.pop_front();
        return Answer::Ok;
    }
    if (answers.empty()) {
        if (onUnexpected) onUnexpected(QStringLiteral("unexpected question: ") + text);
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> ScriptedPrompter::input(const QString& prompt, const QString& title, const QString&)
{
    shown.push_back({prompt, Buttons::OkCancel, Icon::None, title});
    if (inputs.empty()) {
        if (onUnexpected) onUnexpected(QStringLiteral("unexpected input box: ") + prompt);
        return std::nullopt;
    }
    // A queued nullopt plays Cancel and is used up like a text. The entry is copied first because
    // pop_front destroys it.
    const bool given = inputs.front().has_value();
    const QString text = given ? *inputs.front() : QString();
    inputs.pop_front();
    if (!given) return std::nullopt;
    return text;
}

std::vector<QString> ScriptedPrompter::texts() const
{
    std::vector<QString> out;
    for (const auto& s : shown) out.push_back(s.text);
    return out;
}

} // namespace plat
