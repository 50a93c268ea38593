// The timed buff notice of the HUD.
#include "economy/UIBuffText.h"

#include "engine/ui.h"

namespace game {

using namespace engine;

// Shows a buff message for the length of a clip. SetBuffText fills the Text on the buffText
// object, and StartBuffText launches a routine that reveals the object, waits and hides it. Both
// rely on the Text and clip that the check asks for.
void UIBuffText::Describe(ClassBuilder<UIBuffText>& c) {
    c.Name("UIBuffText");
    c.Field("buffText", &UIBuffText::buffText);
    c.Field("anim", &UIBuffText::anim);
    c.Operation("SetBuffText", &UIBuffText::SetBuffText);
    c.Operation("StartBuffText", &UIBuffText::StartBuffText);
    c.Check([](const UIBuffText& u) -> std::string {
        if (!u.buffText || !u.buffText->GetComponent<Text>()) return "buffText: needs an object with a Text";
        if (!u.anim) return "anim: needs the clip whose length the notice shows";
        return "";
    });
}

void UIBuffText::SetBuffText(std::string text) {
    Ref<Text> widget(buffText->GetComponent<Text>());
    widget->text = std::move(text);
}

void UIBuffText::StartBuffText() { StartRoutine(BuffTextRoutine()); }

Routine UIBuffText::BuffTextRoutine() {
    buffText->SetActive(true);
    // The routine alone is suspended; a text set during the wait replaces the visible one without
    // lengthening its time.
    co_await WaitForSeconds(anim.length());
    buffText->SetActive(false);
}

}  // namespace game
