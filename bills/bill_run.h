#pragma once
// What the batch bill and ledger runs share: their parameters (the screen's boxes and
// the login scope, taken when Show is pressed), which screen runs them, and the names
// of masters they show, looked up once per code and run on the run's own connection.
#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

#include "common/progress.h"
#include "common/report.h"
#include "platform/db.h"

namespace bills {

/// Whose bills: the batch bill screen, the circulation ledger screen, the calendar
/// bill screen (the calendar lines of the daily's bills), or one agent's individual
/// bill.
enum class BillVariant { Bill, Ledger, Calendar, Individual };

struct BillRunParams {
    common::ReportScope scope;
    QString period;      ///< the billing period box, as typed or picked
    QDate from, to;      ///< the lines of these days, both included
    QString startAgent;  ///< the start agent box, as typed ("" every agent)
    QString slNo;        ///< the ledger's serial number to go on from
};

/// Master names by code, each looked up once per run. A missing master row gives ""
/// and its message ("Error in Account Head Master!!!.   " and the administrator line),
/// told once per code through the run's progress sink.
class MasterNames {
public:
    MasterNames(const plat::Db& db, common::ProgressSink& progress) : db_(db), progress_(progress) {}

    /// accountheads.ac_name, of any unit.
    QString accountHead(const QString& code);
    /// productmaster.product_name.
    QString product(const QString& code);
    /// schemecombination.comb_combination of the code and product.
    QString scheme(const QString& code, const QString& product);

private:
    QString look(const QString& kind, const QString& sql, const QVariantList& binds, const QString& missing);

    const plat::Db& db_;
    common::ProgressSink& progress_;
    QHash<QString, std::optional<QString>> found_;
};

} // namespace bills
