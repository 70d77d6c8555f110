#pragma once
// Number series: the codes of new records (agents, receipts, bills, masters ...).
//
// numbersetup holds one row per series: its id (a prefix followed by the unit
// code, such as "DCIR_HQO", or a fixed id such as "COMB_NO"; matched case-blind)
// and the next code to issue. A screen shows GetNumberSetup's code when the user
// starts a new record; its saving transaction then takes the number for real with
// TakeNextNumber (or a NumberDraw for several rows), which locks the series row
// until the transaction ends, so two workstations saving at once get two numbers.
// The code a save stores is the one TakeNextNumber returns, which is the code shown
// unless another workstation saved in between.
//
// Nothing here shows a message. A missing series row is answered as look-ups answer
// (common/lookups.h): GetNumberSetup gives its message to the screen; inside a saving
// transaction TakeNextNumber and NumberDraw throw it as a plat::DbError, so the save
// rolls back and the screen (or the batch run) shows the text.
#include <QString>
#include <QStringList>
#include <vector>

#include "common/lookups.h"
#include "platform/db.h"

namespace mdlSotrava {

/// The code after `code`: its trailing run of digits increased by one at no smaller
/// width ("CMB00009" -> "CMB00010", "JE99" -> "JE100", "ABC" -> "ABC1", "" -> "1").
/// Leading and trailing blanks are dropped first.
QString NextCode(const QString& code);

/// The next code of a series, for showing when a screen starts a new record. A
/// missing series row gives "" and the message "Error in Number Setup!!!.   " with
/// the administrator line, which the screen shows (ShowIfMissing) and a batch run
/// notes; nothing is shown here.
LookupResult GetNumberSetup(const QString& noId, const plat::Db& db = plat::Db::shared());

/// Takes the next number of a series inside the caller's open transaction: reads the
/// series row FOR UPDATE, writes NextCode of it back, returns the code to use. A
/// missing series row throws plat::DbError with the number-setup message, so the
/// save rolls back and shows it.
QString TakeNextNumber(const plat::Db& db, const QString& noId);

/// Several numbers of one series in one saving run (adjustment rows, bill runs):
/// the row is locked when the draw starts; take() hands out the codes in order; the
/// last one's NextCode is written back by writeBack(), which the run calls before it
/// commits. A draw that took nothing writes nothing.
class NumberDraw {
public:
    NumberDraw(const plat::Db& db, const QString& noId);
    /// The next code, each NextCode of the one before.
    QString take();
    /// The code take() will give next.
    QString peek() const { return next_; }
    int taken() const { return taken_; }
    /// Writes the series' next code back (inside the still open transaction).
    void writeBack();

private:
    plat::Db db_;
    QString noId_;
    QString next_;
    int taken_ = 0;
};

/// One series of the system.
struct NumberSeriesDef {
    QString prefix;   ///< the series id, or its prefix when perUnit
    bool perUnit;     ///< the id is prefix + unit code
    QString head;     ///< the head of the first code (after the unit code when perUnit)
    int width;        ///< digits of the first code
};

/// Every series of the system: 35 per unit, 6 fixed.
const std::vector<NumberSeriesDef>& NumberSeries();

/// The series ids of a unit (the 35 per-unit ones) followed by the 6 fixed ones.
QStringList NumberSeriesIds(const QString& unitCode);

/// The first code a unit's series issues: the unit code, the series' head and
/// digits ("HQO" + "DR" + "00000001"), so that codes never repeat across units
/// nor between the series that share one key (receipts, journals).
QString FirstCode(const NumberSeriesDef& def, const QString& unitCode);

/// Creates every missing series row of a unit, and every missing fixed series row;
/// rows that exist keep their value, so it may run again. A fixed series whose
/// master already holds codes of its form starts after the largest of them. Runs
/// in the caller's transaction when one is open. An empty unit code creates the
/// fixed series only.
void SeedNumberSeries(const plat::Db& db, const QString& unitCode);

} // namespace mdlSotrava
