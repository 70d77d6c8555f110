/*
 * Shows, adds and edits one agent: a header of personal and postal data and up to 19 lines, told
 * apart by product and scheme, on top of DocumentFrame. The constructor builds the boxes, then
 * declares code boxes, fields and checks, and connects the reactions last. A load goes through
 * LoadHeader(), LoadLines() and AfterLoad(); a save through ReadInside(), AfterWrite() and
 * AfterSave(). EditMode separates an edit from a new agent, adding_ keeps that choice through the
 * save, and lockCode_ is non-empty while an edit holds the agent's lock.
 */
#include "agents/frmAgentMaster.h"

#include <QKeyEvent>
#include <algorithm>

#include "agents/agent_store.h"
#include "agents/character_update.h"
#include "common/agent_lock.h"
#include "common/codes.h"
#include "common/context.h"
#include "common/date_box.h"
#include "common/enter_order.h"
#include "common/keyfilters.h"
#include "common/lookups.h"
#include "common/malayalam.h"
#include "masters/agent_types.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace {
using common::Twips;
using common::Value;

const QString kDaily = codes::kDaily;
const QString kVesper = codes::kVesper;
const QString kSecondDaily = codes::kSecondDaily;

/// The sale schemes whose defaults the scheme box puts in.
using codes::kDailySale;
using codes::kWeeklySale;
using codes::kVesperSale;
using codes::kSecondDailySale;

/// One master list behind a code box: what it selects (code, name and any further
/// column), the code column, the order of the picker and its scope (conditions with
/// their values, read when the list is asked for).
struct MasterList {
    // The text up to the table name, without a WHERE, because masterQuery() adds its own. The code
    // comes first and the name second, as the picker shows them by position.
    QString select;
    // Compared with the typed code in a lookup; the picker's query does not use it.
    QString codeColumn;
    QString order;
    // Returns conditions that begin with " AND " and one value for each "?" in them. Left empty,
    // the list is unrestricted, as for districts and religions.
    std::function<std::pair<QString, QVariantList>()> scope = {};
};

// One description answers two questions: with a null typedCode it lists the choices in order,
// otherwise it asks for the row of that code inside the same scope. A thaluk code "T1" typed under
// district "D1" becomes "... AND unit_code = ? AND thaluk_district_code = ? AND thaluk_code = ?
// LIMIT 1", bound to the unit, "D1" and "T1".
PickerQuery masterQuery(const MasterList& list, const QString* typedCode)
{
    PickerQuery q;
    // A condition that is true for each row lets the scope and the code both start with AND,
    // whichever of them is present.
    q.sql = list.select + QStringLiteral(" WHERE 1 = 1");
    if (list.scope) {
        auto [where, binds] = list.scope();
        q.sql += where;
        q.binds = binds;
    }
    if (typedCode) {
        q.sql += QStringLiteral(" AND %1 = ? LIMIT 1").arg(list.codeColumn);
        // The code's value goes behind the scope's values, as its placeholder stands behind
        // theirs.
        q.binds << typedCode->trimmed();
    } else {
        q.sql += QStringLiteral(" ORDER BY ") + list.order;
    }
    return q;
}

// Blanks count as empty. There are two overloads because the name beside a code is shown in a line
// edit for some codes and in a label for others.
bool empty(const QLineEdit* b) { return b->text().trimmed().isEmpty(); }
bool empty(const QLabel* l) { return l->text().trimmed().isEmpty(); }
} // namespace

// The specification comes from a lambda because DocumentFrame takes it before this class's own
// members are constructed; nothing in it may touch a box.
frmAgentMaster::frmAgentMaster() : DocumentFrame([] {
    common::DocumentSpec s;
    s.screenName = QStringLiteral("frmAgentMaster");
    s.caption = QStringLiteral("Agent Master");
    s.title = QStringLiteral("Agent Master");
    s.titleAt = {0, 60, 11700, 360};
    s.widthTwips = 11700;
    s.heightTwips = 8400;
    s.escCloses = true;
    s.newAt = {120, 7860};
    s.editAt = {1365, 7860};
    s.cancelAt = {9210, 7860};
    s.closeAt = {10455, 7860};
    s.table = QStringLiteral("circ_agentmaster");
    s.numberColumn = QStringLiteral("agent_serialno");
    s.seriesPrefix = QStringLiteral("AGENT_");
    s.editable = true;
    s.agentLock = true;
    s.agentLockOnEditOnly = true;
    s.lockRefusal = common::LockRefusal::Message;
    s.lines.table = QStringLiteral("circ_agentdetails");
    s.lines.numberColumn = QStringLiteral("agent_serialno");
    s.lines.gridName = QStringLiteral("GrAgent");
    s.lines.keyCol = ColCode;
    s.lines.maxLines = 19;
    s.lines.replaceOnEdit = false;  // an edit writes the lines it changed, each to its own row
    const QString none;
    // An entry's position is its grid column, so an entry put in the middle shifts those behind it
    // against the Col constants. The third value names the column of circ_agentdetails; where it
    // is none, the last names a result column of LoadLines(), such as promoter_name, which is
    // shown but not written back. Columns of width 0 carry the values that a click on a line
    // returns to the boxes.
    s.lines.columns = {
        {none, 0},
        {QStringLiteral("Code"), 900, QStringLiteral("agent_code")},
        {QStringLiteral("Product Name"), 0, none, Value::Trimmed, QStringLiteral("product_name")},
        {QStringLiteral("Scheme Name"), 4210, none, Value::Trimmed, QStringLiteral("comb_combination")},
        {QStringLiteral("Base"), 0, none, Value::Number, QStringLiteral("agent_base_copy")},
        {QStringLiteral("Current"), 0, QStringLiteral("agent_current_copy"), Value::Number},
        {QStringLiteral("Promoter"), 0, none, Value::Trimmed, QStringLiteral("promoter_name")},
        {QStringLiteral("Inspector"), 0, none, Value::Trimmed, QStringLiteral("ins_name")},
        {QStringLiteral("Asst. Manager"), 0, none, Value::Trimmed, QStringLiteral("mgr_name")},
        {QStringLiteral("Packer"), 0, none, Value::Trimmed, QStringLiteral("packer_name")},
        {QStringLiteral("Dropping Point"), 0, QStringLiteral("agent_dropping_point")},
        {QStringLiteral("Dropping Point(Malayalam)"), 0, QStringLiteral("agent_mal_dropping_point")},
        {QStringLiteral("Sec. Deposit"), 0, QStringLiteral("agent_sec_deposit"), Value::Number},
        {QStringLiteral("Op. Balance"), 0, QStringLiteral("agent_op_bal"), Value::Number},
        {QStringLiteral("Product Code"), 0, QStringLiteral("agent_product_code")},
        {QStringLiteral("Scheme Code"), 0, QStringLiteral("agent_scheme_code")},
        {QStringLiteral("Promoter Code"), 0, QStringLiteral("agent_promoter_code")},
        {QStringLiteral("Inspector Code"), 0, QStringLiteral("agent_inspector_code")},
        {QStringLiteral("Manager Code"), 0, QStringLiteral("agent_mgr_code")},
        {QStringLiteral("Packer Code"), 0, QStringLiteral("agent_packer_code")},
        {none, 0, QStringLiteral("agent_doj"), Value::Date},
        {none, 0, QStringLiteral("agent_ch_per"), Value::Number},
        {none, 0, QStringLiteral("agent_commission"), Value::Number},
        {none, 0, QStringLiteral("agent_sec_op_bal"), Value::Number},
        {none, 0, QStringLiteral("agent_route")},
        {none, 0, none, Value::Trimmed, QStringLiteral("edition_name")},
        {none, 0, QStringLiteral("agent_salary"), Value::Number},
        {none, 0, QStringLiteral("agent_margin"), Value::Number},
        {none, 0, QStringLiteral("agent_bonus"), Value::Number},
        {none, 0, QStringLiteral("agent_bill_print"), Value::Number},
        {none, 0, QStringLiteral("agent_disabled"), Value::Number},
        {none, 0, QStringLiteral("agent_status_date"), Value::Date},
        {none, 0, none, Value::Trimmed, QStringLiteral("drop_name")},
        {none, 0, QStringLiteral("agent_slip"), Value::Number},
        {none, 0, QStringLiteral("agent_vehicle_code")},
        {none, 0, none, Value::Trimmed, QStringLiteral("vehicle_name")},
        {none, 1000, QStringLiteral("agent_area")},
        {none, 1800, none, Value::Trimmed, QStringLiteral("area_name")},
    };
    return s;
}())
{
    // Page 0 holds the header and page 1 the lines; NewDefaults() and eventFilter() turn to them
    // by these numbers.
    TbAgent = addTabs(QStringLiteral("TbAgent"), {120, 480, 11460, 6780},
                      {QStringLiteral("Agent Details"), QStringLiteral("Membership Details")});
    LbStatus = addLabel(QStringLiteral("LbStatus"), {}, {120, 7320, 5400, 285});
    PBarAgent = new QProgressBar(this);
    PBarAgent->setObjectName(QStringLiteral("PBarAgent"));
    PBarAgent->setGeometry(common::px({5640, 7340, 5940, 240}));
    PBarAgent->setRange(0, 100);
    PBarAgent->setValue(0);
    PBarAgent->setTextVisible(false);

    buildAgentPage(TbAgent->widget(0));
    buildMembershipPage(TbAgent->widget(1));
    // The frame's own line grid under this screen's name. It is moved onto the second page, below
    // the boxes that feed it.
    GrAgent = Lines;
    placeLines(TbAgent->widget(1), {120, 4260, 11100, 2040});
    // From here the order counts. bindCodeBoxes() and describe() take pointers to boxes that the
    // two pages have just created, and wireReactions() comes last, so that the defaults and
    // Form_Load() run before these reactions can reset one box because of another.
    bindCodeBoxes();
    describe();
    fillAgentTypes();
    PutProductDefaults(mdlSotrava::ctx().CurrentProductCode);
    Form_Load();
    wireReactions();
}

