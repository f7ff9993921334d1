#pragma once
#include <cstdint>
#include <string>

namespace Services::Scenes {

// A scene's name is the value's name.
enum class SceneType : std::int32_t {
    MainMenu = 0,
    GamePlay = 1,
};

inline std::string SceneTypeName(SceneType type) { return type == SceneType::GamePlay ? "GamePlay" : "MainMenu"; }

} // namespace Services::Scenes
