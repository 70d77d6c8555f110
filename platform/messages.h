#pragma once
// Message and input boxes. Every box goes through the installed prompter: the
// program installs one that shows Qt dialogs; tests install a scripted one that
// records each text and answers questions from a queue, so no test can hang on a
// dialog.
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plat {

enum class Icon { None, Information, Question, Critical, Exclamation };
enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

/// The title of the program's questions.
inline const QString kQuestionTitle = QStringLiteral("Varnel Sotrava (P) Ltd. ");
/// The title of a box that names none of its own.
QString applicationTitle();

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) = 0;
    /// The typed text, or nullopt on Cancel.
    virtual std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
};

void setPrompter(std::shared_ptr<Prompter> p);
Prompter& prompter();
/// Installs `p` and gives back the prompter it replaces, to be put back later.
std::shared_ptr<Prompter> exchangePrompter(std::shared_ptr<Prompter> p);

/// Shows a message; an empty title gives the application's title.
Answer MsgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::Information,
              const QString& title = {});
/// Asks for a text; Cancel gives "".
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

/// Dialogs for the program: QMessageBox and QInputDialog over the active window (the
/// focused control's, or the main window, when none is active), so they centre on the
/// program; when one closes, the control that had the focus has it again.
class GuiPrompter : public Prompter {
public:
    Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
};

/// Records every box and answers from queues; a question with no queued answer is
/// reported through onUnexpected and answered No (or Cancel).
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString text;
        Buttons buttons;
        Icon icon;
        QString title;
    };
    std::vector<Shown> shown;
    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::function<void(const QString&)> onUnexpected;

    Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;

    /// Texts shown, in order.
    std::vector<QString> texts() const;
    /// The last text shown, or "" when none.
    QString last() const { return shown.empty() ? QString() : shown.back().text; }
    void clear() { shown.clear(); answers.clear(); inputs.clear(); }
};

} // namespace plat
