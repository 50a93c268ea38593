// Lookups by tag and by name see live, active objects only: not an object
// switched off, not the children of a switched-off parent, and never a
// template. Monsters find the player this way, the director its run state,
// and a hidden panel or an enemy template must never answer for them.
#include <functional>

#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

DataFiles HiddenAndShown() {
    DataFiles f;
    f.templates = {R"({"templates": [{"name": "Stamp", "tag": "Mark"}]})"};
    // In creation order the hidden ones come first, so a lookup that let
    // them through would return them.
    f.scenes = {{"S", R"({"objects": [
        {"name": "Hidden", "tag": "Mark", "active": false},
        {"name": "Folder", "active": false, "children": [{"name": "Nested", "tag": "Mark"}]},
        {"name": "Shown", "tag": "Mark"}
    ]})"}};
    return f;
}

GameObject* Live(World& w, const std::string& name) {
    for (GameObject* o : w.LiveObjects())
        if (o->name() == name) return o;
    return nullptr;
}

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (GameObject* o : objects) out.push_back(o->name());
    return out;
}

}  // namespace

TEST(Lookups, SeeOnlyActiveObjectsAndNeverTemplates) {
    World w;
    ASSERT_EQ(Load(w, HiddenAndShown()), "");
    w.LoadScene("S");
    w.Step();
    GameObject* hidden = Live(w, "Hidden");
    GameObject* folder = Live(w, "Folder");
    GameObject* shown = Live(w, "Shown");
    ASSERT_TRUE(hidden && folder && shown && Live(w, "Nested"));

    struct Case {
        const char* what;
        std::function<void()> change;
        const char* first;                // FindWithTag("Mark"), null: none
        std::vector<std::string> all;     // FindAllWithTag("Mark")
    };
    const Case cases[] = {
        {"as loaded", [] {}, "Shown", {"Shown"}},
        {"the shown one switched off", [&] { shown->SetActive(false); }, nullptr, {}},
        {"the hidden one switched on", [&] { hidden->SetActive(true); }, "Hidden", {"Hidden"}},
        {"the folder switched on", [&] { folder->SetActive(true); }, "Hidden", {"Hidden", "Nested"}},
        {"the hidden one off again", [&] { hidden->SetActive(false); }, "Nested", {"Nested"}},
        {"the folder off again", [&] { folder->SetActive(false); }, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        GameObject* first = w.FindWithTag("Mark");
        EXPECT_EQ(first ? first->name() : "(none)", c.first ? c.first : "(none)");
        EXPECT_EQ(Names(w.FindAllWithTag("Mark")), c.all);
        for (const char* name : {"Hidden", "Nested", "Shown"}) {
            GameObject* o = Live(w, name);
            EXPECT_EQ(w.Find(name), o->activeInHierarchy() ? o : nullptr) << name;
        }
        w.Step();
    }
    EXPECT_EQ(w.Find("Stamp"), nullptr) << "a template is no scene object";
}
