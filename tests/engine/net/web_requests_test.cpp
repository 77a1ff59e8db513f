#include "engine/net/web_requests.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/loop/routine.h"
#include "support/http_test_server.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testsupport::HttpTestServer;

// Runs frames until the request is done; a hang fails the test after a while instead of blocking the run.
void runUntilDone(Engine& engine, const WebRequest& request) {
    // Measured on the steady clock, which a change of the system time does not move.
    auto giveUpAt = std::chrono::steady_clock::now() + 15s;
    while (!request.isDone() && std::chrono::steady_clock::now() < giveUpAt) {
        engine.runFrame();
        std::this_thread::sleep_for(1ms);
    }
    // A failed ASSERT returns from this helper only, not from the test that called it, so the
    // caller goes on with an unfinished request and its own checks fail as well.
    ASSERT_TRUE(request.isDone()) << request.url() << " did not finish";
}

// Fetches through a routine and notes when and where it resumed.
struct Fetcher : Component {
    // Set by the routine body, so the tests read it only after a frame has run. Holding it here
    // also keeps the request alive while the routine waits on it by reference.
    std::shared_ptr<const WebRequest> request;
    // Stays -1 until the routine has resumed, which no real frame number can equal.
    long long resumedInFrame = -1;
    std::thread::id resumedOn;

    // Takes its parameters by value because a coroutine keeps its own copies of them; a reference
    // could dangle once the caller has returned. Passing this as the owner ties the request to the
    // component.
    Routine fetch(std::string url, WebLimits limits) {
        request = engine().web().get(std::move(url), this, limits);
        co_await waitFor(*request);
        resumedInFrame = engine().time().frameCount;
        resumedOn = std::this_thread::get_id();
    }
};

struct WebRequestsTest : testing::Test {
    HttpTestServer server;
    // Members are destroyed in reverse order, so the engine goes first and cancels what is still
    // under way while the server exists.
    Engine engine{std::make_unique<FixedStepClock>(0.02)};

    // Passes no owner, so nothing but the engine's end cancels the request before it finishes or
    // times out.
    std::shared_ptr<const WebRequest> fetch(const std::string& url, WebLimits limits = {}) {
        auto request = engine.web().get(url, nullptr, limits);
        runUntilDone(engine, *request);
        return request;
    }

    Fetcher& startFetcher(const std::string& url, WebLimits limits = {}) {
        Fetcher& fetcher = engine.createObject("fetcher").addComponent<Fetcher>();
        fetcher.startRoutine(fetcher.fetch(url, limits));
        return fetcher;
    }
};

TEST_F(WebRequestsTest, ServesTheBodyAsTextAndBytes) {
    // The length is given because the text holds a zero byte; built from the bare literal, the
    // string would stop after "PNG".
    const std::string binary("PNG\0\x01\xff", 6);
    server.serve("/meta.txt", "{\"prizeList\": []}");
    server.serve("/raw", binary, "application/octet-stream");

    auto text = fetch(server.url("/meta.txt"));
    EXPECT_TRUE(text->succeeded()) << text->error();
    EXPECT_EQ(text->status(), 200);
    EXPECT_EQ(text->error(), "");
    EXPECT_EQ(text->text(), "{\"prizeList\": []}");

    auto raw = fetch(server.url("/raw"));
    ASSERT_TRUE(raw->succeeded()) << raw->error();
    EXPECT_EQ(std::string(raw->bytes().begin(), raw->bytes().end()), binary);
    // Finished requests no longer count as active, even though the test still holds both of them.
    EXPECT_EQ(engine.web().activeCount(), 0U);
}

struct FaultCase {
    const char* name;
    std::function<std::string(HttpTestServer&)> prepare;  // routes the fault, returns the address to fetch
    WebLimits limits;
    // Compared as a prefix, because some messages go on after an opening bracket with detail that
    // the test does not pin down.
    std::string errorStart;
    // Is 0 where no answer arrived at all, 200 where the head arrived but the body failed, and 302
    // where a redirect was not followed.
    long status;
};

