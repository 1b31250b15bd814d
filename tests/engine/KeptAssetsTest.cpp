// Assets kept by the engine: destroying any of them, in any order, releases
// it at once and leaves the others listed in keeping order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "support/EngineFixture.h"

namespace {

using engine::Object;

class KeptAssetsTest : public vaskor::test::EngineTest {};

std::vector<std::string> LiveNames() {
    std::vector<std::string> out;
    for (Object* o : engine::Resources::LiveAssets()) out.push_back(o->name());
    return out;
}

TEST_F(KeptAssetsTest, DestroyedAssetsGoAtOnceAndTheRestKeepTheirOrder) {
    const size_t before = engine::Resources::LiveAssets().size();
    std::vector<Object*> kept;
    std::vector<std::weak_ptr<Object>> watch;
    for (int i = 0; i < 9; ++i) {
        auto a = std::make_shared<engine::TextAsset>("t");
        a->set_name("a" + std::to_string(i));
        watch.push_back(a);
        kept.push_back(engine::KeepAsset(std::move(a)));
    }
    // From the middle, the end and the front: each one is released then and
    // there, the list squeezing itself along the way.
    for (int i : {4, 8, 0, 2, 6, 1}) {
        Object::DestroyImmediate(kept[static_cast<size_t>(i)]);
        EXPECT_TRUE(watch[static_cast<size_t>(i)].expired()) << i;
    }
    std::vector<std::string> names = LiveNames();
    names.erase(names.begin(), names.begin() + static_cast<long>(before));
    EXPECT_EQ(names, (std::vector<std::string>{"a3", "a5", "a7"}));
    // Kept again after the squeeze, destroyed again: still found by identity.
    auto late = std::make_shared<engine::TextAsset>("t");
    late->set_name("late");
    Object* lateRaw = engine::KeepAsset(std::move(late));
    Object::DestroyImmediate(kept[5]);
    Object::DestroyImmediate(lateRaw);
    names = LiveNames();
    names.erase(names.begin(), names.begin() + static_cast<long>(before));
    EXPECT_EQ(names, (std::vector<std::string>{"a3", "a7"}));
    EXPECT_EQ(engine::Resources::CollectGarbage(), before + 2);
}

}  // namespace
