/*
 * Holds the frame loop's time as static state shared by the whole process. BeginFrame moves the
 * deltas, totals and frame count on together, and the getters return what it stored, so a new time
 * scale shows in DeltaTime only from the next BeginFrame.
 */
#pragma once

namespace Engine {

// The frame loop's clock. The application writes it once per frame; everything else reads it.
class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;

    static float TimeScale() { return _timeScale; }
    // Negative scales become 0, which stops scaled time while unscaled time runs on.
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    static float DeltaTime() { return _deltaTime; }              // scaled
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    static float FixedDeltaTime() { return FIXED_DELTA_TIME; }
    static double TimeSinceStart() { return _time; }             // scaled
    static double UnscaledTimeSinceStart() { return _unscaledTime; }
    static long FrameCount() { return _frameCount; }
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int rate) { _targetFrameRate = rate; }

    // Frame loop only.
    static void BeginFrame(float unscaledDelta);
    static void Reset();

private:
    static inline float _timeScale = 1;
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    // Totals are double so that small frame deltas still register after a long run.
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline long _frameCount = 0;
    static inline int _targetFrameRate = -1;
};

} // namespace Engine
