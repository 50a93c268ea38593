// Reading plain data structs from JSON through a field table declared once
// per struct, with the same field types (field_types.h), bounds
// (field_bounds.h) and checks as the components' tables (class_info.h), so
// that every data file is read one way and every refusal has one shape:
//   data/sounds/sounds.json:14: sound pistol: frequency: must lie in 20..20000, got 1e+30
//
// A struct's table is a free function beside the reading code:
//   void Describe(StructBuilder<ClipFile>& s) {
//       s.Field("name", &ClipFile::name).Required();
//       s.Field("length", &ClipFile::length).Above(0);
//       s.Field("frames", &ClipFile::frames);           // std::vector of any readable type
//       s.Check([](const ClipFile& c) { return c.loop || c.length > 0 ? "" : "length: ..."; });
//   }
// and is read with StructReader::Read. Members may be other described
// structs, std::vector<X>, std::optional<X> (absent stays empty), NamedList<X>
// (a JSON object of name: X, in the order written), every FieldType, and
// `const Json*` (the value itself, for its owner to read).
// Unknown keys are refused; "comment" is allowed everywhere.
#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "engine/field_bounds.h"
#include "engine/field_types.h"
#include "engine/json_document.h"

namespace engine {

class StructReader;

template <class T>
struct StructField : Bounded<StructField<T>> {
    std::string name;
    bool required = false;
    std::function<void(T&, const Json&, StructReader&)> read;

    StructField& Required() {
        required = true;
        return *this;
    }
};

template <class T>
struct StructTable {
    std::vector<StructField<T>> fields;
    // Limits across fields; each returns "" or "field: problem".
    std::vector<std::function<std::string(const T&)>> checks;
};

// {"Name": X, ...} in the order written.
template <class X>
using NamedList = std::vector<std::pair<std::string, X>>;

template <class T>
class StructBuilder {
public:
    explicit StructBuilder(StructTable<T>& table) : table_(table) {}

    // A member of T (or of a base of T).
    template <class C, class F>
    StructField<T>& Field(const char* name, F C::*member);

    // A field read by its own function, which fails through the reader.
    StructField<T>& Field(const char* name, std::function<void(T&, const Json&, StructReader&)> read) {
        StructField<T> f;
        f.name = name;
        f.read = std::move(read);
        table_.fields.push_back(std::move(f));
        return table_.fields.back();
    }

    void Check(std::function<std::string(const T&)> check) { table_.checks.push_back(std::move(check)); }

private:
    StructTable<T>& table_;
};

template <class T>
concept DescribedStruct = std::is_class_v<T> && requires(StructBuilder<T>& b) { Describe(b); };

template <class T>
const StructTable<T>& TableOf() {
    static const StructTable<T> table = [] {
        StructTable<T> t;
        StructBuilder<T> b(t);
        Describe(b);
        return t;
    }();
    return table;
}

// A LoadContext for data that holds no references to objects or assets
// (input scripts, device scripts, the controls): every lookup finds nothing.
class PlainContext : public LoadContext {
public:
    void Defer(std::function<std::string()> resolve) override;
    GameObject* FindByPath(std::string_view) override { return nullptr; }
    GameObject* FindTemplate(std::string_view) override { return nullptr; }
    const Assets& assets() override;
    int LayerIndex(std::string_view) override { return -1; }
};

// Reads one document's structs; a problem throws DataError with the file,
// the line, the place and the field.
class StructReader {
public:
    StructReader(const JsonDocument& doc, LoadContext& ctx) : doc_(doc), ctx_(ctx) {}

    // Reads `j` into `out`; `place` names it in messages ("clip blink", "event 3").
    template <class T>
    void Read(const Json& j, T& out, std::string place) {
        std::string savedPlace = std::move(place_), savedField = std::move(field_);
        place_ = std::move(place);
        field_.clear();
        Value(j, out);
        place_ = std::move(savedPlace);
        field_ = std::move(savedField);
    }

    // Sets the place that later problems name, with no field.
    void Place(std::string place) {
        place_ = std::move(place);
        field_.clear();
    }

    // Reads any readable value at the current place and field.
    template <class F>
    void Value(const Json& j, F& out);

    // Refuses the value `at` (for its line) at the current place and field.
    [[noreturn]] void Fail(const Json& at, const std::string& problem) const;
    // The same, naming a field below the current one ("x" in "choose.x").
    [[noreturn]] void FailAt(const Json& at, const std::string& field, const std::string& problem) const;

    // The current field path, and entering a field or element for the
    // length of a scope.
    const std::string& field() const { return field_; }
    const std::string& place() const { return place_; }
    class Scope {
    public:
        Scope(StructReader& r, const std::string& step) : r_(r), saved_(r.field_) {
            if (step.empty()) return;
            if (!r.field_.empty() && step[0] != '[') r.field_ += '.';
            r.field_ += step;
        }
        ~Scope() { r_.field_ = std::move(saved_); }

