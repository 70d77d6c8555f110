/*
 * Builds the input bars of four report screens over the control account and its journals, and
 * turns what they hold into the parameters their reports run on. Each constructor makes its boxes,
 * wires pickers, refusal fields and the Enter order, and lays out the grid last, once the boxes
 * that parameters() reads exist. At Show the boxes are copied into a Params value, so the reports
 * never touch a widget. Two screens leave all of this to DateRangeScreen and settle only their
 * captions and frames; the control statement also derives its dates from the picked period and
 * looks up a scheme name before it runs.
 */
#include "reports/control_reports_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/codes.h"
#include "common/context.h"
#include "common/controls.h"
#include "reports/book_common.h"
#include "common/lookups.h"
#include "common/unit_box.h"
#include "platform/ui.h"

namespace reports {


// Both usual month lengths land on the first: 30 April less 29 is 1 April, 31 March less 30 is 1
// March. The caller passes a valid date.
QDate ControlStatementFrom(const QDate& lastDay)
{
    return lastDay.addDays(lastDay.day() == 30 ? -29 : -30);
}

// ---- control statement

frmrptControl::frmrptControl() : ReportScreen(QStringLiteral("Control Statement"), functionKeys(false))
{
    setObjectName(QStringLiteral("frmrptControl"));
    TxPeriod = reportTextBox(this, QStringLiteral("TxPeriod"), 3000);
    // Read-only, so the text comes from a pick and not from typing; the dates beside it stay
    // editable and may afterwards differ from the period shown.
    TxPeriod->setReadOnly(true);
    common::SelectAllOnFocus(TxPeriod);
    DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), QDate::currentDate());
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), QDate::currentDate());
    ChkSplit = common::makeTick(this, QStringLiteral("ChkSplit"), QStringLiteral("Split"));
    billing::BilledPeriodSpec period;
    period.box = TxPeriod;
    period.from = DTFrom;
    period.to = DTTo;
    period.products = billing::PeriodProducts::CurrentProduct;
    period.fromRule = billing::PeriodFrom::Unchanged;
    period.noPick = billing::NoPeriodPicked::EmptyKeepDates;
    // The clock is looked up at each call, so one set after construction still counts; without one
    // the system date is used.
    period.today = [this] { return clock ? clock() : QDate::currentDate(); };
    // periodTaken() writes From and To itself, which is why the rules above leave the dates alone.
    period.onTaken = [this] { periodTaken(); };
    period.connection = [this] { return db(); };
    Period = new billing::BilledPeriodBox(std::move(period), this);
    // A refusal raised on "period" is led back to this box by the name given here.
    mapField(QStringLiteral("period"), TxPeriod);
    auto* row = new QHBoxLayout;
    row->addLayout(common::labelledRow(this, QStringLiteral("Billing Period"), TxPeriod));
    row->addLayout(common::labelledRow(this, QStringLiteral("From"), DTFrom));
    row->addLayout(common::labelledRow(this, QStringLiteral("To"), DTTo));
    row->addWidget(ChkSplit);
    row->addStretch(1);
    // Under the boxes: what a Split statement leaves on no line.
    LbStatus = new QLabel(this);
    LbStatus->setObjectName(QStringLiteral("LbStatus"));
    LbStatus->setWordWrap(true);
    LbStatus->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    auto* lines = new QVBoxLayout;
    lines->addLayout(row);
    lines->addWidget(LbStatus);
    inputBar()->addLayout(lines, 1);
    declareEnter({{DTFrom, CmShow}});
    SetupReportGrid();
    mdlSotrava::SetFixedFrame(this);
}

