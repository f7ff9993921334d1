/*
 * Runs a particle effect on the CPU. Update passes the frame time to Simulate, which ages and
 * moves the live particles, then turns the rate into a whole number of births; Emit makes births
 * directly, whether playing or not. Both go through EmitOne, which enforces the cap and picks a
 * random direction. Size, colour and world position are not stored but worked out from a particle
 * when asked for.
 */
#include "engine/Render/ParticleSystem.h"

#include "engine/Core/Time.h"
#include "engine/Render/RenderQuality.h"
#include "engine/Render/RenderRegistry.h"
#include "engine/Scene/Transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Any unit vector perpendicular to `axis`.
glm::vec3 Perpendicular(const glm::vec3& axis) {
    // Crossing with an axis nearly parallel to y would give a vector too short to normalize well,
    // so x takes over from 0.9 up.
    const glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, other));
}

} // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() { RenderRegistry::ParticleSystems().Remove(this); }

void ParticleSystem::Awake() {
    // Live particles never outgrow this, so emitting never allocates once playing.
    _particles.reserve(static_cast<std::size_t>(std::max(MaxParticles, 0)));
    if (PlayOnAwake) Play();
}

void ParticleSystem::OnEnable() { RenderRegistry::ParticleSystems().Add(this); }

void ParticleSystem::OnDisable() { RenderRegistry::ParticleSystems().Remove(this); }

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Play() {
    _emitting = true;
    _emittedFor = 0;
    _emitCarry = 0;
}

void ParticleSystem::Stop() { _emitting = false; }

bool ParticleSystem::IsPlaying() const { return _emitting || !_particles.empty(); }

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const float scaled = static_cast<float>(count) * RenderQuality::Current().ParticleScale;
    // At a scale of 0.35, a burst of 20 gives 7, and a burst of 1 rounds to 0 but still gives 1.
    const int emitted = std::max(1, static_cast<int>(std::lround(scaled)));
    for (int i = 0; i < emitted; ++i) EmitOne();
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0) return;
    // Age and move first, so that particles born this step start at their origin.
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& particle = _particles[i];
        particle.Age += deltaTime;
        if (particle.Age >= particle.Lifetime) {
            // The last particle fills the gap, so nothing is shifted. The index stays put, because
            // the particle moved here has not been aged yet this step.
            particle = _particles.back();
            _particles.pop_back();
            continue;
        }
        particle.Velocity += Gravity * deltaTime;
        particle.Position += particle.Velocity * deltaTime;
        ++i;
    }
    if (!_emitting) return;
    float emitTime = deltaTime;
    if (!Looping) {
        // Only what is left of Duration counts: with Duration 1, 0.95 seconds played and a step of
        // 0.1, emission covers 0.05 seconds and then ends.
        emitTime = std::min(deltaTime, std::max(Duration - _emittedFor, 0.0f));
        _emittedFor += deltaTime;
        if (_emittedFor >= Duration) _emitting = false;
    }
    // Fractions carry over between steps: 10 per second at full scale and 60 steps a second adds
    // about 0.17 each time, so roughly every sixth step emits one. Without the carry, none would
    // ever appear.
    _emitCarry += std::max(RatePerSecond, 0.0f) * RenderQuality::Current().ParticleScale * emitTime;
    const int count = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(count);
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(_particles.size()) >= MaxParticles) return;
    // A direction within the cone: uniform over the cap's area.
    const float length = glm::length(Direction);
    const glm::vec3 axis = length > 0 ? Direction / length : glm::vec3(0, 1, 0);
    const float spread = glm::radians(std::clamp(SpreadAngle, 0.0f, 180.0f));
    // Picking the cosine evenly, not the angle, is what spreads directions evenly over the cap;
    // even angles would crowd around the axis. A spread of 180 lets it run from -1 to 1, the whole
    // sphere.
    const float cosAngle = 1.0f - NextRandom() * (1.0f - std::cos(spread));
    const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
    const float around = NextRandom() * glm::two_pi<float>();
    const glm::vec3 side = Perpendicular(axis), other = glm::cross(axis, side);
    glm::vec3 direction = axis * cosAngle + (side * std::cos(around) + other * std::sin(around)) * sinAngle;

    Particle particle;
    // The floor keeps SizeOf and ColourOf from dividing by zero.
    particle.Lifetime = std::max(Lifetime, 1e-3f);
    if (SimulationSpace == Space::World) {
        const glm::mat4 world = GetTransform().LocalToWorld();
        particle.Position = glm::vec3(world[3]);
        // Normalizing again keeps the object's scale out of the launch speed. Local particles skip
        // this block and start at zero, since WorldPosition applies the matrix on reading.
        direction = glm::normalize(glm::mat3(world) * direction);
    }
    particle.Velocity = direction * StartSpeed;
    _particles.push_back(particle);
}

float ParticleSystem::NextRandom() {
    // xorshift32: cheap, and keeps cosmetic effects off the game's own random sequence.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The upper 24 bits fit a float exactly, so the result stays below 1. The state must not be
    // zero, which xorshift would repeat forever; Seed turns 0 into 1.
    return static_cast<float>(_random >> 8) / static_cast<float>(1u << 24);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (SimulationSpace == Space::World) return particle.Position;
    return glm::vec3(GetTransform().LocalToWorld() * glm::vec4(particle.Position, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    const float t = std::clamp(particle.Age / particle.Lifetime, 0.0f, 1.0f);
    return StartSize + (EndSize - StartSize) * t;
}

glm::vec4 ParticleSystem::ColourOf(const Particle& particle) const {
    const float t = std::clamp(particle.Age / particle.Lifetime, 0.0f, 1.0f);
    return ColourStart + (ColourEnd - ColourStart) * t;
}

} // namespace Engine
