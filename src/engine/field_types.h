// The types that level-data fields may have, and how each is read from
// JSON, written to a state dump and carried into a copy of a template.
//
//   number: int, float     bool     string     Vec2 [x, y]     Vec3 [x, y] or [x, y, z]
//   Color [r, g, b] / [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
//   LayerMask ["Player", ...]        TemplateRef "TemplateName"
//   ObjectRef "Path/To/Object"       Ref<T> "Path/To/Object" (its component T)
//   SoundRef "clip_name"             ClipRef "clip_name"
//   std::vector<any of these> [ ... ]
//
// Paths are relative to the tree being loaded: inside a template, "." is
// the template's own root and "Child/Grandchild" lies below it; inside a
// scene, a path starts with the name of a root object of that scene.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/json_document.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class GameObject;
class Component;
struct ClassInfo;
struct AnimationClip;
struct AnimatorController;
class Assets;

// A template: an object description that behaviours create copies of.
struct TemplateRef {
    ObjectRef object;

    GameObject* get() const { return object.get(); }
    explicit operator bool() const { return static_cast<bool>(object); }
    // A component of the template itself; changing it changes later copies.
    template <class T>
    T* Get() const;
    // The template's own component T, to write into: every copy made from
    // now on carries what is written, copies made before keep theirs:
    //   bullet.Edit<Shot>().damage = 5;
    // An absent template, or one without a T, is a platform fault.
    template <class T>
    T& Edit() const;
};

// A sound clip, by name; the loader checks that it exists.
struct SoundRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

// An animation clip, by name; the loader checks that it exists.
struct ClipRef {
    std::string name;
    const AnimationClip* clip = nullptr;
    explicit operator bool() const { return clip != nullptr; }
    // Length in seconds (0 when absent).
    float length() const;
};

// An animator controller, by name.
struct ControllerRef {
    std::string name;
    const AnimatorController* controller = nullptr;
    explicit operator bool() const { return controller != nullptr; }
};

// A sprite frame, by name.
struct SpriteRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

// A set of physics layers.
struct LayerMask {
    uint32_t bits = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

// What the loader offers to field readers.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Runs `resolve` once every object of the level data exists; it returns
    // "" or the problem, reported at the field being read now.
    virtual void Defer(std::function<std::string()> resolve) = 0;
    // An object of the tree being read, by path (see above), or null.
    virtual GameObject* FindByPath(std::string_view path) = 0;
    virtual GameObject* FindTemplate(std::string_view name) = 0;
    virtual const Assets& assets() = 0;
    virtual int LayerIndex(std::string_view name) = 0;  // -1 when unknown
};

// From objects of a template to their copies.
using RemapTable = std::unordered_map<const GameObject*, GameObject*>;

// Helpers shared by the readers below (field_types.cpp).
namespace fields {
// Type errors name the value found: "expected a number, got \"ten\"".
std::string Got(const Json& j);  // ", got <value cut short>"
bool ReadNumber(const Json& j, double& out, std::string& err);  // finite
bool ReadFloat(const Json& j, float& out, std::string& err);    // finite and within a float's range
bool ReadInt(const Json& j, int& out, std::string& err);
bool ReadVec(const Json& j, float* out, int minCount, int maxCount, std::string& err);
bool ReadColor(const Json& j, Color& out, std::string& err);
bool ReadPath(const Json& j, std::string& out, std::string& err);  // string or null
Json NameOf(const GameObject* object);
GameObject* Remapped(GameObject* object, const RemapTable& t);
Component* RemappedComponent(Component* component, const RemapTable& t);
std::string ComponentKindName(const std::type_info& type);
Component* FindComponentOfKind(GameObject& object, const std::function<bool(Component*)>& isKind);
}  // namespace fields

template <class F>
struct FieldType;

template <>
struct FieldType<int> {
    static const char* Name() { return "integer"; }
    static bool Load(const Json& j, int& v, LoadContext&, std::string& err) { return fields::ReadInt(j, v, err); }
    static Json Dump(const int& v) { return v; }
    static void Remap(int&, const RemapTable&) {}
};

template <>
struct FieldType<float> {
    static const char* Name() { return "number"; }
    static bool Load(const Json& j, float& v, LoadContext&, std::string& err) { return fields::ReadFloat(j, v, err); }
    static Json Dump(const float& v) { return v; }
    static void Remap(float&, const RemapTable&) {}
};

