// The web client on libcurl's multi interface. Transfers move along only when the frame loop
// pumps the client: no thread of the game's own, and a finished request is answered on the
// frame loop. Only http and https addresses are fetched, redirects included.
#pragma once

#include <memory>

#include "platform/http.h"

class CurlHttp final : public Http {
public:
    explicit CurlHttp(HttpLimits limits = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    void Get(const std::string& url, Callback done) override;
    // Moves every transfer along without waiting and answers the finished ones.
    void Pump() override;
    void WaitForReplies() override;

    // Requests under way.
    size_t underWay() const;

private:
    struct Transfers;
    std::unique_ptr<Transfers> transfers_;
};
