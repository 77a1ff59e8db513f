// The web client of the page build, on the browser's fetch (run under node), against the small server that
// tests/web/engine_web_tests.mjs starts for it: the same outcomes and error texts as on the desktop, where the
// browser lets the client see them.
#include <emscripten/emscripten.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/loop/routine.h"
#include "engine/net/web_requests.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// clang-format off
EM_JS(int, test_server_variable, (const char* name, char* out, int capacity), {
    var value = process.env[UTF8ToString(name)] || "";
    stringToUTF8(value, out, capacity);
    return value.length;
});
// clang-format on

// An address the server's script passes in: SANDCOVE_WEB_TEST_SERVER, ..._ELSEWHERE (a second server) or ..._REFUSED
// (a port on which nothing listens).
std::string address(const char* variable, const std::string& path = "") {
    char buffer[256] = {};
    test_server_variable(variable, buffer, sizeof buffer);
    return std::string(buffer) + path;
}

std::string server(const std::string& path) { return address("SANDCOVE_WEB_TEST_SERVER", path); }

// Runs frames until the request is done, handing control back to node between them so that its fetch goes on.
void runUntilDone(Engine& engine, const WebRequest& request) {
    auto giveUpAt = std::chrono::steady_clock::now() + 15s;
    while (!request.isDone() && std::chrono::steady_clock::now() < giveUpAt) {
        engine.runFrame();
        emscripten_sleep(1);
    }
    ASSERT_TRUE(request.isDone()) << request.url() << " did not finish";
}

struct Fetcher : Component {
    std::shared_ptr<const WebRequest> request;
    bool resumed = false;

    Routine fetch(std::string url) {
        request = engine().web().get(std::move(url), this);
        co_await waitFor(*request);
        resumed = true;
    }
};

struct PageWebRequestsTest : testing::Test {
    Engine engine{std::make_unique<FixedStepClock>(0.02)};

    void SetUp() override { ASSERT_FALSE(server("").empty()) << "run through tests/web/engine_web_tests.mjs"; }

    std::shared_ptr<const WebRequest> fetch(const std::string& url, WebLimits limits = {}) {
        auto request = engine.web().get(url, nullptr, limits);
        runUntilDone(engine, *request);
        return request;
    }
};

TEST_F(PageWebRequestsTest, ServesTheBodyAsTextAndBytes) {
    auto text = fetch(server("/meta.txt"));
    EXPECT_TRUE(text->succeeded()) << text->error();
    EXPECT_EQ(text->status(), 200);
    EXPECT_EQ(text->text(), "{\"prizeList\": []}");

    auto raw = fetch(server("/raw"));
    ASSERT_TRUE(raw->succeeded()) << raw->error();
    EXPECT_EQ(raw->text(), std::string("PNG\0\x01\xff", 6));
    EXPECT_EQ(engine.web().activeCount(), 0U);
}

TEST_F(PageWebRequestsTest, EachFaultFailsTheRequestWithItsReason) {
    struct Case {
        const char* name;
        std::string url;
        WebLimits limits;
        std::string errorStart;
        long status;
    };
    const WebLimits smallCap{.maxBytes = 1000};
    const Case cases[] = {
        {"not found", server("/missing"), {}, "HTTP 404", 404},
        {"server error", server("/broken"), {}, "HTTP 500", 500},
        {"slow answer", server("/slow"), {.totalTimeoutMs = 300}, "timed out after 300 ms", 0},
        {"no answer while connecting",
         server("/slow"),
         {.connectTimeoutMs = 200, .totalTimeoutMs = 2000},
         "timed out after 200 ms while connecting",
         0},
        {"slow body",
         server("/slow-body"),
         {.connectTimeoutMs = 200, .totalTimeoutMs = 600},
         "timed out after 600 ms",
         200},
        {"body cut short", server("/cut"), {}, "transfer ended early (", 200},
        {"declared length over the cap", server("/big"), smallCap, "response larger than 1000 bytes", 200},
        {"chunked body over the cap", server("/big-chunks"), smallCap, "response larger than 1000 bytes", 200},
        {"connection refused", address("SANDCOVE_WEB_TEST_REFUSED", "/x"), {}, "connection refused (", 0},
        // The browser follows redirects itself, and one to a local file fails the fetch.
        {"redirect to a local file", server("/to-file"), {}, "could not connect (", 0},
    };
    for (const Case& fault : cases) {
        SCOPED_TRACE(fault.name);
        auto request = fetch(fault.url, fault.limits);
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->error().substr(0, fault.errorStart.size()), fault.errorStart) << request->error();
        EXPECT_EQ(request->status(), fault.status);
    }
    EXPECT_EQ(engine.web().activeCount(), 0U);
}

TEST_F(PageWebRequestsTest, AnAnswerFromAnotherOriginIsThrownAwayWithALogLine) {
    const std::string elsewhere = address("SANDCOVE_WEB_TEST_ELSEWHERE", "/secret");
    const std::string otherName = address("SANDCOVE_WEB_TEST_OTHER_NAME", "/plain");
    const std::pair<std::string, std::string> cases[] = {
        {server("/to-elsewhere"), elsewhere},
        {server("/to-other-name"), otherName},
        // The first hop stays, the second leaves: the address the answer came from is what is named.
        {server("/to-to-elsewhere"), elsewhere},
    };
    for (const auto& [url, finalUrl] : cases) {
        SCOPED_TRACE(url);
        CapturingLogSink log;
        ScopedLogSink scoped(log);
        auto request = fetch(url);
        const std::string why = "the redirect to '" + finalUrl + "' is not followed: it leaves " + server("");
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->error(), why);
        EXPECT_EQ(request->text(), "");
        ASSERT_EQ(log.entries().size(), 1U);
        EXPECT_EQ(log.entries().front().message, "web request " + url + ": " + request->error());
    }
}

TEST_F(PageWebRequestsTest, ARedirectOnTheSameOriginIsFollowed) {
    for (const char* path : {"/moved", "/moved-absolute"}) {
        SCOPED_TRACE(path);
        auto request = fetch(server(path));
        ASSERT_TRUE(request->succeeded()) << request->error();
        EXPECT_EQ(request->status(), 200);
        EXPECT_EQ(request->text(), "same server");
    }
}

TEST_F(PageWebRequestsTest, DestroyingTheOwnerCancelsItsRequestsOnly) {
    Fetcher& fetcher = engine.createObject("fetcher").addComponent<Fetcher>();
    fetcher.startRoutine(fetcher.fetch(server("/slow")));
    auto unowned = engine.web().get(server("/meta.txt"));
    engine.runFrame();
    std::shared_ptr<const WebRequest> owned = fetcher.request;
    engine.destroy(fetcher.object());
    engine.runFrame();
    EXPECT_TRUE(owned->isDone());
    EXPECT_EQ(owned->error(), "cancelled");
    runUntilDone(engine, *unowned);
    EXPECT_TRUE(unowned->succeeded()) << unowned->error();
    EXPECT_EQ(engine.web().activeCount(), 0U);
}

}  // namespace
}  // namespace engine
