// The buff notice on the HUD ("+Life", "Speed Boost"): a text object that
// shows for the length of an animation clip when the player takes a
// support item, then hides again.
#pragma once

#include <string>

#include "engine/class_info.h"
#include "engine/routine.h"

namespace game {

class UIBuffText : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<UIBuffText>& c);

    // Fields in declaration order; both level data.
    engine::ObjectRef buffText;  // the notice: an object with a text widget, inactive while no notice shows
    engine::ClipRef anim;        // its length is how long the notice shows

    // Puts `text` into the notice. Callers set the text, then start it.
    void SetBuffText(std::string text);
    // Shows the notice for the clip's length. A second start while one
    // waits runs beside it; the first to end hides the notice.
    void StartBuffText();

    engine::Routine BuffTextRoutine();
};

}  // namespace game
