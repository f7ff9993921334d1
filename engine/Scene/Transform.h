#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// Position, rotation and scale of a scene object within its parent. x right, y up, z forward;
// a positive yaw turns forward (+z) toward right (+x).
//
// The world matrix (with the world rotation, scale and the inverse) is cached. The local values
// stay plain fields, written in any way (whole, `+=`, one coordinate); each transform keeps the
// local values and the parent's version it computed from, and a reader of the world values
// first checks them up the chain of parents: what changed (a local value, a parent, a parent's
// pose) is recomputed once and grows `WorldVersion()`, and a transform below it recomputes on
// its next read. A clean read costs a comparison of the local values per level above it, and no
// matrix product. Readers that run every frame (physics, the renderer) compare `WorldVersion()`
// with the one they synced at, to skip what did not move.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The object this transform places.
    GameObject& Owner() const { return _owner; }

    /// Position within the parent.
    glm::vec3 LocalPosition{0.0f};
    /// Rotation within the parent.
    glm::quat LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Scale within the parent.
    glm::vec3 LocalScale{1.0f};

    /// Sets the position within the parent (the same as assigning `LocalPosition`).
    void SetLocalPosition(const glm::vec3& position) { LocalPosition = position; }
    /// Sets the rotation within the parent (the same as assigning `LocalRotation`).
    void SetLocalRotation(const glm::quat& rotation) { LocalRotation = rotation; }
    /// Sets the scale within the parent (the same as assigning `LocalScale`).
    void SetLocalScale(const glm::vec3& scale) { LocalScale = scale; }
    /// Sets position and rotation within the parent.
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
        LocalPosition = position;
        LocalRotation = rotation;
    }
    /// The position within the parent as a plain value.
    const glm::vec3& GetLocalPosition() const { return LocalPosition; }
    /// The rotation within the parent as a plain value.
    const glm::quat& GetLocalRotation() const { return LocalRotation; }
    /// The scale within the parent as a plain value.
    const glm::vec3& GetLocalScale() const { return LocalScale; }

    /// The parent, or null at the scene's top level.
    Transform* Parent() const { return _parent; }
    /// Moves this object under `parent` (null: the scene's top level). With `worldPositionStays`
    /// the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// The children in sibling order.
    const std::vector<Transform*>& Children() const { return _children; }
    /// How many children there are.
    int ChildCount() const { return static_cast<int>(_children.size()); }
    /// The child at `index`, or null out of range.
    Transform* GetChild(int index) const;
    /// The place among the parent's children (0 at the top level).
    int SiblingIndex() const;
    /// Moves this object to `index` among its siblings (clamped).
    void SetSiblingIndex(int index);
    /// Whether `ancestor` is this transform or above it.
    bool IsChildOf(const Transform& ancestor) const;
    /// Finds a descendant by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    /// The matrix of the local values alone.
    glm::mat4 LocalMatrix() const;
    /// The cached matrix from this object's space to the world.
    const glm::mat4& LocalToWorld() const;
    /// The cached inverse of `LocalToWorld`.
    const glm::mat4& WorldToLocal() const;
    /// The world position.
    glm::vec3 Position() const { return glm::vec3(LocalToWorld()[3]); }
    /// Moves the object to a world position.
    void SetPosition(const glm::vec3& position);
    /// The world rotation (cached).
    const glm::quat& Rotation() const;
    /// Turns the object to a world rotation.
    void SetRotation(const glm::quat& rotation);
    /// The product of the local scales up the hierarchy (cached); exact without rotated shear.
    const glm::vec3& LossyScale() const;
    /// The world direction of +z.
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    /// The world direction of +x.
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    /// The world direction of +y.
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    /// A point of this object's space in the world.
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    /// A world point in this object's space.
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    /// Brings the cached world values up to date and returns how often they changed: it grows
    /// whenever this transform or one above it moved, turned, scaled or changed parent since
    /// the last read. A reader keeps the value it synced at and re-syncs only when it differs.
    std::uint64_t WorldVersion() const;
    /// Whether the cached world values are stale (the next reader recomputes them).
    bool IsWorldDirty() const;

private:
    friend class GameObject;
    friend class Scene;

    void DetachFromParent();
    // Whether what the cache was computed from differs from the local values and the parent.
    bool OwnInputsChanged() const;
    void Refresh() const;

    GameObject& _owner;
    Transform* _parent = nullptr;
    // What the cache was computed from, and its version, right after the local values: every
    // read compares them, so that a clean read of a transform touches two cache lines, not four.
    mutable glm::vec3 _seenPosition{0.0f};
    mutable glm::quat _seenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _seenScale{1.0f};
    mutable const Transform* _seenParent = nullptr;
    mutable std::uint64_t _seenParentVersion = 0;
    mutable std::uint64_t _worldVersion = 0;
    mutable bool _inverseDirty = false;
    // The cache.
    mutable glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _lossyScale{1.0f};
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::mat4 _worldToLocal{1.0f};
    std::vector<Transform*> _children;
};

} // namespace Engine
