/*
 * Exercises the registry of named RGBA sprites and the signed distance functions from which shapes
 * can be drawn. Each registry test builds a registry of its own, so nothing carries over, and
 * inspects the generated pixels directly without a renderer or canvas. The distance functions are
 * static and are tested on bare points. The last test covers the contract that holders of a sprite
 * depend on: replacing it under the same name changes the object in place and raises its version.
 */
#include "engine/UI/SpriteRegistry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Pixels are stored row by row, four bytes each with alpha last. There is no range check, so x and
// y must lie inside the sprite.
int Alpha(const Sprite& sprite, int x, int y) { return sprite.Pixels[static_cast<std::size_t>((y * sprite.Width + x) * 4 + 3)]; }

TEST(UISpriteRegistryTest, BuiltInShapesAreWhiteAndOpaqueInsideTransparentOutside) {
    SpriteRegistry sprites;
    const int size = SpriteRegistry::ICON_SIZE;
    for (const char* name : {"White", "RoundedRect", "Circle", "Ring"}) {
        SCOPED_TRACE(name);
        Sprite* sprite = sprites.Find(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Pixels.size(), static_cast<std::size_t>(sprite->Width * sprite->Height * 4));
        // The first byte is the red of a corner pixel. It stays 255 even in Circle, whose corner
        // is fully transparent: the shape is carried by alpha alone.
        EXPECT_EQ(sprite->Pixels[0], 255);
    }
    const Sprite& circle = *sprites.Find("Circle");
    EXPECT_EQ(circle.Width, size);
    EXPECT_EQ(Alpha(circle, size / 2, size / 2), 255);
    EXPECT_EQ(Alpha(circle, 0, 0), 0);
    EXPECT_EQ(Alpha(*sprites.Find("Ring"), size / 2, size / 2), 0);
    EXPECT_EQ(Alpha(*sprites.Find("RoundedRect"), 0, 0), 0);
    EXPECT_EQ(Alpha(*sprites.Find("RoundedRect"), size / 2, 1), 255);
}

// Icons are the application's pictures: it installs them, the engine draws none of its own.
TEST(UISpriteRegistryTest, HoldsOnlyThePlainShapesUntilTheApplicationAddsItsOwn) {
    SpriteRegistry sprites;
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sprites.All()) names.push_back(name);
    // The comparison is order-sensitive, so it also requires All() to go through the sprites by
    // name.
    EXPECT_EQ(names, (std::vector<std::string>{"Circle", "Ring", "RoundedRect", "White"}));

    // A shape of its own, from a distance function: a bar across the middle.
    const int size = 16;
    // The function returns a distance that is negative inside the shape. This box is centred with
    // half extents 1 by 0.25, so the middle row is covered out to its edge and row 0 is empty.
    const Sprite& bar = sprites.AddShape("Bar", size, [](glm::vec2 p) {
        return SpriteRegistry::BoxDistance(p, {1.0f, 0.25f});
    });
    EXPECT_EQ(sprites.Find("Bar"), &bar);
    EXPECT_EQ(Alpha(bar, 0, size / 2), 255);
    EXPECT_EQ(Alpha(bar, size / 2, 0), 0);
}

struct Distance {
    const char* What;
    float Measured;
    float Expected;
};

TEST(UISpriteRegistryTest, ShapeDistancesAreSignedAndExactNearTheEdge) {
    const glm::vec2 half(0.5f, 0.25f);
    // A named list keeps its backing array alive for its own lifetime, so it can be passed to
    // several calls below.
    const std::initializer_list<glm::vec2> triangle{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}};
    // Off a corner the distance is the straight line to it: (0.8 - 0.5, 0.65 - 0.25) is (0.3,
    // 0.4), so 0.5. The rounded box first shrinks its half extents by the radius to (0.25, 0),
    // measures (0.55, 0.65) from there and then takes the radius off again.
    for (const Distance& d : {
             Distance{"box, at the middle", SpriteRegistry::BoxDistance({0, 0}, half), -0.25f},
             Distance{"box, beside a side", SpriteRegistry::BoxDistance({0.75f, 0}, half), 0.25f},
             Distance{"box, off a corner", SpriteRegistry::BoxDistance({0.8f, 0.65f}, half), 0.5f},
             Distance{"rounded box, off a corner", SpriteRegistry::RoundedBoxDistance({0.8f, 0.65f}, half, 0.25f),
                      glm::length(glm::vec2(0.55f, 0.65f)) - 0.25f},
             Distance{"segment, past its end", SpriteRegistry::SegmentDistance({2, 1}, {0, 0}, {1, 0}), glm::sqrt(2.0f)},
             Distance{"segment, beside it", SpriteRegistry::SegmentDistance({0.5f, -0.3f}, {0, 0}, {1, 0}), 0.3f},
             Distance{"polygon, under its base", SpriteRegistry::PolygonDistance({0, -0.75f}, triangle), 0.25f},
             Distance{"polygon, off a corner", SpriteRegistry::PolygonDistance({-0.8f, -0.9f}, triangle), 0.5f},
             Distance{"polygon, inside above the base", SpriteRegistry::PolygonDistance({0, -0.4f}, triangle), -0.1f},
         }) {
        EXPECT_NEAR(d.Measured, d.Expected, 1e-5f) << d.What;
    }
}

TEST(UISpriteRegistryTest, ReplacingASpriteKeepsItsAddressAndAsksForAnUpload) {
    SpriteRegistry sprites;
    Sprite& first = sprites.AddSolid("Panel", {0, 0, 1, 1}, 2);
    // Copied before the replacement, because first and again turn out to be the same object.
    int version = first.Version;
    Sprite& again = sprites.AddRoundedRect("Panel", 64, 32, 8);
    EXPECT_EQ(&first, &again);
    EXPECT_GT(again.Version, version);
    EXPECT_EQ(again.Width, 64);
    EXPECT_EQ(sprites.Find("Nothing"), nullptr);
    // A 2x2 sprite needs 2 * 2 * 4 = 16 bytes, and only two are given.
    EXPECT_EQ(sprites.Add("Short", 2, 2, {1, 2}).Pixels.size(), 16u);  // short data is padded
}

} // namespace
