// Opening a web address in the system's browser. Never through a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Only web addresses are opened: a save or a setting must never make us open a local program.
inline bool IsWebAddress(std::string_view address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

class Browser {
public:
    virtual ~Browser() = default;
    virtual void Open(const std::string& address) = 0;
};

// Opens nothing and keeps every address asked for, for headless runs and tests.
class RecordingBrowser final : public Browser {
public:
    void Open(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};
