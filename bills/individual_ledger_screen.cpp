/*
 * Puts an agent code, a name label and two date pickers in front of a report, as one template that
 * serves the ledger, its calendar twin and the individual bill. The inputs become the report's
 * parameters in parameters(), and a run starts from CmShow_Click, pressed by the user or called by
 * SetForm and ShowAgent. SetForm fills and locks the inputs, while ShowAgent fills them and leaves
 * them open. The functions at the end open new windows by these two ways and register the screens
 * by name.
 */
#include "bills/individual_ledger_screen.h"

#include "agents/agent_picker.h"
#include "bills/ledger_opener.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/screens.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "common/open_screen.h"

namespace bills {
namespace {
// Stands before a name in the label, and alone when there is no name.
const QString kThreeBlanks = QStringLiteral("   ");

// Uses the month's own length: 10 February 2008 gives 29 February 2008.
QDate monthEnd(const QDate& d) { return {d.year(), d.month(), d.daysInMonth()}; }
} // namespace

template <class R>
IndividualLedgerScreen<R>::IndividualLedgerScreen(const QString& name, const QString& caption, bool fromMovesTo)
    : common::ReportScreen<R>(caption)
{
    this->setObjectName(name);
    // The pickers' first date titles the grid until the first Show.
    const QDate first(2006, 5, 28);
    TxAgentCode = new QLineEdit(this);
    TxAgentCode->setObjectName(QStringLiteral("TxAgentCode"));
    TxAgentCode->setFixedWidth(plat::twipsToPx(1275));
    LbAgentName = new QLabel(this);
    LbAgentName->setObjectName(QStringLiteral("LbAgentName"));
    LbAgentName->setFixedWidth(plat::twipsToPx(3615));
    DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), first);
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), first);
    this->inputBar()->addLayout(common::labelledRow(this, QStringLiteral("Code"), TxAgentCode));
    this->inputBar()->addWidget(LbAgentName);
    this->inputBar()->addLayout(common::labelledRow(this, QStringLiteral("From"), DTFrom));
    this->inputBar()->addLayout(common::labelledRow(this, QStringLiteral("To"), DTTo));
    this->inputBar()->addStretch(1);

    agents::AgentPick pick;
    // Read when the picker asks, not when the screen is built, so a later change of scheme is
    // followed.
    pick.scheme = [] { return mdlSotrava::ctx().CurrentSchemeCode; };
    pick.schemeRequired = true;
    common::CodeBoxSpec agent = agents::AgentCodeBox(TxAgentCode, LbAgentName, pick);
    agent.nameText = [](const PickedRow& r) { return kThreeBlanks + r.name(); };
    agent.lookup = {};  // a typed code is shown as typed, its name left empty
    // No pick (nothing chosen, or no agent to list): the code emptied, three blanks for the name.
    agent.onTaken = [this] {
        // The handler is handed over before Agent is assigned below, hence the test of the pointer
        // first.
        if (Agent && !Agent->row()) LbAgentName->setText(kThreeBlanks);
    };
    Agent = this->addCodeBox(std::move(agent));
    common::SelectAllOnFocus(TxAgentCode);

    this->declareEnter({{TxAgentCode, DTFrom}, {DTFrom, DTTo}, {DTTo, this->CmShow}});
    // These names are the ones the builders give with a refusal, "from" for the dates and "code"
    // for an empty code; a name changed on one side only would lose its field.
    this->mapField(QStringLiteral("from"), DTFrom);
    this->mapField(QStringLiteral("code"), TxAgentCode);
    // Has to come before today's date is set, or the grid's title would not show the pickers'
    // first date.
    this->SetupReportGrid();

    if (fromMovesTo)
        QObject::connect(DTFrom, &QDateEdit::dateChanged, this, [this](const QDate& d) { DTTo->setDate(monthEnd(d)); });
    const QDate today = QDate::currentDate();
    // From is set before To: when From moves To, this line puts To at the month's end and the next
    // brings it back to today. On 10 March To goes to 31 March and then to 10 March.
    DTFrom->setDate(today);
    DTTo->setDate(today);
}

template <class R>
typename R::Params IndividualLedgerScreen<R>::parameters() const
{
    typename R::Params p;
    p.scope = this->scope();
    // Passed on as typed, blanks included, since the agent is looked up by the exact code.
    p.agentCode = TxAgentCode->text();
    p.agentName = LbAgentName->text();
    p.from = DTFrom->date();
    p.to = DTTo->date();
    return p;
}

