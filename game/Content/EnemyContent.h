#pragma once
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"
#include "GamePlay/Entities/Enemies/EnemyType.h"

#include "engine/Animation/Animator.h"
#include "engine/Scene/Template.h"

#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GamePlay::Entities::Enemies {
class Enemy;
}

namespace Content {

// The twelve enemies as content: their templates (model, body, mover, detection sphere, aura)
// and their configurations (config/enemies.json), which the campaign's rooms name.
//
// A template's root is scaled by its config's size (40 by default), so its model sits under a
// child scaled back by MODEL_SIZE: the model, the body's radius and the aura's radius are in
// world units at the default size.
class EnemyContent {
public:
    static constexpr const char* ENEMIES_FILE = "config/enemies.json";
    static constexpr const char* ANIMATOR_FILE = "animation/enemy.json";
    static constexpr float MODEL_SIZE = 40.0f;
    /// Radius of every aura's trigger and disc before the config's field size scales it.
    static constexpr float AURA_RADIUS = 1.6f;
    // Names of the parts that code, animations and tests reach.
    static constexpr const char* MODEL = "Model";
    static constexpr const char* BODY = "Body";
    static constexpr const char* FROST = "Frost";
    static constexpr const char* DETECT = "Detect";
    static constexpr const char* AURA = "Aura";
    // Detection spheres and auras: triggers that only the character sets off.
    static constexpr const char* SENSE_LAYER = "CharacterTrigger";

    // The parts of a model while a template builds it.
    struct ModelParts;

    // One kind of enemy, listed once: its names, its config class, its look and its behaviour.
    // Everything else that knows the kinds reads these rows.
    struct Kind {
        GamePlay::Entities::Enemies::EnemyType Type;
        // The kind's stored name: the "Type" of the enemies file, the word rooms and saves use and
        // the key of its enemy pool.
        std::string_view Name;
        // Entry key of the name the player knows it by, in the "GoogleSheet" string table.
        std::string_view DisplayKey;
        // Enemies of the kind made while the battle scene is installed.
        int PoolStartCount;
        // Its config class at the designers' defaults.
        std::unique_ptr<GamePlay::Entities::Enemies::Configs::BaseEnemyConfig> (*MakeConfig)();
        // The look, in world units at the default size.
        float BodyRadius;
        // Radius of the frost shell shown while frozen.
        float FrostRadius;
        float LinearDamping;
        void (*BuildModel)(ModelParts& model);
        // The aura's colour; alpha 0 for a kind without an aura.
        glm::vec4 AuraColour;
        // Adds the variant, its mover and its senses or aura to a template's root, the variant
        // first, so that its start-time set-up runs before its mover starts.
        GamePlay::Entities::Enemies::Enemy& (*AddBehaviour)(Engine::GameObject& root, const ModelParts& model,
                                                             const Kind& kind);
    };

    /// Every kind, in the order of the type's values (None has no row).
    static std::span<const Kind> Kinds();
    /// The row of a type; null for `None` or a value no row lists.
    static const Kind* FindKind(GamePlay::Entities::Enemies::EnemyType type);
    /// The row of a stored name, matched exactly or else without regard to case; null when none.
    static const Kind* FindKind(std::string_view name);

    // The configurations of one data file. Rooms point into them, so a catalogue is moved,
    // never copied.
    struct Catalogue {
        std::vector<std::unique_ptr<GamePlay::Entities::Enemies::Configs::BaseEnemyConfig>> Configs;

        /// The config of that name; null, with an error logged, when there is none.
        const GamePlay::Entities::Enemies::Configs::BaseEnemyConfig* Find(const std::string& name) const;
        /// The first config of that type; null, with an error logged, when there is none.
        const GamePlay::Entities::Enemies::Configs::BaseEnemyConfig* Find(GamePlay::Entities::Enemies::EnemyType type) const;
    };

    /// A config of the class of `type`, at its defaults; null for a type without a row (`None`).
    static std::unique_ptr<GamePlay::Entities::Enemies::Configs::BaseEnemyConfig> MakeConfig(
        GamePlay::Entities::Enemies::EnemyType type);
    /// The configs of an enemies file's JSON.
    /// @warning Throws Engine::JsonError ("Enemies[2]: Type: ...") for an unknown type, a member
    /// that does not fit, or two configs of one name.
    static Catalogue Parse(const Engine::Json& json);
    /// Reads the file through ContentFiles::Read.
    /// @warning Throws ContentError naming the file when it cannot be read or does not fit.
    static Catalogue Load(const std::filesystem::path& enemiesFile);
    /// The catalogue of the content folder, read on first use and kept for the whole process
    /// (the campaign's rooms and the enemies keep pointers to its configs).
    static const Catalogue& Shipped();

    /// The enemies' animator: moving, standing, frozen, aggressive, growing, shrinking and
    /// switched off, all on the model's body (and its frost shell). Read once and shared by
    /// every enemy's animator.
    static const std::shared_ptr<const Engine::AnimatorController>& EnemyAnimator();
    /// The template of a kind's enemies, named "Enemy<Name>".
    /// @warning `kind` must be a row of Kinds(): the template keeps a reference to it.
    static Engine::Template EnemyTemplate(const Kind& kind);
    /// Enemies of a type made while the battle scene is installed; 0 for a type without a row.
    static int PoolStartCount(GamePlay::Entities::Enemies::EnemyType type);
};

} // namespace Content
