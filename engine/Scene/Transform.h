#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

// One of a transform's local values (position, rotation or scale). It reads as the glm value it
// holds; a whole assignment or a compound one (`+=`, `*=`...) tells its transform, which marks
// itself and its children as moved.
//
// @warning Writing one coordinate (`LocalPosition.x = 1`) or through a reference to the glm value
// is not seen: the cached world matrix stays stale. Assign the whole value, or use
// `Transform::SetLocalPosition` and its siblings.
template <typename Value>
class TransformField : public Value {
public:
    TransformField(Transform& owner, const Value& value) : Value(value), _owner(&owner) {}
    /// A copy (`auto position = transform.LocalPosition`) is a plain value that belongs to no
    /// transform: changing it moves nothing.
    TransformField(const TransformField& other) : Value(other), _owner(nullptr) {}

    /// Replaces the value and marks the transform as moved.
    TransformField& operator=(const Value& value);
    /// Replaces the value with another field's and marks the transform as moved.
    TransformField& operator=(const TransformField& other) { return *this = static_cast<const Value&>(other); }
    /// Adds to the value and marks the transform as moved.
    template <typename Other>
    TransformField& operator+=(const Other& other) { return *this = Value(*this + other); }
    /// Subtracts from the value and marks the transform as moved.
    template <typename Other>
    TransformField& operator-=(const Other& other) { return *this = Value(*this - other); }
    /// Multiplies the value and marks the transform as moved.
    template <typename Other>
    TransformField& operator*=(const Other& other) { return *this = Value(*this * other); }
    /// Divides the value and marks the transform as moved.
    template <typename Other>
    TransformField& operator/=(const Other& other) { return *this = Value(*this / other); }

    /// The plain glm value.
    const Value& Get() const { return *this; }

private:
    Transform* _owner;
};

// Position, rotation and scale of a scene object within its parent. x right, y up, z forward;
// a positive yaw turns forward (+z) toward right (+x).
//
// The world matrix (and the world rotation and scale) are cached: a change of a local value or
// of the parent marks this transform and everything under it as dirty, and the next reader
// recomputes what it needs once. Readers that run every frame (physics, the renderer) compare
// `WorldVersion()` with the one they saw last to skip what did not move.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The object this transform places.
    GameObject& Owner() const { return _owner; }

    /// Position within the parent. Assigning it (whole) marks the transform as moved.
    TransformField<glm::vec3> LocalPosition{*this, glm::vec3(0.0f)};
    /// Rotation within the parent. Assigning it (whole) marks the transform as moved.
    TransformField<glm::quat> LocalRotation{*this, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    /// Scale within the parent. Assigning it (whole) marks the transform as moved.
    TransformField<glm::vec3> LocalScale{*this, glm::vec3(1.0f)};

    /// Sets the position within the parent.
    void SetLocalPosition(const glm::vec3& position) { LocalPosition = position; }
    /// Sets the rotation within the parent.
    void SetLocalRotation(const glm::quat& rotation) { LocalRotation = rotation; }
    /// Sets the scale within the parent.
    void SetLocalScale(const glm::vec3& scale) { LocalScale = scale; }
    /// Sets position and rotation within the parent, marking the subtree once.
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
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

    /// Grows whenever this transform or one above it moves, turns, scales or changes parent.
    /// A reader keeps the value it synced at and re-syncs only when it differs.
    std::uint64_t WorldVersion() const { return _worldVersion; }
    /// Whether the cached world values are stale (the next reader recomputes them).
    bool IsWorldDirty() const { return _dirty; }

private:
    template <typename Value>
    friend class TransformField;
    friend class GameObject;
    friend class Scene;

    void DetachFromParent();
    // A local value changed: this transform and everything under it moved.
    void MarkMoved();
    void Refresh() const;

    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint64_t _worldVersion = 0;
    // Computed from the parent's on demand; while this one is clean so is every one above it.
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::mat4 _worldToLocal{1.0f};
    mutable glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _lossyScale{1.0f};
    mutable bool _dirty = false;
    mutable bool _inverseDirty = false;
};

template <typename Value>
TransformField<Value>& TransformField<Value>::operator=(const Value& value) {
    Value::operator=(value);
    if (_owner) _owner->MarkMoved();
    return *this;
}

} // namespace Engine
