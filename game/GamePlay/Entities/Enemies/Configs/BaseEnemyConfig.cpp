#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"

#include <vector>

namespace GamePlay::Entities::Enemies::Configs {

namespace {
const Engine::Json* Member(const Engine::Json& json, const char* name) {
    auto found = json.find(name);
    return found == json.end() ? nullptr : &*found;
}

[[noreturn]] void Fail(const char* name, const std::exception& error) {
    throw Engine::JsonError(std::string("Enemy config member '") + name + "': " + error.what());
}
} // namespace

void BaseEnemyConfig::Read(const Engine::Json& json) {
    if (!json.is_object()) throw Engine::JsonError("An enemy config must be an object");
    ReadFields(json);
}

void BaseEnemyConfig::ReadFields(const Engine::Json& json) {
    if (const Engine::Json* name = Member(json, "Name")) {
        try {
            _name = name->get<std::string>();
        } catch (const nlohmann::json::exception& error) {
            Fail("Name", error);
        }
    }
    ReadFloat(json, "MoveSpeed", _moveSpeed);
    ReadInt(json, "Size", _size);
}

void BaseEnemyConfig::ReadFloat(const Engine::Json& json, const char* name, float& value) {
    const Engine::Json* member = Member(json, name);
    if (!member) return;
    try {
        value = member->get<float>();
    } catch (const nlohmann::json::exception& error) {
        Fail(name, error);
    }
}

void BaseEnemyConfig::ReadInt(const Engine::Json& json, const char* name, int& value) {
    const Engine::Json* member = Member(json, name);
    if (!member) return;
    try {
        value = member->get<int>();
    } catch (const nlohmann::json::exception& error) {
        Fail(name, error);
    }
}

void BaseEnemyConfig::ReadVector(const Engine::Json& json, const char* name, glm::vec2& value) {
    const Engine::Json* member = Member(json, name);
    if (!member) return;
    try {
        auto pair = member->get<std::vector<float>>();
        if (pair.size() != 2) throw Engine::JsonError("two numbers expected");
        value = {pair[0], pair[1]};
    } catch (const std::exception& error) {
        Fail(name, error);
    }
}

void BaseEnemyConfig::ReadRange(const Engine::Json& json, const char* name, glm::ivec2& value) {
    const Engine::Json* member = Member(json, name);
    if (!member) return;
    try {
        auto pair = member->get<std::vector<int>>();
        if (pair.size() != 2) throw Engine::JsonError("two whole numbers expected");
        value = {pair[0], pair[1]};
    } catch (const std::exception& error) {
        Fail(name, error);
    }
}

void BaseEnemyConfig::ReadCurve(const Engine::Json& json, const char* name, Services::FloatCurve& value) {
    const Engine::Json* member = Member(json, name);
    if (!member) return;
    try {
        std::vector<Services::FloatCurve::Key> keys;
        for (const auto& key : *member) {
            auto pair = key.get<std::vector<float>>();
            if (pair.size() != 2) throw Engine::JsonError("keys of [time, value] expected");
            keys.push_back({pair[0], pair[1]});
        }
        value = Services::FloatCurve(std::move(keys));
    } catch (const std::exception& error) {
        Fail(name, error);
    }
}

} // namespace GamePlay::Entities::Enemies::Configs
