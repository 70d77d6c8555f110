/*
 * Builds the request window of the collection target report on the shared request screen and keeps
 * the billing month tied to the Till Date. The constructor makes the boxes, places them in two
 * lines, lays the sheet, ties unit and category, and only then derives the month. From there each
 * change of the Till Date runs setPeriod, which fills the hidden From and To and the period text,
 * and parameters returns what the base class gathers.
 */
#include "mis/collection/collection_target_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/context.h"
#include "common/controls.h"
#include "common/keyfilters.h"
#include "common/lookups.h"
#include "common/unit_box.h"
#include "mis/collection/collection_analysis_screen.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace mis {


frmrptDlyCollectionTarget::frmrptDlyCollectionTarget() : CollectionRequestScreen(QStringLiteral("Collection Target"))
{
    setObjectName(QStringLiteral("frmrptDlyCollectionTarget"));
    makeRequestBoxes(QDate::currentDate(), {975, 2415, 975, 2415}, true);
    DTFrom->setVisible(false);
    DTTo->setVisible(false);
    makeActiveTicks();

    auto* lines = new QVBoxLayout;
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    lines->addLayout(first);
    lines->addLayout(second);
    inputBar()->addLayout(lines, 1);
    first->addLayout(common::labelledRow(this, QStringLiteral("Category"), CbCategory));
    first->addWidget(TxCategoryCode);
    first->addWidget(TxCategoryName);
    first->addLayout(common::labelledRow(this, QStringLiteral("Billing Period"), TxPeriod));
    first->addWidget(ChkActive);
    first->addStretch(1);
    second->addLayout(common::labelledRow(this, QStringLiteral("Unit"), TxUnitCode));
    second->addWidget(TxUnitName);
    second->addLayout(common::labelledRow(this, QStringLiteral("Till Date"), DTDate));
    second->addWidget(ChkInactive);
    second->addStretch(1);

    // The layout runs with From still today: the month headings follow it until a Show.
    SetupReportGrid();

    tieUnitAndCategory({common::AgentCategory::Promoter, common::AgentCategory::Inspector,
                        common::AgentCategory::Edition});

    // Called once by hand, since the signal is connected only afterwards and reports changes
    // alone; without it the period box would not match the Till Date the window opens with.
    setPeriod();
    plat::onSignal(DTDate, &QDateEdit::dateChanged, this, [this] { setPeriod(); });

    declareEnter({{CbCategory, TxCategoryCode}, {TxCategoryCode, TxPeriod}, {TxPeriod, CmShow}});
    CbCategory->setFocus();
    mdlSotrava::SetFixedFrame(this, {plat::twipsToPx(11835), plat::twipsToPx(6885)});
}

void frmrptDlyCollectionTarget::setPeriod()
{
    // A Till Date of 15 March 2024 gives 1 to 29 February 2024.
    const auto [from, to] = TargetPeriod(DTDate->date());
    DTTo->setDate(to);
    DTFrom->setDate(from);
    TxPeriod->setText(TargetPeriodText(from, to));
}

frmrptDlyCollectionTarget::Params frmrptDlyCollectionTarget::parameters() const { return requestParameters(); }

} // namespace mis
