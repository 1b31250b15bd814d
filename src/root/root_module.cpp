/*
 * Supplies the root area's name, component registration and script registrar as one constant
 * record.
 */
#include "root/root_module.h"

#include "root/GameApp.h"

namespace vaskor::root {

const script::AreaModule& Module() {
    static const script::AreaModule m{"root", &RegisterRootComponents, &RegisterRootArea};
    return m;
}

}  // namespace vaskor::root
