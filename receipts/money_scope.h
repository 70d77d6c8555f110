#pragma once
// Whose money an entry is: the unit, product and scheme it belongs to and the user who
// enters, cancels or matches it. The screens take it from the login context when they
// act (MoneyScope::current()) and hand it to the procedures of receipts, cheques and
// bill adjustment, which read nothing of the login context themselves: what they do is
// decided by their parameters and the connection they are given.
#include <QString>

namespace receipts {

struct MoneyScope {
    QString unitCode;
    QString productCode;
    QString schemeCode;        ///< a scheme combination code ("CMB00004")
    QString userId;            ///< the user's number, as text
    bool seesFlagged = false;  ///< the user's type is set: rows whose use flag is 1 are shown too
    /// The login context's unit, product, scheme and user.
    static MoneyScope current();
};

} // namespace receipts
