#pragma once
// An advertisement client that answers only when a test tells it to: it writes down what it was
// asked, one line a call, and keeps the listeners so that the test can answer as the network would.
#include "engine/Ads/IAdsClient.h"
#include "engine/Ads/IAdsInitializationListener.h"
#include "engine/Ads/IAdsLoadListener.h"
#include "engine/Ads/IAdsShowListener.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class ScriptedAdsClient : public Engine::IAdsClient {
public:
    void Initialize(std::string_view gameId, bool testMode, Engine::IAdsInitializationListener& listener) override {
        Calls.push_back("initialise " + std::string(gameId) + (testMode ? " in test mode" : " live"));
        InitializationListener = &listener;
    }
    bool IsInitialized() const override { return Initialized; }
    void Load(std::string_view placementId, Engine::IAdsLoadListener& listener) override {
        Calls.push_back("load " + std::string(placementId));
        LoadListeners[std::string(placementId)] = &listener;
    }
    void Show(std::string_view placementId, Engine::IAdsShowListener& listener) override {
        Calls.push_back("show " + std::string(placementId));
        ShowListeners[std::string(placementId)] = &listener;
    }

    std::vector<std::string> Calls;
    bool Initialized = false;
    Engine::IAdsInitializationListener* InitializationListener = nullptr;
    std::map<std::string, Engine::IAdsLoadListener*> LoadListeners;
    std::map<std::string, Engine::IAdsShowListener*> ShowListeners;
};

} // namespace TestSupport
