// The eight themes as the rooms will take them: every file reads and dresses a theme with every
// part of its look set and working (textured floors, walls that stop, doors that open, fields that
// lock, patterns whose points cover every kind of prop, two choices in every list), the themes
// look apart, and a damaged file is refused naming the file and the key.
#include "Content/ContentError.h"
#include "Content/ContentFiles.h"
#include "Content/PhysicsContent.h"
#include "Content/RoomContent.h"
#include "Content/ThemeContent.h"
#include "GamePlay/Map/Environment/EnvironmentControl.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"

#include "engine/Animation/Animator.h"
#include "engine/App/Application.h"
#include "engine/Core/Time.h"
#include "engine/Json/JsonText.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include "support/CaseName.h"
#include "support/TemporaryFolder.h"
#include "tests/support/EveryTheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Content::ThemeContent;
using Engine::GameObject;
using Engine::Json;
using GamePlay::Map::Environment::EnvironmentControl;
using GamePlay::Map::Environment::PropType;
using GamePlay::Map::Environment::Data::EnvironmentConfig;
using GamePlay::Map::Environment::Data::EnvironmentType;

const std::vector<EnvironmentType>& THEMES = TestSupport::EveryTheme();
// Two tests compare the kinds found in a theme against this list as a set, in both directions. A
// kind missing from a theme fails them, and so does a kind the theme uses that is not listed here,
// so a new kind of prop must be added here as well.
constexpr PropType PROP_TYPES[] = {PropType::Single,   PropType::Group,     PropType::Start,     PropType::End,
                                   PropType::LeftWall, PropType::RightWall, PropType::FloorDecor};

// The lookup's result is dereferenced without a check, so this takes only values that have a name.
// The name serves as the file's stem, the test's suffix and the text of failure messages.
std::string NameOf(EnvironmentType type) { return std::string(*Engine::EnumToName(type)); }

// Type has to be set first, since it is all that Dress is given to choose the theme by. Every call
// starts from a fresh config, so one test's changes cannot reach another.
EnvironmentConfig Dressed(EnvironmentType type) {
    EnvironmentConfig config;
    config.Type = type;
    ThemeContent::Dress(config);
    return config;
}

// Counts the object itself and everything below it, at most one renderer per object. A bare root
// with two drawn children gives 2.
int CountRenderers(const GameObject& root) {
    int count = root.GetComponent<Engine::MeshRenderer>() ? 1 : 0;
    for (const Engine::Transform* child : root.GetTransform().Children()) count += CountRenderers(child->Owner());
    return count;
}

// Climbs from the part through its parents and compares addresses, so the root counts as below
// itself. An object of another tree ends at a null parent and gives false.
bool IsBelow(const Engine::Transform& part, const Engine::Transform& root) {
    for (const Engine::Transform* at = &part; at; at = at->Parent()) {
        if (at == &root) return true;
    }
    return false;
}

// App is a member, so it exists before the constructor's body installs the physics settings and
// outlives the destructor's body that resets them. Those settings are global: without the reset,
// the layers set up here would carry over into tests of other fixtures.
class ThemeWorld : public ::testing::Test {
protected:
    ThemeWorld() { Content::PhysicsContent::Install(); }
    ~ThemeWorld() override { Engine::Physics::Install({}); }

    // An anchor of a room's size, the way the room templates scale theirs.
    Engine::Transform& Anchor(const glm::vec3& scale) {
        // Position and rotation keep their defaults, so whatever is made under the anchor takes
        // only its size from it. A scale of {1, 3, 16} stands for a door one unit thick, three
        // high and as wide as the corridor.
        GameObject& anchor = GameObject::Create("Anchor");
        anchor.GetTransform().LocalScale = scale;
        return anchor.GetTransform();
    }
    void Run(float seconds) {
        // Advances in whole fixed steps, so the time that passes is rounded up to the next step.
        // Zero or negative seconds run no tick.
        for (float t = 0; t < seconds; t += Engine::Time::FIXED_DELTA_TIME) App.Tick(Engine::Time::FIXED_DELTA_TIME);
    }

    Engine::Application App;
};

// ThemeWorld derives from the plain test class, so the parameter comes in through the interface.
// That way the same world also serves the TEST_F tests further down.
class EveryTheme : public ThemeWorld, public ::testing::WithParamInterface<EnvironmentType> {};

std::string ThemeName(const ::testing::TestParamInfo<EnvironmentType>& info) { return NameOf(info.param); }

