/*
 * Answers questions about the device from a cached description and two fixed format tables. The
 * first Get fills the cache from the host system (uname, sysconf, the machine id file and the
 * locale variables); Set replaces it with the caller's values and Reset empties it, so that the
 * next Get reads the host again. The cache is shared between threads under one mutex. The format
 * tables depend on neither the host nor Set.
 */
#include "engine/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

namespace {

// Guards gInfo; Get, Set and Reset each take it for their whole body. FromHost runs with it held,
// so nothing called from there may call back into them.
std::mutex gLock;
// Empty means not read yet, or reset.
std::optional<DeviceInfo> gInfo;

// A file that is missing or cannot be read gives an empty string, not an error; the caller
// supplies the fallback.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string s;
    std::getline(in, s);
    return s;
}

// From the host's locale variables: "zh_CN.UTF-8" and the like.
SystemLanguage LanguageFromLocale() {
    // In order of precedence: the first variable that is set and not empty decides alone. With
    // LC_ALL empty and LANG "ja_JP.UTF-8", the result is Japanese.
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string loc;
    for (const char* v : vars)
        if (const char* s = std::getenv(v); s && *s) {
            loc = s;
            break;
        }
    // rfind with position 0 can match only at the start, so this is a prefix test that does not
    // search the rest of the string.
    auto starts = [&](const char* p) { return loc.rfind(p, 0) == 0; };
    // Must stay ahead of the plain "zh" test, which would take these too. "zh_TW.UTF-8" stops
    // here, while "zh_CN.UTF-8" falls through to Simplified.
    if (starts("zh_TW") || starts("zh_HK") || starts("zh_Hant")) return SystemLanguage::ChineseTraditional;
    if (starts("zh")) return SystemLanguage::ChineseSimplified;
    if (starts("ja")) return SystemLanguage::Japanese;
    if (starts("ko")) return SystemLanguage::Korean;
    if (starts("fr")) return SystemLanguage::French;
    if (starts("de")) return SystemLanguage::German;
    if (starts("ru")) return SystemLanguage::Russian;
    if (starts("es")) return SystemLanguage::Spanish;
    if (starts("pt")) return SystemLanguage::Portuguese;
    return SystemLanguage::English;  // "C", "POSIX", "en_*" and unset
}

DeviceInfo FromHost() {
    DeviceInfo d;
    utsname u{};
    // If uname fails, these four fields keep the defaults of DeviceInfo.
    if (uname(&u) == 0) {
        d.deviceName = u.nodename;
        d.deviceModel = std::string(u.sysname) + " " + u.machine;
        d.operatingSystem = std::string(u.sysname) + " " + u.release;
        d.processorType = u.machine;
    }
    d.deviceUniqueIdentifier = FirstLine("/etc/machine-id");
    if (d.deviceUniqueIdentifier.empty()) d.deviceUniqueIdentifier = "n/a";
    // hardware_concurrency may return 0 when the count is unknown; callers then get 1.
    d.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // sysconf returns -1 when it has no answer, and the size then keeps its default. The product
    // is taken in long long because bytes overflow 32 bits: 2097152 pages of 4096 bytes are
    // 8589934592 bytes, stored as 8192 megabytes.
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) d.systemMemorySize = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    d.systemLanguage = LanguageFromLocale();
    return d;
}

// Keeps the tables below short. An entry without a fourth argument gets false for it, as "Depth"
// does; the texture table never passes one.
FormatSupport F(const char* n, int v, bool s, bool b = false) { return {n, v, s, b}; }

}  // namespace

const char* SystemLanguageName(SystemLanguage l) {
    // Indexed by the enum's numeric value, so the order must follow SystemLanguage exactly.
    // "Unknown" is not the last entry: it sits at index 42 with "Hindi" after it at 43, so a new
    // name belongs at the position of its value.
    static const char* names[] = {"Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese",
                                  "Czech", "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French",
                                  "German", "Greek", "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian",
                                  "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
                                  "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish",
                                  "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
                                  "ChineseTraditional", "Unknown", "Hindi"};
    // A negative value becomes a very large size_t, so the single comparison below catches both
    // ends of the range.
    auto i = static_cast<size_t>(l);
    return i < std::size(names) ? names[i] : "Unknown";
}

// The reference points at the cache itself, not at a copy: a later Set changes what it shows and
// Reset ends its life. Copy the fields that must outlast either call.
const DeviceInfo& SystemInfo::Get() {
    std::lock_guard lock(gLock);
    // Tested under the lock, so threads arriving together read the host once. A Set before the
    // first Get means the host is not read at all.
    if (!gInfo) gInfo = FromHost();
    return *gInfo;
}

