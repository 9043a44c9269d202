#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

#include "platform/ContentTexts.h"
#include "platform/DataAssetLibrary.h"
#include "platform/ads/AdService.h"
#include "platform/DataFiles.h"
#include "platform/Display.h"
#include "platform/LocalizationStore.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneDirector.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/Templates.h"
#include "platform/audio/Audio.h"
#include "platform/input/VirtualInput.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Overlay.h"

namespace grim {
namespace {
// Scaled times are summed in double from float frame times; this much slack keeps a wait of 0.7 s from
// slipping a frame because 0.1 + 0.1 + ... lands a hair below 0.7.
constexpr double kTimeSlack = 1e-6;
} // namespace

struct Scene::StandIns {
    NullLogger log;
    PreferenceStore prefs;
    NullPhysics physics;
    NullNavigation navigation;
    VirtualInput input;
    Audio audio;
    NullOverlay overlay;
    RecordingSceneDirector scenes;
    AnimatorLibrary animators;
    DataAssetLibrary assets;
    DataFiles files;
    RecordingDisplay display;
    ContentTexts texts;
    LocalizationStore localization;
    NullAds ads;
};

Scene::Scene(std::string name, SceneServices services, std::uint64_t seed)
    : name_(std::move(name)), services_(services), standIns_(std::make_unique<StandIns>()), random_(seed) {
    auto fill = [](auto*& service, auto& standIn) {
        if (!service) service = &standIn;
    };
    fill(services_.log, standIns_->log);
    fill(services_.prefs, standIns_->prefs);
    fill(services_.physics, standIns_->physics);
    fill(services_.navigation, standIns_->navigation);
    fill(services_.input, standIns_->input);
    fill(services_.audio, standIns_->audio);
    fill(services_.overlay, standIns_->overlay);
    fill(services_.scenes, standIns_->scenes);
    fill(services_.animators, standIns_->animators);
    fill(services_.assets, standIns_->assets);
    fill(services_.files, standIns_->files);
    fill(services_.display, standIns_->display);
    fill(services_.texts, standIns_->texts);
    fill(services_.localization, standIns_->localization);
    fill(services_.ads, standIns_->ads);
}

Scene::~Scene() {
    // Objects first: their components may still talk to the systems while they are removed.
    closing_ = true;
    while (!roots_.empty()) destroyNow(*roots_.back());
    routines_.clear();
    systems_.clear();
}

// ---- objects ----------------------------------------------------------------------------------------------

GameObject& Scene::createObject(std::string objectName, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(objectName));
    GameObject& o = *object;
    o.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    return o;
}

void Scene::rebind(GameObject& object) {
    object.scene_ = this;
    for (auto& c : object.children_) rebind(*c);
}

void Scene::adoptObjects(Scene& staging) {
    std::vector<GameObject*> adopted;
    for (auto& root : staging.roots_) {
        rebind(*root);
        adopted.push_back(root.get());
        roots_.push_back(std::move(root));
    }
    staging.roots_.clear();
    if (running_)
        for (GameObject* o : adopted) bringToLife(*o);
}

GameObject& Scene::cloneInactive(const GameObject& original, GameObject* parent) {
    CloneMap map;
    std::vector<std::pair<Component*, const Component*>> pairs;
    // The copy's root stays inactive until every field is copied and every reference remapped.
    std::function<GameObject&(const GameObject&, GameObject*, bool)> copyTree =
        [&](const GameObject& src, GameObject* into, bool isRoot) -> GameObject& {
        GameObject& o = createObject(src.name, into);
        o.activeSelf_ = isRoot ? false : src.activeSelf_;
        o.tag = src.tag;
        o.layer = src.layer;
        o.transform_.localPosition = src.transform_.localPosition;
        o.transform_.localRotation = src.transform_.localRotation;
        o.transform_.localScale = src.transform_.localScale;
        map.anchors[src.anchor_.get()] = o.anchor_;
        for (const auto& c : src.components_) {
            if (c->destroyed_) continue;
            Component& copy = o.addComponent(c->type());
            map.anchors[c->anchor_.get()] = copy.anchor_;
            pairs.emplace_back(&copy, c.get());
        }
        for (const auto& child : src.children_) copyTree(*child, &o, false);
        return o;
    };
    GameObject& root = copyTree(original, parent, true);
    for (auto& [copy, src] : pairs)
        for (const FieldInfo* f : src->type().allFields()) f->copy(*copy, *src);
    for (auto& [copy, src] : pairs)
        for (const FieldInfo* f : src->type().allFields())
            if (f->remap) f->remap(*copy, map);
    return root;
}

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent) {
    GameObject& root = cloneInactive(original, parent);
    if (original.activeSelf_) root.setActive(true);
    return root;
}

