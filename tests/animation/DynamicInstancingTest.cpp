// Dynamic instancing: adopting renderers into groups, the 600-member limit,
// removal, bounding spheres, the per-frame copy and draw with its one-frame
// lag, and the mended faults (ghost members, duplicates of full groups,
// culling after re-enabling, the flags left set after removal).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "InstancingFixture.h"
#include "animation/GPUDynamicTest.h"
#include "engine/Input.h"
#include "engine/SystemInfo.h"

namespace {

using namespace vaskor;
using animation::InstancedType;
using engine::Renderer;
// The member limit of one group, and also the length of each per-instance array. The draw test
// below compares with a literal 600, so a changed constant is noticed there.
constexpr size_t kCap = animation::kDynamicGroupCapacity;

class DynamicInstancingTest : public test::InstancingTest {};

TEST_F(DynamicInstancingTest, AUnitIsAdoptedAndDrawnFromTheFrameAfterItsCull) {
    auto u = Soldier();
    // The unit's shader values are set on this shared record, from which the group copies them
    // each frame.
    u.anim->_myInsatncedMatProp->_currFrameIndex = 7;
    u.anim->_myInsatncedMatProp->_grayInt = 0.5f;
    dyn->ADDInstancedItemToDic(u.root);

    // The unit's own renderer goes off on adoption, otherwise the unit would be drawn twice: once
    // by itself and once by its group.
    EXPECT_FALSE(u.renderer->enabled());
    EXPECT_TRUE(u.anim->startCutomInstanced);
    ASSERT_EQ(dyn->groupCount(), 1);
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].first->_type, InstancedType::GPUAnimation);
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].first->_layer, 9);

    Frame();  // the cull reports the sphere visible only after this pre-cull
    EXPECT_TRUE(DrawsOf(unitMat).empty());
    Frame();
    auto draws = DrawsOf(unitMat);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->count, 1);
    EXPECT_EQ(draws[0]->layer, 9);
    EXPECT_EQ(draws[0]->targetCamera(), camera);
    // Goes with the light probe arrays (_SHAr, _SHBg, _SHC, _ProbesOcclusion) that the group puts
    // in the block.
    EXPECT_EQ(draws[0]->lightProbeUsage, engine::LightProbeUsage::CustomProvided);
    // Moving the origin through the instance matrix gives the unit's world position.
    EXPECT_EQ(draws[0]->matrices[0].MultiplyPoint3x4({0, 0, 0}), engine::Vector3(0, 0, 10));
    const auto* frames = draws[0]->block.GetFloatArray(engine::Shader::PropertyToID("_FrameIndex"));
    const auto* grey = draws[0]->block.GetFloatArray(engine::Shader::PropertyToID("_GrayIntensity"));
    ASSERT_TRUE(frames && grey);
    EXPECT_FLOAT_EQ((*frames)[0], 7.0f);
    EXPECT_FLOAT_EQ((*grey)[0], 0.5f);
    EXPECT_TRUE(camera->layerCullSpherical());

    // Values reach the draw one frame after they change.
    u.anim->_myInsatncedMatProp->_currFrameIndex = 8;
    // Within a frame the draw uses the data copied earlier, so this frame still shows 7 and the
    // next one shows 8.
    Frame();
    EXPECT_FLOAT_EQ((*DrawsOf(unitMat)[0]->block.GetFloatArray(engine::Shader::PropertyToID("_FrameIndex")))[0], 7.0f);
    Frame();
    EXPECT_FLOAT_EQ((*DrawsOf(unitMat)[0]->block.GetFloatArray(engine::Shader::PropertyToID("_FrameIndex")))[0], 8.0f);

    // Leaving the view stops the draw.
    u.root->transform()->SetPosition({0, 0, -50});
    // The first frame's cull notices that the unit is behind the camera; the second frame's draw
    // acts on it.
    Frames(2);
    EXPECT_TRUE(DrawsOf(unitMat).empty());
}

