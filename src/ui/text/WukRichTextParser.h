#pragma once
// The tag parser of the rich-text graphic. It reads a chat or notice text
// with tags and gives back, per UTF-16 unit of the parsed text, a mask entry:
// 0 for plain text, code + tag length (in units) where a tag starts. A
// reader splits an entry into code = entry / 100 * 100 and length = entry -
// code. A tag of 100 or more units would not fit the encoding: it is left as
// plain text.
//
// Tags, in the order they are matched (each over the whole text):
//   <emote=NNN>            10000   three digits
//   <icon=NAME>            10300   NAME runs to the line's last ">"
//   <res=PATH.png>         10200   PATH.png runs to the line's last ".png>"
//   <color=#RRGGBB[AA]> / <color=#RRGGBB[AA]RRGGBB[AA]>   20000   "#" optional;
//                          6-8 or 12-16 hex digits
//   <url=ARG>              20100   ARG: one or more characters but ">"
//   <u> </u>               20200 20600    underline
//   </url> </color>        20300 20400
//   <b> </b> <i> </i>      20700 20800 20900 21000
//   <size=N> </size>       21100 21200    N: one or more digits
//   <d> </d>               21300 21400    strike-through
// "<r>" becomes "\n" first, and the parsed text always ends with "\n".

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vaskor::ui {

class WukRichTextParser {
public:
    static constexpr int RICHTEXT_MULL_BASE = 100;
    static constexpr int RICHTEXT_EMOTE_BASE = 10000;
    static constexpr int RICHTEXT_ANIM_EMOTE_BASE = 10100;
    static constexpr int RICHTEXT_RES_PATH_BASE = 10200;
    static constexpr int RICHTEXT_CICON_BASE = 10300;
    static constexpr int RICHTEXT_COLOR_BASE = 20000;
    static constexpr int RICHTEXT_LINK_BASE = 20100;
    static constexpr int RICHTEXT_UNDER_LINE_BASE = 20200;
    static constexpr int RICHTEXT_LINK_END = 20300;
    static constexpr int RICHTEXT_COLOR_END = 20400;
    static constexpr int RICHTEXT_ENTER = 20500;
    static constexpr int RICHTEXT_UNDER_LINE_END = 20600;
    static constexpr int RICHTEXT_BOLD_BASE = 20700;
    static constexpr int RICHTEXT_BOLD_END = 20800;
    static constexpr int RICHTEXT_ITALIC_BASE = 20900;
    static constexpr int RICHTEXT_ITALIC_END = 21000;
    static constexpr int RICHTEXT_SIZE_BASE = 21100;
    static constexpr int RICHTEXT_SIZE_END = 21200;
    static constexpr int RICHTEXT_DELETE_LINE_BASE = 21300;
    static constexpr int RICHTEXT_DELETE_LINE_END = 21400;
    static constexpr int RICHTEXT_UNKNOWN = -9999;
    static constexpr int FIXED_LEN_COLOR_BLOCK = 17;
    static constexpr int FIXED_LEN_COLOR_MORPH_BLOCK = 25;
    static constexpr int EMOTE_IDX_BEGIN = 1, EMOTE_IDX_END = 499;
    static constexpr int ANIM_EMOTE_IDX_BEGIN = 500, ANIM_EMOTE_IDX_END = 999;

    struct Result {
        std::u16string text;                   // parsed text
        std::vector<int> mask;                 // one entry per unit of text
        std::map<int, std::string> params;     // tag start -> argument (UTF-8)
        std::map<std::string, int> preLoadAsset;  // asset path -> kind, first kind kept
    };

    // Path formats of the pictures ({0}: the emote's digits or icon name).
    struct PathFormats {
        std::string_view emotePng;
        std::string_view animEmotePrefab;
        std::string_view cIconPng;
    };

    // str: the source (UTF-16 units, already cut to the caller's limit).
    // Linear in the text's length: "<r>" is replaced in one pass, and each
    // pattern looks only at the text's "<" positions.
    void Parse(std::u16string str, const PathFormats& formats, bool enableRichText, Result& out) const;

    static int GetEmoteType(int idx);
    // One of [ 【 】 ] ~ ! ！ @ # , ， . 。
    static bool IsPunctuation(char16_t ch);
    const std::string& GetLog() const { return logStr_; }

private:
    std::string logStr_;  // nothing writes it
    mutable std::vector<size_t> opens_;  // scratch: positions of "<"
};

}  // namespace vaskor::ui
