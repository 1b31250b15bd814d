#pragma once
// Declarative registration of script-visible classes.
//
//   auto& r = engine::lua::Registry::Instance();
//   r.Class<Node, engine::Object>("Toy.Node")             // base chain
//       .Factory([](std::string n) { return Node::Create(n); })   // "New"
//       .Method("Add", &Node::Add)                          // overloads share
//       .Method("Add", [](Node& n, const std::string& s) { n.AddText(s); })
//       .Method("TryGet", &Node::TryGet)                    // int& = out value
//       .Property("count", &Node::count, &Node::set_count)
//       .Field("tag", &Node::tag)
//       .Static("Instances", [] { return Node::instances; });
//
// Methods take the object as their first parameter (member function
// pointers do so by themselves); static functions do not. Overloads are
// chosen by argument count, then by argument types; none fitting fails with
// "invalid arguments to method: " and the dotted member name. Out values: a
// parameter `int&`, `double&`, `bool&`, `std::string&` (non-const references
// to numbers, enums and texts) or `Out<T>&` keeps its place in the script's
// arguments (any value, usually nil) and comes back as an extra result, after
// the method's own result, in parameter order.
//
// Rows are eager (built into a state by Bind) or lazy (built on `require` of
// the full name, or on the first push of one of their objects). Each area
// describes its classes in its own registrar; descriptions are process-wide
// and made once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/lua/Stack.h"

namespace engine::lua {

template <class T>
struct Out {
    T value{};
};

// Engine value types: taken by value even where a parameter is a reference.
template <class T>
struct IsValueType : std::false_type {};
}  // namespace engine::lua

#include "engine/lua/ValueTypes.h"

namespace engine::lua {

namespace detail {

template <class T>
struct IsOutWrapper : std::false_type {};
template <class T>
struct IsOutWrapper<Out<T>> : std::true_type {};

template <class T>
constexpr bool kOutScalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

template <class P>
struct Arg {
    using D = std::remove_cvref_t<P>;
    static constexpr bool kRef = std::is_lvalue_reference_v<P>;
    static constexpr bool kConst = std::is_const_v<std::remove_reference_t<P>>;
    static constexpr bool kOutWrapper = IsOutWrapper<D>::value;
    static constexpr bool kOutScalar = kRef && !kConst && detail::kOutScalar<D>;
    static constexpr bool isOut = kOutWrapper || kOutScalar;
    static constexpr bool kString =
        std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> || std::is_same_v<D, const char*>;
    static constexpr bool kClassRef =
        kRef && !isOut && !kString && std::is_class_v<D> && !IsValueType<D>::value && !HasOwnStack<D>::value &&
        !std::is_same_v<D, LuaRef> && !std::is_same_v<D, LuaFunction> && !std::is_same_v<D, LuaTable>;

    // A string_view parameter reads the script's string in place: the value
    // stays on the stack for the length of the call.
    static constexpr bool kView = std::is_same_v<D, std::string_view>;
    using Holder = std::conditional_t<
        isOut, D,
        std::conditional_t<kView, std::string_view,
                           std::conditional_t<kString, std::string, std::conditional_t<kClassRef, D*, D>>>>;

