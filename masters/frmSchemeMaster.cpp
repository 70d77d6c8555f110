#include "masters/frmSchemeMaster.h"

#include <QPalette>

#include "masters/head_office.h"

common::MasterSpec frmSchemeMaster::describe()
{
    common::MasterSpec s = common::MasterSpec::standard(QStringLiteral("schememaster"), QStringLiteral("scheme_code"),
                                                        QStringLiteral("scheme_name"), QStringLiteral("scheme Name"));
    s.screenName = QStringLiteral("frmSchemeMaster");
    s.caption = QStringLiteral("Scheme Master");
    s.title = QStringLiteral("Scheme  Master");
    s.titleAt = {0, 0, 6495, 345};
    s.widthTwips = 6540;
    s.heightTwips = 5850;
    s.escCloses = true;
    s.codeSource = common::CodeSource::Series;
    s.seriesId = QStringLiteral("scheme_no");
    s.boxes[0].labelAt = {120, 600};
    s.boxes[0].at = {900, 540, 1365, 330};
    s.boxes[1].labelAt = {120, 960};
    s.boxes[1].at = {900, 900, 5535, 285};
    s.gridName = QStringLiteral("GrScheme");
    s.gridAt = {30, 1350, 6465, 3705};
    s.buttonFrameAt = {30, 5100, 6495, 735};
    s.buttonTop = 5310;
    // Schemes are never deleted (combinations refer to them, and the product choice
    // relies on the sale scheme): the button stands in its place without an action.
    s.deleteButton = true;
    s.msgEmptyName = QStringLiteral("Please Enter the scheme.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same scheme Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("scheme Name Already Exists.   ");
    return s;
}

frmSchemeMaster::frmSchemeMaster(QWidget* parent) : MasterFrame(describe(), parent)
{
    GrScheme = Grid;
    // The issued code stands out: bold, on the grey of a scroll bar.
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(9);
    f.setBold(true);
    TxCode->setFont(f);
    QPalette pal = TxCode->palette();
    pal.setColor(QPalette::Base, QColor(200, 200, 200));
    TxCode->setPalette(pal);
    Form_Load();
}

bool frmSchemeMaster::MayOpen() { return masters::RequireHeadOffice(); }
