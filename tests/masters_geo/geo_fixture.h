#pragma once
// What the tests of the geography and field-staff masters share: a login context in
// "HQO" (product "DLY", user 7), rows put straight into the tables, keys pressed as
// the keyboard does, and a look into a screen's grid.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

#include "common/context.h"
#include "common/master_frame.h"
#include "tests/support/test_env.h"

namespace geo {

class GeoTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("HQO");
        c.StartupUnitCode = QStringLiteral("HQO");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentUserId = QStringLiteral("7");
    }
    /// INSERT INTO table (columns) VALUES (values).
    void put(const QString& table, const QStringList& columns, const QVariantList& values) const
    {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u',')),
                  values);
    }
    int count(const QString& sql, const QVariantList& binds = {}) const { return db().scalar(sql, binds).toInt(); }
    QString value(const QString& sql, const QVariantList& binds = {}) const
    {
        return db().scalar(sql, binds).toString();
    }
    std::vector<QString> shown() const { return testenv::prompter().texts(); }
};

/// The grid row whose column `col` holds `text` (-1 when none).
inline int rowOf(const plat::FlexGrid* g, const QString& text, int col = 1)
{
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, col) == text) return r;
    return -1;
}

/// The texts of one grid row, columns 1 to `cols`.
inline QStringList gridRow(const plat::FlexGrid* g, int row, int cols)
{
    QStringList out;
    for (int c = 1; c <= cols; ++c) out << g->textMatrix(row, c);
    return out;
}

/// The codes listed in column 1, top down, until the first empty row.
inline QStringList codes(const plat::FlexGrid* g)
{
    QStringList out;
    for (int r = 1; r < g->rows() && !g->textMatrix(r, 1).isEmpty(); ++r) out << g->textMatrix(r, 1);
    return out;
}

/// A key pressed on a widget as the keyboard does: the event goes to the widget, its
/// filters see it first; a key the screen binds as a shortcut goes through that.
inline void key(QWidget* w, int k)
{
    for (QShortcut* sc : w->window()->findChildren<QShortcut*>()) {
        auto* owner = qobject_cast<QWidget*>(sc->parent());
        if (sc->key() == QKeySequence(k) && sc->isEnabled() && owner && (owner == w || owner->isAncestorOf(w))) {
            emit sc->activated();
            return;
        }
    }
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

/// Every control of the screen lies inside it.
inline void expectControlsInside(QWidget* screen)
{
    for (QWidget* w : screen->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow() && w->width() > 0) {
            EXPECT_TRUE(screen->rect().contains(w->geometry())) << w->objectName().toStdString();
        }
    }
}

/// Runs pending deletions (a closed screen deletes itself).
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace geo
