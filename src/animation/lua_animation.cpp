// What scripts see of the animation area.
//
//   local player = AnimationPlayer.GetInChildren(loadedUnit)
//   player:Play("run")                                 -- loop, forward
//   player:Play("die", false, false, fn, self, 0.2)    -- fn(self) at the end;
//                                                      -- true from fn: done
//   player:PlayFrame("run", 5)                         -- shows frame 5, clock frozen
//   player.CurrentFrame, player.CurrentName, player:GetFrameCount("run")
//   local pos, rot = player:GetAttachPosition("hand", nil, nil)
//   Vaskor.Animation.Runtime.AnimationPlayer.GPUSkipFrameNumber = 2
//   player.AnimationAlias[0].AliasName, player.animBehaviour.Count
//   local maps = Vaskor.Animation.Runtime.AnimationPlayer.AnimationAliasMap  -- identity -> {alias = clip}
//
// The callback type AnimationPlayer.AnimationCallback(fn[, self]) builds a
// native-form callback; Play itself takes the function and table pair.
// Clip records (the timeline operations' values) cross as
// Vaskor.Animation.Runtime.AnimationMetadataBase, built on first use.
//
// The script event bridges and the blend controller, each built on its first
// `require`:
//   local d = obj:GetComponent("Vaskor.AnimatorEventDispatcher")
//   d:RegisterEventListener("hit", function(arr) local self = arr[1] end, self)
//   d:SetEventCallBackFunc(fn, self)                -- nil keeps that half
//   body:RegisterTriggerEnterEvent(function(self, other) end, self)
//   body:RegisterCollisionEnterEvent(function(self, collision) end, self)
//   trig:InitTriggersEvent(self, onEnter, onStay, onExit)
//   ctrl:SetAttackDirection(0, 0, 1); ctrl:SetMoveDirection(1, 0, 0); ctrl.Height = 2
// Contacts cross as Engine.Collider (isTrigger, enabled, gameObject) and
// Engine.Collision (collider, gameObject, relativeVelocity, contactCount).
//
// Particle batching (one particle system per kind of small object):
//   local batch = Vaskor.DynamicBatch.Instance
//   batch:InitParticleSystem(template, 7); batch:AddParticleObjs(7, {1, 2})
//   batch:SetPositionRotationScale(7, 1, pos, euler, 0.5); batch:SetColor(7, 1, c)
//
// Dynamic instancing and march lines:
//   local inst = cam:GetComponent("Vaskor.GPUInstancing.Dynamic.GPUInstancingDynamic")
//   inst:ADDInstancedItemToDic(unit)  inst:ADDInstancedItemToDic({a, b})
//   inst:SubtractInstancedItemFromDic(unit)  inst:SetDrawState(false)
//   local groups = inst._dyInstancdItemDic   -- {[key] = {member, ...}}; key._mesh, member._self
//   inst._dyInstancdItemDic = groups          -- replaces the group table
//   line:SetSoliderLineProperties(color, wide, high, tiling, speed)
//   line:SetSoliderLineColor(color); line._lineItem._speed
//
// Timelines and effect timing:
//   local tl = obj:GetComponent("Vaskor.XTimeline")
//   tl:SetBinding("Hero", hero); tl:Play(); tl:GetBinding("Hero"); tl.Director.time
//   local fx = obj:GetComponent("Vaskor.FxSetVelocity")
//   fx.mode = 1; fx:SetSpeed(0.5); fx:CurSpeed(); fx.AlwaysSetAnimatorList = {animator}
//   obj:GetComponent("FxEffect.GPUInstanceTag").DisableInstance

#include "animation/lua_animation.h"

#include <unordered_map>

#include "animation/AnimationPlayer.h"
#include "animation/AnimatorEventDispatcher.h"
#include "animation/BlendAndIKController.h"
#include "animation/DynamicBatch.h"
#include "animation/FxSetVelocity.h"
#include "animation/GPUInstanceTag.h"
#include "animation/GPUAnimationPlayableAsset.h"
#include "animation/GPUInstancingDynamic.h"
#include "animation/SoliderLineControl.h"
#include "animation/RigidbodyEventDispatcher.h"
#include "animation/TrigerEventHandlers.h"
#include "animation/XTimeline.h"
#include "animation/elements/lua_elements.h"
#include "engine/GameObject.h"
#include "engine/lua/Lua.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/timeline/lua_timeline.h"

