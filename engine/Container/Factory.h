#pragma once

namespace Engine {

// Makes objects of one kind on request (from a pool, a template...).
template <typename T>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual T* Create() = 0;
};

} // namespace Engine
