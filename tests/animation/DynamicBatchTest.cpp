// Particle batching: registering frozen systems, objects to particles in
// insertion order, the setters reaching the next frame's particles, the
// emission-time colour, removal and unregistering, and the mended faults
// (no ghost particle for a duplicate id, an emptied system destroyed).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AnimationFixture.h"
#include "animation/DynamicBatch.h"
#include "animation/lua_animation.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/lua/Lua.h"
#include "engine/render/Rendering.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"

namespace {

using namespace vaskor;
using animation::DynamicBatch;
using engine::Color32;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vector3;

// Works on the shared DynamicBatch and reads it from both sides: the stored objects through
// System(id), and the particles made from them through ParticlesOf.
class DynamicBatchTest : public test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        engine::RegisterRenderComponents();
        batch = DynamicBatch::Instance();
    }

    // A template of a looping, moving system with a short life, placed off the origin.
    engine::Prefab* Template(bool withSystem = true) {
        auto p = std::make_shared<engine::Prefab>();
        p->root.name = "Spark";
        // Position and scale differ from zero and one, so a clone that kept the template's
        // placement would be noticed.
        p->root.position = {5, 5, 5};
        p->root.scale = {2, 2, 2};
        // Without the component the template serves the error path of InitParticleSystem.
        if (withSystem) {
            engine::TemplateNode::ComponentData c;
            c.type = "Engine.ParticleSystem";
            // Each of these four values is the opposite of what a frozen system needs, so the
            // first test can see every one of them overridden.
            c.data = nlohmann::json{{"loop", true}, {"startLifetime", 1.0}, {"startSpeed", 4.0}, {"playOnAwake", true}};
            p->root.components.push_back(std::move(c));
        }
        // KeepAsset is handed the shared pointer, so the raw pointer returned here stays valid
        // after p goes out of scope.
        return static_cast<engine::Prefab*>(engine::KeepAsset(p));
    }
    // Null when the id isn't registered, and also when the record's system reference is empty.
    ParticleSystem* SystemOf(int id) {
        const auto* s = batch->System(id);
        return s ? s->m_ps.get() : nullptr;
    }
    // GetParticles fills the buffer it is given, so the vector is sized first. The result is a
    // copy: fetch it again after a frame to see new values. An unknown id gives an empty list.
    std::vector<Particle> ParticlesOf(int id) {
        ParticleSystem* ps = SystemOf(id);
        std::vector<Particle> out(ps ? ps->particleCount() : 0);
        if (ps) ps->GetParticles(out);
        return out;
    }

    // Borrowed from Instance() in SetUp and not owned by the fixture.
    DynamicBatch* batch = nullptr;
};

TEST_F(DynamicBatchTest, ASystemIsClonedFrozenAndADuplicateIdKeepsTheFirst) {
    EXPECT_EQ(batch->gameObject()->name(), "DynamicBatch");
    EXPECT_EQ(DynamicBatch::Instance(), batch);
    batch->InitParticleSystem(Template(), 7);
    ParticleSystem* ps = SystemOf(7);
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->main.loop);
    EXPECT_EQ(ps->main.startLifetime, ParticleSystem::kInfiniteLifetime);
    EXPECT_EQ(ps->main.startSpeed, 0.0f);
    EXPECT_FALSE(ps->main.playOnAwake);
    EXPECT_EQ(ps->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(ps->transform()->localScale(), Vector3(1, 1, 1));

    // The same id again: the call logs and leaves the first clone in place, which the unchanged
    // count and pointer show.
    batch->InitParticleSystem(Template(), 7);
    EXPECT_TRUE(console_->Contains("fatal error !!! InitParticleSystem id 7 already exist "));
    EXPECT_EQ(batch->systems().size(), 1u);
    EXPECT_EQ(SystemOf(7), ps);

    // A template without a particle system must not leave a half-made entry behind, so id 8 stays
    // unknown.
    batch->InitParticleSystem(Template(false), 8);
    EXPECT_TRUE(console_->Contains("AddParticleSystem fatal error !!   can't find particle system"));
    EXPECT_EQ(batch->System(8), nullptr);
}

