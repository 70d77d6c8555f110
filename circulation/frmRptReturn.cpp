/*
 * Collects two dates and an optional promoter, and passes them to the daily return report through
 * parameters(). The promoter box gets its list from a query built for the login unit and product,
 * and a pick fills in the name beside the code. Function keys are turned off in the options given
 * to the base class, so Enter and the buttons drive the screen.
 */
#include "circulation/frmRptReturn.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/category_box.h"
#include "common/context.h"
#include "common/controls.h"
#include "platform/ui.h"

namespace circulation {

namespace {
// Built in a function because the options must be ready when the base class is constructed, before
// the constructor's body runs.
common::ReportFrameOptions returnScreenOptions()
{
    common::ReportFrameOptions o;
    o.functionKeys = false;
    o.overwriteTitle = QString();
    return o;
}
} // namespace

frmRptReturn::frmRptReturn() : ReportScreen(QStringLiteral("Vesper Returns"), returnScreenOptions())
{
    setObjectName(QStringLiteral("frmRptReturn"));
    // No function keys here, and the buttons name none.
    CmShow->setText(QStringLiteral("Show"));
    CmExport->setText(QStringLiteral("Export"));
    CmClose->setText(QStringLiteral("Close"));
    // Both dates start at today, so the screen opens on a range of a single day.
    DtFrom = common::makeDateBox(this, QStringLiteral("DtFrom"), QDate::currentDate());
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), QDate::currentDate());
    TxPromoterCode = common::makeTextBox(this, QStringLiteral("TxPromoterCode"), {0, 0, 1200, 300});
    TxPromoterName = common::makeTextBox(this, QStringLiteral("TxPromoterName"), {0, 0, 3000, 300});
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("From"), DtFrom));
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("To"), DTTo));
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("Promoter"), TxPromoterCode));
    inputBar()->addWidget(TxPromoterName);
    inputBar()->addStretch();

    common::CodeBoxSpec promoter;
    promoter.box = TxPromoterCode;
    promoter.name = TxPromoterName;
    promoter.nameText = [](const PickedRow& r) { return QStringLiteral("  ") + r.name(); };
    // The query is built by a function that reads the login context when called, so a change of
    // unit or product is followed. Nothing is captured.
    promoter.picker = {[] {
                           const auto& c = mdlSotrava::ctx();
                           return common::CategoryMembersQuery(common::AgentCategory::Promoter, c.CurrentUnitCode,
                                                               c.CurrentProductCode);
                       },
                       2,
                       QStringLiteral("Field Promoter"),
                       4000,
                       {{0, QStringLiteral("Promoter Code")}, {4000, QStringLiteral("Promoter Name")}}};
    // The spec is moved from here and must not be used afterwards; Promoter is the handle that
    // remains.
    Promoter = addCodeBox(std::move(promoter));
    common::SelectAllOnFocus(TxPromoterCode);
    common::SelectAllOnFocus(TxPromoterName);
    mapField(QStringLiteral("from"), DtFrom);
    declareEnter({{DtFrom, DTTo}, {DTTo, TxPromoterCode}, {TxPromoterCode, CmShow}});
    SetupReportGrid();
    mdlSotrava::SetFixedFrame(this);  // at 8565 x 7800 twips its copy columns would be cut
}

// The code and name go over as the boxes show them, untrimmed. A picked name therefore carries the
// two leading blanks added by nameText.
frmRptReturn::Params frmRptReturn::parameters() const
{
    return {scope(), DtFrom->date(), DTTo->date(), TxPromoterCode->text(), TxPromoterName->text()};
}

} // namespace circulation
