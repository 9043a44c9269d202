#pragma once
// Plays the game the way a player at the keyboard and mouse would, for headless soak runs and tests
// (grimlight --headless --bot). Before every frame it looks at the scene and reports input to the
// input layer, nothing else: mouse motion to turn, W/A/S/D to walk, the left button to fire, R to reload,
// H to heal, and pointer taps on the panels it works (BotPanels).
//
// Each frame: an open panel is worked first (a note read is closed, a keypad gets its terminal's code); a
// zombie in clear view, or close by, is fought; otherwise the bot goes about the level's goals (BotGoals:
// coins, keys, notes, chests and, when low, ammunition; doors and terminals it can open; then the finish
// or the terminal that ends the level), and with none left in reach it hunts the nearest living zombie.
// To use a goal it walks up to it, turns the centre of its view onto it and taps the use key (E) once the
// view's ray is on the goal itself. Hurt below kHealBelow with something healing in its bag, it taps the
// quick-heal key. Staying kPatienceSeconds in one spot with the level still to play (BotStayWatch), it
// gives the goal up for a while and goes for another.
//
// Fighting: the target is the nearest living zombie, zombies in clear view first. The bot turns the view
// onto the middle of its body (mouse motion from the angle left to turn, damped by how fast the view is
// already turning, since the view eases after the mouse), walks while the zombie is farther than
// kStandOff or out of sight (straight when the floor between is open, else along a route over the
// navigation mesh, BotRoute), holds fire while the view is on the zombie within a few degrees, in range,
// with a clear line from the camera, and taps reload once the magazine is empty. Stuck against something
// the mesh does not know (a crate), it steps sideways for a moment.
//
// It turns by the stored look sensitivity ("MouseSmoothing"), which the look controller reads too (the game
// context stores 1 when a run finds none; with none the view would not turn).
// Deterministic: it reads only the scene, never a clock or a random source.
#include <array>
#include <optional>
#include <vector>

#include "app/bot/BotGoals.h"
#include "app/bot/BotPanels.h"
#include "app/bot/BotRoute.h"
#include "app/bot/BotStayWatch.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace grim {

class GameObject;
class GunScript;
class Physics;
class Scene;
class Transform;
class VirtualInput;

class BotPlayer {
public:
    static constexpr float kStandOff = 6;          // walks up to a zombie in view until this close
    static constexpr float kFireRange = 40;        // fires at zombies in view this close
    static constexpr float kAimToleranceMax = 4;   // degrees off the aim point that still fire, close up
    static constexpr float kAimToleranceMin = 1;   // ... and far away (the zombie's body half-width decides)
    static constexpr float kTurnGain = 0.35f;      // share of the angle left that one frame's mouse motion turns
    static constexpr float kTurnDamping = 2;       // frames of the view's own turning rate taken off that angle
    static constexpr float kMaxTurnPerFrame = 30;  // degrees
    static constexpr int kStuckCheckFrames = 30;   // walking this long ...
    static constexpr float kStuckDistance = 0.3f;  // ... and moving less than this is being stuck
    static constexpr int kSidestepFrames = 40;
    static constexpr int kReloadRetryFrames = 30;  // a reload tap is repeated at most this often
    static constexpr float kHiddenPenalty = 10;    // metres a zombie out of view counts farther away
    static constexpr float kKeepTargetBonus = 2;   // metres the current target counts nearer (no flicking)
    static constexpr float kThreatRange = 7;       // a zombie this close is fought even out of view
    static constexpr int kUseRetryFrames = 12;     // a use tap is repeated at most this often
    static constexpr float kLookWhileWalking = 3;  // metres from a goal from which the bot looks at it
    static constexpr double kPatienceSeconds = 8;  // game seconds in one spot before a goal is given up
    static constexpr int kHealBelow = 50;          // hit points under which the quick-heal key is tapped
    static constexpr int kHealRetryFrames = 120;
    static constexpr int kFoesLookFrames = 15;     // the scene is searched for zombies this often
    static constexpr int kWayCheckFrames = 10;     // a zombie's way to the player is searched this often

