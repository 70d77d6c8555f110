/*
 * Builds the screens' widgets in two ways: the twips versions go through place(), which names and
 * positions the control, while the layout versions leave the position to the caller's layout. Date
 * boxes made either way pass through ShapeDateBox for their format, range and keys. Key and focus
 * behaviour is added by event filters (DateBoxKeys, SelectOnFocus, OnDelete). A filter is a child
 * of the box it serves, so Qt deletes the two together and callers hold no pointer to it.
 */
#include "common/controls.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "common/date_box.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace common {

QRect px(const Twips& t)
{
    return QRect(plat::twipsToPx(t.left), plat::twipsToPx(t.top), plat::twipsToPx(t.width), plat::twipsToPx(t.height));
}

namespace {
// Needs the caption set beforehand, because adjustSize measures it. A height given without a width
// is ignored.
template <class W>
W* place(W* w, const QString& name, const Twips& at)
{
    w->setObjectName(name);
    if (at.width > 0 && at.height > 0) {
        w->setGeometry(px(at));
    } else {
        // With {120, 240, 1500, 0} the control keeps its natural height and becomes 1500 twips
        // wide. The resize must follow adjustSize, which would otherwise overwrite the width.
        w->move(plat::twipsToPx(at.left), plat::twipsToPx(at.top));
        w->adjustSize();
        if (at.width > 0) w->resize(plat::twipsToPx(at.width), w->height());
    }
    return w;
}
} // namespace

QLineEdit* makeTextBox(QWidget* parent, const QString& name, const Twips& at)
{
    return place(new QLineEdit(parent), name, at);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const Twips& at)
{
    return place(new QLabel(text, parent), name, at);
}

namespace {
bool isSeparator(const QString& t)
{
    return t == QLatin1String("-") || t == QLatin1String("/") || t == QLatin1String(".") || t == QLatin1String(" ");
}

/// The keys and clicks of a date box (see the header): the day selected on a click or
/// the focus; a separator moves to the next section unless the section before it filled
/// itself and moved on already; the month typed as its number.
class DateBoxKeys : public QObject {
public:
    explicit DateBoxKeys(QDateEdit* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonRelease:
            // Once the box has placed the caret where the click or the focus put it.
            QTimer::singleShot(0, box_, [box = box_] {
                // By the time this runs the focus may have moved on, and selecting a section then
                // would disturb a box no longer in use. With box_ as the timer's context, the call
                // is dropped if the box is deleted first.
                if (box->hasFocus()) box->setSelectedSection(QDateTimeEdit::DaySection);
            });
            // A click or new focus starts the typing afresh, so a waiting first month digit is not
            // joined to a later one.
            monthDigit_ = -1;
            typedInPart_ = false;
            lastSection_ = QDateTimeEdit::NoSection;
            return false;
        case QEvent::KeyPress: {
            // The filter sits on the box and on its inner line edit; keys are handled at the box
            // alone, so one press does not count twice.
            if (watched != box_) return false;
            bool taken = false;
            plat::guarded([&] { taken = key(static_cast<QKeyEvent*>(event)); });
            return taken;
        }
        default: return false;
        }
    }

private:
    bool key(const QKeyEvent* e)
    {
        const QString t = e->text();
        const QDateTimeEdit::Section now = box_->currentSection();
        // The section at the previous key press, before the box acted on that key; comparing it
        // with the present one shows whether the box moved on by itself.
        const QDateTimeEdit::Section before = std::exchange(lastSection_, now);
        if (isSeparator(t)) {
            // Typing "05" fills the day and the box steps to the month, so a "-" after it finds
            // before = day, now = month and is swallowed. After a single "5" the caret is still in
            // the day, and the "-" moves it to the month.
            const bool movedOn = std::exchange(typedInPart_, false) && before != QDateTimeEdit::NoSection && before != now;
            monthDigit_ = -1;
            if (movedOn) return true;  // the section before filled itself and moved on
            nextSection(now);
            return true;
        }
        // The month shows as a name, so its digits are taken here and kept from the box's own
        // parser.
        if (t.size() == 1 && t[0].isDigit() && now == QDateTimeEdit::MonthSection) {
            monthNumber(t[0].digitValue());
            // Records the section monthNumber left the caret in, so a separator typed after "3"
            // sees the year both times and stays there.
            lastSection_ = box_->currentSection();
            typedInPart_ = true;
            return true;
        }
        monthDigit_ = -1;
        // An arrow key yields no letter or digit, so a section reached that way does not count as
        // filled and a separator after it still moves on.
        typedInPart_ = !t.isEmpty() && t[0].isLetterOrNumber();
        return false;
    }

    // In the year there is nowhere further to go: the caret stays and the separator is still
    // swallowed by key().
    void nextSection(QDateTimeEdit::Section now)
    {
        if (now == QDateTimeEdit::DaySection) box_->setSelectedSection(QDateTimeEdit::MonthSection);
        else if (now == QDateTimeEdit::MonthSection) box_->setSelectedSection(QDateTimeEdit::YearSection);
        lastSection_ = box_->currentSection();
    }

