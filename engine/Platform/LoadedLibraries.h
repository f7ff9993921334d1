#pragma once

namespace Engine {

// The leak checker of a sanitized build reads a library's memory, and names its functions,
// only while the library is loaded. The GL driver is unloaded when the window closes, before
// the check at exit, so the caches it keeps till then would be reported as leaks of an unknown
// module that no suppression can name.
class LoadedLibraries {
public:
    /// In a sanitized build, keeps every library loaded now until the process ends; elsewhere
    /// does nothing.
    /// @warning Call it once the window and its GL context are open: libraries loaded later are
    /// not kept.
    static void KeepUntilExit();
};

} // namespace Engine
