#pragma once
// A running level: its objects, the frame loop that drives their components, routines, delayed calls,
// removals and template copies. Services come in through SceneServices; nothing here is global.
//
// One frame, in order (Scene::frame):
//   0. input       the virtual input layer takes in what was reported since the last frame
//   1. start()     for components enabled since the last frame
//   2. fixed steps as many as the scaled time owes: fixedUpdate(), then each system's physics step
//                  (which delivers contact steps); at most maxFixedStepsPerFrame
//   3. update()    every live component
//   4. systems     each system's frame step (navigation agents walk after the brains have steered)
//   5. routines    resumed once, then delayed calls that are due; then the screen requests are resolved
//                  (use prompt, time scale, pointer: see ScreenRequests)
//   6. overlay     onOverlay() of every live component
//   7. removals    objects and components whose removal time has come
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ScreenRequests.h"
#include "platform/Routine.h"
#include "platform/Time.h"

namespace grim {

class PreferenceStore;
class TemplateLibrary;
class Physics;
class Navigation;
class VirtualInput;
class Audio;
class AdService;
class Overlay;
class SceneDirector;
class AnimatorLibrary;
class DataAssetLibrary;
class Display;
class DataFiles;
class ContentTexts;
class LocalizationStore;
class Scene;

// An engine service that takes part in the frame (physics, navigation). Owned by its scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Once, when the scene begins, before any creation step (the level's objects are all in place).
    virtual void sceneStarting() {}
    virtual void fixedStep(float dt) {}
    virtual void frameStep(float dt) {}
    // A component whose type hears contact steps has just been enabled (the physics makes the pairs it
    // left out while nobody on that side would hear them).
    virtual void contactReaderEnabled(Component& reader) {}
};

// What the game's components may reach. The scene fills every service left out with a stand-in of its own
// (no physics, no navigation, an input layer nobody feeds, silent audio, preferences kept in memory, an
// animator library without a folder, a director that only records requests, a data asset library without
// a folder, a data folder that keeps nothing, no text resources, an empty language store), so components never test for
// null. Only `templates` may stay null: copying a template then logs and fails.
struct SceneServices {
    Logger* log = nullptr;
    PreferenceStore* prefs = nullptr;
    TemplateLibrary* templates = nullptr;
    Physics* physics = nullptr;
    Navigation* navigation = nullptr;
    VirtualInput* input = nullptr;
    Audio* audio = nullptr;
    Overlay* overlay = nullptr; // the overlay pass draws through it; the stand-in draws nothing
    SceneDirector* scenes = nullptr; // scene changes and quitting; the stand-in only records them
    AnimatorLibrary* animators = nullptr; // animator controllers; the stand-in knows none
    DataAssetLibrary* assets = nullptr;   // item definitions, item effects, recipes; the stand-in knows none
    DataFiles* files = nullptr;           // the player's data folder; the stand-in keeps nothing
    Display* display = nullptr;           // screen modes, quality, captures; the stand-in records requests
    ContentTexts* texts = nullptr;        // text resources and the device language; the stand-in has none
    LocalizationStore* localization = nullptr; // the run's interface language; the stand-in starts empty
    AdService* ads = nullptr; // advertising; the stand-in has no video ready, ever
};

class Scene {
public:
    explicit Scene(std::string name = "Scene", SceneServices services = {}, std::uint64_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const SceneServices& services() const { return services_; }
    SceneServices& services() { return services_; }
    Logger& log() const { return *services_.log; }
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    Random& random() { return random_; }
    // The use prompt, time-scale holds and pointer holds, resolved once per frame.
    ScreenRequests& screen() { return screen_; }
    const ScreenRequests& screen() const { return screen_; }

    template <class S, class... A> S& addSystem(A&&... args) {
        systems_.push_back(std::make_unique<S>(std::forward<A>(args)...));
        return static_cast<S&>(*systems_.back());
    }
    template <class S> S* system() const {
        for (const auto& s : systems_)
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        return nullptr;
    }

    // ---- objects -------------------------------------------------------------------------------------
    // A new object at the top level or under `parent`; its components are created as they are added.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Copies an object tree (from this scene, another, or a template library) under `parent` at a world
    // position and rotation. References inside the copied tree point into the copy.
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // A copy of the template `id` ("prefabs/z5"), or nullptr with a log line when there is no such template.
    GameObject* instantiateTemplate(std::string_view id, Vec3 position, Quat rotation, GameObject* parent = nullptr);

    // Removal at the end of this frame, or after `delay` seconds of game time. Asking again never moves
    // an already scheduled removal later.
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);

