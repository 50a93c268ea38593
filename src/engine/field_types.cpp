/*
 * Turns JSON values of level data into typed fields, with helpers to name, copy and search for the
 * objects those fields refer to. Each reader checks the JSON's shape first and, on a mismatch,
 * returns false with the reason in err. Plain values and asset names are settled at once, whereas
 * object and template paths are only stored here and looked up in a deferred step that writes into
 * the field later. A field that took such a reference must therefore stay at the same address
 * until the deferred step has run.
 */
#include "engine/field_types.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <cxxabi.h>  // readable type names in data errors

#include "engine/assets.h"
#include "engine/class_info.h"
#include "engine/object.h"

namespace engine {

float ClipRef::length() const { return clip ? clip->length : 0.0f; }

namespace fields {

std::string Got(const Json& j) { return ", got " + ShortValue(j); }

// The value is written to out before the finite check, so out means something only when the result
// is true.
bool ReadNumber(const Json& j, double& out, std::string& err) {
    if (!j.is_number()) {
        err = "expected a number" + Got(j);
        return false;
    }
    out = j.get<double>();
    if (!std::isfinite(out)) {
        err = "must be a finite number";
        return false;
    }
    return true;
}

bool ReadFloat(const Json& j, float& out, std::string& err) {
    double d;
    if (!ReadNumber(j, d, err)) return false;
    // Tested before narrowing, because converting a double outside float's range is undefined.
    // 1e39 is a finite double, for example, but stops here.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        err = "too large for the game's numbers (at most 3.4e+38 either way)" + Got(j);
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadInt(const Json& j, int& out, std::string& err) {
    if (j.is_number_integer()) {
        // Unsigned values are compared as unsigned: read as int64_t, 18446744073709551615 would
        // turn into -1 and seem to fit.
        bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                           : j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX;
        if (!fits) {
            err = "a whole number from -2147483648 to 2147483647" + Got(j);
            return false;
        }
        out = static_cast<int>(j.get<int64_t>());
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // A float with no fraction counts as whole, so 3.0 gives 3 while 3.5 falls through to the
        // error. The range is tested before the cast, which would be undefined for a value that
        // int cannot hold.
        if (std::isfinite(d) && std::floor(d) == d && d >= INT32_MIN && d <= INT32_MAX) {
            out = static_cast<int>(d);
            return true;
        }
    }
    err = "expected a whole number" + Got(j);
    return false;
}

bool ReadVec(const Json& j, float* out, int minCount, int maxCount, std::string& err) {
    // Anything but an array counts as -1 elements, so the length test below rejects it with the
    // same message.
    int n = j.is_array() ? static_cast<int>(j.size()) : -1;
    if (n < minCount || n > maxCount) {
        err = "expected an array of " + std::to_string(minCount) +
              (minCount == maxCount ? "" : " or " + std::to_string(maxCount)) + " numbers" + Got(j);
        return false;
    }
    // Only the first n entries of out are written. The caller's initial values fill the rest,
    // which is how [x, y] gets z = 0 and [r, g, b] gets alpha 1. After a failure the earlier
    // elements are already overwritten, so callers pass a scratch array.
    for (int i = 0; i < n; ++i) {
        const Json& e = j[static_cast<size_t>(i)];
        if (!e.is_number()) {
            err = "expected an array of numbers" + Got(j);
            return false;
        }
        if (!ReadFloat(e, out[i], err)) return false;
    }
    return true;
}

bool ReadColor(const Json& j, Color& out, std::string& err) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            // Each pass reads the two digits after position i. For "#ff8000", i = 0 gives 255 /
            // 255 = 1, i = 2 gives 128 / 255 = about 0.5 and i = 4 gives 0; the loop then ends and
            // alpha keeps its 1.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) {
                    err = "bad colour " + ShortValue(j);
                    return false;
                }
                c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
        err = "bad colour " + ShortValue(j) + " (use \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])";
        return false;
    }
    float c[4] = {1, 1, 1, 1};
    if (!ReadVec(j, c, 3, 4, err)) {
        // Replaces ReadVec's message, which knows nothing of the string forms.
        err = "expected a colour: \"#rrggbb\" or [r, g, b] or [r, g, b, a] in 0..1" + Got(j);
        return false;
    }
    for (float v : c)
        if (v < 0.0f || v > 1.0f) {
            err = "colour components must lie in 0..1" + Got(j);
            return false;
        }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Null and "" both come out as an empty path, which the reference readers take as an absent
// reference, not as an error.
bool ReadPath(const Json& j, std::string& out, std::string& err) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_string()) {
        err = "expected a path (a string) or null" + Got(j);
        return false;
    }
    out = j.get<std::string>();
    return true;
}