TEST_F(WebRequestsTest, EachFaultFailsTheRequestWithItsReason) {
    const WebLimits smallCap{.maxBytes = 1000};
    const std::string overCap(5000, 'x');
    // The lambdas run in the loop below, so each route is set up just before its fetch. Those that
    // capture overCap by reference rely on it living until the end of the test.
    const FaultCase cases[] = {
        {"not found",
         [](HttpTestServer& s) {
             s.serveStatus("/missing", 404);
             return s.url("/missing");
         },
         {},
         "HTTP 404",
         404},
        {"server error",
         [](HttpTestServer& s) {
             s.serveStatus("/broken", 500);
             return s.url("/broken");
         },
         {},
         "HTTP 500",
         500},
        {"no route", [](HttpTestServer& s) { return s.url("/nowhere"); }, {}, "HTTP 404", 404},
        {"slow answer",
         [](HttpTestServer& s) {
             // The answer would take 5 s against a limit of 300 ms, so the timeout comes first and
             // no status is ever received.
             s.serveAfter("/slow", 5s, "late");
             return s.url("/slow");
         },
         {.totalTimeoutMs = 300},
         "timed out after 300 ms",
         0},
        {"body cut short",
         [](HttpTestServer& s) {
             s.serveTruncated("/cut", "0123456789", 100);
             return s.url("/cut");
         },
         {},
         "transfer ended early (",
         200},
        {"declared length over the cap",
         [&overCap](HttpTestServer& s) {
             // The 5000 bytes are announced in the head, so the size is known to exceed the cap of
             // 1000 before the body is read.
             s.serve("/big", overCap);
             return s.url("/big");
         },
         smallCap, "response larger than 1000 bytes", 200},
        {"chunked body over the cap",
         [&overCap](HttpTestServer& s) {
             // A chunked answer does not announce its total length, so the cap can only be noticed
             // by counting the bytes as they arrive.
             s.serveChunked("/big-chunks", overCap);
             return s.url("/big-chunks");
         },
         smallCap, "response larger than 1000 bytes", 200},
        {"connection refused",
         [](HttpTestServer&) { return HttpTestServer::refusedUrl(); },
         {},
         "connection refused (",
         0},
        {"redirects beyond the limit",
         [](HttpTestServer& s) {
             // One redirect more than the limit of 3 allows. The status stays that of the redirect
             // that was not followed; a chain of exactly 3 arrives, as a later test shows.
             s.serveRedirectChain("/hop", 4);
             return s.url("/hop");
         },
         {.maxRedirects = 3},
         "more than 3 redirects",
         302},
        {"redirect to a local file",
         [](HttpTestServer& s) {
             // The first address is plain http and passes, so this case fails only if the scheme
             // is checked again for the redirect's target.
             s.route("/to-file", [](const httplib::Request&, httplib::Response& response) {
                 response.set_redirect("file:///etc/hostname");
             });
             return s.url("/to-file");
         },
         {},
         "only http:// and https:// addresses are fetched",
         302},
    };
    for (const FaultCase& fault : cases) {
        SCOPED_TRACE(fault.name);
        auto request = fetch(fault.prepare(server), fault.limits);
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->error().substr(0, fault.errorStart.size()), fault.errorStart) << request->error();
        EXPECT_EQ(request->status(), fault.status);
    }
    EXPECT_EQ(engine.web().activeCount(), 0U);
}

TEST_F(WebRequestsTest, FollowsRedirectsUpToTheLimit) {
    server.serveRedirectChain("/hop", 3);
    auto request = fetch(server.url("/hop"), {.maxRedirects = 3});
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text(), "arrived");
}

