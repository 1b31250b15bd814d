#include "content/DownloadCenter.h"

#include <filesystem>

#include "core/Logman.h"

namespace vaskor::content {

using core::Logman;
namespace fs = std::filesystem;

DownloadCenter::DownloadCenter()
    : hosts_(std::make_shared<HostSlot>()), clock_(DownloadClock::System()), threads_(std::make_shared<WorkerThreads>()) {}

DownloadCenter::~DownloadCenter() {
    // Queues first: their workers stop and join while the adapter still stands.
    queueOptList_.clear();
    queues_.clear();
    backgroundWorkGroup_.reset();
    priorityWorkerGroup_.reset();
}

void DownloadCenter::Init(const std::string& tempPath, const std::optional<std::vector<std::string>>& cdnList) {
    tempPath_ = tempPath;
    std::error_code ec;
    if (!fs::is_directory(tempPath_, ec)) fs::create_directories(tempPath_, ec);
    HostList hosts;
    if (cdnList) {
        for (const auto& host : *cdnList) {
            Logman::Log("[Download] Center Host:" + host);
            hosts.push_back(host.empty() || host.back() == '/' ? host : host + "/");
        }
    }
    hosts_->Set(std::move(hosts));
    backgroundWorkGroup_ =
        std::make_unique<BackgroundWorkerGroup>(this, gateController_.CreateGate(DefultBackgroundPriority));
    priorityWorkerGroup_ = std::make_unique<BackgroundWorkerGroup>(this, gateController_.CreateGate(DefultPriorityPriority));
}

void DownloadCenter::AddFileRequest(const std::shared_ptr<VFile>& vFile, bool isPriority) {
    if (!vFile) return;
    Logman::Log("[DownloadCenter] Download:" + vFile->DownloadPath());
    BackgroundWorkerGroup* group = isPriority ? priorityWorkerGroup_.get() : backgroundWorkGroup_.get();
    if (group) group->AddFile(vFile);
}

std::shared_ptr<DownloadQueue> DownloadCenter::AddQueue(const std::string& name) {
    auto gate = gateController_.CreateGate(DefultQueuePriority);
    auto queue = std::make_shared<DownloadQueue>(name, tempPath_, 1, hosts_, &speedAdapter_, gate, clock_, threads_);
    queueOptList_.emplace_back(QueueOpt::Add, queue->Name(), queue);
    return queue;
}

void DownloadCenter::RemoveQueue(const std::string& name) {
    auto it = queues_.find(name);
    if (it == queues_.end()) return;
    it->second->Clear();
    queueOptList_.emplace_back(QueueOpt::Remove, name, nullptr);
}

std::shared_ptr<DownloadQueue> DownloadCenter::GetQueue(const std::string& name) const {
    auto it = queues_.find(name);
    return it == queues_.end() ? nullptr : it->second;
}

void DownloadCenter::Update() {
    if (backgroundWorkGroup_) backgroundWorkGroup_->Update();
    if (priorityWorkerGroup_) priorityWorkerGroup_->Update();
    // A queue's callbacks may add or remove queues; walk a snapshot.
    std::vector<std::shared_ptr<DownloadQueue>> running;
    running.reserve(queues_.size());
    for (auto& [name, q] : queues_) running.push_back(q);
    for (auto& q : running) q->Update();
    if (!queueOptList_.empty()) {
        auto ops = std::move(queueOptList_);
        queueOptList_.clear();
        for (auto& [opt, name, queue] : ops) {
            if (opt == QueueOpt::Remove) {
                auto it = queues_.find(name);
                if (it == queues_.end()) continue;
                auto old = it->second;
                queues_.erase(it);
                OnRemoveQueue(*old);
            } else {
                auto it = queues_.find(name);
                if (it != queues_.end() && it->second != queue) {
                    // A batch started again under the same name: the newer
                    // queue is the one its owner drives.
                    auto old = it->second;
                    old->Clear();
                    queues_.erase(it);
                    OnRemoveQueue(*old);
                }
                queues_[name] = queue;
            }
        }
    }
    speedAdapter_.Update();
}

void DownloadCenter::OnRemoveQueue(DownloadQueue& queue) {
    if (queue.DownloadGate()) gateController_.RemoveGate(queue.DownloadGate());
}

void DownloadCenter::Destroy() {
    if (backgroundWorkGroup_) backgroundWorkGroup_->Destroy();
    if (priorityWorkerGroup_) priorityWorkerGroup_->Destroy();
    for (auto& [name, q] : queues_) q->Clear();
    queues_.clear();
}

}  // namespace vaskor::content
