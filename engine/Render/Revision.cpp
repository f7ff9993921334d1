/*
 * Counts up atomically from 1; relaxed order suffices, as only uniqueness matters.
 */
#include "engine/Render/Revision.h"

#include <atomic>

namespace Engine {

std::uint64_t NextRenderRevision() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Engine