TEST_P(EveryTheme, ItsFileIsNamedByItsType) {
    // Renaming a value of the enum therefore means renaming its file too.
    EXPECT_EQ(ThemeContent::FileOf(GetParam()), std::filesystem::path("themes") / (NameOf(GetParam()) + ".json"));
}

TEST_P(EveryTheme, FloorsAreTexturedAndShowTheTextureTint) {
    const EnvironmentConfig config = Dressed(GetParam());
    for (const auto& floor : {config.MainFloor, config.TerrainFloor}) {
        ASSERT_TRUE(floor);
        ASSERT_TRUE(floor->MainTexture);
        const Engine::Bitmap& pixels = floor->MainTexture->Pixels();
        EXPECT_GE(pixels.Width(), 32);
        EXPECT_EQ(pixels.Width(), pixels.Height());
        // The colour carries the tint, the texture the detail: untextured, the floor shows about
        // what it shows textured.
        std::set<std::uint32_t> distinct;
        glm::vec3 shown{0.0f};
        for (int y = 0; y < pixels.Height(); ++y) {
            for (int x = 0; x < pixels.Width(); ++x) {
                const glm::u8vec4 p = pixels.Pixel(x, y);
                // Packs red, green and blue into one number, leaving alpha out: (10, 20, 30)
                // becomes 10 + 5120 + 1966080 = 1971210. Texels that differ only in alpha count as
                // one colour.
                distinct.insert(p.x | (p.y << 8) | (p.z << 16));
                shown += glm::vec3(p) / 255.0f * glm::vec3(floor->Colour);
            }
        }
        shown /= float(pixels.Width() * pixels.Height());
        EXPECT_GT(distinct.size(), 20u) << "drawn, not flat";
        // Bounds how far the texture may darken the tint on average. For a tint of 0.5 grey, a
        // texture averaging 0.8 shows 0.4, a distance of about 0.17, which passes; one averaging
        // 0.6 shows 0.3, about 0.35 away, which fails.
        EXPECT_LT(glm::length(shown - glm::vec3(floor->Colour)), 0.3f);
        EXPECT_FALSE(floor->Transparent);
    }
}

TEST_P(EveryTheme, TheWallIsASolidBoxOnTheWallLayerTaggedWallThatFitsItsAnchor) {
    const EnvironmentConfig config = Dressed(GetParam());
    ASSERT_TRUE(config.Wall);
    // A long wall beside the corridor, a wall across its end and the low ledge on the near side.
    // One template has to serve all three shapes, with nothing but the parent's scale to tell them
    // apart.
    for (const glm::vec3 size : {glm::vec3(30, 3, 1), glm::vec3(1, 3, 18), glm::vec3(20, 0.5f, 1)}) {
        GameObject& wall = Engine::Instantiate(config.Wall, &Anchor(size));
        EXPECT_EQ(wall.Tag, "Wall");
        EXPECT_EQ(wall.Layer(), Engine::Physics::NameToLayer("Wall"));
        const auto* box = wall.GetComponent<Engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->IsTrigger);
        EXPECT_EQ(box->Size, glm::vec3(1.0f)) << "the anchor's scale sizes it";
        EXPECT_GE(CountRenderers(wall), 2);
    }
}

TEST_P(EveryTheme, StartAndEndDoorsOpenTheirGateWithTheIsOpenClip) {
    const EnvironmentConfig config = Dressed(GetParam());
    for (const Engine::Template* door : {&config.StartDoor, &config.EndDoor}) {
        ASSERT_TRUE(*door);
        GameObject& made = Engine::Instantiate(*door, &Anchor({1, 3, 16}));
        auto* component = made.GetComponent<GamePlay::Map::Rooms::Components::Door>();
        ASSERT_NE(component, nullptr);
        auto* animator = made.GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->HasParameter(Engine::Animator::StringToHash("IsOpen")));
        Engine::Transform* gate = made.GetTransform().Find(Content::RoomContent::DOOR_GATE);
        ASSERT_NE(gate, nullptr);
        EXPECT_GE(CountRenderers(gate->Owner()), 1);
        // Gives the animator time to settle in its closed state before the height is read. The
        // later comparison is relative to this reading, so it has to come before OpenDoor.
        Run(0.2f);
        const float closed = gate->Position().y;
        component->OpenDoor();
        Run(1.0f);
        // A gate that rests at height 0 must end below -2 within the second it is given, so a clip
        // that is slower or sinks less fails here.
        EXPECT_LT(gate->Position().y, closed - 2.0f) << "the gate sinks out of the way";
    }
    // Only the end door is required to carry a collider on its root. It is made without an anchor
    // because its size does not matter here.
    EXPECT_NE(Engine::Instantiate(config.EndDoor).GetComponent<Engine::BoxCollider>(), nullptr)
        << "the end door's trigger is walked through";
}

