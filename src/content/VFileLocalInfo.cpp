/*
 * Appends one text line for each bundle that becomes local and reads such lines back into records.
 * FormatLine and ParseLine mirror each other, so a change of field order or count has to be made
 * in both. Nothing is deduplicated: a bundle logged twice comes back twice, the later line last.
 */
#include "content/VFileLocalInfo.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "content/VFile.h"
#include "core/Logman.h"
#include "core/PathHelper.h"

namespace vaskor::content {

using core::Logman;

std::string VFileLocalInfo::LOCAL_FILE_PATH() { return core::PathHelper::DataPath() + "/VFileInfo.txt"; }

std::string VFileLocalInfo::FormatLine(const ABRecord& r) {
    std::string line = r.m_ABPath + "," + r.m_Hash + "," + r.m_MD5 + "," + std::to_string(r.m_AssetKinds.size());
    for (const auto& k : r.m_AssetKinds) line += "," + k;
    line += "," + std::to_string(r.m_BundleSize) + "," + std::to_string(ToInt(r.m_InPackage));
    return line;
}

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}
}  // namespace

ABRecordPtr VFileLocalInfo::ParseLine(const std::string& line) {
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
        size_t comma = line.find(',', start);
        f.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (f.size() < 6) return nullptr;
    int32_t n = 0;
    // Six fields are fixed, and the n kinds sit before the last two. With n = 2 there must be 8
    // fields: kinds at 4 and 5, size at 6, flags at 7. The exact count test keeps the indexing
    // below in range.
    if (!ParseNumber(f[3], n) || n < 0 || f.size() != static_cast<size_t>(n) + 6) return nullptr;
    int64_t size = 0;  // bundles may exceed 2 GB
    int32_t flags = 0;
    if (!ParseNumber(f[4 + n], size) || !ParseNumber(f[5 + n], flags)) return nullptr;
    std::vector<std::string> kinds(f.begin() + 4, f.begin() + 4 + n);
    auto rec = MakeRecord(f[0], f[1], f[2], size, std::move(kinds));
    rec->m_InPackage = static_cast<ABInPackageState>(flags);
    if (rec->m_ABPath.empty()) return nullptr;
    return rec;
}

void VFileLocalInfo::OnFileStateChange(VFile& vFile, int32_t) {
    if (vFile.FileState() != VFile::State::InLocal) return;
    if (WriteVFile(vFile)) Logman::Log(vFile.DownloadPath() + " Write VFileInfo Success");
}

bool VFileLocalInfo::WriteVFile(VFile& vFile) {
    // The bit is set on the shared record itself, so it stays set in memory even when the write
    // fails.
    ABRecord& r = *vFile.Record();
    r.m_InPackage = r.m_InPackage | ABInPackageState::Change;
    const std::string path = LOCAL_FILE_PATH();
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << FormatLine(r) << '\n';
    // Flushed before the test, since a failure while the stream is being destroyed would go
    // unnoticed.
    out.flush();
    if (!out) {
        // The state change stands; the bundle is merged again from the next download.
        Logman::LogError("[VFileCache] cannot write " + path);
        return false;
    }
    return true;
}

std::optional<ABRecordList> VFileLocalInfo::GetRecordList() {
    const std::string path = LOCAL_FILE_PATH();
    if (!std::filesystem::exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    ABRecordList out;
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the newline, so a carriage return would otherwise end up in the
        // last number and break its parse.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (auto rec = ParseLine(line)) {
            out.push_back(std::move(rec));
        } else {
            Logman::LogError("[VFileCache] skipped a broken VFileInfo line: " + line);
        }
    }
    return out;
}

}  // namespace vaskor::content
