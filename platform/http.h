// Web requests: plain HTTP GETs that finish on the frame loop. The client is a service: the
// frame loop pumps it, and a finished request is answered there, before routines resume, so a
// routine waiting on a request goes on in the same frame. Every request is limited in time and
// in the size of its reply, so a stalled or hostile service can hold nothing forever.
//
//     const HttpRequest request = platform().http.Fetch(url);
//     co_await WaitUntil{[&request] { return request.Done(); }};
//     if (!request.Result().ok) ... request.Result().error ...
//
// (The wait captures the request by reference: g++ 12 destroys a lambda that owns a copy
// twice when it is a temporary of a co_await.)
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/service.h"

struct HttpResult {
    bool ok = false;    // false: no reply was received (its status is not looked at)
    std::string error;  // why, when not ok
    std::string body;   // the reply's body, when ok
};

// What one request may take.
struct HttpLimits {
    float timeoutSeconds = 10;          // the whole request, connecting included
    size_t maxBodyBytes = 1024 * 1024;  // a longer reply fails the request
};

// A request under way, shared between the asker and the client.
class HttpRequest {
public:
    // Whether the request has finished (well or not).
    bool Done() const { return state_->done; }
    // The outcome, once done.
    const HttpResult& Result() const { return state_->result; }

private:
    friend class Http;
    struct State {
        bool done = false;
        HttpResult result;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class Http : public Service {
public:
    using Callback = std::function<void(const HttpResult&)>;

    // Starts a GET of the address; done is called from a later Pump, never from Get itself.
    // done may be called after its asker is gone, so it must hold only what it owns.
    virtual void Get(const std::string& url, Callback done) = 0;
    // Waits until every request under way has its reply or has run out of its own time
    // limit, so that the next Pump answers them all. A headless frame starts with it, so a
    // run's outcome never depends on how fast the machine or the service is; a window never
    // waits. A client whose replies come from no wire has nothing to wait for.
    virtual void WaitForReplies() {}

    // Starts a GET whose outcome a routine can wait for.
    HttpRequest Fetch(const std::string& url) {
        HttpRequest request;
        Get(url, [state = request.state_](const HttpResult& result) {
            state->result = result;
            state->done = true;
        });
        return request;
    }
};
