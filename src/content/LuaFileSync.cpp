/*
 * Lets scripts drive FileSync, VFileCache and DownloadCenter through static functions that keep no
 * state of their own. RegisterLuaFileSync binds them and turns Lua tables of kinds and weights
 * into C++ lists and maps before the call, while GetBackQueueInfo answers by writing into a table
 * the script passes in. Batch queues take their files from the cache, are put in order here and
 * then go to FileSync. Script callbacks are wrapped so that their errors end in the log.
 */
#include "content/LuaFileSync.h"

#include <algorithm>
#include <locale>

#include "content/DownloadCenter.h"
#include "content/FileSync.h"
#include "content/VFileCache.h"
#include "core/Logman.h"

namespace vaskor::content {

using engine::lua::LuaFunction;
using engine::lua::LuaTable;

namespace {

// The current locale's collation (byte order under the "C" locale); it only
// decides the order in which a batch downloads.
int Collate(const std::string& a, const std::string& b) {
    const auto& c = std::use_facet<std::collate<char>>(std::locale());
    return c.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

void SortByPath(std::vector<std::shared_ptr<VFile>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return Collate(a->Path(), b->Path()) < 0; });
}

bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

bool LuaFileSync::Sync(const std::string& bundlePath, const std::string& key, LuaFunction func, bool isPriority) {
    SyncCallback cb;
    // A function that is not alive leaves the callback empty, which is how the two-argument script
    // form of Sync works.
    if (func.IsAlive()) {
        cb = [func = std::move(func)](SyncResult result, const core::CallArg&) {
            // A script error is logged here, so it does not travel up into the code that runs the
            // callback.
            try {
                func.Call(static_cast<int32_t>(result));
            } catch (const std::exception& e) {
                core::Logman::LogErrorFormat("LuaFileSync.Sync callback: {0}", e.what());
            }
        };
    }
    return FileSync::Instance().Sync(bundlePath, key, std::move(cb), {}, isPriority);
}

std::shared_ptr<ProgressTracker> LuaFileSync::CreateProgressTracker(const std::string& trackName,
                                                                   const std::string& strPathList,
                                                                   int32_t autoRemoveFrame, bool isAdd) {
    if (IsBlank(strPathList)) return nullptr;
    auto tracker = std::make_shared<ProgressTracker>(std::vector<std::shared_ptr<VFile>>{});
    tracker->Key = trackName;
    tracker->AutoRemoveFrame = autoRemoveFrame;
    size_t start = 0;
    while (true) {
        const size_t comma = strPathList.find(',', start);
        // Empty pieces are passed on too: "a,,b" makes three calls, the middle one with an empty
        // path, and a trailing comma adds one more.
        tracker->AddVFileByPath(strPathList.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The tracker is handed over after its paths are in, so FileSync does not receive a
    // half-filled one. Without isAdd it is just returned.
    if (isAdd) FileSync::Instance().AddProgressTracker(tracker);
    return tracker;
}

void LuaFileSync::RemoveProgressTracker(const std::string& trackName) {
    FileSync::Instance().RemoveProgressTracker(trackName);
}

std::shared_ptr<ProgressTracker> LuaFileSync::GetProgressTracker(const std::string& trackName) {
    return FileSync::Instance().GetProgressTracker(trackName);
}

bool LuaFileSync::IsInLocal(const std::string& bundlePath) { return VFileCache::Instance().IsInLocal(bundlePath); }

void LuaFileSync::ClearCallback(const std::string& key) { FileSync::Instance().ClearCallback(key); }

std::shared_ptr<FileSyncQueue> LuaFileSync::CreateSyncQueueByKind(const std::string& kind) {
    auto list = VFileCache::Instance().GetVFileListByKind(kind);
    SortByPath(list);
    return FileSync::Instance().SyncQueue(list);
}

std::shared_ptr<FileSyncQueue> LuaFileSync::CreateSyncQueuetExclusive(const std::vector<std::string>& kinds) {
    auto list = VFileCache::Instance().GetVFileListExclusive(kinds);
    SortByPath(list);
    return FileSync::Instance().SyncQueue(list);
}

// Up to index 30 a later kind outweighs all earlier ones together: orders a, b, c weigh 1, 2, 4,
// so a file of kinds a and b (3) comes after one of kind c (4). Index 31 becomes INT32_MIN, which
// sorts low, and index 32 starts again at 1.
std::shared_ptr<FileSyncQueue> LuaFileSync::CreateSyncQueuetExclusiveAndSort(const std::vector<std::string>& kinds,
                                                                            const std::vector<std::string>& sortOrders) {
    std::map<std::string, int32_t> weights;
    for (size_t i = 0; i < sortOrders.size(); ++i)
        // A kind listed twice keeps its first weight.
        weights.emplace(sortOrders[i], static_cast<int32_t>(static_cast<uint32_t>(1) << (i % 32)));
    auto list = VFileCache::Instance().GetVFileListExclusive(kinds);
    std::vector<std::pair<int32_t, std::shared_ptr<VFile>>> weighed;
    weighed.reserve(list.size());
    // Weights are worked out once per file before the sort, so comparisons do not go through the
    // kind lists again.
    for (auto& f : list) weighed.emplace_back(calcVFileSortWeight(*f, weights), f);
    std::stable_sort(weighed.begin(), weighed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return Collate(a.second->Path(), b.second->Path()) > 0;
    });
    list.clear();
    for (auto& [w, f] : weighed) list.push_back(std::move(f));
    return FileSync::Instance().SyncQueue(list);
}

// A file without kinds gets the largest value and so heads the batch. A kind the file lists twice
// is added twice. Summing in uint32_t makes an overflow wrap, where signed overflow would be
// undefined.
int32_t LuaFileSync::calcVFileSortWeight(const VFile& file, const std::map<std::string, int32_t>& weights) {
    const auto& kinds = file.Kinds();
    if (!kinds || kinds->empty()) return INT32_MAX;
    uint32_t sum = 0;  // wraps as 32-bit arithmetic does
    for (const auto& k : *kinds)
        if (auto it = weights.find(k); it != weights.end()) sum += static_cast<uint32_t>(it->second);
    return static_cast<int32_t>(sum);
}

void LuaFileSync::GetBackQueueInfo(const LuaTable& table, int32_t queueType) {
    if (!table.IsAlive()) return;
    auto& center = DownloadCenter::Instance();
    BackgroundWorkerGroup* group = queueType != 0 ? center.PriorityWorkerGroup() : center.BackgroundWorkGroup();
    if (!group) {
        table.Set("hasInfo", false);
        return;
    }
    DownloadInfo& info = group->CurDownloadInfo();
    info.Refresh();
    if (const auto& f = info.VFile()) {
        table.Set("hasInfo", true);
        // The record's values have priority over the file's own. Sizes are rounded down: 1535
        // bytes show as 1, and fewer than 1024 as 0.
        table.Set("path", f->Record() ? f->Record()->m_ABPath : f->Path());
        const int64_t size = f->Record() ? f->Record()->m_BundleSize : f->FileSize();
        table.Set("fileSize", static_cast<int64_t>(size / 1024));
        table.Set("downSize", static_cast<int64_t>(info.RecvSize() / 1024));
    } else {
        // path, fileSize and downSize are not cleared here, so a reused table still holds those of
        // an earlier file; hasInfo has to be read first.
        table.Set("hasInfo", false);
    }
}

void LuaFileSync::SetDownloadToLimitMode(int32_t speed) {
    auto& adapter = DownloadCenter::Instance().GetSpeedAdapter();
    adapter.ChangeMode(SpeedAdapter::Mode::Limit, static_cast<int64_t>(speed));
    adapter.SetLimitModeSpeed(speed);
}

void LuaFileSync::SetDownoadToSmartMode(int32_t limitRunTime, int32_t testRunTime, float rate) {
    auto& adapter = DownloadCenter::Instance().GetSpeedAdapter();
    adapter.ChangeMode(SpeedAdapter::Mode::SmartLimit);
    adapter.SetSmartModeInfo(limitRunTime, testRunTime, rate);
}

void LuaFileSync::SetDownloadToUnLmitMode() { DownloadCenter::Instance().GetSpeedAdapter().ChangeMode(SpeedAdapter::Mode::None); }

// The table is pushed and addressed by its absolute index t, which stays right while values are
// pushed above it. Cutting the stack back to t - 1 removes the table again. A table without a
// state gives an empty list.
std::vector<std::string> LuaFileSync::ReadKinds(const LuaTable& table) {
    std::vector<std::string> out;
    lua_State* L = table.state();
    if (!L) return out;
    table.Push(L);
    const int t = lua_gettop(L);
    const size_t n = lua_objlen(L, t);
    out.reserve(n);
    for (size_t i = 1; i <= n; ++i) {
        lua_rawgeti(L, t, static_cast<int>(i));
        size_t len = 0;
        // lua_isstring accepts numbers too, so 3 becomes "3"; the conversion changes the stack
        // copy, not the table. Other values give their type name, true becoming "boolean", so the
        // result keeps one entry per position.
        const char* s = lua_isstring(L, -1) ? lua_tolstring(L, -1, &len) : nullptr;
        out.emplace_back(s ? std::string(s, len) : std::string(luaL_typename(L, -1)));
        lua_pop(L, 1);
    }
    lua_settop(L, t - 1);
    return out;
}

std::map<std::string, int32_t> LuaFileSync::ReadWeights(const LuaTable& table) {
    std::map<std::string, int32_t> out;
    lua_State* L = table.state();
    if (!L) return out;
    table.Push(L);
    const int t = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, t)) {
        // The key's type is tested before lua_tostring, because that call would turn a number key
        // into a string in place and confuse the next lua_next. Number keys are skipped; a numeric
        // string is accepted as a weight.
        if (lua_type(L, -2) == LUA_TSTRING && lua_isnumber(L, -1))
            out[lua_tostring(L, -2)] = static_cast<int32_t>(lua_tointeger(L, -1));
        lua_pop(L, 1);
    }
    lua_settop(L, t - 1);
    return out;
}

