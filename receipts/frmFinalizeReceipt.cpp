#include "receipts/frmFinalizeReceipt.h"

#include <QLocale>

#include "common/context.h"
#include "common/controls.h"
#include "common/finalize.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "receipts/receipt_day.h"
#include "receipts/receipt_record.h"

namespace receipts {

namespace {
constexpr int kTicks = 10;
}

DayFinalizeScreen::DayFinalizeScreen(DayClosingWords words) : words_(std::move(words))
{
    setObjectName(words_.screenName);
    setWindowTitle(words_.caption);
    setFixedSize(common::px({0, 0, 6390, 2175}).size());
    Title = new QLabel(words_.caption, this);
    Title->setObjectName(QStringLiteral("Label1"));
    Title->setAlignment(Qt::AlignCenter);
    Title->setStyleSheet(QStringLiteral("color: rgb(0,0,128); font: bold 14pt \"Times New Roman\";"));
    Title->setGeometry(common::px({0, 30, 6390, 360}));
    LbDate = new QLabel(this);
    LbDate->setObjectName(QStringLiteral("LbDate"));
    LbDate->setGeometry(common::px({1560, 480, 3435, 285}));
    PBar->setGeometry(common::px({120, 990, 6135, 345}));
    PBar->setRange(0, 100);
    PBar->setValue(0);
    LbPercentage->hide();
    LbStatus->hide();
    CmFinalize = CmRun;
    CmFinalize->setText(QStringLiteral("Finalize"));
    CmFinalize->setObjectName(QStringLiteral("CmFinalize"));
    CmFinalize->setGeometry(common::px({1800, 1440, 1275, 375}));
    CmClose->setGeometry(common::px({3075, 1440, 1275, 375}));
    showDay(words_.firstDay(db()));
}

void DayFinalizeScreen::showDay(const QDate& day)
{
    day_ = day;
    LbDate->setText(caption());
}

QString DayFinalizeScreen::caption() const
{
    return plat::shortDate(day_) + QStringLiteral(", ") + QLocale(QLocale::English).toString(day_, QStringLiteral("dddd"));
}

std::optional<common::BatchPlan> DayFinalizeScreen::PlanRun()
{
    if (closed_) return std::nullopt;
    const auto& c = mdlSotrava::ctx();
    if (plat::MsgBox(words_.question + caption() + QStringLiteral(" ?"), plat::Buttons::YesNo, plat::Icon::Question,
                     kCompanyTitle) != plat::Answer::Yes)
        return std::nullopt;
    const QString already = words_.already + caption() + QStringLiteral(" already finalized.");
    common::BatchPlan plan;
    common::BatchPhase phase;
    phase.name = words_.caption;
    phase.work = [closing = mdlSotrava::DayClosing{{c.CurrentUnitCode, c.CurrentProductCode}, words_.entryType, day_,
                                                   QString(), c.CurrentUserId},
                  already](const plat::Db& db, common::BatchProgress& progress) {
        if (!mdlSotrava::CloseDay(db, closing)) throw common::BatchRefusal(already);
        progress.start(kTicks);
        for (int i = 0; i < kTicks; ++i) progress.step();
    };
    plan.phases.push_back(std::move(phase));
    plan.successMessage = words_.done + plat::shortDate(day_) + QStringLiteral(" finalized. ");
    plan.failureIcon = plat::Icon::None;
    return plan;
}

void DayFinalizeScreen::RunFinished(const common::BatchOutcome& outcome)
{
    PBar->setValue(0);
    if (!outcome.succeeded()) return;
    closed_ = true;
    showDay(SkipReceiptHolidays(day_.addDays(1)));
    CmFinalize->setEnabled(false);
}

frmFinalizeReceipt::frmFinalizeReceipt()
    : DayFinalizeScreen({QStringLiteral("frmFinalizeReceipt"), QStringLiteral("Finalize Receipts"),
                         mdlSotrava::kClosedReceipts, QStringLiteral("Do you want to Finalize the Receipts for "),
                         QStringLiteral("Receipts for "), QStringLiteral("Receipts on "), [](const plat::Db& db) {
                             const auto& c = mdlSotrava::ctx();
                             return DayToFinalize(c.CurrentUnitCode, c.CurrentProductCode, db);
                         }})
{
}

} // namespace receipts