Json NameOf(const GameObject* object) { return object ? Json(object->name()) : Json(); }

// An object without an entry in the table was not copied, so a reference to it keeps pointing at
// the original.
GameObject* Remapped(GameObject* object, const RemapTable& t) {
    if (!object) return nullptr;
    auto it = t.find(object);
    return it == t.end() ? object : it->second;
}

// Finds the component's position in its owner's list and returns the one at that position in the
// copy. This relies on both lists having the same order, and it tells apart two components of the
// same class. The component must not be null; Ref's Remap checks that first.
Component* RemappedComponent(Component* component, const RemapTable& t) {
    GameObject& from = component->gameObject();
    auto it = t.find(&from);
    if (it == t.end()) return component;
    const auto& a = from.components();
    const auto& b = it->second->components();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].get() == component) return b[i].get();
    return component;
}

// Prefers the registered class name. Otherwise the readable C++ name is cut after its last "::",
// so "engine::Shot" becomes "Shot"; if demangling fails, the raw type name is used.
std::string ComponentKindName(const std::type_info& type) {
    if (const ClassInfo* info = FindClassInfo(type)) return info->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc and leaves freeing to the caller; name
    // already holds its own copy.
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The first match in component order wins. The type test comes from the caller, as with the
// dynamic_cast that Ref's Load passes in.
Component* FindComponentOfKind(GameObject& object, const std::function<bool(Component*)>& isKind) {
    for (const auto& c : object.components())
        if (isKind(c.get())) return c.get();
    return nullptr;
}

}  // namespace fields

bool FieldType<LayerMask>::Load(const Json& j, LayerMask& v, LoadContext& ctx, std::string& err) {
    // Cleared first, so the loaded names replace a default mask instead of adding to it. An empty
    // array leaves no layers.
    v.bits = 0;
    auto add = [&](const Json& e) {
        if (!e.is_string()) {
            err = "expected layer names" + fields::Got(e);
            return false;
        }
        int layer = ctx.LayerIndex(e.get<std::string>());
        if (layer < 0) {
            err = "unknown layer " + ShortValue(e);
            return false;
        }
        // Layers 0 and 3 give 1 | 8 = 9, and naming a layer twice changes nothing. The shift needs
        // an index below 32.
        v.bits |= 1u << layer;
        return true;
    };
    if (j.is_string()) return add(j);
    if (!j.is_array()) {
        err = "expected a layer name or an array of layer names" + fields::Got(j);
        return false;
    }
    for (const Json& e : j)
        if (!add(e)) return false;
    return true;
}

bool FieldType<ObjectRef>::Load(const Json& j, ObjectRef& v, LoadContext& ctx, std::string& err) {
    std::string path;
    if (!fields::ReadPath(j, path, err)) return false;
    v = ObjectRef();
    if (path.empty()) return true;
    // The path is captured by value because the local is gone when this runs, while v is captured
    // by reference and filled in then. A failed lookup is reported through the returned string,
    // since err belongs to the finished call.
    ctx.Defer([&v, &ctx, path]() -> std::string {
        GameObject* o = ctx.FindByPath(path);
        if (!o) return "no object at path \"" + ShortText(path) + "\"";
        v = ObjectRef(o);
        return "";
    });
    return true;
}

