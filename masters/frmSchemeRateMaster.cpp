/*
 * Edits the priced pairs of a product and a scheme in schemecombination. A change of either code
 * empties the combination name, the key handlers build it again from the two names shown, and
 * CheckInputs settles its final form. Rows travel from ListRows through GridText into the grid,
 * from there through LoadRow into the boxes, and back through WriteGridRow; InsertValues and
 * UpdateValues supply the columns to store. The frame's buttons and states drive these overrides,
 * so the order inside each of them matters more than the order between them.
 */
#include "masters/frmSchemeRateMaster.h"

#include <QKeyEvent>

#include "common/context.h"
#include "common/keyfilters.h"
#include "platform/guard.h"
#include "platform/text.h"

using common::MasterBox;
using common::MasterSpec;
using common::Refusal;

namespace {
const QString kNoProductCode = QStringLiteral("Please Enter the Product Code.   ");
const QString kNoProductName = QStringLiteral("Please Enter the Product.   ");
const QString kNoSchemeCode = QStringLiteral("Please Select the scheme.   ");
const QString kNoSchemeName = QStringLiteral("Please enter the scheme.   ");
const QString kUnknownScheme = QStringLiteral("The Scheme Code does not exist in the Scheme Master.   ");
const QString kSameExists = QStringLiteral("The Same Combination Already Exists.   ");
const QString kNameExists = QStringLiteral("Combination Name Already Exists.   ");

// The entry boxes sit in a frame whose top is 360 twips below the screen's top.
constexpr int kFrameTop = 360;

// Positions are given relative to the entry frame and moved down by kFrameTop: a box at top 495
// lands at 495 + 360 = 855 on the screen. Only left and top of labelAt are used.
MasterBox makeBox(const QString& name, const QString& label, const QString& labelName, common::Twips labelAt,
                  common::Twips at, bool locked)
{
    MasterBox b;
    b.objectName = name;
    b.label = label;
    b.labelName = labelName;
    b.labelAt = {labelAt.left, labelAt.top + kFrameTop};
    b.at = {at.left, at.top + kFrameTop, at.width, at.height};
    b.locked = locked;
    // Loaded and written back by the screen itself, in the order the names need.
    b.gridCol = -1;
    return b;
}

// Grid columns.
constexpr int kColCode = 1, kColName = 2, kColRate = 3, kColProduct = 4, kColProductName = 5, kColScheme = 6,
              kColSchemeName = 7;
} // namespace

