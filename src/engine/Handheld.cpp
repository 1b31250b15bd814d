/*
 * Counts vibration requests in one static integer that is never reset.
 */
#include "engine/Handheld.h"

namespace engine {

namespace {
int& Count() {
    static int count = 0;
    return count;
}
}  // namespace

void Handheld::Vibrate() { ++Count(); }

int Handheld::vibrationCount() { return Count(); }

}  // namespace engine
