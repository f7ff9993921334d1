#include "engine/Sound/AudioClipPreparer.h"

#include <exception>

namespace Engine {

AudioClipPreparer::AudioClipPreparer(std::vector<std::shared_ptr<const AudioClip>> clips) : _clips(std::move(clips)) {
    _worker = std::thread([this] {
        for (const auto& clip : _clips) {
            if (_stop.load(std::memory_order_relaxed)) return;
            try {
                clip->Prepare();
            } catch (const std::exception&) {
                // The player of the clip meets the same error and reports it in its own frame.
                return;
            }
        }
    });
}

AudioClipPreparer::~AudioClipPreparer() {
    _stop = true;
    Wait();
}

void AudioClipPreparer::Wait() {
    if (_worker.joinable()) _worker.join();
}

} // namespace Engine
