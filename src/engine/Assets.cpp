/*
 * Turns JSON scene data into template trees, builds live object trees from them, and implements
 * the asset types those objects use. Two parsers fill the same TemplateNode form; building then
 * runs in phases: create everything inactive, apply the authored fields, notify the components,
 * activate. Assets handed to KeepAsset are owned by the engine state's strayAssets list, while the
 * caller gets a raw pointer. Resources::UnloadUnusedAssets marks from the assets that also have an
 * owner elsewhere, follows CollectReferences, and destroys the rest. Blocks from
 * AllocateAssetBlock come out of a pool of freed blocks that Resources::CollectGarbage empties.
 */
#include "engine/Assets.h"

#include <cstring>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>
#include <new>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/ComponentFactory.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/Engine_private.h"
#include "engine/GameObject.h"
#include "engine/JsonScan.h"
#include "engine/Scene.h"
#include "engine/TemplateFields.h"

namespace engine {

namespace {

// Fails unless the array holds exactly n numbers. A failure part way leaves earlier slots written,
// e.g. [1, 2, "x"] has already set two of them, so callers read into a local array and copy from
// it on success.
bool ReadFloats(const nlohmann::json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Recursive reader for an already parsed document, with the same checks and messages as
// ParseNodeText; a rule changed in one belongs in the other too. depth is 0 at the root and counts
// levels, while nodes is one counter shared by the whole tree, so both deep and wide input is
// bounded.
bool ParseNode(const nlohmann::json& j, TemplateNode& out, std::string& error, int depth, int& nodes) {
    if (depth > TemplateNode::kMaxDepth) { error = "template nested too deep"; return false; }
    // Incremented before the test, so a tree of exactly kMaxNodes objects passes and one more
    // fails.
    if (++nodes > TemplateNode::kMaxNodes) { error = "template has too many objects"; return false; }
    if (!j.is_object()) { error = "scene object is not a JSON object"; return false; }
    // A missing key counts as success and leaves dst at its default; a key of the wrong type is an
    // error.
    auto str = [&](const char* key, std::string& dst) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_string()) { error = std::string("\"") + key + "\" is not a text"; return false; }
        dst = it->get<std::string>();
        return true;
    };
    if (!str("name", out.name) || !str("tag", out.tag)) return false;
    if (auto it = j.find("layer"); it != j.end()) {
        // The range is tested on 64 bits before narrowing to int, so 4294967296 is refused instead
        // of turning into layer 0.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31) { error = "\"layer\" must be 0 to 31"; return false; }
        out.layer = it->get<int>();
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) { error = "\"active\" is not a flag"; return false; }
        out.active = it->get<bool>();
    }
    float v[4];
    if (auto it = j.find("position"); it != j.end()) {
        if (!ReadFloats(*it, v, 3)) { error = "\"position\" needs 3 numbers"; return false; }
        out.position = {v[0], v[1], v[2]};
    }
    // rotation wins over euler: when both are given, euler is neither used nor checked. The
    // numbers need not have unit length, e.g. (0, 0, 0, 2) is normalized to (0, 0, 0, 1).
    if (auto it = j.find("rotation"); it != j.end()) {
        if (!ReadFloats(*it, v, 4)) { error = "\"rotation\" needs 4 numbers"; return false; }
        out.rotation = Quaternion(v[0], v[1], v[2], v[3]).Normalized();
    } else if (auto e = j.find("euler"); e != j.end()) {
        if (!ReadFloats(*e, v, 3)) { error = "\"euler\" needs 3 numbers"; return false; }
        out.rotation = Quaternion::Euler({v[0], v[1], v[2]});
    }
    if (auto it = j.find("scale"); it != j.end()) {
        if (!ReadFloats(*it, v, 3)) { error = "\"scale\" needs 3 numbers"; return false; }
        out.scale = {v[0], v[1], v[2]};
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) { error = "\"components\" is not a list"; return false; }
        for (auto& c : *it) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) { error = "component without a \"type\" text"; return false; }
            TemplateNode::ComponentData cd;
            cd.type = c["type"].get<std::string>();
            if (auto en = c.find("enabled"); en != c.end()) {
                if (!en->is_boolean()) { error = "component \"enabled\" is not a flag"; return false; }
                cd.enabled = en->get<bool>() ? 1 : 0;
            }
            if (auto d = c.find("data"); d != c.end()) {
                if (!d->is_object()) { error = "component \"data\" is not an object"; return false; }
                cd.data = *d;
            }
            out.components.push_back(std::move(cd));
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) { error = "\"children\" is not a list"; return false; }
        for (auto& c : *it) {
            TemplateNode child;
            // The child joins the list after it has parsed in full, so a failing one is not left
            // behind in out.children.
            if (!ParseNode(c, child, error, depth + 1, nodes)) return false;
            out.children.push_back(std::move(child));
        }
    }
    return true;
}

// The members of an object that a reader knows, each by its last value.
template <size_t N>
struct KnownMembers {
    // Held by reference, so the array of names must outlive this object; the callers here pass
    // constants of namespace scope. A name's index in that array is also its index in values and
    // present.
    const std::string_view (&names)[N];
    JsonValueText values[N];
    bool present[N] = {};
    explicit KnownMembers(const std::string_view (&n)[N]) : names(n) {}
    void Read(const JsonValueText& object, std::string& scratch) {
        object.ForEachMember(scratch, [this](std::string_view key, const JsonValueText& v) {
            // The first byte and the length rule out most names before
            // any compare.
            for (size_t i = 0; i < N; ++i)
                if (key.size() == names[i].size() && !key.empty() && key[0] == names[i][0] &&
                    std::memcmp(key.data(), names[i].data(), key.size()) == 0) {
                    // A repeated key overwrites the earlier value, so {"tag":"a","tag":"b"} leaves
                    // "b". Keys outside the list are passed over without an error.
                    values[i] = v;
                    present[i] = true;
                    break;
                }
            return true;
        });
    }
    // Null means the key was absent; the matching entry of values was then never filled in.
    const JsonValueText* Find(size_t i) const { return present[i] ? &values[i] : nullptr; }
};