MasterSpec frmSchemeRateMaster::describe()
{
    MasterSpec s;
    s.screenName = QStringLiteral("frmSchemeRateMaster");
    s.caption = QStringLiteral("Scheme Rate Master");
    s.title = QStringLiteral("Scheme Rate Master");
    s.titleName = QStringLiteral("Label5");
    s.titleAt = {0, 0, 8625, 345};
    s.widthTwips = 8640;
    s.heightTwips = 6660;
    s.escCloses = false;

    s.table = QStringLiteral("schemecombination");
    s.codeColumn = QStringLiteral("comb_code");
    s.nameColumn = QStringLiteral("comb_combination");
    s.codeSource = common::CodeSource::Series;
    s.seriesId = QStringLiteral("COMB_NO");
    // Combinations are shared by all units: unit_code only records where one was
    // added (written by the insert), and an edit addresses the code alone.
    s.unitScoped = false;

    // The product boxes are locked, so their contents come from the picker or a grid row. The
    // scheme boxes are open to typing, which is why CheckInputs looks up the scheme code but not
    // the product code.
    MasterBox product = makeBox(QStringLiteral("TxProductCode"), QStringLiteral("Product Code"),
                                QStringLiteral("Label10"), {180, 540}, {1530, 495, 1485, 285}, true);
    MasterBox productName = makeBox(QStringLiteral("TxProductName"), QString(), QString(), {}, {3030, 495, 5565, 285}, true);
    MasterBox scheme = makeBox(QStringLiteral("TxSchemeCode"), QStringLiteral("Scheme Code"), QStringLiteral("Label1"),
                               {180, 855}, {1530, 810, 1485, 285}, false);
    MasterBox schemeName = makeBox(QStringLiteral("TxSchemeName"), QString(), QString(), {}, {3030, 810, 5565, 285}, false);
    MasterBox combination = makeBox(QStringLiteral("TxCombination"), QStringLiteral("Combination"),
                                    QStringLiteral("Label3"), {180, 1155}, {1530, 1110, 7065, 285}, true);
    // The role and the column tie this box to comb_combination as the record's name, which is why
    // UpdateValues does not add that column.
    combination.role = MasterBox::Role::Name;
    combination.column = QStringLiteral("comb_combination");
    MasterBox rate = makeBox(QStringLiteral("TxRate"), QStringLiteral("Rate"), QStringLiteral("Label2"), {180, 1470},
                             {1530, 1425, 1485, 285}, false);
    s.boxes = {product, productName, scheme, schemeName, combination, rate};

    s.gridName = QStringLiteral("GrCombination");
    s.gridAt = {0, 2190, 8625, 3705};
    // The order must agree with the kCol constants, 1 for the code up to 7 for the scheme name,
    // since LoadRow and WriteGridRow address cells by them. The last four columns have no width
    // and carry the codes and names that the entry boxes need, so that loading a row takes no
    // further query.
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1200, QStringLiteral("comb_code")},
              {QStringLiteral("Combination"), 5850, QStringLiteral("comb_combination")},
              {QStringLiteral("Rate"), 1200, QStringLiteral("comb_rate")},
              {QString(), 0, QStringLiteral("comb_product_code")},
              {QString(), 0, QStringLiteral("product_name")},
              {QString(), 0, QStringLiteral("comb_scheme_code")},
              {QString(), 0, QStringLiteral("scheme_name")}};
    s.keyGridCol = kColCode;

    s.buttonFrameAt = {0, 5910, 8595, 735};
    s.buttonTop = 6120;
    s.newLeft = 150;
    s.editLeft = 1290;
    s.cancelLeft = 6240;
    s.closeLeft = 7380;

    // New does not read the grid again; a saved edit rewrites its own row only.
    s.refillOnNew = false;
    s.refillAfterEdit = false;

    s.msgEmptyName = kNoSchemeName;
    s.msgDuplicateAdd = kSameExists;
    s.msgDuplicateEdit = kNameExists;
    s.msgNotUpdated = QStringLiteral("Not saved: this combination no longer exists.   ");
    return s;
}

