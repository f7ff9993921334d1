#pragma once
#include <string>

namespace Engine {
class Animator;
}

namespace Services {

// Lengths of an animator's clips, for code that waits for an animation to play out.
class ClipDataProvider {
public:
    // Seconds of the first clip named exactly `clipName`; throws std::out_of_range when the
    // animator has no such clip.
    static float ClipDuration(const Engine::Animator& animator, const std::string& clipName);
};

} // namespace Services