// Counterpart of the document version above. i counts the items during the walk: a surplus item is
// caught by i >= n before out is overrun, and a short list shows as i < n at the end.
bool ReadFloats(const JsonValueText& j, float* out, size_t n) {
    if (!j.IsArray()) return false;
    size_t i = 0;
    bool ok = true;
    j.ForEachItem([&](const JsonValueText& v) {
        if (i >= n || !v.IsNumber()) {
            ok = false;
            return false;
        }
        out[i++] = static_cast<float>(v.AsDouble());
        return true;
    });
    return ok && i == n;
}

// The order must match NodeKey, whose values index both this array and the KnownMembers built on
// it.
constexpr std::string_view kNodeKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "euler",
                                          "scale", "components", "children"};
enum NodeKey { kName, kTag, kLayer, kActive, kPosition, kRotation, kEuler, kScale, kComponents, kChildren };
// ParseNodeText finds these by position: 0 is type, 1 is enabled, 2 is data. Reordering them means
// changing the cm.Find calls.
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "data"};

// Does the work of ParseNode straight from JSON text, without a document for the whole tree.
// KnownMembers gathers the members in one pass and they are then handled in a fixed order, so the
// key order in the text has no effect on the result.
bool ParseNodeText(const JsonValueText& j, TemplateNode& out, std::string& error, int depth, int& nodes) {
    if (depth > TemplateNode::kMaxDepth) { error = "template nested too deep"; return false; }
    if (++nodes > TemplateNode::kMaxNodes) { error = "template has too many objects"; return false; }
    if (!j.IsObject()) { error = "scene object is not a JSON object"; return false; }
    // Work buffer for the member walks of this object and its components; each recursive call for
    // a child has its own.
    std::string scratch;
    KnownMembers<std::size(kNodeKeys)> m(kNodeKeys);
    m.Read(j, scratch);
    auto str = [&](NodeKey key, std::string& dst) {
        const JsonValueText* v = m.Find(key);
        if (!v) return true;
        if (!v->IsString()) { error = std::string("\"") + std::string(kNodeKeys[key]) + "\" is not a text"; return false; }
        v->ReadString(dst);
        return true;
    };
    if (!str(kName, out.name) || !str(kTag, out.tag)) return false;
    if (const JsonValueText* v = m.Find(kLayer)) {
        if (!v->IsInteger() || v->AsInt64() < 0 || v->AsInt64() > 31) { error = "\"layer\" must be 0 to 31"; return false; }
        out.layer = static_cast<int>(v->AsInt64());
    }
    if (const JsonValueText* v = m.Find(kActive)) {
        if (!v->IsBool()) { error = "\"active\" is not a flag"; return false; }
        out.active = v->AsBool();
    }
    float f[4];
    if (const JsonValueText* v = m.Find(kPosition)) {
        if (!ReadFloats(*v, f, 3)) { error = "\"position\" needs 3 numbers"; return false; }
        out.position = {f[0], f[1], f[2]};
    }
    if (const JsonValueText* v = m.Find(kRotation)) {
        if (!ReadFloats(*v, f, 4)) { error = "\"rotation\" needs 4 numbers"; return false; }
        out.rotation = Quaternion(f[0], f[1], f[2], f[3]).Normalized();
    } else if (const JsonValueText* e = m.Find(kEuler)) {
        if (!ReadFloats(*e, f, 3)) { error = "\"euler\" needs 3 numbers"; return false; }
        out.rotation = Quaternion::Euler({f[0], f[1], f[2]});
    }
    if (const JsonValueText* v = m.Find(kScale)) {
        if (!ReadFloats(*v, f, 3)) { error = "\"scale\" needs 3 numbers"; return false; }
        out.scale = {f[0], f[1], f[2]};
    }
    if (const JsonValueText* v = m.Find(kComponents)) {
        if (!v->IsArray()) { error = "\"components\" is not a list"; return false; }
        // Carries a failure out of the lambda, since the result of ForEachItem is not looked at.
        // "return ok = false" records the failure and leaves the callback in one step.
        bool ok = true;
        out.components.reserve(v->ItemCount());
        v->ForEachItem([&](const JsonValueText& c) {
            KnownMembers<std::size(kComponentKeys)> cm(kComponentKeys);
            if (c.IsObject()) cm.Read(c, scratch);
            const JsonValueText* type = cm.Find(0);
            if (!c.IsObject() || !type || !type->IsString()) { error = "component without a \"type\" text"; return ok = false; }
            // Read in place at the end of the list; taken off again when bad.
            TemplateNode::ComponentData& cd = out.components.emplace_back();
            type->ReadString(cd.type);
            if (const JsonValueText* en = cm.Find(1)) {
                if (!en->IsBool()) {
                    // cd refers to the element removed here, so the callback has to return without
                    // touching it again.
                    out.components.pop_back();
                    error = "component \"enabled\" is not a flag";
                    return ok = false;
                }
                cd.enabled = en->AsBool() ? 1 : 0;
            }
            if (const JsonValueText* d = cm.Find(2)) {
                if (!d->IsObject()) {
                    out.components.pop_back();
                    error = "component \"data\" is not an object";
                    return ok = false;
                }
                // The component's fields stay a document, components read them
                // by name; it is built from the checked text when first read.
                cd.data = JsonValue::FromCheckedText(d->text());
            }
            return true;
        });
        if (!ok) return false;
    }
    if (const JsonValueText* v = m.Find(kChildren)) {
        if (!v->IsArray()) { error = "\"children\" is not a list"; return false; }
        bool ok = true;
        // The recursion appends to the child's own lists and not to this one, so the reference
        // from emplace_back stays valid until the call returns.
        out.children.reserve(v->ItemCount());
        v->ForEachItem([&](const JsonValueText& c) {
            // Read in place at the end of the list; taken off again when bad.
            if (!ParseNodeText(c, out.children.emplace_back(), error, depth + 1, nodes)) {
                out.children.pop_back();
                return ok = false;
            }
            return true;
        });
        if (!ok) return false;
    }
    return true;
}

// A component of the tree being built and the fields it was authored with.
struct Authored {
    // BuildFromAuthored tests get() before each use, so a component that is gone by then is passed
    // over.
    Ref<Component> component;
    // Points into the authored tree, which must stay alive and unchanged until the fields have
    // been applied.
    const nlohmann::json* fields;
};

