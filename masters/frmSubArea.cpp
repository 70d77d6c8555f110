/*
 * Describes the sub-area screen to the shared master frame and replaces the frame's duplicate test
 * on edit with a wider one. The constructor hands over the description, takes the frame's grid
 * under the screen's own name and loads the form.
 */
#include "masters/frmSubArea.h"

#include "masters/master_layout.h"

common::MasterSpec frmSubArea::describe()
{
    common::MasterSpec s;
    s.screenName = QStringLiteral("frmSubArea");
    s.caption = QStringLiteral("Sub Area");
    s.title = QStringLiteral("Subarea");
    s.escCloses = true;
    s.table = QStringLiteral("area_master");
    s.codeColumn = QStringLiteral("area_code");
    s.nameColumn = QStringLiteral("area_name");
    s.codeSource = common::CodeSource::Series;
    s.seriesId = QStringLiteral("SA_");
    s.seriesPerUnit = true;
    s.unitScoped = true;
    s.productColumn = QStringLiteral("area_product_code");
    s.gridName = QStringLiteral("GrSubArea");
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1200, s.codeColumn},
              {QStringLiteral("Sub Area"), 4925, s.nameColumn}};
    // The code and name columns must be set before the rows are laid out, because code() and
    // name() copy them into the boxes.
    masters::Layout l(s, 6540, 900);
    l.code();
    l.name();
    l.finish();
    s.msgEmptyName = QStringLiteral("Please Enter the Sub Area.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same area Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("Sub Area Already Exists.   ");
    return s;
}

frmSubArea::frmSubArea(QWidget* parent) : MasterFrame(describe(), parent)
{
    GrSubArea = Grid;
    Form_Load();
}

bool frmSubArea::DuplicateOnEdit()
{
    // Over every unit and product: a name two units may each hold when added cannot
    // be taken over by a rename (the name kept since Edit always passes).
    if (db().query(QStringLiteral("SELECT 1 FROM area_master WHERE area_name = ? AND area_name <> ? LIMIT 1"),
                   {trimmed(TxName), OldName.trimmed()})
            .empty())
        return false;
    inform(description().msgDuplicateEdit);
    return true;
}
