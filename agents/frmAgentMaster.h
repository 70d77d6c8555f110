#pragma once
// Agent Master: one agent on two tabs. "Agent Details" holds the master row (the
// person, the address, the place in the geography, the Malayalam name and place for
// the slips); "Membership Details" holds one product-and-scheme line at a time in the
// detail boxes, which "Add To List" (Ctrl+U) moves into the detail grid GrAgent, one
// line per product and scheme, at most 19. A click on a line (Alt+U) loads it back
// into the boxes; a double-click removes it after a question.
//
// A document of the document frame (common/document_frame.h):
//   - New shows the unit's next serial number ("AGENT_" + unit) and the product's
//     defaults; Save adds the agent in ONE transaction: the series row locked, the
//     serial number and every agent code checked under that lock (rows of a
//     half-saved agent under the serial, a code another agent of the unit carries),
//     the master row, every grid line as a detail row with its sub-area, the series
//     advanced. A failure leaves nothing written.
//   - Edit (a loaded agent only) takes the agent lock (circ_lockmaster) on the agent's
//     code of the current product, refused while another user holds any code of the
//     agent; "Add To List" then changes the grid only, and Save writes, in one
//     transaction, the master row and each line added or changed meanwhile to the row
//     of that line's own product and scheme (a scheme the agent does not have yet: a
//     new row). Lines are matched by their product and scheme codes. The character
//     letters are read again under the row's lock: letters that the character update
//     wrote since the load stay, and the box changes only what the user changed in it
//     (agents/character_update.h). Cancel, Save and Close release the lock; Cancel and
//     New clear EditMode.
//   - loadRecord(serial) (the agent list's View) shows the agent in the view state.
// The agent code of a line is stored upper-case and trimmed; dates travel as dates;
// an empty route loads empty.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <array>

#include "common/code_box.h"
#include "common/document_frame.h"
#include "common/picture_box.h"

class frmAgentMaster : public common::DocumentFrame {
    Q_OBJECT
public:
    // Messages.
    static inline const QString kNoName = QStringLiteral("Please enter the Agent name.   ");
    static inline const QString kNoType = QStringLiteral("Please select the Agent Type.   ");
    static inline const QString kNoAddress = QStringLiteral("Please Enter the address.   ");
    static inline const QString kBadDates = QStringLiteral("Please Check the dates.   ");
    static inline const QString kNoMalName = QStringLiteral("Please enter the name in malayalam.   ");
    static inline const QString kNoMalLocation = QStringLiteral("Please enter the location in malayalam.   ");
    static inline const QString kNoDistrict = QStringLiteral("Please enter the District Code.   ");
    static inline const QString kNoThaluk = QStringLiteral("Please enter the Thaluk code.   ");
    static inline const QString kNoPanchayath = QStringLiteral("Please enter the Panchayath code.   ");
    static inline const QString kNoBureau = QStringLiteral("Please enter the Bureau code.   ");
    static inline const QString kNoArea = QStringLiteral("Please enter the Area code.   ");
    static inline const QString kNoReligion = QStringLiteral("Please enter the Religion code.   ");
    static inline const QString kNoCaste = QStringLiteral("Please enter the Caste code.   ");
    static inline const QString kNoRegion = QStringLiteral("Please enter the Region code.   ");
    static inline const QString kNoDetails = QStringLiteral("Please enter the details of the agent.   ");
    static inline const QString kSerialHeld = QStringLiteral(
        "Serial No %1 already holds rows of an agent whose save stopped half way. "
        "Please repair it with Tools > Unlock Agent first.   ");
    static inline const QString kAdded = QStringLiteral("Agent Added Successfully");

