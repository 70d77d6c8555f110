#include "common/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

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

} // namespace common
