#pragma once
#include "engine/Json/JsonConversions.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Values to saved JSON text and back.
//   std::string text = JsonText::Write(items);              // indented by two spaces
//   auto items = JsonText::Read<std::vector<ItemData>>(text);
class JsonText {
public:
    /// Spaces per level of indentation in Dump.
    static constexpr int INDENT = 2;

    /// Indented text, one member per line. Invalid UTF-8 in a string is replaced, never fatal.
    static std::string Dump(const Json& json);
    /// One line, for log messages.
    static std::string DumpCompact(const Json& json);
    /// The value of a JSON text (a leading byte-order mark is allowed). Takes time in proportion
    /// to the text's length. A member name given twice in one object keeps its first place and
    /// its last value.
    /// @warning Throws JsonError on text that is not JSON.
    static Json Parse(std::string_view text);
    /// Also lists the JSON pointer ("/Price", "/3/Name") of every member name given again.
    static Json Parse(std::string_view text, std::vector<std::string>* duplicates);

    /// The value as indented text (see Dump), through its ToJson.
    template <typename T>
    static std::string Write(const T& value) {
        return Dump(ToJsonValue(value));
    }

    /// Starts from T's default and fills it; throws JsonError when the text does not fit T.
    template <typename T>
    static T Read(std::string_view text) {
        return Read<T>(text, nullptr);
    }
    /// Also lists the member names given twice, as Parse does.
    template <typename T>
    static T Read(std::string_view text, std::vector<std::string>* duplicates) {
        T value{};
        FromJson(Parse(text, duplicates), value);
        return value;
    }

    /// The value as JSON, through its ToJson.
    template <typename T>
    static Json ToJsonValue(const T& value) {
        Json json;
        ToJson(json, value);
        return json;
    }
};

} // namespace Engine