// `owner` keeps the authored tree that `node` belongs to alive; every built
// object remembers its own node through it.
GameObject* BuildInactive(const TemplateNode& node, const std::shared_ptr<const TemplateNode>& owner, Transform* parent,
                          std::vector<std::pair<GameObject*, bool>>& activation, std::vector<Authored>& authored) {
    // The node's entry is appended to activation after those of its children, which puts children
    // before parents and the root last. No object is switched on in here; the authored flags wait
    // in that list.
    GameObject* go = GameObject::Create(node.name);
    // An aliasing shared_ptr: it points at this node but shares ownership of the whole tree. A
    // copy of a child object can therefore be built later from its own subtree, even when the root
    // object is gone.
    go->set_authoredForm(std::shared_ptr<const TemplateNode>(owner, &node));
    // Switched off before the first component is added, so that nothing wakes in a half-built
    // tree.
    go->SetActive(false);
    if (parent) go->transform()->SetParent(parent, false);
    go->set_layer(node.layer);
    go->set_tag(node.tag);
    Transform* t = go->transform();
    t->SetLocalPosition(node.position);
    t->SetLocalRotation(node.rotation);
    t->SetLocalScale(node.scale);
    for (auto& cd : node.components) {
        if (cd.type == Transform::kClassName) continue;  // the transform is the object's own
        auto comp = ComponentFactory::Create(cd.type);
        // An unknown class costs just this one component; the object, its other components and its
        // children are still built.
        if (!comp) {
            Debug::LogWarning("The referenced component class '" + cd.type + "' on object '" + node.name + "' is missing!");
            continue;
        }
        Component* c;
        if (auto t2 = std::dynamic_pointer_cast<Transform>(comp)) {
            // A transform kind of its own (a UI rect transform) takes the
            // object's transform's place instead of being added beside it.
            c = go->ReplaceTransform(std::move(t2));
            // Fetched again because the children below are parented to t, which has to be the
            // transform now in place.
            t = go->transform();
        } else {
            c = go->AddComponent(std::move(comp));
        }
        // enabled has three states: 0 and 1 were authored, and a negative value leaves the
        // component's own setting alone.
        if (auto* b = dynamic_cast<Behaviour*>(c); b && cd.enabled >= 0) b->set_enabled(cd.enabled == 1);
        authored.push_back({Ref<Component>(c), &*cd.data});
    }
    for (auto& child : node.children) BuildInactive(child, owner, t, activation, authored);
    activation.push_back({go, node.active});
    return go;
}

}  // namespace

GameObject* BuildFromTemplate(const TemplateNode& node, Transform* parent) {
    // The built objects keep their own copy of the authored form: the
    // template may change or go away while they live.
    return BuildFromAuthored(std::make_shared<const TemplateNode>(node), parent);
}

// Shares the tree with the built objects instead of copying it, so nobody may change it
// afterwards. node must not be null; a null parent gives an object without one. The returned root
// has already been through activation.
GameObject* BuildFromAuthored(const std::shared_ptr<const TemplateNode>& node, Transform* parent) {
    std::vector<std::pair<GameObject*, bool>> activation;
    std::vector<Authored> authored;
    GameObject* root = BuildInactive(*node, node, parent, activation, authored);
    // The fields go in once the whole tree exists, so that a field may
    // reference any object or component of the template; then every
    // component hears that its data is in, before any of them wakes.
    const TemplateScope scope(root);
    for (auto& a : authored)
        if (Component* c = a.component.get()) Engine::Guarded([&] { c->ApplyTemplateData(*a.fields, scope); });
    for (auto& a : authored)
        if (Component* c = a.component.get()) Engine::Guarded([&] { c->OnAfterDeserialize(); });
    // Children first: when the root turns active the whole tree wakes in one
    // pass, each object with its authored flag already set.
    for (auto& [go, active] : activation)
        if (go != root) go->SetActive(active);
    // The root's own flag comes last. With an authored flag of false the tree stays asleep,
    // although the children already carry their flags.
    root->SetActive(node->active);
    return root;
}

// out is reset first, so nothing from an earlier parse survives. After a false return it holds
// whatever was read before the error and is not a usable template.
bool TemplateNode::Parse(const nlohmann::json& j, TemplateNode& out, std::string& error) {
    int nodes = 0;
    out = TemplateNode{};
    return ParseNode(j, out, error, 0, nodes);
}

bool TemplateNode::ParseInPlace(const JsonValueText& j, TemplateNode& out, std::string& error) {
    int nodes = 0;
    out = TemplateNode{};
    return ParseNodeText(j, out, error, 0, nodes);
}

GameObject* Prefab::Instantiate(Transform* parent) const {
    GameObject* go = BuildFromTemplate(root, parent);
    // The suffix goes on after the build, so component code that runs during activation still sees
    // the authored name.
    go->set_name(root.name + "(Clone)");
    return go;
}

// Builds the roots one by one in their stored order, each activated before the next is created,
// and returns them in that order. With a null scene they stay where they were created.
std::vector<GameObject*> SceneAsset::BuildInto(Scene* scene) const {
    std::vector<GameObject*> out;
    for (auto& r : roots) {
        GameObject* go = BuildFromTemplate(r, nullptr);
        if (scene) Engine::MoveToScene(go, scene);
        out.push_back(go);
    }
    return out;
}

// Like the other Clone functions here, this leaves the name unset and the copy unregistered.
// Instantiate and Material::CreateCopy set a name and pass the copy to KeepAsset.
std::shared_ptr<Asset> Texture2D::Clone() const {
    auto c = std::make_shared<Texture2D>();
    c->width = width; c->height = height; c->format = format; c->data = data;
    c->mipChain = mipChain; c->pixels_ = pixels_;
    c->filterMode = filterMode; c->wrapMode = wrapMode; c->anisoLevel = anisoLevel;
    return c;
}

// The result starts fully transparent black and belongs to the engine's asset list, so the caller
// must not delete it. A size outside 1 to kMaxSize on either axis is logged and gives null.
Texture2D* Texture2D::Create(int w, int h, bool mips) {
    if (w < 1 || h < 1 || w > kMaxSize || h > kMaxSize) {
        Debug::LogError("Texture2D: a size of " + std::to_string(w) + " x " + std::to_string(h) + " is not supported.");
        return nullptr;
    }
    auto t = std::make_shared<Texture2D>();
    t->width = w;
    t->height = h;
    t->mipChain = mips;
    t->pixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Color32{0, 0, 0, 0});
    return static_cast<Texture2D*>(KeepAsset(t));
}

