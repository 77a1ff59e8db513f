// JSON_Parser: the prize table from the local list or from the prize server, with the server's faults, the
// picture retries and the names that must not reach a path.
#include "wheel/json_parser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "support/http_test_server.h"
#include "support/png_writer.h"
#include "support/test_pictures.h"
#include "wheel/configs.h"

namespace {

using Kestrelo::Configs;
using Kestrelo::JSON_Parser;
using Kestrelo::RewardType;
using nlohmann::json;
using testsupport::PNG_2_BY_2_BODY;

// Entry i gets a quantity of 10 * (i + 1) and the picture name p followed by i, so twelve entries
// run from 10 with p0 to 120 with p11. Padding adds a member beside the list, making the document
// longer without changing a prize.
std::string listOf(std::size_t entries, const std::string& padding = "") {
    json list = json::array();
    for (std::size_t i = 0; i < entries; ++i) {
        list.push_back({{"quant", 10 * static_cast<int>(i + 1)}, {"imgId", "p" + std::to_string(i)}, {"rewardId", 1}});
    }
    json document = {{"prizeList", list}};
    if (!padding.empty()) document["padding"] = padding;
    return document.dump();
}

// A wheel scene with its configuration (an authored table of 12 prizes of 12 coins, so lists may pay up to 120)
// and a prize loader.
struct PrizeScene {
    // Members are built in this order and destroyed in reverse: the sink is in place before the
    // server and engine exist and stays until both are gone, and the server outlives the engine
    // that sends it requests.
    engine::CapturingLogSink log;
    engine::ScopedLogSink scoped{log};
    testsupport::HttpTestServer server;
    engine::Engine engine;
    Configs& configs = engine.createObject("Configs").addComponent<Configs>();
    JSON_Parser& parser = engine.createObject("Parser").addComponent<JSON_Parser>();
    std::vector<std::string> loaded;

    PrizeScene() {
        configs.setAuthoredPrizes(std::vector<Kestrelo::RewardItem>(12, Kestrelo::RewardItem(RewardType::Coin, 12)));
        parser.local = false;
        parser.serverURL = server.url("/prizes/");
        parser.limits.connectTimeoutMs = 1000;
        parser.limits.totalTimeoutMs = 1000;
        parser.loadLocalPicture = [this](const std::string& path) {
            loaded.push_back(path);
            return engine::Sprite::fromSize(path, 4, 4);
        };
    }

    void servePictures() {
        for (int i = 0; i < 12; ++i)
            server.serve("/prizes/p" + std::to_string(i) + ".png", PNG_2_BY_2_BODY, "image/png");
    }

