#include "engine/JsonScan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/TextUnits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The checker reads a copy of the text followed by this many null bytes, so
// that it can read ahead (sixteen bytes of a string at a time, a literal's
// four) without a bounds test: a null byte is no part of any token, so every
// scan stops at the end of the text by itself.
constexpr size_t kPadding = 16;

// What the first byte of a value opens.
enum class Opens : uint8_t { Nothing, Object, Array, String, True, False, Null, Number, Space };
constexpr auto kOpens = [] {
    std::array<Opens, 256> a{};
    for (unsigned char c : {' ', '\t', '\n', '\r'}) a[c] = Opens::Space;
    a['{'] = Opens::Object;
    a['['] = Opens::Array;
    a['"'] = Opens::String;
    a['t'] = Opens::True;
    a['f'] = Opens::False;
    a['n'] = Opens::Null;
    a['-'] = Opens::Number;
    for (char c = '0'; c <= '9'; ++c) a[static_cast<unsigned char>(c)] = Opens::Number;
    return a;
}();

// Past white space (compact text has none: one test passes it).
[[gnu::always_inline]] inline const char* SkipSpace(const char* p) {
    if (static_cast<unsigned char>(*p) > ' ') return p;
    while (IsSpace(*p)) ++p;
    return p;
}

[[gnu::always_inline]] inline bool Bytes4(const char* p, const char* word) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, word, 4);
    return a == b;
}

#if !defined(__SSE2__)
// Of eight bytes, the high bit of each that ends or breaks a plain run of
// string bytes (a quote, a backslash, a control byte, a byte of a
// multi-byte character); the lowest set bit marks the first of them.
[[gnu::always_inline]] inline uint64_t StringStops(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    const auto zeroIn = [](uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    // A byte below 0x20 borrows into its high bit; one from 0x80 up has it.
    const uint64_t outside = ((w - 0x20 * kOnes) | w) & kHigh;
    return outside | zeroIn(w ^ ('"' * kOnes)) | zeroIn(w ^ ('\\' * kOnes));
}
#endif

bool Hex4(const char* p, uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
        const int h = HexDigit(p[i]);
        if (h < 0) return false;
        v = v * 16 + static_cast<uint32_t>(h);
    }
    return true;
}

[[gnu::always_inline]] inline bool Cont(char c, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    const auto u = static_cast<unsigned char>(c);
    return u >= lo && u <= hi;
}

// A string byte that stops the plain run and is no quote: an escape or a
// multi-byte character, passed over; a control byte (the end of the text
// among them) is an error: nullptr.
[[gnu::noinline]] const char* StringStop(const char* p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\\') {
        const char e = p[1];
        if (e != 'u') {
            switch (e) {
                case '"':
                case '\\':
                case '/':
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't': return p + 2;
                default: return nullptr;
            }
        }
        uint32_t u;
        if (!Hex4(p + 2, u)) return nullptr;
        if (u >= 0xDC00 && u <= 0xDFFF) return nullptr;
        if (u < 0xD800 || u > 0xDBFF) return p + 6;
        // A high surrogate: its low half must follow.
        uint32_t lo;
        if (p[6] != '\\' || p[7] != 'u' || !Hex4(p + 8, lo) || lo < 0xDC00 || lo > 0xDFFF) return nullptr;
        return p + 12;
    }
    if (c < 0x80) return nullptr;  // a control byte
    if (c >= 0xC2 && c <= 0xDF) return Cont(p[1]) ? p + 2 : nullptr;
    if (c == 0xE0) return Cont(p[1], 0xA0, 0xBF) && Cont(p[2]) ? p + 3 : nullptr;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return Cont(p[1]) && Cont(p[2]) ? p + 3 : nullptr;
    if (c == 0xED) return Cont(p[1], 0x80, 0x9F) && Cont(p[2]) ? p + 3 : nullptr;
    if (c == 0xF0) return Cont(p[1], 0x90, 0xBF) && Cont(p[2]) && Cont(p[3]) ? p + 4 : nullptr;
    if (c >= 0xF1 && c <= 0xF3) return Cont(p[1]) && Cont(p[2]) && Cont(p[3]) ? p + 4 : nullptr;
    if (c == 0xF4) return Cont(p[1], 0x80, 0x8F) && Cont(p[2]) && Cont(p[3]) ? p + 4 : nullptr;
    return nullptr;
}