    static bool Is(lua_State* L, int i) {
        if constexpr (isOut) return true;
        else if constexpr (kString) return Stack<std::string>::Is(L, i);
        else if constexpr (kClassRef) return !lua_isnil(L, i) && Stack<D*>::Is(L, i);
        else return Stack<D>::Is(L, i);
    }
    // One-pass form: Check answers what Is answers and keeps, for a class
    // reference, the box it found, so that GetChecked does not look again.
    struct NoProbe {};
    using Probe = std::conditional_t<kClassRef, Box*, NoProbe>;
    [[gnu::always_inline]] static bool Check(lua_State* L, int i, Probe& probe) {
        if constexpr (kClassRef) {
            Box* b = ToBox(L, i);  // nil is no box
            if (!b) return false;
            if constexpr (std::is_base_of_v<engine::Object, D>) {
                if (b->kind != BoxKind::Engine) return false;
                // A box made for exactly this class, or holding an object of
                // exactly this type, needs no look at the object here
                // (GetChecked reads it once and tells a destroyed one). Any
                // other box asks the object.
                const ClassInfo* info = ClassOf<D>::info;
                if (info && b->cls != info && !(b->type && *b->type == typeid(D)) && !IsInstance(*b, info)) return false;
            } else {
                // The common case, a box of exactly this class, needs no walk
                // of the base chain.
                const ClassInfo* info = ClassOf<D>::info;
                if (!info) return false;
                if ((b->cls != info || b->kind == BoxKind::Engine) && !IsInstance(*b, info)) return false;
            }
            probe = b;
            return true;
        } else {
            (void)probe;
            return Is(L, i);
        }
    }
    [[gnu::always_inline]] static Holder GetChecked(lua_State* L, int i, Probe& probe) {
        if constexpr (kClassRef) {
            Box* b = probe;
            D* p;
            if constexpr (std::is_base_of_v<engine::Object, D>) {
                // The box keeps the object's address beside its handle: a
                // live, undestroyed object is read without taking a share
                // of it (every call of a bound method passes here).
                engine::Object* o = b->object.expired() ? nullptr : static_cast<engine::Object*>(b->raw);
                if (o && o->IsDestroyed()) o = nullptr;
                if (o && b->type && *b->type == typeid(D)) {
                    // The object is exactly a D (its type was kept in the box
                    // when it was pushed): no walk of the hierarchy.
                    p = static_cast<D*>(o);
                } else if constexpr (std::is_final_v<D>) {
                    p = nullptr;  // a final class is its objects' exact type
                } else {
                    p = dynamic_cast<D*>(o);
                }
            } else if (b->kind != BoxKind::Engine && b->cls == ClassOf<D>::info) p = static_cast<D*>(b->raw);
            else p = static_cast<D*>(BoxAs(*b, RequireClass<D>(), false));
            if (!p) {
                if (b->kind == BoxKind::Engine && !b->object) throw ScriptError("the object has been destroyed");
                throw ScriptError("argument #" + std::to_string(i) + " is nil or of the wrong type");
            }
            return p;
        } else {
            (void)probe;
            return Get(L, i);
        }
    }
    static Holder Get(lua_State* L, int i) {
        if constexpr (isOut) return Holder{};
        else if constexpr (kView) {
            size_t n = 0;
            const char* p = lua_type(L, i) == LUA_TSTRING ? lua_tolstring(L, i, &n) : nullptr;
            return p ? std::string_view(p, n) : std::string_view();
        } else if constexpr (kString) return Stack<std::string>::Get(L, i);
        else if constexpr (kClassRef) {
            D* p = Stack<D*>::Get(L, i);
            if (!p) {
                Box* b = ToBox(L, i);
                if (b && b->kind == BoxKind::Engine && !b->object) throw ScriptError("the object has been destroyed");
                throw ScriptError("argument #" + std::to_string(i) + " is nil or of the wrong type");
            }
            return p;
        } else return Stack<D>::Get(L, i);
    }
    static decltype(auto) Pass(Holder& h) {
        if constexpr (isOut) return static_cast<Holder&>(h);
        else if constexpr (kView) return h;
        else if constexpr (std::is_same_v<D, const char*>) return static_cast<const char*>(h.c_str());
        else if constexpr (kString) return static_cast<std::string&>(h);
        else if constexpr (kClassRef) return static_cast<D&>(*h);
        else if constexpr (kRef) return static_cast<Holder&>(h);
        else return std::move(h);
    }
    static void PushOut(lua_State* L, Holder& h, int& n) {
        if constexpr (kOutWrapper) {
            Stack<std::decay_t<decltype(h.value)>>::Push(L, h.value);
            ++n;
        } else if constexpr (kOutScalar) {
            Stack<D>::Push(L, h);
            ++n;
        }
    }
};

template <class R>
void PushResult(lua_State* L, R&& r) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_pointer_v<D>) {
        Stack<std::remove_const_t<std::remove_pointer_t<D>>*>::Push(L, const_cast<std::remove_const_t<std::remove_pointer_t<D>>*>(r));
    } else if constexpr (std::is_lvalue_reference_v<R> && Arg<R>::kClassRef) {
        Stack<D*>::Push(L, const_cast<D*>(&r));
    } else if constexpr (std::is_same_v<D, std::string_view> || std::is_same_v<D, const char*>) {
        Stack<D>::Push(L, r);
    } else {
        Stack<D>::Push(L, r);
    }
}

template <class F>
struct LambdaTraits;
template <class C, class R, class... A>
struct LambdaTraits<R (C::*)(A...) const> {
    using Sig = R(A...);
};
template <class C, class R, class... A>
struct LambdaTraits<R (C::*)(A...)> {
    using Sig = R(A...);
};

