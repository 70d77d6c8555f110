#pragma once
// The batch amendment update (circulation/batch_amendments.h on a screen): the product
// and the date, the agent-code file (previewed with each agent's name and current
// copies), the copies file with Plus or Minus, and Update, which writes every line or
// none. Every button is disabled while a preview or the update runs; the progress bar
// follows them. Opened from the Administration menu, by administrators only.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include "circulation/batch_amendments.h"
#include "common/batch_frame.h"
#include "platform/flex_grid.h"

class frmAmendmentUpdate : public common::BatchFrame {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("Batch Update Amendments");
    /// The grid's columns.
    enum Column { ColCode = 1, ColAgent, ColName, ColScheme, ColPrevious, ColPlus, ColMinus, ColNet, ColSerial };

    explicit frmAmendmentUpdate(QWidget* parent = nullptr);

    // Controls.
    QComboBox* CbProductCode = nullptr;
    QDateEdit* TxDate = nullptr;
    QLineEdit* TxPath = nullptr;
    QPushButton* CmBrowse = nullptr;
    QCheckBox* ChAutoCorrect = nullptr;
    QLineEdit* TxPathCopy = nullptr;
    QPushButton* CmBrowseCopy = nullptr;
    QRadioButton* OptPlus = nullptr;
    QRadioButton* OptMinus = nullptr;
    plat::FlexGrid* GrUpdate = nullptr;
    QPushButton* CmBatchUpdate = nullptr;  ///< the frame's run button

    // Handlers.
    void CmBrowse_Click();
    void CmBrowseCopy_Click();
    /// Loads and previews the agent-code file (Browse, once a file is chosen).
    bool LoadAgentFile(const QString& path);
    /// Loads the copies file (Browse, once a file is chosen).
    bool LoadCopiesFile(const QString& path);

protected:
    std::optional<common::BatchPlan> PlanRun() override;
    void RunFinished(const common::BatchOutcome& outcome) override;

private:
    circulation::CopiesWay way() const;
    /// The grid from the preview's rows and the copies.
    void ShowRows();
    bool readFile(const QString& path, QStringList& lines);

    QStringList agentLines_;
    QStringList copiesLines_;
    bool copiesLoaded_ = false;
    std::vector<circulation::BatchRow> preview_;
    std::shared_ptr<circulation::BatchAmendmentUpdate> update_;
};
