#pragma once
// The insurance report (insurance_report.h): From and To (today when the screen opens;
// Enter moves From -> To -> Show), an agent's code (F1 lists the agents of the current
// unit, product and scheme by name; Enter moves to the name box). Show lists, Export
// saves the sheet; no print, and the keys named on the buttons are captions only. A
// double-click on a code line ("Sl No") opens that enrolment on the entry screen.
//
// SetValues binds the screen to another unit and its dates (the consolidated report's
// drill-down): row 2 names that unit, every Show reads it and puts those dates back
// into the boxes first. A unit the user may not work in is refused. The binding ends
// with the screen: opened again from the menu it reports the login unit.
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <optional>

#include "common/report_frame.h"
#include "insurance/insurance_report.h"

namespace common {
class CodeBox;
}

namespace insurance {

class frmrptInsurance : public common::ReportScreen<InsuranceReport> {
public:
    inline static const QString kSelectSerial = QStringLiteral("Please select the serial no.   ");

    frmrptInsurance();

    QDateEdit* DtFrom = nullptr;
    QDateEdit* DtTo = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QLineEdit* TxName = nullptr;
    common::CodeBox* Agent = nullptr;

    /// The report of `unitCode` from `from` to `to`, shown at once; false (after the
    /// message) for a unit the user may not work in.
    bool SetValues(const QString& unitCode, const QDate& from, const QDate& to);
    void CmShow_Click() override;
    /// A double-click on row `row`.
    void FBook_DblClick(int row);

protected:
    Params parameters() const override;

private:
    struct DrillDown {
        QString unitCode;
        QString unitName;
        QDate from, to;
    };
    std::optional<DrillDown> drill_;
};

/// The frame options of the insurance report screens: the keys named on the buttons are
/// captions only.
common::ReportFrameOptions captionKeysOnly();

/// Opens the insurance report (or brings the open one forward) and runs its SetValues.
frmrptInsurance* OpenInsuranceReport(const QString& unitCode, const QDate& from, const QDate& to);

} // namespace insurance
