#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>

namespace Engine {

class FrameSystems;

// The phases of a frame, in the order the application runs them. Component passes and the
// schedulers run between them (see `Application`).
enum class FramePhase : std::uint8_t {
    Input,       ///< after scene loads advance: input, sound moved on by real time
    FixedStep,   ///< once per fixed step, after the components' FixedUpdate
    Update,      ///< after the components' Update
    LateUpdate,  ///< after the components' LateUpdate
    Tweens,      ///< after LateUpdate
    Draw,        ///< the scene is drawn (the host draws the UI and the overlay after the tick)
    EndOfFrame,  ///< after the end-of-frame waits of routines, before deferred destruction
};

/// How many phases a frame has.
inline constexpr int FRAME_PHASE_COUNT = 7;

/// The phases in frame order.
inline constexpr std::array<FramePhase, FRAME_PHASE_COUNT> FRAME_PHASE_ORDER{
    FramePhase::Input,  FramePhase::FixedStep, FramePhase::Update,    FramePhase::LateUpdate,
    FramePhase::Tweens, FramePhase::Draw,      FramePhase::EndOfFrame};

// A set of phases a system joins.
class FramePhases {
public:
    /// Every phase.
    static constexpr FramePhases All() { return FramePhases((1u << FRAME_PHASE_COUNT) - 1u); }

    /// The set of the listed phases.
    constexpr FramePhases(std::initializer_list<FramePhase> phases) {
        for (FramePhase phase : phases) _bits |= Bit(phase);
    }
    /// Whether the set holds `phase`.
    constexpr bool Contains(FramePhase phase) const { return (_bits & Bit(phase)) != 0; }

private:
    explicit constexpr FramePhases(unsigned bits) : _bits(bits) {}
    static constexpr unsigned Bit(FramePhase phase) { return 1u << static_cast<unsigned>(phase); }
    unsigned _bits = 0;
};

// A platform module that takes part in the frame loop (physics, tweens, drawing, input...). This
// is the one way into the loop: the owner of a system joins it with `Application::AddSystem`
// (which reads `Phases()` unless told otherwise), and the application calls the hook of each
// phase it joined, in frame order (see `FramePhase`). A system never joins by itself, and leaves
// by itself when it is destroyed.
class IFrameSystem {
public:
    /// A system in no loop yet.
    IFrameSystem() = default;
    /// A copy joins nothing.
    IFrameSystem(const IFrameSystem&) {}
    /// Assigning keeps the loop this system joined.
    IFrameSystem& operator=(const IFrameSystem&) { return *this; }
    /// Leaves the loop it joined, if any.
    virtual ~IFrameSystem();

    /// The phases the system joins when its owner adds it without naming any: those it
    /// implements. Every phase by default.
    virtual FramePhases Phases() const { return FramePhases::All(); }

    /// `FramePhase::Input`.
    virtual void OnInput() {}
    /// `FramePhase::FixedStep`, with the step's length in scaled seconds.
    virtual void OnFixedStep(float step) {}
    /// `FramePhase::Update`.
    virtual void OnUpdate() {}
    /// `FramePhase::LateUpdate`.
    virtual void OnLateUpdate() {}
    /// `FramePhase::Tweens`.
    virtual void OnTweens() {}
    /// `FramePhase::Draw`: draw the scene into the renderer here.
    virtual void OnDraw() {}
    /// `FramePhase::EndOfFrame`.
    virtual void OnEndOfFrame() {}

private:
    friend class FrameSystems;
    FrameSystems* _joined = nullptr;
};

} // namespace Engine
