// Save and load of a typical record (the spell list) through the real store: JSON, encryption,
// Base64 and the atomic file write.
#include "Services/Storage/StorageConstants.h"
#include "Services/Storage/StorageService.h"

#include "engine/Json/JsonFields.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace {

enum class SpellType { None, Teleport, Immortality, Acceleration, Field, Gun };

struct SpellRecord {
    SpellType Type = SpellType::None;
    bool Unlocked = false;
    int Level = 1;
};

void ToJson(Engine::Json& json, const SpellRecord& spell) {
    Engine::JsonFields::Write(json, "Type", spell.Type);
    Engine::JsonFields::Write(json, "Unlocked", spell.Unlocked);
    Engine::JsonFields::Write(json, "Level", spell.Level);
}

void FromJson(const Engine::Json& json, SpellRecord& spell) {
    Engine::JsonFields::Read(json, "Type", spell.Type);
    Engine::JsonFields::Read(json, "Unlocked", spell.Unlocked);
    Engine::JsonFields::Read(json, "Level", spell.Level);
}

std::vector<SpellRecord> TypicalSpells() {
    std::vector<SpellRecord> spells;
    for (int i = 0; i < 20; ++i) spells.push_back({static_cast<SpellType>(i % 6), i % 3 != 0, 1 + i % 5});
    return spells;
}

void BM_SaveSpells(benchmark::State& state) {
    Engine::ScopedPlatformSandbox sandbox;
    Services::Storage::StorageService storage;
    auto spells = TypicalSpells();
    for (auto _ : state) storage.SaveData(Services::Storage::StorageConstants::SPELLS, spells);
}
BENCHMARK(BM_SaveSpells);

void BM_LoadSpells(benchmark::State& state) {
    Engine::ScopedPlatformSandbox sandbox;
    Services::Storage::StorageService storage;
    storage.SaveData(Services::Storage::StorageConstants::SPELLS, TypicalSpells());
    for (auto _ : state) {
        auto spells = storage.LoadData(Services::Storage::StorageConstants::SPELLS, std::vector<SpellRecord>{});
        benchmark::DoNotOptimize(spells);
    }
}
BENCHMARK(BM_LoadSpells);

// A "Currencies" record of n balances, read through the whole store: the time per member must
// stay flat as n grows (Google Benchmark fits the complexity; it reads O(N), never O(N^2)).
void BM_LoadWideRecord(benchmark::State& state) {
    Engine::ScopedPlatformSandbox sandbox;
    Services::Storage::StorageService storage;
    std::map<std::string, int> balances;
    for (int i = 0; i < state.range(0); ++i) balances["Gem" + std::to_string(i)] = i;
    storage.SaveData(Services::Storage::StorageConstants::CURRENCIES, balances);
    for (auto _ : state) {
        auto loaded = storage.LoadData(Services::Storage::StorageConstants::CURRENCIES, std::map<std::string, int>{});
        benchmark::DoNotOptimize(loaded);
    }
    state.SetComplexityN(state.range(0));
}
// The largest fits under the store's size bound.
BENCHMARK(BM_LoadWideRecord)->RangeMultiplier(4)->Range(1 << 8, 1 << 14)->Complexity();

} // namespace
