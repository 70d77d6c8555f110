/*
 * Runs the list screen and the record screen that the field-staff masters share; a derived class
 * supplies the table, prefix, headings and the query for one record. The list reads the staff of
 * the current unit and product and keeps each code in a hidden key column. That key goes to
 * loadRecord, which fills the boxes by column name. After a saved edit the way is reversed: the
 * record copies its boxes into the list's row, and the table is not read again. Each screen holds
 * the other by a weak pointer, so either may be closed first.
 */
#include "masters/field_staff.h"

#include <QBoxLayout>
#include <QLabel>

#include "common/context.h"
#include "common/rights.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace masters {

// ---- the record screen

void DescribeStaffRows(Layout& l, const QString& prefix, const QString& nameBox, const QString& address1Box)
{
    // The -1 gives the short code no list column, so Saved passes it over.
    l.text(QStringLiteral("TxShortName"), QStringLiteral("Short Code"), prefix + QStringLiteral("short_code"), -1, 1365)
        .maxLength = 5;
    l.name().objectName = nameBox;
    l.text(address1Box, QStringLiteral("Address 1"), prefix + QStringLiteral("add1"), 3);
    l.text(QStringLiteral("TxAddress2"), QStringLiteral("Address 2"), prefix + QStringLiteral("add2"), 4);
    l.text(QStringLiteral("TxAddress3"), QStringLiteral("Address 3"), prefix + QStringLiteral("add3"), 5);
    l.text(QStringLiteral("TxPhone"), QStringLiteral("Phone"), prefix + QStringLiteral("phone"), 6, 3000);
}

void DescribeStaffParent(Layout& l, common::MasterSpec& s, const QString& label, const QString& codeBox,
                         const QString& nameBox, const QString& column, const QString& nameColumn)
{
    l.parent(label, codeBox, nameBox, column, -1, -1);
    // parent() appends the code box and then the name box to the spec behind l, which must be this
    // same s. A box added before this line would be taken for the name.
    common::MasterBox& name = s.boxes.back();
    name.column = nameColumn;
    name.onInsert = name.onUpdate = false;
}

FieldStaffRecord::FieldStaffRecord(common::MasterSpec description, QWidget* parent)
    : MasterFrame(std::move(description), parent)
{
}

bool FieldStaffRecord::loadRecord(const QString& code)
{
    if (refused()) return false;
    // Whatever was shown or being entered is dropped.
    ClearEntry();
    SetEntryState(false);
    // Shown before the query, so a code without a row, or a failed query, still leaves it on the
    // screen: " ab1 " shows as "AB1".
    ShowCode(code.trimmed().toUpper());
    plat::Rows rows;
    try {
        rows = RecordRows(code.trimmed());
    } catch (const plat::DbError& e) {
        inform(e.text());
        return false;
    }
    if (rows.empty()) return false;
    const plat::Row& r = rows[0];
    // In the boxes' order: a parent's code before its name, which the code's change empties.
    for (const common::MasterBox& b : description().boxes)
        if (!b.column.isEmpty())
            if (QLineEdit* e = box(b.objectName)) e->setText(r.text(b.column));
    // The code as the table holds it replaces the capitals shown above, and its trimmed form is
    // the key Saved later looks up in the list.
    const QString stored = r.text(description().codeColumn);
    ShowCode(stored);
    setLoadedKey(stored.trimmed());
    return true;
}

void FieldStaffRecord::CmEdit_Click()
{
    // Both tests come before the frame's own Edit, so a refused user never gets the boxes opened.
    if (refused() || !mdlSotrava::RequireFieldStaffEditor()) return;
    MasterFrame::CmEdit_Click();
}

void FieldStaffRecord::Saved(bool edited)
{
    // A new record has no row in the list to rewrite, and list_ is null once the list is
    // destroyed.
    if (!edited || !list_) return;
    // cells[i] goes to grid column i + 1: the code to column 1, and the phone with gridCol 6 to
    // cells[5], the last of the six.
    QStringList cells(6);
    cells[0] = loadedKey();
    for (const common::MasterBox& b : description().boxes)
        if (b.gridCol >= 2 && b.gridCol <= 6)
            if (QLineEdit* e = box(b.objectName)) cells[b.gridCol - 1] = e->text();
    list_->WriteRowOf(loadedKey(), cells);
}

// ---- the list

