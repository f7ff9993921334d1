/*
 * Turns a label's string into plain text and coloured byte ranges for the renderer. Style scans
 * from left to right with a stack of colours: an opening tag pushes, a closing tag pops, and
 * Append writes the text between them in the colour on top. Styled keeps the last result with the
 * inputs it came from, and raises the stamp by which the line-break cache notices a change.
 */
#include "engine/UI/Text.h"

#include <optional>

namespace Engine {

namespace {

constexpr std::string_view OPEN_TAG = "<color=#";
constexpr std::string_view CLOSE_TAG = "</color>";

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Reads "RRGGBB>" or "RRGGBBAA>" at the start of `text`; returns the colour and the length read.
std::optional<std::pair<glm::vec4, std::size_t>> ReadColor(std::string_view text, float baseAlpha) {
    // The position of '>' is also the length check: "FF8000>" gives 6 and "FF800080>" gives 8. A
    // missing '>' gives npos and fails as well.
    std::size_t close = text.find('>');
    if (close != 6 && close != 8) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < close; i += 2) {
        auto high = HexDigit(text[i]);
        auto low = HexDigit(text[i + 1]);
        if (!high || !low) return std::nullopt;
        channels[i / 2] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    // Six digits leave the fourth channel at 1, so the result takes baseAlpha as it is. The extra
    // 1 counts the '>'.
    return std::pair{glm::vec4(channels[0], channels[1], channels[2], channels[3] * baseAlpha), close + 1};
}

void Append(StyledText& styled, std::string_view chunk, glm::vec4 color) {
    if (chunk.empty()) return;
    std::size_t begin = styled.Plain.size();
    styled.Plain.append(chunk);
    // Touching chunks of one colour become one span, so a bracket kept as text does not split its
    // surroundings.
    if (!styled.Spans.empty() && styled.Spans.back().Color == color && styled.Spans.back().End == begin) {
        styled.Spans.back().End = styled.Plain.size();
        return;
    }
    styled.Spans.push_back({begin, styled.Plain.size(), color});
}

} // namespace

const StyledText& Text::Styled() const {
    // A stamp of 0 means nothing was styled yet, which forces the first call to restyle whatever
    // the remembered inputs hold.
    if (_styleStamp == 0 || _styledValue != Value || _styledColor != Color || _styledRich != RichText) {
        _styled = Style(Value, Color, RichText);
        _styledValue = Value;
        _styledColor = Color;
        _styledRich = RichText;
        ++_styleStamp;
    }
    return _styled;
}

StyledText Text::Style(std::string_view text, glm::vec4 color, bool richText) {
    StyledText styled;
    if (!richText) {
        Append(styled, text, color);
        return styled;
    }
    // The bottom entry is the label's own colour. A closing tag pops only above it, so back() is
    // valid throughout.
    std::vector<glm::vec4> stack{color};
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t tag = text.find('<', position);
        if (tag == std::string_view::npos) {
            Append(styled, text.substr(position), stack.back());
            break;
        }
        Append(styled, text.substr(position, tag - position), stack.back());
        std::string_view rest = text.substr(tag);
        if (rest.starts_with(OPEN_TAG)) {
            if (auto read = ReadColor(rest.substr(OPEN_TAG.size()), color.w)) {
                stack.push_back(read->first);
                position = tag + OPEN_TAG.size() + read->second;
                continue;
            }
        } else if (rest.starts_with(CLOSE_TAG) && stack.size() > 1) {
            stack.pop_back();
            position = tag + CLOSE_TAG.size();
            continue;
        }
        // Not a tag we know: the bracket is text.
        Append(styled, "<", stack.back());
        position = tag + 1;
    }
    return styled;
}

} // namespace Engine