    // Runs frames of game time, giving the server's threads a moment each frame.
    void runSeconds(float seconds) {
        // A game second is 60 frames, so 2.5 seconds are 150 frames, whose pauses add up to at
        // least 45 ms of real time.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            engine.runFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    void runUntil(const std::function<bool()>& done, float maxSeconds = 30) {
        // Reaching the limit returns without a failure, so callers check the outcome afterwards.
        // The pause sets the real time a transfer gets: 10 game seconds are 600 frames and at
        // least 1.2 real seconds.
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60) && !done(); ++frame) {
            engine.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    int linesWith(std::string_view text) const {
        int count = 0;
        for (const auto& entry : log.entries()) count += entry.message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    bool authoredPrizesKept() const {
        if (configs.prizes.size() != 12) return false;
        for (const auto& prize : configs.prizes) {
            if (prize.rewardQuantity != 12) return false;
        }
        return true;
    }

    int picturesArrived() const {
        int count = 0;
        for (const auto& prize : configs.prizes) count += prize.rewardSprite != nullptr ? 1 : 0;
        return count;
    }
};

// Inheriting the scene gives TEST_F bodies its members by name; the tests that loop over cases
// build a fresh PrizeScene for each instead.
struct PrizeLoading : testing::Test, PrizeScene {};

TEST_F(PrizeLoading, AServerListReplacesThePrizesAndItsPicturesArrive) {
    server.serve("/prizes/meta.txt", listOf(12));
    servePictures();
    runUntil([&] { return picturesArrived() == 12; });
    ASSERT_EQ(configs.prizes.size(), 12U);
    EXPECT_EQ(configs.prizes[0].rewardQuantity, 10);
    EXPECT_EQ(configs.prizes[11].rewardQuantity, 120);
    EXPECT_EQ(picturesArrived(), 12);
    EXPECT_EQ(linesWith("Everything is Good So Far! {\"prizeList\""), 1);
    EXPECT_EQ(linesWith("Sprite 3 is null? "), 1);
    // The line per entry belongs to local lists, so a server list must write none.
    EXPECT_EQ(linesWith("====> "), 0);
}

TEST_F(PrizeLoading, AFetchedPictureIsDrawnAtTheSideTheSceneAsksFor) {
    parser.fetchedPictureSide = 160;
    server.serve("/prizes/meta.txt", listOf(12));
    servePictures();
    runUntil([&] { return picturesArrived() == 12; });
    // The test picture is 2 pixels square: drawn as a 160-pixel picture at 100 pixels a unit.
    EXPECT_FLOAT_EQ(configs.prizes[4].rewardSprite->worldSize().x, 1.6F);
    EXPECT_FLOAT_EQ(configs.prizes[4].rewardSprite->worldSize().y, 1.6F);
}

TEST(PrizeLoadingFaults, AFailedListRequestKeepsTheAuthoredPrizesWithOneErrorLine) {
    struct Case {
        const char* what;
        std::function<void(PrizeScene&)> arrange;
        const char* error;
    };
    // The 404 row arranges nothing, because the server has no list until a test serves one. The
    // slow row answers after 3000 ms against a limit of 300 ms, and the oversize row sends several
    // times its 100 bytes.
    const std::vector<Case> cases = {
        {"404", [](PrizeScene&) {}, "HTTP 404"},
        {"500", [](PrizeScene& t) { t.server.serveStatus("/prizes/meta.txt", 500); }, "HTTP 500"},
        {"refused", [](PrizeScene& t) { t.parser.serverURL = testsupport::HttpTestServer::refusedUrl() + "/"; },
         "connection refused"},
        {"slow",
         [](PrizeScene& t) {
             t.parser.limits.totalTimeoutMs = 300;
             t.server.serveAfter("/prizes/meta.txt", std::chrono::milliseconds(3000), listOf(12));
         },
         "timed out"},
        {"truncated", [](PrizeScene& t) { t.server.serveTruncated("/prizes/meta.txt", listOf(12).substr(0, 40), 900); },
         "transfer ended early"},
        {"oversize",
         [](PrizeScene& t) {
             t.parser.limits.maxBytes = 100;
             t.server.serve("/prizes/meta.txt", listOf(12));
         },
         "larger than 100 bytes"},
    };
    for (const Case& c : cases) {
        PrizeScene t;
        c.arrange(t);
        t.runUntil([&] { return t.linesWith("It's An Error + ") > 0; }, 10);
        // Running on for 150 frames after the first error line gives a repeated attempt the chance
        // to show itself before the lines are counted.
        t.runSeconds(2.5F);
        EXPECT_EQ(t.linesWith("It's An Error + "), 1) << c.what;
        EXPECT_EQ(t.linesWith(c.error), 1) << c.what;
        EXPECT_TRUE(t.authoredPrizesKept()) << c.what;
    }
}

TEST_F(PrizeLoading, ARefusedListKeepsTheAuthoredPrizesNamingItsFirstProblem) {
    // Two faults in one list: eleven entries where 12 are needed, and a quantity of 0. The message
    // spells out the first and counts the other, and the valid entries are not taken over either.
    json eleven = json::parse(listOf(11));
    eleven["prizeList"][3]["quant"] = 0;
    server.serve("/prizes/meta.txt", eleven.dump());
    runUntil([&] { return linesWith("refused") > 0; }, 5);
    EXPECT_EQ(linesWith("The prize list is refused, the wheel keeps its prizes: prizeList: a list of at least 12 "
                        "prizes is needed, one per slice of the wheel; got 11 (and 1 more problems)"),
              1);
    EXPECT_TRUE(authoredPrizesKept());
}

TEST(PrizeLoadingLimits, AListWithAPrizeAboveTenTimesTheLargestAuthoredIsRefusedNamingIt) {
    for (bool local : {true, false}) {
        SCOPED_TRACE(local ? "local" : "server");
        PrizeScene t;
        json list = json::parse(listOf(12));
        list["prizeList"][4]["quant"] = 121;
        list["prizeList"][9]["quant"] = 2147483647;
        t.parser.local = local;
        t.parser.meta = list.dump();
        t.server.serve("/prizes/meta.txt", list.dump());
        t.runUntil([&] { return t.linesWith("refused") > 0; }, 5);
        EXPECT_EQ(t.linesWith("The prize list is refused, the wheel keeps its prizes: prizeList[4].quant: 121 coins is "
                              "more than the 120 a prize may pay (10 times the wheel's largest prize, 12); "
                              "prizeList[9].quant: 2147483647 coins"),
                  1);
        EXPECT_TRUE(t.authoredPrizesKept());
    }
}

TEST_F(PrizeLoading, AHugeResponseIsLoggedCutShort) {
    // The json type sorts its keys, so the padding comes before prizeList and the logged part ends
    // before the prizes. A first quantity of 10 therefore shows that the full response is parsed
    // and only its log line is cut.
    server.serve("/prizes/meta.txt", listOf(12, std::string(100000, 'x')));
    runUntil([&] { return linesWith("Everything is Good So Far! ") > 0; }, 5);
    for (const auto& entry : log.entries()) {
        if (entry.message.starts_with("Everything is Good So Far! ")) {
            EXPECT_LT(entry.message.size(), 2100U);
            EXPECT_NE(entry.message.find("(cut: "), std::string::npos);
        }
    }
    EXPECT_EQ(configs.prizes[0].rewardQuantity, 10);
}

TEST_F(PrizeLoading, APictureThatIsNotAnImageIsTriedFourTimesThenGivenUp) {
    server.serve("/prizes/meta.txt", listOf(12));
    servePictures();
    server.serve("/prizes/p5.png", "<html>not a picture</html>", "text/html");
    // The other pictures arrive in real time, the retries in game time: wait for both.
    runUntil([&] { return linesWith("prize 5 keeps no picture") > 0 && picturesArrived() == 11; }, 60);
    // One first try and three retries. The server does answer with a body, so it is the decoding
    // that fails and is retried here, not an HTTP error.
    EXPECT_EQ(server.requestCount("/prizes/p5.png"), 4);
    EXPECT_EQ(linesWith("prize 5 keeps no picture"), 1);
    EXPECT_EQ(configs.prizes[5].rewardSprite, nullptr);
    EXPECT_EQ(picturesArrived(), 11);
}

TEST_F(PrizeLoading, AFetchedPictureIsDecodedInALaterFrameThanItArrivedIn) {
    server.serve("/prizes/meta.txt", listOf(12));
    server.serve("/prizes/p0.png", testsupport::asBody(testsupport::pngOfSize(1024, 1024)), "image/png");
    // The frame in which the picture's bytes arrived ends with the decode under way and the prize still bare.
    runUntil([&] { return engine.pictures().activeCount() > 0 || configs.prizes[0].rewardSprite != nullptr; });
    EXPECT_EQ(engine.pictures().activeCount(), 1U);
    EXPECT_EQ(configs.prizes[0].rewardSprite, nullptr);
    runUntil([&] { return configs.prizes[0].rewardSprite != nullptr; });
    ASSERT_NE(configs.prizes[0].rewardSprite, nullptr);
    EXPECT_EQ(configs.prizes[0].rewardSprite->width, 1024);
}

TEST_F(PrizeLoading, AnOversizePictureIsRefusedByItsSizeAndTheLogNamesIt) {
    server.serve("/prizes/meta.txt", listOf(12));
    servePictures();
    server.serve("/prizes/p3.png", testsupport::asBody(testsupport::pngOfSize(4096, 4096)), "image/png");
    runUntil([&] { return linesWith("prize 3 keeps no picture") > 0 && picturesArrived() == 11; }, 60);
    EXPECT_EQ(linesWith("prize 3 keeps no picture: " + server.url("/prizes/p3.png") +
                        " failed 4 times, last: picture: the picture is 4096x4096 pixels, more than 1048576 in all"),
              1);
    EXPECT_EQ(configs.prizes[3].rewardSprite, nullptr);
}

TEST_F(PrizeLoading, AListRedirectedElsewhereIsNotFetchedThereAndTheAuthoredPrizesStay) {
    testsupport::HttpTestServer elsewhere;
    elsewhere.serve("/meta.txt", listOf(12));
    const std::string away = elsewhere.url("/meta.txt");
    server.route("/prizes/meta.txt",
                 [away](const httplib::Request&, httplib::Response& response) { response.set_redirect(away); });
    runUntil([&] { return linesWith("It's An Error + ") > 0; }, 10);
    runSeconds(2.5F);
    EXPECT_EQ(linesWith("It's An Error + the redirect to '" + away + "' is not followed"), 1);
    EXPECT_EQ(linesWith("Everything is Good So Far! "), 0);
    EXPECT_TRUE(authoredPrizesKept());
    EXPECT_EQ(elsewhere.requestCount("/meta.txt"), 0);
}

TEST_F(PrizeLoading, APictureRedirectedElsewhereIsNotFetchedThereAndOneMovedOnTheServerIs) {
    testsupport::HttpTestServer elsewhere;
    elsewhere.serve("/p0.png", PNG_2_BY_2_BODY, "image/png");
    server.serve("/prizes/meta.txt", listOf(12));
    servePictures();
    const std::string away = elsewhere.url("/p0.png");
    server.route("/prizes/p0.png",
                 [away](const httplib::Request&, httplib::Response& response) { response.set_redirect(away); });
    server.route("/prizes/p1.png",
                 [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/prizes/p2.png"); });
    runUntil([&] { return linesWith("prize 0 keeps no picture") > 0 && picturesArrived() == 11; }, 60);
    EXPECT_EQ(elsewhere.requestCount("/p0.png"), 0);
    EXPECT_EQ(configs.prizes[0].rewardSprite, nullptr);
    EXPECT_NE(configs.prizes[1].rewardSprite, nullptr);
    EXPECT_EQ(linesWith("prize 0 keeps no picture: " + server.url("/prizes/p0.png") +
                        " failed 4 times, last: the redirect to '" + away + "' is not followed"),
              1);
}

TEST_F(PrizeLoading, PictureAddressesCarryTheNameAsOneEncodedSegment) {
    EXPECT_EQ(parser.GetImgURL("pearl"), parser.serverURL + "pearl.png");
    // Each slash becomes %2F while the dots stay, so the whole name remains one segment below
    // serverURL, followed by the extension.
    EXPECT_EQ(parser.GetImgURL("../../etc/passwd"), parser.serverURL + "..%2F..%2Fetc%2Fpasswd.png");
}

TEST(PrizeLoadingLocal, LocalListsLogEveryEntryAndUseTwelve) {
    for (std::size_t entries : {12U, 14U}) {
        PrizeScene t;
        t.parser.local = true;
        t.parser.meta = listOf(entries);
        // One frame is enough: a local list and its pictures are loaded without waiting for a
        // server.
        t.engine.runFrame();
        // A message with two arrows counts once, so this is the number of entries logged: all 14
        // of the longer list, though only 12 become prizes.
        EXPECT_EQ(t.linesWith("====> "), static_cast<int>(entries)) << entries;
        EXPECT_EQ(t.linesWith("10====> p0====> 1"), 1) << entries;
        EXPECT_EQ(t.linesWith("entries are unused"), entries > 12 ? 1 : 0) << entries;
        ASSERT_EQ(t.configs.prizes.size(), 12U) << entries;
        EXPECT_EQ(t.loaded.size(), 12U) << entries;
        EXPECT_EQ(t.loaded.front(), "prizes/p0");
        EXPECT_EQ(t.picturesArrived(), 12) << entries;
    }
}

TEST_F(PrizeLoading, ALocalPictureNameThatIsAPathNeverReachesTheLoader) {
    json list = json::parse(listOf(12));
    // An unusable picture name costs the prize its picture only; the list is still accepted,
    // unlike one with a quantity of 0. The name is checked before the loader is called, hence 11
    // paths and not 12.
    list["prizeList"][2]["imgId"] = "../../etc/passwd";
    list["prizeList"][0]["rewardId"] = 0;
    list["prizeList"][1]["rewardId"] = 9;
    parser.local = true;
    parser.meta = list.dump();
    engine.runFrame();
    EXPECT_EQ(loaded.size(), 11U);
    for (const std::string& path : loaded) EXPECT_EQ(path.find(".."), std::string::npos) << path;
    EXPECT_EQ(configs.prizes[2].rewardSprite, nullptr);
    EXPECT_EQ(linesWith("prize 2 keeps no picture: the picture name holds a path separator"), 1);
    // Reward ids 0 and 9 are carried into rewardType unchanged, and neither makes the list
    // refused.
    EXPECT_EQ(static_cast<int>(configs.prizes[0].rewardType), 0);
    EXPECT_EQ(static_cast<int>(configs.prizes[1].rewardType), 9);
    EXPECT_EQ(configs.prizes[1].rewardQuantity, 20);
}

}  // namespace
