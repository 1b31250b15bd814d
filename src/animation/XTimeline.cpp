/*
 * Wraps a timeline director so that its tracks can be reached by name. Awake fills the name map
 * once from the director's asset; GetBinding and SetBinding translate a name into the output's
 * source object and ask the director with that. The playback methods pass straight through, and do
 * nothing when there is no director.
 */
#include "animation/XTimeline.h"

#include "core/Log.h"
#include "engine/GameObject.h"

namespace vaskor::animation {

void XTimeline::Awake() {
    director_ = gameObject()->GetComponentInChildren<engine::PlayableDirector>();
    engine::PlayableDirector* d = director_.get();
    // Without a director or a timeline asset the name map stays empty, so lookups return null and
    // rebinding has no effect.
    if (!d) return;
    asset_ = d->playableAsset();
    if (!asset_) return;
    for (const engine::PlayableBinding& b : asset_->outputs()) {
        // emplace does not overwrite, so its false result marks the repeated name.
        if (!trackNamesMap.emplace(b.streamName, b).second)
            core::Log::c("XTimeline.Awake add trackName to trackNamesMap is repeat!" + b.streamName);
    }
}

void XTimeline::OnDestroy() {
    trackNamesMap.clear();
    for (auto& [k, inner] : trackClipsMap) inner.clear();
    trackClipsMap.clear();
}

void XTimeline::Play() {
    // The reference is resolved on each call, so playback requests are ignored when it yields no
    // director.
    if (auto* d = director_.get()) d->Play();
}
void XTimeline::Stop() {
    if (auto* d = director_.get()) d->Stop();
}
void XTimeline::Pause() {
    if (auto* d = director_.get()) d->Pause();
}
void XTimeline::Resume() {
    if (auto* d = director_.get()) d->Resume();
}

engine::GameObject* XTimeline::GetBinding(const std::string& trackName) const {
    auto it = trackNamesMap.find(trackName);
    engine::PlayableDirector* d = director_.get();
    if (it == trackNamesMap.end() || !d) return nullptr;
    // The cast yields null for a binding of another type, such as a component, as well as for an
    // empty one.
    return dynamic_cast<engine::GameObject*>(d->GetGenericBinding(it->second.sourceObject));
}

void XTimeline::SetBinding(const std::string& trackName, engine::Object* object) {
    auto it = trackNamesMap.find(trackName);
    engine::PlayableDirector* d = director_.get();
    if (it == trackNamesMap.end() || !d) return;
    // The director keys bindings by the output's source object; the track name serves only to find
    // it.
    d->SetGenericBinding(it->second.sourceObject, object);
}

}  // namespace vaskor::animation
