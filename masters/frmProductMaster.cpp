/*
 * Sets up a code and name master from the frame's standard description, changing its sizes, texts
 * and opening rule and leaving the rest to the frame.
 */
#include "masters/frmProductMaster.h"

#include "masters/head_office.h"

common::MasterSpec frmProductMaster::describe()
{
    common::MasterSpec s = common::MasterSpec::standard(QStringLiteral("productmaster"), QStringLiteral("product_code"),
                                                        QStringLiteral("product_name"), QStringLiteral("product Name"));
    s.screenName = QStringLiteral("frmProductMaster");
    s.caption = QStringLiteral("Product Master");
    s.title = QStringLiteral("Product Master");
    s.widthTwips = 6540;
    s.heightTwips = 6030;
    s.escCloses = false;
    // The standard description has already made the boxes, so they are only placed anew here. The
    // second ends at 900 + 5535 = 6435 twips, inside the screen's width of 6540.
    s.boxes[0].at = {900, 750, 1365, 285};
    s.boxes[1].at = {900, 1110, 5535, 285};
    s.gridName = QStringLiteral("GrProduct");
    s.msgEmptyName = QStringLiteral("Please Enter the product.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same Product Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("Product Already Exists.   ");
    return s;
}

frmProductMaster::frmProductMaster(QWidget* parent) : MasterFrame(describe(), parent)
{
    GrProduct = Grid;
    Form_Load();
}

bool frmProductMaster::MayOpen() { return masters::RequireHeadOffice(); }