void SystemInfo::Set(DeviceInfo info) {
    std::lock_guard lock(gLock);
    gInfo = std::move(info);
}

void SystemInfo::Reset() {
    std::lock_guard lock(gLock);
    gInfo.reset();
}

// Built on the first call and constant afterwards, so it needs no lock. Search it by the format's
// value, not by position: 21 is not used, so index 21 holds value 22. Formats that are not offered
// stay listed with false, which tells them apart from unknown ones.
const std::vector<FormatSupport>& SystemInfo::renderTextureFormats() {
    // The render-texture stand-in keeps 8-bit and float colour targets and
    // depth; packed and integer formats are not offered.
    static const std::vector<FormatSupport> list = {
        F("ARGB32", 0, true, true), F("Depth", 1, true), F("ARGBHalf", 2, true, true), F("Shadowmap", 3, true),
        F("RGB565", 4, false), F("ARGB4444", 5, false), F("ARGB1555", 6, false), F("Default", 7, true, true),
        F("ARGB2101010", 8, false), F("DefaultHDR", 9, true, true), F("ARGB64", 10, false),
        F("ARGBFloat", 11, true, true), F("RGFloat", 12, true), F("RGHalf", 13, true), F("RFloat", 14, true),
        F("RHalf", 15, true), F("R8", 16, true), F("ARGBInt", 17, false), F("RGInt", 18, false), F("RInt", 19, false),
        F("BGRA32", 20, true, true), F("RGB111110Float", 22, false), F("RG32", 23, false), F("RGBAUShort", 24, false),
        F("RG16", 25, true), F("BGRA10101010_XR", 26, false), F("BGR101010_XR", 27, false), F("R16", 28, true)};
    return list;
}

// Numbered separately from the render-texture list: "R8" is 63 here and 16 there, so a value from
// one must not be looked up in the other. The values start at 1 and have gaps; "RGB565" has value
// 7 at index 5.
const std::vector<FormatSupport>& SystemInfo::textureFormats() {
    // Only uncompressed formats are decoded by the texture stand-in.
    static const std::vector<FormatSupport> list = {
        F("Alpha8", 1, true), F("ARGB4444", 2, true), F("RGB24", 3, true), F("RGBA32", 4, true),
        F("ARGB32", 5, true), F("RGB565", 7, true), F("R16", 9, true), F("DXT1", 10, false), F("DXT5", 12, false),
        F("RGBA4444", 13, true), F("BGRA32", 14, true), F("RHalf", 15, true), F("RGHalf", 16, true),
        F("RGBAHalf", 17, true), F("RFloat", 18, true), F("RGFloat", 19, true), F("RGBAFloat", 20, true),
        F("YUY2", 21, false), F("RGB9e5Float", 22, false), F("BC6H", 24, false), F("BC7", 25, false),
        F("BC4", 26, false), F("BC5", 27, false), F("DXT1Crunched", 28, false), F("DXT5Crunched", 29, false),
        F("PVRTC_RGB2", 30, false), F("PVRTC_RGBA2", 31, false), F("PVRTC_RGB4", 32, false),
        F("PVRTC_RGBA4", 33, false), F("ETC_RGB4", 34, false), F("EAC_R", 41, false), F("EAC_R_SIGNED", 42, false),
        F("EAC_RG", 43, false), F("EAC_RG_SIGNED", 44, false), F("ETC2_RGB", 45, false), F("ETC2_RGBA1", 46, false),
        F("ETC2_RGBA8", 47, false), F("ASTC_4x4", 48, false), F("ASTC_5x5", 49, false), F("ASTC_6x6", 50, false),
        F("ASTC_8x8", 51, false), F("ASTC_10x10", 52, false), F("ASTC_12x12", 53, false),
        F("ASTC_RGBA_4x4", 54, false), F("ASTC_RGBA_5x5", 55, false), F("ASTC_RGBA_6x6", 56, false),
        F("ASTC_RGBA_8x8", 57, false), F("ASTC_RGBA_10x10", 58, false), F("ASTC_RGBA_12x12", 59, false),
        F("ETC_RGB4_3DS", 60, false), F("ETC_RGBA8_3DS", 61, false), F("RG16", 62, true), F("R8", 63, true),
        F("ETC_RGB4Crunched", 64, false), F("ETC2_RGBA8Crunched", 65, false)};
    return list;
}

}  // namespace engine
