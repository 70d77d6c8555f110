/*
 * Counts the current unit's enrolments in a date range and adds up their amounts. CmShow_Click()
 * checks the range, SumEnrolments() lets the database do the counting and adding, and the two
 * result labels show what comes back. SumEnrolments() takes its database, unit and dates as
 * arguments and touches no widget, so it can be used without the window.
 */
#include "insurance/frmInsuranceTotal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/context.h"
#include "common/controls.h"
#include "common/enter_order.h"
#include "common/screens.h"
#include "common/textproc.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace insurance {

// Both end dates are included, so the same date twice gives that one day. An aggregate query
// without GROUP BY returns exactly one row even when nothing matches, which is why r[0] is read
// without a check; the count is then 0 and SUM is NULL. The values must stay in the order of the
// question marks.
EnrolmentTotals SumEnrolments(const plat::Db& db, const QString& unit, const QDate& from, const QDate& to)
{
    const plat::Rows r = db.query(QStringLiteral("SELECT COUNT(*), SUM(ins_total_amt) FROM insurance "
                                                 "WHERE unit_code = ? AND ins_date >= ? AND ins_date <= ?"),
                                  {unit, plat::dbDate(from), plat::dbDate(to)});
    return {r[0].toLong(0), r[0].dec(1)};
}

frmInsuranceTotal::frmInsuranceTotal(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInsuranceTotal"));
    setWindowTitle(QStringLiteral("Insurance Total"));
    setAttribute(Qt::WA_DeleteOnClose);
    mdlSotrava::CentreOnFirstShow(this);
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();

    // The text defaults to empty, so the two result labels stay blank until the first Show and are
    // not mistaken for a result of zero.
    auto label = [this](const QString& name, const QString& text = {}) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    LbUnitCode = label(QStringLiteral("LbUnitCode"), c.CurrentUnitCode);
    LbUnitName = label(QStringLiteral("LbUnitName"), c.CurrentUnitName);
    DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), QDate::currentDate());
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), QDate::currentDate());
    LbTotApp = label(QStringLiteral("LbTotApp"));
    LbTotAmt = label(QStringLiteral("LbTotAmt"));
    // Keeps room for the figures while the labels are still empty.
    for (QLabel* l : {LbTotApp, LbTotAmt}) l->setMinimumWidth(120);
    CmShow = new QPushButton(QStringLiteral("Show"), this);
    CmShow->setObjectName(QStringLiteral("CmShow"));
    CmClose = new QPushButton(QStringLiteral("Close"), this);
    CmClose->setObjectName(QStringLiteral("CmClose"));

    auto* grid = new QGridLayout;
    grid->addWidget(LbUnitCode, 0, 0);
    grid->addWidget(LbUnitName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("From Date"), this), 1, 0);
    grid->addWidget(DTFrom, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("To Date"), this), 2, 0);
    grid->addWidget(DTTo, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Total Applications"), this), 3, 0);
    grid->addWidget(LbTotApp, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Total Amount"), this), 4, 0);
    grid->addWidget(LbTotAmt, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmShow);
    buttons->addWidget(CmClose);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);

    plat::onSignal(CmShow, &QPushButton::clicked, this, [this] { CmShow_Click(); });
    plat::onSignal(CmClose, &QPushButton::clicked, this, [this] { close(); });
    // Each pair names a box and where Enter leads from it: From to To, then To to the Show button.
    new common::EnterOrder({{DTFrom, DTTo}, {DTTo, CmShow}}, this);
    mdlSotrava::SetFixedFrame(this);
}

// A From date later than To, such as 10 March to 9 March, is refused before the query, which would
// match no row and look like a real total of zero. The focus goes back to From and the earlier
// figures stay. Equal dates pass.
void frmInsuranceTotal::CmShow_Click()
{
    if (DTFrom->date() > DTTo->date()) {
        plat::MsgBox(kCheckDates, plat::Buttons::Ok, plat::Icon::Information);
        DTFrom->setFocus(Qt::OtherFocusReason);
        return;
    }
    const EnrolmentTotals t =
        SumEnrolments(plat::Db::shared(), mdlSotrava::ctx().CurrentUnitCode, DTFrom->date(), DTTo->date());
    LbTotApp->setText(QString::number(t.count));
    LbTotAmt->setText(t.amount.format(2));
}

} // namespace insurance
