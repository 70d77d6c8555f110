/*
 * Describes one return to DocumentFrame mostly as data: table and buttons in describe(), the
 * control for each column in describeHeader, and the conditions for saving in describeChecks.
 * Taking an agent fills in the serial number and location, and a change in the copies recalculates
 * the amount. The overrides supply what depends on the login context: whether the screen may open,
 * the number series, the scheme stored with a new return and the query that loads an existing one.
 * MayOpen has to refuse a product without returns first, because HeaderValues uses the product
 * without testing it.
 */
#include "circulation/frmReturns.h"

#include "agents/agent_picker.h"
#include "circulation/returns.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/enter_order.h"
#include "common/keyfilters.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace {
// Positions and sizes are in twips. The four buttons are 1500 wide and start 1650 apart: New ends
// at 600 + 1500 = 2100 and Edit starts at 2250, which leaves gaps of 150.
common::DocumentSpec describe()
{
    common::DocumentSpec s;
    s.screenName = QStringLiteral("frmReturns");
    s.caption = QStringLiteral("Returns");
    s.title = QStringLiteral("Returns");
    s.titleAt = {0, 60, 8400, 345};
    s.widthTwips = 8400;
    s.heightTwips = 5000;
    s.newAt = {600, 4300, 1500};
    s.editAt = {2250, 4300, 1500};
    s.cancelAt = {3900, 4300, 1500};
    s.closeAt = {5550, 4300, 1500};
    s.table = QStringLiteral("circ_return");
    s.numberColumn = QStringLiteral("return_code");
    s.productColumn = QStringLiteral("return_product_code");
    s.editable = true;
    s.keysFollowButtons = true;  // F9 during an entry keeps the return being typed
    s.msgDuplicate = frmReturns::kDuplicate;
    return s;
}

// Looks the product up afresh on each call, so the answer follows the product in the login
// context. The result is null for a product that keeps no returns.
const circulation::ReturnsProduct* currentProduct()
{
    return circulation::FindReturnsProduct(mdlSotrava::ctx().CurrentProductCode);
}
} // namespace

