/*
 * Extends the standard code-and-name master with a location, which gets its own box and grid
 * column and takes part in the duplicate test on add. describe() names the box, the base class is
 * built from that description, and the constructor then fetches the box by name for DuplicateOnAdd
 * to read.
 */
#include "masters/frmBankMaster.h"

common::MasterSpec frmBankMaster::describe()
{
    // The lines below index boxes[0], boxes[1] and grid[2], so they rely on standard() having
    // filled those entries.
    common::MasterSpec s = common::MasterSpec::standard(QStringLiteral("bankmaster"), QStringLiteral("bank_code"),
                                                        QStringLiteral("bank_name"), QStringLiteral("Bank Name"));
    s.screenName = QStringLiteral("frmBankMaster");
    s.caption = QStringLiteral("Bank Master");
    s.title = QStringLiteral("Bank Master");
    s.titleAt = {0, 0, 9075, 345};
    s.widthTwips = 9105;
    s.heightTwips = 6330;
    s.escCloses = true;
    s.codeSource = common::CodeSource::Series;
    s.seriesId = QStringLiteral("bank_no");

    s.boxes[0].labelAt = {120, 660};
    s.boxes[0].at = {900, 600, 1365, 315};
    s.boxes[1].labelAt = {120, 990};
    s.boxes[1].at = {900, 930, 8145, 315};
    common::MasterBox location;
    location.objectName = QStringLiteral("TxLocation");
    location.label = QStringLiteral("Location");
    location.labelName = QStringLiteral("Label4");
    location.labelAt = {120, 1320};
    location.at = {900, 1260, 8145, 315};
    location.column = QStringLiteral("bank_location");
    // This has to be the index the Location column gets when it is pushed after grid[2] further
    // down; a column put in before it would shift it.
    location.gridCol = 3;
    s.boxes.push_back(location);

    s.gridName = QStringLiteral("GrBank");
    s.gridAt = {30, 2130, 9075, 3435};
    s.grid[2].widthTwips = 3500;
    s.grid.push_back({QStringLiteral("Location"), 4000, QStringLiteral("bank_location")});

    s.buttonFrameAt = {30, 5580, 9075, 735};
    s.buttonTop = 5790;
    s.newLeft = 120;
    s.editLeft = 1245;
    s.cancelLeft = 6690;
    s.closeLeft = 7830;
    // Banks are never deleted (receipts and cheques keep their codes): the button
    // stands in its place without an action.
    s.deleteButton = true;
    s.deleteLeft = 2370;

    s.msgEmptyName = QStringLiteral("Please Enter the bank.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same bank Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("Bank Name Already Exists.   ");
    return s;
}

frmBankMaster::frmBankMaster(QWidget* parent) : MasterFrame(describe(), parent)
{
    // The name must match the objectName set in describe(). The pointer is set before Form_Load,
    // so it is ready for whatever the load sets off.
    TxLocation = box(QStringLiteral("TxLocation"));
    GrBank = Grid;
    Form_Load();
}

// True means a duplicate was found, the user has been told and the focus is back on the name. With
// "Alpha" at "North" stored, "Alpha" at "South" passes and "Alpha" at "North" is refused.
bool frmBankMaster::DuplicateOnAdd()
{
    // The same name at the same location; a branch saved without a location counts
    // as an empty one.
    const plat::Rows rows = db().query(QStringLiteral("SELECT 1 FROM bankmaster WHERE bank_name = ? "
                                                      "AND COALESCE(bank_location, '') = ? LIMIT 1"),
                                       {trimmed(TxName), trimmed(TxLocation)});
    if (rows.empty()) return false;
    inform(spec_.msgDuplicateAdd);
    focusBox(TxName);
    return true;
}
