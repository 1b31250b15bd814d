#pragma once
// What a download worker meets of its owner (a named DownloadQueue or a
// BackgroundWorkerGroup), and the reports it sends back.
//
// The owner's host list is shared by the centre, its groups and its queues and
// read by every worker thread, so it is never edited in place: a change
// replaces the whole list (HostSlot::Set) and workers keep reading the
// snapshot they took.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/IURL.h"

namespace vaskor::content {

using HostList = std::vector<std::string>;
using HostListPtr = std::shared_ptr<const HostList>;

// One shared, atomically replaced list of content-server bases.
class HostSlot {
public:
    explicit HostSlot(HostList hosts = {}) : list_(std::make_shared<const HostList>(std::move(hosts))) {}
    HostListPtr Get() const { return list_.load(); }
    void Set(HostList hosts) { list_.store(std::make_shared<const HostList>(std::move(hosts))); }

private:
    std::atomic<HostListPtr> list_;
};

// A worker's report, copied into its owner's concurrent queue.
struct WorkerMessage {
    enum class Type : int32_t { FileSuccess = 0, FileError = 1, UpdateSize = 2, ReturnUrl = 3, End = 4, OnlyLog = 5 };

    std::shared_ptr<IURL> Url;  // none for End
    Type typ = Type::OnlyLog;
    std::string errorString;
    int64_t fileSize = 0;
    // FileSuccess only: the file was found complete without downloading, so
    // its bytes were never reported through UpdateSize.
    bool isUpdateSize = false;

    static WorkerMessage Success(std::shared_ptr<IURL> url, int64_t fileSize, bool isUpdateSize) {
        return {std::move(url), Type::FileSuccess, {}, fileSize, isUpdateSize};
    }
    static WorkerMessage Error(std::shared_ptr<IURL> url, std::string errorString) {
        return {std::move(url), Type::FileError, std::move(errorString), 0, false};
    }
    static WorkerMessage UpdateSize(std::shared_ptr<IURL> url, int64_t size) {
        return {std::move(url), Type::UpdateSize, {}, size, false};
    }
    static WorkerMessage ReturnUrl(std::shared_ptr<IURL> url) { return {std::move(url), Type::ReturnUrl, {}, 0, false}; }
    static WorkerMessage End() { return {nullptr, Type::End, {}, 0, false}; }
    static WorkerMessage Log(std::shared_ptr<IURL> url, std::string errString) {
        return {std::move(url), Type::OnlyLog, std::move(errString), 0, false};
    }
};

std::string_view WorkerMessageTypeName(WorkerMessage::Type t);

// The owner of download workers. Every member may be called from a worker
// thread at any time.
class IWorkerContainer {
public:
    virtual ~IWorkerContainer() = default;
    // Folder the workers write into; fixed for the owner's life.
    virtual std::string TempPath() const = 0;
    // Content-server bases in the order they are tried (a snapshot).
    virtual HostListPtr Hosts() const = 0;
    virtual void PushMessage(WorkerMessage msg) = 0;
    // True tells a worker to finish: it stops taking files, sends End and stops.
    virtual bool IsWorkEnd() const = 0;
    // True tells a worker to give its files back and wait.
    virtual bool IsPause() const = 0;
};

}  // namespace vaskor::content
