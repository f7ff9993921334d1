#pragma once
#include "GamePlay/Map/Environment/Data/EnvironmentCollection.h"
#include "GamePlay/Map/Environment/Data/EnvironmentConfig.h"
#include "GamePlay/Map/Environment/Data/EnvironmentData.h"
#include "GamePlay/Map/Environment/Data/EnvironmentType.h"
#include "Installers/ILoadingInitialization.h"

#include "engine/Core/Event.h"

#include <memory>
#include <vector>

namespace Services::Storage {
class IStorageService;
}

namespace GamePlay::Map::Environment::Data {

// The project-wide keeper of the battles' environment: which themes of the catalogue the player
// owns ("Environments") and which one dresses the battles ("SelectedEnvironment"). It also holds
// the arming of the two battle cutscenes: both are armed when the process starts (they are never
// saved, so a new process plays them again), and each is cleared as its cutscene starts.
class EnvironmentDataService : public Installers::ILoadingInitialization {
public:
    // The theme owned from the first start.
    static constexpr EnvironmentType BASE = EnvironmentType::Forest;

    // Until Init, the selection is the catalogue's default.
    EnvironmentDataService(const Data::EnvironmentCollection& environmentCollection,
                           Services::Storage::IStorageService& storageService);

    int Priority() const override { return 1; }
    // InitializeEnvironments, then LoadSelectedEnvironment.
    void Init() override;

    const Data::EnvironmentCollection& EnvironmentCollection() const { return _environmentCollection; }
    // Whether each theme is owned; a theme without an entry counts as locked.
    const std::vector<Data::EnvironmentData>& EnvironmentData() const { return _environmentData; }
    // The theme that dresses the battles; null only with an empty catalogue.
    const EnvironmentConfig* Selected() const { return _selected.get(); }

    /// True: the start cutscene is to be played at the next battle's start.
    bool StartCutscenePlayed = true;
    /// True: the end cutscene is to be played at the next end door.
    bool EndCutscenePlayed = true;

    // After a selection is saved, with the new selection.
    Engine::Event<const EnvironmentConfig&> OnEnvironmentChanged;
    // After an unlock is saved, with the unlocked theme.
    Engine::Event<EnvironmentType> OnEnvironmentUnlocked;

    // The first config of the catalogue with that type, else the catalogue's first config
    // (null when the catalogue is empty).
    std::shared_ptr<const EnvironmentConfig> GetEnvironmentConfigByType(EnvironmentType environmentType) const;
    // Selects `newEnvironment` (null: the catalogue's default), saves "SelectedEnvironment" and
    // raises OnEnvironmentChanged. Whether the theme is owned is the caller's concern.
    void ChangeEnvironment(std::shared_ptr<const EnvironmentConfig> newEnvironment);
    // Unlocks every entry of that type in order, saving the whole "Environments" list and raising
    // OnEnvironmentUnlocked for each; a type without an entry changes nothing.
    void UnlockEnvironment(EnvironmentType type);
    // The catalogue's themes, in catalogue order, that no unlocked entry owns.
    std::vector<std::shared_ptr<const EnvironmentConfig>> GetLockedEnvironments() const;
    // Arms (or disarms) the start cutscene (`isStartCutscene`) or the end cutscene.
    void ChangeCutsceneAvailability(bool isStartCutscene, bool availability);

private:
    // A stored list is used as it is, completed with an entry for each theme it lacks; with
    // nothing stored, the defaults are built and not saved.
    void InitializeEnvironments();
    void LoadSelectedEnvironment();
    // Appends the default entry (owned for BASE only) of every catalogue theme `entries` lacks.
    void AddMissingEnvironments(std::vector<Data::EnvironmentData>& entries) const;
    // The catalogue's default, or its first theme when it names none.
    std::shared_ptr<const EnvironmentConfig> DefaultConfig() const;

    const Data::EnvironmentCollection& _environmentCollection;
    Services::Storage::IStorageService& _storageService;
    std::vector<Data::EnvironmentData> _environmentData;
    std::shared_ptr<const EnvironmentConfig> _selected;
};

} // namespace GamePlay::Map::Environment::Data