TEST_F(DynamicInstancingTest, FullGroupsOpenNewOnesWithAWarningAndNoDrawExceeds600) {
    std::vector<engine::GameObject*> units;
    // 2 x 600 + 1 = 1201 units: indices 0 to 599 fill the first group, 600 to 1199 the second, and
    // 1200 opens the third.
    for (size_t i = 0; i < 2 * kCap + 1; ++i) units.push_back(Soldier({0, 0, 10}).root);
    dyn->ADDInstancedItemToDic(std::vector<engine::GameObject*>(units.begin(), units.begin() + kCap));
    EXPECT_EQ(dyn->groupCount(), 1);
    // A group that is exactly full gives no warning; the warning comes with the unit that no
    // longer fits.
    EXPECT_FALSE(console_->Contains("单次实例化数量超过600"));

    dyn->ADDInstancedItemToDic(units[kCap]);
    EXPECT_EQ(dyn->groupCount(), 2);
    // The number in the message counts the full groups with the same key: 1 here, and 2 when the
    // third group opens.
    EXPECT_TRUE(console_->Contains("当前相同且满员的该实例数：1。"));
    // Indices 601 to 1199, 599 units, which with unit 600 fill the second group exactly.
    dyn->ADDInstancedItemToDic(std::vector<engine::GameObject*>(units.begin() + kCap + 1, units.end() - 1));
    EXPECT_EQ(dyn->groupCount(), 2);
    dyn->ADDInstancedItemToDic(units.back());
    EXPECT_EQ(dyn->groupCount(), 3);
    EXPECT_TRUE(console_->Contains("当前相同且满员的该实例数：2。"));

    // Re-adding a member of a full group adds nothing anywhere.
    dyn->ADDInstancedItemToDic(units[0]);
    dyn->ADDInstancedItemToDic(units[kCap]);
    ASSERT_EQ(dyn->groupCount(), 3);
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].second->size(), kCap);
    EXPECT_EQ(dyn->_dyInstancdItemDic[1].second->size(), kCap);
    EXPECT_EQ(dyn->_dyInstancdItemDic[2].second->size(), 1u);

    Frames(2);
    auto draws = DrawsOf(unitMat);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0]->count, 600);
    EXPECT_EQ(draws[1]->count, 600);
    EXPECT_EQ(draws[2]->count, 1);
}

TEST_F(DynamicInstancingTest, APlaceFreedInAFullGroupIsTakenBeforeALaterGroupsRoom) {
    std::vector<engine::GameObject*> units;
    for (size_t i = 0; i < kCap + 1; ++i) units.push_back(Soldier({0, 0, 10}).root);
    dyn->ADDInstancedItemToDic(units);
    ASSERT_EQ(dyn->groupCount(), 2);
    // Leaves the first group at 599 members, while the second holds one.
    dyn->SubtractInstancedItemFromDic(units[7]);
    auto late = Soldier({0, 0, 10});
    dyn->ADDInstancedItemToDic(late.root);
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].second->size(), kCap);
    // New members go to the end of the list, not into the slot that was freed.
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].second->back()->_self.get(), late.root);
    EXPECT_EQ(dyn->_dyInstancdItemDic[1].second->size(), 1u);
    // The late unit filled the first group again, so the unit removed earlier comes back in the
    // second one.
    dyn->ADDInstancedItemToDic(units[7]);  // now only the second group has room
    EXPECT_EQ(dyn->_dyInstancdItemDic[1].second->size(), 2u);
    EXPECT_EQ(dyn->groupCount(), 2);
}

// Scripts may replace the group table: adding looks at the table as it is,
// not as it was.
TEST_F(DynamicInstancingTest, AddingAsksTheGroupTableAsItIsNow) {
    auto a = Soldier();
    dyn->ADDInstancedItemToDic(a.root);
    ASSERT_EQ(dyn->groupCount(), 1);
    // Copies the pairs but shares the member lists, so the old list outlives the clear(). That
    // also makes the pointer comparison below meaningful: a list still alive can't share its
    // address with a new one.
    const auto table = dyn->_dyInstancdItemDic;
    dyn->_dyInstancdItemDic.clear();
    dyn->ADDInstancedItemToDic(a.root);  // no group holds it now
    ASSERT_EQ(dyn->groupCount(), 1);
    EXPECT_NE(dyn->_dyInstancdItemDic[0].second, table[0].second);
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].second->size(), 1u);

    dyn->_dyInstancdItemDic = table;  // a table whose group holds it again
    dyn->ADDInstancedItemToDic(a.root);
    ASSERT_EQ(dyn->groupCount(), 1);
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].second->size(), 1u);
}

