// The real zumbly executable run from a benchmark through zumbly_peak_rss, which measures its
// peak memory.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

// Runs zumbly so, through zumbly_peak_rss (beside it), with its peak resident memory in MB.
inline int RunMeasured(const std::vector<std::string>& args,
                       const std::vector<std::string>& variables, const std::string& folder,
                       double& peakMb) {
    const std::string out = folder + "/peak_rss_kb.txt";
    std::vector<std::string> launched{out, ZUMBLY_EXE};
    launched.insert(launched.end(), args.begin(), args.end());
    const int code = RunProgram(ProgramCall(launched, ZUMBLY_PEAK_RSS).With(variables)).code;
    long kb = 0;
    std::ifstream(out) >> kb;
    peakMb = kb / 1024.0;
    return code;
}
