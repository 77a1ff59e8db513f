/*
 * Checks that layer names get consecutive ids from zero in list order, and that looking up an
 * unknown name fails with that name in the message.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/draw/sorting_layers.h"

namespace engine {
namespace {

TEST(SortingLayers, LayersAreNumberedInDrawingOrderWithDefaultAlwaysThere) {
    SortingLayers plain;
    EXPECT_EQ(plain.count(), 1);
    EXPECT_EQ(plain.idOf("Default").value(), 0);

    // The second "Background" takes no id of its own, so the count is 4 and "Effects" is 3, not 4.
    SortingLayers layers{"Background", "Default", "Symbols", "Background", "Effects"};
    EXPECT_EQ(layers.count(), 4);
    EXPECT_EQ(layers.idOf("Background").value(), 0);
    EXPECT_EQ(layers.idOf("Default").value(), 1);
    EXPECT_EQ(layers.idOf("Effects").value(), 3);
    EXPECT_EQ(layers.add("Symbols"), 2);
    EXPECT_EQ(layers.add("Popups"), 4);
    EXPECT_EQ(layers.nameOf(4), "Popups");
    EXPECT_EQ(layers.nameOf(9), "");

    // A list without "Default" gets it first.
    SortingLayers front{"UI"};
    EXPECT_EQ(front.idOf("Default").value(), 0);
    EXPECT_EQ(front.idOf("UI").value(), 1);
}

TEST(SortingLayers, AnUnknownLayerIsReportedByName) {
    CapturingLogSink log;
    ScopedLogSink capture(log);
    SortingLayers layers{"Background", "Default"};
    Result<int> missing = layers.idOf("Foreground");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("'Foreground'"), std::string::npos);

    // The fallback is the id "Default" has in this list, which is 1 here because "Background"
    // stands before it.
    EXPECT_EQ(layers.idOrDefault("Foreground"), 1);
    EXPECT_TRUE(log.contains(LogLevel::error, "Foreground"));
}

}  // namespace
}  // namespace engine
