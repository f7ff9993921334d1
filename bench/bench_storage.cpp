// Save and load of a typical record (the spell list) through the real store: JSON, encryption,
// Base64 and the atomic file write.
#include "Services/Storage/StorageConstants.h"
#include "Services/Storage/StorageService.h"

#include "engine/Json/JsonFields.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include <benchmark/benchmark.h>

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

} // namespace
