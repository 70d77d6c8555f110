#pragma once
// The receipt reports: lists of the money received over a range of dates, each row a
// receipt with its pay mode, followed by the totals per pay mode.
//
//   report                    rows read                               unit          after the totals
//   CirculationReceiptReport  circ_receipt of the current product     the unit box  month-to-date lines
//   PdcReport                 circ_pdc not yet transferred            current unit  month-to-date lines
//   CalendarReceiptReport     circ_receipt of "CLNDR", "CMB00017"     current unit  nothing
//   GeneralReceiptReport      circ_genreceipt with its circ_scheme    current unit  a summary per scheme
//
// The first three share one list (ReceiptListReport, 11 columns, the row kind in
// column 11): a receipt's number, date, agent code and name, pay type, amount, and for
// cheques and drafts the bank, cheque number, cheque date and narration ("det"); a blank
// "det" row and the "Grand Total" ("gtot") when anything was listed; then, always, two
// blank "stot" rows and the "Cash Total", "Cheque Total", "DD Total" and "Grand Total"
// rows, and on the receipt and cheque reports the month's sales and security receipts
// up to the To date, whatever the other choices. Users whose user type is 0 see neither
// flagged rows nor the second receipt numbers. Beyond the row kind each receipt row
// keeps its record's key (unit, product, scheme, own number) for the drill-down.
//
// The general receipt report (12 columns, the kind in column 12) lists party, scheme
// and amount, and ends with the number and amount of receipts per scheme.
//
// Print: "rpt.prn" (receiptPrintPlan); Export: the sheet.
#include <QDate>
#include <QString>

#include "common/report.h"

namespace reports {

struct ReceiptReportParams {
    common::ReportScope scope;
    QDate from;
    QDate to;
    /// The unit listed and its name for row 2 (the unit box on the circulation receipt
    /// report, the current unit elsewhere).
    QString unitCode;
    QString unitName;
    /// The agent code box as typed; a box of blanks asks for an empty code.
    QString agentCode;
    /// The Mode list's position, which is the pay type (codes::kPayCash ...); -1 none chosen.
    int payMode = -1;
    bool sales = true;
    bool security = false;
    /// The head (scheme) box of the general receipt report, as typed.
    QString head;
};

/// Which list a ReceiptListReport makes.
enum class ReceiptList { Circulation, Cheque, Calendar };

class ReceiptListReport : public common::Report<ReceiptReportParams> {
public:
    enum Col { Number = 1, Date, Code, Name, PayType, Amount, Bank, ChequeNo, ChequeDate, Narration, Kind,
               KeyUnit, KeyProduct, KeyScheme, KeyNumber, Count };

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override;

    ReceiptList list() const { return list_; }

protected:
    explicit ReceiptListReport(ReceiptList list) : Report(common::SheetBody(5, Kind)), list_(list) {}

private:
    ReceiptList list_;
};

class CirculationReceiptReport : public ReceiptListReport {
public:
    CirculationReceiptReport() : ReceiptListReport(ReceiptList::Circulation) {}
};

class PdcReport : public ReceiptListReport {
public:
    PdcReport() : ReceiptListReport(ReceiptList::Cheque) {}
};

class CalendarReceiptReport : public ReceiptListReport {
public:
    CalendarReceiptReport() : ReceiptListReport(ReceiptList::Calendar) {}
};

class GeneralReceiptReport : public common::Report<ReceiptReportParams> {
public:
    enum Col { Number = 1, Date, Blank, Party, Scheme, PayType, Amount, Bank, ChequeNo, ChequeDate, Narration, Kind, Count };

    GeneralReceiptReport() : Report(common::SheetBody(5, Kind)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override;
};

/// The "rpt.prn" print of the receipt reports: pages of 72 lines broken once a page
/// holds more than 62, the title lines, the heading row and a detail line of ten fields
/// (136 characters); the totals and closing lines by their row kinds. `general` gives
/// the general receipt report's layout.
common::PrintPlan receiptPrintPlan(const common::SheetBody& body, bool general);

} // namespace reports
