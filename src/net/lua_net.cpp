// What scripts see of the game-server connection and the report decoder.
//
//   local conn = Vaskor.Net.SocketConnection.New(fn[, self])
//   conn:Connect(ip, port, sendTimeoutMs)   -- outcome comes as an event
//   conn:SendData(text)                     -- no-op unless connected
//   conn:Close()                            -- joins the threads, no event
//   conn.IsConnected                        -- read-only
//   Vaskor.Base64ReportUtil.New():Decrypt(code) -> text (script error on bad input)
//   Vaskor.HttpManager.Instance:Request(url, param, table, func)
//
// Every event is one call fn(name, a[, b]) on the main thread, in the order
// the connection raised it; with a table given to New the call is
// fn(self, name, a[, b]). A script error inside fn is logged as an exception
// and the next event is delivered as usual. The connection owns the function
// and table references until it is destroyed, that is when scripts drop
// their last reference to it and it is collected (or the state closes);
// nothing is called after that.

#include "net/lua_net.h"

#include "core/Callbacker.h"
#include "engine/ComponentFactory.h"
#include "engine/Console.h"
#include "net/Base64ReportUtil.h"
#include "net/HttpManager.h"
#include "net/NetSettings.h"
#include "net/SocketConnection.h"
#include "net/SocketListener.h"
#include "script/LuaCallbacker.h"

namespace vaskor::net {
namespace {

// The callback argument of New: a script function and nothing else (nil is
// a wrong argument, so it fails the overload check and names the member).
struct ScriptFunctionArg {
    engine::lua::LuaFunction fn;
};

}  // namespace
}  // namespace vaskor::net

namespace engine::lua {
template <>
struct Stack<vaskor::net::ScriptFunctionArg> {
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TFUNCTION; }
    static vaskor::net::ScriptFunctionArg Get(lua_State* L, int i) { return {LuaFunction::FromStack(L, i)}; }
};
}  // namespace engine::lua

namespace vaskor::net {
namespace {

using namespace engine::lua;

// The connection's holder of the script function: the table goes first only
// when one was given (the events are ("net_data", text), not (nil, ...)),
// and a failing call is logged here, so one bad event neither stops the
// ones after it nor reaches the code that raised it (a Connect failure
// calls back inside the script's own Connect).
class SocketCallbacker final : public script::LuaCallbacker {
public:
    void CallArgs(std::span<const core::CallArg> args) override {
        if (!mLuaFunc.IsAlive()) return;
        lua_State* L = mLuaFunc.state();
        StackGuard guard(L);
        if (!lua_checkstack(L, static_cast<int>(args.size()) + 2)) return;
        mLuaFunc.Push(L);
        int n = 0;
        if (mLuaTable.IsAlive()) {
            mLuaTable.Push(L);
            n = 1;
        }
        for (const auto& a : args) PushArg(L, a);
        try {
            ProtectedCall(L, n + static_cast<int>(args.size()), 0);
        } catch (const LuaException& e) {
            engine::Debug::LogException(e);
        }
    }
};

std::shared_ptr<SocketConnection> NewConnection(LuaFunction fn, LuaTable self) {
    auto holder = std::make_shared<SocketCallbacker>();
    holder->Init(std::move(self), std::move(fn));
    return std::make_shared<SocketConnection>(
        std::make_unique<CallbackerListener>(std::shared_ptr<core::Callbacker>(std::move(holder))),
        NetSettings::FromBuildConfig());
}

}  // namespace

void RegisterNetComponents() { engine::ComponentFactory::Register<HttpManager>(); }

void RegisterNetArea(Registry& r) {
    r.Class<SocketConnection>("Vaskor.Net.SocketConnection", RowKind::Lazy)
        .Factory([](ScriptFunctionArg callback) { return NewConnection(std::move(callback.fn), LuaTable()); })
        .Factory([](ScriptFunctionArg callback, LuaTable self) {
            return NewConnection(std::move(callback.fn), std::move(self));
        })
        .Method("Connect", [](SocketConnection& c, const std::string& ip, int port, int sendTimeout) {
            c.Connect(ip, port, sendTimeout);
        })
        .Method("SendData", [](SocketConnection& c, std::string msg) { c.SendData(std::move(msg)); })
        .Method("Close", [](SocketConnection& c) { c.Close(); })
        .Property("IsConnected", [](const SocketConnection& c) { return c.IsConnected(); });

    r.Class<Base64ReportUtil>("Vaskor.Base64ReportUtil", RowKind::Lazy)
        .Constructor<>()
        .Method("Decrypt", [](Base64ReportUtil& u, const std::string& code) {
            std::string text;
            if (CodecResult res = u.Decrypt(code, text); !res) throw ScriptError(res.error);
            return text;
        });

    // HttpManager.Instance:Request(url, param, table, func); table and func may be nil.
    r.Class<HttpManager, engine::Object>("Vaskor.HttpManager", RowKind::Lazy)
        .Static("Instance", [] { return HttpManager::Instance(); })
        .Method("Request", [](HttpManager& m, const std::string& url, const std::string& param, LuaTable table,
                              LuaFunction func) { m.Request(url, param, std::move(table), std::move(func)); });
}

}  // namespace vaskor::net
