/*
 * Builds the input frame shared by the three seven-day screens, keeps its controls consistent and
 * turns them into SevenDayParams. The SevenDayScreen constructor calls buildInputs, then
 * addButtons, then loadDefaults, and the later two work on widgets the first one makes. After
 * that, signals and the owner's event filter drive the handlers, and the choices stay in the
 * widgets until readInto copies them out. The picked days rest on one rule: GrDate holds them
 * ascending, without repeats, with empty rows only at the end. The screen constructors add nothing
 * but a SevenDayLook each.
 */
#include "circulation/seven_day_screen.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "common/context.h"
#include "common/controls.h"
#include "common/lookups.h"
#include "common/screens.h"
#include "common/unit_box.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace circulation {

namespace {

const QString kRemoveDate = QStringLiteral("Do You want to remove this date");
// The rows the date list starts with, not a limit: CmAdd_Click inserts more once they are used up.
constexpr int kDateRows = 7;

/// A frame that reports a double-click on itself (not on one of its controls).
class InputFrame : public QFrame {
public:
    InputFrame(QWidget* parent, std::function<void()> onDoubleClick) : QFrame(parent), onDoubleClick_(std::move(onDoubleClick)) {}

protected:
    // Qt passes a mouse event on to the parent when the child under the pointer ignores it, so a
    // double-click on a plain label can arrive here too.
    void mouseDoubleClickEvent(QMouseEvent*) override { plat::guarded(onDoubleClick_); }

private:
    std::function<void()> onDoubleClick_;
};

// The date comes from the item's user data, never from the shown text, so the display format can
// change freely. A row without an item gives a null date, and callers take isValid() being false
// as the mark of an empty row.
QDate rowDate(const QTableWidget* grid, int row)
{
    const QTableWidgetItem* item = grid->item(row, 1);
    return item ? item->data(Qt::UserRole).toDate() : QDate();
}

// The grid takes ownership of the new item and deletes the one it replaces. Text and user data
// must be set together, as rowDate reads only the latter.
void setRowDate(QTableWidget* grid, int row, const QDate& d)
{
    auto* item = new QTableWidgetItem(plat::shortDate(d));
    item->setData(Qt::UserRole, d);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid->setItem(row, 1, item);
}

} // namespace

// Sizes are in twips, 1440 to the inch, so this is about 10.2 by 5.5 inches.
const QSize SevenDayInputs::kScreenSize{plat::twipsToPx(14700), plat::twipsToPx(7950)};