GameObject& Scene::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    GameObject& root = cloneInactive(original, parent);
    // Placed before it comes to life, so that its creation steps see where it stands.
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    if (original.activeSelf_) root.setActive(true);
    return root;
}

GameObject* Scene::instantiateTemplate(std::string_view id, Vec3 position, Quat rotation, GameObject* parent) {
    if (!services_.templates) {
        log().warn("no template library to copy \"" + std::string(id) + "\" from");
        return nullptr;
    }
    const GameObject* prototype = services_.templates->get(id);
    if (!prototype) return nullptr;
    return &instantiate(*prototype, position, rotation, parent);
}

namespace {
// The removal heap's order: the soonest on top.
constexpr auto kSoonestFirst = [](const auto& a, const auto& b) {
    return a.at > b.at || (a.at == b.at && a.order > b.order);
};
} // namespace

template <class T>
void Scene::schedule(T& target, float delay, RemovalQueue& queue) {
    double at = time_.time + std::max(0.f, delay);
    if (target.destroyAt_ >= 0 && target.destroyAt_ <= at) return;
    if (target.destroyAt_ < 0) target.removalOrder_ = queue.nextOrder++;
    target.destroyAt_ = at;
    queue.heap.push_back({at, target.removalOrder_, target.anchor_});
    std::push_heap(queue.heap.begin(), queue.heap.end(), kSoonestFirst);
}

template <class T>
std::vector<AnchorPtr> Scene::takeDue(RemovalQueue& queue) {
    const double now = time_.time + kTimeSlack;
    std::vector<RemovalQueue::Entry> due;
    while (!queue.heap.empty() && queue.heap.front().at <= now) {
        std::pop_heap(queue.heap.begin(), queue.heap.end(), kSoonestFirst);
        RemovalQueue::Entry e = std::move(queue.heap.back());
        queue.heap.pop_back();
        // Gone already (with its object or parent), or asked again for an earlier time: that entry counts.
        if (auto* t = static_cast<T*>(e.target->target); t && t->destroyAt_ == e.at) due.push_back(std::move(e));
    }
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    std::vector<AnchorPtr> out;
    out.reserve(due.size());
    for (auto& e : due) out.push_back(std::move(e.target));
    return out;
}

void Scene::destroy(GameObject& object, float delay) {
    if (!object.removing_) schedule(object, delay, objectRemovals_);
}

void Scene::destroy(Component& component, float delay) {
    if (!component.destroyed_) schedule(component, delay, componentRemovals_);
}

// ---- look-ups ---------------------------------------------------------------------------------------------

void Scene::forEachObject(const std::function<void(GameObject&)>& f) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (o.removing_) return;
        f(o);
        for (const auto& c : o.children_) walk(*c);
    };
    for (const auto& r : roots_) walk(*r);
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    for (const auto& r : roots_) {
        r->visit(false, [&](const GameObject& o) {
            if (!found && o.tag == tag) found = const_cast<GameObject*>(&o);
            return !found;
        });
        if (found) break;
    }
    return found;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_)
        r->visit(false, [&](const GameObject& o) {
            if (o.tag == tag) out.push_back(const_cast<GameObject*>(&o));
            return true;
        });
    return out;
}

