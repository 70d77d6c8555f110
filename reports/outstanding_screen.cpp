/*
 * Builds the input boxes of the six outstanding screens and reads them back as report parameters.
 * The shared base constructor has already made the period, From and To boxes, the two input rows
 * and a first tab order when a constructor body here runs. The body then adds the screen's own
 * boxes, repeats the tab order with them where there are any, and ends by setting up the grid.
 * Later, parameters() starts from baseParameters() and, on the screens with extra report inputs,
 * adds what those boxes hold at that moment.
 */
#include "reports/outstanding_screen.h"

#include "billing/codes.h"
#include "common/unit_box.h"

namespace reports {

// Counted with both end days, the weekly rule gives seven days: a period ending on the 14th starts
// on the 8th. Under the other rule it starts on the 1st.
billing::PeriodFrom DailyListFromRule(const QString& product)
{
    // The second daily is billed by the week: its period starts six days before its end.
    return billing::IsWeeklyBilled(product) ? billing::PeriodFrom::SixDaysBefore : billing::PeriodFrom::FirstOfMonth;
}

namespace {

// The box starts ticked, matching the defaults of OutstandingParams. The base closes its input row
// with a stretch, so a box added here stands to the right of it.
QCheckBox* tick(QWidget* parent, QHBoxLayout* row, const QString& name, const QString& caption)
{
    QCheckBox* box = common::makeTick(parent, name, caption);
    box->setChecked(true);
    row->addWidget(box);
    return box;
}

} // namespace

frmrptOutStanding::frmrptOutStanding()
    : OutstandingScreen(QStringLiteral("Out Standing Report"), {billing::PeriodFrom::SixDaysBefore})
{
    setObjectName(QStringLiteral("frmrptOutStanding"));
    ChActive = tick(this, inputRow(), QStringLiteral("ChActive"), QStringLiteral("Active"));
    ChInactive = tick(this, inputRow(), QStringLiteral("ChInactive"), QStringLiteral("Inactive"));
    // The base constructor ran orderTabs() before these boxes existed. This second call lays the
    // whole chain again, with the ticks following To.
    orderTabs({ChActive, ChInactive});
    SetupReportGrid();
}

frmrptOutStanding::Params frmrptOutStanding::parameters() const
{
    Params p = baseParameters();
    p.active = ChActive->isChecked();
    p.inactive = ChInactive->isChecked();
    return p;
}

// The From rule is worked out once, from the product current when the window is built. A later
// change of product does not alter the rule of a window already open.
frmrptDlyOutStanding::frmrptDlyOutStanding()
    : OutstandingScreen(QStringLiteral("Out Standing Report"),
                        {DailyListFromRule(mdlSotrava::ctx().CurrentProductCode)})
{
    setObjectName(QStringLiteral("frmrptDlyOutStanding"));
    SetupReportGrid();
}

// The two false values turn off the function keys and the Enter step from the period box to Show.
// Enter in From still leads to Show.
frmrptOutStandingCons::frmrptOutStandingCons()
    : OutstandingScreen(QStringLiteral("Consolidated Out Standing Report"),
                        {billing::PeriodFrom::SixDaysBefore, false, false})
{
    setObjectName(QStringLiteral("frmrptOutStandingCons"));
    SetupReportGrid();
}

frmrptPromoterwiseOutStanding::frmrptPromoterwiseOutStanding()
    : OutstandingScreen(QStringLiteral("Promoter wise Out Standing Report"),
                        {billing::PeriodFrom::SixDaysBefore, false, false})
{
    setObjectName(QStringLiteral("frmrptPromoterwiseOutStanding"));
    TxPromoterCode = new QLineEdit(this);
    TxPromoterCode->setObjectName(QStringLiteral("TxPromoterCode"));
    TxPromoterCode->setReadOnly(true);
    TxPromoterCode->setMaximumWidth(plat::twipsToPx(1200));
    LbPromoterName = new QLabel(this);
    LbPromoterName->setObjectName(QStringLiteral("LbPromoterName"));
    LbPromoterName->setMinimumWidth(plat::twipsToPx(3000));
    common::SelectAllOnFocus(TxPromoterCode);
    common::CodeBoxSpec spec;
    spec.box = TxPromoterCode;
    spec.name = LbPromoterName;
    // parameters() takes the promoter's name from this label, so the two leading spaces reach the
    // report as well.
    spec.nameText = [](const ::PickedRow& r) { return QStringLiteral("  ") + r.name(); };
    // The query is put together on each call, so it uses the unit and product current then. The
    // two values must stay in the order of the question marks. Promoters with an empty or null
    // name are not listed.
    spec.picker = {[] {
                       const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
                       return ::PickerQuery{
                           QStringLiteral("SELECT promoter_code, promoter_name FROM fieldpromoter WHERE unit_code = ? "
                                          "AND promoter_product_code = ? AND promoter_name <> '' ORDER BY promoter_name"),
                           {c.CurrentUnitCode, c.CurrentProductCode}};
                   },
                   2,
                   QStringLiteral("Field Promoter"),
                   4000,
                   {{0, QStringLiteral("Promoter Code")}, {4000, QStringLiteral("Promoter Name")}}};
    // An empty code asks the report for all promoters, so Delete is the way back from a single
    // promoter to the full list.
    spec.deleteClears = true;
    Promoter = addCodeBox(std::move(spec));
    secondRow()->addLayout(common::labelledRow(this, QStringLiteral("Promoter"), TxPromoterCode));
    secondRow()->addWidget(LbPromoterName, 1);
    // The base was told not to lead Enter from the period to Show, which leaves room for the
    // promoter box in between: period, promoter, Show.
    declareEnter({{TxPeriod, TxPromoterCode}, {TxPromoterCode, CmShow}});
    orderTabs({TxPromoterCode});
    SetupReportGrid();
}

frmrptPromoterwiseOutStanding::Params frmrptPromoterwiseOutStanding::parameters() const
{
    Params p = baseParameters();
    p.promoterCode = TxPromoterCode->text();
    p.promoterName = LbPromoterName->text();
    return p;
}

frmrptCLNDROutStanding::frmrptCLNDROutStanding()
    : OutstandingScreen(QStringLiteral("CALENDER - Out Standing Report"), {billing::PeriodFrom::ByProduct})
{
    setObjectName(QStringLiteral("frmrptCLNDROutStanding"));
    // The calendar list reads From and To from the period pick, without showing them.
    for (QWidget* w : {static_cast<QWidget*>(DTFrom), static_cast<QWidget*>(DTTo)}) w->hide();
    // The base keeps no pointers to these captions, so they are found by their exact text. A
    // caption reworded there must be reworded here too, or it stays visible without its box.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == QLatin1String("From") || l->text() == QLatin1String("To")) l->hide();

    CbCategory = new QComboBox(this);
    CbCategory->setObjectName(QStringLiteral("CbCategory"));
    CbCategory->setEditable(true);
    TxCategoryCode = new QLineEdit(this);
    TxCategoryCode->setObjectName(QStringLiteral("TxCategoryCode"));
    TxCategoryCode->setReadOnly(true);
    TxCategoryCode->setMaximumWidth(plat::twipsToPx(1200));
    LbCategoryname = new QLabel(this);
    LbCategoryname->setObjectName(QStringLiteral("LbCategoryname"));
    LbCategoryname->setMinimumWidth(plat::twipsToPx(2200));
    common::CategoryBoxSpec category;
    category.list = CbCategory;
    category.code = TxCategoryCode;
    category.name = LbCategoryname;
    category.categories = {common::AgentCategory::Promoter, common::AgentCategory::Inspector,
                           common::AgentCategory::Edition, common::AgentCategory::Bureau};
    category.deleteClears = true;
    category.connection = [this] { return db(); };
    Category = new common::CategoryBox(std::move(category), this);
    // The reset comes after CategoryBox is built, so the screen opens with no category even if the
    // list gained a current item during that setup.
    CbCategory->setCurrentIndex(-1);
    CbCategory->setEditText(QString());

    TxUnitCode = new QLineEdit(this);
    TxUnitCode->setObjectName(QStringLiteral("TxUnitCode"));
    TxUnitCode->setReadOnly(true);
    TxUnitCode->setMaximumWidth(plat::twipsToPx(1000));
    TxUnitCode->setText(mdlSotrava::ctx().CurrentUnitCode);
    common::SelectAllOnFocus(TxUnitCode);
    Unit = addCodeBox(common::UserUnitBox(TxUnitCode, common::TextSlot()));
    mapField(QStringLiteral("unit"), TxUnitCode);

    // The starting date comes from the system, since clock can only be set once the screen exists.
    // Later period picks go through today() and do follow clock.
    DtTillDate = common::makeDateBox(this, QStringLiteral("DtTillDate"), QDate::currentDate());
    secondRow()->addLayout(common::labelledRow(this, QStringLiteral("Category"), CbCategory));
    secondRow()->addWidget(TxCategoryCode);
    secondRow()->addWidget(LbCategoryname, 1);
    secondRow()->addLayout(common::labelledRow(this, QStringLiteral("Unit"), TxUnitCode));
    secondRow()->addLayout(common::labelledRow(this, QStringLiteral("Till Date"), DtTillDate));
    // The category's code box before its list.
    orderTabs({TxCategoryCode, CbCategory, TxUnitCode, DtTillDate});
    SetupReportGrid();
}

// Runs after each period pick and overwrites a Till Date set by hand, so the user has to choose
// the period first and adjust the date afterwards.
void frmrptCLNDROutStanding::periodTaken()
{
    // A period without its last day leaves the Till Date as it stands.
    if (!TxPeriod->text().isEmpty() && Period->lastDay().isValid())
        DtTillDate->setDate(ProposedTillDate(Period->lastDay(), today()));
}

frmrptCLNDROutStanding::Params frmrptCLNDROutStanding::parameters() const
{
    Params p = baseParameters();
    // The list is editable, so the text is read instead of the current item; a typed category
    // counts as much as a chosen one.
    p.category = CbCategory->currentText();
    p.categoryCode = TxCategoryCode->text();
    p.unit = TxUnitCode->text();
    p.tillDate = DtTillDate->date();
    return p;
}

frmrptReminder::frmrptReminder()
    : OutstandingScreen(QStringLiteral("Reminder"), {billing::PeriodFrom::ByProduct})
{
    setObjectName(QStringLiteral("frmrptReminder"));
    ChActive = tick(this, inputRow(), QStringLiteral("ChActive"), QStringLiteral("Active"));
    ChInactive = tick(this, inputRow(), QStringLiteral("ChInactive"), QStringLiteral("Inactive"));
    orderTabs({ChActive, ChInactive});
    SetupReportGrid();
}

frmrptReminder::Params frmrptReminder::parameters() const { return baseParameters(); }

} // namespace reports