frmReturns::frmReturns(QWidget* parent) : DocumentFrame(describe(), parent)
{
    addLabel(QStringLiteral("Label1"), QStringLiteral("Retutn No"), {300, 660});
    LbReturn = addLabel(QStringLiteral("LbReturn"), {}, {1800, 660, 2200, 285});
    addLabel(QStringLiteral("Label2"), QStringLiteral("Date"), {4800, 660});
    DtReturn = addDateBox(QStringLiteral("DtReturn"), {6300, 620, 1800, 315});
    addLabel(QStringLiteral("Label3"), QStringLiteral("Agent Code"), {300, 1110});
    TxAgentCode = addTextBox(QStringLiteral("TxAgentCode"), {1800, 1070, 1500, 315});
    addLabel(QStringLiteral("Label4"), QStringLiteral("Agent Serialno"), {4800, 1110});
    LbSerialNo = addLabel(QStringLiteral("LbSerialNo"), {}, {6300, 1110, 1800, 285});
    addLabel(QStringLiteral("Label5"), QStringLiteral("Agent Name"), {300, 1560});
    TxAgentName = addTextBox(QStringLiteral("TxAgentName"), {1800, 1520, 6300, 315});
    addLabel(QStringLiteral("Label6"), QStringLiteral("Location"), {300, 2010});
    TxLocation = addTextBox(QStringLiteral("TxLocation"), {1800, 1970, 6300, 315});
    addLabel(QStringLiteral("Label7"), QStringLiteral("Remarks"), {300, 2460});
    TxRemarks = addTextBox(QStringLiteral("TxRemarks"), {1800, 2420, 6300, 315});
    addLabel(QStringLiteral("Label8"), QStringLiteral("Copies"), {300, 2910});
    TxCopies = addTextBox(QStringLiteral("TxCopies"), {1800, 2870, 1500, 315});
    addLabel(QStringLiteral("Label9"), QStringLiteral("Return Date"), {4800, 2910});
    DTEntry = addDateBox(QStringLiteral("DTEntry"), {6300, 2870, 1800, 315});
    addLabel(QStringLiteral("Label10"), QStringLiteral("Amount"), {4800, 3360});
    TxAmount = addTextBox(QStringLiteral("TxAmount"), {6300, 3320, 1800, 315});
    TxCopies->setAlignment(Qt::AlignRight);
    TxAmount->setAlignment(Qt::AlignRight);
    // The amount is derived from the copies by ShowAmount, so it cannot be typed.
    TxAmount->setReadOnly(true);
    mdlSotrava::InstallDigitsOnlyKeyFilter(TxCopies);  // copies are whole numbers
    DTEntry->setDate(QDate::currentDate());

    // The agents of the product's scheme (every scheme for a product without returns),
    // disabled ones too (named when taken), the typed text matching names as well.
    agents::AgentPick pick;
    // Given as a function, so the scheme is worked out when the picker asks for it and not fixed
    // while the screen is built.
    pick.scheme = [] {
        const circulation::ReturnsProduct* p = currentProduct();
        return p ? p->schemeCode : QString();
    };
    pick.matchName = true;
    common::CodeBoxSpec agent = agents::AgentCodeBox(TxAgentCode, TxAgentName, pick);
    // The serial number filled in here matters beyond display: it is saved with the return, a
    // check below refuses a code without one, and LoadHeader finds the agent's name through it.
    agent.fills = {{LbSerialNo, agents::kPickSerialNo}, {TxLocation, agents::kPickLocation}};
    agent.msgUnknown = kUnknownAgent;
    // This only informs: the agent stays in the boxes and no check below refuses it. The row is
    // tested first because there may be none.
    agent.onTaken = [this] {
        const auto& row = Agent->row();
        if (row && row->column(agents::kPickDisabled).trimmed() == QLatin1String("1"))
            plat::MsgBox(kDisabledAgent, plat::Buttons::Ok, plat::Icon::Critical);
    };
    Agent = addCodeBox(std::move(agent));

    // Agent name and location have no column of their own in circ_return. They are read from
    // agent_name and agent_location, which LoadHeader's join adds to the row, so those names must
    // agree in both places.
    describeHeader({
        {LbReturn, QStringLiteral("return_code"), common::Value::Trimmed, {}, false},
        {DtReturn, QStringLiteral("return_date"), common::Value::Date},
        {TxAgentCode, QStringLiteral("return_agent_code"), common::Value::Trimmed, {}, true, false},
        {TxAgentName, {}, common::Value::Trimmed, QStringLiteral("agent_name"), true, false},
        {TxLocation, {}, common::Value::Trimmed, QStringLiteral("agent_location"), true, false},
        {LbSerialNo, QStringLiteral("return_agent_serialno"), common::Value::Trimmed, {}, false, false},
        {TxRemarks, QStringLiteral("return_remarks")},
        {TxCopies, QStringLiteral("return_copies"), common::Value::Number},
        {DTEntry, QStringLiteral("return_entry_date"), common::Value::Date},
        {TxAmount, QStringLiteral("return_amount"), common::Value::Amount},
    });
    // Checks that use this are waived while a saved return is edited: the empty agent code, the
    // zero amount and the date bound. The other two, on the looked-up code and its serial number,
    // hold in both modes.
    auto newReturn = [this] { return !EditMode; };
    // The order counts: an empty code gets its own message before the lookup, and the serial
    // number is tested after lookUp has had its chance to fill it. "No copies" is judged by the
    // amount, so copies whose value comes to zero are refused as well.
    describeChecks({
        common::DocCheck::when([this, newReturn] { return newReturn() && TxAgentCode->text().trimmed().isEmpty(); },
                               kNoAgent, TxAgentCode),
        // A typed code is looked up (and refused, with its message, when unknown).
        common::DocCheck::when([this] { return !Agent->lookUp(); }, {}, TxAgentCode),
        common::DocCheck::when(
            [this] { return !TxAgentCode->text().trimmed().isEmpty() && LbSerialNo->text().trimmed().isEmpty(); },
            kUnknownAgent, TxAgentCode),
        common::DocCheck::when([this, newReturn] { return newReturn() && plat::leadingNumber(TxAmount->text()).isZero(); },
                               kNoCopies, TxCopies),
        // An issue day still to come has sent nothing back yet.
        common::DocCheck::when(
            [this, newReturn] {
                // The bound is read once, so the comparison and the message name the same day. The
                // day itself passes: on the 10th, a return date of the 10th is accepted and the
                // 11th refused. The condition shows its own message because the text contains the
                // date, hence the empty message passed with it.
                const QDate bound = QDate::currentDate();
                if (!newReturn() || DTEntry->date() <= bound) return false;
                plat::MsgBox(returnDateBound(bound), plat::Buttons::Ok, plat::Icon::Information);
                return true;
            },
            {}, DTEntry),
    });
    plat::onSignal(TxCopies, &QLineEdit::textChanged, this, [this] { ShowAmount(); });
    // Comes after the controls, header, checks and copies signal are set up, so that whatever
    // loading changes finds them in place.
    Form_Load();

    // Enter: the date to the agent, the agent (once it holds a code) to the location,
    // then remarks, copies, the return date and Save; the amount, shown again as
    // "0.00", to Save.
    auto* enter = new common::EnterOrder(this);
    enter->add(DtReturn, TxAgentCode);
    enter->add(TxAgentCode, [this]() -> QWidget* { return TxAgentCode->text().trimmed().isEmpty() ? nullptr : TxLocation; });
    enter->chain({TxLocation, TxRemarks, TxCopies, DTEntry, CmNew});
    enter->add(TxAmount, [this]() -> QWidget* {
        TxAmount->setText(plat::leadingNumber(TxAmount->text()).format(2));
        return CmNew;
    });
}

