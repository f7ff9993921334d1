#pragma once

namespace GamePlay::Map::Environment::Data {

// The project-wide keeper of the battles' environment. For now it holds the arming of the two
// battle cutscenes: both are armed when the process starts (they are never saved, so a new
// process plays them again), and each is cleared as its cutscene starts.
class EnvironmentDataService {
public:
    /// True: the start cutscene is to be played at the next battle's start.
    bool StartCutscenePlayed = true;
    /// True: the end cutscene is to be played at the next end door.
    bool EndCutscenePlayed = true;
};

} // namespace GamePlay::Map::Environment::Data
