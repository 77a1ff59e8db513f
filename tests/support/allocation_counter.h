// Counts heap allocations made through operator new while a counter is open.
// Only a test program that links allocation_counter.cpp counts anything.
#pragma once

#include <cstddef>

namespace testsupport {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since the counter was opened.
    std::size_t count() const;

private:
    std::size_t start_;
};

}  // namespace testsupport
