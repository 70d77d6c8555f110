#include "reports/book_common.h"

#include <QLineEdit>

#include "common/progress.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace reports {

QString dayText(const QDate& d) { return plat::shortDate(d); }

QString rangeTitle(const QString& title, const QDate& from, const QDate& to)
{
    return from == to ? title + QStringLiteral(" on ") + dayText(from)
                      : title + QStringLiteral(" from ") + dayText(from) + QStringLiteral(" to ") + dayText(to);
}

void refuseReversedDates(const QDate& from, const QDate& to, const QString& field)
{
    if (from > to) throw common::ReportRefused(kToBeforeFrom, field);
}

common::ReportFrameOptions functionKeys(bool bound)
{
    common::ReportFrameOptions o;
    o.functionKeys = bound;
    return o;
}

QLineEdit* reportTextBox(QWidget* parent, const QString& name, int widthTwips)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumWidth(plat::twipsToPx(widthTwips));
    return box;
}

} // namespace reports
