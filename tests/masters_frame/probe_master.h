#pragma once
// A small master described on a probe table of the tests' own, to try the master
// frame once for every master screen: a unit-scoped table with a code, a name that
// holds 12 characters at most (so a longer one fails inside the saving transaction),
// and a place.
#include <QApplication>
#include <QDate>
#include <QShortcut>

#include "common/context.h"
#include "common/master_frame.h"
#include "tests/support/test_env.h"

namespace probe {

inline const QString kEmptyName = QStringLiteral("Please Enter the Probe.   ");
inline const QString kSameExists = QStringLiteral("The Same Probe Already Exists.   ");
inline const QString kNameExists = QStringLiteral("Probe Name Already Exists.   ");

class ProbeMaster : public common::MasterFrame {
public:
    explicit ProbeMaster(common::CodeSource source, bool escCloses = true)
        : MasterFrame(describe(source, escCloses))
    {
        TxPlace = box(QStringLiteral("TxPlace"));
        Form_Load();
    }
    QLineEdit* TxPlace = nullptr;

    static common::MasterSpec describe(common::CodeSource source, bool escCloses)
    {
        auto s = common::MasterSpec::standard(QStringLiteral("probe_master"), QStringLiteral("probe_code"),
                                              QStringLiteral("probe_name"), QStringLiteral("Probe Name"));
        s.screenName = QStringLiteral("frmProbeMaster");
        s.caption = QStringLiteral("Probe Master");
        s.title = QStringLiteral("Probe Master");
        s.codeSource = source;
        s.seriesId = QStringLiteral("PRB_");
        s.seriesPerUnit = true;
        s.unitScoped = true;
        s.escCloses = escCloses;
        common::MasterBox place;
        place.objectName = QStringLiteral("TxPlace");
        place.label = QStringLiteral("Place");
        place.labelAt = {120, 1450};
        place.at = {900, 1420, 3000, 315};
        place.column = QStringLiteral("probe_place");
        place.gridCol = 3;
        s.boxes.push_back(place);
        s.grid.push_back({QStringLiteral("Place"), 1000, QStringLiteral("probe_place")});
        s.grid[2].widthTwips = 3900;
        s.gridAt = {30, 1800, 6465, 3400};
        s.msgEmptyName = kEmptyName;
        s.msgDuplicateAdd = kSameExists;
        s.msgDuplicateEdit = kNameExists;
        return s;
    }
    using MasterFrame::FillGrid;
};

/// Fixture: the probe table (made once, emptied before each test), a login context in
/// "HQO" as user 7, and the probe series of "HQO" at "HQOPRB0001".
class MasterFrameTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        db().execRaw(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS probe_master (unit_code VARCHAR(20) NOT NULL, probe_code VARCHAR(20) NOT NULL, "
            "probe_name VARCHAR(12) NOT NULL, probe_place VARCHAR(30) NULL, created_by INT NULL, created_date DATE NULL, "
            "created_time TIME NULL, modified_by INT NULL, modified_date DATE NULL, modified_time TIME NULL, "
            "PRIMARY KEY (probe_code), UNIQUE KEY uq_probe_name (unit_code, probe_name)) ENGINE=InnoDB "
            "DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci"));
        db().execRaw(QStringLiteral("DELETE FROM probe_master"));
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("HQO");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentUserId = QStringLiteral("7");
        setSeries(QStringLiteral("HQOPRB0001"));
    }
    void setSeries(const QString& next)
    {
        db().exec(QStringLiteral("REPLACE INTO numbersetup (no_id, no_value) VALUES ('PRB_HQO', ?)"), {next});
    }
    QString series() const
    {
        return db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'PRB_HQO'")).toString();
    }
    void addRow(const QString& unit, const QString& code, const QString& name, const QString& place = {})
    {
        db().exec(QStringLiteral("INSERT INTO probe_master (unit_code, probe_code, probe_name, probe_place) "
                                 "VALUES (?, ?, ?, ?)"),
                  {unit, code, name, place});
    }
    int count(const QString& where = QStringLiteral("1 = 1")) const
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM probe_master WHERE ") + where).toInt();
    }
    QString nameOf(const QString& code) const
    {
        return db().scalar(QStringLiteral("SELECT probe_name FROM probe_master WHERE probe_code = ?"), {code}).toString();
    }
};

/// Presses a key of a screen the way the keyboard does: through the screen's own
/// shortcut for that key. Fails the test when the screen has no such shortcut.
inline void press(QWidget* screen, int key)
{
    int found = 0;
    for (QShortcut* sc : screen->findChildren<QShortcut*>()) {
        if (sc->key() == QKeySequence(key) && sc->isEnabled()) {
            ++found;
            emit sc->activated();
            break;
        }
    }
    EXPECT_EQ(found, 1) << "no shortcut for key " << key;
}

/// Whether the screen has a shortcut for the key.
inline bool hasShortcut(QWidget* screen, int key)
{
    for (QShortcut* sc : screen->findChildren<QShortcut*>())
        if (sc->key() == QKeySequence(key)) return true;
    return false;
}

/// Runs pending deletions (a closed screen deletes itself).
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace probe
