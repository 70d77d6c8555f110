#pragma once
// The agent arrear statement screen (arrear_statement.h): the agent grid (code and
// date, the agent's name and place and the unit's name in the Malayalam face), the
// statement grid with its labels and figures, the agent box (F1 lists the agents of
// the current unit, product and scheme) and the date. Show lays both grids out for the
// date and fills them; Print stores what the grids show as the one row of tmparrear.
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "platform/flex_grid.h"

namespace common {
class CodeBox;
}

class frmRepAgents : public QWidget {
    Q_OBJECT
public:
    explicit frmRepAgents(QWidget* parent = nullptr);

    plat::FlexGrid* grdMain = nullptr;
    plat::FlexGrid* grdMain2 = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QDateEdit* DtFrom = nullptr;
    QPushButton* CmShow = nullptr;
    QPushButton* CmPrint = nullptr;
    QPushButton* CmClose = nullptr;
    common::CodeBox* Agent = nullptr;

    void CmShow_Click();
    void CmPrint_Click();
    void CmClose_Click() { close(); }

private:
    void SetupAgentGrid();
    /// The agent grid's height to its four rows, its second column to its right edge.
    void fitAgentGrid();
    void SetupStatementGrid();
};
