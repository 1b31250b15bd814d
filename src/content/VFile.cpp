/*
 * Copies the fields it needs from a manifest record, then tracks the file's state in one atomic.
 * Changes through SetFileState are passed to VFileCache with the state they replaced. Each
 * predicate loads the state once and compares that copy, so a change on another thread cannot mix
 * two states in one answer.
 */
#include "content/VFile.h"

#include "content/VFileCache.h"

namespace vaskor::content {

// The record must not be null. Members are initialised in declaration order, so record_, which
// takes the pointer by move, has to stay declared after those that read through it.
VFile::VFile(ABRecordPtr record, std::string downloadPath, State state)
    : downloadPath_(std::move(downloadPath)),
      path_(record->m_ABPath),
      fileState_(static_cast<int32_t>(state)),
      fileSize_(record->m_BundleSize),
      md5_(record->m_MD5),
      record_(std::move(record)) {
    kinds_ = record_->m_AssetKinds;
}

void VFile::SetFileState(State newState) {
    // The exchange stores and returns the old state in one atomic step, so when two threads set
    // the same new state, only one reports the change.
    const State old = static_cast<State>(fileState_.exchange(static_cast<int32_t>(newState), std::memory_order_seq_cst));
    if (old == newState) return;
    VFileCache::Instance().OnVFileState(*this, old);
}

// Unlike IsNoneToQueue, this also accepts a file already InQueue.
bool VFile::IsQueueToDownload() const {
    State s = FileState();
    return s == State::InQueue || s == State::None || s == State::DownloadError || s == State::MoveError;
}

bool VFile::IsNoneToQueue() const {
    State s = FileState();
    return s == State::None || s == State::DownloadError || s == State::MoveError;
}

bool VFile::IsErrorState() const {
    State s = FileState();
    return s == State::DownloadError || s == State::MoveError;
}

const char* VFileStateName(VFile::State s) {
    switch (s) {
        case VFile::State::None: return "None";
        case VFile::State::InQueue: return "InQueue";
        case VFile::State::Downloading: return "Downloading";
        case VFile::State::DownloadError: return "DownloadError";
        case VFile::State::InLocalTemp: return "InLocalTemp";
        case VFile::State::Moveing: return "Moveing";
        case VFile::State::MoveError: return "MoveError";
        case VFile::State::InLocal: return "InLocal";
    }
    return "None";
}

}  // namespace vaskor::content