TEST_F(DynamicInstancingTest, ReAddingAndRemovingANeverAddedObjectChangeNothing) {
    auto a = Soldier();
    // Uses the same mesh and material as the adopted unit, so its key matches an existing group.
    // Removal has to look for the object itself and not stop at the key.
    auto never = Soldier();
    dyn->ADDInstancedItemToDic(a.root);
    dyn->ADDInstancedItemToDic(a.root);
    ASSERT_EQ(dyn->groupCount(), 1);
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].second->size(), 1u);

    dyn->SubtractInstancedItemFromDic(never.root);
    EXPECT_EQ(dyn->groupCount(), 1);
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].second->size(), 1u);
    EXPECT_TRUE(never.renderer->enabled());
    EXPECT_FALSE(a.renderer->enabled());
    Frames(2);
    EXPECT_EQ(DrawsOf(unitMat).at(0)->count, 1);
}

TEST_F(DynamicInstancingTest, EqualKeysFromDifferentAssetsShareAGroupDrawnWithTheFirstMembersAssets) {
    // The twin repeats the mesh name, vertex count, material name and shader, and shares a group
    // though its assets are other objects. A different vertex count or a different shader is
    // enough to split, so four units make three groups.
    engine::Mesh* twinMesh = NewMesh("Soldier", 3);
    engine::Material* twinMat = NewMaterial("SoldierMat", "vaskor/GPUSkin", true);
    engine::Mesh* otherCount = NewMesh("Soldier", 4);
    engine::Material* otherShader = NewMaterial("SoldierMat", "vaskor/Other", true);
    auto first = Soldier({0, 0, 10});
    auto twin = Soldier({1, 0, 10}, twinMesh, twinMat);
    auto moreVertices = Soldier({2, 0, 10}, otherCount);
    auto shader = Soldier({3, 0, 10}, nullptr, otherShader);
    dyn->ADDInstancedItemToDic({first.root, twin.root, moreVertices.root, shader.root});
    ASSERT_EQ(dyn->groupCount(), 3);
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].second->size(), 2u);

    Frames(2);
    auto draws = DrawsOf(unitMat);
    // The unit with more vertices also uses unitMat, so its group appears under the same material
    // as the shared one.
    ASSERT_EQ(draws.size(), 2u) << "the shared group and the one of the other vertex count";
    EXPECT_EQ(draws[0]->count, 2);
    // The twin is drawn with the mesh and material of the first member, which is why
    // DrawsOf(twinMat) is empty.
    EXPECT_EQ(draws[0]->mesh.get(), unitMesh);
    EXPECT_EQ(draws[1]->mesh.get(), otherCount);
    EXPECT_TRUE(DrawsOf(twinMat).empty());
    ASSERT_EQ(DrawsOf(otherShader).size(), 1u);
}

TEST_F(DynamicInstancingTest, RemovingTheLastMemberDropsTheGroupAndSwitchesTheRendererOn) {
    auto a = Soldier();
    auto b = Soldier({1, 0, 10});
    auto line = Line();
    dyn->ADDInstancedItemToDic({a.root, b.root, line.root});
    Frames(2);
    EXPECT_EQ(DrawsOf(unitMat).at(0)->count, 2);

    dyn->SubtractInstancedItemFromDic(a.root);
    EXPECT_TRUE(a.renderer->enabled());
    EXPECT_FALSE(a.anim->startCutomInstanced) << "the unit writes its own values again";
    Frame();
    // The count follows the removal in the very next frame, without waiting for a new cull.
    EXPECT_EQ(DrawsOf(unitMat).at(0)->count, 1);
    EXPECT_EQ(DrawsOf(unitMat).at(0)->matrices[0].MultiplyPoint3x4({0, 0, 0}), engine::Vector3(1, 0, 10))
        << "the index of the member after the removed one moved down";

    // One call may mix units and lines; each object is taken out of the group it belongs to.
    dyn->SubtractInstancedItemFromDic({b.root, line.root});
    EXPECT_EQ(dyn->groupCount(), 0);
    // These lists run alongside the group table. An entry left over after its group is gone would
    // put them out of step with the table and could still be drawn.
    EXPECT_TRUE(dyn->_executeDataList.empty());
    EXPECT_TRUE(dyn->_finalDataList.empty());
    EXPECT_TRUE(dyn->_goBaseValueList.empty());
    EXPECT_TRUE(b.renderer->enabled());
    EXPECT_TRUE(line.renderer->enabled());
    EXPECT_FALSE(line.control->startInstancedProxy);
    Frame();
    EXPECT_TRUE(engine::DrawRecorder::Draws().empty());
}