namespace {
// Whether `count` pixels fill a width x height texture (logged when not).
bool PixelCountFits(size_t count, int width, int height) {
    // Negative sizes are raised to 0 before the cast, which would otherwise wrap them to huge
    // values. A texture without area takes no pixels at all, not even an empty list; a 4 x 2 one
    // takes exactly 8.
    const size_t want = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    if (want != 0 && count == want) return true;
    Debug::LogError("Texture2D.SetPixels32: " + std::to_string(count) + " pixels for a " + std::to_string(width) +
                    " x " + std::to_string(height) + " texture.");
    return false;
}
}  // namespace

// Copies the caller's pixels. A wrong count changes nothing and returns false.
bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (!PixelCountFits(pixels.size(), width, height)) return false;
    pixels_.assign(pixels.begin(), pixels.end());
    return true;
}

// Takes over the caller's buffer instead of copying it. On a wrong count the vector is not moved
// from, so the caller still has its pixels.
bool Texture2D::SetPixels32(std::vector<Color32>&& pixels) {
    if (!PixelCountFits(pixels.size(), width, height)) return false;
    pixels_ = std::move(pixels);
    return true;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Has to come before the clamps: with a width of 0 their upper bound would be -1, below the
    // lower one, which std::clamp does not allow.
    if (pixels_.empty()) return Color32{0, 0, 0, 0};
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // Rows lie one after another, so (1, 2) in a texture 4 wide is element 2 * 4 + 1 = 9.
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // NaN and infinity are turned away here because converting them to int further down is
    // undefined.
    if (pixels_.empty() || !std::isfinite(u) || !std::isfinite(v)) return Color::clear();
    // Texel index of a coordinate along one axis, after wrapping.
    auto index = [this](int i, int n) {
        if (wrapMode == WrapMode::Clamp) return std::clamp(i, 0, n - 1);
        // The remainder keeps the sign of i, so with n = 4 an index of -1 gives -1 and is moved up
        // to 3. Wrap modes other than Clamp all repeat this way.
        const int m = i % n;
        return m < 0 ? m + n : m;
    };
    // Texel centres lie at half steps, hence the shift by 0.5. With a width of 4, u = 0.5 gives x
    // = 1.5: texels 1 and 2 are mixed with tx = 0.5.
    const float x = u * static_cast<float>(width) - 0.5f;
    const float y = v * static_cast<float>(height) - 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const float tx = x - fx, ty = y - fy;
    // Far-off coordinates fit an int once reduced to one period (repeat) or
    // brought next to the edge (clamp).
    auto start = [this](float f, int n) {
        // The range reaches one texel past each edge, so that both neighbours of a far-off point
        // land on the same edge texel. With n = 4, f = -9 becomes -1 and the pair -1, 0 is clamped
        // to 0, 0. tx and ty were taken before this and are not changed by it.
        if (wrapMode == WrapMode::Clamp) return static_cast<int>(std::clamp(f, -1.0f, static_cast<float>(n)));
        return static_cast<int>(std::fmod(f, static_cast<float>(n)));
    };
    const int x0 = start(fx, width);
    const int y0 = start(fy, height);
    auto at = [&](int px, int py) {
        const Color32 c = pixels_[static_cast<size_t>(index(py, height)) * static_cast<size_t>(width) +
                                  static_cast<size_t>(index(px, width))];
        return Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    };
    auto mix = [](Color a, Color b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    };
    // Blends along x in the two neighbouring rows, then between the rows along y.
    return mix(mix(at(x0, y0), at(x0 + 1, y0), tx), mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    // Writes outside the texture are dropped, whereas GetPixel clamps to the edge; clamping here
    // would paint over edge pixels.
    if (pixels_.empty() || x < 0 || y < 0 || x >= width || y >= height) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = c;
}
std::shared_ptr<Asset> Sprite::Clone() const {
    auto c = std::make_shared<Sprite>();
    c->rect = rect; c->pivot = pivot; c->border = border; c->pixelsPerUnit = pixelsPerUnit;
    c->texturePath = texturePath; c->texture = texture;
    c->textureRect_ = textureRect_; c->hasTextureRect_ = hasTextureRect_; c->textureRectOffset = textureRectOffset;
    return c;
}
// Returns left, bottom, right and top as fractions of the texture size. A 64 x 64 rect at (32, 0)
// in a 128 x 128 texture gives (0.25, 0, 0.75, 0.5). Without a texture of positive size the result
// is a default Vector4, which also avoids dividing by zero.
Vector4 Sprite::outerUV() const {
    const Texture2D* t = texture.get();
    if (!t || t->width <= 0 || t->height <= 0) return {};
    const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    return {rect.x / w, rect.y / h, rect.xMax() / w, rect.yMax() / h};
}
// Space between the full rect and the part kept in the texture, as left, bottom, right, top. With
// a rect 100 wide, a texture rect 80 wide and an offset of 5, left is 5 and right is 100 - 80 - 5
// = 15.
Vector4 Sprite::padding() const {
    const Rect tr = textureRect();
    const float left = textureRectOffset.x, bottom = textureRectOffset.y;
    return {left, bottom, rect.width - tr.width - left, rect.height - tr.height - bottom};
}
// Reports direct references for the mark pass of Resources::UnloadUnusedAssets, which follows them
// further itself. A reference left out here would not keep its target alive there.
void Sprite::CollectReferences(std::vector<const Object*>& out) const {
    if (auto* t = texture.get()) out.push_back(t);
}
// Stored bounds win. Otherwise the box is worked out from the vertices on each call and not
// cached, so callers in a loop should hold on to the result.
Bounds Mesh::bounds() const {
    if (hasBounds_) return bounds_;
    Bounds b;
    if (vertices.empty()) return b;
    // Starts the box at a real vertex; starting at a default centre could stretch it to a point
    // the mesh does not reach.
    b.center = vertices[0];
    for (auto& v : vertices) b.Encapsulate(v);
    return b;
}
std::shared_ptr<Asset> Mesh::Clone() const {
    auto c = std::make_shared<Mesh>();
    c->vertices = vertices; c->normals = normals; c->tangents = tangents; c->uv = uv; c->triangles = triangles;
    c->indexFormat = indexFormat; c->extraSubMeshes_ = extraSubMeshes_;
    c->bounds_ = bounds_; c->hasBounds_ = hasBounds_; c->dynamic_ = dynamic_; c->isReadable = isReadable;
    return c;
}
// Sub-mesh 0 lives in triangles and the others in extraSubMeshes_, so a count of 3 means two extra
// lists. Counts below 1 are treated as 1, and shrinking drops the surplus lists with their
// indices.
void Mesh::set_subMeshCount(int n) {
    extraSubMeshes_.resize(static_cast<size_t>(std::max(n, 1) - 1));
}
// All checks run before the first write, so a refused call leaves the old triangles in place. The
// vertices must be set first, because each index is checked against their current number.
bool Mesh::SetTriangles(std::span<const int> indices, int subMesh, bool calculateBounds) {
    auto fail = [this](const std::string& why) {
        Debug::LogError("Mesh.SetTriangles (" + name() + "): " + why);
        return false;
    };
    if (subMesh < 0 || subMesh >= subMeshCount()) return fail("sub-mesh index out of range");
    if (indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
    // 65536 vertices still fit, since their indices run from 0 to 65535.
    if (indexFormat == IndexFormat::UInt16 && vertices.size() > 65536)
        return fail("more vertices than a 16-bit index format addresses");
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return fail("an index names a vertex out of range");
    auto& target = subMesh == 0 ? triangles : extraSubMeshes_[static_cast<size_t>(subMesh - 1)];
    target.assign(indices.begin(), indices.end());
    // No box is computed here; dropping the stored one makes bounds() derive it from the vertices.
    if (calculateBounds) hasBounds_ = false;
    return true;
}
// Returns a reference into the mesh, which set_subMeshCount can invalidate for the extra
// sub-meshes. An index out of range gives a shared empty list, static so that the reference stays
// valid.
const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<int> kNone;
    if (subMesh == 0) return triangles;
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
    return extraSubMeshes_[static_cast<size_t>(subMesh - 1)];
}
// Sums the face normals at each vertex over all sub-meshes, then scales the sums to unit length.
// Vertices shared by several triangles come out smooth, and the result has one normal per vertex.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> acc(vertices.size());
    auto add = [&](const std::vector<int>& tris) {
        for (size_t k = 0; k + 2 < tris.size(); k += 3) {
            size_t a = static_cast<size_t>(tris[k]), b = static_cast<size_t>(tris[k + 1]),
                   c = static_cast<size_t>(tris[k + 2]);
            // A negative index has become a huge size_t by the cast, so this one comparison
            // catches it as well. The triangle is skipped and the others still count.
            if (a >= acc.size() || b >= acc.size() || c >= acc.size()) continue;
            // The cross product's length is twice the area: area weighting.
            Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            acc[a] += n;
            acc[b] += n;
            acc[c] += n;
        }
    };
    add(triangles);
    for (auto& s : extraSubMeshes_) add(s);
    for (auto& n : acc) {
        float len = n.Magnitude();
        // A vertex in no usable triangle has a sum of about zero; it gets a zero normal, since
        // dividing would give NaN.
        n = len > 1e-20f ? n / len : Vector3::zero();
    }
    normals = std::move(acc);
}
// Needs one uv and one normal per vertex, so after a change of geometry RecalculateNormals goes
// first. Without them each tangent becomes the default (1, 0, 0, 1).
void Mesh::RecalculateTangents() {
    const size_t n = vertices.size();
    std::vector<Vector3> tan(n), bit(n);
    const bool usable = uv.size() == n && normals.size() == n;
    auto add = [&](const std::vector<int>& tris) {
        for (size_t k = 0; k + 2 < tris.size(); k += 3) {
            const size_t a = static_cast<size_t>(tris[k]), b = static_cast<size_t>(tris[k + 1]),
                         c = static_cast<size_t>(tris[k + 2]);
            if (a >= n || b >= n || c >= n) continue;
            const Vector3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
            const float du1 = uv[b].x - uv[a].x, dv1 = uv[b].y - uv[a].y;
            const float du2 = uv[c].x - uv[a].x, dv2 = uv[c].y - uv[a].y;
            // Solves e1 = du1 * T + dv1 * B and e2 = du2 * T + dv2 * B for the directions T and B
            // in which u and v grow. For edges (1,0,0) and (0,1,0) with uv steps (1,0) and (0,1),
            // det is 1, t is (1,0,0) and bt is (0,1,0).
            const float det = du1 * dv2 - du2 * dv1;
            if (std::fabs(det) < 1e-20f) continue;  // no u direction on this triangle
            const float r = 1.0f / det;
            const Vector3 t = (e1 * dv2 - e2 * dv1) * r;
            const Vector3 bt = (e2 * du1 - e1 * du2) * r;
            for (size_t v : {a, b, c}) {
                tan[v] += t;
                bit[v] += bt;
            }
        }
    };
    if (usable) {
        add(triangles);
        for (auto& s : extraSubMeshes_) add(s);
    }
    // Filled in before the loop below, so a vertex it skips keeps a valid unit tangent.
    tangents.assign(n, Vector4(1, 0, 0, 1));
    if (!usable) return;
    for (size_t v = 0; v < n; ++v) {
        const Vector3 nrm = normals[v];
        // Gram-Schmidt against the normal.
        Vector3 t = tan[v] - nrm * Vector3::Dot(nrm, tan[v]);
        const float len = t.Magnitude();
        // Nothing was summed at this vertex, the sums cancelled out, or the tangent runs along the
        // normal; the default stays.
        if (len < 1e-20f) continue;
        t = t / len;
        // w tells whether the uv layout is mirrored. With normal (0,0,1) and t (1,0,0) the cross
        // product is (0,1,0): a summed bitangent of (0,1,0) gives 1, and (0,-1,0) gives -1.
        const float w = Vector3::Dot(Vector3::Cross(nrm, t), bit[v]) < 0 ? -1.0f : 1.0f;
        tangents[v] = Vector4(t.x, t.y, t.z, w);
    }
}
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    triangles.clear();
    // The extra lists are emptied but not removed, so subMeshCount() stays the same after a Clear.
    for (auto& s : extraSubMeshes_) s.clear();
    hasBounds_ = false;
}
// A linear walk over the engine's asset list, so a caller with frequent need should keep the
// pointer. It finds live shaders registered there, the first one when names repeat, and gives null
// without an engine state.
Shader* Shader::Find(std::string_view name) {
    auto* s = detail::State();
    if (!s) return nullptr;
    for (auto& a : s->strayAssets.slots())
        if (auto* sh = dynamic_cast<Shader*>(a.get()); sh && !sh->IsDestroyed() && sh->name() == name) return sh;
    return nullptr;
}
std::shared_ptr<Asset> Shader::Clone() const {
    auto c = std::make_shared<Shader>();
    c->keywords = keywords;
    c->isSupported = isSupported;
    c->maximumLOD = maximumLOD;
    return c;
}

