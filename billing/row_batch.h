#pragma once
// Rows of one table gathered for multi-row inserts, written whenever enough are
// waiting and at the end: a run over thousands of agents keeps a few thousand rows in
// hand instead of all of them. The rows go in the order they were added, inside the
// caller's transaction.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>

#include "platform/db.h"

namespace billing {

class RowBatch {
public:
    RowBatch(const plat::Db& db, QString table, QStringList columns, int flushRows = 4000)
        : db_(db), table_(std::move(table)), columns_(std::move(columns)), flushRows_(flushRows)
    {
        rows_.reserve(flushRows_);
    }
    void add(QVariantList row)
    {
        rows_.append(std::move(row));
        if (rows_.size() >= flushRows_) flush();
    }
    /// Writes the rows waiting (the caller's last step).
    void flush()
    {
        if (rows_.isEmpty()) return;
        db_.insertRows(table_, columns_, rows_);
        rows_.clear();
        rows_.reserve(flushRows_);
    }

private:
    plat::Db db_;
    QString table_;
    QStringList columns_;
    int flushRows_;
    QList<QVariantList> rows_;
};

} // namespace billing