// ------------------------------------------------------------------ layout

void frmAgentMaster::buildAgentPage(QWidget* p)
{
    auto caption = [this, p](const QString& name, const QString& text, int left, int top) {
        addLabel(name, text, {left, top + 30}, p);
    };
    caption(QStringLiteral("Label1"), QStringLiteral("Serial No"), 120, 120);
    LbSerialNo = addLabel(QStringLiteral("LbSerialNo"), {}, {1500, 120, 1800, 285}, p);
    LbSerialNo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    caption(QStringLiteral("Label2"), QStringLiteral("Agent Type"), 3600, 120);
    CbAgentType = addList(QStringLiteral("CbAgentType"), {4800, 100, 2400, 315}, {}, p);

    caption(QStringLiteral("Label3"), QStringLiteral("Agent Name"), 120, 520);
    TxAgentName = addTextBox(QStringLiteral("TxAgentName"), {1500, 520, 3700, 285}, p);
    TxShortName = addTextBox(QStringLiteral("TxShortName"), {5300, 520, 1900, 285}, p);
    caption(QStringLiteral("Label4"), QStringLiteral("Location"), 120, 880);
    TxLocation = addTextBox(QStringLiteral("TxLocation"), {1500, 880, 3700, 285}, p);
    caption(QStringLiteral("Label5"), QStringLiteral("Address 1"), 120, 1240);
    TxAddress1 = addTextBox(QStringLiteral("TxAddress1"), {1500, 1240, 5700, 285}, p);
    caption(QStringLiteral("Label6"), QStringLiteral("Address 2"), 120, 1600);
    TxAddress2 = addTextBox(QStringLiteral("TxAddress2"), {1500, 1600, 5700, 285}, p);
    caption(QStringLiteral("Label7"), QStringLiteral("Address 3"), 120, 1960);
    TxAddress3 = addTextBox(QStringLiteral("TxAddress3"), {1500, 1960, 5700, 285}, p);
    caption(QStringLiteral("Label8"), QStringLiteral("Phone"), 120, 2320);
    TxPhone = addTextBox(QStringLiteral("TxPhone"), {1500, 2320, 2200, 285}, p);
    caption(QStringLiteral("Label9"), QStringLiteral("Date of Birth"), 3900, 2320);
    DtDOB = addDateBox(QStringLiteral("DtDOB"), {5100, 2320, 2100, 285}, p);
    common::AllowPersonalDates(DtDOB);
    caption(QStringLiteral("Label10"), QStringLiteral("Character"), 120, 2680);
    CbCharacter = addTextBox(QStringLiteral("CbCharacter"), {1500, 2680, 1200, 285}, p);
    ChMalayalam = addTick(QStringLiteral("ChMalayalam"), QStringLiteral("Print Slip in Malayalam"),
                          {2900, 2680, 2500, 285}, p);
    ChExclusive = addTick(QStringLiteral("ChExclusive"), QStringLiteral("Exclusive Agent"), {5500, 2680, 1700, 285}, p);

    FrMalayalam = new QGroupBox(QStringLiteral("Malayalam"), p);
    FrMalayalam->setObjectName(QStringLiteral("FrMalayalam"));
    FrMalayalam->setGeometry(common::px({120, 3020, 7080, 1140}));
    addLabel(QStringLiteral("Label11"), QStringLiteral("Name"), {150, 330}, FrMalayalam);
    TxMalName = addTextBox(QStringLiteral("TxMalName"), {1100, 280, 5800, 360}, FrMalayalam);
    addLabel(QStringLiteral("Label12"), QStringLiteral("Location"), {150, 730}, FrMalayalam);
    TxMalLocation = addTextBox(QStringLiteral("TxMalLocation"), {1100, 680, 5800, 360}, FrMalayalam);

    PicPhoto = new common::PictureBox(p);
    PicPhoto->setObjectName(QStringLiteral("PicPhoto"));
    PicPhoto->setGeometry(common::px({7500, 120, 3600, 4040}));

    // Holds the addresses of the member pointers, so the loop below can create a pair of boxes and
    // store both in the members.
    struct Geo {
        const char* caption;
        QLineEdit** code;
        QLineEdit** name;
        const char* codeName;
        const char* nameName;
    };
    const Geo geo[] = {
        {"District", &TxDistrictCode, &TxDistrictName, "TxDistrictCode", "TxDistrictName"},
        {"Thaluk", &TxThalukCode, &TxThalukName, "TxThalukCode", "TxThalukName"},
        {"Panchayath", &TxPanchayathCode, &TxPanchayathName, "TxPanchayathCode", "TxPanchayathName"},
        {"Bureau", &TxBureauCode, &TxBureauName, "TxBureauCode", "TxBureauName"},
        {"Area", &TxAreaCode, &TxAreaName, "TxAreaCode", "TxAreaName"},
        {"Religion", &TxReligionCode, &TxReligionName, "TxReligionCode", "TxReligionName"},
        {"Caste", &TxCasteCode, &TxCasteName, "TxCasteCode", "TxCasteName"},
        {"Region", &TxRegionCode, &TxRegionName, "TxRegionCode", "TxRegionName"},
    };
    // Two columns of four: indexes 0 to 3 start at 120, 4 to 7 at 5700, and i % 4 gives the row.
    // Religion, index 5, lands at left 5700 and top 4380 + 1 * 400 = 4780, with its code box at
    // 6800 and its name box at 7900.
    for (int i = 0; i < 8; ++i) {
        const int left = i < 4 ? 120 : 5700;
        const int top = 4380 + (i % 4) * 400;
        addLabel(QStringLiteral("LbGeo%1").arg(i), QString::fromLatin1(geo[i].caption), {left, top + 30}, p);
        *geo[i].code = addTextBox(QString::fromLatin1(geo[i].codeName), {left + 1100, top, 1000, 285}, p);
        *geo[i].name = addTextBox(QString::fromLatin1(geo[i].nameName), {left + 2200, top, 3200, 285}, p);
        // The name is shown, not typed: Enter and Tab pass it by (a click still reaches it).
        (*geo[i].name)->setFocusPolicy(Qt::ClickFocus);
    }
}