TEST_F(DynamicInstancingTest, AReplacedGroupTableIsDrawnAsGivenWithItsMembersTakenOverOrGivenBack) {
    auto a = Soldier();
    auto b = Soldier({1, 0, 10});
    auto c = Soldier({2, 0, 10});
    dyn->ADDInstancedItemToDic({a.root, b.root});
    Frames(2);
    ASSERT_EQ(DrawsOf(unitMat).at(0)->count, 2);

    // The same table back: the group keeps its list and goes on drawing.
    dyn->ReplaceGroupTable(dyn->_dyInstancdItemDic);
    Frame();
    EXPECT_EQ(DrawsOf(unitMat).at(0)->count, 2);

    // b and a newcomer c (taken from a group of its own, then dropped).
    auto key = dyn->_dyInstancdItemDic[0].first;
    // A copy of the list, so a and b can still be reached by index after the group itself changes.
    auto members = *dyn->_dyInstancdItemDic[0].second;
    dyn->ADDInstancedItemToDic(c.root);
    // c has the same key as a and b and is appended to their list, so back() is its record. The
    // shared pointer keeps that record alive through the removal on the next line.
    auto newcomer = dyn->_dyInstancdItemDic[0].second->back();
    dyn->SubtractInstancedItemFromDic(c.root);
    ASSERT_TRUE(c.renderer->enabled());
    // The new list holds b and c. a is missing and gets its renderer back, b stays adopted, and c
    // is taken over just as if it had been added.
    dyn->ReplaceGroupTable({{key, std::make_shared<animation::MemberList>(animation::MemberList{members[1], newcomer})}});
    EXPECT_TRUE(a.renderer->enabled());
    EXPECT_FALSE(c.renderer->enabled());
    EXPECT_TRUE(c.anim->startCutomInstanced);
    Frames(2);  // visibility is reported afresh for the changed list
    auto draws = DrawsOf(unitMat);
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0]->count, 2);
    std::vector<float> xs = {draws[0]->matrices[0].MultiplyPoint3x4({0, 0, 0}).x,
                             draws[0]->matrices[1].MultiplyPoint3x4({0, 0, 0}).x};
    // Sorted because the order of the instances within the draw isn't part of what is tested.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{1, 2}));

    // An empty table gives every member back and draws nothing.
    dyn->ReplaceGroupTable({});
    EXPECT_TRUE(b.renderer->enabled());
    EXPECT_TRUE(c.renderer->enabled());
    EXPECT_TRUE(dyn->_finalDataList.empty());
    Frame();
    EXPECT_TRUE(engine::DrawRecorder::Draws().empty());

    // Over the capacity: refused, nothing changes.
    dyn->ADDInstancedItemToDic(a.root);
    // 601 entries that all point to the same member: the size alone is what gets the table
    // refused.
    auto big = std::make_shared<animation::MemberList>(kCap + 1, dyn->_dyInstancdItemDic[0].second->front());
    EXPECT_THROW(dyn->ReplaceGroupTable({{dyn->_dyInstancdItemDic[0].first, big}}), std::invalid_argument);
    // The size has to be checked before anything is changed, so that after the exception the old
    // group is whole and its member still adopted.
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].second->size(), 1u);
    EXPECT_FALSE(a.renderer->enabled());
}

TEST_F(DynamicInstancingTest, SphereRadiusIsTheClipExtentsTimesTheLargestAbsoluteScale) {
    struct Case {
        engine::Vector3 scale;
        float radius;
    } cases[] = {{{1, 2, 1}, 6}, {{-4, 1, 1}, 12}, {{1, 1, 1}, 3}};
    for (const Case& c : cases) {
        auto u = Soldier({5, 0, 10});
        u.root->transform()->SetLocalScale(c.scale);
        dyn->ADDInstancedItemToDic(u.root);
        const auto* src = SourceOf(*dyn, 0);
        EXPECT_FLOAT_EQ(src->_boundsSphere[0].radius, c.radius);
        // The unit stands at (5, 0, 10) and its clip centre is one above it. With a y scale of 2 a
        // scaled offset would give y = 2, but 1 is expected in every case.
        EXPECT_EQ(src->_boundsSphere[0].position, engine::Vector3(5, 1, 10)) << "centre offset neither scaled nor turned";
        EXPECT_EQ(src->_boundLength, 1);
        // Empties the table, so that index 0 is the new unit's group in the next round.
        dyn->SubtractInstancedItemFromDic(u.root);
    }
}

