#include "masters/parent_master.h"

#include <QKeyEvent>

#include "common/context.h"
#include "common/frmListView.h"
#include "platform/guard.h"
#include "platform/messages.h"

namespace masters {

ParentPick::ParentPick(QLineEdit* code, QLineEdit* name, Spec spec)
    : QObject(code), code_(code), name_(name), spec_(std::move(spec))
{
    code_->installEventFilter(this);
    connect(code_, &QLineEdit::textChanged, name_, [this] { name_->clear(); });
}

bool ParentPick::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == code_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        plat::guarded([this] { open(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ParentPick::open()
{
    mdlSotrava::ctx().clearPicks();
    const PickQuery q = spec_.query();
    try {
        frmListView::ShowForm(q.sql, q.binds, 2, spec_.caption, spec_.width,
                              {{0, spec_.codeHeading}, {spec_.width, spec_.nameHeading}});
    } catch (const plat::DbError& e) {
        plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::Information);
        return;
    }
    take();
}

void ParentPick::take()
{
    auto& c = mdlSotrava::ctx();
    const QString code = c.PickedCode;
    const QString name = c.PickedName;
    c.clearPicks();
    code_->setText(code);
    // The same code picked again fires no change: the name is written either way.
    name_->setText(name);
}

ParentPick::Spec DistrictPick()
{
    return {QStringLiteral("District"), QStringLiteral("District Code"), QStringLiteral("District Name"), 4000, [] {
                return PickQuery{QStringLiteral("SELECT district_code, district_name FROM districtmaster "
                                                "ORDER BY district_name, district_code"),
                                 {}};
            }};
}

ParentMaster::ParentMaster(common::MasterSpec description, Parent parent, QWidget* parentWidget)
    : MasterFrame(std::move(description), parentWidget), parent_(std::move(parent))
{
    ParentCode = box(parent_.codeBox);
    ParentName = box(parent_.nameBox);
    Pick = new ParentPick(ParentCode, ParentName, parent_.pick);
}

void ParentMaster::LoadRow(int row)
{
    MasterFrame::LoadRow(row);
    ParentBeforeEdit = trimmed(ParentCode);
}

bool ParentMaster::CheckInputs()
{
    if (!MasterFrame::CheckInputs()) return false;
    if (trimmed(ParentCode).isEmpty() || trimmed(ParentName).isEmpty()) {
        inform(parent_.msgMissing);
        focusBox(ParentCode);
        return false;
    }
    return true;
}

bool ParentMaster::NameInParent(bool allUnits) const
{
    QVariantList binds{trimmed(TxName), trimmed(ParentCode)};
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ?%4 LIMIT 1")
                            .arg(description().table, description().nameColumn, parent_.column,
                                 scopeWhere(binds, allUnits));
    return !db().query(sql, binds).empty();
}

bool ParentMaster::DuplicateOnAdd()
{
    if (!NameInParent(parent_.addAllUnits)) return false;
    inform(description().msgDuplicateAdd);
    focusBox(TxName);
    return true;
}

bool ParentMaster::DuplicateOnEdit()
{
    // Only a move to another parent is tested; there the row itself cannot match.
    if (trimmed(ParentCode) == ParentBeforeEdit || !NameInParent(false)) return false;
    inform(parent_.msgMovedExists);
    return true;
}

} // namespace masters
