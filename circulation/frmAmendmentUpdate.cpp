/*
 * Turns two text files, one of agent codes and one of copies, into a batch of amendments, matching
 * them line by line. Loading the agent file runs a preview plan whose rows are kept in preview_;
 * the copies lines and the Plus or Minus choice are laid over a copy of those rows whenever the
 * grid is drawn. Update hands the same lines to a second plan, and its result replaces the
 * preview. Both plans go through the frame's runner and end in RunFinished, where update_ tells
 * them apart. The files may be loaded in either order, but Update needs both.
 */
#include "circulation/frmAmendmentUpdate.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <iterator>
#include <utility>

#include "circulation/amendments.h"
#include "common/context.h"
#include "common/date_box.h"
#include "common/entry_frame.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace {
// One grid column: its heading in Latin-1, its width in twips and its horizontal alignment.
struct GridColumn {
    const char* heading;
    int twips;
    Qt::Alignment align;
};
// The position in this table is the column number, so the order must match the Column enum. Entry
// 0 is the zero-width column in front of ColCode = 1, and the last entry, without a heading, is
// ColSerial = 9.
const GridColumn kGrid[] = {
    {"", 0, Qt::AlignLeft},
    {"Amendment Code", 2000, Qt::AlignLeft},
    {"Agent Code", 1000, Qt::AlignLeft},
    {"Agent Name", 3300, Qt::AlignLeft},
    {"Scheme Name", 1800, Qt::AlignLeft},
    {"Previous Copies", 1350, Qt::AlignRight},  // the heading whole in the grid's font
    {"Plus", 800, Qt::AlignRight},
    {"Minus", 1200, Qt::AlignRight},
    {"Net Copies", 950, Qt::AlignRight},
    {"", 1200, Qt::AlignLeft},
};
// The least number of data rows shown, so that a short or missing file still leaves a full grid.
constexpr int kBlankRows = 29;

QLabel* caption(QWidget* parent, const QString& name, const QString& text, const common::Twips& at)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(common::px(at));
    return l;
}
} // namespace

