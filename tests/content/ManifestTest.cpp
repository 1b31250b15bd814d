/*
 * Checks the bundle manifest from JSON text to the decisions built on it: parsing and writing
 * back, refusing bad input, merging a newer manifest, and listing what to fetch or discard. Rec
 * and Manifest build the input text, Parse turns it into a VersionInfos, and Paths reduces a
 * result list to names whose order is compared too. The later tests install a manifest as the
 * global current one and ask PathHelper where a bundle should be loaded from. That global state is
 * cleared on both sides of each test, and files go into the fixture's persistent folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/AssetKindDefind.h"
#include "content/VersionInfos.h"
#include "core/CommTools.h"
#include "core/PathHelper.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::content;
using vaskor::core::CommTools;
using vaskor::core::CurrentManifest;
using vaskor::core::PathHelper;
namespace fs = std::filesystem;

// Builds one record as JSON. The strings go in raw, so a caller must pass them already escaped,
// and kinds is the inside of a JSON array, quotes included. Key order and the lack of spaces must
// match ToJson, or the byte-exact comparison fails.
std::string Rec(const std::string& path, const std::string& hash, const std::string& md5, const std::string& kinds,
                long long size, int flags) {
    return "{\"m_ABPath\":\"" + path + "\",\"m_Hash\":\"" + hash + "\",\"m_MD5\":\"" + md5 + "\",\"m_AssetKinds\":[" +
           kinds + "],\"m_BundleSize\":" + std::to_string(size) + ",\"m_InPackage\":" + std::to_string(flags) + "}";
}

// Adds a main bundle named AssetBundles with flags 2 to every manifest. Tests that need it
// different change it after parsing.
std::string Manifest(const std::string& version, const std::vector<std::string>& records) {
    std::string s = "{\"m_Version\":\"" + version + "\",\"m_Platform\":\"Android\",\"m_ABRecords\":[";
    for (size_t i = 0; i < records.size(); ++i) s += (i ? "," : "") + records[i];
    return s + "],\"m_MainAssetBundle\":" + Rec("AssetBundles", "mh", "mm", "", 10, 2) + "}";
}

// Binary mode keeps line ends as they are, so the result can be compared byte for byte.
std::string ReadFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An absent list and an empty one both come out as an empty vector, so tests that care about
// absence check the optional itself. The records must not be null.
std::vector<std::string> Paths(const std::optional<ABRecordList>& list) {
    std::vector<std::string> out;
    if (list)
        for (auto& r : *list) out.push_back(r->m_ABPath);
    return out;
}

class ManifestTest : public vaskor::test::EngineTest {
protected:
    // CommTools and the current manifest are process-wide, so leftovers from an earlier test would
    // change the answers here.
    void SetUp() override {
        EngineTest::SetUp();
        CommTools::Reset();
        CurrentManifest::Clear();
    }
    void TearDown() override {
        CurrentManifest::Clear();
        CommTools::Reset();
        EngineTest::TearDown();
    }
    // A failed parse is recorded but does not end the test, and the null pointer is returned.
    // Callers that go on to use the result under doubt assert it themselves.
    std::shared_ptr<VersionInfos> Parse(const std::string& text) {
        auto vi = VersionInfos::AnalysisVersionInfos(text, true);
        EXPECT_TRUE(vi) << text;
        return vi;
    }
    // Puts a file where a downloaded bundle would lie. The folders are made first because a stream
    // does not create them; the content is no valid bundle, so this suits only checks for
    // presence.
    void Touch(const std::string& rel) {
        const fs::path p = fs::path(PathHelper::P_AssetBundlePath()) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "bundle";
    }
};

TEST_F(ManifestTest, ReadAndWrittenBackUnchangedIsByteExactDuplicatesIncluded) {
    // The records cover a repeated path, escaped quotes and control characters, a non-ASCII path
    // and several flags at once (98 = 64 + 32 + 2). The size 9007199254740993 is 2^53 + 1, which a
    // double cannot hold: read through one, it would come back as 9007199254740992.
    const std::string text = Manifest(
        "1.2.3", {Rec("ui/a.motor3d.bytes", "h1", "0cc175b9c0f1b6a831c399e269772661", "\"Default\",\"Launcher\"", 100, 2),
                  Rec("ui/b.motor3d.bytes", "h\\\"q\\\\", "m2", "", 0, 1),
                  Rec("ui/a.motor3d.bytes", "dup", "m3", "\"Static\"", 5, 98),
                  Rec("\xE4\xB8\xAD/c.motor3d.bytes", "h\\n\\u0001", "m4", "\"zh\"", 9007199254740993LL, 64)});
    auto vi = Parse(text);
    ASSERT_TRUE(vi);
    EXPECT_EQ(vi->m_Version, "1.2.3");
    EXPECT_EQ(vi->m_ABRecords.size(), 4u);
    EXPECT_EQ(vi->PathMap.size(), 3u);  // first record of a path wins
    EXPECT_EQ(vi->PathMap.Find("ui/a.motor3d.bytes")->m_Hash, "h1");
    EXPECT_TRUE(console_->Contains("存在相同路径的AB包！ui/a.motor3d.bytes"));
    // An unchanged manifest is written from its record array and not from the path map, so the
    // duplicate is still there.
    EXPECT_EQ(vi->ToJson(), text);

    const std::string file = persistent() + "/VersionInfos.vis";
    ASSERT_TRUE(vi->OutputVersionInfos(file));
    EXPECT_EQ(ReadFile(file), text);
    // Output goes through a file with the suffix .tmp, which must not be left behind after
    // success.
    EXPECT_FALSE(fs::exists(file + ".tmp"));

    // After a change the array is rebuilt from the path map: the duplicate
    // goes, and a replaced record keeps its place.
    vi->AddABRecord(MakeRecord("ui/a.motor3d.bytes", "h9", "m9", 7, {"Default"}), true);
    ASSERT_TRUE(vi->OutputVersionInfos(file));
    auto back = VersionInfos::GetVersionInfosFromPersistentData(true);
    ASSERT_TRUE(back);
    // Four records went in and three come back, in the order in which their paths first appeared.
    ASSERT_EQ(back->m_ABRecords.size(), 3u);
    EXPECT_EQ(back->m_ABRecords[0]->m_Hash, "h9");
    EXPECT_EQ(back->m_ABRecords[1]->m_ABPath, "ui/b.motor3d.bytes");
    EXPECT_EQ(back->m_ABRecords[1]->m_Hash, "h\"q\\");
    EXPECT_EQ(back->m_ABRecords[2]->m_BundleSize, 9007199254740993LL);
    EXPECT_EQ(back->m_MainAssetBundle->m_ABPath, "AssetBundles");
    EXPECT_EQ(back->RecordFlags("AssetBundles"), std::optional<int32_t>(2)) << "the main bundle answers its flags too";
    EXPECT_EQ(back->RecordFlags("nope"), std::nullopt);
}

TEST_F(ManifestTest, MissingKeysKeepDefaultsAndNewRecordsAreNone) {
    // A null array element is no error: it stays as a null pointer at its index and is written
    // back as null. Code that walks m_ABRecords has to expect that.
    auto vi = Parse(R"({"m_ABRecords":[{"m_ABPath":"x.motor3d.bytes"},null]})");
    ASSERT_TRUE(vi);
    EXPECT_EQ(vi->m_Version, "1.0.0");
    ASSERT_EQ(vi->m_ABRecords.size(), 2u);
    EXPECT_EQ(vi->m_ABRecords[0]->m_InPackage, ABInPackageState::None);
    EXPECT_EQ(vi->m_ABRecords[1], nullptr);
    EXPECT_EQ(vi->ToJson(),
              R"({"m_Version":"1.0.0","m_Platform":"","m_ABRecords":[{"m_ABPath":"x.motor3d.bytes","m_Hash":"","m_MD5":"",)"
              R"("m_AssetKinds":[],"m_BundleSize":0,"m_InPackage":1},null],"m_MainAssetBundle":null})");
    EXPECT_EQ(vi->KindMap[""].size(), 1u);  // no kinds: listed under the empty text
}

TEST_F(ManifestTest, KeysInAnyOrderUnknownKeysSkippedLastRepeatWins) {
    // The unknown key "extra" hides a record-like object with an illegal path. Skipping must pass
    // over the whole nested value; treating it as a record would log the path error checked at the
    // end.
    auto vi = Parse(
        R"( {"extra":{"a":[1,{"m_ABPath":"../x"}],"b":null},"m_ABRecords":[{"m_InPackage":2,"zz":[[],{}],)"
        R"("m_AssetKinds":["Lua64"],"m_ABPath":"p.b","m_BundleSize":-1}],"m_Version":"0.0.1","m_Version":"0.0.2",)"
        R"("m_MainAssetBundle":{"m_ABPath":"AssetBundles","more":true},"tail":1.5} )");
    ASSERT_TRUE(vi);
    EXPECT_EQ(vi->m_Version, "0.0.2");
    ASSERT_EQ(vi->m_ABRecords.size(), 1u);
    const ABRecord& r = *vi->m_ABRecords[0];
    EXPECT_EQ(r.m_ABPath, "p.b");
    EXPECT_EQ(r.m_AssetKinds, (std::vector<std::string>{"Lua64"}));
    EXPECT_EQ(r.m_BundleSize, -1);
    EXPECT_EQ(r.m_InPackage, ABInPackageState::InPackage);
    ASSERT_TRUE(vi->m_MainAssetBundle);
    EXPECT_EQ(vi->m_MainAssetBundle->m_ABPath, "AssetBundles");
    EXPECT_FALSE(vi->PathMap.Contains("AssetBundles"));  // the main bundle is in neither map
    EXPECT_FALSE(console_->Contains("非法的AB包路径"));   // skipped values are not records
}

TEST_F(ManifestTest, BadTextsAreReportedAndNeverCrash) {
    struct Case {
        std::string text;
        const char* log;
    };
    // A valid text to cut up: half of it, and all but the closing brace, must both fail.
    const std::string good = Manifest("1.0.1", {Rec("a.motor3d.bytes", "h", "m", "\"Default\"", 1, 2)});
    // Wrong types are refused and not converted, so a size of "12" in quotes fails. 4294967296 is
    // 2^32, one more than 32 bits can hold. The byte FF is not valid UTF-8, and the 200000 open
    // brackets would exhaust the stack of a parser that recursed without a limit.
    const Case cases[] = {
        {"", "Json为空!"},
        {good.substr(0, good.size() / 2), "转换失败!"},
        {good.substr(0, good.size() - 1), "转换失败!"},
        {"not json at all", "转换失败!"},
        {"[1,2,3]", "转换失败!"},
        {"\"text\"", "转换失败!"},
        {R"({"m_Version":3})", "转换失败!"},
        {R"({"m_ABRecords":{}})", "转换失败!"},
        {R"({"m_ABRecords":[{"m_BundleSize":"12"}]})", "转换失败!"},
        {R"({"m_ABRecords":[{"m_InPackage":4294967296}]})", "转换失败!"},
        {R"({"m_ABRecords":[{"m_AssetKinds":[1]}]})", "转换失败!"},
        {R"({"m_ABRecords":[7]})", "转换失败!"},
        {std::string("{\"m_Version\":\"\xFF\"}"), "转换失败!"},
        {"{\"deep\":" + std::string(200000, '['), "转换失败!"},
        {"{\"m_Version\":\"1\"} trailing", "转换失败!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, since most of them expect the same message and an earlier one
        // would satisfy the check.
        console_->Clear();
        EXPECT_EQ(VersionInfos::AnalysisVersionInfos(c.text, true), nullptr);
        EXPECT_TRUE(console_->Contains(c.log));
    }
    // Through a file: the parse error and the file's name.
    const std::string file = persistent() + "/VersionInfos.vis";
    // Forty characters end in the middle of the JSON, so the file exists but cannot be parsed.
    std::ofstream(file) << good.substr(0, 40);
    console_->Clear();
    EXPECT_EQ(VersionInfos::GetVersionInfosFromPersistentData(true), nullptr);
    EXPECT_TRUE(console_->Contains("解析VersionInfos失败 " + file));
    EXPECT_EQ(VersionInfos::GetVersionInfos(persistent() + "/none.vis", true), nullptr);
    EXPECT_TRUE(console_->Contains(persistent() + "/none.vis 文件不存在！"));
    EXPECT_EQ(VersionInfos::GetHotfixVersionInfosFromPersistentData(true), nullptr);  // absent: no log needed
    EXPECT_EQ(VersionInfos::GetVersionInfosFromStreamingAssets(true), nullptr);
    EXPECT_TRUE(console_->Contains("加载VersionInfos失败 "));
}

TEST_F(ManifestTest, RecordPathsThatLeaveTheBundleFolderAreRefusedWhenParsed) {
    const char* bad[] = {"/etc/passwd", "../../x.motor3d.bytes", "ui/../../x", "ui\\\\a.motor3d.bytes",
                         "C:/x.motor3d.bytes", "ui/a\\u0000.motor3d.bytes", "",
                         // what a line of the downloaded-file log cannot carry
                         "ui/a,b.motor3d.bytes", "ui/a\\nb.motor3d.bytes", "ui/a\\r.motor3d.bytes"};
    for (const char* path : bad) {
        SCOPED_TRACE(path);
        console_->Clear();
        // Each bad record comes with a good one after it: the parse must succeed, drop only the
        // bad record and carry on.
        auto vi = Parse(Manifest("1.0.0", {Rec(path, "h", "m", "", 1, 1), Rec("ok.motor3d.bytes", "h", "m", "", 1, 1)}));
        ASSERT_TRUE(vi);
        ASSERT_EQ(vi->m_ABRecords.size(), 1u);
        EXPECT_EQ(vi->m_ABRecords[0]->m_ABPath, "ok.motor3d.bytes");
        EXPECT_TRUE(console_->Contains("非法的AB包路径"));
    }
    // A bad main bundle is refused too; records added later are checked the same way.
    auto vi = Parse(R"({"m_MainAssetBundle":{"m_ABPath":"../AssetBundles"}})");
    ASSERT_TRUE(vi);
    EXPECT_EQ(vi->m_MainAssetBundle, nullptr);
    // A refused record leaves no trace: the map stays empty and the manifest is not marked as
    // changed, so it is not rebuilt on output.
    vi->AddABRecord(MakeRecord("../up.motor3d.bytes", "h", "m", 1, {}), true);
    EXPECT_EQ(vi->PathMap.size(), 0u);
    EXPECT_FALSE(vi->m_Dirty);
}

TEST_F(ManifestTest, WriteFailureKeepsTheOldFileAndIsLogged) {
    auto vi = Parse(Manifest("2.0.0", {Rec("a.motor3d.bytes", "h", "m", "", 1, 2)}));
    const std::string file = persistent() + "/VersionInfos.vis";
    std::ofstream(file) << "old";
    // A directory of that name blocks the temp file. The target must then still hold its old
    // bytes, because it is replaced only after the new text has been written in full.
    fs::create_directories(file + ".tmp");  // the temp file cannot be made
    EXPECT_FALSE(vi->OutputVersionInfos(file));
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_TRUE(console_->Contains("输出版本信息文件" + file + "失败，"));
    // With the obstacle gone the same object can be written, so the failed attempt did not spoil
    // it.
    fs::remove(file + ".tmp");
    EXPECT_TRUE(vi->OutputVersionInfos(file));
    EXPECT_EQ(ReadFile(file), vi->ToJson());
}

TEST_F(ManifestTest, HotUpdateMergeFollowsTheKindFilterAndSetsTheFlags) {
    // Each local record stands for one path through the merge: absent from the newer manifest,
    // changed, newer size 0, kind Static, and a language kind with no flags set.
    auto local = Parse(Manifest("1.0.0", {Rec("keep.b", "h", "m", "\"Default\"", 1, 2),
                                          Rec("change.b", "h", "m", "\"Default\"", 1, 2),
                                          Rec("gone.b", "h", "m", "\"Default\"", 1, 2),
                                          Rec("static.b", "h", "m", "\"Static\"", 1, 2),
                                          Rec("lang.b", "h", "m", "\"en\"", 1, 0)}));
    // A size of 0 on the newer side adds flag 16: gone.b goes from 2 to 2 | 16, while newgone.b,
    // not known locally, comes in with 16 alone.
    const std::string newerText = Manifest(
        "1.0.5", {Rec("change.b", "h2", "m2", "\"Default\"", 2, 0), Rec("gone.b", "h", "m", "\"Default\"", 0, 0),
                  Rec("new.b", "h", "m", "\"Default\"", 3, 0), Rec("newgone.b", "h", "m", "\"Default\"", 0, 0),
                  Rec("static.b", "h2", "m2", "\"Static\"", 4, 0), Rec("lang.b", "h2", "m2", "\"en\"", 5, 0)});

    struct Case {
        const char* name;
        std::optional<KindList> kinds;
        // path -> expected flags after the merge (absent: -1), hash expected
        std::vector<std::tuple<const char*, int, const char*>> expect;
    };
    // Without a list every kind but Static is merged. A list admits only its own kinds: with
    // Default, change.b becomes 2 | 4 = 6 while lang.b keeps flags 0 and its old hash. With Static
    // alone, new.b never enters. An empty list is not the same as no list: it admits nothing.
    const Case cases[] = {
        {"no list",
         std::nullopt,
         {{"keep.b", 2, "h"}, {"change.b", 2 | 4, "h2"}, {"gone.b", 2 | 16, "h"}, {"new.b", 8, "h"},
          {"newgone.b", 16, "h"}, {"static.b", 2, "h"}, {"lang.b", 4, "h2"}}},
        {"Default only",
         KindList{"Default"},
         {{"change.b", 6, "h2"}, {"new.b", 8, "h"}, {"static.b", 2, "h"}, {"lang.b", 0, "h"}}},
        {"Static listed", KindList{"Static"}, {{"static.b", 2 | 4, "h2"}, {"new.b", -1, ""}, {"change.b", 2, "h"}}},
        {"empty list", KindList{}, {{"change.b", 2, "h"}, {"new.b", -1, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The merge works in place, so each case parses fresh copies and sees nothing of the case
        // before.
        auto mine = Parse(local->ToJson());
        auto newer = Parse(newerText);
        mine->UpdateVersionInfos(newer.get(), c.kinds ? &*c.kinds : nullptr);
        // The version is taken over in every case, even when the empty list lets no record
        // through.
        EXPECT_EQ(mine->m_Version, "1.0.5");
        for (auto& [path, flags, hash] : c.expect) {
            SCOPED_TRACE(path);
            ABRecordPtr r = mine->PathMap.Find(path);
            // A flag value of -1 in the table means that the path must not be in the map at all.
            if (flags < 0) {
                EXPECT_EQ(r, nullptr);
                continue;
            }
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(ToInt(r->m_InPackage), flags);
            EXPECT_EQ(r->m_Hash, hash);
        }
        // Written and read back, the merged manifest is what the map says.
        const std::string file = persistent() + "/merged.vis";
        ASSERT_TRUE(mine->OutputVersionInfos(file));
        auto back = VersionInfos::GetVersionInfos(file, true);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->PathMap.size(), mine->PathMap.size());
        // Compares the written file with the merged object, so that a record cannot be right in
        // the path map yet missing or stale in the output.
        EXPECT_EQ(back->ToJson(), mine->ToJson());
    }
}

TEST_F(ManifestTest, DownloadedRecordsMergeAsChangeOrExactlyAdd) {
    auto vi = Parse(Manifest("1.0.0", {Rec("a.b", "h", "m", "\"Default\"", 1, 2)}));
    // The null entry must be skipped. n.b arrives with flags preset, to show that a path new to
    // the manifest gets exactly 8 and does not keep what it came with. The known a.b keeps its 2
    // and gains 4.
    ABRecordList list = {MakeRecord("a.b", "h2", "m2", 1, {"Default"}), nullptr,
                         MakeRecord("n.b", "h", "m", 1, {"Static"})};
    list[2]->m_InPackage = ABInPackageState::InstallTime | ABInPackageState::InPackage;
    vi->UpdateABRecords(&list);
    EXPECT_EQ(ToInt(vi->PathMap.Find("a.b")->m_InPackage), 2 | 4);
    EXPECT_EQ(ToInt(vi->PathMap.Find("n.b")->m_InPackage), 8);
    EXPECT_TRUE(vi->m_Dirty);
    // The old record has to leave the kind list when its replacement enters; otherwise Default
    // would hold a.b twice, once with the stale hash.
    EXPECT_EQ(vi->KindMap["Default"].size(), 1u);
    EXPECT_EQ(vi->KindMap["Default"][0]->m_Hash, "h2");
    // Deleting by path must clear both the path map and the kind map, as they share the records.
    vi->DeleteABRecord("a.b");
    EXPECT_TRUE(vi->KindMap["Default"].empty());
    EXPECT_FALSE(vi->PathMap.Contains("a.b"));
}

TEST_F(ManifestTest, HotCompareListsWhatAnUpdateMustFetch) {
    // Flag 8 on the local side makes presence on disk count. Of the two dl- bundles, identical in
    // both manifests, only dl-present.b gets a file.
    auto local = Parse(Manifest("1.0.0", {Rec("same.b", "h", "m", "\"Default\"", 1, 2),
                                          Rec("hash.b", "h", "m", "\"Default\"", 1, 2),
                                          Rec("md5.b", "h", "m", "\"Default\"", 1, 2),
                                          Rec("zero.b", "h", "m", "\"Default\"", 1, 2),
                                          Rec("dl-missing.b", "h", "m", "\"Default\"", 1, 8),
                                          Rec("dl-present.b", "h", "m", "\"Default\"", 1, 8),
                                          Rec("static.b", "h", "m", "\"Static\"", 1, 8)}));
    auto newer = Parse(Manifest("1.0.1", {Rec("same.b", "h", "m", "\"Default\"", 1, 0),
                                          Rec("hash.b", "h2", "m", "\"Default\"", 1, 0),
                                          Rec("md5.b", "h", "m2", "\"Default\"", 1, 0),
                                          Rec("zero.b", "h", "m", "\"Default\"", 0, 0),
                                          Rec("dl-missing.b", "h", "m", "\"Default\"", 1, 0),
                                          Rec("dl-present.b", "h", "m", "\"Default\"", 1, 0),
                                          Rec("added.b", "h", "m", "\"Default\"", 1, 0),
                                          Rec("static.b", "h", "m", "\"Static\"", 1, 0)}));
    Touch("dl-present.b");
    using V = std::vector<std::string>;
    // Listed are a changed hash, a changed MD5, a newer size of 0, a flag 8 bundle without its
    // file, and a new path. static.b lacks its file as well, but without a kind list Static is
    // left out.
    EXPECT_EQ(Paths(local->HotCompare(newer.get(), nullptr)),
              (V{"hash.b", "md5.b", "zero.b", "dl-missing.b", "added.b"}));
    const KindList withStatic{"Static"};
    EXPECT_EQ(Paths(local->HotCompare(newer.get(), &withStatic)), (V{"static.b"}));
    // Compare looks at neither the MD5 nor the disk, so md5.b and dl-missing.b drop out of the
    // list above.
    EXPECT_EQ(Paths(local->Compare(newer.get(), nullptr)), (V{"hash.b", "zero.b", "added.b"}));
    EXPECT_EQ(Paths(local->GetAddAssets(newer.get())), (V{"added.b"}));
    // No newer manifest gives no list at all, which a caller can tell apart from an empty list
    // meaning nothing to fetch.
    EXPECT_FALSE(local->HotCompare(nullptr, nullptr));
    EXPECT_TRUE(console_->Contains("服务器版本信息为空！"));
}

TEST_F(ManifestTest, ObsoleteCompareListsPersistentBundlesANewPackageReplaces) {
    // The result follows the order of this older manifest. Apart from changed hashes and MD5s, a
    // bundle is listed when the current manifest does not have it, like gone.b, or flags it 64 or
    // 32, like shipped.b and pack.b with unchanged content.
    auto persistentVi = Parse(Manifest("1.0.0", {Rec("same.b", "h", "m", "", 1, 8), Rec("hash.b", "h", "m", "", 1, 8),
                                                 Rec("md5.b", "h", "m", "", 1, 8), Rec("shipped.b", "h", "m", "", 1, 8),
                                                 Rec("pack.b", "h", "m", "", 1, 8), Rec("gone.b", "h", "m", "", 1, 8)}));
    auto current = Parse(Manifest("2.0.0", {Rec("same.b", "h", "m", "", 1, 8), Rec("hash.b", "h2", "m", "", 1, 8),
                                            Rec("md5.b", "h", "m2", "", 1, 8), Rec("shipped.b", "h", "m", "", 1, 64),
                                            Rec("pack.b", "h", "m", "", 1, 32)}));
    using V = std::vector<std::string>;
    EXPECT_EQ(Paths(VersionInfos::ObsoleteAssetCompare(persistentVi.get(), current.get())),
              (V{"hash.b", "md5.b", "shipped.b", "pack.b", "gone.b"}));
    // The overload for a plain list judges only the records given: same.b matches the current
    // manifest, hash.b does not, and the other paths are not considered.
    ABRecordList vf = {MakeRecord("same.b", "h", "m", 1, {}), MakeRecord("hash.b", "h", "m", 1, {})};
    EXPECT_EQ(Paths(VersionInfos::ObsoleteAssetCompare(&vf, current.get())), (V{"hash.b"}));
    ABRecordList none;
    // An empty list counts as missing input: it is logged and gives no result, not an empty one.
    EXPECT_FALSE(VersionInfos::ObsoleteAssetCompare(&none, current.get()));
    EXPECT_TRUE(console_->Contains("资源信息为空！"));
    // The cast picks the manifest overload, since a bare nullptr would fit both pointer types.
    EXPECT_FALSE(VersionInfos::ObsoleteAssetCompare(static_cast<const VersionInfos*>(nullptr), current.get()));
}

TEST_F(ManifestTest, PathHelperAnswersFromTheCurrentManifest) {
    auto vi = Parse(Manifest("3.1.4", {Rec("ui/pkg.b", "h", "m", "\"Default\"", 1, 2),
                                       Rec("ui/install.b", "h", "m", "\"InstallTime\"", 1, 2 | 64),
                                       Rec("ui/remote.b", "h", "m", "\"Default\"", 1, 8)}));
    // From here on PathHelper and CommTools answer from this manifest, the version number
    // included.
    CurrentManifest::Set(vi);
    EXPECT_EQ(CommTools::Version(), "3.1.4");
    EXPECT_TRUE(PathHelper::IsInPackage("AssetBundles"));
    EXPECT_TRUE(PathHelper::IsInPackage("ui/pkg.b"));
    EXPECT_FALSE(PathHelper::IsInPackage("ui/remote.b"));
    EXPECT_TRUE(console_->Contains("包名为 ui/remote.b 的资源未包含在首包内！"));
    EXPECT_FALSE(PathHelper::IsInPackage("ui/none.b"));
    EXPECT_TRUE(console_->Contains("未找到包名为 ui/none.b 的记录！"));
    EXPECT_TRUE(PathHelper::IsInInstallTime("ui/install.b"));

    // pkg.b now exists in the persistent folder as well as by flag in the package, and the
    // persistent copy wins. remote.b can be found only there.
    Touch("ui/pkg.b");
    Touch("ui/remote.b");
    EXPECT_EQ(PathHelper::GetBundlePathByBundleName("ui/pkg.b"), PathHelper::P_AssetBundlePath() + "/ui/pkg.b");
    EXPECT_EQ(PathHelper::GetBundlePathByBundleName("ui/remote.b"), PathHelper::P_AssetBundlePath() + "/ui/remote.b");
    CommTools::SetIsCoverInstall(true);  // a downloaded copy is ignored
    EXPECT_EQ(PathHelper::GetBundlePathByBundleName("ui/pkg.b"), PathHelper::S_AssetBundlePath() + "/ui/pkg.b");
    // Neither bundle has a usable path now: install.b has no persistent file and its install-time
    // flag keeps it from being answered from the package, while the file of remote.b is ignored
    // under a cover install. The answer is then an empty string.
    EXPECT_EQ(PathHelper::GetBundlePathByBundleName("ui/install.b", false), "");
    EXPECT_EQ(PathHelper::GetBundlePathByBundleName("ui/remote.b", false), "");

    using V = std::vector<std::string>;
    const KindList kinds{"Default"};
    // Of the Default bundles, pkg.b is flagged as packaged, so only remote.b counts as missing;
    // install.b is of another kind. An unknown kind or a null kind list gives no list.
    EXPECT_EQ(Paths(vi->GetMissingAssetsByKinds(&kinds)), (V{"ui/remote.b"}));
    EXPECT_EQ(Paths(vi->GetMissingAssetsByKind("Default")), (V{"ui/remote.b"}));
    EXPECT_FALSE(vi->GetMissingAssetsByKind("Nope"));
    EXPECT_FALSE(vi->GetMissingAssetsByKinds(nullptr));
}

TEST_F(ManifestTest, ThePackagesCopyStandsInOnlyForTheBundleTheManifestNames) {
    // After a hot update: "new.b" and the main bundle were replaced by newer
    // downloads, "same.b" was not; the package still holds the older copies.
    auto current = Parse(Manifest("3.1.5", {Rec("ui/same.b", "h", "m1", "\"Default\"", 1, 2),
                                            Rec("ui/new.b", "h2", "m2new", "\"Default\"", 1, 2 | 4),
                                            Rec("ui/added.b", "h", "m3", "\"Default\"", 1, 2 | 8)}));
    // The packaged manifest keeps the MD5 "mm" from the builder, so the main bundles now differ
    // although their paths are the same.
    current->m_MainAssetBundle->m_MD5 = "mmnew";
    auto packaged = Parse(Manifest("3.1.4", {Rec("ui/same.b", "h", "m1", "\"Default\"", 1, 2),
                                             Rec("ui/new.b", "h", "m2", "\"Default\"", 1, 2)}));
    current->SetPackageManifest(packaged);
    CurrentManifest::Set(current);
    // The rows share one folder and Touch leaves its file there, so the rows without a download
    // must come first. A download does not change the named column: ui/new.b still has an outdated
    // package copy, but its persistent file is now found before that copy matters.
    struct Row {
        const char* name;
        bool downloaded;  // a copy in the persistent folder
        bool named;
        std::string file;
    } rows[] = {
        {"ui/same.b", false, true, PathHelper::S_AssetBundlePath() + "/ui/same.b"},
        {"ui/new.b", false, false, ""},  // the package's is the older one
        {"ui/added.b", false, false, ""},  // the package has none
        {"AssetBundles", false, false, ""},
        {"ui/new.b", true, false, PathHelper::P_AssetBundlePath() + "/ui/new.b"},
        {"AssetBundles", true, false, PathHelper::P_AssetBundlePath() + "/AssetBundles"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + (r.downloaded ? " downloaded" : ""));
        if (r.downloaded) Touch(r.name);
        EXPECT_EQ(current->PackageCopyIsNamed(r.name), r.named);
        EXPECT_EQ(PathHelper::GetBundlePathByBundleName(r.name, false), r.file);
    }
    EXPECT_TRUE(console_->Contains("包内的 ui/new.b 不是版本信息所列的版本，不使用"));
    // Without the package's manifest nothing tells the copies apart.
    current->SetPackageManifest(nullptr);
    EXPECT_TRUE(current->PackageCopyIsNamed("ui/added.b"));
}

TEST_F(ManifestTest, VerifyBaseVersionChecksEveryFileAndItsMd5) {
    // A small base folder with one listed bundle and the main bundle. The MD5 values in the
    // manifest are those of the contents "abc" and "a", so the first check passes in full.
    const std::string base = persistent() + "/base";
    fs::create_directories(base + "/ui");
    std::ofstream(base + "/ui/a.b") << "abc";
    std::ofstream(base + "/AssetBundles") << "a";
    auto vi = Parse(Manifest("1.0.0", {Rec("ui/a.b", "h", "900150983cd24fb0d6963f7d28e17f72", "", 3, 2)}));
    vi->m_MainAssetBundle->m_MD5 = "0cc175b9c0f1b6a831c399e269772661";
    EXPECT_TRUE(vi->VerifyBaseVersionAB("", base, true));
    // The new content has the same length as the old, so only the MD5 can tell them apart. With
    // the last argument false the files need only exist and the check passes; with true it fails.
    std::ofstream(base + "/ui/a.b") << "abd";
    EXPECT_TRUE(vi->VerifyBaseVersionAB("", base, false));
    EXPECT_FALSE(vi->VerifyBaseVersionAB("", base, true));
    // An empty base path and a folder that does not exist are separate failures, each with its own
    // message.
    EXPECT_FALSE(vi->VerifyBaseVersionAB("", "", true));
    EXPECT_TRUE(console_->Contains("AB包路径为空"));
    EXPECT_FALSE(vi->VerifyBaseVersionAB("", base + "/none", true));
    EXPECT_TRUE(console_->Contains("不存在，本次打包将会构建完整包！"));
}

}  // namespace
