/*
 * Gives UI tests a running project without files or sound. UIWorld owns the services, the
 * application and its systems, binds the services into a container, makes the UI root through that
 * container and then initialises it. Tests move time with Frame or Run, act through the screens
 * and popups services, and read results from the public records of the fakes. The template
 * functions supply screens and popups whose counters show which calls reached them. Declaration
 * order in UIWorld matters, because its later members refer to earlier ones.
 */
#pragma once
#include "Audio/IAudioManager.h"
#include "Content/UIContent.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/Storage/IStorageService.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Managers/ProjectCanvas.h"
#include "UI/Popups/BasePopup.h"
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Scene/GameObject.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UISystem.h"
#include "engine/UI/UITesting.h"
#include "support/JoinedSystem.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace UITests {

// Remembers every sound asked for, as "Group/name".
class FakeAudioManager : public Audio::IAudioManager {
public:
    Engine::Event<float>& OnMusicVolumeChanged() override { return _music; }
    Engine::Event<float>& OnSoundVolumeChanged() override { return _sounds; }
    void Play(Audio::AudioGroupType group, const std::string& name, const glm::vec3&) override {
        Played.push_back(Audio::AudioGroupTypeName(group) + "/" + name);
    }
    // The mute calls leave no trace, so a test cannot observe them through this fake.
    void MuteSwitcher(Audio::AudioGroupType, const std::string&, bool) override {}
    void MuteAllEffectSounds() override {}
    float GetVolume(Audio::AudioMixerGroups group) override {
        auto found = Volumes.find(group);
        // A group whose volume was never set reads as full volume, 1.0, and the lookup adds no
        // entry to Volumes.
        return found == Volumes.end() ? 1.0f : found->second;
    }
    void MasterSwitcher(bool) override {}
    // The switches and volume changes set the volumes and tell who listens, as the real service does.
    void MusicSwitcher(bool isOn) override {
        // The switch is recorded before the volume changes, so a listener already finds the entry.
        // MusicSwitcher(false) adds "Music off", stores 0.0 and then raises the music event with
        // 0.0.
        Switches.push_back(std::string("Music ") + (isOn ? "on" : "off"));
        ChangeMusicVolume(isOn ? 1.0f : 0.0f);
    }
    void SoundSwitcher(bool isOn) override {
        Switches.push_back(std::string("Sounds ") + (isOn ? "on" : "off"));
        ChangeSoundVolume(isOn ? 1.0f : 0.0f);
    }
    void ChangeMusicVolume(float volume) override {
        // The value is stored before the event is raised, so a listener that asks GetVolume gets
        // the new volume.
        Volumes[Audio::AudioMixerGroups::Music] = volume;
        _music.Invoke(volume);
    }
    void ChangeSoundVolume(float volume) override {
        Volumes[Audio::AudioMixerGroups::Sounds] = volume;
        _sounds.Invoke(volume);
    }
    // Saves a copy of the whole map, so later changes do not alter earlier entries. Groups that
    // were never set are absent from the copy.
    void SaveAudioSettings() override { Saved.push_back(Volumes); }

    std::vector<std::string> Played;
    std::map<Audio::AudioMixerGroups, float> Volumes;
    std::vector<std::string> Switches;
    // The volumes at each save.
    std::vector<std::map<Audio::AudioMixerGroups, float>> Saved;

private:
    Engine::Event<float> _music;
    Engine::Event<float> _sounds;
};

// Storage that lives only as long as the object. Saving under an existing key replaces its text,
// and loading an unknown key gives nullopt, which differs from a saved empty text.
class MemoryStorage : public Services::Storage::IStorageService {
public:
    void DeleteAllData() override { Records.clear(); }
    void SaveText(const std::string& key, const std::string& json) override { Records[key] = json; }
    std::optional<std::string> LoadText(const std::string& key) override {
        auto found = Records.find(key);
        return found == Records.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::map<std::string, std::string> Records;
};

// A screen that counts what the service asks of it, with a back button at "BackButton".
class TestScreen : public UI::Screens::BaseScreen {
public:
    void Initialize() override {
        // Counted before the base class runs, so the count is already raised during whatever the
        // base call sets off. Show and Hide do the same.
        ++Initialized;
        BaseScreen::Initialize();
    }
    void Show() override {
        ++Shown;
        BaseScreen::Show();
    }
    void Hide() override {
        ++Hidden;
        BaseScreen::Hide();
    }

