// The health-percentage events of enemies and bosses (OnHealtPctChanged and
// its kin): a list of handlers taking one float. Each event holds an empty
// handler from construction, so raising it without subscribers does
// nothing. Subscribers hold themselves by handle, so a handler whose object
// is gone does nothing either.
#pragma once

#include <functional>
#include <vector>

namespace game {

class HealthEvent {
public:
    using Handler = std::function<void(float)>;

    HealthEvent() { handlers_.push_back([](float) {}); }

    void Add(Handler h) { handlers_.push_back(std::move(h)); }
    void Raise(float value) const {
        // Index loop: a handler may subscribe another.
        for (size_t i = 0; i < handlers_.size(); ++i) handlers_[i](value);
    }
    size_t handlerCount() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace game