    // ---- look-ups -------------------------------------------------------------------------------------
    // Active objects only, in hierarchy order (stable from one load of a level to the next).
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* findByName(std::string_view name) const;
    // By path from the top level ("Player/Camera"), inactive objects included.
    GameObject* findPath(std::string_view path) const;
    template <class T> T* findComponent(bool includeInactive = false) const {
        for (const auto& r : roots_)
            if (T* c = r->getComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& r : roots_)
            for (T* c : r->getComponentsInChildren<T>(includeInactive)) out.push_back(c);
        return out;
    }
    // Every object in hierarchy order, inactive ones included.
    void forEachObject(const std::function<void(GameObject&)>& f) const;

    // ---- running ----------------------------------------------------------------------------------------
    // Brings every object of the scene to life: creation steps for all, then enable steps. After this,
    // objects and components added to the scene come to life at once.
    void begin();
    bool running() const { return running_; }
    // The scene is being torn down: its objects are removed for good and no game step runs for them.
    bool closing() const { return closing_; }
    // One frame of `dt` real seconds (see the phase list at the top of this file).
    void frame(float dt);
    std::size_t liveComponentCount() const { return live_.size(); }
    std::size_t routineCount() const;
    int maxFixedStepsPerFrame = 8;
    bool runOverlayPass = true;

    // Moves every top-level object of `staging` (a scene that was never begun) into this one.
    void adoptObjects(Scene& staging);

    // ---- used by GameObject and Component ---------------------------------------------------------------
    void onActiveChanged(GameObject& object, bool wasActive);
    void onComponentAdded(Component& component);
    void onComponentEnabledChanged(Component& component);
    void startRoutine(Component& owner, std::string name, Routine routine);
    void stopRoutines(const Component& owner, std::string_view name);
    void stopAllRoutines(const Component& owner);
    void invoke(Component& owner, std::string name, float delay, float repeat);
    void cancelInvoke(const Component& owner, std::string_view name);
    bool isInvoking(const Component& owner, std::string_view name) const;

private:
    friend class GameObject;

    struct RoutineEntry {
        Component* owner;
        AnchorPtr ownerAnchor;
        std::string name;
        Routine routine;
        double wakeTime = 0;
        bool realtime = false;
        long long lastFrame = -1;
        bool running = false;
        bool dead = false;
    };
    struct InvokeEntry {
        AnchorPtr owner;
        std::string name;
        double time;
        float repeat;
        bool dead = false;
    };
    // Removals waiting for their time, soonest first (a heap), so that a frame looks only at those due. An
    // entry made obsolete by an earlier time asked later is dropped when it comes up.
    struct RemovalQueue {
        struct Entry {
            double at;
            std::uint64_t order; // when the removal was first asked for: those due together go in this order
            AnchorPtr target;
        };
        std::vector<Entry> heap;
        std::uint64_t nextOrder = 1;
    };

    void bringToLife(GameObject& root);
    void collectAwake(GameObject& object, std::vector<Component*>& out);
    void refreshLive(GameObject& object);
    void setLive(Component& component, bool live);
    void queueStart(Component& c);
    void runPendingStarts();
    void fixedSteps(float scaledDt);
    void resumeRoutines();
    void runInvokes();
    void scheduleAfterSuspend(RoutineEntry& e);
    void endRoutine(RoutineEntry& e);
    template <class T> void schedule(T& target, float delay, RemovalQueue& queue);
    template <class T> std::vector<AnchorPtr> takeDue(RemovalQueue& queue);
    void processRemovals();
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void retire(GameObject& object); // removal steps; it stays in its list, marked, until detachRetired
    void detachRetired(const std::vector<AnchorPtr>& objects);
    void callDestroySteps(GameObject& object);
    void stopObjectRoutines(const GameObject& object);
    void forgetRoutine(const RoutineEntry& e);
    void rebind(GameObject& object);
    GameObject& cloneInactive(const GameObject& original, GameObject* parent);
    template <class F> void forEachLive(std::uint8_t step, F&& f);

    std::string name_;
    SceneServices services_;
    struct StandIns;                    // the services filled in when none were given
    std::unique_ptr<StandIns> standIns_;
    GameTime time_;
    Random random_;
    ScreenRequests screen_;
    double fixedAccumulator_ = 0;
    bool running_ = false;
    bool closing_ = false;
    bool inFrame_ = false;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::vector<Component*> live_;
    std::vector<std::uint8_t> liveIdle_; // beside live_: the steps each one leaves as they are
    std::vector<Component*> iteration_;
    std::vector<AnchorPtr> pendingStart_; // components, by anchor: one removed before its start reads as gone
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    // The live routines of each component, so that removing one never walks every routine of the scene.
    std::unordered_map<const Component*, std::vector<RoutineEntry*>> routinesOf_;
    std::vector<InvokeEntry> invokes_;
    RemovalQueue objectRemovals_;
    RemovalQueue componentRemovals_;
};

} // namespace grim
