#include "mis/collection/collection_analysis_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/context.h"
#include "common/controls.h"
#include "common/keyfilters.h"
#include "common/lookups.h"
#include "common/unit_box.h"
#include "platform/text.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace mis {

frmrptDlyCollectionAlanysisVSP::frmrptDlyCollectionAlanysisVSP()
    : frmrptDlyCollectionAlanysisVSP(QStringLiteral("frmrptDlyCollectionAlanysisVSP"),
                                     QStringLiteral("Collection Analysis Chart"), false)
{
}

frmrptDlyCollectionAlanysisVSPII::frmrptDlyCollectionAlanysisVSPII()
    : frmrptDlyCollectionAlanysisVSP(QStringLiteral("frmrptDlyCollectionAlanysisVSPII"),
                                     QStringLiteral("Collection Analysis Chart II"), true)
{
}

frmrptDlyCollectionAlanysisVSPSummary::frmrptDlyCollectionAlanysisVSPSummary()
    : frmrptDlyCollectionAlanysisVSP(QStringLiteral("frmrptDlyCollectionAlanysisVSPSummary"),
                                     QStringLiteral("Collection Analysis Summary"), false, true)
{
}


frmrptDlyCollectionAlanysisVSP::frmrptDlyCollectionAlanysisVSP(const QString& name, const QString& caption,
                                                               bool fieldStaff, bool summary)
    : CollectionRequestScreen(caption), fieldStaff_(fieldStaff), summary_(summary)
{
    setObjectName(name);
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    // The chart's period comes from its list only; the chart II's and the summary's box
    // takes typing as well.
    makeRequestBoxes(today(), {}, false, fieldStaff_ || summary_ ? PeriodEntry::Typed : PeriodEntry::ListOnly);
    ChNB = new QRadioButton(QStringLiteral("NB>than "), this);
    ChNB->setObjectName(QStringLiteral("ChNB"));
    TxNB = CollectionTextBox(this, QStringLiteral("TxNB"), 1200);
    ChCB = new QRadioButton(QStringLiteral("CB>than"), this);
    ChCB->setObjectName(QStringLiteral("ChCB"));
    TxCB = CollectionTextBox(this, QStringLiteral("TxCB"), 1200);
    makeActiveTicks();
    for (QLineEdit* box : {TxNB, TxCB}) common::SelectAllOnFocus(box);

    const auto [lines, second] = layUnitAndPeriodLines();
    auto* third = new QHBoxLayout;
    lines->addLayout(third);
    second->addStretch(1);
    if (summary_) {
        // The summary sets no threshold.
        for (QWidget* w : std::initializer_list<QWidget*>{ChNB, TxNB, ChCB, TxCB}) w->hide();
    } else {
        third->addWidget(ChNB);
        third->addWidget(TxNB);
        third->addWidget(ChCB);
        third->addWidget(TxCB);
    }
    third->addWidget(ChkActive);
    third->addWidget(ChkInactive);
    third->addStretch(1);

    // The chart and the chart II are laid out before the unit boxes are filled: row 2
    // stays empty until a Show. The summary fills them first, so both its sheets carry
    // the unit's name from the opening (the summary sheet for good).
    if (!summary_) SetupReportGrid();
    tieUnitAndCategory({common::AgentCategory::Promoter, common::AgentCategory::Inspector,
                        common::AgentCategory::Edition});
    if (summary_) {
        // The summary grid shows neither grid lines nor row and column headings.
        report.summary.setShowGridLines(false);
        report.summary.setShowRowHeadings(false);
        report.summary.setShowColHeadings(false);
        SetupReportGrid();
        FBookSummary = new plat::SheetGrid(&report.summary, this);
        FBookSummary->setObjectName(QStringLiteral("FBookSummary"));
        if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->addWidget(FBookSummary, 1);
    }

    billing::BilledPeriodSpec period;
    period.box = TxPeriod;
    period.from = DTFrom;
    period.to = DTTo;
    period.products = billing::PeriodProducts::CurrentProduct;
    period.fromRule = CollectionFromRule(c.CurrentProductCode);
    period.unit = [this] { return TxUnitCode->text(); };
    period.today = [this] { return today(); };
    period.onPicked = [this] {
        setTillDate(CollectionTillAfterPick(mdlSotrava::ctx().CurrentProductCode, DTTo->date(), today()));
    };
    period.connection = [this] { return db(); };
    Period = new billing::BilledPeriodBox(std::move(period), this);
    mapField(QStringLiteral("period"), TxPeriod);

    // A Till Date the user sets stays within the month after the period's month.
    plat::onSignal(DTDate, &QDateEdit::dateChanged, this, [this] {
        if (settingTill()) return;
        const QDate held = fieldStaff_ || summary_ ? LimitTillMonth(TxPeriod->text(), DTDate->date())
                                       : LimitTillDate(TxPeriod->text(), DTDate->date());
        if (held != DTDate->date()) setTillDate(held);
    });

    // The amounts: 12 characters, two decimals, no minus; each option empties the other's.
    for (QLineEdit* box : {TxNB, TxCB}) {
        box->setText(QStringLiteral("0.00"));
        mdlSotrava::InstallDecimalKeyFilter(box);
    }
    plat::onSignal(ChCB, &QRadioButton::toggled, this, [this] {
        if (ChCB->isChecked()) TxNB->setText(QStringLiteral("0.00"));
    });
    plat::onSignal(ChNB, &QRadioButton::toggled, this, [this] {
        if (ChNB->isChecked()) TxCB->setText(QStringLiteral("0.00"));
    });

    // Enter in the CB amount shows the chart; in the chart II the amounts take no Enter.
    if (fieldStaff_ || summary_)
        declareEnter({{CbCategory, TxCategoryCode}, {TxCategoryCode, TxPeriod}, {TxPeriod, CmShow}, {DTFrom, CmShow}});
    else
        declareEnter({{CbCategory, TxCategoryCode},
                      {TxCategoryCode, TxPeriod},
                      {TxPeriod, CmShow},
                      {DTFrom, CmShow},
                      {TxCB, CmShow}});
}

frmrptDlyCollectionAlanysisVSP::Params frmrptDlyCollectionAlanysisVSP::parameters() const
{
    Params p = requestParameters();
    p.fieldStaff = fieldStaff_;
    p.summary = summary_;
    CollectionRequest& rq = p.request;
    // The amount is the leading number of its box.
    if (ChNB->isChecked()) {
        rq.threshold = Threshold::Balance;
        rq.thresholdAmount = plat::leadingNumber(TxNB->text());
    } else if (ChCB->isChecked()) {
        rq.threshold = Threshold::Bill;
        rq.thresholdAmount = plat::leadingNumber(TxCB->text());
    }
    return p;
}

} // namespace mis
