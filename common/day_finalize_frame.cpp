#include "common/day_finalize_frame.h"

#include <QLocale>

#include "common/calendar.h"
#include "common/context.h"
#include "common/controls.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace common {

namespace {
constexpr int kTicks = 10;
const QString kCompanyTitle = QStringLiteral("Varnel Sotrava (P) Ltd. ");
bool receiptHoliday(const QDate& day) { return mdlSotrava::IsReceiptHoliday(day); }
} // namespace

QDate SkipReceiptHolidays(const QDate& day) { return mdlSotrava::DayAfter(day, 0, receiptHoliday); }

QDate DayToFinalize(const plat::Db& db, const mdlSotrava::ClosingScope& scope, const QString& entryType,
                    bool limitToToday, const QDate& today)
{
    const QDate last = mdlSotrava::LastClosedDay(db, scope, entryType);
    QDate day = (last.isValid() ? last : today).addDays(1);
    if (limitToToday && day > today) day = today;
    return SkipReceiptHolidays(day);
}

DayFinalizeFrame::DayFinalizeFrame(DayFinalizeSpec spec) : spec_(std::move(spec))
{
    setObjectName(spec_.screenName);
    setWindowTitle(spec_.caption);
    setFixedSize(px({0, 0, 6390, 2175}).size());
    Title = new QLabel(spec_.caption, this);
    Title->setObjectName(QStringLiteral("Label1"));
    Title->setAlignment(Qt::AlignCenter);
    Title->setStyleSheet(QStringLiteral("color: rgb(0,0,128); font: bold 14pt \"Times New Roman\";"));
    Title->setGeometry(px({0, 30, 6390, 360}));
    LbDate = new QLabel(this);
    LbDate->setObjectName(QStringLiteral("LbDate"));
    LbDate->setGeometry(px({1560, 480, 3435, 285}));
    PBar->setGeometry(px({120, 990, 6135, 345}));
    PBar->setRange(0, 100);
    PBar->setValue(0);
    LbPercentage->hide();
    LbStatus->hide();
    CmFinalize = CmRun;
    CmFinalize->setText(QStringLiteral("Finalize"));
    CmFinalize->setObjectName(QStringLiteral("CmFinalize"));
    CmFinalize->setGeometry(px({1800, 1440, 1275, 375}));
    CmClose->setGeometry(px({3075, 1440, 1275, 375}));
    showDay(DayToFinalize(db(), mdlSotrava::CurrentClosingScope(), spec_.entryType, spec_.limitToToday));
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
    if (closed_) return std::nullopt;
    if (plat::MsgBox(spec_.question + dayCaption() + QStringLiteral(" ?"), plat::Buttons::YesNo, plat::Icon::Question,
                     kCompanyTitle) != plat::Answer::Yes)
        return std::nullopt;
    const QString already = spec_.already + dayCaption() + QStringLiteral(" already finalized.");
    BatchPlan plan;
    BatchPhase phase;
    phase.name = spec_.caption;
    phase.work = [closing = mdlSotrava::DayClosing{mdlSotrava::CurrentClosingScope(), spec_.entryType, day_, {},
                                                   mdlSotrava::ctx().CurrentUserId},
                  already](const plat::Db& db, BatchProgress& progress) {
        if (!mdlSotrava::CloseDay(db, closing)) throw BatchRefusal(already);
        progress.start(kTicks);
        for (int i = 0; i < kTicks; ++i) progress.step();
    };
    plan.phases.push_back(std::move(phase));
    plan.successMessage = spec_.done + plat::shortDate(day_) + QStringLiteral(" finalized. ");
    plan.failureIcon = plat::Icon::None;
    return plan;
}

void DayFinalizeFrame::RunFinished(const BatchOutcome& outcome)
{
    PBar->setValue(0);
    if (!outcome.succeeded()) return;
    closed_ = true;
    showDay(SkipReceiptHolidays(day_.addDays(1)));
    CmFinalize->setEnabled(false);
}

} // namespace common
