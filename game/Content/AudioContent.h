#pragma once
#include "Audio/Data/AudioConfig.h"
#include "engine/Json/Json.h"
#include "engine/Scene/Template.h"
#include "engine/Sound/AudioClipPreparer.h"
#include "engine/Sound/AudioSynthesizer.h"

#include <filesystem>
#include <memory>

namespace Content {

// The sound service's template and its data: content/audio/audio.json holds the mixer, the
// settings of a source, and every group with its sounds, each sound with the recipe its clip
// is synthesised from (the game ships no recordings).
class AudioContent {
public:
    static constexpr const char* AUDIO_CONFIG_FILE = "audio/audio.json";
    // The longest clip, the highest pitch and the longest note a recipe may ask for: clips are
    // rendered whole into memory.
    static constexpr float MAX_CLIP_SECONDS = 60.0f;
    static constexpr float MAX_FREQUENCY = 20000.0f;
    static constexpr float MAX_BEATS = 64.0f;

    // What a fresh source starts with.
    struct SourceSettings {
        float Volume = 1;
        float SpatialBlend = 0;
        float MinDistance = 1;
        float MaxDistance = 500;
    };

    struct AudioData {
        std::shared_ptr<const Audio::AudioConfig> Config = std::make_shared<const Audio::AudioConfig>();
        SourceSettings Source;
        // Renders the configuration's clips in the background; each also renders on first play.
        std::shared_ptr<Engine::AudioClipPreparer> Preparer;
    };

    // "ProjectAudio": the service on the root, its configuration read from the content folder.
    static Engine::Template ProjectAudioTemplate();
    static Engine::Template ProjectAudioTemplate(const AudioData& data);

    // "AudioContainer" / "Audio3dContainer": one group's pool of copies of `source`.
    static Engine::Template AudioContainerTemplate(const Engine::Template& source);
    static Engine::Template Audio3dContainerTemplate(const Engine::Template& source);
    // "AudioSource": a sound source and its model.
    static Engine::Template AudioSourceTemplate(const SourceSettings& settings);

    // Reads the data file, rendering its clips.
    // @warning Throws ContentError naming the file and the key when it cannot be read or does not fit.
    static AudioData Load(const std::filesystem::path& file);
    // Throws Engine::JsonError when the data does not fit: a member of the wrong kind, an unknown
    // wave or group type, a mixer group that does not exist, a note that is not one.
    static AudioData Parse(const Engine::Json& json);
    // Parse without rendering any clip: what the data says, to check it.
    static AudioData ParseConfig(const Engine::Json& json);
    static Engine::SynthRecipe ParseRecipe(const Engine::Json& json);
};

} // namespace Content
