#pragma once
// One bundle's record in a manifest (see VersionInfos.h for the file form).
// Records are shared by reference between manifests and lists; only
// SetRecord copies one record's contents into another.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ABInPackageState.h"

namespace vaskor::content {

struct ABRecord {
    ABRecord() = default;
    ABRecord(std::string abPath, std::string hash128, std::string md5, int64_t size, std::vector<std::string> kinds)
        : m_ABPath(std::move(abPath)),
          m_Hash(std::move(hash128)),
          m_MD5(std::move(md5)),
          m_AssetKinds(std::move(kinds)),
          m_BundleSize(size) {}

    // Path relative to the bundle folder; the key of the path map.
    std::string m_ABPath;
    // Content hash of the build; only compared for equality.
    std::string m_Hash;
    // MD5 of the bundle file, 32 lower-case hexadecimal digits.
    std::string m_MD5;
    std::vector<std::string> m_AssetKinds;
    // Size in bytes; below 1 marks a bundle the version no longer has.
    int64_t m_BundleSize = 0;
    ABInPackageState m_InPackage = ABInPackageState::None;

    const std::string& ABPath() const { return m_ABPath; }
    const std::string& Hash() const { return m_Hash; }
    const std::string& MD5() const { return m_MD5; }
    const std::vector<std::string>& AssetKinds() const { return m_AssetKinds; }
    int64_t BundleSize() const { return m_BundleSize; }
    ABInPackageState InPackage() const { return m_InPackage; }
    void SetInPackage(ABInPackageState s) { m_InPackage = s; }

    // Copies hash, MD5, size, kinds and flags (not the path).
    void SetRecord(const ABRecord& other) {
        m_Hash = other.m_Hash;
        m_MD5 = other.m_MD5;
        m_BundleSize = other.m_BundleSize;
        m_AssetKinds = other.m_AssetKinds;
        m_InPackage = other.m_InPackage;
    }
};

using ABRecordPtr = std::shared_ptr<ABRecord>;
using ABRecordList = std::vector<ABRecordPtr>;

inline ABRecordPtr MakeRecord(std::string abPath, std::string hash128, std::string md5, int64_t size,
                              std::vector<std::string> kinds) {
    return std::make_shared<ABRecord>(std::move(abPath), std::move(hash128), std::move(md5), size, std::move(kinds));
}

}  // namespace vaskor::content