frmAmendmentUpdate::frmAmendmentUpdate(QWidget* parent) : BatchFrame(parent)
{
    setObjectName(QStringLiteral("frmAmendmentUpdate"));
    setWindowTitle(kCaption);
    setFixedSize(plat::twipsToPx(14400), plat::twipsToPx(8400));

    caption(this, QStringLiteral("Label1"), QStringLiteral("Product Code"), {240, 260, 1300, 285});
    CbProductCode = new QComboBox(this);
    CbProductCode->setObjectName(QStringLiteral("CbProductCode"));
    CbProductCode->setGeometry(common::px({1600, 220, 1500, 315}));
    caption(this, QStringLiteral("Label2"), QStringLiteral("Date"), {3400, 260, 600, 285});
    TxDate = new QDateEdit(this);
    TxDate->setObjectName(QStringLiteral("TxDate"));
    common::ShapeDateBox(TxDate);
    TxDate->setGeometry(common::px({4000, 220, 1600, 315}));

    caption(this, QStringLiteral("Label3"), QStringLiteral("Agent Code"), {240, 700, 1300, 285});
    TxPath = new QLineEdit(this);
    TxPath->setObjectName(QStringLiteral("TxPath"));
    TxPath->setReadOnly(true);
    TxPath->setGeometry(common::px({1600, 660, 7000, 315}));
    CmBrowse = new QPushButton(QStringLiteral("Browse"), this);
    CmBrowse->setObjectName(QStringLiteral("CmBrowse"));
    CmBrowse->setGeometry(common::px({8700, 640, 1100, 355}));
    ChAutoCorrect = new QCheckBox(QStringLiteral("Auto Correct"), this);
    ChAutoCorrect->setObjectName(QStringLiteral("ChAutoCorrect"));
    ChAutoCorrect->setGeometry(common::px({10000, 680, 1600, 285}));

    caption(this, QStringLiteral("Label4"), QStringLiteral("Copies"), {240, 1140, 1300, 285});
    TxPathCopy = new QLineEdit(this);
    TxPathCopy->setObjectName(QStringLiteral("TxPathCopy"));
    TxPathCopy->setReadOnly(true);
    TxPathCopy->setGeometry(common::px({1600, 1100, 7000, 315}));
    CmBrowseCopy = new QPushButton(QStringLiteral("Browse"), this);
    CmBrowseCopy->setObjectName(QStringLiteral("CmBrowseCopy"));
    CmBrowseCopy->setGeometry(common::px({8700, 1080, 1100, 355}));
    OptPlus = new QRadioButton(QStringLiteral("Plus"), this);
    OptPlus->setObjectName(QStringLiteral("OptPlus"));
    OptPlus->setGeometry(common::px({10000, 1120, 900, 285}));
    OptMinus = new QRadioButton(QStringLiteral("Minus"), this);
    OptMinus->setObjectName(QStringLiteral("OptMinus"));
    OptMinus->setGeometry(common::px({11000, 1120, 1000, 285}));
    // The group makes the two buttons exclusive. Neither is checked at the start, so way() gives
    // None until the user picks one.
    auto* ways = new QButtonGroup(this);
    ways->addButton(OptPlus);
    ways->addButton(OptMinus);

    GrUpdate = new plat::FlexGrid(this);
    GrUpdate->setObjectName(QStringLiteral("GrUpdate"));
    GrUpdate->setGeometry(common::px({240, 1600, 13900, 5200}));
    GrUpdate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrUpdate->setCols(int(std::size(kGrid)));
    GrUpdate->setFixedRows(1);
    for (int c = 0; c < int(std::size(kGrid)); ++c) {
        GrUpdate->setColWidthTwips(c, kGrid[c].twips);
        GrUpdate->setTextMatrix(0, c, QString::fromLatin1(kGrid[c].heading));
        GrUpdate->setColAlignment(c, kGrid[c].align | Qt::AlignVCenter);
    }
    GrUpdate->setRows(1 + kBlankRows);

    PBar->setGeometry(common::px({240, 6950, 11000, 300}));
    LbPercentage->setGeometry(common::px({11400, 6950, 1200, 285}));
    LbPercentage->setText(QStringLiteral("0 %"));
    LbStatus->setGeometry(common::px({240, 7300, 11000, 285}));
    CmBatchUpdate = CmRun;
    CmBatchUpdate->setObjectName(QStringLiteral("CmBatchUpdate"));
    CmBatchUpdate->setText(QStringLiteral("Update"));
    CmBatchUpdate->setGeometry(common::px({11400, 7650, 1300, 405}));
    CmBatchUpdate->setEnabled(false);
    CmClose->setGeometry(common::px({12800, 7650, 1300, 405}));

    plat::onSignal(CmBrowse, &QPushButton::clicked, this, [this] { CmBrowse_Click(); });
    plat::onSignal(CmBrowseCopy, &QPushButton::clicked, this, [this] { CmBrowseCopy_Click(); });
    // Going from Plus to Minus toggles both buttons, so ShowRows runs twice. That changes nothing,
    // because it draws from preview_ afresh each time.
    for (QRadioButton* o : {OptPlus, OptMinus}) plat::onSignal(o, &QRadioButton::toggled, this, [this] { ShowRows(); });
    finishEntryKeys();

    TxDate->setDate(circulation::NextAmendmentDay(db()));
    for (const plat::Row& r :
         db().query(QStringLiteral("SELECT product_code FROM productmaster ORDER BY product_code")))
        CbProductCode->addItem(r.text(0));
    // Picks the second product when there are several, else the only one. With 3 products the
    // index is 1, with one it is 0, and with an empty list it is -1, which means no choice.
    CbProductCode->setCurrentIndex(CbProductCode->count() > 1 ? 1 : CbProductCode->count() - 1);
}

circulation::CopiesWay frmAmendmentUpdate::way() const
{
    if (OptPlus->isChecked()) return circulation::CopiesWay::Plus;
    if (OptMinus->isChecked()) return circulation::CopiesWay::Minus;
    return circulation::CopiesWay::None;
}

