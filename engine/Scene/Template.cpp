#include "engine/Scene/Template.h"

#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Core/Guard.h"
#include "engine/Scene/GameObject.h"

namespace Engine {

GameObject& Instantiate(const Template& source, Transform* parent, Container* container) {
    SceneManager& scenes = Application::Current().Scenes();
    scenes.HoldLifecycle();
    GameObject& root = GameObject::Create(source.Name, parent);
    Contain("building " + source.Name, [&] {
        if (source.Build) source.Build(root);
        if (container) container->Inject(root);
    });
    scenes.ReleaseLifecycle();
    return root;
}

} // namespace Engine