// Runs once per screen. The controls come first because the layout, the Category and Unit boxes
// and the signals all take their pointers; the signals are bound last, so filling the controls
// here runs none of the handlers.
void SevenDayInputs::buildInputs(QWidget* owner, const SevenDayLook& look)
{
    FrControls = new InputFrame(owner, [this] { FrControls_DblClick(); });
    FrControls->setObjectName(QStringLiteral("FrControls"));
    FrControls->setFrameShape(QFrame::Box);
    FrControls->setFixedWidth(plat::twipsToPx(6600));
    grid_ = new QGridLayout(FrControls);
    grid_->setContentsMargins(4, 3, 4, 3);
    grid_->setHorizontalSpacing(4);
    grid_->setVerticalSpacing(2);

    TxUnitCode = common::makeTextBox(FrControls, QStringLiteral("TxUnitCode"), {});
    TxUnitName = common::makeTextBox(FrControls, QStringLiteral("TxUnitName"), {});
    TxUnitName->setReadOnly(true);
    ChkFromDate = common::makeTick(FrControls, QStringLiteral("ChkFromDate"), QStringLiteral("From Date"));
    DtFrom = common::makeDateBox(FrControls, QStringLiteral("DtFrom"), QDate::currentDate());
    DTTo = common::makeDateBox(FrControls, QStringLiteral("DTTo"), QDate::currentDate());
    ChPickDate = common::makeTick(FrControls, QStringLiteral("ChPickDate"), QStringLiteral("Pick Date"));
    DtPick = common::makeDateBox(FrControls, QStringLiteral("DtPick"), QDate::currentDate());
    CmAdd = new QPushButton(QStringLiteral(">>>"), FrControls);
    CmAdd->setObjectName(QStringLiteral("CmAdd"));
    GrDate = new QTableWidget(kDateRows, 2, FrControls);
    GrDate->setObjectName(QStringLiteral("GrDate"));
    GrDate->horizontalHeader()->hide();
    GrDate->verticalHeader()->hide();
    // Column 0 stays hidden and unused by the code here; rowDate and setRowDate work on column 1.
    GrDate->setColumnHidden(0, true);
    GrDate->setColumnWidth(1, plat::twipsToPx(1300));
    GrDate->verticalHeader()->setDefaultSectionSize(plat::twipsToPx(255));
    GrDate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrDate->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrDate->setSelectionMode(QAbstractItemView::SingleSelection);
    GrDate->setFixedSize(plat::twipsToPx(1650), plat::twipsToPx(1800));

    QStringList categories;
    // The order must match SevenDayCategory, because readInto casts the list's position straight
    // to that enum: position 1 is Inspector in both.
    const std::vector<common::AgentCategory> kinds{common::AgentCategory::Promoter, common::AgentCategory::Inspector,
                                                   common::AgentCategory::Bureau, look.fourthCategory,
                                                   common::AgentCategory::Subarea};
    CbCategory = common::makeChoiceList(FrControls, QStringLiteral("CbCategory"), {}, true);
    TxCategoryCode = common::makeTextBox(FrControls, QStringLiteral("TxCategoryCode"), {});
    TxCategoryName = common::makeTextBox(FrControls, QStringLiteral("TxCategoryName"), {});
    TxCategoryName->setReadOnly(true);
    CbCharacter = common::makeChoiceList(FrControls, QStringLiteral("CbCharacter"), {}, true);
    ChkAll = common::makeTick(FrControls, QStringLiteral("ChkAll"), look.allCaption);
    ChkSale = new QRadioButton(QStringLiteral("Sale"), FrControls);
    ChkSale->setObjectName(QStringLiteral("ChkSale"));
    ChkScheme = new QRadioButton(QStringLiteral("Scheme"), FrControls);
    ChkScheme->setObjectName(QStringLiteral("ChkScheme"));
    ChkFree = new QRadioButton(QStringLiteral("Free"), FrControls);
    ChkFree->setObjectName(QStringLiteral("ChkFree"));
    // The group makes the three options exclude each other. ChkAll is a check box outside it, so
    // ChkAll_Click and Option_Click keep it in step by hand.
    options_ = new QButtonGroup(FrControls);
    for (QRadioButton* b : {ChkSale, ChkScheme, ChkFree}) options_->addButton(b);

    auto label = [&](const QString& text) { return new QLabel(text, FrControls); };
    // Unit; From and To; Pick with the list at the right; category; character; schemes.
    grid_->addWidget(label(QStringLiteral("Unit")), 0, 0);
    grid_->addWidget(TxUnitCode, 0, 1);
    grid_->addWidget(TxUnitName, 0, 2, 1, 2);
    grid_->addWidget(ChkFromDate, 1, 0);
    grid_->addWidget(DtFrom, 1, 1);
    grid_->addWidget(label(QStringLiteral("To Date")), 2, 0);
    grid_->addWidget(DTTo, 2, 1);
    grid_->addWidget(ChPickDate, 3, 0);
    grid_->addWidget(DtPick, 3, 1);
    grid_->addWidget(CmAdd, 3, 2);
    // The list spans rows 1 to 5 of the last column, which is why the category code in row 5 has
    // to end at column 2.
    grid_->addWidget(GrDate, 1, 3, 5, 1, Qt::AlignTop);
    grid_->addWidget(label(QStringLiteral("Category")), 5, 0);
    grid_->addWidget(CbCategory, 5, 1);
    grid_->addWidget(TxCategoryCode, 5, 2);
    grid_->addWidget(TxCategoryName, 6, 1, 1, 3);
    grid_->addWidget(label(QStringLiteral("Character")), 7, 0);
    grid_->addWidget(CbCharacter, 7, 1);
    auto* schemes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ChkAll, ChkSale, ChkScheme, ChkFree}) schemes->addWidget(w);
    grid_->addLayout(schemes, 8, 0, 1, 4);

    common::CategoryBoxSpec category;
    category.list = CbCategory;
    category.code = TxCategoryCode;
    category.name = TxCategoryName;
    category.categories = kinds;
    // Read at each call, so the category values follow whatever unit the box holds at that moment.
    category.unit = [this] { return TxUnitCode->text(); };
    category.idleWithoutCategory = true;
    Category = new common::CategoryBox(std::move(category), owner);
    CbCharacter->addItems(look.characters);
    // Qt makes the first item current when an empty list is filled; without this reset every
    // screen would open with a character chosen.
    CbCharacter->setCurrentIndex(-1);
    Unit = new common::CodeBox(common::UserUnitBox(TxUnitCode, TxUnitName), owner);
    common::SelectAllOnFocus(TxUnitCode);
    common::SelectAllOnFocus(TxCategoryCode);

    // clicked comes from the user's action and not from setChecked, so the handlers can set each
    // other's ticks without calling one another in a loop. dateChanged below differs: it also
    // fires when code sets the date.
    plat::onSignal(ChkFromDate, &QCheckBox::clicked, owner, [this] { ChkFromDate_Click(); });
    plat::onSignal(ChPickDate, &QCheckBox::clicked, owner, [this] { ChPickDate_Click(); });
    plat::onSignal(CmAdd, &QPushButton::clicked, owner, [this] { CmAdd_Click(); });
    plat::onSignal(GrDate, &QTableWidget::cellDoubleClicked, owner, [this] { GrDate_DblClick(); });
    plat::onSignal(DTTo, &QDateEdit::dateChanged, owner, [this] { DTTo_Change(); });
    plat::onSignal(ChkAll, &QCheckBox::clicked, owner, [this] { ChkAll_Click(); });
    for (QRadioButton* b : {ChkSale, ChkScheme, ChkFree})
        plat::onSignal(b, &QRadioButton::clicked, owner, [this] { Option_Click(); });
    // The filter only works because the owner's eventFilter passes these events to inputKey, as
    // SevenDayScreen does.
    DtPick->installEventFilter(owner);
    CbCategory->installEventFilter(owner);
}

