/*
 * Defines gameplay sound ids for use as the name in a play request. AudioGroup::FindAudioInfo
 * compares ids exactly, so spelling and case here must equal the configured id; otherwise the
 * lookup logs an error and falls back to the group's first sound, if it has one.
 */
#pragma once

namespace Audio {

// Ids of the gameplay sounds in the effect groups.
struct EffectSoundConstants {
    static constexpr const char* VICTORY = "Victory";
    static constexpr const char* DIE = "Die";
    static constexpr const char* FRICTION = "Friction";
    static constexpr const char* MOVEMENT = "Movement";
    static constexpr const char* ACCELERATION_ON = "AccelerationOn";
    static constexpr const char* ACCELERATION_OFF = "AccelerationOff";
    static constexpr const char* INVULNERABILITY_ON = "InvulnerabilityOn";
    static constexpr const char* INVULNERABILITY_OFF = "InvulnerabilityOff";
    static constexpr const char* TELEPORT = "Teleport";
    static constexpr const char* WIND = "Wind";
    static constexpr const char* FREEZE_FIELD = "FreezeField";
    static constexpr const char* FIRE = "Fire";
    static constexpr const char* INVULNERABILITY_FIELD = "InvulnerabilityField";
};

} // namespace Audio