TEST_F(DynamicInstancingTest, DrawStateOffDrawsNothingButKeepsDataCurrent) {
    auto u = Soldier();
    dyn->ADDInstancedItemToDic(u.root);
    Frames(2);
    ASSERT_EQ(DrawsOf(unitMat).size(), 1u);

    dyn->SetDrawState(false);
    u.anim->_myInsatncedMatProp->_currFrameIndex = 11;
    // Copying goes on while drawing is off; these two frames bring the value 11 into the group's
    // data.
    Frames(2);
    EXPECT_TRUE(DrawsOf(unitMat).empty());
    // Drawing off doesn't hand the units back: their own renderers stay disabled, so they are not
    // shown at all.
    EXPECT_FALSE(u.renderer->enabled());

    dyn->SetDrawState(true);
    // A single frame is enough to draw 11. Had the copy stopped too, this frame would still carry
    // the old value.
    Frame();
    auto draws = DrawsOf(unitMat);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ((*draws[0]->block.GetFloatArray(engine::Shader::PropertyToID("_FrameIndex")))[0], 11.0f);
}

TEST_F(DynamicInstancingTest, LinesCarryTheirRotationInAnArrayAndNoShadowsWhileUnitsHaveShadows) {
    auto u = Soldier();
    auto line = Line({2, 0, 10});
    line.root->transform()->SetEulerAngles({0, 90, 0});
    line.root->transform()->SetLocalScale({2, 1, 3});
    line.control->SetSoliderLineProperties(engine::Color(0, 1, 0, 1), 4, 50, 20, 1.5f);
    dyn->ADDInstancedItemToDic({u.root, line.root});
    // The line was added second, and its kind gives it a group of its own at index 1.
    EXPECT_EQ(dyn->_dyInstancdItemDic[1].first->_type, InstancedType::DrawLine);
    EXPECT_TRUE(line.control->startInstancedProxy);
    // The huge bounds are put on the line mesh itself, which all lines using that mesh share.
    EXPECT_GT(lineMesh->bounds().size.x, 1e38f) << "the line mesh is never culled";

    // A unit has to wait for its cull result, a line doesn't, so this first frame already has a
    // line draw.
    Frame();
    auto lineDraws = DrawsOf(lineMat);
    ASSERT_EQ(lineDraws.size(), 1u) << "a line is drawn from the first pre-cull on";
    Frame();
    lineDraws = DrawsOf(lineMat);
    auto unitDraws = DrawsOf(unitMat);
    ASSERT_EQ(lineDraws.size(), 1u);
    ASSERT_EQ(unitDraws.size(), 1u);
    EXPECT_EQ(lineDraws[0]->castShadows, Renderer::ShadowCastingMode::Off);
    EXPECT_FALSE(lineDraws[0]->receiveShadows);
    EXPECT_EQ(unitDraws[0]->castShadows, Renderer::ShadowCastingMode::On);
    EXPECT_TRUE(unitDraws[0]->receiveShadows);

    const engine::Matrix4x4& m = lineDraws[0]->matrices[0];
    // The instance matrix leaves the rotation out, although the line is turned by 90 degrees. The
    // full transform travels in _RotaMatrix for the shader to apply.
    EXPECT_EQ(m, engine::Matrix4x4::TRS({2, 0, 10}, engine::Quaternion::identity(), {2, 1, 3}));
    const auto& block = lineDraws[0]->block;
    const auto* rota = block.GetMatrixArray(engine::Shader::PropertyToID("_RotaMatrix"));
    ASSERT_TRUE(rota);
    EXPECT_EQ((*rota)[0], engine::Matrix4x4::TRS({2, 0, 10}, line.root->transform()->rotation(), {2, 1, 3}));
    EXPECT_FLOAT_EQ((*block.GetFloatArray(engine::Shader::PropertyToID("_Wide")))[0], 4);
    EXPECT_FLOAT_EQ((*block.GetFloatArray(engine::Shader::PropertyToID("_High")))[0], 50);
    EXPECT_FLOAT_EQ((*block.GetFloatArray(engine::Shader::PropertyToID("_Speed")))[0], 1.5f);
    EXPECT_EQ((*block.GetVectorArray(engine::Shader::PropertyToID("_Color")))[0], engine::Vector4(0, 1, 0, 1));
    // The values must be stored under the names checked above; neither of these two spellings may
    // appear in the block.
    EXPECT_FALSE(block.HasProperty("Color_M"));
    EXPECT_FALSE(block.HasProperty("_Speed_M"));
}

