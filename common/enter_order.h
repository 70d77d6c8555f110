#pragma once
// A declared Enter order: where Enter in a box takes the focus, as pairs "from this
// box, to that one", for screens whose Enter walk is not their tab order (past the
// name boxes beside the codes, back to the first box after the last, from a box to a
// button).
//
//     auto* enter = new EnterOrder(this);          // belongs to the screen
//     enter->add({{TxScheme, TxAgentCode},          // Enter in TxScheme: TxAgentCode
//                 {TxAgentCode, TxLocation},
//                 {TxMinus, CmSave}});
//     enter->chain({DtFrom, DtTo, CmShow});         // DtFrom -> DtTo -> CmShow
//     enter->add(TxAgentCode, [this] { return flag->isChecked() ? TxA : TxB; });
//
// Enter (either Enter key, without Shift, Ctrl or Alt) in a declared box moves the
// focus to its next and goes no further: the box's own use of Enter and the screen's
// tab-order Enter (plat::installEntryKeys) are not run for it. A next that cannot take
// the focus now (hidden, disabled, or a chooser giving none) is passed over to its own
// declared next, so a walk through a closed box goes on; a box with a check of its own
// (box_check.h) that refuses its text keeps the focus; when no box on the walk can
// take it, the focus stays. A box left by Enter is left as by Tab, so what a box does
// on leaving (a code box's look-up) runs, and may take the focus back. An open list
// keeps its Enter (it picks the row). Boxes not declared keep the tab-order Enter.
//
// Any screen kind may declare one (entry, report, list, batch); a box has at most one
// next, the last declared.
#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QWidget;

namespace common {

class EnterOrder : public QObject {
public:
    /// One step: Enter in `from` goes to `to`.
    using Step = std::pair<QWidget*, QWidget*>;
    /// A next chosen when Enter is pressed (nullptr: none).
    using Chooser = std::function<QWidget*()>;

    /// An empty order belonging to `owner` (the screen).
    explicit EnterOrder(QObject* owner);
    EnterOrder(std::initializer_list<Step> steps, QObject* owner);

    void add(QWidget* from, QWidget* to);
    void add(QWidget* from, Chooser to);
    void add(std::initializer_list<Step> steps);
    /// Each box to the one after it.
    void chain(std::initializer_list<QWidget*> boxes);

    /// The declared next of a box as it stands now (the chooser asked), or nullptr.
    QWidget* next(QWidget* from) const;
    /// Whether a box has a declared next.
    bool declares(const QWidget* from) const;
    /// What Enter in `from` does: the focus to the first box of the walk that can take
    /// it. False when `from` declares no next.
    bool advance(QWidget* from);

    /// The property a declared box carries, so that the screen's tab-order Enter
    /// leaves it to this order.
    static const char* const kDeclaredProperty;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> from;
        Chooser to;
    };
    const Entry* find(const QWidget* from) const;
    /// The declared box a key event's receiver belongs to (the box or a part of it).
    QWidget* declaredOwner(QObject* receiver) const;

    std::vector<Entry> entries_;
};

} // namespace common