// Sync is bound three times, told apart by argument count; the shorter forms mean no priority and,
// with two arguments, no callback. The calcVFileSortWeight binding gives 0 for a null file, unlike
// the INT32_MAX of a file without kinds.
void RegisterLuaFileSync(engine::lua::Registry& r) {
    using S = LuaFileSync;
    using Str = const std::string&;
    r.Class<S>("LuaFileSync")
        .Method("Sync", [](Str p, Str k, LuaFunction f, bool pri) { return S::Sync(p, k, std::move(f), pri); })
        .Method("Sync", [](Str p, Str k, LuaFunction f) { return S::Sync(p, k, std::move(f), false); })
        .Method("Sync", [](Str p, Str k) { return S::Sync(p, k, {}, false); })
        .Method("CreateProgressTracker",
                [](Str n, Str list, int32_t frames, bool add) { return S::CreateProgressTracker(n, list, frames, add); })
        .Method("RemoveProgressTracker", [](Str n) { S::RemoveProgressTracker(n); })
        .Method("GetProgressTracker", [](Str n) { return S::GetProgressTracker(n); })
        .Method("IsInLocal", [](Str p) { return S::IsInLocal(p); })
        .Method("ClearCallback", [](Str k) { S::ClearCallback(k); })
        .Method("CreateSyncQueueByKind", [](Str kind) { return S::CreateSyncQueueByKind(kind); })
        .Method("CreateSyncQueuetExclusive", [](LuaTable kinds) { return S::CreateSyncQueuetExclusive(S::ReadKinds(kinds)); })
        .Method("CreateSyncQueuetExclusiveAndSort",
                [](LuaTable kinds, LuaTable sorts) {
                    // The sort table is read as a sequence like the kinds, since an entry's
                    // position decides its weight.
                    return S::CreateSyncQueuetExclusiveAndSort(S::ReadKinds(kinds), S::ReadKinds(sorts));
                })
        .Method("calcVFileSortWeight",
                [](std::shared_ptr<VFile> f, LuaTable w) { return f ? S::calcVFileSortWeight(*f, S::ReadWeights(w)) : 0; })
        .Method("GetBackQueueInfo", [](LuaTable t, int32_t type) { S::GetBackQueueInfo(t, type); })
        .Method("SetDownloadToLimitMode", [](int32_t speed) { S::SetDownloadToLimitMode(speed); })
        .Method("SetDownoadToSmartMode",
                [](int32_t limit, int32_t test, float rate) { S::SetDownoadToSmartMode(limit, test, rate); })
        .Method("SetDownloadToUnLmitMode", [] { S::SetDownloadToUnLmitMode(); });
}

}  // namespace vaskor::content
