#pragma once
#include "engine/Tween/BasicTweenHandle.h"

namespace Engine {

/// Refers to one running tween (see BasicTweenHandle for what it offers). Empty by default.
class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    /// Refers to a tween, or to none (see BasicTweenHandle).
    using BasicTweenHandle<TweenHandle>::BasicTweenHandle;
};

} // namespace Engine
