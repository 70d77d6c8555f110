#pragma once
// The monitor screen: a report screen of the MIS monitors (no-sales agents, cheque
// bounce, arrear, new and stopped agents, the collection target chart).
//
// Model
// -----
// A monitor is a ReportScreen<R> with the report frame's second-server ways
// (ReportFrameOptions::secondServerSummary): buttons "Display", "Excel" and "Exit", no
// Print, no function keys, every Display reading over a connection of its own opened by
// the frame for that Display, Excel saving the sheet whatever it holds under the
// report's fixed name (in "Excel Files"). What MonitorScreen<R> adds:
//
//   cmbUnit     the user's units by priority, read over a connection of its own when
//               the screen opens (FillUnitCombo); the first is chosen
//   cmbType     "Promoter", "Inspector"
//   cmbSubType  the chosen unit's promoters or inspectors of the monitor's product, read
//               over a connection of its own at every unit or type change; nothing
//               chosen means every name; Delete leaves none chosen again
//
// The lists stand in the input bar with the captions "Unit" and "Type"; a screen whose
// bar is laid out otherwise (the collection target chart: no captions, no Delete in
// its name list) says so by MonitorListsLook and takes them into its own layout.
//
// A change of unit, type or name clears the sheet below its headings (the report's
// layout afresh); the screen hears of it through sheetCleared() to clear more (its own
// tables, its month columns). A screen may have a click on a box clear it too
// (clearOnClick: the date pickers). While Display builds, the lists, the screen's own boxes
// (lockWhileBuilding) and Excel are locked; Exit waits for the build, as on every
// report. A connection mode that names no server, or a server that cannot be reached, is
// told (information icon, the screen's caption) and leaves the lists empty.
//
//     class frmNoSalesAgents : public common::MonitorScreen<NoSalesReport> {
//         frmNoSalesAgents() : MonitorScreen(QStringLiteral("No Sales Agents")) {
//             ... own boxes into inputBar(), lockWhileBuilding(box) ...
//             startMonitor();       // the lists filled, the sheet laid out
//         }
//         Params parameters() const override { ... unit(), byInspector(), subType() ... }
//     };
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "common/codes.h"
#include "common/display_buttons.h"
#include "common/report_frame.h"

namespace plat {
class Db;
class OwnConnection;
}

namespace common {

inline const QString kPromoter = QStringLiteral("Promoter");
inline const QString kInspector = QStringLiteral("Inspector");

/// A connection of the monitor's own by the workstation's connection mode; null after
/// `tell` was given why (no server in the mode, the server not reached).
std::unique_ptr<plat::OwnConnection> OpenMonitorConnection(const std::function<void(const QString&)>& tell);

/// The units `userId` may work in, by priority (the unit list of the monitors).
QStringList MonitorUnits(const plat::Db& db, const QString& userId);

/// The names of the unit's promoters (or inspectors) of `productCode`, by name.
QStringList MonitorNames(const plat::Db& db, const QString& unitCode, bool inspectors, const QString& productCode);

/// Runs `run` at every press of the left mouse button on `box` or on a control inside it
/// (a date picker's text and its drop-down button), before the box takes the press;
/// through the handlers' guard.
void OnClick(QWidget* box, std::function<void()> run);

/// How a monitor's lists look in its bar.
struct MonitorListsLook {
    bool captions = true;      ///< "Unit" and "Type" beside their lists
    bool deleteClears = true;  ///< Delete in the name list leaves no name chosen
};

/// The unit, type and name lists of a monitor, and what it does when they change.
class MonitorLists : public QObject {
public:
    /// The lists go into `bar`; `cleared` runs on every change that clears the sheet;
    /// `tell` says what went wrong.
    MonitorLists(QWidget* screen, QHBoxLayout* bar, QString productCode, std::function<void()> cleared,
                 std::function<void(const QString&)> tell, MonitorListsLook look = {});

    QComboBox* cmbUnit = nullptr;
    QComboBox* cmbType = nullptr;
    QComboBox* cmbSubType = nullptr;

    /// Fills cmbUnit with the user's units and chooses the first (which fills the names).
    void FillUnitCombo();
    /// Empties cmbSubType and fills it with the unit's names of the chosen type.
    void FillNameList();
    void setLocked(bool locked);

    QString unit() const { return cmbUnit->currentText(); }
    bool byInspector() const { return cmbType->currentText() == kInspector; }
    /// The chosen name; "" when none is chosen.
    QString subType() const { return cmbSubType->currentIndex() < 0 ? QString() : cmbSubType->currentText(); }

private:
    QString product_;
    std::function<void()> cleared_;
    std::function<void(const QString&)> tell_;
    bool filling_ = false;
};

template <class R>
class MonitorScreen : public ReportScreen<R>, public DisplayExcelExit {
public:
    QComboBox* cmbUnit = nullptr;
    QComboBox* cmbType = nullptr;
    QComboBox* cmbSubType = nullptr;

    /// Display: the boxes locked while the report builds over the screen's own connection.
    void CmShow_Click() override
    {
        if (this->isBuilding()) return;
        struct Unlock {
            MonitorScreen* s;
            ~Unlock() { s->lock(false); }
        } unlock{this};
        lock(true);
        ReportScreen<R>::CmShow_Click();
    }
    /// The sheet below its headings cleared (the report's layout afresh).
    void ClearSheet()
    {
        if (this->isBuilding()) return;
        this->SetupReportGrid();
        this->report.clearBody(this->sheet());
        sheetCleared();
    }
    MonitorLists& lists() { return *lists_; }

protected:
    /// `options`: the frame's second-server ways, or those with more (focusingGrid()).
    explicit MonitorScreen(const QString& caption,
                           const ReportFrameOptions& options = ReportFrameOptions::secondServerSummary(),
                           const QString& productCode = codes::kDaily, MonitorListsLook look = {})
        : ReportScreen<R>(caption, options), DisplayExcelExit(this)
    {
        lists_ = new MonitorLists(
            this, this->inputBar(), productCode, [this] { ClearSheet(); },
            [this](const QString& text) { this->fillMessage(text); }, look);
        cmbUnit = lists_->cmbUnit;
        cmbType = lists_->cmbType;
        cmbSubType = lists_->cmbSubType;
    }
    /// Ends the screen's constructor: the lists filled and the sheet laid out.
    void startMonitor()
    {
        this->SetupReportGrid();
        lists_->FillUnitCombo();
    }
    /// A box of the screen's own locked while Display builds.
    void lockWhileBuilding(QWidget* box) { ownBoxes_ << box; }
    /// A click on `box` clears the sheet as a change of it does: a monitor's date picker
    /// answers a click that leaves its date as it was too.
    void clearOnClick(QWidget* box)
    {
        OnClick(box, [this] { ClearSheet(); });
    }
    /// Runs after every clearing of the sheet; a screen clears its own tables here.
    virtual void sheetCleared() {}

private:
    void lock(bool locked)
    {
        lists_->setLocked(locked);
        cmdExcel->setEnabled(!locked);
        for (const QPointer<QWidget>& w : ownBoxes_)
            if (w) w->setEnabled(!locked);
    }
    MonitorLists* lists_ = nullptr;
    QList<QPointer<QWidget>> ownBoxes_;
};

} // namespace common
