#pragma once
// C_SCREEN_REGION: where a window stands, in character cells of the display
// (pixels divided by the cell width or height). The main window remembers one
// per editing command, so that a window reopens where the user left it.

#include <cstdint>

namespace kvt {

class C_SCREEN_REGION {
public:
  // Leaves the fields as they are: the owner sets them at once.
  C_SCREEN_REGION() {}
  C_SCREEN_REGION(const C_SCREEN_REGION& other) = default;
  C_SCREEN_REGION& operator=(const C_SCREEN_REGION& other) = default;
  virtual ~C_SCREEN_REGION() = default;

  void Copy(const C_SCREEN_REGION& other) { Assign(other); }
  void Assign(const C_SCREEN_REGION& other);
  // A window partly off the screen to the left or top is moved onto it with
  // its size kept. QM230KVT stores the values as given.
  void SetClamped(std::int16_t newLeft, std::int16_t newTop, std::int16_t newRight, std::int16_t newBottom);

  std::int16_t left;
  std::int16_t right;
  std::int16_t top;
  std::int16_t bottom;
};

}  // namespace kvt
