/*
 * Builds the windows of the audit books: input boxes above a report grid, a parameters() that
 * turns those inputs into what the report reads, and in some windows a double-click that opens a
 * receipt or a ledger. Four windows share one template, in which a picked period fills two hidden
 * date boxes; the other two let the user enter the dates. Each constructor makes its boxes before
 * it sets up the grid, since parameters() reads them without a null test. In the book debts
 * window, keys typed into the value box pass through an event filter and can rework the grid
 * already shown.
 */
#include "reports/audit_books_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "bills/individual_ledger_screen.h"
#include "common/codes.h"
#include "common/context.h"
#include "common/controls.h"
#include "reports/book_common.h"
#include "common/keyfilters.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "receipts/receipt_view.h"

namespace reports {


// The spec decides everything that differs between the period windows. Only anyKeyPicks is kept in
// a member, because eventFilter needs it after construction; the rest is used up here.
template <class R>
PeriodBookScreen<R>::PeriodBookScreen(const QString& caption, const PeriodBookSpec& spec)
    : common::ReportScreen<R>(caption, functionKeys(spec.functionKeys)), anyKeyPicks_(spec.anyKeyPicks)
{
    TxPeriod = reportTextBox(this, QStringLiteral("TxPeriod"), 3000);
    TxPeriod->setReadOnly(true);
    common::SelectAllOnFocus(TxPeriod);
    // From and To are never shown: only a picked period changes them.
    DtFrom = common::makeDateBox(this, QStringLiteral("DtFrom"), QDate::currentDate());
    DtTo = common::makeDateBox(this, QStringLiteral("DtTo"), QDate::currentDate());
    DtFrom->hide();
    DtTo->hide();
    // The period box works on the three widgets made above, so they must exist before their
    // pointers are copied in.
    billing::BilledPeriodSpec period;
    period.box = TxPeriod;
    period.from = DtFrom;
    period.to = DtTo;
    period.products = spec.products;
    period.fromRule = spec.fromRule;
    period.noPick = spec.noPick;
    // A callback rather than a connection: db() is asked for when the period box needs it, not
    // while the window is being built.
    period.connection = [this] { return this->db(); };
    Period = new billing::BilledPeriodBox(std::move(period), this);
    auto* row = new QHBoxLayout;
    row->addLayout(common::labelledRow(this, QStringLiteral("Billing Period"), TxPeriod));
    row->addStretch(1);
    this->inputBar()->addLayout(row, 1);
    if (spec.enterShows) this->declareEnter({{TxPeriod, this->CmShow}});
    // Without this installation the template's eventFilter never sees the keys of the period box.
    if (anyKeyPicks_) TxPeriod->installEventFilter(this);
}

// The agent code stays empty, as no period window has an agent box. Until a period is picked, both
// dates hold the day the window was built.
template <class R>
typename R::Params PeriodBookScreen<R>::parameters() const
{
    return {common::ReportFrame::scope(), DtFrom->date(), DtTo->date(), {}};
}

template <class R>
bool PeriodBookScreen<R>::eventFilter(QObject* watched, QEvent* event)
{
    // Any key in the period box opens the list of periods.
    if (anyKeyPicks_ && watched == TxPeriod && event->type() == QEvent::KeyPress) {
        // The key is consumed, so it neither reaches the read-only box nor moves the focus: Tab
        // and Enter open the list too.
        plat::guarded([this] { Period->openPicker(); });
        return true;
    }
    return common::ReportScreen<R>::eventFilter(watched, event);
}

// The template's members are defined in this source file, not in the header, so each report used
// with it is instantiated here. A window over a further report, built in another source file,
// would not link without its own line.
template class PeriodBookScreen<CashBookReport>;
template class PeriodBookScreen<SalesDayBookReport>;
template class PeriodBookScreen<WeeklySalesDayBookReport>;
template class PeriodBookScreen<TrialBalanceReport>;

// ---- cash book

frmrptCashBook::frmrptCashBook() : PeriodBookScreen(QStringLiteral("Cash Book"), {.enterShows = true})
{
    setObjectName(QStringLiteral("frmrptCashBook"));
    setDrillDown([this](int row, int col) { FBook_DblClick(row, col); });
    SetupReportGrid();
    mdlSotrava::SetFixedFrame(this);
}

// The column is ignored: a double-click anywhere in a receipt's row opens it.
void frmrptCashBook::FBook_DblClick(int row, int)
{
    // Each receipt row keeps its receipt's own number, product and scheme.
    const QString recNo = cell(row, CashBookReport::ReceiptNo);
    if (recNo.isEmpty()) return;
    receipts::OpenReceiptView(recNo, cell(row, CashBookReport::Product), cell(row, CashBookReport::Scheme));
}

// ---- sales day books

frmrptSalesDayBook::frmrptSalesDayBook() : PeriodBookScreen(QStringLiteral("Sales Day Book"), {})
{
    // The empty spec takes every default: function keys bound, Enter not led to Show, and the list
    // not opened by any key.
    setObjectName(QStringLiteral("frmrptSalesDayBook"));
    SetupReportGrid();
}

frmSalesDayBookOther::frmSalesDayBookOther()
    : PeriodBookScreen(QStringLiteral("Weekly Sales Day Book"), {.functionKeys = false, .anyKeyPicks = true})
{
    setObjectName(QStringLiteral("frmSalesDayBookOther"));
    SetupReportGrid();
    mdlSotrava::SetFixedFrame(this);
}

// ---- trial balance

namespace {

/// The trial balance's From after a pick: by the two papers' rules, else left as it is.
billing::PeriodFrom trialBalanceFrom(const QString& product)
{
    if (product == codes::kVesper) return billing::PeriodFrom::SixDaysBefore;
    if (product == codes::kDaily) return billing::PeriodFrom::FirstOfMonth;
    return billing::PeriodFrom::Unchanged;
}

} // namespace

// The From rule is worked out once, from the product current when the window is built; a later
// change of product does not alter it in an open window. The designated initialisers must keep the
// member order of PeriodBookSpec.
frmrptTrialBalance::frmrptTrialBalance()
    : PeriodBookScreen(QStringLiteral("Trial Balance"),
                       {.products = billing::PeriodProducts::CurrentProduct,
                        .fromRule = trialBalanceFrom(mdlSotrava::ctx().CurrentProductCode),
                        .noPick = billing::NoPeriodPicked::EmptyToToday})
{
    setObjectName(QStringLiteral("frmrptTrialBalance"));
    setDrillDown([this](int row, int col) { FBook_DblClick(row, col); });
    SetupReportGrid();
}

void frmrptTrialBalance::FBook_DblClick(int row, int)
{
    // The dates are those in the hidden boxes at the moment of the double-click, so a period
    // picked after the last Show already counts for the ledger.
    bills::OpenLedgerFor(cell(row, BalanceListReport::Code), cell(row, BalanceListReport::Name), DtFrom->date(), DtTo->date());
}

// ---- opening-balance test

frmrptOpBalTest::frmrptOpBalTest() : ReportScreen(QStringLiteral("Opening Balance"))
{
    setObjectName(QStringLiteral("frmrptOpBalTest"));
    DtFrom = common::makeDateBox(this, QStringLiteral("DtFrom"), QDate::currentDate());
    DtTo = common::makeDateBox(this, QStringLiteral("DtTo"), QDate::currentDate());
    TxAgentCode = reportTextBox(this, QStringLiteral("TxAgentCode"), 1200);
    TxAgentName = reportTextBox(this, QStringLiteral("TxAgentName"), 4000);
    TxAgentName->setReadOnly(true);
    // The picker's query is built inside a lambda, so each call takes the text, product and unit
    // of that moment. The bound values follow the question marks: product, unit, prefix. The
    // column entries follow the select list, with the serial number at width 0.
    common::CodeBoxSpec agent;
    agent.box = TxAgentCode;
    agent.name = TxAgentName;
    // The product's active agents of the unit whose code begins with the text typed,
    // whatever their scheme.
    agent.picker = {[this] {
                        const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
                        return ::PickerQuery{
                            QStringLiteral("SELECT d.agent_code, m.agent_name, d.agent_serialno FROM circ_agentmaster m "
                                           "JOIN circ_agentdetails d ON d.agent_serialno = m.agent_serialno "
                                           "AND d.agent_product_code = ? WHERE d.unit_code = ? AND d.agent_disabled = 0 "
                                           "AND d.agent_code LIKE ? ORDER BY d.agent_code"),
                            {c.CurrentProductCode, c.CurrentUnitCode,
                             plat::likePrefix(TxAgentCode->text().trimmed())}};
                    },
                    3,
                    QStringLiteral("Agents"),
                    5000,
                    {{1000, QStringLiteral("Agent Code")}, {4000, QStringLiteral("Agent Name")},
                     {0, QStringLiteral("Agent Serialno")}}};
    Agent = addCodeBox(std::move(agent));
    auto* row = new QHBoxLayout;
    row->addLayout(common::labelledRow(this, QStringLiteral("From"), DtFrom));
    row->addLayout(common::labelledRow(this, QStringLiteral("To"), DtTo));
    row->addLayout(common::labelledRow(this, QStringLiteral("Agent"), TxAgentCode));
    row->addWidget(TxAgentName, 1);
    inputBar()->addLayout(row, 1);
    mapField(QStringLiteral("to"), DtTo);
    // Enter walks From, To, agent, Show.
    declareEnter({{DtFrom, DtTo}, {DtTo, TxAgentCode}, {TxAgentCode, CmShow}});
    setDrillDown([this](int r, int c) { FBook_DblClick(r, c); });
    SetupReportGrid();
}

// The agent code is taken as typed, picked from the list or not; a box of blanks trims to "" and
// so means all agents.
frmrptOpBalTest::Params frmrptOpBalTest::parameters() const
{
    return {scope(), DtFrom->date(), DtTo->date(), TxAgentCode->text().trimmed()};
}

void frmrptOpBalTest::FBook_DblClick(int row, int)
{
    bills::OpenLedgerFor(cell(row, BalanceListReport::Code), cell(row, BalanceListReport::Name), DtFrom->date(), DtTo->date());
}

// ---- book debts

frmrptBankDebts::frmrptBankDebts() : ReportScreen(QStringLiteral("Bank Debts"))
{
    setObjectName(QStringLiteral("frmrptBankDebts"));
    DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), QDate(2001, 7, 1));
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), QDate::currentDate());
    CbOperator = new QComboBox(this);
    CbOperator->setObjectName(QStringLiteral("CbOperator"));
    CbOperator->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("X"), QStringLiteral("/")});
    // No operator is chosen at first, so currentText() is empty and the formula changes nothing
    // until the user picks one.
    CbOperator->setCurrentIndex(-1);
    TxValue = reportTextBox(this, QStringLiteral("TxValue"), 900);
    // The limit counts the decimal point: 99.99 fits, 100.25 does not.
    TxValue->setMaxLength(5);
    TxValue->installEventFilter(this);
    auto* row = new QHBoxLayout;
    row->addLayout(common::labelledRow(this, QStringLiteral("From"), DTFrom));
    row->addLayout(common::labelledRow(this, QStringLiteral("To"), DTTo));
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Formula"), this));
    row->addWidget(CbOperator);
    row->addWidget(TxValue);
    inputBar()->addLayout(row, 1);
    declareEnter({{DTFrom, CmShow}});
    SetupReportGrid();
    mdlSotrava::SetFixedFrame(this);  // not narrowed to 10950 twips: its balance columns stay in sight
}