// Scans strings: `Scan` answers the end of the string whose opening quote
// is at p (past its closing quote), or nullptr when it is no string. Made
// once per text, so that its constants stay in registers.
struct StringScanner {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(0x20), quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
#endif
    [[gnu::always_inline]] const char* Scan(const char* p, bool& escaped) const {
        ++p;
        for (;;) {
            // Plain bytes sixteen (or eight) at a time, up to the first that is not.
#if defined(__SSE2__)
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // Below 0x20 or from 0x80 up: what stays below 0 (its high bit
            // set) after a signed subtraction of 0x20 that saturates.
            const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_subs_epi8(v, space), _mm_cmpeq_epi8(v, quote)), _mm_cmpeq_epi8(v, backslash));
            const auto stops = static_cast<uint32_t>(_mm_movemask_epi8(stop));
            if (stops == 0) {
                p += 16;
                continue;
            }
            p += __builtin_ctz(stops);
#else
            uint64_t w;
            std::memcpy(&w, p, 8);
            const uint64_t stops = StringStops(w);
            if (stops == 0) {
                p += 8;
                continue;
            }
            p += static_cast<size_t>(__builtin_ctzll(stops)) / 8;
#endif
            if (*p == '"') return p + 1;
            if (*p == '\\') escaped = true;
            p = StringStop(p);
            if (!p) return nullptr;
        }
    }
};

// A number that is no 64-bit integer must be a finite double (a document
// refuses one that overflows).
[[gnu::noinline]] bool LongNumberFits(const char* s, size_t length) {
    JsonValueText v;
    v.SetNumber(std::string_view(s, length));
    return v.IsInteger() || std::isfinite(v.AsDouble());
}

// The bytes that can go on a number after a digit.
constexpr auto kNumberGoesOn = [] {
    std::array<bool, 256> a{};
    for (unsigned char c : {'.', 'e', 'E'}) a[c] = true;
    for (char c = '0'; c <= '9'; ++c) a[static_cast<unsigned char>(c)] = true;
    return a;
}();

// The number token at p: past it, or nullptr.
[[gnu::always_inline]] inline const char* ScanNumber(const char* p) {
    // A single digit, the commonest number of metadata.
    if (IsDigit(*p) && !kNumberGoesOn[static_cast<unsigned char>(p[1])]) return p + 1;
    const char* const s = p;
    if (*p == '-') ++p;
    if (*p == '0') {
        ++p;
    } else if (IsDigit(*p)) {
        do ++p;
        while (IsDigit(*p));
    } else {
        return nullptr;
    }
    bool integral = true, exponent = false;
    if (*p == '.') {
        integral = false;
        ++p;
        if (!IsDigit(*p)) return nullptr;
        do ++p;
        while (IsDigit(*p));
    }
    if ((*p | 0x20) == 'e') {
        integral = false;
        exponent = true;
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!IsDigit(*p)) return nullptr;
        do ++p;
        while (IsDigit(*p));
    }
    const size_t length = static_cast<size_t>(p - s);
    // Up to 18 digits always fit 64 bits; a short number without an
    // exponent is always a finite double.
    if ((integral && length <= 18) || (!exponent && length <= 300)) return p;
    return LongNumberFits(s, length) ? p : nullptr;
}

}  // namespace

// The checker: one pass over the padded copy of the text, as a small state
// machine (a value, a key, what follows a value, a close) with an explicit
// stack of open containers, so that nesting depth costs no native stack.
// With notes (kNote), every value goes on the tape as it ends; the open
// containers are then the tape's open entries. Without, a stack of what
// each open container is.
template <bool kNote>
class JsonChecker {
public:
    using Entry = JsonSpans::Entry;
    using Kind = JsonValueText::Kind;

    // `copy` holds the bytes of `text` followed by kPadding null bytes.
    JsonChecker(const char* copy, const char* text, JsonSpans* spans) : copy_(copy), text_(text), spans_(spans) {}

