/*
 * Checks how an event calls, adds and removes its handlers, above all while it is being raised.
 * The listeners write to a journal, so the order of the calls can be compared.
 */
#include <gtest/gtest.h>

#include "engine/loop/event.h"

namespace engine {
namespace {

// Shared by all the tests here, because the listeners' methods need to reach it to remove
// handlers.
Event<int> onValue;

struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    Listener* victim = nullptr;

    void heard(int value) { journal->push_back(name + std::to_string(value)); }
    // A handler is identified by method and object together, so removal has to name the same
    // method that was added.
    void removeSelf(int value) {
        heard(value);
        onValue.remove<&Listener::removeSelf>(this);
    }
    void removeVictim(int value) {
        heard(value);
        onValue.remove<&Listener::heard>(victim);
    }
};

struct EventTest : testing::Test {
    std::vector<std::string> journal;
    // The handlers point to listeners local to a test, so none may stay for the next one.
    void TearDown() override { onValue.clear(); }
};

TEST_F(EventTest, HandlersRunInTheOrderAddedAndRemovalTakesThemOut) {
    onValue.raise(0);  // no handler: nothing happens
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
    onValue.add<&Listener::heard>(&a);
    // A lambda has no object and method to be found by, so the returned id is what removes it.
    auto id = onValue.add([this](int value) { journal.push_back("lambda" + std::to_string(value)); });
    onValue.add<&Listener::heard>(&b);
    onValue.raise(1);
    onValue.remove<&Listener::heard>(&a);
    onValue.remove(id);
    onValue.remove<&Listener::heard>(&a);  // absent: nothing
    onValue.raise(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "lambda1", "b1", "b2"}));
}

TEST_F(EventTest, AHandlerMayRemoveItselfOrAnotherWhileRaised) {
    Listener later{&journal, "later"};
    Listener self{&journal, "self"};
    Listener remover{&journal, "remover", &later};
    onValue.add<&Listener::removeSelf>(&self);
    // The victim stands later in the order and is removed before its turn, so it misses even the
    // first raise. On the second raise the victim is already absent and removing it does nothing.
    onValue.add<&Listener::removeVictim>(&remover);
    onValue.add<&Listener::heard>(&later);
    onValue.raise(1);
    onValue.raise(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"self1", "remover1", "remover2"}));
    EXPECT_EQ(onValue.handlerCount(), 1U);
}

TEST_F(EventTest, ClearingTakesOutEveryHandler) {
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
    onValue.add<&Listener::heard>(&a);
    onValue.add<&Listener::heard>(&b);
    onValue.add([this](int value) { journal.push_back("lambda" + std::to_string(value)); });
    onValue.clear();
    onValue.raise(1);
    EXPECT_EQ(journal, std::vector<std::string>{});
    EXPECT_EQ(onValue.handlerCount(), 0U);
}

TEST_F(EventTest, AHandlerAddedDuringARaiseRunsFromTheNextRaise) {
    Listener added{&journal, "added"};
    onValue.add([&](int value) {
        journal.push_back("adder" + std::to_string(value));
        // Added on the first raise only; otherwise the second raise would add the listener again.
        if (value == 1) onValue.add<&Listener::heard>(&added);
    });
    onValue.raise(1);
    onValue.raise(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"adder1", "adder2", "added2"}));
}

}  // namespace
}  // namespace engine
