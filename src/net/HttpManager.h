#pragma once
// One-shot HTTP requests for scripts: a GET (empty parameter text) or a form
// POST runs as an HTTP task of the core worker pool (three tries) and answers
// on the main thread with exactly one call of the script function:
//   func(table, status, result, statusCode)   when a table was given
//   func(status, result, statusCode)          otherwise
// status is the HTTP client's state (1 successful), result the body on
// success and "" otherwise. Response bodies are not logged, only their
// length. A script error inside the function is logged; it is never called a
// second time. Main thread only.

#include <string>

#include "engine/Component.h"
#include "engine/lua/Lua.h"

namespace vaskor::net {

class HttpManager : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.HttpManager")
public:
    // The last component that woke; nullptr before.
    static HttpManager* Instance() { return sInstance.get(); }
    void Request(const std::string& url, const std::string& param, engine::lua::LuaTable table, engine::lua::LuaFunction func);

protected:
    void Awake() override;

private:
    static inline engine::Ref<HttpManager> sInstance;
};

}  // namespace vaskor::net
