/*
 * Fills the process-wide script registry with the toy classes, chaining the members onto the row
 * each Class call opens, then adds two callback types. A static flag lets the first call do the
 * work and later calls return at once, so a repeated call adds no second set of rows.
 */
#include "ToyClasses.h"

namespace toy {

void RegisterToys() {
    static bool done = false;
    if (done) return;
    done = true;
    using namespace engine::lua;
    auto& r = Registry::Instance();
    r.Class<Shape>("Toy.Shape")
        .Method("Area", &Shape::Area)
        .Field("label", &Shape::label)
        .StaticVariable("instances", &Shape::instances);
    // Circle names Shape as its base. Scale has three overloads, so a bare &Circle::Scale would be
    // ambiguous; each cast picks one signature for the shared script name.
    r.Class<Circle, Shape>("Toy.Circle")
        .Constructor<double>()
        .Method("Scale", static_cast<std::string (Circle::*)(double)>(&Circle::Scale))
        .Method("Scale", static_cast<std::string (Circle::*)(const std::string&)>(&Circle::Scale))
        .Method("Scale", static_cast<std::string (Circle::*)(double, double)>(&Circle::Scale))
        .Method("Lookup", &Circle::Lookup)
        // Named at compile time: the tests of these two cover that way in.
        .Method<&Circle::Truncate>("Truncate")
        .Method<&Circle::Throw>("Throw")
        .Method("Visit", &Circle::Visit)
        .Field("radius", &Circle::radius)
        .ToString([](const Circle& c) { return "Circle(" + std::to_string(static_cast<int>(c.radius)) + ")"; });
    r.Class<Probe, engine::Object>("Toy.Probe", RowKind::Lazy).Method("Ping", &Probe::Ping).Field("pings", &Probe::pings);
    r.Class<Lazy>("Toy.Deep.Lazy", RowKind::Lazy)
        .Constructor<>()
        .Method("Value", &Lazy::Value)
        .OnOpen([](lua_State*) { ++Lazy::opened; });
    r.CallbackType<void(std::string)>("Toy", "TextCallback", true);
    r.CallbackType<void(int)>("Toy", "EngineCallback", false);
}

}  // namespace toy
