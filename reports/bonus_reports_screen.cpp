/*
 * Builds the input bars of the two bonus reports and turns what the user chose into each report's
 * Params. Each constructor creates its boxes first, then ties code boxes, field names and Enter
 * steps to them, sets up the grid and fills in the opening texts last. Show goes through the
 * overrides here, which guard against a second run and then leave the build to ReportScreen. The
 * reports get their input from parameters() alone, so a new box has no effect on a report until it
 * is read there.
 */
#include "reports/bonus_reports_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>

#include "agents/agent_picker.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/keyfilters.h"
#include "common/rights.h"
#include "common/unit_box.h"
#include "platform/busy.h"
#include "platform/messages.h"
#include "reports/book_common.h"

namespace reports {

namespace {

/// The locked unit box's keys: Ctrl+Delete empties the unit, and F1 lists the units
/// only while the box is empty (another unit is chosen by Ctrl+Delete, then F1).
class LockedUnitKeys : public QObject {
public:
    // The box is also the QObject parent, so the filter is deleted with it and needs no other
    // owner.
    LockedUnitKeys(QLineEdit* box, common::CodeBox* unit) : QObject(box), box_(box), unit_(unit) {}

protected:
    // Returning true swallows the key before the box handles it, and false lets it travel on. With
    // a unit in the box F1 is therefore stopped here; blanks alone count as empty.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Delete && (ke->modifiers() & Qt::ControlModifier)) {
            unit_->clear();
            return true;
        }
        return ke->key() == Qt::Key_F1 && !box_->text().trimmed().isEmpty();
    }

private:
    QLineEdit* box_;
    common::CodeBox* unit_;
};

} // namespace

// ---- the Onam bonus

frmrptAnnualBonus::frmrptAnnualBonus(const QDate& today) : ReportScreen(QStringLiteral("Onam Bonus"))
{
    setObjectName(QStringLiteral("frmrptAnnualBonus"));
    CbBonusYear = common::makeChoiceList(this, QStringLiteral("CbBonusYear"), {}, false);
    // Each entry carries its starting year as data, so "2025-26" holds 2025 and parameters() never
    // has to parse the shown text.
    for (const onam::BonusYear& y : onam::yearsOffered(today)) CbBonusYear->addItem(y.text(), y.first);
    // yearsOffered() lists the newest year first, so index 0 is the latest ended one.
    CbBonusYear->setCurrentIndex(0);
    TxAgentCode = reportTextBox(this, QStringLiteral("TxAgentCode"), 1200);
    TxAgentName = reportTextBox(this, QStringLiteral("TxAgentName"), 4000);
    TxRound = reportTextBox(this, QStringLiteral("TxRound"), 1200);
    TxRound->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mdlSotrava::InstallDecimalKeyFilter(TxRound);
    for (QLineEdit* box : {TxAgentCode, TxAgentName}) common::SelectAllOnFocus(box);

    agents::AgentPick pick;
    pick.scheme = [] { return mdlSotrava::ctx().CurrentSchemeCode; };
    Agent = addCodeBox(agents::AgentCodeBox(TxAgentCode, TxAgentName, pick));

    auto* row = new QHBoxLayout;
    row->addLayout(common::labelledRow(this, QStringLiteral("Bonus Year"), CbBonusYear));
    row->addLayout(common::labelledRow(this, QStringLiteral("Agent Code"), TxAgentCode));
    row->addWidget(TxAgentName, 1);
    row->addLayout(common::labelledRow(this, QStringLiteral("Round Off"), TxRound));
    inputBar()->addLayout(row, 1);
    // The name must match the one roundOffValue() puts in its ReportRefused when the text is not a
    // number.
    mapField(QStringLiteral("roundOff"), TxRound);
    declareEnter({{CbBonusYear, TxAgentCode}, {TxAgentCode, TxRound}, {TxRound, CmShow}});
    SetupReportGrid();
    // The clearance test is a strict "less than": at 0.00 an agent owing exactly 0.00 is left out,
    // while at 1.00 one owing 0.99 passes.
    TxRound->setText(QStringLiteral("0.00"));
}

void frmrptAnnualBonus::CmShow_Click()
{
    // This comes before the boxes are touched; otherwise a second Show would enable them again on
    // its return while the first was still building.
    if (isBuilding()) return;
    // The boxes stay as they are while the report is built from them.
    const QList<QWidget*> boxes{CbBonusYear, TxAgentCode, TxAgentName, TxRound};
    for (QWidget* box : boxes) box->setEnabled(false);
    // The destructor enables the boxes on every way out, an exception included. It holds a
    // reference, so the list must be declared before it.
    struct Enable {
        const QList<QWidget*>& boxes;
        ~Enable()
        {
            for (QWidget* box : boxes) box->setEnabled(true);
        }
    } enable{boxes};
    ReportScreen::CmShow_Click();
}

