#pragma once
// The returns list: the live returns of one date of the current unit and product with
// their totals (F5), a row found by agency code or name as they are typed, the entry
// screen opened for a new return (New, F2) or a listed one (View, a double-click), and
// the cancellation of a return (Delete), which only the cancelling user may do. F3 and
// F6 do nothing here: View and Delete are reached with their buttons.
#include <QDateEdit>
#include <QLineEdit>

#include "common/list_frame.h"

class frmReturnList : public common::ListFrame {
    Q_OBJECT
public:
    static inline const QString kAlreadyCancelled =
        QStringLiteral("This return is already cancelled or no longer exists.   ");

    /// The grid's columns.
    enum Column { ColNumber = 1, ColAgentCode, ColAgentName, ColRemarks, ColCopies, ColAmount };

    explicit frmReturnList(QWidget* parent = nullptr);

    // Controls.
    QDateEdit* DtReturn = nullptr;
    QLineEdit* TxCode = nullptr;
    QLineEdit* TxSearch = nullptr;
    QLineEdit* TxCopies = nullptr;  ///< total copies
    QLineEdit* TxAmount = nullptr;  ///< total amount

protected:
    void RefreshList() override;
    void NewRecord() override;
    void DeleteRecord(int row) override;
};