void frmAgentMaster::buildMembershipPage(QWidget* p)
{
    auto caption = [this, p](const QString& name, const QString& text, int left, int top) {
        addLabel(name, text, {left, top + 30}, p);
    };
    auto nameLabel = [this, p](const QString& name, const Twips& at) {
        QLabel* l = addLabel(name, {}, at, p);
        l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        return l;
    };
    caption(QStringLiteral("Label21"), QStringLiteral("Agent Code"), 120, 120);
    TxAgentCode = addTextBox(QStringLiteral("TxAgentCode"), {1500, 120, 1300, 285}, p);
    caption(QStringLiteral("Label22"), QStringLiteral("Product Code"), 3000, 120);
    TxProductCode = addTextBox(QStringLiteral("TxProductCode"), {4200, 120, 900, 285}, p);
    LbProductName = nameLabel(QStringLiteral("LbProductName"), {5200, 120, 2300, 285});
    caption(QStringLiteral("Label23"), QStringLiteral("Scheme Code"), 120, 480);
    TxSchemeCode = addTextBox(QStringLiteral("TxSchemeCode"), {1500, 480, 1300, 285}, p);
    LbSchemeName = nameLabel(QStringLiteral("LbSchemeName"), {2900, 480, 4600, 285});

    caption(QStringLiteral("Label24"), QStringLiteral("Promoter"), 120, 840);
    TxPromoterCode = addTextBox(QStringLiteral("TxPromoterCode"), {1500, 840, 1300, 285}, p);
    LbPromoterName = nameLabel(QStringLiteral("LbPromoterName"), {2900, 840, 2600, 285});
    caption(QStringLiteral("Label25"), QStringLiteral("Inspector"), 5650, 840);
    TxInspectorCode = addTextBox(QStringLiteral("TxInspectorCode"), {6800, 840, 1300, 285}, p);
    LbInspectorName = nameLabel(QStringLiteral("LbInspectorName"), {8200, 840, 3000, 285});

    caption(QStringLiteral("Label26"), QStringLiteral("Asst. Manager"), 120, 1200);
    TxAsstMgr = addTextBox(QStringLiteral("TxAsstMgr"), {1500, 1200, 1300, 285}, p);
    LbAsstMgr = nameLabel(QStringLiteral("LbAsstMgr"), {2900, 1200, 2600, 285});
    caption(QStringLiteral("Label27"), QStringLiteral("Packer"), 5650, 1200);
    TxPackerCode = addTextBox(QStringLiteral("TxPackerCode"), {6800, 1200, 1300, 285}, p);
    LbPackerName = nameLabel(QStringLiteral("LbPackerName"), {8200, 1200, 3000, 285});

    caption(QStringLiteral("Label28"), QStringLiteral("Sub Area"), 120, 1560);
    TxSubArea = addTextBox(QStringLiteral("TxSubArea"), {1500, 1560, 1300, 285}, p);
    LbSubArea = nameLabel(QStringLiteral("LbSubArea"), {2900, 1560, 2600, 285});
    caption(QStringLiteral("Label29"), QStringLiteral("Edition"), 5650, 1560);
    TxEditionCode = addTextBox(QStringLiteral("TxEditionCode"), {6800, 1560, 1300, 285}, p);
    TxEditionName = addTextBox(QStringLiteral("TxEditionName"), {8200, 1560, 3000, 285}, p);

    caption(QStringLiteral("Label30"), QStringLiteral("Vehicle"), 120, 1920);
    TxVehicleCode = addTextBox(QStringLiteral("TxVehicleCode"), {1500, 1920, 1300, 285}, p);
    TxVehicleName = addTextBox(QStringLiteral("TxVehicleName"), {2900, 1920, 2600, 285}, p);
    caption(QStringLiteral("Label31"), QStringLiteral("Dropping Point"), 5650, 1920);
    TxDroppingPoint = addTextBox(QStringLiteral("TxDroppingPoint"), {6800, 1920, 1300, 285}, p);
    TxDropName = addTextBox(QStringLiteral("TxDropName"), {8200, 1920, 3000, 285}, p);
    // Unlike the other names of this page these three are line edits, which would take the focus
    // from Tab and Enter; with ClickFocus the mouse alone reaches them.
    for (QLineEdit* name : {TxEditionName, TxVehicleName, TxDropName}) name->setFocusPolicy(Qt::ClickFocus);

    caption(QStringLiteral("Label32"), QStringLiteral("Malayalam"), 120, 2300);
    TxMalDroppingPoint = addTextBox(QStringLiteral("TxMalDroppingPoint"), {1500, 2280, 4000, 360}, p);
    caption(QStringLiteral("Label33"), QStringLiteral("Font"), 5650, 2300);
    CbFont = addList(QStringLiteral("CbFont"), {6800, 2280, 2500, 315}, {}, p);

    caption(QStringLiteral("Label34"), QStringLiteral("Base Copy"), 120, 2720);
    TxBaseCopy = addTextBox(QStringLiteral("TxBaseCopy"), {1500, 2720, 900, 285}, p);
    caption(QStringLiteral("Label35"), QStringLiteral("Current Copy"), 2600, 2720);
    TxCurrentCopy = addTextBox(QStringLiteral("TxCurrentCopy"), {4250, 2720, 800, 285}, p);
    caption(QStringLiteral("Label36"), QStringLiteral("Sec. Contr. %"), 5200, 2720);
    TxSecurityDeposit = addTextBox(QStringLiteral("TxSecurityDeposit"), {6400, 2720, 800, 285}, p);
    caption(QStringLiteral("Label37"), QStringLiteral("Date of Joining"), 7300, 2720);
    DtDOJ = addDateBox(QStringLiteral("DtDOJ"), {8600, 2720, 1700, 285}, p);
    common::AllowPersonalDates(DtDOJ);

    caption(QStringLiteral("Label38"), QStringLiteral("Opening Balance"), 120, 3080);
    TxOpeningBalance = addTextBox(QStringLiteral("TxOpeningBalance"), {1500, 3080, 900, 285}, p);
    caption(QStringLiteral("Label39"), QStringLiteral("Security Op Balance"), 2600, 3080);
    TxSecOpBal = addTextBox(QStringLiteral("TxSecOpBal"), {4250, 3080, 800, 285}, p);
    ChCommission = addTick(QStringLiteral("ChCommission"), QStringLiteral("Commission in %"), {5200, 3080, 1900, 285}, p);
    caption(QStringLiteral("Label40"), QStringLiteral("Commission"), 7300, 3080);
    TxCommission = addTextBox(QStringLiteral("TxCommission"), {8600, 3080, 900, 285}, p);

    ChSalary = addTick(QStringLiteral("ChSalary"), QStringLiteral("Eligible For Salary"), {120, 3440, 1900, 285}, p);
    caption(QStringLiteral("Label41"), QStringLiteral("Margin Copies"), 2100, 3440);
    TxMargin = addTextBox(QStringLiteral("TxMargin"), {3300, 3440, 700, 285}, p);
    ChkBonus = addTick(QStringLiteral("ChkBonus"), QStringLiteral("Bonus Copy Not Applicable"), {4200, 3440, 2500, 285}, p);
    chkBill = addTick(QStringLiteral("chkBill"), QStringLiteral("Bill Print Needed"), {6800, 3440, 1900, 285}, p);
    ChkSlip = addTick(QStringLiteral("ChkSlip"), QStringLiteral("Slip Print Not Needed"), {8800, 3440, 2400, 285}, p);

    ChDisable = addTick(QStringLiteral("ChDisable"), QStringLiteral("Disable Agent"), {120, 3800, 1500, 285}, p);
    lblStatus = addLabel(QStringLiteral("lblStatus"), kEnabledFrom, {1700, 3830, 1700, 285}, p);
    DtDisabled = addDateBox(QStringLiteral("DtDisabled"), {3400, 3800, 1700, 285}, p);
    TxStatus = addLabel(QStringLiteral("TxStatus"), QStringLiteral("Disabled"), {5300, 3800, 1300, 285}, p);
    TxStatus->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    // Starts hidden. ChDisable_Click() shows it for a tick made during an edit, and AfterLoad()
    // and NewDefaults() hide it again.
    TxStatus->hide();

    // The Malayalam boxes show in the installation's Malayalam typeface; the font list
    // offers it first and two other Malayalam faces.
    for (QLineEdit* box : {TxMalDroppingPoint}) common::UseMalayalamFont(box);
    // The set face leads and at most two others follow, duplicates skipped whatever their case.
    // With "Meera" as the set face the list is Meera, Rachana, Manjari; with a face outside these
    // three it is that face, Rachana, Meera, and Manjari is left out.
    const QString setFace = common::MalayalamFont().family();
    QStringList faces{setFace};
    for (const QString& f : {QStringLiteral("Rachana"), QStringLiteral("Meera"), QStringLiteral("Manjari")})
        if (faces.size() < 3 && !faces.contains(f, Qt::CaseInsensitive)) faces << f;
    CbFont->addItems(faces);
}

// ------------------------------------------------------------------ code boxes

QString frmAgentMaster::staffProduct() const
{
    // Promoters and assistant managers are looked up under three products; a line of some other
    // product reads as the daily's. An empty box falls back to the daily as well, so a caller that
    // should list nothing without a product has to test the box first.
    const QString p = TxProductCode->text();
    return (p == kDaily || p == kSecondDaily || p == kVesper) ? p : kDaily;
}

// The product whose routes the edition box lists. It is chosen by the product the user works in
// rather than by the line: under the vesper it is the product typed in the line, under the second
// daily that product, otherwise the daily. A vesper line typed while the daily is current
// therefore lists the daily's routes.
QString frmAgentMaster::routeProduct() const
{
    const QString current = mdlSotrava::ctx().CurrentProductCode;
    if (current == kVesper) return TxProductCode->text();
    if (current == kSecondDaily) return kSecondDaily;
    return kDaily;
}

