#pragma once
// Download gates: which downloaders may hand out new files. Only the gates of
// the highest priority among those asking to be open are open, so on-demand
// downloads (worker groups, priority 100) pause the batch queues (priority 10),
// which resume by themselves when the groups close their gates.
//
// Invariants after every UpdateGateList(): an open gate is requesting; the
// open gates are exactly the requesting gates of the top requesting priority.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

namespace vaskor::content {

class GateController;

class DownloadGate {
public:
    DownloadGate(int32_t priority, GateController* gateController) : priority_(priority), controller_(gateController) {}

    // Asks to be open; true when the gate is open afterwards. A gate kept
    // closed by a higher open gate stays requesting and opens when that one
    // closes.
    bool Open();
    // Stops asking; when it was open, the list is re-derived.
    void Close();
    // Controller only: no notification, RequestOpen untouched.
    void SetOpen() { isOpen_ = true; }
    void SetClose() { isOpen_ = false; }

    int32_t Priority() const { return priority_; }
    GateController* Controller() const { return controller_; }
    bool IsOpen() const { return isOpen_; }
    bool RequestOpen() const { return requestOpen_; }

private:
    int32_t priority_;
    GateController* controller_;
    bool isOpen_ = false;
    bool requestOpen_ = false;
};

class GateController {
public:
    std::shared_ptr<DownloadGate> CreateGate(int32_t priority);
    // False when an open gate of higher priority exists.
    bool RequestGateOpen(const DownloadGate* inGate) const;
    void UpdateGateList();
    void RemoveGate(const std::shared_ptr<DownloadGate>& gate);
    const std::vector<std::shared_ptr<DownloadGate>>& gateList() const { return gateList_; }

private:
    std::vector<std::shared_ptr<DownloadGate>> gateList_;
};

}  // namespace vaskor::content