    // Reports this frame's input for the player of `scene`; lets go of everything when there is no
    // living player (or nothing to shoot at).
    void drive(Scene& scene, VirtualInput& input);

    // Frames in which the bot held the trigger.
    long long framesFiring() const { return framesFiring_; }
    // Times the bot tapped the use key on a goal.
    long long uses() const { return uses_; }
    // ... on goals of one kind.
    long long usesOf(BotGoals::Kind kind) const { return usesByKind_[static_cast<std::size_t>(kind)]; }
    // Keypad taps (digits, cancel, accept) and notes closed.
    long long panelTaps() const { return panels_.taps(); }
    // The longest the player stayed in one spot (game seconds) while its level was still being played.
    double longestStay() const { return stay_.longest(); }

private:
    struct Controls {
        bool forward = false, back = false, left = false, right = false, fire = false, reload = false, use = false,
             heal = false;
        Vec2 look; // degrees: yaw to the right, pitch downwards
    };
    struct View {
        float yaw = 0, pitch = 0; // degrees: yaw as the player turns (0 along +z, 90 along +x), pitch down
    };

    void resetFor(const Scene& scene);
    // Whether a zombie close by but out of view has a short way to the player (not behind a closed door).
    bool canComeClose(const Scene& scene, const Component& zombie, Vec3 feet, Vec3 aim);
    Component* chooseTarget(const Scene& scene, Vec3 eye, const Physics& physics, LayerMask mask);
    void lookAt(Vec3 eye, Vec3 point, const View& now, Controls& c);
    // Sets the walking keys; the point walked to.
    Vec3 walkTowards(const GameObject& player, Vec3 feet, Vec3 goal, const Scene& scene, Controls& c);
    void sidestepWhenStuck(Vec3 feet, Controls& c);
    // Walks to the goal and uses it; false when there is no goal to go for.
    bool goAbout(Scene& scene, const GameObject& player, const Transform& eyes, const View& now, Vec3 feet,
                 const BotGoals::Needs& needs, Controls& c);
    void fight(Component& target, const GameObject& player, Vec3 eye, const Transform& eyes, const View& now, Vec3 feet,
               const Scene& scene, const Physics& physics, LayerMask mask, Controls& c);
    void report(const Controls& c, VirtualInput& input, float sensitivity);

    static View viewOf(Vec3 forward);
    static Vec3 feetOf(const GameObject& player);
    static Vec3 aimPointOf(const Component& zombie);
    // The living zombie the first thing along the line from `eye` to `point` belongs to, if any.
    static Component* zombieOnLine(const Physics& physics, Vec3 eye, Vec3 point, LayerMask mask);

    const Scene* scene_ = nullptr;
    BotRoute route_;
    BotGoals goals_;
    BotPanels panels_;
    BotStayWatch stay_;
    long long lastHealTap_ = -kHealRetryFrames;
    ComponentRef<Component> target_;
    std::vector<ComponentRef<Component>> foes_; // the living zombies when last looked for
    long long foesFoundAt_ = 0;
    struct WayCheck {
        ComponentRef<Component> zombie;
        long long frame = 0;
        bool close = false;
    } wayCheck_;
    std::optional<View> lastView_;
    long long frame_ = 0;
    struct StuckCheck {
        long long since = 0; // the frame the walk was last seen to get somewhere (or began)
        Vec3 from;           // where the player was then
    };
    std::optional<StuckCheck> stuckCheck_;
    int sidestepLeft_ = 0;
    bool sidestepRight_ = false;
    long long lastReloadTap_ = -kReloadRetryFrames;
    long long framesFiring_ = 0;
    long long lastUseTap_ = -kUseRetryFrames;
    long long uses_ = 0;
    std::array<long long, BotGoals::kKinds> usesByKind_{};
};

} // namespace grim
