#pragma once
#include "engine/UI/Alignment.h"
#include "engine/UI/Graphic.h"

#include <cstdint>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace Engine {

/// A stretch of text drawn in one colour: bytes [Begin, End) of StyledText::Plain.
struct TextSpan {
    /// The first byte.
    std::size_t Begin = 0;
    /// One past the last byte.
    std::size_t End = 0;
    /// Its colour.
    glm::vec4 Color{1.0f};
};

/// Text with its colour tags taken out.
struct StyledText {
    /// The text without tags.
    std::string Plain;
    /// Coloured stretches of `Plain`, in order.
    std::vector<TextSpan> Spans;
};

/// A text label (UTF-8). `FontSize` is in canvas units (the height of a line). Lines break at
/// "\n" and, with `Wrap`, at word boundaries to fit the rectangle's width; text that does not
/// fit simply runs over. With `RichText`, `<color=#RRGGBB>` or `<color=#RRGGBBAA>` ... `</color>`
/// colours a stretch (tags nest); anything else that looks like a tag is shown as written.
/// Labels do not catch pointers unless `RaycastTarget` is set.
class Text : public Graphic {
public:
    /// A label that lets pointers through.
    Text() { RaycastTarget = false; }

    /// The text, UTF-8.
    std::string Value;
    /// The height of a line, in canvas units.
    float FontSize = 36.0f;
    /// Where the block of lines sits in the rectangle.
    Alignment Align = Alignment::MiddleCenter;
    /// Breaks lines at word boundaries to fit the width.
    bool Wrap = true;
    /// Reads colour tags.
    bool RichText = true;

    /// The text with its tags taken out; restyled only when `Value`, `Color` or `RichText`
    /// changed since the last call, so a steady frame allocates nothing.
    const StyledText& Styled() const;
    /// Splits `text` into coloured spans; `color` is the colour outside any tag (a tag's alpha
    /// is multiplied by its alpha, so fading the label fades tagged words too).
    /// @warning Allocates the result; `Styled()` keeps one for the label.
    static StyledText Style(std::string_view text, glm::vec4 color, bool richText);

    /// The renderer's line breaks of the styled text at one size and width, kept until any of
    /// them change.
    struct LineBreaks {
        /// Each line's byte range [first, second) in the plain text.
        std::vector<std::pair<std::size_t, std::size_t>> Lines;
        /// The `StyleStamp` the lines were broken for.
        std::uint64_t StyleStamp = 0;
        /// The font size in pixels they were broken at.
        float Size = -1.0f;
        /// The width in pixels they were broken to (0: no wrapping).
        float Width = -1.0f;
        /// The font they were measured in.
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