    // The value's span is [start, end).
    bool Run(size_t& start, size_t& end) {
        const char* p = copy_;
        // A byte-order mark in front is passed over; a partial one is an error.
        if (static_cast<unsigned char>(p[0]) == 0xEF) {
            if (static_cast<unsigned char>(p[1]) != 0xBB || static_cast<unsigned char>(p[2]) != 0xBF) return false;
            p += 3;
        }
        p = SkipSpace(p);
        start = static_cast<size_t>(p - copy_);
        // The text's own byte for a byte of the copy.
        const uintptr_t shift = reinterpret_cast<uintptr_t>(text_) - reinterpret_cast<uintptr_t>(copy_);
        const auto at = [shift](const char* q) { return reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(q) + shift); };
        Entry* entries = nullptr;
        // Each open container's entry with what it is in its two top bits
        // (01 an array, 10 an object), above a 0 for the top; `top` is past
        // the innermost. Entries number below 2^30.
        uint32_t* top = nullptr;
        uint32_t count = 0, capacity = 0;
        if constexpr (kNote) {
            entries = spans_->entries_.get();
            top = spans_->open_.get();
            *top++ = 0;
            capacity = static_cast<uint32_t>(spans_->capacity_);
        }
        // The tape never fills on a text that is JSON: it holds a value per
        // two bytes, and a text whose containers still open could not all
        // close in the bytes left would fill it first. A full tape is
        // therefore an error of the text.
        const auto note = [&](const char* s, const char* e, Kind kind, bool escaped) {
            if constexpr (kNote) {
                if (count == capacity) return false;
                entries[count] = {at(s), static_cast<uint32_t>(e - s), count + 1, Entry::Kind(static_cast<uint8_t>(kind)), escaped};
                ++count;
            }
            return true;
        };
        const auto push = [&](const char* s, bool object) {
            if constexpr (kNote) {
                if (count == capacity) return false;
                entries[count] = {at(s), 0, 0, Entry::Kind(static_cast<uint8_t>(object ? Kind::Object : Kind::Array)), false};
                *top++ = count++ | (object ? 0x80000000u : 0x40000000u);
            } else {
                inside_.push_back(object);
            }
            return true;
        };
        // p is past the innermost container's closing byte. Answers what
        // now holds the value that ended: 0 the top, 1 an array, 2 an object.
        const auto pop = [&](const char* e) -> unsigned {
            if constexpr (kNote) {
                Entry& c = entries[*--top & 0x3FFFFFFFu];
                c.length = static_cast<uint32_t>(at(e) - c.start);
                c.next = count;
                return top[-1] >> 30;
            } else {
                inside_.pop_back();
                return inside_.empty() ? 0 : 1 + inside_.back();
            }
        };
        // The machine's states are labels: a value's first byte picks its
        // scanner from kValueAt (kOpens spelt out as labels), and a value
        // that ended goes on where the container holding it goes on
        // (`after`), so that no state tests what holds it.
#define VASKOR_JSON_AT(c)                                                                                               \
    (kOpens[c] == Opens::Object ? &&object : kOpens[c] == Opens::Array ? &&array                                       \
     : kOpens[c] == Opens::String ? &&string : kOpens[c] == Opens::True ? &&literal_true                               \
     : kOpens[c] == Opens::False ? &&literal_false : kOpens[c] == Opens::Null ? &&literal_null                         \
     : kOpens[c] == Opens::Number ? &&number : kOpens[c] == Opens::Space ? &&space : &&nothing)
#define VASKOR_JSON_AT4(c) VASKOR_JSON_AT(c), VASKOR_JSON_AT(c + 1), VASKOR_JSON_AT(c + 2), VASKOR_JSON_AT(c + 3)
#define VASKOR_JSON_AT16(c) VASKOR_JSON_AT4(c), VASKOR_JSON_AT4(c + 4), VASKOR_JSON_AT4(c + 8), VASKOR_JSON_AT4(c + 12)
#define VASKOR_JSON_AT64(c) VASKOR_JSON_AT16(c), VASKOR_JSON_AT16(c + 16), VASKOR_JSON_AT16(c + 32), VASKOR_JSON_AT16(c + 48)
        static const void* const kValueAt[256] = {VASKOR_JSON_AT64(0), VASKOR_JSON_AT64(64), VASKOR_JSON_AT64(128), VASKOR_JSON_AT64(192)};
#undef VASKOR_JSON_AT64
#undef VASKOR_JSON_AT16
#undef VASKOR_JSON_AT4
#undef VASKOR_JSON_AT
        static const void* const kAfter[] = {&&done, &&next_item, &&next_member};
        const void* after = &&done;
        const char* s;
        const StringScanner strings;
#define VASKOR_JSON_VALUE goto* kValueAt[static_cast<unsigned char>(*p)]
        VASKOR_JSON_VALUE;

