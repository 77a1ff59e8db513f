#include "app/cli/play_command.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <signal.h>

#include "app/cli/cli_checks.h"
#include "app/cli/commands.h"
#include "app/play/autoplay.h"
#include "app/play/trace_writer.h"
#include "app/play/window_play.h"
#include "app/scenes/ads_setup.h"
#include "app/scenes/debug_panel.h"
#include "app/scenes/scenes.h"
#include "core/rng_manager.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/adnet/local_ad_network.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/base/file_log_sink.h"
#include "engine/base/random.h"
#include "engine/base/recharge.h"
#include "engine/loop/engine.h"
#include "engine/loop/quit_signals.h"
#include "engine/store/directory_lock.h"
#include "theme/machine_lookup.h"

namespace sandcove {
namespace {

// Without --frames or --seconds a headless or offscreen run lasts one minute of game time.
constexpr double DEFAULT_HEADLESS_SECONDS = 60;
constexpr PixelSize DEFAULT_WINDOW_SIZE{1280, 720};
constexpr PixelSize DEFAULT_SCREENSHOT_SIZE{1920, 1080};

// In a window on the real clock, without one on the fixed-step clock, or drawn offscreen on it.
enum class PlayMode { window, headless, offscreen };

PlayMode modeOf(const PlayOptions& options) {
    if (options.headless) return PlayMode::headless;
    if (options.screenshot || !options.screenshotEvery.empty()) return PlayMode::offscreen;
    return PlayMode::window;
}
// Bounds of --dt and --seconds: the frames they make, at most 1e18, fit a frame count.
constexpr double SHORTEST_STEP = 1e-6;
constexpr double MOST_SECONDS = 1e12;

std::filesystem::path dataDirectory(const PlayOptions& options) {
    return options.dataDir ? *options.dataDir : engine::Settings::defaultDataDirectory();
}

// The demo's machines store their balance under the same keys as the themed game's, so the demo keeps a settings
// file of its own: playing it never changes the themed game's credits.
constexpr const char* DEMO_SETTINGS_FILE = "demo_settings.json";

std::filesystem::path settingsFile(const PlayOptions& options) {
    return dataDirectory(options) / (options.demo ? DEMO_SETTINGS_FILE : engine::Settings::FILE_NAME);
}

// Keeps a second game off the data directory, whose settings file and its temporary both games would write.
// Returns false when another game holds it.
bool lockDataDirectory(const engine::DirectoryLock& lock, const std::filesystem::path& directory) {
    using Status = engine::DirectoryLock::Status;
    if (lock.status() == Status::heldElsewhere) {
        std::cerr << "sandcove: another game is already running on the data directory " << directory.string() << " ("
                  << lock.problem() << ")\n";
        return false;
    }
    if (lock.status() == Status::unavailable) {
        std::cerr << "sandcove: warning: cannot lock the data directory " << directory.string() << " ("
                  << lock.problem() << "); a second game on it would not be noticed\n";
    }
    return true;
}

// A run ended by a quit signal exits as shells expect of a program that signal ended, 128 + its number,
// so scripts and the shell's own messages tell it from a run that finished; it still saved and closed its files.
int exitCodeAfterQuitSignal(int signal) {
    std::cerr << "sandcove: stopped by "
              << (signal == SIGINT    ? "SIGINT"
                  : signal == SIGTERM ? "SIGTERM"
                                      : "a signal")
              << "\n";
    return 128 + signal;
}

// The first output (--trace, --screenshot) that would overwrite an input, as a usage error.
std::optional<std::string> outputOverwritesAnInput(const PlayOptions& options) {
    std::vector<NamedFile> inputs{{"the stored settings", settingsFile(options)}};
    if (options.input) inputs.push_back({"--input", *options.input});
    if (options.trace) {
        if (auto overwrite = outputOverwritesInput({"--trace", *options.trace}, inputs)) return overwrite;
    }
    if (options.log) {
        if (auto overwrite = outputOverwritesInput({"--log", *options.log}, inputs)) return overwrite;
    }
    if (options.screenshot) return outputOverwritesInput({"--screenshot", *options.screenshot}, inputs);
    return std::nullopt;
}

CLI::Validator pixelSize() {
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            if (parsePixelSize(text)) return {};
            return "expected WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(MOST_PIXELS) +
                   ", such as 1920x1080, got '" + text.substr(0, 40) + "'";
        },
        "WxH");
}

