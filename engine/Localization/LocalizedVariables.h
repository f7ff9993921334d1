#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

using LocalizedValue = std::variant<int, float, std::string>;

// The named values a text's `{name}` places are filled with. Setting a name again replaces its
// value.
class LocalizedVariables {
public:
    LocalizedVariables& SetInt(std::string_view name, int value) { return Set(name, value); }
    LocalizedVariables& SetFloat(std::string_view name, float value) { return Set(name, value); }
    LocalizedVariables& SetString(std::string_view name, std::string value) { return Set(name, std::move(value)); }
    void Remove(std::string_view name);
    void Clear() { _values.clear(); }

    const LocalizedValue* Find(std::string_view name) const;
    bool Empty() const { return _values.empty(); }
    std::size_t Count() const { return _values.size(); }

    // How a value reads in a text: integers in decimal, floats as short as they stay exact
    // ("1.5", "2"), strings as they are.
    static std::string ToText(const LocalizedValue& value);

private:
    LocalizedVariables& Set(std::string_view name, LocalizedValue value);

    std::vector<std::pair<std::string, LocalizedValue>> _values;
};

} // namespace Engine