// One member is enough to ask for full-length arrays. A property block keeps the length an array
// was first set with, so a group that started with short arrays could not grow later; the last
// check looks for the message this would cause.
TEST_F(DynamicInstancingTest, EveryPerInstanceArrayHasExactly600Entries) {
    auto u = Soldier();
    auto line = Line();
    dyn->ADDInstancedItemToDic({u.root, line.root});
    Frames(2);
    const auto& unitBlock = DrawsOf(unitMat).at(0)->block;
    for (const char* n : {"_FrameIndex", "_FrameBlendIndex", "_CurrentAniBlendWeight", "_DissolutionFactor",
                          "_ParticleOnOff", "_GrayIntensity"})
        EXPECT_EQ(unitBlock.GetFloatArray(engine::Shader::PropertyToID(n))->size(), kCap) << n;
    for (const char* n : {"_ParticleColor", "_SHAr", "_SHBg", "_SHC", "_ProbesOcclusion"})
        EXPECT_EQ(unitBlock.GetVectorArray(engine::Shader::PropertyToID(n))->size(), kCap) << n;
    const auto& lineBlock = DrawsOf(lineMat).at(0)->block;
    for (const char* n : {"_Wide", "_High", "_Tiling", "_Speed"})
        EXPECT_EQ(lineBlock.GetFloatArray(engine::Shader::PropertyToID(n))->size(), kCap) << n;
    EXPECT_EQ(lineBlock.GetVectorArray(engine::Shader::PropertyToID("_Color"))->size(), kCap);
    EXPECT_EQ(lineBlock.GetMatrixArray(engine::Shader::PropertyToID("_RotaMatrix"))->size(), kCap);
    // The copied data behind the draws is held at full length too, whatever the number of members.
    for (const auto& fd : dyn->_finalDataList) EXPECT_EQ(fd->_pos.size(), kCap);
    EXPECT_FALSE(console_->Contains("exceeds previous array size"));
}

TEST_F(DynamicInstancingTest, WithoutDeviceInstancingNothingIsAdopted) {
    auto u = Soldier();
    // Changes one flag in a copy of the device data and puts the whole copy back, so the other
    // capabilities stay as they were.
    engine::DeviceInfo info = engine::SystemInfo::Get();
    info.supportsInstancing = false;
    engine::SystemInfo::Set(info);
    dyn->ADDInstancedItemToDic(u.root);
    dyn->SubtractInstancedItemFromDic(u.root);
    // Adding and removing each refuse with the same message, hence two.
    EXPECT_EQ(console_->Count("Instancing-当前平台不支持实例化绘制!!!"), 2u);
    EXPECT_EQ(dyn->groupCount(), 0);
    EXPECT_TRUE(u.renderer->enabled());
    EXPECT_FALSE(u.anim->startCutomInstanced);
}

TEST_F(DynamicInstancingTest, ObjectsWithoutQualifyingRenderersOrKnownKindAreLeftAlone) {
    // The last argument switches instancing off for the material, so the renderer that uses it
    // doesn't qualify.
    auto plainMat = NewMaterial("Plain", "vaskor/GPUSkin", false);
    auto noInstancing = Soldier({0, 0, 10}, nullptr, plainMat);
    auto* bare = engine::GameObject::Create("Bare");  // a mesh renderer nothing drives
    bare->AddComponent<engine::MeshFilter>()->set_sharedMesh(unitMesh);
    auto* bareRenderer = bare->AddComponent<engine::MeshRenderer>();
    // This renderer qualifies by its material, but no component on the object tells which kind of
    // instance it is, so it meets a different refusal than the unit above.
    bareRenderer->set_sharedMaterial(unitMat);

    dyn->ADDInstancedItemToDic(noInstancing.root);
    dyn->ADDInstancedItemToDic(bare);
    dyn->ADDInstancedItemToDic(nullptr);
    // Three refusals with three messages: no renderer that qualifies, a renderer of unknown kind,
    // and a null object.
    EXPECT_TRUE(console_->Contains("该:Unit没有符合实例化的渲染器"));
    EXPECT_TRUE(console_->Contains("未知类型渲染器，请定义对这种渲染器的类型解释！！！"));
    EXPECT_TRUE(console_->Contains("输入对象为空：，无法添加"));
    EXPECT_EQ(dyn->groupCount(), 0);
    EXPECT_TRUE(noInstancing.renderer->enabled());
    EXPECT_TRUE(bareRenderer->enabled());
}

