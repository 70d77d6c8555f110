/*
 * Arranges the order of a vehicle's dropping points. A click in the tree, or Enter in the code
 * box, leads to listPoints(), which fills the grid and notes the vehicle in listedVehicle_. The
 * arrow buttons swap neighbouring rows through exchange(), and CmSave_Click() sends the codes from
 * top to bottom to SaveDropOrder(). Until then the grid alone holds the new order, so listing
 * again, even for the same vehicle, drops unsaved moves.
 */
#include "masters/frmDroppingPointPriority.h"

#include <QKeyEvent>
#include <QStyle>

#include "common/context.h"
#include "common/numbers.h"
#include "masters/network.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace {
const QString kListChanged =
    QStringLiteral("The dropping points of this vehicle were changed on another workstation. "
                   "The list has been read again: please arrange it once more.   ");
// Holds only until the first listing; listPoints() then sets its own number of rows.
constexpr int kStartRows = 23;

void inform(const QString& text) { plat::MsgBox(text, plat::Buttons::Ok, plat::Icon::Information); }
} // namespace

frmDroppingPointPriority::frmDroppingPointPriority(QWidget* parent) : QWidget(parent), db_(plat::Db::shared())
{
    setObjectName(QStringLiteral("frmDroppingPointPriority"));
    setWindowTitle(QStringLiteral("Dropping Point Priority"));
    // Closing destroys the widget and its children, so no pointer to the screen may be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(plat::FlexGrid::defaultFont());
    setFixedSize(plat::twipsToPx(8400), plat::twipsToPx(6900));

    Title = plat::makeTitleLabel(this, QStringLiteral("Label3"), QStringLiteral("Dropping Point Priority"));
    Title->setGeometry(plat::twipsRect(0, 0, 8370, 345));

    TvDropPoint = new QTreeWidget(this);
    TvDropPoint->setObjectName(QStringLiteral("TvDropPoint"));
    TvDropPoint->setHeaderHidden(true);
    TvDropPoint->setGeometry(plat::twipsRect(120, 480, 3300, 5355));

    auto* label = new QLabel(QStringLiteral("Vehicle"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->move(plat::twipsToPx(3600), plat::twipsToPx(525));
    label->adjustSize();
    TxVehicleCode = new QLineEdit(this);
    TxVehicleCode->setObjectName(QStringLiteral("TxVehicleCode"));
    TxVehicleCode->setGeometry(plat::twipsRect(4320, 480, 1200, 285));
    TxVehicleName = new QLineEdit(this);
    TxVehicleName->setObjectName(QStringLiteral("TxVehicleName"));
    TxVehicleName->setGeometry(plat::twipsRect(5535, 480, 2745, 285));
    TxVehicleName->setReadOnly(true);
    TxVehicleName->setFocusPolicy(Qt::ClickFocus);

    GrPriority = new plat::FlexGrid(this);
    GrPriority->setObjectName(QStringLiteral("GrPriority"));
    GrPriority->setGeometry(plat::twipsRect(3600, 900, 4200, 4455));
    GrPriority->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrPriority->setCols(5);
    GrPriority->setFixedRows(1);
    GrPriority->setRows(kStartRows);
    // Only column 1 has a width. The others still hold text, which is how a row carries its code
    // and priorities unseen.
    const int widths[] = {0, 3950, 0, 0, 0};
    for (int c = 0; c < 5; ++c) GrPriority->setColWidthTwips(c, widths[c]);
    GrPriority->setColAlignment(0, Qt::AlignLeft);
    GrPriority->setColAlignment(kColName, Qt::AlignLeft);
    GrPriority->setColAlignment(kColPriority, Qt::AlignRight);

    auto makeButton = [this](const QString& name, const QString& caption, QRect at) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(at);
        return b;
    };
    CmUp = makeButton(QStringLiteral("CmUp"), QString(), plat::twipsRect(7875, 2220, 420, 495));
    CmUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    CmUp->setToolTip(QStringLiteral("Up"));
    CmDown = makeButton(QStringLiteral("CmDown"), QString(), plat::twipsRect(7875, 2820, 420, 495));
    CmDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    CmDown->setToolTip(QStringLiteral("Down"));

    TxPriority = new QLineEdit(this);
    TxPriority->setObjectName(QStringLiteral("TxPriority"));
    TxPriority->setGeometry(plat::twipsRect(3600, 5475, 1200, 300));
    CmSetPriority = makeButton(QStringLiteral("CmSetPriority"), QStringLiteral("Set"), plat::twipsRect(4860, 5460, 735, 330));

    PBar = new QProgressBar(this);
    PBar->setObjectName(QStringLiteral("PBar"));
    PBar->setGeometry(plat::twipsRect(120, 5970, 8160, 240));
    PBar->setTextVisible(false);
    // A range of 0 to 0 would make Qt show a moving busy bar, so the idle bar gets one step.
    PBar->setRange(0, 1);
    PBar->setValue(0);

    CmSave = makeButton(QStringLiteral("CmSave"), QStringLiteral("Save"), plat::twipsRect(5970, 6360, 1125, 405));
    CmClose = makeButton(QStringLiteral("CmClose"), QStringLiteral("Close"), plat::twipsRect(7155, 6360, 1125, 405));

    plat::onSignal(TvDropPoint, &QTreeWidget::itemClicked, this, [this] { TvDropPoint_Click(); });
    plat::onSignal(CmUp, &QPushButton::clicked, this, [this] { CmUp_Click(); });
    plat::onSignal(CmDown, &QPushButton::clicked, this, [this] { CmDown_Click(); });
    plat::onSignal(CmSetPriority, &QPushButton::clicked, this, [this] { CmSetPriority_Click(); });
    plat::onSignal(CmSave, &QPushButton::clicked, this, [this] { CmSave_Click(); });
    plat::onSignal(CmClose, &QPushButton::clicked, this, [this] { CmClose_Click(); });
    // The screen's own keys first, so that the binding (installed after) sees F1 and
    // looks a typed code up before Enter lists its points.
    TxVehicleCode->installEventFilter(this);
    common::CodeBoxSpec vehicle;
    vehicle.box = TxVehicleCode;
    vehicle.name = TxVehicleName;
    vehicle.picker = masters::VehiclePicker(QStringLiteral("Route"), 7000, QStringLiteral("Route Code"),
                                            QStringLiteral("Route"), true);
    // Limited to the current unit and product, as the tree is, so a typed code finds the same
    // vehicles that can be clicked.
    vehicle.lookup = [](const QString& code) {
        const auto& c = mdlSotrava::ctx();
        return PickerQuery{QStringLiteral("SELECT vehicle_code, vehicle_name FROM circ_vehiclemaster "
                                          "WHERE vehicle_code = ? AND vehicle_product_code = ? AND unit_code = ?"),
                           {code, c.CurrentProductCode, c.CurrentUnitCode}};
    };
    vehicle.connection = [this] { return db_; };
    // The spec is moved from here and must not be used afterwards. The binding gets this screen as
    // its parent.
    Vehicle = new common::CodeBox(std::move(vehicle), this);

    plat::guarded([this] { FillTree(); });
}

void frmDroppingPointPriority::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can come more than once; centring only at the first leaves the window where the
    // user has since moved it.
    if (!centred_) {
        centred_ = true;
        if (auto* mw = plat::mainWindow()) mw->centre(this);
    }
}