GameObject* Scene::findByName(std::string_view objectName) const {
    GameObject* found = nullptr;
    for (const auto& r : roots_) {
        r->visit(false, [&](const GameObject& o) {
            if (!found && o.name == objectName) found = const_cast<GameObject*>(&o);
            return !found;
        });
        if (found) break;
    }
    return found;
}

GameObject* Scene::findPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_)
        if (r->name == first && !r->removing_)
            return slash == std::string_view::npos ? r.get() : r->findChild(path.substr(slash + 1));
    return nullptr;
}

// ---- life of components -------------------------------------------------------------------------------

void Scene::begin() {
    if (running_) return;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneStarting();
    running_ = true;
    std::vector<Component*> toAwake;
    for (const auto& r : roots_) collectAwake(*r, toAwake);
    for (Component* c : toAwake)
        if (!c->destroyed_ && !c->awoken_ && c->owner_->activeInHierarchy()) {
            c->awoken_ = true;
            c->awake();
        }
    for (std::size_t i = 0; i < roots_.size(); ++i) refreshLive(*roots_[i]);
}

void Scene::collectAwake(GameObject& object, std::vector<Component*>& out) {
    if (!object.activeSelf_) return;
    for (auto& c : object.components_)
        if (!c->awoken_ && !c->destroyed_) out.push_back(c.get());
    for (auto& child : object.children_) collectAwake(*child, out);
}

void Scene::bringToLife(GameObject& root) {
    if (!running_ || !root.activeInHierarchy()) return;
    std::vector<Component*> toAwake;
    collectAwake(root, toAwake);
    AnchorPtr keep = root.anchor_;
    for (Component* c : toAwake)
        if (!c->destroyed_ && !c->awoken_ && c->owner_->activeInHierarchy()) {
            c->awoken_ = true;
            c->awake();
        }
    if (keep->target) refreshLive(root);
}

void Scene::refreshLive(GameObject& object) {
    bool active = object.activeInHierarchy();
    // By index: an enable step may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        bool want = running_ && active && c.enabled_ && c.awoken_ && !c.destroyed_;
        if (want != c.live_) setLive(c, want);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) refreshLive(*object.children_[i]);
}

void Scene::setLive(Component& c, bool live) {
    c.live_ = live;
    if (live) {
        c.liveIndex_ = live_.size();
        live_.push_back(&c);
        liveIdle_.push_back(c.idleSteps_);
        if (!c.firstEnabled_) {
            c.firstEnabled_ = true;
            c.onFirstEnable();
        }
        if (c.live_) c.onEnable();
        if (c.live_ && c.type().contactSteps)
            for (const auto& system : systems_)
                system->contactReaderEnabled(c);
        if (c.live_) queueStart(c);
    } else {
        std::size_t i = c.liveIndex_;
        Component* last = live_.back();
        live_[i] = last;
        liveIdle_[i] = liveIdle_.back();
        last->liveIndex_ = i;
        live_.pop_back();
        liveIdle_.pop_back();
        c.onDisable();
    }
}

void Scene::onActiveChanged(GameObject& object, bool wasActive) {
    if (!running_) return;
    bool now = object.activeInHierarchy();
    if (now == wasActive) return;
    if (now) {
        bringToLife(object);
    } else {
        refreshLive(object);
        stopObjectRoutines(object);
    }
}

void Scene::onComponentAdded(Component& c) {
    if (!running_ || !c.owner_->activeInHierarchy()) return;
    c.awoken_ = true;
    c.awake();
    if (!c.destroyed_ && c.enabled_ && c.owner_->activeInHierarchy() && !c.live_) setLive(c, true);
}

void Scene::onComponentEnabledChanged(Component& c) {
    if (!running_ || !c.awoken_ || c.destroyed_) return;
    bool want = c.enabled_ && c.owner_->activeInHierarchy();
    if (want != c.live_) setLive(c, want);
}

