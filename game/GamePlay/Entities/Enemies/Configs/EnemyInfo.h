#pragma once
#include "GamePlay/Entities/Enemies/EnemyType.h"

#include <string>
#include <utility>

namespace GamePlay::Entities::Enemies::Configs {

// One bestiary entry: which enemy, its picture and the string-table key of its description.
class EnemyInfo {
public:
    EnemyInfo() = default;
    EnemyInfo(EnemyType type, std::string sprite, std::string description)
        : _type(type), _sprite(std::move(sprite)), _description(std::move(description)) {}

    EnemyType Type() const { return _type; }
    /// The picture's name among the UI's images.
    const std::string& Sprite() const { return _sprite; }
    /// Entry key of the description in the "GoogleSheet" table.
    const std::string& Description() const { return _description; }

private:
    EnemyType _type = EnemyType::None;
    std::string _sprite;
    std::string _description;
};

} // namespace GamePlay::Entities::Enemies::Configs
