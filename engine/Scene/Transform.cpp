/*
 * Maintains the transform tree and derives world values from local ones on demand. Writing a local
 * field notifies nobody; each world reader calls Refresh, which walks up to the root and
 * recomputes from there down only the levels whose inputs differ from the remembered ones. The
 * setters for world values convert into the parent's space and store only local values, so the
 * next read picks them up.
 */
#include "engine/Scene/Transform.h"

#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts places in the list without this transform. With A, B, C, moving A to 1
    // gives B, A, C, and an index of 9 is clamped to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* current = this; current; current = current->_parent) {
        if (current == &ancestor) return true;
    }
    return false;
}

// An empty path returns this transform. Each part takes the first child of that name and never
// goes back to try a second one, so with duplicate names a path through the later sibling is not
// found.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->Owner().Name == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A point is scaled, then rotated, then moved: with scale 2, no rotation and position (5, 0, 0),
// the point (1, 0, 0) lands at (7, 0, 0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), LocalPosition);
    matrix *= glm::mat4_cast(LocalRotation);
    return glm::scale(matrix, LocalScale);
}

bool Transform::OwnInputsChanged() const {
    const std::uint64_t parentVersion = _parent ? _parent->_worldVersion : 0;
    // The parent pointer is compared as well as its version, since a new parent may happen to have
    // the same version as the old one. The parent's version is current only after its own Refresh,
    // which is why IsWorldDirty asks the parent first.
    return _parent != _seenParent || parentVersion != _seenParentVersion || LocalPosition != _seenPosition ||
           LocalRotation != _seenRotation || LocalScale != _seenScale;
}

bool Transform::IsWorldDirty() const { return (_parent && _parent->IsWorldDirty()) || OwnInputsChanged(); }

void Transform::Refresh() const {
    // The parent first: its version tells whether this one moved with it.
    if (_parent) _parent->Refresh();
    if (!OwnInputsChanged()) return;
    if (_parent) {
        _localToWorld = _parent->_localToWorld * LocalMatrix();
        _rotation = _parent->_rotation * LocalRotation;
        _lossyScale = _parent->_lossyScale * LocalScale;
    } else {
        _localToWorld = LocalMatrix();
        _rotation = LocalRotation;
        _lossyScale = LocalScale;
    }
    _seenPosition = LocalPosition;
    _seenRotation = LocalRotation;
    _seenScale = LocalScale;
    _seenParent = _parent;
    _seenParentVersion = _parent ? _parent->_worldVersion : 0;
    // The inverse is left until WorldToLocal asks for it, so a moving transform that nobody
    // queries that way never pays for one.
    _inverseDirty = true;
    ++_worldVersion;
}

std::uint64_t Transform::WorldVersion() const {
    Refresh();
    return _worldVersion;
}

const glm::mat4& Transform::LocalToWorld() const {
    Refresh();
    return _localToWorld;
}

const glm::mat4& Transform::WorldToLocal() const {
    Refresh();
    if (_inverseDirty) {
        _worldToLocal = glm::inverse(_localToWorld);
        _inverseDirty = false;
    }
    return _worldToLocal;
}

void Transform::SetPosition(const glm::vec3& position) {
    // Under an unrotated parent at (10, 0, 0) with scale 2, the world position (14, 0, 0) is
    // stored as (2, 0, 0).
    LocalPosition = _parent ? _parent->InverseTransformPoint(position) : position;
}

const glm::quat& Transform::Rotation() const {
    Refresh();
    return _rotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse must be applied
    // from the left.
    LocalRotation = _parent ? glm::inverse(_parent->Rotation()) * rotation : rotation;
}

const glm::vec3& Transform::LossyScale() const {
    Refresh();
    return _lossyScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Moving under itself or a descendant would close a loop, and the walks up the parents would
    // never end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Copied by value before the parent changes, because the cached values are overwritten at the
    // next refresh.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    _owner.ChangeParent(parent);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
        // Divided per axis: a world scale of 6 under a parent scale of 2 becomes a local 3.
        LocalScale = scale / parentScale;
    }
}

} // namespace Engine
