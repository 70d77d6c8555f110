#pragma once
// Wall-clock times of the benchmarks' work, in milliseconds.
#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <functional>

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

/// True when SOTRAVA_BENCH_QUICK is set: the agent-by-agent references (minutes each)
/// are left out.
inline bool quick() { return qEnvironmentVariableIsSet("SOTRAVA_BENCH_QUICK"); }

} // namespace bench
