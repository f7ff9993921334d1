/*
 * Checks the dependency container with small types whose greetings and disposals can be observed.
 * A binding names the contracts a type answers to and how it is made; resolving a contract then
 * builds the object, along with whatever its factory resolves in turn. Disposals are written to a
 * log owned by the fixture, so tests can compare their order. The last tests involve the scene:
 * components filled in by the container before they awake, and a bound component whose object has
 * been destroyed.
 */
#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() = 0;
};
struct IStartable {
    virtual ~IStartable() = default;
};

// Points at the running test's log, because the disposable types are built without access to the
// fixture. It is null until SetUp, so Dispose on them needs a running test.
std::vector<std::string>* g_log = nullptr;

struct Greeter : IGreeter, IStartable, IDisposable {
    std::string Greet() override { return "hello"; }
    void Dispose() override { g_log->push_back("dispose greeter"); }
};

struct Second : IStartable, IDisposable {
    // Uses the greeter while being built, so resolving this type forces the greeter to exist
    // first; the disposal order rests on that.
    explicit Second(IGreeter& greeter) : Text(greeter.Greet()) {}
    std::string Text;
    void Dispose() override { g_log->push_back("dispose second"); }
};

struct Injected : Component {
    IGreeter* Greeter = nullptr;
    bool GreeterBeforeAwake = false;
    void Construct(IGreeter& greeter) { Greeter = &greeter; }
    void Inject(Container& container) override { Construct(container.Resolve<IGreeter>()); }
    // Awake records whether injection had already happened, since a check made after instantiation
    // could not tell which came first.
    void Awake() override { GreeterBeforeAwake = Greeter != nullptr; }
};

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &Log; }
    std::vector<std::string> Log;
    Application App;
};

TEST_F(ContainerTest, ContractsDecideWhatResolves) {
    Container container;
    // The concrete type is not among the contracts, so asking for Greeter finds nothing:
    // TryResolve answers null, while Resolve on an unbound type throws.
    container.Bind<Greeter>().As<IGreeter>();
    container.Bind<Second>().AsSelfAnd<IStartable, IDisposable>().FromNew(
        [](Container& c) { return std::make_unique<Second>(c.Resolve<IGreeter>()); });
    EXPECT_EQ(container.Resolve<IGreeter>().Greet(), "hello");
    EXPECT_EQ(container.TryResolve<Greeter>(), nullptr);
    EXPECT_EQ(container.Resolve<Second>().Text, "hello");
    // Equal addresses show that one binding keeps one object and does not build another for each
    // request.
    EXPECT_EQ(&container.Resolve<Second>(), &container.Resolve<Second>());
    EXPECT_THROW(container.Resolve<std::string>(), ResolveError);
}

TEST_F(ContainerTest, ResolveAllFollowsBindingOrderAndDisposalIsReversed) {
    {
        Container container;
        container.Bind<Greeter>().AsSelfAnd<IGreeter, IStartable, IDisposable>();
        container.Bind<Second>().AsSelfAnd<IStartable, IDisposable>().FromNew(
            [](Container& c) { return std::make_unique<Second>(c.Resolve<IGreeter>()); });
        auto all = container.ResolveAll<IStartable>();
        ASSERT_EQ(all.size(), 2u);
        // The cast matters because Greeter has several bases: its IStartable part can lie at
        // another address than the object itself.
        EXPECT_EQ(all[0], static_cast<IStartable*>(&container.Resolve<Greeter>()));
    }
    // The container has left its scope, and its destruction disposed both objects. The second used
    // the greeter, so it goes first.
    EXPECT_EQ(Log, (std::vector<std::string>{"dispose second", "dispose greeter"}));
}

TEST_F(ContainerTest, ChildFallsBackToParentAndEagerBindingsAreMadeWhenAsked) {
    Container parent;
    parent.Bind<Greeter>().As<IGreeter>();
    // The child has no greeter binding, so the factory below gets its greeter from the parent,
    // which must outlive it here.
    Container child(&parent);
    bool made = false;
    child.Bind<Second>().FromNew([&](Container& c) {
        made = true;
        return std::make_unique<Second>(c.Resolve<IGreeter>());
    }).NonLazy();
    // Marking a binding NonLazy builds nothing yet; the object is made when ResolveEager is
    // called.
    EXPECT_FALSE(made);
    child.ResolveEager();
    EXPECT_TRUE(made);
}

// Declared ahead because each of the two constructors takes a reference to the other type.
struct Chicken;
struct Egg {
    explicit Egg(Chicken&) {}
};
struct Chicken {
    explicit Chicken(Egg&) {}
};

TEST_F(ContainerTest, AFactoryThatFailedOnceIsAskedAgainAndOnlyARealCircleIsReportedAsOne) {
    Container container;
    int attempts = 0;
    container.Bind<Greeter>().As<IGreeter>().FromNew([&](Container&) -> std::unique_ptr<Greeter> {
        // The first call throws the factory's own error and the second succeeds. An attempt that
        // failed must not leave the binding marked as under construction, or the retry would look
        // like a circle.
        if (++attempts == 1) throw std::runtime_error("not ready yet");
        return std::make_unique<Greeter>();
    });
    EXPECT_THROW(container.Resolve<IGreeter>(), std::runtime_error);
    EXPECT_EQ(container.Resolve<IGreeter>().Greet(), "hello");
    EXPECT_EQ(attempts, 2);

    container.Bind<Egg>().FromNew([](Container& c) { return std::make_unique<Egg>(c.Resolve<Chicken>()); });
    container.Bind<Chicken>().FromNew([](Container& c) { return std::make_unique<Chicken>(c.Resolve<Egg>()); });
    // Asked twice, so that the first failure is shown to leave nothing behind that changes the
    // second answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            container.Resolve<Egg>();
            ADD_FAILURE() << "a circle resolved";
        } catch (const ResolveError& error) {
            EXPECT_NE(std::string(error.what()).find("Circular dependency"), std::string::npos) << error.what();
        }
    }
}

TEST_F(ContainerTest, InstantiatedObjectsAreInjectedBeforeAwake) {
    Container container;
    container.Bind<Greeter>().As<IGreeter>();
    // Builds a root and a child with the same component, so injection is checked below the root as
    // well.
    Template recipe{"Injected", [](GameObject& root) {
                        root.AddComponent<Injected>();
                        GameObject::Create("Child", &root.GetTransform()).AddComponent<Injected>();
                    }};
    GameObject& made = container.Instantiate(recipe);
    for (auto* component : made.GetComponentsInChildren<Injected>()) EXPECT_TRUE(component->GreeterBeforeAwake);
}

} // namespace

namespace {

struct DisposableComponent : Component, IDisposable {
    void Dispose() override { g_log->push_back("dispose component"); }
};

TEST_F(ContainerTest, ABoundSceneObjectThatIsGoneIsNeitherResolvedNorDisposed) {
    Container container;
    auto& object = GameObject::Create("Bound");
    // Binds a component that already exists and belongs to its scene object, so its life can end
    // while the binding remains.
    container.Bind<DisposableComponent>().AsSelfAnd<IDisposable>().FromInstance(object.AddComponent<DisposableComponent>());
    container.Resolve<DisposableComponent>();
    GameObject::Destroy(object);
    App.Tick(0.016f);
    EXPECT_THROW(container.Resolve<DisposableComponent>(), ResolveError);
    container.Dispose();
    // An empty log means the container's Dispose skipped the component that went with its object.
    EXPECT_TRUE(Log.empty());
}

} // namespace
