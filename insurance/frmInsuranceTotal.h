#pragma once
// Insurance summary: how many enrolments the login unit took over a range of days, and
// their total amount. From and To (today when the screen opens; Enter moves From -> To
// -> Show); From after To is refused and the figures stay.
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "platform/db.h"
#include "platform/decimal.h"

namespace insurance {

/// The enrolments of `unit` dated from `from` to `to`, and their amounts added up.
struct EnrolmentTotals {
    long long count = 0;
    plat::Decimal amount;
};
EnrolmentTotals SumEnrolments(const plat::Db& db, const QString& unit, const QDate& from, const QDate& to);

class frmInsuranceTotal : public QWidget {
    Q_OBJECT
public:
    inline static const QString kCheckDates = QStringLiteral("Please Check the dates.   ");

    explicit frmInsuranceTotal(QWidget* parent = nullptr);

    QLabel* LbUnitCode = nullptr;
    QLabel* LbUnitName = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    QLabel* LbTotApp = nullptr;
    QLabel* LbTotAmt = nullptr;
    QPushButton* CmShow = nullptr;
    QPushButton* CmClose = nullptr;

    void CmShow_Click();
};

} // namespace insurance
