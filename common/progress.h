#pragma once
// The channel through which long work (a report's fill) talks to whoever runs it.
//
// The work knows nothing of windows: it reports how far it has got (a range and a
// value, a status text), lets the event loop breathe after each row so a screen stays
// responsive, and hands over the messages the user must read (an empty period, a date
// range the wrong way round). A screen implements the sink with its progress bar, its
// status label, the busy guard's yield and a message box; a test or a caller without
// a window uses QuietProgress, which keeps what it was told.
#include <QString>
#include <QStringList>

namespace common {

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
};

/// A sink without a window: it keeps the last range, value and status, counts the
/// breaths and collects the messages.
class QuietProgress final : public ProgressSink {
public:
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    int breaths = 0;
    QString status;
    QStringList messages;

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
};

} // namespace common