TEST_P(EveryTheme, TheSafeRoomFieldShowsLockedAndOpenApart) {
    const EnvironmentConfig config = Dressed(GetParam());
    ASSERT_TRUE(config.SafeRoomDoor);
    GameObject& made = Engine::Instantiate(config.SafeRoomDoor, &Anchor({1, 3, 16}));
    auto* door = made.GetComponent<GamePlay::Map::Rooms::Components::SafeDoor>();
    ASSERT_NE(door, nullptr);
    // The path goes down three levels, field, rise and sheet, by the names RoomContent declares. A
    // level added between them in the template breaks this lookup.
    Engine::Transform* sheet = made.GetTransform().Find(std::string(Content::RoomContent::SAFE_FIELD) + "/" +
                                                        Content::RoomContent::FIELD_RISE + "/" +
                                                        Content::RoomContent::FIELD_SHEET);
    ASSERT_NE(sheet, nullptr);
    auto* renderer = sheet->Owner().GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    Run(0.1f);
    // Taken as a copy. A reference to the material's colour could change along with the lock, and
    // the two looks would then compare equal.
    const glm::vec4 open = renderer->GetMaterial().Colour;
    door->LockDoor();
    Run(0.1f);
    const glm::vec4 locked = renderer->GetMaterial().Colour;
    // Alpha is left out, so a field that only grows denser when locked does not pass. From (0.2,
    // 0.4, 1) to (1, 0.2, 0.2) the distance is about 1.15.
    EXPECT_GT(glm::length(glm::vec3(open - locked)), 0.3f);
    EXPECT_TRUE(renderer->GetMaterial().Transparent) << "the corridor shows through";
}

TEST_P(EveryTheme, EveryPatternArrayHasTwoPatternsWhosePointsCoverEveryKindOfProp) {
    const EnvironmentConfig config = Dressed(GetParam());
    const auto& patterns = config.EnvironmentPatternCollection;
    // Gathered over all four lists, so no single pattern needs every kind of point; the theme's
    // patterns must cover them together.
    std::set<PropType> covered;
    for (const auto* list : {&patterns.StartEdge, &patterns.EndEdge, &patterns.SmallSide, &patterns.LargeSide}) {
        ASSERT_GE(list->size(), 2u);
        for (const Engine::Template& pattern : *list) {
            GameObject& made = Engine::Instantiate(pattern);
            auto* control = made.GetComponent<EnvironmentControl>();
            ASSERT_NE(control, nullptr) << pattern.Name;
            ASSERT_FALSE(control->FloorRenderers.empty());
            // Compares addresses, not values: the pattern must use the very material the config
            // holds, and an equal copy fails.
            EXPECT_EQ(&control->FloorRenderers.front()->GetMaterial(), config.TerrainFloor.get());
            // The terrain repeats once per 15 units, as the rooms' floors do.
            const Engine::MeshRenderer& ground = *control->FloorRenderers.front();
            const glm::vec3 size = ground.GetTransform().LossyScale();
            // The ground's length along x sets the first texture axis and its depth along z the
            // second. A ground of 30 by 12 units needs 2 and 0.8.
            EXPECT_FLOAT_EQ(ground.MainTextureScale.x, size.x / 15.0f);
            EXPECT_FLOAT_EQ(ground.MainTextureScale.y, size.z / 15.0f);
            ASSERT_FALSE(control->EnvironmentPoints.empty());
            for (const auto& group : control->EnvironmentPoints) {
                EXPECT_FALSE(group.Points.empty());
                // The points must belong to this instance. A pointer still aimed at the template's
                // objects would put props somewhere other than the pattern that was placed.
                for (const Engine::Transform* point : group.Points) EXPECT_TRUE(IsBelow(*point, made.GetTransform()));
                covered.insert(group.PropType);
            }
        }
    }
    EXPECT_EQ(covered, std::set<PropType>(std::begin(PROP_TYPES), std::end(PROP_TYPES)));
}

