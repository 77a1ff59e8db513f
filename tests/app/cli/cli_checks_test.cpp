#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/cli/cli_checks.h"

namespace sandcove {
namespace {

TEST(ByteSize, ReadsSizesAsPeopleWriteThem) {
    struct Case {
        const char* text;
        std::uint64_t bytes;
    };
    const Case cases[] = {{"100000", 100000},
                          {"64K", 64U << 10},
                          {"64k", 64U << 10},
                          {"512M", 512U << 20},
                          {"512MiB", 512U << 20},
                          {"4G", std::uint64_t{4} << 30},
                          {"1.5GiB", 3U << 29},
                          {"2T", std::uint64_t{2} << 40},
                          {"10B", 10},
                          {"8GB", std::uint64_t{8} << 30}};
    for (const Case& c : cases) EXPECT_EQ(parseByteSize(c.text), c.bytes) << c.text;
}

TEST(ByteSize, RefusesWhatIsNoSize) {
    for (const char* text : {"", "0", "-1", "0.1", "4X", "4 G", "G", "lots", "nan", "inf", "1e30T", "4Gb"}) {
        EXPECT_EQ(parseByteSize(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace sandcove
