/*
 * Turns one theme's JSON into the materials, templates and lists of an EnvironmentConfig. The work
 * has two stages: the Read functions check the data and fill plain look structs, then the template
 * functions capture those looks in lambdas that build the objects on a given root. The palette is
 * parsed before anything made of parts, and the terrain floor before the patterns, whose ground
 * plates share it. Parse gathers results in locals and assigns them to the caller's config only
 * after the last check has passed.
 */
#include "Content/ThemeContent.h"

#include "Content/ContentFiles.h"
#include "Content/PropBuilder.h"
#include "Content/RoomContent.h"
#include "Content/ThemeJson.h"
#include "GamePlay/Map/Environment/EnvironmentControl.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"

#include "engine/Animation/AnimationJson.h"
#include "engine/Animation/Animator.h"
#include "engine/Json/JsonFields.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Content {

namespace {

using Engine::Json;
using Engine::JsonFields;
using GamePlay::Map::Environment::EnvironmentControl;
using GamePlay::Map::Environment::EnvironmentObjects;
using GamePlay::Map::Environment::PropType;
using GamePlay::Map::Environment::Data::EnvironmentConfig;
namespace Components = GamePlay::Map::Rooms::Components;

constexpr const char* WALL_LAYER = "Wall";
constexpr const char* WALL_TAG = "Wall";
constexpr const char* SAFE_ZONE_LAYER = "SafeZone";
// Every prop list a theme has, and so every kind of point its patterns hold between them.
constexpr std::array<PropType, 7> PROP_TYPES{PropType::Single, PropType::Group, PropType::Start, PropType::End,
                                             PropType::LeftWall, PropType::RightWall, PropType::FloorDecor};
// A list drawn from without repeating needs two to draw from.
constexpr std::size_t MIN_CHOICES = 2;
// The plate grows downward from GROUND_TOP, so a new thickness leaves its surface where it is.
constexpr float GROUND_THICKNESS = 0.1f;
// Just under the corridor's floor, so that the two never fight where they meet.
constexpr float GROUND_TOP = -0.02f;

void SetLayer(Engine::GameObject& object, const char* name) {
    const int layer = Engine::Physics::NameToLayer(name);
    // A negative index is not applied: the object keeps the layer it had and no error is raised.
    if (layer >= 0) object.SetLayer(layer);
}

void AddBox(Engine::GameObject& object, const glm::vec3& size, bool isTrigger) {
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.Size = size;
    box.IsTrigger = isTrigger;
}

// Read once: every door and field of every theme plays the same clips.
const Engine::AnimatorController& Animator(const char* file) {
    // Keyed by the file name's text, so equal names share one entry whichever pointer they come
    // from. References handed out stay valid as more files are added, because std::map does not
    // move its nodes.
    static std::map<std::string, Engine::AnimatorController> controllers;
    auto found = controllers.find(file);
    if (found == controllers.end()) {
        // The file is read before the entry is made: a read that throws leaves no entry behind,
        // and the next call tries again.
        found = controllers.emplace(file, ContentFiles::Read(ContentFiles::Path(file), Engine::AnimationJson::ReadController)).first;
    }
    return found->second;
}

// Fetches the required member and runs `read` on it under that name, passing its result back by
// value. Palette, sky, wall, patterns and materials all go through here.
template <typename Read>
auto Within(const Json& object, const char* name, Read read) {
    const Json& member = JsonFields::Required(object, name);
    return JsonFields::Within(name, [&] { return read(member); });
}

std::shared_ptr<Engine::Material> ReadMaterial(const Json& object, const char* name) {
    return Within(object, name, [](const Json& json) { return PropBuilder::ParseMaterial(json); });
}

// The floors are drawn from their recipe, never a flat colour.
std::shared_ptr<Engine::Material> ReadFloor(const Json& object, const char* name) {
    auto material = ReadMaterial(object, name);
    // Thrown after ReadMaterial has returned, outside its naming of the key, so `name` is put in
    // front by hand.
    if (!material->MainTexture) throw Engine::JsonError(std::string(name) + ": Texture: missing");
    return material;
}

PropType ReadPropType(const Json& object) {
    std::string name;
    if (!JsonFields::Read(object, "Type", name)) throw Engine::JsonError("Type: missing");
    const auto type = Engine::EnumFromName<PropType>(name);
    // None belongs to the enum, so the lookup alone would not refuse it.
    if (!type || *type == PropType::None) throw Engine::JsonError("Type: \"" + name + "\" is not a kind of prop");
    return *type;
}

// ---- the sky

Engine::SkyGradient ReadSky(const Json& json) {
    Engine::SkyGradient sky;
    sky.Top = ThemeJson::Colour(json, "Top");
    sky.Horizon = ThemeJson::Colour(json, "Horizon");
    sky.Bottom = ThemeJson::Colour(json, "Bottom");
    JsonFields::ReadNumber(json, "Sharpness", sky.Sharpness, 0.1f, 16.0f);
    return sky;
}

// ---- walls and doors, in the unit space of their anchors (the anchor's scale sizes them)

// Parts are written with x along the wall. A wall across the corridor is longer in z: its parts
// turn with it, so that posts and battlements run along every wall alike.
PropBuilder::Parts AlongLongSide(PropBuilder::Parts parts, const Engine::Transform* anchor) {
    // Without an anchor, or with a square one, the parts stay as written, along x.
    if (!anchor || anchor->LocalScale.z <= anchor->LocalScale.x) return parts;
    for (PropBuilder::Part& part : parts) {
        // Under an anchor scaled (1, 3, 12), a part of Size (0.2, 1, 0.6) at (0.4, 0, 0) becomes
        // Size (0.6, 1, 0.2) at (0, 0, 0.4). `parts` is a copy, so the list kept by the template
        // is still unturned for the next wall.
        std::swap(part.Size.x, part.Size.z);
        std::swap(part.At.x, part.At.z);
    }
    return parts;
}

// The parent is looked up when the wall is built, so the root must already hang under its anchor
// by then. The collider needs no turning: a unit cube is the same along x and z.
Engine::Template WallTemplate(PropBuilder::Parts parts) {
    return {"Wall", [parts = std::move(parts)](Engine::GameObject& root) {
                root.Tag = WALL_TAG;
                SetLayer(root, WALL_LAYER);
                AddBox(root, glm::vec3(1.0f), false);
                PropBuilder::AddParts(root, AlongLongSide(parts, root.GetTransform().Parent()));
            }};
}

// One look serves both the start and the end door. Parse refuses an empty Gate, while an empty
// Frame gets no such check there.
struct DoorLook {
    PropBuilder::Parts Frame;
    PropBuilder::Parts Gate;
};

// The frame stands; the gate sinks into the floor as the door's "IsOpen" clip plays.
Engine::Template DoorTemplate(const char* name, std::shared_ptr<const DoorLook> look, bool walkedThrough) {
    return {name, [look = std::move(look), walkedThrough](Engine::GameObject& root) {
                root.AddComponent<Engine::Animator>().SetController(Animator(RoomContent::DOOR_ANIMATION_FILE));
                PropBuilder::AddParts(Engine::GameObject::Create(ThemeContent::DOOR_FRAME, &root.GetTransform()), look->Frame);
                PropBuilder::AddParts(Engine::GameObject::Create(RoomContent::DOOR_GATE, &root.GetTransform()), look->Gate);
                // Parse asks for this trigger on the end door only; the start door is built
                // without a box on its root.
                if (walkedThrough) AddBox(root, glm::vec3(1.0f), true);
                // Added last, once the animator, the two named children and any trigger box are in
                // place.
                root.AddComponent<Components::Door>();
            }};
}

// Both materials are required. The sheet starts with Open, and SafeDoor receives the pair.
struct FieldLook {
    std::shared_ptr<Engine::Material> Open;
    std::shared_ptr<Engine::Material> Locked;
    PropBuilder::Parts Frame;
};

// The sheet stands on the field's foot, so that it rises from the floor when locked and sinks to
// a low sill when open; the frame's emitters stand on both sides of the corridor.
Engine::Template SafeRoomDoorTemplate(std::shared_ptr<const FieldLook> look) {
    return {"SafeRoomDoor", [look = std::move(look)](Engine::GameObject& root) {
                PropBuilder::AddParts(Engine::GameObject::Create(ThemeContent::DOOR_FRAME, &root.GetTransform()), look->Frame);
                Engine::GameObject& field = Engine::GameObject::Create(RoomContent::SAFE_FIELD, &root.GetTransform());
                // The children inherit this scale, so the sheet too is half as deep along x as the
                // door's own space.
                field.GetTransform().LocalScale = {0.5f, 1.0f, 1.0f};
                SetLayer(field, SAFE_ZONE_LAYER);
                AddBox(field, glm::vec3(1.0f), true);
                Engine::GameObject& rise = Engine::GameObject::Create(RoomContent::FIELD_RISE, &field.GetTransform());
                // This offset and the sheet's +0.5 cancel out at full scale, leaving the sheet
                // centred on the field. Scaling the rise in y then moves only the top edge: at 0.1
                // the sheet spans -0.5 to -0.4 instead of -0.5 to 0.5. Change one offset and the
                // other must follow.
                rise.GetTransform().LocalPosition = {0, -0.5f, 0};
                Engine::GameObject& sheet = Engine::GameObject::Create(RoomContent::FIELD_SHEET, &rise.GetTransform());
                sheet.GetTransform().LocalPosition = {0, 0.5f, 0};
                auto& renderer = sheet.AddComponent<Engine::MeshRenderer>();
                renderer.SetMesh(PropBuilder::UnitMesh(PropBuilder::Shape::Box));
                renderer.SetMaterial(look->Open);
                renderer.CastShadows = false;
                root.AddComponent<Engine::Animator>().SetController(Animator(RoomContent::FIELD_ANIMATION_FILE));
                // Locked goes before Open. Both have the same type, so swapping them would still
                // compile and would exchange the two looks.
                root.AddComponent<Components::SafeDoor>(field, look->Locked, look->Open);
            }};
}

// ---- patterns

struct PointLook {
    glm::vec3 At{0.0f};
    float Turn = 0.0f;
    float Scale = 1.0f;
};

struct GroupLook {
    PropType Type = PropType::None;
    std::vector<PointLook> Points;
};

struct PatternLook {
    std::string Name;
    // Both ground vectors are in the floor plane: their second component, named y by glm, is used
    // as z.
    glm::vec2 GroundSize{1.0f};
    glm::vec2 GroundAt{0.0f};
    // Shared with the theme's TerrainFloor rather than read for each pattern.
    std::shared_ptr<Engine::Material> Ground;
    PropBuilder::Parts Parts;
    std::vector<GroupLook> Groups;
};

// "[x, z]", "[x, z, turn in degrees]" or "[x, z, turn, scale]".
PointLook ReadPoint(const Json& json) {
    if (!json.is_array() || json.size() < 2 || json.size() > 4) throw Engine::JsonError("expected [x, z], [x, z, turn] or [x, z, turn, scale]");
    PointLook point;
    // The second number becomes z and the height is fixed at 0: [3, -4, 90] gives At (3, 0, -4),
    // Turn 90 and the default Scale of 1.
    point.At = {JsonFields::Number(json[0], -100, 100), 0.0f, JsonFields::Number(json[1], -100, 100)};
    if (json.size() > 2) point.Turn = JsonFields::Number(json[2], -360, 360);
    if (json.size() > 3) point.Scale = JsonFields::Number(json[3], 0.2f, 5);
    return point;
}

GroupLook ReadGroup(const Json& json) {
    GroupLook group;
    group.Type = ReadPropType(json);
    ThemeJson::ForEach(json, "At", [&](const Json& point) { group.Points.push_back(ReadPoint(point)); });
    // ReadPatterns counts a kind as covered as soon as a group names it. An empty group would pass
    // that check while giving its props nowhere to stand.
    if (group.Points.empty()) throw Engine::JsonError("At: a group without points");
    return group;
}

PatternLook ReadPattern(const Json& json, const PropBuilder::Palette& palette, const std::shared_ptr<Engine::Material>& terrain) {
    PatternLook pattern;
    if (!JsonFields::Read(json, "Name", pattern.Name)) throw Engine::JsonError("Name: missing");
    const Json& ground = JsonFields::Required(json, "Ground");
    JsonFields::Within("Ground", [&] {
        pattern.GroundSize = ThemeJson::Vec2(ground, "Size", 0.1f, 200.0f);
        // Vec2 refuses a missing member, so the optional "At" is looked for first. Without it the
        // plate stays centred on the pattern's root.
        if (JsonFields::Find(ground, "At")) pattern.GroundAt = ThemeJson::Vec2(ground, "At");
    });
    pattern.Ground = terrain;
    pattern.Parts = PropBuilder::ParseParts(json, "Parts", palette);
    // The "Points" member must be present, but its array may be empty: a single pattern need not
    // hold any prop points.
    ThemeJson::ForEach(json, "Points", [&](const Json& group) { pattern.Groups.push_back(ReadGroup(group)); });
    return pattern;
}

// A pattern's root carries its EnvironmentControl: the ground plate (the terrain material, its
// texture repeating as the rooms' floors do) and a point per prop anchor, grouped by kind.
Engine::Template PatternTemplate(std::shared_ptr<const PatternLook> look) {
    return {look->Name, [look](Engine::GameObject& root) {
                auto& control = root.AddComponent<EnvironmentControl>();
                Engine::GameObject& ground = Engine::GameObject::Create(ThemeContent::GROUND, &root.GetTransform());
                // The box is centred on its position, so half the thickness is taken off: -0.02 -
                // 0.05 puts the centre at -0.07, with the top at -0.02 and the bottom at -0.12.
                ground.GetTransform().LocalPosition = {look->GroundAt.x, GROUND_TOP - GROUND_THICKNESS / 2, look->GroundAt.y};
                ground.GetTransform().LocalScale = {look->GroundSize.x, GROUND_THICKNESS, look->GroundSize.y};
                auto& renderer = ground.AddComponent<Engine::MeshRenderer>();
                renderer.SetMesh(PropBuilder::UnitMesh(PropBuilder::Shape::Box));
                renderer.SetMaterial(look->Ground);
                // A plate of 30 by 15 units gets a scale of (2, 1), which keeps the texture the
                // same size on plates of different sizes.
                renderer.MainTextureScale = look->GroundSize / ThemeContent::FLOOR_REPEAT;
                renderer.CastShadows = false;
                // The control keeps plain pointers to this renderer and to the anchors below. They
                // belong to objects under the same root, so they must not be used once those are
                // destroyed.
                control.FloorRenderers.push_back(&renderer);
                PropBuilder::AddParts(root, look->Parts);
                Engine::GameObject& points = Engine::GameObject::Create(ThemeContent::POINTS, &root.GetTransform());
                for (const GroupLook& group : look->Groups) {
                    GamePlay::Map::Environment::EnvironmentPoints made;
                    made.PropType = group.Type;
                    // Anchors of one kind all carry the same name; they are told apart by their
                    // place in the list, not by name.
                    const std::string name(Engine::EnumToName(group.Type).value_or("Point"));
                    for (const PointLook& point : group.Points) {
                        Engine::GameObject& anchor = Engine::GameObject::Create(name, &points.GetTransform());
                        anchor.GetTransform().LocalPosition = point.At;
                        anchor.GetTransform().LocalRotation = glm::angleAxis(glm::radians(point.Turn), glm::vec3(0, 1, 0));
                        anchor.GetTransform().LocalScale = glm::vec3(point.Scale);
                        made.Points.push_back(&anchor.GetTransform());
                    }
                    control.EnvironmentPoints.push_back(std::move(made));
                }
            }};
}

// PointTypes is the union of kinds over all four pattern lists, kept so that Parse can check
// coverage without opening the finished templates.
struct Patterns {
    GamePlay::Map::Environment::EnvironmentPatternCollection Collection;
    std::set<PropType> PointTypes;
};

Patterns ReadPatterns(const Json& json, const PropBuilder::Palette& palette, const std::shared_ptr<Engine::Material>& terrain) {
    Patterns patterns;
    auto& collection = patterns.Collection;
    // Pairs each JSON key with the list it fills, so that one loop reads and checks all four. The
    // pointers lead into the local `patterns` and are used only before it is returned.
    const std::array<std::pair<const char*, std::vector<Engine::Template>*>, 4> arrays{{
        {"StartEdge", &collection.StartEdge},
        {"EndEdge", &collection.EndEdge},
        {"SmallSide", &collection.SmallSide},
        {"LargeSide", &collection.LargeSide},
    }};
    for (const auto& entry : arrays) {
        const char* name = entry.first;
        std::vector<Engine::Template>* templates = entry.second;
        ThemeJson::ForEach(json, name, [&](const Json& item) {
            auto look = std::make_shared<const PatternLook>(ReadPattern(item, palette, terrain));
            // The kinds are noted before `look` is moved into the template; afterwards the pointer
            // is empty.
            for (const GroupLook& group : look->Groups) patterns.PointTypes.insert(group.Type);
            templates->push_back(PatternTemplate(std::move(look)));
        });
        if (templates->size() < MIN_CHOICES) throw Engine::JsonError(std::string(name) + ": fewer than two patterns");
    }
    return patterns;
}

// ---- props

std::vector<EnvironmentObjects> ReadObjects(const Json& json, const PropBuilder::Palette& palette) {
    std::vector<EnvironmentObjects> lists;
    ThemeJson::ForEach(json, "Objects", [&](const Json& item) {
        EnvironmentObjects list;
        list.PropType = ReadPropType(item);
        for (const EnvironmentObjects& earlier : lists) {
            // A second list is refused rather than merged with the first.
            if (earlier.PropType == list.PropType) throw Engine::JsonError("Type: a second list of the same kind");
        }
        ThemeJson::ForEach(item, "Props", [&](const Json& prop) {
            std::string name;
            if (!JsonFields::Read(prop, "Name", name)) throw Engine::JsonError("Name: missing");
            PropBuilder::Parts parts = PropBuilder::ParseParts(prop, "Parts", palette);
            if (parts.empty()) throw Engine::JsonError("Parts: a prop without parts");
            list.Objects.push_back(PropBuilder::Prop(std::move(name), std::move(parts)));
        });
        if (list.Objects.size() < MIN_CHOICES) throw Engine::JsonError("Props: fewer than two props");
        lists.push_back(std::move(list));
    });
    // Together with the refusal of duplicates above, this leaves exactly one list for each kind in
    // PROP_TYPES.
    for (PropType type : PROP_TYPES) {
        bool found = false;
        for (const EnvironmentObjects& list : lists) found = found || list.PropType == type;
        if (!found) throw Engine::JsonError(std::string("Objects: no list of ") + std::string(*Engine::EnumToName(type)) + " props");
    }
    return lists;
}

} // namespace

