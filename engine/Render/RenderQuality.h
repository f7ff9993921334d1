#pragma once

namespace Engine {

/// What each graphics quality level (see `QualitySettings`) changes in the scene pass. The lowest
/// one is made to hold 60 frames a second on a software renderer: no shadow pass at all, fewer
/// particles, and the scene drawn at a reduced resolution and scaled up (the UI stays sharp).
struct RenderQuality {
    /// The level these come from, clamped to the known ones.
    int Level = 0;
    /// Side of the square shadow map in pixels; 0 turns shadows off.
    int ShadowMapSize = 0;
    /// Shadow samples per pixel side (1: hard edges, 2: a 2×2 filter, softer).
    int ShadowFilterTaps = 1;
    /// Multiplies every particle emission (rate and bursts).
    float ParticleScale = 1.0f;
    /// The scene's resolution as a fraction of the frame's.
    float ResolutionScale = 1.0f;

    /// Low:    no shadows, 35 % of the particles, the scene at 2/3 of the frame's size.
    /// Medium: 1024² shadow map with hard edges, 65 % of the particles, full resolution.
    /// High:   2048² shadow map with filtered edges, every particle, full resolution.
    static RenderQuality ForLevel(int level);
    /// The level `QualitySettings` holds now.
    static RenderQuality Current();
};

} // namespace Engine
