#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

/// A value a text's place can show.
using LocalizedValue = std::variant<int, float, std::string>;

// The named values a text's `{name}` places are filled with. Setting a name again replaces its
// value.
class LocalizedVariables {
public:
    /// Sets `name` to a whole number; returns the variables, so that calls chain.
    LocalizedVariables& SetInt(std::string_view name, int value) { return Set(name, value); }
    /// Sets `name` to a float; returns the variables, so that calls chain.
    LocalizedVariables& SetFloat(std::string_view name, float value) { return Set(name, value); }
    /// Sets `name` to a text; returns the variables, so that calls chain.
    LocalizedVariables& SetString(std::string_view name, std::string value) { return Set(name, std::move(value)); }
    /// Forgets `name`.
    void Remove(std::string_view name);
    /// Forgets every name.
    void Clear() { _values.clear(); }

    /// The value of `name`, or null.
    /// @warning Valid until the variables change. Lookups walk the names, which suits the few a
    /// text has.
    const LocalizedValue* Find(std::string_view name) const;
    /// Whether no name is set.
    bool Empty() const { return _values.empty(); }
    /// How many names are set.
    std::size_t Count() const { return _values.size(); }

    /// How a value reads in a text: integers in decimal, floats as short as they stay exact
    /// ("1.5", "2"), strings as they are.
    static std::string ToText(const LocalizedValue& value);

private:
    LocalizedVariables& Set(std::string_view name, LocalizedValue value);

    std::vector<std::pair<std::string, LocalizedValue>> _values;
};

} // namespace Engine