namespace vaskor::animation {

using namespace engine::lua;
using engine::Bounds;
using engine::Color;
using engine::Vector4;

namespace {
// Turns a list of refs into the bare object pointers that the script layer can push. The result is
// a new vector, so a script that edits the table it read changes nothing on the component until it
// assigns the table back. Used by the FxSetVelocity list getters; RefsOf is the way back.
template <class T>
std::vector<engine::Object*> ObjectsOf(const std::vector<engine::Ref<T>>& list) {
    std::vector<engine::Object*> out;
    out.reserve(list.size());
    // An empty ref goes in as a null pointer instead of being skipped, so entry i of the result is
    // still entry i of the source list.
    for (const auto& r : list) out.push_back(r.get());
    return out;
}
// The reverse of ObjectsOf, for list setters. T cannot be deduced from the arguments, so callers
// name it, as in RefsOf<engine::Animator>(l).
template <class T>
std::vector<engine::Ref<T>> RefsOf(const std::vector<engine::Object*>& list) {
    std::vector<engine::Ref<T>> out;
    out.reserve(list.size());
    // dynamic_cast gives null for a null entry and for an object of another kind, and that null
    // becomes an empty ref in the same slot. A list of an animator followed by a particle system,
    // read as Animator refs, comes out with two entries, the second one empty. No error is raised,
    // so code that walks the stored list has to expect empty refs.
    for (engine::Object* o : list) out.emplace_back(dynamic_cast<T*>(o));
    return out;
}
// Same slot-for-slot rule as RefsOf, but the result holds bare pointers that keep nothing alive.
// It is meant to be passed straight into a call, as the two list overloads of GPUInstancingDynamic
// do, and not to be stored.
std::vector<engine::GameObject*> GameObjectsOf(const std::vector<engine::Object*>& list) {
    std::vector<engine::GameObject*> out;
    out.reserve(list.size());
    for (engine::Object* o : list) out.push_back(dynamic_cast<engine::GameObject*>(o));
    return out;
}
// The shared alias maps as scripts see them: identity -> {alias = clip}, a
// copy. Assigning such a table replaces the shared maps; players already
// awake keep the map they took.
void RegisterAliasMaps(ClassBuilder<AnimationPlayer>& b) {
    // The entry is written by hand into the class's statics, not through the builder's Static
    // call, because the value is a nested table that both accessors must walk on the Lua stack
    // themselves.
    auto& p = b.info()->statics["AnimationAliasMap"];
    p.get = [](lua_State* L) {
        // The counts given to lua_createtable only reserve room. Skipping an identity below
        // therefore leaves no hole or nil entry in the result.
        lua_createtable(L, 0, static_cast<int>(AnimationPlayer::AnimationAliasMap.size()));
        for (const auto& [identity, map] : AnimationPlayer::AnimationAliasMap) {
            // An identity without a map does not show up in the script's copy. If the script
            // assigns that copy back, the identity is gone from the shared maps as well, since
            // assignment replaces them whole.
            if (!map) continue;
            // Pushing with an explicit length keeps names intact even when they hold a zero byte;
            // the setter reads them back with their length for the same reason.
            lua_pushlstring(L, identity.data(), identity.size());
            lua_createtable(L, 0, static_cast<int>(map->size()));
            for (const auto& [alias, clip] : *map) {
                lua_pushlstring(L, alias.data(), alias.size());
                lua_pushlstring(L, clip.data(), clip.size());
                lua_rawset(L, -3);
            }
            // At this point the inner table is on top, the identity below it and the outer table
            // at -3. lua_rawset pops the upper two, so each round leaves only the outer table on
            // the stack.
            lua_rawset(L, -3);
        }
        return 1;
    };
    p.set = [](lua_State* L) {
        // The assigned value sits at index 3, after the table and the key of the assignment. The
        // check comes first because lua_next below needs a real table there.
        if (lua_type(L, 3) != LUA_TTABLE) throw ScriptError("AnimationAliasMap must be a table");
        // Everything is gathered in this local map first. When an entry is refused, the exception
        // destroys it and the shared maps stay as they were.
        std::unordered_map<std::string, std::shared_ptr<AnimationPlayer::AliasMapType>> maps;
        // Copies the string at a stack index, length included. Call it only on a slot already
        // checked to be LUA_TSTRING: lua_tolstring turns a number into a string in place, and
        // doing that to a key would confuse the lua_next walk, while for other types it gives
        // null.
        auto text = [L](int i) {
            size_t n = 0;
            const char* c = lua_tolstring(L, i, &n);
            return std::string(c, n);
        };
        lua_pushnil(L);
        // Index 3 is absolute, so it still means the assigned table while keys and values pile up
        // above it. An empty table skips the loop and so clears the shared maps.
        while (lua_next(L, 3) != 0) {
            if (lua_type(L, -2) != LUA_TSTRING || lua_type(L, -1) != LUA_TTABLE) {
                // Drops the key and the value of this round, so the stack is back to the arguments
                // before the exception leaves.
                lua_pop(L, 2);
                throw ScriptError("AnimationAliasMap: each entry is an identity and a table of alias names to clip names");
            }
            auto map = std::make_shared<AnimationPlayer::AliasMapType>();
            // The alias table's index is taken as an absolute number because the inner walk pushes
            // above it. With three arguments on the stack, the identity is at 4 and the alias
            // table at 5; the inner walk then puts the alias at 6 and the clip at 7, where a
            // relative -1 would no longer mean the table.
            const int inner = lua_gettop(L);
            lua_pushnil(L);
            while (lua_next(L, inner) != 0) {
                if (lua_type(L, -2) != LUA_TSTRING || lua_type(L, -1) != LUA_TSTRING) {
                    // Four values are above the arguments here: clip, alias, alias table and
                    // identity. All of them go, unlike the two dropped by the outer check.
                    lua_pop(L, 4);
                    throw ScriptError("AnimationAliasMap: alias and clip names are texts");
                }
                (*map)[text(-2)] = text(-1);
                // Only the clip is popped. The alias must stay on top, because lua_next takes it
                // as the key to continue from.
                lua_pop(L, 1);
            }
            // The inner lua_next popped its last key when it ended, so the alias table is on top
            // again and -2 is the identity. Reading text(-2) any earlier, inside the inner loop,
            // would give an alias.
            maps[text(-2)] = std::move(map);
            lua_pop(L, 1);
        }
        // The one step that touches shared state, reached once every entry has passed. The old
        // alias maps are held by shared pointers, so one that is still held elsewhere outlives
        // this assignment.
        AnimationPlayer::AnimationAliasMap = std::move(maps);
    };
}

// The group table as scripts see it: a table from each group's key to a
// 1-based table of its members; assigning such a table replaces the group
// table (GPUInstancingDynamic::ReplaceGroupTable).
void RegisterGroupTable(Registry& r, ClassBuilder<GPUInstancingDynamic>& b) {
    // The group key as a script object. Its properties have getters only, so a script can look at
    // a key and use it to index the group table, but gets no setter here for the values inside it.
    r.Class<InstancedItem>("Vaskor.GPUInstancing.Dynamic.InstancedItem", RowKind::Lazy)
        .Property("_mesh", [](const InstancedItem& k) -> engine::Object* { return k._mesh.get(); })
        .Property("_mat", [](const InstancedItem& k) -> engine::Object* { return k._mat.get(); })
        .Property("_type", [](const InstancedItem& k) { return static_cast<int32_t>(k._type); })
        .Property("_layer", [](const InstancedItem& k) { return k._layer; });
    // The members, read in the same getter-only way. A script can move them between the lists of a
    // group table, but this row gives it no constructor to make one.
    r.Class<BaseValue>("Vaskor.GPUInstancing.Dynamic.BaseValue", RowKind::Lazy)
        .Property("_self", [](const BaseValue& m) -> engine::Object* { return m._self.get(); })
        .Property("_meshRenderer", [](const BaseValue& m) -> engine::Object* { return m._meshRenderer.get(); })
        .Property("_type", [](const BaseValue& m) { return static_cast<int32_t>(m._type); });

    using Key = GPUInstancingDynamic::Key;
    using Member = std::shared_ptr<BaseValue>;
    // Goes into the instance properties, not the statics as the alias maps do: each component has
    // its own group table, and both accessors first fetch the component from the Lua stack.
    auto& p = b.info()->properties["_dyInstancdItemDic"];
    p.get = [](lua_State* L) {
        // Taken by const reference: the getter only builds a fresh Lua table. Adding to or
        // removing from that table has no effect on the component until the script assigns it to
        // the property.
        const GPUInstancingDynamic& d = detail::Self<GPUInstancingDynamic>(L);
        lua_createtable(L, 0, static_cast<int>(d._dyInstancdItemDic.size()));
        for (const auto& [key, members] : d._dyInstancdItemDic) {
            Stack<Key>::Push(L, key);
            // The list is read without a null test, so each group in the table must own one. The
            // setter below keeps to this by making a list for every key, even when the member
            // table is empty.
            lua_createtable(L, static_cast<int>(members->size()), 0);
            for (size_t i = 0; i < members->size(); ++i) {
                Stack<Member>::Push(L, (*members)[i]);
                // Lua lists start at 1, so members 0, 1 and 2 land in slots 1, 2 and 3.
                // lua_rawseti pops the member, which brings the list back to the top for the next
                // round.
                lua_rawseti(L, -2, static_cast<int>(i + 1));
            }
            // With the list on top and the key below it, the result table is at -3. Both are
            // popped, leaving the result table alone for the next group or for the return.
            lua_rawset(L, -3);
        }
        return 1;
    };
    p.set = [](lua_State* L) {
        GPUInstancingDynamic& d = detail::Self<GPUInstancingDynamic>(L);
        if (lua_type(L, 3) != LUA_TTABLE) throw ScriptError("_dyInstancdItemDic must be a table of member tables");
        // Filled completely before the component is touched, so a table refused halfway leaves the
        // present groups in force.
        GPUInstancingDynamic::GroupTable table;
        lua_pushnil(L);
        while (lua_next(L, 3) != 0) {
            // key at -2, member table at -1
            if (!Stack<Key>::Is(L, -2) || lua_isnil(L, -2) || lua_type(L, -1) != LUA_TTABLE) {
                lua_pop(L, 2);
                throw ScriptError("_dyInstancdItemDic: each entry is a group key and a table of its members");
            }
            auto list = std::make_shared<MemberList>();
            // The member table must be a list without holes. For a table with holes Lua may report
            // a length that stops at any gap, so later members could be passed over; a nil inside
            // the counted range is refused below. Entries under other keys are not looked at.
            const int n = static_cast<int>(lua_objlen(L, -1));
            for (int i = 1; i <= n; ++i) {
                lua_rawgeti(L, -1, i);
                // The nil test stands beside the type test, so a nil slot is refused no matter how
                // the type test treats nil.
                const bool ok = Stack<Member>::Is(L, -1) && !lua_isnil(L, -1);
                if (ok) list->push_back(Stack<Member>::Get(L, -1));
                // The member is popped before the result of the check is acted on. On both paths
                // the stack then holds just the group key and its member table, so the next
                // lua_rawgeti finds the table at -1 and the error path has exactly two values to
                // drop.
                lua_pop(L, 1);
                if (!ok) {
                    lua_pop(L, 2);
                    throw ScriptError("_dyInstancdItemDic: a member table holds something else than members");
                }
            }
            // Groups are appended in the order lua_next visits them, which Lua leaves open. A
            // table that is read and assigned back unchanged may therefore come out with its
            // groups in another order; the order of members inside a group is kept.
            table.emplace_back(Stack<Key>::Get(L, -2), std::move(list));
            // Removes the member table and keeps the key, which lua_next needs for its next step.
            lua_pop(L, 1);
        }
        // The whole table is handed over in one call after every entry has passed, instead of
        // being written into the component's field here.
        d.ReplaceGroupTable(std::move(table));
    };
}

}  // namespace

// Registers the area class by class. The quoted names are what scripts use, so renaming one breaks
// scripts without any compile error. Classes given engine::Object as second argument are engine
// objects; those without it, such as Alias or Collision, are plain records. In this function the
// player, Collider and Collision rows are Eager and the others Lazy.
void RegisterAnimationArea(Registry& r) {
    r.Class<AnimationMetadataBase>("Vaskor.Animation.Runtime.AnimationMetadataBase", RowKind::Lazy)
        .Field("AnimationName", &AnimationMetadataBase::AnimationName)
        .Field("Loop", &AnimationMetadataBase::Loop)
        .Field("TotalFrame", &AnimationMetadataBase::TotalFrame)
        .Field("FrameRate", &AnimationMetadataBase::FrameRate)
        .Field("Length", &AnimationMetadataBase::Length)
        .Field("FrameStep", &AnimationMetadataBase::FrameStep);

    // Has a constructor so that scripts can make new records and assign a list of them to the
    // player's AnimationAlias. That getter returns a copy of the vector, so changing a record
    // inside the list it gave does not reach the player until the list is assigned back.
    r.Class<Alias>("Vaskor.Animation.Runtime.Alias", RowKind::Lazy)
        .Constructor<>()
        .Field("AliasName", &Alias::AliasName)
        .Field("Name", &Alias::Name);
    using B = ::GPUAnimationBehaviour;
    // The owning player and the running values (frame, targetFrame, timer, execute) are exposed
    // for reading only, while the settings are writable. The player's animBehaviour list holds
    // these by shared pointer, so writing a field of an entry changes the live record even though
    // the list itself is a copy.
    r.Class<B>("GPUAnimationBehaviour", RowKind::Lazy)
        .Property("AnimationPlayer", [](const B& b) -> engine::Object* { return b.AnimationPlayer.get(); })
        .Field("AnimationName", &B::AnimationName)
        .Field("IsLoop", &B::IsLoop)
        .Field("startFrame", &B::startFrame)
        .Field("freeFrame", &B::freeFrame)
        .Field("pass", &B::pass)
        .ReadOnlyField("frame", &B::frame)
        .ReadOnlyField("targetFrame", &B::targetFrame)
        .ReadOnlyField("timer", &B::timer)
        .ReadOnlyField("execute", &B::execute);

    using P = AnimationPlayer;
    // The builder is kept in a variable because RegisterAliasMaps needs it again after the chain,
    // to add the one static that the builder calls do not cover.
    auto play = r.Class<P, engine::Object>("Vaskor.Animation.Runtime.AnimationPlayer", RowKind::Eager);
    // C++ default arguments are not visible through a lambda, so each argument count has its own
    // overload, and what a script leaves out gets the default of AnimationPlayer::Play. Arguments
    // can only be left off from the end: a script that wants a blend time must also fill the
    // function and table places, as in Play("die", false, false, fn, self, 0.2).
    play.Method("Play", [](P& p, const std::string& a) { p.Play(a); })
        .Method("Play", [](P& p, const std::string& a, bool loop) { p.Play(a, loop); })
        .Method("Play", [](P& p, const std::string& a, bool loop, bool rev) { p.Play(a, loop, rev); })
        .Method("Play", [](P& p, const std::string& a, bool loop, bool rev, LuaFunction fn) {
            p.Play(a, loop, rev, std::move(fn));
        })
        .Method("Play", [](P& p, const std::string& a, bool loop, bool rev, LuaFunction fn, LuaTable t) {
            p.Play(a, loop, rev, std::move(fn), std::move(t));
        })
        .Method("Play", [](P& p, const std::string& a, bool loop, bool rev, LuaFunction fn, LuaTable t, float blend) {
            p.Play(a, loop, rev, std::move(fn), std::move(t), blend);
        })
        .Method("PlayFrame", [](P& p, const std::string& a, int32_t f) { p.PlayFrame(a, f); })
        .Method("Pause", [](P& p) { p.Pause(); })
        .Method("Continue", [](P& p) { p.Continue(); })
        .Method("SetPlaySpeed", [](P& p, float s) { p.SetPlaySpeed(s); })
        .Method("GetFrameCount", [](P& p, const std::string& a) { return p.GetFrameCount(a); })
        .Method("GetAllAnimationName", [](const P& p) { return p.GetAllAnimationName(); })
        .Method("GetBounds", [](P& p) { return p.GetBounds(); })
        .Method("GetBounds", [](P& p, const std::string& a) { return p.GetBounds(a); })
        .Method("Attach", [](P& p, const std::string& a, engine::Object* o) {
            // The script side passes plain engine objects. One that is not a GameObject reaches
            // Attach as null, without a script error from this layer; Detach below works the same
            // way.
            p.Attach(a, dynamic_cast<engine::GameObject*>(o));
        })
        .Method("Detach", [](P& p, const std::string& a, engine::Object* o) {
            p.Detach(a, dynamic_cast<engine::GameObject*>(o));
        })
        .Method("GetAttachPosition", [](P& p, const std::string& a, Out<engine::Vector3>& pos,
                                        Out<engine::Quaternion>& rot) { p.GetAttachPosition(a, pos.value, rot.value); })
        .Method("SetVisible", [](P& p, bool v) { p.SetVisible(v); })
        .Method("SetColor", [](P& p, int id, Color c, bool s) { p.SetColor(id, c, s); })
        .Method("SetColor", [](P& p, const std::string& n, Color c, bool s) { p.SetColor(std::string_view(n), c, s); })
        .Method("SetFloat", [](P& p, int id, float v, bool s) { p.SetFloat(id, v, s); })
        .Method("SetFloat", [](P& p, const std::string& n, float v, bool s) { p.SetFloat(std::string_view(n), v, s); })
        .Method("SetVector", [](P& p, int id, Vector4 v, bool s) { p.SetVector(id, v, s); })
        .Method("SetVector", [](P& p, const std::string& n, Vector4 v, bool s) { p.SetVector(std::string_view(n), v, s); })
        .Method("SetTexture", [](P& p, int id, engine::Object* t, bool s) {
            // The two SetTexture forms have the same number of arguments and differ only in the
            // first, a property id or a property name. SetColor, SetFloat and SetVector are paired
            // in the same way. A value that is not a Texture2D is passed on as null.
            p.SetTexture(id, dynamic_cast<engine::Texture2D*>(t), s);
        })
        .Method("SetTexture", [](P& p, const std::string& n, engine::Object* t, bool s) {
            // The string_view picks the overload that takes a name. It points into n, which
            // belongs to this call, so the view is good only until the call returns.
            p.SetTexture(std::string_view(n), dynamic_cast<engine::Texture2D*>(t), s);
        })
        .Method("UpdateMaterialProperties", [](P& p) { p.UpdateMaterialProperties(); })
        .Method("SetCurrentDissolution", [](P& p, float d) { p.SetCurrentDissolution(d); })
        .Method("SetParticleProperty", [](P& p, bool on, Color c) { p.SetParticleProperty(on, c); })
        .Method("SetCurrentGrayIntensity", [](P& p, float g) { p.SetCurrentGrayIntensity(g); })
        .Method("GetAnimationTypeInt", [](const P& p) { return p.GetAnimationTypeInt(); })
        .Method("SyncInspecterSerializedData", [](P& p) { p.SyncInspecterSerializedData(); })
        .Method("PlayCurrFrame_Timeline", [](P& p, int32_t f) { p.PlayCurrFrame_Timeline(f); })
        .Method("PlayPreFrame_Timeline", [](P& p, int32_t f) { p.PlayPreFrame_Timeline(f); })
        .Method("SetCurrentAnimWeight", [](P& p, float w) { p.SetCurrentAnimWeight(w); })
        .Method("GetAnimMetaDataByAliasName_Timeline",
                [](P& p, const std::string& a) { return p.GetAnimMetaDataByAliasName_Timeline(a); })
        .Method("InitAnimMetaDataByAliasName_Timeline",
                [](P& p, const std::string& a, bool loop) { return p.InitAnimMetaDataByAliasName_Timeline(a, loop); })
        .Method("SetPreMetaData", [](P& p, std::shared_ptr<AnimationMetadataBase> m) { p.SetPreMetaData(std::move(m)); })
        .Method("SetCurrMetaData", [](P& p, std::shared_ptr<AnimationMetadataBase> m) { p.SetCurrMetaData(std::move(m)); })
        .Property("CurrentFrame", [](const P& p) { return p.CurrentFrame; }, [](P& p, int32_t v) { p.CurrentFrame = v; })
        .Property("CurrentName", [](const P& p) { return p.CurrentName; }, [](P& p, std::string v) { p.CurrentName = std::move(v); })
        .Property("PreFrame", [](const P& p) { return p.PreFrame; }, [](P& p, float v) { p.PreFrame = v; })
        .Property("blendFrameCount", [](const P& p) { return p.blendFrameCount; },
                  [](P& p, int32_t v) { p.blendFrameCount = v; })
        .Property("blendWeightList", [](const P& p) { return p.blendWeightList; },
                  [](P& p, std::vector<float> v) { p.blendWeightList = std::move(v); })
        .Property("timelineMode", [](const P& p) { return p.timelineMode; }, [](P& p, bool v) { p.timelineMode = v; })
        .Property("AnimationAlias", [](const P& p) { return p.AnimationAlias; },
                  [](P& p, std::vector<Alias> v) { p.AnimationAlias = std::move(v); })
        .Property("animBehaviour", [](const P& p) { return p.animBehaviour; },
                  [](P& p, std::vector<std::shared_ptr<B>> v) {
                      // The timeline glue reads the entries without looking.
                      for (const auto& b : v)
                          if (!b) throw ScriptError("animBehaviour cannot hold nil");
                      // Reached only when all entries are set, so a refused list leaves the old
                      // one in place.
                      p.animBehaviour = std::move(v);
                  })
        .Property("AnimationType", [](const P& p) { return p.GetAnimationTypeInt(); },
                  [](P& p, int32_t v) {
                      // static_cast to the enum checks nothing, so the range is tested first: 2 is
                      // accepted, 3 and -1 raise an error and leave the type unchanged. The getter
                      // returns the same integer form, so a value read can be written back.
                      if (v < 0 || v > 2) throw ScriptError("AnimationType must be 0, 1 or 2");
                      p.AnimationType = static_cast<EAnimationType>(v);
                  })
        .Property("AnimationRenderer", [](const P& p) -> engine::Object* { return p.AnimationRenderer.get(); },
                  [](P& p, engine::Object* o) {
                      // Assigning nil or an object that is not an AnimationRendererBase clears the
                      // ref and raises no error.
                      p.AnimationRenderer = engine::Ref<AnimationRendererBase>(dynamic_cast<AnimationRendererBase*>(o));
                  })
        .Property("blendTime", [](const P& p) { return p.blendTime; }, [](P& p, float v) { p.blendTime = v; })
        .Property("activeBlend", [](const P& p) { return p.activeBlend; }, [](P& p, bool v) { p.activeBlend = v; })
        .Property("isNativeSkinned", [](const P& p) { return p.isNativeSkinned(); })
        // The engine's scene objects have no script rows in this client yet:
        // scripts find a unit's player from the object they loaded.
        .Method("GetInChildren", [](engine::Object* o) -> engine::Object* {
            // The function takes a plain object and not a player as its first parameter, which is
            // why scripts call it with a dot on the class and hand it the loaded unit. Null or
            // anything other than a GameObject gives a null result instead of an error.
            auto* go = dynamic_cast<engine::GameObject*>(o);
            return go ? go->GetComponentInChildren<AnimationPlayer>() : nullptr;
        })
        .Static("ZeroBounds", [] { return AnimationPlayer::ZeroBounds; })
        .Static("GPUSkipFrameNumber", [] { return AnimationPlayer::GPUSkipFrameNumber; },
                [](int32_t v) { AnimationPlayer::GPUSkipFrameNumber = v; });
    RegisterAliasMaps(play);

    r.CallbackType<bool(std::vector<int32_t>)>("Vaskor.Animation.Runtime.AnimationPlayer", "AnimationCallback", true);

    // The engine's contact records, as the bridges hand them to scripts.
    r.Class<engine::Collider, engine::Object>("Engine.Collider", RowKind::Eager)
        .Property("isTrigger", [](const engine::Collider& c) { return c.isTrigger(); },
                  [](engine::Collider& c, bool v) { c.set_isTrigger(v); })
        .Property("enabled", [](const engine::Collider& c) { return c.enabled(); },
                  [](engine::Collider& c, bool v) { c.set_enabled(v); })
        .Property("gameObject", [](const engine::Collider& c) -> engine::Object* { return c.gameObject(); });
    // Read-only for scripts: no property here has a setter, unlike isTrigger and enabled on the
    // collider.
    r.Class<engine::Collision>("Engine.Collision", RowKind::Eager)
        .Property("collider", [](const engine::Collision& c) { return engine::Ref<engine::Collider>(c.collider); })
        .Property("gameObject", [](const engine::Collision& c) { return engine::Ref<engine::Object>(c.gameObject); })
        .Property("relativeVelocity", [](const engine::Collision& c) { return c.relativeVelocity; })
        .Property("contactCount", [](const engine::Collision& c) { return c.contactCount; });

    using AED = AnimatorEventDispatcher;
    // Callbacks cross as a function followed by the table that goes with it, here and in the
    // RigidbodyEventDispatcher methods. OnEvent, OnCallBack and OnAnimOpenCallBack are open to
    // scripts too, so a script can call the same entry points itself.
    r.Class<AED, engine::Object>("Vaskor.AnimatorEventDispatcher", RowKind::Lazy)
        .Method("RegisterEventListener", [](AED& d, const std::string& n, LuaFunction f, LuaTable t) {
            d.RegisterEventListener(n, std::move(f), std::move(t));
        })
        .Method("UnRegisterEventListener", [](AED& d, const std::string& n) { d.UnRegisterEventListener(n); })
        .Method("OnEvent", [](AED& d, const std::string& n) { d.OnEvent(n); })
        .Method("SetEventCallBackFunc", [](AED& d, LuaFunction f, LuaTable t) {
            d.SetEventCallBackFunc(std::move(f), std::move(t));
        })
        .Method("OnCallBack", [](AED& d) { d.OnCallBack(); })
        .Method("SetAnimOpenCallBackFunc", [](AED& d, LuaFunction f, LuaTable t) {
            d.SetAnimOpenCallBackFunc(std::move(f), std::move(t));
        })
        .Method("OnAnimOpenCallBack", [](AED& d) { d.OnAnimOpenCallBack(); });

    using RED = RigidbodyEventDispatcher;
    auto red = r.Class<RED, engine::Object>("Vaskor.RigidbodyEventDispatcher", RowKind::Lazy);
    // The six registration methods, enter, stay and exit for collisions and for triggers, have
    // identical signatures. A name paired with the wrong member function would compile and show up
    // only as callbacks on the wrong event, so check both halves when changing a line.
    red.Method("RegisterCollisionEnterEvent", [](RED& d, LuaFunction f, LuaTable t) {
           d.RegisterCollisionEnterEvent(std::move(f), std::move(t));
       })
        .Method("RegisterCollisionStayEvent", [](RED& d, LuaFunction f, LuaTable t) {
            d.RegisterCollisionStayEvent(std::move(f), std::move(t));
        })
        .Method("RegisterCollisionExitEvent", [](RED& d, LuaFunction f, LuaTable t) {
            d.RegisterCollisionExitEvent(std::move(f), std::move(t));
        })
        .Method("RegisterTriggerEnterEvent", [](RED& d, LuaFunction f, LuaTable t) {
            d.RegisterTriggerEnterEvent(std::move(f), std::move(t));
        })
        .Method("RegisterTriggerStayEvent", [](RED& d, LuaFunction f, LuaTable t) {
            d.RegisterTriggerStayEvent(std::move(f), std::move(t));
        })
        .Method("RegisterTriggerExitEvent", [](RED& d, LuaFunction f, LuaTable t) {
            d.RegisterTriggerExitEvent(std::move(f), std::move(t));
        })
        .Method("UnRegisterAllEventListener", [](RED& d) { d.UnRegisterAllEventListener(); });

    using TEH = TrigerEventHandlers;
    // The argument order differs from the dispatchers above: the table comes first, then the
    // functions for enter, stay and exit. The three functions share one type, so only their
    // position tells them apart.
    r.Class<TEH, engine::Object>("Vaskor.TrigerEventHandlers", RowKind::Lazy)
        .Method("InitTriggersEvent", [](TEH& h, LuaTable t, LuaFunction enter, LuaFunction stay, LuaFunction exit) {
            h.InitTriggersEvent(std::move(t), std::move(enter), std::move(stay), std::move(exit));
        });

    using DB = DynamicBatch;
    // In the calls that name one object, the system id comes before the object id, so SetColor(7,
    // 1, c) colours object 1 of system 7. Both are plain ints, and swapping them would compile.
    // InitParticleSystem is the exception: it takes the template first and the id second.
    r.Class<DB, engine::Object>("Vaskor.DynamicBatch", RowKind::Lazy)
        .Static("Instance", [] { return DB::Instance(); })
        .Method("InitParticleSystem", [](DB& b, engine::Object* t, int id) { b.InitParticleSystem(t, id); })
        .Method("AddParticleObj", [](DB& b, int sys, int obj) { b.AddParticleObj(sys, obj); })
        .Method("AddParticleObj_TextureAnimation", [](DB& b, int sys, int obj) { b.AddParticleObj_TextureAnimation(sys, obj); })
        .Method("AddParticleObjs", [](DB& b, int sys, const std::vector<int>& ids) { b.AddParticleObjs(sys, ids); })
        .Method("RemoveParticleObj", [](DB& b, int sys, int obj) { b.RemoveParticleObj(sys, obj); })
        .Method("RemoveParticle", [](DB& b, int sys) { b.RemoveParticle(sys); })
        .Method("SetPositionRotationScale",
                [](DB& b, int sys, int obj, engine::Vector3 p, engine::Vector3 r, float size) {
                    // Here r is the rotation vector from the lambda's own parameters and not the
                    // registry of the enclosing function; the lambda captures nothing.
                    b.SetPositionRotationScale(sys, obj, p, r, size);
                })
        .Method("SetPosition", [](DB& b, int sys, int obj, engine::Vector3 p) { b.SetPosition(sys, obj, p); })
        .Method("SetColor", [](DB& b, int sys, int obj, Color c) { b.SetColor(sys, obj, c); });

    using BIK = BlendAndIKController;
    // Directions cross as three separate numbers, not as a vector object.
    r.Class<BIK, engine::Object>("Vaskor.BlendAndIKController", RowKind::Lazy)
        .Method("SetAttackDirection", [](BIK& c, float x, float y, float z) { c.SetAttackDirection(x, y, z); })
        .Method("SetMoveDirection", [](BIK& c, float x, float y, float z) { c.SetMoveDirection(x, y, z); })
        .Field("Height", &BIK::Height);

    using GID = GPUInstancingDynamic;
    // Kept in a variable for RegisterGroupTable, which adds the group table property to this same
    // class row once the methods are in.
    auto gid = r.Class<GID, engine::Object>("Vaskor.GPUInstancing.Dynamic.GPUInstancingDynamic", RowKind::Lazy);
    gid.Method("ADDInstancedItemToDic",
                [](GID& d, engine::Object* o) { d.ADDInstancedItemToDic(dynamic_cast<engine::GameObject*>(o)); })
        .Method("ADDInstancedItemToDic", [](GID& d, const std::vector<engine::Object*>& list) {
            // One object or a list of them can be given under the same method name. In a list, an
            // entry that is not a GameObject is passed on as a null in its place, so the count
            // stays that of the script's table.
            d.ADDInstancedItemToDic(GameObjectsOf(list));
        })
        .Method("SubtractInstancedItemFromDic",
                [](GID& d, engine::Object* o) { d.SubtractInstancedItemFromDic(dynamic_cast<engine::GameObject*>(o)); })
        .Method("SubtractInstancedItemFromDic", [](GID& d, const std::vector<engine::Object*>& list) {
            d.SubtractInstancedItemFromDic(GameObjectsOf(list));
        })
        .Method("SetDrawState", [](GID& d, bool state) { d.SetDrawState(state); });
    RegisterGroupTable(r, gid);

    using SLC = SoliderLineControl;
    r.Class<SLC, engine::Object>("Vaskor.GPUInstancing.Dynamic.SoliderLineControl", RowKind::Lazy)
        .Method("SetSoliderLineProperties", [](SLC& c, Color color, float wide, float high, float tiling, float speed) {
            c.SetSoliderLineProperties(color, wide, high, tiling, speed);
        })
        .Method("SetSoliderLineColor", [](SLC& c, Color color) { c.SetSoliderLineColor(color); })
        .Property("_lineItem", [](const SLC& c) { return c._lineItem; },
                  [](SLC& c, std::shared_ptr<SoliderLineMatProps> p) {
                      // A nil is turned away before the assignment, so a script cannot leave the
                      // component without a line record. The getter returns the shared pointer, so
                      // a write such as line._lineItem._speed = 2 changes the component's own
                      // record; the component's field _speed is a separate value.
                      if (!p) throw ScriptError("_lineItem cannot be nil");
                      c._lineItem = std::move(p);
                  })
        .Property("_renderer", [](const SLC& c) -> engine::Object* { return c._renderer.get(); },
                  [](SLC& c, engine::Object* o) {
                      // Nil or an object that is not a renderer empties the ref here, in contrast
                      // to _lineItem, which refuses nil.
                      c._renderer = engine::Ref<engine::Renderer>(dynamic_cast<engine::Renderer*>(o));
                  })
        .Field("_wide", &SLC::_wide)
        .Field("_height", &SLC::_height)
        .Field("_tiling", &SLC::_tiling)
        .Field("_color", &SLC::_color)
        .Field("_speed", &SLC::_speed)
        .Field("startInstancedProxy", &SLC::startInstancedProxy);

    using SLP = SoliderLineMatProps;
    // Scripts can construct one, fill it in and assign it to _lineItem. The component then shares
    // that record with the script, so later changes to it are seen by both.
    r.Class<SLP>("Vaskor.GPUInstancing.Dynamic.SoliderLineMatProps", RowKind::Lazy)
        .Constructor<>()
        .Field("_wide", &SLP::_wide)
        .Field("_height", &SLP::_height)
        .Field("_tiling", &SLP::_tiling)
        .Field("_color", &SLP::_color)
        .Field("_speed", &SLP::_speed);

    // XTimeline below hands out its Director and Asset as engine objects, and scripts go on to
    // read members of the result, as in tl.Director.time.
    engine::DescribeTimelineScriptClasses(r);

    using XT = XTimeline;
    r.Class<XT, engine::Object>("Vaskor.XTimeline", RowKind::Lazy)
        .Method("Play", [](XT& t) { t.Play(); })
        .Method("Stop", [](XT& t) { t.Stop(); })
        .Method("Pause", [](XT& t) { t.Pause(); })
        .Method("Resume", [](XT& t) { t.Resume(); })
        .Method("GetBinding", [](const XT& t, const std::string& n) -> engine::Object* { return t.GetBinding(n); })
        .Method("SetBinding", [](XT& t, const std::string& n, engine::Object* o) { t.SetBinding(n, o); })
        .Property("Director", [](const XT& t) -> engine::Object* { return t.Director(); })
        .Property("Asset", [](const XT& t) -> engine::Object* { return t.Asset().get(); });

    using FSV = FxSetVelocity;
    r.Class<FSV, engine::Object>("Vaskor.FxSetVelocity", RowKind::Lazy)
        .Method("SetSpeed", [](FSV& f, float s) { f.SetSpeed(s); })
        .Method("SetScale", [](FSV& f, float s) { f.SetScale(s); })
        .Method("CurSpeed", [](const FSV& f) { return f.CurSpeed(); })
        .Property("mode", [](const FSV& f) { return static_cast<int32_t>(f.mode); },
                  [](FSV& f, int32_t m) {
                      // Scripts deal in integers, so the range is checked before the unchecked
                      // cast to the enum. 0 to 2 pass; anything else raises an error and keeps the
                      // current mode.
                      if (m < 0 || m > 2) throw ScriptError("mode must be 0 (Auto), 1 (TimeLine) or 2 (ALLSet)");
                      f.mode = static_cast<FSV::SetMode>(m);
                  })
        .Property("AlwaysSetAnimatorList", [](const FSV& f) { return ObjectsOf(f.AlwaysSetAnimatorList); },
                  [](FSV& f, const std::vector<engine::Object*>& l) {
                      // Replaces the whole list. Objects that are not animators stay in it as
                      // empty refs, and to add one animator a script has to read the list, extend
                      // it and assign it again. The particle system list follows the same rule.
                      f.AlwaysSetAnimatorList = RefsOf<engine::Animator>(l);
                  })
        .Property("AlwaysSetParticleSystemList", [](const FSV& f) { return ObjectsOf(f.AlwaysSetParticleSystemList); },
                  [](FSV& f, const std::vector<engine::Object*>& l) {
                      f.AlwaysSetParticleSystemList = RefsOf<engine::ParticleSystem>(l);
                  });

    // Adds the rows for the scene-element components, the collider tag and the curve holder to the
    // same registry, so a caller of RegisterAnimationArea need not call it separately.
    RegisterSceneElements(r);

    r.Class<GPUInstanceTag, engine::Object>("FxEffect.GPUInstanceTag", RowKind::Lazy)
        .Field("DisableInstance", &GPUInstanceTag::DisableInstance);
}

}  // namespace vaskor::animation
