/*
 * Finds rich-text tags in a UTF-16 string and records those short enough for the mask: a mask
 * entry, an argument and, for pictures, an asset to load. Parse first settles the text so that
 * positions no longer move, then collects the position of each "<" and runs one matcher after
 * another over that list. A matcher only answers with a length and an argument range, which Parse
 * turns into output. Parse writes the member opens_ although it is const, so calls on one parser
 * object must not overlap.
 */
#include "ui/text/WukRichTextParser.h"

#include <string_view>

#include "engine/Format.h"
#include "engine/TextUnits.h"

namespace vaskor::ui {

namespace {

using U16 = std::u16string_view;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHex(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// One match at position i: its length (0: none) and its argument's range.
struct Match {
    size_t len = 0;
    size_t argBegin = 0, argEnd = 0;
};

bool StartsWith(U16 s, size_t i, U16 p) { return s.size() - i >= p.size() && s.substr(i, p.size()) == p; }

// The greedy patterns ("." matches anything but "\n") need the last ">"
// or ".png>" of the line that holds a position. Searches of one pattern
// run left to right, so the answer for a line is kept until the search
// leaves it: a line with many such tags is searched once.
struct LineTail {
    size_t lineEnd = 0;        // end of the line last asked about (0: none yet)
    size_t last = U16::npos;   // the found position in it
    bool known = false;
};

// Within one cache, i must not go backwards, as a stored answer serves any i before lineEnd. The
// rfind begins at the line's end but does not stop at its start, so the result can lie before i,
// even on an earlier line; callers must compare it with their argument's start.
size_t LastBeforeLineEnd(U16 s, size_t i, U16 what, LineTail& cache) {
    if (!cache.known || i >= cache.lineEnd) {
        const size_t n = s.find(u'\n', i);
        cache.lineEnd = n == U16::npos ? s.size() : n;
        cache.last = s.substr(0, cache.lineEnd).rfind(what);
        cache.known = true;
    }
    return cache.last;
}

Match Emote(U16 s, size_t i, LineTail&) {
    constexpr U16 p = u"<emote=";
    if (!StartsWith(s, i, p) || s.size() - i < p.size() + 4) return {};
    const size_t a = i + p.size();
    if (!IsDigit(s[a]) || !IsDigit(s[a + 1]) || !IsDigit(s[a + 2]) || s[a + 3] != u'>') return {};
    return {p.size() + 4, a, a + 3};
}

// <icon=(.+)>: greedy, so the argument runs to the last ">" of the line.
Match Icon(U16 s, size_t i, LineTail& tail) {
    constexpr U16 p = u"<icon=";
    if (!StartsWith(s, i, p)) return {};
    const size_t a = i + p.size();
    const size_t gt = LastBeforeLineEnd(s, a, u">", tail);
    // A ">" at a would leave the name empty, and one before a belongs to earlier text. In
    // "<icon=a> <icon=b>" the last ">" is at 16, so the argument is "a> <icon=b" and the length
    // 17.
    if (gt == U16::npos || gt <= a) return {};
    return {gt + 1 - i, a, gt};
}

// <res=(.+\.png)>: the argument runs to the line's last ".png>".
Match Res(U16 s, size_t i, LineTail& tail) {
    constexpr U16 p = u"<res=";
    if (!StartsWith(s, i, p)) return {};
    const size_t a = i + p.size();
    const size_t at = LastBeforeLineEnd(s, a, u".png>", tail);
    // At least one unit must stand before ".png". "<res=a.png>" has a = 5 and at = 6, so the
    // length is 11 and the argument, units 5 to 9, keeps ".png" without the ">".
    if (at == U16::npos || at < a + 1) return {};
    return {at + 5 - i, a, at + 4};
}

// The optional "#" counts in the length but not in the argument: "<color=#FF0000>" gives length 15
// and "FF0000". A run of 7 digits matches, while 9 to 11 do not.
Match ColorTag(U16 s, size_t i, LineTail&) {
    constexpr U16 p = u"<color=";
    if (!StartsWith(s, i, p)) return {};
    size_t a = i + p.size();
    if (a < s.size() && s[a] == u'#') ++a;
    size_t e = a;
    while (e < s.size() && IsHex(s[e])) ++e;
    const size_t n = e - a;
    if (e >= s.size() || s[e] != u'>' || !((n >= 6 && n <= 8) || (n >= 12 && n <= 16))) return {};
    return {e + 1 - i, a, e};
}

// <url=([^>]+)>: the argument may span lines.
Match Url(U16 s, size_t i, LineTail&) {
    constexpr U16 p = u"<url=";
    if (!StartsWith(s, i, p)) return {};
    const size_t a = i + p.size(), gt = s.find(u'>', a);
    if (gt == U16::npos || gt == a) return {};
    return {gt + 1 - i, a, gt};
}

Match Size(U16 s, size_t i, LineTail&) {
    constexpr U16 p = u"<size=";
    if (!StartsWith(s, i, p)) return {};
    const size_t a = i + p.size();
    size_t e = a;
    while (e < s.size() && IsDigit(s[e])) ++e;
    if (e == a || e >= s.size() || s[e] != u'>') return {};
    return {e + 1 - i, a, e};
}

template <size_t N>
Match Literal(U16 s, size_t i, const char16_t (&lit)[N]) {
    // N counts the literal's closing null, which must stay out of the comparison.
    const U16 p(lit, N - 1);
    if (!StartsWith(s, i, p)) return {};
    return {p.size(), i, i + p.size()};  // no group: the argument is the tag
}

enum class Kind { Plain, Emote, Icon, Res };

struct Pattern {
    Match (*match)(U16, size_t, LineTail&);
    int code;
    Kind kind;
};

// Each pattern scans the text without regard to what earlier ones matched, so a tag inside
// another's argument is marked too: "<icon=<b>>" gives 10310 at 0 and 20703 at 6. No two patterns
// match at the same "<", so the order matters only for preLoadAsset, where the first kind stored
// for a path stays.
const Pattern kPatterns[] = {
    {&Emote, WukRichTextParser::RICHTEXT_EMOTE_BASE, Kind::Emote},
    {&Icon, WukRichTextParser::RICHTEXT_CICON_BASE, Kind::Icon},
    {&Res, WukRichTextParser::RICHTEXT_RES_PATH_BASE, Kind::Res},
    {&ColorTag, WukRichTextParser::RICHTEXT_COLOR_BASE, Kind::Plain},
    {&Url, WukRichTextParser::RICHTEXT_LINK_BASE, Kind::Plain},
    {[](U16 s, size_t i, LineTail&) { return Literal(s, i, u"<u>"); }, WukRichTextParser::RICHTEXT_UNDER_LINE_BASE, Kind::Plain},
    {[](U16 s, size_t i, LineTail&) { return Literal(s, i, u"</url>"); }, WukRichTextParser::RICHTEXT_LINK_END, Kind::Plain},
    {[](U16 s, size_t i, LineTail&) { return Literal(s, i, u"</color>"); }, WukRichTextParser::RICHTEXT_COLOR_END, Kind::Plain},
    {[](U16 s, size_t i, LineTail&) { return Literal(s, i, u"</u>"); }, WukRichTextParser::RICHTEXT_UNDER_LINE_END, Kind::Plain},
    {[](U16 s, size_t i, LineTail&) { return Literal(s, i, u"<b>"); }, WukRichTextParser::RICHTEXT_BOLD_BASE, Kind::Plain},
    {[](U16 s, size_t i, LineTail&) { return Literal(s, i, u"</b>"); }, WukRichTextParser::RICHTEXT_BOLD_END, Kind::Plain},
    {[](U16 s, size_t i, LineTail&) { return Literal(s, i, u"<i>"); }, WukRichTextParser::RICHTEXT_ITALIC_BASE, Kind::Plain},
    {[](U16 s, size_t i, LineTail&) { return Literal(s, i, u"</i>"); }, WukRichTextParser::RICHTEXT_ITALIC_END, Kind::Plain},
    {&Size, WukRichTextParser::RICHTEXT_SIZE_BASE, Kind::Plain},
    {[](U16 s, size_t i, LineTail&) { return Literal(s, i, u"</size>"); }, WukRichTextParser::RICHTEXT_SIZE_END, Kind::Plain},
    {[](U16 s, size_t i, LineTail&) { return Literal(s, i, u"<d>"); }, WukRichTextParser::RICHTEXT_DELETE_LINE_BASE, Kind::Plain},
    {[](U16 s, size_t i, LineTail&) { return Literal(s, i, u"</d>"); }, WukRichTextParser::RICHTEXT_DELETE_LINE_END, Kind::Plain},
};

}  // namespace

void WukRichTextParser::Parse(std::u16string str, const PathFormats& formats, bool enableRichText, Result& out) const {
    str.push_back(u'\n');
    out.params.clear();
    out.preLoadAsset.clear();
    if (enableRichText && str.find(u"<r>") != std::u16string::npos) {
        // Every "<r>" becomes "\n", left to right, in one pass.
        std::u16string joined;
        joined.reserve(str.size());
        for (size_t i = 0; i < str.size();) {
            if (str.compare(i, 3, u"<r>") == 0) {
                joined.push_back(u'\n');
                i += 3;
            } else {
                joined.push_back(str[i++]);
            }
        }
        str = std::move(joined);
    }
    // Sized after the "<r>" replacement, which shortens the text, so that mask[i] belongs to unit
    // i of the final text.
    out.mask.assign(str.size(), 0);
    if (enableRichText) {
        const U16 s(str);
        // Every tag starts at a "<": the patterns look only there.
        opens_.clear();
        for (size_t lt = s.find(u'<'); lt != U16::npos; lt = s.find(u'<', lt + 1)) opens_.push_back(lt);
        for (const Pattern& p : kPatterns) {
            // Leftmost matches, each search going on after the last match.
            LineTail tail;
            size_t i = 0;
            for (const size_t lt : opens_) {
                if (lt < i) continue;
                const Match m = p.match(s, lt, tail);
                if (m.len == 0) continue;
                // The search moves past a match even when the next check rejects it for its
                // length, so a tag of the same pattern inside an overlong one stays text too.
                i = lt + m.len;
                if (m.len >= static_cast<size_t>(RICHTEXT_MULL_BASE)) continue;  // would read as another code
                // The length is at most 99 here, so it cannot spill into the code's digits:
                // "</size>" gives 21200 + 7 = 21207.
                out.mask[lt] = p.code + static_cast<int>(m.len);
                std::string arg = engine::Utf16ToUtf8(s.substr(m.argBegin, m.argEnd - m.argBegin));
                switch (p.kind) {
                    case Kind::Emote: {
                        // 000 to 499 load the still picture and 500 to 999 the prefab. The mask
                        // holds RICHTEXT_EMOTE_BASE for both; only the kind in preLoadAsset
                        // differs.
                        const int idx = std::stoi(arg);  // three ASCII digits
                        if (idx >= ANIM_EMOTE_IDX_BEGIN && idx <= ANIM_EMOTE_IDX_END)
                            out.preLoadAsset.emplace(engine::FormatV(formats.animEmotePrefab, arg), RICHTEXT_ANIM_EMOTE_BASE);
                        else
                            out.preLoadAsset.emplace(engine::FormatV(formats.emotePng, arg), RICHTEXT_EMOTE_BASE);
                        break;
                    }
                    case Kind::Icon: out.preLoadAsset.emplace(engine::FormatV(formats.cIconPng, arg), RICHTEXT_CICON_BASE); break;
                    case Kind::Res: out.preLoadAsset.emplace(arg, RICHTEXT_RES_PATH_BASE); break;
                    case Kind::Plain: break;
                }
                // Moved only now, because the cases above still read arg. Literal tags store their
                // own text, such as "</b>".
                out.params[static_cast<int>(lt)] = std::move(arg);
            }
        }
    }
    out.text = std::move(str);
}

// Tells the two emote kinds apart by number: 499 gives 10000 and 500 gives 10100, while 0,
// negatives and anything above 999 give RICHTEXT_UNKNOWN.
int WukRichTextParser::GetEmoteType(int idx) {
    if (idx >= EMOTE_IDX_BEGIN && idx <= EMOTE_IDX_END) return RICHTEXT_EMOTE_BASE;
    if (idx >= ANIM_EMOTE_IDX_BEGIN && idx <= ANIM_EMOTE_IDX_END) return RICHTEXT_ANIM_EMOTE_BASE;
    return RICHTEXT_UNKNOWN;
}

bool WukRichTextParser::IsPunctuation(char16_t ch) {
    return U16(u"[【】]~!！@#,，.。").find(ch) != U16::npos;
}

}  // namespace vaskor::ui
