#include "render/QualityFeatureUnitBase.h"

#include "render/QualityManager.h"

namespace vaskor::render {

void QualityFeatureUnitBase::Awake() {
    OnAwake();
    QualityManager::Instance().Register(this);
}

void QualityFeatureUnitBase::OnDestroy() {
    Clear();
    // A manager that is gone has no list to leave (and is not made again
    // for it while the process shuts down).
    if (QualityManager::HasInstance()) QualityManager::Instance().Remove(this);
}

}  // namespace vaskor::render