template <class R>
void IndividualLedgerScreen<R>::SetForm(const QString& agentCode, const QDate& from, const QDate& to)
{
    TxAgentCode->setText(agentCode);
    // Any unit's agent of that code, the current unit's first.
    const plat::Rows found = this->db().query(
        QStringLiteral("SELECT m.agent_name FROM circ_agentdetails d JOIN circ_agentmaster m "
                       "ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                       "WHERE d.agent_code = ? ORDER BY d.unit_code <> ?, d.unit_code LIMIT 1"),
        {agentCode, mdlSotrava::ctx().CurrentUnitCode});
    // A nameless agent (no name stored) shows the three blanks alone, as an unknown code
    // does: a missing name reads as no name, never as "0".
    LbAgentName->setText(kThreeBlanks + (found.empty() ? QString() : found[0].text(0)));
    // From goes first here as well, because its change may move To to the end of the month and
    // overwrite a date set earlier.
    DTFrom->setDate(from);
    DTTo->setDate(to);
    // The inputs are locked so that the window stays with the agent and dates it was opened for.
    TxAgentCode->setEnabled(false);
    DTFrom->setEnabled(false);
    DTTo->setEnabled(false);
    this->CmShow_Click();
}

template <class R>
void IndividualLedgerScreen<R>::ShowAgent(const QString& agentCode, const QString& name, const QDate& from,
                                          const QDate& to)
{
    // Takes the name from the caller, without a query, and leaves the inputs enabled so that the
    // user can go on to another agent or range.
    TxAgentCode->setText(agentCode);
    LbAgentName->setText(name);
    DTFrom->setDate(from);
    DTTo->setDate(to);
    this->show();
    this->CmShow_Click();
}

// The template's members are defined in this source file, so each report type used elsewhere needs
// its instantiation here; without it the program does not link.
template class IndividualLedgerScreen<IndividualLedgerReport>;
template class IndividualLedgerScreen<CalendarLedgerReport>;
template class IndividualLedgerScreen<IndividualBillReport>;

namespace {
/// Every opening gives a window of its own.
template <class Screen>
QPointer<Screen> openNew(const QString& name)
{
    return common::OpenScreen<Screen>(name, common::ScreenCopy::Fresh);
}
} // namespace

QPointer<frmIndividualLedger> OpenLockedLedger(const QString& agentCode, const QDate& from, const QDate& to)
{
    QPointer<frmIndividualLedger> w = openNew<frmIndividualLedger>(QStringLiteral("frmIndividualLedger"));
    // The pointer can be null when no window was opened, and a QPointer also turns null once its
    // window is destroyed, so callers must test the result too.
    if (w) w->SetForm(agentCode, from, to);
    return w;
}

QPointer<frmIndividualBill> OpenIndividualBill(const QString& agentCode, const QDate& from, const QDate& to)
{
    QPointer<frmIndividualBill> w = openNew<frmIndividualBill>(QStringLiteral("frmIndividualBill"));
    if (w) w->SetForm(agentCode, from, to);
    return w;
}

QPointer<frmIndividualLedger> OpenLedgerFor(const QString& agentCode, const QString& name, const QDate& from,
                                            const QDate& to)
{
    QPointer<frmIndividualLedger> w = openNew<frmIndividualLedger>(QStringLiteral("frmIndividualLedger"));
    if (w) w->ShowAgent(agentCode, name, from, to);
    return w;
}

void registerLedgerScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmIndividualLedger"), [] { return new frmIndividualLedger; });
    registerScreen(QStringLiteral("frmCalIndividualLedger"), [] { return new frmCalIndividualLedger; });
    registerScreen(QStringLiteral("frmIndividualBill"), [] { return new frmIndividualBill; });
    // Lets other code open a locked ledger through the opener without knowing this screen class;
    // the returned pointer is dropped.
    SetLedgerOpener([](const QString& code, const QDate& from, const QDate& to) { OpenLockedLedger(code, from, to); });
}

} // namespace bills

// A ledger's window is not resized; it keeps the size it opens at, which its grid's
// columns need (the client area of 9825 by 6750 twips would cut off Credit and Balance).
frmIndividualLedger::frmIndividualLedger() : IndividualLedgerScreen(QStringLiteral("frmIndividualLedger"))
{
    // Runs after the base constructor, when the input bar and the grid are already in place.
    mdlSotrava::SetFixedFrame(this);
}

frmCalIndividualLedger::frmCalIndividualLedger() : IndividualLedgerScreen(QStringLiteral("frmCalIndividualLedger"))
{
    mdlSotrava::SetFixedFrame(this);
}
