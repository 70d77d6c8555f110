#pragma once
// The channel through which long work (a report's fill) talks to whoever runs it.
//
// The work knows nothing of windows: it reports how far it has got (a range and a
// value, a status text), lets the event loop breathe after each row so a screen stays
// responsive, and hands over the messages the user must read (an empty period, a date
// range the wrong way round). A screen implements the sink with its progress bar, its
// status label, the busy guard's yield and a message box; a test or a caller without
// a window uses QuietProgress, which keeps what it was told.
//
// A fill that cannot run for what the user chose (the dates the wrong way round, a day
// without issue, a period not yet generated) refuses: it throws ReportRefused, or sends
// the refusal through refuse() and returns. Either way the screen shows the text with
// its icon, puts the focus on the box of the named field, and the report counts as
// empty (report.h: Report::run).
//
// A fill on a screen may also place the view of a sheet it writes: the first row shown
// below the frozen rows while it writes (the newest rows kept in sight; the screen puts
// the report back in view from its top once the fill has written it) and the active
// cell; the screen's caption may follow the run (the agent in work). A sink without a
// window keeps the last of each.
#include <QString>
#include <QStringList>
#include <exception>
#include <vector>

#include "platform/messages.h"

namespace plat {
class SheetModel;
}

namespace common {

/// Why a fill did not run: the text the user reads, its icon, and the field of the
/// report's parameters whose box takes the focus ("" none; the screen maps a field to
/// its box, report_frame.h).
struct ReportRefusal {
    QString text;
    plat::Icon icon = plat::Icon::Information;
    QString field = {};
};

/// A refusal thrown by a fill: the fill ends, nothing it wrote stays.
class ReportRefused : public std::exception {
public:
    explicit ReportRefused(ReportRefusal refusal) : refusal_(std::move(refusal)) {}
    ReportRefused(const QString& text, const QString& field, plat::Icon icon = plat::Icon::Information)
        : refusal_{text, icon, field}
    {
    }
    const ReportRefusal& refusal() const { return refusal_; }
    const char* what() const noexcept override { return "report refused"; }

private:
    ReportRefusal refusal_;
};

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    /// The span of the work (rows, agents ...); the value starts at `minimum`.
    virtual void setRange(int minimum, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void setStatus(const QString& text) = 0;
    /// Lets pending window events run. Long loops call it after every row; while it
    /// runs, other handlers may run too (the frames refuse what must not interleave).
    virtual void breathe() = 0;
    /// A message the user must read (information icon); the work goes on, or stops,
    /// after it as the work decides. A screen shows it at once.
    virtual void message(const QString& text) = 0;
    /// A refusal: shown at once (with its icon, the focus to its field's box); the fill
    /// then returns, and the run counts as refused. By default shown as a message.
    virtual void refuse(const ReportRefusal& refusal) { message(refusal.text); }

    /// The grid of `sheet` scrolled so that `row` is its first row below the frozen rows.
    virtual void setTopRow(const plat::SheetModel& sheet, int row) { (void)sheet, (void)row; }
    /// The active cell of the grid of `sheet`.
    virtual void setActiveCell(const plat::SheetModel& sheet, int row, int col) { (void)sheet, (void)row, (void)col; }
    /// The screen's caption while the run goes on (the agent in work).
    virtual void setCaption(const QString& text) { (void)text; }
};

/// A sink that hands everything on to another, and notes whether a refusal passed.
class ForwardingProgress : public ProgressSink {
public:
    explicit ForwardingProgress(ProgressSink& to) : to_(to) {}
    bool refused() const { return refused_; }

    void setRange(int minimum, int maximum) override { to_.setRange(minimum, maximum); }
    void setValue(int value) override { to_.setValue(value); }
    void setStatus(const QString& text) override { to_.setStatus(text); }
    void breathe() override { to_.breathe(); }
    void message(const QString& text) override { to_.message(text); }
    void refuse(const ReportRefusal& refusal) override
    {
        refused_ = true;
        to_.refuse(refusal);
    }
    void setTopRow(const plat::SheetModel& sheet, int row) override { to_.setTopRow(sheet, row); }
    void setActiveCell(const plat::SheetModel& sheet, int row, int col) override { to_.setActiveCell(sheet, row, col); }
    void setCaption(const QString& text) override { to_.setCaption(text); }

private:
    ProgressSink& to_;
    bool refused_ = false;
};

/// A sink without a window: it keeps the last range, value and status, counts the
/// breaths, collects the messages (a refusal's text among them) and the refusals, and
/// keeps the view placements and the caption.
class QuietProgress final : public ProgressSink {
public:
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    int breaths = 0;
    QString status;
    QStringList messages;
    std::vector<ReportRefusal> refusals;
    /// Each placement of a sheet's top row, in order.
    struct TopRow {
        const plat::SheetModel* sheet;
        int row;
    };
    std::vector<TopRow> topRows;
    struct ActiveCell {
        const plat::SheetModel* sheet;
        int row;
        int col;
    };
    std::vector<ActiveCell> activeCells;
    QString caption;

    void setRange(int min, int max) override
    {
        minimum = min;
        maximum = max;
        value = min;
    }
    void setValue(int v) override { value = v; }
    void setStatus(const QString& text) override { status = text; }
    void breathe() override { ++breaths; }
    void message(const QString& text) override { messages << text; }
    void refuse(const ReportRefusal& refusal) override
    {
        refusals.push_back(refusal);
        messages << refusal.text;
    }
    void setTopRow(const plat::SheetModel& sheet, int row) override { topRows.push_back({&sheet, row}); }
    void setActiveCell(const plat::SheetModel& sheet, int row, int col) override
    {
        activeCells.push_back({&sheet, row, col});
    }
    void setCaption(const QString& text) override { caption = text; }
};

} // namespace common
