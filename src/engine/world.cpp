/*
 * Runs the game in fixed steps and owns its objects: their copying from prototypes, their hooks,
 * scene changes and calls by operation name. Step sets the order: scene load, Start, physics and
 * contacts, button presses, Update, scheduled work, animation, LateUpdate, then the freeing of
 * destroyed objects. Destroy and LoadScene only record a request that Step carries out at its own
 * point. A freed object leaves null holes in the lists, so loops over them must test for null
 * until CompactLists closes the gaps.
 */
#include "engine/world.h"

#include <algorithm>
#include <chrono>

#include "engine/ad_placements.h"
#include "engine/ads.h"
#include "engine/animation.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/class_info.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/ui.h"

namespace engine {

World::World()
    : scheduler_(*this),
      physics_(std::make_unique<Physics>(*this)),
      animation_(std::make_unique<Animation>(*this)),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<Audio>(*this)),
      assets_(std::make_unique<Assets>()),
      bannerAds_(std::make_unique<LocalBannerAdService>(*this)),
      placementAds_(std::make_unique<LocalPlacementAdService>(*this)) {
    RegisterEngineClasses();
}

World::~World() {
    // Objects go first (their components unregister from the services),
    // children before parents so that no parent pointer dangles.
    for (auto it = live_.rbegin(); it != live_.rend(); ++it) it->reset();
    // The loop above is needed because clear() alone promises no order of destruction.
    live_.clear();
    for (auto it = prototypes_.rbegin(); it != prototypes_.rend(); ++it) it->reset();
    prototypes_.clear();
}

void World::SetBannerAdService(std::unique_ptr<BannerAdService> service) { bannerAds_ = std::move(service); }
void World::SetPlacementAdService(std::unique_ptr<PlacementAdService> service) {
    placementAds_ = std::move(service);
}

// The result is the position in layers_, so the order of that list gives layers their numbers; an
// unknown name gives -1.
int World::LayerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    return -1;
}

// --- The step ---

namespace {
// Marks the end of a phase of the step when profiling.
struct PhaseClock {
    bool on;
    // `on` must stay declared before `last`: members are initialized in declaration order, and
    // this one reads it. When profiling is off the clock is not read.
    std::chrono::steady_clock::time_point last = on ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    double total = 0;
    void Mark(double& phase) {
        if (!on) return;
        auto now = std::chrono::steady_clock::now();
        // Each mark stores the time since the one before and starts the next interval, so no time
        // between marks is left out of the total.
        phase = std::chrono::duration<double>(now - last).count();
        total += phase;
        last = now;
    }
};
}  // namespace

void World::Step() {
    PhaseClock clock{profiling};
    ++frame_;
    // Time is the sum of the scales times kStep, so repeated adding of kStep builds up no rounding
    // error. Ten steps at scale 0.5 add 5 to the sum, which is 5 * kStep of game time.
    scaledSteps_ += timeScale_;
    time_ = scaledSteps_ * kStep;
    input_->BeginStep(frame_, unscaledTime());

    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        // Cleared before the load, so that a hook or listener that calls LoadScene during it
        // queues a load for the next step and does not lose its request.
        pendingScene_ = -1;
        DoLoadScene(index);
    }
    clock.Mark(profile_.load);

    // Objects of a scene loaded just above get their Start in this same step, before physics and
    // Update.
    StartPending();
    clock.Mark(profile_.start);

    physics_->Step(deltaTime());  // at time scale 0 it only settles moves made by code
    clock.Mark(profile_.physics);
    // Contacts and button presses are handled before Update, which so sees their effects in the
    // same step.
    physics_->DispatchContacts();
    ProcessButtonPresses(*this);
    clock.Mark(profile_.contacts);

    size_t count = behaviours_.size();  // objects made during Update wait for their Start
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each round, since an Update may append to behaviours_ and move its
        // storage.
        Behaviour* b = behaviours_[i];
        if (!b || !b->hasUpdate_ || !b->started_ || !b->enabled_ || !b->gameObject().activeInHierarchy()) continue;
        Guard(*b, "Update", [b] { b->Update(); });
    }
    clock.Mark(profile_.update);

    scheduler_.Run();
    clock.Mark(profile_.scheduled);

    // Advances by scaled time: half a kStep at scale 0.5, and not at all while the game is paused
    // at 0.
    if (timeScale_ > 0.0f) animation_->Advance(kStep * timeScale_);
    clock.Mark(profile_.animation);

    // Counted anew, so behaviours made since Update are in range; started_ still keeps them out
    // until their Start has run.
    count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->hasLateUpdate_ || !b->started_ || !b->enabled_ || !b->gameObject().activeInHierarchy())
            continue;
        Guard(*b, "LateUpdate", [b] { b->LateUpdate(); });
    }
    clock.Mark(profile_.lateUpdate);

    // Comes after the last hook loop, so an object destroyed in a phase above stays allocated
    // until the step's hooks are done.
    FlushDestroyed();
    input_->EndStep();
    preferences_.SaveIfChanged();
    clock.Mark(profile_.destroy);
    if (profiling) profile_.total = clock.total;
}

