#pragma once
// Agent List: the door to the agent master. It lists the agents of the current unit
// that take the current product in the current scheme, one row per agent, searched by
// the beginning of the code, the name and the location (the typed text is a prefix:
// "%" and "_" are characters like any other), active, disabled or both. F5 fills it (it
// opens empty and empties again when a tick changes); typing in Code or Name moves to
// the first listed row that begins so, without a query.
//
// View (F3, a double-click) hands the row's serial number to the agent master, which
// shows that agent; New (F2) shows the agent master and presses its New/Save button,
// so an agent being typed there is saved rather than dropped. "Excel" saves the listed
// rows of the shown columns as a workbook through the main window's save dialog and
// opens it with the desktop's program for workbooks. "Columns" chooses the optional
// columns (frmAgentMasterOptions).
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "common/frmListView.h"
#include "common/list_frame.h"
#include "platform/sheet.h"

namespace agents {

/// What the agent list searches for.
struct AgentListFilter {
    QString code;      ///< agent codes beginning with this ("": any)
    QString name;      ///< agent names beginning with this
    QString location;  ///< locations beginning with this
    bool active = true;
    bool inactive = false;  ///< both or neither: active and disabled agents alike
};

/// The list's query in the current unit, product and scheme, ordered by agent code:
/// code, name, location, addresses 1 to 3, phone, serial number, promoter, inspector
/// and bureau names. Agents flagged hidden are left out for a user of type 0.
PickerQuery AgentListQuery(const AgentListFilter& filter);

} // namespace agents

class frmAgentList : public common::ListFrame {
    Q_OBJECT
public:
    enum Col {
        ColCode = 1, ColName = 2, ColLocation = 3, ColAdd1 = 4, ColAdd2 = 5, ColAdd3 = 6, ColPhone = 7,
        ColCodeAgain = 8, ColSerialNo = 9, ColPromoter = 10, ColInspector = 11, ColBureau = 12, ColCount = 13
    };
    static inline const QString kCaption = QStringLiteral("Agent List");

    frmAgentList();

    QLineEdit* TxCode = nullptr;
    QLineEdit* TxSearch = nullptr;
    QLineEdit* TxLocation = nullptr;
    QCheckBox* ChActive = nullptr;
    QCheckBox* ChInactive = nullptr;
    QPushButton* CmExcel = nullptr;
    QPushButton* CmColumns = nullptr;

    /// F5: the list read again from the boxes.
    void GridFill() { Refresh(); }
    /// A tick changed: the list emptied (50 rows) until the next F5.
    void Tick_Click();
    /// "Excel": the workbook of the listed rows and shown columns, opened when saved.
    void CmExcel_Click();
    /// "Columns": the column chooser.
    void CmColumns_Click();
    /// The optional columns shown (true) or hidden; the code column always shows and
    /// Address 3 never does.
    void SetForm(bool tmpAgentCode, bool tmpAgentName, bool tmpLocation, bool tmpAdd1, bool tmpadd2, bool tmpadd3,
                 bool tmpphone, bool tmpbureau, bool tmpinspector, bool tmppromoter);

    /// The sheet Excel saves: the shown columns' headings, then each listed agent.
    plat::SheetModel ExportSheet() const;
    /// The agents listed by the last fill.
    int listed() const { return listed_; }

protected:
    void RefreshList() override;
    void NewRecord() override;

private:
    int listed_ = 0;
};

/// The column chooser: tick the optional columns, Enter applies them to the list, Esc
/// leaves it as it is.
class frmAgentMasterOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmAgentMasterOptions(frmAgentList* list);
    QListWidget* LvwOptions = nullptr;
    /// Enter: the ticked columns shown, the others hidden; the chooser closes.
    void LvwOptions_Return();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<frmAgentList> list_;
};