frmrptBankDebts::Params frmrptBankDebts::parameters() const { return {scope(), DTFrom->date(), DTTo->date(), {}}; }

// The grid's active cell picks the column to rework. With it outside the receipts and bills
// columns, the key is left unchanged and no filter applies.
void frmrptBankDebts::TxValue_KeyPress(int& key)
{
    const int column = FBook->activeCol();
    if (column != BookDebtsReport::Receipts && column != BookDebtsReport::Bills) return;
    // Enter is ignored while the report is still filling the sheet. With "X" and 1.5 in the
    // receipts column, each agent's receipts are multiplied by 1.5. Once an operator is chosen, an
    // empty box reads as 0 and puts the stored figures back.
    if (key == 13 && !isBuilding())
        ApplyBookDebtsFormula(sheet(), column, CbOperator->currentText(), LeadingNumber(TxValue->text()), TotalRow());
    mdlSotrava::AmountKeyFilter(key);
}

bool frmrptBankDebts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxValue && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Keys that carry no text, such as the arrows, stay at 0 and skip the handler, so the
        // cursor still moves. Both Enter keys become 13.
        int key = 0;
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
            key = 13;
        else if (!ke->text().isEmpty())
            key = ke->text().at(0).unicode();
        if (key != 0) {
            plat::guarded([&] { TxValue_KeyPress(key); });
            // The handler receives the key by reference. As only nonzero keys get here, a 0 now
            // can only mean that it was dropped; any other key goes on to the base class.
            if (key == 0) return true;  // dropped
        }
    }
    return ReportScreen::eventFilter(watched, event);
}

} // namespace reports
