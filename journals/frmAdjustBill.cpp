/*
 * Lets the user pay off one open item of an agent with items of the opposite side, and stores the
 * result. Entering an agent code takes its lock and loads both lists into matching_, from which
 * the lists are drawn; clicks, ticks and mode changes alter matching_, and showLists() then
 * redraws both lists. Redrawing moves selections and ticks in the views, so showing_ tells the
 * list handlers to ignore signals raised by the screen itself. Apply sends matching_ to the
 * database under a save key, and success leads back to the agent picker.
 */
#include "journals/frmAdjustBill.h"

#include <QKeyEvent>
#include <QLocale>

#include "agents/agent_picker.h"
#include "common/agent_lock.h"
#include "common/code_box.h"
#include "common/context.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "receipts/receipt_record.h"

namespace journals {

namespace {

const QString kCaption = QStringLiteral("Adjust Bill");
const QString kRemitPrompt = QStringLiteral("Input Remit Amount");

common::DocumentSpec describe()
{
    common::DocumentSpec s;
    s.screenName = QStringLiteral("frmAdjustBill");
    s.caption = kCaption;
    s.title = kCaption;
    s.titleAt = {0, 60, 11715, 400};
    s.widthTwips = 11715;
    s.heightTwips = 5685;
    s.functionKeys = false;  // only F1 and Enter in the code box
    s.closeAt = {10320, 5100};
    s.agentLock = true;
    s.lockRefusal = common::LockRefusal::Message;
    return s;
}

// Both lists have columns 0 to 5, which showLists() fills by number. The last heading is left
// blank here because it reads Balance or Remit depending on the mode.
void setUpList(plat::ItemList* list)
{
    list->addColumn({}, 750);
    list->addColumn(QStringLiteral("ID"), 750);
    list->addColumn(QStringLiteral("Date"), 1000);
    list->addColumn(QStringLiteral("Description"), 1000);
    list->addColumn(QStringLiteral("Amount"), 1000, Qt::AlignRight);
    list->addColumn(QString(), 1000, Qt::AlignRight);
}

QString describeItem(const receipts::OpenDebit& d)
{
    return d.kind == QLatin1Char('B') ? d.product + QStringLiteral(" - ") + d.description : d.description;
}

} // namespace

frmAdjustBill::frmAdjustBill() : DocumentFrame(describe())
{
    addLabel(QStringLiteral("Label1"), QStringLiteral("Agent Code"), {120, 600});
    TxAgentCode = addTextBox(QStringLiteral("TxAgentCode"), {1300, 570, 1300, 300});
    addLabel(QStringLiteral("Label2"), QStringLiteral("Agent Name"), {3000, 600});
    TxAgentName = addTextBox(QStringLiteral("TxAgentName"), {4200, 570, 5000, 300});
    TxAgentName->setReadOnly(true);
    optDebit = new QRadioButton(QStringLiteral("Debit"), this);
    optDebit->setObjectName(QStringLiteral("optDebit"));
    optDebit->setGeometry(common::px({120, 1000, 1500, 300}));
    optCredit = new QRadioButton(QStringLiteral("Credit"), this);
    optCredit->setObjectName(QStringLiteral("optCredit"));
    optCredit->setGeometry(common::px({5880, 1000, 1500, 300}));
    // Checked before the toggled signals are connected, so building the screen does not start a
    // mode.
    optDebit->setChecked(true);
    lvDebit = new plat::ItemList(this);
    lvDebit->setObjectName(QStringLiteral("lvDebit"));
    lvDebit->setGeometry(common::px({0, 1350, 5835, 3645}));
    lvCredit = new plat::ItemList(this);
    lvCredit->setObjectName(QStringLiteral("lvCredit"));
    lvCredit->setGeometry(common::px({5880, 1350, 5835, 3645}));
    setUpList(lvDebit);
    setUpList(lvCredit);
    cmdApply = addButton(QStringLiteral("cmdApply"), QStringLiteral("Apply"), {9120, 5100, 1125, 405});
    for (QPushButton* b : {CmNew, CmEdit, CmCancel}) b->hide();

    // Only the picker names the agent; the agent's code alone selects the rows.
    agents::AgentPick pick;
    pick.scheme = [] { return mdlSotrava::ctx().CurrentSchemeCode; };
    pick.schemeRequired = true;
    pick.hideFlagged = true;
    common::CodeBoxSpec agent = agents::AgentCodeBox(TxAgentCode, TxAgentName, pick);
    agent.lookup = {};
    Agent = addCodeBox(std::move(agent));
    useAgentLock(TxAgentCode);

    // A change of the code empties the lists, so the items shown cannot belong to a different
    // agent than the one Apply reads from the box.
    plat::onSignal(TxAgentCode, &QLineEdit::textChanged, this, [this] {
        matching_.clear();
        showLists();
    });
    // Switching turns one button off and the other on, and both emit toggled. Acting only on the
    // one that goes on starts the mode once.
    connect(optDebit, &QRadioButton::toggled, this, [this](bool on) {
        if (on) plat::guarded([this] { startMode(MatchMode::Debit); });
    });
    connect(optCredit, &QRadioButton::toggled, this, [this](bool on) {
        if (on) plat::guarded([this] { startMode(MatchMode::Credit); });
    });
    for (plat::ItemList* list : {lvDebit, lvCredit}) {
        // A click chooses the item even when it was the chosen one already (its ticks go);
        // any other move of the selection chooses the item it lands on.
        connect(list, &plat::ItemList::selectionMoved, this,
                [this, list](int item) { plat::guarded([=, this] { List_Click(list, item); }); });
        connect(list, &plat::ItemList::itemClickedAt, this,
                [this, list](int item) { plat::guarded([=, this] { List_Click(list, item); }); });
        connect(list, &plat::ItemList::itemChecked, this,
                [this, list](int item, bool on) { plat::guarded([=, this] { List_ItemCheck(list, item, on); }); });
    }
    plat::onSignal(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });

