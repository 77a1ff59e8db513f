// A component that writes every hook call it receives into a shared journal,
// as "label.hook", so tests can check the order in which the engine calls them.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/trigger2d.h"

namespace testsupport {

using Journal = std::vector<std::string>;

class HookRecorder : public engine::Component {
public:
    HookRecorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }

protected:
    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void onStarted() override { note("started"); }
    void onUpdate() override { note("update"); }
    void onGui() override { note("gui"); }
    void onDisabled() override { note("disabled"); }
    void onDestroyed() override { note("destroyed"); }
    void onAppPaused() override { note("paused"); }
    void onAppResumed() override { note("resumed"); }
    void onFocusGained() override { note("focus"); }
    void onFocusLost() override { note("blur"); }
    void onQuitting() override { note("quitting"); }
    void onTriggerEntered(engine::Trigger2D& other) override { note("trigger:" + other.object().name()); }

private:
    void note(const std::string& hook) { journal_->push_back(label_ + "." + hook); }

    Journal* journal_;
    std::string label_;
};

// The journal entries that end with the hook, in order.
inline std::vector<std::string> only(const Journal& journal, const std::string& hook) {
    std::vector<std::string> picked;
    for (const std::string& entry : journal) {
        if (entry.size() > hook.size() && entry.compare(entry.size() - hook.size(), hook.size(), hook) == 0 &&
            entry[entry.size() - hook.size() - 1] == '.') {
            picked.push_back(entry);
        }
    }
    return picked;
}

}  // namespace testsupport
