#pragma once
// Dates in report titles, and the refusal of a date range the wrong way round: what the
// books, the control reports and the receipt reports (and every later report over a
// range of days) share.
//
//   common::refuseReversedDates(p.from, p.to, common::fields::kTo);
//   s.setText(3, 1, common::rangeTitle(QStringLiteral("Cash Book"), p.from, p.to));
//   // "Cash Book on 05-Jan-2007", or "Cash Book from 01-Jan-2007 to 31-Jan-2007"
#include <QDate>
#include <QString>

namespace common {

inline const QString kToBeforeFrom = QStringLiteral("To date must be greater than From Date.   ");

/// A date as report titles show it ("dd-MMM-yyyy").
QString dayText(const QDate& d);
/// The English name of the date's month ("January").
QString monthName(const QDate& d);
/// "<title> on <From>" for one day, else "<title> from <From> to <To>".
QString rangeTitle(const QString& title, const QDate& from, const QDate& to);
/// Throws the refusal of a From later than To (ReportRefused, kToBeforeFrom with the
/// information icon), its focus on `field` ("" none). Equal dates pass.
void refuseReversedDates(const QDate& from, const QDate& to, const QString& field = {});

} // namespace common