    Form_Load();
    showLists();
    // After the code box's own filter, so that F1 and Enter are seen here first.
    TxAgentCode->installEventFilter(this);
}

plat::ItemList* frmAdjustBill::chosenView() const
{
    return matching_.mode() == MatchMode::Debit ? lvDebit : lvCredit;
}

plat::ItemList* frmAdjustBill::tickedView() const
{
    return matching_.mode() == MatchMode::Debit ? lvCredit : lvDebit;
}

// The lists go before the lock: once it is released, another workstation may change the amounts,
// so nothing loaded under it may stay on screen.
void frmAdjustBill::TxAgentCode_F1()
{
    matching_.clear();
    showLists();
    mdlSotrava::ReleaseAgentLocks(db());
    Agent->openPicker();
}

void frmAdjustBill::TxAgentCode_Enter()
{
    if (TxAgentCode->text().trimmed().isEmpty()) return;
    if (!TakeAgentLock()) return;  // "Database in use !": the lists and locks stay as they were
    matching_.load(db(), receipts::MoneyScope::current(), TxAgentCode->text());
    // load() restarts in the mode used last; the radio buttons have the final word, and
    // startMode() also draws the lists.
    startMode(optDebit->isChecked() ? MatchMode::Debit : MatchMode::Credit);
}

void frmAdjustBill::startMode(MatchMode mode, int chosen)
{
    matching_.start(mode, chosen);
    showLists();
}

void frmAdjustBill::List_Click(plat::ItemList* list, int item)
{
    // A click in the ticked list must not change the choice, as that would discard the ticks. The
    // guard also drops the selection that showLists() sets, which could otherwise start the mode
    // again from inside the redraw.
    if (showing_ || item < 0 || list != chosenView()) return;
    (list == lvDebit ? optDebit : optCredit)->setChecked(true);
    startMode(matching_.mode(), item);
}

void frmAdjustBill::List_ItemCheck(plat::ItemList* list, int item, bool on)
{
    if (showing_ || list != tickedView()) return;
    // With one side empty there is nothing to match, so the tick is taken back. showing_ is raised
    // because setChecked() could report the change to this same handler.
    if (!matching_.bothListed()) {
        showing_ = true;
        list->setChecked(item, false);
        showing_ = false;
        return;
    }
    if (on) {
        // Asked again until the answer is an amount above zero, read whole.
        std::optional<plat::Decimal> typed;
        while (!typed || typed->sign() <= 0)
            typed = receipts::ReadReceiptAmount(plat::InputBox(kRemitPrompt, kCaption, QString()));
        // tick() may cut the amount: 250 typed against 200.00 unsettled shows as 200.00 after
        // showLists(), and the chosen item's balance falls by 200.00.
        matching_.tick(item, *typed);
    } else {
        matching_.untick(item);
    }
    showLists();
}