frmrptAnnualBonus::Params frmrptAnnualBonus::parameters() const
{
    // The Round Off goes untrimmed because fill() prints it in the title as typed. The agent's
    // name is not passed on.
    return {scope(), TxAgentCode->text().trimmed(), TxRound->text(), onam::BonusYear{CbBonusYear->currentData().toInt()}};
}

void frmrptAnnualBonus::fillMessage(const QString& text)
{
    // The end of the build is told with OK alone, without an icon.
    if (text == kBonusOver) plat::MsgBox(text, plat::Buttons::Ok, plat::Icon::None);
    else ReportScreen::fillMessage(text);
}

// ---- the bonus agents

frmrptBonusAgents::frmrptBonusAgents() : ReportScreen(QStringLiteral("Bonus Agents"))
{
    setObjectName(QStringLiteral("frmrptBonusAgents"));
    TxUnitCode = reportTextBox(this, QStringLiteral("TxUnitCode"), 900);
    TxUnitCode->setReadOnly(true);
    TxUnitName = reportTextBox(this, QStringLiteral("TxUnitName"), 3000);
    TxPeriod = reportTextBox(this, QStringLiteral("TxPeriod"), 3000);
    TxPeriod->setReadOnly(true);
    DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), QDate::currentDate());
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), QDate::currentDate());
    // The hidden boxes hold the actual range: parameters() reads their dates, not the text of
    // TxPeriod.
    DTFrom->hide();
    DTTo->hide();
    for (QLineEdit* box : {TxUnitCode, TxPeriod}) common::SelectAllOnFocus(box);

    common::CodeBoxSpec unit = common::UserUnitBox(TxUnitCode, TxUnitName);
    Unit = addCodeBox(std::move(unit));
    // Qt runs the filter installed last first, so this one has to follow addCodeBox() to see the
    // keys ahead of any filter installed there.
    TxUnitCode->installEventFilter(new LockedUnitKeys(TxUnitCode, Unit));

    billing::BilledPeriodSpec period;
    period.box = TxPeriod;
    period.from = DTFrom;
    period.to = DTTo;
    period.products = billing::PeriodProducts::CurrentProduct;
    period.fromRule = billing::PeriodFrom::ByProduct;
    period.noPick = billing::NoPeriodPicked::KeepAll;
    // The unit is read at each call, so a changed box counts. An empty box falls back to the head
    // office here, although the report itself then covers all the user's units.
    period.unit = [this] {
        const QString u = TxUnitCode->text().trimmed();
        return u.isEmpty() ? mdlSotrava::kHeadOfficeUnit : u;
    };
    period.connection = [this] { return db(); };
    // The spec is moved from here, so every field of it must be set above.
    Period = new billing::BilledPeriodBox(std::move(period), this);

    auto* row = new QHBoxLayout;
    row->addLayout(common::labelledRow(this, QStringLiteral("Unit"), TxUnitCode));
    row->addWidget(TxUnitName, 1);
    row->addLayout(common::labelledRow(this, QStringLiteral("Billing Period"), TxPeriod));
    row->addWidget(DTFrom);
    row->addWidget(DTTo);
    row->addStretch(1);
    inputBar()->addLayout(row, 1);
    // The date boxes are hidden, so the range's field is tied to the period box the user can see.
    mapField(QStringLiteral("to"), TxPeriod);
    mapField(QStringLiteral("unit"), TxUnitCode);
    declareEnter({{TxUnitCode, CmShow}, {TxPeriod, CmShow}, {DTFrom, DTTo}, {DTTo, CmShow}});
    SetupReportGrid();
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    // Read-only stops typing, not setText(), so the login unit can still be put in.
    TxUnitCode->setText(c.CurrentUnitCode);
    TxUnitName->setText(c.CurrentUnitName);
}

void frmrptBonusAgents::CmShow_Click()
{
    // A Show that meets another at work returns at once, and leaves its view alone.
    if (isBuilding() || plat::BusyGuard::isBusy()) return;
    ReportScreen::CmShow_Click();
    // The grand total's amount on the last row is the active cell; the report is read
    // from its top, as every report is.
    FBook->setActiveCell(sheet().lastRow(), BonusAgentsReport::Amount);
}

frmrptBonusAgents::Params frmrptBonusAgents::parameters() const
{
    return {scope(), TxUnitCode->text().trimmed(), DTFrom->date(), DTTo->date()};
}

} // namespace reports
