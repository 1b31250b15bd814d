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

// Released in keeping order, in reverse, and every other one first: each
// goes at once, the rest stay listed in keeping order through the squeezes,
// and one kept afterwards is found again by identity.
TEST_F(KeptAssetsTest, AnyReleaseOrderKeepsTheRestInKeepingOrder) {
    constexpr int kCount = 40;
    std::vector<int> forward, backward, alternate;
    for (int i = 0; i < kCount; ++i) {
        forward.push_back(i);
        backward.push_back(kCount - 1 - i);
    }
    for (int i = 0; i < kCount; i += 2) alternate.push_back(i);
    for (int i = 1; i < kCount; i += 2) alternate.push_back(i);
    for (const auto& order : {forward, backward, alternate}) {
        const size_t before = engine::Resources::LiveAssets().size();
        std::vector<Object*> kept;
        std::vector<std::weak_ptr<Object>> watch;
        for (int i = 0; i < kCount; ++i) {
            auto a = std::make_shared<engine::TextAsset>("t");
            a->set_name("a" + std::to_string(i));
            watch.push_back(a);
            kept.push_back(engine::KeepAsset(std::move(a)));
        }
        std::vector<bool> gone(kCount, false);
        for (size_t n = 0; n < order.size(); ++n) {
            const int i = order[n];
            Object::DestroyImmediate(kept[static_cast<size_t>(i)]);
            gone[static_cast<size_t>(i)] = true;
            ASSERT_TRUE(watch[static_cast<size_t>(i)].expired()) << i;
            if (n == order.size() / 2) {
                // Kept in the middle of the releases, then released.
                auto late = std::make_shared<engine::TextAsset>("t");
                std::weak_ptr<Object> lateWatch = late;
                Object* lateRaw = engine::KeepAsset(std::move(late));
                EXPECT_EQ(engine::KeepAsset(lateWatch.lock()), lateRaw) << "kept once";
                Object::DestroyImmediate(lateRaw);
                EXPECT_TRUE(lateWatch.expired());
            }
            std::vector<std::string> expected, names = LiveNames();
            for (int j = 0; j < kCount; ++j)
                if (!gone[static_cast<size_t>(j)]) expected.push_back("a" + std::to_string(j));
            names.erase(names.begin(), names.begin() + static_cast<long>(before));
            ASSERT_EQ(names, expected) << "after releasing " << i;
        }
    }
}

}  // namespace
