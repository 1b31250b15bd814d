/*
 * Runs short scripts against classes bound from C++ and checks how values, errors and object
 * lifetimes cross between the two sides. The fixture starts the engine, registers the toy classes,
 * hands in a script reader that serves from memory, then opens a state and binds the chosen
 * modules into it. Most tests go through Run, which reads an answer back from the global result,
 * or ErrorOf, which turns a script error into text. Others work on the Lua stack directly and have
 * to leave it as they found it. The last tests make states of their own, without the fixture.
 */
#include <gtest/gtest.h>

#include <map>

#include "ToyClasses.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine::lua;

namespace {

// Serves scripts from memory; counts reads.
class MapReader : public ScriptReader {
public:
    std::map<std::string, std::string> files;
    // Gives no value for an unknown name, which is how a missing script is told from an empty one.
    std::optional<std::string> ReadFile(const std::string& name) override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

class LuaTest : public vaskor::test::EngineTest {
protected:
    // The toys must be registered before Bind, which makes the modules named in the plan from the
    // registry, and the libraries are opened before that.
    void SetUp() override {
        EngineTest::SetUp();
        toy::RegisterToys();
        SetScriptReader(&reader_);
        state_ = std::make_unique<LuaState>();
        state_->OpenLibs();
        BindPlan plan;
        plan.modules = {"Toy", "Toy.Deep", "Toy.Empty"};
        report_ = Registry::Instance().Bind(state_->L(), plan);
    }
    // The state goes first, while the reader it was set up with is still in place and the engine
    // is still running.
    void TearDown() override {
        state_.reset();
        SetScriptReader(nullptr);
        EngineTest::TearDown();
    }
    // Runs code; returns the global "result" as text ("" when nil).
    std::string Run(const std::string& code) {
        // An error in the code leaves here as a LuaException. The global result is not cleared
        // first, so code that does not set it returns the answer of an earlier run.
        state_->DoString(code);
        lua_State* L = state_->L();
        lua_getglobal(L, "result");
        // Numbers come back as text. A value that Lua cannot turn into a string, such as a table
        // or a boolean, comes back as "?", which is why the scripts wrap those in tostring.
        std::string out = lua_isnil(L, -1) ? "" : (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
        lua_pop(L, 1);
        return out;
    }
    // The error text of a failing call made through pcall.
    std::string ErrorOf(const std::string& expr) {
        // The expression runs inside a function under pcall, so the error ends there. A call that
        // succeeds gives 'no error', which none of the texts searched for would match.
        return Run("local ok, e = pcall(function() " + expr + " end) result = ok and 'no error' or tostring(e)");
    }
    MapReader reader_;
    std::unique_ptr<LuaState> state_;
    BindReport report_;
};

TEST_F(LuaTest, LibrariesAndModulesAreOpen) {
    // 12 is 1100 and 10 is 1010 in binary; the one bit they share is 8.
    EXPECT_EQ(Run("result = bit.band(12, 10)"), "8");
    EXPECT_EQ(Run("result = require('cjson').encode({a = 1})"), "{\"a\":1}");
    // The safe variant answers bad input with nil where an error could have been raised.
    EXPECT_EQ(Run("local j = require('cjson.safe') result = tostring(j.decode('{bad'))"), "nil");
    EXPECT_EQ(Run("result = type(Toy.Empty)"), "table");
    // Opening, binding and running must leave nothing behind on the stack.
    EXPECT_EQ(lua_gettop(state_->L()), 0);
}

TEST_F(LuaTest, GlobalLookupsFromCppIgnoreAStrictGlobalTable) {
    // From here on, reading an undeclared global raises an error in scripts. A lookup from C++
    // must not trigger that: a missing function gives a dead reference and its name in the
    // console.
    state_->DoString("function Update() end setmetatable(_G, {__index = function(_, k) error('undeclared ' .. k) end})");
    EXPECT_FALSE(state_->GetFunction("ReStart").IsAlive());
    EXPECT_TRUE(state_->GetFunction("Update").IsAlive());
    EXPECT_TRUE(console_->Contains("ReStart"));
    // Value tables with a raising __index are read raw, too.
    EXPECT_EQ(Run("result = Engine.Vector3.Dot(setmetatable({x = 1, y = 1}, {__index = function() error('no') end}), "
                  "Engine.Vector3.one)"),
              "2");
}

TEST_F(LuaTest, RequireReadsOnlyThroughTheReader) {
    // The dots of a module name become slashes before the reader is asked, so a.b is served from
    // a/b. The failure below names not/there for the same reason.
    reader_.files["a/b"] = "return { v = 5 }";
    EXPECT_EQ(Run("result = require('a.b').v"), "5");
    std::string err = ErrorOf("require('not.there')");
    EXPECT_NE(err.find("not/there"), std::string::npos) << err;
    // Standard Lua 5.1 has four loaders. Here there are two, and both scripts from the reader and
    // preloaded modules must still be found.
    EXPECT_EQ(Run("result = #package.loaders"), "2");
    state_->AddPreload("native.mod", [](lua_State* L) {
        lua_pushliteral(L, "native");
        return 1;
    });
    EXPECT_EQ(Run("result = require('native.mod')"), "native");
}

TEST_F(LuaTest, ScriptErrorReachesCppWithTracebackAndStackIsRestored) {
    lua_State* L = state_->L();
    // A marker value below everything that follows. After each failure the stack must hold just
    // this one entry, neither more nor less.
    lua_pushinteger(L, 1);
    try {
        state_->DoString("local function inner() error('boom') end inner()", "=chunk");
        FAIL() << "no exception";
    } catch (const LuaException& e) {
        EXPECT_NE(e.message().find("boom"), std::string::npos);
        // The traceback has to be taken while the failed functions are still on the call stack;
        // otherwise inner would not appear in it.
        EXPECT_NE(e.traceback().find("stack traceback"), std::string::npos);
        EXPECT_NE(e.traceback().find("inner"), std::string::npos);
    }
    EXPECT_EQ(lua_gettop(L), 1);
    // Code that does not compile and a file the reader does not have fail in the same way as an
    // error at run time.
    EXPECT_THROW(state_->DoString("this is not lua"), LuaException);
    EXPECT_THROW(state_->DoFile("missing.lua"), LuaException);
    EXPECT_EQ(lua_gettop(L), 1);
    // Held functions, called with plain and with other arguments, and invoked.
    state_->DoString("function held(x) local function deep() error('held ' .. tostring(x)) end deep() end");
    LuaFunction held = state_->GetFunction("held");
    // Makes the call and checks three things: the message, the name of the innermost function in
    // the traceback, and the stack depth. It serves the different ways to call a held function.
    auto expectFailure = [&](auto&& call, const char* text) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const LuaException& e) {
            EXPECT_NE(e.message().find(text), std::string::npos) << e.message();
            EXPECT_NE(e.traceback().find("deep"), std::string::npos) << e.traceback();
        }
        EXPECT_EQ(lua_gettop(L), 1);
    };
    expectFailure([&] { held.Call(7); }, "held 7");
    expectFailure([&] { held.Call(std::string("text")); }, "held text");
    expectFailure([&] { held.Invoke<int>(8); }, "held 8");
}

TEST_F(LuaTest, LazyClassBuiltOnceOnFirstRequireInItsModule) {
    // The counter is static and may already have been raised by another test, so only the
    // difference counts.
    int before = toy::Lazy::opened;
    // rawget passes by any metatable, so this look cannot itself cause the class to be built.
    EXPECT_EQ(Run("result = tostring(rawget(Toy.Deep, 'Lazy'))"), "nil");
    // The second require must return the very same table, and that table must also sit in its
    // module under its name.
    EXPECT_EQ(Run("local a = require('Toy.Deep.Lazy') local b = require('Toy.Deep.Lazy') "
                  "result = tostring(rawequal(a, b) and a == Toy.Deep.Lazy) .. a.New():Value()"),
              "true42");
    EXPECT_EQ(toy::Lazy::opened, before + 1);
}

TEST_F(LuaTest, LazyEngineClassBuiltOnFirstPush) {
    auto* go = engine::GameObject::Create("probe");
    auto* probe = go->AddComponent<toy::Probe>();
    // Nothing has required Toy.Probe yet, so the push itself must build the class before the
    // object can get its methods.
    Stack<toy::Probe*>::Push(state_->L(), probe);
    lua_setglobal(state_->L(), "p");
    EXPECT_EQ(Run("result = p:Ping() .. tostring(rawequal(require('Toy.Probe'), Toy.Probe))"), "1true");
}

TEST_F(LuaTest, StaticsReadLiveThroughTheBaseChain) {
    // instances is a static of Shape read through Circle. Changing it in C++ between two reads
    // shows that scripts see the variable itself and not a value copied at binding time.
    toy::Shape::instances = 3;
    EXPECT_EQ(Run("result = Toy.Circle.instances"), "3");
    toy::Shape::instances = 9;
    EXPECT_EQ(Run("result = Toy.Circle.instances"), "9");
    // Writing works the same way and reaches the C++ variable.
    Run("Toy.Shape.instances = 11");
    EXPECT_EQ(toy::Shape::instances, 11);
    EXPECT_EQ(Run("local c = Toy.Circle.New(2) result = c:Area() .. c.label"), "12shape");
}

TEST_F(LuaTest, OverloadsByCountThenTypeAndTheMissError) {
    struct Case {
        const char* call;
        // The first two calls have the same number of arguments and differ by type; the third is
        // picked by its count.
        const char* expected;
    } cases[] = {
        {"c:Scale(2)", "number"},
        {"c:Scale('x')", "text:x"},
        {"c:Scale(2, 3)", "two"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(Run(std::string("local c = Toy.Circle.New(1) result = ") + k.call), k.expected) << k.call;
    // A boolean fits neither overload with one argument. The error names the class and method, as
    // it does for a count that no overload has.
    std::string err = ErrorOf("Toy.Circle.New(1):Scale(true)");
    EXPECT_NE(err.find("invalid arguments to method: Toy.Circle.Scale"), std::string::npos) << err;
    err = ErrorOf("Toy.Circle.New(1):Scale(1, 2, 3)");
    EXPECT_NE(err.find("invalid arguments to method: Toy.Circle.Scale"), std::string::npos) << err;
}

TEST_F(LuaTest, ASingleOverloadRefusesWhatIsNotItsObjectOrItsArguments) {
    // A light userdata reads as no object, never as a box.
    static int marker = 0;
    lua_pushlightuserdata(state_->L(), &marker);
    lua_setglobal(state_->L(), "light");
    // The first four pass something that is no Circle as the object. The others pass a string
    // where a number belongs, though Lua itself would convert '1', or one argument too few or too
    // many.
    for (const char* call : {"Toy.Circle.Truncate(light, 1)", "Toy.Circle.Truncate({}, 1)", "Toy.Circle.Truncate(nil, 1)",
                             "Toy.Circle.Truncate('c', 1)", "Toy.Circle.New(1):Truncate('1')", "Toy.Circle.New(1):Truncate()",
                             "Toy.Circle.New(1):Truncate(1, 2)"}) {
        std::string err = ErrorOf(call);
        EXPECT_NE(err.find("invalid arguments to method: Toy.Circle.Truncate"), std::string::npos) << call << ": " << err;
    }
    // The same dotted form works with a real Circle, so the refusals above are due to the
    // arguments.
    EXPECT_EQ(Run("result = Toy.Circle.Truncate(Toy.Circle.New(1), 3.5)"), "3");
}

TEST_F(LuaTest, OutValuesFollowTheResultInParameterOrder) {
    // The nils hold the places of the out parameters. The script gets the result first, then the
    // out values in order: true, 5 and five.
    EXPECT_EQ(Run("local c = Toy.Circle.New(5) c.label = 'five' "
                  "local ok, r, n = c:Lookup(7, nil, nil) result = tostring(ok) .. r .. n"),
              "true5five");
    EXPECT_EQ(Run("local ok, r, n = Toy.Circle.New(5):Lookup(1, 0, '') result = tostring(ok) .. r .. n"), "false0");
}

TEST_F(LuaTest, NumbersConvertWithDefinedRules) {
    // Fractions are cut towards zero, so 2.9 gives 2 and -2.9 gives -2, not -3.
    EXPECT_EQ(Run("result = Toy.Circle.New(1):Truncate(2.9)"), "2");
    EXPECT_EQ(Run("result = Toy.Circle.New(1):Truncate(-2.9)"), "-2");
    // Too large, too small, not a number, infinite, and one past the highest int32: each is
    // refused and not wrapped. 2147483647 itself still passes below.
    for (const char* bad : {"1e20", "-1e20", "0/0", "1/0", "2147483648"}) {
        std::string err = ErrorOf(std::string("Toy.Circle.New(1):Truncate(") + bad + ")");
        EXPECT_NE(err.find("Toy.Circle.Truncate"), std::string::npos) << bad << ": " << err;
    }
    EXPECT_EQ(Run("result = Toy.Circle.New(1):Truncate(2147483647)"), "2147483647");
}

TEST_F(LuaTest, CppExceptionBecomesAScriptError) {
    // The exception's text is kept and prefixed with the class and method, so a script can see
    // which call failed.
    std::string err = ErrorOf("Toy.Circle.New(1):Throw()");
    EXPECT_NE(err.find("Toy.Circle.Throw: circle exploded"), std::string::npos) << err;
    // The state stays usable.
    EXPECT_EQ(Run("result = Toy.Circle.New(2):Area()"), "12");
    // With no pcall around it, the same error travels through the script and back to C++ as a
    // LuaException.
    EXPECT_THROW(state_->DoString("Toy.Circle.New(1):Throw()"), LuaException);
}

TEST_F(LuaTest, ScriptErrorInsideABoundCallUnwindsCppLocalsFirst) {
    int before = toy::Circle::Guard::destroyed;
    // The error starts in a script function that C++ called, so it has to cross the C++ frame of
    // Visit on its way to pcall.
    std::string err = ErrorOf("Toy.Circle.New(1):Visit(function(s) error('inner ' .. s) end)");
    EXPECT_NE(err.find("inner visited"), std::string::npos) << err;
    // One more Guard destroyed means that the locals of Visit were unwound and not jumped over.
    EXPECT_EQ(toy::Circle::Guard::destroyed, before + 1);
    EXPECT_EQ(Run("local got Toy.Circle.New(1):Visit(function(s) got = s end) result = got"), "visited");
}

TEST_F(LuaTest, OneUserdataPerEngineObjectAndDestroyedObjectFails) {
    auto* go = engine::GameObject::Create("probe");
    auto* probe = go->AddComponent<toy::Probe>();
    lua_State* L = state_->L();
    Stack<toy::Probe*>::Push(L, probe);
    lua_setglobal(L, "a");
    Stack<toy::Probe*>::Push(L, probe);
    lua_setglobal(L, "b");
    // Two pushes of one object give the same userdata, so the ping made through a is seen through
    // b: true, 1 and 1.
    EXPECT_EQ(Run("result = tostring(rawequal(a, b)) .. a:Ping() .. b.pings"), "true11");
    // The scripts still hold a. Using it must now raise an error and must not reach the dead
    // object, for methods and fields alike.
    engine::Object::DestroyImmediate(probe);
    std::string err = ErrorOf("a:Ping()");
    EXPECT_NE(err.find("destroyed"), std::string::npos) << err;
    err = ErrorOf("return a.pings");
    EXPECT_NE(err.find("destroyed"), std::string::npos) << err;
    // tostring stays usable on a destroyed object, so logging one does not fail.
    EXPECT_EQ(Run("result = tostring(a)"), "null");
}

// A component of a class without a name of its own: scripts see a Toy.Probe.
class ProbeChild : public toy::Probe {};

TEST_F(LuaTest, EngineArgumentsOfDerivedClassesPassOthersFail) {
    auto* go = engine::GameObject::Create("probe");
    auto* child = go->AddComponent<ProbeChild>();
    lua_State* L = state_->L();
    Stack<toy::Probe*>::Push(L, child);
    lua_setglobal(L, "c");
    Stack<engine::GameObject*>::Push(L, go);
    lua_setglobal(L, "g");
    // Both the method form and the dotted form accept the derived object, and they ping the same
    // one: 1, then 2.
    EXPECT_EQ(Run("result = c:Ping() .. Toy.Probe.Ping(c)"), "12");
    EXPECT_EQ(child->pings, 2);
    // A GameObject is an engine object too, but not a Probe, so the argument check must look at
    // the class.
    std::string err = ErrorOf("Toy.Probe.Ping(g)");
    EXPECT_NE(err.find("invalid arguments to method: Toy.Probe.Ping"), std::string::npos) << err;
    engine::Object::DestroyImmediate(child);
    err = ErrorOf("c:Ping()");
    EXPECT_NE(err.find("destroyed"), std::string::npos) << err;
    engine::Object::DestroyImmediate(go);
}

TEST_F(LuaTest, ReferencesReleaseOnceCompareByIdentityAndGoInertAfterClose) {
    lua_State* L = state_->L();
    state_->DoString("t = {} u = {} f = function(x) hits = (hits or 0) + x end");
    lua_getglobal(L, "t");
    // FromStack leaves the value where it is, which is why t is read twice from the same slot and
    // two values are popped afterwards.
    LuaTable t1 = LuaTable::FromStack(L, -1);
    LuaTable t2 = LuaTable::FromStack(L, -1);
    lua_getglobal(L, "u");
    LuaTable u = LuaTable::FromStack(L, -1);
    lua_pop(L, 2);
    EXPECT_TRUE(t1 == t2);
    EXPECT_FALSE(t1 == u);
    LuaFunction f = state_->GetFunction("f");
    // A copy shares the reference of the original, so disposing of either one ends both.
    LuaFunction copy = f;
    f.Call(2);
    EXPECT_EQ(Run("result = hits"), "2");
    f.Dispose();
    EXPECT_FALSE(copy.IsAlive());
    copy.Dispose();  // second release does nothing
    // Calling a released function does nothing. Had it run, hits would be 7 and not 2.
    copy.Call(5);
    EXPECT_EQ(Run("result = hits"), "2");
    t1.Set("k", 1);
    EXPECT_EQ(t2.Get<int>("k"), 1) << "both references reach the one table";
    // u is another table with no k, and a missing number reads as 0.
    EXPECT_EQ(u.Get<int>("k"), 0);

    // The references outlive the state here. From now on they must know that it is gone and not
    // touch it.
    state_->Close();
    EXPECT_FALSE(t1.IsAlive());
    EXPECT_EQ(t1.state(), nullptr);
    EXPECT_EQ(t1.type(), LUA_TNONE);
    EXPECT_TRUE(t1 == u) << "orphaned references compare like empty ones";
    engine::lua::LuaState other;
    // False says that there was no value, yet a nil has been pushed, so the caller has to pop one
    // entry either way.
    EXPECT_FALSE(t2.Push(other.L()));
    EXPECT_TRUE(lua_isnil(other.L(), -1)) << "an orphaned reference pushes nil into a live state";
    lua_pop(other.L(), 1);
    t1.Set("k", 2);  // inert: the closed state is never touched
    EXPECT_EQ(t2.Get<int>("k"), 0);
    t1.Dispose();
}

TEST_F(LuaTest, ValueTypesAndHostLists) {
    lua_State* L = state_->L();
    // Two vectors made separately are equal when their coordinates are; identity does not matter.
    EXPECT_EQ(Run("local v = Engine.Vector3.New(1, 2, 3) result = tostring(v == Engine.Vector3.New(1, 2, 3)) .. v.y"),
              "true2");
    // A plain table with x, y and z passes as a vector: 1 + 2 + 3 = 6.
    EXPECT_EQ(Run("result = Engine.Vector3.Dot({x = 1, y = 2, z = 3}, Engine.Vector3.one)"), "6");
    // The direction is normalised, so a length of 5 becomes 1.
    EXPECT_EQ(Run("result = Engine.Ray.New(Engine.Vector3.zero, {x = 0, y = 0, z = 5}).direction.z"), "1");
    Stack<std::vector<int>>::Push(L, std::vector<int>{4, 5, 6});
    lua_setglobal(L, "list");
    // Indexing counts from 0 as on the host side, while the table from ToTable counts from 1. That
    // gives 4, 6, 3, 3 and 4.
    EXPECT_EQ(Run("result = list[0] .. list[2] .. list.Count .. #list .. list:ToTable()[1]"), "46334");
    // One past the end raises an error, where a Lua table would give nil.
    EXPECT_NE(ErrorOf("return list[3]").find("out of range"), std::string::npos);
}

TEST_F(LuaTest, OwnCallbackTypesTakeFunctionsEngineOnesFail) {
    lua_State* L = state_->L();
    // The table given after the function is passed as its first argument on every call, which is
    // how self.tag is found.
    state_->DoString("got = '' cb = Toy.TextCallback(function(self, s) got = self.tag .. s end, {tag = 'T'})");
    lua_getglobal(L, "cb");
    auto fn = Stack<std::function<void(std::string)>>::Get(L, -1);
    // The value is popped before the call, so fn must hold the script function by itself.
    lua_pop(L, 1);
    fn("x");
    EXPECT_EQ(Run("result = got"), "Tx");
    Run("cb('y')");
    EXPECT_EQ(Run("result = got"), "Ty");
    // Some callback types are bound but cannot wrap a script function; trying it must give a clear
    // error.
    std::string err = ErrorOf("Toy.EngineCallback(function() end)");
    EXPECT_NE(err.find("cannot be built from a script function"), std::string::npos) << err;
    EXPECT_NE(ErrorOf("Toy.TextCallback(5)").find("function expected"), std::string::npos);
}

TEST_F(LuaTest, ScriptWaitsResumeOnEngineTime) {
    // The waits are registered with a component of a live object, which serves as their host.
    auto* host = engine::GameObject::Create("host")->AddComponent<toy::Probe>();
    RegisterScriptWaits(state_->L(), host);
    // The first routine runs at once up to its first wait, so log is already 'a' when DoString
    // returns. The second is stopped while it waits and must never add its X.
    state_->DoString(R"(
        log = ''
        co = coroutine.start(function(a)
            log = log .. a
            coroutine.wait(0.5)      log = log .. 's'
            coroutine.step()         log = log .. 'n'
            coroutine.waitendframe() log = log .. 'e'
            coroutine.waitfixed()    log = log .. 'f'
        end, 'a')
        co2 = coroutine.start(function() coroutine.wait(0.1) log = log .. 'X' end)
        coroutine.stop(co2)
    )");
    EXPECT_EQ(Run("result = log"), "a") << testing::PrintToString(console_->AllTexts());
    // 0.25 s is short of the 0.5 s wait; with the next 0.3 s it is 0.55 s, and 's' follows.
    Frame(0.25);
    EXPECT_EQ(Run("result = log"), "a");
    Frame(0.3);
    EXPECT_EQ(Run("result = log"), "as");
    // One frame takes two steps: the routine resumes after step with 'n' and reaches the end of
    // that same frame with 'e'.
    Frame(0.01);
    EXPECT_EQ(Run("result = log"), "asne");
    // Several frames, 0.06 s in all, give the fixed step time to come round.
    Frames(3, 0.02);
    EXPECT_EQ(Run("result = log"), "asnef");
    EXPECT_NE(ErrorOf("coroutine.wait(1)").find("inside a routine"), std::string::npos);
}

}  // namespace

namespace {

TEST(LuaStateTest, SocketCoreOnlyInDevelopmentBuilds) {
    LuaState release;
    // The flag decides whether sockets are offered. Without it the module cannot even be required.
    release.OpenLibs(false);
    EXPECT_FALSE(release.socketEnabled());
    EXPECT_THROW(release.DoString("require('socket.core')"), LuaException);
    LuaState dev;
    dev.OpenLibs(true);
#if defined(VASKOR_HAVE_LUASOCKET)
    // Asking for sockets yields them only in builds that have the library, so the expected answer
    // depends on the macro.
    EXPECT_TRUE(dev.socketEnabled());
    dev.DoString("assert(type(require('socket.core').gettime()) == 'number')");
#else
    EXPECT_FALSE(dev.socketEnabled());
#endif
}

TEST(LuaStateTest, FirstStateIsMainAndClosingClearsIt) {
    auto a = std::make_unique<LuaState>();
    LuaState b;
    // The state made first is the main one, and a second does not replace it.
    EXPECT_EQ(LuaState::Main(), a.get());
    EXPECT_EQ(LuaState::From(b.L()), &b);
    lua_State* co = lua_newthread(b.L());
    // A coroutine has a lua_State of its own, yet the lookup must lead back to the state that owns
    // it.
    EXPECT_EQ(LuaState::From(co), &b);
    lua_pop(b.L(), 1);
    a.reset();
    // Closing the main state leaves none; b is still open but does not move up.
    EXPECT_EQ(LuaState::Main(), nullptr);
}

}  // namespace
