// JSON_Parser on a real wheel: what the slices show and what a spin pays once the prizes are loaded, from the
// prize server (the list, the 2-second wait, pictures before and after the refresh, a server that fails) and
// from the local list. Each server answer is waited for between frames, so it lands on a known frame of the
// fixed-step clock however long the server takes in real time.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "support/http_test_server.h"
#include "support/test_pictures.h"
#include "wheel/json_parser.h"
#include "wheel/support/test_wheel.h"
#include "wheel/wheel_slice.h"
#include "wheel/wheel_test_support.h"

namespace {

using Kestrelo::Configs;
using Kestrelo::JSON_Parser;
using Kestrelo::UIManager;
using testsupport::PNG_2_BY_2_BODY;
using wheeltest::PRIZE_COUNT;
using wheeltest::prizeQuantity;
using Quantity = std::function<std::int32_t(int)>;

constexpr int FRAMES_PER_SECOND = 60;

// The list's quantities differ from every authored one, so a slice's text tells which table it shows.
std::int32_t listQuantity(int prize) { return 5000 + 10 * prize; }

std::string prizeList() {
    nlohmann::json entries = nlohmann::json::array();
    for (int i = 0; i < PRIZE_COUNT; ++i) {
        entries.push_back({{"quant", listQuantity(i)}, {"imgId", "p" + std::to_string(i)}, {"rewardId", 1}});
    }
    return nlohmann::json{{"prizeList", entries}}.dump();
}

// Holds a server answer back until the test opens it.
class Gate {
public:
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// The test wheel with a prize loader in server mode; the authored table pays prizeQuantity.
struct PrizeWheel {
    engine::CapturingLogSink log;
    engine::ScopedLogSink scoped{log};
    // Declared before the server, whose threads may be waiting on them.
    std::array<Gate, PRIZE_COUNT> gates;
    testsupport::HttpTestServer server;
    wheeltest::TestWheel wheel{{}};
    JSON_Parser& parser = wheel.engine().createObject("PrizeLoader").addComponent<JSON_Parser>();
    std::vector<const engine::Sprite*> authoredPictures = tablePictures();

    PrizeWheel() {
        parser.local = false;
        parser.serverURL = server.url("/prizes/");
    }
    ~PrizeWheel() {
        for (Gate& gate : gates) gate.open();
    }
    PrizeWheel(const PrizeWheel&) = delete;
    PrizeWheel& operator=(const PrizeWheel&) = delete;

    void serveListAndPictures(const std::set<int>& held = {}) {
        server.serve("/prizes/meta.txt", prizeList());
        for (int i = 0; i < PRIZE_COUNT; ++i) {
            std::string path = "/prizes/p" + std::to_string(i) + ".png";
            if (held.contains(i)) {
                server.route(path, [&gate = gates[static_cast<std::size_t>(i)]](const httplib::Request&,
                                                                                httplib::Response& response) {
                    gate.wait();
                    response.set_content(PNG_2_BY_2_BODY, "image/png");
                });
            } else {
                server.serve(path, PNG_2_BY_2_BODY, "image/png");
            }
        }
    }

    // Waits in real time, between frames, until no more than stillOpen requests are under way; the next frame
    // hands the finished ones to their routines.
    bool awaitAnswers(std::size_t stillOpen) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (wheel.engine().web().activeCount() > stillOpen) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            wheel.engine().web().poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The first frame requests the list; the list arrives on the frame this returns after.
    bool receiveList() {
        wheel.runFrames(1);
        if (!awaitAnswers(0)) return false;
        wheel.runFrames(1);
        return true;
    }

