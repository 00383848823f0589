// A web client that reaches no network: each request is answered by a function the run sets,
// at the next pump, or waits while there is none. Runs without a network use it (every
// request fails), and tests script with it what a service answers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/http.h"

class ScriptedHttp final : public Http {
public:
    using Responder = std::function<HttpResult(const std::string& url)>;

    // Every request fails at the next pump with this reason.
    static Responder Offline(std::string reason);

    void Get(const std::string& url, Callback done) override;
    // Answers every request waiting from before this pump, while there is a responder.
    void Pump() override;

    // How requests are answered; empty: they wait (a stalled service).
    Responder responder;
    // Every address asked for, oldest first.
    std::vector<std::string> asked;
    size_t waiting() const { return waiting_.size(); }

private:
    struct Waiting {
        std::string url;
        Callback done;
    };
    std::vector<Waiting> waiting_;
};
