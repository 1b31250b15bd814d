/*
 * Keeps two process-wide tables keyed by class name, one of creators and one of type tests, under
 * a single mutex. They are filled independently, so a name may have a test but no creator; Create
 * then answers null while TypeTestOf still finds it.
 */
#include "engine/ComponentFactory.h"

#include <map>
#include <mutex>

#include "engine/Component.h"

namespace engine {
namespace {
std::mutex gMutex;
// Built on first use, so a caller running during static initialisation finds the table ready.
std::map<std::string, ComponentFactory::Creator, std::less<>>& Registry() {
    static std::map<std::string, ComponentFactory::Creator, std::less<>> r;
    return r;
}
std::map<std::string, ComponentFactory::TypeTest, std::less<>>& Tests() {
    static std::map<std::string, ComponentFactory::TypeTest, std::less<>> t;
    return t;
}
}  // namespace

void ComponentFactory::RegisterTypeTest(std::string className, TypeTest test) {
    std::lock_guard lock(gMutex);
    Tests()[std::move(className)] = test;
}

ComponentFactory::TypeTest ComponentFactory::TypeTestOf(std::string_view className) {
    std::lock_guard lock(gMutex);
    auto it = Tests().find(className);
    return it == Tests().end() ? nullptr : it->second;
}

void ComponentFactory::Register(std::string className, Creator creator) {
    std::lock_guard lock(gMutex);
    // Registering a name again replaces its creator.
    Registry()[std::move(className)] = std::move(creator);
}

std::shared_ptr<Component> ComponentFactory::Create(std::string_view className) {
    Creator c;
    {
        std::lock_guard lock(gMutex);
        auto it = Registry().find(className);
        if (it == Registry().end()) return nullptr;
        // Copied out and called unlocked: gMutex is not recursive, so a constructor calling back
        // into the factory would deadlock.
        c = it->second;
    }
    return c();
}

bool ComponentFactory::IsRegistered(std::string_view className) {
    std::lock_guard lock(gMutex);
    return Registry().find(className) != Registry().end();
}

std::vector<std::string> ComponentFactory::Names() {
    std::lock_guard lock(gMutex);
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

}  // namespace engine
