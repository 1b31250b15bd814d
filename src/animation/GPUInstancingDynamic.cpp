/*
 * Collects mesh renderers with equal keys into groups and draws each group with one instanced
 * call. Adding or removing objects edits the group table, the per-object table and the index, then
 * rebuilds and refreshes the sources. At each pre-cull of the target camera, the entries named by
 * a group's index list are copied from source to final arrays and drawn, and the sources are
 * refreshed for the next time. A member's place in its group list is also its index in the source
 * arrays, the spheres and the visible index list, so all of these must change together.
 */
#include "animation/GPUInstancingDynamic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>

#include "animation/AnimationRendererBase.h"
#include "animation/SoliderLineControl.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/MainThreadRef.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"

namespace vaskor::animation {

using core::Log;

namespace {

// The per-instance shader properties, resolved once.
struct ShaderPropertyName {
    int frameIndex = engine::Shader::PropertyToID("_FrameIndex");
    int frameBlendIndex = engine::Shader::PropertyToID("_FrameBlendIndex");
    int blendWeight = engine::Shader::PropertyToID("_CurrentAniBlendWeight");
    int dissolution = engine::Shader::PropertyToID("_DissolutionFactor");
    int particleColor = engine::Shader::PropertyToID("_ParticleColor");
    int particleOnOff = engine::Shader::PropertyToID("_ParticleOnOff");
    int grayIntensity = engine::Shader::PropertyToID("_GrayIntensity");
    int wide = engine::Shader::PropertyToID("_Wide");
    int high = engine::Shader::PropertyToID("_High");
    int tiling = engine::Shader::PropertyToID("_Tiling");
    int color = engine::Shader::PropertyToID("_Color");
    int speed = engine::Shader::PropertyToID("_Speed");
    int rotaMatrix = engine::Shader::PropertyToID("_RotaMatrix");
};
// The ids are looked up on the first call, not during static initialisation, and are kept from
// then on.
const ShaderPropertyName& Props() {
    static const ShaderPropertyName p;
    return p;
}

constexpr float kMaxFloat = std::numeric_limits<float>::max();

engine::Material* MaterialOf(const engine::Renderer* r) { return dynamic_cast<engine::Material*>(r->sharedMaterial()); }

engine::Mesh* MeshOf(const engine::Renderer* r) {
    auto* f = r->gameObject()->GetComponent<engine::MeshFilter>();
    return f ? f->sharedMesh() : nullptr;
}

// Overwrites in place and does not grow the target, so both arrays must already reach past their
// index.
template <class T>
void CopyEntry(const std::vector<T>& from, size_t k, std::vector<T>& to, size_t j) {
    to[j] = from[k];
}

// A member taken over by a group: its own renderer off, its unit or line
// writing into the instanced values; leaving undoes both.
void SetMemberAdopted(BaseValue& member, bool adopted) {
    // Each reference is tested because a member can outlast the renderer, unit or line it points
    // to.
    if (engine::Renderer* r = member._meshRenderer.get()) r->set_enabled(!adopted);
    if (auto* unit = dynamic_cast<GPUAnimationItemValue*>(&member))
        if (AnimationRendererBase* a = unit->_animRenderer.get()) a->startCutomInstanced = adopted;
    if (auto* line = dynamic_cast<DrawLineItemValue*>(&member))
        if (SoliderLineControl* c = line->_lineControl.get()) c->startInstancedProxy = adopted;
}

// Kind None accepts no member, so ReplaceGroupTable lets a group of that kind through only when
// its list is empty.
bool OfKind(const BaseValue& member, InstancedType kind) {
    switch (kind) {
        case InstancedType::GPUAnimation: return dynamic_cast<const GPUAnimationItemValue*>(&member) != nullptr;
        case InstancedType::DrawLine: return dynamic_cast<const DrawLineItemValue*>(&member) != nullptr;
        case InstancedType::None: break;
    }
    return false;
}

}  // namespace

void GPUInstancingDynamic::Awake() {
    auto* own = GetComponent<engine::Camera>();
    // A camera on this object wins over the main camera. OnPreCull answers to this one alone, and
    // the groups' culling is built for it.
    _targetCamera = engine::Ref<engine::Camera>(own ? own : engine::Camera::main());
}

void GPUInstancingDynamic::OnEnable() {
    if (!disposed_) return;
    // Enabled again after a disable: the groups get new culling groups.
    disposed_ = false;
    for (auto& [key, src] : _executeDataList) src->RebuildCulling(_targetCamera.get());
}

void GPUInstancingDynamic::OnDisable() {
    // Only the sources are disposed. Groups and members stay in the tables with their own
    // renderers off, so enabling again needs no new adding.
    for (auto& [key, src] : _executeDataList) src->Dispose();
    disposed_ = true;
}

bool GPUInstancingDynamic::InstancingSupported() const {
    if (engine::SystemInfo::Get().supportsInstancing) return true;
    Log::w("Instancing-当前平台不支持实例化绘制!!!");
    return false;
}

const MemberList* GPUInstancingDynamic::MembersOf(const InstancedItem& key) const {
    // Compares keys by content and returns the first match, although several groups can have equal
    // keys once one has filled up.
    for (const auto& [k, list] : _dyInstancdItemDic)
        if (*k == key) return list.get();
    return nullptr;
}

GPUInstancingDynamic::ObjectMembers* GPUInstancingDynamic::ObjectsOf(const Key& key) {
    // Compares key pointers, not contents: groups with equal keys each have their own object list,
    // and a comparison by content would mix them up.
    for (auto& [k, objects] : _goBaseValueList)
        if (k == key) return &objects;
    return nullptr;
}

// ---------------------------------------------------------------- joining

bool GPUInstancingDynamic::Qualify(engine::GameObject* object) {
    // The result stays in _renderer_t, which the callers read right after the call; the next call
    // overwrites it.
    _renderer_t.clear();
    for (engine::MeshRenderer* r : object->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::Material* m = MaterialOf(r);
        // A renderer needs a material with instancing switched on and a mesh from its filter. One
        // that lacks either is passed over while its siblings can still qualify.
        if (m && MeshOf(r) && m->enableInstancing) _renderer_t.push_back(r);
    }
    if (!_renderer_t.empty()) return true;
    Log::e("该:" + object->name() + "没有符合实例化的渲染器，不能进行实例化托管,不影响正常执行");
    return false;
}

InstancedType GPUInstancingDynamic::KindOf(engine::GameObject* object, engine::MeshRenderer* renderer) const {
    // Units are asked before lines, so a renderer claimed by both counts as a unit.
    for (AnimationRendererBase* a : object->GetComponentsInChildren<AnimationRendererBase>())
        if (const auto& list = a->Renderers(); list)
            for (const auto& r : *list)
                if (r.get() == renderer) return InstancedType::GPUAnimation;
    for (SoliderLineControl* c : object->GetComponentsInChildren<SoliderLineControl>())
        if (c->_renderer.get() == renderer) return InstancedType::DrawLine;
    return InstancedType::None;
}

std::shared_ptr<BaseValue> GPUInstancingDynamic::MakeMember(engine::GameObject* object, engine::MeshRenderer* renderer,
                                                            InstancedType kind) const {
    // The kind comes from the caller, so a renderer joining an existing group must match that
    // group's kind, or the result is null. On success the unit or line is already switched to
    // instanced writing; turning the renderer off is left to the caller.
    if (kind == InstancedType::GPUAnimation) {
        // The last animation renderer, in hierarchy order, that lists it.
        AnimationRendererBase* found = nullptr;
        for (AnimationRendererBase* a : object->GetComponentsInChildren<AnimationRendererBase>())
            if (const auto& list = a->Renderers(); list)
                for (const auto& r : *list)
                    if (r.get() == renderer) found = a;
        if (!found) return nullptr;
        found->startCutomInstanced = true;
        auto v = std::make_shared<GPUAnimationItemValue>();
        v->_animRenderer = engine::MainThreadRef<AnimationRendererBase>(found);
        v->_self = engine::MainThreadRef<engine::GameObject>(object);
        v->_meshRenderer = engine::MainThreadRef<engine::Renderer>(renderer);
        v->_type = kind;
        return v;
    }
    if (kind == InstancedType::DrawLine) {
        for (SoliderLineControl* c : object->GetComponentsInChildren<SoliderLineControl>()) {
            if (c->_renderer.get() != renderer) continue;
            c->startInstancedProxy = true;
            auto v = std::make_shared<DrawLineItemValue>();
            v->_lineControl = engine::MainThreadRef<SoliderLineControl>(c);
            v->_self = engine::MainThreadRef<engine::GameObject>(object);
            v->_meshRenderer = engine::MainThreadRef<engine::Renderer>(renderer);
            v->_type = kind;
            return v;
        }
        return nullptr;
    }
    // The null makes TakeIn pass over this renderer, which stays enabled and goes on drawing by
    // itself.
    Log::i("未知类型渲染器，请定义对这种渲染器的类型解释！！！");
    return nullptr;
}

void GPUInstancingDynamic::TakeIn(engine::GameObject* object) {
    if (!Qualify(object)) return;
    const std::vector<engine::MeshRenderer*> renderers = _renderer_t;  // a member's creation may qualify again
    for (engine::MeshRenderer* renderer : renderers) {
        engine::Mesh* mesh = MeshOf(renderer);
        if (!mesh) continue;
        // Serves first as the value to look up; it becomes a group's stored key only if a new
        // group has to be opened.
        auto candidate = std::make_shared<InstancedItem>(InstancedItem::From(mesh, MaterialOf(renderer)));

        // Every equal group counts: a renderer already in one of them (even
        // a full one) is not added again.
        const InstancedGroupIndex::Answer found = index_.Ask(*candidate, renderer->GetInstanceID());
        if (found.present) continue;

        // No equal group has room, either because none exists or because all are full; full counts
        // the latter. Both cases open a new group under a key of its own.
        if (!found.room) {
            if (found.full >= 1)
                Log::w("单次实例化数量超过600。当前相同且满员的该实例数：{0}。将重新创建实例化实例，该警告仅做提示！！",
                       found.full);
            // The member is made before any table changes, so a failure here leaves no empty group
            // behind and the renderer still on.
            std::shared_ptr<BaseValue> member = MakeMember(object, renderer, KindOf(object, renderer));
            if (!member) continue;
            renderer->set_enabled(false);
            // Kind and layer are set before the key is stored, because RebuildSources copies both
            // from the key into the new source. The layer is thus that of the group's first
            // member.
            candidate->_type = member->_type;
            candidate->_layer = renderer->gameObject()->layer();
            auto list = std::make_shared<MemberList>();
            list->push_back(member);
            _dyInstancdItemDic.emplace_back(candidate, list);
            ObjectMembers objects;
            objects.emplace_back(object->GetInstanceID(), MemberList{member});
            _goBaseValueList.emplace_back(candidate, std::move(objects));
            index_.GroupAdded(candidate, list.get());
            index_.MemberAdded(candidate, renderer->GetInstanceID());
            continue;
        }

        const Key key = *found.room;
        // Uses the group's kind instead of asking KindOf, since the source lists of a group hold
        // values of one kind.
        std::shared_ptr<BaseValue> member = MakeMember(object, renderer, key->_type);
        if (!member) continue;
        renderer->set_enabled(false);
        found.roomList->push_back(member);
        index_.MemberAdded(key, renderer->GetInstanceID());
        ObjectMembers* objects = ObjectsOf(key);
        if (!objects) objects = &_goBaseValueList.emplace_back(key, ObjectMembers{}).second;
        // An object can bring several renderers into one group. The first opens an entry under the
        // object's id and later ones are appended to it, so TakeOut finds them all at once.
        auto it = std::find_if(objects->begin(), objects->end(),
                               [id = object->GetInstanceID()](const auto& e) { return e.first == id; });
        if (it == objects->end()) objects->emplace_back(object->GetInstanceID(), MemberList{member});
        else it->second.push_back(member);
    }
}

// The one-object forms are the list forms over a list of one.
void GPUInstancingDynamic::ADDInstancedItemToDic(engine::GameObject* object) {
    ADDInstancedItemToDic(std::vector<engine::GameObject*>{object});
}

void GPUInstancingDynamic::ADDInstancedItemToDic(const std::vector<engine::GameObject*>& objects) {
    if (!InstancingSupported()) return;
    // The index has to match the group table before TakeIn asks it, and ReplaceGroupTable swaps
    // that table without touching the index.
    index_.Sync(_dyInstancdItemDic);
    for (engine::GameObject* o : objects) {
        if (!engine::IsAlive(o)) {
            Log::e("输入对象为空：" + std::string(o ? o->name() : "") + "，无法添加");
            continue;
        }
        TakeIn(o);
    }
    index_.Remember(_dyInstancdItemDic);
    // Runs once for the whole batch. New groups need their sources first, because the refresh goes
    // through existing sources only.
    RebuildSources();
    RefreshSources();
}

// ---------------------------------------------------------------- leaving

void GPUInstancingDynamic::TakeOut(engine::GameObject* object) {
    if (!Qualify(object)) return;
    _itemKeys.clear();
    for (engine::MeshRenderer* renderer : _renderer_t) {
        engine::Mesh* mesh = MeshOf(renderer);
        if (!mesh) continue;
        const InstancedItem candidate = InstancedItem::From(mesh, MaterialOf(renderer));
        // All equal groups are collected, each once: if one was full when the object joined, its
        // renderers can be spread over two groups with equal keys.
        for (const auto& [key, list] : _dyInstancdItemDic)
            if (*key == candidate && std::find(_itemKeys.begin(), _itemKeys.end(), key) == _itemKeys.end())
                _itemKeys.push_back(key);
    }
    const int id = object->GetInstanceID();
    for (const Key& key : _itemKeys) {
        ObjectMembers* objects = ObjectsOf(key);
        if (!objects) continue;
        auto own = std::find_if(objects->begin(), objects->end(), [id](const auto& e) { return e.first == id; });
        if (own == objects->end()) continue;
        auto group = std::find_if(_dyInstancdItemDic.begin(), _dyInstancdItemDic.end(),
                                  [&key = key](const auto& e) { return e.first == key; });
        if (group == _dyInstancdItemDic.end()) continue;
        MemberList& members = *group->second;
        std::shared_ptr<InstancedFinalData> finalData;
        for (auto& [k, src] : _executeDataList)
            if (k == key) finalData = src->_finalData;

        _baseValue = own->second;
        for (const auto& member : _baseValue) {
            auto at = std::find(members.begin(), members.end(), member);
            if (at == members.end()) continue;
            // Taken before the erase, while it still names the member's place in the visible index
            // list.
            const auto index = static_cast<int32_t>(at - members.begin());
            if (finalData) finalData->RemoveIndex(index);
            if (engine::Renderer* r = member->_meshRenderer.get()) index_.MemberRemoved(key, r->GetInstanceID());
            SetMemberAdopted(*member, false);  // the unit or line writes its own values again
            members.erase(at);
            // Members behind the erased one move down a place, so the visible indices above it
            // must follow. With member 1 gone, index 3 becomes 2 and index 0 stays; without this
            // the list would name the wrong neighbours.
            if (finalData)
                for (int32_t& i : finalData->_indexList)
                    if (i > index) --i;
        }

        // The last member's departure takes the group out of every table. The object list is
        // erased with it, so own is no longer valid on this path and is used only in the other
        // branch.
        if (members.empty()) {
            index_.GroupRemoved(key);
            _dyInstancdItemDic.erase(group);
            std::erase_if(_goBaseValueList, [&](const auto& e) { return e.first == key; });
            auto src = std::find_if(_executeDataList.begin(), _executeDataList.end(),
                                    [&key = key](const auto& e) { return e.first == key; });
            if (src != _executeDataList.end()) {
                src->second->Dispose();
                // DrawGroups walks this list, not the sources, so an entry left here would still
                // be drawn.
                std::erase(_finalDataList, src->second->_finalData);
                _executeDataList.erase(src);
            }
        } else {
            objects->erase(own);
        }
    }
}

void GPUInstancingDynamic::SubtractInstancedItemFromDic(engine::GameObject* object) {
    SubtractInstancedItemFromDic(std::vector<engine::GameObject*>{object});
}

void GPUInstancingDynamic::SubtractInstancedItemFromDic(const std::vector<engine::GameObject*>& objects) {
    if (!InstancingSupported()) return;
    index_.Sync(_dyInstancdItemDic);
    for (engine::GameObject* o : objects) {
        if (!engine::IsAlive(o)) {
            Log::e("输入对象为空，无法删除！！");
            continue;
        }
        TakeOut(o);
    }
    // Recorded after the last removal, so that the index knows the table as this batch leaves it.
    index_.Remember(_dyInstancdItemDic);
    RebuildSources();
    RefreshSources();
}

// ---------------------------------------------------------------- replacing

void GPUInstancingDynamic::ReplaceGroupTable(GroupTable table) {
    // Checked whole before anything changes.
    std::vector<const BaseValue*> seen;
    for (size_t g = 0; g < table.size(); ++g) {
        const auto& [key, list] = table[g];
        if (!key || !list) throw std::invalid_argument("_dyInstancdItemDic: a group without its key or member list");
        // Keys are compared by pointer. Two different keys with equal contents are allowed, as
        // TakeIn makes such pairs itself when a group is full.
        for (size_t h = 0; h < g; ++h)
            if (table[h].first == key) throw std::invalid_argument("_dyInstancdItemDic: a key twice");
        if (list->size() > static_cast<size_t>(kDynamicGroupCapacity))
            throw std::invalid_argument("_dyInstancdItemDic: a group of more than " +
                                        std::to_string(kDynamicGroupCapacity) + " members");
        for (const auto& m : *list) {
            if (!m) throw std::invalid_argument("_dyInstancdItemDic: a missing member");
            if (!OfKind(*m, key->_type)) throw std::invalid_argument("_dyInstancdItemDic: a member of another kind than its group");
            // The list spans all groups, so a member repeated in another group is caught as well
            // as one repeated in its own.
            if (std::find(seen.begin(), seen.end(), m.get()) != seen.end())
                throw std::invalid_argument("_dyInstancdItemDic: a member in two places");
            seen.push_back(m.get());
        }
    }
    // Only members that leave or arrive are switched. If the old table holds A and B and the new
    // one B and C, A draws by itself again, C is adopted and B is not touched.
    auto inNew = [&seen](const BaseValue* m) { return std::find(seen.begin(), seen.end(), m) != seen.end(); };
    std::vector<const BaseValue*> before;
    for (const auto& [key, list] : _dyInstancdItemDic)
        for (const auto& m : *list) {
            before.push_back(m.get());
            if (!inNew(m.get())) SetMemberAdopted(*m, false);
        }
    for (const auto& [key, list] : table)
        for (const auto& m : *list)
            if (std::find(before.begin(), before.end(), m.get()) == before.end()) SetMemberAdopted(*m, true);

    // Kept keys in their old order, then the new ones; a kept key whose
    // members are the same keeps its list (and its visibility).
    GroupTable next;
    next.reserve(table.size());
    std::vector<bool> placed(table.size(), false);
    for (const auto& [oldKey, oldList] : _dyInstancdItemDic)
        for (size_t g = 0; g < table.size(); ++g)
            if (table[g].first == oldKey) {
                // Putting the old list pointer back makes the pointer comparison further down see
                // this group as unchanged, although the caller passed a new list with the same
                // contents.
                if (*table[g].second == *oldList) table[g].second = oldList;
                next.push_back(std::move(table[g]));
                // The entry has been moved out and is empty now; the mark keeps the loop for new
                // keys from adding it again.
                placed[g] = true;
            }
    for (size_t g = 0; g < table.size(); ++g)
        if (!placed[g]) next.push_back(std::move(table[g]));

    // Sources of keys that left are no longer drawn; those whose list
    // changed report their visible spheres again.
    for (auto it = _executeDataList.begin(); it != _executeDataList.end();) {
        auto group = std::find_if(next.begin(), next.end(), [&](const auto& e) { return e.first == it->first; });
        InstancedSourcesData& src = *it->second;
        if (group == next.end()) {
            src.Dispose();
            std::erase(_finalDataList, src._finalData);
            it = _executeDataList.erase(it);
            continue;
        }
        // Visible indices refer to places in the old list, so a unit group with a changed list
        // gets new culling. Line groups need none, as each refresh writes their index list anew.
        // While disabled, this is left to OnEnable, which rebuilds culling for all groups.
        if (group->second != src._valueList && !disposed_ && src._type == InstancedType::GPUAnimation) {
            src.Dispose();
            src.RebuildCulling(_targetCamera.get());
        }
        ++it;
    }
    _dyInstancdItemDic = std::move(next);

    _goBaseValueList.clear();
    for (const auto& [key, list] : _dyInstancdItemDic) {
        ObjectMembers objects;
        for (const auto& m : *list) {
            engine::GameObject* self = m->_self.get();
            // Members whose object is gone are gathered under id 0, so they keep a place in the
            // table.
            const int id = self ? self->GetInstanceID() : 0;
            auto own = std::find_if(objects.begin(), objects.end(), [id](const auto& e) { return e.first == id; });
            if (own == objects.end()) objects.emplace_back(id, MemberList{m});
            else own->second.push_back(m);
        }
        _goBaseValueList.emplace_back(key, std::move(objects));
    }
    RebuildSources();
    RefreshSources();
}

// ---------------------------------------------------------------- per frame

void GPUInstancingDynamic::RebuildSources() {
    for (size_t at = 0; at < _dyInstancdItemDic.size(); ++at) {
        const auto& [key, list] = _dyInstancdItemDic[at];
        // The source table follows the group table's order, so the entry at
        // the same place is nearly always the one.
        auto it = at < _executeDataList.size() && _executeDataList[at].first == key
                      ? _executeDataList.begin() + static_cast<std::ptrdiff_t>(at)
                      : std::find_if(_executeDataList.begin(), _executeDataList.end(),
                                     [&key = key](const auto& e) { return e.first == key; });
        if (it != _executeDataList.end()) {
            // A known group only gets its list pointer renewed, which matters after
            // ReplaceGroupTable; its arrays and culling stay.
            it->second->_valueList = list;
            continue;
        }
        auto src = std::make_shared<InstancedSourcesData>();
        src->_valueList = list;
        src->_mesh = key->_mesh;
        src->_mat = key->_mat;
        src->_type = key->_type;
        src->_layer = key->_layer;
        // A group created while this component is disabled is set up without a camera and disposed
        // at once, so it stands like the others until OnEnable rebuilds them.
        src->Init(disposed_ ? nullptr : _targetCamera.get());
        if (disposed_) src->Dispose();
        // The final data is shared between the source and the draw list: CopyVisible writes it
        // through the one and DrawGroups reads it through the other.
        _finalDataList.push_back(src->_finalData);
        _executeDataList.emplace_back(key, std::move(src));
    }
}

void GPUInstancingDynamic::RefreshSources() {
    for (auto& [key, src] : _executeDataList) RefreshGroup(*src);
}

namespace {

// Starts loading an object's first bytes (at most four cache lines).
template <class T>
void PrefetchObject(const T* p, int forWrite = 0) {
    const char* c = reinterpret_cast<const char*>(p);
    // Steps in 64-byte lines: a 200-byte object asks for offsets 0, 64, 128 and 192, and a larger
    // one stops there too.
    for (size_t off = 0; off < sizeof(T) && off < 256; off += 64)
        if (forWrite) __builtin_prefetch(c + off, 1);
        else __builtin_prefetch(c + off);
}

}  // namespace

// Caches the raw pointers behind each member's references, so that a refresh need not resolve them
// every frame. They hold as long as the list has the same members in the same order and no engine
// object has been destroyed since.
void GPUInstancingDynamic::SyncViews(InstancedSourcesData& src) {
    const MemberList& members = *src._valueList;
    const uint64_t destroyed = engine::DestroyedObjectCount();
    bool same = src._viewsDestroyed == destroyed && src._views.size() == members.size();
    // A changed order counts as a change too, since view k has to stand for member k.
    for (size_t k = 0; same && k < members.size(); ++k) same = src._views[k].member == members[k].get();
    if (same) return;
    src._views.clear();
    for (const auto& member : members) {
        InstancedSourcesData::MemberView v;
        v.member = member.get();
        engine::GameObject* self = member->_self.get();
        engine::Renderer* renderer = member->_meshRenderer.get();
        bool live = self && renderer;
        if (live && src._type == InstancedType::GPUAnimation) {
            v.anim = static_cast<GPUAnimationItemValue&>(*member)._animRenderer.get();
            live = v.anim != nullptr;
        } else if (live && src._type == InstancedType::DrawLine) {
            v.line = static_cast<DrawLineItemValue&>(*member)._lineControl.get();
            live = v.line != nullptr;
        }
        // A member with any reference gone keeps null pointers here, and RefreshGroup recognises
        // it by the null self.
        if (live) {
            v.self = self;
            v.selfTransform = self->transform();
            v.transform = renderer->transform();
        }
        // Dead members are added as well, otherwise the views behind them would slip to other
        // indices.
        src._views.push_back(v);
    }
    // Stores the count read before the loop, so an object destroyed during it makes the next call
    // rebuild.
    src._viewsDestroyed = destroyed;
}

void GPUInstancingDynamic::RefreshGroup(InstancedSourcesData& src) {
    src.Clear();
    const bool units = src._type == InstancedType::GPUAnimation;
    // The loop below names every live line as visible, so the list starts empty. A unit group's
    // list is kept as it stands.
    if (src._type == InstancedType::DrawLine) src._finalData->_indexList.clear();
    auto* unitLists = units ? static_cast<GPUAnimationSourceDataList*>(src._sourceList.get()) : nullptr;
    auto* lineLists = src._type == InstancedType::DrawLine ? static_cast<DrawLineSourceDataList*>(src._sourceList.get())
                                                            : nullptr;
    engine::Mesh* lineMesh = lineLists ? src._mesh.get() : nullptr;
    SyncViews(src);
    const InstancedSourcesData::MemberView* views = src._views.data();
    const size_t n = src._views.size();
    // The members' objects lie all over the heap: each is asked for a few
    // members ahead, so the loads of several members overlap.
    constexpr size_t kAhead = 2;
    auto prefetch = [&](size_t k) {
        if (k >= n) return;
        const auto& v = views[k];
        if (!v.self) return;
        PrefetchObject(v.transform);
        if (v.selfTransform != v.transform) PrefetchObject(v.selfTransform);
        if (v.anim) {
            __builtin_prefetch(&v.anim->_currAnimBounds);
            __builtin_prefetch(&v.anim->_myInsatncedMatProp);
            PrefetchObject(static_cast<const GPUAnimationItemValue*>(v.member), 1);
        }
        if (v.line) PrefetchObject(v.line);
    };
    // Covers members 0 and 1; from then on round k asks for member k + 2.
    for (size_t k = 0; k < kAhead; ++k) prefetch(k);
    for (size_t k = 0; k < n; ++k) {
        prefetch(k + kAhead);
        // The property block's address sits inside the unit, which was asked for one round
        // earlier. Reading it now, for the member one ahead, should no longer stall, and the block
        // itself can start loading.
        if (k + kAhead / 2 < n && views[k + kAhead / 2].anim && views[k + kAhead / 2].self)
            if (const CustomMatProperty* p = views[k + kAhead / 2].anim->_myInsatncedMatProp.get()) __builtin_prefetch(p);
        const auto i = static_cast<int32_t>(k);
        const InstancedSourcesData::MemberView& v = views[k];
        AnimationRendererBase* anim = v.anim;
        SoliderLineControl* control = v.line;
        bool live = v.self != nullptr;
        // A unit without its property block, or a line without its item, has no values to copy and
        // is handled like a destroyed member.
        if (live && unitLists) live = anim->_myInsatncedMatProp != nullptr;
        else if (live && lineLists) live = control->_lineItem != nullptr;
        if (!live) {
            Log::e("引用对象已被置空，但此处仍在访问，应提前执行减员函数!!!");
            // The member keeps its index, so every later member keeps its
            // values and sphere; its own entries are empty and not drawn.
            src._positions.push_back({});
            src._pos.push_back(engine::Matrix4x4::identity());
            src._hasData.push_back(0);
            if (unitLists) {
                unitLists->Append(GPUAnimationItemValue{});
                src._boundsSphere[k].radius = 0;
            }
            if (lineLists) lineLists->Append(DrawLineItemValue{}, engine::Matrix4x4::identity());
            continue;
        }
        engine::Transform* t = v.transform;
        const engine::Vector3 position = t->position();
        src._positions.push_back(position);
        src._hasData.push_back(1);
        if (unitLists) {
            auto& unit = static_cast<GPUAnimationItemValue&>(*v.member);
            src._pos.push_back(engine::Matrix4x4::TRS(position, t->rotation(), t->lossyScale()));
            // The unit takes over the current values first, because Append reads them from it.
            unit.SyncFrom(*anim->_myInsatncedMatProp);
            unitLists->Append(unit);
            engine::Transform* s = v.selfTransform;
            const engine::Bounds b = anim->_currAnimBounds;
            const engine::Vector3 scale = s->lossyScale();
            // The largest axis keeps the sphere around the bounds under uneven scale, and the
            // absolute value allows for mirrored axes. Bounds of size (2, 4, 4) have the half
            // diagonal 3; with scale (1, -2, 1.5) the largest axis is 2 and the radius 6.
            const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            engine::BoundingSphere& sphere = src._boundsSphere[k];
            sphere.radius = (b.size * 0.5f).Magnitude() * largest;
            sphere.position = s->position() + b.center;
        } else if (lineLists) {
            auto& line = static_cast<DrawLineItemValue&>(*v.member);
            const engine::Vector3 scale = t->localScale();
            // Lines carry two matrices: the full one goes to the shader as a property of its own,
            // while the instance matrix below leaves the rotation out.
            const engine::Matrix4x4 rotation = engine::Matrix4x4::TRS(position, t->rotation(), scale);
            src._pos.push_back(engine::Matrix4x4::TRS(position, engine::Quaternion::identity(), scale));
            if (lineMesh) lineMesh->set_bounds({position, {kMaxFloat, kMaxFloat, kMaxFloat}});  // never culled
            src._finalData->_indexList.push_back(i);
            line.SyncFrom(*control->_lineItem);
            lineLists->Append(line, rotation);
        } else {
            src._pos.push_back(engine::Matrix4x4::TRS(position, t->rotation(), t->lossyScale()));
        }
    }
    if (units) {
        // Every path through the loop adds one position, so this equals the member count, dead
        // members included.
        src._boundLength = static_cast<int32_t>(src._positions.size());
        // There is no culling group while the sources are disposed, hence the test.
        if (src._cull) src._cull->SetBoundingSphereCount(src._boundLength);
        engine::LightProbes::CalculateInterpolatedLightAndOcclusionProbes(src._positions, unitLists->_lightprobes,
                                                                         unitLists->_occlusionprobes);
    }
}

void GPUInstancingDynamic::CopyVisible() {
    for (auto& [key, srcPtr] : _executeDataList) {
        InstancedSourcesData& src = *srcPtr;
        InstancedFinalData& fd = *src._finalData;
        fd._layer = src._layer;
        // Counts the packed target slots. With indices 4, 1 and 7, where member 1 has no data,
        // member 4 goes to slot 0, member 7 to slot 1, and the length becomes 2.
        size_t j = 0;
        for (const int32_t k32 : fd._indexList) {
            const auto k = static_cast<size_t>(k32);
            // An index that names no member with data this frame is skipped.
            if (k32 < 0 || k >= src._pos.size() || !src._hasData[k] || j >= fd._pos.size()) continue;
            // Slots past the last one written keep values from earlier frames; the length set
            // after the loop keeps them out of the draw.
            fd._pos[j] = src._pos[k];
            if (src._type == InstancedType::GPUAnimation) {
                auto& from = static_cast<GPUAnimationSourceDataList&>(*src._sourceList);
                auto& to = static_cast<GPUAnimationFinalDataList&>(*fd._finalList);
                CopyEntry(from._lightprobes, k, to._lightprobes, j);
                CopyEntry(from._occlusionprobes, k, to._occlusionprobes, j);
                CopyEntry(from._currFrameIndex, k, to._currFrameIndex, j);
                CopyEntry(from._preFrameIndex, k, to._preFrameIndex, j);
                CopyEntry(from._currFrameWeight, k, to._currFrameWeight, j);
                CopyEntry(from._currDissolution, k, to._currDissolution, j);
                CopyEntry(from._particleColor, k, to._particleColor, j);
                CopyEntry(from._particleOnOff, k, to._particleOnOff, j);
                CopyEntry(from._grayInt, k, to._grayInt, j);
            } else if (src._type == InstancedType::DrawLine) {
                auto& from = static_cast<DrawLineSourceDataList&>(*src._sourceList);
                auto& to = static_cast<DrawLineFinalDataList&>(*fd._finalList);
                CopyEntry(from._wideList, k, to._wideList, j);
                CopyEntry(from._heightList, k, to._heightList, j);
                CopyEntry(from._tilingList, k, to._tilingList, j);
                CopyEntry(from._colorList, k, to._colorList, j);
                CopyEntry(from._speedList, k, to._speedList, j);
                CopyEntry(from._rotaList, k, to._rota, j);
            }
            ++j;
        }
        fd._posLength = static_cast<int32_t>(j);  // only the entries copied
    }
}

void GPUInstancingDynamic::DrawGroups() {
    const ShaderPropertyName& p = Props();
    engine::Camera* camera = _targetCamera.get();
    for (const auto& fdPtr : _finalDataList) {
        InstancedFinalData& fd = *fdPtr;
        // A group with nothing visible is skipped before its property block is filled.
        if (fd._pos.empty() || fd._posLength < 1 || !fd._matBlock) continue;
        engine::MaterialPropertyBlock& block = *fd._matBlock;
        if (fd._type == InstancedType::GPUAnimation) {
            _soliderLineMode = false;
            auto& f = static_cast<GPUAnimationFinalDataList&>(*fd._finalList);
            // The arrays are handed over whole, including old entries at the end, and the instance
            // count passed to the draw limits what is used.
            block.SetFloatArray(p.frameIndex, f._currFrameIndex);
            block.SetFloatArray(p.frameBlendIndex, f._preFrameIndex);
            block.SetFloatArray(p.blendWeight, f._currFrameWeight);
            block.SetFloatArray(p.dissolution, f._currDissolution);
            block.SetVectorArray(p.particleColor, f._particleColor);
            block.SetFloatArray(p.particleOnOff, f._particleOnOff);
            block.SetFloatArray(p.grayIntensity, f._grayInt);
            // Only the entries copied this frame changed since the last
            // frame's copy into this block (each pre-cull that writes the
            // final arrays also sets them here).
            const auto changed = static_cast<size_t>(fd._posLength);
            block.CopySHCoefficientArraysFrom(f._lightprobes, changed);
            block.CopyProbeOcclusionArrayFrom(f._occlusionprobes, changed);
        } else if (fd._type == InstancedType::DrawLine) {
            _soliderLineMode = true;
            auto& f = static_cast<DrawLineFinalDataList&>(*fd._finalList);
            block.SetFloatArray(p.wide, f._wideList);
            block.SetFloatArray(p.high, f._heightList);
            block.SetFloatArray(p.tiling, f._tilingList);
            block.SetVectorArray(p.color, f._colorList);
            block.SetFloatArray(p.speed, f._speedList);
            block.SetMatrixArray(p.rotaMatrix, f._rota);
        }
        engine::Material* mat = fd._mat.get();
        engine::Mesh* mesh = fd._mesh.get();
        // Tested at every draw, since material and mesh can disappear, or instancing be switched
        // off, after the group was formed.
        if (!mat || !mat->enableInstancing || !mesh) continue;
        if (camera) camera->set_layerCullSpherical(true);
        // Units cast and receive shadows, lines do neither.
        openShadow = !_soliderLineMode;
        _shadowModel = openShadow ? engine::Renderer::ShadowCastingMode::On : engine::Renderer::ShadowCastingMode::Off;
        // With drawing switched off, the property blocks are still filled and only the draw call
        // is left out.
        if (!_drawState) continue;
        // A group that fails to draw is logged, and the remaining groups still get their turn.
        try {
            engine::Graphics::DrawMeshInstanced(mesh, 0, mat, fd._pos, fd._posLength, &block, _shadowModel, openShadow,
                                                fd._layer, camera, engine::LightProbeUsage::CustomProvided);
        } catch (const std::exception& e) {
            Log::e(std::string("-----------当前材质出现实例化判断错误") + e.what());
        }
    }
}

void GPUInstancingDynamic::OnPreCull(engine::Camera& camera) {
    // Other cameras' pre-culls are ignored; otherwise each of them would copy, draw and refresh
    // the groups again.
    if (&camera != _targetCamera.get()) return;
    if (!_executeDataList.empty()) CopyVisible();
    DrawGroups();
    // Refreshing after the draw prepares the next pre-cull, so what is drawn are the transforms
    // and values gathered at the previous refresh. Adding, removing or replacing groups refreshes
    // in between and brings them up to date sooner.
    if (!_executeDataList.empty()) RefreshSources();
}

}  // namespace vaskor::animation