TEST_P(EveryTheme, EveryKindOfPropHasAListOfTwoOrMorePropsMadeOfSharedMaterials) {
    const EnvironmentConfig config = Dressed(GetParam());
    std::set<PropType> listed;
    std::set<const Engine::Material*> materials;
    int renderers = 0;
    for (const auto& list : config.Objects) {
        // The insert reports false for a kind already seen, which catches a second list of the
        // same kind. The comparison after the loop catches a kind with no list.
        EXPECT_TRUE(listed.insert(list.PropType).second) << "one list per kind";
        ASSERT_GE(list.Objects.size(), 2u);
        for (const Engine::Template& prop : list.Objects) {
            GameObject& made = Engine::Instantiate(prop);
            const int parts = CountRenderers(made);
            EXPECT_GE(parts, 1) << prop.Name;
            renderers += parts;
            for (const Engine::Transform* part : made.GetTransform().Children()) {
                if (auto* r = part->Owner().GetComponent<Engine::MeshRenderer>()) materials.insert(&r->GetMaterial());
            }
        }
    }
    EXPECT_EQ(listed, std::set<PropType>(std::begin(PROP_TYPES), std::end(PROP_TYPES)));
    // Materials are told apart by address, so equal copies count separately. Ten materials need at
    // least 31 renderers; multiplying instead of dividing avoids integer rounding.
    EXPECT_LT(materials.size() * 3, static_cast<std::size_t>(renderers)) << "parts share the palette's materials";
}

// The highest point of a prop's parts above the point it stands on.
float TopOf(const GameObject& root) {
    // Starting at zero means that a branch with nothing to draw adds no height. Bounds are in
    // world space, so the result is a height above the ground only while the prop is made at
    // height zero, without a raised parent.
    float top = 0.0f;
    if (const auto* renderer = root.GetComponent<Engine::MeshRenderer>()) top = renderer->WorldBounds().Max.y;
    for (const Engine::Transform* child : root.GetTransform().Children()) top = std::max(top, TopOf(child->Owner()));
    return top;
}

// The side toward the camera takes only low props, so that none hides the character; the points
// on both sides take props no taller than the far wall's top plus a little.
struct HeightRule {
    PropType Type;
    float Highest;
};

// Limits are inclusive and in world units. The far wall is 3 high, so 3.2 leaves 0.2 over its top.
// Start, End and LeftWall are not listed, so props of those kinds have no limit here.
constexpr HeightRule HEIGHT_RULES[] = {
    {PropType::RightWall, 1.5f}, {PropType::Group, 1.5f}, {PropType::FloorDecor, 0.6f}, {PropType::Single, 3.2f}};

TEST_P(EveryTheme, PropsOnTheNearSideStayLow) {
    const EnvironmentConfig config = Dressed(GetParam());
    for (const HeightRule& rule : HEIGHT_RULES) {
        for (const auto& list : config.Objects) {
            // A rule whose kind has no list checks nothing and passes; the test that every kind
            // has a list covers that case.
            if (list.PropType != rule.Type) continue;
            for (const Engine::Template& prop : list.Objects) {
                EXPECT_LE(TopOf(Engine::Instantiate(prop)), rule.Highest) << prop.Name;
            }
        }
    }
}

TEST_P(EveryTheme, TheSkyIsTheThemesOwn) {
    const Engine::SkyGradient sky = Dressed(GetParam()).SkyboxMaterial;
    // A default gradient is what a config would still hold if the theme's sky were never applied,
    // so both colours must differ from it.
    const Engine::SkyGradient standard;
    EXPECT_NE(sky.Top, standard.Top);
    EXPECT_NE(sky.Horizon, standard.Horizon);
}

INSTANTIATE_TEST_SUITE_P(Themes, EveryTheme, ::testing::ValuesIn(THEMES), ThemeName);

