/*
 * Paints small tileable textures from JSON recipes and splits them into a tint and a detail map. A
 * recipe gives a size, a seed and a base colour; its layers are then painted in array order onto
 * one float canvas, each by the painter its kind selects. Coordinates wrap around the canvas, and
 * randomness comes from seeded integer arithmetic, so a recipe gives the same picture each time.
 * Tint and Detail belong together: Tint must run first, as its result is the divisor in Detail.
 */
#include "Content/TextureArt.h"

#include "Content/ThemeJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Content {

namespace {

using Engine::Json;
using Engine::JsonFields;

// A float canvas the layers paint on, read and written with wrap-around so that every layer tiles.
class Canvas {
public:
    // Holds size times size pixels, row by row, all starting at the base colour.
    explicit Canvas(int size, glm::vec3 base) : _size(size), _pixels(static_cast<std::size_t>(size * size), base) {}
    int Size() const { return _size; }
    glm::vec3& At(int x, int y) { return _pixels[static_cast<std::size_t>(Wrap(y) * _size + Wrap(x))]; }
    // The amount is clamped, so a painter may pass a computed strength without checking it. At 0
    // the pixel is unchanged and at 1 it is replaced.
    void Blend(int x, int y, glm::vec3 colour, float amount) {
        glm::vec3& pixel = At(x, y);
        pixel = glm::mix(pixel, colour, std::clamp(amount, 0.0f, 1.0f));
    }
    // Multiplies brightness and clamps each time, so a channel pushed above 1 loses the excess and
    // a later darker layer does not bring it back.
    void Shade(int x, int y, float factor) { At(x, y) = glm::clamp(At(x, y) * factor, 0.0f, 1.0f); }

    Engine::Bitmap ToBitmap() const {
        Engine::Bitmap bitmap(_size, _size);
        for (int y = 0; y < _size; ++y) {
            for (int x = 0; x < _size; ++x) {
                const glm::vec3 colour = _pixels[static_cast<std::size_t>(y * _size + x)];
                bitmap.SetPixel(x, y, Engine::Bitmap::ToBytes(glm::vec4(glm::clamp(colour, 0.0f, 1.0f), 1.0f)));
            }
        }
        return bitmap;
    }

private:
    // C++ gives a negative remainder for a negative value, hence the second step. With size 64, -1
    // becomes -1, then 63, and stays 63; 70 becomes 6.
    int Wrap(int v) const { return ((v % _size) + _size) % _size; }
    int _size;
    std::vector<glm::vec3> _pixels;
};

// Small, fast and the same everywhere: the art must not change with the standard library.
class Random {
public:
    // The multiplier spreads neighbouring seeds far apart, and the added constant keeps seed 0
    // from starting at state 0, from which the shifts and xors in Next could never leave.
    explicit Random(std::uint32_t seed) : _state(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint32_t Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    // Uses 24 bits, which a float holds exactly, so the result is at least 0 and always below 1.
    float Unit() { return static_cast<float>(Next() & 0xFFFFFF) / static_cast<float>(0x1000000); }
    // The count is raised to at least 1 to avoid a remainder by zero, so a count of 0 gives 0.
    int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint32_t>(std::max(count, 1))); }

private:
    std::uint32_t _state;
};

