// Light-probe layout shapes and the layout's data path.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"
#include "worldmap/terrain/LightProbeProcedualLayout.h"
#include "worldmap/terrain/LightProbeShapes.h"

namespace vaskor::test {
namespace {

using engine::Vector3;
using namespace vaskor::worldmap;

class LightProbeTest : public EngineTest {
protected:
    // The group goes on before the shape, since a shape works with the LightProbeGroup on its own
    // object.
    template <class Shape>
    Shape* Make() {
        auto* go = engine::GameObject::Create("shape");
        go->AddComponent<engine::LightProbeGroup>();
        return go->AddComponent<Shape>();
    }
    static int CountAt(const std::vector<Vector3>& pos, Vector3 p) {
        // Counts matches within a tolerance and does not stop at the first, because several shapes
        // list the same point more than once and the tests check how often.
        int n = 0;
        for (const Vector3& q : pos) n += engine::Approximately(q, p, 1e-4f) ? 1 : 0;
        return n;
    }
};

// The counts follow from how the points are laid out. The line of height 3 has points at 0, 1, 2
// and 3. A box of density 0 has its 8 corners; at density 1 with sides of 2, each of the 12 edges
// adds a midpoint and its far corner, so 8 + 12 * 2 = 32. The cylinder has 3 rings of 7.
TEST_F(LightProbeTest, EachShapeGivesItsProbes) {
    struct Case {
        const char* name;
        LightProbePrimitiveShapeBase* shape;
        size_t count;
    };
    auto* line = Make<LightProbeLine>();
    line->_height = 3;
    auto* box = Make<LightProbeBox>();
    auto* box2 = Make<LightProbeBox>();
    box2->_density = 1;
    box2->_wide = box2->_length = box2->_height = 2;
    const Case cases[] = {
        {"line of height 3", line, 4},
        {"box of density 0", box, 8},
        {"2 x 2 x 2 box of density 1", box2, 32},
        {"default cylinder", Make<LightProbeCylinder>(), 21},
        {"default prism", Make<LightProbeThreePrism>(), 9},
        {"default pyramid", Make<LightProbeThreePyramid>(), 6},
    };
    for (const Case& c : cases) {
        // OnValidate fills _pos from the current settings, so the fields have to be set before
        // this call.
        c.shape->OnValidate();
        EXPECT_EQ(c.shape->_pos.size(), c.count) << c.name;
        EXPECT_EQ(c.shape->_lightProbe.get(), c.shape->gameObject()->GetComponent<engine::LightProbeGroup>()) << c.name;
        EXPECT_TRUE(c.shape->RunsInEditMode());
    }
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(line->_pos[static_cast<size_t>(i)].y, i, 1e-6) << i;
    // Midpoints, and the far corner listed again on each edge.
    EXPECT_EQ(CountAt(box2->_pos, {1, 0, 0}), 1);
    // One entry comes from the corner itself and one from an edge ending there. The corner in the
    // next check has two edges ending in it, hence 3.
    EXPECT_EQ(CountAt(box2->_pos, {1, 0, -1}), 2);
    EXPECT_EQ(CountAt(box2->_pos, {-1, 2, 1}), 3);
}

TEST_F(LightProbeTest, BoxPointsLieEveryDensityInWorldSpaceAndComeBackLocal) {
    auto* box = Make<LightProbeBox>();
    box->transform()->SetLocalScale({2, 1, 1});  // the length axis doubles in the world
    // Spacing is measured in world units: one point per unit. With the x scale of 2, one world
    // unit is 0.5 local, so edge 2-3 starts at local x = 1 and puts its points at 0.5, 0, -0.5 and
    // -1.
    box->_density = 1;
    box->_length = 2;
    // An edge of half a unit is shorter than the spacing, so the width and height edges add
    // nothing beyond the corners.
    box->_wide = box->_height = 0.5f;
    box->OnValidate();
    // Edge 1-2 runs along the width (0.5 local = 0.5 world): no point; edge
    // 2-3 along the length (2 local = 4 world): four points a quarter apart.
    EXPECT_EQ(CountAt(box->_pos, {0.5f, 0, -0.25f}), 1);
    EXPECT_EQ(CountAt(box->_pos, {-0.5f, 0, -0.25f}), 1);
    EXPECT_EQ(CountAt(box->_pos, {-1, 0, -0.25f}), 2);  // corner 3 and the last point of edge 2-3
}

TEST_F(LightProbeTest, DefaultCylinderTurnsItsMiddleRingByHalfAStep) {
    auto* cyl = Make<LightProbeCylinder>();
    cyl->OnValidate();
    ASSERT_EQ(cyl->_pos.size(), 21u);
    // Seven points share a full turn, about 51.4 degrees each, converted to radians for cos and
    // sin.
    const float step = 360.0f / 7 * 3.14159265f / 180;
    for (int level = 0; level < 3; ++level)
        for (int k = 0; k < 7; ++k) {
            // Levels are stored one after another, seven points each, so level 1 occupies indices
            // 7 to 13. Only that ring is shifted by half a step, which puts its points between
            // those above and below. The negative sine means a growing angle turns from +x towards
            // -z.
            const float theta = (k + (level == 1 ? 0.5f : 0.0f)) * step;
            EXPECT_TRUE(engine::Approximately(cyl->_pos[static_cast<size_t>(level * 7 + k)],
                                              {std::cos(theta), static_cast<float>(level), -std::sin(theta)}, 1e-4f))
                << level << " " << k;
        }
}

TEST_F(LightProbeTest, PrismAndPyramidKeepTheTriangleAndTheCentreThrice) {
    auto* prism = Make<LightProbeThreePrism>();
    prism->OnValidate();
    // The triangle has side 2 and is centred on the y axis. One corner lies on +x at the
    // circumscribed radius 1.1547; the other two lie at minus the inscribed radius 0.5774, one
    // unit to either side in z.
    for (float y : {0.0f, 2.0f}) {
        EXPECT_EQ(CountAt(prism->_pos, {1.1547005f, y, 0}), 1);
        EXPECT_EQ(CountAt(prism->_pos, {-0.5773503f, y, -1}), 1);
        EXPECT_EQ(CountAt(prism->_pos, {-0.5773503f, y, 1}), 1);
    }
    // Two triangles give 6 points and the centre at half height is listed three times, which makes
    // the prism's 9.
    EXPECT_EQ(CountAt(prism->_pos, {0, 1, 0}), 3);
    auto* pyramid = Make<LightProbeThreePyramid>();
    pyramid->OnValidate();
    EXPECT_EQ(CountAt(pyramid->_pos, {1.1547005f, 0, 0}), 1);
    // For the pyramid the repeated point is the tip at height 2: 3 corners + 3 = 6.
    EXPECT_EQ(CountAt(pyramid->_pos, {0, 2, 0}), 3);
}

TEST(LightProbeGeneratorsTest, AttemptAddingCutsOffStrictlyAndRingsStayFiniteForAWideSide) {
    std::vector<Vector3> out;
    // A point must be strictly nearer to the centre than the radius: a distance of exactly 1 is
    // dropped, 0.99 is kept.
    LightProbePrimitiveShapeBase::AttemptAdding({1, 0, 0}, {0, 0, 0}, 1.0f, out);  // on the circle
    EXPECT_TRUE(out.empty());
    LightProbePrimitiveShapeBase::AttemptAdding({0.99f, 0, 0}, {0, 0, 0}, 1.0f, out);
    EXPECT_EQ(out.size(), 1u);

    // A side longer than the diameter: the arc is a half turn, two points a ring.
    out.clear();
    // No chord of length 5 fits in a circle of radius 1, whose diameter is 2. The finite checks
    // make sure this ratio does not turn into NaN coordinates.
    LightProbePrimitiveShapeBase::GenerateRing(TriangleProps(5), 1, 0.5f, 1, 1, out);
    ASSERT_EQ(out.size(), 2u);
    for (const Vector3& p : out) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    // A radius at the 0.1 floor grades nothing and still gives a ring.
    out.clear();
    LightProbePrimitiveShapeBase::GenerateRing(TriangleProps(0.05f), 0.1f, 0.05f, 1, 1, out);
    for (const Vector3& p : out) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    EXPECT_FALSE(out.empty());

    // For side 2 the height is the square root of 3; the inscribed radius is a third of it and the
    // circumscribed radius two thirds.
    const TriangleProps t(2);
    EXPECT_FLOAT_EQ(t.halfSide, 1);
    EXPECT_NEAR(t.height, 1.7320508f, 1e-6);
    EXPECT_NEAR(t.inscribedCircleRadius, 0.5773503f, 1e-6);
    EXPECT_NEAR(t.circumscribedCircleRadius, 1.1547005f, 1e-6);
}

TEST_F(LightProbeTest, DataPathCutsTheSceneAndProjectPathsAndMakesTheFolder) {
    struct Case {
        const char* name;
        const char* scenePath;
        std::string dataLeaf;  // the data path under the test folder
        const char* want;
        std::string folder;    // made under the test folder
    };
    // The scene path loses its .motor ending and gains _Editor. The data path is cut before
    // Assets, because the scene path brings its own: proj/Assets plus Assets/Scenes/World gives
    // proj/Assets/Scenes/World_Editor. In the last case there is nothing to cut, so the folder
    // lies below plain.
    const Case cases[] = {
        {"scene and project cut", "Assets/Scenes/World.motor", "proj/Assets", "Assets/Scenes/World_Editor/LightProbeVertexLocalData.asset",
         "proj/Assets/Scenes/World_Editor"},
        {"no .motor: the whole scene path", "Assets/Scenes/World", "proj/Assets", "Assets/Scenes/World_Editor/LightProbeVertexLocalData.asset",
         "proj/Assets/Scenes/World_Editor"},
        {"no Assets: the whole data path", "Assets/Maps/A.motor", "plain", "Assets/Maps/A_Editor/LightProbeVertexLocalData.asset",
         "plain/Assets/Maps/A_Editor"},
    };
    for (const Case& c : cases) {
        // The data path is an option given at boot, so each case shuts the running engine down and
        // boots another with its own path.
        engine::Engine::Shutdown();
        engine::EngineOptions o;
        o.persistentDataPath = persistent();
        o.streamingAssetsPath = streaming();
        o.temporaryCachePath = (dir_.path() / "temp").string();
        o.dataPath = (dir_.path() / c.dataLeaf).string();
        o.clock = clock_;
        std::filesystem::create_directories(o.dataPath);
        engine::Engine::Boot(std::move(o));
        // A new capture per case starts with an empty log, which the count of one line at the end
        // relies on.
        console_ = std::make_unique<ConsoleCapture>();
        engine::Engine::SetActiveScene(engine::Engine::CreateScene("World", c.scenePath));
        auto* go = engine::GameObject::Create("layout");
        auto* group = go->AddComponent<engine::LightProbeGroup>();
        auto* layout = go->AddComponent<LightProbeProcedualLayout>();
        EXPECT_EQ(layout->_lightProbeGroup.get(), group) << c.name;
        // The first call works out the path, makes the folder and writes the log line, so the
        // folder and log checks must follow it.
        EXPECT_EQ(layout->ProbeDataPath(), c.want) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / c.folder)) << c.name;
        EXPECT_TRUE(console_->Contains(std::string("LightProbe local data path:") + c.want)) << c.name;
        EXPECT_EQ(layout->ProbeDataPath(), c.want);
        EXPECT_EQ(console_->Count("LightProbe local data path:"), 1u) << "cached after the first call";
    }
}

}  // namespace
}  // namespace vaskor::test