// Redirects stay on the scheme, host and port asked for; a hop that leaves them is not taken.
TEST_F(WebRequestsTest, ARedirectElsewhereIsRefusedWithALogLineAndNothingIsFetchedThere) {
    HttpTestServer elsewhere;
    elsewhere.serve("/secret", "another server's body");
    const std::string samePortOtherName = "http://localhost:" + std::to_string(server.port()) + "/plain";
    const std::string otherScheme = "https://127.0.0.1:" + std::to_string(server.port()) + "/plain";
    server.serve("/plain", "same server");
    auto redirecting = [this](std::string path, std::string to) {
        server.route(path, [to](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(to);
            response.set_content("moved", "text/plain");
        });
        return server.url(path);
    };
    struct Case {
        const char* name;
        std::string url;
        std::string target;
    };
    const Case cases[] = {
        {"another port", redirecting("/to-port", elsewhere.url("/secret")), elsewhere.url("/secret")},
        {"another host name", redirecting("/to-name", samePortOtherName), samePortOtherName},
        {"another scheme", redirecting("/to-https", otherScheme), otherScheme},
        // The first hop stays, the second leaves.
        {"a later hop", redirecting("/first", server.url("/to-port")), elsewhere.url("/secret")},
    };
    for (const Case& redirect : cases) {
        SCOPED_TRACE(redirect.name);
        CapturingLogSink log;
        ScopedLogSink scoped(log);
        auto request = fetch(redirect.url);
        const std::string why = "the redirect to '" + redirect.target +
                                "' is not followed: it leaves http://127.0.0.1:" + std::to_string(server.port());
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->error(), why);
        EXPECT_EQ(request->status(), 302);
        EXPECT_EQ(request->text(), "");
        ASSERT_EQ(log.entries().size(), 1U);
        EXPECT_EQ(log.entries().front().message, "web request " + redirect.url + ": " + why);
    }
    EXPECT_EQ(elsewhere.requestCount("/secret"), 0);
    EXPECT_EQ(server.requestCount("/plain"), 0);
    EXPECT_EQ(engine.web().activeCount(), 0U);
}

TEST_F(WebRequestsTest, ARedirectOnTheSameSchemeHostAndPortIsFollowed) {
    server.serve("/plain", "same server");
    const std::string port = std::to_string(server.port());
    for (const std::string& to :
         {std::string("/plain"), "http://127.0.0.1:" + port + "/plain", "HTTP://127.0.0.1:" + port + "/plain"}) {
        SCOPED_TRACE(to);
        server.route("/moved", [to](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(to);
            response.set_content("moved", "text/plain");
        });
        auto request = fetch(server.url("/moved"));
        ASSERT_TRUE(request->succeeded()) << request->error();
        EXPECT_EQ(request->status(), 200);
        EXPECT_EQ(request->text(), "same server");
    }
    EXPECT_EQ(server.requestCount("/plain"), 3);
}

TEST_F(WebRequestsTest, RefusesAddressesThatAreNotHttpAtOnce) {
    // The list covers a scheme in capitals, another network scheme and a bare path without any
    // scheme.
    for (const char* url : {"file:///etc/hostname", "FILE:///etc/hostname", "ftp://127.0.0.1/x", "/etc/hostname"}) {
        SCOPED_TRACE(url);
        auto request = engine.web().get(url);
        // No frame has run yet, so the refusal must have been made inside get itself.
        EXPECT_TRUE(request->isDone());
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->text(), "");
        EXPECT_NE(request->error().find("only http:// and https://"), std::string::npos) << request->error();
    }
    EXPECT_EQ(engine.web().activeCount(), 0U);
}

TEST_F(WebRequestsTest, PollingDoesNotWaitForTheAnswer) {
    server.serveAfter("/slow", 5s, "late");
    auto request = engine.web().get(server.url("/slow"));
    // Three frames take far less than the 5 s the answer needs. A frame that waited for the
    // transfer would leave the request done here.
    engine.runFrames(3);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(engine.web().activeCount(), 1U);
}

