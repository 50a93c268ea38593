// The class table: every behaviour and built-in component declares, once,
// its name, its level-data fields (with types) and the operations that are
// called by name. The same declaration serves the level-data loader, the
// copies made from templates and the JSON state dump.
//
//   void EnemyAI::Describe(ClassBuilder<EnemyAI>& c) {
//       c.Name("EnemyAI");
//       c.Field("_speed", &EnemyAI::_speed);
//       c.Operation("TakeDamage", &EnemyAI::TakeDamage);   // void(int)
//       c.Check([](const EnemyAI& e) { return e.buffs.size() < 2 ? "buffs: needs at least 2 templates" : ""; });
//       c.Note([](const EnemyAI& e) { return e._speed == 0 ? "_speed: 0, the slime never moves" : ""; });
//   }
//
// A behaviour may instead declare its fields where they are declared, so
// that each name is written once (see DECLARE_FIELD below).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/field_bounds.h"
#include "engine/field_types.h"
#include "engine/object.h"

namespace engine {

enum class ArgKind { None, Int, Float, String, Vec3 };
const char* ArgKindName(ArgKind kind);
ArgKind KindOf(const Arg& arg);

// A level-data field; its bound (field_bounds.h) is set by a chained call:
//   c.Field("radius", &CircleCollider::radius).Within(bounds::Extent());
struct FieldInfo : Bounded<FieldInfo> {
    std::string name;
    std::string typeName;
    // Reads the level-data value; references are resolved later through ctx.
    std::function<bool(Component&, const Json&, LoadContext&, std::string& error)> load;
    std::function<Json(const Component&)> dump;
    // After a template copy: references into the copied tree follow the copy.
    std::function<void(Component&, const RemapTable&)> remap;
};

struct OperationInfo {
    std::string name;
    ArgKind param = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Limits the game relies on; each returns "" or "field: problem".
    std::vector<std::function<std::string(const Component&)>> checks;
    // Values the game runs but that look like a mistake: "field: note", printed at load.
    std::vector<std::function<std::string(const Component&)>> notes;
    // State shown in dumps beyond the fields (an animator's state, a body's velocity).
    std::function<Json(const Component&)> extra;

