// The headless client over damaged downloaded content. A real update from
// the sample set as 1.0.0 (in the package) to 1.0.1 (on the loopback content
// server) leaves B's script bundle and main bundle in the persistent folder;
// one of them is then truncated, has a byte of an asset flipped (same size,
// its CRC-32 no longer matches) or is deleted, and the client starts again.
// Whatever the damage, the start either runs B's main script with the bundle
// fetched again, or stops at a dialog on screen; A's main script, whose
// bundle is still in the package, never runs under B's manifest.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "SampleSets.h"
#include "app/ClientHost.h"
#include "content/VersionInfos.h"
#include "core/CommTools.h"
#include "core/EncryptUtil.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using vaskor::test::ReadAll;
using vaskor::test::SampleUpdate;
using vaskor::test::WriteAll;

enum class Target { Script, Main };
enum class Damage { Truncate, Flip, Delete };
// How the player answers the damaged start's dialogs: OK to each, or quit at
// the first one (the repair then waits for the next start).
enum class Answer { OkToAll, QuitAtFirst };

struct Case {
    const char* name;
    Target target;
    Damage damage;
    Answer answer;
    // The confirmation dialogs of the damaged start, by text id.
    std::vector<std::string> dialogs;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ClientRepairRunTest : public ::testing::TestWithParam<Case> {
protected:
    // The update, once for the suite; each case starts from a copy of the
    // persistent folder it left.
    static void SetUpTestSuite() {
        dir_ = new vaskor::test::TempDir;
        update_ = new SampleUpdate;
        ASSERT_TRUE(update_->Build(dir_->path()));
        const auto first = Start(Snapshot(), {"DOWNLOAD_TIPS"});
        ASSERT_EQ(first.rc, 0);
        ASSERT_TRUE(first.ranB);
        ASSERT_FALSE(first.ranA);
    }
    static void TearDownTestSuite() {
        delete update_;
        delete dir_;
    }
    static fs::path Snapshot() { return dir_->path() / "updated"; }
    fs::path Persistent() const { return dir_->path() / GetParam().name; }
    std::string BundleOf(Target t) const { return t == Target::Script ? update_->luaBundle : "AssetBundles"; }

    struct Outcome {
        int rc = -1;
        bool ranA = false, ranB = false;
        std::vector<std::string> dialogs;  // the texts of the confirmation dialogs shown
    };
    // One start of the client; the input taps OK on `answers` dialogs in turn,
    // or, with quit, taps the first dialog's cancel button.
    static Outcome Start(const fs::path& persistent, const std::vector<std::string>& answers, bool quit = false) {
        vaskor::test::ForgetClientProcess();
        std::string input;
        if (quit) {
            input = "wait ConfirmPanel/CancelRoot/BtnCancel\nclick ConfirmPanel/CancelRoot/BtnCancel\n";
        } else {
            // A closed panel goes at the end of its frame: the next answer
            // waits for the next dialog.
            for (size_t i = 0; i < answers.size(); ++i)
                input += std::string(i ? "frames 2\n" : "") + "wait ConfirmPanel/BtnOK\nclick ConfirmPanel/BtnOK\n";
        }
        const fs::path inputFile = persistent.string() + "-input.txt";
        WriteAll(inputFile, input);
        // Paced frames: the fade before a restart lasts half a second of real
        // time, whatever the frame count.
        auto o = vaskor::test::FreshRun(persistent, update_->streaming, 500, 30000);
        o.inputFile = inputFile.string();
        o.echo = std::getenv("REPAIR_ECHO") != nullptr;
        vaskor::test::ConsoleCapture console;
        Outcome out;
        out.rc = vaskor::app::RunClient(o);
        out.ranA = console.Contains(SampleUpdate::kLineA);
        out.ranB = console.Contains(SampleUpdate::kLineB);
        if (const char* dump = std::getenv("REPAIR_DUMP")) {
            std::string all;
            for (const auto& t : console.AllTexts()) all += t + "\n";
            WriteAll(std::string(dump) + "/" + persistent.filename().string() + ".log", all);
        }
        const std::string field = "  text   Canvas(Clone)/ConfirmPanel(Clone)/TxtContent: ";
        for (const auto& t : console.AllTexts()) {
            if (t.rfind("[Panel] eConfirmPanel", 0) != 0) continue;
            const auto at = t.find(field);
            const size_t from = at + field.size();
            out.dialogs.push_back(at == std::string::npos ? std::string() : t.substr(from, t.find('\n', from) - from));
        }
        return out;
    }

    // Whether `shown` is the launcher text `id` (in one of the table's
    // languages), its placeholders standing for anything.
    static bool IsText(const std::string& shown, const std::string& id) {
        const auto table = nlohmann::json::parse(
            ReadAll(vaskor::test::SourceDir() / "content" / "sample" / "assets" / "DynLoad" / "Launcher" /
                    "LauncherMultiLanguage.json"));
        if (!table.contains(id)) return false;
        for (const auto& [language, text] : table[id].items()) {
            // Every literal piece between placeholders appears in order.
            const std::string t = text.get<std::string>();
            size_t from = 0, pos = 0;
            bool all = true;
            while (from <= t.size()) {
                const size_t open = t.find('{', from);
                const std::string piece = t.substr(from, open == std::string::npos ? std::string::npos : open - from);
                const size_t found = shown.find(piece, pos);
                if (found == std::string::npos) {
                    all = false;
                    break;
                }
                pos = found + piece.size();
                if (open == std::string::npos) break;
                from = t.find('}', open) + 1;
            }
            if (all) return true;
        }
        return false;
    }

    void Spoil(const fs::path& file, ::Damage how) const {
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        std::string bytes = ReadAll(file);
        switch (how) {
            case ::Damage::Truncate:
                bytes.resize(bytes.size() / 2);
                WriteAll(file, bytes);
                break;
            case ::Damage::Flip: {
                // A byte inside an asset's payload: the script's own text, or
                // the dependency manifest's list of bundle names.
                const bool script = GetParam().target == Target::Script;
                const std::string inside = script ? SampleUpdate::kLineB : update_->luaBundle;
                const size_t at = bytes.find(inside);
                ASSERT_NE(at, std::string::npos);
                bytes[at + 2] ^= 0x01;
                WriteAll(file, bytes);
                break;
            }
            case ::Damage::Delete:
                fs::remove(file);
                break;
        }
    }

    // The device's content is B's: every downloaded bundle is the one the
    // persistent manifest names, the damaged one included.
    void ExpectContentB(const fs::path& persistent) const {
        const fs::path bundles = persistent / "AssetBundles";
        using vaskor::core::EncryptUtil;
        for (Target t : {Target::Script, Target::Main})
            EXPECT_EQ(EncryptUtil::CalculateMD5((bundles / BundleOf(t)).string()),
                      EncryptUtil::CalculateMD5((update_->serverRoot / "AssetBundles" / BundleOf(t)).string()))
                << BundleOf(t);
        auto manifest = vaskor::content::VersionInfos::GetVersionInfos((persistent / "VersionInfos.vis").string(), true);
        ASSERT_TRUE(manifest);
        EXPECT_EQ(manifest->m_Version, "1.0.1");
        for (const auto& e : fs::recursive_directory_iterator(bundles)) {
            if (!e.is_regular_file()) continue;
            const std::string path = e.path().lexically_relative(bundles).generic_string();
            const auto md5 = path == "AssetBundles" ? std::optional(manifest->m_MainAssetBundle->m_MD5)
                                                    : manifest->RecordMD5(path);
            ASSERT_TRUE(md5) << path;
            EXPECT_EQ(vaskor::core::EncryptUtil::CalculateMD5(e.path().string()), *md5) << path;
        }
    }

    static vaskor::test::TempDir* dir_;
    static SampleUpdate* update_;
};

vaskor::test::TempDir* ClientRepairRunTest::dir_ = nullptr;
SampleUpdate* ClientRepairRunTest::update_ = nullptr;

TEST_P(ClientRepairRunTest, TheDamagedBundleIsFetchedAgainAndThePackagesOlderCopyNeverRuns) {
    const Case& c = GetParam();
    fs::copy(Snapshot(), Persistent(), fs::copy_options::recursive);
    Spoil(Persistent() / "AssetBundles" / BundleOf(c.target), c.damage);

    const bool quit = c.answer == Answer::QuitAtFirst;
    const auto damaged = Start(Persistent(), c.dialogs, quit);
    EXPECT_EQ(damaged.rc, 0);
    EXPECT_FALSE(damaged.ranA) << "the package's 1.0.0 script under the 1.0.1 manifest";
    ASSERT_EQ(damaged.dialogs.size(), quit ? 1u : c.dialogs.size());
    for (size_t i = 0; i < damaged.dialogs.size(); ++i)
        EXPECT_TRUE(IsText(damaged.dialogs[i], c.dialogs[i])) << damaged.dialogs[i] << " is not " << c.dialogs[i];
    if (!quit) {
        EXPECT_TRUE(damaged.ranB);
        ExpectContentB(Persistent());
        return;
    }
    EXPECT_FALSE(damaged.ranB);
    // The next start finds the bundle missing and fetches it.
    const auto next = Start(Persistent(), {"DOWNLOAD_TIPS"});
    EXPECT_EQ(next.rc, 0);
    EXPECT_FALSE(next.ranA);
    EXPECT_TRUE(next.ranB);
    ASSERT_EQ(next.dialogs.size(), 1u);
    EXPECT_TRUE(IsText(next.dialogs[0], "DOWNLOAD_TIPS")) << next.dialogs[0];
    ExpectContentB(Persistent());
}

INSTANTIATE_TEST_SUITE_P(
    Damages, ClientRepairRunTest,
    ::testing::Values(
        // A wrong size is found by the update's check, before anything runs.
        Case{"ScriptTruncated", Target::Script, Damage::Truncate, Answer::OkToAll, {"DOWNLOAD_TIPS"}},
        Case{"ScriptTruncatedQuit", Target::Script, Damage::Truncate, Answer::QuitAtFirst, {"DOWNLOAD_TIPS"}},
        // A flipped byte is found when the main script is read: the start ends
        // in the content-error dialog, whose retry runs the update again.
        Case{"ScriptFlipped", Target::Script, Damage::Flip, Answer::OkToAll, {"CONTENT_ERROR_TIPS", "DOWNLOAD_TIPS"}},
        Case{"ScriptFlippedQuit", Target::Script, Damage::Flip, Answer::QuitAtFirst, {"CONTENT_ERROR_TIPS"}},
        Case{"ScriptDeleted", Target::Script, Damage::Delete, Answer::OkToAll, {"DOWNLOAD_TIPS"}},
        Case{"ScriptDeletedQuit", Target::Script, Damage::Delete, Answer::QuitAtFirst, {"DOWNLOAD_TIPS"}},
        // Without its main bundle the launcher shows no panel: the update
        // fetches it without asking and restarts.
        Case{"MainTruncated", Target::Main, Damage::Truncate, Answer::OkToAll, {}},
        Case{"MainFlipped", Target::Main, Damage::Flip, Answer::OkToAll, {}},
        Case{"MainDeleted", Target::Main, Damage::Delete, Answer::OkToAll, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
