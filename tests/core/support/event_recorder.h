// Records every class-wide event of the machine, in order, as short texts
// ("OnReelLand 2", "OnSlotStateChangeTo spinning"), while it lives.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class EventRecorder {
public:
    EventRecorder();
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const std::vector<std::string>& events() const { return events_; }
    // The recorded events whose text starts with the prefix.
    std::vector<std::string> starting(const std::string& prefix) const;
    void clear() { events_.clear(); }

private:
    void note(std::string text) { events_.push_back(std::move(text)); }

    std::vector<std::string> events_;
    std::vector<std::function<void()>> removals_;
};

}  // namespace testsupport
