// Texture arrays as material properties: set, cleared by none, copied with
// the material and kept by a held material through a sweep.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Assets.h"
#include "engine/render/Texture2DArray.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class Texture2DArrayTest : public vaskor::test::EngineTest {};

TEST_F(Texture2DArrayTest, MaterialsHoldArraysByPropertyId) {
    auto* array = static_cast<Texture2DArray*>(KeepAsset(std::make_shared<Texture2DArray>()));
    auto mat = std::make_shared<Material>("s");
    KeepAsset(mat);
    const int id = Shader::PropertyToID("_AlbedoMapsArray");
    EXPECT_EQ(GetTextureArray(*mat, id), nullptr);
    SetTextureArray(*mat, id, array);
    EXPECT_EQ(GetTextureArray(*mat, id), array);
    EXPECT_EQ(GetTextureArray(*mat, Shader::PropertyToID("_NormalMapsArray")), nullptr);

    auto copy = std::static_pointer_cast<Material>(mat->Clone());
    EXPECT_EQ(GetTextureArray(*copy, id), array);

    // Only the material holds the array: the sweep keeps it.
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(array->IsDestroyed());
    EXPECT_EQ(GetTextureArray(*mat, id), array);

    SetTextureArray(*mat, id, nullptr);
    EXPECT_EQ(GetTextureArray(*mat, id), nullptr);
    EXPECT_EQ(GetTextureArray(*copy, id), array);  // the copy keeps its own
}

}  // namespace