QString frmReturns::returnDateBound(const QDate& bound)
{
    return QStringLiteral("Please Enter the Return Date: the issue day of the copies returned, on or before %1.   ")
        .arg(plat::shortDate(bound));
}

// Without this refusal a product with no returns would reach HeaderValues, which reads the scheme
// code through a null pointer.
bool frmReturns::MayOpen()
{
    if (currentProduct()) return true;
    plat::MsgBox(kNoReturns, plat::Buttons::Ok, plat::Icon::Information);
    return false;
}

// The series is the product's prefix followed by the unit code, so each pairing of the two counts
// separately: a prefix "RT" in unit "02" would give "RT02". It is empty for a product without
// returns.
QString frmReturns::SeriesId() const
{
    const circulation::ReturnsProduct* p = currentProduct();
    return p ? p->seriesPrefix + mdlSotrava::ctx().CurrentUnitCode : QString();
}

// Runs at every change of the copies text, so the amount keeps step while the user is still
// typing. ReturnValue works from the whole number of copies and the product's record; with no such
// record the amount is 0.00.
void frmReturns::ShowAmount()
{
    const circulation::ReturnsProduct* p = currentProduct();
    const long long copies = plat::leadingNumber(TxCopies->text()).toLongLong();
    TxAmount->setText(p ? circulation::ReturnValue(copies, *p).format(2) : QStringLiteral("0.00"));
}

// Set here explicitly because textChanged is not emitted when a box receives the text it already
// holds, so clearing an empty copies box would not bring ShowAmount into play.
void frmReturns::NewDefaults() { TxAmount->setText(QStringLiteral("0.00")); }

QWidget* frmReturns::FirstInput() const { return EditMode ? static_cast<QWidget*>(TxCopies) : TxAgentCode; }

// Scheme and cancel flag are written once, at insert. An update leaves both alone, so an edit
// neither moves the return to another scheme nor resets a cancellation.
void frmReturns::HeaderValues(plat::ColumnValues& v, bool insert)
{
    if (!insert) return;
    v.add(QStringLiteral("return_scheme_code"), currentProduct()->schemeCode);
    v.add(QStringLiteral("return_cancel_flag"), 0);
}

// The left join keeps a return whose agent is no longer in the master; its name and location are
// then null. Agents are matched by unit and serial number, not by code. The key alone is not
// enough: a return of another unit or product gives no row. The three values must stay in the
// order of the question marks.
plat::Rows frmReturns::LoadHeader(const QString& key)
{
    const auto& c = mdlSotrava::ctx();
    return db().query(QStringLiteral("SELECT r.*, m.agent_name, m.agent_location FROM circ_return r "
                                     "LEFT JOIN circ_agentmaster m ON m.unit_code = r.unit_code "
                                     "AND m.agent_serialno = r.return_agent_serialno "
                                     "WHERE r.return_code = ? AND r.unit_code = ? AND r.return_product_code = ?"),
                      {key, c.CurrentUnitCode, c.CurrentProductCode});
}
