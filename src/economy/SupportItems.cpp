// The support item record and its removal.
#include "economy/SupportItems.h"

namespace game {

// Exposes a support item's values and its removal to the engine. The class has no contact or
// per-frame code, so the item lies there until something calls DestroyCommand.
void SupportItems::Describe(engine::ClassBuilder<SupportItems>& c) {
    c.Name("SupportItems");
    c.Field("supItemID", &SupportItems::supItemID);
    c.Field("healValue", &SupportItems::healValue);
    c.Field("speedBoostValue", &SupportItems::speedBoostValue);
    c.Field("boostTime", &SupportItems::boostTime);
    c.Operation("DestroyCommand", &SupportItems::DestroyCommand);
}

void SupportItems::DestroyCommand() { Destroy(&gameObject()); }

}  // namespace game