std::filesystem::path ThemeContent::FileOf(GamePlay::Map::Environment::Data::EnvironmentType type) {
    // A type value without a name leads to "themes/None.json".
    return std::filesystem::path(FOLDER) / (std::string(Engine::EnumToName(type).value_or("None")) + ".json");
}

void ThemeContent::Dress(EnvironmentConfig& config) {
    // `config.Type` picks the file, so it must be set beforehand. Parsing happens inside the
    // callback, which lets a refused key be reported together with its file.
    ContentFiles::Read(ContentFiles::Path(FileOf(config.Type).string()), [&](const Json& json) { Parse(json, config); });
}

void ThemeContent::Parse(const Json& json, EnvironmentConfig& config) {
    const PropBuilder::Palette palette = Within(json, "Palette", [](const Json& p) { return PropBuilder::ParsePalette(p); });
    EnvironmentConfig made;
    made.MainFloor = ReadFloor(json, "MainFloor");
    made.TerrainFloor = ReadFloor(json, "TerrainFloor");
    made.SkyboxMaterial = Within(json, "Sky", ReadSky);
    made.Wall = WallTemplate(Within(json, "Wall", [&](const Json& wall) { return PropBuilder::ParseParts(wall, "Parts", palette); }));
    auto door = std::make_shared<DoorLook>();
    JsonFields::Within("Door", [&] {
        const Json& look = JsonFields::Required(json, "Door");
        door->Frame = PropBuilder::ParseParts(look, "Frame", palette);
        door->Gate = PropBuilder::ParseParts(look, "Gate", palette);
        // Checked inside the "Door" scope, so the message carries that key as well.
        if (door->Gate.empty()) throw Engine::JsonError("Gate: a door without a gate");
    });
    // Both templates hold the same DoorLook, which is complete by now and must not be changed
    // afterwards.
    made.StartDoor = DoorTemplate("StartDoor", door, false);
    made.EndDoor = DoorTemplate("EndDoor", door, true);
    auto field = std::make_shared<FieldLook>();
    JsonFields::Within("SafeRoomDoor", [&] {
        const Json& look = JsonFields::Required(json, "SafeRoomDoor");
        field->Open = ReadMaterial(look, "Open");
        field->Locked = ReadMaterial(look, "Locked");
        field->Frame = PropBuilder::ParseParts(look, "Frame", palette);
    });
    made.SafeRoomDoor = SafeRoomDoorTemplate(field);
    // TerrainFloor has to be read by this point, or the plates would receive an empty pointer.
    // Moving it into `config` later does not affect them, since each pattern holds its own share.
    Patterns patterns = Within(json, "Patterns", [&](const Json& p) { return ReadPatterns(p, palette, made.TerrainFloor); });
    // Coverage is judged over all patterns together: one pattern may offer only LeftWall points if
    // others supply the remaining kinds. ReadObjects makes the matching check for props, so every
    // kind has both places and things to put there.
    for (PropType type : PROP_TYPES) {
        if (!patterns.PointTypes.contains(type)) {
            throw Engine::JsonError(std::string("Patterns: no pattern has ") + std::string(*Engine::EnumToName(type)) + " points");
        }
    }
    made.Objects = ReadObjects(json, palette);

    // From here on no more JSON is read. The fields are assigned one by one because `made` holds
    // only a default Type, which assigning the whole struct would copy over the caller's.
    config.MainFloor = std::move(made.MainFloor);
    config.TerrainFloor = std::move(made.TerrainFloor);
    config.SkyboxMaterial = made.SkyboxMaterial;
    config.Wall = std::move(made.Wall);
    config.StartDoor = std::move(made.StartDoor);
    config.EndDoor = std::move(made.EndDoor);
    config.SafeRoomDoor = std::move(made.SafeRoomDoor);
    config.EnvironmentPatternCollection = std::move(patterns.Collection);
    config.Objects = std::move(made.Objects);
}

} // namespace Content