void World::StartPending() {
    // Only those waiting now: a behaviour made by a Start waits for the next step.
    std::vector<Behaviour*> batch;
    // The swap leaves unstarted_ empty to collect those that must wait. DestroyNow clears pointers
    // in unstarted_ but cannot reach this batch, so a Start has to end objects through Destroy,
    // which waits for the flush.
    batch.swap(unstarted_);
    for (Behaviour* b : batch) {
        if (!b) continue;  // destroyed since it was made
        if (!slots::Resolve(b->gameObject().id()) || b->gameObject().destroyRequested()) {
            // Destroyed before it ever ran; it is freed at the flush.
            if (slots::Resolve(b->gameObject().id())) unstarted_.push_back(b);
            continue;
        }
        if (!b->enabled_ || !b->gameObject().activeInHierarchy()) {
            unstarted_.push_back(b);  // starts when it first runs
            continue;
        }
        // Set before the call, so a Start that faults is not tried again.
        b->started_ = true;
        Guard(*b, "Start", [b] { b->Start(); });
    }
}

// --- Objects ---

GameObject& World::CreateObject(std::string name, bool active) {
    live_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *live_.back();
    // Lets DestroyNow reach the entry without a search; CompactLists must update it whenever
    // entries move.
    o.liveIndex_ = live_.size() - 1;
    o.live_ = true;
    o.activeSelf_ = active;
    ++liveCount_;
    o.PropagateActive(true);
    return o;
}

// Prototypes are kept in a list of their own, so the finders, LiveObjects and the step's loops do
// not meet them. A parent has to exist before its child is made, which is why the destructor's
// backward pass frees children first.
GameObject& World::CreatePrototype(std::string name, GameObject* parent) {
    prototypes_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *prototypes_.back();
    o.prototype_ = true;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    return o;
}

// A later template of the same name replaces the earlier one in the lookup; the earlier prototype
// itself stays in prototypes_.
void World::AddTemplate(GameObject& prototype) { templates_[prototype.name()] = &prototype; }

GameObject* World::FindTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
}

// Copies a prototype and then its children by recursion, noting each pair in `map`. Nothing wakes
// here, and copied fields may still refer to prototypes, so the caller must run RemapTree and then
// PropagateActive on the root.
GameObject* World::Clone(const GameObject& proto, GameObject* parent, RemapTable& map) {
    static const ClassInfo* const bodyClass = &ClassOf<Body>();
    live_.push_back(std::make_unique<GameObject>(*this, proto.name_));
    GameObject& o = *live_.back();
    o.liveIndex_ = live_.size() - 1;
    ++liveCount_;
    o.tag_ = proto.tag_;
    o.layer_ = proto.layer_;
    o.activeSelf_ = proto.activeSelf_;
    o.localPosition_ = proto.localPosition_;
    o.localRotation_ = proto.localRotation_;
    o.live_ = true;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    map[&proto] = &o;
    for (const auto& c : proto.components_) {
        std::unique_ptr<Component> copy = ClassRegistry::Clone(*c);
        copy->owner_ = &o;
        // Class descriptions are compared by address, which relies on there being one ClassInfo
        // per class. body_ gives direct access to the component that components_ owns.
        if (&copy->classInfo() == bodyClass) o.body_ = static_cast<Body*>(copy.get());
        o.components_.push_back(std::move(copy));
    }
    for (const GameObject* child : proto.children_) Clone(*child, &o, map);
    return &o;
}

// Must wait until the whole tree is cloned: a field of the root may refer to its last child, which
// enters the map last.
static void RemapTree(GameObject& o, const RemapTable& map) {
    for (const auto& c : o.components())
        for (const FieldInfo& f : c->classInfo().fields) f.remap(*c, map);
    for (GameObject* child : o.children()) RemapTree(*child, map);
}