TEST_F(DynamicBatchTest, ObjectsStartInvisibleAndWhiteAndTakeTheSettersOnTheNextFrame) {
    batch->InitParticleSystem(Template(), 1);
    batch->AddParticleObjs(1, {10, 11, 12});
    // The particles exist as soon as the objects are added, before any frame has run.
    ASSERT_EQ(SystemOf(1)->particleCount(), 3);
    const auto& objs = batch->System(1)->m_allObj;
    EXPECT_EQ(objs[0].size, 0.0f);
    EXPECT_EQ(objs[0].color, engine::Color::white());

    // Setters find an object by id, while particles are read by insertion index: ids 10, 11 and 12
    // become p[0], p[1] and p[2]. Object 10 gets no setter and so shows the starting values.
    batch->SetPositionRotationScale(1, 11, {1, 2, 3}, {0, 90, 45}, 1.5f);
    batch->SetColor(1, 12, {1, 0, 0, 0.5f});
    batch->SetPosition(1, 12, {-4, 0, 4});
    batch->SetPosition(1, 99, {9, 9, 9});  // unknown ids: nothing happens
    batch->SetColor(2, 11, {0, 0, 0, 0});
    // One frame carries the stored values to the particles; the further ones give an unfrozen
    // system time to age or drift.
    Frames(3);
    auto p = ParticlesOf(1);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].startSize, 0.0f);
    EXPECT_EQ(p[0].startColor, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(p[1].position, Vector3(1, 2, 3));
    EXPECT_EQ(p[1].rotation3D, Vector3(0, 90, 45));
    EXPECT_EQ(p[1].startSize, 1.5f);
    EXPECT_EQ(p[2].position, Vector3(-4, 0, 4));
    // Colour channels are rounded: 0.5 x 255 = 127.5 becomes 128.
    EXPECT_EQ(p[2].startColor, (Color32{255, 0, 0, 128}));
    // Frozen: no particle aged away or moved by itself.
    EXPECT_EQ(p[1].remainingLifetime, ParticleSystem::kInfiniteLifetime);
}

TEST_F(DynamicBatchTest, ADuplicateObjectIdLogsAndEmitsNothing) {
    batch->InitParticleSystem(Template(), 3);
    batch->AddParticleObj(3, 1);
    batch->AddParticleObj(3, 1);
    EXPECT_TRUE(console_->Contains("fatal error !! AddParticleObj---idParticleSystem=3--idParticleObj already exist=1"));
    EXPECT_EQ(SystemOf(3)->particleCount(), 1);
    // Id 1 is already held, the first 2 is added and the second 2 is refused, so the list adds one
    // object and logs "already exist=2" once.
    batch->AddParticleObjs(3, {1, 2, 2});
    EXPECT_EQ(console_->Count("already exist=2"), 1u);
    EXPECT_EQ(SystemOf(3)->particleCount(), 2);
    // Particles and stored objects are matched by index, so both counts must agree after a refused
    // id.
    EXPECT_EQ(batch->System(3)->m_allObj.size(), 2u);
}

TEST_F(DynamicBatchTest, UnknownSystemsLogOnAddingAndAreIgnoredOtherwise) {
    batch->AddParticleObj(42, 1);
    batch->AddParticleObjs(42, {1});
    batch->AddParticleObj_TextureAnimation(42, 1);
    // One line from each of the three adding calls.
    EXPECT_EQ(console_->Count("42----- not find  !!!"), 3u);
    batch->AddParticleObjs(43, {});  // an empty list does nothing, logs nothing
    batch->RemoveParticleObj(42, 1);
    batch->RemoveParticle(42);
    EXPECT_FALSE(console_->Contains("43"));
}

TEST_F(DynamicBatchTest, TheEmissionTimeTravelsInTheColour) {
    // The time is split into thousands of seconds, the remaining whole seconds and the fraction:
    // 1000.5 gives 1, 0 and 0.5, with the first two divided by 1000 to fit a channel.
    const engine::Color c = DynamicBatch::TimeColor(1000.5);
    EXPECT_FLOAT_EQ(c.r, 1.0f / 1000);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_EQ(ParticleSystem::ToColor32(c), (Color32{0, 0, 128, 255}));
    const engine::Color d = DynamicBatch::TimeColor(123456.25);
    EXPECT_FLOAT_EQ(d.r, 123.0f / 1000);
    EXPECT_FLOAT_EQ(d.g, 456.0f / 1000);
    // 123456.25 gives 0.123, 0.456 and 0.25; times 255 and rounded that is 31, 116 and 64.
    EXPECT_EQ(ParticleSystem::ToColor32(d), (Color32{31, 116, 64, 255}));

    batch->InitParticleSystem(Template(), 5);
    batch->AddParticleObj_TextureAnimation(5, 1);
    const auto p = ParticlesOf(5);
    ASSERT_EQ(p.size(), 1u);
    // The position isn't fixed for this kind of object; it is just required to lie within distance
    // 1 of the origin.
    EXPECT_LE(p[0].position.x * p[0].position.x + p[0].position.y * p[0].position.y +
                  p[0].position.z * p[0].position.z, 1.0f);
    EXPECT_EQ(p[0].velocity, Vector3(0, 0, 0));
    EXPECT_EQ(p[0].startLifetime, ParticleSystem::kInfiniteLifetime);
    // Holds while the clock reads nearly the same here as at emission: one step of the blue byte
    // is 1/255 of a second, about 4 ms.
    EXPECT_EQ(p[0].startColor, ParticleSystem::ToColor32(DynamicBatch::TimeColor(engine::Time::realtimeSinceStartup())));
    EXPECT_EQ(batch->System(5)->m_allObj[0].color.a, 1.0f);
}

