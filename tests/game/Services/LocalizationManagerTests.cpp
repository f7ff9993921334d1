/*
 * Checks how the localization manager turns a stored language code into the selected locale. The
 * fixture registers two locales and a default, and each test calls Init before comparing the
 * manager's CurrentLocalization, the system's selected locale and the "Localization" preference.
 * Choosing a language and storing it are separate steps: SetLanguage leaves the preference as it
 * was until SaveLocalization is called.
 */
#include "Services/Localization/LocalizationManager.h"

#include "engine/Core/Log.h"
#include "engine/Localization/LocalizationSystem.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include <gtest/gtest.h>

namespace {

class LocalizationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        System.AddLocale({"en", "English"});
        System.AddLocale({"ru", "Русский"});
        System.SetDefaultLocaleCode("en");
    }
    // Declared first, so it is in place before the system and the manager are built and goes away
    // after them.
    Engine::ScopedPlatformSandbox Sandbox;
    Engine::LocalizationSystem System;
    Services::Localization::LocalizationManager Manager;
};

TEST_F(LocalizationManagerTest, FirstLaunchSelectsTheDefaultAndWritesNothing) {
    Manager.Init();
    EXPECT_EQ(Manager.CurrentLocalization, "en");
    ASSERT_NE(System.SelectedLocale(), nullptr);
    EXPECT_EQ(System.SelectedLocale()->Code, "en");
    EXPECT_FALSE(Engine::PreferenceStore::HasKey("Localization"));
}

TEST_F(LocalizationManagerTest, StoredCodeIsSelectedAndSavedOnlyOnConfirmation) {
    Engine::PreferenceStore::SetString("Localization", "ru");
    Manager.Init();
    EXPECT_EQ(System.SelectedLocale()->Code, "ru");
    Manager.SetLanguage("en");
    EXPECT_EQ(Engine::PreferenceStore::GetString("Localization"), "ru");
    Manager.SaveLocalization();
    EXPECT_EQ(Engine::PreferenceStore::GetString("Localization"), "en");
}

TEST_F(LocalizationManagerTest, UnknownCodeWarnsAndKeepsTheSelection) {
    Manager.Init();
    Engine::ScopedLogCapture log;
    Manager.SetLanguage("de");
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Warning, "Language code 'de' not found!"));
    EXPECT_EQ(System.SelectedLocale()->Code, "en");
    // The manager keeps the code it was asked for, while the system stays on the locale it had.
    EXPECT_EQ(Manager.CurrentLocalization, "de");
}

} // namespace
