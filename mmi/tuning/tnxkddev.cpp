#include "mmi/tuning/tnxkddev.h"

#include "mmi/frame/commands.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
namespace {
// Tuning kind 6 names no softpot kind of the base: the window's own load
// makes the single softpot.
constexpr TuneDescriptor kXkdDeviation{kCommandXkdDeviation, 24, 6, 1, 1, 1};
}  // namespace

C_XKD_DEVIATION_WINDOW::C_XKD_DEVIATION_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_LAST_POINT_TUNE_WINDOW(command, kXkdDeviation, false) {}
#endif

}  // namespace kvt