void Scene::queueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(c.anchor_);
}

void Scene::runPendingStarts() {
    if (pendingStart_.empty()) return;
    std::vector<AnchorPtr> batch;
    batch.swap(pendingStart_);
    for (const AnchorPtr& a : batch) {
        auto* c = static_cast<Component*>(a->target);
        if (!c) continue; // removed before it could start
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->live_) continue; // re-queued when it is enabled again
        c->started_ = true;
        c->start();
    }
}

template <class F>
void Scene::forEachLive(std::uint8_t step, F&& f) {
    // A step may enable, disable or add components: walk a copy, and skip whoever stopped running. Components
    // whose type leaves the step as it is are left out without being touched (most of a zombie's parts).
    iteration_.clear();
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (!(liveIdle_[i] & step)) iteration_.push_back(live_[i]);
    for (Component* c : iteration_) {
        if (!c->live_ || !c->started_) continue;
        f(*c);
        if ((c->idleSteps_ & step) && c->live_) liveIdle_[c->liveIndex_] |= step;
    }
}

// ---- the frame ------------------------------------------------------------------------------------------

void Scene::frame(float dt) {
    if (!running_) begin();
    inFrame_ = true;
    float clamped = std::min(std::max(dt, 0.f), time_.maximumDeltaTime);
    float scaled = clamped * std::max(time_.timeScale, 0.f);
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.time += scaled;

    services_.input->beginFrame(dt);
    // The advertising service's notices reach the components between frames, on real (unscaled) time.
    services_.ads->advance(clamped);
    services_.ads->deliver();
    runPendingStarts();
    fixedSteps(scaled);

    time_.deltaTime = scaled;
    runPendingStarts();
    forEachLive(Component::kIdleUpdate, [](Component& c) { c.update(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->frameStep(scaled);
    resumeRoutines();
    runInvokes();
    screen_.resolve(time_);
    if (runOverlayPass) forEachLive(Component::kIdleOverlay, [](Component& c) { c.onOverlay(); });
    processRemovals();
    ++time_.frameCount;
    inFrame_ = false;
}

void Scene::fixedSteps(float scaledDt) {
    float step = time_.fixedDeltaTime;
    if (step <= 0) return;
    fixedAccumulator_ += scaledDt;
    int steps = 0;
    while (fixedAccumulator_ + kTimeSlack >= step) {
        if (steps == maxFixedStepsPerFrame) {
            fixedAccumulator_ = 0; // a long stall: drop the owed steps rather than spiral
            break;
        }
        time_.deltaTime = step;
        time_.inFixedStep = true;
        runPendingStarts();
        forEachLive(Component::kIdleFixedUpdate, [](Component& c) { c.fixedUpdate(); });
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(step);
        time_.inFixedStep = false;
        fixedAccumulator_ -= step;
        ++steps;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

// ---- routines -------------------------------------------------------------------------------------------

void Scene::startRoutine(Component& owner, std::string routineName, Routine routine) {
    if (!routine.valid()) return;
    if (!running_ || owner.destroyed_ || !owner.owner_->activeInHierarchy()) {
        owner.logOnce(LogLevel::Warning, "routine \"" + routineName + "\" of " + owner.type().name + " on " +
                                             owner.owner_->path() + " not started: the object is inactive");
        return;
    }
    routines_.push_back(std::make_unique<RoutineEntry>());
    RoutineEntry& e = *routines_.back();
    routinesOf_[&owner].push_back(&e);
    e.owner = &owner;
    e.ownerAnchor = owner.anchor_;
    e.name = std::move(routineName);
    e.routine = std::move(routine);
    // Started inside a frame: first resumed in the next one. Started between frames: in the next one too.
    e.lastFrame = inFrame_ ? time_.frameCount : time_.frameCount - 1;
    e.running = true;
    try {
        e.routine.resume();
    } catch (...) {
        e.running = false;
        e.dead = true;
        throw;
    }
    e.running = false;
    if (e.dead || e.routine.done()) endRoutine(e);
    else scheduleAfterSuspend(e);
}

void Scene::scheduleAfterSuspend(RoutineEntry& e) {
    const auto& p = e.routine.promise();
    if (inFrame_) e.lastFrame = time_.frameCount;
    switch (p.waitKind) {
    case Routine::WaitKind::Seconds:
        e.realtime = false;
        e.wakeTime = time_.time + p.waitSeconds;
        break;
    case Routine::WaitKind::RealSeconds:
        e.realtime = true;
        e.wakeTime = time_.unscaledTime + p.waitSeconds;
        break;
    default:
        e.realtime = false;
        e.wakeTime = 0;
        break;
    }
}

void Scene::endRoutine(RoutineEntry& e) {
    e.dead = true;
    if (!e.running) e.routine = Routine(); // a routine that is running right now is freed after it yields
}

void Scene::resumeRoutines() {
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.dead || e.lastFrame == time_.frameCount) continue;
        double now = e.realtime ? time_.unscaledTime : time_.time;
        if (now + kTimeSlack < e.wakeTime) continue;
        e.running = true;
        try {
            e.routine.resume();
        } catch (...) {
            e.running = false;
            endRoutine(e);
            throw;
        }
        e.running = false;
        if (e.dead || e.routine.done()) endRoutine(e);
        else scheduleAfterSuspend(e);
    }
    std::erase_if(routines_, [&](const std::unique_ptr<RoutineEntry>& e) {
        if (e->dead) forgetRoutine(*e);
        return e->dead;
    });
}

void Scene::forgetRoutine(const RoutineEntry& e) {
    // By address only: the owner may be gone, and its list then too (or be a newer component's).
    auto it = routinesOf_.find(e.owner);
    if (it == routinesOf_.end()) return;
    std::erase(it->second, &e);
    if (it->second.empty()) routinesOf_.erase(it);
}

void Scene::stopRoutines(const Component& owner, std::string_view routineName) {
    if (routineName.empty()) return;
    auto it = routinesOf_.find(&owner);
    if (it == routinesOf_.end()) return;
    for (RoutineEntry* e : it->second)
        if (!e->dead && e->name == routineName) endRoutine(*e);
}

void Scene::stopAllRoutines(const Component& owner) {
    auto it = routinesOf_.find(&owner);
    if (it == routinesOf_.end()) return;
    std::vector<RoutineEntry*> entries = std::move(it->second);
    routinesOf_.erase(it); // the entries leave routines_ after the next resume
    for (RoutineEntry* e : entries)
        if (!e->dead) endRoutine(*e);
}

void Scene::stopObjectRoutines(const GameObject& object) {
    if (routinesOf_.empty()) return;
    for (const auto& c : object.components_) stopAllRoutines(*c);
    for (const auto& child : object.children_) stopObjectRoutines(*child);
}

std::size_t Scene::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->dead; }));
}