// On failure the user sees the reason and `lines` is left as it was, so the callers return before
// they touch their own state.
bool frmAmendmentUpdate::readFile(const QString& path, QStringList& lines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        plat::MsgBox(QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, f.errorString()),
                     plat::Buttons::Ok, plat::Icon::Information);
        return false;
    }
    lines = circulation::ReadBatchLines(f.readAll());
    return true;
}

void frmAmendmentUpdate::CmBrowse_Click()
{
    // The handler can still be reached while a plan runs; a new file would then replace the lines
    // and rows that belong to that run.
    if (isRunning()) return;
    const QString path = QFileDialog::getOpenFileName(this);
    if (!path.isEmpty()) LoadAgentFile(path);
}

void frmAmendmentUpdate::CmBrowseCopy_Click()
{
    if (isRunning()) return;
    const QString path = QFileDialog::getOpenFileName(this);
    if (!path.isEmpty()) LoadCopiesFile(path);
}

// The file is previewed by a plan of one phase, run through the same frame as the update. It
// returns true only when the file was read and the preview succeeded; the grid is redrawn in that
// case alone.
bool frmAmendmentUpdate::LoadAgentFile(const QString& path)
{
    QStringList lines;
    if (!readFile(path, lines)) return false;
    TxPath->setText(path);
    // The tick is read only here, when the file is loaded. Changing it afterwards has no effect
    // until the agent file is chosen again.
    agentLines_ = circulation::AgentLines(lines, ChAutoCorrect->isChecked());
    preview_.clear();
    const auto& c = mdlSotrava::ctx();
    circulation::BatchUpdateParams p;
    p.unitCode = c.CurrentUnitCode;
    p.productCode = CbProductCode->currentText();
    p.agentLines = agentLines_;
    // The phase and this method share the object, so the rows and the not-found count that the
    // phase fills in can be read here once the plan has run.
    auto preview = std::make_shared<circulation::BatchPreview>();
    common::BatchPlan plan;
    plan.phases.push_back(common::makePhase(QStringLiteral("Preview"), preview, p));
    // The outcome is read right after RunPlan, so the plan must be over when it returns. A started
    // plan can still have failed, hence both tests.
    if (!RunPlan(plan) || !lastOutcome().succeeded()) return false;
    preview_ = preview->rows;
    // The title shows how many codes were not found: for 3 it is the caption, four spaces and "3".
    // With none missing the plain caption comes back, which also drops a copies total added
    // earlier.
    setWindowTitle(preview->notFound > 0 ? kCaption + QStringLiteral("    ") + QString::number(preview->notFound)
                                         : kCaption);
    ShowRows();
    CmBatchUpdate->setEnabled(copiesLoaded_);
    return true;
}

bool frmAmendmentUpdate::LoadCopiesFile(const QString& path)
{
    QStringList lines;
    if (!readFile(path, lines)) return false;
    TxPathCopy->setText(path);
    copiesLines_ = lines;
    copiesLoaded_ = true;
    // A scratch copy, used only to get the total for the title. preview_ must keep the rows
    // without copies, because ShowRows applies the copies again for whichever way is chosen then.
    std::vector<circulation::BatchRow> rows = preview_;
    const long long total = circulation::ApplyCopies(rows, copiesLines_, way());
    ShowRows();
    // Added to the title as it stands, so a not-found count from the agent file stays in front of
    // the total.
    setWindowTitle(windowTitle() + QStringLiteral("     ") + QString::number(total) + QStringLiteral("  Copies"));
    // Enabled even when no agent file is loaded yet; PlanRun refuses that case with a message.
    CmBatchUpdate->setEnabled(true);
    return true;
}

