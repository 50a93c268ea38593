// The player's life bar and its text.
#include "player/HealthbarPlayer.h"

#include <charconv>

#include "game/GameManager.h"
#include "game/scene_contract.h"

namespace game {

using namespace engine;

void HealthbarPlayer::Describe(ClassBuilder<HealthbarPlayer>& c) {
    c.Name("HealthbarPlayer");
    c.Field("healthBar", &HealthbarPlayer::healthBar);
    c.Field("currentLife", &HealthbarPlayer::currentLife);
    c.Field("gManager", &HealthbarPlayer::gManager);
    c.Field("healthText", &HealthbarPlayer::healthText);
    c.Check([](const HealthbarPlayer& h) -> std::string {
        if (!h.gameObject().GetComponent<Slider>()) return "healthBar: the bar's object needs a Slider";
        if (!h.healthText) return "healthText: needs the text beside the bar";
        return "";
    });
}

std::string HealthbarPlayer::LifeText(float life) {
    // The shortest digits that read back as the same number, never in
    // exponent form.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, life, std::chars_format::fixed);
    std::string s(buf, res.ptr);
    if (s == "-0") s = "0";
    return s + "/100";
}

void HealthbarPlayer::Awake() { healthBar = gameObject().GetComponent<Slider>(); }

void HealthbarPlayer::Start() {
    gManager = Find(kNameGameManager);
    // Without a run state the bar keeps what it shows.
    if (!gManager) return;
    currentLife = RunState()->playerLife;
    healthText->text = LifeText(currentLife);
    shownLife_ = currentLife;
    shown_ = true;
}

void HealthbarPlayer::Update() {
    if (!gManager) return;
    currentLife = RunState()->playerLife;
    healthBar->SetValue(currentLife);
    if (shown_ && currentLife == shownLife_) return;  // the text says so already
    shownLife_ = currentLife;
    shown_ = true;
    healthText->text = LifeText(currentLife);
}

Ref<GameManager> HealthbarPlayer::RunState() {
    if (!runState_ || &runState_->gameObject() != gManager.get())
        runState_ = Ref<GameManager>(gManager->GetComponent<GameManager>());
    return runState_;
}

}  // namespace game
