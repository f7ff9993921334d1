#pragma once
#include "engine/Json/JsonFields.h"

#include <utility>

namespace Services {

// A (type, value) pair of configuration data and saved records, such as a reward amount per
// currency. Saved as {"Type": ..., "Value": ...} and read back through the constructor.
template <typename TType, typename TValue>
class TypeValueDataService {
public:
    TypeValueDataService() = default;
    TypeValueDataService(TType type, TValue value) : _type(std::move(type)), _value(std::move(value)) {}

    const TType& Type() const { return _type; }
    const TValue& Value() const { return _value; }

private:
    TType _type{};
    TValue _value{};
};

template <typename TType, typename TValue>
void ToJson(Engine::Json& json, const TypeValueDataService<TType, TValue>& data) {
    Engine::JsonFields::Write(json, "Type", data.Type());
    Engine::JsonFields::Write(json, "Value", data.Value());
}

// A missing member reads as its type's default.
template <typename TType, typename TValue>
void FromJson(const Engine::Json& json, TypeValueDataService<TType, TValue>& data) {
    TType type{};
    TValue value{};
    Engine::JsonFields::Read(json, "Type", type);
    Engine::JsonFields::Read(json, "Value", value);
    data = TypeValueDataService<TType, TValue>(std::move(type), std::move(value));
}

} // namespace Services
