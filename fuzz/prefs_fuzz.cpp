// Arbitrary bytes as the preference file. Whatever loads must write back to a file that loads
// as the very same values; whatever does not load is kept aside with a warning.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "fuzz/unflushed_file_ops.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "tests/support/temp_folder.h"

namespace {

bool SameValue(const Prefs::Value& a, const Prefs::Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

bool SameValues(const Prefs& a, const Prefs& b) {
    if (a.All().size() != b.All().size()) return false;
    for (const auto& [key, value] : a.All()) {
        const auto it = b.All().find(key);
        if (it == b.All().end() || !SameValue(value, it->second)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TempFolder scratch(TempFolder::Place::Memory);
    scratch.Empty();  // no input sees what an earlier one left behind
    const std::string& folder = scratch.path();
    {
        std::ofstream file(Files::Join(folder, "prefs.json"), std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static UnflushedFileOps ops;
    Log log;
    log.SetEcho(false);
    Files files(folder, Files::Join(folder, "cache"), ops, false);
    Prefs prefs(files, log);
    prefs.Load();
    const bool keptAside = !log.Entries().empty();
    if (keptAside != !Files::Exists(Files::Join(folder, "prefs.json"))) std::abort();
    if (!prefs.Save()) std::abort();
    Prefs again(files, log);
    again.Load();
    if (!SameValues(prefs, again)) std::abort();
    return 0;
}
