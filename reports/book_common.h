#pragma once
// What the screens of the audit books, the control reports and the receipt reports
// share: their keys and their text boxes. (Their reports' date titles and the refusal of
// dates the wrong way round are common/report_dates.h.)
#include <QString>

#include "common/report_dates.h"
#include "common/report_frame.h"

class QLineEdit;
class QWidget;

namespace reports {

/// The frame's options with the keys of the button captions bound or not.
common::ReportFrameOptions functionKeys(bool bound);
/// A text box named `name`, at least `widthTwips` wide.
QLineEdit* reportTextBox(QWidget* parent, const QString& name, int widthTwips);

} // namespace reports
