/*
 * Maps the advertisement error enums to string literals, so the returned views never dangle.
 */
#include "engine/Ads/AdsErrors.h"

namespace Engine {

std::string_view Name(AdsInitializationError error) {
    switch (error) {
    case AdsInitializationError::Unavailable: return "Unavailable";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string_view Name(AdsLoadError error) {
    switch (error) {
    case AdsLoadError::NotInitialized: return "NotInitialized";
    }
    return "Unknown";
}

std::string_view Name(AdsShowError error) {
    switch (error) {
    case AdsShowError::NotInitialized: return "NotInitialized";
    case AdsShowError::NotReady: return "NotReady";
    case AdsShowError::AlreadyShowing: return "AlreadyShowing";
    }
    return "Unknown";
}

} // namespace Engine
