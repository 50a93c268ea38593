/*
 * Keeps timed work in one list in game time: behaviour calls by name, delayed destruction and
 * coroutine routines. Invoke, DestroyLater and Start append entries; Run picks the due ones, sorts
 * them and acts on each, and a resumed routine sets its next due time through WaitForSeconds and
 * Wait. Any of these may add or end entries while Run is working, so Kill only marks an entry dead
 * and Compact erases the marked ones once Run's loop is over. Indices therefore hold throughout a
 * run, but references do not survive an append.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

namespace {
// A wait that ends within this of a step ends at that step, so that sums of
// decimal seconds (0.5 + 0.3) land on the step they name.
constexpr double kDueSlack = 1e-9;
// The due time of a routine that is not waiting; infinity never passes Run's comparison with the
// present.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Delays come from level data as decimal seconds held in floats; 0.2f is
// 0.2000000030. Rounded to the microsecond they are the decimals they were
// written as, so a wait of 0.2 s lasts 12 steps, not 13.
double Seconds(float s) { return std::round(static_cast<double>(s) * 1e6) / 1e6; }
}  // namespace

// Frees the frames of routines still suspended. Kill empties the handle it destroys, so no frame
// is freed twice.
Scheduler::~Scheduler() {
    for (Entry& e : entries_)
        if (e.routine) e.routine.destroy();
}

void Scheduler::Invoke(Behaviour& b, std::string_view op, float delay, float interval, bool repeating) {
    double due = world_.time() + Seconds(delay);
    // The id stays 0 for calls; routine ids start at 1, so the two cannot be confused.
    Entry e{Kind::Invoke, 0, nextSequence_++, due, Seconds(interval), repeating, false, false,
            b.gameObject().id(), &b, std::string(op), {}};
    entries_.push_back(std::move(e));
    // Counts the behaviour's live entries, which lets CancelInvoke, Stop, StopAll and Forget
    // return without a search when it is 0. Kill takes the count down again.
    ++b.scheduled_;
}

void Scheduler::CancelInvoke(Behaviour& b, std::string_view op) {
    if (b.scheduled_ == 0) return;
    for (Entry& e : entries_)
        if (!e.dead && e.kind == Kind::Invoke && e.behaviour == &b && e.op == op) Kill(e);
}

bool Scheduler::IsInvoking(const Behaviour& b, std::string_view op) const {
    for (const Entry& e : entries_)
        if (!e.dead && e.kind == Kind::Invoke && e.behaviour == &b && e.op == op) return true;
    return false;
}

// Carries no behaviour, so CancelInvoke and Forget pass it by. If the object is gone before the
// time comes, Run just drops the entry.
void Scheduler::DestroyLater(ObjectId object, float delay) {
    entries_.push_back({Kind::Destroy, 0, nextSequence_++, world_.time() + Seconds(delay), 0.0, false, false, false, object, nullptr, {}, {}});
}

// Takes over the coroutine frame; an empty Routine gives 0. The promise must know its scheduler
// and id before the first resume, because the body may reach a wait at once.
uint64_t Scheduler::Start(Behaviour& b, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    uint64_t id = nextSequence_++;
    h.promise().scheduler = this;
    h.promise().entry = id;
    entries_.push_back({Kind::Routine, id, id, kNever, 0.0, false, false, false, b.gameObject().id(), &b, {}, h});
    ++b.scheduled_;
    // An index, not a reference: the routine may schedule more while it runs and make the vector
    // reallocate.
    size_t index = entries_.size() - 1;
    Resume(index);
    return entries_[index].dead ? 0 : id;
}

void Scheduler::Stop(Behaviour& b, uint64_t id) {
    if (id == 0 || b.scheduled_ == 0) return;
    for (Entry& e : entries_) {
        if (e.dead || e.kind != Kind::Routine || e.id != id || e.behaviour != &b) continue;
        // Destroying a coroutine that is not suspended is undefined behaviour. The list also holds
        // outer routines that are in the middle of starting another one, so stopping those is put
        // off too; Resume acts on the flag.
        if (std::find(resuming_.begin(), resuming_.end(), id) != resuming_.end())
            e.stopRequested = true;  // it is running now: freed when it suspends
        else
            Kill(e);
        return;
    }
}

void Scheduler::StopAll(Behaviour& b) {
    if (b.scheduled_ == 0) return;
    for (Entry& e : entries_) {
        if (e.dead || e.kind != Kind::Routine || e.behaviour != &b) continue;
        if (std::find(resuming_.begin(), resuming_.end(), e.id) != resuming_.end())
            e.stopRequested = true;
        else
            Kill(e);
    }
}

void Scheduler::Wait(Routine::Handle h, float seconds) {
    uint64_t id = h.promise().entry;
    // The waiting routine is the one being resumed; search from the end,
    // where new routines are.
    for (size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        if (e.kind == Kind::Routine && e.id == id) {
            // Counted from the present, not from the previous due time. A wait of 0 is due now,
            // but a Run in progress has already fixed its list, so the next Run takes it.
            e.due = seconds > 0.0f ? world_.time() + Seconds(seconds) : world_.time();
            return;
        }
    }
}

void Scheduler::Resume(size_t index) {
    Routine::Handle h = entries_[index].routine;
    uint64_t id = entries_[index].id;
    Behaviour* b = entries_[index].behaviour;
    entries_[index].due = kNever;  // set again by the next wait
    resuming_.push_back(id);
    h.resume();
    resuming_.pop_back();
    Entry& e = entries_[index];  // the vector may have grown meanwhile
    // An exception in the body ends up in the promise, and the frame stays readable because the
    // routine suspends at its end. The report comes before Kill, which destroys the promise with
    // the name and the exception in it.
    if (h.promise().fault) {
        try {
            std::rethrow_exception(h.promise().fault);
        } catch (const PlatformFault& f) {
            world_.ReportFault(*b, RoutineName(h.promise().function), f.what);
        } catch (...) {
            world_.ReportFault(*b, RoutineName(h.promise().function), "unexpected exception");
        }
        Kill(e);
        return;
    }
    if (h.done() || e.stopRequested) Kill(e);
}

// Ends an entry without moving the others. A second call does nothing, so both counts stay exact.
void Scheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    if (e.routine) {
        e.routine.destroy();
        e.routine = {};
    }
    if (e.behaviour && e.behaviour->scheduled_ > 0) --e.behaviour->scheduled_;
    ++deadCount_;
}

void Scheduler::Run() {
    double now = world_.time();
    // The list is fixed before anything runs: what gets scheduled during this pass waits for the
    // next Run, even with a delay of 0.
    due_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.dead && e.due <= now + kDueSlack) due_.push_back(i);
    }
    std::sort(due_.begin(), due_.end(), [this](size_t a, size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.due != y.due ? x.due < y.due : x.sequence < y.sequence;
    });
    for (size_t index : due_) {
        Entry& e = entries_[index];
        // An entry run earlier in this pass may have cancelled this one.
        if (e.dead) continue;
        if (!slots::Resolve(e.owner)) {
            Kill(e);
            continue;
        }
        switch (e.kind) {
            case Kind::Invoke: {
                Behaviour* b = e.behaviour;
                // Copied because the operation may schedule more, which can move the entry and its
                // string.
                std::string op = e.op;
                // Settled before the call, so that the operation can cancel its own repetition or
                // schedule itself anew. The next time counts from the due time, not from now: due
                // 1.0 with interval 0.3 gives 1.3 even if the step ran at 1.01, so lateness does
                // not add up.
                if (e.repeating) {
                    // An interval of 0 would run every step; never faster.
                    e.due = std::max(e.due + e.interval, now + 0.5 * World::kStep);
                } else {
                    Kill(e);
                }
                world_.CallOperation(*b, op, {}, "delayed call");
                break;
            }
            case Kind::Routine:
                Resume(index);
                break;
            case Kind::Destroy: {
                ObjectId owner = e.owner;
                Kill(e);
                if (GameObject* o = slots::Resolve(owner)) world_.Destroy(*o);
                break;
            }
        }
    }
    Compact();
}

void Scheduler::Forget(Behaviour& b) {
    if (b.scheduled_ == 0) return;
    for (Entry& e : entries_)
        if (!e.dead && e.behaviour == &b) Kill(e);
}

void Scheduler::Compact() {
    if (deadCount_ == 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
    deadCount_ = 0;
}

// The order of the cuts matters: parameters may hold "::" or spaces themselves, so they go first.
// The cut at the space serves a function outside any class, and a bare name passes unchanged.
std::string RoutineName(const char* function) {
    // "engine::Routine EnemyAI::AttackRoutine(int)" -> "AttackRoutine"
    std::string_view s(function);
    size_t paren = s.find('(');
    if (paren != std::string_view::npos) s = s.substr(0, paren);
    size_t colon = s.rfind("::");
    if (colon != std::string_view::npos) s = s.substr(colon + 2);
    size_t space = s.rfind(' ');
    if (space != std::string_view::npos) s = s.substr(space + 1);
    return std::string(s);
}

// The pointer is set at any wait, since a routine's body does not begin until Start has filled in
// the promise.
void WaitForSeconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->Wait(h, seconds); }

}  // namespace engine
