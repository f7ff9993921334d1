/*
 * Checks catching pickups, from the contact between a character and a star to the credited
 * currency, the sound and the star's return to its pool. The fixture holds a character, a fake
 * audio service and a pool with one star, so each hand-out after a return reuses the same object.
 * Some tests walk or place bodies together and let physics report the contact; others call the
 * contact handlers or the catch directly to fix their order. Counters are mostly compared as
 * differences, because one test may catch the same star several times.
 */
#include "tests/game/GamePlay/Entities/Character/CharacterTestWorld.h"

#include "Content/PickupContent.h"
#include "GamePlay/Entities/BaseSpawnData.h"
#include "GamePlay/Entities/Resource/CurrencyCatch.h"
#include "GamePlay/Entities/Resource/Resource.h"
#include "GamePlay/Entities/Resource/ResourceSpawner.h"
#include "Services/Factory/FactoryProvider.h"
#include "Services/Factory/PoolFactory.h"
#include "Services/ObjectPool/ObjectPool.h"

#include "engine/Physics/Collider.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CharacterTests {
namespace {

using GamePlay::Entities::Resource::CurrencyCatch;
using GamePlay::Entities::Resource::Resource;
using Services::Currency::CurrencyType;
using Strings = std::vector<std::string>;

// The shipped star in a pool of its own, beside the game's character.
class PickupTest : public CharacterWorld {
protected:
    // Bound before the pool below injects its stars.
    bool AudioBound = [this] {
        // Done in a member initializer because members are initialized in the order of their
        // declaration, which puts the binding before the pool. The returned true merely gives the
        // member a value.
        Container.Bind<FakeAudio>().As<Audio::IAudioManager>().FromInstance(Audio);
        return true;
    }();
    Character::CharacterControl& Hero = MakeCharacter();
    Engine::GameObject& Holder = Engine::GameObject::Create("Pickups");
    // Declared after Holder and the binding because its construction uses both. With a size of 1,
    // a star has to be sent back before the tests can see it reused.
    Services::ObjectPool::ObjectPool Stars{Content::PickupContent::StarTemplate(), 1, &Holder.GetTransform(), &Container};

