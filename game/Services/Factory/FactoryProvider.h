/*
 * Takes over a list of keyed factories at construction and afterwards only looks them up. The
 * provider owns the factories, so a reference from Provide is valid for as long as the provider
 * lives.
 */
#pragma once
#include "Services/Factory/IFactoryProvider.h"

#include "engine/Container/Factory.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Services::Factory {

template <typename T>
class FactoryProvider : public IFactoryProvider<T> {
public:
    using Pair = std::pair<std::string, std::unique_ptr<Engine::IFactory<T>>>;

    // Two pairs with one key are an authoring fault: the provider is not built.
    explicit FactoryProvider(std::vector<Pair> pairs) {
        for (auto& [key, factory] : pairs) {
            // Checked by hand because emplace would quietly keep the first factory and ignore the
            // second.
            if (_dictionary.count(key) > 0) {
                throw std::invalid_argument("Two factories are registered under the key '" + key + "'");
            }
            _dictionary.emplace(key, std::move(factory));
        }
    }

    Engine::IFactory<T>& Provide(const std::string& key) override {
        auto found = _dictionary.find(key);
        // The constructor accepts a null factory under a key; asking for it gets the same
        // exception as an unknown key, never a null reference.
        if (found == _dictionary.end() || !found->second) {
            throw std::out_of_range("No factory is registered under the key '" + key + "'");
        }
        return *found->second;
    }

private:
    std::unordered_map<std::string, std::unique_ptr<Engine::IFactory<T>>> _dictionary;
};

} // namespace Services::Factory
