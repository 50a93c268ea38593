// Delayed calls, repeating calls, destruction after a delay and routine
// resumptions, all in game time. Each entry belongs to an object and ends
// with it. Entries that fall due in the same step run in the order of their
// due times, and in the order they were scheduled when the times are equal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class World;
class Behaviour;

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `op` of `b` after `delay` seconds, then every `interval` when repeating.
    void Invoke(Behaviour& b, std::string_view op, float delay, float interval, bool repeating);
    void CancelInvoke(Behaviour& b, std::string_view op);
    bool IsInvoking(const Behaviour& b, std::string_view op) const;

    void DestroyLater(ObjectId object, float delay);

    // Runs the routine up to its first wait; returns 0 when it already ended.
    uint64_t Start(Behaviour& b, Routine routine);
    void Stop(Behaviour& b, uint64_t id);
    void StopAll(Behaviour& b);

    // Called by WaitForSeconds.
    void Wait(Routine::Handle h, float seconds);

    // Runs everything due at the world's current game time.
    void Run();

    // Drops every entry of a behaviour whose object is being destroyed.
    void Forget(Behaviour& b);

    size_t pending() const { return entries_.size() - deadCount_; }

private:
    enum class Kind { Invoke, Routine, Destroy };
    struct Entry {
        Kind kind;
        uint64_t id;        // routine id, or sequence for the rest
        uint64_t sequence;  // order among equal due times
        double due;
        double interval;
        bool repeating;
        bool dead;
        bool stopRequested;
        ObjectId owner;
        Behaviour* behaviour;  // valid while owner is alive
        std::string op;
        Routine::Handle routine;
    };

    void Resume(size_t index);
    void Kill(Entry& e);
    void Compact();

    World& world_;
    std::vector<Entry> entries_;
    std::vector<size_t> due_;          // scratch of Run
    std::vector<uint64_t> resuming_;   // routines running now (nested starts)
    uint64_t nextSequence_ = 1;
    size_t deadCount_ = 0;
};

// "Routine EnemyAI::AttackRoutine(int)" -> "AttackRoutine".
std::string RoutineName(const char* function);

}  // namespace engine
