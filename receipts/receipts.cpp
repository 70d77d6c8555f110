/*
 * Registers the receipt screens under their names and declares which tables each may write, and
 * for which users. The write sets are built first from shared pieces, then attached to the
 * screens, so a list and its entry screen draw on the same set. Each name is given twice, once to
 * register the screen and once to declare its writes, and the two must agree.
 */
#include "receipts/receipts.h"

#include "common/screens.h"
#include "common/write_grants.h"
#include "receipts/frmCalReceipt.h"
#include "receipts/frmCalReceiptList.h"
#include "receipts/frmCircGeneralReceipt.h"
#include "receipts/frmFinalizeReceipt.h"
#include "receipts/frmGeneralReceiptList.h"
#include "receipts/frmReceiptList.h"
#include "receipts/frmReceiptListUpdate.h"
#include "receipts/receipt_entry.h"

namespace receipts {

void registerReceiptScreens()
{
    using mdlSotrava::registerScreen;
    using namespace common::writes;
    // A receipt, once saved, changes only its marks: settled, cancelled, printed (its
    // second number is the Administration's).
    const TableWrite receipt = updates("circ_receipt", modified({QStringLiteral("rec_util_flag"),
                                                                 QStringLiteral("rec_cancel_flag"),
                                                                 QStringLiteral("rec_print_flag")}));
    // A daily receipt, its allocation to the agent's debits, its cancellation and print.
    const Writes daily = Writes{inserts("circ_receipt"), receipt, rows("circ_adjustbill"), updates("circ_dlybilldetails"),
                                updates("circ_journalentry")} +
                         numberSeries() + agentLock() + saveKeys();
    // A calendar receipt and its allocation to the calendar bills.
    const Writes calendar = Writes{inserts("circ_receipt"), receipt, rows("circ_caladjustbill"), updates("circ_calbilldetails"),
                                   updates("circ_journalentry")} +
                            numberSeries() + agentLock() + saveKeys();
    // Unlike the daily and calendar sets, this one names no adjustment, bill or journal table, and
    // it does not narrow the receipt's own table to a few mark columns.
    const Writes general = Writes{rows("circ_genreceipt")} + numberSeries() + agentLock() + saveKeys();
    registerScreen(QStringLiteral("frmReceiptList"), [] { return new frmReceiptList; });
    // The daily set is shared by three screens: this list, frmCircReceipt and
    // frmCirculationReceipt. A table added to it is granted to them all.
    declareWrites(QStringLiteral("frmReceiptList"), Who::EveryUser, daily);
    registerScreen(QStringLiteral("frmReceiptListUpdate"), [] { return new frmReceiptListUpdate; });
    // The receipts' second numbers.
    declareWrites(QStringLiteral("frmReceiptListUpdate"), Who::Administrators,
                  {updates("circ_receipt", {QStringLiteral("x_rec_no")})});
    registerScreen(QStringLiteral("frmFinalizeReceipt"), [] { return new frmFinalizeReceipt; });
    // Finalizing gets no insert on circ_receipt: it may change the marks of existing receipts,
    // update general receipts and write what finalization() adds.
    declareWrites(QStringLiteral("frmFinalizeReceipt"), Who::EveryUser,
                  Writes{receipt, updates("circ_genreceipt")} + finalization());
    // OpenReceiptView asks for this screen by the same name, so renaming it here means renaming it
    // there; the same holds for frmCircGeneralReceipt and OpenGeneralReceiptView.
    registerScreen(QStringLiteral("frmCircReceipt"), [] { return new frmCircReceipt; });
    declareWrites(QStringLiteral("frmCircReceipt"), Who::EveryUser, daily);
    registerScreen(QStringLiteral("frmCirculationReceipt"), [] { return new frmCirculationReceipt; });
    declareWrites(QStringLiteral("frmCirculationReceipt"), Who::EveryUser, daily);
    registerScreen(QStringLiteral("frmCalReceiptList"), [] { return new frmCalReceiptList; });
    // Calendar receipts have a set of their own because their allocation goes to
    // circ_caladjustbill and circ_calbilldetails instead of the daily's two bill tables.
    declareWrites(QStringLiteral("frmCalReceiptList"), Who::EveryUser, calendar);
    registerScreen(QStringLiteral("frmCalReceipt"), [] { return new frmCalReceipt; });
    declareWrites(QStringLiteral("frmCalReceipt"), Who::EveryUser, calendar);
    registerScreen(QStringLiteral("frmGeneralReceiptList"), [] { return new frmGeneralReceiptList; });
    declareWrites(QStringLiteral("frmGeneralReceiptList"), Who::EveryUser, general);
    registerScreen(QStringLiteral("frmCircGeneralReceipt"), [] { return new frmCircGeneralReceipt; });
    declareWrites(QStringLiteral("frmCircGeneralReceipt"), Who::EveryUser, general);
}

} // namespace receipts
