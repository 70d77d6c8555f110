/*
 * Builds the request window of the first collection analysis chart on the shared request screen,
 * with a billed period that is picked and not derived. A pick in the period box fills From and To
 * and then sets the Till Date from To. The Till Date can also be set by hand, and its change
 * handler then holds it within a limit taken from the period text. parameters returns what the
 * base class gathers from the boxes.
 */
#include "mis/first_collection_analysis_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/context.h"
#include "common/controls.h"
#include "common/keyfilters.h"
#include "common/lookups.h"
#include "common/unit_box.h"
#include "mis/collection_analysis_screen.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace mis {


frmrptDlyCollectionAlanysis::frmrptDlyCollectionAlanysis() : CollectionRequestScreen(QStringLiteral("Collection Analysis Chart"))
{
    setObjectName(QStringLiteral("frmrptDlyCollectionAlanysis"));
    makeRequestBoxes(QDate::currentDate());
    makeActiveTicks();

    auto* lines = new QVBoxLayout;
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    lines->addLayout(first);
    lines->addLayout(second);
    inputBar()->addLayout(lines, 1);
    first->addLayout(common::labelledRow(this, QStringLiteral("Unit"), TxUnitCode));
    first->addWidget(TxUnitName);
    first->addLayout(common::labelledRow(this, QStringLiteral("Category"), CbCategory));
    first->addWidget(TxCategoryCode);
    first->addWidget(TxCategoryName);
    first->addStretch(1);
    second->addLayout(common::labelledRow(this, QStringLiteral("Billing Period"), TxPeriod));
    second->addWidget(DTFrom);
    second->addWidget(DTTo);
    second->addLayout(common::labelledRow(this, QStringLiteral("Till Date"), DTDate));
    second->addWidget(ChkActive);
    second->addWidget(ChkInactive);
    second->addStretch(1);

    // The layout stands before the unit boxes are filled: row 2 stays empty until a Show.
    SetupReportGrid();

    tieUnitAndCategory({common::AgentCategory::Promoter, common::AgentCategory::Inspector,
                        common::AgentCategory::Bureau, common::AgentCategory::Edition});

    billing::BilledPeriodSpec period;
    period.box = TxPeriod;
    period.from = DTFrom;
    period.to = DTTo;
    period.products = billing::PeriodProducts::CurrentProduct;
    period.fromRule = billing::PeriodFrom::ByProduct;
    // Asked at the time of use, so the periods follow the unit box when its unit changes.
    period.unit = [this] { return TxUnitCode->text(); };
    // The new Till Date is worked out from To, so To must already hold the picked period when this
    // runs.
    period.onPicked = [this] { setTillDate(FirstCollectionTillAfterPick(DTTo->date())); };
    period.connection = [this] { return db(); };
    Period = new billing::BilledPeriodBox(std::move(period), this);
    mapField(QStringLiteral("period"), TxPeriod);

    // A Till Date the user sets stays within the month after the period's month.
    plat::onSignal(DTDate, &QDateEdit::dateChanged, this, [this] {
        // Dates set from code raise the same signal; they pass here, so the limit neither alters
        // the date a pick has just set nor handles its own correction a second time.
        if (settingTill()) return;
        const QDate held = LimitTillDate(TxPeriod->text(), DTDate->date());
        // Written back only when the limit changed the date, which leaves a permitted date as the
        // user set it.
        if (held != DTDate->date()) setTillDate(held);
    });

    declareEnter({{CbCategory, TxCategoryCode}, {TxCategoryCode, TxPeriod}, {TxPeriod, CmShow}, {DTFrom, CmShow}});
}

frmrptDlyCollectionAlanysis::Params frmrptDlyCollectionAlanysis::parameters() const { return requestParameters(); }

} // namespace mis
