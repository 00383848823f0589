// A world-time service on the loopback address for tests: it answers GET /api/ip as the real
// service does, with a clock the test sets, and can also fail, stall, or answer with any body.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

class WorldTimeServer {
public:
    // Listens on 127.0.0.1 at a free port until destroyed.
    WorldTimeServer();
    ~WorldTimeServer();
    WorldTimeServer(const WorldTimeServer&) = delete;
    WorldTimeServer& operator=(const WorldTimeServer&) = delete;

    // The address to ask: http://127.0.0.1:PORT/api/ip.
    std::string Url() const;
    int port() const { return port_; }
    bool listening() const { return port_ > 0; }

    // Answers like the service, its "datetime" exactly this text.
    void SetDateTime(std::string datetime);
    // Answers with this body, whatever it holds.
    void AnswerWith(std::string body);
    // The same, sent in chunks with no length said beforehand, as a streaming server sends.
    void AnswerChunkedWith(std::string body);
    // Answers with an error status and a page that is not JSON.
    void Fail();
    // Holds every request without an answer until another mode is set or the server stops.
    void Stall();
    // Requests answered or held so far.
    int requests() const;

private:
    enum class Mode { Clock, Body, ChunkedBody, Fail, Stall };
    // The body and status of the next answer; true when it goes out in chunks.
    bool Answer(std::string& body, int& status);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable modeChanged_;
    Mode mode_ = Mode::Clock;
    std::string datetime_ = "2024-03-05T12:00:00.000000+01:00";
    std::string body_;
    int requests_ = 0;
    bool stopping_ = false;
};
