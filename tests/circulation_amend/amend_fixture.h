/*
 * Seeds the rows the screens look up, points the process-wide login at them, and closes the
 * screens a test leaves behind. A derived fixture calls SetUp() before it adds rows of its own.
 * The insert helpers write straight to the tables and leave agents' copies and the number series
 * alone, so a test that needs those to agree sets them itself. The reading helpers go back to the
 * database and so report what was stored, not what a screen displays.
 */
#pragma once
// What the amendment and returns tests share: a login in "HQO" as user 7 (user type 0)
// with the daily, the scheme combinations and products the screens name, the number
// series of "HQO", and helpers to read back amendments, agents' copies and closed days.
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/context.h"
#include "common/frmListView.h"
#include "platform/text.h"
#include "tests/support/agent_rows.h"
#include "tests/support/test_env.h"

namespace amendtest {

// Must stay the code of the DLY / SCH01 row that SetUp() seeds: copiesOf() and addAmendment() fall
// back on it.
inline const QString kDailySale = QStringLiteral("CMB00004");

class AmendTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        login(QStringLiteral("DLY"));
        const struct {
            const char* code;
            const char* product;
            const char* scheme;
            const char* name;
        } combinations[] = {
            {"CMB00001", "VSP", "SCH01", "VESPER - SALES"},  {"CMB00004", "DLY", "SCH01", "DAILY - SALES"},
            {"CMB00005", "DLY", "SCH02", "DAILY - FREE"},    {"CMB00006", "DLY", "SCH03", "DAILY - SCHEME"},
            {"CMB00008", "WKLY", "SCH01", "WEEKLY - SALES"}, {"CMB00010", "PNGM", "SCH01", "PANCHANGAM - SALES"},
            {"CMB00026", "VDLY", "SCH01", "VDLY - SALES"},
        };
        for (const auto& c : combinations)
            db().exec(QStringLiteral("INSERT INTO schemecombination (comb_code, comb_product_code, comb_scheme_code, "
                                     "comb_combination) VALUES (?, ?, ?, ?)"),
                      {QString::fromLatin1(c.code), QString::fromLatin1(c.product), QString::fromLatin1(c.scheme),
                       QString::fromLatin1(c.name)});
        for (const char* p : {"CLNDR", "DLY", "ONM", "PNGM", "VDLY", "VSP", "WKLY"})
            db().exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES (?, ?)"),
                      {QString::fromLatin1(p), QString::fromLatin1(p)});
        // no_value is the number the next record takes, not the last one used: the first daily
        // amendment gets HQODA00000001 and the series then stands at HQODA00000002.
        const struct {
            const char* id;
            const char* next;
        } series[] = {
            {"DAMD_HQO", "HQODA00000001"}, {"WAMD_HQO", "HQOWA00000001"}, {"AMEND_HQO", "HQOVA00000001"},
            {"PAMD_HQO", "HQOPA00000001"}, {"VRET_HQO", "HQOVT00000001"}, {"VDRET_HQO", "HQOYT00000001"},
        };
        for (const auto& s : series)
            db().exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES (?, ?)"),
                      {QString::fromLatin1(s.id), QString::fromLatin1(s.next)});
    }
    /// Screens are made with new: whatever a test leaves open is closed (and so
    /// deleted) here, those a list opened included.
    void TearDown() override
    {
        // close() on a WA_DeleteOnClose widget only queues the deletion, so the pointers in this
        // list stay valid while the loop runs; settle() then deletes the screens before the base
        // fixture is taken down.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QLatin1String("frm")) && w->testAttribute(Qt::WA_DeleteOnClose)) w->close();
        settle();
        testenv::DbTest::TearDown();
    }

    static void login(const QString& product, const QString& userId = QStringLiteral("7"), bool userType = false)
    {
        // The context is shared by the whole process, so a call in mid-test switches the product
        // for whatever reads it afterwards. User type false goes with use flag 0, the default of
        // addAmendment().
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("HQO");
        c.CurrentProductCode = product;
        c.CurrentUserId = userId;
        c.CurrentUserType = userType;
    }

    QString series(const QString& id) const
    {
        return db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ?"), {id}).toString();
    }
    long long copiesOf(const QString& serial, const QString& scheme = kDailySale) const
    {
        return db().scalar(QStringLiteral("SELECT agent_current_copy FROM circ_agentdetails WHERE unit_code = 'HQO' "
                                          "AND agent_serialno = ? AND agent_scheme_code = ?"),
                           {serial, scheme})
            .toLongLong();
    }
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1")) const
    {
        // A table name cannot be bound as a parameter, so both pieces go into the SQL text as they
        // are. The default condition keeps the WHERE clause valid and counts the whole table.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    /// An amendment as another screen (or the batch) left it.
    void addAmendment(const QString& code, const QString& serial, const QString& agentCode, const QDate& day,
                      long long previous, long long plus, long long minus, int useFlag = 0,
                      const QString& scheme = kDailySale, const QString& product = QStringLiteral("DLY"))
    {
        // The total is worked out here, 40 + 10 - 0 = 50 for instance, but circ_agentdetails is
        // not touched: a test that wants the agent to stand at 50 updates agent_current_copy
        // itself.
        db().exec(QStringLiteral("INSERT INTO amendment (unit_code, amendment_code, amendment_product_code, "
                                 "amendment_agent_code, amendment_agent_serialno, amendment_scheme_code, amendment_date, "
                                 "amendment_previous_copies, amendment_plus, amendment_minus, amendment_total, "
                                 "amendment_use_flag, created_by, created_date, created_time) "
                                 "VALUES ('HQO', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 7, '2024-01-01', '10:00:00')"),
                  {code, product, agentCode, serial, scheme, plat::dbDate(day), previous, plus, minus,
                   previous + plus - minus, useFlag});
    }
    void closeDay(const QDate& day, const QString& type = QStringLiteral("AMEND"),
                  const QString& product = QStringLiteral("DLY"))
    {
        db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date) "
                                 "VALUES ('HQO', ?, ?, ?)"),
                  {product, type, plat::dbDate(day)});
    }
    void addHoliday(const QDate& day, const QString& product, int affRec, const QString& unit = QStringLiteral("HQO"))
    {
        db().exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                                 "VALUES (?, ?, ?, ?)"),
                  {unit, product, plat::dbDate(day), affRec});
    }

    /// A second workstation: its own connection to this program's database.
    static plat::Db secondWorkstation()
    {
        plat::ConnectionParams p = testenv::serverParams();
        p.database = testenv::databaseName();
        return plat::Db::open(QStringLiteral("second-workstation"), p);
    }

    /// Runs pending deletions (a closed screen deletes itself).
    static void settle()
    {
        // The first call delivers ordinary posted events. Outside a running event loop Qt holds
        // DeferredDelete events back from such a general call, which is why the second asks for
        // them by type.
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

/// Types a text into a box as the user does (its earlier text selected and replaced),
/// so that the box knows the text was typed.
inline void typeInto(QLineEdit* box, const QString& text)
{
    // setText() would clear the box's modified flag; a key press that edits the text sets it.
    box->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(box, &del);
    for (QChar ch : text) {
        // The key code is that of the capital letter, as Qt::Key has it, while the event's text
        // keeps the case: 'a' arrives as Key_A with the text "a".
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
}

/// A picked row as the picker returns it.
inline PickedRow picked(std::initializer_list<const char*> columns)
{
    PickedRow r;
    // Order is all that tells the columns apart: code and name for a scheme; code, name, serial
    // number, "0" and place for an agent.
    for (const char* c : columns) r.columns << QString::fromLatin1(c);
    return r;
}

} // namespace amendtest