    // White space is looked for only where the expected byte is not found,
    // so that compact text pays no test for it.
    object:
        if (!push(p, true)) return false;
        after = &&next_member;
        ++p;
        if (*p == '"') goto key;
        p = SkipSpace(p);
        if (*p == '}') goto close;
        goto key;
    array:
        if (!push(p, false)) return false;
        after = &&next_item;
        ++p;
        if (*p == ']') goto close;
        if (IsSpace(*p)) {
            p = SkipSpace(p);
            if (*p == ']') goto close;
        }
        VASKOR_JSON_VALUE;
    string: {
        bool escaped = false;
        s = p;
        if (!(p = strings.Scan(p, escaped)) || !note(s, p, Kind::String, escaped)) return false;
        goto* after;
    }
    literal_true:
        if (!Bytes4(p, "true")) return false;
        p += 4;
        if (!note(p - 4, p, Kind::Bool, false)) return false;
        goto* after;
    literal_false:
        if (!Bytes4(p + 1, "alse")) return false;
        p += 5;
        if (!note(p - 5, p, Kind::Bool, false)) return false;
        goto* after;
    literal_null:
        if (!Bytes4(p, "null")) return false;
        p += 4;
        if (!note(p - 4, p, Kind::Null, false)) return false;
        goto* after;
    number:
        s = p;
        if (!(p = ScanNumber(p)) || !note(s, p, Kind::Number, false)) return false;
        goto* after;
    space:
        p = SkipSpace(p);
        VASKOR_JSON_VALUE;
    nothing:
        return false;
    next_member:  // a member's value ended at p
        if (*p == ',') {
            ++p;
            goto key;
        }
        if (*p == '}') goto close;
        if (!IsSpace(*p)) return false;
        p = SkipSpace(p);
        goto next_member;
    next_item:  // an item ended at p
        if (*p == ',') {
            ++p;
            VASKOR_JSON_VALUE;
        }
        if (*p == ']') goto close;
        if (!IsSpace(*p)) return false;
        p = SkipSpace(p);
        goto next_item;
    close:  // p is at the innermost container's closing byte
        ++p;
        after = kAfter[pop(p)];
        goto* after;
    key: {  // an object's key starts at p, or white space before it
        if (*p != '"') {
            p = SkipSpace(p);
            if (*p != '"') return false;
        }
        bool escaped = false;
        s = p;
        if (!(p = strings.Scan(p, escaped)) || !note(s, p, Kind::String, escaped)) return false;
        if (*p != ':') {
            p = SkipSpace(p);
            if (*p != ':') return false;
        }
        ++p;
        VASKOR_JSON_VALUE;
    }
#undef VASKOR_JSON_VALUE
    done:
        end = static_cast<size_t>(p - copy_);
        // The end of the text, or a null byte: the document parser too reads
        // one as the end of input, and what follows is not read.
        return *SkipSpace(p) == '\0';
    }

private:
    const char* copy_;
    const char* text_;
    JsonSpans* spans_;
    std::vector<uint8_t> inside_;  // without notes: each open container, 1 for an object
};

namespace {

// The bytes that open or close a string or a container.
constexpr auto kStructural = [] {
    std::array<bool, 256> a{};
    for (unsigned char c : {'"', '{', '}', '[', ']'}) a[c] = true;
    return a;
}();

// The end of the string whose opening quote is at pos (checked text).
size_t StringEnd(std::string_view t, size_t pos) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    const auto zeroIn = [](uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    size_t i = pos + 1;
    for (;;) {
        // Eight bytes at a time up to a quote or a backslash.
        while (t.size() - i >= 8) {
            uint64_t w;
            std::memcpy(&w, t.data() + i, 8);
            if (const uint64_t stops = zeroIn(w ^ ('"' * kOnes)) | zeroIn(w ^ ('\\' * kOnes))) {
                i += static_cast<size_t>(__builtin_ctzll(stops)) / 8;
                break;
            }
            i += 8;
        }
        if (t[i] == '\\') i += 2;
        else if (t[i] == '"') return i + 1;
        else ++i;
    }
}

uint32_t Hex4At(std::string_view t, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v * 16 + static_cast<uint32_t>(HexDigit(t[at + i]));
    return v;
}

// The digits of an integer token: its magnitude, and whether it fits 64 bits.
bool Magnitude(std::string_view digits, uint64_t& out) {
    out = 0;
    for (char c : digits) {
        const uint64_t d = static_cast<uint64_t>(c - '0');
        if (out > (UINT64_MAX - d) / 10) return false;
        out = out * 10 + d;
    }
    return true;
}

}  // namespace