    static inline const QString kLineNoCode = QStringLiteral("Please Check the Agent Code .   ");
    static inline const QString kLineNoProduct = QStringLiteral("Please Check the Product Code .   ");
    static inline const QString kLineNoScheme = QStringLiteral("Please Check the Scheme Code .   ");
    static inline const QString kLineNoSchemeName = QStringLiteral("Please Check the Scheme name.   ");
    static inline const QString kLineNoPromoter = QStringLiteral("Please Check the Promoter Code .   ");
    static inline const QString kLineNoInspector = QStringLiteral("Please Check the Inspector Code .   ");
    static inline const QString kLineNoSubArea = QStringLiteral("Please Check the SubArea Code .   ");
    static inline const QString kLineNoRoute = QStringLiteral("Please Select the Route.   ");
    static inline const QString kLineDeposit = QStringLiteral("Please Check the Security Deposit Percentage.   ");
    static inline const QString kLineNoDropPoint = QStringLiteral("Please enter the dropping point.   ");
    static inline const QString kLineCommission = QStringLiteral("Please Check the Commission Percentage.   ");
    static inline const QString kLineMargin = QStringLiteral("Please Check the Margin Copies.   ");
    static inline const QString kLinesFull =
        QStringLiteral("An agent has at most 19 products and schemes: no more lines can be added.   ");
    static inline const QString kRemoveLine = QStringLiteral("Do You want to remove this item");
    static inline const QString kEnabledFrom = QStringLiteral("Agent Enabled From");
    static inline const QString kDisabledFrom = QStringLiteral("Agent Disabled From");

    /// The grid's columns (those the Parts of this screen name by number).
    enum Col {
        ColChanged = 0,  ///< "1" on a line added or changed since the agent was loaded
        ColCode = 1, ColProductName = 2, ColSchemeName = 3, ColBase = 4, ColCurrent = 5,
        ColPromoterName = 6, ColInspectorName = 7, ColMgrName = 8, ColPackerName = 9,
        ColDropPoint = 10, ColMalDropPoint = 11, ColDeposit = 12, ColOpBal = 13,
        ColProduct = 14, ColScheme = 15, ColPromoter = 16, ColInspector = 17, ColMgr = 18, ColPacker = 19,
        ColJoined = 20, ColCommissionPercent = 21, ColCommission = 22, ColSecOpBal = 23, ColRoute = 24,
        ColRouteName = 25, ColSalary = 26, ColMargin = 27, ColBonus = 28, ColBill = 29, ColDisabled = 30,
        ColStatusDate = 31, ColDropName = 32, ColSlip = 33, ColVehicle = 34, ColVehicleName = 35,
        ColSubArea = 36, ColSubAreaName = 37, ColCount = 38
    };

    frmAgentMaster();

    // Outside the tabs.
    QTabWidget* TbAgent = nullptr;
    QLabel* LbStatus = nullptr;
    QProgressBar* PBarAgent = nullptr;

    // Tab "Agent Details".
    QLabel* LbSerialNo = nullptr;
    QComboBox* CbAgentType = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QLineEdit* TxShortName = nullptr;
    QLineEdit* TxLocation = nullptr;
    QLineEdit* TxAddress1 = nullptr;
    QLineEdit* TxAddress2 = nullptr;
    QLineEdit* TxAddress3 = nullptr;
    QLineEdit* TxPhone = nullptr;
    QDateEdit* DtDOB = nullptr;
    QLineEdit* CbCharacter = nullptr;  ///< free text: the agent's character letters
    QCheckBox* ChMalayalam = nullptr;
    QCheckBox* ChExclusive = nullptr;
    QGroupBox* FrMalayalam = nullptr;
    QLineEdit* TxMalName = nullptr;
    QLineEdit* TxMalLocation = nullptr;
    QLineEdit *TxDistrictCode = nullptr, *TxDistrictName = nullptr;
    QLineEdit *TxThalukCode = nullptr, *TxThalukName = nullptr;
    QLineEdit *TxPanchayathCode = nullptr, *TxPanchayathName = nullptr;
    QLineEdit *TxBureauCode = nullptr, *TxBureauName = nullptr;
    QLineEdit *TxAreaCode = nullptr, *TxAreaName = nullptr;
    QLineEdit *TxReligionCode = nullptr, *TxReligionName = nullptr;
    QLineEdit *TxCasteCode = nullptr, *TxCasteName = nullptr;
    QLineEdit *TxRegionCode = nullptr, *TxRegionName = nullptr;
    common::PictureBox* PicPhoto = nullptr;

