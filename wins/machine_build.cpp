// Turns a validated machine file into object templates and the machine object.
#include "wins/machine_build.h"

#include <map>
#include <string>

#include "core/machine_validation.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/slot_symbol.h"
#include "engine/draw/animator.h"
#include "engine/draw/sprite.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/store/json_problem.h"
#include "wins/slot_compute.h"
#include "wins/slot_lines.h"
#include "wins/slot_wins.h"

namespace wins {
namespace {

using core::AssetRef;
using core::loadMachineSprite;
using core::MachineFile;
using core::MachineProblem;
using core::MachineResult;
using core::Slot;
using core::SlotConfig;
using core::SlotCredits;
using core::SlotSymbol;
using core::SlotSymbolInfo;
using core::validateMachine;

class MachineBuilder {
public:
    MachineBuilder(engine::Engine& engine, const MachineFile& machine) : engine_(engine), machine_(machine) {}

    MachineResult<engine::SceneObject*> build(engine::SceneObject* parent) {
        std::vector<MachineProblem> problems = validateMachine(machine_);
        // The pictures were loaded to validate them; a file changed since then is still caught here.
        if (problems.empty()) loadSprites(problems);
        // Templates and the scene object are created only below this line, so a failed build
        // leaves none of them behind.
        if (!problems.empty()) return problems;
        engine::SceneObject& object = engine_.createObject(machine_.name, parent);
        object.setActive(false);
        object.transform().setLocalPosition(machine_.position);
        object.transform().setLocalScale(machine_.scale);
        Slot& slot = object.addComponent<Slot>();
        SlotCredits& credits = object.addComponent<SlotCredits>();
        object.addComponent<SlotCompute>();
        SlotWins& wins = object.addComponent<SlotWins>();
        SlotLines& lines = object.addComponent<SlotLines>();
        fillSlot(slot);
        fillCredits(credits);
        fillLines(lines);
        wins.showWinTime = machine_.wins.showWinTime;
        wins.delayBetweenShowingWins = machine_.wins.delayBetweenShowingWins;
        // Has to follow all the fill calls and the two wins fields, because activation sets the
        // components to work on the values they hold at that moment.
        object.setActive(true);
        return &object;
    }

private:
    void loadSprites(std::vector<MachineProblem>& problems) {
        auto load = [this, &problems](const std::string& path, const AssetRef& asset) {
            // Empty references are optional pictures and are skipped; a picture named in several
            // places is loaded once.
            if (!asset || sprites_.contains(*asset)) return;
            auto sprite = loadMachineSprite(machine_, *asset);
            if (sprite) {
                sprites_[*asset] = sprite.value();
            } else {
                // A failed picture is not stored in sprites_, so it is tried again and reported
                // under each path that names it.
                problems.push_back({path, sprite.error().message});
            }
        };
        forEachPicture(load);
    }

    template <typename Visit>
    void forEachPicture(Visit&& visit) const {
        auto list = [&visit](const std::string& path, const std::vector<AssetRef>& assets) {
            for (std::size_t i = 0; i < assets.size(); ++i) visit(engine::indexPath(path, i), assets[i]);
        };
        list("symbolTemplates", machine_.symbolTemplates);
        list("symbolBgTemplates", machine_.symbolBgTemplates);
        list("winboxTemplates", machine_.winboxTemplates);
        visit("lineboxTemplate", machine_.lineboxTemplate);
        for (std::size_t i = 0; i < machine_.linkedSymbols.size(); ++i) {
            list(engine::childPath(engine::indexPath("symbolInfo", i), "linkedSymbol"), machine_.linkedSymbols[i]);
        }
    }

    void fillSlot(Slot& slot) {
        // Assigns only the SlotConfig part of the component. It has to come first because it
        // overwrites symbolInfo, whose linkedSymbol lists are filled at the end of this method.
        static_cast<SlotConfig&>(slot) = machine_.slot;
        slot.symbolTemplates.clear();
        for (std::size_t i = 0; i < machine_.symbolTemplates.size(); ++i) {
            // Symbols that share a picture still get an entry each, so a position in this list
            // remains the symbol's index.
            slot.symbolTemplates.push_back(symbolTemplate(static_cast<int>(i)));
        }
        slot.symbolBgTemplates = plainTemplates(machine_.symbolBgTemplates);
        // With 10 symbols and 3 winboxes the list grows to 10 entries, the last 7 null; with 12
        // winboxes it keeps all 12.
        slot.winboxTemplates = plainTemplates(machine_.winboxTemplates);
        // One entry per symbol, so that the win display never looks past the end of the list.
        slot.winboxTemplates.resize(std::max(slot.winboxTemplates.size(), slot.symbolTemplates.size()), nullptr);
        slot.lineboxTemplate = plainTemplate(machine_.lineboxTemplate);
        // The two lists are matched by position and the shorter one ends the loop: 5 linked lists
        // against 3 symbolInfo entries fill only the first 3.
        for (std::size_t i = 0; i < machine_.linkedSymbols.size() && i < slot.symbolInfo.size(); ++i) {
            slot.symbolInfo[i].linkedSymbol = plainTemplates(machine_.linkedSymbols[i]);
        }
    }

