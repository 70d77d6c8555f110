#include "receipts/frmFinalizeReceipt.h"

#include <QLocale>

#include "common/context.h"
#include "common/controls.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "receipts/closed_days.h"
#include "receipts/receipt_day.h"
#include "receipts/receipt_record.h"

namespace receipts {

namespace {
constexpr int kTickMs = 10;
constexpr int kTickStep = 10;
constexpr int kFull = 100;
} // namespace

frmFinalizeReceipt::frmFinalizeReceipt()
{
    setObjectName(QStringLiteral("frmFinalizeReceipt"));
    setWindowTitle(QStringLiteral("Finalize Receipts"));
    setFixedSize(common::px({0, 0, 6390, 2175}).size());
    Title = plat::makeTitleLabel(this, QStringLiteral("Label1"), QStringLiteral("Finalize Receipts"));
    Title->setGeometry(common::px({0, 30, 6390, 360}));
    LbDate = new QLabel(this);
    LbDate->setObjectName(QStringLiteral("LbDate"));
    LbDate->setGeometry(common::px({1560, 480, 3435, 285}));
    Pbar = PBar;
    Pbar->setObjectName(QStringLiteral("Pbar"));
    Pbar->setGeometry(common::px({120, 990, 6135, 345}));
    Pbar->setRange(0, kFull);
    Pbar->setValue(0);
    LbPercentage->hide();
    LbStatus->hide();
    CmFinalize = CmRun;
    CmFinalize->setText(QStringLiteral("Finalize"));
    CmFinalize->setObjectName(QStringLiteral("CmFinalize"));
    CmFinalize->setGeometry(common::px({1800, 1440, 1275, 375}));
    CmClose->setGeometry(common::px({3075, 1440, 1275, 375}));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    const auto& c = mdlSotrava::ctx();
    showDay(DayToFinalize(c.CurrentUnitCode, c.CurrentProductCode, db()));
}

void frmFinalizeReceipt::showDay(const QDate& day)
{
    day_ = day;
    LbDate->setText(caption());
}

QString frmFinalizeReceipt::caption() const
{
    return plat::shortDate(day_) + QStringLiteral(", ") + QLocale(QLocale::English).toString(day_, QStringLiteral("dddd"));
}

std::optional<common::BatchPlan> frmFinalizeReceipt::PlanRun()
{
    if (closed_) return std::nullopt;
    const auto& c = mdlSotrava::ctx();
    if (plat::MsgBox(QStringLiteral("Do you want to Finalize the Receipts for ") + caption() + QStringLiteral(" ?"),
                     plat::Buttons::YesNo, plat::Icon::Question, kCompanyTitle) != plat::Answer::Yes)
        return std::nullopt;
    const QString already = QStringLiteral("Receipts for ") + caption() + QStringLiteral(" already finalized.");
    // The day itself must have no row yet (a later closed day does not refuse it).
    if (!db().query(QStringLiteral("SELECT 1 FROM circ_finalize WHERE entry_date = ? AND entry_type = 'RCPT' "
                                   "AND product_code = ? AND unit_code = ?"),
                    {plat::dbDate(day_), c.CurrentProductCode, c.CurrentUnitCode})
             .empty()) {
        plat::MsgBox(already, plat::Buttons::Ok, plat::Icon::Information);
        return std::nullopt;
    }
    common::BatchPlan plan;
    common::BatchPhase phase;
    phase.name = QStringLiteral("Finalize Receipts");
    phase.work = [day = day_, unit = c.CurrentUnitCode, product = c.CurrentProductCode, user = c.CurrentUserId,
                  already](const plat::Db& db, common::BatchProgress&) {
        if (!CloseDay(db, unit, product, day, user)) throw common::BatchRefusal(already);
    };
    plan.phases.push_back(std::move(phase));
    // Confirmed once the bar has filled (Timer1_Timer); a failure shows the server's
    // text with no icon.
    plan.failureIcon = plat::Icon::None;
    return plan;
}

void frmFinalizeReceipt::RunFinished(const common::BatchOutcome& outcome)
{
    Pbar->setRange(0, kFull);
    Pbar->setValue(0);
    if (!outcome.succeeded()) return;
    closed_ = true;
    CmFinalize->setEnabled(false);
    Timer1->start();
}

void frmFinalizeReceipt::Timer1_Timer()
{
    Pbar->setValue(Pbar->value() + kTickStep);
    if (Pbar->value() != kFull) return;
    Timer1->stop();  // no tick while the confirmation is open
    plat::MsgBox(QStringLiteral("Receipts on ") + plat::shortDate(day_) + QStringLiteral(" finalized. "),
                 plat::Buttons::Ok, plat::Icon::Information);
    showDay(SkipReceiptHolidays(day_.addDays(1)));
    Pbar->setValue(0);
}

} // namespace receipts
