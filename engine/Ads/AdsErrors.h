#pragma once
#include <string_view>

namespace Engine {

/// Why an advertisement client could not start.
enum class AdsInitializationError {
    /// No advertisement network serves this build: only test mode is answered.
    Unavailable,
};

/// Why a placement could not be loaded.
enum class AdsLoadError {
    /// The client has not finished its initialisation.
    NotInitialized,
};

/// Why a placement could not be shown.
enum class AdsShowError {
    /// The client has not finished its initialisation.
    NotInitialized,
    /// The placement has no loaded advertisement (never loaded, or its load was shown already).
    NotReady,
    /// Another advertisement is on the screen.
    AlreadyShowing,
};

/// How a shown advertisement ended; the numbers are the ones stored and reported.
enum class AdsShowCompletionState {
    /// Closed before its end.
    Skipped = 0,
    /// Watched to its end.
    Completed = 1,
    /// Ended without the client knowing how.
    Unknown = 2,
};

/// The error's name as logs write it ("Unavailable").
std::string_view Name(AdsInitializationError error);
/// The error's name as logs write it ("NotInitialized").
std::string_view Name(AdsLoadError error);
/// The error's name as logs write it ("NotReady").
std::string_view Name(AdsShowError error);

} // namespace Engine
