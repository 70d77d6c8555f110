/*
 * Fills and links the three choice lists of a monitor and runs the queries behind them. A change
 * of unit or type leads to FillNameList, which clears the sheet and reloads the names over a
 * short-lived connection. FillUnitCombo ends in the same step, so the names always follow the
 * units. The filling_ flag, shared by these methods and the signal handlers, mutes the handlers
 * while code changes a list, so one change clears the sheet once.
 */
#include "common/monitor_frame.h"

#include <QEvent>
#include <QMouseEvent>

#include "common/context.h"
#include "common/controls.h"
#include "common/dbsettings.h"
#include "common/unit_box.h"
#include "platform/db.h"
#include "platform/guard.h"

namespace common {

std::unique_ptr<plat::OwnConnection> OpenMonitorConnection(const std::function<void(const QString&)>& tell)
{
    const auto& c = mdlSotrava::ctx();
    return openSecondConnection(c.ConnectionMode, c.ServerAddress, tell);
}

QStringList MonitorUnits(const plat::Db& db, const QString& userId)
{
    const PickerQuery q = UserUnitsQuery(userId);
    QStringList units;
    for (const plat::Row& r : db.query(q.sql, q.binds)) units << r.text(0);
    return units;
}

QStringList MonitorNames(const plat::Db& db, const QString& unitCode, bool inspectors, const QString& productCode)
{
    // Both statements take the unit code first and the product code second, so one bind list
    // serves either table.
    const QString sql = inspectors ? QStringLiteral("SELECT ins_name FROM fieldinspector WHERE unit_code = ? "
                                                    "AND ins_product_code = ? ORDER BY ins_name")
                                   : QStringLiteral("SELECT promoter_name FROM fieldpromoter WHERE unit_code = ? "
                                                    "AND promoter_product_code = ? ORDER BY promoter_name");
    QStringList names;
    for (const plat::Row& r : db.query(sql, {unitCode, productCode})) names << r.text(0);
    return names;
}

void OnClick(QWidget* box, std::function<void()> run)
{
    class Presses : public QObject {
    public:
        Presses(QObject* parent, std::function<void()> run) : QObject(parent), run_(std::move(run)) {}

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                plat::guarded(run_);
            // False lets the press travel on, so the box still reacts to it after run_.
            return false;
        }

    private:
        std::function<void()> run_;
    };
    // Being a child of the box, the filter is deleted with it.
    auto* presses = new Presses(box, std::move(run));
    box->installEventFilter(presses);
    // Only controls that exist at this moment are watched; one added to the box later is not.
    for (QWidget* inner : box->findChildren<QWidget*>()) inner->installEventFilter(presses);
}

MonitorLists::MonitorLists(QWidget* screen, QHBoxLayout* bar, QString productCode, std::function<void()> cleared,
                           std::function<void(const QString&)> tell, MonitorListsLook look)
    : QObject(screen), product_(std::move(productCode)), cleared_(std::move(cleared)), tell_(std::move(tell))
{
    cmbUnit = makeChoiceList(screen, QStringLiteral("cmbUnit"), {}, false);
    cmbType = makeChoiceList(screen, QStringLiteral("cmbType"), {kPromoter, kInspector}, false);
    // Chosen before the signals are connected, so construction does not start a FillNameList.
    cmbType->setCurrentIndex(0);
    cmbSubType = makeChoiceList(screen, QStringLiteral("cmbSubType"), {}, look.deleteClears);
    cmbSubType->setMinimumContentsLength(20);
    if (look.captions) {
        bar->addLayout(labelledRow(screen, QStringLiteral("Unit"), cmbUnit));
        bar->addLayout(labelledRow(screen, QStringLiteral("Type"), cmbType));
    } else {
        bar->addWidget(cmbUnit);
        bar->addWidget(cmbType);
    }
    bar->addWidget(cmbSubType);
    // A unit or a type: the names afresh, nothing chosen; a name: the sheet cleared.
    plat::onSignal(cmbUnit, &QComboBox::currentIndexChanged, this, [this] { FillNameList(); });
    plat::onSignal(cmbType, &QComboBox::currentIndexChanged, this, [this] { FillNameList(); });
    plat::onSignal(cmbSubType, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) cleared_();
    });
}

void MonitorLists::FillUnitCombo()
{
    QStringList units;
    // The connection lives only for this block. If it cannot be had or the query fails, units
    // stays empty and the old entries are still removed below.
    if (const std::unique_ptr<plat::OwnConnection> own = OpenMonitorConnection(tell_)) {
        try {
            units = MonitorUnits(own->db(), mdlSotrava::ctx().CurrentUserId);
        } catch (const plat::DbError& e) {
            tell_(e.text());
        }
    }
    // Adding to an empty combo box selects its first entry and signals that; the flag keeps
    // FillNameList from running then.
    filling_ = true;
    cmbUnit->clear();
    cmbUnit->addItems(units);
    filling_ = false;
    cmbUnit->setCurrentIndex(units.isEmpty() ? -1 : 0);
    // Called directly because addItems has already chosen index 0, so the line above changes
    // nothing and sends no signal.
    FillNameList();
}

void MonitorLists::FillNameList()
{
    if (filling_) return;
    filling_ = true;
    cmbSubType->clear();
    filling_ = false;
    // The muted clear() above did not report the change, so it is reported here, once, even when
    // no unit is chosen or the query fails.
    cleared_();
    if (unit().isEmpty()) return;
    QStringList names;
    if (const std::unique_ptr<plat::OwnConnection> own = OpenMonitorConnection(tell_)) {
        try {
            names = MonitorNames(own->db(), unit(), byInspector(), product_);
        } catch (const plat::DbError& e) {
            tell_(e.text());
        }
    }
    filling_ = true;
    cmbSubType->addItems(names);
    // Undoes the automatic choice of the first name; with the flag still set, the sheet is not
    // cleared again.
    cmbSubType->setCurrentIndex(-1);
    filling_ = false;
}

void MonitorLists::setLocked(bool locked)
{
    for (QComboBox* list : {cmbUnit, cmbType, cmbSubType}) list->setEnabled(!locked);
}

} // namespace common