PixelSize outputSize(const PlayOptions& options) {
    if (options.size) return *parsePixelSize(*options.size);
    return modeOf(options) == PlayMode::window ? DEFAULT_WINDOW_SIZE : DEFAULT_SCREENSHOT_SIZE;
}

// The screenshots an offscreen run writes; makes the directory of --screenshot-every when it is missing.
engine::Result<ScreenshotPlan> screenshotPlan(const PlayOptions& options) {
    ScreenshotPlan plan;
    plan.last = options.screenshot;
    if (options.screenshotEvery.empty()) return plan;
    const std::string& every = options.screenshotEvery[0];
    auto [end, error] = std::from_chars(every.data(), every.data() + every.size(), plan.every);
    if (error != std::errc() || end != every.data() + every.size() || plan.every < 1) {
        return engine::Error{
            "--screenshot-every: expected a whole number of frames, 1 or more, then a directory; got '" +
            every.substr(0, 40) + "'"};
    }
    plan.directory = options.screenshotEvery[1];
    std::error_code made;
    std::filesystem::create_directories(plan.directory, made);
    if (made || !std::filesystem::is_directory(plan.directory)) {
        return engine::Error{"--screenshot-every: cannot make the directory " + plan.directory.string() + ": " +
                             (made ? made.message() : "a file of that name is in the way")};
    }
    return plan;
}

// The window, or the offscreen picture, the game is drawn on; nothing for a headless run.
engine::Result<std::unique_ptr<engine::sdl::SdlWindow>> openOutput(const PlayOptions& options) {
    const PixelSize size = outputSize(options);
    if (modeOf(options) == PlayMode::offscreen) {
        auto output = engine::sdl::SdlWindow::openOffscreen(size.width, size.height);
        if (!output.ok()) return engine::Error{"cannot draw offscreen: " + output.error().message};
        return output;
    }
    auto window = engine::sdl::SdlWindow::open({"Sandcove", size.width, size.height});
    if (!window.ok()) {
        return engine::Error{"no display to open the window on (" + window.error().message +
                             "); play without one with --headless, or draw the game to pictures with --screenshot "
                             "FILE.png"};
    }
    return window;
}

// The screen the scenes are laid out for: the output's own pixels (a high-DPI window has more than its size in
// points), or --size for a headless run.
engine::ScreenSize screenSizeOf(const PlayOptions& options, const engine::sdl::SdlWindow* output) {
    engine::ScreenSize screen{outputSize(options).width, outputSize(options).height};
    if (output != nullptr) output->outputSize(screen.width, screen.height);
    return screen;
}

std::unique_ptr<engine::Clock> clockFor(const PlayOptions& options) {
    if (modeOf(options) == PlayMode::window) return std::make_unique<engine::RealClock>();
    return std::make_unique<engine::FixedStepClock>(options.dt);
}

long long framesToRun(const PlayOptions& options) {
    if (options.frames) return *options.frames;
    double seconds = options.seconds.value_or(DEFAULT_HEADLESS_SECONDS);
    // A quotient a rounding error above a whole number of frames (0.07 / 0.01 gives 7.000000000000001) must not
    // round up to one frame more.
    return static_cast<long long>(std::ceil(seconds / options.dt - 1e-9));
}

void seedSources(const PlayOptions& options) {
    if (!options.seed) return;
    auto seed = static_cast<std::int32_t>(*options.seed);
    engine::Random::initState(seed);
    core::RNGManager::seed(static_cast<std::uint32_t>(seed));
}

// The scripted results that do not fit the machine the scene has built; nothing without a machine.
std::optional<std::string> resultsUnfitForSceneMachine(engine::Engine& engine,
                                                       const std::vector<ScriptedPress>& presses) {
    core::Slot* slot = theme::findMachine(engine);
    return slot != nullptr ? resultsUnfitForMachine(presses, *slot) : std::nullopt;
}

