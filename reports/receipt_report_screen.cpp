/*
 * Builds four report screens from one templated base: a spec of flags decides which input widgets
 * are created, and an input left out stays a null pointer. When parameters are asked for, read()
 * turns the widgets into a ReceiptReportParams, testing the optional ones for null. The base
 * constructor builds and wires the inputs, then each concrete constructor calls finishOpening() to
 * lay out the grid and fill the unit box. A double-click reaches the concrete screen through the
 * virtual FBook_DblClick, which picks the view to open from the cells of the clicked row.
 */
#include "reports/receipt_report_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "agents/agent_picker.h"
#include "cheques/pdc_view.h"
#include "common/code_box.h"
#include "common/codes.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/unit_box.h"
#include "platform/db.h"
#include "platform/ui.h"
#include "receipts/pay_types.h"
#include "receipts/receipt_view.h"
#include "reports/book_common.h"

namespace reports {

// Gathers the inputs without checking them. A field whose widget was not built keeps the default
// of ReceiptReportParams, except the unit, which falls back to the scope.
ReceiptReportParams ReceiptScreenInputs::read(const common::ReportScope& scope) const
{
    ReceiptReportParams p;
    p.scope = scope;
    p.from = DTFrom->date();
    p.to = DTTo->date();
    // An existing box wins even when it is empty: after Delete has emptied it, the empty code goes
    // to the report and not the scope's unit.
    p.unitCode = TxUnitCode ? TxUnitCode->text() : scope.unitCode;
    p.unitName = TxUnitName ? TxUnitName->text() : scope.unitName;
    if (TxAgentCode) p.agentCode = TxAgentCode->text();
    // With nothing chosen currentIndex() is -1, so -1 is passed as the pay mode; the first entry
    // gives 0, the second 1.
    if (CbMode) p.payMode = CbMode->currentIndex();
    // A missing tick reads as false. A disabled one still counts, so the calendar screen sends
    // sales as true.
    p.sales = ChSales && ChSales->isChecked();
    p.security = ChSecurity && ChSecurity->isChecked();
    if (TxHead) p.head = TxHead->text();
    return p;
}

// The text is trimmed here, while read() passes it as it stands. An emptied unit box yields an
// empty unit; the current unit is used where the screen has no such box.
QString ReceiptScreenInputs::agentUnit() const
{
    return TxUnitCode ? TxUnitCode->text().trimmed() : mdlSotrava::ctx().CurrentUnitCode;
}

namespace {
/// The frame's ways, the overwrite question titled with the application's title.
common::ReportFrameOptions receiptScreenOptions()
{
    common::ReportFrameOptions o;
    o.overwriteTitle = QString();
    return o;
}
} // namespace

// The unit box is still empty when this constructor ends, so a concrete screen has to call
// finishOpening() afterwards. Codes and names go into the first row, dates and filters into the
// second.
template <class R>
ReceiptReportScreen<R>::ReceiptReportScreen(const QString& caption, const QString& name, const ReceiptScreenSpec& spec)
    : common::ReportScreen<R>(caption, receiptScreenOptions())
{
    this->setObjectName(name);
    // ReportScreen<R> depends on the template parameter, so its members are found through this->.
    // Those of ReceiptScreenInputs do not depend on R and can be named directly.
    QWidget* self = this;
    DTFrom = common::makeDateBox(self, QStringLiteral("DTFrom"), QDate::currentDate());
    DTTo = common::makeDateBox(self, QStringLiteral("DTTo"), QDate::currentDate());
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;

    if (spec.unit) {
        TxUnitCode = reportTextBox(self, QStringLiteral("TxUnitCode"), 1000);
        TxUnitCode->setReadOnly(true);  // changed only by its picker, emptied by Delete
        TxUnitName = reportTextBox(self, QStringLiteral("TxUnitName"), 2500);
        common::SelectAllOnFocus(TxUnitCode);
        common::CodeBoxSpec unit = common::UserUnitBox(TxUnitCode, TxUnitName);
        // A read-only QLineEdit ignores the Delete key, so emptying the box has to be asked for
        // here.
        unit.deleteClears = true;
        unit.connection = [this] { return this->db(); };
        Unit = this->addCodeBox(std::move(unit));
        first->addLayout(common::labelledRow(self, QStringLiteral("Unit"), TxUnitCode));
        first->addWidget(TxUnitName, 1);
        this->mapField(QStringLiteral("unit"), TxUnitCode);
    }
    if (spec.agent) {
        TxAgentCode = reportTextBox(self, QStringLiteral("TxAgentCode"), 1000);
        TxAgentName = reportTextBox(self, QStringLiteral("TxAgentName"), 2500);
        common::SelectAllOnFocus(TxAgentCode);
        common::SelectAllOnFocus(TxAgentName);
        common::CodeBoxSpec agent;
        agent.box = TxAgentCode;
        agent.name = TxAgentName;
        // The query is put together when the picker calls this, so the typed code, the unit and
        // the scheme are those of that moment and not of construction.
        agent.picker = {[this] {
                            agents::AgentPick pick;
                            pick.unit = [this] { return agentUnit(); };
                            pick.scheme = [] { return mdlSotrava::ctx().CurrentSchemeCode; };
                            pick.schemeRequired = true;
                            return agents::AgentPickerQuery(TxAgentCode->text(), pick);
                        },
                        2,
                        QStringLiteral("Agents"),
                        5000,
                        {{1000, QStringLiteral("Agent Code")}, {4000, QStringLiteral("Agent Name")}}};
        agent.connection = [this] { return this->db(); };
        Agent = this->addCodeBox(std::move(agent));
        first->addLayout(common::labelledRow(self, QStringLiteral("Code"), TxAgentCode));
        first->addWidget(TxAgentName, 1);
    }
    if (spec.head) {
        TxHead = reportTextBox(self, QStringLiteral("TxHead"), 1000);
        TxHeadName = reportTextBox(self, QStringLiteral("TxHeadName"), 3000);
        common::CodeBoxSpec head;
        head.box = TxHead;
        // A change of the head keeps the name beside it; a pick sets both.
        head.fills.push_back({TxHeadName, 2, {}, false});
        head.picker = {[this] {
                           // The text typed into the code box is matched against scheme names:
                           // "Daily" finds names that begin with Daily, ordered by code. An empty
                           // box lists all schemes by name. The typed text is bound as a parameter
                           // and never becomes part of the SQL.
                           const QString typed = TxHead->text();
                           if (typed.isEmpty())
                               return ::PickerQuery{QStringLiteral("SELECT scheme_code, scheme_name FROM circ_scheme "
                                                                   "ORDER BY scheme_name"),
                                                    {}};
                           return ::PickerQuery{QStringLiteral("SELECT scheme_code, scheme_name FROM circ_scheme "
                                                               "WHERE scheme_name LIKE ? ORDER BY scheme_code"),
                                                {plat::likePrefix(typed)}};
                       },
                       2,
                       QStringLiteral("Scheme"),
                       5000,
                       {{1000, QStringLiteral("Scheme Code")}, {4000, QStringLiteral("Scheme Name")}}};
        head.connection = [this] { return this->db(); };
        Head = this->addCodeBox(std::move(head));
        first->addLayout(common::labelledRow(self, QStringLiteral("Head"), TxHead));
        first->addWidget(TxHeadName, 1);
    }
    second->addLayout(common::labelledRow(self, QStringLiteral("From Date"), DTFrom));
    second->addLayout(common::labelledRow(self, QStringLiteral("To Date"), DTTo));
    if (spec.mode) {
        // The pay types in their order: a choice's position is its pay type.
        CbMode = common::makeChoiceList(self, QStringLiteral("CbMode"),
                                        {receipts::PayTypeText(codes::kPayCash), receipts::PayTypeText(codes::kPayCheque),
                                         receipts::PayTypeText(codes::kPayDraft)});
        // A filled combo box would otherwise show its first entry, and read() would pass 0, the
        // first pay type, without the user having chosen it.
        CbMode->setCurrentIndex(-1);
        second->addLayout(common::labelledRow(self, QStringLiteral("Mode"), CbMode));
    }
    if (spec.sales) {
        ChSales = common::makeTick(self, QStringLiteral("ChSales"), QStringLiteral("Sales"));
        ChSales->setChecked(true);
        // Disabling leaves the tick set, so where salesEnabled is false the user sees Sales ticked
        // and cannot remove it.
        ChSales->setEnabled(spec.salesEnabled);
        second->addWidget(ChSales);
    }
    if (spec.security) {
        ChSecurity = common::makeTick(self, QStringLiteral("ChSecurity"), QStringLiteral("Security"));
        second->addWidget(ChSecurity);
    }
    second->addStretch(1);
    // A layout that was never added to a parent has no owner, so an empty one is deleted here; the
    // null pointer then keeps it out of the column below.
    if (first->isEmpty()) {
        delete first;
        first = nullptr;
    } else {
        first->addStretch(0);
    }
    auto* lines = new QVBoxLayout;
    if (first) lines->addLayout(first);
    lines->addLayout(second);
    this->inputBar()->addLayout(lines, 1);

    this->mapField(QStringLiteral("to"), DTTo);
    this->declareEnter({{DTFrom, DTTo}, {DTTo, this->CmShow}});
    // The guards keep the null pointers of boxes this screen does not have out of the Enter map.
    if (TxAgentCode) this->declareEnter({{TxAgentCode, DTFrom}});
    if (TxHead) this->declareEnter({{TxHead, DTFrom}});
    if (TxUnitCode) this->declareEnter({{TxUnitCode, this->CmShow}});
    // FBook_DblClick is pure virtual in this class, so it must not run during this constructor.
    // The lambda puts the call off until a double-click, when the concrete screen is complete.
    this->setDrillDown([this](int row, int) { FBook_DblClick(row); });
    this->setFixedSize(plat::twipsToPx(11835), plat::twipsToPx(6705));
}

template <class R>
void ReceiptReportScreen<R>::finishOpening()
{
    // The grid first, then the unit: row 2 stays empty until the first Show.
    this->SetupReportGrid();
    if (TxUnitCode) {
        const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
        TxUnitCode->setText(c.CurrentUnitCode);
        TxUnitName->setText(c.CurrentUnitName);
    }
}

// The member definitions live in this .cpp, so other sources can link against them through these
// instantiations. A screen over a further report type needs a line here too.
template class ReceiptReportScreen<CirculationReceiptReport>;
template class ReceiptReportScreen<PdcReport>;
template class ReceiptReportScreen<CalendarReceiptReport>;
template class ReceiptReportScreen<GeneralReceiptReport>;

namespace {

/// A receipt row's key: its unit, product, scheme and own number ("" on other rows).
struct RowKey {
    QString unit, product, scheme, number;
};

// The column positions are those of ReceiptListReport, and three screens read their rows through
// them, so their reports must keep the keys in the same columns. A row that is not a detail row
// gives four empty strings.
RowKey keyOf(const common::ReportFrame& screen, int row)
{
    using C = ReceiptListReport;
    // Only a detail row speaks for its key: a fill that failed part-way leaves the keys
    // of the rows it had written beside an emptied body.
    if (screen.cell(row, C::Kind) != common::kinds::kDetail) return {};
    return {screen.cell(row, C::KeyUnit), screen.cell(row, C::KeyProduct), screen.cell(row, C::KeyScheme),
            screen.cell(row, C::KeyNumber)};
}

/// A receipt row of the current unit opens its receipt; other rows open nothing.
void openReceipt(const common::ReportFrame& screen, int row)
{
    const RowKey k = keyOf(screen, row);
    // The comparison is with the current unit, not with the unit box: a report on another unit
    // shows its rows, but a double-click on them does nothing.
    if (k.number.isEmpty() || k.unit != mdlSotrava::ctx().CurrentUnitCode) return;
    receipts::OpenReceiptView(k.number, k.product, k.scheme);
}

} // namespace

// Flags not named here keep the defaults of ReceiptScreenSpec, so salesEnabled stays true.
// Designated initializers must follow the order in which the struct declares its fields.
frmrptReceipt::frmrptReceipt()
    : ReceiptReportScreen(QStringLiteral("Receipt Report"), QStringLiteral("frmrptReceipt"),
                          {.mode = true, .sales = true, .security = true, .unit = true, .agent = true})
{
    finishOpening();
}

void frmrptReceipt::FBook_DblClick(int row) { openReceipt(*this, row); }

frmrptPDC::frmrptPDC()
    : ReceiptReportScreen(QStringLiteral("Post Dated Cheque Report"), QStringLiteral("frmrptPDC"), {.agent = true})
{
    finishOpening();
}

void frmrptPDC::FBook_DblClick(int row)
{
    const RowKey k = keyOf(*this, row);
    // The same two conditions as in openReceipt(); here the number alone is enough to open the
    // cheque.
    if (k.number.isEmpty() || k.unit != mdlSotrava::ctx().CurrentUnitCode) return;
    cheques::OpenChequeView(k.number);
}

frmrptCalReceipt::frmrptCalReceipt()
    : ReceiptReportScreen(QStringLiteral("Calender Receipt Report"), QStringLiteral("frmrptCalReceipt"),
                          {.mode = true, .sales = true, .salesEnabled = false, .agent = true})
{
    finishOpening();
}

void frmrptCalReceipt::FBook_DblClick(int row) { openReceipt(*this, row); }

frmrptGenReceipt::frmrptGenReceipt()
    : ReceiptReportScreen(QStringLiteral("General Receipt Report"), QStringLiteral("frmrptGenReceipt"), {.head = true})
{
    finishOpening();
}

// The row kind is asked of the report and the number is read from its visible column, without
// keyOf(). The row's unit is not compared with the current one.
void frmrptGenReceipt::FBook_DblClick(int row)
{
    // A receipt row: its number in column 1.
    if (report.rowKind(sheet(), row) != common::kinds::kDetail) return;
    const QString number = cell(row, GeneralReceiptReport::Number);
    if (!number.isEmpty()) receipts::OpenGeneralReceiptView(number);
}

} // namespace reports