// Ties the code boxes to their master tables. The picker and the lookup of a box share one
// MasterList, so a typed code is found under the same conditions as a picked one. The scopes hold
// pointers to other boxes and read them when a query is built, so the thaluk list follows whatever
// district stands in its box at that moment.
void frmAgentMaster::bindCodeBoxes()
{
    // Asked again for each query instead of being read once, so a later change of the current unit
    // reaches the lists bound here.
    auto unit = [] { return mdlSotrava::ctx().CurrentUnitCode; };
    auto bind = [](QLineEdit* box, common::TextSlot name, const MasterList& list, const QString& caption,
                       const QString& codeHead, const QString& nameHead) {
        common::CodeBoxSpec s;
        s.box = box;
        s.name = name;
        // list is copied into both lambdas, because they run long after this method has returned.
        s.picker = {[list] { return masterQuery(list, nullptr); }, 2, caption, 4000,
                    {{0, codeHead}, {4000, nameHead}}};
        s.lookup = [list](const QString& code) { return masterQuery(list, &code); };
        return s;
    };
    auto byUnit = [unit](const QString& column) {
        return [unit, column] { return std::pair{QStringLiteral(" AND %1 = ?").arg(column), QVariantList{unit()}}; };
    };
    auto byBox = [](const QString& column, QLineEdit* box) {
        return [column, box] {
            return std::pair{QStringLiteral(" AND %1 = ?").arg(column), QVariantList{box->text().trimmed()}};
        };
    };
    // Both values are bound in the order of their placeholders: the unit, then the other box's
    // trimmed text. While that box is empty the column is compared with an empty text, so the list
    // is not widened to the whole unit.
    auto byUnitAndBox = [unit](const QString& column, QLineEdit* box) {
        return [unit, column, box] {
            return std::pair{QStringLiteral(" AND unit_code = ? AND %1 = ?").arg(column),
                             QVariantList{unit(), box->text().trimmed()}};
        };
    };
    const QString S = QStringLiteral("SELECT ");

    District = addCodeBox(bind(TxDistrictCode, TxDistrictName,
                               {S + "district_code, district_name FROM districtmaster", "district_code", "district_name"},
                               "District", "District Code", "District Name"));
    // District, thaluk and panchayath form a chain: the last two list what is stored under the
    // code above them within the unit. The district list itself is not divided by unit.
    Thaluk = addCodeBox(bind(TxThalukCode, TxThalukName,
                             {S + "thaluk_code, thaluk_name FROM thalukmaster", "thaluk_code", "thaluk_name",
                              byUnitAndBox("thaluk_district_code", TxDistrictCode)},
                             "Thaluk", "Thaluk Code", "Thaluk Name"));
    Panchayath = addCodeBox(bind(TxPanchayathCode, TxPanchayathName,
                                 {S + "panchayath_code, panchayath_name FROM panchayathmaster", "panchayath_code",
                                  "panchayath_name", byUnitAndBox("panchayath_thaluk_code", TxThalukCode)},
                                 "Panchayath", "Panchayath Code", "Panchayath Name"));
    Bureau = addCodeBox(bind(TxBureauCode, TxBureauName,
                             {S + "bureau_code, bureau_name FROM bureaumaster", "bureau_code", "bureau_name",
                              byUnit("unit_code")},
                             "Bureau", "Bureau Code", "Bureau Name"));
    // Areas hang on the bureau alone, without a unit condition, and LoadHeader() joins areamaster
    // by the area code alone in the same way.
    Area = addCodeBox(bind(TxAreaCode, TxAreaName,
                           {S + "area_code, area_name FROM areamaster", "area_code", "area_name",
                            byBox("area_bureau_code", TxBureauCode)},
                           "Area", "Area Code", "Area Name"));
    Religion = addCodeBox(bind(TxReligionCode, TxReligionName,
                               {S + "religion_code, religion_name FROM religionmaster", "religion_code", "religion_name"},
                               "Religion", "Religion Code", "Religion Name"));
    Caste = addCodeBox(bind(TxCasteCode, TxCasteName,
                            {S + "caste_code, caste_name FROM castemaster", "caste_code", "caste_name",
                             byBox("caste_religion_code", TxReligionCode)},
                            "Caste", "Caste Code", "Caste Name"));
    Region = addCodeBox(bind(TxRegionCode, TxRegionName,
                             {S + "region_code, region_name FROM circ_region", "region_code", "region_name",
                              byUnit("unit_code")},
                             "Region", "Region Code", "Region Name"));

    Product = addCodeBox(bind(TxProductCode, LbProductName,
                              {S + "product_code, product_name FROM productmaster", "product_code", "product_code"},
                              "Product Help", "Product Code", "Product Name"));
    {
        common::CodeBoxSpec s = bind(TxSchemeCode, LbSchemeName,
                                     {S + "comb_code, comb_combination FROM schemecombination", "comb_code",
                                      "comb_combination", byBox("comb_product_code", TxProductCode)},
                                     "Scheme", "Scheme Code", "Scheme Name");
        // A new code in the box resets the amounts through the scheme's change signal; taking a
        // scheme then puts in its deposit and commission, so that the user need not leave the box
        // to see them.
        s.onTaken = [this] { ApplySchemeDefaults(); };
        Scheme = addCodeBox(std::move(s));
    }
    {
        // The promoter's list follows the staff product; an empty product lists nothing.
        MasterList promoters{S + "promoter_code, promoter_name, promoter_ins_code FROM fieldpromoter",
                             "promoter_code", "promoter_name", [this, unit] {
                                 // This test has to come before staffProduct(), which reads an
                                 // empty box as the daily and would list the daily's promoters.
                                 if (TxProductCode->text().trimmed().isEmpty())
                                     return std::pair{QStringLiteral(" AND 1 = 0"), QVariantList{}};
                                 return std::pair{QStringLiteral(" AND unit_code = ? AND promoter_product_code = ?"),
                                                  QVariantList{unit(), staffProduct()}};
                             }};
        common::CodeBoxSpec s = bind(TxPromoterCode, LbPromoterName, promoters, "Field Promoter", "Promoter Code",
                                     "Promoter Name");
        // The third field is the promoter's inspector code. It is fetched with the row and gets a
        // picker column of width 0, so it can fill the inspector box without being shown in the
        // list.
        s.picker.fields = 3;
        s.picker.columns.push_back({0, {}});
        // The promoter's inspector comes with the pick, with the inspector's name.
        s.fills = {{TxInspectorCode, 3, {}, false}};
        // Inspector is assigned further down, but this runs after a pick, when the constructor has
        // finished. A promoter without an inspector hands on an empty code and name, replacing
        // those of the promoter chosen before. The name is looked up by unit and code without the
        // product, so it does not depend on the product condition of the inspector list.
        s.onTaken = [this, unit] {
            const QString code = TxInspectorCode->text().trimmed();
            Inspector->take(PickedRow{{code, code.isEmpty() ? QString()
                                                           : mdlSotrava::GetFirstValue(
                                                                 QStringLiteral("SELECT ins_name FROM fieldinspector "
                                                                                "WHERE unit_code = ? AND ins_code = ?"),
                                                                 {unit(), code}, db())}});
        };
        Promoter = addCodeBox(std::move(s));
    }
    // Limited by the product box itself, without the fallback of staffProduct(): a product outside
    // the three lists the inspectors stored under its own code.
    Inspector = addCodeBox(bind(TxInspectorCode, LbInspectorName,
                                {S + "ins_code, ins_name FROM fieldinspector", "ins_code", "ins_name",
                                 byUnitAndBox("ins_product_code", TxProductCode)},
                                "Field Inspector", "Inspector Code", "Inspector Name"));
    AsstMgr = addCodeBox(bind(TxAsstMgr, LbAsstMgr,
                              {S + "mgr_code, mgr_name FROM circ_asstmanager", "mgr_code", "mgr_name",
                               [this, unit] {
                                   // As with the promoters, an empty product has to be caught
                                   // before staffProduct() turns it into the daily.
                                   if (TxProductCode->text().trimmed().isEmpty())
                                       return std::pair{QStringLiteral(" AND 1 = 0"), QVariantList{}};
                                   return std::pair{QStringLiteral(" AND unit_code = ? AND mgr_product_code = ?"),
                                                    QVariantList{unit(), staffProduct()}};
                               }},
                              "Assistant Manager", "Manager Code", "Manager Name"));
    // The line's sub area comes from area_master, divided by unit, whereas the header's area box
    // reads areamaster, divided by bureau. The two tables share the column names area_code and
    // area_name, so they are easily mixed up.
    SubArea = addCodeBox(bind(TxSubArea, LbSubArea,
                              {S + "area_code, area_name FROM area_master", "area_code", "area_name",
                               byUnit("unit_code")},
                              "Sub Area", "Area Code", "Area Name"));
    Packer = addCodeBox(bind(TxPackerCode, LbPackerName,
                             {S + "packer_code, packer_name FROM packermaster", "packer_code", "packer_name",
                              byUnit("unit_code")},
                             "Packer", "Packer Code", "Packer Name"));
    // The unit is matched with edition_master_edition here, as in the join of LoadLines(); the two
    // have to agree, or a route picked here would come back without its name after a load.
    Edition = addCodeBox(bind(TxEditionCode, TxEditionName,
                              {S + "edition_code, edition_name FROM circ_edition", "edition_code", "edition_code",
                               [this, unit] {
                                   return std::pair{QStringLiteral(
                                                        " AND edition_master_edition = ? AND edition_product_code = ?"),
                                                    QVariantList{unit(), routeProduct()}};
                               }},
                              "Route", "Route Code", "Route"));
    Vehicle = addCodeBox(bind(TxVehicleCode, TxVehicleName,
                              {S + "vehicle_code, vehicle_name FROM circ_vehiclemaster", "vehicle_code",
                               "vehicle_code", byUnitAndBox("vehicle_product_code", TxProductCode)},
                              "Vehicle", "Code", "Name"));
    // Lists the points of the vehicle in its box, by priority and then by code. A change of the
    // vehicle code empties this box, because the point was chosen for the vehicle before.
    DroppingPoint = addCodeBox(bind(TxDroppingPoint, TxDropName,
                                    {S + "drop_code, drop_name FROM circ_droppingpoint", "drop_code",
                                     "drop_priority, drop_code", byUnitAndBox("drop_vehicle", TxVehicleCode)},
                                    "Dropping Point", "Code", "Dropping Point"));
}

// ------------------------------------------------------------------ description

