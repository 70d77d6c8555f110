#pragma once
// The six outstanding screens share one base: the grid, the billed-period box with From
// and To (F1 lists the unit's billed periods of the current product; the pick sets From
// by the screen's rule and To to the period's last day), the screen's own boxes in one
// input row, and the buttons. Four screens open a further window at each use of their
// menu item; the consolidated and the promoter-wise screens stand once, without F-keys.
//
//   screen                          From after a pick            own boxes
//   frmrptOutStanding               last day less six            Active, Inactive
//   frmrptDlyOutStanding            first of the month (a week
//                                   for a product billed weekly)
//   frmrptOutStandingCons           last day less six
//   frmrptPromoterwiseOutStanding   last day less six            Promoter (F1, Delete)
//   frmrptCLNDROutStanding          by product                   Category and its member,
//                                                                Unit, Till Date
//   frmrptReminder                  by product                   Active, Inactive
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>
#include <vector>

#include "billing/billed_period_box.h"
#include "billing/period.h"
#include "common/category_box.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/report_frame.h"
#include "platform/ui.h"
#include "reports/outstanding.h"

namespace reports {

/// What sets one outstanding screen apart from the others.
struct OutstandingScreenSpec {
    billing::PeriodFrom fromRule = billing::PeriodFrom::SixDaysBefore;
    bool functionKeys = true;
    bool periodEnterShows = true;  ///< Enter in the period box moves to Show
};

/// The Till Date a period ending on `lastDay` proposes on `today` (billing/period.h).
using billing::ProposedTillDate;

/// The billed-period box's From rule of the daily's list for `product`.
billing::PeriodFrom DailyListFromRule(const QString& product);

template <class R>
class OutstandingScreen : public common::ReportScreen<R> {
public:
    QLineEdit* TxPeriod = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    billing::BilledPeriodBox* Period = nullptr;

protected:
    OutstandingScreen(const QString& caption, const OutstandingScreenSpec& spec)
        : common::ReportScreen<R>(caption, options(spec))
    {
        TxPeriod = new QLineEdit(this);
        TxPeriod->setObjectName(QStringLiteral("TxPeriod"));
        TxPeriod->setReadOnly(true);
        TxPeriod->setMinimumWidth(plat::twipsToPx(3000));
        common::SelectAllOnFocus(TxPeriod);
        DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), QDate::currentDate());
        DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), QDate::currentDate());
        billing::BilledPeriodSpec period;
        period.box = TxPeriod;
        period.from = DTFrom;
        period.to = DTTo;
        period.products = billing::PeriodProducts::CurrentProduct;
        period.fromRule = spec.fromRule;
        period.today = [this] { return today(); };
        period.onPicked = [this] { periodTaken(); };
        period.connection = [this] { return this->db(); };
        Period = new billing::BilledPeriodBox(std::move(period), this);
        this->mapField(QStringLiteral("period"), TxPeriod);
        row_ = new QHBoxLayout;
        row_->addLayout(common::labelledRow(this, QStringLiteral("Billing Period"), TxPeriod));
        row_->addLayout(common::labelledRow(this, QStringLiteral("From"), DTFrom));
        row_->addLayout(common::labelledRow(this, QStringLiteral("To"), DTTo));
        row_->addStretch(1);
        secondRow_ = new QHBoxLayout;
        auto* lines = new QVBoxLayout;
        lines->addLayout(row_);
        lines->addLayout(secondRow_);
        this->inputBar()->addLayout(lines, 1);
        if (spec.periodEnterShows) this->declareEnter({{TxPeriod, this->CmShow}});
        this->declareEnter({{DTFrom, this->CmShow}});
        this->setFixedSize(plat::twipsToPx(11835), plat::twipsToPx(6885));
        orderTabs();
    }

    /// The tab order: the grid, Print, Close, Show, Export, then the period, From, To and
    /// the screen's own `inputs` in the order given.
    void orderTabs(std::initializer_list<QWidget*> inputs = {})
    {
        std::vector<QWidget*> chain{this->FBook, this->CmPrint, this->CmClose, this->CmShow, this->CmExport,
                                    TxPeriod,    DTFrom,        DTTo};
        chain.insert(chain.end(), inputs);
        for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    }

    /// The line of inputs the screen adds its boxes to, after Billing Period, From and To,
    /// and the line under it.
    QHBoxLayout* inputRow() const { return row_; }
    QHBoxLayout* secondRow() const { return secondRow_; }
    /// Today, as the period pick and the Till Date read it (a test may set another).
    virtual QDate today() const { return QDate::currentDate(); }
    /// Runs after a pick of a period (a close of the list without one changes nothing).
    virtual void periodTaken() {}

    /// The boxes every outstanding screen has, read into the parameters.
    typename R::Params baseParameters() const
    {
        typename R::Params p;
        p.scope = common::ReportFrame::scope();
        p.period = TxPeriod->text();
        p.from = DTFrom->date();
        p.to = DTTo->date();
        return p;
    }

private:
    static common::ReportFrameOptions options(const OutstandingScreenSpec& spec)
    {
        common::ReportFrameOptions o;
        o.functionKeys = spec.functionKeys;
        return o;
    }
    QHBoxLayout* row_ = nullptr;
    QHBoxLayout* secondRow_ = nullptr;
};

/// "Outstanding List" under the Vesper paper.
class frmrptOutStanding : public OutstandingScreen<VesperOutstandingReport> {
public:
    QCheckBox* ChActive = nullptr;
    QCheckBox* ChInactive = nullptr;
    frmrptOutStanding();

protected:
    Params parameters() const override;
};

/// "Outstanding List" under every other product.
class frmrptDlyOutStanding : public OutstandingScreen<DailyOutstandingReport> {
public:
    frmrptDlyOutStanding();

protected:
    Params parameters() const override { return baseParameters(); }
};

/// "Out Standing Consolidated".
class frmrptOutStandingCons : public OutstandingScreen<ConsolidatedOutstandingReport> {
public:
    frmrptOutStandingCons();

protected:
    Params parameters() const override { return baseParameters(); }
};

/// "Promoter Wise Outstanding".
class frmrptPromoterwiseOutStanding : public OutstandingScreen<PromoterwiseOutstandingReport> {
public:
    QLineEdit* TxPromoterCode = nullptr;
    QLabel* LbPromoterName = nullptr;
    common::CodeBox* Promoter = nullptr;
    frmrptPromoterwiseOutStanding();

protected:
    Params parameters() const override;
};

/// "Calender Outstanding".
class frmrptCLNDROutStanding : public OutstandingScreen<CalendarOutstandingReport> {
public:
    QComboBox* CbCategory = nullptr;
    QLineEdit* TxCategoryCode = nullptr;
    QLabel* LbCategoryname = nullptr;
    QLineEdit* TxUnitCode = nullptr;
    QDateEdit* DtTillDate = nullptr;
    common::CategoryBox* Category = nullptr;
    common::CodeBox* Unit = nullptr;
    /// Today as the screen reads it (tests set it).
    std::function<QDate()> clock;
    frmrptCLNDROutStanding();

protected:
    Params parameters() const override;
    QDate today() const override { return clock ? clock() : QDate::currentDate(); }
    void periodTaken() override;
};

/// "Reminder".
class frmrptReminder : public OutstandingScreen<ReminderReport> {
public:
    QCheckBox* ChActive = nullptr;
    QCheckBox* ChInactive = nullptr;
    frmrptReminder();

protected:
    Params parameters() const override;
};

} // namespace reports
