/*
 * Overlays values from a JSON object on a config that already holds its defaults. Read checks the
 * outer shape and calls the virtual ReadFields, where each subclass adds its members through the
 * Read helpers. Those all go through ReadMember, which skips absent names, so a config may be read
 * again and keeps what the new data leaves out.
 */
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"

#include "engine/Json/JsonFields.h"

#include <string>
#include <vector>

namespace GamePlay::Entities::Enemies::Configs {

namespace {

using Engine::Json;
using Engine::JsonFields;

// The pointer refers into the given JSON and is valid only while that lives. A member written as
// null still counts as present.
const Json* Member(const Json& json, const char* name) {
    auto found = json.find(name);
    return found == json.end() ? nullptr : &*found;
}

// Runs `read` on the member of that name, if there is one, naming it in the error of a bad one.
template <typename Reader>
void ReadMember(const Json& json, const char* name, Reader read) {
    const Json* member = Member(json, name);
    if (!member) return;
    JsonFields::Within(name, [&] { read(*member); });
}

// A pair [a, b]: the two ends of a range, the lower first.
template <typename T, typename ReadOne>
std::pair<T, T> Pair(const Json& json, ReadOne readOne) {
    if (!json.is_array() || json.size() != 2) throw Engine::JsonError("two numbers expected");
    T low = readOne(json[0]);
    T high = readOne(json[1]);
    // Equal ends pass, so [5, 5] is a fixed value while [7, 5] is refused.
    if (high < low) throw Engine::JsonError("the lower end comes first");
    return {low, high};
}

} // namespace

void BaseEnemyConfig::Read(const Json& json) {
    if (!json.is_object()) throw Engine::JsonError("An enemy config must be an object");
    // Members are stored one by one, so when a later one throws, those read before it keep their
    // new values.
    ReadFields(json);
}

void BaseEnemyConfig::ReadFields(const Json& json) {
    ReadMember(json, "Name", [&](const Json& member) { Engine::FromJson(member, _name); });
    ReadFloat(json, "MoveSpeed", _moveSpeed, 0.0f, MAX_MOVE_SPEED);
    // A size of 0 would leave the body without a collider to touch.
    ReadInt(json, "Size", _size, 1, MAX_SIZE);
}

void BaseEnemyConfig::ReadFloat(const Json& json, const char* name, float& value, float min, float max) {
    // The assignment happens only once the number has passed its limits, so a refused one leaves
    // the old value.
    ReadMember(json, name, [&](const Json& member) { value = JsonFields::Number(member, min, max); });
}

void BaseEnemyConfig::ReadInt(const Json& json, const char* name, int& value, int min, int max) {
    ReadMember(json, name, [&](const Json& member) { value = JsonFields::Integer(member, min, max); });
}

void BaseEnemyConfig::ReadVector(const Json& json, const char* name, glm::vec2& value) {
    ReadMember(json, name, [&](const Json& member) {
        // No limits are given here, so negative ends are accepted, as in [-180, 180].
        auto [low, high] = Pair<float>(member, [](const Json& one) { return JsonFields::Number(one); });
        value = {low, high};
    });
}

void BaseEnemyConfig::ReadRange(const Json& json, const char* name, glm::ivec2& value, int min, int max) {
    ReadMember(json, name, [&](const Json& member) {
        // Each end is checked against the limits before their order: with 0 to 100, [50, 120]
        // fails on its second number.
        auto [low, high] = Pair<int>(member, [&](const Json& one) { return JsonFields::Integer(one, min, max); });
        value = {low, high};
    });
}

void BaseEnemyConfig::ReadCurve(const Json& json, const char* name, Services::FloatCurve& value) {
    ReadMember(json, name, [&](const Json& member) { FromJson(member, value); });
}

} // namespace GamePlay::Entities::Enemies::Configs
