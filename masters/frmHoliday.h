#pragma once
// The holiday master: the publishing holidays (holiday_aff_rec 0) and the office
// holidays (holiday_aff_rec 1) of the current unit and product, kept in
// holiday_master and read by IsPublishingHoliday and IsReceiptHoliday.
//
// The grid is an editing copy of the stored list: "Add Holiday" and a double-click
// (removal) change only the grid; "Save Holidays" replaces every stored holiday of
// the unit and product with the grid's rows in one transaction. The screen has no
// function keys; Enter in the description moves to "Add Holiday".
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "platform/flex_grid.h"

class frmHoliday : public QWidget {
    Q_OBJECT
public:
    static inline const QString kEmptyDescription = QStringLiteral("Please enter the holiday description.   ");
    static inline const QString kRemoveQuestion = QStringLiteral("Do You want to remove this item");
    static inline const QString kSaveFailed = QStringLiteral("Updation not completed. Please Try Once again.   ");
    static inline const QString kOfficeOnly = QStringLiteral("Applicable To Office Only");

    // Grid columns.
    enum Col { ColKey = 0, ColDate = 1, ColDesc = 2, ColOffice = 3, ColAffRec = 4 };
    /// The heading row and 24 holiday rows; the grid grows by ten rows at a time.
    static constexpr int kStartRows = 25;
    static constexpr int kGrowBy = 10;

    explicit frmHoliday(QWidget* parent = nullptr);

    // Controls.
    QLabel* Label1 = nullptr;       ///< the title line
    QDateEdit* DtHoliday = nullptr;
    QLabel* LbDate = nullptr;
    plat::FlexGrid* GrHolidays = nullptr;
    QLabel* Label2 = nullptr;       ///< "Description"
    QLineEdit* TxDescription = nullptr;
    QCheckBox* ChAffRec = nullptr;
    QPushButton* CmAdd = nullptr;
    QPushButton* CmUpdate = nullptr;
    QPushButton* CmCancel = nullptr;

    // Handlers: the controls call them; tests call them directly.
    /// Grid layout, the stored holidays of the unit and product, the picked date shown.
    void Form_Load();
    /// Shows the picked date with its weekday.
    void DtHoliday_Change();
    /// Puts the picked date with the description into its place in date order.
    void CmAdd_Click();
    /// Replaces the stored holidays of the unit and product with the grid's rows.
    void CmUpdate_Click();
    /// Closes the screen; unsaved changes are dropped.
    void CmCancel_Click();
    /// Removes the grid's current row after the question (the database is not touched).
    void GrHolidays_DblClick();

    /// Rows from row 1 up to the first empty date cell.
    int holidayCount() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Writes one holiday into grid row `row`.
    void writeRow(int row, const QDate& date, const QString& desc, bool office);

};