FieldStaffList::FieldStaffList(FieldStaffListSpec spec, QWidget* parent)
    : ListFrame(spec.caption, parent), spec_(std::move(spec))
{
    // The parameter spec has been moved from by now, so the body must read spec_.
    setObjectName(spec_.screenName);
    Gr->setObjectName(spec_.gridName);
    if (auto* outer = qobject_cast<QBoxLayout*>(layout()))
        outer->insertWidget(0, plat::makeTitleLabel(this, QStringLiteral("Label3"), spec_.title));

    auto addSearch = [this](const QString& label, const QString& name, int widthTwips) {
        auto* l = new QLabel(label, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setFixedWidth(plat::twipsToPx(widthTwips));
        l->setBuddy(e);
        searchBar()->addWidget(l);
        searchBar()->addWidget(e);
        return e;
    };
    TxCode = addSearch(QStringLiteral("Code"), QStringLiteral("TxCode"), 1500);
    TxSearch = addSearch(QStringLiteral("Name"), QStringLiteral("TxSearch"), 4000);
    searchBar()->addStretch(1);
    setTabOrder(TxCode, TxSearch);
    plat::onSignal(TxCode, &QLineEdit::textChanged, this, [this] { TxCode_Change(); });
    plat::onSignal(TxSearch, &QLineEdit::textChanged, this, [this] { TxSearch_Change(); });

    // Address 3, the phone and the key have width 0: they are filled but not seen. The widths go
    // by position, so both lists must keep the same eight places.
    setColumns({QString(), QStringLiteral("Code"), spec_.nameHeading, QStringLiteral("Address 1"),
                QStringLiteral("Address 2"), QStringLiteral("Address 3"), QStringLiteral("Phone"), spec_.keyHeading},
               {0, 1200, 3790, 4000, 2500, 0, 0, 0});
    for (int c = 1; c <= 7; ++c) Gr->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    setKeyColumn(7);
    setRecordScreen(spec_.recordScreen, [make = spec_.makeRecord]() -> common::EntryFrame* { return make(); });
    // Wide enough for the shown columns; the main window sizes a child to at least this.
    setMinimumSize(plat::twipsToPx(12300), plat::twipsToPx(7200));
    // Enter in the code box moves to the name box; both select their text on focus.
    plat::installEntryKeys(this);
}

void FieldStaffList::RefreshList()
{
    clearList();
    const auto& c = mdlSotrava::ctx();
    QStringList columns;
    for (const char* col : {"code", "name", "add1", "add2", "add3", "phone"})
        columns << spec_.prefix + QString::fromLatin1(col);
    // With prefix "ins_" this selects ins_code, ins_name and so on, filtered by unit_code, which
    // takes no prefix, and ins_product_code. Names come from the spec; the unit and product are
    // bound as values.
    const plat::Rows rows = plat::Db::shared().query(
        QStringLiteral("SELECT %1 FROM %2 WHERE unit_code = ? AND %3product_code = ? ORDER BY %4")
            .arg(columns.join(QStringLiteral(", ")), spec_.table, spec_.prefix, spec_.order),
        {c.CurrentUnitCode, c.CurrentProductCode});
    int n = 0;
    for (const plat::Row& r : rows) {
        QStringList cells{QString()};
        for (const QString& col : columns) cells << r.text(col);
        cells << r.text(columns.first());  // the key View hands over
        putRow(++n, cells);
    }
}

void FieldStaffList::WriteRowOf(const QString& key, const QStringList& cells)
{
    for (int r = Gr->fixedRows(); r < Gr->rows(); ++r) {
        // RefreshList fills rows from the top without gaps, so the first row without a key ends
        // the search, and a key not listed changes nothing.
        if (rowKey(r).isEmpty()) return;
        if (rowKey(r) != key) continue;
        for (int c = 0; c < cells.size(); ++c) Gr->setTextMatrix(r, c + 1, cells[c]);
        return;
    }
}

FieldStaffRecord* FieldStaffList::showRecord()
{
    // The record is told of its list here, before it loads or starts an entry, so that Saved has a
    // list to write to.
    record_ = qobject_cast<FieldStaffRecord*>(recordScreen());
    if (record_) record_->setList(this);
    return record_;
}

void FieldStaffList::OpenRecord(const QString& key)
{
    if (FieldStaffRecord* rec = showRecord()) rec->loadRecord(key);
}

void FieldStaffList::NewRecord()
{
    if (FieldStaffRecord* rec = showRecord()) rec->CmNew_Click();
}

} // namespace masters
