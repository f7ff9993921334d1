#include "engine/Json/JsonText.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// Builds the value from the parser's events. The library's own builder looks every member name
// up in the object so far (members keep their order, so the lookup is a walk), which makes an
// object of n members cost n² comparisons; this one keeps a hash of each open object's names.
class JsonBuilder {
public:
    explicit JsonBuilder(std::vector<std::string>* duplicates) : _duplicates(duplicates) {}

    Json Take() { return std::move(_root); }

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return Add(Json(value)); }
    bool string(std::string& value) { return Add(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return Add(Json(nullptr)); }  // JSON text has none

    bool start_object(std::size_t) {
        Json* object = Place(Json::object());
        _open.push_back({object, {}, {}, 0});
        return true;
    }

    bool key(std::string& name) {
        Frame& frame = _open.back();
        auto& members = frame.Value->get_ref<Json::object_t&>();
        auto [found, inserted] = frame.Index.try_emplace(name, members.size());
        if (inserted) {
            members.emplace_back(name, Json());
        } else if (_duplicates) {
            _duplicates->push_back(PointerTo(name));
        }
        // A name given again keeps its first place and takes the later value, as before.
        frame.Slot = &(members.begin() + static_cast<std::ptrdiff_t>(found->second))->second;
        frame.Key = std::move(name);
        return true;
    }

    bool end_object() {
        _open.pop_back();
        return true;
    }

    bool start_array(std::size_t) {
        Json* array = Place(Json::array());
        _open.push_back({array, {}, {}, 0});
        return true;
    }

    bool end_array() {
        _open.pop_back();
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        throw JsonError(std::string("Not JSON: ") + error.what());
    }

private:
    struct Frame {
        Json* Value;
        std::unordered_map<std::string, std::size_t> Index;  // objects: member name to place
        std::string Key;                                      // objects: the member being read
        std::size_t Count;                                    // arrays: items so far
        Json* Slot = nullptr;                                 // objects: where the member goes
    };

    bool Add(Json value) {
        Place(std::move(value));
        return true;
    }

    // Puts a value where the parser is and returns it; pointers into an array stay valid only
    // until its next item, which is why an open array is reached through its frame.
    Json* Place(Json value) {
        if (_open.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Frame& frame = _open.back();
        if (frame.Value->is_array()) {
            auto& items = frame.Value->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            ++frame.Count;
            return &items.back();
        }
        *frame.Slot = std::move(value);
        return frame.Slot;
    }

    // The member's JSON pointer ("/items/3/Name").
    std::string PointerTo(const std::string& name) const {
        std::string pointer;
        for (std::size_t i = 0; i + 1 < _open.size(); ++i) {
            const Frame& frame = _open[i];
            pointer += '/';
            pointer += frame.Value->is_array() ? std::to_string(frame.Count - 1) : Escape(frame.Key);
        }
        return pointer + "/" + Escape(name);
    }

    static std::string Escape(const std::string& name) {
        std::string escaped;
        for (char c : name) {
            if (c == '~') {
                escaped += "~0";
            } else if (c == '/') {
                escaped += "~1";
            } else {
                escaped += c;
            }
        }
        return escaped;
    }

    Json _root;
    std::vector<Frame> _open;
    std::vector<std::string>* _duplicates;
};

} // namespace

std::string JsonText::Dump(const Json& json) {
    return json.dump(INDENT, ' ', false, Json::error_handler_t::replace);
}

std::string JsonText::DumpCompact(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json JsonText::Parse(std::string_view text) { return Parse(text, nullptr); }

Json JsonText::Parse(std::string_view text, std::vector<std::string>* duplicates) {
    JsonBuilder builder(duplicates);
    try {
        Json::sax_parse(text, &builder);
    } catch (const Json::exception& error) {
        throw JsonError(std::string("Not JSON: ") + error.what());
    }
    return builder.Take();
}

} // namespace Engine
