#pragma once
// Short logging helpers, mostly for debug dumps of the map tools and the
// geometry code. Gated functions test their flag before any text is built.
//
// Any value prints through ValueText: texts, numbers, bools, anything with a
// ToString() member, and anything for which a free ToString(value) is found by
// argument-dependent lookup (the geometry code adds them for its point types).

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Logman.h"
#include "engine/Math.h"

namespace vaskor::core {

template <class T>
std::string ValueText(const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(v));
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return engine::FormatArg(v).ToString();
    } else if constexpr (requires { { v.ToString() } -> std::convertible_to<std::string>; }) {
        return v.ToString();
    } else if constexpr (requires { { ToString(v) } -> std::convertible_to<std::string>; }) {
        return ToString(v);
    } else if constexpr (requires { v == nullptr; }) {
        return v == nullptr ? std::string() : ValueText(*v);
    } else {
        static_assert(sizeof(T) == 0, "no text for this type");
    }
}

class Log {
public:
    static void e(std::string_view msg) { Logman::LogError(msg); }
    template <class A0, class... A>
    static void e(std::string_view msg, A0&& a0, A&&... args) {
        if (!Logman::ErrorEnable) return;
        Logman::LogError(engine::FormatV(msg, std::forward<A0>(a0), std::forward<A>(args)...));
    }
    static void i(std::string_view msg) { Logman::Log(msg); }
    static void w(std::string_view msg) { Logman::LogWarning(msg); }
    template <class A0, class... A>
    static void w(std::string_view msg, A0&& a0, A&&... args) {
        if (!Logman::WarningEnable) return;
        Logman::LogWarning(engine::FormatV(msg, std::forward<A0>(a0), std::forward<A>(args)...));
    }
    template <class... A>
    static void f(std::string_view msg, A&&... args) {
        if (!Logman::LogEnable) return;
        Logman::Log(engine::FormatV(msg, std::forward<A>(args)...));
    }
    static void c(std::string_view msg) {
        if (!Logman::LogEnable) return;
        Logman::Log(msg);
    }
    // Values' texts joined by ", " (no separator after the last).
    template <class A0, class A1, class... A>
    static void c(const A0& a0, const A1& a1, const A&... rest) {
        if (!Logman::LogEnable) return;
        std::string out = ValueText(a0);
        out += ", ";
        out += ValueText(a1);
        ((out += ", ", out += ValueText(rest)), ...);
        Logman::Log(out);
    }
    static void t(std::string_view) {}

    // Each item's text followed by a line break.
    template <class T>
    static void a(const std::vector<T>& items) {
        if (!Logman::LogEnable) return;
        Logman::Log(Lines(items));
    }
    // Per point: index, " : ", the vector's text and ",\n".
    static void a(const std::vector<engine::Vector3>& points);
    // Per inner list: its index and ":\n", then each item indented by four
    // blanks and followed by a line break.
    template <class T>
    static void a(const std::vector<std::vector<T>>& lists) {
        if (!Logman::LogEnable) return;
        std::string out;
        for (size_t i = 0; i < lists.size(); ++i) {
            out += std::to_string(i) + ":\n";
            for (const T& p : lists[i]) out += "    " + ValueText(p) + "\n";
        }
        Logman::Log(out);
    }

    template <class T>
    static void write(const std::vector<T>& items) {
        write(Lines(items), "");
    }
    // Appends msg, unchanged, to the debug dump file in the data folder.
    // Throws when the file cannot be opened or written.
    static void write(std::string_view msg, std::string_view title);
    static std::string DumpFilePath();

    template <class T>
    static std::string ToStr(const std::vector<T>& objs) {
        std::string out;
        for (const T& o : objs) out += ValueText(o) + ", ";
        return out;
    }

    static engine::Color GetColor();
    static engine::Color32 GetColor32(uint8_t alpha);
    static std::string GetHEXColor();

private:
    template <class T>
    static std::string Lines(const std::vector<T>& items) {
        std::string out;
        for (const T& o : items) out += ValueText(o) + "\n";
        return out;
    }
};

// Console forwarders behind one switch; nothing in the client calls them.
class LogHelper {
public:
    static std::atomic<bool> sLogFlag;
    static void OnLog(std::string_view msg);
    static void OnLogWarning(std::string_view msg);
    static void OnLogError(std::string_view msg);
    static void OnLogException(const std::exception& ex);
    static void OnLogBuglyException(const std::exception&, std::string_view, std::span<const engine::FormatArg>) {}
    static void RegisterLog() {}
    static void BindClear(void* /*scriptState*/) {}
    static bool CheckEnvironment() { return true; }
};

}  // namespace vaskor::core
