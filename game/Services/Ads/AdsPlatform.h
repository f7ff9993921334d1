#pragma once
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Services::Ads {

// The store whose placements and game identifier the advertisement account serves: iOS's on
// iOS, Android's on every other platform (this desktop build among them).
enum class AdsPlatform { Android, IOS };

/// The platform the game runs on, as the advertisement account sees it.
constexpr AdsPlatform RunningAdsPlatform() {
#if defined(__APPLE__) && TARGET_OS_IPHONE
    return AdsPlatform::IOS;
#else
    return AdsPlatform::Android;
#endif
}

} // namespace Services::Ads
