// Fuzzes the readers of the saved records: each input is taken as the JSON text of every record
// the game reads at start-up, loaded the way its service loads it, and what comes out must be
// within the record's range and read back unchanged.
#include "Audio/ProjectAudio.h"
#include "Content/EnvironmentContent.h"
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/Currency/CurrencyType.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"
#include "Services/Timer/DailyEventService.h"
#include "Tutorial/TutorialManager.h"
#include "UI/Managers/Components/Orientation/CameraTiltManager.h"

#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Json/EnumNames.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

using Services::Storage::StorageConstants;
using Tilt = UI::Managers::Components::Orientation::CameraTiltManager;
using TimePoint = std::chrono::system_clock::time_point;

// Records in memory, so that an input costs no file or cipher work.
class MemoryStorage : public Services::Storage::IStorageService {
public:
    void SaveText(const std::string& key, const std::string& json) override { Records[key] = json; }
    std::optional<std::string> LoadText(const std::string& key) override {
        auto found = Records.find(key);
        if (found == Records.end()) return std::nullopt;
        return found->second;
    }
    void DeleteAllData() override { Records.clear(); }
    void KeepAside(const std::string& key, const std::string&) override { Records.erase(key); }
    void KeepMended(const std::string& key, const std::string& mendedJson, const Mendings& mendings) override {
        ++MendedLoads;
        SaveText(key, mendedJson);
    }

    std::map<std::string, std::string> Records;
    int MendedLoads = 0;
};

const std::chrono::sys_days TODAY{std::chrono::year{2026} / 12 / 17};

[[noreturn]] void Fail(const char* record, const char* what) {
    std::fprintf(stderr, "%s: %s\n", record, what);
    std::abort();
}

// Loads `key` from `text` with `mend`, then checks the result with `inRange` and that the
// record saved in its place (if any) reads back as it is, with nothing more to mend.
template <typename T, typename Mend, typename InRange>
void Check(const char* key, const std::string& text, const T& defaultValue, Mend mend, InRange inRange) {
    MemoryStorage storage;
    storage.Records[key] = text;
    T loaded = storage.LoadDataMended(key, defaultValue, mend);
    if (!inRange(loaded)) Fail(key, "a value out of range was used");
    if (!storage.Records.contains(key)) return;  // refused, or used as it was
    if (storage.MendedLoads == 0 && storage.Records.at(key) != text) Fail(key, "the record changed unmended");
    storage.MendedLoads = 0;
    T again = storage.LoadDataMended(key, defaultValue, mend);
    if (storage.MendedLoads != 0) Fail(key, "the mended record needed mending again");
    if (!(Engine::JsonText::Write(again) == Engine::JsonText::Write(loaded))) Fail(key, "the mended record read back otherwise");
}

bool BalancesInRange(const std::map<std::string, int>& balances) {
    for (auto type : Services::Currency::ALL_CURRENCY_TYPES) {
        auto found = balances.find(Services::Currency::CurrencyTypeName(type));
        if (found != balances.end() && found->second < 0) return false;
    }
    return true;
}

bool VolumesInRange(const Audio::ProjectAudio::StoredVolumes& volumes) {
    for (const auto& [name, volume] : volumes) {
        auto group = Engine::EnumFromName<Audio::AudioMixerGroups>(name);
        if (!group || Audio::AudioMixerGroupsName(*group) != name || !(volume >= 0 && volume <= 1)) return false;
    }
    return true;
}

bool TiltInRange(float tilt) { return tilt == Tilt::START_Z_OFFSET_VALUE || (tilt >= 0 && tilt <= 1); }

bool TutorialInRange(const Tutorial::TutorialData& data) {
    return data.CurrentState >= Tutorial::TutorialStateType::None &&
           data.CurrentState <= Tutorial::TutorialStateType::Completed && data.StarCount() >= 0;
}

bool DateInRange(TimePoint date) { return std::chrono::floor<std::chrono::days>(date) <= TODAY; }

// The themes' keeper starts from any stored text of both its records: what it cannot read is set
// aside, and every theme of the catalogue ends up with an entry and one of them selected.
void CheckEnvironments(const std::string& text) {
    using GamePlay::Map::Environment::Data::EnvironmentDataService;
    static const auto catalogue = Content::EnvironmentContent::Load();
    MemoryStorage storage;
    storage.Records[StorageConstants::ENVIRONMENTS] = text;
    storage.Records[StorageConstants::SELECTED_ENVIRONMENT] = text;
    EnvironmentDataService service(catalogue, storage);
    service.Init();
    if (!service.Selected()) Fail(StorageConstants::SELECTED_ENVIRONMENT, "no theme selected");
    for (const auto& config : catalogue.EnvironmentConfigs) {
        bool listed = false;
        for (const auto& entry : service.EnvironmentData()) listed = listed || entry.Type == config->Type;
        if (!listed) Fail(StorageConstants::ENVIRONMENTS, "a theme of the catalogue has no entry");
    }
}

struct Quiet {
    Quiet() {
        Clock.SetUtc(TODAY + std::chrono::hours{12});
        Engine::Clock::Set(&Clock);
    }
    Engine::ManualClock Clock;
    Engine::ScopedLogCapture Log;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Quiet quiet;
    quiet.Log->Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Check(StorageConstants::CURRENCIES, text, std::map<std::string, int>{},
          Services::Currency::CurrencyService::MendBalances, BalancesInRange);
    Check(StorageConstants::AUDIO_SETTINGS, text, Audio::ProjectAudio::StoredVolumes{}, Audio::ProjectAudio::MendVolumes,
          VolumesInRange);
    Check(StorageConstants::CAMERA_Z_OFFSET_KEY, text, Tilt::START_Z_OFFSET_VALUE, Tilt::MendTilt, TiltInRange);
    Check(Services::Timer::DailyEventService::LAST_DAILY_EVENT_TIME_KEY, text,
          TimePoint{TODAY + std::chrono::hours{12}}, Services::Timer::DailyEventService::MendLastEventTime, DateInRange);
    Check(StorageConstants::TUTORIAL_DATA_KEY, text, Tutorial::TutorialData{}, Tutorial::TutorialManager::MendRecord,
          TutorialInRange);
    CheckEnvironments(text);
    return 0;
}
