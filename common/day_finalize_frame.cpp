/*
 * Runs the closing of one day from offer to confirmation. The constructor works out the day with
 * DayToFinalize and shows it; PlanRun asks the user, checks that the day is open and returns a
 * plan whose single phase writes the closing. RunFinished receives the outcome and, on success,
 * sets closed_ and starts Timer1, whose ticks fill the bar before the confirmation and the next
 * day appear. day_ carries the day through all these steps.
 */
#include "common/day_finalize_frame.h"

#include <QLocale>

#include "common/calendar.h"
#include "common/context.h"
#include "common/controls.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace common {

namespace {
constexpr int kTickMs = 10;
// Must divide kFull exactly, as Timer1_Timer waits for equality. With 30 the bar would reach 90,
// ignore 120 as out of range, and the timer would not stop.
constexpr int kTickStep = 10;
constexpr int kFull = 100;
const QString kCompanyTitle = QStringLiteral("Varnel Sotrava (P) Ltd. ");
bool receiptHoliday(const QDate& day) { return mdlSotrava::IsReceiptHoliday(day); }
} // namespace

QDate SkipReceiptHolidays(const QDate& day) { return mdlSotrava::DayAfter(day, 0, receiptHoliday); }

QDate DayToFinalize(const plat::Db& db, const mdlSotrava::ClosingScope& scope, const QString& entryType,
                    bool limitToToday, const QDate& today)
{
    const QDate last = mdlSotrava::LastClosedDay(db, scope, entryType);
    // With the 9th closed last and today the 10th, the 10th is offered. With the 10th closed too,
    // the 11th is held back to the 10th under the limit, and PlanRun then refuses it as closed.
    QDate day = (last.isValid() ? last : today).addDays(1);
    if (limitToToday && day > today) day = today;
    return SkipReceiptHolidays(day);
}

// The description is moved into words_, so the body must read words_ and not the emptied
// parameter.
DayFinalizeFrame::DayFinalizeFrame(DayFinalizeDescription description) : words_(std::move(description))
{
    setObjectName(words_.screenName);
    setWindowTitle(words_.caption);
    setFixedSize(px({0, 0, 6390, 2175}).size());
    Title = plat::makeTitleLabel(this, QStringLiteral("Label1"), words_.caption);
    Title->setGeometry(px({0, 30, 6390, 360}));
    LbDate = new QLabel(this);
    LbDate->setObjectName(QStringLiteral("LbDate"));
    LbDate->setGeometry(px({1560, 480, 3435, 285}));
    // The bar and the run button are the base frame's own, renamed and moved here rather than made
    // anew.
    Pbar = PBar;
    Pbar->setObjectName(QStringLiteral("Pbar"));
    Pbar->setGeometry(px({120, 990, 6135, 345}));
    Pbar->setRange(0, kFull);
    Pbar->setValue(0);
    LbPercentage->hide();
    LbStatus->hide();
    CmFinalize = CmRun;
    CmFinalize->setText(QStringLiteral("Finalize"));
    CmFinalize->setObjectName(QStringLiteral("CmFinalize"));
    CmFinalize->setGeometry(px({1800, 1440, 1275, 375}));
    CmClose->setGeometry(px({3075, 1440, 1275, 375}));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Comes last because showDay writes to LbDate.
    showDay(DayToFinalize(db(), mdlSotrava::CurrentClosingScope(), words_.entryType, words_.limitToToday));
}

void DayFinalizeFrame::showDay(const QDate& day)
{
    day_ = day;
    LbDate->setText(dayCaption());
}

QString DayFinalizeFrame::dayCaption() const
{
    return plat::shortDate(day_) + QStringLiteral(", ") + QLocale(QLocale::English).toString(day_, QStringLiteral("dddd"));
}

std::optional<BatchPlan> DayFinalizeFrame::PlanRun()
{
    // After a closing day_ already holds the next day, so another run from this window would close
    // that one.
    if (closed_) return std::nullopt;
    if (plat::MsgBox(words_.question + dayCaption() + QStringLiteral(" ?"), plat::Buttons::YesNo, plat::Icon::Question,
                     kCompanyTitle) != plat::Answer::Yes)
        return std::nullopt;
    const QString already = words_.already + dayCaption() + QStringLiteral(" already finalized.");
    // The day itself must have no row yet (a later closed day does not refuse it).
    const auto scope = mdlSotrava::CurrentClosingScope();
    if (!db().query(QStringLiteral("SELECT 1 FROM circ_finalize WHERE entry_date = ? AND entry_type = ? "
                                   "AND product_code = ? AND unit_code = ?"),
                    {plat::dbDate(day_), words_.entryType, scope.productCode, scope.unitCode})
             .empty()) {
        plat::MsgBox(already, plat::Buttons::Ok, plat::Icon::Information);
        return std::nullopt;
    }
    BatchPlan plan;
    BatchPhase phase;
    phase.name = words_.caption;
    // The work holds copies of the scope, day, user and message, so it does not reach back into
    // the window while it runs.
    phase.work = [closing = mdlSotrava::DayClosing{scope, words_.entryType, day_, {}, mdlSotrava::ctx().CurrentUserId},
                  already](const plat::Db& db, BatchProgress&) {
        // Catches a day closed elsewhere between the query above and this write, and refuses it
        // with the same message.
        if (!mdlSotrava::CloseDay(db, closing)) throw BatchRefusal(already);
    };
    plan.phases.push_back(std::move(phase));
    // Confirmed once the bar has filled (Timer1_Timer); a failure shows the server's
    // text with no icon.
    plan.failureIcon = plat::Icon::None;
    return plan;
}

void DayFinalizeFrame::RunFinished(const BatchOutcome& outcome)
{
    Pbar->setRange(0, kFull);
    Pbar->setValue(0);
    // On failure closed_ stays false and day_ is unchanged, so the same day can be tried again.
    if (!outcome.succeeded()) return;
    closed_ = true;
    CmFinalize->setEnabled(false);
    Timer1->start();
}

void DayFinalizeFrame::Timer1_Timer()
{
    Pbar->setValue(Pbar->value() + kTickStep);
    // Ticks one to nine (10 to 90) end here; the tenth reaches 100 and goes on.
    if (Pbar->value() != kFull) return;
    Timer1->stop();  // no tick while the confirmation is open
    plat::MsgBox(words_.done + plat::shortDate(day_) + QStringLiteral(" finalized. "), plat::Buttons::Ok,
                 plat::Icon::Information);
    // Moves on only after the message, which names the day just closed from day_.
    showDay(SkipReceiptHolidays(day_.addDays(1)));
    Pbar->setValue(0);
}

} // namespace common
