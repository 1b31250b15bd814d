#pragma once
// The enabled components of one class that the frame driver steps at one
// hook, in enable order: a component adds itself when enabled and removes
// itself when disabled or destroyed; at the hook each member still alive,
// active and enabled gets Step(member). Members added or destroyed by a
// step take effect from the next pass. Steady passes allocate nothing.
//
//   using Stepped = SteppedComponents<Animator, EngineHook::Animate, &StepAnimator>;
//   void Animator::OnEnable() { Stepped::Add(this); }
//   void Animator::OnDisable() { Stepped::Remove(this); }

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace engine {

template <class T, EngineHook When, void (*Step)(T&)>
class SteppedComponents {
public:
    static void Add(T* c) {
        EnsureHooks();
        auto& l = List();
        if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
    }
    static void Remove(T* c) { std::erase(List(), c); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
    static std::vector<Ref<T>>& Scratch() {
        static std::vector<Ref<T>> s;
        return s;
    }
    static void StepAll() {
        auto& scratch = Scratch();
        scratch.clear();
        for (T* c : List()) scratch.emplace_back(c);
        for (auto& ref : scratch)
            if (T* c = ref.get(); c && c->isActiveAndEnabled()) Step(*c);
        scratch.clear();
    }
    static void EnsureHooks() {
        static bool installed = false;
        if (installed) return;
        installed = true;
        Engine::AddHook(When, [] { StepAll(); });
        Engine::AddHook(EngineHook::Shutdown, [] {
            List().clear();
            Scratch().clear();
        });
    }
};

}  // namespace engine