void JsonSpans::Prepare(size_t bytes) {
    if (bytes + kPadding > copyCapacity_) {
        copyCapacity_ = std::max(bytes + kPadding, copyCapacity_ * 2);
        copy_ = std::make_unique_for_overwrite<char[]>(copyCapacity_);
    }
    // Values are at least a byte apart.
    const size_t most = bytes / 2 + 2;
    if (most <= capacity_) return;
    capacity_ = std::max(most, capacity_ * 2);
    entries_ = std::make_unique_for_overwrite<Entry[]>(capacity_);
    open_ = std::make_unique_for_overwrite<uint32_t[]>(capacity_ + 1);
}

bool JsonValueText::Document(std::string_view text, JsonValueText& out) { return Check(text, out, nullptr); }

bool JsonValueText::Document(std::string_view text, JsonValueText& out, JsonSpans& spans) {
    return Check(text, out, &spans);
}

bool JsonValueText::Check(std::string_view text, JsonValueText& out, JsonSpans* spans) {
    // Offsets on the tape are 32 bits, and the checker's stack keeps two of
    // them for itself.
    if (spans && text.size() > UINT32_MAX / 4) spans = nullptr;
    size_t start = 0, end = 0;
    if (spans) {
        if (text.size() + kPadding > spans->copyCapacity_ || text.size() / 2 + 2 > spans->capacity_) spans->Prepare(text.size());
        char* copy = spans->copy_.get();
        std::memcpy(copy, text.data(), text.size());
        std::memset(copy + text.size(), 0, kPadding);
        if (!JsonChecker<true>(copy, text.data(), spans).Run(start, end)) {
            out = JsonValueText{};
            return false;
        }
        // The value's own entry (after a byte-order mark, if any) is the first.
        const JsonSpans::Entry& e = spans->entries_[0];
        out.kind_ = static_cast<Kind>(static_cast<uint8_t>(e.kind));
        out.text_ = std::string_view(e.start, e.length);
        out.spans_ = spans;
        out.index_ = 0;
        return true;
    }
    const auto copy = std::make_unique_for_overwrite<char[]>(text.size() + kPadding);
    std::memcpy(copy.get(), text.data(), text.size());
    std::memset(copy.get() + text.size(), 0, kPadding);
    out = JsonValueText{};
    if (!JsonChecker<false>(copy.get(), text.data(), nullptr).Run(start, end)) return false;
    // The checker walked the value already: its kind is its first byte's.
    switch (text[start]) {
        case '{': out.kind_ = Kind::Object; break;
        case '[': out.kind_ = Kind::Array; break;
        case '"': out.kind_ = Kind::String; break;
        case 't':
        case 'f': out.kind_ = Kind::Bool; break;
        case 'n': out.kind_ = Kind::Null; break;
        default: out.kind_ = Kind::Number; break;
    }
    out.text_ = text.substr(start, end - start);
    return true;
}

JsonValueText JsonValueText::At(std::string_view t, size_t& pos) {
    SkipSpace(t, pos);
    JsonValueText v;
    const size_t start = pos;
    switch (t[pos]) {
        case '{':
        case '[': {
            v.kind_ = t[pos] == '{' ? Kind::Object : Kind::Array;
            int depth = 0;
            for (;;) {
                // Straight over everything but quotes and brackets.
                while (!kStructural[static_cast<unsigned char>(t[pos])]) ++pos;
                const char c = t[pos];
                if (c == '"') {
                    pos = StringEnd(t, pos);
                    continue;
                }
                ++pos;
                if (c == '{' || c == '[') ++depth;
                else if ((c == '}' || c == ']') && --depth == 0) break;
            }
            break;
        }
        case '"':
            v.kind_ = Kind::String;
            pos = StringEnd(t, pos);
            break;
        case 't':
            v.kind_ = Kind::Bool;
            pos += 4;
            break;
        case 'f':
            v.kind_ = Kind::Bool;
            pos += 5;
            break;
        case 'n':
            v.kind_ = Kind::Null;
            pos += 4;
            break;
        default:
            v.kind_ = Kind::Number;
            ++pos;
            while (pos < t.size() && (IsDigit(t[pos]) || t[pos] == '.' || t[pos] == 'e' || t[pos] == 'E' ||
                                      t[pos] == '+' || t[pos] == '-'))
                ++pos;
            break;
    }
    v.text_ = t.substr(start, pos - start);
    return v;
}

