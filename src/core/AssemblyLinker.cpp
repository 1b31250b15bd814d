/*
 * Keeps one process-wide list of listeners and calls them for each message sent. The Get functions
 * let a listener read its parameters without handling missing keys or wrong types.
 */
#include "core/AssemblyLinker.h"

namespace vaskor::core {

namespace {
std::vector<AssemblyMessage>& Messager() {
    static std::vector<AssemblyMessage> m_Messager;
    return m_Messager;
}
}  // namespace

void AssemblyLinker::AddListener(AssemblyMessage listen) { Messager().push_back(std::move(listen)); }

void AssemblyLinker::RemoveListener(const AssemblyMessage& listen) {
    auto& list = Messager();
    // Searching from the back finds the newest match: with A, B, A registered, removing A leaves
    // A, B. The test runs before the decrement, so the unsigned index never wraps.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].SameAs(listen)) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void AssemblyLinker::Send(MessageDefine id, const MessageParams& param) {
    // A snapshot: a listener that adds or removes listeners does not disturb
    // this send.
    const std::vector<AssemblyMessage> list = Messager();
    // A listener removed during this send is still called from the copy, so its target must
    // outlive the send.
    for (const AssemblyMessage& l : list) l(id, param);
}

size_t AssemblyLinker::ListenerCount() { return Messager().size(); }
void AssemblyLinker::RemoveAllListeners() { Messager().clear(); }

int32_t AssemblyLinker::GetInt(const MessageParams& p, std::string_view key) {
    auto it = p.find(key);
    if (it == p.end()) return 0;
    if (auto* v = std::any_cast<int32_t>(&it->second)) return *v;
    if (auto* v = std::any_cast<int64_t>(&it->second)) return static_cast<int32_t>(*v);
    return 0;
}

std::string AssemblyLinker::GetText(const MessageParams& p, std::string_view key) {
    auto it = p.find(key);
    if (it == p.end()) return {};
    if (auto* v = std::any_cast<std::string>(&it->second)) return *v;
    // A string literal stored in std::any is held as const char*, not std::string.
    if (auto* v = std::any_cast<const char*>(&it->second)) return *v ? *v : "";
    return {};
}

std::function<void()> AssemblyLinker::GetCallback(const MessageParams& p, std::string_view key) {
    auto it = p.find(key);
    if (it == p.end()) return {};
    if (auto* v = std::any_cast<std::function<void()>>(&it->second)) return *v;
    return {};
}

}  // namespace vaskor::core
