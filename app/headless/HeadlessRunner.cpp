/*
 * Runs a scene for a limited number of fixed-length frames on an assumed 1280x720 screen, then
 * prints figures, saves progress and returns an exit status. Each frame goes in one order:
 * scripted input, the bot, the scene, the zombie tally, then a scene change if one is ready. A
 * change replaces the world, so references into the old one have to be found again. The run stops
 * early when the game asks to quit, an exit signal arrives or the bot's level ends.
 */
#include "app/headless/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "app/ExitSignals.h"
#include "app/SceneChanger.h"
#include "app/bot/BotPlayer.h"
#include "app/headless/InputScript.h"
#include "app/headless/LevelReadout.h"
#include "app/headless/PlayerReadout.h"
#include "app/headless/StateDump.h"
#include "app/headless/ZombieTally.h"
#include "core/PrefKeys.h"
#include "platform/ui/UiEvents.h"
#include "player/Character.h"
#include "weapons/GunScript.h"
#include "world/Interfase.h"

namespace grim {
namespace {
constexpr Vec2 kScreen{1280, 720};
} // namespace

std::string HeadlessRunner::lookSensitivityLine() {
    // The game context stores 1 when a run finds none (with none the view would not turn at all).
    if (context_.lookSensitivityDefaulted()) return "1 (none was stored: 1 was stored in the data folder's preferences)";
    const float stored = context_.prefs().GetFloat(prefkeys::kMouseSmoothing);
    char line[96];
    // A stored 0.5 reads "0.5 (stored)"; at 0 or below the note about the view is added.
    std::snprintf(line, sizeof line, "%g (stored)%s", stored, stored > 0 ? "" : ": the view does not turn");
    return line;
}

// The first trouble in this order decides the status: the run's own failure, then a failed save,
// then a signal. A run stopped by a signal therefore returns the signal's status only if its
// progress was saved.
int HeadlessRunner::exitStatus(int status, bool saved) {
    if (status != 0) return status;
    if (!saved) return kNotSaved;
    return ExitSignals::received() ? ExitSignals::exitStatus() : 0;
}

// For runs that end before the first frame: progress is saved even then, but the given failure
// still outranks a failed save.
int HeadlessRunner::finish(int status) {
    return exitStatus(status, context_.saver().save(realSeconds()));
}

int HeadlessRunner::run() {
    std::optional<InputScript> script;
    if (!options_.inputFile.empty()) {
        std::string error;
        script = InputScript::load(options_.inputFile, context_.input().bindings(), error);
        // Checked before the level is loaded, so a bad script ends the run without that work.
        if (!script) {
            context_.log().error("input script refused: " + error);
            return finish(kRefusedScript);
        }
    }
    std::optional<BotPlayer> bot;
    if (options_.bot) bot.emplace();

    auto name = context_.sceneNamed(options_.scene);
    if (!name) return finish(kFailed);
    std::unique_ptr<LevelWorld> world = context_.loadLevel(*name, kScreen, nullptr);
    if (!world) return finish(kFailed);
    SceneChanger changes(context_, nullptr, true);
    // Any negative count means the default of 600, while 0 is taken as given and runs no frame.
    const int frames = options_.frames >= 0 ? options_.frames : 600;
    ZombieTally zombies;

    world->begin();
    // The level panel, found once per level: the bot's run ends with it.
    ComponentRef<Interfase> levelPanel = world->scene().findComponent<Interfase>(true);
    // From the first frame: the level's start (cutting the navigation mesh) is not a frame.
    const auto started = std::chrono::steady_clock::now();
    int done = 0;
    // The conditions are checked between frames, so a signal lets the current frame finish and the
    // figures and the save below still happen.
    for (; done < frames && !context_.switcher().quitRequested() && !ExitSignals::received(); ++done) {
        // `done` is the number of the frame about to run, counted from 0 across scene changes, so
        // a script's timing does not restart with a new scene. Script and bot both act before the
        // scene's frame, which can then respond to them at once.
        if (script) script->apply(done, context_.input(), &world->ui());
        if (bot) bot->drive(world->scene(), context_.input());
        world->scene().frame(AppOptions::kFixedFrameTime);
        zombies.afterFrame(world->scene());
        // A requested scene loads while this one keeps running; each worker step is waited for, so a run
        // takes the same frames to load whatever the machine.
        if (auto next = changes.afterFrame(world->scene(), kScreen)) {
            // The tally's last look at the old scene, before the switch replaces it.
            zombies.look(world->scene());
            changes.switchTo(world, std::move(next));
            // The panel found earlier belonged to the old scene.
            levelPanel = world->scene().findComponent<Interfase>(true);
        }
        // The bot's run ends with its level, finished or failed: behind the end panel the game stands still.
        if (const LevelReadout level = LevelReadout::of(levelPanel.get()); bot && (level.finished || level.failed)) {
            // Leaving by break skips the loop's own increment, so the frame just played is counted
            // here: ending in the first pass gives 1, not 0.
            ++done;
            break;
        }
    }
    // Taken before the final counting and printing, so these do not add to the time per frame.
    // Scene changes inside the loop do count.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    zombies.look(world->scene());

    const Scene& scene = world->scene();
    std::size_t objects = 0;
    scene.forEachObject([&](GameObject&) { ++objects; });
    const PlayerReadout player = PlayerReadout::of(scene);
    std::printf("scene            %s\n", scene.name().c_str());
    // After a scene change the two figures cover different spans: the frames are those of the
    // whole run, the time is the last scene's.
    std::printf("frames           %d (%.2f s of game time in this scene)\n", done, scene.time().time);
    std::printf("time per frame   %.4f ms\n", done > 0 ? seconds * 1000.0 / done : 0.0);
    std::printf("objects          %zu\n", objects);
    std::printf("live components  %zu\n", scene.liveComponentCount());
    std::printf("zombies killed   %d\n", zombies.killed());
    std::printf("zombies left     %d\n", ZombieTally::alive(scene));
    if (player.character) std::printf("player HP        %d\n", player.character->HP);
    else std::printf("player HP        none (no player in this scene)\n");
    if (player.firearm) std::printf("ammunition       %d/%d\n", player.firearm->bulletsIHave, player.firearm->bulletsInTheGun);
    else std::printf("ammunition       none (no firearm drawn)\n");
    std::printf("player died      %s\n", player.died() ? "yes" : "no");
    if (const LevelReadout level = LevelReadout::of(scene); level.hasGoal()) {
        std::printf("coins            %d/%d\n", level.coins, level.target);
        if (level.finished) std::printf("level finished   yes, %d star%s\n", level.stars, level.stars == 1 ? "" : "s");
        else std::printf("level finished   no\n");
    }
    if (bot) {
        std::printf("sensitivity      %s\n", lookSensitivityLine().c_str());
        std::printf("bot fired        %lld frames\n", bot->framesFiring());
        std::string byKind;
        // Kinds that were never used are left out. Two kinds used 2 and 1 times build " (" with
        // the first name and 2, then a comma, the second name and 1; the closing bracket is added
        // when printing, and only if the list is not empty.
        for (std::size_t k = 0; k < BotGoals::kKinds; ++k)
            if (const long long n = bot->usesOf(static_cast<BotGoals::Kind>(k)))
                byKind += (byKind.empty() ? " (" : ", ") + std::string(BotGoals::nameOf(static_cast<BotGoals::Kind>(k))) + " " +
                          std::to_string(n);
        std::printf("bot used         %lld times%s%s\n", bot->uses(), byKind.c_str(), byKind.empty() ? "" : ")");
        std::printf("bot panel taps   %lld\n", bot->panelTaps());
        std::printf("bot longest stay  %.1f s in one spot\n", bot->longestStay());
    }
    if (script) std::printf("input script     %zu of %zu entries replayed\n", script->replayed(), script->entryCount());
    if (changes.failures() > 0) std::printf("scene change     failed: %s\n", changes.lastFailure().c_str());
    if (ExitSignals::received()) std::printf("stopped by       signal %d\n", ExitSignals::received());
    context_.files().requestSave();
    // Saved before the status is worked out, since a failed save changes it.
    const bool saved = context_.saver().save(realSeconds());
    std::printf("progress saved   %s\n", saved ? "yes" : ("no: " + context_.saver().lastFailure()).c_str());
    // Pushes the figures out before an error about the state file can be logged.
    std::fflush(stdout);

    // A failed scene change does not stop the loop, but it makes the whole run count as failed.
    int status = changes.failures() > 0 ? kFailed : 0;
    if (!options_.stateOutFile.empty()) {
        std::string error;
        // Progress is already saved by now, so a state file that cannot be written changes only
        // the exit status.
        if (!StateDump::write(options_.stateOutFile, StateDump::of(scene, done, zombies.killed()), error)) {
            context_.log().error("the end state could not be written: " + error);
            status = kFailed;
        }
    }
    return exitStatus(status, saved);
}

} // namespace grim
