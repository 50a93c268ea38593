// The flame spirit's end, on the spirit's own object: when its
// self-destruct animation reaches its end (DoSelfDestruct), the blast hurts
// a player within `_attackRange` for 10, whatever the spirit's damage, and
// the spirit pays out and is gone. This is the spirit's whole death: the
// director counts it dead here, not when its life ran out.
//
// It copies the spirit's gold value when created, so the spirit's behaviour
// comes before it on the object (the level data is checked for that).
#pragma once

#include "engine/class_info.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace game {

class SpawnManager;
class GameManager;

class SelfDestruct : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<SelfDestruct>& c);

    FIELDS_OF(SelfDestruct);
    DECLARE_FIELD(engine::LayerMask, whatIsPlayer);     // layers the blast circle tests
    DECLARE_FIELD(float, _attackRange) = 0.0f;          // radius of the blast
    DECLARE_FIELD(engine::TemplateRef, blowParticle);   // the blast effect
    DECLARE_FIELD(engine::Ref<SpawnManager>, spawner);  // the level director, when created
    DECLARE_FIELD(engine::Ref<GameManager>, gManager);  // the run state, when created
    DECLARE_FIELD(int, value) = 0;                      // gold paid at death, copied from the spirit

    // The self-destruct animation's last event, in this order: the blast,
    // its effect, "SelfDestruct!", the director's count and check, the
    // gold, the spirit's drop, the removal (at the end of the frame).
    void DoSelfDestruct();

    void Awake() override;
};

}  // namespace game
