#pragma once
// The returns entry screen: one return of unsold copies of the Vesper paper or the
// second daily at a time. Opened from the returns list only, which either starts a
// new return (New) or hands a listed one over (loadRecord). The agent comes from the
// picker (F1: code or name prefix) or as a typed code, which is looked up and refused
// when it is no agent of the product in this unit; a disabled agent is named but may
// be taken. The value follows the copies (whole numbers) at the product's rate.
// The Return Date is the issue day whose unsold copies come back: a new return's lies on
// or before the day of entry. The screen proposes that day itself, so the date it shows
// saves; a later one is refused in words that name the bound (returnDateBound).
// Returns are cancelled from the list, never deleted.
#include "common/document_frame.h"

namespace common {
class CodeBox;
}

class frmReturns : public common::DocumentFrame {
    Q_OBJECT
public:
    static inline const QString kNoAgent = QStringLiteral("Please Enter Agent Code.   ");
    static inline const QString kNoCopies = QStringLiteral("Please Enter the number of return copies.   ");
    static inline const QString kReturnDate = QStringLiteral("Please Enter the Return Date   ");
    /// The refusal of a Return Date after `bound` (the day of entry): the words name it.
    static QString returnDateBound(const QDate& bound);
    static inline const QString kDuplicate = QStringLiteral("The Same Return No Already Exists.   ");
    static inline const QString kDisabledAgent = QStringLiteral("Disabled Agent");
    static inline const QString kUnknownAgent =
        QStringLiteral("No agent of this product in this unit has that code.   ");
    static inline const QString kNoReturns =
        QStringLiteral("Returns are kept for the Vesper paper and the second daily only.   ");

    explicit frmReturns(QWidget* parent = nullptr);

    // Controls.
    QLabel* LbReturn = nullptr;
    QDateEdit* DtReturn = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLabel* LbSerialNo = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QLineEdit* TxLocation = nullptr;
    QLineEdit* TxRemarks = nullptr;
    QLineEdit* TxCopies = nullptr;
    QDateEdit* DTEntry = nullptr;
    QLineEdit* TxAmount = nullptr;
    common::CodeBox* Agent = nullptr;

protected:
    bool MayOpen() override;
    QString SeriesId() const override;
    void NewDefaults() override;
    QWidget* FirstInput() const override;
    void HeaderValues(plat::ColumnValues& v, bool insert) override;
    plat::Rows LoadHeader(const QString& key) override;

private:
    void ShowAmount();
};
