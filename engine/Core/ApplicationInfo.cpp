/*
 * Keeps one process-wide ApplicationInfo, created with its defaults on first use, so references
 * from Current stay valid across Install.
 */
#include "engine/Core/ApplicationInfo.h"

#include <utility>

namespace Engine {

namespace {
ApplicationInfo& Installed() {
    static ApplicationInfo info;
    return info;
}
} // namespace

void ApplicationInfo::Install(ApplicationInfo info) { Installed() = std::move(info); }

const ApplicationInfo& ApplicationInfo::Current() { return Installed(); }

} // namespace Engine