template <class F>
struct FnTraits : LambdaTraits<decltype(&std::decay_t<F>::operator())> {};
template <class R, class... A>
struct FnTraits<R (*)(A...)> {
    using Sig = R(A...);
};
template <class C, class R, class... A>
struct FnTraits<R (C::*)(A...)> {
    using Sig = R(C&, A...);
};
template <class C, class R, class... A>
struct FnTraits<R (C::*)(A...) const> {
    using Sig = R(const C&, A...);
};

template <class Sig>
struct Invoker;
template <class R, class... P>
struct Invoker<R(P...)> {
    static constexpr int kArity = static_cast<int>(sizeof...(P));

    // Overload::direct for a callable of type F.
    template <class F>
    static int Direct(lua_State* L) {
        const auto* m = static_cast<const Method*>(lua_touserdata(L, lua_upvalueindex(1)));
        if (lua_gettop(L) == kArity) {
            int n = -1;
            bool failed = false;
            try {
                n = Run<F>(L, m->overloads.front().fn.get());
            } catch (...) {
                StorePendingError(m->fullName);
                failed = true;
            }
            if (failed) return RaisePendingError(L);  // every C++ local is gone
            if (n >= 0) return n;
        }
        return DispatchMethod(L);  // the other overloads, or the error
    }
    // Overload::direct for a function named when the class is described
    // (ClassBuilder::Method<&f>): the way in reads no upvalue (only a
    // failure looks the member up for its name) and calls f itself.
    // Kept apart from Direct on purpose: both written as one guarded helper
    // taking a lambda cost about 6% per bound call.
    template <auto Fn>
    static int DirectFixed(lua_State* L) {
        if (lua_gettop(L) == kArity) {
            int n = -1;
            bool failed = false;
            try {
                auto f = Fn;
                n = RunAt(f, L, std::index_sequence_for<P...>{});
            } catch (...) {
                StorePendingError(static_cast<const Method*>(lua_touserdata(L, lua_upvalueindex(1)))->fullName);
                failed = true;
            }
            if (failed) return RaisePendingError(L);  // every C++ local is gone
            if (n >= 0) return n;
        }
        return DispatchMethod(L);  // the other overloads, or the error
    }
    // Overload::run for a callable of type F.
    template <class F>
    static int Run(lua_State* L, void* fn) {
        return RunAt(*static_cast<F*>(fn), L, std::index_sequence_for<P...>{});
    }
    template <class F, size_t... I>
    static int RunAt(F& f, lua_State* L, std::index_sequence<I...>) {
        std::tuple<typename Arg<P>::Probe...> probes{};
        if (!(Arg<P>::Check(L, static_cast<int>(I) + 1, std::get<I>(probes)) && ...)) return -1;
        // Braced initialisation converts the arguments left to right.
        std::tuple<typename Arg<P>::Holder...> h{Arg<P>::GetChecked(L, static_cast<int>(I) + 1, std::get<I>(probes))...};
        int n = 0;
        if constexpr (std::is_void_v<R>) {
            std::invoke(f, Arg<P>::Pass(std::get<I>(h))...);
        } else {
            decltype(auto) r = std::invoke(f, Arg<P>::Pass(std::get<I>(h))...);
            PushResult<decltype(r)>(L, std::forward<decltype(r)>(r));
            n = 1;
        }
        (Arg<P>::PushOut(L, std::get<I>(h), n), ...);
        return n;
    }
};

template <class F>
Overload MakeOverload(F f) {
    using Sig = typename FnTraits<F>::Sig;
    using Inv = Invoker<Sig>;
    Overload o;
    o.arity = Inv::kArity;
    o.run = &Inv::template Run<F>;
    o.direct = &Inv::template Direct<F>;
    o.fn = std::make_shared<F>(std::move(f));
    return o;
}

template <auto Fn>
Overload MakeFixedOverload() {
    using F = decltype(Fn);
    Overload o = MakeOverload(Fn);
    o.direct = &Invoker<typename FnTraits<F>::Sig>::template DirectFixed<Fn>;
    return o;
}

