/*
 * Turns JSON text into a flat list of top-level fields while the nlohmann SAX parser calls back.
 * Parse hands the parser a FlatMetaReader, which writes straight into fields_ and uses its depth
 * to tell fields from list items. Find and IntField then answer from that list.
 */
#include "engine/FlatMeta.h"

#include <nlohmann/json.hpp>

namespace engine {

// Event reader over the parser: depth 1 is the top-level object, depth 2 a
// list under one of its keys; anything deeper is passed over.
struct FlatMetaReader {
    using json = nlohmann::json;
    FlatMeta& out;
    int depth = 0;
    bool top = true;       // the next value is the document itself
    bool objectTop = false;

    // The field being filled is the last one appended, so at depth 1 key() has to run before its
    // value arrives; the parser keeps that order.
    FlatMeta::Value* Current() { return out.fields_.empty() ? nullptr : &out.fields_.back().second; }

    bool Scalar(FlatMeta::Value v) {
        if (top) return false;  // the document is a scalar, not an object
        if (depth == 1) {
            *Current() = std::move(v);
        } else if (depth == 2) {
            // Depth 2 is also reached inside a nested object, whose scalars the kind check drops.
            // For {"a":[1,{"b":2},3]} the list gets 1 and 3, as the 2 arrives at depth 3.
            if (FlatMeta::Value* cur = Current(); cur && cur->kind == FlatMeta::Value::Kind::List)
                cur->list.push_back(std::move(v));
        }
        return true;
    }
    bool null() { return Scalar({}); }
    bool boolean(bool b) {
        FlatMeta::Value v;
        v.kind = FlatMeta::Value::Kind::Bool;
        v.b = b;
        return Scalar(std::move(v));
    }
    bool number_integer(json::number_integer_t n) {
        FlatMeta::Value v;
        v.kind = FlatMeta::Value::Kind::Int;
        v.i = n;
        return Scalar(std::move(v));
    }
    bool number_unsigned(json::number_unsigned_t n) {
        FlatMeta::Value v;
        v.kind = FlatMeta::Value::Kind::Unsigned;
        v.u = n;
        return Scalar(std::move(v));
    }
    bool number_float(json::number_float_t n, const json::string_t&) {
        FlatMeta::Value v;
        v.kind = FlatMeta::Value::Kind::Float;
        v.d = n;
        return Scalar(std::move(v));
    }
    bool string(json::string_t& s) {
        FlatMeta::Value v;
        v.kind = FlatMeta::Value::Kind::String;
        v.s = std::move(s);
        return Scalar(std::move(v));
    }
    bool binary(json::binary_t&) { return Scalar({}); }
    bool start_object(std::size_t) {
        if (top) {
            top = false;
            objectTop = true;
        } else if (depth == 1) {
            Current()->kind = FlatMeta::Value::Kind::Nested;
        }
        ++depth;
        return true;
    }
    bool key(json::string_t& k) {
        if (depth == 1) out.fields_.emplace_back(std::move(k), FlatMeta::Value{});
        return true;
    }
    bool end_object() {
        --depth;
        return true;
    }
    bool start_array(std::size_t) {
        // Answering false stops the parse, so a document that is an array makes Parse fail.
        if (top) return false;
        if (depth == 1) Current()->kind = FlatMeta::Value::Kind::List;
        ++depth;
        return true;
    }
    bool end_array() {
        --depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

bool FlatMeta::Parse(std::string_view text) {
    fields_.clear();
    FlatMetaReader reader{*this};
    const bool ok = nlohmann::json::sax_parse(text, &reader) && reader.objectTop;
    // A text that breaks off half way has already left fields behind; they must not be found
    // later.
    if (!ok) fields_.clear();
    return ok;
}

const FlatMeta::Value* FlatMeta::Find(std::string_view key) const {
    // Repeated keys each have their own entry, so walking from the back makes the last one win.
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it)
        if (it->first == key) return &it->second;
    return nullptr;
}

// ok is never set to true here, so one flag, set to true beforehand, can cover several calls. A
// key holding null counts as present and clears it.
int FlatMeta::IntField(std::string_view key, int def, bool& ok) const {
    const Value* v = Find(key);
    if (!v) return def;
    if (!v->IsInteger()) {
        ok = false;
        return def;
    }
    return v->AsInt();
}

}  // namespace engine
