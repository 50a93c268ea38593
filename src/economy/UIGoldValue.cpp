// The HUD's gold counter.
#include "economy/UIGoldValue.h"

#include <string>

#include "game/GameManager.h"
#include "game/scene_contract.h"

namespace game {

using namespace engine;

// Mirrors the run state's gold in a HUD text. Start finds the run-state object and shows the gold
// at once; Update then polls it through the same Show, which keeps the component it looked up and
// rewrites the text only on a change.
void UIGoldValue::Describe(ClassBuilder<UIGoldValue>& c) {
    c.Name("UIGoldValue");
    c.Field("gManager", &UIGoldValue::gManager);
    c.Field("goldText", &UIGoldValue::goldText);
    c.Field("gold", &UIGoldValue::gold);
    c.Check([](const UIGoldValue& u) { return u.goldText ? "" : "goldText: needs the text that shows the gold"; });
}

void UIGoldValue::Start() {
    gManager = Find(kNameGameManager);
    Show();
}

void UIGoldValue::Update() { Show(); }

void UIGoldValue::Show() {
    if (!gManager) return;
    if (!runState_ || &runState_->gameObject() != gManager.get())
        runState_ = Ref<GameManager>(gManager->GetComponent<GameManager>());
    int now = runState_->gold;
    // `gold` starts at 0, so without shown_ a run that begins with 0 gold would leave the level's
    // text standing.
    if (shown_ && now == gold) return;  // the text says so already
    gold = now;
    shown_ = true;
    goldText->text = std::to_string(gold);
}

}  // namespace game
