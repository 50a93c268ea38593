/*
 * Holds the registry of component classes and converts the arguments of operations. Create and
 * Clone make a component through the functions stored in its ClassInfo, then set its info_ to that
 * ClassInfo; Clone finds the class through the prototype's own. ConvertArg turns an Arg into the
 * type wanted, converting between int and float but nothing else, and raises a fault on any other
 * mismatch.
 */
#include "engine/class_info.h"

#include <cmath>

namespace engine {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Vec3: return "3-vector";
    }
    return "?";
}

ArgKind KindOf(const Arg& arg) {
    // The index is the position of the type in Arg's list of alternatives, so these cases must
    // change along with that list.
    switch (arg.index()) {
        case 1: return ArgKind::Int;
        case 2: return ArgKind::Float;
        case 3: return ArgKind::String;
        case 4: return ArgKind::Vec3;
        default: return ArgKind::None;
    }
}

static void WrongKind(const Arg& a, ArgKind wanted) {
    RaiseFault(std::string("argument of the wrong kind: got ") + ArgKindName(KindOf(a)) + ", wanted " +
               ArgKindName(wanted));
}

template <>
int ConvertArg<int>(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    // Rounds to the nearest int, halves away from zero, where a plain cast would cut: 2.5 gives 3
    // and -2.5 gives -3.
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(std::lround(*f));
    WrongKind(a, ArgKind::Int);
    return 0;
}

template <>
float ConvertArg<float>(const Arg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    WrongKind(a, ArgKind::Float);
    return 0.0f;
}

template <>
std::string ConvertArg<std::string>(const Arg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    WrongKind(a, ArgKind::String);
    return {};
}

template <>
Vec3 ConvertArg<Vec3>(const Arg& a) {
    if (auto* v = std::get_if<Vec3>(&a)) return *v;
    WrongKind(a, ArgKind::Vec3);
    return {};
}

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view n) const {
    for (const OperationInfo& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

std::map<std::string, ClassInfo*, std::less<>>& ClassRegistry::byName() {
    // A static inside a function is made on first use, so the registry also works when called
    // while other globals are still being initialised.
    static std::map<std::string, ClassInfo*, std::less<>> m;
    return m;
}

std::map<std::type_index, ClassInfo*>& ClassRegistry::byType() {
    static std::map<std::type_index, ClassInfo*> m;
    return m;
}

// The unique_ptrs keep each ClassInfo at its address when the vector grows, so plain pointers to
// one, such as a component's info_, stay valid.
std::vector<std::unique_ptr<ClassInfo>>& ClassRegistry::all() {
    static std::vector<std::unique_ptr<ClassInfo>> v;
    return v;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) {
    auto it = byName().find(name);
    return it == byName().end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::Find(std::type_index type) {
    auto it = byType().find(type);
    return it == byType().end() ? nullptr : it->second;
}

std::unique_ptr<Component> ClassRegistry::Create(const ClassInfo& info) {
    std::unique_ptr<Component> c = info.create();
    c->info_ = &info;
    return c;
}

std::unique_ptr<Component> ClassRegistry::Clone(const Component& prototype) {
    std::unique_ptr<Component> c = prototype.classInfo().clone(prototype);
    c->info_ = &prototype.classInfo();
    return c;
}

const ClassInfo* FindClassInfo(std::type_index type) { return ClassRegistry::Find(type); }

}  // namespace engine