TEST_F(DynamicInstancingTest, InactiveRenderersAreAdoptedToo) {
    auto u = Soldier();
    // Adoption has to look through inactive children as well, otherwise this renderer would be
    // missed.
    u.renderer->gameObject()->SetActive(false);
    u.anim->SetRenderers(std::vector<engine::Renderer*>{u.renderer});
    // The driving renderer must be active to be found: put it on the root.
    auto* driver = u.root->AddComponent<test::HandDrivenRenderer>();
    driver->SetRenderers(std::vector<engine::Renderer*>{u.renderer});
    dyn->ADDInstancedItemToDic(u.root);
    ASSERT_EQ(dyn->groupCount(), 1);
    EXPECT_FALSE(u.renderer->enabled());
    EXPECT_TRUE(driver->startCutomInstanced);
}

// A destroyed member keeps its index (a zero-radius sphere, empty entries):
// skipping it would give every later member the next one's values and leave
// the last drawn slot stale, a ghost. Only copied entries are counted.
TEST_F(DynamicInstancingTest, ADestroyedMemberDrawsNoGhostAndShiftsNobody) {
    auto a = Soldier({-2, 0, 10});
    auto b = Soldier({0, 0, 10});
    auto c = Soldier({2, 0, 10});
    dyn->ADDInstancedItemToDic({a.root, b.root, c.root});
    Frames(2);
    ASSERT_EQ(DrawsOf(unitMat).at(0)->count, 3);

    // The object is destroyed without being removed from its group first, so the member list still
    // has three entries.
    engine::Object::DestroyImmediate(b.root);
    Frames(2);
    EXPECT_TRUE(console_->Contains("引用对象已被置空，但此处仍在访问，应提前执行减员函数!!!"));
    auto draws = DrawsOf(unitMat);
    ASSERT_EQ(draws.size(), 1u);
    // Two instances out of three members: the count passed to the draw is the number of entries
    // copied, not the length of the member list.
    EXPECT_EQ(draws[0]->count, 2);
    std::vector<float> xs;
    for (int i = 0; i < draws[0]->count; ++i) xs.push_back(draws[0]->matrices[static_cast<size_t>(i)].MultiplyPoint3x4({}).x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-2, 2}));
    const auto* src = SourceOf(*dyn, 0);
    // Index 1 keeps its place with a radius of 0, so index 2 still means the unit at x = 2, both
    // for the culling result and for the copied data.
    EXPECT_EQ(src->_boundsSphere[1].radius, 0.0f);
    EXPECT_EQ(src->_boundsSphere[2].position, engine::Vector3(2, 1, 10)) << "the later member keeps its sphere";
}

// Culling groups released by disabling are made again on enabling.
TEST_F(DynamicInstancingTest, ReEnablingRebuildsTheCullingGroups) {
    auto u = Soldier();
    dyn->ADDInstancedItemToDic(u.root);
    Frames(2);
    ASSERT_EQ(DrawsOf(unitMat).size(), 1u);
    dyn->set_enabled(false);
    // The group and its member stay in the table while disabled; what goes is the culling group.
    EXPECT_EQ(SourceOf(*dyn, 0)->_cull, nullptr);
    Frame();
    EXPECT_TRUE(DrawsOf(unitMat).empty());
    dyn->set_enabled(true);
    ASSERT_NE(SourceOf(*dyn, 0)->_cull, nullptr);
    // Two frames, as after adoption: the new culling group has to report the unit visible before
    // it can be drawn.
    Frames(2);
    EXPECT_EQ(DrawsOf(unitMat).size(), 1u);
}

