// Plays a script of presses in a headless run: each frame, the presses whose
// moment has come go through their buttons' click listeners, as taps would.
// A press on a button that is not clickable is ignored and noted in the trace.
// A spin press that carries a result lands it through the control's press with
// a result, which hands it to the controller.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/input_script.h"
#include "engine/scene/component.h"

namespace sandcove {

class TraceWriter;

class Autoplay : public engine::Component {
public:
    Autoplay(std::vector<ScriptedPress> presses, TraceWriter* trace, std::string machineName)
        : presses_(std::move(presses)), trace_(trace), machineName_(std::move(machineName)) {}

    bool finished() const { return next_ >= presses_.size(); }

protected:
    void onUpdate() override;

private:
    void press(const ScriptedPress& scripted);
    // True when a spin press would start a spin now rather than stop the reels (or do nothing while they stop).
    bool pressStartsASpin() const;
    void note(const nlohmann::json& line);

    std::vector<ScriptedPress> presses_;
    std::size_t next_ = 0;
    TraceWriter* trace_;
    std::string machineName_;
};

}  // namespace sandcove
