/*
 * Carries keys and clicks from the widgets to the persons model and paints back what the model
 * answers. A key goes through keyPress(), which copies the editor's text into the model, then
 * PersonsGrid::keyDown(), then show(), which acts on the flags of the returned GridStep. The model
 * holds the cells and the current position; both widgets are copies brought level after a step, so
 * typed text counts for nothing until the model stores it.
 */
#include "insurance/persons_editor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/keyfilters.h"
#include "platform/flex_grid.h"
#include "platform/guard.h"

namespace insurance {
namespace {
/// The longest text a cell's column stores (the names' columns hold 100 characters, an
/// age three digits, a premium twelve); the shown-only columns take any length.
int maxLengthOf(int col)
{
    switch (col) {
    case kColName:
    case kColNominee: return 100;
    case kColAge: return 3;
    default: return col >= kColAcc ? 12 : 32767;
    }
}
} // namespace

PersonsEditor::PersonsEditor(PersonsGrid& model, plat::FlexGrid* grid, QLineEdit* editor, QWidget* screen)
    : QObject(screen), model_(model), grid_(grid), editor_(editor), screen_(screen)
{
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Base, QColor(224, 224, 224));
    editor_->setPalette(pal);
    editor_->hide();
    editor_->installEventFilter(this);
    // The grid itself never holds the focus: a click hands it to the editor.
    grid_->setFocusPolicy(Qt::NoFocus);
    plat::onSignal(grid_.data(), &plat::FlexGrid::clicked, this, [this] {
        if (!grid_->isEnabled()) return;
        show(model_.click(grid_->currentRow(), grid_->currentCol()));
    });
    refresh();
}

void PersonsEditor::refresh()
{
    for (int r = 0; r < kGridRows && r < grid_->rows(); ++r)
        for (int c = 0; c < kGridCols; ++c)
            if (grid_->textMatrix(r, c) != model_.cell(r, c)) grid_->setTextMatrix(r, c, model_.cell(r, c));
}

void PersonsEditor::show(const GridStep& step)
{
    if (step.handled || step.moved || step.selectAll) refresh();
    if (step.moved) {
        // The limit is set before the text goes in, because QLineEdit cuts a text to its limit:
        // moving from Age (3) to a nominee of 20 letters would otherwise show 3 of them.
        editor_->setMaxLength(maxLengthOf(model_.currentCol()));
        // A paste brings in only what the column's keys could type.
        mdlSotrava::GuardNumberText(editor_, NumberTextOf(model_.currentCol()));
    }
    if (editor_->text() != model_.editorText()) editor_->setText(model_.editorText());
    if (step.moved) place();
    if (step.moved || step.selectAll) editor_->selectAll();
    if (step.totalChanged && totalChanged) totalChanged();
    if (!step.message.isEmpty() && inform) inform(step.message);
}

void PersonsEditor::place()
{
    const int row = model_.currentRow();
    const int col = model_.currentCol();
    grid_->setCurrentCell(row, col);
    const bool right = col == kColAge || col >= kColAcc;
    editor_->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    const QRect cell = grid_->cellRect(row, col);
    // The cell's corner is relative to the grid's viewport, while the editor, a child of the
    // screen, is positioned in the screen's coordinates.
    const QPoint at = grid_->viewport()->mapTo(screen_, cell.topLeft());
    editor_->setGeometry(QRect(at, cell.size()));
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::OtherFocusReason);
}

void PersonsEditor::hideEditor() { editor_->hide(); }

bool PersonsEditor::keyPress(QKeyEvent* event)
{
    // The model reads its own copy of the text, so without this line keyDown() would store the
    // text from before the latest typing.
    model_.setEditorText(editor_->text());
    const GridStep step = model_.keyDown(event->key(), event->modifiers());
    show(step);
    if (step.handled) return true;
    if (model_.takesDigitsOnly()) {
        int code = mdlSotrava::KeyPressCode(event);
        if (code >= 0) {
            mdlSotrava::DigitsOnlyKeyFilter(code);
            // The filter leaves 0 for a key the column refuses; the key is then swallowed here.
            if (code == 0) return true;
        }
    }
    return false;
}

bool PersonsEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor_) return false;
    if (event->type() == QEvent::KeyPress) {
        // Starts as true so that a key whose handling breaks off before the result is assigned
        // counts as taken and does not reach the text box.
        bool taken = true;
        plat::guarded([&] { taken = keyPress(static_cast<QKeyEvent*>(event)); });
        return taken;
    }
    if (event->type() == QEvent::FocusOut) {
        // Not for a message box or a menu taking the focus for a moment.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) editor_->hide();
    }
    return false;
}

} // namespace insurance