frmSchemeRateMaster::frmSchemeRateMaster(QWidget* parent) : MasterFrame(describe(), parent)
{
    TxProductCode = box(QStringLiteral("TxProductCode"));
    TxProductName = box(QStringLiteral("TxProductName"));
    TxSchemeCode = box(QStringLiteral("TxSchemeCode"));
    TxSchemeName = box(QStringLiteral("TxSchemeName"));
    TxCombination = box(QStringLiteral("TxCombination"));
    TxRate = box(QStringLiteral("TxRate"));
    GrCombination = Grid;

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::Box);
    Frame2->setFrameShadow(QFrame::Sunken);
    Frame2->setGeometry(plat::twipsToPx(0), plat::twipsToPx(kFrameTop), plat::twipsToPx(8625), plat::twipsToPx(1815));
    Frame2->lower();  // behind the boxes and labels it frames

    auto* l14 = new QLabel(QStringLiteral("Combination Code"), this);
    l14->setObjectName(QStringLiteral("Label14"));
    l14->move(plat::twipsToPx(180), plat::twipsToPx(225 + kFrameTop));
    l14->adjustSize();

    LbCombination = new QLabel(this);
    LbCombination->setObjectName(QStringLiteral("LbCombination"));
    QFont lf(QStringLiteral("Times New Roman"));
    lf.setBold(true);
    // pointSizeF() is -1 when the font was set in pixels; 9 points are used then.
    lf.setPointSizeF(font().pointSizeF() > 0 ? font().pointSizeF() : 9);
    LbCombination->setFont(lf);
    LbCombination->setIndent(plat::twipsToPx(90));  // clear of its caption's longer text
    LbCombination->setGeometry(plat::twipsToPx(1530), plat::twipsToPx(180 + kFrameTop), plat::twipsToPx(1485),
                               plat::twipsToPx(285));

    TxRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mdlSotrava::InstallAmountKeyFilter(TxRate);

    // Both code boxes list their whole master by name, the code column hidden.
    auto codeBox = [this](QLineEdit* code, QLineEdit* name, const QString& master, const QString& column,
                          const QString& caption, Refusal noCode, Refusal noName) {
        common::CodeBoxSpec b;
        b.box = code;
        b.name = name;
        // The picker runs long after this helper has returned, so it copies the texts it needs.
        // For "product" and "productmaster" the query becomes SELECT product_code, product_name
        // FROM productmaster ORDER BY product_name. Table and column names cannot be bound as
        // parameters; they come from the literals in the two calls below.
        b.picker = {[=] {
                        return PickerQuery{QStringLiteral("SELECT %1_code, %1_name FROM %2 ORDER BY %1_name")
                                               .arg(column, master)};
                    },
                    2, caption, 4000,
                    {{0, caption + QStringLiteral(" Code")}, {4000, caption + QStringLiteral(" Name")}}};
        b.noCode = std::move(noCode);
        b.noName = std::move(noName);
        return addCodeBox(std::move(b));
    };
    Product = codeBox(TxProductCode, TxProductName, QStringLiteral("productmaster"), QStringLiteral("product"),
                      QStringLiteral("Product"), {kNoProductCode}, {kNoProductName, TxProductName});
    Scheme = codeBox(TxSchemeCode, TxSchemeName, QStringLiteral("schememaster"), QStringLiteral("scheme"),
                     QStringLiteral("Scheme"), {kNoSchemeCode}, {kNoSchemeName});

    // textChanged also fires when code sets the text, so a picker's choice and LoadRow empty the
    // combination name just as typing does. Setting the text that is already there does not fire
    // it.
    plat::onSignal(TxProductCode, &QLineEdit::textChanged, this, [this] { TxProductCode_Change(); });
    plat::onSignal(TxSchemeCode, &QLineEdit::textChanged, this, [this] { TxSchemeCode_Change(); });

    // Enter-to-next and select-on-focus for the controls made here, then the screen's
    // own keys, installed last so that they see the keys first.
    finishEntryKeys();
    for (QLineEdit* e : {TxProductCode, TxSchemeCode, TxSchemeName, TxCombination, TxRate}) e->installEventFilter(this);

    Form_Load();
}

// Returning true ends the key's way here; returning false lets it go on to the box. On Enter the
// box's handler runs before the focus moves, so the combination name is built on leaving. Enter
// leads from product code to scheme code, then to the rate and to the New button. Keys in the
// scheme name box have no rule here and fall through to the frame.
bool frmSchemeRateMaster::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return MasterFrame::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    const int key = ke->key();
    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so both
    // are tested.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == TxProductCode) {
        plat::guarded([this, key] { TxProductCode_KeyDown(key); });
        if (enter) {
            focusBox(TxSchemeCode);
            return true;
        }
        // F1 and Delete have been dealt with by the handler and must not reach the box as well.
        // The scheme box below holds back F1 alone, so that Delete still edits its text.
        return key == Qt::Key_F1 || key == Qt::Key_Delete;
    }
    if (watched == TxSchemeCode) {
        plat::guarded([this, key] { TxSchemeCode_KeyDown(key); });
        if (enter) {
            focusBox(TxRate);
            return true;
        }
        return key == Qt::Key_F1;
    }
    if (enter && (watched == TxCombination || watched == TxRate)) {
        focusBox(watched == TxRate ? static_cast<QWidget*>(CmNew) : TxRate);
        return true;
    }
    return MasterFrame::eventFilter(watched, event);
}

