/*
 * Closes one day at a time for one kind of entry, with the wording, entry type and first day
 * supplied through DayClosingWords, so frmFinalizeReceipt adds nothing but those. PlanRun asks the
 * user and returns a plan whose single phase calls CloseDay, and RunFinished takes the outcome.
 * After a success Timer1 fills the bar, confirms and shows the next day. All steps work on day_,
 * which must not move before the confirmation has named it.
 */
#include "receipts/frmFinalizeReceipt.h"

#include <QLocale>

#include "common/context.h"
#include "common/controls.h"
#include "common/finalize.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "receipts/receipt_day.h"
#include "receipts/receipt_record.h"

namespace receipts {

namespace {
constexpr int kTickMs = 10;
// kFull must be a multiple of this, because Timer1_Timer stops on an exact match. Ten ticks of 10
// ms fill the bar in about a tenth of a second; a step of 30 would pass from 90 to 120 and never
// meet 100.
constexpr int kTickStep = 10;
constexpr int kFull = 100;
} // namespace

DayFinalizeScreen::DayFinalizeScreen(DayClosingWords words) : words_(std::move(words))
{
    setObjectName(words_.screenName);
    setWindowTitle(words_.caption);
    setFixedSize(common::px({0, 0, 6390, 2175}).size());
    Title = plat::makeTitleLabel(this, QStringLiteral("Label1"), words_.caption);
    Title->setGeometry(common::px({0, 30, 6390, 360}));
    LbDate = new QLabel(this);
    LbDate->setObjectName(QStringLiteral("LbDate"));
    LbDate->setGeometry(common::px({1560, 480, 3435, 285}));
    // Pbar, like CmFinalize below, is a second name for a widget the base screen already has, not
    // a new one.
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
    // Comes last because showDay writes into LbDate.
    showDay(words_.firstDay(db()));
}

void DayFinalizeScreen::showDay(const QDate& day)
{
    day_ = day;
    LbDate->setText(caption());
}

QString DayFinalizeScreen::caption() const
{
    // The weekday is always in English, whatever the system's language, to match the texts around
    // it.
    return plat::shortDate(day_) + QStringLiteral(", ") + QLocale(QLocale::English).toString(day_, QStringLiteral("dddd"));
}

std::optional<common::BatchPlan> DayFinalizeScreen::PlanRun()
{
    // After one successful run this screen plans no other, even though it then shows the next day.
    if (closed_) return std::nullopt;
    const auto& c = mdlSotrava::ctx();
    if (plat::MsgBox(words_.question + caption() + QStringLiteral(" ?"), plat::Buttons::YesNo, plat::Icon::Question,
                     kCompanyTitle) != plat::Answer::Yes)
        return std::nullopt;
    const QString already = words_.already + caption() + QStringLiteral(" already finalized.");
    // The day itself must have no row yet (a later closed day does not refuse it).
    if (!db().query(QStringLiteral("SELECT 1 FROM circ_finalize WHERE entry_date = ? AND entry_type = ? "
                                   "AND product_code = ? AND unit_code = ?"),
                    {plat::dbDate(day_), words_.entryType, c.CurrentProductCode, c.CurrentUnitCode})
             .empty()) {
        plat::MsgBox(already, plat::Buttons::Ok, plat::Icon::Information);
        return std::nullopt;
    }
    common::BatchPlan plan;
    common::BatchPhase phase;
    phase.name = words_.caption;
    // The phase runs after this method has returned, so the unit, product, user, day and refusal
    // text are copied into it and not read through c or day_ later.
    phase.work = [closing = mdlSotrava::DayClosing{{c.CurrentUnitCode, c.CurrentProductCode}, words_.entryType, day_,
                                                   QString(), c.CurrentUserId},
                  already](const plat::Db& db, common::BatchProgress&) {
        // Someone else may close the day between the query above and this call; the user then gets
        // the same text as from the early check.
        if (!mdlSotrava::CloseDay(db, closing)) throw common::BatchRefusal(already);
    };
    plan.phases.push_back(std::move(phase));
    // Confirmed once the bar has filled (Timer1_Timer); a failure shows the server's
    // text with no icon.
    plan.failureIcon = plat::Icon::None;
    return plan;
}

void DayFinalizeScreen::RunFinished(const common::BatchOutcome& outcome)
{
    Pbar->setRange(0, kFull);
    Pbar->setValue(0);
    // A failed run leaves closed_ false and the day unchanged, so it can be tried again.
    if (!outcome.succeeded()) return;
    closed_ = true;
    CmFinalize->setEnabled(false);
    Timer1->start();
}

void DayFinalizeScreen::Timer1_Timer()
{
    Pbar->setValue(Pbar->value() + kTickStep);
    if (Pbar->value() != kFull) return;
    Timer1->stop();  // no tick while the confirmation is open
    plat::MsgBox(words_.done + plat::shortDate(day_) + QStringLiteral(" finalized. "), plat::Buttons::Ok,
                 plat::Icon::Information);
    // Counts on from the day just closed and passes over receipt holidays. The message above has
    // to come first, as it still names the old day.
    showDay(SkipReceiptHolidays(day_.addDays(1)));
    Pbar->setValue(0);
}

// The question and the other texts end in a blank because the date is joined straight on to them.
frmFinalizeReceipt::frmFinalizeReceipt()
    : DayFinalizeScreen({QStringLiteral("frmFinalizeReceipt"), QStringLiteral("Finalize Receipts"),
                         mdlSotrava::kClosedReceipts, QStringLiteral("Do you want to Finalize the Receipts for "),
                         QStringLiteral("Receipts for "), QStringLiteral("Receipts on "), [](const plat::Db& db) {
                             const auto& c = mdlSotrava::ctx();
                             // Uses the connection handed in by the base constructor, which calls
                             // this once to find the day to start with.
                             return DayToFinalize(c.CurrentUnitCode, c.CurrentProductCode, db);
                         }})
{
}

} // namespace receipts