// The object at index 1 as T, failing for nil, wrong or destroyed objects.
template <class T>
T& Self(lua_State* L) {
    Box* b = ToBox(L, 1);
    if (!b) throw ScriptError("expected an object, got " + std::string(luaL_typename(L, 1)));
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        if (!b->object) throw ScriptError("the object has been destroyed");
        if (T* p = dynamic_cast<T*>(b->object.get())) return *p;
    } else {
        if (void* p = BoxAs(*b, RequireClass<T>(), true)) return *static_cast<T*>(p);
    }
    throw ScriptError("object of the wrong type");
}

}  // namespace detail

class Registry;

template <class T>
class ClassBuilder {
public:
    ClassBuilder(ClassInfo* info) : c_(info) {}
    ClassInfo* info() const { return c_; }

    template <class F>
    ClassBuilder& Method(const std::string& name, F f) {
        auto& m = c_->methods[name];
        if (!m) {
            m = std::make_unique<engine::lua::Method>();
            m->fullName = c_->fullName + "." + name;
        }
        m->overloads.push_back(detail::MakeOverload(std::move(f)));
        return *this;
    }
    // The same for a function named at compile time, Method<&T::Get>("Get"):
    // members called every frame, whose calls then skip a lookup.
    template <auto Fn>
    ClassBuilder& Method(const std::string& name) {
        auto& m = c_->methods[name];
        if (!m) {
            m = std::make_unique<engine::lua::Method>();
            m->fullName = c_->fullName + "." + name;
        }
        m->overloads.push_back(detail::MakeFixedOverload<Fn>());
        return *this;
    }
    // "New" from a public constructor of T.
    template <class... A>
    ClassBuilder& Constructor() {
        return Factory([](A... a) { return std::make_shared<T>(std::forward<A>(a)...); });
    }
    // "New" from any function returning the new object (shared_ptr<T> or T*).
    template <class F>
    ClassBuilder& Factory(F f) {
        if (!c_->constructor) {
            c_->constructor = std::make_unique<engine::lua::Method>();
            c_->constructor->fullName = c_->fullName + ".New";
        }
        c_->constructor->overloads.push_back(detail::MakeOverload(std::move(f)));
        return *this;
    }
    // Instance property from a getter and an optional setter (member
    // functions or lambdas over T).
    template <class G>
    ClassBuilder& Property(const std::string& name, G get) {
        c_->properties[name].get = Getter(std::move(get));
        return *this;
    }
    template <class G, class S>
    ClassBuilder& Property(const std::string& name, G get, S set) {
        auto& p = c_->properties[name];
        p.get = Getter(std::move(get));
        p.set = Setter(std::move(set));
        return *this;
    }
    // Data member, read and written by name.
    template <class V>
    ClassBuilder& Field(const std::string& name, V T::*member) {
        return Property(
            name, [member](const T& t) -> const V& { return t.*member; },
            [member](T& t, V v) { t.*member = std::move(v); });
    }
    template <class V>
    ClassBuilder& ReadOnlyField(const std::string& name, V T::*member) {
        return Property(name, [member](const T& t) -> const V& { return t.*member; });
    }
    // Static variable read live from C++ at each access.
    template <class G>
    ClassBuilder& Static(const std::string& name, G get) {
        c_->statics[name].get = StaticGetter(std::move(get));
        return *this;
    }
    // A static whose getter answers the same value on every read (a
    // delegate that forwards to a slot, say): pushed once per state and kept
    // in the state's registry, so reading it again makes nothing new.
    template <class G, class S>
    ClassBuilder& StaticOnce(const std::string& name, G get, S set) {
        Static(name, std::move(get), std::move(set));
        auto& p = c_->statics[name];
        p.get = [key = std::make_shared<char>(0), read = std::move(p.get)](lua_State* L) mutable {
            lua_pushlightuserdata(L, key.get());
            lua_rawget(L, LUA_REGISTRYINDEX);
            if (!lua_isnil(L, -1)) return 1;
            lua_pop(L, 1);
            read(L);
            lua_pushlightuserdata(L, key.get());
            lua_pushvalue(L, -2);
            lua_rawset(L, LUA_REGISTRYINDEX);
            return 1;
        };
        return *this;
    }
    template <class G, class S>
    ClassBuilder& Static(const std::string& name, G get, S set) {
        auto& p = c_->statics[name];
        p.get = StaticGetter(std::move(get));
        p.set = [set = std::move(set)](lua_State* L) mutable {
            using V = std::remove_cvref_t<std::tuple_element_t<0, ArgsOf<S>>>;
            if (!Stack<V>::Is(L, 3)) throw ScriptError("value of the wrong type");
            set(Stack<V>::Get(L, 3));
        };
        return *this;
    }
    template <class V>
    ClassBuilder& StaticVariable(const std::string& name, V* var) {
        return Static(
            name, [var]() -> const V& { return *var; }, [var](V v) { *var = std::move(v); });
    }
    ClassBuilder& ToString(std::function<std::string(const T&)> fn) {
        c_->toString = [fn = std::move(fn)](lua_State* L, const Box&) { return fn(detail::Self<T>(L)); };
        return *this;
    }
    // Scripts may call the object: obj(args...).
    template <class F>
    ClassBuilder& CallOperator(F f) {
        if (!c_->call) {
            c_->call = std::make_unique<engine::lua::Method>();
            c_->call->fullName = c_->fullName + ".__call";
        }
        c_->call->overloads.push_back(detail::MakeOverload(std::move(f)));
        return *this;
    }
    // Marks the class as an engine operation that `coroutine.waitop` can
    // wait on; `done` is polled once per frame.
    ClassBuilder& Operation(std::function<bool(const T&)> done) {
        c_->isDone = [done = std::move(done)](const Box& b) {
            if (b.kind == BoxKind::Engine) {
                if constexpr (std::is_base_of_v<engine::Object, T>) {
                    auto* p = dynamic_cast<T*>(b.object.get());
                    return !p || done(*p);  // a destroyed operation ends the wait
                }
                return true;
            }
            void* p = BoxAs(b, ClassOf<T>::info, false);
            return !p || done(*static_cast<T*>(p));
        };
        return *this;
    }
    // Runs after the class is built into a state, with its class table on
    // top of the stack (for extras a declaration cannot say).
    ClassBuilder& OnOpen(std::function<void(lua_State*)> fn) {
        c_->onOpen.push_back(std::move(fn));
        return *this;
    }
    // A value type may also be given as a script table of its fields.
    ClassBuilder& FromTable(std::function<bool(lua_State*, int)> accepts, std::function<T(lua_State*, int)> read) {
        c_->acceptsTable = std::move(accepts);
        c_->fromTable = [read = std::move(read)](lua_State* L, int i) -> std::shared_ptr<void> {
            return std::make_shared<T>(read(L, i));
        };
        return *this;
    }

private:
    template <class F>
    struct ArgsOfT;
    template <class R, class... A>
    struct ArgsOfT<R(A...)> {
        using type = std::tuple<A...>;
    };
    template <class F>
    using ArgsOf = typename ArgsOfT<typename detail::FnTraits<F>::Sig>::type;