// Gives a value from 0 to 1, both included, that depends only on the arguments. Unlike Random it
// keeps no state, so pixels can ask for the same cell in any order and agree. The arithmetic is
// unsigned because it is meant to overflow.
float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 982451653u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Value noise on a lattice of `cells` per side that wraps, so the texture repeats seamlessly.
float Noise(float u, float v, int cells, std::uint32_t seed) {
    const float x = u * static_cast<float>(cells);
    const float y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    // Wrapping the corners makes the last cell share its far side with the first: with 8 cells,
    // corner 8 is corner 0.
    const auto corner = [&](int cx, int cy) { return Hash(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed); };
    // Smooths the blend so that its slope is zero at the lattice points and no creases show there.
    // For u = 0.3 and 8 cells, x is 2.4, fx is 0.4, and sx is 0.16 * 2.2 = 0.352.
    const float sx = fx * fx * (3 - 2 * fx);
    const float sy = fy * fy * (3 - 2 * fy);
    const float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * sx;
    const float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Starts from the fallback, which is what the caller gets when the reader leaves the value
// untouched.
float ReadNumber(const Json& layer, const char* name, float fallback, float min, float max) {
    float value = fallback;
    JsonFields::ReadNumber(layer, name, value, min, max);
    return value;
}

int ReadInt(const Json& layer, const char* name, int fallback, int min, int max) {
    int value = fallback;
    JsonFields::ReadInteger(layer, name, value, min, max);
    return value;
}

glm::vec3 ReadColour(const Json& layer, const char* name) { return ThemeJson::Colour(layer, name); }

// Blotches of `Colour`, `Amount` at most, over `Cells` lattice cells per side, in `Octaves`.
void PaintNoise(Canvas& canvas, const Json& layer, std::uint32_t seed) {
    const glm::vec3 colour = ReadColour(layer, "Colour");
    const int cells = ReadInt(layer, "Cells", 8, 1, 64);
    const float amount = ReadNumber(layer, "Amount", 0.5f, 0, 1);
    const int octaves = ReadInt(layer, "Octaves", 2, 1, 4);
    const float size = static_cast<float>(canvas.Size());
    for (int y = 0; y < canvas.Size(); ++y) {
        for (int x = 0; x < canvas.Size(); ++x) {
            float value = 0;
            float weight = 0;
            // Each octave doubles the cells, halves the weight and uses its own seed. Dividing by
            // the summed weight keeps the result within 0 to 1: octaves of 0.6 and 0.3 give (0.6 +
            // 0.15) / 1.5 = 0.5.
            for (int o = 0; o < octaves; ++o) {
                const float w = 1.0f / static_cast<float>(1 << o);
                value += w * Noise(static_cast<float>(x) / size, static_cast<float>(y) / size, cells << o, seed + static_cast<std::uint32_t>(o));
                weight += w;
            }
            canvas.Blend(x, y, colour, amount * value / weight);
        }
    }
}

// `Count` small rectangles of `Size` pixels (blades, pebbles, sparkles), each of one of `Colours`.
void PaintSpeckles(Canvas& canvas, const Json& layer, std::uint32_t seed) {
    const Json& list = JsonFields::Required(layer, "Colours");
    // An empty list must be refused: Below would still return 0, and there would be no colour at
    // that index.
    if (!list.is_array() || list.empty()) throw Engine::JsonError("Colours: expected an array of colours");
    std::vector<glm::vec3> colours;
    for (std::size_t i = 0; i < list.size(); ++i) colours.push_back(ThemeJson::ColourValue(list[i], ThemeJson::At("Colours", i)));
    const int count = ReadInt(layer, "Count", 40, 1, 4096);
    glm::ivec2 size{1, 1};
    if (JsonFields::Find(layer, "Size")) size = glm::ivec2(ThemeJson::Vec2(layer, "Size", 1, 16));
    const float amount = ReadNumber(layer, "Amount", 1.0f, 0, 1);
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        // The draws come in a fixed order of x, y and colour. Reordering them, or adding one,
        // changes the picture of every recipe with speckles.
        const int x = random.Below(canvas.Size());
        const int y = random.Below(canvas.Size());
        const glm::vec3 colour = colours[static_cast<std::size_t>(random.Below(static_cast<int>(colours.size())))];
        for (int dy = 0; dy < size.y; ++dy) {
            // Speckles that run over an edge continue on the opposite side, because the canvas
            // wraps the coordinates.
            for (int dx = 0; dx < size.x; ++dx) canvas.Blend(x + dx, y + dy, colour, amount);
        }
    }
}

// A grid of `Count` tiles with `Line`-pixel joints of `Colour`; rows shifted by `Stagger` of a
// tile; each tile a little lighter or darker (`Shade`); `Rivets` dots near the corners.
void PaintTiles(Canvas& canvas, const Json& layer, std::uint32_t seed) {
    const glm::vec3 joint = ReadColour(layer, "Colour");
    const glm::ivec2 count = glm::ivec2(ThemeJson::Vec2(layer, "Count", 1, 32));
    const int line = ReadInt(layer, "Line", 1, 0, 8);
    const float stagger = ReadNumber(layer, "Stagger", 0, 0, 1);
    const float shade = ReadNumber(layer, "Shade", 0.1f, 0, 1);
    const float bevel = ReadNumber(layer, "Bevel", 0, 0, 1);
    const Json* rivetMember = JsonFields::Find(layer, "Rivets");
    const glm::vec3 rivet = rivetMember ? ReadColour(layer, "Rivets") : glm::vec3(0);
    const int size = canvas.Size();
    // At least one pixel, since both sizes are used as divisors below.
    const int tileW = std::max(size / count.x, 1);
    const int tileH = std::max(size / count.y, 1);
    for (int y = 0; y < size; ++y) {
        const int row = y / tileH;
        // Only odd rows are shifted. With 64 pixels, 4 columns and a stagger of 0.5, a tile is 16
        // wide and every second row moves by 8.
        const int shift = static_cast<int>(stagger * static_cast<float>(tileW)) * (row % 2);
        for (int x = 0; x < size; ++x) {
            const int sx = ((x + shift) % size + size) % size;
            const int column = sx / tileW;
            const int inX = sx % tileW;
            const int inY = y % tileH;
            // Joints are drawn only on the left and top sides of a tile; the neighbours supply the
            // other two, so a joint is not drawn twice as thick.
            if (inX < line || inY < line) {
                canvas.Blend(x, y, joint, 1.0f);
                continue;
            }
            // The hash is stretched to -1 to 1, so a shade of 0.1 gives a factor from 0.9 to 1.1,
            // the same for all pixels of one tile.
            float factor = 1.0f + shade * (Hash(column, row, seed) * 2 - 1);
            if (bevel > 0) {
                // Light comes from the upper left: the first pixels inside the joint are
                // brightened and the last ones darkened. Where a bright and a dark side meet in a
                // corner, the two cancel out.
                if (inX == line || inY == line) factor += bevel;
                if (inX == tileW - 1 || inY == tileH - 1) factor -= bevel;
            }
            canvas.Shade(x, y, factor);
            if (rivetMember) {
                const int margin = line + 2;
                // The rivets keep two free pixels on each side. In a 16-pixel tile with a 1-pixel
                // joint they sit at 3 and 13.
                const bool nearX = inX == margin || inX == tileW - 1 - 2;
                const bool nearY = inY == margin || inY == tileH - 1 - 2;
                if (nearX && nearY) canvas.Blend(x, y, rivet, 1.0f);
            }
        }
    }
}