TEST_F(ThemeWorld, TheEightThemesDifferPairwiseInFloorAndSky) {
    std::vector<EnvironmentConfig> configs;
    // Kept in the order of THEMES, so that one index finds both the config and the name shown on
    // failure.
    for (EnvironmentType type : THEMES) configs.push_back(Dressed(type));
    for (std::size_t a = 0; a < configs.size(); ++a) {
        // Starting after a compares each pair once and no theme with itself: eight themes make 28
        // pairs.
        for (std::size_t b = a + 1; b < configs.size(); ++b) {
            const std::string pair = NameOf(THEMES[a]) + " and " + NameOf(THEMES[b]);
            const glm::vec3 floorA = configs[a].MainFloor->Colour;
            const glm::vec3 floorB = configs[b].MainFloor->Colour;
            const auto& pixelsA = configs[a].MainFloor->MainTexture->Pixels();
            const auto& pixelsB = configs[b].MainFloor->MainTexture->Pixels();
            // The sizes are compared first and the && stops there if they differ; otherwise
            // std::equal could read past the end of the second texture.
            const bool samePixels = pixelsA.Size() == pixelsB.Size() &&
                                    std::equal(pixelsA.Data(), pixelsA.Data() + pixelsA.ByteCount(), pixelsB.Data());
            EXPECT_FALSE(samePixels) << pair;
            // Tints of 0.50 and 0.55 grey are about 0.087 apart and pass, while 0.50 and 0.54 are
            // about 0.069 apart and fail.
            EXPECT_GT(glm::length(floorA - floorB), 0.08f) << pair << ": floors of one tint";
            const auto& skyA = configs[a].SkyboxMaterial;
            const auto& skyB = configs[b].SkyboxMaterial;
            // The two distances are summed, so themes may share a zenith or a horizon as long as
            // the other colour differs enough.
            EXPECT_GT(glm::length(skyA.Top - skyB.Top) + glm::length(skyA.Horizon - skyB.Horizon), 0.1f) << pair << ": one sky";
        }
    }
}

// ---- damaged theme files

class ThemeCopy : public ThemeWorld {
protected:
    ThemeCopy() {
        // The copy has to come before SetFolder, while Folder() still names the shipped content;
        // afterwards it would name the temporary folder itself.
        std::filesystem::copy(Content::ContentFiles::Folder(), Folder.Path(), std::filesystem::copy_options::recursive);
        Content::ContentFiles::SetFolder(Folder.Path());
    }
    // Runs before the members are destroyed, so the global folder points at the shipped content
    // again before the temporary one goes away.
    ~ThemeCopy() override { Content::ContentFiles::SetFolder(Shipped); }

