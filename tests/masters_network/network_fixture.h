#pragma once
// What the network master tests share: a logged-in user of the head office working on
// the daily, two units, the unit's number series, and small readers of rows and grids.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>

#include "common/context.h"
#include "platform/flex_grid.h"
#include "tests/support/login.h"
#include "tests/support/test_env.h"

namespace nettest {

class NetworkTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        testenv::workAs(QStringLiteral("HQO"), QStringLiteral("DLY"), QStringLiteral("7"));
        db().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name) VALUES ('HQO', 'Head Office'), "
                                 "('KNR', 'Kannur')"));
        setSeries(QStringLiteral("VEH_HQO"), QStringLiteral("HQOVH00001"));
        setSeries(QStringLiteral("ROUTE_HQO"), QStringLiteral("HQODP00001"));
        setSeries(QStringLiteral("PKR_HQO"), QStringLiteral("HQOPK00001"));
    }
    void setSeries(const QString& id, const QString& next)
    {
        testenv::fixtureDb().exec(QStringLiteral("REPLACE INTO numbersetup (no_id, no_value) VALUES (?, ?)"), {id, next});
    }
    QString series(const QString& id) const
    {
        return db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ?"), {id}).toString();
    }
    int count(const QString& sql, const QVariantList& binds = {}) const { return db().scalar(sql, binds).toInt(); }
    QString value(const QString& sql, const QVariantList& binds = {}) const
    {
        return db().scalar(sql, binds).toString();
    }
    static std::vector<QString> shown() { return testenv::prompter().texts(); }
    static QString lastShown() { return testenv::prompter().last(); }

    void addVehicle(const QString& unit, const QString& code, const QString& name, const QString& product = QStringLiteral("DLY"))
    {
        db().exec(QStringLiteral("INSERT INTO circ_vehiclemaster (unit_code, vehicle_code, vehicle_name, "
                                 "vehicle_product_code) VALUES (?, ?, ?, ?)"),
                  {unit, code, name, product});
    }
    void addRoute(const QString& code, const QString& name, const QString& unit = QStringLiteral("HQO"),
                  const QString& product = QStringLiteral("DLY"))
    {
        db().exec(QStringLiteral("INSERT INTO circ_edition (edition_code, edition_name, edition_master_edition, "
                                 "edition_product_code) VALUES (?, ?, ?, ?)"),
                  {code, name, unit, product});
    }
    void addPoint(const QString& code, const QString& name, const QString& vehicle, const QString& priority,
                  const QString& unit = QStringLiteral("HQO"), const QString& product = QStringLiteral("DLY"),
                  const QString& route = {})
    {
        db().exec(QStringLiteral("INSERT INTO circ_droppingpoint (unit_code, drop_code, drop_name, drop_vehicle, "
                                 "drop_product_code, drop_priority, drop_route) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {unit, code, name, vehicle, product, priority, route});
    }
};

/// The first grid row whose column `col` reads `text` (-1 when none).
inline int rowOf(const plat::FlexGrid* g, const QString& text, int col = 1)
{
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, col) == text) return r;
    return -1;
}

/// Column `col` of the grid's data rows down to the first empty one.
inline QStringList column(const plat::FlexGrid* g, int col)
{
    QStringList out;
    for (int r = 1; r < g->rows() && !g->textMatrix(r, col).isEmpty(); ++r) out << g->textMatrix(r, col);
    return out;
}

/// The child window of the main window's area that shows the screen `name` (null when none).
inline QWidget* openScreen(QMdiArea* area, const QString& name)
{
    for (QMdiSubWindow* w : area->subWindowList())
        if (w->widget() && w->widget()->objectName() == name) return w->widget();
    return nullptr;
}

/// Text typed into a box as the user types it, one key event per character.
inline void typeInto(QLineEdit* box, const QString& text)
{
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(box, &press);
    }
}

/// Runs what was posted (a screen's close, deferred deletes).
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace nettest
