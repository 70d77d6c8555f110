#pragma once
// The entry-screen frame: the four buttons every entry screen carries and their
// keys. "New - F2" turns into "Save - F5" while a record is open; "Edit - F3",
// "Cancel - F8" and "Close - F9" beside it. F2 and F5 both press New/Save whatever
// its caption says, F3, F8 and F9 press Edit, Cancel and Close, and Esc closes the
// screens that ask for it. The keys act whether or not their button is enabled.
// Enter moves to the next input, a text box selects its text when it gets the focus,
// and the screen centres itself in the main window the first time it shows.
//
// A screen derives from the frame, creates its controls, places the buttons and
// calls finishEntryKeys() once every control exists.
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace common {

class EntryFrame : public QWidget {
    Q_OBJECT
public:
    static inline const QString kNewCaption = QStringLiteral("New - F2");
    static inline const QString kSaveCaption = QStringLiteral("Save - F5");
    static inline const QString kEditCaption = QStringLiteral("Edit - F3");
    static inline const QString kCancelCaption = QStringLiteral("Cancel - F8");
    static inline const QString kCloseCaption = QStringLiteral("Close - F9");

    // Controls.
    QPushButton* CmNew = nullptr;
    QPushButton* CmEdit = nullptr;
    QPushButton* CmCancel = nullptr;
    QPushButton* CmClose = nullptr;

    // Handlers: the buttons and the keys call them; tests call them directly.
    virtual void CmNew_Click() {}
    virtual void CmEdit_Click() {}
    virtual void CmCancel_Click() {}
    /// Closes the screen; what was typed and not saved is dropped without a question.
    virtual void CmClose_Click();

    /// The screen's keys: F2/F5 New or Save, F3 Edit, F8 Cancel, F9 Close, Esc Close
    /// where the screen closes on Esc. True when the key had an action.
    bool Form_KeyDown(int key);

    /// True while a record is open (the New button reads "Save - F5").
    bool isEntryOpen() const { return CmNew->text() == kSaveCaption; }

protected:
    explicit EntryFrame(QWidget* parent = nullptr);

    /// Whether Esc closes the screen (it does not by default; a screen that leaves Esc
    /// alone is free to give it an action of its own).
    void setEscCloses(bool closes);
    bool escCloses() const { return escCloses_; }
    /// The New/Save caption for an open or a closed entry.
    void setNewCaption(bool open) { CmNew->setText(open ? kSaveCaption : kNewCaption); }
    /// Enter-to-next and select-on-focus for every control made so far; call it after
    /// the last control is created (again after adding controls later).
    void finishEntryKeys();


private:
    bool escCloses_ = false;
    bool escBound_ = false;
};

} // namespace common
