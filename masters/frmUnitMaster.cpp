/*
 * Runs the unit screen on the frame's standard description and adds a head-office test on opening,
 * a length limit for new codes and the creation of number series for a new unit.
 */
#include "masters/frmUnitMaster.h"

#include "common/numbers.h"
#include "masters/head_office.h"

common::MasterSpec frmUnitMaster::describe()
{
    common::MasterSpec s = common::MasterSpec::standard(QStringLiteral("unitmaster"), QStringLiteral("unit_code"),
                                                        QStringLiteral("unit_name"), QStringLiteral("Unit Name"));
    s.screenName = QStringLiteral("frmUnitMaster");
    s.caption = QStringLiteral("Unit Master");
    s.title = QStringLiteral("Unit  Master");
    s.widthTwips = 6540;
    s.heightTwips = 6030;
    s.escCloses = true;
    s.gridName = QStringLiteral("GrUnit");
    s.msgEmptyName = QStringLiteral("Please Enter the Unit.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same Unit Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("Unit Name Already Exists.   ");
    return s;
}

frmUnitMaster::frmUnitMaster(QWidget* parent) : MasterFrame(describe(), parent)
{
    GrUnit = Grid;
    Form_Load();
}

// The helper shows the refusal itself before it gives false.
bool frmUnitMaster::MayOpen() { return masters::RequireHeadOffice(); }

QString frmUnitMaster::CodeTooLongMessage()
{
    return QStringLiteral("The Unit Code may have at most %1 characters.   ").arg(kMaxCodeLength);
}

// The frame's own checks come first, so the length is looked at only once they pass. A trimmed
// code of ten characters is accepted and one of eleven refused; an edit skips the test.
bool frmUnitMaster::CheckInputs()
{
    if (!MasterFrame::CheckInputs()) return false;
    if (!EditMode && trimmed(TxCode).size() > kMaxCodeLength) {
        inform(CodeTooLongMessage());
        focusBox(TxCode);
        return false;
    }
    return true;
}

void frmUnitMaster::AfterWrite(const plat::Db& db, const QString& code)
{
    // A new unit gets every series of its own (and any fixed series still missing)
    // with the unit row, or neither. An edit only renames.
    if (!EditMode) mdlSotrava::SeedNumberSeries(db, code);
}
