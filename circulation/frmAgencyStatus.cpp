/*
 * Puts a status list and two dates into the report screen's input bar and packs what they hold,
 * with the screen's scope, into the parameters of the report.
 */
#include "circulation/frmAgencyStatus.h"

#include <QHBoxLayout>

#include "circulation/print_order_screen.h"
#include "common/controls.h"
#include "platform/ui.h"

frmAgencyStatus::frmAgencyStatus()
    : ReportScreen(QStringLiteral("Agency Status"), circulation::printOrderScreenOptions())
{
    setObjectName(QStringLiteral("frmAgencyStatus"));
    CbStatus = common::makeChoiceList(this, QStringLiteral("CbStatus"),
                                      {QStringLiteral("Agency Started"), QStringLiteral("Agency Dropped")}, false);
    DtFrom = common::makeDateBox(this, QStringLiteral("DtFrom"), QDate::currentDate());
    DtTo = common::makeDateBox(this, QStringLiteral("DtTo"), QDate::currentDate());
    inputBar()->addWidget(CbStatus);
    inputBar()->addSpacing(12);
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("From Date"), DtFrom));
    inputBar()->addSpacing(12);
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("To Date"), DtTo));
    inputBar()->addStretch(1);
    declareEnter({{DtFrom, DtTo}, {DtTo, CmShow}});
    SetupReportGrid();
}

frmAgencyStatus::Params frmAgencyStatus::parameters() const
{
    Params p;
    p.scope = scope();
    // The mapping goes by position, so it must keep the order of the captions given to the list in
    // the constructor: 0 is Started, 1 is Dropped. With nothing chosen the index is -1, which
    // becomes None.
    p.status = CbStatus->currentIndex() == 0   ? circulation::AgencyStatus::Started
               : CbStatus->currentIndex() == 1 ? circulation::AgencyStatus::Dropped
                                               : circulation::AgencyStatus::None;
    p.from = DtFrom->date();
    p.to = DtTo->date();
    return p;
}
