#pragma once
// The dropping point order: the order in which a vehicle calls at its dropping
// points, which the despatch slips follow. The user chooses a vehicle (in the tree of
// the unit's vehicles, or by code with F1 and Enter), sees its points in their stored
// order, moves them up and down, and saves: the points then hold 1, 2, 3 ... in the
// order shown, in one transaction. Moves stay in the list until Save; closing the
// screen or choosing another vehicle drops them without a question.
//
// Not a master screen: no New, Edit or Cancel, no function keys, and Esc does not close it.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

#include "common/code_box.h"
#include "platform/db.h"
#include "platform/flex_grid.h"

class frmDroppingPointPriority : public QWidget {
    Q_OBJECT
public:
    explicit frmDroppingPointPriority(QWidget* parent = nullptr);

    // Controls.
    QLabel* Title = nullptr;
    QTreeWidget* TvDropPoint = nullptr;
    QLineEdit* TxVehicleCode = nullptr;
    QLineEdit* TxVehicleName = nullptr;
    plat::FlexGrid* GrPriority = nullptr;
    QLineEdit* TxPriority = nullptr;
    QPushButton* CmSetPriority = nullptr;
    QPushButton* CmUp = nullptr;
    QPushButton* CmDown = nullptr;
    QPushButton* CmSave = nullptr;
    QPushButton* CmClose = nullptr;
    QProgressBar* PBar = nullptr;

    /// The vehicle: F1 lists the unit's vehicles of the current product; a typed code
    /// shows its vehicle's name when Enter lists its points.
    common::CodeBox* Vehicle = nullptr;

    // Grid columns: the name seen, the stored priority twice, the code.
    static constexpr int kColName = 1, kColPriority = 2, kColPriorityCopy = 3, kColCode = 4;

    // Handlers.
    /// A click in the tree: a vehicle's node lists its points; the root does nothing.
    void TvDropPoint_Click();
    /// A key in the vehicle code box: Delete empties the box (and so the name), Enter
    /// lists the points of the vehicle whose code is in the box. (F1 is the binding's.)
    void TxVehicleCode_KeyDown(int key);
    void CmUp_Click();
    void CmDown_Click();
    /// Numbers the listed rows' third column on from the priority box (the stored order
    /// comes from Save alone).
    void CmSetPriority_Click();
    /// Saves the order shown; a failure is told and the moves stay in the list.
    void CmSave_Click();
    void CmClose_Click() { close(); }

    /// Lists the points of the vehicle in the code box, in their stored order.
    void FillPriorityGrid();
    /// The vehicle whose points the grid lists ("" before the first listing).
    QString listedVehicle() const { return listedVehicle_; }
    /// The codes of the listed points, top to bottom.
    QStringList listedCodes() const;

    /// The connection the screen reads and saves on (tests use a second one).
    void useConnection(const plat::Db& db) { db_ = db; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillTree();
    /// The number of listed points: the rows from 1 down to the first without a name.
    int listedCount() const;
    /// Lists the points of `vehicle` in their stored order.
    void listPoints(const QString& vehicle);
    void exchange(int a, int b);

    plat::Db db_;
    QString listedVehicle_;
    bool centred_ = false;
};