template <>
struct FieldType<double> {
    static const char* Name() { return "number"; }
    static bool Load(const Json& j, double& v, LoadContext&, std::string& err) { return fields::ReadNumber(j, v, err); }
    static Json Dump(const double& v) { return v; }
    static void Remap(double&, const RemapTable&) {}
};

template <>
struct FieldType<bool> {
    static const char* Name() { return "bool"; }
    static bool Load(const Json& j, bool& v, LoadContext&, std::string& err) {
        if (!j.is_boolean()) {
            err = "expected true or false" + fields::Got(j);
            return false;
        }
        v = j.get<bool>();
        return true;
    }
    static Json Dump(const bool& v) { return v; }
    static void Remap(bool&, const RemapTable&) {}
};

template <>
struct FieldType<std::string> {
    static const char* Name() { return "string"; }
    static bool Load(const Json& j, std::string& v, LoadContext&, std::string& err) {
        if (!j.is_string()) {
            err = "expected a string" + fields::Got(j);
            return false;
        }
        v = j.get<std::string>();
        return true;
    }
    static Json Dump(const std::string& v) { return v; }
    static void Remap(std::string&, const RemapTable&) {}
};

template <>
struct FieldType<Vec2> {
    static const char* Name() { return "2-vector"; }
    static bool Load(const Json& j, Vec2& v, LoadContext&, std::string& err) {
        float f[2] = {0, 0};
        if (!fields::ReadVec(j, f, 2, 2, err)) return false;
        v = {f[0], f[1]};
        return true;
    }
    static Json Dump(const Vec2& v) { return Json::array({v.x, v.y}); }
    static void Remap(Vec2&, const RemapTable&) {}
};

