#pragma once
// The request the collection screens share (the chart, the chart II and the summary, the
// first daily analysis, the collection target): the unit (the user's units), a category
// and one member, the billing period with From and To, the Till Date, Active or Inactive
// agents; ticking Active clears Inactive and the other way round. A screen makes the
// boxes in the order of its tab chain, lays them out, lays its sheet out, then ties the
// unit and category boxes; the request is read once, when Show is pressed.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>
#include <initializer_list>

#include "common/category_box.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/lookups.h"
#include "common/report_frame.h"
#include "common/unit_box.h"
#include "mis/collection/collection_analysis.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace mis {

/// A box of the collection requests: named, at most `widthTwips` wide, read-only when asked.
QLineEdit* CollectionTextBox(QWidget* parent, const QString& name, int widthTwips, bool readOnly = false);

/// The widths of the unit and category boxes, in twips.
struct CollectionBoxWidths {
    int unitCode = 900, unitName = 2600, categoryCode = 1000, categoryName = 2600;
};

/// What the period box takes: its list only (F1), or typing as well, a typed text moving
/// no date.
enum class PeriodEntry { ListOnly, Typed };

template <class R>
class CollectionRequestScreen : public common::ReportScreen<R> {
public:
    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    QComboBox* CbCategory = nullptr;
    QLineEdit* TxCategoryCode = nullptr;
    QLineEdit* TxCategoryName = nullptr;
    QLineEdit* TxPeriod = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    QDateEdit* DTDate = nullptr;
    QCheckBox* ChkActive = nullptr;
    QCheckBox* ChkInactive = nullptr;
    common::CodeBox* Unit = nullptr;
    common::CategoryBox* Category = nullptr;

    /// Show reads the request and runs the build.
    void CmShow_Click() override
    {
        titled_ = true;
        common::ReportScreen<R>::CmShow_Click();
    }

protected:
    explicit CollectionRequestScreen(const QString& caption) : common::ReportScreen<R>(caption) {}

    /// The unit, category, period and date boxes, the category's before the unit's when
    /// `categoryFirst`, the period box taking what `period` says; every date today.
    void makeRequestBoxes(const QDate& today, const CollectionBoxWidths& w = {}, bool categoryFirst = false,
                          PeriodEntry period = PeriodEntry::ListOnly)
    {
        auto unitBoxes = [&] {
            TxUnitCode = CollectionTextBox(this, QStringLiteral("TxUnitCode"), w.unitCode, true);  // the list, the login or Delete only
            TxUnitName = CollectionTextBox(this, QStringLiteral("TxUnitName"), w.unitName, true);
        };
        if (!categoryFirst) unitBoxes();
        CbCategory = common::makeChoiceList(this, QStringLiteral("CbCategory"), {});
        TxCategoryCode = CollectionTextBox(this, QStringLiteral("TxCategoryCode"), w.categoryCode, false);
        TxCategoryName = CollectionTextBox(this, QStringLiteral("TxCategoryName"), w.categoryName, true);
        if (categoryFirst) unitBoxes();
        TxPeriod = CollectionTextBox(this, QStringLiteral("TxPeriod"), 3000, period == PeriodEntry::ListOnly);
        TxPeriod->setMinimumWidth(plat::twipsToPx(3000));  // the whole text in the platform font
        DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), today);
        DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), today);
        DTDate = common::makeDateBox(this, QStringLiteral("DTDate"), today);
        for (QLineEdit* box : {TxUnitCode, TxCategoryCode, TxPeriod}) common::SelectAllOnFocus(box);
    }

    /// The Active and Inactive ticks, each clearing the other.
    void makeActiveTicks()
    {
        ChkActive = common::makeTick(this, QStringLiteral("ChkActive"), QStringLiteral("Active"));
        ChkInactive = common::makeTick(this, QStringLiteral("ChkInactive"), QStringLiteral("Inactive"));
        plat::onSignal(ChkActive, &QCheckBox::toggled, this, [this] {
            if (ChkActive->isChecked()) ChkInactive->setChecked(false);
        });
        plat::onSignal(ChkInactive, &QCheckBox::toggled, this, [this] {
            if (ChkInactive->isChecked()) ChkActive->setChecked(false);
        });
    }

    /// The unit and the category on a first line, the period, From, To and the Till Date on
    /// a second, in the input bar: the lines (for a line more) and the second line (for
    /// more boxes and its stretch).
    std::pair<QVBoxLayout*, QHBoxLayout*> layUnitAndPeriodLines()
    {
        auto* lines = new QVBoxLayout;
        auto* first = new QHBoxLayout;
        auto* second = new QHBoxLayout;
        lines->addLayout(first);
        lines->addLayout(second);
        this->inputBar()->addLayout(lines, 1);
        // The unit's boxes stand without a caption; the category, the period and the
        // Till Date carry theirs.
        first->addWidget(TxUnitCode);
        first->addWidget(TxUnitName);
        first->addLayout(common::labelledRow(this, QStringLiteral("Category"), CbCategory));
        first->addWidget(TxCategoryCode);
        first->addWidget(TxCategoryName);
        first->addStretch(1);
        second->addLayout(common::labelledRow(this, QStringLiteral("Billing Period"), TxPeriod));
        second->addWidget(DTFrom);
        second->addWidget(DTTo);
        second->addLayout(common::labelledRow(this, QStringLiteral("Till Date"), DTDate));
        return {lines, second};
    }

    /// The unit box on the login's unit, and the category box of `categories` over it
    /// (after the sheet's layout: its unit row stays empty until a Show).
    void tieUnitAndCategory(std::initializer_list<common::AgentCategory> categories)
    {
        const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
        Unit = this->addCodeBox(common::UserUnitBox(TxUnitCode, TxUnitName));
        TxUnitCode->setText(c.CurrentUnitCode);
        TxUnitName->setText(mdlSotrava::ShowIfMissing(mdlSotrava::GetUnitName(c.CurrentUnitCode)));

        common::CategoryBoxSpec category;
        category.list = CbCategory;
        category.code = TxCategoryCode;
        category.name = TxCategoryName;
        category.categories = categories;
        category.unit = [this] { return TxUnitCode->text(); };
        category.connection = [this] { return this->db(); };
        Category = new common::CategoryBox(std::move(category), this);
    }

    /// Sets the Till Date from code: the user's limit does not apply.
    void setTillDate(const QDate& date)
    {
        settingTill_ = true;
        DTDate->setDate(date);
        settingTill_ = false;
    }
    /// True while setTillDate() sets it.
    bool settingTill() const { return settingTill_; }

    /// The scope, the title flag and the boxes' request.
    typename common::ReportScreen<R>::Params requestParameters() const
    {
        typename common::ReportScreen<R>::Params p;
        p.scope = this->scope();
        p.titled = titled_;
        CollectionRequest& rq = p.request;
        rq.unitCode = TxUnitCode->text();
        rq.unitName = TxUnitName->text();
        rq.period = TxPeriod->text();
        rq.from = DTFrom->date();
        rq.to = DTTo->date();
        rq.till = DTDate->date();
        if (Category && CbCategory->currentIndex() >= 0) {
            rq.category = Category->category();
            rq.categoryText = CbCategory->currentText();
        }
        rq.categoryCode = TxCategoryCode->text();
        rq.categoryName = TxCategoryName->text();
        rq.activeOnly = ChkActive->isChecked();
        rq.inactiveOnly = ChkInactive->isChecked();
        return p;
    }

private:
    bool settingTill_ = false;
    bool titled_ = false;
};

} // namespace mis
