#pragma once
// Change Unit: lists the user's units and makes the chosen one current.
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

namespace mdlSotrava {

class frmSwitch : public QWidget {
    Q_OBJECT
public:
    explicit frmSwitch(QWidget* parent = nullptr);

    QTableWidget* GrUnit; ///< column 0 (hidden) the unit code, 1 its name, 2 (hidden) nothing
    QPushButton* CmSwitch;

    void Form_Load();
    /// Switches to the unit of the grid's current row (after the question).
    void CmSwitch_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

} // namespace mdlSotrava
