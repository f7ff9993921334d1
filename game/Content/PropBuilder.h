#pragma once
#include "engine/Json/Json.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Scene/Template.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Content {

// Turns a theme's shapes (JSON lists of boxes, cylinders, cones and spheres with sizes, offsets,
// turns and the name of a material of the theme's palette) into objects. Every part of a theme
// draws with one of the palette's shared materials and one of four shared unit meshes, so that a
// pattern's merge makes one mesh per material.
//
//     {"Shape": "Cylinder", "Size": [0.3, 2, 0.3], "At": [0, 1, 0], "Material": "Bark"}
//     {"Shape": "Box", "Size": [0.1, 1, 0.1], "At": [-1, 0.5, 0], "Material": "Wood",
//      "Repeat": {"Count": 5, "Step": [0.5, 0, 0]}}
class PropBuilder {
public:
    enum class Shape { Box, Cylinder, Cone, Sphere };
    using Palette = std::map<std::string, std::shared_ptr<Engine::Material>, std::less<>>;

    // One primitive: its full size, its centre and turn within the object it belongs to.
    struct Part {
        Shape Kind = Shape::Box;
        glm::vec3 Size{1.0f};
        glm::vec3 At{0.0f};
        glm::quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
        std::shared_ptr<Engine::Material> Material;
    };
    using Parts = std::vector<Part>;

    // A material: "Colour" [r, g, b], optional "Emission" [r, g, b], "Alpha" (below 1 blends),
    // "Texture" (a TextureArt recipe, which then gives the colour).
    // @warning Throws Engine::JsonError naming the key of what does not fit.
    static std::shared_ptr<Engine::Material> ParseMaterial(const Engine::Json& json);
    // Every member of the object is a named material.
    static Palette ParsePalette(const Engine::Json& object);
    // The array member `name` of parts, each "Repeat" spelled out; none when it is missing.
    static Parts ParseParts(const Engine::Json& object, std::string_view name, const Palette& palette);

    // A child per part under `parent`, each drawn with the part's material.
    static void AddParts(Engine::GameObject& parent, const Parts& parts, bool castShadows = true);
    // A prop: its parts around a root that stands on the point it is placed on.
    static Engine::Template Prop(std::string name, Parts parts);
    // The unit shape each part scales (a 1 x 1 x 1 box, and the others inside it).
    static const std::shared_ptr<Engine::Mesh>& UnitMesh(Shape shape);
};

} // namespace Content
