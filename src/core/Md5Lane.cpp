#include "core/Md5Lane.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace vaskor::core {

Md5Lane::Md5Lane(size_t chunkBytes, size_t chunks)
    : chunkBytes_(std::max<size_t>(1, chunkBytes)), bufs_(std::max<size_t>(1, chunks)), lens_(bufs_.size(), 0) {
    for (auto& b : bufs_) b.resize(chunkBytes_);
}

Md5Lane::~Md5Lane() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Md5Lane::WaitDrained(std::unique_lock<std::mutex>& lock) {
    cv_.wait(lock, [this] { return count_ == 0; });
}

void Md5Lane::Begin() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    openLen_ = 0;
    WaitDrained(lock);
    active_ = true;
    failed_ = false;
    try {
        hasher_.emplace();
    } catch (const std::exception&) {
        hasher_.reset();
        failed_ = true;
    }
}

void Md5Lane::Update(const uint8_t* p, size_t n) {
    std::unique_lock lock(mutex_);
    if (!active_ || failed_) return;
    while (n > 0) {
        // The buffer after the queued ones is free to fill (the one being
        // hashed is still counted).
        cv_.wait(lock, [this] { return count_ < bufs_.size() || failed_; });
        if (failed_) return;
        const size_t slot = (head_ + count_) % bufs_.size();
        const size_t take = std::min(n, chunkBytes_ - openLen_);
        std::memcpy(bufs_[slot].data() + openLen_, p, take);
        openLen_ += take;
        p += take;
        n -= take;
        if (openLen_ == chunkBytes_) SealOpen();
    }
}

void Md5Lane::SealOpen() {
    if (openLen_ == 0) return;
    lens_[(head_ + count_) % bufs_.size()] = openLen_;
    openLen_ = 0;
    ++count_;
    ++handed_;
    cv_.notify_all();
}

uint64_t Md5Lane::HashedChunks() const {
    std::lock_guard lock(mutex_);
    return handed_;
}

std::optional<std::string> Md5Lane::Final() {
    std::unique_lock lock(mutex_);
    if (!active_) return std::nullopt;
    if (!failed_) SealOpen();
    openLen_ = 0;
    WaitDrained(lock);
    active_ = false;
    if (failed_ || !hasher_) return std::nullopt;
    try {
        std::string digest = hasher_->Final();
        hasher_.reset();
        return digest;
    } catch (const std::exception&) {
        hasher_.reset();
        return std::nullopt;
    }
}

void Md5Lane::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        cv_.wait(lock, [this] { return stop_ || count_ > 0; });
        if (count_ == 0) return;  // stopping with nothing queued
        const size_t slot = head_;
        const bool hash = !failed_ && hasher_.has_value();
        lock.unlock();
        bool ok = true;
        if (hash) {
            try {
                hasher_->Update(bufs_[slot].data(), lens_[slot]);
            } catch (const std::exception&) {
                ok = false;
            }
        }
        lock.lock();
        if (!ok) failed_ = true;
        head_ = (head_ + 1) % bufs_.size();
        --count_;
        cv_.notify_all();
    }
}

}  // namespace vaskor::core
