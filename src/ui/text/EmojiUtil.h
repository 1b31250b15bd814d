#pragma once
// Emoji in chat texts. An emoji unit is a UTF-16 unit that is none of
// U+0000, tab, line feed, carriage return, U+0020..U+D7FF, U+E000..U+FFFD
// (so surrogates, the other controls, U+FFFE and U+FFFF). Units are taken in
// pairs; a pair whose code point is a known key becomes `patten` with the
// code point (lower-case hex) as {0}, an unknown pair one space. An unpaired
// unit at the end is dropped.
//
// Emoji table "Emoji/Json/emoji.json", read once through the asset loader:
//   [ { "key": "1F600", "value": "..." }, ... ]
// "key" is the code point in hex (any case, stored lower-case); "value" is
// read only by GetEmojiCode. A missing, empty or malformed table leaves the
// key set empty (with a log line for a malformed one).

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class TextAsset;
namespace ui {
class HyperText;
class InputField;
}  // namespace ui
}  // namespace engine

namespace vaskor::ui {

class EmojiUtil {
public:
    static constexpr const char* kTablePath = "Emoji/Json/emoji.json";

    // The process-wide instance, loaded on first use.
    static EmojiUtil& Instance();

    // `patten` is written by scripts: it goes through the tolerant "{0}"
    // formatting (a malformed placeholder is copied as it stands).
    std::string patten = "\u250F{0}\u2513";

    // Reads the table through the asset loader while the key set is empty.
    void Init();
    // Parses a table text into the key set (and, when given, key -> value).
    // False (keys unchanged) when the text is not a table.
    bool LoadTable(std::string_view json, std::map<std::string, std::string>* values = nullptr);
    bool HasKey(const std::string& key) const { return emojiDict.count(key) > 0; }
    size_t keyCount() const { return emojiDict.size(); }

    std::string GetEmoji(std::string_view str);
    std::string ReplaceEmoji(std::string_view str) const;

    static bool isNotEmojiCharacter(char32_t codePoint);
    // The code point of a two-unit text (high unit first) in lower-case hex;
    // any other length comes back unchanged.
    static std::string GetUnicode(std::string_view str);
    static std::string GetUnicode(std::u16string_view units);
    // The same from a value whose low 16 bits are the high unit and high 16
    // bits the low unit.
    static std::string UTF16ToEmoji(uint32_t bint);

private:
    std::set<std::string> emojiDict;
};

// A test component: the emoji typed into an input field become hypertext
// picture tags (<quad class="KEY">) in a label.
class GetEmojiCode : public engine::MonoBehaviour {
    ENGINE_CLASS("GetEmojiCode")
public:
    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<engine::ui::HyperText> label;
    engine::Ref<engine::TextAsset> table;

    void OnEndEdit(const std::string& text);
    const std::map<std::string, std::string>& map() const { return map_; }

protected:
    void Start() override;

private:
    std::map<std::string, std::string> map_;
};

}  // namespace vaskor::ui
