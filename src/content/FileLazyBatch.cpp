/*
 * Runs queued file moves in order, a bounded number per call, and hands each outcome with its user
 * data to the one callback.
 */
#include "content/FileLazyBatch.h"

#include <filesystem>

namespace vaskor::content {

namespace fs = std::filesystem;

void FileLazyBatch::AddMoveFile(std::string src, std::string dst, std::any userData) {
    commonds.push_back(Commond::Move(std::move(src), std::move(dst), std::move(userData)));
}

void FileLazyBatch::Update() {
    // With 7 moves queued and FrameRunCount at 5, one call runs 5 and the next runs 2.
    for (int32_t i = 0; i < FrameRunCount && !commonds.empty(); ++i) {
        // The command leaves the deque before it runs, so a callback that adds further moves
        // cannot disturb it.
        Commond c = std::move(commonds.front());
        commonds.pop_front();
        DoCommond(c);
    }
}

namespace {
bool MoveReplacing(const std::string& src, const std::string& dst) {
    std::error_code ec;
    if (!fs::is_regular_file(src, ec)) return false;
    const fs::path folder = fs::path(dst).parent_path();
    if (!folder.empty() && !fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return false;
    }
    // rename replaces an existing file in one step.
    fs::rename(src, dst, ec);
    if (!ec) return true;
    // Another file system: copy over, then drop the source.
    ec.clear();
    fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    // A source that cannot be removed still counts as success, since the destination is complete
    // by then.
    fs::remove(src, ec);
    return true;
}
}  // namespace

void FileLazyBatch::DoCommond(const Commond& command) {
    bool success = true;
    if (command.typ == Commond::Type::Move) {
        try {
            success = MoveReplacing(command.Src, command.Dst);
        } catch (...) {
            success = false;
        }
    }
    if (commondCallback) commondCallback(success, command.UserData);
}

}  // namespace vaskor::content