// Stones: `Count` cells around random seeds (distances wrap), parted by `Line`-pixel gaps of
// `Colour`, each cell shaded on its own (`Shade`).
void PaintCells(Canvas& canvas, const Json& layer, std::uint32_t seed) {
    const glm::vec3 gap = ReadColour(layer, "Colour");
    const int count = ReadInt(layer, "Count", 16, 2, 256);
    const float line = ReadNumber(layer, "Line", 1.5f, 0, 16);
    const float shade = ReadNumber(layer, "Shade", 0.15f, 0, 1);
    const float size = static_cast<float>(canvas.Size());
    Random random(seed);
    std::vector<glm::vec2> sites;
    // The braces matter: they evaluate from left to right, so x is drawn before y with every
    // compiler, which plain function arguments would not guarantee.
    for (int i = 0; i < count; ++i) sites.push_back({random.Unit() * size, random.Unit() * size});
    for (int y = 0; y < canvas.Size(); ++y) {
        for (int x = 0; x < canvas.Size(); ++x) {
            float nearest = 1e9f;
            float second = 1e9f;
            int owner = 0;
            // Every pixel is compared with every site, so the cost grows with the canvas area
            // times the count.
            for (int i = 0; i < count; ++i) {
                glm::vec2 d = glm::abs(glm::vec2(static_cast<float>(x), static_cast<float>(y)) - sites[static_cast<std::size_t>(i)]);
                // Takes the shorter way round on each axis. On a 64-pixel canvas, x = 2 and a site
                // at 60 are 58 apart directly but 6 across the edge.
                d = glm::min(d, glm::vec2(size) - d);
                const float distance = glm::length(d);
                if (distance < nearest) {
                    second = nearest;
                    nearest = distance;
                    owner = i;
                } else if (distance < second) {
                    second = distance;
                }
            }
            // The two nearest distances are equal on the border between cells and drift apart
            // inside them, so a small difference marks a gap. With a line of 1.5, distances 5 and
            // 6 are gap, while 4 and 10 are stone.
            if (second - nearest < line) {
                canvas.Blend(x, y, gap, 1.0f);
            } else {
                // Rounded stones: lighter toward the middle.
                const float edge = std::min((second - nearest) / (line * 4 + 1), 1.0f);
                // The owner picks the stone's shade; the fixed 7 only fills the second coordinate.
                // The last term darkens by up to 0.12 toward the gap. For a difference of 6 and a
                // line of 1.5, edge is 6 / 7, so about 0.017 is taken off.
                canvas.Shade(x, y, 1.0f + shade * (Hash(owner, 7, seed) * 2 - 1) - 0.12f * (1 - edge));
            }
        }
    }
}

