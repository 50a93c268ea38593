// The trader's refusal notice on the HUD ("not enough gold" and the like):
// a text object that shows for the length of an animation clip, then hides
// again. The twin of the buff notice.
#pragma once

#include <string>

#include "engine/class_info.h"
#include "engine/routine.h"

namespace game {

class NotEnoughGoldText : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<NotEnoughGoldText>& c);

    // Fields in declaration order; both level data.
    engine::ClipRef anim;        // its length is how long the text shows
    engine::ObjectRef GoldText;  // the text object, inactive while no refusal shows

    // Puts `text` into the notice. Callers set the text, then start it.
    void SetGoldText(std::string text);
    // Shows the notice for the clip's length. A second start while one
    // waits runs beside it; the first to end hides the notice.
    void StartText();

    engine::Routine TextRoutine();
};

}  // namespace game
