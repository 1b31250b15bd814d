#include "script/LuaBinder.h"

#include <algorithm>

#include "engine/Console.h"
#include "engine/Format.h"
#include "engine/Time.h"

namespace vaskor::script {

using namespace engine::lua;

namespace {

// The registrars that have described their classes (each runs once per
// process: a second run would add its overloads twice).
std::vector<LuaBinder::Registrar>& Ran() {
    static std::vector<LuaBinder::Registrar> ran;
    return ran;
}

bool Described(const std::string& name, bool callback) {
    const ClassInfo* c = Registry::Instance().Find(name);
    return c && c->isCallback == callback;
}

// Registry rows that no registrar has described, in registry order.
std::vector<std::string> Undescribed() {
    const BindPlan& rows = LuaBinder::Plan();
    std::vector<std::string> out;
    for (const auto& n : rows.eager)
        if (!Described(n, false)) out.push_back(n);
    for (const auto& [module, name] : rows.callbacks)
        if (!Registry::Instance().FindCallback(module, name)) out.push_back(module + "." + name);
    for (const auto& n : rows.lazy)
        if (!Described(n, false)) out.push_back(n);
    return out;
}

}  // namespace

void LuaBinder::AddRegistrar(Registrar fn) {
    auto& ran = Ran();
    if (ran.empty()) {
        ran.push_back(&RegisterScriptArea);
        RegisterScriptArea(Registry::Instance());
    }
    if (!fn || std::find(ran.begin(), ran.end(), fn) != ran.end()) return;
    ran.push_back(fn);
    fn(Registry::Instance());
}

BindPlan LuaBinder::PlanOfDescribed() {
    const BindPlan& rows = Plan();
    BindPlan p;
    p.modules = rows.modules;
    // A row takes the kind its registrar gave it; described classes the
    // registry does not list follow in Registry::Bind.
    auto kindOf = [](const std::string& n) -> const ClassInfo* {
        const ClassInfo* c = Registry::Instance().Find(n);
        return c && !c->isCallback ? c : nullptr;
    };
    for (const auto* list : {&rows.eager, &rows.lazy})
        for (const auto& n : *list)
            if (const ClassInfo* c = kindOf(n)) (c->kind == RowKind::Eager ? p.eager : p.lazy).push_back(n);
    for (const auto& cb : rows.callbacks)
        if (Registry::Instance().FindCallback(cb.first, cb.second)) p.callbacks.push_back(cb);
    return p;
}

std::vector<std::string> LuaBinder::UndescribedRows() { return Undescribed(); }

BindReport LuaBinder::Bind(lua_State* L, std::span<const Registrar> registrars) {
    double start = engine::Time::realtimeSinceStartup();
    AddRegistrar(nullptr);
    for (Registrar r : registrars) AddRegistrar(r);
    BindReport report = Registry::Instance().Bind(L, PlanOfDescribed());
    report.undescribed = Undescribed();
    double elapsed = engine::Time::realtimeSinceStartup() - start;
    const engine::FormatArg args[] = {engine::FormatArg(elapsed)};
    RuntimeLog(engine::Format("Register lua type cost time: {0}", args));
    // Once per process (again only after more classes were described), so
    // every start shows what scripts cannot reach yet.
    static size_t listedAt = 0;
    const size_t described = Registry::Instance().classes().size();
    if (engine::Debug::isDebugBuild() && listedAt != described && !report.undescribed.empty()) {
        listedAt = described;
        std::string line = "[LuaBinder] script rows no registrar describes yet (" +
                           std::to_string(report.undescribed.size()) + "):";
        for (const auto& n : report.undescribed) line += " " + n;
        engine::Debug::LogWarning(line);
    }
    return report;
}

}  // namespace vaskor::script