// `Count` bands of `Colour` across the rows, `Width` of a band's period wide, wobbling `Wobble`
// pixels over `Cycles` waves along the row: sand ripples, planks' grain, snow drifts.
void PaintWaves(Canvas& canvas, const Json& layer, std::uint32_t) {
    const glm::vec3 colour = ReadColour(layer, "Colour");
    const int count = ReadInt(layer, "Count", 6, 1, 64);
    const float width = ReadNumber(layer, "Width", 0.3f, 0, 1);
    const float wobble = ReadNumber(layer, "Wobble", 2, 0, 64);
    const int cycles = ReadInt(layer, "Cycles", 2, 0, 16);
    const float amount = ReadNumber(layer, "Amount", 0.6f, 0, 1);
    const float size = static_cast<float>(canvas.Size());
    // Count and Cycles are whole numbers so that full bands fit the height and full waves fit the
    // width, which lets the pattern tile.
    const float period = size / static_cast<float>(count);
    constexpr float TAU = 6.2831853f;
    for (int y = 0; y < canvas.Size(); ++y) {
        for (int x = 0; x < canvas.Size(); ++x) {
            const float shift = wobble * std::sin(TAU * static_cast<float>(cycles) * static_cast<float>(x) / size);
            float phase = std::fmod(static_cast<float>(y) + shift, period) / period;
            // fmod keeps the sign of its input. At y = 0 with a shift of -2 and a period of 16 the
            // phase is -0.125, which becomes 0.875.
            if (phase < 0) phase += 1;
            // The strength follows half a sine wave, zero at both edges of the band and full in
            // its middle. A width of 0 never passes the test, so the division by it is not
            // reached.
            if (phase < width) canvas.Blend(x, y, colour, amount * std::sin(3.14159265f * phase / width));
        }
    }
}

using Painter = void (*)(Canvas&, const Json&, std::uint32_t);

struct Kind {
    const char* Name;
    Painter Paint;
};

// A new kind needs its entry here, a larger array size, and its name in the error text of
// FindPainter.
constexpr std::array<Kind, 5> KINDS{{
    {"Noise", PaintNoise},
    {"Speckles", PaintSpeckles},
    {"Tiles", PaintTiles},
    {"Cells", PaintCells},
    {"Waves", PaintWaves},
}};

Painter FindPainter(const Json& layer) {
    std::string name;
    if (!JsonFields::Read(layer, "Kind", name)) throw Engine::JsonError("Kind: missing");
    for (const Kind& kind : KINDS) {
        if (name == kind.Name) return kind.Paint;
    }
    throw Engine::JsonError("Kind: \"" + name + "\" is not a layer (Noise, Speckles, Tiles, Cells, Waves)");
}

} // namespace

Engine::Bitmap TextureArt::Paint(const Json& recipe) {
    const int size = ReadInt(recipe, "Size", 64, MIN_SIZE, MAX_SIZE);
    const int seed = ReadInt(recipe, "Seed", 1, 0, 1 << 20);
    Canvas canvas(size, ReadColour(recipe, "Base"));
    std::uint32_t layerSeed = static_cast<std::uint32_t>(seed);
    if (const Json* layers = JsonFields::Find(recipe, "Layers")) {
        if (layers->is_array() && layers->size() > MAX_LAYERS) {
            throw Engine::JsonError("Layers: more than " + std::to_string(MAX_LAYERS) + " layers");
        }
        ThemeJson::ForEach(recipe, "Layers", [&](const Json& layer) {
            // The counter goes up before the multiplication, so with seed 1 the first layer gets 2
            // * 7919 and the second 3 * 7919. Inserting a layer therefore reseeds all the layers
            // after it.
            FindPainter(layer)(canvas, layer, ++layerSeed * 7919u);
        });
    }
    return canvas.ToBitmap();
}

glm::vec3 TextureArt::Tint(const Engine::Bitmap& pixels) {
    // A fifth above the average: the texture keeps its shading around the tint and only its
    // brightest flecks clip.
    glm::vec3 sum{0.0f};
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) sum += glm::vec3(pixels.Pixel(x, y)) / 255.0f;
    }
    const float count = static_cast<float>(std::max(pixels.Width() * pixels.Height(), 1));
    // The lower bound keeps each channel above zero for the division in Detail. An empty bitmap
    // has a sum of 0 and a count of 1, so it also ends at that bound.
    return glm::clamp(sum / count * TINT_HEADROOM, 1.0f / 255.0f, 1.0f);
}

std::shared_ptr<const Engine::Texture> TextureArt::Detail(const Engine::Bitmap& pixels, glm::vec3 tint) {
    Engine::Bitmap detail(pixels.Width(), pixels.Height());
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            const glm::vec4 colour = glm::vec4(pixels.Pixel(x, y)) / 255.0f;
            // Multiplying the detail by the tint gives the original colour back, except where a
            // channel was brighter than the tint. With a tint of 0.6, 0.3 is stored as 0.5, while
            // 0.72 would be 1.2 and is cut to 1.
            const glm::vec3 ratio = glm::clamp(glm::vec3(colour) / glm::max(tint, glm::vec3(1.0f / 255.0f)), 0.0f, 1.0f);
            detail.SetPixel(x, y, Engine::Bitmap::ToBytes(glm::vec4(ratio, 1.0f)));
        }
    }
    return std::make_shared<const Engine::Texture>(std::move(detail));
}

} // namespace Content