// Needs buildInputs first, for the frame and its grid. The buttons become children of FrControls
// and so disappear with it when a double-click hides it.
void SevenDayInputs::addButtons(const QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons) {
        b->setParent(FrControls);
        row->addWidget(b);
    }
    grid_->addLayout(row, 9, 0, 1, 4);
    // The empty row below the buttons takes all spare height, keeping the inputs together at the
    // top.
    grid_->setRowStretch(10, 1);
}

void SevenDayInputs::loadDefaults()
{
    const QDate today = QDate::currentDate();
    // From is set before To because a change of To is checked against From. Opened on the 20th,
    // the screen shows the 13th to the 20th.
    DtFrom->setDate(today.addDays(-7));
    DTTo->setDate(today);
    DtPick->setDate(today);
    ChkFromDate->setChecked(true);
    // setChecked sends no clicked signal, so the handler is called directly; otherwise the picking
    // controls would stay enabled beside From and To.
    ChkFromDate_Click();
    const QString unit = mdlSotrava::ctx().CurrentUnitCode;
    TxUnitCode->setText(unit);
    TxUnitName->setText(mdlSotrava::ShowIfMissing(mdlSotrava::GetUnitName(unit)));
}

// Only enables and disables controls. The mode the report uses is ChPickDate's tick, read in
// readInto.
void SevenDayInputs::setDateModeEnabled(bool fromTo)
{
    DtFrom->setEnabled(fromTo);
    DTTo->setEnabled(fromTo);
    DtPick->setEnabled(!fromTo);
    CmAdd->setEnabled(!fromTo);
    GrDate->setEnabled(!fromTo);
}

