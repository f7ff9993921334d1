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

// Multicast event raised synchronously. A raise runs the handlers subscribed when it began, in
// the order they subscribed: a handler may subscribe (the new one runs from the next raise) or
// unsubscribe (one removed that has not run yet is skipped), and may even destroy the event's
// owner, which ends the raise. Each handler runs inside the exception guard. Raising touches no
// heap; subscribing does.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    /// A copy shares the handlers subscribed so far (unsubscribing one ends it in both).
    Event(const Event& other) : _entries(other._entries), _nextId(other._nextId) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            _entries = other._entries;
            _nextId = other._nextId;
        }
        return *this;
    }
    ~Event() {
        if (_alive) *_alive = false;
    }

    EventHandle Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++_nextId, std::move(handler), true});
        _entries.push_back(entry);
        if (!_alive) _alive = std::make_shared<bool>(true);
        return EventHandle{entry->Id};
    }

    EventHandle operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    void Unsubscribe(EventHandle handle) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if ((*it)->Id == handle.Id && (*it)->Alive) {
                (*it)->Alive = false;
                // While a raise walks the list, the entry stays in place until it ends.
                if (_raising == 0) {
                    _entries.erase(it);
                } else {
                    _erasePending = true;
                }
                return;
            }
        }
    }

    void operator-=(EventHandle handle) { Unsubscribe(handle); }

    void Invoke(Args... args) const {
        if (_entries.empty()) return;
        if (!_alive) _alive = std::make_shared<bool>(true);  // a copy's first raise
        // Copies of shared pointers only: a handler that destroys the event leaves this raise
        // its flag to read, and the running handler its entry.
        const std::shared_ptr<bool> alive = _alive;
        const std::size_t count = _entries.size();
        ++_raising;
        for (std::size_t i = 0; i < count; ++i) {
            const std::shared_ptr<Entry> entry = _entries[i];
            if (!entry->Alive) continue;
            Contain("event handler", [&] { entry->Callback(args...); });
            if (!*alive) return;
        }
        if (--_raising == 0 && _erasePending) EraseRemoved();
    }

    void operator()(Args... args) const { Invoke(args...); }

    void Clear() {
        for (auto& entry : _entries) entry->Alive = false;
        if (_raising == 0) {
            _entries.clear();
        } else {
            _erasePending = true;
        }
    }

    /// How many handlers are subscribed.
    std::size_t Count() const {
        if (!_erasePending) return _entries.size();
        std::size_t alive = 0;
        for (const auto& entry : _entries) alive += entry->Alive ? 1 : 0;
        return alive;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        std::uint64_t Id;
        Handler Callback;
        bool Alive;
    };

    void EraseRemoved() const {
        std::erase_if(_entries, [](const std::shared_ptr<Entry>& entry) { return !entry->Alive; });
        _erasePending = false;
    }

    // Mutable: a raise is const for its callers but tidies the list of what was removed during it.
    mutable std::vector<std::shared_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
    mutable std::shared_ptr<bool> _alive;
    mutable int _raising = 0;
    mutable bool _erasePending = false;
};

} // namespace Engine
