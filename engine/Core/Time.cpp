/*
 * Advances and resets the shared frame time. At scale 0.5, a 0.02-second frame adds 0.01 to scaled
 * time and 0.02 to unscaled time.
 */
#include "engine/Core/Time.h"

namespace Engine {

void Time::BeginFrame(float unscaledDelta) {
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _time += _deltaTime;
    ++_frameCount;
}

void Time::Reset() {
    _timeScale = 1;
    _deltaTime = 0;
    _unscaledDeltaTime = 0;
    _time = 0;
    _unscaledTime = 0;
    _frameCount = 0;
    _targetFrameRate = -1;
}

} // namespace Engine
