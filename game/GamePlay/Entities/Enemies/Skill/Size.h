#pragma once
#include <glm/vec3.hpp>

namespace Engine {
class Transform;
}

namespace GamePlay::Entities::Enemies::Skill {

// The scale of an obstacle or of the character: grows and shrinks by shares of a remembered
// start scale and goes back to it. A scale never reaches zero or below: what would take it under
// `MIN_SHARE` of the start scale holds it there, and a start scale under `MIN_SCALE` is raised
// to it; both are logged, since content asked for them.
class Size {
public:
    // The smallest share of the start scale that shrinking leaves.
    static constexpr float MIN_SHARE = 0.1f;
    // The smallest start scale.
    static constexpr float MIN_SCALE = 0.001f;

    // Remembers the transform and takes its current local scale as the start scale.
    void Initialize(Engine::Transform& transform);
    // The local scale becomes `size`, which is also the new start scale.
    void SetSize(const glm::vec3& size);
    // Start scale x (1 + percent / 100), whatever the scale is now.
    void IncreaseSize(float percent);
    // Current scale - base scale x percent / 100: the base is the size a grow/shrink cycle gives
    // now, the start scale without one.
    void DecreaseSize(float percent);
    // Back to the base scale.
    void RestoreSize();
    // A grow/shrink cycle's size for now: the scale follows it in proportion, so a shrink keeps
    // its share of whatever size the cycle gives while it lasts.
    void FollowCycle(const glm::vec3& cycleScale);

    const glm::vec3& StartScale() const { return _startScale; }
    // The scaled transform; null before `Initialize`.
    Engine::Transform* Transform() const { return _transform; }

private:
    void Apply(const glm::vec3& scale);
    // The name of what is scaled, for the log.
    const char* Name() const;

    Engine::Transform* _transform = nullptr;
    glm::vec3 _startScale{1.0f};
    // The size the cycle gives now; the start scale when nothing cycles.
    glm::vec3 _baseScale{1.0f};
};

} // namespace GamePlay::Entities::Enemies::Skill
