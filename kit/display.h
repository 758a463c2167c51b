#pragma once
// UI_DISPLAY: the cell size, the font table, the beep, named images and the
// screen area.

#include <cstdint>
#include <memory>
#include <string>

#include "kit/event.h"

class QFont;
class QIcon;

namespace kvt {

class UI_DISPLAY {
public:
  UI_DISPLAY();
  ~UI_DISPLAY();
  UI_DISPLAY(const UI_DISPLAY&) = delete;
  UI_DISPLAY& operator=(const UI_DISPLAY&) = delete;

  // Pixels per character cell (KVT_CELL_SIZE=WxH overrides the measured size).
  int cellWidth = 7;
  int cellHeight = 24;
  void SetCellSize(int width, int height);

  // Four logical fonts: 0 dialog text, 1 and 2 the same, 3 fixed pitch.
  static constexpr int kFontCount = 4;
  const QFont& Font(int index) const;
  // Replaces a logical font; every object using it shows the new one.
  void SetFont(int index, const QFont& font);
  // Font 3 by family and point size (what the program's font setting uses).
  void SetFixedFont(const char* family, int pointSize);

  void Beep();
  std::int32_t BeepCount() const { return beeps_; }

  // "QUESTION", "ASTERISK", "INFORMATION", "EXCLAMATION", "HAND", "STOP";
  // an unknown name gives an empty icon.
  QIcon Image(const std::string& name) const;

  // The primary screen's available area, for centring.
  UI_REGION ScreenRegion() const;

  // Cells to pixels and back (inclusive edges, integer division).
  UI_REGION CellsToPixels(int left, int top, int right, int bottom) const;
  void PixelsToCells(const UI_REGION& region, int& left, int& top, int& right, int& bottom) const;

  struct Fonts;

private:
  std::unique_ptr<Fonts> fonts_;
  std::int32_t beeps_ = 0;
};

}  // namespace kvt
