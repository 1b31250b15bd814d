/*
 * Answers version questions from the current manifest, the stored preferences or the application,
 * and formats byte counts and the install time. The versions and the cover-install flag live in
 * one static State, which Reset replaces as a whole.
 */
#include "core/CommTools.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>

#include "core/BundleManifestView.h"
#include "core/PathHelper.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/DateTime.h"
#include "engine/Format.h"
#include "engine/PlayerPrefs.h"

namespace vaskor::core {

namespace {
struct State {
    bool mIsCoverInstall = false;
    std::string mVersion;
    std::string mAppBaseVersion;
};
State& S() {
    static State s;
    return s;
}

// Two decimals with "." whatever LC_NUMERIC says: the digits come from the
// integer part and a rounded hundredths count, never from printf's %f.
std::string TwoDecimals(double v) {
    const bool negative = v < 0;
    const double a = negative ? -v : v;
    // Adding 0.5 before the cut rounds to the nearest hundredth: 1.5 becomes 150 and prints as
    // "1.50".
    const auto hundredths = static_cast<long long>(a * 100.0 + 0.5);
    char buf[64];
    // The minus sign is dropped when the value rounds to zero, so -0.001 gives "0.00".
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", negative && hundredths ? "-" : "", hundredths / 100, hundredths % 100);
    return buf;
}
}  // namespace

std::string CommTools::Version() {
    if (auto m = CurrentManifest::Get()) {
        // Looked up again on every call, so a newly published manifest shows at once.
        S().mVersion = m->Version();
    } else {
        engine::Debug::Log("使用Application.version!");
        S().mVersion = engine::Application::version();
    }
    return S().mVersion;
}

std::string CommTools::AppBaseVersion() {
    State& s = S();
    // The preference is read only while the cached text is empty.
    if (s.mAppBaseVersion.empty()) s.mAppBaseVersion = engine::PlayerPrefs::GetString(AppBaseVersionKey, "");
    if (s.mAppBaseVersion.empty()) {
        engine::Debug::Log("未存储基础版本，使用Application.version : " + engine::Application::version());
        // SetAppBaseVersion also fills the cache that `s` refers to, so the return below yields
        // the new value.
        SetAppBaseVersion(engine::Application::version());
    } else {
        engine::Debug::Log("存储基础版本为 : " + s.mAppBaseVersion);
    }
    return s.mAppBaseVersion;
}

void CommTools::SetAppBaseVersion(std::string_view value) {
    S().mAppBaseVersion = std::string(value);
    engine::Debug::Log(engine::FormatV("保存基础版本号 {0}", value));
    engine::PlayerPrefs::SetString(AppBaseVersionKey, value);
    engine::PlayerPrefs::Save();
}

bool CommTools::IsCoverInstall() { return S().mIsCoverInstall; }
void CommTools::SetIsCoverInstall(bool value) { S().mIsCoverInstall = value; }

void CommTools::Reset() { S() = State{}; }

std::string CommTools::GetGameAppInstallTime() {
    const std::string path = PathHelper::DataPath();
    struct statx sx {};
    long long seconds = 0;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) == 0) {
        // statx can succeed without a creation time; the mask tells whether that field was filled
        // in.
        seconds = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    } else {
        return {};
    }
    const auto tp = std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
    return engine::DateTime::FromTimePoint(tp).ToString();
}

std::string CommTools::CountSize(int64_t size) {
    // The limits test the original byte count while `v` is scaled down step by step: 1572864
    // becomes 1536, then 1.5, giving "1.50 M".
    if (size < 1024) return TwoDecimals(static_cast<double>(size)) + " Byte";
    double v = static_cast<double>(size) / 1024.0;
    if (size < 1048576) return TwoDecimals(v) + " K";
    v /= 1024.0;
    if (size < 1073741824) return TwoDecimals(v) + " M";
    v /= 1024.0;
    return TwoDecimals(v) + " G";
}

}  // namespace vaskor::core
