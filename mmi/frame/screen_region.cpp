/*
 * Holds the two out-of-line ways to fill a region: a plain copy, and a setter that can shift the
 * rectangle first.
 */
#include "mmi/frame/screen_region.h"

#include "platform/variant.h"

namespace kvt {

void C_SCREEN_REGION::Assign(const C_SCREEN_REGION& other) {
  left = other.left;
  right = other.right;
  top = other.top;
  bottom = other.bottom;
}

void C_SCREEN_REGION::SetClamped(std::int16_t newLeft, std::int16_t newTop, std::int16_t newRight,
                                 std::int16_t newBottom) {
  if constexpr (!kIsQm230) {
    if (newLeft < 0) {
      // Right moves before left is zeroed, as it needs the old value: -3 and 10 become 0 and 13.
      newRight = static_cast<std::int16_t>(newRight - newLeft);
      newLeft = 0;
    }
    if (newTop < 0) {
      newBottom = static_cast<std::int16_t>(newBottom - newTop);
      newTop = 0;
    }
  }
  left = newLeft;
  top = newTop;
  right = newRight;
  bottom = newBottom;
}

}  // namespace kvt
