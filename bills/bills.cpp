// Bills and ledgers.
#include "bills/bills.h"

#include "common/screens.h"

namespace bills {

void registerBillScreens()
{
    // One line per screen, as the other folders do:
    // mdlSotrava::registerScreen(QStringLiteral("frm..."), [] { return new frm...; });
}

} // namespace bills
