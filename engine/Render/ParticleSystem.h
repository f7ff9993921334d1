#pragma once
#include "engine/Scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

/// Small camera-facing quads thrown out of the object: dust under moving feet, sparks of a hit.
/// It simulates in its `Update` with the scaled frame time, so a paused game freezes its effects.
/// Emission counts are scaled by the quality level (fewer particles on low quality).
class ParticleSystem : public Component {
public:
    /// The space particles move in.
    enum class Space {
        World,  ///< particles stay where they were emitted when the object moves
        Local,  ///< particles move with the object
    };

    /// One live particle.
    struct Particle {
        /// In the simulation space.
        glm::vec3 Position{0.0f};
        /// Units per second, in the simulation space.
        glm::vec3 Velocity{0.0f};
        /// Seconds since it was emitted.
        float Age = 0;
        /// Seconds it lives in all.
        float Lifetime = 1;
    };

    /// Playing from its first activation, as `PlayOnAwake` says.
    ParticleSystem();
    ~ParticleSystem() override;

    /// Particles per second while playing (before the quality scale).
    float RatePerSecond = 10.0f;
    /// Seconds each particle lives.
    float Lifetime = 1.0f;
    /// Units per second at emission, along `Direction` within `SpreadAngle`.
    float StartSpeed = 2.0f;
    /// Width of a particle when emitted, in world units.
    float StartSize = 0.25f;
    /// Width of a particle when it dies, in world units.
    float EndSize = 0.25f;
    /// Colour when emitted (alpha fades it).
    glm::vec4 ColourStart{1.0f};
    /// Colour when it dies.
    glm::vec4 ColourEnd{1.0f, 1.0f, 1.0f, 0.0f};
    /// Keeps emitting until stopped; otherwise emits for `Duration` seconds after `Play`.
    bool Looping = true;
    /// Seconds of emission after `Play` when not `Looping`.
    float Duration = 1.0f;
    /// Whether live particles follow the object.
    Space SimulationSpace = Space::World;
    /// Emission direction in the object's space, and the cone around it in degrees (180: all
    /// around).
    glm::vec3 Direction{0.0f, 1.0f, 0.0f};
    /// The cone's angle around `Direction`, in degrees.
    float SpreadAngle = 25.0f;
    /// Acceleration in world units per second squared (world space).
    glm::vec3 Gravity{0.0f};
    /// At most this many live at once; emission beyond it is dropped.
    /// @warning Set it before the object first becomes active: storage for this many is kept from
    /// then on, and raising it later makes the first bursts beyond it allocate.
    int MaxParticles = 256;
    /// Starts playing the first time the object becomes active (not on later activations).
    bool PlayOnAwake = true;

    /// Starts (or restarts) emitting at the rate; particles already alive carry on.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Emitting, or particles still alive.
    bool IsPlaying() const;
    /// Emitting at the rate now (between `Play` and `Stop` or the end of `Duration`).
    bool IsEmitting() const { return _emitting; }
    /// Emits a burst of `count` particles now (scaled by the quality level, at least one),
    /// playing or not.
    void Emit(int count);
    /// Removes every live particle.
    void Clear() { _particles.clear(); }

    /// Live particles.
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    /// The live particles, in the simulation space, in no particular order.
    const std::vector<Particle>& Particles() const { return _particles; }
    /// Where a particle is in the world.
    glm::vec3 WorldPosition(const Particle& particle) const;
    /// Its size at its age, blended from start to end over its lifetime.
    float SizeOf(const Particle& particle) const;
    /// Its colour at its age, blended from start to end over its lifetime.
    glm::vec4 ColourOf(const Particle& particle) const;

    /// Advances by `deltaTime` seconds: ages, moves and emits. The frame loop calls it through
    /// `Update`.
    void Simulate(float deltaTime);
    /// Seeds the effect's own random source (it never draws from the game's).
    void Seed(std::uint32_t seed) { _random = seed ? seed : 1u; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EmitOne();
    float NextRandom();

    std::vector<Particle> _particles;
    bool _emitting = false;
    float _emittedFor = 0;
    float _emitCarry = 0;
    std::uint32_t _random = 0x9E3779B9u;
};

} // namespace Engine
