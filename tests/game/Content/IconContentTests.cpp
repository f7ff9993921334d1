#include "Content/ContentFiles.h"
#include "Content/IconContent.h"

#include "engine/UI/SpriteRegistry.h"

#include <gtest/gtest.h>

using Content::IconContent;
using Engine::Sprite;
using Engine::SpriteRegistry;

namespace {

constexpr int SIZE = SpriteRegistry::ICON_SIZE;

int Alpha(const Sprite& sprite, int x, int y) { return sprite.Pixels[static_cast<std::size_t>((y * sprite.Width + x) * 4 + 3)]; }

TEST(IconContent, InstallsEveryIconAsAWhiteSquareShape) {
    SpriteRegistry sprites;
    ASSERT_EQ(sprites.Find("Star"), nullptr);
    IconContent::Install(sprites);
    for (const char* name :
         {"Star", "Heart", "Diamond", "Drop", "Coin", "Cross", "Check", "Play", "Pause", "Arrow", "Lock", "Gear"}) {
        SCOPED_TRACE(name);
        const Sprite* sprite = sprites.Find(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Width, SIZE);
        EXPECT_EQ(sprite->Height, SIZE);
        EXPECT_EQ(sprite->Pixels[0], 255);
        EXPECT_EQ(Alpha(*sprite, 0, 0), 0) << "the corner stays clear";
    }
    // The built-in shapes are still there beside them.
    EXPECT_NE(sprites.Find("Circle"), nullptr);
}

struct Pixel {
    const char* Icon;
    int X, Y;  // rows from the top
    int Alpha;
    const char* What;
};

class IconShapes : public ::testing::TestWithParam<Pixel> {};

TEST_P(IconShapes, HaveTheirShape) {
    SpriteRegistry sprites;
    IconContent::Install(sprites);
    const Pixel& pixel = GetParam();
    EXPECT_EQ(Alpha(*sprites.Find(pixel.Icon), pixel.X, pixel.Y), pixel.Alpha) << pixel.What;
}

INSTANTIATE_TEST_SUITE_P(
    IconContent, IconShapes,
    ::testing::Values(Pixel{"Star", SIZE / 2, SIZE / 8, 255, "the top point"},
                      Pixel{"Star", SIZE / 8, SIZE / 8, 0, "beside the top point"},
                      Pixel{"Coin", SIZE / 2, SIZE / 2, 255, "the middle"},
                      Pixel{"Coin", SIZE / 2, SIZE / 2 - SIZE * 65 / 200, 0, "the groove inside the rim"},
                      Pixel{"Pause", SIZE / 2, SIZE / 2, 0, "between the bars"},
                      Pixel{"Pause", SIZE / 2 - SIZE / 6, SIZE / 2, 255, "the left bar"},
                      Pixel{"Arrow", SIZE * 3 / 16, SIZE / 2, 255, "the head, on the left"},
                      Pixel{"Arrow", SIZE * 3 / 4, SIZE / 4, 0, "above the shaft"},
                      Pixel{"Gear", SIZE / 2, SIZE / 2, 0, "the hole"},
                      Pixel{"Heart", SIZE / 2, SIZE * 15 / 16, 0, "below the point"}),
    [](const ::testing::TestParamInfo<Pixel>& info) { return std::string(info.param.Icon) + std::to_string(info.index); });

// A currency icon named in content that the game never installs would draw as a plain rectangle.
TEST(IconContent, CoversTheCurrencyIconsTheShippedContentNames) {
    SpriteRegistry sprites;
    IconContent::Install(sprites);
    const Engine::Json currencies = Content::ContentFiles::ReadJson(Content::ContentFiles::Path("config/currencies.json"));
    ASSERT_FALSE(currencies.at("CurrencySprites").empty());
    for (const auto& [currency, sprite] : currencies.at("CurrencySprites").items()) {
        EXPECT_NE(sprites.Find(sprite.get<std::string>()), nullptr) << currency;
    }
}

} // namespace