void SevenDayInputs::ChkFromDate_Click()
{
    if (ChkFromDate->isChecked()) ChPickDate->setChecked(false);
    setDateModeEnabled(ChkFromDate->isChecked());
}

// Unticking leaves both ticks off but enables From and To again, which agrees with readInto:
// without this tick the span counts.
void SevenDayInputs::ChPickDate_Click()
{
    if (ChPickDate->isChecked()) ChkFromDate->setChecked(false);
    setDateModeEnabled(!ChPickDate->isChecked());
}

// Keeps the list ascending in a single pass: the day goes into the first empty row or in front of
// the first later date. With 3, 5 and empty rows, adding 4 stops at 5 and inserts there, pushing 5
// and the empty rows down and making the table one row longer.
void SevenDayInputs::CmAdd_Click()
{
    const QDate day = DtPick->date();
    // Repeats must be caught first: the loop below passes over an equal date and would put the day
    // in a second time after it.
    for (int r = 0; r < GrDate->rowCount(); ++r)
        if (rowDate(GrDate, r) == day) return;
    for (int r = 0; r < GrDate->rowCount(); ++r) {
        const QDate d = rowDate(GrDate, r);
        if (!d.isValid()) {
            setRowDate(GrDate, r, day);
            return;
        }
        if (d > day) {
            GrDate->insertRow(r);
            setRowDate(GrDate, r, day);
            return;
        }
    }
    // Reached only when every row is filled with an earlier date.
    GrDate->insertRow(GrDate->rowCount());
    setRowDate(GrDate, GrDate->rowCount() - 1, day);
}

void SevenDayInputs::GrDate_DblClick()
{
    // The user can't double-click a disabled grid, but the handler is public and may be called
    // directly.
    if (!GrDate->isEnabled()) return;
    const int row = GrDate->currentRow();
    if (row < 0) return;
    if (plat::MsgBox(kRemoveDate, plat::Buttons::OkCancel, plat::Icon::Information) != plat::Answer::Ok) return;
    // The list keeps at least one row: the only one left is emptied instead.
    if (GrDate->rowCount() > 1)
        GrDate->removeRow(row);
    else
        delete GrDate->takeItem(row, 1);
}

void SevenDayInputs::DTTo_Change()
{
    // Setting the date fires dateChanged again, but the nested call finds the two dates equal and
    // stops. With From on the 10th, a To of the 8th becomes the 10th.
    if (DTTo->date() < DtFrom->date()) DTTo->setDate(DtFrom->date());
}

void SevenDayInputs::clearOptions()
{
    // An exclusive group won't let its checked button be unchecked, so exclusivity is lifted while
    // all three are cleared and must be restored afterwards.
    options_->setExclusive(false);
    for (QRadioButton* b : {ChkSale, ChkScheme, ChkFree}) b->setChecked(false);
    options_->setExclusive(true);
}

void SevenDayInputs::ChkAll_Click()
{
    if (ChkAll->isChecked())
        clearOptions();
    else
        ChkSale->setChecked(true);
}

void SevenDayInputs::Option_Click() { ChkAll->setChecked(false); }

QList<QDate> SevenDayInputs::pickedDays() const
{
    QList<QDate> days;
    for (int r = 0; r < GrDate->rowCount(); ++r) {
        const QDate d = rowDate(GrDate, r);
        // Stopping here loses no day, since CmAdd_Click fills the first empty row and removing a
        // row closes the gap.
        if (!d.isValid()) break;
        days << d;
    }
    return days;
}

