// Expectations on engine vectors with a tolerance for float rounding.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/math.h"

namespace testsupport {

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4F) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testsupport