GameObject* World::Instantiate(const GameObject* prototype) {
    if (!prototype) {
        log_.Error("Instantiate: absent template", "instantiate-absent");
        RaiseFault("absent template");
    }
    // Relies on RaiseFault not returning, as the prototype is copied right after these checks.
    if (!prototype->isPrototype()) RaiseFault("only templates can be copied, not \"" + prototype->name() + "\"");
    RemapTable map;
    // Clone, remap, activate: in this order an Awake finds the whole tree in place, with
    // references between its objects leading to the copies.
    GameObject* root = Clone(*prototype, nullptr, map);
    RemapTree(*root, map);
    root->PropagateActive(true);
    return root;
}

GameObject* World::Instantiate(const GameObject* prototype, const Vec3& position, float rotation) {
    if (!prototype) RaiseFault("absent template");
    if (!prototype->isPrototype()) RaiseFault("only templates can be copied, not \"" + prototype->name() + "\"");
    RemapTable map;
    GameObject* root = Clone(*prototype, nullptr, map);
    RemapTree(*root, map);
    // Set before activation, so an Awake reads the final place and not the prototype's. Just the
    // root is changed; children keep their local positions and turn with it.
    root->localPosition_ = position;
    root->localRotation_ = rotation;
    root->PropagateActive(true);
    return root;
}

// The first activation wakes the components, with Awake and then OnEnable; later ones run OnEnable
// alone. An object made inactive therefore gets its Awake when it is first activated.
void World::Activate(GameObject& o) {
    if (!o.awoken_) {
        Wake(o);
        return;
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        // A disabled behaviour is skipped here and in Deactivate alike, so that OnEnable and
        // OnDisable stay paired.
        if (auto* b = AsBehaviour(c); b && !b->enabled_) continue;
        Guard(*c, "OnEnable", [c] { c->OnEnable(); });
    }
}

void World::Wake(GameObject& o) {
    // Set before the hooks run, so that an Awake which switches its object off and on again does
    // not wake it a second time.
    o.awoken_ = true;
    // Index loop: an Awake may add components.
    for (size_t i = 0; i < o.components_.size(); ++i) WakeComponent(*o.components_[i]);
}

void World::WakeComponent(Component& c) {
    if (auto* b = AsBehaviour(&c)) {
        // Disabled behaviours are listed too: the step's loops pass over them, and StartPending
        // keeps them waiting until they are enabled.
        b->listIndex_ = behaviours_.size();
        behaviours_.push_back(b);
        unstarted_.push_back(b);
    }
    Component* p = &c;
    Guard(c, "Awake", [p] { p->Awake(); });
    // Awake may have switched the object off; OnEnable then waits for the next activation.
    if (!c.gameObject().activeInHierarchy() || !slots::Resolve(c.gameObject().id())) return;
    if (auto* b = AsBehaviour(&c); b && !b->enabled_) return;
    Guard(c, "OnEnable", [p] { p->OnEnable(); });
}

void World::Deactivate(GameObject& o) {
    // An object that was never woken had no OnEnable, so there is no OnDisable to match it.
    if (!o.awoken_) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (auto* b = AsBehaviour(c); b && !b->enabled_) continue;
        Guard(*c, "OnDisable", [c] { c->OnDisable(); });
    }
}

// Records the request and returns; the object can still be found and still gets its hooks until
// FlushDestroyed frees it.
void World::Destroy(GameObject& object, float delay) {
    if (object.prototype_) {
        log_.Error("Destroy: \"" + object.name() + "\" is a template and stays", "destroy-template");
        return;
    }
    if (delay > 0.0f) {
        // Passed by id and not by pointer, since the object may be gone before the delay has run
        // out.
        scheduler_.DestroyLater(object.id(), delay);
        return;
    }
    // Keeps an object that is destroyed twice in one step from being queued twice.
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingDestroy_.push_back(object.id());
}

// The mark goes to the topmost parent because DoLoadScene tests roots alone. Asking to keep one
// child thus keeps its whole tree.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->persistent_ = true;
}

void World::FlushDestroyed() {
    // Index loop: OnDestroy hooks may destroy further objects.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i)
        if (GameObject* o = slots::Resolve(pendingDestroy_[i])) {
            PlayDestroySounds(*o);  // the game ended it; a scene's unload is silent
            DestroyNow(*o);
        }
    // Ids that hooks added during the loop have been handled by now, since the size was read again
    // each round.
    pendingDestroy_.clear();
    // The lists keep the holes of destroyed objects (every loop skips them)
    // until they make up a quarter of the lists: a frame that ends a shot
    // need not move every other entry.
    if (holes_ >= kFewHoles && holes_ * 4 >= live_.size() + behaviours_.size()) CompactLists();
}

