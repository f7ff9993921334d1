/*
 * Owns one process-wide list per component kind, handed out by reference so that joining
 * components and readers share it. Each is built on first use, free of static initialization
 * order.
 */
#include "engine/Render/RenderRegistry.h"

namespace Engine {

RenderRegistry::List<MeshRenderer>& RenderRegistry::MeshRenderers() {
    static List<MeshRenderer> list;
    return list;
}

RenderRegistry::List<Camera>& RenderRegistry::Cameras() {
    static List<Camera> list;
    return list;
}

RenderRegistry::List<DirectionalLight>& RenderRegistry::Lights() {
    static List<DirectionalLight> list;
    return list;
}

RenderRegistry::List<ParticleSystem>& RenderRegistry::ParticleSystems() {
    static List<ParticleSystem> list;
    return list;
}

RenderRegistry::List<Sky>& RenderRegistry::Skies() {
    static List<Sky> list;
    return list;
}

} // namespace Engine
