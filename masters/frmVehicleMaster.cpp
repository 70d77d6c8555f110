/*
 * Describes the vehicle screen and leaves listing, checking and saving to the master frame. Boxes,
 * grid columns and positions are written out one by one here, tied together by the kCol constants
 * and the column names. The constructor then finds the extra boxes by their object names, sets the
 * fonts and loads the form.
 */
#include "masters/frmVehicleMaster.h"

#include "common/malayalam.h"

using common::MasterBox;
using common::MasterSpec;

namespace {
// Grid columns.
constexpr int kColCode = 1, kColName = 2, kColNumber = 3, kColTime = 4, kColType = 5, kColMalName = 6;
} // namespace

MasterSpec frmVehicleMaster::describe()
{
    MasterSpec s;
    s.screenName = QStringLiteral("frmVehicleMaster");
    s.caption = QStringLiteral("Vehicle Master");
    s.title = QStringLiteral("Vehicle Master");
    s.titleAt = {0, 0, 14370, 345};
    s.widthTwips = 14400;
    s.heightTwips = 6825;
    s.escCloses = false;

    s.table = QStringLiteral("circ_vehiclemaster");
    s.codeColumn = QStringLiteral("vehicle_code");
    s.nameColumn = QStringLiteral("vehicle_name");
    s.codeSource = common::CodeSource::Series;
    s.seriesId = QStringLiteral("VEH_");
    s.seriesPerUnit = true;
    s.unitScoped = true;
    s.productColumn = QStringLiteral("vehicle_product_code");

    using R = MasterBox::Role;
    // The order of the boxes is not that of the grid: the Malayalam name is the third box but is
    // read from column 6. Each box therefore carries its own grid column, and a moved column means
    // changing its constant.
    s.boxes = {
        MasterBox::make(R::Code, QStringLiteral("TxCode"), QStringLiteral("Code"), {120, 585}, {1980, 540, 1395, 285},
                        s.codeColumn, kColCode),
        MasterBox::make(R::Name, QStringLiteral("TxName"), QStringLiteral("Vehicle Name"), {120, 900},
                        {1980, 855, 5295, 285}, s.nameColumn, kColName),
        // Directly under the name, without a label of its own; taller for the Malayalam face.
        MasterBox::make(R::Extra, QStringLiteral("TxMalVehicle"), QString(), {}, {1980, 1170, 5295, 360},
                        QStringLiteral("vehicle_mal_name"), kColMalName),
        MasterBox::make(R::Extra, QStringLiteral("TxVehicleNumber"), QStringLiteral("Vehicle Number"), {120, 1605},
                        {1980, 1560, 2895, 285}, QStringLiteral("vehicle_no"), kColNumber),
        MasterBox::make(R::Extra, QStringLiteral("TxVehicleStartTime"), QStringLiteral("Vehicle Start Time"),
                        {120, 1920}, {1980, 1875, 1395, 285}, QStringLiteral("vehicle_start_time"), kColTime),
        MasterBox::make(R::Extra, QStringLiteral("TxVehicleType"), QStringLiteral("Vehicle Type"), {3600, 1920},
                        {4875, 1875, 2400, 285}, QStringLiteral("vehicle_type"), kColType),
    };

    s.gridName = QStringLiteral("GrVehicle");
    s.gridAt = {30, 2310, 14340, 3705};
    // Counting from 0, each entry must stand where its constant says: "Vehicle No" is at 3, which
    // is kColNumber. The last column has no width; it keeps the Malayalam name in the row for
    // loading into its box.
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1500, QStringLiteral("vehicle_code")},
              {QStringLiteral("Vehicle Name"), 3600, QStringLiteral("vehicle_name")},
              {QStringLiteral("Vehicle No"), 3000, QStringLiteral("vehicle_no")},
              {QStringLiteral("Vehicle Time"), 3000, QStringLiteral("vehicle_start_time")},
              {QStringLiteral("Vehicle Type"), 3000, QStringLiteral("vehicle_type")},
              {QString(), 0, QStringLiteral("vehicle_mal_name")}};
    s.keyGridCol = kColCode;

    // Worked out from the grid, which ends at 2310 + 3705 = 6015; the frame starts 45 below that.
    // Its own end, 6060 + 735 = 6795, leaves 30 to the screen's height of 6825. The button top
    // counts from the top of the screen, 210 below the frame's.
    s.buttonFrameAt = {30, 6060, 14340, 735};
    s.buttonTop = 6270;
    s.newLeft = 120;
    s.editLeft = 1245;
    s.cancelLeft = 11970;
    s.closeLeft = 13110;

    // An extended screen: New keeps the list, a saved edit rewrites its own row.
    s.refillOnNew = false;
    s.refillAfterEdit = false;

    s.msgEmptyName = QStringLiteral("Please Enter the Vehicle Name.   ");
    // The names may repeat: the one "already" of an add is a code the unit holds.
    s.msgDuplicateAdd = QStringLiteral("The Same Vehicle Code Already Exists.   ");
    return s;
}

frmVehicleMaster::frmVehicleMaster(QWidget* parent) : MasterFrame(describe(), parent)
{
    // These names must match the object names given in describe(), since the boxes are looked up
    // by them.
    TxMalVehicle = box(QStringLiteral("TxMalVehicle"));
    TxVehicleNumber = box(QStringLiteral("TxVehicleNumber"));
    TxVehicleStartTime = box(QStringLiteral("TxVehicleStartTime"));
    TxVehicleType = box(QStringLiteral("TxVehicleType"));
    GrVehicle = Grid;

    // The font is changed in a copy and set back, as a widget's font cannot be altered in place.
    QFont bold = TxCode->font();
    bold.setBold(true);
    TxCode->setFont(bold);
    common::UseMalayalamFont(TxMalVehicle);

    Form_Load();
}