// Runs on the fixed-step clock show ads on a repeatable schedule: --seed's, or a fixed one.
AdsOptions adsOptions(const PlayOptions& options) {
    AdsOptions ads;
    ads.enabled = !options.noAds;
    if (modeOf(options) == PlayMode::window) return ads;
    // 0 would seed the schedule from the clock.
    auto seed = static_cast<std::int32_t>(options.seed.value_or(1));
    ads.seed = seed != 0 ? seed : 1;
    return ads;
}

// The machine the trace and the presses follow: the themed one, or in the demo whichever the shell has loaded.
std::string followedMachine(const PlayOptions& options) {
    return options.demo ? std::string() : std::string(theme::MACHINE_NAME);
}

void printSummary(engine::Engine& engine) {
    const core::Slot* slot = theme::findMachine(engine);
    std::cout << "ran " << engine.time().frameCount << " frames (" << engine.time().time << " s of game time)\n";
    if (slot != nullptr && slot->refs.credits != nullptr) {
        const core::SlotCredits& purse = *slot->refs.credits;
        std::cout << "credits " << purse.totalCredits() << "\n";
        std::cout << "bet " << purse.betPerLine << " x " << purse.linesPlayed << " lines\n";
    }
    printThemeSummary(engine, std::cout);
    printWheelSummary(std::cout);
    printDemoSummary(engine, std::cout);
}

// The recharging countdowns (free wheel spins, the coin bonus) of headless and screenshot runs follow game time
// from the moment the run starts, so a run plays the same however fast it goes.
void countRechargesInGameTime(const engine::Engine& engine) {
    const auto start = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    engine::WallClock::now = [&engine, start] {
        return start + std::chrono::seconds(static_cast<long long>(engine.time().time));
    };
}

}  // namespace

void addPlayCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<PlayOptions>();
    CLI::App* command = app.add_subcommand("play", "Play the game");
    command->footer(
        "Without --headless the game opens in a window on the real clock: click or tap the buttons, or use the keys\n"
        "Space/Enter spin (and stop), Up/Down bet, Right/Left lines, M max bet (twice: the first asks), A autoplay,\n"
        "1-8 its panel's runs and stops, T turbo, S sound, W the lucky wheel, I the paytable, R the spin history,\n"
        "C closes the screen or popup open, F the free coins; in the out-of-coins offer Space/Enter its bet, W the\n"
        "wheel, H/Backspace close;\n"
        "in the wheel Space/Enter spin and collect, H/Backspace home; F1 the debug panel; Esc quit, F11 full screen.\n"
        "--demo opens the demo shell instead: a menu of the six machines, each with the debug panel.\n"
        "The lucky wheel offers one ad from the local ad network each time it opens; ads.json in the data directory\n"
        "sets the \"appKey\" (8 hexadecimal digits) and the network; --no-ads switches it off.\n"
        "Headless runs drive the real scenes on a fixed-step clock without a window:\n"
        "  sandcove play --headless --seconds 30 --seed 7 --input presses.jsonl --trace trace.jsonl\n"
        "Screenshot runs draw them offscreen on the same clock, with no display needed:\n"
        "  sandcove play --screenshot last.png --seconds 5 --screenshot-every 60 frames/ --size 1280x720\n"
        "An input script has one JSON object a line: {\"at\": 1.5, \"press\": \"spin\"}; a spin may carry\n"
        "\"result\": [[...], ...], the symbols to land per reel, window rows from the top (-1: random);\n"
        "it must hold every reel and window row of the machine and name only its symbols.\n"
        "Controls: spin, bet, betdown, maxbet, lines, linesdown, wheel, autoplay (with \"spins\": N it starts N\n"
        "auto spins, without it opens the panel or stops a run), auto10, auto25, auto50, auto100, autobigwin,\n"
        "autobalance, autojackpot, autolevel, turbo, and mute where the scene has sound;\n"
        "paytable and history open those screens (paytablenext, paytableprev, historynext, historyprev page\n"
        "them; the demo shell has paytable with a machine loaded); close closes the screen or popup that holds\n"
        "the input; bonus collects the free coins; offerbet and offerwheel take the out-of-coins offer's choices.\n"
        "in the wheel: wheelspin, collect, ok (closes the short-of-coins popup), home, mute.\n"
        "{\"at\": 2.0, \"gui\": \"Spin\"} presses the button of that text in the next GUI pass (the demo menu, the\n"
        "debug panel); the trace notes each such press, and notes it dropped when the pass drew no such button.\n"
        "{\"at\": 3.0, \"press\": \"resize\", \"size\": \"1170x2532\"} gives a headless run's screen a new size, as\n"
        "turning a phone does: taller than wide is the portrait layout (the trace notes the size and orientation).\n"
        "pause, resume, focuslost and focusgained tell the game what a window or a phone would (the trace notes\n"
        "{\"app\": \"paused\"}, ...); closead presses the Close button of the ad on show once it has appeared.\n"
        "An ad or a screen on show takes every press but its own; the trace notes them ignored.");
    auto* headless =
        command->add_flag("--headless", options->headless,
                          "Run without a window, on a fixed-step clock (for tests, QA and machines without a display)");
    auto* frames =
        command->add_option("--frames", options->frames, "Stop after this many frames")->check(nonNegativeCount());
    command
        ->add_option("--seconds", options->seconds,
                     "Stop after this many seconds of game time (default 60 without a window)")
        ->check(finiteNumberWithin(0, MOST_SECONDS, "seconds of game time from 0 to 1e12"))
        ->excludes(frames);
    command->add_option("--dt", options->dt, "Seconds per frame of the fixed-step clock (default 1/60)")
        ->check(finiteNumberWithin(SHORTEST_STEP, engine::MAX_DELTA_TIME,
                                   "seconds per frame from 0.000001 to 1/3, the longest step the engine takes"));
    command->add_option("--input", options->input, "Script of presses, one JSON object a line")
        ->check(CLI::ExistingFile);
    command->add_option("--trace", options->trace, "Write every machine event and press as JSON lines to this file");
    command->add_option("--seed", options->seed,
                        "Seed the engine's random draw and the shared Mersenne generator, for repeatable runs");
    command->add_option(
        "--data-dir", options->dataDir,
        "Directory of the stored settings (default: $XDG_DATA_HOME/sandcove or ~/.local/share/sandcove)");
    command
        ->add_option("--screenshot", options->screenshot,
                     "Draw offscreen on the fixed-step clock and write the last frame to this PNG file")
        ->excludes(headless);
    command
        ->add_option("--screenshot-every", options->screenshotEvery,
                     "Draw offscreen and write every K-th frame as DIR/frame-000123.png (DIR is made if missing)")
        ->expected(2)
        ->type_name("K DIR")
        ->excludes(headless);
    command
        ->add_option("--size", options->size,
                     "Pixels of the window (default 1280x720), or of the screenshots and the headless screen "
                     "(1920x1080); taller than wide lays the scenes out for portrait")
        ->check(pixelSize());
    command->add_flag("--demo", options->demo,
                      "Open the demo shell: a menu of the six machines, each with the debug panel, credits kept");
    command->add_flag("--debug-panel", options->debugPanel,
                      "Put the debug panel on the themed machine (F1 switches it in the window)");
    command->add_flag("--no-ads", options->noAds, "Switch the local ad network off: no ad is loaded or shown");
    command->add_option("--log", options->log,
                        "Append the game's log to this file instead of writing it to standard error");
    command->callback([options, &exitCode] { exitCode = runPlay(*options); });
}

