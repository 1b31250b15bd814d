/*
 * Runs a group of static copies from setup to draw, and writes the table entry that setup reads.
 * Start chooses the camera and calls InitInstancedData, which copies the group's data into the
 * player and creates the culling group. From then on visibility events edit visible_,
 * RebuildBuckets derives the matrix and light-map lists from it, and Update submits those lists.
 * RefreshInstancedMetaData is the authoring side: it measures the renderers under _parentNode and
 * stores them under _assetID. The assistant ties that entry's life to the player, deleting it once
 * the player is gone.
 */
#include "animation/GPUInstancingPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "animation/GPUInstancedSceneManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"

namespace vaskor::animation {

using core::Log;
using engine::BoundingSphere;
using engine::Matrix4x4;
using engine::Vector4;

namespace {
engine::Material* FirstMaterial(const engine::Renderer* r) { return dynamic_cast<engine::Material*>(r->sharedMaterial()); }
engine::Mesh* PlayerMeshOf(const engine::Renderer* r) {
    auto* f = r->gameObject()->GetComponent<engine::MeshFilter>();
    return f ? f->sharedMesh() : nullptr;
}
// Limits a count to what the fixed arrays hold: 1500 is logged and becomes 1023, while 1023 itself
// passes without a log.
int ClampCount(int count, const char* what) {
    if (count > kMaxSceneryInstances) {
        Log::w(std::string("Instancing-") + what + " holds " + std::to_string(count) +
               " instances; only the first 1023 are drawn");
        return kMaxSceneryInstances;
    }
    return std::max(count, 0);
}

// The first `count` renderers' light-map vectors, matrices and spheres
// (centre: the world position; the radius as the caller measures it).
struct Instances {
    // matrices and st grow to the number collected, but spheres has its full fixed length from the
    // start, with unused entries left at their default.
    std::vector<Matrix4x4> matrices;
    std::vector<Vector4> st;
    std::vector<BoundingSphere> spheres = std::vector<BoundingSphere>(kMaxSceneryInstances);
};
// count must exceed neither renderers.size() nor kMaxSceneryInstances, because both renderers and
// spheres are indexed without a check. Callers pass it through ClampCount first. Entry i of all
// three lists describes the same renderer.
template <class Radius>
Instances Collect(const std::vector<engine::MeshRenderer*>& renderers, int count, Radius radius) {
    Instances in;
    for (int i = 0; i < count; ++i) {
        engine::MeshRenderer* r = renderers[i];
        engine::Transform* t = r->transform();
        in.st.push_back(r->lightmapScaleOffset());
        in.matrices.push_back(t->localToWorldMatrix());
        in.spheres[i] = {t->position(), radius(*r)};
    }
    return in;
}
}  // namespace

GPUInstancingPlayer::GPUInstancingPlayer() : _props_LM_ST_tmp(kMaxSceneryInstances), _bunds(kMaxSceneryInstances) {}

void GPUInstancingPlayer::Start() {
    auto* manager = GPUInstancedSceneManager::Instance();
    // The camera has to be chosen before InitInstancedData, which hands it to the culling group.
    _cullCamera = manager && manager->_frustumCullCamera ? manager->_frustumCullCamera.get() : engine::Camera::main();
    InitInstancedData();
}

std::vector<engine::MeshRenderer*> GPUInstancingPlayer::ExtractInstancedRenderers(
    const std::vector<engine::Ref<engine::GameObject>>& objects) const {
    std::vector<engine::MeshRenderer*> found;
    for (const auto& o : objects)
        if (o) for (auto* r : o->GetComponentsInChildren<engine::MeshRenderer>()) found.push_back(r);
    if (found.empty()) {
        Log::e("没有可实例化对象");
        return {};
    }
    // The first renderer sets the material for the group, so it always survives the filter below
    // and a non-empty search gives a non-empty result. Order is kept.
    engine::Material* reference = FirstMaterial(found.front());
    std::erase_if(found, [&](engine::MeshRenderer* r) {
        if (FirstMaterial(r) == reference) return false;
        Log::e("不能实例化的对象为：" + r->gameObject()->name());
        return true;
    });
    return found;
}

void GPUInstancingPlayer::ActiveGos() {
    for (engine::MeshRenderer* r : ExtractInstancedRenderers(_parentNode)) {
        r->set_enabled(true);
        Log::w("Instancing-激活:-" + r->gameObject()->name());
    }
}

// Fallback source when the table has no entry. On false, out is untouched and no object has been
// switched off. One differing material refuses the whole group here, whereas
// ExtractInstancedRenderers only drops the renderers that differ.
bool GPUInstancingPlayer::BuildFromOwnRenderers(GPUInstancedMetaData& out) {
    auto renderers = gameObject()->GetComponentsInChildren<engine::MeshRenderer>();
    if (renderers.empty()) return false;
    engine::MeshRenderer* first = renderers.front();
    engine::Material* mat = FirstMaterial(first);
    for (auto* r : renderers)
        if (FirstMaterial(r) != mat) {
            Log::i("拖入对象节点下存在不同的材质，不能进行实例化！！！");
            return false;
        }
    const int count = ClampCount(static_cast<int>(renderers.size()), gameObject()->name().c_str());
    Instances in = Collect(renderers, count, [](const engine::MeshRenderer& r) { return r.transform()->localScale().x; });
    engine::Mesh* mesh = PlayerMeshOf(first);
    const bool receive = first->receiveShadows();
    const int cast = static_cast<int>(first->shadowCastingMode());
    // Switched off last: the transforms were read while the objects were active.
    for (int i = 0; i < count; ++i) renderers[i]->gameObject()->SetActive(false);
    out.SetMetaData(mat, mesh, std::move(in.matrices), std::move(in.st), _lightMap.get(), _lightMap_dir.get(), in.spheres,
                    count, receive, cast);
    return true;
}

// Each early return leaves ready_ as it was, so after a failed first setup Update draws nothing
// and OnEnable creates no culling group.
void GPUInstancingPlayer::InitInstancedData() {
    if (!engine::SystemInfo::Get().supportsInstancing) {
        Log::w("Instancing-当前平台不支持实例化绘制!!!");
        ActiveGos();
        return;
    }
    if (_assetID == -1) {
        Log::e("存在未初始化的实例化控制器！！！");
        return;
    }
    auto* manager = GPUInstancedSceneManager::Instance();
    if (!manager) {
        // The lookup has no table to look in: the player draws nothing and
        // leaves the group's own renderers as the scene has them.
        Log::e("可能丢失了实例化元数据文件!!:no scene manager");
        return;
    }
    GPUInstancedMetaData* data = manager->MetaData(_assetID);
    // data may end up pointing at this local, so everything needed later is copied into members
    // before the function returns.
    GPUInstancedMetaData own;
    if (!data) {
        Log::e("可能丢失了实例化元数据文件!!:no metadata under asset id " + std::to_string(_assetID));
        if (!BuildFromOwnRenderers(own)) return;
        data = &own;
    }
    _mesh = data->_mesh;
    _mat = data->_mat;
    _pos = data->_instancedPos;
    _props_LM_ST = data->_instancedLightMap_ST;
    _lightMap = data->_lightmap;
    _lightMap_dir = data->_lightmapDir;
    const int usable = data->UsableCount();
    if (usable != data->_bundCount)
        Log::w("Instancing-metadata " + std::to_string(_assetID) + " counts " + std::to_string(data->_bundCount) +
               " instances but its lists serve " + std::to_string(usable));
    // Must be set before CreateCullingGroup, which passes it on as the sphere count.
    // OnChangeCallBack also uses it as the upper limit for event indices.
    _boundCount = usable;
    // The whole array is reset first, so entries from usable onwards hold no spheres from an
    // earlier setup.
    std::fill(_bunds.begin(), _bunds.end(), BoundingSphere{});
    std::copy_n(data->_instancedBunds.begin(), usable, _bunds.begin());
    _receiveShadow = data->_receiveShadow;
    _castShadow = data->_castShadow;

    _PosBucket.clear();
    _PosBucket.reserve(kMaxSceneryInstances);
    _props_LM_ST_Bucket.clear();
    _props_LM_ST_Bucket.reserve(kMaxSceneryInstances);
    visible_.clear();
    visible_.reserve(kMaxSceneryInstances);
    isVisible_.assign(kMaxSceneryInstances, 0);
    matBlock.Clear();
    CreateCullingGroup();

    if (engine::Material* m = _mat.get()) {
        // These switches change the shared material itself, not a copy, so other users of the same
        // material see them too. Update refuses to draw if enableInstancing is off.
        m->enableInstancing = true;
        m->EnableKeyword("DIRLIGHTMAP_COMBINED");
        m->EnableKeyword("LIGHTMAP_ON");
        m->DisableKeyword("LIGHTPROBE_SH");
    }
    matBlock.SetFloat("_InstancedFlag", 1);
    engine::Light* light = manager->DirLight();
    if (light) {
        const engine::Color c = light->color;
        const float k = light->intensity;
        // Intensity scales all four components: colour (1, 0.5, 0, 1) at intensity 2 is sent as
        // (2, 1, 0, 2). It is read once here, so a later change to the light does not reach the
        // block by itself.
        matBlock.SetColor("_LightColorCustom", engine::Color(c.r * k, c.g * k, c.b * k, c.a * k));
    } else {
        matBlock.SetColor("_LightColorCustom", engine::Color(-1, -1, -1, 1));
    }
    matBlock.SetTexture("motor_Lightmap", _lightMap.get());
    if (_lightMap_dir) matBlock.SetTexture("motor_LightmapInd", _lightMap_dir.get());
    ready_ = true;
}

// isVisible_[i] is 1 exactly when i is in visible_. That makes a repeated event harmless, since it
// returns without a rebuild, and guarantees that the find before the erase succeeds. With visible_
// {4, 7, 2}, hiding 7 gives {4, 2}, and showing it again gives {4, 2, 7}.
void GPUInstancingPlayer::OnChangeCallBack(const engine::CullingGroupEvent& e) {
    if (e.index < 0 || e.index >= _boundCount) return;
    const size_t index = static_cast<size_t>(e.index);
    if (e.hasBecomeInvisible() && isVisible_[index]) {
        isVisible_[index] = 0;
        visible_.erase(std::find(visible_.begin(), visible_.end(), e.index));
    } else if (e.hasBecomeVisible() && !isVisible_[index]) {
        isVisible_[index] = 1;
        visible_.push_back(e.index);
    } else {
        return;
    }
    RebuildBuckets();
}

// Both buckets are filled from the same index in one pass, so position k in each belongs to the
// same copy. visible_ holds no duplicates and at most _boundCount entries, so the copy into the
// fixed-length array fits. Older values behind the visible ones stay there, but the draw count
// does not reach them.
void GPUInstancingPlayer::RebuildBuckets() {
    _PosBucket.clear();
    _props_LM_ST_Bucket.clear();
    for (int i : visible_) {
        _PosBucket.push_back(_pos[i]);
        _props_LM_ST_Bucket.push_back(_props_LM_ST[i]);
    }
    std::copy(_props_LM_ST_Bucket.begin(), _props_LM_ST_Bucket.end(), _props_LM_ST_tmp.begin());
}

void GPUInstancingPlayer::Update() {
    if (_assetID == -1 || !ready_) return;
    static const int lightmapST = engine::Shader::PropertyToID("_LightmapST");
    // The full-length array is sent rather than the bucket, so its size in the property block
    // stays the same however many copies are visible.
    if (!_props_LM_ST_Bucket.empty()) matBlock.SetVectorArray(lightmapST, _props_LM_ST_tmp);
    engine::Material* mat = _mat.get();
    engine::Mesh* mesh = _mesh.get();
    if (!mat || !mat->enableInstancing || !mesh || _PosBucket.empty()) return;
    try {
        engine::Graphics::DrawMeshInstanced(mesh, 0, mat, _PosBucket, static_cast<int>(_PosBucket.size()), &matBlock,
                                            _castShadow, _receiveShadow);
    } catch (const std::exception& ex) {
        // A failed draw is only logged; the player stays ready and tries again on the next frame.
        Log::e(std::string("Instancing-") + ex.what());
    }
}

// Visibility starts empty to match a new group that has reported nothing yet. Update therefore
// draws nothing until the first events arrive. The callback captures this, so the group must not
// outlive the player.
void GPUInstancingPlayer::CreateCullingGroup() {
    visible_.clear();
    std::fill(isVisible_.begin(), isVisible_.end(), 0);
    RebuildBuckets();
    cull_ = std::make_unique<engine::CullingGroup>();
    cull_->set_targetCamera(_cullCamera.get());
    cull_->onStateChanged = [this](const engine::CullingGroupEvent& e) { OnChangeCallBack(e); };
    cull_->SetBoundingSpheres(_bunds);
    cull_->SetBoundingSphereCount(_boundCount);
}

void GPUInstancingPlayer::OnEnable() {
    // Enabled again after a disable dropped the group: every copy starts
    // invisible and the new group reports what the camera sees.
    if (ready_ && !cull_) CreateCullingGroup();
}

// ready_ and the copied group data are kept. The empty cull_ is what tells OnEnable to create a
// new group without repeating the setup.
void GPUInstancingPlayer::OnDisable() {
    if (cull_) cull_->Dispose();
    cull_.reset();
}

void GPUInstancingPlayer::RefreshInstancedMetaData() {
    auto* manager = GPUInstancedSceneManager::Instance();
    if (!manager || !manager->_metaDataObj) {
        Log::e("Instancing-no scene manager with a metadata asset to write into");
        return;
    }
    GPUInstancedMetaDatas& table = *manager->_metaDataObj.get();
    // The search starts at the table size, which is free when ids run without gaps. With ids {0,
    // 2, 3} it starts at 3, finds it taken and settles on 4; the gap at 1 is not filled. The id is
    // kept in the player, so the next refresh rewrites the same entry.
    if (_assetID == -1) {
        int id = static_cast<int>(table.metaDatas.size());
        while (table.Contains(id)) ++id;
        _assetID = id;
    }
    GPUInstancedMetaData* data = table.Find(_assetID);
    if (!data) {
        auto fresh = std::make_shared<GPUInstancedMetaData>();
        fresh->_instanceRef = this;
        // The raw pointer is taken before the move and stays valid because the table then holds
        // the object.
        data = fresh.get();
        table.Put(_assetID, std::move(fresh));
    }
    // Cleared before the checks below, so a group without usable renderers leaves an emptied entry
    // instead of its former contents.
    data->Clear();
    if (_parentNode.empty()) return;
    auto renderers = ExtractInstancedRenderers(_parentNode);
    if (renderers.empty()) return;
    engine::MeshRenderer* first = renderers.front();
    const int count = ClampCount(static_cast<int>(renderers.size()), gameObject()->name().c_str());
    // Radius: the mesh bounds' extents times the largest absolute scale component.
    Instances in = Collect(renderers, count, [](const engine::MeshRenderer& r) {
        engine::Mesh* mesh = PlayerMeshOf(&r);
        // Half the size is the extents: size (2, 4, 4) gives (1, 2, 2), of length 3. With scale
        // (1, -2, 0.5) the largest absolute component is 2, so the radius is 6. A renderer without
        // a mesh gets radius 0.
        const engine::Vector3 e = mesh ? mesh->bounds().size / 2 : engine::Vector3();
        const engine::Vector3 s = r.transform()->localScale();
        return std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    });
    data->SetMetaData(FirstMaterial(first), PlayerMeshOf(first), std::move(in.matrices), std::move(in.st), _lightMap.get(),
                      _lightMap_dir.get(), in.spheres, count, first->receiveShadows(),
                      static_cast<int>(first->shadowCastingMode()));
}

// --- the assistant -----------------------------------------------------------

void GPUinstancingAssistant::Start() {
    _instancing = gameObject()->GetComponent<GPUInstancingPlayer>();
    if (_instancing) _assetID = _instancing->_assetID;
}

void GPUinstancingAssistant::Update() {
    if (!_instancing) {
        _instancing = gameObject()->GetComponent<GPUInstancingPlayer>();
        if (_instancing) _assetID = _instancing->_assetID;
    }
    auto* manager = GPUInstancedSceneManager::Instance();
    if (!_instancing) {
        // The player can no longer be asked for its id at this point, so the copy remembered from
        // earlier frames is used to delete its metadata. Nothing may touch this component after it
        // destroys itself, hence the immediate return.
        if (_assetID != -1 && manager) manager->DeleteMetaDataAtAssetID(_assetID);
        engine::Object::DestroyImmediate(this);
        return;
    }
    // Copied every frame because RefreshInstancedMetaData can give the player an id after Start.
    _assetID = _instancing->_assetID;
    // Looked for without a list first: a steady frame allocates nothing.
    int players = 0;
    for (const auto& c : gameObject()->components())
        if (dynamic_cast<GPUInstancingPlayer*>(c.get()) && !c->IsDestroyed()) ++players;
    if (players > 1)
        for (GPUInstancingPlayer* other : gameObject()->GetComponents<GPUInstancingPlayer>()) {
            // The linked player is the one kept; the others on the object are removed. Destruction
            // happens in this separate loop, not while walking components(), which it could
            // change.
            if (other == _instancing.get()) continue;
            Log::i("重复实例化对象组件");
            engine::Object::DestroyImmediate(other);
        }
    if (manager && manager->assetSync && _assetID != -1) manager->InjectChildRef(_assetID, _instancing.get());
}

}  // namespace vaskor::animation