// Unlike Instantiate, this keeps the source's name without a "(Clone)" suffix. The copy belongs to
// the engine's asset list.
Material* Material::CreateCopy(const Material& source) {
    auto c = std::static_pointer_cast<Material>(source.Clone());
    c->set_name(source.name());
    return static_cast<Material*>(KeepAsset(c));
}
bool Material::HasProperty(std::string_view n) const { return HasProperty(Shader::PropertyToID(n)); }
bool Material::HasProperty(int id) const {
    if (props_.Has(id)) return true;
    // Render textures are kept apart from props_, so they need a look of their own. An entry
    // counts even when its object is null or gone.
    for (const auto& [k, v] : renderTextures_)
        if (k == id) return true;
    return false;
}
void Material::SetTexture(int id, Texture2D* t, std::string path) {
    // An id shows either an asset texture or a render texture. The old render texture is removed
    // first, or GetRenderTexture would go on returning it beside the new texture.
    std::erase_if(renderTextures_, [id](const auto& e) { return e.first == id; });
    props_.SetTexture(id, t, std::move(path));
}
void Material::SetRenderTexture(int id, Object* rt) {
    // An asset texture under the same id gives way; the slot stays, empty.
    if (props_.FindTexture(id)) props_.SetTexture(id, nullptr);
    for (auto& [k, v] : renderTextures_)
        if (k == id) {
            // Also runs for a null rt: the entry stays with an empty reference, and HasProperty
            // still answers true for the id.
            v = Ref<Object>(rt);
            return;
        }
    renderTextures_.emplace_back(id, Ref<Object>(rt));
}
Object* Material::GetRenderTexture(int id) const {
    for (const auto& [k, v] : renderTextures_)
        if (k == id) return v.get();
    return nullptr;
}
float Material::GetFloat(int id) const {
    const float* v = props_.FindFloat(id);
    return v ? *v : 0.0f;
}
Color Material::GetColor(int id) const {
    const Color* c = props_.FindColor(id);
    return c ? *c : Color(0, 0, 0, 0);
}
// Falls back to a color stored under the same id, read as (r, g, b, a); with neither present the
// result is a default Vector4.
Vector4 Material::GetVector(int id) const {
    if (const Vector4* v = props_.FindVector(id)) return *v;
    const Color* c = props_.FindColor(id);
    return c ? Vector4(c->r, c->g, c->b, c->a) : Vector4();
}
Matrix4x4 Material::GetMatrix(int id) const {
    const Matrix4x4* m = props_.FindMatrix(id);
    return m ? *m : Matrix4x4::identity();
}
// Null both for an id that was never set and for a slot that SetRenderTexture has emptied.
Texture2D* Material::GetTexture(int id) const {
    const auto* t = props_.FindTexture(id);
    return t ? t->texture.get() : nullptr;
}
std::vector<float> Material::GetFloatArray(int id) const {
    const auto* v = props_.FindFloatArray(id);
    return v ? *v : std::vector<float>();
}
std::vector<Vector4> Material::GetVectorArray(int id) const {
    const auto* v = props_.FindVectorArray(id);
    return v ? *v : std::vector<Vector4>();
}
std::vector<Matrix4x4> Material::GetMatrixArray(int id) const {
    const auto* v = props_.FindMatrixArray(id);
    return v ? *v : std::vector<Matrix4x4>();
}
std::vector<std::pair<std::string, std::string>> Material::TexturePaths() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& [k, v] : props_.textures()) out.push_back({shader_property::NameOf(k), v.path});
    // Sorted by property name, then path, so the result does not depend on the order in which the
    // properties are stored.
    std::sort(out.begin(), out.end());
    return out;
}
// Keywords and texture transforms are merged: those that just this material has remain, and the
// other's are added or overwrite. The shader name and render queue are not touched.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    props_.CopyFrom(other.props_);
    keywords_.InsertAll(other.keywords_);
    for (const auto& [id, st] : other.textureTransforms_) TextureTransform(id) = st;
    // Runs after CopyFrom because SetRenderTexture empties an asset texture under the same id,
    // including one that was copied a moment ago.
    for (const auto& [id, rt] : other.renderTextures_) SetRenderTexture(id, rt.get());
}
const Vector4* Material::FindTextureTransform(int id) const {
    for (const auto& [k, v] : textureTransforms_)
        if (k == id) return &v;
    return nullptr;
}
// Adds an entry when the id has none, with scale (1, 1) in x, y and offset (0, 0) in z, w. Use the
// reference at once, as adding another entry may move it. The getters go through
// FindTextureTransform, which adds nothing.
Vector4& Material::TextureTransform(int id) {
    for (auto& [k, v] : textureTransforms_)
        if (k == id) return v;
    return textureTransforms_.emplace_back(id, Vector4(1, 1, 0, 0)).second;
}
Vector2 Material::GetTextureOffset(int id) const {
    const Vector4* st = FindTextureTransform(id);
    return st ? Vector2(st->z, st->w) : Vector2(0, 0);
}
Vector2 Material::GetTextureScale(int id) const {
    const Vector4* st = FindTextureTransform(id);
    return st ? Vector2(st->x, st->y) : Vector2(1, 1);
}
// Writes the offset half alone; a scale set earlier stays, and a new entry starts with scale (1,
// 1).
void Material::SetTextureOffset(int id, Vector2 v) {
    Vector4& st = TextureTransform(id);
    st.z = v.x;
    st.w = v.y;
}
void Material::SetTextureScale(int id, Vector2 v) {
    Vector4& st = TextureTransform(id);
    st.x = v.x;
    st.y = v.y;
}
std::shared_ptr<Asset> Material::Clone() const {
    auto c = std::make_shared<Material>(shaderName_);
    c->renderQueue = renderQueue;
    c->enableInstancing = enableInstancing;
    c->props_ = props_; c->keywords_ = keywords_; c->textureTransforms_ = textureTransforms_;
    c->renderTextures_ = renderTextures_;
    c->textureArrays_ = textureArrays_;
    c->overrideTags_ = overrideTags_;
    return c;
}
// An empty value removes the override, after which GetTag answers with the caller's default again.
void Material::SetOverrideTag(const std::string& tag, const std::string& value) {
    if (value.empty())
        overrideTags_.erase(tag);
    else
        overrideTags_[tag] = value;
}
std::string Material::GetTag(std::string_view tag, std::string_view defaultValue) const {
    auto it = overrideTags_.find(tag);
    // Returned as a string of its own, since a view could dangle once the tag is changed or the
    // default's buffer is gone.
    return std::string(it != overrideTags_.end() ? std::string_view(it->second) : defaultValue);
}
void Material::CollectReferences(std::vector<const Object*>& out) const {
    if (Shader* sh = shader()) out.push_back(sh);
    for (auto& [k, v] : props_.textures())
        if (auto* t = v.texture.get()) out.push_back(t);
    for (auto& [k, a] : textureArrays_)
        if (auto* t = a.get()) out.push_back(t);
}
// One entry per id; a null array removes it, where SetRenderTexture would keep an empty one.
void Material::SetTextureArraySlot(int id, Asset* array) {
    for (auto it = textureArrays_.begin(); it != textureArrays_.end(); ++it) {
        if (it->first != id) continue;
        if (array) it->second = Ref<Asset>(array);
        else textureArrays_.erase(it);
        // Leaving right away matters after the erase, which has invalidated the iterator.
        return;
    }
    if (array) textureArrays_.emplace_back(id, Ref<Asset>(array));
}
Asset* Material::GetTextureArraySlot(int id) const {
    for (auto& [k, a] : textureArrays_)
        if (k == id) return a.get();
    return nullptr;
}
std::shared_ptr<Asset> Font::Clone() const {
    auto c = std::make_shared<Font>();
    c->fontNames = fontNames; c->fontSize = fontSize; c->data = data;
    return c;
}
std::shared_ptr<Asset> AudioClip::Clone() const {
    auto c = std::make_shared<AudioClip>();
    c->frequency = frequency; c->channels = channels; c->samples = samples; c->data = data;
    c->pcm_ = pcm_;
    return c;
}
// The clip is not passed to KeepAsset, so the returned pointer is its sole owner. A length of 0 is
// accepted; a negative length, or fewer than one channel or a frequency below 1, gives null
// without a log.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples < 0 || channels < 1 || frequency < 1) return nullptr;
    auto c = std::make_shared<AudioClip>();
    c->set_name(std::move(name));
    c->samples = lengthSamples;
    c->channels = channels;
    c->frequency = frequency;
    // Length counts samples per channel, and the buffer holds all channels: 44100 samples in
    // stereo take 88200 floats, all silent at first.
    c->pcm_.assign(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
    return c;
}
// All or nothing: a range that runs past the end copies nothing and returns false. The offset is
// per channel, so 10 in a stereo clip starts at float 20.
bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (offsetSamples < 0) return false;
    const size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels);
    // start is tested first so that the subtraction cannot wrap below zero; comparing against
    // start + out.size() could overflow instead.
    if (start > pcm_.size() || out.size() > pcm_.size() - start) return false;
    std::copy_n(pcm_.begin() + static_cast<std::ptrdiff_t>(start), out.size(), out.begin());
    return true;
}
// Same rules as GetData: the clip keeps its length, and a block that does not fit is refused as a
// whole.
bool AudioClip::SetData(std::span<const float> in, int offsetSamples) {
    if (offsetSamples < 0) return false;
    const size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels);
    if (start > pcm_.size() || in.size() > pcm_.size() - start) return false;
    std::copy(in.begin(), in.end(), pcm_.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}