bool FieldType<TemplateRef>::Load(const Json& j, TemplateRef& v, LoadContext& ctx, std::string& err) {
    std::string name;
    if (!fields::ReadPath(j, name, err)) return false;
    v = TemplateRef();
    if (name.empty()) return true;
    // Deferred like an object path, so a template may be named before it has been loaded.
    ctx.Defer([&v, &ctx, name]() -> std::string {
        GameObject* o = ctx.FindTemplate(name);
        if (!o) return "no template named \"" + ShortText(name) + "\"";
        v.object = ObjectRef(o);
        return "";
    });
    return true;
}

bool FieldType<SoundRef>::Load(const Json& j, SoundRef& v, LoadContext& ctx, std::string& err) {
    if (j.is_null()) {
        v.name.clear();
        return true;
    }
    if (!j.is_string()) {
        err = "expected a sound name" + fields::Got(j);
        return false;
    }
    std::string name = j.get<std::string>();
    // Checked right away, as assets need no deferred step. An unknown name leaves v as it was, and
    // "" is looked up like any other name instead of meaning null.
    if (!ctx.assets().HasSound(name)) {
        err = "no sound named \"" + ShortText(name) + "\"";
        return false;
    }
    v.name = name;
    return true;
}

bool FieldType<ClipRef>::Load(const Json& j, ClipRef& v, LoadContext& ctx, std::string& err) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (!j.is_string()) {
        err = "expected an animation clip name" + fields::Got(j);
        return false;
    }
    std::string name = j.get<std::string>();
    const AnimationClip* clip = ctx.assets().FindClip(name);
    if (!clip) {
        err = "no animation clip named \"" + ShortText(name) + "\"";
        return false;
    }
    // Name and pointer are set together, only after the lookup succeeds, so Dump and length()
    // speak of the same clip. The pointer does not own the clip.
    v.name = name;
    v.clip = clip;
    return true;
}

bool FieldType<ControllerRef>::Load(const Json& j, ControllerRef& v, LoadContext& ctx, std::string& err) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (!j.is_string()) {
        err = "expected an animator controller name" + fields::Got(j);
        return false;
    }
    std::string name = j.get<std::string>();
    const AnimatorController* c = ctx.assets().FindController(name);
    if (!c) {
        err = "no animator controller named \"" + ShortText(name) + "\"";
        return false;
    }
    v.name = name;
    v.controller = c;
    return true;
}

bool FieldType<SpriteRef>::Load(const Json& j, SpriteRef& v, LoadContext& ctx, std::string& err) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (!j.is_string()) {
        err = "expected a sprite frame name" + fields::Got(j);
        return false;
    }
    std::string name = j.get<std::string>();
    // The lookup serves only as an existence check; the reference keeps the name alone.
    if (!ctx.assets().FindFrame(name)) {
        err = "no sprite frame named \"" + ShortText(name) + "\"";
        return false;
    }
    v.name = name;
    return true;
}

bool FieldType<Arg>::Load(const Json& j, Arg& v, LoadContext&, std::string& err) {
    if (j.is_null()) v = std::monostate{};
    else if (j.is_number_integer()) {
        int i = 0;
        if (!fields::ReadInt(j, i, err)) return false;
        v = i;
    } else if (j.is_number()) {
        float f = 0;
        if (!fields::ReadFloat(j, f, err)) return false;
        v = f;
    } else if (j.is_string()) v = j.get<std::string>();
    else if (j.is_array()) {
        // A two-element array is accepted too: [1, 2] becomes (1, 2, 0).
        float f[3] = {0, 0, 0};
        if (!fields::ReadVec(j, f, 2, 3, err)) return false;
        v = Vec3{f[0], f[1], f[2]};
    } else {
        err = "expected null, a number, a string or a vector" + fields::Got(j);
        return false;
    }
    return true;
}

Json FieldType<Arg>::Dump(const Arg& v) {
    // The case numbers are the positions of the alternatives in Arg. Reordering them there without
    // changing this switch would make std::get throw. The empty value takes the default and dumps
    // as null.
    switch (v.index()) {
        case 1: return std::get<int>(v);
        case 2: return std::get<float>(v);
        case 3: return std::get<std::string>(v);
        case 4: {
            const Vec3& p = std::get<Vec3>(v);
            return Json::array({p.x, p.y, p.z});
        }
        default: return Json();
    }
}

}  // namespace engine
