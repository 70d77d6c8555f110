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

#include "platform/guard.h"
#include "platform/ui.h"

namespace common {

QRect px(const Twips& t)
{
    return QRect(plat::twipsToPx(t.left), plat::twipsToPx(t.top), plat::twipsToPx(t.width), plat::twipsToPx(t.height));
}

namespace {
template <class W>
W* place(W* w, const QString& name, const Twips& at)
{
    w->setObjectName(name);
    if (at.width > 0 && at.height > 0) {
        w->setGeometry(px(at));
    } else {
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

QDateEdit* makeDateBox(QWidget* parent, const QString& name, const Twips& at)
{
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setLocale(QLocale::c());  // English month names, whatever the workstation's locale
    d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    return place(d, name, at);
}

QComboBox* makeList(QWidget* parent, const QString& name, const Twips& at, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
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
    b->setAutoDefault(true);
    return b;
}

QDateEdit* makeDateBox(QWidget* parent, const QString& name, const QDate& date)
{
    auto* d = new QDateEdit(date, parent);
    d->setObjectName(name);
    d->setLocale(QLocale::c());  // English month names, whatever the workstation's locale
    d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    d->setCalendarPopup(true);
    d->calendarWidget()->setLocale(QLocale::c());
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
/// Selects its box's text on every focus, once the focus change has settled (a mouse
/// click would otherwise undo the selection).
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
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
        if (ke->key() != Qt::Key_Delete || (ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        plat::guarded(action_);
        return true;
    }

private:
    std::function<void()> action_;
};
} // namespace

void SelectAllOnFocus(QLineEdit* box) { box->installEventFilter(new SelectOnFocus(box)); }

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