std::shared_ptr<Asset> DataAsset::Clone() const {
    auto c = std::make_shared<DataAsset>();
    c->fields = fields;
    return c;
}
std::shared_ptr<Asset> Prefab::Clone() const {
    auto c = std::make_shared<Prefab>();
    c->root = root;
    return c;
}
std::shared_ptr<Asset> SceneAsset::Clone() const {
    auto c = std::make_shared<SceneAsset>();
    c->sceneName = sceneName; c->roots = roots;
    return c;
}

namespace {

// Freed asset blocks by size class (kGrain bytes each step), each class a
// list threaded through the blocks' first bytes. Never destroyed: assets
// may still be freed while the process's statics go.
class AssetBlocks {
public:
    static constexpr size_t kGrain = 64;
    static constexpr size_t kClasses = 256;  // blocks up to 16 KiB (small bundles with their bytes)

    static AssetBlocks& Get() {
        static AssetBlocks* blocks = new AssetBlocks;
        return *blocks;
    }
    // 1 to 64 bytes give class 0, 65 gives 1, and 16384 gives 255, the last class kept. 0 bytes
    // wraps to the largest size_t, which Take and Give both treat as too big for the lists.
    static size_t ClassOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

    // Blocks are allocated at the full size of their class, so 100 bytes get a 128 byte block that
    // can later serve any size from 65 to 128. A reused block still holds old bytes, so the caller
    // must initialize it.
    void* Take(size_t bytes) {
        const size_t c = ClassOf(bytes);
        if (c < kClasses) {
            {
                std::lock_guard<std::mutex> g(lock_);
                if (Free* f = heads_[c]) {
                    heads_[c] = f->next;
                    kept_ -= (c + 1) * kGrain;
                    return f;
                }
            }
            // Reached with the lock already released, so a slow allocation does not hold up other
            // threads.
            return ::operator new((c + 1) * kGrain);
        }
        return ::operator new(bytes);
    }
    // bytes must lie in the same size class as in the matching Take. Otherwise the block would
    // enter the wrong list and could be handed out for more bytes than it has.
    void Give(void* block, size_t bytes) {
        const size_t c = ClassOf(bytes);
        if (c < kClasses) {
            const size_t size = (c + 1) * kGrain;
            {
                std::lock_guard<std::mutex> g(lock_);
                // The limit counts whole class sizes, the way Take subtracts them. A block that
                // would exceed it goes back to the heap.
                if (detail::kKeepFreedBlocks && kept_ + size <= detail::kKeptAssetBytes) {
                    // The link lives in the freed block itself, which is at least kGrain bytes
                    // long, so the lists need no memory of their own.
                    heads_[c] = new (block) Free{heads_[c]};
                    kept_ += size;
                    return;
                }
            }
            ::operator delete(block);
            return;
        }
        ::operator delete(block);
    }
    // Detaches all the lists under the lock and frees them after it, so other threads can go on
    // taking and giving blocks meanwhile.
    void Release() {
        Free* lists[kClasses];
        {
            std::lock_guard<std::mutex> g(lock_);
            std::copy(std::begin(heads_), std::end(heads_), lists);
            std::fill(std::begin(heads_), std::end(heads_), nullptr);
            kept_ = 0;
        }
        for (size_t c = 0; c < kClasses; ++c)
            for (Free* f = lists[c]; f;) {
                // Read before the delete, because the link is stored inside the block being freed.
                Free* next = f->next;
                ::operator delete(f);
                f = next;
            }
    }

private:
    struct Free {
        Free* next;
    };
    std::mutex lock_;
    Free* heads_[kClasses] = {};
    size_t kept_ = 0;  // bytes in the lists
};

}  // namespace

