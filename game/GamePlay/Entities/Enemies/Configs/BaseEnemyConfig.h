#pragma once
#include "GamePlay/Entities/Enemies/EnemyType.h"
#include "Services/FloatCurve.h"

#include "engine/Json/Json.h"

#include <glm/vec2.hpp>

#include <limits>
#include <string>

namespace GamePlay::Entities::Enemies::Configs {

// What a designer sets for one kind of enemy: its type (whose name is its pool key), cruise
// speed and size. Each type has its own subclass with the values its behaviour needs; the
// defaults are the constructor's, and a data file overrides only the members it names.
class BaseEnemyConfig {
public:
    static constexpr float DEFAULT_MOVE_SPEED = 3.0f;
    static constexpr int DEFAULT_SIZE = 40;
    // The largest values a data file may give; beyond them a body outruns or outgrows a room.
    static constexpr float MAX_MOVE_SPEED = 100.0f;
    static constexpr int MAX_SIZE = 1000;

    explicit BaseEnemyConfig(EnemyType type = EnemyType::None) : _type(type) {}
    virtual ~BaseEnemyConfig() = default;

    /// The enemy's type; its name is the pool key.
    EnemyType Type() const { return _type; }
    /// Cruise speed, units per second.
    float MoveSpeed() const { return _moveSpeed; }
    /// Uniform local scale of the enemy.
    int Size() const { return _size; }
    /// The name a room layout refers to this config by (a type may have several configs).
    const std::string& Name() const { return _name; }

    /// Reads the members a data file names (by their names: "MoveSpeed", "Size", ...); the others
    /// keep their values.
    /// @warning Throws Engine::JsonError for a member of the wrong kind or out of its range.
    void Read(const Engine::Json& json);

protected:
    // Each subclass reads its own members after its base's.
    virtual void ReadFields(const Engine::Json& json);

    // Speeds, sizes, radii and factors are never negative.
    static void ReadFloat(const Engine::Json& json, const char* name, float& value, float min = 0.0f,
                          float max = std::numeric_limits<float>::max());
    static void ReadInt(const Engine::Json& json, const char* name, int& value, int min, int max);
    // A range written as [x, y], x not above y.
    static void ReadVector(const Engine::Json& json, const char* name, glm::vec2& value);
    static void ReadRange(const Engine::Json& json, const char* name, glm::ivec2& value, int min, int max);
    // A curve written as its keys, [[time, value], ...].
    static void ReadCurve(const Engine::Json& json, const char* name, Services::FloatCurve& value);

private:
    EnemyType _type;
    float _moveSpeed = DEFAULT_MOVE_SPEED;
    int _size = DEFAULT_SIZE;
    std::string _name;
};

} // namespace GamePlay::Entities::Enemies::Configs
