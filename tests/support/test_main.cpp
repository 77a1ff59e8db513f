// Test entry point: quiets the console log so that test output stays readable.
#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace {

class SilentLogSink final : public engine::LogSink {
public:
    void write(engine::LogLevel, std::string_view) override {}
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    SilentLogSink silent;
    engine::ScopedLogSink quiet(silent);
    return RUN_ALL_TESTS();
}
