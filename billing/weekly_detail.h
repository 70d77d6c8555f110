#pragma once
// What the two weekly bill runs and their references share (billing/ and the
// references only): the agents of a run, the bill numbers, the replaced bill of a run
// for one agent, the columns of the rows they write.
#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "billing/weekly_bills.h"
#include "common/numbers.h"
#include "platform/text.h"

namespace billing::weekly {

/// An agent's sale row as a run bills it.
struct RunAgent {
    QString code;
    QString serial;
    QString scheme;
    int currentCopies = 0;  ///< agent_current_copy
    Terms terms;
    plat::Decimal secDeposit;  ///< agent_sec_deposit
};

/// The agents of the run: the rows of the product and `scheme` whose agent master is
/// of the unit (the one agent's row when the run has one), by agent code. Neither the
/// disabled mark nor a use flag limits the choice.
std::vector<RunAgent> RunAgents(const plat::Db& db, const GenerationParams& p, const QString& scheme);

/// The tables a product's bills go into.
struct BillTables {
    QString header;  ///< "circ_bill"
    QString lines;   ///< "circ_billdetails"
    QString series;  ///< "VBILL_" (the unit code follows)
};

/// The bill numbers of a run. Each agent's bill takes the series' current number; a
/// run for one agent whose bill of the period exists deletes that bill and writes the
/// new one under its number (series untouched). When numbers were taken, the series is
/// left at the number after the one that follows the last bill (one number stays
/// unissued after every run).
class BillNumbers {
public:
    /// Locks the series row (a missing row refuses the run with the number-setup
    /// message) and, for a run of one agent, finds its bill of the period.
    BillNumbers(const plat::Db& db, const GenerationParams& p, const BillTables& tables);
    /// The number of the run's one agent's earlier bill of the period, if any.
    const std::optional<QString>& replaced() const { return replaced_; }
    /// The number of the next agent's bill.
    QString next();
    /// Writes the series back (when numbers were taken).
    void finish();

private:
    mdlSotrava::NumberDraw draw_;
    std::optional<QString> replaced_;
    bool taken_ = false;
};

/// The start of a run once its numbers are drawn: the agents (none refuses the run with
/// "No Records Found.   "), the progress over them, and the one agent's earlier bill of
/// the period deleted.
std::vector<RunAgent> StartRun(const plat::Db& db, const GenerationParams& p, const QString& scheme,
                               const BillTables& tables, const BillNumbers& numbers, common::BatchProgress& progress);

/// " AND <column> = ?" with the run's one agent added to `binds`; "" for every agent.
QString OneAgent(const GenerationParams& p, const QString& column, QVariantList& binds);

/// The net amendments (plus less minus) of the run's agents in the unit and product,
/// but those of `freeScheme`, dated after the period's first day, by agent key: those
/// dated after the day after the last day together, the others by their day.
struct Amendments {
    QHash<QString, int> after;
    QHash<QString, QMap<QDate, int>> on;
};
Amendments RunAmendments(const plat::Db& db, const GenerationParams& p, const QString& freeScheme);

/// Deletes a bill's header and lines (by its number).
void DeleteBill(const plat::Db& db, const QString& unitCode, const BillTables& tables, const QString& billNo);

/// The days of the product's publishing holidays in the unit from `from` to `to` (rows
/// of holiday_master of any kind; Sundays are the caller's).
QSet<QDate> HolidayRows(const plat::Db& db, const GenerationParams& p);

/// The caption of a bill run: "Generate Bill     " and agents done "/" agents.
QString RunCaption(int done, int total);

/// An agent's key for the maps of the set-wise reads: code (as the database matches
/// it) and serial number.
QString AgentSerialKey(const QString& code, const QString& serial);

/// Columns of the rows, in the order their values are written.
extern const QStringList kVesperHeaderColumns;
extern const QStringList kVesperLineColumns;
extern const QStringList kVdlyHeaderColumns;
extern const QStringList kVdlyLineColumns;
extern const QStringList kReturnJournalColumns;

/// The value written into a column that a kind of line leaves empty.
inline QVariant none() { return QVariant(); }
inline QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(plat::dbDate(d)) : QVariant(); }

} // namespace billing::weekly