// Frees an object and its children at once, deepest first. The hooks run while the id still
// resolves and the parent is still linked; then the scheduler, the lists and the listeners let go
// of it, and its memory goes last.
void World::DestroyNow(GameObject& o) {
    while (!o.children_.empty()) DestroyNow(*o.children_.back());
    if (o.activeInHierarchy_) {
        // Cleared first, so that the OnDisable hooks already find the object inactive.
        o.activeInHierarchy_ = false;
        Deactivate(o);
    }
    // An object that had no Awake gets no OnDestroy either.
    if (o.awoken_)
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    for (auto& c : o.components_)
        if (auto* b = AsBehaviour(c.get())) {
            scheduler_.Forget(*b);
            // Nulled in place, not erased; StartPending skips the empty entry and CompactLists
            // removes it.
            std::replace(unstarted_.begin(), unstarted_.end(), b, static_cast<Behaviour*>(nullptr));
        }
    // The entry itself stays, so a loop running over listeners_ by index keeps its position.
    for (Listener& l : listeners_)
        if (l.owner == o.id_) l.call = nullptr;  // goes with its object (compacted below)
    if (o.parent_) {
        auto& siblings = o.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
        o.parent_ = nullptr;
    }
    slots::Release(o.id_);  // handles test absent from here on
    for (auto& c : o.components_) {
        Behaviour* b = AsBehaviour(c.get());
        // A behaviour that never woke is not in behaviours_, and its index could fall on another's
        // entry, so the entry itself is compared before it is cleared.
        if (b && b->listIndex_ < behaviours_.size() && behaviours_[b->listIndex_] == b) {
            behaviours_[b->listIndex_] = nullptr;
            ++holes_;
        }
    }
    if (o.liveIndex_ < live_.size() && live_[o.liveIndex_].get() == &o) {
        // This deletes the object and its components, so `o` must not be touched from here on.
        live_[o.liveIndex_].reset();
        --liveCount_;
        ++holes_;
    }
    listsDirty_ = true;
}

// Moves entries, so it must not run inside a loop over these lists. With 300 entries in live_ and
// 100 in behaviours_, FlushDestroyed calls it from 100 holes on, provided that kFewHoles is
// reached too.
void World::CompactLists() {
    if (!listsDirty_) return;
    live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    // Entries A, null, B become A, B, and B's index drops from 2 to 1. With the old index
    // DestroyNow would not recognize B's entry and would leave the object unfreed.
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = i;
    unstarted_.erase(std::remove(unstarted_.begin(), unstarted_.end(), nullptr), unstarted_.end());
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.call; }),
                     listeners_.end());
    listsDirty_ = false;
    holes_ = 0;
}

