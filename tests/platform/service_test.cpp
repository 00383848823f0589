#include "platform/service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A service that notes its pumps and runs what a callback of its own would do.
class Noted : public Service {
public:
    Noted(std::string name, std::vector<std::string>& journal) : name_(name), journal_(journal) {}
    void Pump() override {
        journal_.push_back(name_);
        if (onPump) std::exchange(onPump, {})();
    }
    std::function<void()> onPump;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

TEST(Services, ACallbackMayAddAndRemoveServicesWhileTheyArePumped) {
    std::vector<std::string> journal;
    Services services;
    auto a = std::make_unique<Noted>("a", journal);
    auto b = std::make_unique<Noted>("b", journal);
    auto c = std::make_unique<Noted>("c", journal);
    Noted added("added", journal);
    services.Add(*a);
    services.Add(*b);
    services.Add(*c);
    // a's answer ends a and b (a request done, its client gone) and starts another service.
    a->onPump = [&] {
        services.Remove(*a);
        services.Remove(*b);
        a.reset();
        b.reset();
        services.Add(added);
    };
    services.PumpAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c", "added"}));
    journal.clear();
    services.PumpAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"c", "added"}));
}

}  // namespace
