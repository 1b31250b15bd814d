#pragma once
// Reading a JSON text in place, without building a document: one check of
// the whole text (the grammar of RFC 8259 as the engine's JSON library
// reads it: no comments, no trailing commas, strings of valid UTF-8 with
// paired surrogate escapes, an optional byte-order mark in front), then
// readers that walk its values as spans of the text. Decoders of asset
// metadata use it to fill their objects straight from the bytes.
//
//   JsonValueText v;
//   if (!JsonValueText::Document(text, v) || !v.IsObject()) fail;
//   v.ForEachMember([](std::string_view key, const JsonValueText& value) { ...; return true; });
//
// A span is read only after the document checked: the readers trust it.
// Keys and strings with escapes are decoded into a caller's text; plain ones
// are answered in place. Given a JsonSpans, the check also notes every
// value, so walking them later reads the notes, and each byte is read once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Every value of a checked text, noted by the check in text order (each
// container before what it holds, an object's keys before their values):
// the walks read the notes instead of the bytes. Reused from one text to
// the next; values read through it must not outlive it or its next use.
class JsonSpans {
private:
    friend class JsonValueText;
    template <bool>
    friend class JsonChecker;
    struct Entry {
        const char* start;
        uint32_t length;
        uint32_t next;  // the entry after this value and all it holds
        enum class Kind : uint8_t {} kind;  // a JsonValueText::Kind (a type of its own, so stores to it alias nothing)
        bool escaped;   // a string with escapes
    };
    // Room for a text of `bytes` bytes (values lie at least a byte apart),
    // so that noting one is a few stores, and for the checker's padded copy.
    void Prepare(size_t bytes);
    std::unique_ptr<Entry[]> entries_;
    std::unique_ptr<uint32_t[]> open_;  // containers not yet closed
    std::unique_ptr<char[]> copy_;      // the text being checked, padded with null bytes
    size_t capacity_ = 0;
    size_t copyCapacity_ = 0;
};

class JsonValueText {
public:
    enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

    // Checks `text` as one JSON document and answers its value; false when
    // it is not JSON (out is then empty).
    static bool Document(std::string_view text, JsonValueText& out);
    // The same, noting the containers' ends in `spans` for the walks.
    static bool Document(std::string_view text, JsonValueText& out, JsonSpans& spans);

    Kind kind() const { return kind_; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    // A number without fraction or exponent that fits 64 bits (signed, or
    // unsigned when positive): what a document holds as an integer.
    bool IsInteger() const;
    // The value's own text.
    std::string_view text() const { return text_; }

    bool AsBool() const { return text_.front() == 't'; }
    // The number as a document reads it: integers exactly (to int64 or, above
    // its range, uint64), others as the nearest double.
    double AsDouble() const;
    int64_t AsInt64() const;    // an integer (IsInteger), wrapped like a document's get<int64_t>()
    uint64_t AsUInt64() const;  // likewise for get<uint64_t>()
    // The string's characters, escapes decoded; in place when it has none
    // (the view then points into the text), else written into `scratch`.
    std::string_view AsString(std::string& scratch) const;
    // The string into `out` (its storage reused).
    void ReadString(std::string& out) const;

    // Calls fn(key, value) for each member of an object, in text order
    // (a repeated key is met twice), or fn(value) for each item of an
    // array; fn answers false to stop. `scratch` holds a key with escapes
    // while fn runs.
    template <class Fn>
    void ForEachMember(std::string& scratch, Fn&& fn) const;
    template <class Fn>
    void ForEachItem(Fn&& fn) const;
    size_t ItemCount() const;

    // A number value over its token (the checker's own use).
    void SetNumber(std::string_view token) {
        kind_ = Kind::Number;
        text_ = token;
    }

private:
    // The value starting at text[pos] (after white space): its span; pos
    // moves past it. Only for checked text.
    static JsonValueText At(std::string_view text, size_t& pos);
    // The value of a tape entry.
    static JsonValueText Noted(const JsonSpans* spans, uint32_t index) {
        const JsonSpans::Entry& e = spans->entries_[index];
        JsonValueText v;
        v.kind_ = static_cast<Kind>(static_cast<uint8_t>(e.kind));
        v.text_ = std::string_view(e.start, e.length);
        v.spans_ = spans;
        v.index_ = index;
        return v;
    }
    static void SkipSpace(std::string_view text, size_t& pos) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '\t')) ++pos;
    }
    static bool Check(std::string_view text, JsonValueText& out, JsonSpans* spans);

    Kind kind_ = Kind::Null;
    std::string_view text_;
    const JsonSpans* spans_ = nullptr;  // the check's notes, when it kept them
    uint32_t index_ = 0;                // this value's entry in them
};

template <class Fn>
void JsonValueText::ForEachMember(std::string& scratch, Fn&& fn) const {
    if (kind_ != Kind::Object) return;
    if (spans_) {
        const uint32_t end = spans_->entries_[index_].next;
        for (uint32_t i = index_ + 1; i < end;) {
            const JsonValueText key = Noted(spans_, i);
            const JsonValueText value = Noted(spans_, i + 1);
            i = spans_->entries_[i + 1].next;
            if (!fn(key.AsString(scratch), value)) return;
        }
        return;
    }
    size_t pos = 1;
    for (;;) {
        SkipSpace(text_, pos);
        if (text_[pos] == '}') return;
        if (text_[pos] == ',') {
            ++pos;
            SkipSpace(text_, pos);
        }
        const JsonValueText key = At(text_, pos);
        SkipSpace(text_, pos);
        ++pos;  // ':'
        const JsonValueText value = At(text_, pos);
        if (!fn(key.AsString(scratch), value)) return;
    }
}

template <class Fn>
void JsonValueText::ForEachItem(Fn&& fn) const {
    if (kind_ != Kind::Array) return;
    if (spans_) {
        const uint32_t end = spans_->entries_[index_].next;
        for (uint32_t i = index_ + 1; i < end;) {
            const JsonValueText value = Noted(spans_, i);
            i = spans_->entries_[i].next;
            if (!fn(value)) return;
        }
        return;
    }
    size_t pos = 1;
    for (;;) {
        SkipSpace(text_, pos);
        if (text_[pos] == ']') return;
        if (text_[pos] == ',') ++pos;
        const JsonValueText value = At(text_, pos);
        if (!fn(value)) return;
    }
}

}  // namespace engine
