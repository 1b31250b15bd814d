// The README's worked example of the headless client, run as the README
// writes it and compared with the lines the README says it prints. Both the
// command and the lines are read from README.md itself, so the two cannot
// drift apart:
//
//   - the command is the first fenced block whose one line runs
//     "scripts/run.sh" with "--input" (NAME=VALUE words before it are the
//     environment, the words after it the arguments);
//   - the lines it prints are the next fenced block: "..." alone stands for
//     any number of lines, a line ending in "..." for a line that begins
//     with what precedes it, and every other line must come out whole, each
//     run of such lines one after the other, the runs in order.
//
// The world map, animation and render pages show their sample runs in the
// same form, and each of their replays is run and checked the same way.
//
// The script runs this build's client, content-pack tool and development
// server (VASKOR_BUILD_DIR), over folders of its own (VASKOR_RUN_DIR).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "SampleSets.h"
#include "support/EngineFixture.h"
#include "support/SourceDir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The fenced blocks of a Markdown text, each as its lines.
std::vector<std::vector<std::string>> FencedBlocks(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> blocks;
    std::optional<std::vector<std::string>> open;
    for (const auto& line : lines) {
        if (line.rfind("```", 0) == 0) {
            if (open) {
                blocks.push_back(std::move(*open));
                open.reset();
            } else {
                open.emplace();
            }
        } else if (open) {
            open->push_back(line);
        }
    }
    return blocks;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

bool Matches(const std::string& expected, const std::string& actual) {
    const std::string more = "...";
    if (expected.size() > more.size() && expected.compare(expected.size() - more.size(), more.size(), more) == 0)
        return actual.rfind(expected.substr(0, expected.size() - more.size()), 0) == 0;
    return expected == actual;
}

// Where `expected` fails to match `actual` as the header describes, or
// nothing when it matches.
std::optional<std::string> Mismatch(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    size_t from = 0;
    size_t i = 0;
    while (i < expected.size()) {
        if (expected[i] == "...") {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < expected.size() && expected[end] != "...") ++end;
        // The run expected[i, end) must come out as consecutive lines at or after `from`.
        // Else the longest start of the run that did come out names the line that differs.
        size_t best = 0, bestAt = actual.size();
        for (size_t at = from; at < actual.size() && best < end - i; ++at) {
            size_t k = 0;
            while (i + k < end && at + k < actual.size() && Matches(expected[i + k], actual[at + k])) ++k;
            if (k > best) best = k, bestAt = at;
        }
        if (best < end - i) {
            if (best == 0) return "this line was not printed (after the lines before it): " + expected[i];
            const std::string came = bestAt + best < actual.size() ? actual[bestAt + best] : "(the end of the output)";
            return "after \"" + expected[i + best - 1] + "\" came\n  " + came +
                   "\nwhere the README shows\n  " + expected[i + best];
        }
        from = bestAt + best;
        i = end;
    }
    return std::nullopt;
}

// Whether the fenced block is one line running scripts/run.sh with --input.
bool IsReplayCommand(const std::vector<std::string>& block) {
    return block.size() == 1 && block[0].find("scripts/run.sh") != std::string::npos &&
           block[0].find("--input") != std::string::npos;
}

// Runs `command` from the source folder over this build's tree and checks
// that it exits 0 and prints `expected`.
void RunAsWritten(const std::string& command, const std::vector<std::string>& expected) {
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(command.find_first_of("\"'`$;|&<>"), std::string::npos) << "a command of plain words: " << command;
    const fs::path source = vaskor::test::SourceDir();
    vaskor::test::TempDir dir;
    std::string shell = "cd " + Quoted(source.string()) + " && env VASKOR_BUILD_DIR=" + Quoted(VASKOR_BUILD_ROOT) +
                        " VASKOR_RUN_DIR=" + Quoted((dir.path() / "run").string());
    const auto words = Words(command);
    size_t w = 0;
    for (; w < words.size() && words[w].find('=') != std::string::npos; ++w) shell += " " + words[w];
    ASSERT_LT(w, words.size());
    ASSERT_EQ(words[w], "scripts/run.sh") << command;
    shell += " bash scripts/run.sh";
    for (++w; w < words.size(); ++w) shell += " " + words[w];
    const fs::path log = dir.path() / "printed.txt";
    shell += " >" + Quoted(log.string()) + " 2>&1";

    const int status = std::system(shell.c_str());
    const std::string printed = vaskor::test::ReadAll(log);
    ASSERT_EQ(status, 0) << command << " failed; it printed:\n" << printed;
    const auto mismatch = Mismatch(expected, Lines(printed));
    EXPECT_FALSE(mismatch) << command << ": " << mismatch.value_or("") << "\nIt printed:\n" << printed;
}

TEST(ReadmeExampleTest, TheReplayExampleRunsAsWrittenAndPrintsTheLinesItShows) {
    const auto blocks = FencedBlocks(Lines(vaskor::test::ReadAll(vaskor::test::SourceDir() / "README.md")));
    size_t example = blocks.size();
    for (size_t b = 0; b < blocks.size() && example == blocks.size(); ++b)
        if (IsReplayCommand(blocks[b])) example = b;
    ASSERT_LT(example + 1, blocks.size()) << "README.md has no replay example followed by the lines it prints";
    RunAsWritten(blocks[example][0], blocks[example + 1]);
}

// The reference pages' sample runs, each replay with the lines after it.
TEST(ReadmeExampleTest, TheAreaPagesReplaysRunAsWrittenAndPrintTheLinesTheyShow) {
    for (const char* page : {"docs/worldmap.md", "docs/animation.md", "docs/render.md"}) {
        SCOPED_TRACE(page);
        const auto blocks = FencedBlocks(Lines(vaskor::test::ReadAll(vaskor::test::SourceDir() / page)));
        int replays = 0;
        for (size_t b = 0; b + 1 < blocks.size(); ++b)
            if (IsReplayCommand(blocks[b])) {
                ++replays;
                RunAsWritten(blocks[b][0], blocks[b + 1]);
            }
        EXPECT_GT(replays, 0) << page << " shows no replay";
    }
}

}  // namespace
