// The web client on the wire, against the world-time server of the tests on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/curl/curl_http.h"
#include "tests/platform/curl/world_time_server.h"

namespace {

// Pumps the client as the frame loop would until done() holds, for at most 5 s of real time.
template <typename Done>
void PumpUntil(CurlHttp& http, Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Running out of time is not reported here, so callers check their condition again after the
    // call.
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        http.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

HttpResult Fetch(CurlHttp& http, const std::string& url) {
    // The client makes no progress by itself: the request returned here becomes done through the
    // pumping below.
    const HttpRequest request = http.Fetch(url);
    PumpUntil(http, [&] { return request.Done(); });
    EXPECT_TRUE(request.Done()) << "no answer within 5 s";
    return request.Result();
}

TEST(CurlHttp, GivesTheBodyOfAPlainGet) {
    WorldTimeServer server;
    ASSERT_TRUE(server.listening());
    server.SetDateTime("2024-03-05T23:59:59.123456+01:00");
    CurlHttp http;
    const HttpResult result = Fetch(http, server.Url());
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_NE(result.body.find(R"("datetime":"2024-03-05T23:59:59.123456+01:00")"),
              std::string::npos)
        << result.body;
    EXPECT_EQ(http.underWay(), 0u);
}

TEST(CurlHttp, AnswersOnlyFromAPumpNeverFromGet) {
    WorldTimeServer server;
    CurlHttp http;
    int answers = 0;
    http.Get(server.Url(), [&](const HttpResult&) { ++answers; });
    // Whatever becomes of an ftp address, its callback too has to wait for a Pump, so a caller is
    // never called back from inside its own Get.
    http.Get("ftp://127.0.0.1/", [&](const HttpResult&) { ++answers; });
    EXPECT_EQ(answers, 0);
    PumpUntil(http, [&] { return answers == 2; });
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(http.underWay(), 0u);
}

TEST(CurlHttp, ErrorStatusesStillGiveTheirBody) {
    WorldTimeServer server;
    server.Fail();
    CurlHttp http;
    const HttpResult result = Fetch(http, server.Url());
    // An error status counts as a completed exchange, so whoever reads the body has to notice that
    // the 500 page is not what was asked for.
    EXPECT_TRUE(result.ok) << "the status is not looked at";
    EXPECT_NE(result.body.find("Internal Server Error"), std::string::npos);
}

// One way for a request to fail. The url function first puts the server into the wanted state,
// then returns the address to ask; error is a part of the text expected, cut short of its first
// letter where that may be a capital or not.
struct FailureCase {
    const char* name;
    std::string (*url)(WorldTimeServer&);
    const char* error;
};

TEST(CurlHttp, EveryFailureEndsWithItsErrorText) {
    const FailureCase cases[] = {
        {"stalled",
         [](WorldTimeServer& s) {
             // The server holds this request until it is destroyed, so nothing but the client's
             // own time limit can end it.
             s.Stall();
             return s.Url();
         },
         "imed out"},
        {"huge",
         [](WorldTimeServer& s) {
             // Three times the client's limit of 1024 * 1024 = 1048576 bytes, the number the error
             // text must give.
             s.AnswerWith(std::string(3 * 1024 * 1024, 'x'));
             return s.Url();
         },
         "longer than 1048576 bytes"},
        {"huge in chunks, its length never said",
         [](WorldTimeServer& s) {
             // With no length announced, the client can find the body too long only by counting
             // what arrives.
             s.AnswerChunkedWith(std::string(3 * 1024 * 1024, 'x'));
             return s.Url();
         },
         "longer than 1048576 bytes"},
        {"refused",
         [](WorldTimeServer&) {
             // A port that was just free: nothing listens there any more.
             int port;
             {
                 // The port is read while the server lives; leaving the block destroys the server
                 // and closes the port, so connecting to it is refused.
                 WorldTimeServer gone;
                 port = gone.port();
             }
             return "http://127.0.0.1:" + std::to_string(port) + "/api/ip";
         },
         "onnect"},
        {"not a web address", [](WorldTimeServer&) { return std::string("file:///etc/passwd"); },
         "rotocol"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, since a mode stays set. It is declared before the client and
        // so outlives it.
        WorldTimeServer server;
        CurlHttp http({0.5f, 1024 * 1024});
        const auto started = std::chrono::steady_clock::now();
        const HttpResult result = Fetch(http, c.url(server));
        EXPECT_FALSE(result.ok);
        // The part of a huge body that had already arrived must not be handed over with the
        // failure.
        EXPECT_TRUE(result.body.empty());
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        // Below the 5 s after which PumpUntil gives up, so a request that just hangs cannot pass
        // as one that failed in time.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    }
}

}  // namespace
