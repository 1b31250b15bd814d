/*
 * Pulses an object's colour and height, and separately swings a shader value up and down. The Play
 * methods of BuildEffect only store parameters and raise a flag; Update does the work, advancing
 * the colour and height pulses on separate clocks, so either can run alone. Renderers are
 * collected on the first coloured frame and reused afterwards. BuildUpgradeEffAnim works on its
 * own, with materials gathered once in Start.
 */
#include "render/effects/BuildEffect.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "core/Logman.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "render/effects/EffectServices.h"

namespace vaskor::render {

namespace {

int ColorId() {
    static const int id = engine::Shader::PropertyToID("_Color");
    return id;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// The pulse's t: elapsed over length, in [0, 1]; 0 for a length of 0.
float Progress(float elapsed, float length) { return length > 0 ? std::clamp(elapsed / length, 0.0f, 1.0f) : 0.0f; }

}  // namespace

BuildEffect::BuildEffect(IEffectServices* services) : services_(services) {}

// The value turns back at half time, so it peaks midway between from and to. From 1 to 2 it gives
// 1.25 at t = 0.25, 1.5 at 0.5, 1.25 at 0.75 and 1 at the end. A caller who wants a certain rise
// must pass twice that rise.
float BuildEffect::PulseValue(float from, float to, float elapsed, float length) {
    const float t = Progress(elapsed, length);
    return t < 0.5f ? from + (to - from) * t : to + (from - to) * t;
}

void BuildEffect::PlayEffect(float effectFrom, float effectTo, float totalTime, bool isLoop, int loopNum, int objType) {
    // A running pulse is not replaced; EffectReset must end it first. The total time must be above
    // 0, since progress otherwise stays at 0 and the pulse never finishes.
    if (_effectIsPlay) return;
    _ojbType = objType;
    _effectFrom = effectFrom;
    _effectTo = effectTo;
    _effectTotalTime = totalTime;
    _effectIsLoop = isLoop;
    _effectIsPlay = true;
    if (!isLoop) {
        _effectLoopCount = 0;
        _effectLoopNum = loopNum;
    }
}

void BuildEffect::PlaySelectedEffect(float effectFrom, float effectTo, float totalTime) {
    if (!_effectIsPlay) PlayEffect(effectFrom, effectTo, totalTime, true, 1, 1);
    // Lifts the object once, by 0.05 at the peak, since a pulse covers half of the 0.1 asked for.
    PlayMoveEffect(0.1f, 0.2f, false);
}

void BuildEffect::PlayMoveEffect(float targetPos, float totalTime, bool isLoop) {
    // The current height becomes the base, so restarting in mid-pulse would take a raised height
    // as the resting one and let the object creep upwards.
    if (_moveIsPlay) return;
    _isLoop = isLoop;
    _moveFrom = transform()->localPosition().y;
    _moveTo = _moveFrom + targetPos;
    _moveTotalTime = totalTime;
    _moveIsPlay = true;
}

void BuildEffect::MoveReset() {
    _moveIsPlay = false;
    _moveCurTime = 0;
    // Goes to the parent's origin, not to _moveFrom, so this suits objects that rest at local
    // zero.
    transform()->SetLocalPosition({0, 0, 0});
}

void BuildEffect::Reset() {
    MoveReset();
    EffectReset();
}

void BuildEffect::EffectReset() {
    _effectLoopCount = 0;
    _effectLoopNum = 0;
    _effectIsPlay = false;
    _effectIsLoop = false;
    _effectFrom = 1;
    _effectTo = 1;
    _effectTotalTime = 0.5f;
    _effectCurTime = 0;
    // The collected lists are kept for the next pulse. Tinted objects end up white, whatever
    // colour they had before.
    if (hasList_) ColourSprites(engine::Color::white());
    if (hasList2_) ColourMaterials(engine::Color::white());
}

void BuildEffect::AddMaterialRenderers(engine::GameObject& root) {
    for (engine::Renderer* r : root.GetComponentsInChildren<engine::Renderer>(false))
        if (!ContainsIgnoreCase(r->gameObject()->name(), "shadow")) list2_.emplace_back(r);
    hasList2_ = true;
}

void BuildEffect::BuildLists() {
    engine::GameObject& self = *gameObject();
    if (_ojbType == 2) {
        AddMaterialRenderers(self);
        return;
    }
    for (engine::SpriteRenderer* s : self.GetComponentsInChildren<engine::SpriteRenderer>(false))
        if (s->gameObject()->tag() == "CityObjEffect") list_.emplace_back(s);
    // Set even when no sprite matched, so an empty search is not repeated every frame.
    hasList_ = true;
    if (_ojbType == 3 && services_)
        if (engine::GameObject* zombies = services_->FindChildByName(self, "Zombies")) AddMaterialRenderers(*zombies);
}

void BuildEffect::ColourSprites(engine::Color c) {
    for (auto& s : list_)
        if (engine::SpriteRenderer* sprite = s.get()) sprite->set_color(c);
}

void BuildEffect::ColourMaterials(engine::Color c) {
    // The colour goes onto the shared material object, so any other renderer using that same
    // object shows it too.
    for (auto& r : list2_)
        if (engine::Renderer* renderer = r.get())
            if (auto* m = dynamic_cast<engine::Material*>(renderer->sharedMaterial())) m->SetColor(ColorId(), c);
}

void BuildEffect::Update() {
    const float dt = engine::Time::deltaTime();
    if (_effectIsPlay) {
        // Type 2 fills only the material list, so each kind checks the flag that its own
        // BuildLists path sets.
        if (_ojbType == 2 ? !hasList2_ : !hasList_) BuildLists();
        _effectCurTime += dt;
        const float v = PulseValue(_effectFrom, _effectTo, _effectCurTime, _effectTotalTime);
        const engine::Color c{v, v, v, 1};
        if (_ojbType != 2) ColourSprites(c);
        if (hasList2_) ColourMaterials(c);
        if (Progress(_effectCurTime, _effectTotalTime) >= 1) {
            _effectCurTime = 0;
            // Endless pulses skip the count. With _effectLoopNum 3 the third finished pass resets;
            // 0 or less still plays one pass.
            if (!_effectIsLoop && ++_effectLoopCount >= _effectLoopNum) EffectReset();
        }
    }
    if (_moveIsPlay) {
        _moveCurTime += dt;
        engine::Vector3 p = transform()->localPosition();
        // Only y is replaced, so changes made elsewhere to x and z survive the pulse.
        p.y = PulseValue(_moveFrom, _moveTo, _moveCurTime, _moveTotalTime);
        transform()->SetLocalPosition(p);
        if (Progress(_moveCurTime, _moveTotalTime) >= 1) {
            _moveCurTime = 0;
            if (!_isLoop) _moveIsPlay = false;
        }
    }
}

void BuildUpgradeEffAnim::Start() {
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        engine::Material* m = r->material();
        if (!m) continue;
        // Recorded before the name test, because OnDestroy must destroy every instance obtained
        // here, including those not animated.
        taken_.emplace_back(m);
        core::Logman::Log(m->name());
        if (m->name().find("Fxpublicmtl296") == std::string::npos) continue;
        _materials.emplace_back(m);
        // _isFlag runs parallel to _materials and means rising; a value that starts above 3 falls
        // first.
        _isFlag.push_back(m->GetFloat("_AllPower") <= 3);
    }
}

void BuildUpgradeEffAnim::Update() {
    static const int id = engine::Shader::PropertyToID("_AllPower");
    for (size_t i = 0; i < _materials.size(); ++i) {
        engine::Material* m = _materials[i].get();
        // A dead material is skipped but not erased, which keeps the indexes of both lists
        // aligned.
        if (!m) continue;
        float v = m->GetFloat(id) + (_isFlag[i] ? kStep : -kStep);
        m->SetFloat(id, v);
        allPower = v;
        // The turn comes only after a limit is passed. With a step of 0.1, 2.95 rises to 3.05, the
        // flag flips, and the next frame gives 2.95.
        if (_isFlag[i] && v > 3)
            _isFlag[i] = false;
        else if (!_isFlag[i] && v < 0.3f)
            _isFlag[i] = true;
    }
}

void BuildUpgradeEffAnim::OnDestroy() {
    // The instances are ours: the renderers made them for this component.
    for (auto& m : taken_) engine::Object::Destroy(m.get());
    taken_.clear();
}

}  // namespace vaskor::render