    // Tab "Membership Details".
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxProductCode = nullptr;
    QLabel* LbProductName = nullptr;
    QLineEdit* TxSchemeCode = nullptr;
    QLabel* LbSchemeName = nullptr;
    QLineEdit* TxPromoterCode = nullptr;
    QLabel* LbPromoterName = nullptr;
    QLineEdit* TxInspectorCode = nullptr;
    QLabel* LbInspectorName = nullptr;
    QLineEdit* TxAsstMgr = nullptr;
    QLabel* LbAsstMgr = nullptr;
    QLineEdit* TxPackerCode = nullptr;
    QLabel* LbPackerName = nullptr;
    QLineEdit* TxSubArea = nullptr;
    QLabel* LbSubArea = nullptr;
    QLineEdit* TxEditionCode = nullptr;
    QLineEdit* TxEditionName = nullptr;
    QLineEdit* TxVehicleCode = nullptr;
    QLineEdit* TxVehicleName = nullptr;
    QLineEdit* TxDroppingPoint = nullptr;
    QLineEdit* TxDropName = nullptr;
    QLineEdit* TxMalDroppingPoint = nullptr;
    QComboBox* CbFont = nullptr;
    QLineEdit* TxBaseCopy = nullptr;
    QLineEdit* TxCurrentCopy = nullptr;
    QLineEdit* TxSecurityDeposit = nullptr;
    QLineEdit* TxOpeningBalance = nullptr;
    QLineEdit* TxSecOpBal = nullptr;
    QDateEdit* DtDOJ = nullptr;
    QCheckBox* ChCommission = nullptr;
    QLineEdit* TxCommission = nullptr;
    QCheckBox* ChSalary = nullptr;
    QLineEdit* TxMargin = nullptr;
    QCheckBox* ChkBonus = nullptr;
    QCheckBox* chkBill = nullptr;
    QCheckBox* ChkSlip = nullptr;
    QCheckBox* ChDisable = nullptr;
    QLabel* lblStatus = nullptr;
    QDateEdit* DtDisabled = nullptr;
    QLabel* TxStatus = nullptr;
    plat::FlexGrid* GrAgent = nullptr;  ///< the frame's lines grid

    // Code boxes.
    common::CodeBox *District = nullptr, *Thaluk = nullptr, *Panchayath = nullptr, *Bureau = nullptr,
                    *Area = nullptr, *Religion = nullptr, *Caste = nullptr, *Region = nullptr;
    common::CodeBox *Product = nullptr, *Scheme = nullptr, *Promoter = nullptr, *Inspector = nullptr,
                    *AsstMgr = nullptr, *SubArea = nullptr, *Packer = nullptr, *Edition = nullptr,
                    *Vehicle = nullptr, *DroppingPoint = nullptr;

    // Handlers.
    void CmEdit_Click() override;
    void CmCancel_Click() override;
    bool Form_KeyDown(int key) override;
    /// The agent list's View: an edit in progress is dropped with its lock.
    bool loadRecord(const QString& key) override;
    /// The scheme's defaults of deposit, "Commission in %" and commission (the sale
    /// schemes of the daily, the weekly and the Vesper paper); others leave them.
    void ApplySchemeDefaults();
    /// Choosing a Malayalam typeface: the three Malayalam boxes show in it.
    void CbFont_Click();
    void ChDisable_Click();

    QString lockedAgentCode() const override { return lockCode_; }

    /// The product defaults of a new agent's lines (deposit, "Commission in %", "Bill
    /// Print Needed", commission) for a product.
    void PutProductDefaults(const QString& productCode);

protected:
    void SetEntryState(bool open) override;
    void ClearEntry() override;
    void NewDefaults() override;
    void ReadInside(const plat::Db& db) override;
    void HeaderValues(plat::ColumnValues& v, bool insert) override;
    void AfterWrite(const plat::Db& db, const QString& number) override;
    void AfterSave(const QString& number) override;
    plat::Rows LoadHeader(const QString& key) override;
    plat::Rows LoadLines(const QString& key) override;
    void AfterLoad(const plat::Row& header) override;
    void LineWritten(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildAgentPage(QWidget* page);
    void buildMembershipPage(QWidget* page);
    void bindCodeBoxes();
    void describe();
    void wireReactions();
    void fillAgentTypes();
    void releaseEditLock();
    QStringList gridCodes() const;
    /// The eight code boxes of the agent's place in the geography, district to region.
    std::array<QLineEdit*, 8> geoCodeBoxes() const;
    /// The staff product of the promoter and assistant manager pickers: the product box
    /// for "DLY", "VDLY" and "VSP", "DLY" for any other.
    QString staffProduct() const;
    /// The product of the route picker.
    QString routeProduct() const;

    QString lockCode_;  ///< the agent code whose lock this screen holds ("" : none)
    bool adding_ = false;
    QString loadedCharacter_;  ///< the character letters the agent was loaded with
    QString characterToSave_;  ///< what an edit's save writes (ReadInside())
};