void frmAgentMaster::describe()
{
    using common::DocCheck;
    using common::DocField;
    const QString none;
    // A name box has no column to write. It is filled from the result column of the given name,
    // which LoadHeader() therefore has to select.
    auto name = [](QLineEdit* box, const char* source) {
        return DocField{box, {}, Value::Trimmed, QString::fromLatin1(source)};
    };
    describeHeader({
        {LbSerialNo, QStringLiteral("agent_serialno"), Value::Trimmed, {}, false},
        {CbAgentType, QStringLiteral("agent_type")},
        {TxAgentName, QStringLiteral("agent_name")},
        {TxShortName, QStringLiteral("Agent_short_name")},
        {TxLocation, QStringLiteral("agent_location")},
        {TxAddress1, QStringLiteral("Agent_add1")},
        {TxAddress2, QStringLiteral("Agent_add2")},
        {TxAddress3, QStringLiteral("Agent_add3")},
        {TxPhone, QStringLiteral("Agent_phone")},
        {DtDOB, QStringLiteral("agent_dob")},
        // An edit writes the letters its own way (HeaderValues()).
        {CbCharacter, QStringLiteral("agent_character"), Value::AsTyped, {}, true, false, false},
        {ChMalayalam, QStringLiteral("agent_use_malayalam")},
        {TxMalName, QStringLiteral("agent_mal_name"), Value::AsTyped},
        {TxMalLocation, QStringLiteral("agent_mal_loc"), Value::AsTyped},
        {ChExclusive, QStringLiteral("agent_exclusive")},
        {TxDistrictCode, QStringLiteral("agent_district_code")},
        {TxThalukCode, QStringLiteral("agent_thaluk_code")},
        {TxPanchayathCode, QStringLiteral("agent_panchayath_code")},
        {TxBureauCode, QStringLiteral("agent_bureau_code")},
        {TxAreaCode, QStringLiteral("agent_area_code")},
        {TxReligionCode, QStringLiteral("agent_religion_code")},
        {TxCasteCode, QStringLiteral("agent_caste_code")},
        {TxRegionCode, QStringLiteral("agent_region")},
        name(TxDistrictName, "district_name"),
        name(TxThalukName, "thaluk_name"),
        name(TxPanchayathName, "panchayath_name"),
        name(TxBureauName, "bureau_name"),
        name(TxAreaName, "area_name"),
        name(TxReligionName, "religion_name"),
        name(TxCasteName, "caste_name"),
        name(TxRegionName, "region_name"),
        {CbFont, none, Value::Trimmed, QStringLiteral("-"), true, false},
    });

    // Save: a new agent's checks, in order; an edit asks only for its lines.
    auto adding = [this] { return !EditMode; };
    // Ticking the Malayalam slip makes ten more boxes compulsory for a new agent: the two
    // Malayalam texts and the eight geography codes. An edit skips these tests, so older agents
    // without them can still be changed.
    auto malayalam = [this, adding](QLineEdit* box) {
        return [this, adding, box] { return adding() && ChMalayalam->isChecked() && box->text().isEmpty(); };
    };
    // The joining date has to lie after the birth date; equal dates are refused. The two tests for
    // missing lines differ in where they lead: a new agent goes to the product code, an edit to
    // the agent code.
    describeChecks({
        DocCheck::when([this, adding] { return adding() && TxAgentName->text().isEmpty(); }, kNoName, TxAgentName),
        DocCheck::when([this, adding] { return adding() && CbAgentType->currentIndex() < 0; }, kNoType, CbAgentType),
        DocCheck::when([this, adding] { return adding() && TxAddress1->text().isEmpty(); }, kNoAddress, TxAddress1),
        DocCheck::when([this, adding] { return adding() && DtDOJ->date() <= DtDOB->date(); }, kBadDates, DtDOB),
        DocCheck::when(malayalam(TxMalName), kNoMalName, TxMalName),
        DocCheck::when(malayalam(TxMalLocation), kNoMalLocation, TxMalLocation),
        DocCheck::when(malayalam(TxDistrictCode), kNoDistrict, TxDistrictCode),
        DocCheck::when(malayalam(TxThalukCode), kNoThaluk, TxThalukCode),
        DocCheck::when(malayalam(TxPanchayathCode), kNoPanchayath, TxPanchayathCode),
        DocCheck::when(malayalam(TxBureauCode), kNoBureau, TxBureauCode),
        DocCheck::when(malayalam(TxAreaCode), kNoArea, TxAreaCode),
        DocCheck::when(malayalam(TxReligionCode), kNoReligion, TxReligionCode),
        DocCheck::when(malayalam(TxCasteCode), kNoCaste, TxCasteCode),
        DocCheck::when(malayalam(TxRegionCode), kNoRegion, TxRegionCode),
        DocCheck::when([this, adding] { return adding() && lineCount() == 0; }, kNoDetails, TxProductCode),
        DocCheck::when([this, adding] { return !adding() && lineCount() == 0; }, kNoDetails, TxAgentCode),
    });

    // "Add To List": the boxes in the order a click on a line fills them back, each
    // box that resets others before those it resets (product before scheme before the
    // amounts, ticks before their boxes, vehicle before dropping point).
    common::DocDetail d;
    // The disable tick comes before the current copy: a change of scheme has just set the copies
    // to 0, and ChDisable_Click() refuses the tick while copies stand in the box. Its date follows
    // the tick, because the tick itself puts today's date there.
    d.boxes = {
        {TxProductCode, ColProduct},
        {TxSchemeCode, ColScheme},
        {TxPromoterCode, ColPromoter},
        {TxInspectorCode, ColInspector},
        {TxAsstMgr, ColMgr},
        {TxPackerCode, ColPacker},
        {DtDOJ, ColJoined, Value::Trimmed, false},
        {ChCommission, ColCommissionPercent},
        {TxCommission, ColCommission, Value::Number},
        {TxSecOpBal, ColSecOpBal, Value::Number},
        {TxEditionCode, ColRoute, Value::AsTyped},
        {TxEditionName, ColRouteName, Value::AsTyped},
        {ChSalary, ColSalary},
        {TxMargin, ColMargin, Value::Number, false},
        {ChkBonus, ColBonus},
        {chkBill, ColBill},
        {ChDisable, ColDisabled},
        {DtDisabled, ColStatusDate, Value::Trimmed, false},
        {ChkSlip, ColSlip},
        {TxVehicleCode, ColVehicle, Value::AsTyped},
        {TxVehicleName, ColVehicleName, Value::AsTyped},
        {TxSubArea, ColSubArea, Value::AsTyped},
        {LbSubArea, ColSubAreaName},
        {TxAgentCode, ColCode},
        {LbProductName, ColProductName},
        {LbSchemeName, ColSchemeName},
        {TxBaseCopy, ColBase, Value::Number},
        {TxCurrentCopy, ColCurrent, Value::Number},
        {LbPromoterName, ColPromoterName},
        {LbInspectorName, ColInspectorName},
        {LbAsstMgr, ColMgrName},
        {LbPackerName, ColPackerName},
        {TxDroppingPoint, ColDropPoint},
        {TxMalDroppingPoint, ColMalDropPoint},
        {TxSecurityDeposit, ColDeposit, Value::Number},
        {TxOpeningBalance, ColOpBal, Value::Number},
        {TxDropName, ColDropName},
    };
    // For the product, scheme, promoter and inspector a code is not enough: the name has to stand
    // beside it. The amounts differ at their limit: a security deposit of 100 is refused and 99.99
    // passes, while a commission in percent may be exactly 100.
    d.checks = {
        DocCheck::blank(TxAgentCode, kLineNoCode),
        DocCheck::when([this] { return empty(TxProductCode) || empty(LbProductName); }, kLineNoProduct, TxProductCode),
        DocCheck::blank(TxSchemeCode, kLineNoScheme),
        DocCheck::when([this] { return empty(LbSchemeName); }, kLineNoSchemeName, TxSchemeCode),
        DocCheck::when([this] { return empty(TxPromoterCode) || empty(LbPromoterName); }, kLineNoPromoter,
                       TxPromoterCode),
        DocCheck::when([this] { return empty(TxInspectorCode) || empty(LbInspectorName); }, kLineNoInspector,
                       TxInspectorCode),
        DocCheck::blank(TxSubArea, kLineNoSubArea),
        DocCheck::blank(TxEditionCode, kLineNoRoute),
        DocCheck::when([this] { return plat::leadingNumber(TxSecurityDeposit->text()) >= plat::Decimal(100); },
                       kLineDeposit, TxSecurityDeposit),
        DocCheck::blank(TxDroppingPoint, kLineNoDropPoint),
        DocCheck::when(
            [this] {
                // The limit is for percentages; with the tick off the commission is an amount and
                // is not compared with 100.
                return ChCommission->isChecked() && plat::leadingNumber(TxCommission->text()) > plat::Decimal(100);
            },
            kLineCommission, TxCommission),
        DocCheck::when(
            [this] { return ChSalary->isChecked() && plat::leadingNumber(TxMargin->text()) <= plat::Decimal(0); },
            kLineMargin, TxMargin),
    };
    // The line of a product and scheme is found by their codes.
    d.sameLine = [this](int row) {
        // The agent code is left out of the comparison, so a line typed again for the same product
        // and scheme under a new code refers to the line already there. Both sides are trimmed and
        // compared without regard to case: "dly " matches "DLY".
        return Lines->textMatrix(row, ColProduct).trimmed().compare(TxProductCode->text().trimmed(),
                                                                    Qt::CaseInsensitive) == 0 &&
               Lines->textMatrix(row, ColScheme).trimmed().compare(TxSchemeCode->text().trimmed(),
                                                                   Qt::CaseInsensitive) == 0;
    };
    d.appendAt = {9800, 3740, 1400, 405};
    d.appendOn = TbAgent->widget(1);
    d.focusAfter = TxAgentCode;
    d.msgFull = kLinesFull;
    d.msgRemove = kRemoveLine;
    describeDetail(std::move(d));
}