    const FieldInfo* FindField(std::string_view n) const;
    const OperationInfo* FindOperation(std::string_view n) const;
};

// Converts a message argument to an operation's parameter type. A float
// reaching an int parameter is rounded to the nearest whole number, so
// whole numbers stay unchanged. Any other mismatch is a platform fault.
template <class P>
P ConvertArg(const Arg& a);
template <> int ConvertArg<int>(const Arg& a);
template <> float ConvertArg<float>(const Arg& a);
template <> std::string ConvertArg<std::string>(const Arg& a);
template <> Vec3 ConvertArg<Vec3>(const Arg& a);

// Registers the engine's built-in components (body, colliders, animator,
// sprite, camera, sound source, UI widgets). Done by every World.
void RegisterEngineClasses();

// --- Fields declared once ---
//
// A class lists its fields in its header with DECLARE_FIELD, below one
// FIELDS_OF line. Each declares the member and, under the member's own
// name, its entry in the class table; the builder's Name() adds them all in
// declaration order. A field so declared cannot drop out of the level data
// or the state dump, and its name is written once:
//
//   class Walker : public Behaviour {
//   public:
//       static void Describe(ClassBuilder<Walker>& c);   // c.Name("Walker"), operations, checks
//
//       FIELDS_OF(Walker);
//       DECLARE_FIELD(float, _speed) = 3.0f;             // units per second
//       DECLARE_FIELD(ObjectRef, target);                // what it walks to
//       std::vector<Vec3> trail;                         // a plain member: not in the table
//   };
//
// Arguments after the name are passed on to ClassBuilder::Field after the
// member. One field per line (the line orders them), within
// kDeclaredFieldSpan lines of FIELDS_OF; the compiler says when one is not.
// A type with a comma in it needs an alias first.

inline constexpr int kDeclaredFieldSpan = 200;

template <int Line>
struct DeclaredFieldLine {};

#define FIELDS_OF(Class)                                                   \
    friend constexpr int DeclaredFieldsFrom_(const Class*) { return __LINE__; } \
    using DeclaredFieldOwner_ = Class;                                     \
    static constexpr int kDeclaredFieldsFrom_ = __LINE__

// The hidden friend is a template, so that its body (which needs the
// field's type complete) is compiled only where Describe runs.
#define DECLARE_FIELD(Type, name, ...)                                                                  \
    static_assert(__LINE__ - kDeclaredFieldsFrom_ < ::engine::kDeclaredFieldSpan,                      \
                  "DECLARE_FIELD " #name ": too far below FIELDS_OF");                                  \
    template <class Builder_>                                                                          \
    friend void DeclaredField_(::engine::DeclaredFieldLine<__LINE__>, Builder_& c, DeclaredFieldOwner_*) { \
        c.Field(#name, &DeclaredFieldOwner_::name __VA_OPT__(, ) __VA_ARGS__);                        \
    }                                                                                                  \
    Type name

namespace declared_fields {
template <class T, class B, int Line>
void AddIfDeclared(B& c) {
    if constexpr (requires(T* self) { DeclaredField_(DeclaredFieldLine<Line>{}, c, self); })
        DeclaredField_(DeclaredFieldLine<Line>{}, c, static_cast<T*>(nullptr));
}

template <class T, class B, int From, int... Offsets>
void AddAll(B& c, std::integer_sequence<int, Offsets...>) {
    (AddIfDeclared<T, B, From + 1 + Offsets>(c), ...);
}

// Adds the fields that T declares with DECLARE_FIELD, in declaration order.
template <class T, class B>
void Add(B& c) {
    if constexpr (requires(const T* self) { DeclaredFieldsFrom_(self); }) {
        constexpr int from = DeclaredFieldsFrom_(static_cast<const T*>(nullptr));
        AddAll<T, B, from>(c, std::make_integer_sequence<int, kDeclaredFieldSpan>{});
    }
}
}  // namespace declared_fields

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // Names the class and adds the fields it declares with DECLARE_FIELD.
    void Name(const char* name) {
        info_.name = name;
        declared_fields::Add<T>(*this);
    }

    template <class C, class F>
    FieldInfo& Field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.typeName = FieldType<F>::Name();
        f.load = [member](Component& c, const Json& j, LoadContext& ctx, std::string& err) {
            return FieldType<F>::Load(j, static_cast<T&>(c).*member, ctx, err);
        };
        f.dump = [member](const Component& c) { return FieldType<F>::Dump(static_cast<const T&>(c).*member); };
        f.remap = [member](Component& c, const RemapTable& t) { FieldType<F>::Remap(static_cast<T&>(c).*member, t); };
        info_.fields.push_back(std::move(f));
        return info_.fields.back();
    }

    template <class C>
    void Operation(const char* name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.operations.push_back({name, ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
    }

    template <class C, class P>
    void Operation(const char* name, void (C::*fn)(P)) {
        static_assert(std::is_base_of_v<C, T>);
        using Plain = std::remove_cvref_t<P>;
        info_.operations.push_back({name, KindFor<Plain>(), [fn](Component& c, const Arg& a) {
                                        (static_cast<T&>(c).*fn)(ConvertArg<Plain>(a));
                                    }});
    }

    // The same with the field's bound given here, as DECLARE_FIELD passes it:
    //   DECLARE_FIELD(float, radius, bounds::Extent()) = 0.5f;
    template <class C, class F>
    FieldInfo& Field(const char* name, F C::*member, const NumberBound& bound) {
        return Field(name, member).Within(bound);
    }

    void Check(std::function<std::string(const T&)> check) {
        info_.checks.push_back([check](const Component& c) { return check(static_cast<const T&>(c)); });
    }

    void Note(std::function<std::string(const T&)> note) {
        info_.notes.push_back([note](const Component& c) { return note(static_cast<const T&>(c)); });
    }

    void Extra(std::function<Json(const T&)> extra) {
        info_.extra = [extra](const Component& c) { return extra(static_cast<const T&>(c)); };
    }

private:
    template <class P>
    static constexpr ArgKind KindFor() {
        if constexpr (std::is_same_v<P, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<P, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<P, std::string>) return ArgKind::String;
        else if constexpr (std::is_same_v<P, Vec3>) return ArgKind::Vec3;
        else static_assert(sizeof(P) == 0, "operation parameter must be int, float, string or Vec3");
    }

    ClassInfo& info_;
};

// All known classes, by C++ type and by level-data name.
struct ClassRegistry {
    template <class T>
    static const ClassInfo& Register() {
        auto it = byType().find(typeid(T));
        if (it != byType().end()) return *it->second;
        auto info = std::make_unique<ClassInfo>();
        info->type = typeid(T);
        info->create = [] { return std::unique_ptr<Component>(new T()); };
        info->clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
        ClassBuilder<T> builder(*info);
        T::Describe(builder);
        const ClassInfo& ref = *info;
        byName()[info->name] = info.get();
        byType()[typeid(T)] = info.get();
        all().push_back(std::move(info));
        return ref;
    }

    static const ClassInfo* Find(std::string_view name);
    static const ClassInfo* Find(std::type_index type);
    // Makes a component of a registered class, with its class set.
    static std::unique_ptr<Component> Create(const ClassInfo& info);
    static std::unique_ptr<Component> Clone(const Component& prototype);

private:
    static std::map<std::string, ClassInfo*, std::less<>>& byName();
    static std::map<std::type_index, ClassInfo*>& byType();
    static std::vector<std::unique_ptr<ClassInfo>>& all();
};

// The class of T; T must have been registered.
template <class T>
const ClassInfo& ClassOf() {
    return ClassRegistry::Register<T>();
}

}  // namespace engine
