#pragma once
// The individual ledger screens (individual_ledger.h): frmIndividualLedger (Reports >
// "Individual Ledger") and its calendar twin frmCalIndividualLedger (Reports >
// "Calender Ledger"), one base with two settings.
//
// Every opening gives a window of its own and leaves the open ones as they are: the
// menu, the drill-down of the bill and ledger screens (OpenLockedLedger, registered as
// bills::OpenLedger: SetForm locks the code and both dates for the window's life and
// shows at once), and the drill-down of the trial balance and the opening-balance test
// (OpenLedgerFor: the row's code and name, the report's dates, Show; the inputs stay
// open).
//
// Inputs: "Code" (F1 lists the agents of the product, scheme and unit whose code begins
// with the typed text; a pick puts three blanks and the name in the label beside it;
// typing empties the label and a typed code is not looked up), "From" (a change moves
// To to the last day of its month) and "To". Enter: code -> From -> To -> Show. Show,
// Print (the bill print at the ledger's break, "bll" and this window's own count),
// Export (proposed "Individual Ledger [code-name] Dated " and From) and Close, as on
// every report screen. At opening the grid is titled with the pickers' first date,
// 28-May-2006, until the first Show; the pickers then show today.
//
// The individual bill (individual_bill.h, frmIndividualBill, Reports > "Individual
// Bill", a window of its own at each use; OpenIndividualBill locks the code and the
// dates through SetForm and shows at once) is the same screen whose From leaves To
// alone.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "bills/individual_bill.h"
#include "bills/individual_ledger.h"
#include "common/code_box.h"
#include "common/report_frame.h"

namespace bills {

template <class R>
class IndividualLedgerScreen : public common::ReportScreen<R> {
public:
    QLineEdit* TxAgentCode = nullptr;
    QLabel* LbAgentName = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    common::CodeBox* Agent = nullptr;

    /// The bill screens' drill-down: the agent (its name looked up), From (To moving to
    /// the month's end) and To, the three locked for good; then Show.
    void SetForm(const QString& agentCode, const QDate& from, const QDate& to);
    /// The reports' drill-down: code and name as the row has them, the dates; then Show.
    void ShowAgent(const QString& agentCode, const QString& name, const QDate& from, const QDate& to);
    /// True once SetForm has locked the inputs.
    bool locked() const { return !TxAgentCode->isEnabled(); }

protected:
    /// `fromMovesTo`: a change of From moves To to the last day of its month.
    explicit IndividualLedgerScreen(const QString& name, const QString& caption = QStringLiteral("Individual Ledger"),
                                    bool fromMovesTo = true);
    typename R::Params parameters() const override;
};

extern template class IndividualLedgerScreen<IndividualLedgerReport>;
extern template class IndividualLedgerScreen<CalendarLedgerReport>;
extern template class IndividualLedgerScreen<IndividualBillReport>;

} // namespace bills

/// Both ledgers stand in a window of fixed size; the individual bill's may be resized.
class frmIndividualLedger : public bills::IndividualLedgerScreen<bills::IndividualLedgerReport> {
public:
    frmIndividualLedger();
};

class frmCalIndividualLedger : public bills::IndividualLedgerScreen<bills::CalendarLedgerReport> {
public:
    frmCalIndividualLedger();
};

class frmIndividualBill : public bills::IndividualLedgerScreen<bills::IndividualBillReport> {
public:
    frmIndividualBill()
        : IndividualLedgerScreen(QStringLiteral("frmIndividualBill"), QStringLiteral("Individual Bill"), false)
    {
    }
};

namespace bills {

/// A new ledger window in the main window, run through SetForm (nullptr without a main
/// window).
QPointer<frmIndividualLedger> OpenLockedLedger(const QString& agentCode, const QDate& from, const QDate& to);
/// A new ledger window with a report row's agent and the report's dates, shown and run,
/// its inputs open.
QPointer<frmIndividualLedger> OpenLedgerFor(const QString& agentCode, const QString& name, const QDate& from,
                                            const QDate& to);
/// A new individual bill window in the main window, run through SetForm (nullptr
/// without a main window).
QPointer<frmIndividualBill> OpenIndividualBill(const QString& agentCode, const QDate& from, const QDate& to);
/// Registers the ledger and bill screens and the bill screens' drill-down.
void registerLedgerScreens();

} // namespace bills
