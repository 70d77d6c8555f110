#pragma once
// The batch amendment update: many amendments of one product and day from two plain
// text files prepared outside the system, the agent codes and the copies to add (or
// take off), one value a line, paired by line number.
//
// Files. Single-byte text (Windows-1252); a line ends at CR LF, at a CR or at a LF
// alone; the last line needs no end. "Auto Correct" drops the first three characters
// of the first agent code (the stray mark some editors put in front of a file).
//
// Preview (no writes): each agent line with the agent's name and current copies of the
// product's sale scheme in the current unit, and the codes the update would take.
//
// Update, as one transaction (all of it or nothing):
//   1. every line is checked before anything is written: both files have the same
//      number of lines; each agent code names an agent of the current unit with a row
//      of the product's sale scheme; each copies line is a whole number of copies; no
//      agent's copies fall below 0; the day is neither finalised nor billed. The first
//      line that fails refuses the whole run, naming the line;
//   2. the codes are drawn from the product's series under its lock, one per line, and
//      the series moves on past the last;
//   3. one amendment per line, its previous copies read under lock when the run starts
//      (an agent listed twice takes the second from where the first left it);
//   4. each agent's current copies follow its latest amendment by date.
// Five products are served, each with its sale scheme; another product is refused.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "common/batch_run.h"

namespace circulation {

/// A product the batch update serves.
struct BatchProduct {
    QString productCode;
    QString seriesPrefix;
    QString schemeCode;  ///< the product's sale scheme
    QString schemeName;  ///< as the grid shows it
};
/// The product's entry; null for a product the update does not serve.
const BatchProduct* FindBatchProduct(const QString& productCode);
/// The products served, in order.
const std::vector<BatchProduct>& BatchProducts();

/// The lines of a file's bytes (see the header).
QStringList ReadBatchLines(const QByteArray& bytes);
/// The agent lines as the update takes them: Auto Correct drops the first three
/// characters of the first line.
QStringList AgentLines(const QStringList& lines, bool autoCorrect);

enum class CopiesWay { None, Plus, Minus };

/// One line of the update as the grid shows it.
struct BatchRow {
    QString code;       ///< the amendment code (the one proposed, the one used after a run)
    QString agentCode;  ///< the agent line as read
    QString agentName;  ///< "" when no agent was found
    QString serialNo;
    long long previous = 0;
    QString copies;     ///< the copies line as read ("" without one)
    long long plus = 0;
    long long minus = 0;
    long long net = 0;
    bool found = false;
};

struct BatchUpdateParams {
    QString unitCode;
    QString productCode;  ///< the product box's, not necessarily the current product
    QDate date;
    QString userId;
    bool userType = false;  ///< the saving user's user type is set: the rows carry the use flag 1
    QStringList agentLines;
    QStringList copiesLines;
    CopiesWay way = CopiesWay::None;
};

/// The preview of the agent lines: names, current copies and the proposed codes. Notes
/// a missing number series (the codes then stay empty).
struct BatchPreview {
    std::vector<BatchRow> rows;
    int notFound = 0;
    void run(const plat::Db& db, const BatchUpdateParams& p, common::BatchProgress& progress);
};

/// The copies put into the preview's rows by line: Plus or Minus the line's leading
/// number; with neither chosen the figures stay. Rows beyond the agent lines are added
/// without an agent. Returns the total of the copies read.
long long ApplyCopies(std::vector<BatchRow>& rows, const QStringList& copiesLines, CopiesWay way);

/// The update (see the header). After a run, `rows` hold what was written.
struct BatchAmendmentUpdate {
    std::vector<BatchRow> rows;
    void run(const plat::Db& db, const BatchUpdateParams& p, common::BatchProgress& progress);
};

/// The plan of an update: one phase, the whole run in one transaction.
common::BatchPlan BatchUpdatePlan(std::shared_ptr<BatchAmendmentUpdate> work, const BatchUpdateParams& p);

} // namespace circulation