int runPlay(const PlayOptions& options) {
    if (auto overwrite = outputOverwritesAnInput(options)) {
        std::cerr << "sandcove: " << *overwrite << "\n";
        return EXIT_USAGE;
    }
    std::unique_ptr<engine::FileLogSink> logFile;
    if (options.log) {
        auto opened = engine::FileLogSink::open(*options.log);
        if (!opened.ok()) {
            std::cerr << "sandcove: --log: " << opened.error().message << "\n";
            return EXIT_USAGE;
        }
        logFile = std::move(opened.value());
    }
    std::optional<engine::ScopedLogSink> logToFile;
    if (logFile) logToFile.emplace(*logFile);
    auto plan = screenshotPlan(options);
    if (!plan.ok()) {
        std::cerr << "sandcove: " << plan.error().message << "\n";
        return EXIT_USAGE;
    }
    std::vector<ScriptedPress> presses;
    if (options.input) {
        auto script = readInputScript(*options.input);
        if (!script.ok()) {
            std::cerr << "sandcove: " << script.error().message << "\n";
            return EXIT_USAGE;
        }
        presses = std::move(script.value());
    }
    const PlayMode mode = modeOf(options);
    // Opened before the game touches its data, so a missing display leaves the settings alone.
    std::unique_ptr<engine::sdl::SdlWindow> output;
    if (mode != PlayMode::headless) {
        auto opened = openOutput(options);
        if (!opened.ok()) {
            std::cerr << "sandcove: " << opened.error().message << "\n";
            return mode == PlayMode::window ? EXIT_USAGE : EXIT_FAILURE_FOUND;
        }
        output = std::move(opened.value());
    }
    const std::filesystem::path directory = dataDirectory(options);
    engine::DirectoryLock lock(directory);
    if (!lockDataDirectory(lock, directory)) return EXIT_USAGE;
    // From here on SIGINT and SIGTERM end the run through the engine's quit path.
    engine::installQuitSignalHandlers();
    seedSources(options);
    auto settings = std::make_unique<engine::Settings>(settingsFile(options));
    engine::Engine engine(clockFor(options), std::move(settings));
    engine.screen().setSize(screenSizeOf(options, output.get()));
    if (mode != PlayMode::window) countRechargesInGameTime(engine);
    registerScenes(engine);
    showDebugPanel(engine, options.debugPanel);
    engine::LocalAdNetwork& adNetwork = setUpAds(engine, directory, adsOptions(options));
    engine.loadScene(options.demo ? DEMO_SCENE : SLOT_SCENE);
    if (auto unfit = resultsUnfitForSceneMachine(engine, presses)) {
        std::cerr << "sandcove: " << options.input->string() << ":\n" << *unfit << "\n";
        return EXIT_USAGE;
    }
    // Opened after the scene, so the trace sees a win's pay as the theme left it.
    std::unique_ptr<TraceWriter> trace;
    if (options.trace) {
        auto opened = TraceWriter::open(*options.trace, engine, followedMachine(options));
        if (!opened.ok()) {
            std::cerr << "sandcove: " << opened.error().message << "\n";
            return EXIT_USAGE;
        }
        trace = std::move(opened.value());
        trace->followAds(adNetwork);
    }
    engine::SceneObject& driver = engine.createObject("Autoplay");
    driver.markPersistent();
    auto& autoplay = driver.addComponent<Autoplay>(std::move(presses), trace.get(), followedMachine(options));
    engine::Result<void> drawn;
    switch (mode) {
        case PlayMode::headless:
            engine.runFrames(framesToRun(options));
            break;
        case PlayMode::offscreen:
            drawn = playOffscreen(engine, *output, framesToRun(options), plan.value());
            break;
        case PlayMode::window:
            playInWindow(engine, *output, autoplay, options.frames, options.seconds);
            break;
    }
    engine.quit();
    engine::Result<void> traced = trace ? trace->close() : engine::Result<void>();
    printSummary(engine);
    engine::Result<void> logged;
    if (logFile && logFile->failure()) logged = engine::Error{*logFile->failure()};
    for (const engine::Result<void>* written : {&drawn, &traced, &logged}) {
        if (!*written) {
            std::cerr << "sandcove: " << written->error().message << "\n";
            return EXIT_FAILURE_FOUND;
        }
    }
    if (int signal = engine::receivedQuitSignal(); signal != 0) return exitCodeAfterQuitSignal(signal);
    return EXIT_OK;
}

}  // namespace sandcove
