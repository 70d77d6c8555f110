/*
 * Collects a unit, a date range, a grouping and a member code, and passes them to the report
 * through parameters(). The unit box also steers the category box, which asks for the unit through
 * a callback whenever it needs one. That callback answers only with a unit the user may work in.
 */
#include "circulation/frmRptPrintOrderAnalysisChart.h"

#include <QHBoxLayout>

#include "common/unit_access.h"
#include "common/category_box.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/lookups.h"
#include "common/unit_box.h"
#include "platform/ui.h"

frmRptPrintOrderAnalysisChart::frmRptPrintOrderAnalysisChart() : ReportScreen(QStringLiteral("Print Order Analysis Chart"))
{
    setObjectName(QStringLiteral("frmRptPrintOrderAnalysisChart"));
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    TxUnitCode = new QLineEdit(this);
    TxUnitCode->setObjectName(QStringLiteral("TxUnitCode"));
    TxUnitCode->setFixedWidth(plat::twipsToPx(900));
    TxUnitName = new QLineEdit(this);
    TxUnitName->setObjectName(QStringLiteral("TxUnitName"));
    TxUnitName->setReadOnly(true);
    TxUnitName->setFocusPolicy(Qt::NoFocus);
    // Seven days back from today: opened on the 15th, the boxes show the 8th and the 15th, which
    // is eight dates with both ends counted.
    DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), QDate::currentDate().addDays(-7));
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), QDate::currentDate());
    CbCategory = new QComboBox(this);
    CbCategory->setObjectName(QStringLiteral("CbCategory"));
    TxCategoryCode = new QLineEdit(this);
    TxCategoryCode->setObjectName(QStringLiteral("TxCategoryCode"));
    TxCategoryCode->setFixedWidth(plat::twipsToPx(900));
    TxCategoryName = new QLineEdit(this);
    TxCategoryName->setObjectName(QStringLiteral("TxCategoryName"));
    TxCategoryName->setReadOnly(true);
    TxCategoryName->setFocusPolicy(Qt::NoFocus);

    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("Unit"), TxUnitCode));
    inputBar()->addWidget(TxUnitName, 1);
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("From Date"), DTFrom));
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("To Date"), DTTo));
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("Category"), CbCategory));
    inputBar()->addWidget(TxCategoryCode);
    inputBar()->addWidget(TxCategoryName, 1);

    Unit = addCodeBox(common::UserUnitBox(TxUnitCode, TxUnitName));
    common::SelectAllOnFocus(TxUnitCode);
    common::CategoryBoxSpec spec;
    spec.list = CbCategory;
    spec.code = TxCategoryCode;
    spec.name = TxCategoryName;
    // Inspector stands first, so it is the entry that setCurrentIndex(0) selects below. Changing
    // the order here changes the grouping the screen opens with.
    spec.categories = {common::AgentCategory::Inspector, common::AgentCategory::Promoter};
    // The members of the unit in the box, when the user may work in it.
    spec.unit = [this] {
        // Read from the box at each call, so a unit typed later is followed without rebinding. The
        // right is checked each time too, and a unit the user may not work in is answered with an
        // empty string.
        const QString unit = TxUnitCode->text();
        const bool permitted = common::MayWorkIn(db(), mdlSotrava::ctx().CurrentUserId, unit);
        return permitted ? unit : QString();
    };
    spec.connection = [this] { return db(); };
    // The spec is moved from and must not be used after this. Its callbacks capture this screen,
    // which is also the box's parent and deletes it.
    Category = new common::CategoryBox(std::move(spec), this);
    // Has to follow the category box: on a combo box that is still empty, Qt ignores the index.
    CbCategory->setCurrentIndex(0);
    common::SelectAllOnFocus(TxCategoryCode);
    mapField(QStringLiteral("from"), DTFrom);
    declareEnter({{TxUnitCode, CmShow}});

    TxUnitCode->setText(c.CurrentUnitCode);
    TxUnitName->setText(mdlSotrava::ShowIfMissing(mdlSotrava::GetUnitName(c.CurrentUnitCode)));
    SetupReportGrid();
}

frmRptPrintOrderAnalysisChart::Params frmRptPrintOrderAnalysisChart::parameters() const
{
    // Everything but Promoter is reported as Inspector, so a third category in the constructor's
    // list would need a case of its own here.
    const auto group = Category->category() == common::AgentCategory::Promoter ? circulation::CopiesGroup::Promoter
                                                                                 : circulation::CopiesGroup::Inspector;
    return {scope(), TxUnitCode->text(), DTFrom->date(), DTTo->date(), group, Category->code()};
}
