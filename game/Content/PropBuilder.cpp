/*
 * Turns a theme's JSON into shared materials and lists of primitive parts, then builds scene
 * objects from those lists. The palette has to be parsed first, because each part looks its
 * material up there by name and keeps a shared pointer to it. Parsing finishes before any object
 * is made, so bad data throws before the scene is touched. The unit meshes are shared too, and
 * only a child's transform makes one part differ in size from another.
 */
#include "Content/PropBuilder.h"

#include "Content/TextureArt.h"
#include "Content/ThemeJson.h"

#include "engine/Json/JsonFields.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include <array>
#include <string>

namespace Content {

namespace {

using Engine::Json;
using Engine::JsonFields;

struct ShapeName {
    const char* Name;
    PropBuilder::Shape Kind;
};

// Matched exactly, including case. The error text in ReadShape lists the same names by hand, so a
// new shape has to be added in both places.
constexpr std::array<ShapeName, 4> SHAPES{{
    {"Box", PropBuilder::Shape::Box},
    {"Cylinder", PropBuilder::Shape::Cylinder},
    {"Cone", PropBuilder::Shape::Cone},
    {"Sphere", PropBuilder::Shape::Sphere},
}};

PropBuilder::Shape ReadShape(const Json& part) {
    std::string name;
    if (!JsonFields::Read(part, "Shape", name)) throw Engine::JsonError("Shape: missing");
    for (const ShapeName& shape : SHAPES) {
        if (name == shape.Name) return shape.Kind;
    }
    throw Engine::JsonError("Shape: \"" + name + "\" is not a shape (Box, Cylinder, Cone, Sphere)");
}

// The range applies only to a member that is present; the fallback is returned unchecked.
glm::vec3 OptionalVec3(const Json& object, const char* name, glm::vec3 fallback, float min, float max) {
    return JsonFields::Find(object, name) ? ThemeJson::Vec3(object, name, min, max) : fallback;
}

void ReadPart(const Json& json, const PropBuilder::Palette& palette, PropBuilder::Parts& parts) {
    PropBuilder::Part part;
    part.Kind = ReadShape(json);
    part.Size = ThemeJson::Vec3(json, "Size", 0.001f, 100.0f);
    part.At = OptionalVec3(json, "At", glm::vec3(0.0f), -100.0f, 100.0f);
    // Angles are written in degrees and converted here, so [0, 90, 0] is a quarter turn about y.
    part.Turn = glm::quat(glm::radians(OptionalVec3(json, "Turn", glm::vec3(0.0f), -360.0f, 360.0f)));
    std::string material;
    if (!JsonFields::Read(json, "Material", material)) throw Engine::JsonError("Material: missing");
    const auto found = palette.find(material);
    if (found == palette.end()) throw Engine::JsonError("Material: \"" + material + "\" is not in the palette");
    part.Material = found->second;
    // These defaults make a part without "Repeat" come out exactly once, at its own place.
    int count = 1;
    glm::vec3 step{0.0f};
    if (const Json* repeat = JsonFields::Find(json, "Repeat")) {
        JsonFields::Within("Repeat", [&] {
            JsonFields::ReadInteger(*repeat, "Count", count, 1, 64);
            step = ThemeJson::Vec3(*repeat, "Step", -100.0f, 100.0f);
        });
    }
    // The offset is taken from the first copy each time: At x = -1 with Count 5 and Step x = 0.5
    // gives -1, -0.5, 0, 0.5 and 1. The range check on "At" covers the first copy only, so later
    // ones may lie beyond 100.
    for (int i = 0; i < count; ++i) {
        parts.push_back(part);
        parts.back().At += step * static_cast<float>(i);
    }
}

} // namespace

std::shared_ptr<Engine::Material> PropBuilder::ParseMaterial(const Json& json) {
    auto material = std::make_shared<Engine::Material>();
    if (const Json* texture = JsonFields::Find(json, "Texture")) {
        // With a texture, "Colour" is not read at all: the tint taken from the painted pixels
        // replaces it.
        const Engine::Bitmap pixels = JsonFields::Within("Texture", [&] { return TextureArt::Paint(*texture); });
        const glm::vec3 tint = TextureArt::Tint(pixels);
        material->Colour = glm::vec4(tint, 1.0f);
        material->MainTexture = TextureArt::Detail(pixels, tint);
    } else {
        material->Colour = glm::vec4(ThemeJson::Colour(json, "Colour"), 1.0f);
    }
    material->EmissionColour = OptionalVec3(json, "Emission", glm::vec3(0.0f), 0.0f, 4.0f);
    float alpha = 1.0f;
    JsonFields::ReadNumber(json, "Alpha", alpha, 0.0f, 1.0f);
    // Set after both branches, since each writes an alpha of 1 with the colour.
    material->Colour.w = alpha;
    if (alpha < 1.0f) {
        material->Transparent = true;
        // A see-through surface that wrote depth would hide whatever is drawn behind it
        // afterwards.
        material->DepthWrite = false;
    }
    return material;
}

PropBuilder::Palette PropBuilder::ParsePalette(const Json& object) {
    if (!object.is_object()) throw Engine::JsonError("expected an object of named materials");
    Palette palette;
    for (auto it = object.begin(); it != object.end(); ++it) {
        palette.emplace(it.key(), JsonFields::Within(it.key(), [&] { return ParseMaterial(it.value()); }));
    }
    return palette;
}

PropBuilder::Parts PropBuilder::ParseParts(const Json& object, std::string_view name, const Palette& palette) {
    Parts parts;
    ThemeJson::ForEach(object, name, [&](const Json& part) { ReadPart(part, palette, parts); }, true);
    return parts;
}

void PropBuilder::AddParts(Engine::GameObject& parent, const Parts& parts, bool castShadows) {
    for (const Part& part : parts) {
        Engine::GameObject& child = Engine::GameObject::Create("Part", &parent.GetTransform());
        child.GetTransform().LocalPosition = part.At;
        child.GetTransform().LocalRotation = part.Turn;
        child.GetTransform().LocalScale = part.Size;
        auto& renderer = child.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(UnitMesh(part.Kind));
        renderer.SetMaterial(part.Material);
        // The material must be set when shadows are asked for, as it is dereferenced here;
        // ReadPart guarantees that for parsed parts.
        renderer.CastShadows = castShadows && !part.Material->Transparent;
    }
}

Engine::Template PropBuilder::Prop(std::string name, Parts parts) {
    // The template's function owns the list, so it can run long after the caller's copy is gone.
    return {std::move(name), [parts = std::move(parts)](Engine::GameObject& root) { AddParts(root, parts); }};
}

const std::shared_ptr<Engine::Mesh>& PropBuilder::UnitMesh(Shape shape) {
    // Few segments: a decorated corridor holds thousands of parts.
    static const std::shared_ptr<Engine::Mesh> box = Engine::Mesh::Box(glm::vec3(1.0f));
    // Radius 0.5 and height 1 fill the unit box, which makes a part's Size its full extents.
    static const std::shared_ptr<Engine::Mesh> cylinder = Engine::Mesh::Cylinder(0.5f, 1.0f, 10);
    static const std::shared_ptr<Engine::Mesh> cone = Engine::Mesh::Cone(0.5f, 1.0f, 10);
    static const std::shared_ptr<Engine::Mesh> sphere = Engine::Mesh::Sphere(0.5f, 10);
    switch (shape) {
    case Shape::Box: return box;
    case Shape::Cylinder: return cylinder;
    case Shape::Cone: return cone;
    case Shape::Sphere: return sphere;
    }
    return box;
}

} // namespace Content
