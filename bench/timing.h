#pragma once
// Wall-clock times of the benchmarks' work, in milliseconds.
#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace bench {

inline double timeMs(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

/// The best of `runs` runs: the first warms the server's buffers.
inline double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) best = std::min(best, timeMs(work));
    return best;
}

/// CPU time of this process (every thread), in milliseconds.
inline double clientCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

/// The best wall time and, apart, the least CPU time of this program (the server's
/// work left out) over `runs` runs.
struct Timing {
    double wall = 1e18, cpu = 1e18;
};
inline Timing bestTiming(int runs, const std::function<void()>& work)
{
    Timing best;
    for (int i = 0; i < runs; ++i) {
        const double c0 = clientCpuMs();
        best.wall = std::min(best.wall, timeMs(work));
        best.cpu = std::min(best.cpu, clientCpuMs() - c0);
    }
    return best;
}

/// A yardstick and the work it measures, run in turn `runs` times each, so that both
/// meet the same spells of a busy machine: the best of each.
struct InTurn {
    Timing yardstick, work;
    double ratio() const { return work.wall / yardstick.wall; }
};
inline InTurn bestInTurn(int runs, const std::function<void()>& yardstick, const std::function<void()>& work)
{
    InTurn best;
    for (int i = 0; i < runs; ++i) {
        const Timing y = bestTiming(1, yardstick), w = bestTiming(1, work);
        best.yardstick.wall = std::min(best.yardstick.wall, y.wall);
        best.yardstick.cpu = std::min(best.yardstick.cpu, y.cpu);
        best.work.wall = std::min(best.work.wall, w.wall);
        best.work.cpu = std::min(best.work.cpu, w.cpu);
    }
    return best;
}

/// One line of a screen's fill beside the plain read of its rows: both wall times, their
/// ratio, and this program's CPU time in each (what the fill itself adds to the read).
inline void printAgainstRead(const char* what, int agents, int lines, const InTurn& t, int rows)
{
    const Timing& read = t.yardstick;
    const Timing& fill = t.work;
    std::printf("%s, %d agents, %d lines: plain read %.0f ms (this program %.0f ms), the fill %.0f ms (%.2f x; this "
                "program %.0f ms), %d grid rows\n",
                what, agents, lines, read.wall, read.cpu, fill.wall, fill.wall / read.wall, fill.cpu, rows);
}

/// True when SOTRAVA_BENCH_QUICK is set: the agent-by-agent references (minutes each)
/// are left out.
inline bool quick() { return qEnvironmentVariableIsSet("SOTRAVA_BENCH_QUICK"); }

} // namespace bench