void* detail::AllocateAssetBlock(size_t bytes) { return AssetBlocks::Get().Take(bytes); }
void detail::FreeAssetBlock(void* block, size_t bytes) { AssetBlocks::Get().Give(block, bytes); }
void detail::ReleaseAssetBlocks() { AssetBlocks::Get().Release(); }

std::shared_ptr<TextAsset> TextAsset::Make(std::string_view assetPath, std::string_view bytes) {
    char* at = nullptr;
    auto t = MakeAsset<TextAsset>(assetPath, bytes.size(), &at);
    // An empty view may have a null data pointer, which memcpy does not accept even for 0 bytes.
    if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    t->text_ = {at, bytes.size()};
    return t;
}

// Requires an engine state, and a null asset gives null. The list's reference alone does not
// protect the asset: UnloadUnusedAssets destroys it unless someone else holds a shared_ptr or a
// held asset refers to it.
Object* KeepAsset(std::shared_ptr<Object> asset) {
    if (!asset) return nullptr;
    Object* raw = asset.get();
    detail::RequireState().strayAssets.Add(std::move(asset));
    return raw;
}

// The returned pointer raises the use count, which makes the asset a root in UnloadUnusedAssets
// for as long as it is held. Game objects and components are refused with null.
std::shared_ptr<Object> Share(Object* asset) {
    if (!IsAlive(asset) || dynamic_cast<GameObject*>(asset) || dynamic_cast<Component*>(asset)) return nullptr;
    return asset->weak_from_this().lock();
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    if (!IsAlive(prefab)) return nullptr;
    return prefab->Instantiate(parent);
}