    // Waits in real time, between frames, until the picture decodes under way are through; the next frame hands
    // them to their routines.
    bool awaitDecodes() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (wheel.engine().pictures().activeCount() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            wheel.engine().pictures().poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The pictures not held back arrive on the next frame, are decoded off the frame loop and reach the prize table
    // on the frame after.
    bool receivePictures(std::size_t held) {
        if (!awaitAnswers(held)) return false;
        wheel.runFrames(1);
        if (!awaitDecodes()) return false;
        wheel.runFrames(1);
        return true;
    }

    void runSeconds(double seconds) { wheel.runFrames(static_cast<long long>(seconds * FRAMES_PER_SECOND)); }

    std::vector<std::string> shownQuantities() const {
        std::vector<std::string> texts;
        for (const Kestrelo::WheelSlice* slice : wheel.wheel->wheelParts) texts.push_back(slice->valueText->text);
        return texts;
    }
    std::vector<const engine::Sprite*> shownPictures() const {
        std::vector<const engine::Sprite*> pictures;
        for (const Kestrelo::WheelSlice* slice : wheel.wheel->wheelParts) {
            pictures.push_back(slice->iconSpRend->sprite.get());
        }
        return pictures;
    }
    std::vector<const engine::Sprite*> tablePictures() const {
        std::vector<const engine::Sprite*> pictures;
        for (const auto& prize : wheel.configs->prizes) pictures.push_back(prize.rewardSprite.get());
        return pictures;
    }
    const engine::Sprite* tablePicture(int prize) const {
        return wheel.configs->prizes.at(static_cast<std::size_t>(prize)).rewardSprite.get();
    }

    static std::vector<std::string> formatted(const Quantity& quantity) {
        std::vector<std::string> texts;
        for (int i = 0; i < PRIZE_COUNT; ++i) texts.push_back(Configs::GetValueFormated(quantity(i)));
        return texts;
    }

    // Spins, collects, and returns the slice drawn with the coins credited for it.
    std::pair<std::int32_t, std::int32_t> spinAndCollect() {
        wheeltest::TraceRecorder trace;
        wheel.pressSpin();
        EXPECT_TRUE(wheel.runUntil([&] { return wheel.popupShown(UIManager::WIN_POPUP); }));
        wheel.pressCollect();
        EXPECT_TRUE(wheel.runUntil([&] { return !trace.credits.empty(); }));
        if (trace.targets.empty() || trace.credits.empty()) return {-1, -1};
        return {trace.targets.front(), trace.credits.front()};
    }

    void expectSpinPays(const Quantity& quantity) {
        auto [slice, credited] = spinAndCollect();
        ASSERT_GE(slice, 0);
        EXPECT_EQ(credited, quantity(slice)) << "slice " << slice;
    }
};

struct PrizeLoadingOnAWheel : testing::Test, PrizeWheel {};

TEST_F(PrizeLoadingOnAWheel, TheServerListReachesTheSlicesTwoSecondsAfterItArrivesAndIsPaid) {
    serveListAndPictures();
    ASSERT_TRUE(receiveList());
    ASSERT_TRUE(receivePictures(0));
    ASSERT_EQ(wheel.configs->prizes.size(), static_cast<std::size_t>(PRIZE_COUNT));
    for (int i = 0; i < PRIZE_COUNT; ++i) ASSERT_NE(tablePicture(i), nullptr) << i;
    runSeconds(1.9);
    EXPECT_EQ(shownQuantities(), formatted(prizeQuantity));
    EXPECT_EQ(shownPictures(), authoredPictures);
    runSeconds(0.2);
    EXPECT_EQ(shownQuantities(), formatted(listQuantity));
    EXPECT_EQ(shownPictures(), tablePictures());
    expectSpinPays(listQuantity);
}

TEST_F(PrizeLoadingOnAWheel, APictureReachesItsSliceOnlyIfItArrivesBeforeTheRefresh) {
    constexpr int early = 3;
    constexpr int late = 8;
    serveListAndPictures({early, late});
    ASSERT_TRUE(receiveList());
    ASSERT_TRUE(receivePictures(2));

    runSeconds(0.5);
    gates[early].open();
    ASSERT_TRUE(receivePictures(1));
    ASSERT_NE(tablePicture(early), nullptr);
    EXPECT_EQ(shownPictures()[early], authoredPictures[early]);

    runSeconds(1.6);
    EXPECT_EQ(shownPictures()[early], tablePicture(early));
    EXPECT_EQ(shownPictures()[late], nullptr);

    runSeconds(1.4);
    gates[late].open();
    ASSERT_TRUE(receivePictures(0));
    runSeconds(1);
    EXPECT_NE(tablePicture(late), nullptr);
    EXPECT_EQ(shownPictures()[late], nullptr);
    EXPECT_EQ(shownQuantities(), formatted(listQuantity));
}

TEST_F(PrizeLoadingOnAWheel, AListThatArrivesDuringASpinWaitsUntilItsPrizeIsCollected) {
    serveListAndPictures();
    wheeltest::TraceRecorder trace;
    wheel.runFrames(1);
    wheel.pressSpin();
    ASSERT_TRUE(awaitAnswers(0));
    wheel.runFrames(1);
    ASSERT_TRUE(receivePictures(0));
    EXPECT_TRUE(parser.PrizesHeld());
    // Past the refresh, the wheel still turning.
    runSeconds(2.5);
    EXPECT_EQ(shownQuantities(), formatted(prizeQuantity));
    EXPECT_EQ(shownPictures(), authoredPictures);
    ASSERT_TRUE(wheel.runUntil([&] { return wheel.popupShown(UIManager::WIN_POPUP); }));
    const int slice = trace.targets.at(0);
    EXPECT_EQ(wheel.ui->prizeText->text, Configs::GetValueFormated(prizeQuantity(slice)));
    EXPECT_EQ(tablePicture(slice), authoredPictures[static_cast<std::size_t>(slice)]);
    wheel.runFrames(30);
    EXPECT_EQ(shownQuantities(), formatted(prizeQuantity)) << "the prize on show keeps its table";
    wheel.pressCollect();
    wheel.pressCollect();
    EXPECT_EQ(trace.credits, std::vector<std::int32_t>{prizeQuantity(slice)});
    wheel.runFrames(1);
    EXPECT_FALSE(parser.PrizesHeld());
    EXPECT_EQ(shownQuantities(), formatted(listQuantity));
    EXPECT_EQ(shownPictures(), tablePictures());
    expectSpinPays(listQuantity);
}

TEST(PrizeLoadingOnAWheelFaults, AFailedListLeavesTheAuthoredPrizesShownAndPaid) {
    struct Case {
        const char* what;
        std::function<void(PrizeWheel&)> arrange;
    };
    const std::vector<Case> cases = {
        {"unreachable", [](PrizeWheel& t) { t.parser.serverURL = testsupport::HttpTestServer::refusedUrl(); }},
        {"500", [](PrizeWheel& t) { t.server.serveStatus("/prizes/meta.txt", 500); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrizeWheel t;
        c.arrange(t);
        ASSERT_TRUE(t.receiveList());
        t.runSeconds(2.5);
        EXPECT_EQ(t.shownQuantities(), PrizeWheel::formatted(prizeQuantity));
        EXPECT_EQ(t.shownPictures(), t.authoredPictures);
        t.expectSpinPays(prizeQuantity);
    }
}

TEST_F(PrizeLoadingOnAWheel, ALocalListShowsOnTheSlicesAtOnce) {
    std::vector<std::string> loaded;
    parser.local = true;
    parser.meta = prizeList();
    parser.loadLocalPicture = [&loaded](const std::string& path) {
        loaded.push_back(path);
        return engine::Sprite::fromSize(path, 4, 4);
    };
    wheel.runFrames(1);
    ASSERT_EQ(loaded.size(), static_cast<std::size_t>(PRIZE_COUNT));
    EXPECT_EQ(shownQuantities(), formatted(listQuantity));
    std::vector<std::string> shownNames;
    for (const engine::Sprite* picture : shownPictures()) shownNames.push_back(picture ? picture->name : "none");
    EXPECT_EQ(shownNames, loaded);
    EXPECT_EQ(shownNames.back(), "prizes/p11");
}

}  // namespace