// textChanged and toggled report changes made by the program as well as by the user. Code that
// fills the boxes therefore has to set the product, the scheme and the ticks before the values
// that these reset, which is the order describe() gives for a click on a line.
void frmAgentMaster::wireReactions()
{
    // Copies and amounts take digits, the point, the sign and Backspace.
    for (QLineEdit* box : {TxBaseCopy, TxCurrentCopy, TxSecurityDeposit, TxOpeningBalance, TxSecOpBal, TxCommission})
        mdlSotrava::InstallAmountKeyFilter(box);
    common::UseMalayalamFont(TxMalName);
    common::UseMalayalamFont(TxMalLocation);

    // A change of a code empties what depends on it.
    plat::onSignal(TxProductCode, &QLineEdit::textChanged, this, [this] {
        // Clearing a filled scheme box fires the scheme's own handler below, so a change of
        // product also sets the copies, the opening balances and the commission back to 0.
        for (QLineEdit* box : {TxSchemeCode, TxPromoterCode, TxInspectorCode, TxAsstMgr}) box->clear();
    });
    plat::onSignal(TxVehicleCode, &QLineEdit::textChanged, this, [this] { TxDroppingPoint->clear(); });
    plat::onSignal(TxSchemeCode, &QLineEdit::textChanged, this, [this] {
        // Runs at each change of the text, so while a code is being typed the figures are reset
        // again and again. The deposit is the exception: it is replaced when the code matches one
        // of the four schemes and otherwise keeps its former figure.
        for (QLineEdit* box : {TxBaseCopy, TxCurrentCopy, TxSecOpBal}) box->setText(QStringLiteral("0"));
        const QString scheme = TxSchemeCode->text().trimmed();
        // The second daily's scheme gets its deposit here. ApplySchemeDefaults() has no entry for
        // it, so its commission stays at the 0 put in below until the user types one.
        if (scheme == kSecondDailySale || scheme == kDailySale || scheme == kWeeklySale)
            TxSecurityDeposit->setText(QStringLiteral("5"));
        else if (scheme == kVesperSale)
            TxSecurityDeposit->setText(QStringLiteral("3.33"));
        TxOpeningBalance->setText(QStringLiteral("0"));
        TxCommission->setText(QStringLiteral("0"));
        ChCommission->setChecked(false);
    });

    // The ticks' own reactions, on the user's change and the program's alike.
    plat::onSignal(ChCommission, &QCheckBox::toggled, this, [this] { TxCommission->setText(QStringLiteral("0")); });
    // The margin goes with the salary: without the tick its box is closed and the figure returns
    // to 0, which the line check accepts because it asks for a margin above 0 just when the tick
    // is on. SetEntryState() repeats the enabling rule, since opening or closing the entry does
    // not toggle this tick.
    plat::onSignal(ChSalary, &QCheckBox::toggled, this, [this] {
        TxMargin->setEnabled(ChSalary->isChecked() && isEntryOpen());
        if (!ChSalary->isChecked()) TxMargin->setText(QStringLiteral("0"));
    });
    plat::onSignal(ChDisable, &QCheckBox::toggled, this, [this] { ChDisable_Click(); });
    plat::onSignal(CbFont, &QComboBox::currentIndexChanged, this, [this] { CbFont_Click(); });
    CbFont->setCurrentIndex(0);

    // Ctrl+U adds the boxes as a line, and Alt+U does what a click in the line grid does, so lines
    // can be handled without the mouse.
    bindScreenKey(QKeyCombination(Qt::CTRL, Qt::Key_U).toCombined(), [this] { AppendLine(); });
    bindScreenKey(QKeyCombination(Qt::ALT, Qt::Key_U).toCombined(), [this] { Lines_Click(); });

    // Enter walks the boxes in the order the agent is typed, across both tabs.
    const std::vector<QWidget*> order = {
        CbAgentType, TxAgentName, TxShortName, TxLocation, TxAddress1, TxAddress2, TxAddress3, TxPhone, DtDOB,
        CbCharacter, ChMalayalam, ChExclusive, TxDistrictCode, TxThalukCode, TxPanchayathCode, TxBureauCode,
        TxAreaCode, TxReligionCode, TxCasteCode, TxRegionCode, TxMalName, TxMalLocation, TxAgentCode, TxProductCode,
        TxSchemeCode, TxPromoterCode, TxInspectorCode, TxAsstMgr, TxSubArea, TxPackerCode, TxEditionCode,
        TxVehicleCode, TxDroppingPoint, TxBaseCopy, TxCurrentCopy, TxSecurityDeposit, DtDOJ, TxOpeningBalance,
        TxSecOpBal, TxCommission, TxMalDroppingPoint, ChSalary, TxMargin, ChkBonus, ChCommission, chkBill, ChkSlip,
        ChDisable, DtDisabled, CmAppend, CmNew, CmEdit, CmCancel, CmClose};
    // setTabOrder() places its second widget behind the first, so the chain has to be linked from
    // front to back; a pair set out of turn would break the links made before it.
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    // Where Enter does not follow the tab order: past the short name, from the promoter
    // past the inspector (the promoter brings it) to the assistant manager, from the
    // sub-area past the packer to the edition, from the dropping point past the base
    // copy to the current copy.
    new common::EnterOrder({{TxAgentName, TxLocation},
                            {TxPromoterCode, TxAsstMgr},
                            {TxSubArea, TxEditionCode},
                            {TxDroppingPoint, TxCurrentCopy}},
                           this);

    // Installed after the frame's Enter-to-next, so these boxes see their keys first.
    for (QWidget* w : {static_cast<QWidget*>(TxMalLocation), static_cast<QWidget*>(TxSchemeCode),
                       static_cast<QWidget*>(TxEditionCode), static_cast<QWidget*>(ChDisable),
                       static_cast<QWidget*>(ChSalary)})
        w->installEventFilter(this);
    // The geography boxes are watched for Enter, the promoter and manager boxes for F1;
    // eventFilter() tells them apart by their pointers.
    for (QLineEdit* w : geoCodeBoxes()) w->installEventFilter(this);
    for (QLineEdit* w : {TxPromoterCode, TxAsstMgr}) w->installEventFilter(this);
}

void frmAgentMaster::fillAgentTypes()
{
    // An agent keeps the position of its type in this list, so it is read in the order
    // the types were added.
    CbAgentType->clear();
    CbAgentType->addItems(masters::AgentTypeNames(db()));
    // Back to no choice, because adding items to an empty combo box selects the first one. The
    // check for a missing type relies on an index below 0.
    CbAgentType->setCurrentIndex(-1);
}

// ------------------------------------------------------------------ reactions

void frmAgentMaster::PutProductDefaults(const QString& productCode)
{
    struct Defaults {
        const char* deposit;
        bool percent;
        const char* commission;
    };
    // The daily gets a deposit of 5 and a commission of 27.75 percent, the vesper 3.33 and a
    // commission of 0.9 that is an amount, and other products 5 and 25 percent.
    const Defaults d = productCode == kDaily    ? Defaults{"5", true, "27.75"}
                       : productCode == kVesper ? Defaults{"3.33", false, "0.9"}
                                                : Defaults{"5", true, "25"};
    TxSecurityDeposit->setText(QString::fromLatin1(d.deposit));
    // The tick goes before the commission: when its state changes, its reaction writes 0 into the
    // commission box and would wipe out a figure put in earlier.
    ChCommission->setChecked(d.percent);
    chkBill->setChecked(true);
    TxCommission->setText(QString::fromLatin1(d.commission));
}

// Called when a scheme is taken, when the focus leaves the scheme box and on key presses in it. It
// writes over the deposit and commission even if the scheme is unchanged, so figures that differ
// from the defaults have to be typed after the scheme box has been left. A scheme outside the
// three leaves the boxes as they are.
void frmAgentMaster::ApplySchemeDefaults()
{
    const QString scheme = TxSchemeCode->text().trimmed();
    struct Defaults {
        const char* deposit;
        bool percent;
        const char* commission;
    };
    // Stays empty for a scheme without defaults, which is how the method tells "nothing to put in"
    // from a set of values.
    std::optional<Defaults> d;
    if (scheme == kDailySale) d = Defaults{"5", true, "27.75"};
    if (scheme == kWeeklySale) d = Defaults{"5", true, "25"};
    if (scheme == kVesperSale) d = Defaults{"3.33", false, "0.9"};
    if (!d) return;
    TxSecurityDeposit->setText(QString::fromLatin1(d->deposit));
    ChCommission->setChecked(d->percent);  // sets the commission to 0 when it changes
    TxCommission->setText(QString::fromLatin1(d->commission));
}

void frmAgentMaster::CbFont_Click()
{
    if (CbFont->currentIndex() < 0) return;
    for (QLineEdit* box : {TxMalDroppingPoint, TxMalName, TxMalLocation}) {
        // A copy of the box's font is changed and set back, so the size and style stay and just
        // the family follows the list.
        QFont f = box->font();
        f.setFamily(CbFont->currentText());
        box->setFont(f);
    }
}

// Follows a change of the disable tick, by the user or the program. An agent that still takes
// copies cannot be disabled: with 12 in the current copy box a message appears and the tick is
// taken off again. That fires this method a second time, and the nested call sets the caption for
// an enabled agent before the outer one returns.
void frmAgentMaster::ChDisable_Click()
{
    // Today's date goes in for either direction of the change, so a stored status date has to be
    // set after the tick, as AfterLoad() does.
    DtDisabled->setDate(QDate::currentDate());
    if (ChDisable->isChecked()) {
        const plat::Decimal copies = plat::leadingNumber(TxCurrentCopy->text());
        if (!copies.isZero()) {
            inform(QStringLiteral("Agent have ") + TxCurrentCopy->text() + QStringLiteral(" Copies.              ") +
                   QStringLiteral("\r\n") + QStringLiteral("Not able to change Status                "));
            ChDisable->setChecked(false);  // runs this again for the unticked state
            return;
        }
        if (EditMode) TxStatus->show();
        lblStatus->setText(kDisabledFrom);
    } else {
        TxStatus->hide();
        lblStatus->setText(kEnabledFrom);
    }
}