TEST_F(DynamicInstancingTest, TheHarnessBringsInstancingAndBuildsTheLineQuad) {
    auto* go = engine::GameObject::Create("Test Camera");
    go->AddComponent<engine::Camera>();
    auto* harness = go->AddComponent<animation::GPUDynamicTest>();
    // Adding the harness is enough to get an instancing component on the same object, without the
    // test adding one.
    ASSERT_NE(harness->instancing(), nullptr);
    EXPECT_EQ(go->GetComponent<animation::GPUInstancingDynamic>(), harness->instancing());
    EXPECT_EQ(harness->count, 10);

    engine::Mesh* quad = animation::GPUDynamicTest::QuadMesh();
    EXPECT_EQ(quad->name(), "SoliderLine");
    EXPECT_EQ(quad->vertices, (std::vector<engine::Vector3>{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}));
    // Two triangles, 0-1-3 and 3-1-2, split the quad along the diagonal from corner 1 to corner 3.
    EXPECT_EQ(quad->triangles, (std::vector<int>{0, 1, 3, 3, 1, 2}));
    EXPECT_EQ(quad->uv, (std::vector<engine::Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(quad->bounds().center, engine::Vector3(0, 0, 0));
    // The largest float as size, around a centre at the origin, so the quad counts as in view
    // wherever a line stands.
    EXPECT_EQ(quad->bounds().size.y, std::numeric_limits<float>::max());

    // Without templates the keys spawn nothing; the batch keys report the count.
    engine::Input::PressKey(engine::KeyCode::G);
    engine::Input::PressKey(engine::KeyCode::L);
    // Both keys are held during this one frame, so the harness handles them together before they
    // are released.
    Frame();
    engine::Input::ReleaseKey(engine::KeyCode::G);
    engine::Input::ReleaseKey(engine::KeyCode::L);
    EXPECT_TRUE(harness->spawned().empty());
    EXPECT_TRUE(console_->Contains("ADD list 0 objects"));
}

// Through the real player and GPU-skinned renderer: once adopted, the unit's
// frames and grey reach the group's arrays instead of the renderer's block.
TEST_F(DynamicInstancingTest, APlayedGpuSkinnedUnitFeedsTheGroupArrays) {
    Unit u = MakeUnit("Knight", "knight", {{"run", "Run"}});
    u.root->transform()->SetPosition({0, 0, 10});
    auto* r = u.model->AddComponent<animation::GPUSkinnedAnimationRenderer>();
    auto run = std::make_shared<animation::GPUSkinnedAnimationMetadata>();
    run->AnimationName = "Run";
    run->TotalFrame = 10;
    run->FrameStep = 0.25f;
    // Starts away from zero, so the shader index 120 + 5 = 125 can't be mistaken for the frame
    // number within the clip.
    run->StartIndex = 120;
    auto& md = r->AnimationMetadatas.emplace();
    md.BoneCount = 4;
    md.Metadatas = {run};
    u.model->AddComponent<engine::MeshFilter>()->set_sharedMesh(unitMesh);
    auto* body = u.model->AddComponent<engine::MeshRenderer>();
    body->set_sharedMaterial(unitMat);
    r->SetRenderers(std::vector<engine::Renderer*>{body});
    // The player is given its renderer before Wake, so the link is already there when the unit
    // starts up.
    u.player->AnimationRenderer = engine::Ref<animation::AnimationRendererBase>(r);
    Wake(u);

    // Adopted before the frame and the grey are set. From here on both values must go to the
    // record the group copies, which is what the arrays below show.
    dyn->ADDInstancedItemToDic(u.root);
    ASSERT_TRUE(r->startCutomInstanced);
    u.player->PlayFrame("run", 5);
    u.player->SetCurrentGrayIntensity(0.7f);
    Frames(2);
    auto draws = DrawsOf(unitMat);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ((*draws[0]->block.GetFloatArray(engine::Shader::PropertyToID("_FrameIndex")))[0], 125.0f);
    EXPECT_FLOAT_EQ((*draws[0]->block.GetFloatArray(engine::Shader::PropertyToID("_GrayIntensity")))[0], 0.7f);
    engine::MaterialPropertyBlock own;
    body->GetPropertyBlock(own);
    EXPECT_FALSE(own.HasProperty("_GrayIntensity")) << "the renderer's own block is left alone";

    dyn->SubtractInstancedItemFromDic(u.root);
    u.player->SetCurrentGrayIntensity(0.2f);
    // The block is read again right after the setter, with no frame between: an unadopted unit
    // writes to its renderer directly.
    body->GetPropertyBlock(own);
    EXPECT_FLOAT_EQ(own.GetFloat("_GrayIntensity"), 0.2f) << "after removal the unit writes its own block again";
}

}  // namespace
