#include "engine/UI/SpriteRegistry.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

int Alpha(const Sprite& sprite, int x, int y) { return sprite.Pixels[static_cast<std::size_t>((y * sprite.Width + x) * 4 + 3)]; }

TEST(UISpriteRegistryTest, BuiltInShapesAreWhiteAndOpaqueInsideTransparentOutside) {
    SpriteRegistry sprites;
    const int size = SpriteRegistry::ICON_SIZE;
    for (const char* name : {"White", "RoundedRect", "Circle", "Ring", "Star", "Heart", "Diamond", "Drop", "Coin", "Cross",
                             "Check", "Play", "Pause", "Arrow", "Lock", "Gear"}) {
        SCOPED_TRACE(name);
        Sprite* sprite = sprites.Find(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Pixels.size(), static_cast<std::size_t>(sprite->Width * sprite->Height * 4));
        EXPECT_EQ(sprite->Pixels[0], 255);
    }
    const Sprite& circle = *sprites.Find("Circle");
    EXPECT_EQ(circle.Width, size);
    EXPECT_EQ(Alpha(circle, size / 2, size / 2), 255);
    EXPECT_EQ(Alpha(circle, 0, 0), 0);
    EXPECT_EQ(Alpha(*sprites.Find("Ring"), size / 2, size / 2), 0);
    EXPECT_EQ(Alpha(*sprites.Find("Star"), size / 2, size / 8), 255);  // the top point
    EXPECT_EQ(Alpha(*sprites.Find("Star"), size / 8, size / 8), 0);
    EXPECT_EQ(Alpha(*sprites.Find("RoundedRect"), 0, 0), 0);
    EXPECT_EQ(Alpha(*sprites.Find("RoundedRect"), size / 2, 1), 255);
}

TEST(UISpriteRegistryTest, ReplacingASpriteKeepsItsAddressAndAsksForAnUpload) {
    SpriteRegistry sprites;
    Sprite& first = sprites.AddSolid("Panel", {0, 0, 1, 1}, 2);
    int version = first.Version;
    Sprite& again = sprites.AddRoundedRect("Panel", 64, 32, 8);
    EXPECT_EQ(&first, &again);
    EXPECT_GT(again.Version, version);
    EXPECT_EQ(again.Width, 64);
    EXPECT_EQ(sprites.Find("Nothing"), nullptr);
    EXPECT_EQ(sprites.Add("Short", 2, 2, {1, 2}).Pixels.size(), 16u);  // short data is padded
}

} // namespace
