// Web requests through the browser's fetch, with the same time limit and cap on the reply's
// size as the desktop's client; answered on the frame loop when pumped.
#pragma once

#include <vector>

#include "platform/http.h"

class WebHttp final : public Http {
public:
    explicit WebHttp(HttpLimits limits = {}) : limits_(limits) {}
    void Get(const std::string& url, Callback done) override;
    void Pump() override;

private:
    struct Pending {
        int request;
        Callback done;
    };
    HttpLimits limits_;
    std::vector<Pending> pending_;
};