    private:
        StructReader& r_;
        std::string saved_;
    };

    LoadContext& context() { return ctx_; }
    const JsonDocument& document() const { return doc_; }

private:
    template <class T>
    void Fields(const Json& j, T& out);

    const JsonDocument& doc_;
    LoadContext& ctx_;
    std::string place_;
    std::string field_;
};

// A field that is one of a few names, each standing for a value:
//   s.Field("wave", OneOf<SoundParams>(&SoundParams::wave, {{"square", Wave::Square}, {"sine", Wave::Sine}}));
template <class T, class C, class E>
std::function<void(T&, const Json&, StructReader&)> OneOf(E C::*member,
                                                          std::vector<std::pair<std::string, E>> names) {
    return [member, names](T& t, const Json& j, StructReader& r) {
        if (j.is_string())
            for (const auto& [name, value] : names)
                if (j.get_ref<const std::string&>() == name) {
                    t.*member = value;
                    return;
                }
        std::string list;
        for (size_t i = 0; i < names.size(); ++i)
            list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + ("\"" + names[i].first + "\"");
        r.Fail(j, "must be " + list + ", got " + ShortValue(j));
    };
}

// --- Implementation ---

namespace detail {
template <class F>
struct IsVector : std::false_type {};
template <class X>
struct IsVector<std::vector<X>> : std::true_type {};
template <class F>
struct IsNamedList : std::false_type {};
template <class X>
struct IsNamedList<std::vector<std::pair<std::string, X>>> : std::true_type {};
template <class F>
struct IsOptional : std::false_type {};
template <class X>
struct IsOptional<std::optional<X>> : std::true_type {};
}  // namespace detail

template <class T>
template <class C, class F>
StructField<T>& StructBuilder<T>::Field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    return Field(name, std::function<void(T&, const Json&, StructReader&)>(
                           [member](T& t, const Json& j, StructReader& r) { r.Value(j, t.*member); }));
}

template <class F>
void StructReader::Value(const Json& j, F& out) {
    if constexpr (std::is_same_v<F, const Json*>) {
        out = &j;  // read later by its owner
    } else if constexpr (DescribedStruct<F>) {
        Fields(j, out);
    } else if constexpr (detail::IsNamedList<F>::value) {
        if (!j.is_object()) Fail(j, "expected {\"Name\": value, ...}, got " + ShortValue(j));
        out.clear();
        out.resize(j.size());
        size_t i = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++i) {
            Scope s(*this, ShortText(it.key()));
            out[i].first = it.key();
            Value(it.value(), out[i].second);
        }
    } else if constexpr (detail::IsVector<F>::value) {
        if (!j.is_array()) Fail(j, "expected an array, got " + ShortValue(j));
        out.clear();
        out.resize(j.size());  // fixed now: deferred references point into it
        for (size_t i = 0; i < j.size(); ++i) {
            std::string step = "[";  // (built in steps: GCC 12 warns wrongly about "[" + string)
            step += std::to_string(i);
            step += ']';
            Scope s(*this, step);
            Value(j[i], out[i]);
        }
    } else if constexpr (detail::IsOptional<F>::value) {
        out.emplace();
        Value(j, *out);
    } else {
        std::string err;
        if (!FieldType<F>::Load(j, out, ctx_, err)) Fail(j, err);
    }
}

template <class T>
void StructReader::Fields(const Json& j, T& out) {
    if (!j.is_object()) Fail(j, "expected an object, got " + ShortValue(j));
    const StructTable<T>& table = TableOf<T>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "comment") continue;
        bool known = false;
        for (const StructField<T>& f : table.fields) known = known || f.name == it.key();
        if (!known) FailAt(it.value(), ShortText(it.key()), "unknown key");
    }
    for (const StructField<T>& f : table.fields) {
        auto it = j.find(f.name);
        if (it == j.end()) {
            if (f.required) Fail(j, "needs \"" + f.name + "\"");
            continue;
        }
        Scope s(*this, f.name);
        std::string err, where;
        if (const Json* outside = OutsideBound(*it, f.bound, err, &where)) FailAt(*outside, where, err);
        f.read(out, *it, *this);
    }
    for (const auto& check : table.checks) {
        std::string problem = check(out);
        if (problem.empty()) continue;
        size_t colon = problem.find(": ");
        std::string field = colon == std::string::npos ? "" : problem.substr(0, colon);
        auto at = field.empty() ? j.end() : j.find(field);
        if (colon == std::string::npos) Fail(j, problem);
        FailAt(at == j.end() ? j : *at, field, problem.substr(colon + 2));
    }
}

}  // namespace engine