// A token of at most 18 digits (and a sign) and nothing else: an integer
// that fits any 64-bit form, read in one pass; false for any other token.
static bool ShortInteger(std::string_view t, int64_t& out) {
    const bool negative = !t.empty() && t.front() == '-';
    const size_t from = negative ? 1 : 0;
    if (t.size() - from > 18 || t.size() == from) return false;
    int64_t v = 0;
    for (size_t i = from; i < t.size(); ++i) {
        if (!IsDigit(t[i])) return false;
        v = v * 10 + (t[i] - '0');
    }
    out = negative ? -v : v;
    return true;
}

bool JsonValueText::IsInteger() const {
    if (kind_ != Kind::Number) return false;
    if (int64_t v; ShortInteger(text_, v)) return true;
    if (text_.find_first_of(".eE") != std::string_view::npos) return false;
    const bool negative = text_.front() == '-';
    uint64_t m;
    if (!Magnitude(text_.substr(negative ? 1 : 0), m)) return false;
    return !negative || m <= static_cast<uint64_t>(INT64_MAX) + 1;
}

int64_t JsonValueText::AsInt64() const { return static_cast<int64_t>(AsUInt64()); }

uint64_t JsonValueText::AsUInt64() const {
    const bool negative = text_.front() == '-';
    uint64_t m = 0;
    Magnitude(text_.substr(negative ? 1 : 0), m);
    return negative ? ~m + 1 : m;
}

double JsonValueText::AsDouble() const {
    if (int64_t v; ShortInteger(text_, v)) return static_cast<double>(v);
    if (IsInteger()) {
        if (text_.front() == '-') return static_cast<double>(AsInt64());
        return static_cast<double>(AsUInt64());
    }
    char small[64];
    std::string large;
    const char* z;
    if (text_.size() < sizeof small) {
        std::memcpy(small, text_.data(), text_.size());
        small[text_.size()] = '\0';
        z = small;
    } else {
        large.assign(text_);
        z = large.c_str();
    }
    return std::strtod(z, nullptr);
}

std::string_view JsonValueText::AsString(std::string& scratch) const {
    const std::string_view inner = text_.substr(1, text_.size() - 2);
    // The check noted whether the string has escapes.
    if (spans_ ? !spans_->entries_[index_].escaped : inner.find('\\') == std::string_view::npos) return inner;
    scratch.clear();
    for (size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (c != '\\') {
            scratch.push_back(c);
            continue;
        }
        const char e = inner[++i];
        switch (e) {
            case 'b': scratch.push_back('\b'); break;
            case 'f': scratch.push_back('\f'); break;
            case 'n': scratch.push_back('\n'); break;
            case 'r': scratch.push_back('\r'); break;
            case 't': scratch.push_back('\t'); break;
            case 'u': {
                uint32_t cp = Hex4At(inner, i + 1);
                i += 4;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    const uint32_t lo = Hex4At(inner, i + 3);
                    i += 6;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                }
                AppendUtf8(scratch, static_cast<char32_t>(cp));
                break;
            }
            default: scratch.push_back(e); break;  // " \ /
        }
    }
    return scratch;
}

void JsonValueText::ReadString(std::string& out) const {
    std::string scratch;
    const std::string_view s = AsString(scratch);
    if (s.data() == scratch.data()) out = std::move(scratch);
    else out.assign(s);
}

size_t JsonValueText::ItemCount() const {
    size_t n = 0;
    ForEachItem([&n](const JsonValueText&) {
        ++n;
        return true;
    });
    return n;
}

}  // namespace engine
