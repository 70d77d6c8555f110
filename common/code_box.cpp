#include "common/code_box.h"

#include <QPointer>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "common/controls.h"
#include "common/entry_frame.h"
#include "common/picker_key.h"
#include "platform/guard.h"
#include "platform/messages.h"

namespace common {

TextSlot::TextSlot(QLineEdit* box) : box_(box) {}
TextSlot::TextSlot(QLabel* label) : label_(label) {}

void TextSlot::set(const QString& text) const
{
    if (box_) box_->setText(text);
    if (label_) label_->setText(text);
}

QString TextSlot::text() const
{
    if (box_) return box_->text();
    if (label_) return label_->text();
    return {};
}

QWidget* TextSlot::widget() const
{
    if (box_) return box_;
    return label_;
}

CodeBox::CodeBox(CodeBoxSpec spec, QObject* owner) : QObject(owner), spec_(std::move(spec))
{
    Q_ASSERT(spec_.box);
    spec_.box->installEventFilter(this);
    // Any change, the program's included, parts the code from what was taken for it;
    // only the user's typing leaves a code to be looked up.
    plat::onSignal(spec_.box, &QLineEdit::textChanged, this, [this] { codeChanged(); });
    plat::onSignal(spec_.box, &QLineEdit::textEdited, this, [this] { resolved_ = false; });
    if (spec_.deleteClears)
        ClearOnDelete(spec_.box, [self = QPointer<CodeBox>(this)] {
            if (self) self->clear();
        });
}

plat::Db CodeBox::db() const { return spec_.connection ? spec_.connection() : plat::Db::shared(); }

void CodeBox::codeChanged()
{
    if (taking_) return;  // take() sets every target itself
    row_.reset();
    spec_.name.set({});
    for (const PickFill& f : spec_.fills)
        if (f.clearOnTyping) f.target.set({});
}

void CodeBox::openPicker()
{
    if (!spec_.picker.query) return;
    PickerSpec shown = spec_.picker;
    if (shown.shape) shown.shape(shown);
    const PickerQuery q = shown.query();
    // The picker runs its own event loop: the screen may be closed (and its boxes
    // deleted) before it returns, and then the pick has nowhere to go.
    const QPointer<CodeBox> self(this);
    const QPointer<QLineEdit> box(spec_.box);
    std::optional<PickedRow> picked =
        frmListView::pick(q, shown.fields, shown.caption, shown.widthTwips, shown.columns, db());
    if (!self || !box) return;
    take(picked);
    // Back in the box the picker was opened from, whatever the window system does.
    if (spec_.box->isEnabled()) spec_.box->setFocus(Qt::OtherFocusReason);
}

bool CodeBox::lookUp()
{
    if (resolved_) return true;
    resolved_ = true;
    const QString typed = code();
    if (!spec_.lookup || typed.isEmpty()) return true;
    const PickerQuery q = spec_.lookup(typed);
    const plat::Rows rows = db().query(q.sql, q.binds);
    if (rows.empty()) {
        if (spec_.msgUnknown.isEmpty()) return true;
        plat::MsgBox(spec_.msgUnknown, plat::Buttons::Ok, plat::Icon::Information);
        focusControl(spec_.box);
        return false;
    }
    PickedRow found;
    for (int c = 0; c < rows[0].size(); ++c) found.columns << rows[0].text(c);
    take(found);
    return true;
}

void CodeBox::take(const std::optional<PickedRow>& row)
{
    const bool none = !row || row->column(1).trimmed().isEmpty();
    const PickedRow r = none ? PickedRow{} : *row;
    taking_ = true;
    spec_.box->setText(r.column(spec_.boxColumn));
    taking_ = false;
    // Set whether or not the code changed: a code picked again unchanged fires no change.
    spec_.name.set(spec_.nameText && !none ? spec_.nameText(r) : r.column(2));
    for (const PickFill& f : spec_.fills) f.target.set(f.text && !none ? f.text(r) : r.column(f.column));
    row_ = none ? std::nullopt : std::optional<PickedRow>(r);
    resolved_ = true;
    if (spec_.onTaken) spec_.onTaken();
}

bool CodeBox::check() const
{
    const struct {
        const Refusal& refusal;
        bool fails;
    } checks[] = {{spec_.noCode, code().isEmpty()},
                  {spec_.noName, name().isEmpty()},
                  {spec_.noKey, key().trimmed().isEmpty()}};
    for (const auto& c : checks) {
        if (c.refusal.message.isEmpty() || !c.fails) continue;
        plat::MsgBox(c.refusal.message, plat::Buttons::Ok, plat::Icon::Information);
        focusControl(c.refusal.focus ? c.refusal.focus : spec_.box);
        return false;
    }
    return true;
}

bool CodeBox::isRequired() const
{
    return !spec_.noCode.message.isEmpty() || !spec_.noName.message.isEmpty() || !spec_.noKey.message.isEmpty();
}

QString CodeBox::code() const { return spec_.box->text().trimmed(); }

QString CodeBox::name() const { return spec_.name.text().trimmed(); }

QString CodeBox::key() const { return row_ && spec_.keyColumn > 0 ? row_->column(spec_.keyColumn) : QString(); }

bool isPickerKey(const QKeyEvent* e)
{
    constexpr Qt::KeyboardModifiers held =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier;
    return e->key() == Qt::Key_F1 && (e->modifiers() & ~held) == Qt::NoModifier;
}

bool CodeBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != spec_.box) return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (isPickerKey(ke)) {
            plat::guarded([this] { openPicker(); });
            return true;
        }
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            // Looked up before Enter moves on; the key goes on to the screen unless
            // the code was refused (the focus then stays in the box).
            bool known = true;
            if (!plat::guarded([this, &known] { known = lookUp(); })) known = false;
            return !known;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Not when the picker or a message box takes the focus away for a moment.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            plat::guarded([this] { lookUp(); });
    }
    return false;
}

} // namespace common
