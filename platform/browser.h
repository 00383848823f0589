// Opening a web address in the system's browser. Never through a shell.
#pragma once

#include <string>
#include <vector>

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
