#pragma once
// What the two Print Order screens share: the despatch list above, the print order
// below on the left, and a panel on the right with the date, the route box and its
// picker, the report choice and the buttons; the screen adds its own boxes to the panel.
//
// Keys: Enter in the date moves to the route box, Enter in the route box to Show
// (without pressing it); F1 in the route box opens the picker (a code box binding,
// code_box.h), whose pick (or nothing) the box takes; Delete empties it; the box selects its text on the focus. The function keys named in the button captions are
// caption text only, and the messages carry the program's own title.
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "circulation/print_order_common.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/report_frame.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace circulation {

/// The picker of the route box: the routes of the current product that hold an agent
/// of the product in the current unit (read when F1 is pressed).
common::PickerSpec routePicker();
/// The picker of the vehicle box: the current unit's vehicles of the current product.
common::PickerSpec vehiclePicker();
/// The frame's options for the print-order screens: function keys unbound, messages
/// under the program's own title.
common::ReportFrameOptions printOrderScreenOptions();

template <class R>
class PrintOrderScreen : public common::ReportScreen<R> {
public:
    /// The print order, under the despatch list.
    plat::SheetGrid* FBookPO = nullptr;
    QDateEdit* DTFrom = nullptr;
    QLineEdit* TxRoute = nullptr;
    common::CodeBox* Route = nullptr;  ///< the route box's picker
    QComboBox* CbReport = nullptr;

    /// Which grid Print and Export act on.
    PrintOrderChoice choice() const
    {
        return CbReport->currentIndex() <= 0 ? PrintOrderChoice::Despatch : PrintOrderChoice::PrintOrder;
    }

protected:
    explicit PrintOrderScreen(const QString& caption) : common::ReportScreen<R>(caption, printOrderScreenOptions())
    {
        // The despatch list above; below it the print order and, at its right, the panel
        // of inputs and buttons. The panel's rows are compact (a label beside its box) so
        // that it fits beside the print order in the window's fixed size.
        if (auto* outer = qobject_cast<QBoxLayout*>(this->layout())) {
            outer->setContentsMargins(3, 3, 3, 3);
            outer->setSpacing(3);
        }
        this->FBook->setMinimumHeight(plat::twipsToPx(2400));
        FBookPO = new plat::SheetGrid(&this->report.printOrder, this);
        FBookPO->setObjectName(QStringLiteral("FBookPO"));
        FBookPO->setMinimumSize(plat::twipsToPx(8000), plat::twipsToPx(2400));
        this->inputBar()->addWidget(FBookPO, 1);

        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("Frame1"));
        frame->setFrameShape(QFrame::Box);  // the rectangle round the panel
        frame->setFixedWidth(kPanelWidth);
        panel_ = new QVBoxLayout(frame);
        panel_->setContentsMargins(4, 3, 4, 3);
        panel_->setSpacing(2);
        this->inputBar()->addWidget(frame);
        for (QPushButton* b : {this->CmShow, this->CmExport, this->CmPrint, this->CmClose})
            b->setFixedSize(kPanelWidth - 10, plat::twipsToPx(360));

        DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), QDate::currentDate());
        TxRoute = new QLineEdit(this);
        TxRoute->setObjectName(QStringLiteral("TxRoute"));
        CbReport = new QComboBox(this);
        CbReport->setObjectName(QStringLiteral("CbReport"));
        CbReport->addItems({QStringLiteral("Despatch"), QStringLiteral("Print Order")});
        CbReport->setCurrentIndex(0);
        // Enter walks date -> route -> Show (without pressing it); Delete empties the
        // route box, which selects its text on the focus; F1 picks a route (the box takes
        // the pick's code, or nothing).
        this->declareEnter({{DTFrom, TxRoute}, {TxRoute, this->CmShow}});
        common::SelectAllOnFocus(TxRoute);
        common::CodeBoxSpec route;
        route.box = TxRoute;
        route.deleteClears = true;
        route.picker.query = [this] { return RoutePicker().query(); };
        route.picker.shape = [this](common::PickerSpec& shown) { shown = RoutePicker(); };
        Route = this->addCodeBox(std::move(route));
        this->takeButtons();
        this->setFixedSize(plat::twipsToPx(11745), plat::twipsToPx(6795));
    }

    /// The panel of inputs and buttons, top to bottom; the screen fills it in order.
    QVBoxLayout* panel() const { return panel_; }
    QLabel* label(const QString& text) { return new QLabel(text, this); }
    /// One row of the panel: a caption and, beside it, its box.
    void addRow(const QString& caption, QWidget* box) { addRow(label(caption), box); }
    void addRow(QLabel* caption, QWidget* box)
    {
        panel_->addLayout(common::labelledRow(caption, box, plat::twipsToPx(660)));
    }

    /// What F1 in the route box lists: the routes (a screen may list something else).
    virtual common::PickerSpec RoutePicker() const { return routePicker(); }

private:
    /// Wide enough for a date beside its caption in this program's fonts.
    static constexpr int kPanelWidth = plat::twipsToPx(2400);
    QVBoxLayout* panel_ = nullptr;
};

} // namespace circulation
