#pragma once
#include "engine/UI/Alignment.h"
#include "engine/UI/Graphic.h"

#include <cstdint>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace Engine {

// A stretch of text drawn in one colour: bytes [Begin, End) of StyledText::Plain.
struct TextSpan {
    std::size_t Begin = 0;
    std::size_t End = 0;
    glm::vec4 Color{1.0f};
};

// Text with its colour tags taken out.
struct StyledText {
    std::string Plain;
    std::vector<TextSpan> Spans;
};

// A text label (UTF-8). `FontSize` is in canvas units (the height of a line). Lines break at
// "\n" and, with `Wrap`, at word boundaries to fit the rectangle's width; text that does not
// fit simply runs over. With `RichText`, `<color=#RRGGBB>` or `<color=#RRGGBBAA>` ... `</color>`
// colours a stretch (tags nest); anything else that looks like a tag is shown as written.
// Labels do not catch pointers unless `RaycastTarget` is set.
class Text : public Graphic {
public:
    Text() { RaycastTarget = false; }

    std::string Value;
    float FontSize = 36.0f;
    Alignment Align = Alignment::MiddleCenter;
    bool Wrap = true;
    bool RichText = true;

    /// The text with its tags taken out; restyled only when `Value`, `Color` or `RichText`
    /// changed since the last call, so a steady frame allocates nothing.
    const StyledText& Styled() const;
    // Splits `text` into coloured spans; `color` is the colour outside any tag (a tag's alpha
    // is multiplied by its alpha, so fading the label fades tagged words too).
    static StyledText Style(std::string_view text, glm::vec4 color, bool richText);

    // The renderer's line breaks of the styled text at one size and width, kept until any of
    // them change.
    struct LineBreaks {
        std::vector<std::pair<std::size_t, std::size_t>> Lines;
        std::uint64_t StyleStamp = 0;
        float Size = -1.0f;
        float Width = -1.0f;
        const void* Font = nullptr;
    };
    /// The line-break cache the renderer fills (see `StyleStamp`).
    LineBreaks& LineBreakCache() const { return _lineBreaks; }
    /// Grows each time `Styled()` restyles.
    std::uint64_t StyleStamp() const { return _styleStamp; }

private:
    mutable StyledText _styled;
    mutable std::string _styledValue;
    mutable glm::vec4 _styledColor{0.0f};
    mutable bool _styledRich = false;
    mutable std::uint64_t _styleStamp = 0;
    mutable LineBreaks _lineBreaks;
};

} // namespace Engine
