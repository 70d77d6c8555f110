#pragma once
// The bonus-date master: for each month, the three dates of the daily's prompt-payment
// bonus (2 per cent when paid by the first date, 1.5 by the second, 1 by the third),
// one circ_dlybonusdate row per month and year for the whole organisation.
//
// The boxes hold days of the month chosen in the month and year pickers. Each box is
// checked as it changes (an invalid day; for the third box, a publishing holiday of
// the current unit and product). "Update" checks that all three days make dates and
// writes the row in one transaction: an insert the first time, the three dates later.
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class frmBonusDate : public QWidget {
    Q_OBJECT
public:
    static inline const QString kInvalidWhileTyping = QStringLiteral("Invalid Date.      ");
    static inline const QString kInvalidOnUpdate = QStringLiteral("Invalid Date.   ");
    static inline const QString kHoliday = QStringLiteral("The Selected Date is Holiday.   ");

    explicit frmBonusDate(QWidget* parent = nullptr);

    // Controls.
    QLabel* Label1 = nullptr;       ///< the title line
    QDateEdit* DtMonth = nullptr;   ///< only its month counts
    QDateEdit* DtYear = nullptr;    ///< only its year counts
    QLineEdit* TxFirstBonusDate = nullptr;
    QLineEdit* TxSecondBonusDate = nullptr;
    QLineEdit* TxThirdBonusDate = nullptr;
    QLabel* LbFirstBonusDate = nullptr;
    QLabel* LbSecondBonusDate = nullptr;
    QLabel* LbThirdBonusDate = nullptr;
    QPushButton* CmUpdate = nullptr;
    QPushButton* CmClose = nullptr;

    // Handlers: the controls call them; tests call them directly.
    void Form_Load();
    /// Shows the stored days of the picked month and year (empty boxes when none).
    void LoadBonusDates();
    void DtMonth_Change() { LoadBonusDates(); }
    void DtYear_Change() { LoadBonusDates(); }
    void TxFirstBonusDate_Change();
    void TxSecondBonusDate_Change();
    void TxThirdBonusDate_Change();
    /// Checks the three days and writes the month's row.
    void CmUpdate_Click();
    void CmClose_Click() { close(); }

    /// The date a box's day makes in the picked month and year (invalid when it makes none).
    QDate BoxDate(const QLineEdit* box) const;
    int PickedMonth() const { return DtMonth->date().month(); }
    int PickedYear() const { return DtYear->date().year(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The check every change of a box runs; `holidayCheck` for the third box only.
    void CheckBox(QLineEdit* box, QLabel* label, bool holidayCheck);

};
