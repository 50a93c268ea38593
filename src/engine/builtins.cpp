// The engine's own components, registered with every world.
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/class_info.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace engine {

// Registers the engine's component types one by one. The list is kept by hand, so a new engine
// component needs a line here to be registered along with the others.
void RegisterEngineClasses() {
    ClassRegistry::Register<Body>();
    ClassRegistry::Register<CircleCollider>();
    ClassRegistry::Register<BoxCollider>();
    ClassRegistry::Register<Animator>();
    ClassRegistry::Register<Sprite>();
    ClassRegistry::Register<Camera>();
    ClassRegistry::Register<SoundSource>();
    ClassRegistry::Register<Text>();
    ClassRegistry::Register<Image>();
    ClassRegistry::Register<Slider>();
    ClassRegistry::Register<Button>();
}

}  // namespace engine
