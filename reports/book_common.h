#pragma once
// What the audit books and the control reports share: their titles over a range of
// dates, the refusal of dates the wrong way round, and the boxes of their screens.
#include <QDate>
#include <QString>

#include "common/report_frame.h"

class QLineEdit;
class QWidget;

namespace reports {

inline const QString kToBeforeFrom = QStringLiteral("To date must be greater than From Date.   ");

/// A date as the books show it ("dd-MMM-yyyy").
QString dayText(const QDate& d);
/// "<title> on <From>" for one day, else "<title> from <From> to <To>".
QString rangeTitle(const QString& title, const QDate& from, const QDate& to);
/// Throws the refusal of a From later than To, its focus on `field` ("" none).
void refuseReversedDates(const QDate& from, const QDate& to, const QString& field = {});

/// The frame's options with the keys of the button captions bound or not.
common::ReportFrameOptions functionKeys(bool bound);
/// A text box named `name`, at least `widthTwips` wide.
QLineEdit* reportTextBox(QWidget* parent, const QString& name, int widthTwips);

} // namespace reports
