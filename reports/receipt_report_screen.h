#pragma once
// The four receipt report screens share one base: the grid, a strip of inputs below it
// and the buttons. Which inputs a screen has:
//
//   screen              Mode  Sales  Security  Unit  Code (agent)  Head (scheme)
//   frmrptReceipt       yes   yes    yes       yes   yes           -
//   frmrptPDC           -     -      -         -     yes           -
//   frmrptCalReceipt    yes   shown, disabled  -     yes           -
//   frmrptGenReceipt    -     -      -         -     -             yes
//
// From and To start at today; Sales starts ticked. The unit box (F1: the user's units;
// Delete empties it and its name; no typing) starts at the current unit once the grid
// is laid out, so row 2 stays empty until the first Show; a unit the user may not work
// in is refused at Show. F1 in the agent box lists the agents of the product and scheme
// in the report's unit whose code begins with the typed text; F1 in the head box the
// schemes whose name begins with it. Enter: agent or head box -> From -> To -> Show;
// unit box -> Show. F5, F7, F11 and F9 press the buttons.
//
// A double-click on a receipt row opens that receipt: the receipt screen (the
// circulation and calendar receipts, by the key each row keeps; nothing for another
// unit's row), the post-dated cheque screen, or the general receipt screen, each in its
// view state.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "common/report_frame.h"
#include "reports/receipt_report.h"

namespace common {
class CodeBox;
}

namespace reports {

/// The inputs of one receipt report screen.
struct ReceiptScreenSpec {
    bool mode = false;
    bool sales = false;
    bool salesEnabled = true;
    bool security = false;
    bool unit = false;
    bool agent = false;
    bool head = false;
};

/// The base's widgets and their reading, apart from the report it hosts.
class ReceiptScreenInputs {
public:
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    QComboBox* CbMode = nullptr;
    QCheckBox* ChSales = nullptr;
    QCheckBox* ChSecurity = nullptr;
    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QLineEdit* TxHead = nullptr;
    QLineEdit* TxHeadName = nullptr;
    common::CodeBox* Unit = nullptr;
    common::CodeBox* Agent = nullptr;
    common::CodeBox* Head = nullptr;

protected:
    /// The inputs read into the parameters (the scope taken by the frame).
    ReceiptReportParams read(const common::ReportScope& scope) const;
    /// The unit the agent picker lists: the unit box, or the current unit.
    QString agentUnit() const;
};

template <class R>
class ReceiptReportScreen : public common::ReportScreen<R>, public ReceiptScreenInputs {
public:
    /// A double-click on a grid row (the screen's drill-down).
    virtual void FBook_DblClick(int row) = 0;

protected:
    ReceiptReportScreen(const QString& caption, const QString& name, const ReceiptScreenSpec& spec);
    typename R::Params parameters() const override { return read(common::ReportFrame::scope()); }
    /// Lays out the grid, then gives the unit box the current unit.
    void finishOpening();
};

class frmrptReceipt : public ReceiptReportScreen<CirculationReceiptReport> {
public:
    frmrptReceipt();
    void FBook_DblClick(int row) override;
};

class frmrptPDC : public ReceiptReportScreen<PdcReport> {
public:
    frmrptPDC();
    void FBook_DblClick(int row) override;
};

class frmrptCalReceipt : public ReceiptReportScreen<CalendarReceiptReport> {
public:
    frmrptCalReceipt();
    void FBook_DblClick(int row) override;
};

class frmrptGenReceipt : public ReceiptReportScreen<GeneralReceiptReport> {
public:
    frmrptGenReceipt();
    void FBook_DblClick(int row) override;
};

} // namespace reports