    template <class G>
    static std::function<int(lua_State*)> Getter(G get) {
        return [get = std::move(get)](lua_State* L) mutable {
            T& self = detail::Self<T>(L);
            decltype(auto) r = std::invoke(get, self);
            detail::PushResult<decltype(r)>(L, std::forward<decltype(r)>(r));
            return 1;
        };
    }
    template <class S>
    static std::function<void(lua_State*)> Setter(S set) {
        return [set = std::move(set)](lua_State* L) mutable {
            using V = std::remove_cvref_t<std::tuple_element_t<1, ArgsOf<S>>>;
            T& self = detail::Self<T>(L);
            if (!Stack<V>::Is(L, 3)) throw ScriptError("value of the wrong type");
            std::invoke(set, self, Stack<V>::Get(L, 3));
        };
    }
    template <class G>
    static std::function<int(lua_State*)> StaticGetter(G get) {
        return [get = std::move(get)](lua_State* L) mutable {
            decltype(auto) r = get();
            detail::PushResult<decltype(r)>(L, std::forward<decltype(r)>(r));
            return 1;
        };
    }

    ClassInfo* c_;
};

// Which rows a state gets, in order. Names that no registrar described are
// skipped (and counted); descriptions that the plan does not name follow the
// plan's rows of their kind, in description order.
struct BindPlan {
    std::vector<std::string> modules;                            // dotted paths
    std::vector<std::string> eager;                              // full class names
    std::vector<std::pair<std::string, std::string>> callbacks;  // module, short name
    std::vector<std::string> lazy;                               // full class names
};

struct BindReport {
    int modules = 0;
    int eager = 0;
    int callbacks = 0;
    int lazy = 0;
    std::vector<std::string> undescribed;  // plan names nobody described
};

class Registry {
public:
    // The process-wide registry; the engine's value types and base object
    // class are described on first use.
    static Registry& Instance();