TEST_F(DynamicBatchTest, RemovingShiftsLaterObjectsDownAndAnEmptiedSystemIsUnregisteredAndDestroyed) {
    batch->InitParticleSystem(Template(), 2);
    batch->AddParticleObjs(2, {1, 2, 3});
    // x is set to the id, so a position read back tells which object it belongs to.
    for (int id : {1, 2, 3}) batch->SetPosition(2, id, {static_cast<float>(id), 0, 0});
    batch->RemoveParticleObj(2, 1);
    batch->RemoveParticleObj(2, 77);  // not held: nothing
    // The particle count falls at once; the positions move down to the lower indices on the next
    // frame.
    EXPECT_EQ(SystemOf(2)->particleCount(), 2);
    Frame();
    auto p = ParticlesOf(2);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].position, Vector3(2, 0, 0));
    EXPECT_EQ(p[1].position, Vector3(3, 0, 0));

    batch->RemoveParticleObj(2, 2);
    batch->RemoveParticleObj(2, 3);
    ParticleSystem* ps = SystemOf(2);
    ASSERT_NE(ps, nullptr);  // empty, still registered
    EXPECT_EQ(ps->particleCount(), 0);
    // A Ref turns false once its object is destroyed, so it can be tested afterwards, which the
    // raw ps pointer could not.
    const engine::Ref<engine::GameObject> clone(ps->gameObject());
    // The id is no longer held, but the system is empty: it is this further removal call, not the
    // one that took the last object, that unregisters and destroys it. For a system that still
    // holds objects, an unknown id changes nothing, as with 77 above.
    batch->RemoveParticleObj(2, 3);
    EXPECT_EQ(batch->System(2), nullptr);
    EXPECT_FALSE(clone);  // destroyed (and freed)

    batch->InitParticleSystem(Template(), 4);
    batch->AddParticleObj(4, 1);
    const engine::Ref<engine::GameObject> other(SystemOf(4)->gameObject());
    // Drops the whole system in one call, though object 1 is still in it.
    batch->RemoveParticle(4);
    EXPECT_EQ(batch->System(4), nullptr);
    EXPECT_FALSE(other);
}

class DynamicBatchScriptTest : public test::ScriptTest {
protected:
    void SetUp() override {
        // Added ahead of the base SetUp, so the animation area is already listed when the script
        // environment is brought up.
        script::LuaBinder::AddRegistrar(&animation::RegisterAnimationArea);
        ScriptTest::SetUp();
        engine::RegisterRenderComponents();
    }
};

TEST_F(DynamicBatchScriptTest, ScriptsRegisterAddPlaceAndRemove) {
    auto p = std::make_shared<engine::Prefab>();
    engine::TemplateNode::ComponentData c;
    c.type = "Engine.ParticleSystem";
    p->root.components.push_back(c);
    engine::lua::Stack<engine::Object*>::Push(state_->L(), engine::KeepAsset(p));
    // lua_setglobal pops the pushed value, which leaves the Lua stack as it was.
    lua_setglobal(state_->L(), "template");
    // Vectors and colours cross over as plain tables with named fields. Objects 1, 2 and 3 are
    // added and 1 is removed, so 2 ends at index 0 and 3 at index 1.
    Do("local DB = require 'Vaskor.DynamicBatch'\n"
       "batch = DB.Instance\n"
       "batch:InitParticleSystem(template, 9)\n"
       "batch:AddParticleObjs(9, {1, 2})\n"
       "batch:AddParticleObj(9, 3)\n"
       "batch:SetPositionRotationScale(9, 2, {x = 1, y = 2, z = 3}, {x = 0, y = 0, z = 90}, 2)\n"
       "batch:SetColor(9, 3, {r = 0, g = 1, b = 0, a = 1})\n"
       "batch:RemoveParticleObj(9, 1)\n");
    // The script's DB.Instance and this call must give the same batch, or the ids registered by
    // the script would not be found here.
    DynamicBatch* batch = DynamicBatch::Instance();
    const auto* s = batch->System(9);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_allObj.size(), 2u);
    EXPECT_EQ(s->m_allObj[0].id, 2);
    EXPECT_EQ(s->m_allObj[0].pos, Vector3(1, 2, 3));
    EXPECT_EQ(s->m_allObj[0].size, 2.0f);
    EXPECT_EQ(s->m_allObj[1].color, engine::Color(0, 1, 0, 1));
    Do("batch:RemoveParticle(9)");
    EXPECT_EQ(batch->System(9), nullptr);
}

}  // namespace
