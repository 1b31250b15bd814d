#pragma once
// The asset loader every part of the client loads engine objects through, by
// asset path: synchronously, or asynchronously with a callback, the asset
// itself or a new copy of it. Every object handed out is counted and must be
// handed back with UnLoadGameObject. MobileLoader is the one implementation;
// Initialize makes it GameLoader::Instance(). Main thread only.

#include <string>
#include <string_view>

#include "content/AssetUnit.h"
#include "core/CallArg.h"
#include "engine/Component.h"
#include "engine/Type.h"

namespace vaskor::content {

class GameLoader : public engine::MonoBehaviour {
public:
    // The loader set by Initialize (nullptr before, or once destroyed).
    static GameLoader* Instance() { return sInstance.get(); }

    bool ResetFlag() const { return bResetFlag; }
    void set_ResetFlag(bool v) { bResetFlag = v; }

    // Instance = this, the object survives scene loads, Init, flag cleared.
    void Initialize();
    // The text of a text asset ("" when missing or not a text); the asset is
    // handed back at once.
    std::string LoadTextSync(const std::string& path);

    virtual void Init() = 0;
    // type: none = the generic object type; inst: a new copy; byFolder is
    // passed on (the folder rule always applies).
    virtual engine::Object* LoadAssetSync(const std::string& assetPath, engine::Type type = {}, bool inst = false,
                                          bool byFolder = true) = 0;
    virtual void LoadAssetASync(const std::string& assetPath, engine::Type type, AssetLoadCallback callback,
                                bool inst = false, core::CallArg param = {}, bool byFolder = true) = 0;
    virtual void UnLoadGameObject(engine::Object* obj) = 0;
    virtual void DumpAssetMap() = 0;
    virtual void OnLevelChanged() = 0;
    virtual void Reset() = 0;
    virtual void UnLoadAssetUnit(const std::string& assetPath) = 0;

protected:
    void OnDestroy() override;
    bool bResetFlag = false;

private:
    static inline engine::Ref<GameLoader> sInstance;
};

}  // namespace vaskor::content