void frmAdjustBill::cmdApply_Click()
{
    // The answer to the last Apply was lost and the server could not be asked then:
    // this press asks, before anything else, and does nothing more.
    if (keyedSave().pending()) {
        if (settleLostSave(kApplyWords, cmdApply)) TxAgentCode_F1();
        return;
    }
    if (!matching_.bothListed()) return;
    // The connection made again since the agent was taken (its answer lost, a server
    // restart): the agent went with the old session, and is taken again unless another
    // workstation has it.
    if (mdlSotrava::TakeAgentLockAgain(TxAgentCode->text(), db()) == mdlSotrava::LockAfterReconnect::TakenElsewhere) {
        plat::MsgBox(description().msgLockTakenElsewhere, plat::Buttons::Ok, plat::Icon::Critical, kCaption);
        return;
    }
    // The key must be begun before ApplyMatching, which writes it in the same transaction as the
    // adjustments; that is what lets settleLostSave() ask later whether they were kept.
    keyedSave().begin();
    MatchOutcome outcome;
    try {
        outcome = ApplyMatching(db(), receipts::MoneyScope::current(), TxAgentCode->text(), matching_, keyedSave());
    } catch (const plat::DbError& e) {
        // Only a commit whose answer was lost needs asking about. Other database errors are thrown
        // on to the caller.
        if (!e.outcomeUnknown()) throw;
        keyedSave().lost();
        if (settleLostSave(kApplyWords, cmdApply)) TxAgentCode_F1();
        return;
    }
    // The lists and ticks stay as they are after a refusal, so a remit that is too high can be
    // unticked and Apply pressed again.
    if (outcome.result == MatchOutcome::Result::Refused) {
        plat::MsgBox(outcome.message, plat::Buttons::Ok, plat::Icon::Critical, kCaption);
        return;
    }
    // Reached with nothing ticked as well, since ApplyMatching calls that Applied; the screen then
    // moves on to the picker in the same way.
    keyedSave().clear();
    TxAgentCode_F1();
}

void frmAdjustBill::showLists()
{
    showing_ = true;
    const QLocale en(QLocale::English);
    const bool debitMode = matching_.mode() == MatchMode::Debit;
    lvDebit->setHeading(5, debitMode ? QStringLiteral("Balance") : QStringLiteral("Remit"));
    lvCredit->setHeading(5, debitMode ? QStringLiteral("Remit") : QStringLiteral("Balance"));
    const auto fill = [&](plat::ItemList* view, const std::vector<receipts::OpenDebit>& items, bool chosenList) {
        view->clearItems();
        view->setCheckable(!chosenList);
        for (const auto& d : items) {
            const int i = view->addItem(QString(d.kind));
            view->setCell(i, 1, d.id);
            view->setCell(i, 2, en.toString(d.date, QStringLiteral("d-MMM-yy")));
            view->setCell(i, 3, describeItem(d));
            view->setCell(i, 4, d.unsettled.round(2).formatGrouped(2));
            if (!chosenList && d.remit) {
                view->setCell(i, 5, d.remit->formatGrouped(2));
                view->setChecked(i, true);
            }
        }
        // The balance stands in the chosen item's row alone: 500.00 with one remit of 120.00 shows
        // 380.00. chosen() is -1 for an empty list, which has no row to write to.
        if (chosenList && matching_.chosen() >= 0) {
            view->setCell(matching_.chosen(), 5, matching_.balance().formatGrouped(2));
            view->setSelected(matching_.chosen());
        } else if (!items.empty()) {
            view->setSelected(0);
        }
    };
    fill(lvDebit, matching_.debits(), debitMode);
    fill(lvCredit, matching_.credits(), !debitMode);
    showing_ = false;
}

// Returning true keeps F1 and Enter from the code box's own filter, which would otherwise see them
// too. Other keys, and keys pressed elsewhere, go on to the frame.
bool frmAdjustBill::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxAgentCode && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F1) {
            plat::guarded([this] { TxAgentCode_F1(); });
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            plat::guarded([this] { TxAgentCode_Enter(); });
            return true;
        }
    }
    return DocumentFrame::eventFilter(watched, event);
}

} // namespace journals