// Runs after each pick, also one that left the period empty. It reads the product at that moment,
// since Vesper periods are weeks and the others months.
void frmrptControl::periodTaken()
{
    const QDate today = clock ? clock() : QDate::currentDate();
    const bool vesper = mdlSotrava::ctx().CurrentProductCode == codes::kVesper;
    const QDate last = Period->lastDay();
    if (!Period->period().isEmpty() && last.isValid()) {
        // Seven days counting both ends for Vesper: a week ending on the 14th starts on the 8th.
        DTFrom->setDate(vesper ? last.addDays(-6) : ControlStatementFrom(last));
        DTTo->setDate(last);
    } else if (vesper) {
        // With no period taken only one date moves: To becomes today for Vesper and From stays as
        // it was.
        DTTo->setDate(today);
    } else {
        // For the other products it is From that moves, to thirty days before today, and To that
        // stays.
        DTFrom->setDate(today.addDays(-30));
    }
}

void frmrptControl::CmShow_Click()
{
    // A Show pressed while a statement is still being built leaves the message standing.
    if (!isBuilding()) LbStatus->clear();
    // The Vesper statement's sales line bears the current scheme combination's name.
    schemeName_.clear();
    // The lookup may put up a message, so it is made only where its name is used: not for other
    // products, not during a build, and not for an empty period, which the report refuses anyway.
    if (mdlSotrava::ctx().CurrentProductCode == codes::kVesper && !isBuilding() &&
        !TxPeriod->text().trimmed().isEmpty()) {
        const mdlSotrava::LookupResult r = mdlSotrava::GetSchemeCombination(mdlSotrava::ctx().CurrentSchemeCode);
        mdlSotrava::ShowIfMissing(r);
        schemeName_ = r.value;
    }
    // Comes last because the base class collects parameters(), which carries the scheme name set
    // above.
    ReportScreen::CmShow_Click();
}

frmrptControl::Params frmrptControl::parameters() const
{
    Params p;
    p.scope = scope();
    // Passed as shown, untrimmed, since it is also meant for the title.
    p.period = TxPeriod->text();
    p.from = DTFrom->date();
    p.to = DTTo->date();
    p.split = ChkSplit->isChecked();
    p.schemeName = schemeName_;
    return p;
}

// ---- the screens over From and To

frmrptControlBreakup::frmrptControlBreakup()
    : DateRangeScreen(QStringLiteral("Control BreakUp"), QStringLiteral("frmrptControlBreakup"))
{
    mdlSotrava::SetFixedFrame(this);  // 7515 x 6705 twips would show two of its columns
}

frmrptJournalEntryStatement::frmrptJournalEntryStatement()
    : DateRangeScreen(QStringLiteral("Journal Entry Statement"), QStringLiteral("frmrptJournalEntryStatement"))
{
    // At 15 twips to the pixel this is 789 by 447.
    mdlSotrava::SetFixedFrame(this, {plat::twipsToPx(11835), plat::twipsToPx(6705)});
}

// ---- journal entry register

