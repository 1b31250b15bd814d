/*
 * Turns a script's request into an HttpTask for the worker pool and passes the outcome back to the
 * script function. The task's two handlers share one Pending, which makes the call and then lets
 * go of the script references.
 */
#include "net/HttpManager.h"

#include <memory>

#include "net/http/HttpTask.h"
#include "core/Logman.h"
#include "core/ThreadPool.h"

namespace vaskor::net {

using core::Logman;
using engine::lua::LuaFunction;
using engine::lua::LuaTable;

namespace {

// The script side of one request; released after its single answer.
struct Pending {
    LuaTable table;
    LuaFunction func;

    void Answer(int32_t status, const std::string& result, int32_t statusCode) {
        // A function that is no longer alive gets no call, but both references are still disposed
        // below.
        if (func.IsAlive()) {
            try {
                if (table.IsAlive()) {
                    func.Call(table, status, result, statusCode);
                } else {
                    func.Call(status, result, statusCode);
                }
            } catch (const std::exception& e) {
                // Catching here keeps a script error from leaving the handler and from skipping
                // the two Dispose calls.
                Logman::LogError(std::string("HttpManager callback failed: ") + e.what());
            }
        }
        func.Dispose();
        table.Dispose();
    }
};

}  // namespace

void HttpManager::Awake() { sInstance = engine::Ref<HttpManager>(this); }

void HttpManager::Request(const std::string& url, const std::string& param, LuaTable table, LuaFunction func) {
    auto task = std::make_shared<net::HttpTask>();
    task->UrlList = {url};
    task->Param = param;
    // Shared because both handlers need the same pair of references, and the pair must outlive
    // this call until the task ends.
    auto pending = std::make_shared<Pending>(Pending{std::move(table), std::move(func)});
    task->FinishedHandler = [pending](net::HttpTask&, int32_t state, const std::string& content, int32_t statusCode) {
        Logman::LogFormat("result:{0}", std::to_string(content.size()) + " bytes");
        pending->Answer(state, content, statusCode);
        return true;
    };
    task->ErrorHandler = [pending](net::HttpTask&, const net::HttpOutcome& http) {
        Logman::LogWarningFormat("error:{0}, msg:{1}, statusCode:{2}", static_cast<int32_t>(http.Status), http.Message, http.StatusCode);
        // Failures use the same argument layout as a success, with an empty result, so the script
        // tells them apart by status.
        pending->Answer(static_cast<int32_t>(http.Status), std::string(), http.StatusCode);
    };
    core::ThreadPool::Instance().AddTask(task);
}

}  // namespace vaskor::net
