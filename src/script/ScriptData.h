#pragma once
// Small script-data holders that nothing in the client calls and the script
// interface does not register: EventScript, UserData, DelegateHandler.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/lua/Lua.h"

namespace vaskor::script {

// Keeps a function and its table; never calls them.
class EventScript : public engine::MonoBehaviour {
    ENGINE_CLASS("EventScript")
public:
    // Stores both; a pair held before is not released (its references go
    // when their last holder does).
    void SetDelegate(engine::lua::LuaFunction f, engine::lua::LuaTable s) {
        func = std::move(f);
        self = std::move(s);
    }
    engine::lua::LuaFunction func;
    engine::lua::LuaTable self;
};

// Text values under text keys on a scene object.
class UserData : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.UserData")
public:
    void SetUserData(const std::string& key, const std::string& value) { userDataList[key] = value; }
    // Throws std::out_of_range for an absent key.
    const std::string& GetUserData(const std::string& key) const {
        auto it = userDataList.find(key);
        if (it == userDataList.end()) throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
        return it->second;
    }
    bool ContainsKey(const std::string& key) const { return userDataList.count(key) != 0; }
    std::map<std::string, std::string> userDataList;
};

// Handlers added and removed by identity and run in the order added.
// Handler is a shared callable: RemoveHandle takes out one occurrence of the
// same handler object.
template <class... T>
class DelegateHandler {
    static_assert(sizeof...(T) <= 3, "up to three arguments");

public:
    using Handler = std::shared_ptr<const std::function<void(T...)>>;
    static Handler MakeHandler(std::function<void(T...)> fn) {
        return std::make_shared<const std::function<void(T...)>>(std::move(fn));
    }

    void AddHandle(Handler h) {
        if (!eventListener) eventListener = std::make_shared<std::vector<Handler>>();
        eventListener->push_back(h);
        delegates.push_back(std::move(h));
    }
    void RemoveHandle(const Handler& h) {
        RemoveOne(h);
        for (auto it = delegates.begin(); it != delegates.end(); ++it) {
            if (*it == h) {
                delegates.erase(it);
                break;
            }
        }
    }
    void RemoveAll() {
        for (const auto& h : delegates) RemoveOne(h);
        delegates.clear();
        eventListener.reset();
    }
    void Execute(T... args) const {
        if (!eventListener) return;
        auto list = *eventListener;  // handlers may add or remove while running
        for (const auto& h : list)
            if (h && *h) (*h)(args...);
    }

    std::vector<Handler> delegates;
    // The combined handler's invocation list; none when empty.
    std::shared_ptr<std::vector<Handler>> eventListener;

private:
    void RemoveOne(const Handler& h) {
        if (!eventListener) return;
        // A combined delegate loses the last occurrence of the handler.
        for (auto it = eventListener->rbegin(); it != eventListener->rend(); ++it) {
            if (*it == h) {
                eventListener->erase(std::next(it).base());
                break;
            }
        }
        if (eventListener->empty()) eventListener.reset();
    }
};

}  // namespace vaskor::script