    // Describes a class once; later calls for the same name return the same
    // description (so a registrar that runs twice adds overloads twice: run
    // registrars once per process).
    template <class T, class Base = void>
    ClassBuilder<T> Class(const std::string& fullName, RowKind kind = RowKind::Eager) {
        ClassInfo* c = Describe(fullName, kind);
        if (!ClassOf<T>::info) ClassOf<T>::info = c;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            c->isEngineObject = true;
            c->fromObject = [](engine::Object* o) -> void* { return dynamic_cast<T*>(o); };
            c->throwPointer = [] { throw static_cast<T*>(nullptr); };
            c->catchesPointer = [](void (*thrower)()) {
                try {
                    thrower();
                } catch (T*) {
                    return true;
                } catch (...) {
                }
                return false;
            };
        }
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
            c->baseRef = &ClassOf<Base>::info;
            if constexpr (!std::is_base_of_v<engine::Object, T>) {
                c->toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
                if constexpr (std::is_polymorphic_v<Base>)
                    c->fromBase = [](void* p) -> void* { return dynamic_cast<T*>(static_cast<Base*>(p)); };
            }
        }
        return ClassBuilder<T>(c);
    }

    // Lists of T under a name of their own: every std::vector<T> handed to
    // scripts arrives as an object of this class (0-based, as HostList.h
    // says). Describe it before any such list reaches a script.
    template <class T>
    ClassBuilder<std::vector<T>> List(const std::string& fullName, RowKind kind = RowKind::Eager) {
        ClassInfo* c = Describe(fullName, kind);
        if (HostListSlot<T>() != c) {
            DescribeHostList<T>(c);
            HostListSlot<T>() = c;
        }
        if (!ClassOf<std::vector<T>>::info) ClassOf<std::vector<T>>::info = c;
        return ClassBuilder<std::vector<T>>(c);
    }

    // A callback type std::function<Sig> under module.shortName. Its script
    // constructor (func) or (func, self) builds a callback when
    // `constructible`, and fails with a script error otherwise.
    template <class Sig>
    ClassBuilder<std::function<Sig>> CallbackType(const std::string& module, const std::string& shortName,
                                                  bool constructible) {
        using F = std::function<Sig>;
        ClassInfo* c = DescribeCallback(module, shortName, constructible);
        if (!ClassOf<F>::info) ClassOf<F>::info = c;
        c->pushFromFunction = [](lua_State* L, LuaFunction fn, LuaTable self) {
            Stack<F>::Push(L, MakeFromFunction(std::move(fn), std::move(self), static_cast<Sig*>(nullptr)));
        };
        ClassBuilder<F> b(c);
        AddCallOperator(b, static_cast<Sig*>(nullptr));
        return b;
    }

    const ClassInfo* Find(std::string_view fullName) const;
    const ClassInfo* FindCallback(std::string_view module, std::string_view shortName) const;
    const std::vector<ClassInfo*>& classes() const { return order_; }

    // Builds modules, eager classes, callback constructors and preload
    // entries of lazy classes into L.
    BindReport Bind(lua_State* L, const BindPlan& plan) const;

private:
    Registry();
    ClassInfo* Describe(const std::string& fullName, RowKind kind);
    ClassInfo* DescribeCallback(const std::string& module, const std::string& shortName, bool constructible);

    template <class R, class... A>
    static std::function<R(A...)> MakeFromFunction(LuaFunction fn, LuaTable self, R (*)(A...)) {
        return MakeScriptCallback<R, A...>(std::move(fn), std::move(self));
    }
    template <class R, class... A>
    static void AddCallOperator(ClassBuilder<std::function<R(A...)>>& b, R (*)(A...)) {
        b.CallOperator([](const std::function<R(A...)>& f, A... a) -> R {
            if (!f) throw ScriptError("the callback is empty");
            return f(std::forward<A>(a)...);
        });
    }

    std::vector<ClassInfo*> order_;
    std::unordered_map<std::string, std::unique_ptr<ClassInfo>> byName_;
    // Views into the descriptions' own names (stable: descriptions never
    // move), so that a lookup by an engine class name allocates nothing.
    std::unordered_map<std::string_view, ClassInfo*> byView_;
};

// Opens (creates where missing) the nested module tables of a dotted path
// from the global table and pushes the innermost; "" pushes the globals. An
// existing table (a class table too) is merged into, never replaced.
void PushModule(lua_State* L, std::string_view path);

}  // namespace engine::lua