// Delete empties the whole code, as a locked box offers no other way to do so from the keyboard.
// When the picker's query fails, the error is told and the name is not built again.
void frmSchemeRateMaster::TxProductCode_KeyDown(int key)
{
    if (refused()) return;
    if (key == Qt::Key_F1) {
        try {
            Product->openPicker();
        } catch (const plat::DbError& e) {
            inform(e.text());
            return;
        }
    } else if (key == Qt::Key_Delete) {
        TxProductCode->clear();
    }
    if (!TxSchemeCode->text().isEmpty()) BuildCombination();
}

// Runs before the box itself takes the key. A typed character therefore builds the name from the
// old code, and the change that follows empties it again; Enter changes no text, so the name built
// on it stays.
void frmSchemeRateMaster::TxSchemeCode_KeyDown(int key)
{
    if (refused()) return;
    if (key == Qt::Key_F1) {
        try {
            Scheme->openPicker();
        } catch (const plat::DbError& e) {
            inform(e.text());
            return;
        }
    }
    if (!TxSchemeCode->text().isEmpty() && !TxProductCode->text().isEmpty()) BuildCombination();
}

// The old name belongs to the old pair. Emptying it keeps it from standing beside a new code until
// the name is built again.
void frmSchemeRateMaster::TxProductCode_Change() { TxCombination->clear(); }

void frmSchemeRateMaster::TxSchemeCode_Change() { TxCombination->clear(); }

// Joins the names as shown, so "Daily" and "Sale" give "Daily - Sale". CheckInputs uses the same
// pattern with trimmed names; a change of the separator has to be made in both.
void frmSchemeRateMaster::BuildCombination()
{
    TxCombination->setText(TxProductName->text() + QStringLiteral(" - ") + TxSchemeName->text());
}

// Rounds to six decimals, so 1.2345678 is stored as 1.234568. UpdateValues and WriteGridRow both
// take the rate from here, which keeps the grid in step with the stored value.
plat::Decimal frmSchemeRateMaster::rateToSave() const { return plat::leadingNumber(TxRate->text()).round(6); }

// Shared by GridText and WriteGridRow, so that a row rewritten after an edit shows its rate in the
// same form as a row read from the table.
QString frmSchemeRateMaster::rateText(const plat::Decimal& rate) { return rate.format(3); }

// The screen has no entry box for the code, so the code is shown in a label.
void frmSchemeRateMaster::ShowCode(const QString& code) { LbCombination->setText(code); }

plat::Rows frmSchemeRateMaster::ListRows()
{
    // Every unit's combinations; one whose product or scheme has no master row is not listed.
    return db().query(QStringLiteral(
        "SELECT c.comb_code, c.comb_combination, c.comb_rate, c.comb_product_code, p.product_name, "
        "c.comb_scheme_code, s.scheme_name FROM schemecombination c "
        "JOIN productmaster p ON p.product_code = c.comb_product_code "
        "JOIN schememaster s ON s.scheme_code = c.comb_scheme_code ORDER BY c.comb_code"));
}

QString frmSchemeRateMaster::GridText(const plat::Row& row, int col, const QString& source)
{
    if (col == kColRate) return rateText(row.dec(source));
    return MasterFrame::GridText(row, col, source);
}

// Fills the boxes from the grid alone, hidden columns included. The combination name shown is the
// stored one: after a product has been renamed it may still carry the old name, until a save
// passes through CheckInputs and builds it from the current names.
void frmSchemeRateMaster::LoadRow(int row)
{
    MasterFrame::LoadRow(row);  // the key only
    // The codes before the names: a code's change empties the names after it.
    LbCombination->setText(Grid->textMatrix(row, kColCode));
    TxProductCode->setText(Grid->textMatrix(row, kColProduct));
    TxProductName->setText(Grid->textMatrix(row, kColProductName));
    TxSchemeCode->setText(Grid->textMatrix(row, kColScheme));
    TxSchemeName->setText(Grid->textMatrix(row, kColSchemeName));
    TxCombination->setText(Grid->textMatrix(row, kColName));
    TxRate->setText(Grid->textMatrix(row, kColRate));
    OldCode = loadedKey();
}

