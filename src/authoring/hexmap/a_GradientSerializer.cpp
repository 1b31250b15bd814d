/*
 * Writes a gradient as two lines of keys and reads that text back by cutting it into ever smaller
 * pieces: lines, keys, the two halves of a key, then the numbers of a colour. The caller's
 * gradient is replaced only after both lines have been read.
 */
#include "authoring/hexmap/a_GradientSerializer.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace vaskor::authoring::hexmap::HexMapEditor {

namespace {

std::string Fixed(float v, int decimals) {
    // The largest float has 39 digits before the point, so with a sign, the point and the three or
    // four decimals used here it fits in 64 bytes.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

// Every piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    // The pieces are views into text, which must outlive them. "a|b|" gives "a", "b" and an empty
    // piece; empty text gives one empty piece.
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// A number with blanks around it and nothing else.
std::optional<float> Number(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    // strtof needs a terminated string, which a view does not promise. The end check then refuses
    // leftovers, as in "1.5x".
    const std::string s(text);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

std::string RemoveAll(std::string_view text, std::string_view what) {
    std::string out(text);
    for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at)) out.erase(at, what.size());
    return out;
}

}  // namespace

std::string a_GradientSerializer::Serialize(const engine::Gradient& gradient) {
    std::string out;
    // A "|" follows every key, so a single key already splits into the two pieces Deserialize asks
    // for.
    for (const auto& key : gradient.colorKeys()) out += key.color.ToString() + "&" + Fixed(key.time, 3) + "|";
    out += "\n";
    for (const auto& key : gradient.alphaKeys()) out += Fixed(key.alpha, 4) + "&" + Fixed(key.time, 3) + "|";
    return out;
}

bool a_GradientSerializer::Deserialize(std::string_view text, engine::Gradient& gradient) {
    const auto lines = Split(text, '\n');
    if (lines.size() < 2) return false;
    const auto colorPieces = Split(lines[0], '|');
    const auto alphaPieces = Split(lines[1], '|');
    if (colorPieces.size() < 2 || alphaPieces.size() < 2) return false;

    std::vector<engine::GradientColorKey> colors;
    for (std::string_view piece : colorPieces) {
        const auto parts = Split(piece, '&');
        // This also drops the empty piece after the last "|".
        if (parts.size() != 2) continue;
        engine::Color c;
        const auto time = Number(parts[1]);
        if (!TryParseColor(parts[0], c) || !time) continue;
        colors.push_back({c, *time});
    }
    std::vector<engine::GradientAlphaKey> alphas;
    for (std::string_view piece : alphaPieces) {
        const auto parts = Split(piece, '&');
        if (parts.size() != 2) continue;
        const auto alpha = Number(parts[0]);
        const auto time = Number(parts[1]);
        if (!alpha || !time) continue;
        alphas.push_back({*alpha, *time});
    }
    // Skipped keys are simply absent here, and the result is true even if none were left.
    engine::Gradient parsed;
    parsed.SetKeys(std::move(colors), std::move(alphas));
    gradient = std::move(parsed);
    return true;
}

bool a_GradientSerializer::TryParseColor(std::string_view text, engine::Color& color) {
    // The wrapper is stripped but not required: "1, 0, 0, 255" parses like "RGBA(1, 0, 0, 255)",
    // and both give an alpha of 1.
    const std::string inner = RemoveAll(RemoveAll(text, "RGBA("), ")");
    const auto parts = Split(inner, ',');
    std::optional<float> v[4];
    if (parts.size() == 4)
        for (size_t i = 0; i < 4; ++i) v[i] = Number(parts[i]);
    if (parts.size() != 4 || !v[0] || !v[1] || !v[2] || !v[3]) {
        color = engine::Color::white();
        return false;
    }
    color = {*v[0], *v[1], *v[2], *v[3] / 255.0f};
    return true;
}

}  // namespace vaskor::authoring::hexmap::HexMapEditor