    void fillCredits(SlotCredits& credits) const {
        credits.persistant = machine_.credits.persistant;
        credits.betPerLineDefaultIndex = machine_.credits.betPerLineDefaultIndex;
        credits.betPerLineIndex = machine_.credits.betPerLineIndex;
        credits.credits = machine_.credits.credits;
        credits.betPerLine = machine_.credits.betPerLine;
        credits.linesPlayed = machine_.credits.linesPlayed;
    }

    // Copies the PaylineLook base alone; the other state of SlotLines is left as it was.
    void fillLines(SlotLines& lines) const { static_cast<core::PaylineLook&>(lines) = machine_.lines; }

    // The template of a symbol; symbols that share a picture share the template of the first.
    engine::SceneObject* symbolTemplate(int index) {
        // Every symbol entry must name a picture, since the reference is read without a test for
        // empty.
        const std::string& asset = *machine_.symbolTemplates[static_cast<std::size_t>(index)];
        // If symbols 0 and 4 share a picture, the call for 4 returns here with the template made
        // for 0, which carries symbolIndex 0 and the wild, link and clamp settings of symbol 0.
        if (auto found = symbolTemplates_.find(asset); found != symbolTemplates_.end()) return found->second;
        engine::SceneObject& root = pictureTemplate(asset);
        // A symbol beyond the end of symbolInfo gets the default settings.
        SlotSymbolInfo info = index < static_cast<int>(machine_.slot.symbolInfo.size())
                                  ? machine_.slot.symbolInfo[static_cast<std::size_t>(index)]
                                  : SlotSymbolInfo{};
        auto& symbol = root.addComponent<SlotSymbol>();
        symbol.symbolIndex = index;
        symbol.linked = info.linked;
        symbol.linkPosition = info.linkPosition;
        symbol.isWild = info.isWild;
        symbol.clampPerReel = info.clampPerReel;
        symbol.clampTotal = info.clampTotal;
        symbol.perReelFrequency = info.perReelFrequency;
        root.addComponent<engine::Animator>();
        symbolTemplates_[asset] = &root;
        return &root;
    }

    // Empty references become null entries rather than being dropped, so positions still match the
    // machine file.
    std::vector<engine::SceneObject*> plainTemplates(const std::vector<AssetRef>& assets) {
        std::vector<engine::SceneObject*> templates;
        for (const AssetRef& asset : assets) templates.push_back(plainTemplate(asset));
        return templates;
    }

    // The template of a background, winbox, linebox or linked-symbol picture; nullptr for none.
    engine::SceneObject* plainTemplate(const AssetRef& asset) {
        if (!asset) return nullptr;
        // This cache is separate from symbolTemplates_ because symbol templates carry extra
        // components. A picture used both as a symbol and as a background gets two templates that
        // share one sprite.
        if (auto found = plainTemplates_.find(*asset); found != plainTemplates_.end()) return found->second;
        engine::SceneObject& root = pictureTemplate(*asset);
        plainTemplates_[*asset] = &root;
        return &root;
    }

    engine::SceneObject& pictureTemplate(const std::string& asset) {
        engine::SceneObject& root = engine_.resources().createTemplate(freeName(asset));
        // Relies on loadSprites having stored this picture under the same string; at() throws for
        // an unknown key.
        root.addComponent<engine::SpriteRenderer>().sprite = sprites_.at(asset);
        return root;
    }

    // The picture's file name, numbered when a template of that name exists already.
    std::string freeName(const std::string& asset) const {
        // Normalizing turns "art/../seven.png" into "seven.png". The maps are keyed by the
        // unnormalized string, so two spellings of one path make two templates, the second with a
        // number.
        std::string base = std::filesystem::path(asset).lexically_normal().generic_string();
        std::string name = base;
        // If "seven.png" and "seven.png (2)" are taken, the result is "seven.png (3)"; restarting
        // from base keeps the suffixes from piling up.
        for (int number = 2; engine_.resources().findTemplate(name) != nullptr; ++number) {
            name = base;
            name += " (";
            name += std::to_string(number);
            name += ')';
        }
        return name;
    }

    engine::Engine& engine_;
    // Held by reference, so the machine file must outlive the builder.
    const MachineFile& machine_;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites_;
    // The pointers here and in plainTemplates_ do not own the templates, which belong to the
    // engine's resources.
    std::map<std::string, engine::SceneObject*> symbolTemplates_;
    std::map<std::string, engine::SceneObject*> plainTemplates_;
};

}  // namespace

MachineResult<engine::SceneObject*> buildMachine(engine::Engine& engine, const MachineFile& machine,
                                                 engine::SceneObject* parent) {
    return MachineBuilder(engine, machine).build(parent);
}

MachineResult<engine::SceneObject*> loadMachine(engine::Engine& engine, const std::filesystem::path& file,
                                                engine::SceneObject* parent) {
    MachineResult<MachineFile> machine = core::readMachineFile(file);
    // A file that cannot be read ends here with the reader's own error, before the engine is used.
    if (!machine) return machine.error();
    return buildMachine(engine, machine.value(), parent);
}

}  // namespace wins
