/*
 * Get starts the fetch at once and keeps its callback in pending_; Pump polls each request, takes
 * out the ended ones and then calls back, so no answer comes from within Get.
 */
#include "platform/web/web_http.h"

#include <cmath>
#include <utility>

#include "platform/web/page_calls.h"

void WebHttp::Get(const std::string& url, Callback done) {
    const int request = zc_fetch_start(url.c_str(), int(std::lround(limits_.timeoutSeconds * 1000)),
                                       int(limits_.maxBodyBytes));
    pending_.push_back({request, std::move(done)});
}

void WebHttp::Pump() {
    // Answered after the list is settled: a callback may start another request.
    std::vector<std::pair<Callback, HttpResult>> finished;
    std::erase_if(pending_, [&finished](Pending& pending) {
        int length = 0;
        const int state = zc_fetch_state(pending.request, &length);
        // A negative state means the request is still running, so it stays in the list.
        if (state < 0) return false;
        // zc_fetch_take is told no size, so the buffer must first have the length the state call
        // reported.
        std::string bytes(size_t(length), '\0');
        zc_fetch_take(pending.request, bytes.data());
        HttpResult result;
        // State 1 is success; after any other ended state the bytes are the error's text.
        result.ok = state == 1;
        (result.ok ? result.body : result.error) = std::move(bytes);
        finished.emplace_back(std::move(pending.done), std::move(result));
        return true;
    });
    for (auto& [done, result] : finished)
        done(result);
}