// ---- delayed calls --------------------------------------------------------------------------------------

void Scene::invoke(Component& owner, std::string method, float delay, float repeat) {
    if (!owner.type().message(method)) {
        owner.logOnce(LogLevel::Warning,
                      "cannot call \"" + method + "\" later on " + owner.type().name + ": it has no such message");
        return;
    }
    invokes_.push_back({owner.anchor_, std::move(method), time_.time + std::max(0.f, delay), repeat});
}

void Scene::runInvokes() {
    std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (invokes_[i].dead) continue;
        auto* c = static_cast<Component*>(invokes_[i].owner->target);
        if (!c || c->destroyed_) {
            invokes_[i].dead = true;
            continue;
        }
        if (time_.time + kTimeSlack < invokes_[i].time || !c->owner_->activeInHierarchy()) continue;
        if (invokes_[i].repeat > 0) invokes_[i].time += invokes_[i].repeat;
        else invokes_[i].dead = true;
        std::string method = invokes_[i].name; // the call may add entries and move the vector
        if (const ComponentCall* call = c->type().message(method)) (*call)(*c);
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

void Scene::cancelInvoke(const Component& owner, std::string_view method) {
    for (auto& e : invokes_)
        if (e.owner.get() == owner.anchor_.get() && (method.empty() || e.name == method)) e.dead = true;
}

bool Scene::isInvoking(const Component& owner, std::string_view method) const {
    for (const auto& e : invokes_)
        if (!e.dead && e.owner.get() == owner.anchor_.get() && (method.empty() || e.name == method)) return true;
    return false;
}

// ---- removal --------------------------------------------------------------------------------------------

void Scene::processRemovals() {
    if (!componentRemovals_.heap.empty())
        for (const AnchorPtr& a : takeDue<Component>(componentRemovals_))
            if (auto* c = static_cast<Component*>(a->target)) destroyNow(*c);
    if (objectRemovals_.heap.empty()) return;
    // All removal steps first, then every list that loses objects is compacted once: taking each object out
    // of its parent's list on its own would walk that list for each.
    std::vector<AnchorPtr> due = takeDue<GameObject>(objectRemovals_);
    for (const AnchorPtr& a : due)
        if (auto* o = static_cast<GameObject*>(a->target)) retire(*o);
    detachRetired(due);
}

void Scene::callDestroySteps(GameObject& object) {
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        stopAllRoutines(*c);
        if (c->awoken_) c->onDestroy();
        c->destroyed_ = true;
        c->anchor_->target = nullptr;
    }
    for (auto& child : object.children_) callDestroySteps(*child);
}

