// The world: every scene object, the scenes and templates, time, and the
// frame loop. One step of the frame loop, at a fixed 1/60 s:
//   1. a requested scene load happens: the old scene's objects go (persistent
//      ones stay), the new scene's objects are created (Awake, OnEnable,
//      including objects those create), then the scene-loaded listeners run;
//   2. Start for every behaviour that has not yet run;
//   3. physics step, then trigger and collision dispatch; then presses of UI
//      buttons;
//   4. Update of every enabled behaviour of every active object;
//   5. due delayed and repeating calls and routine resumptions;
//   6. animators advance and fire their animation events;
//   7. LateUpdate;
//   8. pending destructions happen; then the player's preferences are saved
//      when the step changed one.
// Behaviours run in the order they were created. Every call into a
// behaviour is guarded: a platform fault is reported once and the loop goes
// on with the next call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/field_types.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/scheduler.h"

namespace engine {

class Physics;
class Animation;
class Input;
class Audio;
class Assets;
class BannerAdService;
class PlacementAdService;

struct Scene {
    std::string name;
    std::string file;                  // where it was read from
    std::vector<GameObject*> roots;    // prototypes, copied on every load
};

class World {
public:
    static constexpr double kStep = 1.0 / 60.0;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Time ---
    // Game time: scaled seconds since start. Unscaled time counts steps.
    double time() const { return time_; }
    double unscaledTime() const { return static_cast<double>(frame_) * kStep; }
    float deltaTime() const { return static_cast<float>(kStep * timeScale_); }
    float unscaledDeltaTime() const { return static_cast<float>(kStep); }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    uint64_t frame() const { return frame_; }

    // One step of the frame loop (see above).
    void Step();

    // Seconds of wall time that the last step spent in its phases, when
    // `profiling` is on (benchmarks only: nothing in play reads the clock).
    struct StepProfile {
        double load = 0, start = 0, physics = 0, contacts = 0, update = 0, scheduled = 0, animation = 0,
               lateUpdate = 0, destroy = 0, total = 0;
    };
    bool profiling = false;
    const StepProfile& profile() const { return profile_; }

    // --- Objects ---
    // A new empty live object at the origin. Made inactive, it wakes when
    // first activated: add components and set their fields first.
    GameObject& CreateObject(std::string name, bool active = true);
    // A copy of a template (or of any prototype), live and awake. Without a
    // position it keeps the template's own. Returns null (and reports) when
    // `prototype` is absent or not a template.
    GameObject* Instantiate(const GameObject* prototype);
    GameObject* Instantiate(const GameObject* prototype, const Vec3& position, float rotation);
    // Destruction takes effect at the end of the frame (or after `delay`
    // seconds of game time); the object and its children go together.
    void Destroy(GameObject& object, float delay = 0.0f);
    // Keeps a root object alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Lookups among live, active objects, in creation order.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    // Every live object (active or not), in creation order.
    std::vector<GameObject*> LiveObjects() const;
    size_t liveCount() const { return liveCount_; }

    // --- Templates and prototypes (level data) ---
    GameObject& CreatePrototype(std::string name, GameObject* parent = nullptr);
    void AddTemplate(GameObject& prototype);
    GameObject* FindTemplate(std::string_view name) const;
    const std::map<std::string, GameObject*, std::less<>>& templates() const { return templates_; }

    // --- Scenes ---
    void AddScene(Scene scene);
    const std::vector<Scene>& scenes() const { return scenes_; }
    int SceneIndex(std::string_view name) const;  // -1 when unknown
    // The load happens at the start of the next step. Unknown names and
    // indices are reported and ignored.
    void LoadScene(std::string_view name);
    void LoadScene(int index);
    const std::string& sceneName() const { return sceneName_; }
    bool loadPending() const { return pendingScene_ >= 0; }
    // True while a load removes the old scene's objects: an OnDestroy hook
    // can tell that its object goes with its scene, not on request, and
    // leave nothing behind (an object made then would outlive the scene).
    bool unloadingScene() const { return unloadingScene_; }