// Returning true keeps the key from the line edit. Delete therefore empties the whole box instead
// of removing one character; other keys go on as usual.
bool frmDroppingPointPriority::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxVehicleCode) {
        if (event->type() == QEvent::FocusIn) {
            plat::selectAllOnceFocusSettles(TxVehicleCode);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Delete || key == Qt::Key_Return || key == Qt::Key_Enter) {
                plat::guarded([this, key] { TxVehicleCode_KeyDown(key); });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmDroppingPointPriority::FillTree()
{
    // Also deletes the old nodes, so no item pointer may be kept across a refill.
    TvDropPoint->clear();
    auto* root = new QTreeWidgetItem(TvDropPoint, {QStringLiteral("VEHICLE")});
    root->setData(0, Qt::UserRole, QStringLiteral("R"));
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    const auto& c = mdlSotrava::ctx();
    const plat::Rows rows = db_.query(QStringLiteral("SELECT vehicle_code, vehicle_name FROM circ_vehiclemaster "
                                                     "WHERE unit_code = ? AND vehicle_product_code = ? "
                                                     "ORDER BY vehicle_name, vehicle_code"),
                                      {c.CurrentUnitCode, c.CurrentProductCode});
    for (const plat::Row& r : rows) {
        auto* node = new QTreeWidgetItem(root, {r.text(QStringLiteral("vehicle_name"))});
        // The node shows only the name; the code travels with it for TvDropPoint_Click() to read.
        node->setData(0, Qt::UserRole, r.text(QStringLiteral("vehicle_code")));
        node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    }
    root->setExpanded(true);
}

void frmDroppingPointPriority::TvDropPoint_Click()
{
    QTreeWidgetItem* node = TvDropPoint->currentItem();
    if (!node || !node->parent()) return;  // the root: nothing changes
    // indexOfChild() counts from 0: the third vehicle has index 2, so place is 3 and the box shows
    // 3.00000, the value CmSetPriority_Click() starts from.
    const int place = node->parent()->indexOfChild(node) + 1;
    TxPriority->setText(QString::number(place) + QStringLiteral(".00000"));
    // Must be set before FillPriorityGrid(), which takes the vehicle from this box.
    TxVehicleCode->setText(node->data(0, Qt::UserRole).toString());
    TxVehicleName->setText(node->text(0));
    FillPriorityGrid();
    PBar->setValue(0);
}

void frmDroppingPointPriority::TxVehicleCode_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Delete:
        // The grid and listedVehicle_ are not touched here, so a save still goes to the vehicle
        // whose points are listed.
        TxVehicleCode->clear();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        FillPriorityGrid();
        break;
    default:
        break;
    }
}

