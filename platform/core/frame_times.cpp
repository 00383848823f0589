/*
 * Picks the frames that start within a span of time, sorts one of their timings and reads the
 * percentiles off by rank. Write does this over the whole run for its summary lines, then lists
 * the frames in the order they were added, with durations turned from seconds into milliseconds.
 */
#include "platform/core/frame_times.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <limits>

namespace {

// The value below which the given share of the sorted values lie (the nearest rank).
double Rank(const std::vector<double>& sorted, double share) {
    // Of 10 values, a share of 0.95 gives ceil(9.5) = 10, the largest, and 0.5 gives the fifth.
    // The list must not be empty, or the clamp below would have its bounds crossed; SpreadOf
    // returns before that.
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

FrameTimes::Spread FrameTimes::SpreadOf(double Frame::*time, double from, double to) const {
    std::vector<double> values;
    // The span leaves out its end, so a frame on the border of two adjoining spans counts in just
    // one. An interval of 0 means no frame came before, and would pull the interval figures down.
    for (const Frame& frame : frames_)
        if (frame.start >= from && frame.start < to &&
            !(time == &Frame::interval && frame.interval == 0))
            values.push_back(frame.*time);
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {Rank(values, 0.5), Rank(values, 0.95), Rank(values, 0.99), values.back()};
}

std::string FrameTimes::Write(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) return "cannot write " + path + ": " + std::strerror(errno);
    const double all = std::numeric_limits<double>::infinity();
    out << std::fixed << std::setprecision(3);
    out << "# " << frames_.size() << " frames; milliseconds: median p95 p99 max\n";
    const auto summary = [&](const char* name, double Frame::*time) {
        const Spread s = SpreadOf(time, -all, all);
        out << "# " << name << ' ' << s.median * 1e3 << ' ' << s.p95 * 1e3 << ' ' << s.p99 * 1e3
            << ' ' << s.max * 1e3 << '\n';
    };
    summary("work", &Frame::work);
    summary("present", &Frame::present);
    summary("interval", &Frame::interval);
    out << "# start_s work_ms present_ms interval_ms\n";
    for (const Frame& frame : frames_)
        out << std::setprecision(6) << frame.start << std::setprecision(3) << ' '
            << frame.work * 1e3 << ' ' << frame.present * 1e3 << ' ' << frame.interval * 1e3
            << '\n';
    // Pushes out what is still buffered, so that a late write error shows in the check below.
    out.flush();
    if (!out) return "cannot write " + path + ": " + std::strerror(errno);
    return {};
}
