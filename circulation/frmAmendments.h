#pragma once
// The amendment entry screen: one amendment of an agent's copies of a scheme at a
// time, for the current unit and product. Opened from the amendment list only: its
// New calls SetForm() with the day open for amendments, and a listed amendment of
// that day is handed over with loadRecord().
//
// The agent is picked after the scheme (F1 in each box); the pick shows the agent's
// amendment of that scheme on the date when it has one (a save then changes it), else
// the agent's current copies. The current copies follow Plus and Minus as they are
// typed; Minus never exceeds the previous copies.
//
// Save, in one transaction: the day must not be finalised or billed; a new amendment
// is inserted under the next number of the product's series, or, when the agent has
// one on that day, that one is changed (the same use flag) and removed when Plus and
// Minus are both 0 (after a question); a reversal reminder is recorded when asked; the
// agent's current copies follow its latest amendment by date. An edit changes the
// amendment loaded, refused when the agent has another of that scheme on the new date
// ("Already Amended.   "). The buttons' function keys act as on the other entry
// screens, each only while its button is enabled; Esc closes the screen in every
// state. After a new amendment it writes it into the list that opened it, while that
// list is open.
#include <QPointer>

#include "common/document_frame.h"

namespace common {
class CodeBox;
}
class frmAmentmendList;

class frmAmendments : public common::DocumentFrame {
    Q_OBJECT
public:
    static inline const QString kNoAgent = QStringLiteral("Please Select the agent.   ");
    static inline const QString kNoCopies = QStringLiteral("Please Enter the copies to be amended.   ");
    static inline const QString kBothWays = QStringLiteral("Please Enter Check the amended.   ");
    static inline const QString kBelowZero = QStringLiteral("Please Check the copies to be amended.  ");
    static inline const QString kAlreadyAmended = QStringLiteral("Already Amended.   ");
    static inline const QString kCopiesChanged =
        QStringLiteral("The copies of this agent changed since they were shown (an amendment was saved meanwhile). "
                       "Please take the agent again.   ");
    static inline const QString kOtherUsersAmendment =
        QStringLiteral("Not saved: the amendment of this agent on that day was entered by a user of another kind "
                       "and cannot be changed here.   ");
    static inline const QString kNoAgentRow =
        QStringLiteral("Not saved: the agent has no row of this scheme in this unit.   ");
    static inline const QString kNoSeries =
        QStringLiteral("Not saved: this product has no amendment number series.   ");
    static inline const QString kSchemeChanged =
        QStringLiteral("Not saved: an amendment keeps its scheme; enter a new amendment for another scheme.   ");

    explicit frmAmendments(QWidget* parent = nullptr);

    // Controls.
    QDateEdit* DtAmendments = nullptr;
    QLabel* LbDate = nullptr;
    QLineEdit* TxScheme = nullptr;
    QLineEdit* TxSchemeName = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QLineEdit* TxLocation = nullptr;
    QLabel* LbSerialNo = nullptr;
    QLabel* LbAmendmentCode = nullptr;
    QLabel* LbPrevious = nullptr;
    QLineEdit* TxPlus = nullptr;
    QLineEdit* TxMinus = nullptr;
    QLabel* LbCurrent = nullptr;
    QCheckBox* ChReverse = nullptr;
    QDateEdit* DTReverse = nullptr;
    QLabel* LbReverseDate = nullptr;
    common::CodeBox* Scheme = nullptr;
    common::CodeBox* Agent = nullptr;

    /// Shows the screen on `day` (the amendment date and the reverse date) and presses
    /// New/Save: a new amendment from the view state, the save of the one being entered
    /// otherwise.
    void SetForm(const QDate& day);
    /// The list that shows each new amendment saved here (held only while it is open).
    void setAmendmentList(frmAmentmendList* list);

protected:
    QString SeriesId() const override;
    bool CheckBeforeSave() override;
    void ReadInside(const plat::Db& db) override;
    std::optional<QString> StoreIntoExisting(const plat::Db& db) override;
    void HeaderValues(plat::ColumnValues& v, bool insert) override;
    void AfterWrite(const plat::Db& db, const QString& number) override;
    void AfterSave(const QString& number) override;
    plat::Rows LoadHeader(const QString& key) override;
    void AfterLoad(const plat::Row& row) override;

private:
    enum class Outcome { Inserted, Changed, Removed, Edited };

    /// The agent's copies for the date: its amendment of that day, or its current copies.
    void AgentLookUp();
    /// Current copies := previous + plus - minus.
    void ShowCurrent();
    long long copiesIn(const QWidget* w) const;
    QString product() const;

    QPointer<frmAmentmendList> list_;
    Outcome outcome_ = Outcome::Inserted;
    bool removeAsked_ = false;
    QString storedSerial_, storedAgentCode_, storedScheme_;
    long long storedPrevious_ = 0;
};