    /// A month typed as its number: "3" or "03" is March; a first digit above 1 is the
    /// month itself, a 0 or 1 waits for the second.
    void monthNumber(int digit)
    {
        int month = 0;
        if (monthDigit_ < 0) {
            if (digit >= 2) month = digit;
            else monthDigit_ = digit;
        } else {
            // "1" then "2" gives 1 * 10 + 2 = 12, and "0" then "3" gives 3. "1" then "5" gives 15,
            // which leaves the date as it was; the waiting digit is already cleared, so the next
            // one starts a new month.
            month = monthDigit_ * 10 + digit;
            monthDigit_ = -1;
            if (month < 1 || month > 12) return;
        }
        if (month == 0) return;
        const QDate d = box_->date();
        const QDate first(d.year(), month, 1);
        // The day is cut to the month's length: 31 January 2025 with "2" typed becomes 28
        // February. 31 February would be an invalid date, which setDate ignores.
        box_->setDate(QDate(d.year(), month, std::min(d.day(), first.daysInMonth())));
        box_->setSelectedSection(QDateTimeEdit::YearSection);
    }

    QDateEdit* box_;
    // The first month digit (0 or 1) waiting for its second; -1 when none waits.
    int monthDigit_ = -1;
    // Whether the last key put a letter or digit into a section.
    bool typedInPart_ = false;
    QDateTimeEdit::Section lastSection_ = QDateTimeEdit::NoSection;
};
} // namespace

void ShapeDateBox(QDateEdit* box)
{
    box->setLocale(QLocale::c());  // English month names, whatever the workstation's locale
    box->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    box->setDateRange(kFirstEntryDate, kLastEntryDate);
    // Without the popup switched on there is no calendar widget to set, so a caller wanting one
    // must switch it on before this call.
    if (box->calendarPopup()) box->calendarWidget()->setLocale(QLocale::c());
    auto* keys = new DateBoxKeys(box);
    box->installEventFilter(keys);
    // A click lands on the text inside the box.
    if (auto* text = box->findChild<QLineEdit*>()) text->installEventFilter(keys);
}

// Call it after ShapeDateBox, whose range would put the 1990 limit back. The upper limit is left
// alone.
void AllowPersonalDates(QDateEdit* box) { box->setMinimumDate(QDate(1900, 1, 1)); }

QDateEdit* makeDateBox(QWidget* parent, const QString& name, const Twips& at)
{
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    ShapeDateBox(d);
    return place(d, name, at);
}

QComboBox* makeList(QWidget* parent, const QString& name, const Twips& at, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    // Adding items to an empty combo box selects the first, so the choice is cleared after
    // addItems.
    c->setCurrentIndex(-1);
    return place(c, name, at);
}

QCheckBox* makeTick(QWidget* parent, const QString& name, const QString& caption, const Twips& at)
{
    return place(new QCheckBox(caption, parent), name, at);
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const Twips& at)
{
    auto* b = place(new QPushButton(caption, parent), name, at);
    // Qt turns this on by itself only for buttons inside a dialog; elsewhere Enter would not press
    // the button.
    b->setAutoDefault(true);
    return b;
}

QDateEdit* makeDateBox(QWidget* parent, const QString& name, const QDate& date)
{
    auto* d = new QDateEdit(date, parent);
    d->setObjectName(name);
    // Must come before ShapeDateBox, which gives the calendar its English locale only if the popup
    // is on.
    d->setCalendarPopup(true);
    ShapeDateBox(d);
    return d;
}

QComboBox* makeChoiceList(QWidget* parent, const QString& name, const QStringList& items, bool deleteClears)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setCurrentIndex(-1);
    if (deleteClears) ClearOnDelete(c);
    return c;
}

QCheckBox* makeTick(QWidget* parent, const QString& name, const QString& caption)
{
    auto* t = new QCheckBox(caption, parent);
    t->setObjectName(name);
    return t;
}

QHBoxLayout* labelledRow(QWidget* parent, const QString& caption, QWidget* box, int captionPx)
{
    return labelledRow(new QLabel(caption, parent), box, captionPx);
}

// The row has no parent, so the caller must add it to a layout, which then owns it. The box takes
// the spare width, and as the caption's buddy it receives the focus from the caption's mnemonic.
QHBoxLayout* labelledRow(QLabel* caption, QWidget* box, int captionPx)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    if (captionPx > 0) caption->setFixedWidth(captionPx);
    caption->setBuddy(box);
    row->addWidget(caption);
    row->addWidget(box, 1);
    return row;
}

namespace {
/// Selects its box's text on every focus (plat::selectAllOnceFocusSettles).
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched)) plat::selectAllOnceFocusSettles(box);
        return false;
    }
};

/// Runs its action on Delete in its box (and takes the key).
class OnDelete : public QObject {
public:
    OnDelete(QObject* box, std::function<void()> action) : QObject(box), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* ke = static_cast<QKeyEvent*>(event);
        // The keypad's Delete counts as well. Shift+Delete (cut) and other combinations go on to
        // the box.
        if (ke->key() != Qt::Key_Delete || (ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        plat::guarded(action_);
        return true;
    }

private:
    std::function<void()> action_;
};
} // namespace

void SelectAllOnFocus(QLineEdit* box) { box->installEventFilter(new SelectOnFocus(box)); }

// With two calls on one box the later action wins: Qt asks the newest filter first, and that one
// takes the key.
void ClearOnDelete(QLineEdit* box, std::function<void()> clear)
{
    if (!clear) clear = [box] { box->clear(); };
    box->installEventFilter(new OnDelete(box, std::move(clear)));
}

void ClearOnDelete(QComboBox* list)
{
    list->installEventFilter(new OnDelete(list, [list] { list->setCurrentIndex(-1); }));
}

} // namespace common