template <>
struct FieldType<Vec3> {
    static const char* Name() { return "3-vector"; }
    static bool Load(const Json& j, Vec3& v, LoadContext&, std::string& err) {
        float f[3] = {0, 0, 0};
        if (!fields::ReadVec(j, f, 2, 3, err)) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
    static Json Dump(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Remap(Vec3&, const RemapTable&) {}
};

template <>
struct FieldType<Color> {
    static const char* Name() { return "colour"; }
    static bool Load(const Json& j, Color& v, LoadContext&, std::string& err) { return fields::ReadColor(j, v, err); }
    static Json Dump(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
    static void Remap(Color&, const RemapTable&) {}
};

template <>
struct FieldType<LayerMask> {
    static const char* Name() { return "layer mask"; }
    static bool Load(const Json& j, LayerMask& v, LoadContext& ctx, std::string& err);
    static Json Dump(const LayerMask& v) { return v.bits; }
    static void Remap(LayerMask&, const RemapTable&) {}
};

template <>
struct FieldType<ObjectRef> {
    static const char* Name() { return "object path"; }
    static bool Load(const Json& j, ObjectRef& v, LoadContext& ctx, std::string& err);
    static Json Dump(const ObjectRef& v) { return fields::NameOf(v.get()); }
    static void Remap(ObjectRef& v, const RemapTable& t) { v = ObjectRef(fields::Remapped(v.get(), t)); }
};

template <>
struct FieldType<TemplateRef> {
    static const char* Name() { return "template name"; }
    static bool Load(const Json& j, TemplateRef& v, LoadContext& ctx, std::string& err);
    static Json Dump(const TemplateRef& v) { return fields::NameOf(v.get()); }
    static void Remap(TemplateRef&, const RemapTable&) {}  // templates are shared, never copied
};

template <>
struct FieldType<SoundRef> {
    static const char* Name() { return "sound name"; }
    static bool Load(const Json& j, SoundRef& v, LoadContext& ctx, std::string& err);
    static Json Dump(const SoundRef& v) { return v.name.empty() ? Json() : Json(v.name); }
    static void Remap(SoundRef&, const RemapTable&) {}
};

template <>
struct FieldType<ClipRef> {
    static const char* Name() { return "animation clip name"; }
    static bool Load(const Json& j, ClipRef& v, LoadContext& ctx, std::string& err);
    static Json Dump(const ClipRef& v) { return v.name.empty() ? Json() : Json(v.name); }
    static void Remap(ClipRef&, const RemapTable&) {}
};

template <>
struct FieldType<ControllerRef> {
    static const char* Name() { return "animator controller name"; }
    static bool Load(const Json& j, ControllerRef& v, LoadContext& ctx, std::string& err);
    static Json Dump(const ControllerRef& v) { return v.name.empty() ? Json() : Json(v.name); }
    static void Remap(ControllerRef&, const RemapTable&) {}
};

template <>
struct FieldType<SpriteRef> {
    static const char* Name() { return "sprite frame name"; }
    static bool Load(const Json& j, SpriteRef& v, LoadContext& ctx, std::string& err);
    static Json Dump(const SpriteRef& v) { return v.name.empty() ? Json() : Json(v.name); }
    static void Remap(SpriteRef&, const RemapTable&) {}
};

// A fixed argument of a named operation (a button's): null, a whole
// number, a number, a string or a 3-vector.
template <>
struct FieldType<Arg> {
    static const char* Name() { return "operation argument"; }
    static bool Load(const Json& j, Arg& v, LoadContext& ctx, std::string& err);
    static Json Dump(const Arg& v);
    static void Remap(Arg&, const RemapTable&) {}
};

template <class T>
struct FieldType<Ref<T>> {
    static const char* Name() { return "object path"; }
    static bool Load(const Json& j, Ref<T>& v, LoadContext& ctx, std::string& err) {
        std::string path;
        if (!fields::ReadPath(j, path, err)) return false;
        v = Ref<T>();
        if (path.empty()) return true;
        ctx.Defer([&v, &ctx, path]() -> std::string {
            GameObject* o = ctx.FindByPath(path);
            if (!o) return "no object at path \"" + ShortText(path) + "\"";
            Component* c = fields::FindComponentOfKind(*o, [](Component* k) { return dynamic_cast<T*>(k) != nullptr; });
            if (!c) return "object \"" + ShortText(path) + "\" has no " + fields::ComponentKindName(typeid(T));
            v = Ref<T>(dynamic_cast<T*>(c));
            return "";
        });
        return true;
    }
    static Json Dump(const Ref<T>& v);
    static void Remap(Ref<T>& v, const RemapTable& t) {
        T* p = v.get();
        if (!p) return;
        Component* c = fields::RemappedComponent(p, t);
        v = Ref<T>(dynamic_cast<T*>(c));
    }
};

template <class X>
struct FieldType<std::vector<X>> {
    static std::string NameStorage() { return std::string("array of ") + FieldType<X>::Name(); }
    static const char* Name() {
        static const std::string n = NameStorage();
        return n.c_str();
    }
    static bool Load(const Json& j, std::vector<X>& v, LoadContext& ctx, std::string& err) {
        if (!j.is_array()) {
            err = "expected an array" + fields::Got(j);
            return false;
        }
        v.clear();
        v.resize(j.size());  // fixed now: deferred references point into it
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldType<X>::Load(j[i], v[i], ctx, err)) {
                err = "element " + std::to_string(i) + ": " + err;
                return false;
            }
        }
        return true;
    }
    static Json Dump(const std::vector<X>& v) {
        Json a = Json::array();
        for (const X& x : v) a.push_back(FieldType<X>::Dump(x));
        return a;
    }
    static void Remap(std::vector<X>& v, const RemapTable& t) {
        for (X& x : v) FieldType<X>::Remap(x, t);
    }
};

}  // namespace engine

#include "engine/object.h"

namespace engine {

template <class T>
T* TemplateRef::Get() const {
    GameObject* o = object.get();
    if (!o) RaiseFault("absent template");
    return o->GetComponent<T>();
}

template <class T>
T& TemplateRef::Edit() const {
    GameObject* o = object.get();
    if (!o) RaiseFault("absent template");
    T* c = o->GetComponent<T>();
    if (!c) RaiseFault("template \"" + o->name() + "\" has no " + fields::ComponentKindName(typeid(T)));
    return *c;
}

template <class T>
Json FieldType<Ref<T>>::Dump(const Ref<T>& v) {
    T* p = v.get();
    return p ? fields::NameOf(&p->gameObject()) : Json();
}

}  // namespace engine
