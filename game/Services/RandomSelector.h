#pragma once
#include "engine/Core/Log.h"
#include "engine/Platform/Random.h"

#include <algorithm>
#include <concepts>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace Services {

// Random picks over a fixed list: `GetNonRepeatingRandomObject` never repeats the previous pick,
// `GetUniqueRandomObject` draws every item once per shuffled round. The previous pick starts as
// the type's default value, so a first pick may be any item that differs from that default.
// Neither draw can loop forever: a list with nothing that differs from the previous pick hands
// the previous pick back with a warning, and an empty list logs an error and returns the default.
template <typename T>
    requires std::default_initializable<T> && std::equality_comparable<T>
class RandomSelector {
public:
    // Draws from `stream`; the gameplay stream when none is given.
    template <typename Items>
    explicit RandomSelector(const Items& items, Engine::RandomStream* stream = nullptr)
        : _data(std::begin(items), std::end(items)), _stream(stream ? stream : &Engine::Random::Gameplay()) {
        _remainingData = _data;
        Shuffle(_remainingData);
    }

    RandomSelector(std::initializer_list<T> items) : RandomSelector(std::vector<T>(items)) {}

    T GetNonRepeatingRandomObject() {
        if (_data.size() == 1) return WarnSingle(_data.front());
        if (_data.empty()) return ErrorEmpty();
        if (!HasOtherThanLast(_data)) return WarnSingle(_lastSelectedObject);

        T item;
        do {
            item = _data[Draw(_data.size())];
        } while (item == _lastSelectedObject);
        _lastSelectedObject = item;
        return item;
    }

    T GetUniqueRandomObject() {
        if (_data.size() == 1) return WarnSingle(_data.front());
        if (_remainingData.empty()) return ErrorEmpty();

        // The last item of a round is taken even if it repeats; with several left that all
        // equal the previous pick, one of them is taken with a warning instead of drawing forever.
        bool mayRepeat = _remainingData.size() == 1 || !HasOtherThanLast(_remainingData);
        if (_remainingData.size() > 1 && mayRepeat) Engine::Log::Warning(SINGLE_WARNING);
        size_t index;
        do {
            index = Draw(_remainingData.size());
        } while (!mayRepeat && _remainingData[index] == _lastSelectedObject);

        T item = _remainingData[index];
        _remainingData.erase(_remainingData.begin() + static_cast<std::ptrdiff_t>(index));
        _lastSelectedObject = item;
        if (_remainingData.empty()) Refill(item);
        return item;
    }

private:
    static constexpr const char* SINGLE_WARNING = "Only one unique object available. Returning it again.";

    size_t Draw(size_t count) { return static_cast<size_t>(_stream->Range(0, static_cast<int>(count))); }

    void Shuffle(std::vector<T>& items) {
        int count = static_cast<int>(items.size());
        for (int i = 0; i < count; ++i) std::swap(items[i], items[_stream->Range(i, count)]);
    }

    // A new round leaves out the item just picked once, so it cannot open the round.
    void Refill(const T& picked) {
        _remainingData = _data;
        auto first = std::find(_remainingData.begin(), _remainingData.end(), picked);
        if (first != _remainingData.end()) _remainingData.erase(first);
        Shuffle(_remainingData);
    }

    bool HasOtherThanLast(const std::vector<T>& items) const {
        return std::any_of(items.begin(), items.end(), [&](const T& item) { return !(item == _lastSelectedObject); });
    }

    static T WarnSingle(T item) {
        Engine::Log::Warning(SINGLE_WARNING);
        return item;
    }

    static T ErrorEmpty() {
        Engine::Log::Error("No more unique objects available!");
        return T{};
    }

    std::vector<T> _data;
    std::vector<T> _remainingData;
    T _lastSelectedObject{};
    Engine::RandomStream* _stream;
};

} // namespace Services
