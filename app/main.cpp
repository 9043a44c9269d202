// grimlight: the game's executable. In a window (SDL2, OpenGL, the interface library, OpenAL) by default;
// with --headless it runs a scene at a fixed frame time and prints a summary, for tests, benchmarks and
// soak runs.
#include <cstdio>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"
#include "app/ExitSignals.h"
#include "app/GameContext.h"
#include "app/desktop/CrashHandler.h"
#include "app/desktop/DesktopGame.h"
#include "app/headless/HeadlessRunner.h"

namespace {

// "L,T,R,B": four pixel counts, none negative.
bool parseSafeArea(const std::string& text, grim::SafeAreaInsets& out) {
    // Leaves out untouched unless the whole text is accepted.
    float v[4];
    char tail = 0;
    // The fifth conversion catches trailing text: "10,0,20,0" converts four items and passes,
    // "10,0,20,0x" converts five and "10,20" only two, so both of those are refused.
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &v[0], &v[1], &v[2], &v[3], &tail) != 4) return false;
    // The condition is written as a negation so that a NaN, which %f can read, is refused too:
    // every comparison with it is false.
    for (float x : v)
        if (!(x >= 0 && x < 16384)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// The options are bound to the fields of o by reference and the callbacks capture it, so o has to
// outlive the parsing.
void describeOptions(CLI::App& app, grim::AppOptions& o) {
    app.set_version_flag("--version", std::string("grimlight ") + GRIM_VERSION);
    auto* headless = app.add_flag("--headless", o.headless, "run without a window at a fixed frame time and print a summary");
    app.add_option("--scene", o.scene, "scene to start, by name or build number (default: 0, the first)");
    app.add_option("--frames", o.frames, "frames to run, then quit (headless default: 600; windowed: until closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", o.seed, "seed of the game's random source");
    app.add_option("--data-dir", o.dataDir,
                   "folder for settings, saves, the log and captures (else GRIMLIGHT_DATA_DIR, "
                   "$XDG_DATA_HOME/grimlight, ~/.local/share/grimlight)");
    app.add_option("--content-dir", o.contentDir, "folder of the game's content (scenes, templates)");
    auto* bot = app.add_flag("--bot", o.bot,
                             "the game plays itself (takes coins and keys, opens doors, fights, finishes the level); "
                             "in a window, to watch it");
    auto* script = app.add_option("--input", o.inputFile, "replay the input script in this JSON file (in a window too, to watch it)");
    auto* stateOut = app.add_option("--state-out", o.stateOutFile, "headless: write the end state (player, firearm, zombies) as JSON");
    // The bot and a script would both play the game, so CLI11 refuses the two together. In the
    // same way it refuses --state-out without --headless.
    bot->excludes(script);
    stateOut->needs(headless);

    // The screen: each only for this run, over what the player chose on the options page.
    auto* windowed = app.add_flag_callback("--windowed", [&o] { o.fullscreen = false; }, "start in a window");
    // A callback runs only when its flag is given. With neither flag, fullscreen keeps the value
    // it had, which leaves the player's own choice in force.
    auto* fullscreen = app.add_flag_callback("--fullscreen", [&o] { o.fullscreen = true; }, "start full screen (F11 toggles)");
    windowed->excludes(fullscreen);
    app.add_option_function<int>("--width", [&o](int w) { o.width = w; }, "window width in points")
        ->check(CLI::Range(320, 16384));
    app.add_option_function<int>("--height", [&o](int h) { o.height = h; }, "window height in points")
        ->check(CLI::Range(200, 16384));
    app.add_flag_callback("--no-vsync", [&o] { o.vsync = false; }, "draw as fast as possible instead of at the display's rate");
    app.add_option_function<std::string>(
           "--safe-area",
           [&o](const std::string& text) {
               // CLI11 treats this exception as a parse error, so a bad value ends the program
               // with a message like any other wrong argument.
               if (!parseSafeArea(text, o.safeArea)) throw CLI::ValidationError("--safe-area", "give four numbers of pixels 0 or more: L,T,R,B");
           },
           "pixels kept clear at the left, top, right and bottom edges, as a phone's notch would (L,T,R,B)");
    app.add_flag("--fps", o.showFps, "show the frame rate (F3 toggles)");
    app.add_flag("--fixed-frame-time", o.fixedFrameTime, "advance the game 1/60 s a frame, whatever the clock says");
    app.add_option("--screenshot", o.screenshotFile, "write a PNG of the picture after frame --screenshot-at");
    app.add_option("--screenshot-at", o.screenshotAt, "the frame for --screenshot (default: the last of --frames, else the first)")
        ->check(CLI::PositiveNumber);
}

} // namespace

// The order matters: the options come first because the context is created from them, and the
// context comes before the crash handler, which needs its log file. Both runners hold references
// to the context and the options, which live here until the run returns.
int main(int argc, char** argv) {
    CLI::App app{"Grimlight: a first-person zombie survival shooter.\n"
                 "Keys: WASD move, mouse look, left button fire, Space jump, Shift run, R reload, E take,\n"
                 "Esc frees the pointer, F11 full screen, F3 frame rate, Tab screenshot."};
    grim::AppOptions options;
    describeOptions(app, options);
    // This macro returns from main by itself, on a parse error and also after --help or --version,
    // so nothing below runs in those cases.
    CLI11_PARSE(app, argc, argv);
    // The option's check refuses zero and negative numbers, so a negative value here means that no
    // frame was given. With --frames 600 the picture is then taken after frame 600; without a
    // positive frame count, after frame 1.
    if (!options.screenshotFile.empty() && options.screenshotAt < 0) options.screenshotAt = options.frames > 0 ? options.frames : 1;

    // From here on SIGTERM and SIGINT stop the game at its next frame, with the progress saved.
    grim::ExitSignals::install();
    auto context = grim::GameContext::create(options);
    // No context means no game to run; status 1 reports the failed start.
    if (!context) return 1;
    grim::CrashHandler::install(context->logFile());
    // The runner's result becomes the exit status of the program, which is how tests and scripts
    // learn how the run ended.
    if (options.headless) return grim::HeadlessRunner(*context, options).run();
    return grim::DesktopGame(*context, options).run();
}
