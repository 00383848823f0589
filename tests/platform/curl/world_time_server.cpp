/*
 * Runs an HTTP server on its own thread and answers according to a mode that the test's thread may
 * change at any moment. The setters store the mode and its text under one mutex, and Answer,
 * called on the server's threads, copies them out under the same mutex. A stalled request sleeps
 * on the condition variable until a setter or the destructor wakes it. Shutting down therefore has
 * an order: release the held requests, stop the server, then join the thread.
 */
#include "tests/platform/curl/world_time_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace {

// The reply of the real service, around the one member the game reads.
std::string ServiceReply(const std::string& datetime) {
    // The text goes in unescaped, so a quote or backslash in it would break the JSON. The other
    // members are fixed and do not follow the clock set.
    return R"({"abbreviation":"CET","client_ip":"127.0.0.1","datetime":")" + datetime +
           R"(","day_of_week":2,"day_of_year":65,"dst":false,"dst_from":null,"dst_offset":0,)"
           R"("dst_until":null,"raw_offset":3600,"timezone":"Europe/Warsaw",)"
           R"("unixtime":1709679599,"utc_datetime":"2024-03-05T22:59:59.123456+00:00",)"
           R"("utc_offset":"+01:00","week_number":10})";
}

}  // namespace

WorldTimeServer::WorldTimeServer() : server_(std::make_unique<httplib::Server>()) {
    // One request a connection, so stopping never waits for an idle connection to time out.
    server_->set_keep_alive_max_count(1);
    server_->Get("/api/ip", [this](const httplib::Request&, httplib::Response& response) {
        std::string body;
        int status = 200;
        const bool chunked = Answer(body, status);
        response.status = status;
        if (!chunked) {
            response.set_content(body, status == 200 ? "application/json" : "text/html");
            return;
        }
        // The provider runs after this handler has returned, so it owns the body by move. A 3 MiB
        // body goes out as 48 pieces of 64 KiB, then done() ends the reply; an empty one goes
        // straight to done().
        response.set_chunked_content_provider(
            "application/json", [body = std::move(body)](size_t offset, httplib::DataSink& sink) {
                constexpr size_t kChunk = 64 * 1024;
                if (offset < body.size()) {
                    const size_t length = std::min(kChunk, body.size() - offset);
                    return sink.write(body.data() + offset, length);
                }
                sink.done();
                return true;
            });
    });
    // Binding before the thread starts makes the port known, and Url() usable, as soon as the
    // constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    // No thread is started after a failed bind, which is why the destructor asks joinable() first.
    if (port_ <= 0) return;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the server runs would be missed, and it would then listen for ever.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

WorldTimeServer::~WorldTimeServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Must come before the join: a handler still held in Answer would keep the server's thread
    // from ending.
    modeChanged_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string WorldTimeServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/api/ip";
}

void WorldTimeServer::SetDateTime(std::string datetime) {
    {
        std::lock_guard lock(mutex_);
        mode_ = Mode::Clock;
        datetime_ = std::move(datetime);
    }
    modeChanged_.notify_all();
}

void WorldTimeServer::AnswerWith(std::string body) {
    {
        std::lock_guard lock(mutex_);
        mode_ = Mode::Body;
        body_ = std::move(body);
    }
    modeChanged_.notify_all();
}

void WorldTimeServer::AnswerChunkedWith(std::string body) {
    {
        std::lock_guard lock(mutex_);
        mode_ = Mode::ChunkedBody;
        body_ = std::move(body);
    }
    modeChanged_.notify_all();
}

void WorldTimeServer::Fail() {
    {
        std::lock_guard lock(mutex_);
        mode_ = Mode::Fail;
    }
    modeChanged_.notify_all();
}

void WorldTimeServer::Stall() {
    std::lock_guard lock(mutex_);
    // No notification is needed, as a waiting request would find the mode still Stall and go on
    // sleeping.
    mode_ = Mode::Stall;
}

int WorldTimeServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool WorldTimeServer::Answer(std::string& body, int& status) {
    std::unique_lock lock(mutex_);
    // Counted before the wait, so a test can see that a stalled request has arrived.
    ++requests_;
    // Waiting releases the mutex, which lets the setters and requests() through while a request is
    // held.
    modeChanged_.wait(lock, [this] { return mode_ != Mode::Stall || stopping_; });
    switch (mode_) {
        case Mode::Clock:
            body = ServiceReply(datetime_);
            break;
        case Mode::Body:
            body = body_;
            break;
        case Mode::ChunkedBody:
            body = body_;
            return true;
        case Mode::Fail:
        // Stall gets this far only when the server is stopping, and the held request then ends
        // like a failed one.
        case Mode::Stall:
            status = 500;
            body = "<html><body>Internal Server Error</body></html>";
            break;
    }
    return false;
}
