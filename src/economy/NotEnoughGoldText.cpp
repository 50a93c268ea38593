// The trader's timed refusal notice.
#include "economy/NotEnoughGoldText.h"

#include "engine/ui.h"

namespace game {

using namespace engine;

// Shows a message in a HUD object for the length of a clip. SetGoldText writes into the object's
// Text, then StartText launches a routine that switches the object on, waits and switches it off.
// The check reports a missing Text or clip, because the methods use both untested.
void NotEnoughGoldText::Describe(ClassBuilder<NotEnoughGoldText>& c) {
    c.Name("NotEnoughGoldText");
    c.Field("anim", &NotEnoughGoldText::anim);
    c.Field("GoldText", &NotEnoughGoldText::GoldText);
    c.Operation("SetGoldText", &NotEnoughGoldText::SetGoldText);
    c.Operation("StartText", &NotEnoughGoldText::StartText);
    c.Check([](const NotEnoughGoldText& n) -> std::string {
        if (!n.GoldText || !n.GoldText->GetComponent<Text>()) return "GoldText: needs an object with a Text";
        if (!n.anim) return "anim: needs the clip whose length the notice shows";
        return "";
    });
}

void NotEnoughGoldText::SetGoldText(std::string text) {
    Ref<Text> widget(GoldText->GetComponent<Text>());
    widget->text = std::move(text);
}

void NotEnoughGoldText::StartText() { StartRoutine(TextRoutine()); }

Routine NotEnoughGoldText::TextRoutine() {
    GoldText->SetActive(true);
    // Only the routine waits here; the caller of StartText carries on, and may set another text
    // meanwhile.
    co_await WaitForSeconds(anim.length());
    GoldText->SetActive(false);
}

}  // namespace game