void frmDroppingPointPriority::FillPriorityGrid() { listPoints(TxVehicleCode->text().trimmed()); }

void frmDroppingPointPriority::listPoints(const QString& vehicle)
{
    const auto& c = mdlSotrava::ctx();
    // Read before the grid is emptied: if the query throws, the old rows and listedVehicle_ still
    // belong together.
    const plat::Rows rows = db_.query(QStringLiteral("SELECT drop_name, drop_priority, drop_code FROM circ_droppingpoint "
                                                     "WHERE unit_code = ? AND drop_vehicle = ? AND drop_product_code = ? "
                                                     "ORDER BY drop_priority, drop_code"),
                                      {c.CurrentUnitCode, vehicle, c.CurrentProductCode});
    // Shrinking to the heading row first discards the previous vehicle's points; a shorter list
    // would otherwise leave some of them below its end.
    GrPriority->setRows(1);
    GrPriority->setRows(30);
    int n = 0;
    for (const plat::Row& r : rows) {
        ++n;
        // Row 0 is the heading, so 30 rows hold 29 points. The 30th point makes it 32 rows, the
        // 32nd makes it 34.
        if (n >= GrPriority->rows()) GrPriority->setRows(GrPriority->rows() + 2);
        GrPriority->setTextMatrix(n, kColName, r.text(QStringLiteral("drop_name")));
        GrPriority->setTextMatrix(n, kColPriority, r.text(QStringLiteral("drop_priority")));
        GrPriority->setTextMatrix(n, kColPriorityCopy, r.text(QStringLiteral("drop_priority")));
        GrPriority->setTextMatrix(n, kColCode, r.text(QStringLiteral("drop_code")));
    }
    // The save uses this and not the code box, whose text may have changed since the listing.
    listedVehicle_ = vehicle;
}