    int Balance(CurrencyType type) { return Currency.GetCurrencyByType(type).Currency(); }
    // A star handed out at `position`; `Caught` counts the catches every star reports.
    Resource& HandOutStar(const glm::vec3& position) {
        auto* star = Stars.GetFreeElement().GetComponent<Resource>();
        star->Initialize(position, Content::PickupContent::STAR);
        // A reused star still has the subscription from its first hand-out. Subscribing again
        // would count one catch twice.
        if (std::find(_heard.begin(), _heard.end(), star) == _heard.end()) {
            _heard.push_back(star);
            star->OnCaught.Subscribe([this](Resource&) { ++Caught; });
        }
        return *star;
    }
    int Caught = 0;
    // Dereferences the result unchecked, so the component's object must have a collider.
    static Engine::Collider& ColliderOf(Engine::Component& component) {
        return *component.Owner().GetComponent<Engine::Collider>();
    }

private:
    // Stars already subscribed to; the pointers do not own them.
    std::vector<Resource*> _heard;
};

TEST_F(PickupTest, APickupWithTwoCurrencyCatchesCreditsBothEachWithItsSoundAfterOneCaught) {
    // Built switched off, as a pool makes it, so that its effects are all there when it comes out.
    Engine::GameObject& pickup = Engine::GameObject::Create("StarAndCoins");
    pickup.SetActive(false);
    pickup.AddComponent<Engine::SphereCollider>().IsTrigger = true;
    auto& resource = pickup.AddComponent<Resource>();
    // This pickup is put together by hand and not by the pool, so each effect is given its audio
    // service explicitly.
    pickup.AddComponent<CurrencyCatch>(CurrencyType::Star).Construct(&Audio);
    pickup.AddComponent<CurrencyCatch>(CurrencyType::Coin, 3).Construct(&Audio);
    pickup.SetActive(true);
    resource.Initialize({3, 0, 0}, "StarAndCoins");
    // Starts non-empty so that the emptiness check below fails if the event never fires.
    Strings playedWhenCaught{"none yet"};
    int caught = 0;
    resource.OnCaught.Subscribe([&](Resource& which) {
        EXPECT_EQ(&which, &resource);
        ++caught;
        playedWhenCaught = Audio.Played;
    });
    Audio.Played.clear();

    // Puts the pickup onto the character and leaves it to the physics steps to report the contact.
    // Several steps of overlap must still give one catch.
    pickup.GetTransform().SetPosition(Hero.GetTransform().Position());
    Step(3);

    EXPECT_EQ(caught, 1);
    EXPECT_TRUE(playedWhenCaught.empty()) << "the room hears of the catch before any effect";
    // The sounds come in the order in which the effects were added.
    EXPECT_EQ(Audio.Played, (Strings{"EffectSounds/Star", "EffectSounds/Coin"}));
    EXPECT_EQ(Balance(CurrencyType::Star), 1) << "a value left at its default credits one";
    EXPECT_EQ(Balance(CurrencyType::Coin), 3);
    EXPECT_EQ(Balance(CurrencyType::Crystal), 0);
}

TEST_F(PickupTest, TheCatchTakesEffectOnceWhicheverContactHandlerRunsFirst) {
    struct Case {
        const char* Name;
        bool PickupFirst;
    };
    // Both passes use the same star and the same balance, so each measures the change from its own
    // starting values.
    for (const Case& testCase : {Case{"the pickup's handler first", true}, Case{"the character's handler first", false}}) {
        SCOPED_TRACE(testCase.Name);
        int caught = Caught;
        int before = Balance(CurrencyType::Star);
        Resource& star = HandOutStar({20, 0, 20});
        // The handlers are called directly and no step is run, so the order is the one chosen here
        // and not the one physics would pick. Whichever comes second meets a star that is already
        // caught.
        std::function<void()> pickupSide = [&] { star.OnTriggerEnter(ColliderOf(Hero)); };
        std::function<void()> characterSide = [&] { Hero.OnTriggerEnter(ColliderOf(star)); };
        if (testCase.PickupFirst) {
            pickupSide();
            characterSide();
        } else {
            characterSide();
            pickupSide();
        }

        EXPECT_EQ(Caught - caught, 1);
        EXPECT_EQ(Balance(CurrencyType::Star), before + 1);
        EXPECT_FALSE(star.Owner().ActiveSelf()) << "back in its pool";
    }
}

TEST_F(PickupTest, BothCharacterLayersWalkIntoTheShippedStarAndCatchItOnce) {
    struct Case {
        const char* Name;
        const char* Layer;
    };
    for (const Case& testCase : {Case{"mortal", "Default"}, Case{"immortal", Character::CharacterControl::IMMORTALITY_LAYER}}) {
        SCOPED_TRACE(testCase.Name);
        // The star has to be reachable from both layers, since a character that is immortal for a
        // while must still collect it.
        Hero.Owner().SetLayer(Engine::Physics::NameToLayer(testCase.Layer));
        int caught = Caught;
        int before = Balance(CurrencyType::Star);
        // Measured from where the character stands now, because the second pass begins where the
        // first walk ended.
        glm::vec3 at = Hero.GetTransform().Position() + glm::vec3(3, 0, 0);
        Resource& star = HandOutStar({at.x, 0.5f, at.z});
        Audio.Played.clear();
        Input.Value = {1, 0};
        // Stops as soon as the star is switched off. If it is never caught, the loop gives up
        // after 200 steps and the checks below fail.
        for (int i = 0; i < 200 && star.Owner().ActiveSelf(); ++i) Step();
        Input.Value = {0, 0};

        EXPECT_EQ(Caught - caught, 1);
        EXPECT_EQ(Balance(CurrencyType::Star), before + 1);
        EXPECT_EQ(Audio.Played, (Strings{"EffectSounds/Star"}));
        EXPECT_FALSE(star.Owner().ActiveSelf()) << "the character sent it back";
    }
}

TEST_F(PickupTest, AReusedPickupReportsItsNewKeyAndPlaceAndCanBeCaughtAgain) {
    std::vector<Services::Factory::FactoryProvider<Resource>::Pair> pairs;
    // The pairs are added one by one because they hold unique pointers, which cannot be copied out
    // of an initializer list. Both keys lead to the same pool, so a star spawned under one key can
    // come back under the other.
    pairs.emplace_back("Star", std::make_unique<Services::Factory::PoolFactory<Resource>>(Stars));
    pairs.emplace_back("BonusStar", std::make_unique<Services::Factory::PoolFactory<Resource>>(Stars));
    Services::Factory::FactoryProvider<Resource> provider(std::move(pairs));
    GamePlay::Entities::Resource::ResourceSpawner spawner(provider);

    Resource* first = spawner.Spawn(GamePlay::Entities::BaseSpawnData("Star", {10, 0.5f, 2}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Key(), "Star");
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(10, 0.5f, 2));
    EXPECT_TRUE(first->Catch(Hero));
    EXPECT_FALSE(first->Catch(Hero)) << "one catch per spawn";
    // Catching alone does not send the star back here; the character's contact handler does, even
    // though the catch is already used up. The next spawn needs it back to reuse the one star.
    Hero.OnTriggerEnter(ColliderOf(*first));
    ASSERT_FALSE(first->Owner().ActiveSelf());

    Resource* again = spawner.Spawn(GamePlay::Entities::BaseSpawnData("BonusStar", {30, 0.5f, -3}));
    EXPECT_EQ(again, first) << "the pool's one star, reused";
    EXPECT_EQ(again->Key(), "BonusStar");
    EXPECT_EQ(again->GetTransform().Position(), glm::vec3(30, 0.5f, -3));
    EXPECT_FALSE(again->IsCaught());
    EXPECT_TRUE(again->Catch(Hero));
    EXPECT_EQ(Balance(CurrencyType::Star), 2);
    // Spawning the reused star adds it a second time, so the list holds the same pointer twice.
    EXPECT_EQ(spawner.AllObject(), (std::vector<Resource*>{first, first})) << "one entry per spawn";
}

TEST_F(PickupTest, TheShippedStarSpinsAboveItsSpawnPointOnATrigger) {
    Resource& star = HandOutStar({-20, 0.5f, 0});
    Engine::Transform* model = star.GetTransform().Find(Content::PickupContent::STAR);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(ColliderOf(star).IsTrigger) << "the character passes through it";
    glm::vec3 facing = model->Rotation() * glm::vec3(0, 0, 1);
    StepFor(0.4f);
    glm::vec3 turned = model->Rotation() * glm::vec3(0, 0, 1);
    // A dot product under 0.5 means the model has turned by more than 60 degrees, which leaves
    // room around the expected 90, where it would be 0.
    EXPECT_LT(glm::dot(facing, turned), 0.5f) << "a quarter turn in 0.4 s";
    EXPECT_NEAR(turned.y, 0.0f, 1e-4f) << "about the vertical";
    EXPECT_GT(model->Position().y, 0.5f);
}

TEST_F(PickupTest, BodiesThatCannotCatchAreIgnored) {
    Resource& star = HandOutStar({-20, 0.5f, 0});
    Engine::GameObject& wall = Wall("Wall", {-20, 0, 0}, glm::vec3(1));
    Engine::GameObject& enemy = Engine::GameObject::Create("Enemy");
    enemy.GetTransform().SetPosition({-20, 0, 0});
    enemy.AddComponent<Engine::Rigidbody>();
    enemy.AddComponent<Engine::SphereCollider>().Radius = 0.5f;
    // Gives physics a chance to report the overlaps by itself. The direct calls afterwards make
    // sure the handler meets both bodies even if physics reported neither.
    Step(3);
    star.OnTriggerEnter(*wall.GetComponent<Engine::Collider>());
    star.OnTriggerEnter(*enemy.GetComponent<Engine::Collider>());

    EXPECT_EQ(Caught, 0);
    EXPECT_TRUE(star.Owner().ActiveSelf());
    EXPECT_EQ(Balance(CurrencyType::Star), 0);
}

} // namespace
} // namespace CharacterTests
