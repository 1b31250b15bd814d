#pragma once
// A toy class tree registered through the same mechanism as the client's
// classes: a plain base with a live static, a derived class with overloads
// and out values, an engine component, a lazily built class.

#include <map>
#include <stdexcept>
#include <string>

#include "engine/Component.h"
#include "engine/lua/Lua.h"

namespace toy {

class Shape {
public:
    static inline int instances = 0;  // read live by scripts through Toy.Circle too
    virtual ~Shape() = default;
    virtual double Area() const { return 0; }
    std::string label = "shape";
};

class Circle : public Shape {
public:
    explicit Circle(double r) : radius(r) { ++instances; }
    double Area() const override { return 3.0 * radius * radius; }
    std::string Scale(double f) { radius *= f; return "number"; }
    std::string Scale(const std::string& s) { return "text:" + s; }
    std::string Scale(double fx, double fy) { radius *= fx * fy; return "two"; }
    // Returns found; r and name are out values.
    bool Lookup(int key, double& r, std::string& name) const {
        if (key != 7) return false;
        r = radius;
        name = label;
        return true;
    }
    int Truncate(int v) const { return v; }
    void Throw() const { throw std::runtime_error("circle exploded"); }
    // Counts destructors of a C++ local alive while a script callback runs.
    struct Guard {
        static inline int destroyed = 0;
        ~Guard() { ++destroyed; }
    };
    void Visit(const std::function<void(std::string)>& cb) const {
        Guard g;
        cb("visited");
    }
    double radius = 1;
};

class Probe : public engine::MonoBehaviour {
    ENGINE_CLASS("Toy.Probe")
public:
    int Ping() { return ++pings; }
    int pings = 0;
};

class Lazy {
public:
    static inline int opened = 0;
    int Value() const { return 42; }
};

// Registers the toy classes once per process.
void RegisterToys();

}  // namespace toy