    // Scene-loaded listeners run after a load's objects exist and before
    // any of them first runs. A listener belongs to an object and goes with it.
    using ListenerId = uint64_t;
    ListenerId AddSceneLoadedListener(ObjectId owner, std::function<void(const std::string&)> listener);
    void RemoveSceneLoadedListener(ListenerId id);

    // --- Named operations ---
    // Calls `op` on one component; false when it has no such operation.
    // `context` names the caller in error lines ("message", "delayed call").
    bool CallOperation(Component& c, std::string_view op, const Arg& arg, const char* context);
    // Every component of `target` that has `op`; reports when none has.
    bool SendMessage(GameObject& target, std::string_view op, const Arg& arg = {});

    // --- Faults ---
    // Runs f, catching a platform fault and reporting it once, by class and
    // operation.
    template <class F>
    void Guard(const Component& c, const char* op, F&& f) {
        try {
            f();
        } catch (const PlatformFault& fault) {
            ReportFault(c, op, fault.what);
        }
    }
    void ReportFault(const Component& c, std::string_view op, const std::string& what);

    // --- Services ---
    Log& log() { return log_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    Physics& physics() { return *physics_; }
    Animation& animation() { return *animation_; }
    Input& input() { return *input_; }
    Audio& audio() { return *audio_; }
    Assets& assets() { return *assets_; }
    // The two advertising services; local stand-ins until a real one is set.
    BannerAdService& bannerAds() { return *bannerAds_; }
    PlacementAdService& placementAds() { return *placementAds_; }
    void SetBannerAdService(std::unique_ptr<BannerAdService> service);
    void SetPlacementAdService(std::unique_ptr<PlacementAdService> service);

    // Project settings from level data (settings file), by key.
    Json& settings() { return settings_; }

    // The player's own choices and records (preferences.h); saved by the
    // application's saver at the end of every step that changed one.
    Preferences& preferences() { return preferences_; }

    // Physics layer names, index = layer number.
    std::vector<std::string>& layers() { return layers_; }
    int LayerIndex(std::string_view name) const;

    // Asks the application to quit (read by the executable's loop).
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class GameObject;
    friend class Behaviour;

    GameObject* Clone(const GameObject& prototype, GameObject* parent, RemapTable& map);
    void Wake(GameObject& object);
    void WakeComponent(Component& c);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void DoLoadScene(int index);
    void DestroyNow(GameObject& object);
    void StartPending();
    void FlushDestroyed();
    void CompactLists();

    Log log_;
    Random random_;
    Scheduler scheduler_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Animation> animation_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<BannerAdService> bannerAds_;
    std::unique_ptr<PlacementAdService> placementAds_;
    Json settings_ = Json::object();
    Preferences preferences_;
    std::vector<std::string> layers_ = {"Default"};

    StepProfile profile_;
    double time_ = 0.0;
    double scaledSteps_ = 0.0;  // exact for time scales 0 and 1
    float timeScale_ = 1.0f;
    uint64_t frame_ = 0;
    bool quitRequested_ = false;

    std::vector<std::unique_ptr<GameObject>> live_;         // creation order; null after destruction
    std::vector<std::unique_ptr<GameObject>> prototypes_;
    std::vector<Behaviour*> behaviours_;                    // awake order; null after destruction
    std::vector<Behaviour*> unstarted_;
    std::vector<ObjectId> pendingDestroy_;
    size_t liveCount_ = 0;
    bool listsDirty_ = false;
    size_t holes_ = 0;  // null entries in live_ and behaviours_
    static constexpr size_t kFewHoles = 16;

    std::map<std::string, GameObject*, std::less<>> templates_;
    std::vector<Scene> scenes_;
    std::string sceneName_;
    int pendingScene_ = -1;
    bool unloadingScene_ = false;

    struct Listener {
        ListenerId id;
        ObjectId owner;
        std::function<void(const std::string&)> call;
    };
    std::vector<Listener> listeners_;
    ListenerId nextListener_ = 1;
};

}  // namespace engine
