#pragma once

namespace Audio {

// The decibel range of a mixer volume.
struct AudioConstants {
    static constexpr float MIN_VOLUME = -80.0f;
    static constexpr float MAX_VOLUME = 0.0f;
};

} // namespace Audio
