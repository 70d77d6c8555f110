#pragma once
// Insurance search: an enrolment code typed (blanks around it dropped) opens that
// enrolment on the entry screen (Enter or "Display"); the box is emptied for the next
// code and the search stays open behind the entry screen. Esc or "Close" closes it.
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace insurance {

class frmInsuranceSearch : public QWidget {
    Q_OBJECT
public:
    explicit frmInsuranceSearch(QWidget* parent = nullptr);

    QLineEdit* TxSearch = nullptr;
    QPushButton* CmShow = nullptr;
    QPushButton* CmClose = nullptr;

    /// Enter in the box, "Display": opens the typed enrolment.
    void CmShow_Click();
    void CmClose_Click() { close(); }
};

} // namespace insurance