// Fills everything except p.scope, which the caller sets. Nothing is checked here: both the span
// and the picked days are copied whichever mode is on.
void SevenDayInputs::readInto(SevenDayParams& p) const
{
    p.reportUnit = TxUnitCode->text();
    p.reportUnitName = TxUnitName->text();
    p.pickDays = ChPickDate->isChecked();
    p.from = DtFrom->date();
    p.to = DTTo->date();
    p.picked = pickedDays();
    // No selection is -1, which is None. The fourth position reads as Route even on screens whose
    // look puts Edition there.
    p.category = static_cast<SevenDayCategory>(CbCategory->currentIndex());
    p.categoryText = CbCategory->currentText();
    // A code of blanks only becomes "", which stands for every value.
    p.categoryCode = TxCategoryCode->text().trimmed();
    p.character = CbCharacter->currentIndex();
    p.characterText = CbCharacter->currentText();
    using enum SevenDaySchemeChoice;
    // At most one of the four is normally ticked; None is left when no box is, as after
    // loadDefaults.
    p.scheme = ChkAll->isChecked()      ? All
               : ChkSale->isChecked()   ? Sale
               : ChkScheme->isChecked() ? Scheme
               : ChkFree->isChecked()   ? Free
                                        : None;
}

bool SevenDayInputs::inputKey(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == DtPick && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        plat::guarded([this] { CmAdd_Click(); });
        // Taking the event keeps Enter from reaching the date box or anything after it.
        return true;
    }
    // Any key in the category list empties the value (Delete, through the list's own
    // binding, leaves no category as well).
    if (watched == CbCategory) TxCategoryCode->clear();
    // The key is not taken, so the list still handles it and changes its selection itself.
    return false;
}

// ---- the screens

frmrptSevenDayPrintOrder::frmrptSevenDayPrintOrder()
    : SevenDayScreen(SevenDayLook{QStringLiteral("frmrptSevenDayPrintOrder"), QStringLiteral("Seven Day Print Order ")})
{
}

// The values go by position, in the order of SevenDayLook's fields. RowGate::None at the end lets
// the Summary export go ahead without the row counter check the other two screens keep by default.
frmrptSevenDayLNHPrintOrder::frmrptSevenDayLNHPrintOrder()
    : SevenDayScreen(SevenDayLook{QStringLiteral("frmrptSevenDayLNHPrintOrder"), QStringLiteral("Seven Day LNH Print Order "),
                                  QStringLiteral("All Sales"), common::AgentCategory::Edition,
                                  {QStringLiteral("LNH"), QStringLiteral("L"), QStringLiteral("N"), QStringLiteral("H"),
                                   QStringLiteral("B"), QStringLiteral("C")},
                                  common::RowGate::None})
{
}

frmrptSevenDayPrintOrderVSP::frmrptSevenDayPrintOrderVSP()
    : SevenDayScreen(SevenDayLook{QStringLiteral("frmrptSevenDayPrintOrderVSP"), QStringLiteral("Seven Day Print Order "),
                                  QStringLiteral("All"), common::AgentCategory::Edition})
{
}

// No screen is built here: each lambda makes a new one when called. The names repeat those in the
// looks, so change both together.
void registerSevenDayScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmrptSevenDayPrintOrder"), [] { return new frmrptSevenDayPrintOrder; });
    registerScreen(QStringLiteral("frmrptSevenDayLNHPrintOrder"), [] { return new frmrptSevenDayLNHPrintOrder; });
    registerScreen(QStringLiteral("frmrptSevenDayPrintOrderVSP"), [] { return new frmrptSevenDayPrintOrderVSP; });
    for (const char* name : {"frmrptSevenDayPrintOrder", "frmrptSevenDayLNHPrintOrder", "frmrptSevenDayPrintOrderVSP"})
        mdlSotrava::registerExport(QString::fromLatin1(name), common::ReportFrame::exportMenuCallbacks());
}

} // namespace circulation
