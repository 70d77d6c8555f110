/*
 * Assembles the request boxes of the first daily collection analysis and ties them to the helpers
 * that fill and limit them. The unit and connection lambdas read their values when called, so the
 * period box works with the unit shown at that moment. Till Date changes from code and from the
 * user arrive through the same signal, and settingTill() tells them apart.
 */
#include "mis/collection/collection_first_daily_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "common/context.h"
#include "common/controls.h"
#include "common/entry_frame.h"
#include "common/keyfilters.h"
#include "common/lookups.h"
#include "common/unit_box.h"
#include "mis/collection/collection_analysis_screen.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace mis {


frmrptDlyCollectionAlanysis::frmrptDlyCollectionAlanysis() : CollectionRequestScreen(QStringLiteral("Collection Analysis Chart"))
{
    setObjectName(QStringLiteral("frmrptDlyCollectionAlanysis"));
    // Has to come before the layout and the ties below, which use the box pointers set here; until
    // then they are null.
    makeRequestBoxes(QDate::currentDate(), {}, false, PeriodEntry::Typed);
    makeActiveTicks();

    QHBoxLayout* second = layUnitAndPeriodLines().second;
    second->addWidget(ChkActive);
    second->addWidget(ChkInactive);
    second->addStretch(1);

    // Row 2 carries the login unit's name from the opening, whatever the unit box holds.
    SetupReportGrid();

    tieUnitAndCategory({common::AgentCategory::Promoter, common::AgentCategory::Inspector,
                        common::AgentCategory::Bureau, common::AgentCategory::Edition});

    billing::BilledPeriodSpec period;
    period.box = TxPeriod;
    period.from = DTFrom;
    period.to = DTTo;
    period.products = billing::PeriodProducts::CurrentProduct;
    period.fromRule = billing::PeriodFrom::ByProduct;
    period.unit = [this] { return TxUnitCode->text(); };
    period.onPicked = [this] {
        // Goes through setTillDate() so that the limit in the dateChanged handler below does not
        // apply to the proposed date.
        setTillDate(FirstCollectionTillAfterPick(DTTo->date()));
    };
    period.connection = [this] { return db(); };
    Period = new billing::BilledPeriodBox(std::move(period), this);
    mapField(QStringLiteral("period"), TxPeriod);

    // A Till Date the user sets stays within the month after the period's month.
    plat::onSignal(DTDate, &QDateEdit::dateChanged, this, [this] {
        // Without this return the correction made below would enter the limit again through its
        // own dateChanged signal.
        if (settingTill()) return;
        const QDate held = LimitTillDate(TxPeriod->text(), DTDate->date());
        if (held != DTDate->date()) setTillDate(held);
    });

    declareEnter({{CbCategory, TxCategoryCode}, {TxCategoryCode, TxPeriod}, {TxPeriod, CmShow}, {DTFrom, CmShow}});
}

frmrptDlyCollectionAlanysis::Params frmrptDlyCollectionAlanysis::parameters() const { return requestParameters(); }

} // namespace mis
