/*
 * Checks the icons that IconContent draws, pixel by pixel, and that the sprite names in the
 * shipped spell and currency data lead to an installed sprite. Each test fills a registry of its
 * own with Install before looking anything up, so no state passes between them. Size and colour
 * are checked over one list of names, while the parameterised cases probe single pixels through
 * Alpha. The last tests read the JSON files and look up the names found there.
 */
#include "Content/ContentFiles.h"
#include "Content/IconContent.h"

#include "engine/UI/SpriteRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Content::IconContent;
using Engine::Sprite;
using Engine::SpriteRegistry;

namespace {

constexpr int SIZE = SpriteRegistry::ICON_SIZE;

// Pixels are four bytes each, row after row from the top, with alpha as the fourth byte. In a
// sprite 8 wide, the pixel at x 2, y 1 has its alpha at (1 * 8 + 2) * 4 + 3 = 43. The position is
// not checked, so x and y must lie inside the sprite.
int Alpha(const Sprite& sprite, int x, int y) { return sprite.Pixels[static_cast<std::size_t>((y * sprite.Width + x) * 4 + 3)]; }

TEST(IconContent, InstallsEveryIconAsAWhiteSquareShape) {
    SpriteRegistry sprites;
    // Star is absent from a new registry, so finding it later proves that Install added it.
    ASSERT_EQ(sprites.Find("Star"), nullptr);
    IconContent::Install(sprites);
    for (const char* name :
         {"Star", "Heart", "Diamond", "Drop", "Coin", "Cross", "Check", "Play", "Pause", "Arrow", "Lock", "Gear", "Teleport",
          "Deactivation", "Invulnerability", "Acceleration", "Reduction", "FreezeField", "Dome"}) {
        SCOPED_TRACE(name);
        const Sprite* sprite = sprites.Find(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Width, SIZE);
        EXPECT_EQ(sprite->Height, SIZE);
        // Byte 0 is the red of the top left pixel. It is 255 although that pixel's alpha is 0, so
        // the colour stays white even where the icon is clear.
        EXPECT_EQ(sprite->Pixels[0], 255);
        EXPECT_EQ(Alpha(*sprite, 0, 0), 0) << "the corner stays clear";
    }
    // The built-in shapes are still there beside them.
    EXPECT_NE(sprites.Find("Circle"), nullptr);
}

// One probe of one icon. Alpha is the exact value expected; the cases use only 0 and 255, so a
// probe belongs well inside a filled or a clear area, not on an edge. What is printed when the
// probe fails.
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
    // The sprite is dereferenced at once, so a case may only use the name of an installed icon.
    // The test above looks for each icon used in the cases.
    EXPECT_EQ(Alpha(*sprites.Find(pixel.Icon), pixel.X, pixel.Y), pixel.Alpha) << pixel.What;
}

// Positions are fractions of SIZE, so they move with the icon size. They multiply before dividing
// because the division is whole: with a size of 128, SIZE * 27 / 200 is 17, whereas 27 / 200 alone
// would be 0. Star has a filled and a clear probe, so neither an empty nor a full square passes.
// The index in the test name keeps repeated icons apart, as in Star0 and Star1.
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
                      Pixel{"Heart", SIZE / 2, SIZE * 15 / 16, 0, "below the point"},
                      Pixel{"Teleport", SIZE / 2, SIZE / 4, 255, "the top of the hop"},
                      Pixel{"Teleport", SIZE / 2, SIZE / 2, 0, "under the hop"},
                      Pixel{"Deactivation", SIZE / 2, SIZE / 8, 255, "the switch's bar"},
                      Pixel{"Deactivation", SIZE / 2 - SIZE * 3 / 32, SIZE / 4, 0, "the gap in its ring beside the bar"},
                      Pixel{"Invulnerability", SIZE / 2, SIZE / 2, 255, "the shield's middle"},
                      Pixel{"Invulnerability", SIZE / 20, SIZE * 7 / 8, 0, "beside its point"},
                      Pixel{"Acceleration", SIZE / 2 + SIZE * 27 / 200, SIZE / 2, 0, "inside the front chevron"},
                      Pixel{"Reduction", SIZE / 2, SIZE / 2, 255, "the small square"},
                      Pixel{"Reduction", SIZE / 2, SIZE / 8, 0, "no arrow from the top's middle"},
                      Pixel{"FreezeField", SIZE / 2, SIZE / 2, 255, "where the arms meet"},
                      Pixel{"FreezeField", SIZE / 2 + SIZE * 15 / 100, SIZE / 2 - SIZE * 9 / 100, 0, "between two arms"},
                      Pixel{"Dome", SIZE / 2, SIZE / 2 + SIZE * 9 / 100, 255, "the character under the dome"},
                      Pixel{"Dome", SIZE / 2, SIZE / 2 - SIZE / 32, 0, "the space under the dome's top"}),
    [](const ::testing::TestParamInfo<Pixel>& info) { return std::string(info.param.Icon) + std::to_string(info.index); });

// A spell icon named in the catalogue that the game never installs would draw as a plain
// rectangle; two special spells with one icon could not be told apart on their buttons.
TEST(IconContent, GivesEverySpellOfTheShippedCatalogueAnInstalledIconAndEachSpecialSpellItsOwn) {
    SpriteRegistry sprites;
    IconContent::Install(sprites);
    const Engine::Json catalogue = Content::ContentFiles::ReadJson(Content::ContentFiles::Path("config/spells.json"));
    const Engine::Json bases = Content::ContentFiles::ReadJson(Content::ContentFiles::Path("config/base_spells.json"));
    // Collects the icons seen so far. Inserting one that is already there returns false in second,
    // which is how a shared icon is caught.
    std::set<std::string> special;
    // Pins the number of special spells, so adding or removing one in the data means changing this
    // line too.
    ASSERT_EQ(catalogue.at("Spells").size(), 7u);
    for (const auto& spell : catalogue.at("Spells")) {
        const std::string icon = spell.at("Sprite").get<std::string>();
        EXPECT_NE(sprites.Find(icon), nullptr) << icon;
        EXPECT_TRUE(special.insert(icon).second) << icon << " is on two special spells";
    }
    // The default spell and the base spells need an installed icon but may share one, so they skip
    // the set. The pointers refer into catalogue and bases, which have to outlive the loop below.
    std::vector<const Engine::Json*> others{&catalogue.at("DefaultSpell")};
    for (const auto& spell : bases.at("BaseSpells")) others.push_back(&spell);
    for (const Engine::Json* spell : others) {
        const std::string icon = spell->at("Sprite").get<std::string>();
        EXPECT_NE(sprites.Find(icon), nullptr) << icon;
    }
}

// A currency icon named in content that the game never installs would draw as a plain rectangle.
TEST(IconContent, CoversTheCurrencyIconsTheShippedContentNames) {
    SpriteRegistry sprites;
    IconContent::Install(sprites);
    const Engine::Json currencies = Content::ContentFiles::ReadJson(Content::ContentFiles::Path("config/currencies.json"));
    // Without this, an empty list would let the loop pass without checking anything.
    ASSERT_FALSE(currencies.at("CurrencySprites").empty());
    // Each item pairs a currency's key with its sprite name; the key is printed on failure to show
    // which entry is wrong.
    for (const auto& [currency, sprite] : currencies.at("CurrencySprites").items()) {
        EXPECT_NE(sprites.Find(sprite.get<std::string>()), nullptr) << currency;
    }
}

} // namespace