void Scene::retire(GameObject& object) {
    if (object.removing_) return;
    AnchorPtr keep = object.anchor_;
    // Disable steps for the whole tree first, then removal steps, as when a level closes.
    if (object.activeSelf_ && object.activeInHierarchy()) {
        object.activeSelf_ = false;
        refreshLive(object);
    }
    if (!keep->target) return;
    callDestroySteps(object);
    object.removing_ = true;
}

void Scene::detachRetired(const std::vector<AnchorPtr>& objects) {
    // The lists holding them, unless a parent further up goes too (and takes them along).
    std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
    for (const AnchorPtr& a : objects) {
        auto* o = static_cast<GameObject*>(a->target);
        if (!o || !o->removing_) continue;
        bool carried = false;
        for (const GameObject* p = o->parent_; p && !carried; p = p->parent_) carried = p->removing_;
        if (!carried) lists.push_back(o->parent_ ? &o->parent_->children_ : &roots_);
    }
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    std::vector<std::unique_ptr<GameObject>> dying;
    for (auto* list : lists) {
        auto kept = list->begin();
        for (auto& slot : *list) {
            if (slot->removing_) {
                dying.push_back(std::move(slot));
                continue;
            }
            if (&slot != &*kept) *kept = std::move(slot);
            ++kept;
        }
        list->erase(kept, list->end());
    }
    // `dying` frees the trees here, once every list is whole again.
}

void Scene::destroyNow(GameObject& object) {
    AnchorPtr keep = object.anchor_;
    retire(object);
    if (!keep->target) return;
    // One at a time (a closing scene takes its last object first): looked for from the end.
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    for (auto it = siblings.end(); it != siblings.begin();) {
        if ((--it)->get() != &object) continue;
        std::unique_ptr<GameObject> dying = std::move(*it);
        siblings.erase(it);
        return; // `dying` frees the tree here
    }
}

void Scene::destroyNow(Component& c) {
    if (c.destroyed_) return;
    if (c.live_) setLive(c, false);
    stopAllRoutines(c);
    if (c.awoken_) c.onDestroy();
    c.destroyed_ = true;
    c.anchor_->target = nullptr;
    auto& list = c.owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            std::unique_ptr<Component> dying = std::move(*it);
            list.erase(it);
            break;
        }
}

} // namespace grim
