/*
 * Builds frame options and twip-sized text boxes for report screens, keeping no state.
 */
#include "reports/book_common.h"

#include <QLineEdit>

#include "common/progress.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace reports {

common::ReportFrameOptions functionKeys(bool bound)
{
    common::ReportFrameOptions o;
    o.functionKeys = bound;
    return o;
}

QLineEdit* reportTextBox(QWidget* parent, const QString& name, int widthTwips)
{
    // Qt deletes the box with `parent`; if that is null, the caller owns it.
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumWidth(plat::twipsToPx(widthTwips));
    return box;
}

} // namespace reports
