/*
 * Converts easing numbers to functions and to names, and names back to numbers. Everything rests
 * on one layout, None, Linear, then ten families for each of three forms, so the two family tables
 * must keep the same order.
 */
#include "ui/tween/Ease.h"

#include <string>
#include <vector>

namespace vaskor::ui {

namespace {

using engine::tween::EaseFamily;

// Families in the order of the values 2..11 (and 12..21, 22..31).
constexpr EaseFamily kFamilies[] = {EaseFamily::Back,  EaseFamily::Bounce, EaseFamily::Circ,  EaseFamily::Cubic,
                                    EaseFamily::Elastic, EaseFamily::Expo, EaseFamily::Quad,  EaseFamily::Quart,
                                    EaseFamily::Quint, EaseFamily::Sine};
constexpr std::string_view kFamilyNames[] = {"Back", "Bounce", "Circ", "Cubic", "Elastic",
                                             "Expo", "Quad",   "Quart", "Quint", "Sine"};
constexpr std::string_view kFormNames[] = {"In", "Out", "InOut"};

}  // namespace

engine::tween::EaseFunction EasingFunctionOf(int32_t ease) {
    if (ease == 0) return nullptr;
    if (ease < 2 || ease > 31) return engine::tween::GetEaseFunction(EaseFamily::Linear, engine::tween::EaseForm::In);
    // For 23, v is 21: 21 % 10 = 1 picks Bounce and 21 / 10 = 2 picks InOut.
    const int v = ease - 2;
    return engine::tween::GetEaseFunction(kFamilies[v % 10], static_cast<engine::tween::EaseForm>(v / 10));
}

std::string_view EaseName(int32_t ease) {
    // Built once, on the first call; the views returned stay valid because the strings are static.
    static const auto names = [] {
        std::vector<std::string> n{"None", "Linear"};
        for (auto form : kFormNames)
            for (auto family : kFamilyNames) n.push_back(std::string(form) + std::string(family));
        return n;
    }();
    if (ease < 0 || ease > 31) return {};
    return names[static_cast<size_t>(ease)];
}

bool EaseOfName(std::string_view name, int32_t& out) {
    // The match is exact, including case, and `out` keeps its value when no name fits.
    for (int32_t v = 0; v <= 31; ++v)
        if (EaseName(v) == name) {
            out = v;
            return true;
        }
    return false;
}

}  // namespace vaskor::ui
