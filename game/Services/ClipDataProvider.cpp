/*
 * Finds a clip's length by exact name; the first match wins, and a missing name throws
 * `std::out_of_range` instead of returning zero.
 */
#include "Services/ClipDataProvider.h"

#include "engine/Animation/Animator.h"

#include <stdexcept>

namespace Services {

float ClipDataProvider::ClipDuration(const Engine::Animator& animator, const std::string& clipName) {
    for (const auto& clip : animator.Clips()) {
        if (clip.Name == clipName) return clip.Length;
    }
    throw std::out_of_range("Can't find clip of name " + clipName);
}

} // namespace Services