// The list is not read again after an edit, so each column that LoadRow reads has to be written
// here. One left out would bring its old value back into the boxes when the row is next chosen.
void frmSchemeRateMaster::WriteGridRow(int row)
{
    MasterFrame::WriteGridRow(row);  // the key
    Grid->setTextMatrix(row, kColName, trimmed(TxCombination));
    Grid->setTextMatrix(row, kColRate, rateText(rateToSave()));
    Grid->setTextMatrix(row, kColProduct, trimmed(TxProductCode));
    Grid->setTextMatrix(row, kColProductName, trimmed(TxProductName));
    Grid->setTextMatrix(row, kColScheme, trimmed(TxSchemeCode));
    Grid->setTextMatrix(row, kColSchemeName, trimmed(TxSchemeName));
}

// The frame may decline to start an edit, so the state is tested before the focus is moved to the
// product code.
void frmSchemeRateMaster::CmEdit_Click()
{
    MasterFrame::CmEdit_Click();
    if (state() != State::Edit) return;
    OldCode = loadedKey();
    focusBox(TxProductCode);
}

void frmSchemeRateMaster::GrCombination_Click() { Grid_Click(); }

// The steps build on one another: the code boxes must be filled before the scheme is looked up,
// and the name is composed only once both have passed. A failed lookup query counts as a refusal
// too, so a scheme code that could not be checked is not accepted.
bool frmSchemeRateMaster::CheckInputs()
{
    // The product's code and name, then the scheme's.
    if (!checkCodeBoxes()) return false;
    // A scheme code typed by hand must name a scheme of the scheme master: a
    // combination of an unknown scheme would vanish from every list that joins it.
    try {
        if (db().query(QStringLiteral("SELECT 1 FROM schememaster WHERE scheme_code = ?"), {trimmed(TxSchemeCode)}).empty()) {
            inform(kUnknownScheme);
            focusBox(TxSchemeCode);
            return false;
        }
    } catch (const plat::DbError& e) {
        inform(e.text());
        return false;
    }
    // The name is always the product's name, " - ", the scheme's name as now shown,
    // also when a name was typed after the combination was built.
    TxCombination->setText(trimmed(TxProductName) + QStringLiteral(" - ") + trimmed(TxSchemeName));
    return true;
}

// The test is on the pair of codes, not on the name: product P1 may stand with schemes S1 and S2,
// but only once with each. exceptCode is the combination to leave out of the search.
bool frmSchemeRateMaster::PairTaken(const QString& exceptCode)
{
    // Codes are shared by all units: a pair exists once over the whole table.
    return OtherRowHolds({QStringLiteral("comb_product_code"), QStringLiteral("comb_scheme_code")},
                         {trimmed(TxProductCode), trimmed(TxSchemeCode)}, exceptCode);
}

bool frmSchemeRateMaster::DuplicateOnAdd()
{
    // A new combination has no row of its own yet, so the empty code excludes none.
    if (!PairTaken(QString())) return false;
    inform(kSameExists);
    focusBox(TxSchemeCode);
    return true;
}

bool frmSchemeRateMaster::DuplicateOnEdit()
{
    // The loaded row holds its own pair, so without its key here a change of the rate alone would
    // be refused as a duplicate.
    if (!PairTaken(loadedKey())) return false;
    inform(kNameExists);
    return true;
}

// Adds the unit and then the same columns as an edit, so a column added to UpdateValues is stored
// by both. As an edit does not write unit_code, the unit that added the combination stays on
// record whichever unit edits it.
void frmSchemeRateMaster::InsertValues(common::MasterValues& v)
{
    v.add(QStringLiteral("unit_code"), mdlSotrava::ctx().CurrentUnitCode);
    UpdateValues(v);
}

// Stores the codes and the rate only; the product and scheme names are read from their masters by
// the join in ListRows.
void frmSchemeRateMaster::UpdateValues(common::MasterValues& v)
{
    v.add(QStringLiteral("comb_scheme_code"), trimmed(TxSchemeCode));
    v.add(QStringLiteral("comb_product_code"), trimmed(TxProductCode));
    v.add(QStringLiteral("comb_rate"), QVariant(rateToSave()));
}
