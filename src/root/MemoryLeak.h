#pragma once
// Keyboard-driven debug lister: F1 released empties the list of tracked
// objects, F2 released logs every entry. Nothing in the client fills it.

#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"

namespace vaskor::root {

class MemoryLeak : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.MemoryLeak")
public:
    static inline std::map<int32_t, std::string> objects;

protected:
    void Update() override;
};

}  // namespace vaskor::root