Object* Instantiate(Object* original, Transform* parent) {
    if (!IsAlive(original)) return nullptr;
    // Tested before the Asset case, because a Prefab is an Asset too and would otherwise be cloned
    // as a template instead of built.
    if (auto* p = dynamic_cast<Prefab*>(original)) return p->Instantiate(parent);
    if (auto* go = dynamic_cast<GameObject*>(original); go && go->authoredForm()) {
        // Rebuilds the object from what it was authored with; changes made to it or its components
        // since then are not carried over. Just the name comes from the live object.
        GameObject* copy = BuildFromAuthored(go->authoredForm(), parent);
        copy->set_name(go->name() + "(Clone)");
        return copy;
    }
    // parent has no meaning for an asset and is ignored.
    if (auto* a = dynamic_cast<Asset*>(original)) {
        auto copy = a->Clone();
        copy->set_name(a->name() + "(Clone)");
        return KeepAsset(std::move(copy));
    }
    Debug::LogError("Instantiate: '" + original->name() + "' (" + std::string(original->ClassName()) +
                    ") is not a template, an asset or an object built from one and cannot be copied");
    return nullptr;
}

int Resources::UnloadUnusedAssets() {
    auto* s = detail::State();
    if (!s) return 0;
    // Mark: assets held from outside the engine's own list (a loaded bundle's
    // table, a Share pointer) and everything they reference, transitively.
    std::unordered_set<const Object*> held;
    std::vector<const Object*> stack;
    // The list itself accounts for one reference, so a use count above 1 means there is another
    // owner.
    for (auto& a : s->strayAssets.slots())
        if (a && !a->IsDestroyed() && a.use_count() > 1) stack.push_back(a.get());
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        // Visits each object once, which ends the walk on circular references. A texture with a
        // use count of 1 is still marked when a held material refers to it.
        if (!held.insert(o).second) continue;
        if (auto* asset = dynamic_cast<const Asset*>(o)) asset->CollectReferences(stack);
    }
    // The victims are gathered first, since destroying objects while walking the slots could
    // change the list under the loop.
    std::vector<Object*> sweep;
    for (auto& a : s->strayAssets.slots())
        if (a && !a->IsDestroyed() && !held.count(a.get())) sweep.push_back(a.get());
    for (Object* o : sweep) detail::DestroyNow(o);
    return static_cast<int>(sweep.size());
}

size_t Resources::CollectGarbage() {
    auto* s = detail::State();
    if (!s) return 0;
    auto& a = s->strayAssets;
    // Drops emptied slots before the list gives up its spare capacity, and the count returned
    // below is taken after that.
    a.Squeeze(true);
    a.ShrinkToFit();
    s->destroyQueue.shrink_to_fit();
    s->frameTasks.shrink_to_fit();
    // Pooled blocks go back to the heap first, so that malloc_trim can return their memory to the
    // system.
    detail::ReleaseAssetBlocks();
    ::malloc_trim(0);
    return a.size();
}

// A snapshot of raw pointers that keeps nothing alive; it goes stale as soon as assets are
// destroyed. Without an engine state it is empty.
std::vector<Object*> Resources::LiveAssets() {
    std::vector<Object*> out;
    if (auto* s = detail::State())
        for (auto& a : s->strayAssets.slots())
            if (a && !a->IsDestroyed()) out.push_back(a.get());
    return out;
}

}  // namespace engine
