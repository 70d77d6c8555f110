/*
 * Sets up the route screen and gives the master frame its route list, checks and product scope. A
 * shared description and init() serve two constructors: the public one also loads the form, while
 * the protected one leaves that to the derived screen. The unit boxes are filled once from the
 * current unit, and a save is checked against them. Changing the unit code empties the unit name,
 * so wherever both are written the code has to go first.
 */
#include "masters/frmSubEditionMaster.h"

#include "common/context.h"
#include "common/lookups.h"
#include "masters/network.h"

using common::MasterBox;
using common::MasterSpec;

namespace {
// Used by both the description and the checks below, so that a refusal reads the same whichever of
// them gives it.
const QString kEmptyName = QStringLiteral("Please Enter the edition.   ");
const QString kNoUnit = QStringLiteral("Please enter the unit code.   ");
const QString kSameExists = QStringLiteral("The Same edition Already Exists.   ");
const QString kNameExists = QStringLiteral("Edition Name Already Exists.   ");

// Grid columns.
constexpr int kColCode = 1, kColName = 2, kColUnitName = 3, kColUnit = 4;
} // namespace

MasterSpec frmSubEditionMaster::describe(const QString& screenName, const QString& caption, const QString& title)
{
    MasterSpec s;
    s.screenName = screenName;
    s.caption = caption;
    s.title = title;
    s.titleAt = {0, 0, 8700, 345};
    s.widthTwips = 8730;
    s.heightTwips = 6030;
    s.escCloses = false;

    s.table = QStringLiteral("circ_edition");
    s.codeColumn = QStringLiteral("edition_code");
    s.nameColumn = QStringLiteral("edition_name");
    s.codeSource = common::CodeSource::Typed;
    // The route's unit is its edition_master_edition; its product the routes' product.
    s.unitScoped = true;
    s.unitColumn = QStringLiteral("edition_master_edition");
    s.productColumn = QStringLiteral("edition_product_code");
    // A typed code that another route (of any unit) holds is told in the server's words.
    s.keyRefusalIsDuplicate = false;

    using R = MasterBox::Role;
    MasterBox unit = MasterBox::make(R::Extra, QStringLiteral("TxUnitCode"), QStringLiteral("Route"), {120, 1230},
                                     {1320, 1185, 1395, 285}, QString(), kColUnit);
    // The user cannot type a unit here, and init() fills the box only once. If a clear emptied it,
    // CheckInputs() would refuse the next new route for want of a unit.
    unit.locked = true;
    unit.keptOnClear = true;
    MasterBox unitName = MasterBox::make(R::Extra, QStringLiteral("TxUnitName"), QString(), {}, {2730, 1185, 3285, 285},
                                         QString(), kColUnitName);
    unitName.locked = true;
    unitName.keptOnClear = true;
    // The unit code stands before the unit name because loading a row writes the boxes in this
    // order. The other way round, writing the code would set off TxUnitCode_Change() and empty the
    // name just loaded.
    s.boxes = {MasterBox::make(R::Code, QStringLiteral("TxCode"), QStringLiteral("Code"), {120, 585},
                               {1320, 540, 1395, 285}, s.codeColumn, kColCode),
               MasterBox::make(R::Name, QStringLiteral("TxName"), QStringLiteral("Name"), {120, 900},
                               {1320, 855, 4695, 285}, s.nameColumn, kColName),
               unit, unitName};

    s.gridName = QStringLiteral("GrEdition");
    s.gridAt = {30, 1560, 8670, 3705};
    // Positions count from 0, the empty first column, and must agree with the kCol constants:
    // "Edition Name" is at 3, which is kColUnitName. The last column has no width and carries the
    // unit code for its box without showing it.
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1200, QStringLiteral("edition_code")},
              {QStringLiteral("Route Name"), 4200, QStringLiteral("edition_name")},
              {QStringLiteral("Edition Name"), 2850, QStringLiteral("unit_name")},
              {QString(), 0, QStringLiteral("edition_master_edition")}};
    s.keyGridCol = kColCode;

    // The frame follows from the grid's place: 1560 + 3705 = 5265, and 15 more gives 5280. Its
    // end, 5280 + 735 = 6015, leaves 15 to the screen's height of 6030, so a taller grid means
    // changing all of these.
    s.buttonFrameAt = {30, 5280, 8670, 735};
    s.buttonTop = 5490;
    s.newLeft = 120;
    s.editLeft = 1245;
    s.cancelLeft = 6255;
    s.closeLeft = 7395;

    // An extended screen: New keeps the list, a saved edit rewrites its own row.
    s.refillOnNew = false;
    s.refillAfterEdit = false;

    s.msgEmptyName = kEmptyName;
    s.msgDuplicateAdd = kSameExists;
    s.msgDuplicateEdit = kNameExists;
    return s;
}

