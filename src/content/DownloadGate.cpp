#include "content/DownloadGate.h"

#include <algorithm>

namespace vaskor::content {

bool DownloadGate::Open() {
    requestOpen_ = true;
    if (isOpen_) return true;
    isOpen_ = controller_->RequestGateOpen(this);
    if (!isOpen_) return false;
    controller_->UpdateGateList();
    return isOpen_;
}

void DownloadGate::Close() {
    requestOpen_ = false;
    if (!isOpen_) return;
    isOpen_ = false;
    controller_->UpdateGateList();
}

std::shared_ptr<DownloadGate> GateController::CreateGate(int32_t priority) {
    auto g = std::make_shared<DownloadGate>(priority, this);
    gateList_.push_back(g);
    return g;
}

bool GateController::RequestGateOpen(const DownloadGate* inGate) const {
    for (const auto& g : gateList_)
        if (g->IsOpen() && g->Priority() > inGate->Priority()) return false;
    return true;
}

void GateController::UpdateGateList() {
    std::stable_sort(gateList_.begin(), gateList_.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    bool haveTop = false;
    int32_t top = 0;
    for (auto it = gateList_.rbegin(); it != gateList_.rend(); ++it) {
        DownloadGate& g = **it;
        if (!haveTop) {
            if (!g.RequestOpen()) continue;
            if (!g.IsOpen()) g.SetOpen();
            haveTop = true;
            top = g.Priority();
        } else if (g.Priority() == top) {
            if (g.RequestOpen() && !g.IsOpen()) g.SetOpen();
        } else if (g.IsOpen()) {
            g.SetClose();
        }
    }
}

void GateController::RemoveGate(const std::shared_ptr<DownloadGate>& gate) {
    gateList_.erase(std::remove(gateList_.begin(), gateList_.end(), gate), gateList_.end());
    UpdateGateList();
}

}  // namespace vaskor::content
