// The checks of level data that tie its pieces together once everything is
// read: every operation that a button or an animation event calls by name
// must be answered by a behaviour of the object it goes to, and take an
// argument of the kind given. A misspelt name ("PlayGam") would otherwise
// fail only when the button is pressed or the clip plays.
#include <set>

#include "engine/animation.h"
#include "engine/level_loader_impl.h"
#include "engine/ui.h"

namespace engine {

namespace {

// Whether an operation declared with `param` can take `arg` (a message
// converts between the two kinds of number; an operation without a
// parameter ignores what it is given).
bool Takes(ArgKind param, ArgKind arg) {
    if (param == ArgKind::None) return true;
    if (param == ArgKind::Int || param == ArgKind::Float) return arg == ArgKind::Int || arg == ArgKind::Float;
    return param == arg;
}

// "" when a behaviour of `target` answers `op` with `arg`, else the problem.
std::string Answered(const GameObject& target, const std::string& op, const Arg& arg) {
    bool answered = false;
    for (const auto& c : target.components()) {
        const OperationInfo* info = c->classInfo().FindOperation(op);
        if (!info) continue;
        answered = true;
        if (!Takes(info->param, KindOf(arg)))
            return c->className() + "." + ShortText(op) + " takes " + ArgKindName(info->param) + ", not " +
                   ArgKindName(KindOf(arg));
    }
    if (!answered) return "no behaviour of \"" + ShortText(target.name()) + "\" answers \"" + ShortText(op) + "\"";
    return "";
}

// Every clip that a controller's states can play.
std::set<const AnimationClip*> ClipsOf(const AnimatorController& ctl) {
    std::set<const AnimationClip*> clips;
    for (const AnimatorState& s : ctl.states) {
        if (s.clip) clips.insert(s.clip);
        for (const DirectionalClip& d : s.clips) clips.insert(d.clip);
        for (const auto& [key, set] : s.sets)
            for (const DirectionalClip& d : set) clips.insert(d.clip);
    }
    clips.erase(nullptr);
    return clips;
}

}  // namespace

void LevelLoader::Impl::CheckOperations(const GameObject& o, const std::string& path) {
    objectPath = path;
    auto fail = [&](const Component& c, const char* fieldName, const std::string& problem) {
        throw DataError{DataMessage(file, LineOf(c, fieldName), objectPath, "", c.className() + "." + fieldName + ": " + problem)};
    };
    for (const auto& c : o.components()) {
        if (const auto* b = dynamic_cast<const Button*>(c.get())) {
            if (b->operation.empty()) continue;
            const GameObject* target = b->target.get();
            if (!target) fail(*b, "target", "names no object to call \"" + ShortText(b->operation) + "\" on");
            std::string problem = Answered(*target, b->operation, b->argument);
            if (!problem.empty()) fail(*b, "operation", problem);
        }
        if (const auto* a = dynamic_cast<const Animator*>(c.get())) {
            if (!a->controller) continue;
            for (const AnimationClip* clip : ClipsOf(*a->controller.controller))
                for (const AnimationEvent& e : clip->events) {
                    std::string problem = Answered(o, e.operation, e.argument);
                    if (!problem.empty())
                        fail(*a, "controller",
                             "clip " + ShortText(clip->name) + " calls \"" + ShortText(e.operation) + "\": " + problem);
                }
        }
    }
    for (const GameObject* child : o.children()) CheckOperations(*child, path + "/" + child->name());
}

}  // namespace engine