// Sees the events of the boxes registered in wireReactions() before the boxes do. A true result
// swallows the key; false passes it on, so the branches that just put in defaults or show the
// status leave handled alone.
bool frmAgentMaster::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    plat::guarded([&] {
        // Leaving the box by mouse or by key both end up here, so the defaults are in place before
        // the user reaches the amounts. The event itself still goes on to the box.
        if (event->type() == QEvent::FocusOut && watched == TxSchemeCode) {
            ApplySchemeDefaults();
            return;
        }
        if (event->type() != QEvent::KeyPress) return;
        const auto* ke = static_cast<QKeyEvent*>(event);
        const bool enter = (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && ke->modifiers() == Qt::NoModifier;
        const auto geo = geoCodeBoxes();
        if (ke->key() == Qt::Key_F1 && (watched == TxPromoterCode || watched == TxAsstMgr) &&
            TxProductCode->text().isEmpty()) {
            // Field staff are listed by product: without one F1 does nothing.
            handled = true;
        } else if (enter && std::find(geo.begin(), geo.end(), watched) != geo.end()) {
            // A place in the geography is not passed by empty.
            handled = static_cast<QLineEdit*>(watched)->text().trimmed().isEmpty();
        } else if (watched == ChSalary && enter && !ChSalary->isChecked()) {
            // No margin to type: on to "Add To List".
            common::focusControl(CmAppend);
            handled = true;
        } else if (watched == TxMalLocation && enter) {
            // On to the lines' tab.
            TbAgent->setCurrentIndex(1);
            // The page is turned first, so that the focus lands on a box the user can see. handled
            // then keeps the frame's Enter-to-next from moving the focus once more.
            common::focusControl(TxAgentCode);
            handled = true;
        } else if ((watched == TxSchemeCode || watched == TxEditionCode) && ke->key() == Qt::Key_Delete) {
            // Delete empties the whole code instead of one character. In the scheme box this also
            // fires the change handler, which sets copies, balances and commission back to 0.
            static_cast<QLineEdit*>(watched)->clear();
            handled = true;
        } else if (watched == TxSchemeCode && !enter) {
            // The filter runs before the box has taken the key, so this works on the text as it
            // stood before it. The last character of a scheme code has no effect yet; the defaults
            // of the complete code arrive when the focus leaves the box.
            ApplySchemeDefaults();
        } else if (watched == ChDisable) {
            TxStatus->setVisible(ChDisable->isChecked());
        }
    });
    return handled;
}

// ------------------------------------------------------------------ states

void frmAgentMaster::SetEntryState(bool open)
{
    // The frame goes first, as it sets the state of the entry as a whole; the margin box is then
    // narrowed to agents ticked for salary, which a later call of the frame would undo.
    DocumentFrame::SetEntryState(open);
    PicPhoto->setEnabled(open);
    TxMargin->setEnabled(open && ChSalary->isChecked());
}

void frmAgentMaster::ClearEntry()
{
    // The picture, the status text and the progress bar are not among the fields given to
    // describeHeader(), so they are cleared here.
    DocumentFrame::ClearEntry();
    PicPhoto->clearPicture();
    LbStatus->clear();
    PBarAgent->setValue(0);
}

void frmAgentMaster::NewDefaults()
{
    // The line's product is not typed yet, so the defaults are those of the product the user works
    // in.
    PutProductDefaults(mdlSotrava::ctx().CurrentProductCode);
    // Today stands in both the birth and the joining date, and the save refuses a new agent with
    // equal dates, so the user has to change at least one of them first.
    DtDOB->setDate(QDate::currentDate());
    DtDOJ->setDate(QDate::currentDate());
    DtDisabled->setDate(QDate::currentDate());
    TxMargin->setText(QStringLiteral("0"));
    lblStatus->setText(kEnabledFrom);
    TxStatus->hide();
    TbAgent->setCurrentIndex(0);
}

bool frmAgentMaster::Form_KeyDown(int key)
{
    // F2 starts New only; in the entry state it does nothing (F5 saves).
    if (key == Qt::Key_F2 && isEntryOpen()) return true;
    return DocumentFrame::Form_KeyDown(key);
}

// Opens the loaded agent for changes once it is locked for this workstation. Locks are kept by
// agent code, but an agent may have a different code in each line, so the method locks one code
// and then looks for locks on the others. On a refusal it leaves without opening the edit and
// without keeping a lock.
void frmAgentMaster::CmEdit_Click()
{
    if (refused() || isEntryOpen()) return;
    if (loadedKey().isEmpty()) {
        inform(description().msgNothingLoaded);
        return;
    }
    // The lock names the agent by its code of the current product (else its first).
    const QString product = mdlSotrava::ctx().CurrentProductCode;
    QString code;
    // The first line's code is kept as a fallback while the search goes on for a line of the
    // current product. With a vesper line "V7" before a daily line "D3" and the daily current,
    // "V7" is taken first and "D3" then replaces it and ends the loop.
    for (int r = 1; r <= lineCount(); ++r) {
        if (code.isEmpty() || Lines->textMatrix(r, ColProduct).trimmed() == product) {
            const bool current = Lines->textMatrix(r, ColProduct).trimmed() == product;
            code = Lines->textMatrix(r, ColCode).trimmed();
            if (current) break;
        }
    }
    if (!code.isEmpty()) {
        // Set before the attempt and cleared on refusal, so that a non-empty lockCode_ stands for
        // a lock that has to be given back.
        lockCode_ = code;
        if (!TakeAgentLock()) {
            lockCode_.clear();
            return;
        }
        // Any other code of the agent held on another workstation refuses the edit as well.
        const QString unit = mdlSotrava::ctx().CurrentUnitCode;
        // This workstation's lock is taken before the others are looked for. If two workstations
        // open the same agent under different codes, the later one to look finds the other's lock;
        // looking first and locking afterwards would let both through.
        bool heldElsewhere = false;
        for (const plat::Row& r : db().query(QStringLiteral("SELECT l.agent_code FROM circ_lockmaster l "
                                                            "JOIN circ_agentdetails d ON d.unit_code = l.unit_code "
                                                            "AND d.agent_code = l.agent_code "
                                                            "WHERE l.unit_code = ? AND d.agent_serialno = ?"),
                                             {unit, loadedKey()}))
            if (mdlSotrava::AgentHeldElsewhere(r.text(0), db(), unit)) heldElsewhere = true;
        if (heldElsewhere) {
            releaseEditLock();
            plat::MsgBox(mdlSotrava::kAgentInUseMessage, plat::Buttons::Ok, plat::Icon::Information,
                         mdlSotrava::kAgentInUseTitle);
            return;
        }
    }
    DocumentFrame::CmEdit_Click();
}

// lockCode_ is emptied before the release, so a second call, as from a load that follows a cancel,
// returns at once. ReleaseAgentLocks() is given no code, just the connection.
void frmAgentMaster::releaseEditLock()
{
    if (lockCode_.isEmpty()) return;
    lockCode_.clear();
    mdlSotrava::ReleaseAgentLocks(db());
}

// The lock goes back before the frame's cancel, while EditMode still tells an edit from a new
// agent, for which no lock was taken.
void frmAgentMaster::CmCancel_Click()
{
    if (refused()) return;
    if (EditMode) releaseEditLock();
    DocumentFrame::CmCancel_Click();
    TxMargin->setEnabled(false);
}

// Also used by AfterSave() to show the saved agent again; lockCode_ is already empty there, so no
// second release is made.
bool frmAgentMaster::loadRecord(const QString& key)
{
    // An edit in progress is dropped with its lock.
    if (EditMode) plat::guarded([this] { releaseEditLock(); });
    return DocumentFrame::loadRecord(key);
}

// ------------------------------------------------------------------ save

std::array<QLineEdit*, 8> frmAgentMaster::geoCodeBoxes() const
{
    // wireReactions() installs the event filter on these boxes and eventFilter() holds Enter on
    // them while they are empty, so a box added here gets both. The size in the return type has to
    // grow with the list.
    return {TxDistrictCode, TxThalukCode, TxPanchayathCode, TxBureauCode,
            TxAreaCode,     TxReligionCode, TxCasteCode,    TxRegionCode};
}

// The distinct codes of the lines, compared without regard to case: "A12" and "a12" are asked for
// once when a new agent's codes are looked up among the other agents.
QStringList frmAgentMaster::gridCodes() const
{
    QStringList codes;
    for (int r = 1; r <= lineCount(); ++r) {
        const QString c = Lines->textMatrix(r, ColCode).trimmed();
        if (!codes.contains(c, Qt::CaseInsensitive)) codes << c;
    }
    return codes;
}

