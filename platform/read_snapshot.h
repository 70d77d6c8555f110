#pragma once
// One consistent, read-only view of the database for a series of reads (a report's
// fill): every read sees the rows as they stood when it began, whatever other
// workstations commit meanwhile, and the server refuses any write. Inside an open
// Transaction (db.h) it adds nothing: the reads are that transaction's. It ends with
// the object; a Transaction begun inside it is a savepoint of it (and can write nothing).
#include "platform/db.h"

namespace plat {

class ReadSnapshot {
public:
    explicit ReadSnapshot(const Db& db = Db::shared());
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;
    /// Whether this object began the snapshot (false inside a Transaction).
    bool isOwn() const { return open_; }

private:
    Db db_;
    bool open_ = false;
};

} // namespace plat