void frmAmendmentUpdate::ShowRows()
{
    // Starts from the untouched preview each time, so switching between Plus and Minus computes
    // the net anew instead of adding to the last result.
    std::vector<circulation::BatchRow> rows = preview_;
    if (copiesLoaded_) circulation::ApplyCopies(rows, copiesLines_, way());
    const circulation::BatchProduct* product = circulation::FindBatchProduct(CbProductCode->currentText());
    // Cutting the grid down to its heading first drops the old cells; otherwise the text of a
    // longer earlier file would stay in the rows below the new one.
    GrUpdate->setRows(1);
    // With 5 rows the grid has 1 + 29 = 30 lines, with 40 rows it has 41.
    GrUpdate->setRows(1 + std::max<int>(kBlankRows, int(rows.size())));
    const bool figures = copiesLoaded_ && way() != circulation::CopiesWay::None;
    for (size_t i = 0; i < rows.size(); ++i) {
        const circulation::BatchRow& r = rows[i];
        const int row = int(i) + 1;
        GrUpdate->setTextMatrix(row, ColCode, r.code);
        GrUpdate->setTextMatrix(row, ColAgent, r.agentCode);
        // A code that was not found shows only its amendment code and agent code; the other cells
        // stay blank so that the line stands out.
        if (!r.found) continue;
        GrUpdate->setTextMatrix(row, ColName, r.agentName);
        GrUpdate->setTextMatrix(row, ColScheme, product ? product->schemeName : QString());
        GrUpdate->setTextMatrix(row, ColPrevious, QString::number(r.previous));
        // Lines pair up by position. With 10 agents and 8 copies lines, rows 9 and 10 show their
        // previous copies but no Plus, Minus or Net.
        if (figures && i < size_t(copiesLines_.size())) {
            const bool plus = way() == circulation::CopiesWay::Plus;
            GrUpdate->setTextMatrix(row, ColPlus, plus ? r.copies : QStringLiteral("0"));
            GrUpdate->setTextMatrix(row, ColMinus, plus ? QStringLiteral("0") : r.copies);
            GrUpdate->setTextMatrix(row, ColNet, QString::number(r.net));
        }
        GrUpdate->setTextMatrix(row, ColSerial, r.serialNo);
    }
}

// An empty result means that no run starts, after a message has named the missing file. The lines
// go out as they were read at loading; product, date and way are taken from the controls at this
// moment.
std::optional<common::BatchPlan> frmAmendmentUpdate::PlanRun()
{
    if (TxPath->text().isEmpty()) {
        plat::MsgBox(QStringLiteral("Please choose the agent-code file.   "));
        return std::nullopt;
    }
    if (!copiesLoaded_) {
        plat::MsgBox(QStringLiteral("Please choose the copies file.   "));
        return std::nullopt;
    }
    const auto& c = mdlSotrava::ctx();
    circulation::BatchUpdateParams p;
    p.unitCode = c.CurrentUnitCode;
    p.productCode = CbProductCode->currentText();
    p.date = TxDate->date();
    p.userId = c.CurrentUserId;
    p.userType = c.CurrentUserType;
    p.agentLines = agentLines_;
    p.copiesLines = copiesLines_;
    p.way = way();
    // Held as a member so that RunFinished can read the written rows, and so that it can tell an
    // update from a preview, for which this pointer is null.
    update_ = std::make_shared<circulation::BatchAmendmentUpdate>();
    return circulation::BatchUpdatePlan(update_, p);
}

void frmAmendmentUpdate::RunFinished(const common::BatchOutcome& outcome)
{
    // After the update's own run only (a preview runs through here too).
    const std::shared_ptr<circulation::BatchAmendmentUpdate> update = std::exchange(update_, nullptr);
    // After a failed update the files, their lines and copiesLoaded_ stay as they are, so the same
    // batch can be started again.
    if (!update || !outcome.succeeded()) return;
    // The grid shows what was written, with the codes taken; the same lines are not
    // written twice: Update waits for the next files.
    preview_ = update->rows;
    // Must come before the copies are cleared: ShowRows fills Plus, Minus and Net only while
    // copiesLoaded_ is set and copiesLines_ holds the lines.
    ShowRows();
    copiesLoaded_ = false;
    agentLines_.clear();
    copiesLines_.clear();
    TxPath->clear();
    TxPathCopy->clear();
    CmBatchUpdate->setEnabled(false);
}
