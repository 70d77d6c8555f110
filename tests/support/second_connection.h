#pragma once
// A second connection to the test program's database, as another workstation holds
// one: opened on first use, closed with the fixture that holds it.
#include <memory>

#include "platform/db.h"
#include "tests/support/test_env.h"

namespace testenv {

class SecondConnection {
public:
    plat::Db db()
    {
        if (!own_) {
            plat::ConnectionParams p = serverParams();
            p.database = databaseName();
            own_ = std::make_unique<plat::OwnConnection>(p);
        }
        return own_->db();
    }
    /// Drops the connection (one the server has ended); the next db() opens another.
    void reset() { own_.reset(); }

private:
    std::unique_ptr<plat::OwnConnection> own_;
};

} // namespace testenv