    std::filesystem::path File() const { return Folder / "themes/Forest.json"; }
    // Parses, changes and rewrites the whole file, so the result is still well-formed JSON and the
    // refusal comes from the content, not the syntax. The unnamed output stream closes at the end
    // of its statement, so the text is on disk before the caller reads it.
    void Edit(const std::function<void(Json&)>& edit) const {
        std::ifstream in(File(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Json json = Engine::JsonText::Parse(text.str());
        edit(json);
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << Engine::JsonText::Dump(json);
    }

    // Members are initialised in the order they are declared, ahead of the constructor's body, so
    // this records the folder before it is switched. Initialised any later, it would hold the
    // temporary path.
    const std::filesystem::path Shipped = Content::ContentFiles::Folder();
    TestSupport::TemporaryFolder Folder;
};

struct Damage {
    const char* Name;
    std::function<void(Json&)> Edit;
    // Compared as a whole, so it must match the message to the letter: the keys from the outermost
    // inward, indices counted from zero, then the complaint.
    const char* What;
};

// The edits reach into Forest.json by position and name, such as the third layer of the main floor
// or the palette's Bark. Reordering layers, props or patterns in that file can mean changing the
// indices here and in the expected messages.
const Damage DAMAGES[] = {
    {"an unknown texture layer", [](Json& j) { j["MainFloor"]["Texture"]["Layers"][1]["Kind"] = "Plaid"; },
     "MainFloor: Texture: Layers[1]: Kind: \"Plaid\" is not a layer (Noise, Speckles, Tiles, Cells, Waves)"},
    {"a texture too large", [](Json& j) { j["TerrainFloor"]["Texture"]["Size"] = 4096; },
     "TerrainFloor: Texture: Size: 4096 is out of range 8 to 256"},
    {"a speckle colour out of range", [](Json& j) { j["MainFloor"]["Texture"]["Layers"][2]["Colours"][1][0] = 2; },
     "MainFloor: Texture: Layers[2]: Colours[1][0]: 2 is above 1"},
    {"a floor without a texture", [](Json& j) { j["MainFloor"] = Json::parse(R"({"Colour": [0.5, 0.5, 0.5]})"); },
     "MainFloor: Texture: missing"},
    {"a palette colour out of range", [](Json& j) { j["Palette"]["Bark"]["Colour"][2] = -1; },
     "Palette: Bark: Colour[2]: -1 is below 0"},
    {"a part of a material not in the palette", [](Json& j) { j["Objects"][0]["Props"][1]["Parts"][0]["Material"] = "Gold"; },
     "Objects[0]: Props[1]: Parts[0]: Material: \"Gold\" is not in the palette"},
    {"a part of an unknown shape", [](Json& j) { j["Wall"]["Parts"][0]["Shape"] = "Torus"; },
     "Wall: Parts[0]: Shape: \"Torus\" is not a shape (Box, Cylinder, Cone, Sphere)"},
    {"a door without a gate", [](Json& j) { j["Door"].erase("Gate"); }, "Door: Gate: a door without a gate"},
    {"a field without its locked look", [](Json& j) { j["SafeRoomDoor"].erase("Locked"); }, "SafeRoomDoor: Locked: missing"},
    {"a sky without its top", [](Json& j) { j["Sky"].erase("Top"); }, "Sky: Top: missing"},
    {"one pattern for the large sides", [](Json& j) { j["Patterns"]["LargeSide"].erase(1); },
     "Patterns: LargeSide: fewer than two patterns"},
    {"no end edges", [](Json& j) { j["Patterns"].erase("EndEdge"); }, "Patterns: EndEdge: missing"},
    {"a point of one number", [](Json& j) { j["Patterns"]["SmallSide"][0]["Points"][0]["At"][1] = Json::array({3}); },
     "Patterns: SmallSide[0]: Points[0]: At[1]: expected [x, z], [x, z, turn] or [x, z, turn, scale]"},
    {"a point group of no kind", [](Json& j) { j["Patterns"]["StartEdge"][1]["Points"][0]["Type"] = "Tree"; },
     "Patterns: StartEdge[1]: Points[0]: Type: \"Tree\" is not a kind of prop"},
    {"no start points in any pattern",
     [](Json& j) {
         // Only the start edges are cleared, which is enough while no other pattern of Forest has
         // Start points. The groups to keep are gathered in a new array, so nothing is erased
         // while it is being walked, and the references make the change land in the document.
         for (Json& pattern : j["Patterns"]["StartEdge"]) {
             Json kept = Json::array();
             for (Json& group : pattern["Points"]) {
                 if (group["Type"] != "Start") kept.push_back(group);
             }
             pattern["Points"] = kept;
         }
     },
     "Patterns: no pattern has Start points"},
    {"a prop list of one", [](Json& j) { j["Objects"][2]["Props"] = Json::array({j["Objects"][2]["Props"][0]}); },
     "Objects[2]: Props: fewer than two props"},
    {"no floor decor", [](Json& j) {
         // Drops the whole list instead of emptying it, so the complaint is about a missing kind
         // and not about too few props.
         Json kept = Json::array();
         for (Json& list : j["Objects"]) {
             if (list["Type"] != "FloorDecor") kept.push_back(list);
         }
         j["Objects"] = kept;
     },
     "Objects: no list of FloorDecor props"},
};

// The fixture is built anew for each case, so each damage is applied to a fresh copy and none adds
// to another.
class DamagedTheme : public ThemeCopy, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedTheme, IsRefusedNamingTheFileAndTheKeyAndLeavesTheThemeAsItWas) {
    Edit(GetParam().Edit);
    // Built here instead of through Dressed, because the config must still be at hand after the
    // exception to see what was left in it.
    EnvironmentConfig config;
    config.Type = EnvironmentType::Forest;
    try {
        ThemeContent::Dress(config);
        // Reached only when the damaged file was accepted; it ends the test at once.
        FAIL() << "read";
    } catch (const Content::ContentError& error) {
        EXPECT_EQ(error.File, File());
        EXPECT_EQ(error.What, GetParam().What);
    }
    // Holds for every case, including damage in Objects or Patterns while the floors and the wall
    // are sound. Dress must therefore fill the config only once the whole theme has been read.
    EXPECT_FALSE(config.MainFloor);
    EXPECT_FALSE(config.Wall);
    EXPECT_TRUE(config.Objects.empty());
}

// The names in the table contain spaces, which a test name may not, so CaseName builds one from
// the index and the words.
INSTANTIATE_TEST_SUITE_P(Themes, DamagedTheme, ::testing::ValuesIn(DAMAGES),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST_F(ThemeCopy, AMissingThemeFileIsRefusedNamingIt) {
    // Removes the copy in the temporary folder; the shipped theme stays in place for the other
    // tests.
    std::filesystem::remove(File());
    EnvironmentConfig config;
    config.Type = EnvironmentType::Forest;
    try {
        ThemeContent::Dress(config);
        FAIL() << "read";
    } catch (const Content::ContentError& error) {
        EXPECT_EQ(error.File, File());
        EXPECT_EQ(error.What, "cannot open the file");
    }
}

} // namespace