TEST_F(WebRequestsTest, AWaitingRoutineResumesOnTheMainLoopInTheFrameTheRequestFinishes) {
    server.serve("/meta.txt", "prizes");
    Fetcher& fetcher = startFetcher(server.url("/meta.txt"));
    long long finishedInFrame = -1;
    auto giveUpAt = std::chrono::steady_clock::now() + 15s;
    while (finishedInFrame < 0 && std::chrono::steady_clock::now() < giveUpAt) {
        engine.runFrame();
        if (fetcher.request->isDone()) finishedInFrame = engine.time().frameCount;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_GE(finishedInFrame, 0);
    EXPECT_TRUE(fetcher.request->succeeded()) << fetcher.request->error();
    // The routine read the frame count inside the frame, the loop above read it after that frame
    // ended. They agree only if the routine resumed in the same frame that finished the request,
    // not in the next one.
    EXPECT_EQ(fetcher.resumedInFrame, finishedInFrame);
    EXPECT_EQ(fetcher.resumedOn, std::this_thread::get_id());
}

TEST_F(WebRequestsTest, DestroyingTheOwnerCancelsItsRequestsOnly) {
    server.serveAfter("/slow", 5s, "late");
    Fetcher& fetcher = startFetcher(server.url("/slow"));
    auto unowned = engine.web().get(server.url("/slow"));
    engine.runFrames(2);
    // Keeps the request readable after the fetcher, and its pointer with it, has been destroyed.
    std::shared_ptr<const WebRequest> owned = fetcher.request;
    ASSERT_EQ(engine.web().activeCount(), 2U);

    engine.destroy(fetcher.object());
    // The owner is destroyed at the end of this frame, and only then is its request cancelled.
    engine.runFrame();

    EXPECT_TRUE(owned->isDone());
    EXPECT_FALSE(owned->succeeded());
    EXPECT_EQ(owned->error(), "cancelled");
    // It fetches the same address but was started without an owner, so the cancellation must go by
    // owner and not by address.
    EXPECT_FALSE(unowned->isDone());
    EXPECT_EQ(engine.web().activeCount(), 1U);
}

TEST_F(WebRequestsTest, TheRoutineOfADestroyedOwnerNeverResumes) {
    server.serveAfter("/slow", 300ms, "late");
    bool resumed = false;
    struct Watcher : Component {
        // Points at a local of the test, since the component itself is gone by the time the flag
        // is checked.
        bool* resumed = nullptr;
        Routine fetch(std::string url) {
            auto request = engine().web().get(std::move(url), this);
            co_await waitFor(*request);
            *resumed = true;
        }
    };
    Watcher& watcher = engine.createObject("watcher").addComponent<Watcher>();
    watcher.resumed = &resumed;
    watcher.startRoutine(watcher.fetch(server.url("/slow")));
    engine.runFrame();
    engine.destroy(watcher.object());
    engine.runFrame();
    // Long enough for the answer to arrive had the transfer gone on.
    auto later = engine.web().get(server.url("/slow"));
    // The frames run here would also resume the first routine if it were still waiting.
    runUntilDone(engine, *later);
    EXPECT_FALSE(resumed);
}

TEST_F(WebRequestsTest, TheEngineGoingCancelsWhatIsUnderWay) {
    server.serveAfter("/slow", 5s, "late");
    // Declared outside the block so that it outlives the engine; its result must be readable
    // without one.
    std::shared_ptr<const WebRequest> request;
    {
        Engine shortLived;
        request = shortLived.web().get(server.url("/slow"));
        shortLived.runFrame();
    }
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "cancelled");
}

TEST(PercentEncodePathSegment, KeepsUnreservedCharactersAndEncodesTheRest) {
    // Encoding goes byte by byte with capital hex digits, so a two-byte UTF-8 character becomes
    // two escapes. Dots stay but the slash does not, which keeps "../x" a single segment, and a
    // percent sign becomes %25, so text that is already encoded gets encoded again.
    const std::pair<const char*, const char*> cases[] = {
        {"a b", "a%20b"},
        {"../x", "..%2Fx"},
        {"\xc3\xa9", "%C3%A9"},
        {"a/b", "a%2Fb"},
        {"", ""},
        {"plain_Name-1.~", "plain_Name-1.~"},
        {"50%?#&=+", "50%25%3F%23%26%3D%2B"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(percentEncodePathSegment(text), encoded) << text;
}

}  // namespace
}  // namespace engine
