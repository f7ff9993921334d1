#pragma once
#include "Installers/IInstaller.h"
#include "Services/Factory/FactoryProvider.h"
#include "Services/Factory/PoolFactory.h"
#include "Services/ObjectPool/MonoObjectPool.h"

#include <memory>
#include <vector>

namespace Installers::Scenes {

// The battle's pools by kind: for each kind a provider of its pooled factories and its spawner.
// Rooms come after enemies and pickups, whose spawners a dangerous room takes when injected.
class FactoriesInstaller : public IInstaller {
public:
    using Pools = std::vector<Services::ObjectPool::MonoObjectPool*>;

    /// Rooms only: a battle without enemies.
    explicit FactoriesInstaller(Pools roomPools);
    FactoriesInstaller(Pools enemyPools, Pools roomPools);

    /// The pickup pools, by pickup key; a battle without them gets no pickup spawner.
    void SetResourcePools(Pools resourcePools) { _resourcePools = std::move(resourcePools); }
    /// The pooled spell fields, by field type name; none by default.
    void SetFieldPools(Pools fieldPools) { _fieldPools = std::move(fieldPools); }
    /// The guns' projectile pools; a battle without them gets no projectile spawner.
    void SetProjectilePools(Pools projectilePools) { _projectilePools = std::move(projectilePools); }

    void InstallBindings(Engine::Container& container) override;

    // One pooled factory per entry, in list order, each pool made and filled now. Two entries
    // with one key throw std::invalid_argument.
    template <typename T>
    static std::unique_ptr<Services::Factory::FactoryProvider<T>> CreateFactoryProvider(const Pools& pools,
                                                                                         Engine::Container& container) {
        std::vector<typename Services::Factory::FactoryProvider<T>::Pair> pairs;
        for (Services::ObjectPool::MonoObjectPool* pool : pools) {
            auto& objectPool = pool->GetObjectPool(container);
            pairs.emplace_back(pool->Key(), std::make_unique<Services::Factory::PoolFactory<T>>(objectPool));
        }
        return std::make_unique<Services::Factory::FactoryProvider<T>>(std::move(pairs));
    }

private:
    void BindEnemy(Engine::Container& container);
    void BindResource(Engine::Container& container);
    void BindRoom(Engine::Container& container);
    void BindField(Engine::Container& container);
    void BindProjectile(Engine::Container& container);

    Pools _enemyPools;
    Pools _resourcePools;
    Pools _roomPools;
    Pools _fieldPools;
    Pools _projectilePools;
};

} // namespace Installers::Scenes
