#pragma once
// The amendment list, the way into amendments: the amendments of one day of the
// current unit and product (Show or F5; by scheme with F11; the reversals due on the
// day when "Reverse Amendment" is ticked), searched by agent and scheme, exported as a
// workbook (F7), with an agent's current copies of the daily (View or F3). New (F2)
// opens the entry screen on the day open for amendments; a double-click opens a
// listed amendment of that day (of no other day). Amendments are not deleted here:
// "Delete - F6" has no action.
//
// The entry screen writes each new amendment it saves into this list while the list
// is open (ShowSavedAmendment); the list may be closed while the entry screen stays.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "common/list_frame.h"
#include "platform/db.h"
#include "platform/sheet.h"

namespace common {
class CodeBox;
}
class frmAmendments;

class frmAmentmendList : public common::ListFrame {
    Q_OBJECT
public:
    /// The grid's columns: 1 to 7 the amendment, 8 its code (hidden), 9 always empty.
    enum Column { ColAgentCode = 1, ColAgentName, ColScheme, ColPrevious, ColPlus, ColMinus, ColNet, ColCode, ColSpare };

    explicit frmAmentmendList(QWidget* parent = nullptr);

    // Controls.
    QDateEdit* TxDate = nullptr;
    QCheckBox* ChReverse = nullptr;
    QLineEdit* TxScheme = nullptr;
    QLabel* LbSchemeName = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLabel* LbAgentName = nullptr;
    QPushButton* CmShow = nullptr;
    QPushButton* CmSearch = nullptr;
    QPushButton* CmExcel = nullptr;
    common::CodeBox* Scheme = nullptr;
    common::CodeBox* Agent = nullptr;

    // Handlers.
    /// Show, F5: the reversals due on the day when ticked, else the day's amendments.
    void CmShow_Click();
    /// F11: the day's amendments by scheme and agent.
    void SchemeOrderList();
    void CmSearch_Click();
    /// Export, F7.
    void CmExcel_Click();
    /// View, F3: the current copies of the daily of the agent of the current row.
    void CmView_Click() override;
    /// A double-click: the row's amendment, on the day open for amendments only.
    void Gr_DblClick() override;
    bool Form_KeyDown(int key) override;

    /// Writes an amendment the entry screen saved: its row rewritten when listed (or
    /// dropped when the save removed it), else the first empty row. Cells: agent code,
    /// agent name, scheme name, previous, plus, minus, current copies, code.
    void ShowSavedAmendment(const QStringList& cells, bool removed);

    /// The amendment rows the grid holds (listed or written by the entry screen).
    int amendmentRows() const;
    /// The workbook of the grid as Export writes it: headings in row 1, no title rows.
    plat::SheetModel exportSheet() const;

protected:
    void RefreshList() override { CmShow_Click(); }
    void NewRecord() override;
    void OpenRecord(const QString& key) override;

private:
    void fill(const plat::Rows& rows);
    frmAmendments* entryScreen();
};