// Runs inside the save, before the agent is written, so that what is tested here still holds at
// the write. The lock on the agent series comes first. An edit then settles the text of its
// character column and returns; a new agent has its serial number and its codes tested against the
// agents already stored.
void frmAgentMaster::ReadInside(const plat::Db& db)
{
    // Kept for AfterWrite() and AfterSave(), which have to act on the mode in which the save
    // began.
    adding_ = !EditMode;
    const QString unit = mdlSotrava::ctx().CurrentUnitCode;
    // The unit's agent saves run one at a time from here to the commit.
    const QString serial = agents::LockAgentSeries(db, unit);
    if (!adding_) {
        // The character update may have rewritten the agent's letters since the agent was
        // loaded: they are read again under the row's lock, and the box changes only
        // what the user changed in it.
        const plat::Rows stored = db.query(QStringLiteral("SELECT agent_character FROM circ_agentmaster "
                                                          "WHERE unit_code = ? AND agent_serialno = ? FOR UPDATE"),
                                           {unit, loadedKey()});
        // With "kC" loaded, "kmC" typed and "kB" stored meanwhile the merge gives "kmB": the m is
        // the user's, C goes because the user left it alone and it is no longer stored, and B
        // comes from the stored text. If the row is not found, the box's text is taken as it is.
        characterToSave_ = stored.empty() ? CbCharacter->text()
                                          : agents::MergedCharacterText(loadedCharacter_, CbCharacter->text(),
                                                                        stored[0].text(0));
        return;
    }
    if (serial.isEmpty()) return;  // a missing series is refused where the number is taken
    // The exception stops the save before the insert. Its second value names the box concerned:
    // none for a serial number in use, the agent code box when another agent holds one of the
    // codes.
    if (agents::SerialInUse(db, unit, serial)) throw common::SaveRefused{kSerialHeld.arg(serial), nullptr};
    if (auto code = agents::CodeOfAnotherAgent(db, unit, serial, gridCodes()))
        throw common::SaveRefused{agents::CodeExistsMessage(*code), TxAgentCode};
}

void frmAgentMaster::HeaderValues(plat::ColumnValues& v, bool insert)
{
    // The field list leaves agent_character out of an edit, so it is added here with the value
    // that ReadInside() has settled. A new agent's text goes in with its other fields.
    if (!insert) v.add(QStringLiteral("agent_character"), characterToSave_);
}

// For a new agent just the progress is shown here. For an edit replaceOnEdit is off, so the frame
// does not rewrite the lines and this method hands on those marked as changed, through the same
// connection as the rest of the save.
void frmAgentMaster::AfterWrite(const plat::Db& db, const QString& number)
{
    if (adding_) {
        LbStatus->setText(QStringLiteral("Step 3 of 3 Completed"));
        PBarAgent->setValue(100);
        return;
    }
    // An edit: the lines added or changed since the agent was loaded.
    const std::vector<plat::ColumnValues> lines = LineValues();
    // lines starts at 0 and the grid's rows at 1, hence r - 1 below: with rows 1 and 3 marked,
    // lines[0] and lines[2] are written and the second line keeps its stored values.
    std::vector<plat::ColumnValues> changed;
    for (int r = 1; r <= int(lines.size()); ++r)
        if (!Lines->textMatrix(r, ColChanged).isEmpty()) changed.push_back(lines[size_t(r - 1)]);
    agents::WriteEditedLines(db, mdlSotrava::ctx().CurrentUnitCode, number, changed);
}

void frmAgentMaster::AfterSave(const QString& number)
{
    // A new agent just gets its closing message. An edited one is loaded again, which also renews
    // loadedCharacter_, the reference for the merge of the next edit.
    if (adding_) {
        LbStatus->setText(kAdded);
        PBarAgent->setValue(100);
        return;
    }
    // The lock went with the save; the agent is shown as it now stands.
    lockCode_.clear();
    loadRecord(number);
}

// ------------------------------------------------------------------ load

plat::Rows frmAgentMaster::LoadHeader(const QString& key)
{
    const auto& c = mdlSotrava::ctx();
    // An agent with several lines would give a row for each, so the sort and LIMIT 1 keep one. The
    // comparison with the current product yields 1 or 0 and DESC puts the match first; after that
    // the lowest scheme code decides. With the daily current and a vesper and a daily line, the
    // daily's disabled flag and date come back. The LEFT JOINs keep an agent without lines or with
    // an unknown code.
    return db().query(
        QStringLiteral(
            "SELECT m.*, d.agent_disabled, d.agent_status_date, di.district_name, th.thaluk_name, "
            "pa.panchayath_name, bu.bureau_name, ar.area_name, re.religion_name, ca.caste_name, rg.region_name "
            "FROM circ_agentmaster m "
            "LEFT JOIN circ_agentdetails d ON d.unit_code = m.unit_code AND d.agent_serialno = m.agent_serialno "
            "LEFT JOIN districtmaster di ON di.district_code = m.agent_district_code "
            "LEFT JOIN thalukmaster th ON th.unit_code = m.unit_code AND th.thaluk_code = m.agent_thaluk_code "
            "LEFT JOIN panchayathmaster pa ON pa.unit_code = m.unit_code "
            "AND pa.panchayath_code = m.agent_panchayath_code "
            "LEFT JOIN bureaumaster bu ON bu.unit_code = m.unit_code AND bu.bureau_code = m.agent_bureau_code "
            "LEFT JOIN areamaster ar ON ar.area_code = m.agent_area_code "
            "LEFT JOIN religionmaster re ON re.religion_code = m.agent_religion_code "
            "LEFT JOIN castemaster ca ON ca.caste_code = m.agent_caste_code "
            "LEFT JOIN circ_region rg ON rg.unit_code = m.unit_code AND rg.region_code = m.agent_region "
            "WHERE m.unit_code = ? AND m.agent_serialno = ? "
            "ORDER BY d.agent_product_code = ? DESC, d.agent_scheme_code LIMIT 1"),
        {c.CurrentUnitCode, key, c.CurrentProductCode});
}

// The names are joined for display, and their columns have to keep the names given as sources in
// the grid's description. LEFT JOINs keep a line whose staff, vehicle or route code has no master
// row; an inner join would drop it from the grid, where the user could no longer correct it.
plat::Rows frmAgentMaster::LoadLines(const QString& key)
{
    return db().query(
        QStringLiteral(
            "SELECT d.*, p.product_name, c.comb_combination, fp.promoter_name, fi.ins_name, mg.mgr_name, "
            "pk.packer_name, dp.drop_name, v.vehicle_name, e.edition_name, sa.area_name "
            "FROM circ_agentdetails d "
            "LEFT JOIN productmaster p ON p.product_code = d.agent_product_code "
            "LEFT JOIN schemecombination c ON c.comb_code = d.agent_scheme_code "
            "LEFT JOIN fieldpromoter fp ON fp.unit_code = d.unit_code AND fp.promoter_code = d.agent_promoter_code "
            "LEFT JOIN fieldinspector fi ON fi.unit_code = d.unit_code AND fi.ins_code = d.agent_inspector_code "
            "LEFT JOIN circ_asstmanager mg ON mg.unit_code = d.unit_code AND mg.mgr_code = d.agent_mgr_code "
            "LEFT JOIN packermaster pk ON pk.unit_code = d.unit_code AND pk.packer_code = d.agent_packer_code "
            "LEFT JOIN circ_droppingpoint dp ON dp.unit_code = d.unit_code AND dp.drop_code = d.agent_dropping_point "
            "LEFT JOIN circ_vehiclemaster v ON v.unit_code = d.unit_code AND v.vehicle_code = d.agent_vehicle_code "
            "LEFT JOIN circ_edition e ON e.edition_code = d.agent_route AND e.edition_master_edition = d.unit_code "
            "LEFT JOIN area_master sa ON sa.unit_code = d.unit_code AND sa.area_code = d.agent_area "
            "WHERE d.unit_code = ? AND d.agent_serialno = ? ORDER BY d.agent_scheme_code"),
        {mdlSotrava::ctx().CurrentUnitCode, key});
}

// Sets what depends on the loaded agent but lies outside the described fields. The line boxes are
// emptied first, since copies left in them would make ChDisable_Click() refuse the tick. The date,
// the caption and the status word follow the tick, because that handler changes them too.
void frmAgentMaster::AfterLoad(const plat::Row& header)
{
    // No line is in the boxes; the disable tick and its date show the agent's row of
    // the current product (or its first), as the list lists it.
    clearDetailBoxes();
    // The text as loaded is the reference by which MergedCharacterText() tells at the save what
    // the user has changed in the box.
    loadedCharacter_ = CbCharacter->text();
    ChDisable->setChecked(header.toInt(QStringLiteral("agent_disabled")) != 0);
    const QDate since = header.date(QStringLiteral("agent_status_date"));
    DtDisabled->setDate(since.isValid() ? since : QDate::currentDate());
    // Set here as well as in ChDisable_Click(), because a tick that already has the right state
    // sends no signal and the caption would be left to chance.
    lblStatus->setText(ChDisable->isChecked() ? kDisabledFrom : kEnabledFrom);
    TxStatus->hide();
    LbStatus->clear();
    PBarAgent->setValue(0);
    PicPhoto->clearPicture();
}

// Takes a line just written into the grid. Its code is put in capitals, and the mark in ColChanged
// is what makes AfterWrite() send the line on an edit; without the mark the stored row stays as it
// was.
void frmAgentMaster::LineWritten(int row)
{
    Lines->setTextMatrix(row, ColCode, Lines->textMatrix(row, ColCode).trimmed().toUpper());
    Lines->setTextMatrix(row, ColChanged, QStringLiteral("1"));
}
