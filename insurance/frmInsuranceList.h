#pragma once
// The enrolment list: the enrolments of the current unit dated the chosen day, with
// their total (Show, F5 or Enter in the date), a row found by the typed beginning of its
// code or of the subscriber's name (capitals not counting), New (F2) for a new enrolment
// on the entry screen, View (F3) or a double-click for the row's enrolment there.
// "Delete - F6" stays disabled: enrolments are never deleted.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/list_frame.h"

namespace insurance {

class frmInsuranceList : public common::ListFrame {
    Q_OBJECT
public:
    enum Column { ColCode = 1, ColSubName, ColAgentName, ColLocation, ColPhone };

    explicit frmInsuranceList(QWidget* parent = nullptr);

    // Controls.
    QDateEdit* DTCNC = nullptr;
    QPushButton* CmShow = nullptr;
    QLineEdit* TxCode = nullptr;
    QLineEdit* TxSearch = nullptr;
    QLabel* LbTotal = nullptr;

    /// Show, F5, Enter in the date: the day's enrolments.
    void FillInsuranceList() { Refresh(); }

protected:
    void RefreshList() override;
    void NewRecord() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace insurance
