#pragma once
// File moves spread over frames: commands queue first in, first out and at
// most FrameRunCount (5) run per Update, oldest first. Only moves are made.
//
// A move (Move): when the source exists, the destination's folder is created
// and the source is renamed over the destination. The source is a download
// whose MD5 the worker checked, so an existing destination (a stale or
// half-written copy) is replaced, never kept in its place. Any file-system
// failure, or a missing source, reports false; nothing is logged here.
// Main thread only.

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace vaskor::content {

struct Commond {
    enum class Type : int32_t { Move = 0, Copy = 1, Del = 2 };
    Type typ = Type::Move;
    std::string Src;
    std::string Dst;
    std::any UserData;

    static Commond Move(std::string src, std::string dst, std::any userData) {
        return Commond{Type::Move, std::move(src), std::move(dst), std::move(userData)};
    }
};

class FileLazyBatch {
public:
    using CommondCallback = std::function<void(bool success, const std::any& userData)>;

    int32_t FrameRunCount = 5;

    void AddMoveFile(std::string src, std::string dst, std::any userData);
    void SetCommondCallBack(CommondCallback callback) { commondCallback = std::move(callback); }
    void Update();
    void DoCommond(const Commond& command);
    size_t Pending() const { return commonds.size(); }

private:
    std::deque<Commond> commonds;
    CommondCallback commondCallback;
};

}  // namespace vaskor::content
