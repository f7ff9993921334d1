/*
 * Runs a sprite registry through repeated syncs against a renderer that records its calls, and
 * checks which textures get created, updated or destroyed. The first Sync fills in the sprites'
 * TextureId; later steps change a sprite or release the textures, then compare the call log and
 * the id-to-size table with the ids the sprites hold.
 */
#include "engine/Core/Log.h"
#include "engine/Render/NullRenderer.h"
#include "engine/Render/SpriteTextures.h"
#include "engine/UI/SpriteRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

class SpriteTexturesTest : public ::testing::Test {
protected:
    int Count(const char* call) const {
        return int(std::count(Renderer.Calls().begin(), Renderer.Calls().end(), call));
    }

    SpriteRegistry Registry;
    NullRenderer Renderer;
    SpriteTextures Textures;
};

TEST_F(SpriteTexturesTest, GivesEverySpriteATextureOnce) {
    Textures.Sync(Registry, Renderer);
    const std::size_t sprites = Registry.All().size();
    // An empty registry would let the loop below pass without checking anything.
    ASSERT_GT(sprites, 0u);
    EXPECT_EQ(Renderer.Textures().size(), sprites);
    for (const auto& [name, sprite] : Registry.All()) {
        ASSERT_NE(sprite.TextureId, nullptr) << name;
        EXPECT_EQ(Renderer.Textures().at(reinterpret_cast<TextureId>(sprite.TextureId)),
                  glm::ivec2(sprite.Width, sprite.Height));
    }
    // The counts run from the start of the test, so a second sync with nothing changed must leave
    // the creations at one per sprite.
    Textures.Sync(Registry, Renderer);
    EXPECT_EQ(Count("CreateTexture"), int(sprites));
    EXPECT_EQ(Count("UpdateTexture"), 0);
}

TEST_F(SpriteTexturesTest, ReuploadsAChangedSpriteIntoTheSameTexture) {
    Textures.Sync(Registry, Renderer);
    const ImTextureID before = Registry.Find("White")->TextureId;
    Registry.Add("White", 8, 2, std::vector<std::uint8_t>(8 * 2 * 4, 255));
    Textures.Sync(Registry, Renderer);
    EXPECT_EQ(Registry.Find("White")->TextureId, before);
    EXPECT_EQ(Count("UpdateTexture"), 1);
    EXPECT_EQ(Renderer.Textures().at(reinterpret_cast<TextureId>(before)), glm::ivec2(8, 2));
}

TEST_F(SpriteTexturesTest, LeavesOutsideTexturesAloneAndDropsOursWhenReplaced) {
    Textures.Sync(Registry, Renderer);
    Sprite& ring = *Registry.Find("Ring");
    // Read before the id is overwritten: `ring` is a reference, and the old id is needed below to
    // see that its texture is gone.
    const TextureId ours = reinterpret_cast<TextureId>(ring.TextureId);
    ring.TextureId = reinterpret_cast<ImTextureID>(TextureId(999999));
    // The raised version marks the sprite as changed, yet the outside id must still survive the
    // sync.
    ++ring.Version;
    Textures.Sync(Registry, Renderer);
    EXPECT_EQ(ring.TextureId, reinterpret_cast<ImTextureID>(TextureId(999999)));
    EXPECT_FALSE(Renderer.Textures().contains(ours));
    EXPECT_EQ(Count("DestroyTexture"), 1);
}

TEST_F(SpriteTexturesTest, ReleaseHandsTexturesBackAndClearsTheIds) {
    Textures.Sync(Registry, Renderer);
    Textures.Release(Registry, Renderer);
    EXPECT_TRUE(Renderer.Textures().empty());
    EXPECT_EQ(Textures.Count(), 0u);
    for (const auto& [name, sprite] : Registry.All()) EXPECT_EQ(sprite.TextureId, nullptr) << name;

    // A new renderer after the old one went starts from scratch.
    NullRenderer next;
    Textures.Sync(Registry, next);
    EXPECT_EQ(next.Textures().size(), Registry.All().size());
}

TEST_F(SpriteTexturesTest, SkipsASpriteWhosePixelsDoNotFitItsSize) {
    Sprite& broken = Registry.Add("Broken", 4, 4, {});
    // At four bytes a pixel a 4x4 sprite needs 64 bytes, so 3 cannot fill it.
    broken.Pixels.resize(3);
    ScopedLogCapture log;
    Textures.Sync(Registry, Renderer);
    EXPECT_EQ(broken.TextureId, nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Sprite \"Broken\" has 3 bytes"));
}

} // namespace
