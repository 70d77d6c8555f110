/*
 * Builds the request window of the collection target report directly on the general report screen,
 * making its own boxes and tying them together by signals. The Till Date leads: setPeriod derives
 * From, To and the period text from it, at the start and on each change. Show raises the titled
 * flag and passes on to the base class, and parameters copies scope, flag and boxes into one
 * request.
 */
#include "mis/collection_target_screen.h"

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


frmrptDlyCollectionTarget::frmrptDlyCollectionTarget() : ReportScreen(QStringLiteral("Collection Target"))
{
    setObjectName(QStringLiteral("frmrptDlyCollectionTarget"));
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    const QDate now = QDate::currentDate();

    CbCategory = common::makeChoiceList(this, QStringLiteral("CbCategory"), {});
    TxCategoryCode = CollectionTextBox(this, QStringLiteral("TxCategoryCode"), 975, false);
    TxCategoryName = CollectionTextBox(this, QStringLiteral("TxCategoryName"), 2415, true);
    TxUnitCode = CollectionTextBox(this, QStringLiteral("TxUnitCode"), 975, true);  // from the list, the login or Delete only
    TxUnitName = CollectionTextBox(this, QStringLiteral("TxUnitName"), 2415, true);
    TxPeriod = CollectionTextBox(this, QStringLiteral("TxPeriod"), 3000, true);
    TxPeriod->setMinimumWidth(plat::twipsToPx(3000));  // the whole text in the platform font
    DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), now);
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), now);
    DTFrom->setVisible(false);
    DTTo->setVisible(false);
    DTDate = common::makeDateBox(this, QStringLiteral("DTDate"), now);
    ChkActive = common::makeTick(this, QStringLiteral("ChkActive"), QStringLiteral("Active"));
    ChkInactive = common::makeTick(this, QStringLiteral("ChkInactive"), QStringLiteral("Inactive"));
    for (QLineEdit* box : {TxUnitCode, TxCategoryCode, TxPeriod}) common::SelectAllOnFocus(box);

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

    Unit = addCodeBox(common::UserUnitBox(TxUnitCode, TxUnitName));
    TxUnitCode->setText(c.CurrentUnitCode);
    TxUnitName->setText(mdlSotrava::ShowIfMissing(mdlSotrava::GetUnitName(c.CurrentUnitCode)));

    common::CategoryBoxSpec category;
    category.list = CbCategory;
    category.code = TxCategoryCode;
    category.name = TxCategoryName;
    category.categories = {common::AgentCategory::Promoter, common::AgentCategory::Inspector,
                           common::AgentCategory::Edition};
    // Unit and connection are handed over as functions, so a member is looked up under the unit in
    // the box at that moment and not under the login's unit.
    category.unit = [this] { return TxUnitCode->text(); };
    category.connection = [this] { return db(); };
    Category = new common::CategoryBox(std::move(category), this);

    // The first period is set by hand because the signal below reports only later changes of the
    // date.
    setPeriod();
    plat::onSignal(DTDate, &QDateEdit::dateChanged, this, [this] { setPeriod(); });
    // Clearing the other box fires its toggled signal too, but that handler finds its own box
    // unticked and does nothing, so the pair cannot loop. Both boxes may be off; both can never
    // stay on.
    plat::onSignal(ChkActive, &QCheckBox::toggled, this, [this] {
        if (ChkActive->isChecked()) ChkInactive->setChecked(false);
    });
    plat::onSignal(ChkInactive, &QCheckBox::toggled, this, [this] {
        if (ChkInactive->isChecked()) ChkActive->setChecked(false);
    });

    declareEnter({{CbCategory, TxCategoryCode}, {TxCategoryCode, TxPeriod}, {TxPeriod, CmShow}});
    CbCategory->setFocus();
}

void frmrptDlyCollectionTarget::setPeriod()
{
    // A Till Date of 10 January 2025 gives 1 to 31 December 2024; the year steps back with the
    // month.
    const auto [from, to] = TargetPeriod(DTDate->date());
    DTTo->setDate(to);
    DTFrom->setDate(from);
    TxPeriod->setText(TargetPeriodText(from, to));
}

void frmrptDlyCollectionTarget::CmShow_Click()
{
    // Raised before the base class runs, because parameters copies the flag into the request. It
    // is not lowered again, so every later request of this window is titled too.
    titled_ = true;
    ReportScreen::CmShow_Click();
}

frmrptDlyCollectionTarget::Params frmrptDlyCollectionTarget::parameters() const
{
    Params p;
    p.scope = scope();
    p.titled = titled_;
    // The template finds the boxes by their member names, the hidden From and To included, so
    // renaming one of them or making it private stops the build. It fills the category only when
    // the list has a choice.
    ReadCollectionBoxes(*this, p.request);
    return p;
}

} // namespace mis
