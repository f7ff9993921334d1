#pragma once
#include "engine/Sound/AudioClip.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace Engine {

// Renders clips made ahead of their samples (AudioSynthesizer::SynthesizeLater) on a thread of
// its own, in the order given, so that the frame loop never waits for all of them. A clip
// played before the worker reaches it is rendered by the thread that plays it (or waited for,
// if the worker is on it), so nothing plays wrong or silent meanwhile.
class AudioClipPreparer {
public:
    /// Starts the worker at once.
    explicit AudioClipPreparer(std::vector<std::shared_ptr<const AudioClip>> clips);
    /// Stops after the clip under way; clips not reached yet render when first needed.
    ~AudioClipPreparer();
    AudioClipPreparer(const AudioClipPreparer&) = delete;
    AudioClipPreparer& operator=(const AudioClipPreparer&) = delete;

    /// Until the worker has rendered every clip (or been stopped, or met a clip whose rendering
    /// failed: that one and the rest render when first needed).
    /// @warning Blocks the calling thread.
    void Wait();

private:
    std::vector<std::shared_ptr<const AudioClip>> _clips;
    std::atomic<bool> _stop = false;
    std::thread _worker;
};

} // namespace Engine