// Returns the first active match in list order, which is the order of creation as CompactLists
// keeps it; null if there is none.
GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : live_)
        if (o && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : live_)
        if (o && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : live_)
        if (o && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

// Unlike the finders it includes inactive objects. The pointers last until their objects are
// freed, so they should not be kept across steps.
std::vector<GameObject*> World::LiveObjects() const {
    std::vector<GameObject*> out;
    // live_.size() would count the holes as well.
    out.reserve(liveCount_);
    for (const auto& o : live_)
        if (o) out.push_back(o.get());
    return out;
}

// --- Scenes ---

void World::AddScene(Scene scene) { scenes_.push_back(std::move(scene)); }

int World::SceneIndex(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

void World::LoadScene(std::string_view name) {
    int index = SceneIndex(name);
    // An unknown name leaves an earlier request standing, while a valid one replaces it: the last
    // valid call before the next step decides the scene.
    if (index < 0) {
        log_.Error("LoadScene: no scene named \"" + std::string(name) + "\"");
        return;
    }
    pendingScene_ = index;
}

void World::LoadScene(int index) {
    if (index < 0 || static_cast<size_t>(index) >= scenes_.size()) {
        log_.Error("LoadScene: no scene at index " + std::to_string(index));
        return;
    }
    pendingScene_ = index;
}

// Runs at the start of a step, outside the hook loops, because it frees objects at once and
// compacts the lists.
void World::DoLoadScene(int index) {
    // The old scene goes, but for the persistent roots (and their children).
    std::vector<ObjectId> doomed;
    // Ids are collected, not pointers, since the hooks of one doomed object may end another.
    // Children are left out, as DestroyNow takes them with their root.
    for (const auto& o : live_)
        if (o && !o->parent_ && !o->persistent_) doomed.push_back(o->id_);
    unloadingScene_ = true;
    for (ObjectId id : doomed)
        if (GameObject* o = slots::Resolve(id)) DestroyNow(*o);
    unloadingScene_ = false;
    // Done before cloning, so the new objects follow the surviving ones in live_ without holes
    // between them.
    CompactLists();

    const Scene& scene = scenes_[static_cast<size_t>(index)];
    sceneName_ = scene.name;

    // All copies first, so that references between the scene's objects
    // follow; then each wakes in order.
    RemapTable map;
    std::vector<GameObject*> roots;
    for (const GameObject* proto : scene.roots) roots.push_back(Clone(*proto, nullptr, map));
    for (GameObject* r : roots) RemapTree(*r, map);
    // Hooks of an earlier root run in between, so each root's id is checked again before it is
    // activated.
    for (GameObject* r : roots)
        if (slots::Resolve(r->id_)) r->PropagateActive(true);

    // Listeners added while they run wait for the next load.
    size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!listeners_[i].call) continue;
        if (!slots::Resolve(listeners_[i].owner)) continue;
        // The copy also stays valid if the listener adds another and listeners_ moves its storage.
        auto call = listeners_[i].call;  // a listener may remove itself
        GameObject* owner = slots::Resolve(listeners_[i].owner);
        if (!owner->activeInHierarchy()) continue;
        // A PlatformFault is logged and the remaining listeners still run; other exceptions pass
        // through.
        try {
            call(scene.name);
        } catch (const PlatformFault& f) {
            log_.Error("fault in scene-loaded listener of \"" + owner->name() + "\": " + f.what);
        }
    }
}

World::ListenerId World::AddSceneLoadedListener(ObjectId owner, std::function<void(const std::string&)> listener) {
    ListenerId id = nextListener_++;
    listeners_.push_back({id, owner, std::move(listener)});
    return id;
}

void World::RemoveSceneLoadedListener(ListenerId id) {
    for (Listener& l : listeners_)
        if (l.id == id) {
            // Emptied, not erased, so a listener can be removed while DoLoadScene is looping;
            // CompactLists drops the entry later.
            l.call = nullptr;
            listsDirty_ = true;
        }
}

// --- Named operations ---

bool World::CallOperation(Component& c, std::string_view op, const Arg& arg, const char* context) {
    // The return value tells whether the component has the operation, not how the call went.
    const OperationInfo* info = c.classInfo().FindOperation(op);
    if (!info) {
        log_.Error(std::string(context) + " \"" + std::string(op) + "\": " + c.className() + " on \"" +
                       c.gameObject().name() + "\" has no such operation",
                   std::string(context) + ":" + c.className() + ":" + std::string(op));
        return false;
    }
    // A string_view need not end in a null character, which the C string given to Guard must.
    std::string name(op);
    Guard(c, name.c_str(), [&] { info->call(c, arg); });
    return true;
}

// Calls the operation on each component that has it, in component order, and returns whether at
// least one did. Unlike CallOperation, it passes over a component without the operation and logs
// an error just when none has it.
bool World::SendMessage(GameObject& target, std::string_view op, const Arg& arg) {
    bool answered = false;
    ObjectId id = target.id_;
    // Index loop and re-check: a receiver may add components or be freed.
    for (size_t i = 0; i < target.components_.size(); ++i) {
        if (!slots::Resolve(id)) break;
        Component& c = *target.components_[i];
        const OperationInfo* info = c.classInfo().FindOperation(op);
        if (!info) continue;
        answered = true;
        std::string name(op);
        Guard(c, name.c_str(), [&] { info->call(c, arg); });
    }
    if (!answered)
        log_.Error("message \"" + std::string(op) + "\" to \"" + target.name() + "\" has no receiver",
                   "message:" + target.name() + ":" + std::string(op));
    return answered;
}

void World::ReportFault(const Component& c, std::string_view op, const std::string& what) {
    std::string text = "fault in " + c.className() + "." + std::string(op) + " on \"" + c.gameObject().name() +
                       "\": " + what;
    // The second text leaves out the object's name, so it is the same for one fault on many
    // objects of a class.
    log_.Error(text, c.className() + "." + std::string(op) + ":" + what);
}

}  // namespace engine