// Counts from row 1 to the first empty name, so the filled rows must stay together without a gap.
int frmDroppingPointPriority::listedCount() const
{
    int n = 0;
    while (n + 1 < GrPriority->rows() && !GrPriority->textMatrix(n + 1, kColName).isEmpty()) ++n;
    return n;
}

QStringList frmDroppingPointPriority::listedCodes() const
{
    QStringList codes;
    for (int r = 1; r <= listedCount(); ++r) codes << GrPriority->textMatrix(r, kColCode);
    return codes;
}

void frmDroppingPointPriority::exchange(int a, int b)
{
    // The name and the code move; each row keeps its place's priority.
    for (int col : {kColName, kColCode}) {
        // With A at priority 1 and B at priority 2, the exchange puts B beside 1 and A beside 2.
        const QString t = GrPriority->textMatrix(a, col);
        GrPriority->setTextMatrix(a, col, GrPriority->textMatrix(b, col));
        GrPriority->setTextMatrix(b, col, t);
    }
    // The selection follows the moved point to row b, so pressing the same button again moves it
    // one row further.
    GrPriority->setCurrentCell(b, 0);
    GrPriority->highlightRow(b);
}

void frmDroppingPointPriority::CmUp_Click()
{
    const int r = GrPriority->currentRow();
    // Row 1 has only the heading above it. Testing the row number first also stops a current row
    // of -1 before the grid is read.
    if (r <= 1 || GrPriority->textMatrix(r, kColName).isEmpty()) return;
    exchange(r, r - 1);
}

void frmDroppingPointPriority::CmDown_Click()
{
    const int r = GrPriority->currentRow();
    // The row below must hold a point: moving into the blank rows would leave a gap, and
    // listedCount() would stop there.
    if (r < 1 || r + 1 >= GrPriority->rows() || GrPriority->textMatrix(r, kColName).isEmpty() ||
        GrPriority->textMatrix(r + 1, kColName).isEmpty())
        return;
    exchange(r, r + 1);
}

void frmDroppingPointPriority::CmSetPriority_Click()
{
    QString value = TxPriority->text();
    for (int r = 1; r <= listedCount(); ++r) {
        // Each row gets the value following that of the row above, the first one following the
        // box. The last value goes back to the box, so another press counts on from it.
        value = mdlSotrava::NextCode(value);
        GrPriority->setTextMatrix(r, kColPriorityCopy, value);
    }
    TxPriority->setText(value);
}

void frmDroppingPointPriority::CmSave_Click()
{
    PBar->setValue(0);
    const QStringList codes = listedCodes();
    // Also keeps the range below from becoming 0 to 0.
    if (codes.isEmpty()) return;
    PBar->setRange(0, int(codes.size()));
    const auto& c = mdlSotrava::ctx();
    masters::DropOrderResult result;
    try {
        // The bar has one step for each code, and each call of the callback moves it by one.
        result = masters::SaveDropOrder(db_, c.CurrentUnitCode, c.CurrentProductCode, listedVehicle_, codes,
                                        [this] { PBar->setValue(PBar->value() + 1); });
    } catch (const plat::DbError& e) {
        // Nothing was written; the moves stay in the list for another try.
        PBar->setValue(0);
        inform(e.text());
        return;
    }
    if (result == masters::DropOrderResult::ListChanged) {
        PBar->setValue(0);
        inform(kListChanged);
        // Replaces the arranged rows with the stored ones, so the next save starts from the
        // current set of codes.
        listPoints(listedVehicle_);
        return;
    }
    // The rows are numbered 1, 2, 3 by their place without another query, replacing the priorities
    // they were read with.
    for (int r = 1; r <= int(codes.size()); ++r) {
        GrPriority->setTextMatrix(r, kColPriority, QString::number(r));
        GrPriority->setTextMatrix(r, kColPriorityCopy, QString::number(r));
    }
}
