#include "platform/local/scripted_http.h"

#include <utility>

ScriptedHttp::Responder ScriptedHttp::Offline(std::string reason) {
    return [reason = std::move(reason)](const std::string&) {
        return HttpResult{false, reason, {}};
    };
}

void ScriptedHttp::Get(const std::string& url, Callback done) {
    asked.push_back(url);
    waiting_.push_back({url, std::move(done)});
}

void ScriptedHttp::Pump() {
    if (!responder || waiting_.empty()) return;
    // An answer may ask again; that request waits for the next pump, as on the wire.
    std::vector<Waiting> answering = std::exchange(waiting_, {});
    for (Waiting& request : answering)
        request.done(responder(request.url));
}
