#pragma once
#include "engine/Core/Guard.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Identifies one subscription; `Unsubscribe` removes exactly that one.
struct EventHandle {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
};

// Multicast event raised synchronously. Raising works on a snapshot of the handlers, so a
// handler may subscribe or unsubscribe during dispatch; a handler removed during dispatch that
// has not run yet is skipped. Each handler runs inside the exception guard.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++_nextId, std::move(handler), true});
        _entries.push_back(entry);
        return EventHandle{entry->Id};
    }

    EventHandle operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    void Unsubscribe(EventHandle handle) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if ((*it)->Id == handle.Id) {
                (*it)->Alive = false;
                _entries.erase(it);
                return;
            }
        }
    }

    void operator-=(EventHandle handle) { Unsubscribe(handle); }

    void Invoke(Args... args) const {
        auto snapshot = _entries;
        for (const auto& entry : snapshot) {
            if (!entry->Alive) continue;
            Contain("event handler", [&] { entry->Callback(args...); });
        }
    }

    void operator()(Args... args) const { Invoke(args...); }

    void Clear() {
        for (auto& entry : _entries) entry->Alive = false;
        _entries.clear();
    }

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

private:
    struct Entry {
        std::uint64_t Id;
        Handler Callback;
        bool Alive;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
};

} // namespace Engine
