// Plays every campaign level from its start door with a mortal character that only ever walks
// straight ahead, for a few seeds of the game's random source (where the enemies start and
// which way they head), and prints what became of each run: the lives it lost and whether it
// won, lost or was still walking when time ran out. The campaign must rise: level 1 can be won
// that way, by the middle of the campaign walking straight ahead costs lives, and the last
// levels are not won without steering. A careful player, who steers clear of the enemies, wins
// every level.
#include "tests/support/CampaignDriver.h"

#include "engine/Platform/Random.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int LEVELS = 12;
// The sanitized build runs the same frames many times slower: it walks fewer seeds, and its
// careful player plays the first and the last level only.
#if defined(__SANITIZE_ADDRESS__)
#define CAMPAIGN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CAMPAIGN_SANITIZED 1
#endif
#endif
#ifdef CAMPAIGN_SANITIZED
constexpr unsigned SEEDS[] = {11};
constexpr int CAREFUL_LEVELS[] = {1, 12};
#else
constexpr unsigned SEEDS[] = {11, 23, 37, 41, 53, 67};
constexpr int CAREFUL_LEVELS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
#endif
// Game seconds a run may take: a careful walk of the longest level takes under two minutes.
constexpr float CAP = 150.0f;

enum class Outcome { Won, Lost, TimedOut };

struct WalkRun {
    Outcome End = Outcome::TimedOut;
    int LivesLost = 0;
    float Seconds = 0;
};

// Where a careful player heads: ahead along the corridor, bent away from every enemy near where
// it is about to be, and kept off the side walls.
glm::vec2 CarefulWay(TestSupport::CampaignDriver& driver) {
    const glm::vec3 at = driver.HeroAt();
    const glm::vec2 me{at.x, at.z};
    glm::vec2 way{1, 0};
    for (const auto& [index, room] : driver.Corridor().RoomHandler()) {
        auto* dangerous = dynamic_cast<GamePlay::Map::Rooms::Variables::DangerousRoom*>(room);
        if (!dangerous) continue;
        for (const auto* enemy : dangerous->UsedEnemies()) {
            if (!enemy->Owner().ActiveSelf()) continue;
            const glm::vec3 p = enemy->GetTransform().Position();
            const glm::vec3 f = enemy->GetTransform().Forward();
            const glm::vec2 soon = glm::vec2(p.x, p.z) + glm::vec2(f.x, f.z) * 1.5f;
            for (const glm::vec2& there : {glm::vec2(p.x, p.z), soon}) {
                const glm::vec2 away = me - there;
                const float distance = glm::length(away);
                if (distance > 6.0f || distance < 1e-3f) continue;
                way += away / distance * (8.0f / (distance * distance));
            }
        }
    }
    // The walls and the corridor's middle.
    way.y -= 0.08f * me.y;
    if (std::abs(me.y) > 5.5f) way.y -= (me.y > 0 ? 1.0f : -1.0f) * (std::abs(me.y) - 5.5f);
    const float length = glm::length(way);
    return length > 1.0f ? way / length : way;
}

enum class Walker { Straight, Careful };

WalkRun Walk(int level, unsigned seed, Walker walker) {
    auto driver = std::make_unique<TestSupport::CampaignDriver>();
    WalkRun run;
    EXPECT_TRUE(driver->StartGame());
    Engine::Random::Seed(seed);
    EXPECT_TRUE(driver->PlayLevel(level)) << "level " << level;
    if (!driver->Result() && driver->Shown(UI::Screens::ScreenTypes::Battle)) {
        auto& lives = driver->Lives();
        const int full = lives.HealthCount();
        driver->Hold({1, 0});
        for (; run.Seconds < CAP && !driver->Result(); run.Seconds += TestSupport::CampaignDriver::FRAME) {
            if (walker == Walker::Careful) driver->Hold(CarefulWay(*driver));
            driver->App.Tick(TestSupport::CampaignDriver::FRAME);
        }
        driver->Hold({0, 0});
        run.LivesLost = full - lives.HealthCount();
    }
    const std::string header = driver->ResultHeader();
    if (header == "Victory") run.End = Outcome::Won;
    if (header == "Defeat") run.End = Outcome::Lost;
    return run;
}

std::string Cell(const WalkRun& run) {
    char text[32];
    const char* end = run.End == Outcome::Won ? "won" : run.End == Outcome::Lost ? "lost" : "walking";
    std::snprintf(text, sizeof text, "%-7s %d lives %3.0fs", end, run.LivesLost, run.Seconds);
    return text;
}

TEST(CampaignStraightWalker, TheCampaignRisesFromAWalkToAFight) {
    std::vector<std::vector<WalkRun>> table(LEVELS);
    std::printf("\nlevel |");
    for (unsigned seed : SEEDS) std::printf(" straight, seed %-6u|", seed);
    std::printf("\n");
    for (int level = 1; level <= LEVELS; ++level) {
        std::printf("%5d |", level);
        for (unsigned seed : SEEDS) {
            table[level - 1].push_back(Walk(level, seed, Walker::Straight));
            std::printf(" %s |", Cell(table[level - 1].back()).c_str());
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    auto runsOf = [&](int level) { return table[static_cast<std::size_t>(level - 1)]; };
    auto wins = [&](int level) {
        int won = 0;
        for (const WalkRun& run : runsOf(level)) won += run.End == Outcome::Won;
        return won;
    };
    // A run that ended in defeat lost every life, whatever it counted.
    auto livesLost = [&](int from, int to) {
        float lost = 0;
        int runs = 0;
        for (int level = from; level <= to; ++level) {
            for (const WalkRun& run : runsOf(level)) {
                lost += static_cast<float>(run.LivesLost);
                ++runs;
            }
        }
        return lost / static_cast<float>(runs);
    };

    EXPECT_GT(wins(1), 0) << "level 1 can be won by walking straight ahead";
    for (int level = 6; level <= LEVELS; ++level) {
        for (const WalkRun& run : runsOf(level)) EXPECT_GT(run.LivesLost, 0) << "level " << level << ": " << Cell(run);
    }
    for (int level = LEVELS - 1; level <= LEVELS; ++level) EXPECT_EQ(wins(level), 0) << "level " << level;
    const float early = livesLost(1, 4);
    const float middle = livesLost(5, 8);
    const float late = livesLost(9, 12);
    std::printf("lives lost on average: levels 1-4 %.2f, 5-8 %.2f, 9-12 %.2f\n", early, middle, late);
    EXPECT_LT(early, middle);
    EXPECT_LE(middle, late);
}

TEST(CampaignCarefulPlayer, WinsEveryLevelBySteeringClearOfTheEnemies) {
    std::printf("\nlevel | careful, seed %-7u|\n", SEEDS[0]);
    for (int level : CAREFUL_LEVELS) {
        const WalkRun run = Walk(level, SEEDS[0], Walker::Careful);
        std::printf("%5d | %s |\n", level, Cell(run).c_str());
        std::fflush(stdout);
        EXPECT_EQ(run.End, Outcome::Won) << "level " << level << ": " << Cell(run);
    }
}

} // namespace
