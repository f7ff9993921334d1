/*
 * Loads the owned themes and the selected one from storage, and keeps both in memory for the
 * battles. Init fills the gaps in the list from the catalogue and then resolves the stored type to
 * a config, without writing anything back. Only ChangeEnvironment and UnlockEnvironment save, each
 * in the order storage, memory, event, so listeners read the new state. Before Init the ownership
 * list is empty, so an unlock would find no entry.
 */
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"

#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"

#include "engine/Core/Log.h"

#include <algorithm>

namespace GamePlay::Map::Environment::Data {

using Services::Storage::StorageConstants;

namespace {

bool HasEntry(const std::vector<EnvironmentData>& entries, EnvironmentType type) {
    return std::any_of(entries.begin(), entries.end(), [type](const EnvironmentData& entry) { return entry.Type == type; });
}

} // namespace

// DefaultConfig reads _environmentCollection, which works because that member is declared, and so
// initialized, before _selected.
EnvironmentDataService::EnvironmentDataService(const Data::EnvironmentCollection& environmentCollection,
                                               Services::Storage::IStorageService& storageService)
    : _environmentCollection(environmentCollection), _storageService(storageService), _selected(DefaultConfig()) {}

void EnvironmentDataService::Init() {
    if (_environmentCollection.EnvironmentConfigs.empty()) {
        // The battles still run: the rooms keep the look they were built with.
        Engine::Log::Error("The environment catalogue has no theme (EnvironmentConfigs is empty): no theme can be "
                           "owned or selected, and rooms keep the look they were built with");
    }
    InitializeEnvironments();
    LoadSelectedEnvironment();
}

void EnvironmentDataService::InitializeEnvironments() {
    // With nothing stored the list starts empty, and the next step builds all of it.
    _environmentData = _storageService.LoadDataOrKeepAside(StorageConstants::ENVIRONMENTS, std::vector<Data::EnvironmentData>{});
    // A theme that joined the catalogue after the list was saved starts as on a first start;
    // it is written with the next unlock, like the defaults of a first start.
    AddMissingEnvironments(_environmentData);
}

void EnvironmentDataService::AddMissingEnvironments(std::vector<Data::EnvironmentData>& entries) const {
    for (const auto& config : _environmentCollection.EnvironmentConfigs) {
        // Checks the growing list, so two configs of one type add a single entry. With an empty
        // list, Forest is added as owned and any other theme as locked.
        if (config && !HasEntry(entries, config->Type)) entries.push_back({config->Type, config->Type == BASE});
    }
}

void EnvironmentDataService::LoadSelectedEnvironment() {
    const auto fallback = DefaultConfig();
    const EnvironmentType stored = _storageService.LoadDataOrKeepAside(
        StorageConstants::SELECTED_ENVIRONMENT, fallback ? fallback->Type : EnvironmentType::None);
    // A stored type that has left the catalogue resolves to the first config, which need not be
    // DefaultConfig. The stored value stays as it was.
    _selected = GetEnvironmentConfigByType(stored);
}

std::shared_ptr<const EnvironmentConfig> EnvironmentDataService::DefaultConfig() const {
    if (_environmentCollection.DefaultConfig) return _environmentCollection.DefaultConfig;
    const auto& configs = _environmentCollection.EnvironmentConfigs;
    return configs.empty() ? nullptr : configs.front();
}

std::shared_ptr<const EnvironmentConfig> EnvironmentDataService::GetEnvironmentConfigByType(EnvironmentType environmentType) const {
    const auto& configs = _environmentCollection.EnvironmentConfigs;
    for (const auto& config : configs) {
        if (config && config->Type == environmentType) return config;
    }
    return configs.empty() ? nullptr : configs.front();
}

void EnvironmentDataService::ChangeEnvironment(std::shared_ptr<const EnvironmentConfig> newEnvironment) {
    if (!newEnvironment) newEnvironment = DefaultConfig();
    if (!newEnvironment) return;  // an empty catalogue: nothing to select
    // Saved before it is taken, so a save that throws leaves the old selection and raises no
    // event.
    _storageService.SaveData(StorageConstants::SELECTED_ENVIRONMENT, newEnvironment->Type);
    _selected = std::move(newEnvironment);
    OnEnvironmentChanged(*_selected);
}

void EnvironmentDataService::UnlockEnvironment(EnvironmentType type) {
    // Does not stop at the first match: a stored list may repeat a type, and each such entry is
    // saved and announced on its own.
    for (std::size_t i = 0; i < _environmentData.size(); ++i) {
        if (_environmentData[i].Type != type) continue;
        // Saved before it is taken: an unlock whose save fails leaves the list as the file holds it.
        std::vector<Data::EnvironmentData> changed = _environmentData;
        changed[i].IsUnlocked = true;
        _storageService.SaveData(StorageConstants::ENVIRONMENTS, changed);
        _environmentData = std::move(changed);
        OnEnvironmentUnlocked(type);
    }
}

std::vector<std::shared_ptr<const EnvironmentConfig>> EnvironmentDataService::GetLockedEnvironments() const {
    std::vector<std::shared_ptr<const EnvironmentConfig>> locked;
    for (const auto& config : _environmentCollection.EnvironmentConfigs) {
        if (!config) continue;
        // One unlocked entry is enough to own a theme, even beside a locked duplicate; no entry at
        // all counts as locked.
        const bool owned = std::any_of(_environmentData.begin(), _environmentData.end(), [&](const Data::EnvironmentData& entry) {
            return entry.Type == config->Type && entry.IsUnlocked;
        });
        if (!owned) locked.push_back(config);
    }
    return locked;
}

// Changes memory only, and true means still to be played, whatever the names of the flags suggest.
void EnvironmentDataService::ChangeCutsceneAvailability(bool isStartCutscene, bool availability) {
    if (isStartCutscene) {
        StartCutscenePlayed = availability;
    } else {
        EndCutscenePlayed = availability;
    }
}

} // namespace GamePlay::Map::Environment::Data