frmSubEditionMaster::frmSubEditionMaster(QWidget* parent)
    : MasterFrame(describe(QStringLiteral("frmSubEditionMaster"), QStringLiteral("Route  Master"),
                           QStringLiteral("Route Master")),
                  parent)
{
    init();
    Form_Load();
}

// Form_Load() is not called here, because virtual calls made while this base part is being built
// would not reach the overrides of the derived screen.
frmSubEditionMaster::frmSubEditionMaster(MasterSpec description, QWidget* parent)
    : MasterFrame(std::move(description), parent)
{
    init();
}

void frmSubEditionMaster::init()
{
    TxUnitCode = box(QStringLiteral("TxUnitCode"));
    TxUnitName = box(QStringLiteral("TxUnitName"));
    GrEdition = Grid;
    // Enter goes from the unit code to New/Save; the name beside it is only shown.
    TxUnitName->setFocusPolicy(Qt::ClickFocus);
    // Connected before the code is set below, so that setting it already empties the name; the
    // name is therefore written after the code.
    connect(TxUnitCode, &QLineEdit::textChanged, this, [this] { TxUnitCode_Change(); });

    // The current unit, shown from the start (its look-up tells a missing unit row).
    const QString unit = mdlSotrava::ctx().CurrentUnitCode;
    TxUnitCode->setText(unit);
    // A failed look-up is shown to the user and does not leave the constructor, so the screen
    // still opens. The name then stays empty, and CheckInputs() refuses a save while it is.
    try {
        TxUnitName->setText(mdlSotrava::ShowIfMissing(mdlSotrava::GetUnitName(unit)));
    } catch (const plat::DbError& e) {
        inform(e.text());
    }
}

void frmSubEditionMaster::TxUnitCode_Change() { TxUnitName->clear(); }

// Gives the product under which the routes are stored, which may differ from the current one: a
// product without routes of its own works on those of DLY.
QString frmSubEditionMaster::ScopeProduct() const
{
    return masters::RouteProduct(mdlSotrava::ctx().CurrentProductCode);
}

plat::Rows frmSubEditionMaster::ListRows()
{
    // A route whose unit has no unit master row is not listed.
    return db().query(QStringLiteral("SELECT e.edition_code, e.edition_name, u.unit_name, e.edition_master_edition "
                                     "FROM circ_edition e JOIN unitmaster u ON u.unit_code = e.edition_master_edition "
                                     "WHERE e.edition_master_edition = ? AND e.edition_product_code = ? "
                                     "ORDER BY e.edition_code, e.edition_master_edition"),
                      {mdlSotrava::ctx().CurrentUnitCode, ScopeProduct()});
}

void frmSubEditionMaster::LoadRow(int row)
{
    // The frame's version goes first because it fills the boxes; the unit code is read from them
    // afterwards.
    MasterFrame::LoadRow(row);
    UnitBeforeEdit = trimmed(TxUnitCode);
}

bool frmSubEditionMaster::CheckInputs()
{
    // Each entry holds the condition that fails, its message and the box at fault. A unit code
    // with no name beside it counts as no unit. The route code is required only when adding, as an
    // edit works on the key already loaded.
    return passes({{trimmed(TxName).isEmpty(), kEmptyName, TxName},
                   {trimmed(TxUnitCode).isEmpty() || trimmed(TxUnitName).isEmpty(), kNoUnit, TxUnitCode},
                   {!EditMode && trimmed(TxCode).isEmpty(), description().msgEmptyCode, TxCode}});
}

bool frmSubEditionMaster::DuplicateOnEdit()
{
    // Another route of the unit and product under the new name; the route itself
    // may keep its own name.
    QVariantList binds{trimmed(TxName), loadedKey()};
    const QString sql = QStringLiteral("SELECT 1 FROM circ_edition WHERE edition_name = ? AND edition_code <> ?") +
                        scopeWhere(binds) + QStringLiteral(" LIMIT 1");
    if (db().query(sql, binds).empty()) return false;
    inform(kNameExists);
    return true;
}
