#pragma once
// The field staff (field inspectors and field promoters) are kept through two screens
// each: a list of the current unit's staff of the current product, and a record
// screen that shows, adds and edits one of them.
//
// FieldStaffRecord is the master frame without a grid: the list stands in for it.
// The list hands a code over by loadRecord (common/list_frame.h), also to a record
// screen already open, which drops what it showed or was being entered. A record is
// loaded from the current unit only; a code that loads nothing leaves the code shown
// and nothing to edit or save back. Only the field-staff editor (user 1,
// common/rights) may edit; anyone else is told so. A saved edit rewrites the list's
// row of that record from the boxes; a saved new record shows in the list at its next
// F5.
//
// FieldStaffList is the list frame over such a table: "Code" and "Name" search boxes
// above the grid (each change finds the first row whose code or name begins with the
// text), F5 fills it, New opens the record screen ready for a new record (or saves
// one already open), View hands the row's code over and shows that record in view.
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "common/list_frame.h"
#include "common/master_frame.h"
#include "masters/master_layout.h"

namespace masters {

class FieldStaffList;

/// The rows every field-staff record has after its code, their columns named by the
/// table's prefix ("ins_", "promoter_"): a short code of at most 5 characters, the
/// name, three address lines and the phone; the name, addresses and phone are shown in
/// the list's columns 2 to 6.
void DescribeStaffRows(Layout& l, const QString& prefix, const QString& nameBox, const QString& address1Box);
/// The row of the parent chosen with the picker (saved into `column`), whose name is
/// loaded with the record as `nameColumn` and never written.
void DescribeStaffParent(Layout& l, common::MasterSpec& s, const QString& label, const QString& codeBox,
                         const QString& nameBox, const QString& column, const QString& nameColumn);

class FieldStaffRecord : public common::MasterFrame {
    Q_OBJECT
public:
    /// In the view state, shows `code` (in capitals) and loads its record from the
    /// current unit into the boxes; false when there is none, and then nothing can be
    /// edited. A database error is shown and loads nothing.
    bool loadRecord(const QString& code) override;
    /// The list whose current row a saved edit rewrites (held weakly).
    void setList(FieldStaffList* list) { list_ = list; }

    /// Edit: refused for anyone but the field-staff editor, and until a record is loaded.
    void CmEdit_Click() override;
    /// Cancel: back to view; the boxes keep what they show.
    void CmCancel_Click() override { SetEntryState(false); }

protected:
    FieldStaffRecord(common::MasterSpec description, QWidget* parent);

    /// The record's row of the current unit; its columns are named as the boxes'.
    virtual plat::Rows RecordRows(const QString& code) = 0;
    /// After a saved edit the list's row of this record takes, in columns 1 to 6, the
    /// code and the boxes whose gridCol is 2 to 6, as they stand.
    void Saved(bool edited) override;

private:
    QPointer<FieldStaffList> list_;
};

/// What a field-staff list shows and where its record screen is.
struct FieldStaffListSpec {
    QString screenName;      ///< "frmInspectorList"
    QString caption;         ///< window caption
    QString title;           ///< the title line
    QString gridName;        ///< "GrInspector"
    QString nameHeading;     ///< "Inspector Name"
    QString keyHeading;      ///< heading of the hidden key column
    QString table;
    /// The prefix of the table's columns ("ins_"): the code, name, three address lines
    /// and phone listed in grid columns 1 to 6, and the product the list is filtered on.
    QString prefix;
    QString order;           ///< ORDER BY of the list
    QString recordScreen;    ///< the record screen's name ("frmFieldInspectorMaster")
    std::function<FieldStaffRecord*()> makeRecord;
};

class FieldStaffList : public common::ListFrame {
    Q_OBJECT
public:
    QLineEdit* TxCode = nullptr;
    QLineEdit* TxSearch = nullptr;

    // Handlers.
    void TxCode_Change() { FindInList(1, TxCode->text()); }
    void TxSearch_Change() { FindInList(2, TxSearch->text()); }

    /// Rewrites columns 1 to cells.size() of the row listing `key` (a saved edit; the
    /// row the record was viewed from, wherever the list's cursor has gone since).
    void WriteRowOf(const QString& key, const QStringList& cells);
    /// The record screen this list opened (null when none is open).
    FieldStaffRecord* record() const { return record_; }

protected:
    FieldStaffList(FieldStaffListSpec spec, QWidget* parent);

    void RefreshList() override;
    void OpenRecord(const QString& key) override;
    void NewRecord() override;

private:
    /// The record screen, opened or brought forward, and told of this list.
    FieldStaffRecord* showRecord();

    FieldStaffListSpec spec_;
    QPointer<FieldStaffRecord> record_;
};

} // namespace masters