    int Initialized = 0;
    int Shown = 0;
    int Hidden = 0;
};

// A popup that counts its showings.
class TestPopup : public UI::Popups::BasePopup {
public:
    void Show() override {
        ++Shown;
        BasePopup::Show();
    }
    int Shown = 0;
};

// Both anchors and the pivot share one point, so the box does not stretch with its parent and
// `size` is its actual size. The same point serves as pivot, so an anchor of 0 or 1 keeps the box
// inside the parent's edge. Callers reach the new object through Owner() to add components.
inline Engine::RectTransform& Box(Engine::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size) {
    auto& rect = Engine::RectTransform::Create(std::move(name), &parent.GetTransform());
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = anchor;
    rect.SizeDelta = size;
    return rect;
}

inline Engine::Template ScreenTemplate(std::string name) {
    return Engine::Template{name, [](Engine::GameObject& root) {
                                root.AddComponent<Engine::RectTransform>().Stretch();
                                auto& screen = root.AddComponent<TestScreen>();
                                screen.SetCanvas(&root.AddComponent<Engine::Canvas>());
                                auto& back = Box(root, "BackButton", {0.1f, 0.9f}, {200, 100});
                                back.Owner().AddComponent<Engine::Image>();
                                screen.SetBackButton(&back.Owner().AddComponent<Engine::Button>());
                            }};
}

// A test popup with a close button at "CloseButton" and, when `clipSeconds` is given, an
// animator whose first clip lasts that long.
inline Engine::Template PopupTemplate(std::string name, std::optional<float> clipSeconds) {
    // `clipSeconds` is captured by value because the builder runs after this function has
    // returned.
    return Engine::Template{name, [clipSeconds](Engine::GameObject& root) {
                                root.AddComponent<Engine::RectTransform>().Stretch();
                                auto& popup = root.AddComponent<TestPopup>();
                                auto& close = Box(root, "CloseButton", {0.5f, 0.5f}, {200, 100});
                                close.Owner().AddComponent<Engine::Image>();
                                popup.SetCloseButton(&close.Owner().AddComponent<Engine::Button>());
                                // Tests whether a length was given, not its value: 0.0 still makes
                                // an animator, while nullopt leaves the popup without one.
                                if (clipSeconds) {
                                    auto& animator = root.AddComponent<Engine::Animator>();
                                    Content::UIContent::UIStyle style;
                                    // Only this length is replaced; the rest of the style keeps
                                    // its defaults.
                                    style.PopupOnSeconds = *clipSeconds;
                                    animator.SetController(Content::UIContent::PopupAnimatorController(style));
                                    // Unscaled time lets the clip run on while the time scale is
                                    // zero.
                                    animator.UpdateMode = Engine::AnimatorUpdateMode::UnscaledTime;
                                    popup.SetAnimator(&animator);
                                }
                            }};
}

// What the windows need of the project: the frame loop with the UI and tween systems, the
// project container with a fake sound service and a currency service over memory storage, and
// the real UI root made from its template and initialised as start-up does.
class UIWorld {
public:
    // One step of sixty frames a second, used by both Frame and Run, so Run(0.5f) takes about 30
    // ticks.
    static constexpr float FRAME = 1.0f / 60.0f;

    explicit UIWorld(const Content::UIContent::UIData& data = Content::UIContent::Load(),
                     const Content::UIContent::ScreenTemplates& screens = {}) {
        // Screen and input state is static and outlives a single world, so it is reset before
        // anything is built on it.
        Engine::Screen::Reset();
        Engine::Input::Reset();
        App.AddSystem(Ui);
        Currency.Init();
        Services.Bind<FakeAudioManager>().FromInstance(Audio).As<Audio::IAudioManager>();
        Services.Bind<Services::Currency::CurrencyService>().FromInstance(Currency);
        // The root is made through the container, so the bindings above have to be in place first.
        // It must carry a ProjectCanvas, since the pointer found next is dereferenced without a
        // check.
        Engine::GameObject& root = Services.Instantiate(Content::UIContent::ProjectCanvasTemplate(data, screens));
        Canvas = root.GetComponent<UI::Managers::ProjectCanvas>();
        // The canvas can be bound only once the root exists. It is bound before Init, so it can be
        // resolved by its own type or as IUIManager while Init runs.
        Services.Bind<UI::Managers::ProjectCanvas>().FromInstance(*Canvas).AsSelfAnd<UI::Managers::IUIManager>();
        Canvas->Init();
    }

    ~UIWorld() {
        // The application refers to Ui, which is destroyed before it, so the system is taken out
        // first.
        App.RemoveSystem(Ui);
        Engine::Screen::Reset();
    }

    // Copying is ruled out because the container, the application and the currency service are
    // tied to members of this very object.
    UIWorld(const UIWorld&) = delete;
    UIWorld& operator=(const UIWorld&) = delete;

    void Frame() { App.Tick(FRAME); }
    // Steps frames until `seconds` of real time have passed (whatever the time scale).
    void Run(float seconds) { App.TickFor(seconds, FRAME); }

    UI::Screens::ScreensManager& Screens() { return Canvas->ScreensService(); }
    UI::Popups::PopupsManager& Popups() { return Canvas->PopupsService(); }
    Engine::GameObject& Root() { return Canvas->Owner(); }
    Engine::GameObject* Fader() { return Engine::UITesting::FindByPath(Root(), "Popups/PopupFader"); }

    // Gives null when the screen does not exist or is not a T, so a test that is unsure should
    // check the result.
    template <typename T = TestScreen>
    T* Screen(UI::Screens::ScreenTypes type) {
        return dynamic_cast<T*>(Screens().GetScreen(type));
    }

    // Declared before the frame loop, so that they outlive the objects that refer to them.
    MemoryStorage Storage;
    UI::Widgets::CurrencyCollection Collection;
    // Built from the two members above, which must therefore stay declared before it.
    Services::Currency::CurrencyService Currency{Storage, Collection};
    FakeAudioManager Audio;
    Engine::Container Services;

    Engine::Application App;
    Engine::UISystem Ui;
    // Joined to App, so it has to be declared after it and is destroyed before it.
    TestSupport::Joined<Engine::TweenSystem> Tweens{App};
    // Points at a component of the root made in the constructor; this class does not delete it.
    UI::Managers::ProjectCanvas* Canvas = nullptr;
};

} // namespace UITests
