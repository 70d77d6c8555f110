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


frmrptDlyCollectionAlanysis::frmrptDlyCollectionAlanysis() : ReportScreen(QStringLiteral("Collection Analysis Chart"))
{
    setObjectName(QStringLiteral("frmrptDlyCollectionAlanysis"));
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    const QDate now = QDate::currentDate();

    TxUnitCode = CollectionTextBox(this, QStringLiteral("TxUnitCode"), 900, true);  // from the list, the login or Delete only
    TxUnitName = CollectionTextBox(this, QStringLiteral("TxUnitName"), 2600, true);
    CbCategory = common::makeChoiceList(this, QStringLiteral("CbCategory"), {});
    TxCategoryCode = CollectionTextBox(this, QStringLiteral("TxCategoryCode"), 1000, false);
    TxCategoryName = CollectionTextBox(this, QStringLiteral("TxCategoryName"), 2600, true);
    TxPeriod = CollectionTextBox(this, QStringLiteral("TxPeriod"), 3000, true);
    TxPeriod->setMinimumWidth(plat::twipsToPx(3000));
    DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), now);
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), now);
    DTDate = common::makeDateBox(this, QStringLiteral("DTDate"), DTTo->date());
    ChkActive = common::makeTick(this, QStringLiteral("ChkActive"), QStringLiteral("Active"));
    ChkInactive = common::makeTick(this, QStringLiteral("ChkInactive"), QStringLiteral("Inactive"));
    for (QLineEdit* box : {TxUnitCode, TxCategoryCode, TxPeriod}) common::SelectAllOnFocus(box);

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

    Unit = addCodeBox(common::UserUnitBox(TxUnitCode, TxUnitName));
    TxUnitCode->setText(c.CurrentUnitCode);
    TxUnitName->setText(mdlSotrava::ShowIfMissing(mdlSotrava::GetUnitName(c.CurrentUnitCode)));

    common::CategoryBoxSpec category;
    category.list = CbCategory;
    category.code = TxCategoryCode;
    category.name = TxCategoryName;
    category.categories = {common::AgentCategory::Promoter, common::AgentCategory::Inspector,
                           common::AgentCategory::Bureau, common::AgentCategory::Edition};
    category.unit = [this] { return TxUnitCode->text(); };
    category.connection = [this] { return db(); };
    Category = new common::CategoryBox(std::move(category), this);

    billing::BilledPeriodSpec period;
    period.box = TxPeriod;
    period.from = DTFrom;
    period.to = DTTo;
    period.products = billing::PeriodProducts::CurrentProduct;
    period.fromRule = billing::PeriodFrom::ByProduct;
    period.unit = [this] { return TxUnitCode->text(); };
    period.onPicked = [this] { setTillDate(FirstCollectionTillAfterPick(DTTo->date())); };
    period.connection = [this] { return db(); };
    Period = new billing::BilledPeriodBox(std::move(period), this);
    mapField(QStringLiteral("period"), TxPeriod);

    // A Till Date the user sets stays within the month after the period's month.
    plat::onSignal(DTDate, &QDateEdit::dateChanged, this, [this] {
        if (settingTill_) return;
        const QDate held = LimitTillDate(TxPeriod->text(), DTDate->date());
        if (held != DTDate->date()) setTillDate(held);
    });
    plat::onSignal(ChkActive, &QCheckBox::toggled, this, [this] {
        if (ChkActive->isChecked()) ChkInactive->setChecked(false);
    });
    plat::onSignal(ChkInactive, &QCheckBox::toggled, this, [this] {
        if (ChkInactive->isChecked()) ChkActive->setChecked(false);
    });

    declareEnter({{CbCategory, TxCategoryCode}, {TxCategoryCode, TxPeriod}, {TxPeriod, CmShow}, {DTFrom, CmShow}});
}

void frmrptDlyCollectionAlanysis::setTillDate(const QDate& date)
{
    settingTill_ = true;
    DTDate->setDate(date);
    settingTill_ = false;
}

void frmrptDlyCollectionAlanysis::CmShow_Click()
{
    titled_ = true;
    ReportScreen::CmShow_Click();
}

frmrptDlyCollectionAlanysis::Params frmrptDlyCollectionAlanysis::parameters() const
{
    Params p;
    p.scope = scope();
    p.titled = titled_;
    ReadCollectionBoxes(*this, p.request);
    return p;
}

} // namespace mis
