#pragma once
// What the holiday and bonus-date tests share: a login context in "HQO" for the
// daily as user 7, stored holidays, and the helpers that drive the screens.
#include <QApplication>
#include <QDate>
#include <QKeyEvent>

#include "common/context.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

namespace calendar_test {

class CalendarTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        login(QStringLiteral("HQO"), QStringLiteral("DLY"));
        mdlSotrava::ctx().CurrentUserId = QStringLiteral("7");
    }
    static void login(const QString& unit, const QString& product)
    {
        mdlSotrava::ctx().CurrentUnitCode = unit;
        mdlSotrava::ctx().CurrentProductCode = product;
    }
    void addHoliday(const QString& unit, const QString& product, const QDate& date, const QString& desc, int affRec)
    {
        db().exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_desc, "
                                 "holiday_aff_rec, created_by) VALUES (?, ?, ?, ?, ?, 1)"),
                  {unit, product, plat::dbDate(date), desc, affRec});
    }
    /// "yyyy-mm-dd:desc:aff" of every holiday of a unit and product, in date order.
    QStringList holidays(const QString& unit, const QString& product) const
    {
        QStringList out;
        for (const plat::Row& r : db().query(QStringLiteral("SELECT holiday_date, holiday_desc, holiday_aff_rec "
                                                            "FROM holiday_master WHERE unit_code = ? AND "
                                                            "product_code = ? ORDER BY holiday_date"),
                                             {unit, product}))
            out << plat::dbDate(r.date(0)) + u':' + r.text(1) + u':' + r.text(2);
        return out;
    }
    static QStringList shownTexts()
    {
        QStringList out;
        for (const QString& t : testenv::prompter().texts()) out << t;
        return out;
    }
};

/// Hides a table from the screens while it lives (renamed away and back), so that
/// every statement on it fails as on a lost connection.
class TableGone {
public:
    TableGone(const plat::Db& db, const QString& table) : db_(db), table_(table)
    {
        db_.execRaw(QStringLiteral("RENAME TABLE %1 TO %1_gone").arg(table_));
    }
    ~TableGone() { db_.execRaw(QStringLiteral("RENAME TABLE %1_gone TO %1").arg(table_)); }
    TableGone(const TableGone&) = delete;
    TableGone& operator=(const TableGone&) = delete;

private:
    plat::Db db_;
    QString table_;
};

inline void pressEnter(QWidget* w)
{
    QKeyEvent ev(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

inline QDate d(int y, int m, int day) { return QDate(y, m, day); }

} // namespace calendar_test
