/*
 * Checks the engine's random numbers: that a seed repeats a sequence, where the ranges end, and
 * that the look stream stays apart from the gameplay stream. Both streams are shared by the whole
 * program and restarted by Random::Seed, so each test seeds before it draws.
 */
#include "engine/Platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Engine;

TEST(RandomTest, SeedRepeatsTheSequence) {
    // Mixes the three kinds of draw, so the sequence must repeat across them and not just within
    // one.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 5; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(-1.0f, 1.0f));
            values.push_back(Random::Value());
        }
        return values;
    };
    Random::Seed(42);
    auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
}

TEST(RandomTest, IntegerRangeExcludesItsUpperBound) {
    Random::Seed(7);
    std::set<int> seen;
    // With three possible values, 2000 draws make a missing one practically impossible, and the
    // fixed seed keeps the outcome the same from run to run.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-1, 2));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    // An empty or reversed range gives back its first bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    // The width of this range does not fit in an int, so computing it as one would overflow.
    int extreme = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(extreme, std::numeric_limits<int>::max());
}

TEST(RandomTest, FloatsStayWithinInclusiveEnds) {
    Random::Seed(11);
    for (int i = 0; i < 5000; ++i) {
        float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        float ranged = Random::Range(2.5f, 3.5f);
        ASSERT_GE(ranged, 2.5f);
        ASSERT_LE(ranged, 3.5f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

// Decoration draws from the look stream: however many it makes, a seeded run's gameplay draws
// (enemy starts, steering) come out the same.
TEST(RandomTest, LookDrawsNeverShiftTheGameplaySequence) {
    auto gameplayDraws = [](int lookDrawsBetween) {
        Engine::Random::Seed(67);
        std::vector<int> draws;
        for (int i = 0; i < 20; ++i) {
            // With 7 this adds 140 look draws over the 20 rounds, none of which may move the
            // gameplay numbers.
            for (int k = 0; k < lookDrawsBetween; ++k) Engine::Random::Look().Range(0, 360);
            draws.push_back(Engine::Random::Range(0, 1000));
        }
        return draws;
    };
    EXPECT_EQ(gameplayDraws(0), gameplayDraws(7));

    // Seeding restarts the look stream too, and apart from the gameplay one.
    Engine::Random::Seed(5);
    // The range covers about a billion values, so equal first draws would point to a shared
    // sequence rather than to chance.
    const int firstLook = Engine::Random::Look().Range(0, 1 << 30);
    const int firstGameplay = Engine::Random::Range(0, 1 << 30);
    Engine::Random::Seed(5);
    EXPECT_EQ(Engine::Random::Look().Range(0, 1 << 30), firstLook);
    EXPECT_NE(firstLook, firstGameplay);
}
