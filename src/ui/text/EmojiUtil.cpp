/*
 * Finds emoji in UTF-8 text by walking its UTF-16 units, and replaces or removes them. WalkPairs
 * does the walk for GetEmoji, which looks codes up in the key set, and for GetEmojiCode, which
 * uses a map of its own; a callback decides what each pair becomes. Table keys and computed codes
 * meet as lower-case hex, so both sides must keep that form. While no table is loaded, each lookup
 * misses.
 */
#include "ui/text/EmojiUtil.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "content/GameLoader.h"
#include "core/Logman.h"
#include "engine/Assets.h"
#include "engine/Format.h"
#include "engine/TextUnits.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/InputField.h"

namespace vaskor::ui {

namespace {

std::string Hex(uint32_t v) {
    char buf[16];
    // A 32-bit value takes at most 8 digits and the terminator, so 16 bytes are enough. There is
    // no zero padding, so a table key with leading zeros would not match.
    std::snprintf(buf, sizeof buf, "%x", v);
    return buf;
}

uint32_t PairCodePoint(char16_t high, char16_t low) {
    // For D83D and DE00: 3D * 400 = F400, plus 200, plus 10000 gives 1F600, all in hex.
    return ((static_cast<uint32_t>(high) - 0xD800) * 1024) + (static_cast<uint32_t>(low) - 0xDC00) + 0x10000;
}

// Walks the units: plain units go out as they are, emoji units in pairs to
// `pair` (code point text, the two units).
template <class Pair>
std::string WalkPairs(std::string_view str, Pair&& pair) {
    const std::u16string u = engine::Utf8ToUtf16(str);
    std::u16string out;
    out.reserve(u.size());
    char16_t pending = 0;
    bool hasPending = false;
    for (char16_t c : u) {
        if (EmojiUtil::isNotEmojiCharacter(c)) {
            out.push_back(c);
            continue;
        }
        if (!hasPending) {
            pending = c;
            hasPending = true;
            continue;
        }
        hasPending = false;
        // The views given to the callback point into this array, so the callback must not keep
        // them.
        const char16_t units[2] = {pending, c};
        out += engine::Utf8ToUtf16(pair(EmojiUtil::GetUnicode(std::u16string_view(units, 2)), std::u16string_view(units, 2)));
    }
    return engine::Utf16ToUtf8(out);
}

}  // namespace

EmojiUtil& EmojiUtil::Instance() {
    // The language runs this initialiser once, even when several threads ask first. A failed load
    // is not repeated by Instance; a later call of Init tries again while the key set is empty.
    static EmojiUtil* instance = [] {
        auto* e = new EmojiUtil();  // lives until the process ends
        e->Init();
        return e;
    }();
    return *instance;
}

void EmojiUtil::Init() {
    if (!emojiDict.empty()) return;
    content::GameLoader* loader = content::GameLoader::Instance();
    if (!loader) {
        core::Logman::LogError("EmojiUtil: no asset loader for " + std::string(kTablePath));
        return;
    }
    const std::string text = loader->LoadTextSync(kTablePath);
    if (!text.empty()) LoadTable(text);
}

bool EmojiUtil::LoadTable(std::string_view json, std::map<std::string, std::string>* values) {
    // Parsing without exceptions turns malformed text into a discarded value, which is no array,
    // so both failures end in the branch below.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_array()) {
        core::Logman::LogError("EmojiUtil: the emoji table is not a JSON array");
        return false;
    }
    for (const auto& e : j) {
        if (!e.is_object() || !e.contains("key") || !e["key"].is_string()) continue;
        const std::string key = engine::AsciiLower(e["key"].get<std::string>());
        emojiDict.insert(key);
        // emplace keeps the first value of a repeated key, and keys differing only in case count
        // as repeated.
        if (values && e.contains("value") && e["value"].is_string()) values->emplace(key, e["value"].get<std::string>());
    }
    return true;
}

bool EmojiUtil::isNotEmojiCharacter(char32_t c) {
    // Both halves of a surrogate pair, D800 to DFFF, fall in the gap between the last two ranges.
    return c == 0x0 || c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
}

std::string EmojiUtil::GetUnicode(std::u16string_view u) {
    if (u.size() != 2) return engine::Utf16ToUtf8(u);
    return Hex(PairCodePoint(u[0], u[1]));
}

std::string EmojiUtil::GetUnicode(std::string_view str) { return GetUnicode(std::u16string_view(engine::Utf8ToUtf16(str))); }

std::string EmojiUtil::UTF16ToEmoji(uint32_t bint) {
    // For example, DE00D83D splits into high D83D and low DE00 and gives "1f600".
    return Hex(PairCodePoint(static_cast<char16_t>(bint & 0xFFFF), static_cast<char16_t>(bint >> 16)));
}

std::string EmojiUtil::GetEmoji(std::string_view str) {
    return WalkPairs(str, [this](const std::string& code, std::u16string_view) {
        if (HasKey(code)) return engine::FormatV(patten, code);
        core::Logman::Log(engine::FormatV("not find {0}", code));
        return std::string(" ");
    });
}

std::string EmojiUtil::ReplaceEmoji(std::string_view str) const {
    const std::u16string u = engine::Utf8ToUtf16(str);
    std::u16string out;
    out.reserve(u.size());
    // Units are judged singly, with no pairing or table lookup. Emoji that fit in one unit, such
    // as U+2764, and joiners such as U+200D count as plain and stay.
    for (char16_t c : u)
        if (isNotEmojiCharacter(c)) out.push_back(c);
    return engine::Utf16ToUtf8(out);
}

// ---------------------------------------------------------- GetEmojiCode

void GetEmojiCode::Start() {
    if (auto* f = inputField.get()) f->onEndEdit.AddListener([this](const std::string& t) { OnEndEdit(t); });
    if (auto* t = table.get()) {
        // The local parser only serves to fill map_; its own key set is discarded and the shared
        // instance is not touched.
        EmojiUtil parser;
        parser.LoadTable(t->text(), &map_);
    }
}

void GetEmojiCode::OnEndEdit(const std::string& text) {
    core::Logman::Log(text + "," + std::to_string(engine::Utf16Length(text)));
    const std::string result = WalkPairs(text, [this](const std::string& code, std::u16string_view units) {
        core::Logman::Log(code);
        // Only the key's presence matters; the stored value is not used.
        if (map_.count(code)) return "<quad class=\"" + code + "\">";
        core::Logman::Log("not find " + code);
        // An unknown pair goes back into the text as it was, whereas GetEmoji puts a space there.
        return engine::Utf16ToUtf8(units);
    });
    // text arrives by reference, so the result is built in full before the field is emptied.
    if (auto* f = inputField.get()) f->set_text({});
    if (auto* l = label.get()) l->set_text(result);
}

}  // namespace vaskor::ui