frmrptJournalEntry::frmrptJournalEntry() : ReportScreen(QStringLiteral("Journal Entry Report"), functionKeys(false))
{
    setObjectName(QStringLiteral("frmrptJournalEntry"));
    TxAgentCode = reportTextBox(this, QStringLiteral("TxAgentCode"), 1200);
    TxAgentName = reportTextBox(this, QStringLiteral("TxAgentName"), 3000);
    TxJournalCode = reportTextBox(this, QStringLiteral("TxJournalCode"), 1200);
    TxJournalName = reportTextBox(this, QStringLiteral("TxJournalName"), 3000);
    TxUnitCode = reportTextBox(this, QStringLiteral("TxUnitCode"), 900);
    TxUnitCode->setReadOnly(true);
    TxUnitName = reportTextBox(this, QStringLiteral("TxUnitName"), 2500);
    DtFrom = common::makeDateBox(this, QStringLiteral("DtFrom"), QDate::currentDate());
    DtTo = common::makeDateBox(this, QStringLiteral("DtTo"), QDate::currentDate());
    for (QLineEdit* box : {TxAgentCode, TxAgentName, TxJournalName, TxUnitCode}) common::SelectAllOnFocus(box);

    common::CodeBoxSpec unit = common::UserUnitBox(TxUnitCode, TxUnitName);
    // Asked for at each use instead of being held from construction.
    unit.connection = [this] { return db(); };
    Unit = addCodeBox(std::move(unit));
    common::CodeBoxSpec head;
    head.box = TxJournalCode;
    head.name = TxJournalName;
    // The statement is put together at each call, so the code typed so far narrows the list to
    // heads beginning with it; an empty box lists them all.
    head.picker = {[this] {
                       return ::PickerQuery{QStringLiteral("SELECT ac_code, ac_name FROM accountheads WHERE ac_code LIKE ? "
                                                           "ORDER BY ac_code"),
                                            {plat::likePrefix(TxJournalCode->text().trimmed())}};
                   },
                   2,
                   QStringLiteral("Agents"),
                   5000,
                   {{1000, QStringLiteral("Agent Code")}, {4000, QStringLiteral("Agent Name")}}};
    Head = addCodeBox(std::move(head));
    common::CodeBoxSpec agent;
    agent.box = TxAgentCode;
    agent.name = TxAgentName;
    // Product, scheme and unit are read at each call too, so the list follows a change of unit.
    // The values must keep the order of the question marks: product, scheme, unit, code prefix.
    agent.picker = {[this] {
                        const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
                        return ::PickerQuery{
                            QStringLiteral("SELECT d.agent_code, m.agent_name FROM circ_agentdetails d "
                                           "JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
                                           "WHERE d.agent_product_code = ? AND d.agent_scheme_code = ? AND d.unit_code = ? "
                                           "AND d.agent_code LIKE ? ORDER BY d.agent_code"),
                            {c.CurrentProductCode, c.CurrentSchemeCode, TxUnitCode->text().trimmed(),
                             plat::likePrefix(TxAgentCode->text().trimmed())}};
                    },
                    2,
                    QStringLiteral("Agents"),
                    5000,
                    {{1000, QStringLiteral("Agent Code")}, {4000, QStringLiteral("Agent Name")}}};
    Agent = addCodeBox(std::move(agent));

    auto* lines = new QVBoxLayout;
    auto* first = new QHBoxLayout;
    first->addLayout(common::labelledRow(this, QStringLiteral("Code"), TxAgentCode));
    first->addWidget(TxAgentName, 1);
    first->addLayout(common::labelledRow(this, QStringLiteral("Unit"), TxUnitCode));
    first->addWidget(TxUnitName, 1);
    first->addLayout(common::labelledRow(this, QStringLiteral("From Date"), DtFrom));
    auto* second = new QHBoxLayout;
    second->addLayout(common::labelledRow(this, QStringLiteral("Head"), TxJournalCode));
    second->addWidget(TxJournalName, 1);
    second->addStretch(1);
    second->addLayout(common::labelledRow(this, QStringLiteral("To Date"), DtTo));
    lines->addLayout(first);
    lines->addLayout(second);
    inputBar()->addLayout(lines, 1);
    mapField(QStringLiteral("to"), DtTo);
    mapField(QStringLiteral("unit"), TxUnitCode);
    // Enter passes over the unit and head boxes: agent, From, To, then Show.
    declareEnter({{TxAgentCode, DtFrom}, {DtFrom, DtTo}, {DtTo, CmShow}});
    // The grid is laid out before the unit boxes take the current unit: row 2 stays
    // empty until the first Show.
    SetupReportGrid();
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    TxUnitCode->setText(c.CurrentUnitCode);
    TxUnitName->setText(c.CurrentUnitName);
}

// Codes are trimmed because they are compared in the query, and an empty head or agent code means
// no narrowing. The head's and agent's names are for the screen alone and are not handed on; the
// unit's name goes along for the sheet's second row.
frmrptJournalEntry::Params frmrptJournalEntry::parameters() const
{
    Params p;
    p.scope = scope();
    p.from = DtFrom->date();
    p.to = DtTo->date();
    p.unitCode = TxUnitCode->text().trimmed();
    p.unitName = TxUnitName->text();
    p.journalCode = TxJournalCode->text().trimmed();
    p.agentCode = TxAgentCode->text().trimmed();
    return p;
}

} // namespace reports
