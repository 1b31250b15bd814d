#pragma once
// The downloaded-file log "<persistent>/VFileInfo.txt": one line per bundle
// that became local during play, appended in that order, merged into the
// persistent manifest at the next start (and then deleted).
//
// Line: fields joined by ',' (no quoting), ended by "\n":
//   m_ABPath, m_Hash, m_MD5, n, kind_1 .. kind_n, m_BundleSize, m_InPackage|Change
// UTF-8 without a byte-order mark. The file is opened, appended, flushed and
// closed for every line. A line that lacks fields or whose numbers do not
// parse (a line cut short by a crash) is skipped with an error log.

#include <optional>
#include <string>

#include "content/ABRecord.h"

namespace vaskor::content {

class VFile;

class VFileLocalInfo {
public:
    static std::string LOCAL_FILE_PATH();

    void Init() {}
    void OnFileStateChange(VFile& vFile, int32_t oldState);
    // Appends the file's line (setting its record's Change bit first).
    // Returns false, after an error log, when the line could not be written.
    bool WriteVFile(VFile& vFile);
    // Records in file order; nullopt when the log does not exist.
    std::optional<ABRecordList> GetRecordList();
    void CloseStream() {}

    static std::string FormatLine(const ABRecord& record);
    static ABRecordPtr ParseLine(const std::string& line);
};

}  // namespace vaskor::content
