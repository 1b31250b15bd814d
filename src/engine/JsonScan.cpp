#include "engine/JsonScan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/TextUnits.h"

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

}  // namespace

// The checker: one pass over the text with an explicit stack of open
// containers (nesting depth costs no native stack).
class JsonChecker {
public:
    JsonChecker(std::string_view t, JsonSpans* spans) : t_(t), spans_(spans) {
        if (spans_) spans_->Prepare(t.size());
    }

    // The value's span is [start, end).
    bool Run(size_t& start, size_t& end) {
        // A byte-order mark in front is passed over; a partial one is an error.
        if (!t_.empty() && static_cast<unsigned char>(t_[0]) == 0xEF) {
            if (t_.size() < 3 || static_cast<unsigned char>(t_[1]) != 0xBB || static_cast<unsigned char>(t_[2]) != 0xBF)
                return false;
            p_ = 3;
        }
        Space();
        start = p_;
        if (!Value()) return false;
        end = p_;
        Space();
        // A null byte after the value ends the text for the document parser
        // too (it reads one as the end of input): what follows is not read.
        return p_ == t_.size() || t_[p_] == '\0';
    }

private:
    [[gnu::always_inline]] void Space() {
        // Compact text has none: one test passes it.
        while (p_ < t_.size() && static_cast<unsigned char>(t_[p_]) <= ' ' && IsSpace(t_[p_])) ++p_;
    }
    [[gnu::always_inline]] bool Peek(char& c) {
        if (p_ >= t_.size()) return false;
        c = t_[p_];
        return true;
    }
    [[gnu::always_inline]] bool Literal(std::string_view word) {
        if (t_.size() - p_ < word.size() || std::memcmp(t_.data() + p_, word.data(), word.size()) != 0) return false;
        p_ += word.size();
        return true;
    }
    // A number token; one that is no 64-bit integer must be a finite
    // double (a document refuses one that overflows).
    [[gnu::always_inline]] bool Number() {
        const size_t start = p_;
        bool integral = true, exponent = false;
        if (!NumberToken(integral, exponent)) return false;
        const size_t length = p_ - start;
        // Up to 18 digits always fit 64 bits; a short number without an
        // exponent is always a finite double.
        if ((integral && length <= 18) || (!exponent && length <= 300)) return true;
        JsonValueText v;
        v.SetNumber(t_.substr(start, length));
        return v.IsInteger() || std::isfinite(v.AsDouble());
    }
    [[gnu::always_inline]] bool NumberToken(bool& integral, bool& exponent) {
        if (t_[p_] == '-') ++p_;
        if (p_ >= t_.size()) return false;
        if (t_[p_] == '0') {
            ++p_;
        } else if (t_[p_] >= '1' && t_[p_] <= '9') {
            while (p_ < t_.size() && IsDigit(t_[p_])) ++p_;
        } else {
            return false;
        }
        if (p_ < t_.size() && t_[p_] == '.') {
            integral = false;
            ++p_;
            if (p_ >= t_.size() || !IsDigit(t_[p_])) return false;
            while (p_ < t_.size() && IsDigit(t_[p_])) ++p_;
        }
        if (p_ < t_.size() && (t_[p_] == 'e' || t_[p_] == 'E')) {
            integral = false;
            exponent = true;
            ++p_;
            if (p_ < t_.size() && (t_[p_] == '+' || t_[p_] == '-')) ++p_;
            if (p_ >= t_.size() || !IsDigit(t_[p_])) return false;
            while (p_ < t_.size() && IsDigit(t_[p_])) ++p_;
        }
        return true;
    }
    bool Hex4(uint32_t& v) {
        if (t_.size() - p_ < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = HexDigit(t_[p_ + static_cast<size_t>(i)]);
            if (h < 0) return false;
            v = v * 16 + static_cast<uint32_t>(h);
        }
        p_ += 4;
        return true;
    }
    bool Cont(size_t at, unsigned char lo = 0x80, unsigned char hi = 0xBF) const {
        if (at >= t_.size()) return false;
        const auto c = static_cast<unsigned char>(t_[at]);
        return c >= lo && c <= hi;
    }
    // Of eight bytes, the high bit of each that ends or breaks a plain run
    // of string bytes (a quote, a backslash, a control byte, a byte of a
    // multi-byte character); the lowest set bit marks the first of them.
    static uint64_t StringStops(uint64_t w) {
        constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
        const auto zeroIn = [](uint64_t v) { return (v - kOnes) & ~v & kHigh; };
        const uint64_t control = (w - 0x20 * kOnes) & ~w & kHigh;
        return control | zeroIn(w ^ ('"' * kOnes)) | zeroIn(w ^ ('\\' * kOnes)) | (w & kHigh);
    }
    [[gnu::always_inline]] bool String() {
        ++p_;  // the opening quote
        escaped_ = false;
        for (;;) {
            // Plain bytes eight at a time, up to the first that is not.
            while (t_.size() - p_ >= 8) {
                uint64_t w;
                std::memcpy(&w, t_.data() + p_, 8);
                if (const uint64_t stops = StringStops(w)) {
                    p_ += static_cast<size_t>(__builtin_ctzll(stops)) / 8;
                    break;
                }
                p_ += 8;
            }
            if (p_ >= t_.size()) return false;
            const auto c = static_cast<unsigned char>(t_[p_]);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                escaped_ = true;
                ++p_;
                if (p_ >= t_.size()) return false;
                const char e = t_[p_++];
                if (e == 'u') {
                    uint32_t u;
                    if (!Hex4(u)) return false;
                    if (u >= 0xDC00 && u <= 0xDFFF) return false;
                    if (u >= 0xD800 && u <= 0xDBFF) {
                        uint32_t lo;
                        if (t_.size() - p_ < 2 || t_[p_] != '\\' || t_[p_ + 1] != 'u') return false;
                        p_ += 2;
                        if (!Hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) return false;
                    }
                } else if (std::strchr("\"\\/bfnrt", e) == nullptr || e == '\0') {
                    return false;
                }
                continue;
            }
            if (c < 0x80) {
                ++p_;
            } else if (c >= 0xC2 && c <= 0xDF) {
                if (!Cont(p_ + 1)) return false;
                p_ += 2;
            } else if (c == 0xE0) {
                if (!Cont(p_ + 1, 0xA0, 0xBF) || !Cont(p_ + 2)) return false;
                p_ += 3;
            } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
                if (!Cont(p_ + 1) || !Cont(p_ + 2)) return false;
                p_ += 3;
            } else if (c == 0xED) {
                if (!Cont(p_ + 1, 0x80, 0x9F) || !Cont(p_ + 2)) return false;
                p_ += 3;
            } else if (c == 0xF0) {
                if (!Cont(p_ + 1, 0x90, 0xBF) || !Cont(p_ + 2) || !Cont(p_ + 3)) return false;
                p_ += 4;
            } else if (c >= 0xF1 && c <= 0xF3) {
                if (!Cont(p_ + 1) || !Cont(p_ + 2) || !Cont(p_ + 3)) return false;
                p_ += 4;
            } else if (c == 0xF4) {
                if (!Cont(p_ + 1, 0x80, 0x8F) || !Cont(p_ + 2) || !Cont(p_ + 3)) return false;
                p_ += 4;
            } else {
                return false;
            }
        }
    }
    // One scalar, or the opening of a container (pushed).
    [[gnu::always_inline]] bool Opening(bool& opened) {
        opened = false;
        char c;
        if (!Peek(c)) return false;
        const size_t start = p_;
        using Kind = JsonValueText::Kind;
        switch (c) {
            case '{':
            case '[':
                ++p_;
                Push(c == '{');
                opened = true;
                return true;
            case '"': return String() && Note(Kind::String, start);
            case 't': return Literal("true") && Note(Kind::Bool, start);
            case 'f': return Literal("false") && Note(Kind::Bool, start);
            case 'n': return Literal("null") && Note(Kind::Null, start);
            default: return (c == '-' || IsDigit(c)) && Number() && Note(Kind::Number, start);
        }
    }
    // A scalar from `start` to here, on the tape.
    [[gnu::always_inline]] bool Note(JsonValueText::Kind kind, size_t start) {
        if (spans_ && Room()) {
            const uint32_t at = spans_->count_++;
            spans_->entries_[at] = {t_.data() + start, static_cast<uint32_t>(p_ - start), at + 1, JsonSpans::Entry::Kind(static_cast<uint8_t>(kind)),
                                    kind == JsonValueText::Kind::String && escaped_};
        }
        return true;
    }
    // Whether the tape takes one more entry (it always should: a text holds
    // at most one value per two bytes); past it, the tape is dropped.
    [[gnu::always_inline]] bool Room() {
        if (spans_->count_ < spans_->capacity_) return true;
        spans_ = nullptr;
        overflowed_ = true;
        return false;
    }
    bool Value() {
        bool opened;
        if (!Opening(opened)) return false;
        // Each open container: members or items until it closes. `first`:
        // a container was just opened, so a close or its first element
        // comes next; otherwise a comma or the close.
        // `object`: the innermost open container is an object (kept here, so
        // that only a close reads the stack).
        bool first = opened;
        bool object = opened && t_[p_ - 1] == '{';
        while (depth_ > 0) {
            Space();
            char c;
            if (!Peek(c)) return false;
            if (c == (object ? '}' : ']')) {
                ++p_;
                Pop();
                if (depth_ > 0) object = Top();
                first = false;
                continue;
            }
            if (!first) {
                if (c != ',') return false;
                ++p_;
                Space();
                if (!Peek(c)) return false;
            }
            if (object) {
                const size_t key = p_;
                if (c != '"' || !String()) return false;
                Note(JsonValueText::Kind::String, key);
                Space();
                if (!Peek(c) || c != ':') return false;
                ++p_;
                Space();
            }
            if (!Opening(opened)) return false;
            first = opened;
            if (opened) object = t_[p_ - 1] == '{';
        }
        return true;
    }
    // The stack of open containers: one bit each (1: object).
    [[gnu::always_inline]] void Push(bool object) {
        if (spans_ && Room()) {
            const uint32_t at = spans_->count_++;
            spans_->open_[spans_->openCount_++] = at;
            spans_->entries_[at] = {t_.data() + p_ - 1, 0, 0,
                                    JsonSpans::Entry::Kind(static_cast<uint8_t>(object ? JsonValueText::Kind::Object : JsonValueText::Kind::Array)), false};
        }
        const size_t word = depth_ / 64, bit = depth_ % 64;
        if (word == 0) {
            inline_ = (inline_ & ~(1ull << bit)) | (static_cast<uint64_t>(object) << bit);
        } else {
            if (more_.size() < word) more_.resize(word);
            uint64_t& w = more_[word - 1];
            w = (w & ~(1ull << bit)) | (static_cast<uint64_t>(object) << bit);
        }
        ++depth_;
    }
    [[gnu::always_inline]] bool Top() const {
        const size_t d = depth_ - 1, word = d / 64, bit = d % 64;
        const uint64_t w = word == 0 ? inline_ : more_[word - 1];
        return ((w >> bit) & 1) != 0;
    }
    [[gnu::always_inline]] void Pop() {
        --depth_;
        if (spans_) {
            JsonSpans::Entry& e = spans_->entries_[spans_->open_[--spans_->openCount_]];
            e.length = static_cast<uint32_t>(t_.data() + p_ - e.start);
            e.next = spans_->count_;
        }
    }

    std::string_view t_;
    size_t p_ = 0;
    size_t depth_ = 0;
    uint64_t inline_ = 0;
    std::vector<uint64_t> more_;
    JsonSpans* spans_;
    bool escaped_ = false;  // the last string had an escape

public:
    bool overflowed_ = false;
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
    count_ = openCount_ = 0;
    // Values are at least a byte apart.
    const size_t most = bytes / 2 + 2;
    if (most <= capacity_) return;
    capacity_ = std::max(most, capacity_ * 2);
    entries_ = std::make_unique_for_overwrite<Entry[]>(capacity_);
    open_ = std::make_unique_for_overwrite<uint32_t[]>(capacity_);
}

bool JsonValueText::Document(std::string_view text, JsonValueText& out) { return Check(text, out, nullptr); }

bool JsonValueText::Document(std::string_view text, JsonValueText& out, JsonSpans& spans) {
    return Check(text, out, &spans);
}

bool JsonValueText::Check(std::string_view text, JsonValueText& out, JsonSpans* spans) {
    out = JsonValueText{};
    if (spans && text.size() > UINT32_MAX / 2) spans = nullptr;
    JsonChecker checker(text, spans);
    size_t start = 0, end = 0;
    if (!checker.Run(start, end)) return false;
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
    if (spans && !checker.overflowed_) {
        // The value's own entry (after a byte-order mark, if any) is the first.
        out.spans_ = spans;
        out.index_ = 0;
    }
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
