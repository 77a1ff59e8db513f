#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/loop/engine.h"

namespace engine {
namespace {

struct Reel : Component {
    std::vector<std::string>* journal = nullptr;

    Reel() {
        expose<&Reel::checkScatterLanded>("checkScatterLanded");
        expose<&Reel::other>("other");
        expose<&Reel::again>("again");
    }
    void checkScatterLanded() { note("check"); }
    void other() { note("other"); }
    // Calls itself again a quarter second after each call, three times more.
    void again() {
        note("again");
        if (++agains < 4) invoke("again", 0.25F);
    }
    int agains = 0;
    void note(const std::string& what) { journal->push_back(what + "@" + std::to_string(engine().time().frameCount)); }
};

struct DelayedCallTest : testing::Test {
    std::vector<std::string> journal;
    Engine engine{std::make_unique<FixedStepClock>(0.1)};
    // make() uses the journal and the engine, so both must be declared before this member.
    Reel& reel = make();

    Reel& make() {
        Reel& created = engine.createObject("reel").addComponent<Reel>();
        created.journal = &journal;
        return created;
    }
};

TEST_F(DelayedCallTest, CallsRunByNameWhenDueInTheOrderOfTheirMoments) {
    // Game time reaches 0.1, 0.2 and 0.3, so a delay of 0.25 is first met in frame 3.
    reel.invoke("checkScatterLanded", 0.25F);
    reel.invoke("other", 0.1F);
    EXPECT_TRUE(reel.isInvoking("checkScatterLanded"));
    engine.runFrames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"other@1", "check@3"}));
    EXPECT_FALSE(reel.isInvoking("checkScatterLanded"));
}

// A call made by a delayed call counts from when that one was due: every quarter second, not every 0.3 s.
TEST_F(DelayedCallTest, ACallMadeByADelayedCallCountsFromWhenThatOneWasDue) {
    reel.invoke("again", 0.25F);
    engine.runFrames(12);
    EXPECT_EQ(journal, (std::vector<std::string>{"again@3", "again@5", "again@8", "again@10"}));
}

TEST_F(DelayedCallTest, CancelledAndDestroyedTargetsAreNotCalled) {
    reel.invoke("checkScatterLanded", 0.1F);
    reel.invoke("other", 0.1F);
    reel.cancelInvoke("other");
    Reel& doomed = make();
    doomed.invoke("other", 0.2F);
    // The object goes before its call comes due in frame 2.
    engine.destroy(doomed.object());
    engine.runFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"check@1"}));
}

TEST_F(DelayedCallTest, AnUnknownNameIsReported) {
    CapturingLogSink log;
    ScopedLogSink capture(log);
    reel.invoke("missing", 0);
    EXPECT_TRUE(log.contains(LogLevel::error, "no operation named 'missing'"));
    EXPECT_EQ(engine.delayedCalls().pendingCount(), 0U);
}

}  // namespace
}  // namespace engine
