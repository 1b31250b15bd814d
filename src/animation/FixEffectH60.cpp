/*
 * Loads two models, hangs them under this object and plugs them into the timeline before playing
 * it from the start. Awake has to obtain the loader first, since Start loads through it and
 * OnDestroy returns the models through it.
 */
#include "animation/FixEffectH60.h"

#include <map>

#include "content/AssetsLoaderManager.h"
#include "engine/GameObject.h"

void FixEffectH60::Awake() {
    assetsLoader = vaskor::content::AssetsLoaderManager::Instance().GetLoader(kLoaderName);
}

void FixEffectH60::Start() {
    if (assetsLoader) {
        h60G = dynamic_cast<engine::GameObject*>(assetsLoader->LoadAssetSync(kModelPath, true));
        h60_2G = dynamic_cast<engine::GameObject*>(assetsLoader->LoadAssetSync(kModel2Path, true));
    }
    director = GetComponent<engine::PlayableDirector>();
    engine::PlayableDirector* d = director.get();
    if (!d) return;
    std::map<std::string, engine::PlayableBinding> outputs;
    // Tracks are looked up by stream name below; if two share a name, emplace keeps the first.
    if (const auto& asset = d->playableAsset())
        for (const engine::PlayableBinding& b : asset->outputs()) outputs.emplace(b.streamName, b);
    for (engine::GameObject* model : {h60G.get(), h60_2G.get()})
        if (model) model->transform()->SetParent(transform(), false);
    BindTrack(outputs, "Control Track (2)", h60G.get());
    BindTrack(outputs, "Control Track (3)", h60G.get());
    BindTrack(outputs, "Control Track (1)", h60_2G.get());
    BindTrack(outputs, "Control Track (4)", h60_2G.get());
    // The restart comes after the bindings, so the run from time 0 begins with the models in
    // place.
    d->set_initialTime(0);
    d->set_time(0);
    d->Stop();
    d->Play();
}

void FixEffectH60::BindTrack(const std::map<std::string, engine::PlayableBinding>& outputs, const std::string& track,
                             engine::GameObject* model) {
    auto it = outputs.find(track);
    engine::PlayableDirector* d = director.get();
    // A track that is missing or has no source is skipped, leaving the other tracks to be bound.
    if (it == outputs.end() || !it->second.sourceObject || !d) return;
    for (const engine::TimelineClip& clip : it->second.sourceObject->GetClips())
        if (auto* control = dynamic_cast<engine::ControlPlayableAsset*>(clip.asset.get()))
            d->SetReferenceValue(control->sourceGameObject.exposedName, model);
}

void FixEffectH60::OnDestroy() {
    // Without a loader nothing was loaded, so there is nothing to return.
    if (!assetsLoader) return;
    for (engine::GameObject* model : {h60G.get(), h60_2G.get()})
        if (model) assetsLoader->UnLoadAsset(model);
    // The loader is released only after both models have gone back through it.
    vaskor::content::AssetsLoaderManager::Instance().ReleaseLoader(assetsLoader);
    assetsLoader.reset();
}
