/*
 * Runs GET requests on one libcurl multi handle, on the thread of whoever calls it. Get adds a
 * transfer to the shared list. Pump moves the transfers along, takes the ended ones out of the
 * list and then calls their callbacks. WaitForReplies drives them until none is running but
 * answers nobody, so a Pump must follow it. A request refused at set-up stays listed with a null
 * easy handle and its error text, and the next Pump reports it.
 */
#include "platform/curl/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

namespace {

// libcurl's global set-up, once per process, before the first handle.
void InitCurlOnce() {
    // A static local is initialised once, so later clients skip the set-up.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

}  // namespace

struct CurlHttp::Transfers {
    struct Transfer {
        CURL* easy = nullptr;
        Callback done;
        std::string body;
        // Lets Outcome tell a stop at the size limit from other write errors.
        bool tooLarge = false;
        // Copied from the limits because Write is static and is handed only the transfer.
        size_t maxBodyBytes = 0;
        char error[CURL_ERROR_SIZE] = {};
    };

    HttpLimits limits;
    CURLM* multi = nullptr;
    std::list<Transfer> underWay;  // stable addresses: curl holds a pointer to each

    // Gets the reply piece by piece. With a limit of 1000 and 900 bytes held, a piece of 100 is
    // kept and one of 101 ends the transfer.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
            transfer.tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    // Sets up the easy handle of a transfer; false with the reason when curl refuses.
    bool Configure(Transfer& transfer, const std::string& url, std::string& why) {
        CURL* easy = transfer.easy;
        // Curl reads a timeout of 0 as none set, so the least is 1 ms; 2.5 seconds become 2500.
        const long timeoutMs = std::lround(std::max(limits.timeoutSeconds, 0.001f) * 1000);
        const auto maxBytes = static_cast<curl_off_t>(limits.maxBodyBytes);
        // Every option is set before the codes are checked, and the first failure gives the
        // reason. Curl's own size limit can refuse a reply by its announced length; Write counts
        // the bytes that arrive, so a reply announcing none is bounded too.
        const CURLcode codes[] = {
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str()),
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L),
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"),
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"),
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L),
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L),
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs),
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs),
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L),
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxBytes),
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Write),
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer),
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error),
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "zumbly"),
        };
        for (const CURLcode code : codes) {
            if (code != CURLE_OK) {
                why = curl_easy_strerror(code);
                return false;
            }
        }
        return true;
    }

    HttpResult Outcome(const Transfer& transfer, CURLcode code) const {
        if (code == CURLE_OK) return {true, {}, transfer.body};
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            return {false,
                    "the reply is longer than " + std::to_string(limits.maxBodyBytes) + " bytes",
                    {}};
        // Curl's text for this transfer says more than the general one, but the buffer stays empty
        // when curl has nothing to add.
        const std::string detail = transfer.error[0] ? transfer.error : curl_easy_strerror(code);
        return {false, detail, {}};
    }

    // The order matters: the handle leaves the multi before it is freed, and the transfer goes
    // last because curl holds pointers into it. The iterator is invalid afterwards.
    void Forget(std::list<Transfer>::iterator it) {
        curl_multi_remove_handle(multi, it->easy);
        curl_easy_cleanup(it->easy);
        underWay.erase(it);
    }
};

CurlHttp::CurlHttp(HttpLimits limits) : transfers_(std::make_unique<Transfers>()) {
    InitCurlOnce();
    transfers_->limits = limits;
    transfers_->multi = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    // Requests still under way are dropped unanswered: their askers are going too.
    while (!transfers_->underWay.empty())
        transfers_->Forget(transfers_->underWay.begin());
    if (transfers_->multi) curl_multi_cleanup(transfers_->multi);
}

void CurlHttp::Get(const std::string& url, Callback done) {
    Transfers& t = *transfers_;
    // Listed before Configure, so that the addresses curl is given are the final ones.
    t.underWay.emplace_back();
    auto it = std::prev(t.underWay.end());
    it->done = std::move(done);
    it->maxBodyBytes = t.limits.maxBodyBytes;
    it->easy = t.multi ? curl_easy_init() : nullptr;
    // Stands when there is no handle or the multi refuses it; Configure replaces it with curl's
    // reason.
    std::string why = "the web client could not start";
    if (!it->easy || !t.Configure(*it, url, why) ||
        curl_multi_add_handle(t.multi, it->easy) != CURLM_OK) {
        // Answered at the next pump like any other failure, never from inside Get.
        if (it->easy) curl_easy_cleanup(it->easy);
        // The null marks the request as refused for Pump.
        it->easy = nullptr;
        it->body.clear();
        std::snprintf(it->error, sizeof it->error, "%s", why.c_str());
    }
}

void CurlHttp::Pump() {
    Transfers& t = *transfers_;
    if (t.underWay.empty()) return;
    int running = 0;
    curl_multi_perform(t.multi, &running);

    // Collected first and answered after: an answer may start a new request.
    std::vector<std::pair<Callback, HttpResult>> finished;
    for (auto it = t.underWay.begin(); it != t.underWay.end();) {
        if (!it->easy) {  // refused before it started
            finished.emplace_back(std::move(it->done), HttpResult{false, it->error, {}});
            it = t.underWay.erase(it);
        } else {
            ++it;
        }
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(t.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto it = std::find_if(t.underWay.begin(), t.underWay.end(),
                                     [&](const auto& x) { return x.easy == message->easy_handle; });
        if (it == t.underWay.end()) continue;
        // The outcome is built before Forget, which destroys the body, the error text and curl's
        // message.
        finished.emplace_back(std::move(it->done), t.Outcome(*it, message->data.result));
        t.Forget(it);
    }
    for (auto& [done, result] : finished)
        if (done) done(result);
}

void CurlHttp::WaitForReplies() {
    Transfers& t = *transfers_;
    if (!t.multi) return;
    // Every transfer ends by its own time limit at the latest, and the wait with it.
    int running = 0;
    // Each poll returns on socket activity or after 100 ms.
    while (curl_multi_perform(t.multi, &running) == CURLM_OK && running > 0)
        curl_multi_poll(t.multi, nullptr, 0, 100, nullptr);
}

// Refused requests count too until the next Pump.
size_t CurlHttp::underWay() const {
    return transfers_->underWay.size();
}
