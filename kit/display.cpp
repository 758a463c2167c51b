// UI_DISPLAY: cells measured from the fixed-pitch font and the one-line
// controls under the kit's style, the font table, beep, images, screen.

#include "kit/display.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "kit/object.h"
#include "kit/wndmgr.h"

namespace kvt {

// Measures the character cell once at construction, keeps the four logical fonts in a table hidden
// from the header, and converts between cells and pixels with that cell size. The constructor puts
// the object in UI_WINDOW_OBJECT::display for the rest of the kit, and the destructor takes it out
// again. A font change goes into the table first, then down the window manager's object tree to
// the Qt widgets; it does not measure the cell again.
struct UI_DISPLAY::Fonts {
  std::array<QFont, UI_DISPLAY::kFontCount> table;
};

namespace {

QFont DialogFont() {
  QFont f(QStringLiteral("DejaVu Sans"), 9);
  return f;
}

QFont FixedFont() {
  QFont f(QStringLiteral("DejaVu Sans Mono"), 9);
  f.setStyleHint(QFont::TypeWriter);
  // QFontInfo describes the font Qt really matched, so a proportional substitute for a missing
  // family is noticed here. The cell width is taken from one digit and holds for other characters
  // only in a fixed-pitch font.
  if (!QFontInfo(f).fixedPitch()) {
    QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    system.setPointSize(9);
    return system;
  }
  return f;
}

bool ParseCellSize(const char* text, int& w, int& h) {
  if (text == nullptr) return false;
  int a = 0;
  int b = 0;
  // "10x24" gives 10 and 24. "10", "0x24" and "300x24" fail and leave w and h untouched.
  if (std::sscanf(text, "%dx%d", &a, &b) != 2 || a < 1 || b < 1 || a > 200 || b > 200) return false;
  w = a;
  h = b;
  return true;
}

}  // namespace

UI_DISPLAY::UI_DISPLAY() : fonts_(std::make_unique<Fonts>()) {
  UI_WINDOW_OBJECT::display = this;
  // The cast also gives null for an application object without widget support, where the sample
  // controls below could not be created. The header's 7 by 24 cell then stays, and KVT_CELL_SIZE
  // is not read.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    // No widgets: a plain calculator of cells (the loader's fallback).
    return;
  }
  fonts_->table[0] = DialogFont();
  fonts_->table[1] = fonts_->table[0];
  fonts_->table[2] = fonts_->table[0];
  fonts_->table[3] = FixedFont();
  const QFontMetrics fixed(fonts_->table[3]);
  cellWidth = std::max(1, fixed.horizontalAdvance(QLatin1Char('0')));
  // Every one-line control must fit one row of cells.
  int tallest = fixed.lineSpacing();
  {
    QLineEdit line;
    line.setFont(fonts_->table[0]);
    QComboBox combo;
    combo.setFont(fonts_->table[0]);
    QPushButton button(QStringLiteral("OK"));
    button.setFont(fonts_->table[0]);
    tallest = std::max({tallest, line.sizeHint().height(), combo.sizeHint().height(), button.sizeHint().height()});
  }
  cellHeight = tallest + 2;
  int w = 0;
  int h = 0;
  // Comes last so that the override replaces the measured size.
  if (ParseCellSize(std::getenv("KVT_CELL_SIZE"), w, h)) SetCellSize(w, h);
}

UI_DISPLAY::~UI_DISPLAY() {
  // A display created later may have taken over the pointer, which must then stay.
  if (UI_WINDOW_OBJECT::display == this) UI_WINDOW_OBJECT::display = nullptr;
}

void UI_DISPLAY::SetCellSize(int width, int height) {
  // Both sizes are divisors in PixelsToCells, so neither may reach zero.
  cellWidth = std::max(1, width);
  cellHeight = std::max(1, height);
}

const QFont& UI_DISPLAY::Font(int index) const {
  if (index < 0 || index >= kFontCount) index = 0;
  return fonts_->table[static_cast<std::size_t>(index)];
}

namespace {

// Goes on into the children even when the parent uses another font or has no widget, as each
// object carries its own font index.
void ApplyFontTree(UI_WINDOW_OBJECT* obj, int index, const QFont& font) {
  if (obj->Font() == index && obj->Peer() != nullptr) obj->Peer()->setFont(font);
  for (UI_WINDOW_OBJECT* c : obj->Children()) ApplyFontTree(c, index, font);
}

}  // namespace

void UI_DISPLAY::SetFont(int index, const QFont& font) {
  // An index outside 0 to 3 is ignored here, whereas Font() falls back to font 0.
  if (index < 0 || index >= kFontCount) return;
  fonts_->table[static_cast<std::size_t>(index)] = font;
  if (UI_WINDOW_OBJECT::windowManager != nullptr) {
    for (UI_WINDOW_OBJECT* c : UI_WINDOW_OBJECT::windowManager->Children()) ApplyFontTree(c, index, font);
  }
}

void UI_DISPLAY::SetFixedFont(const char* family, int pointSize) {
  QFont f(QString::fromLatin1(family == nullptr ? "" : family), pointSize > 0 ? pointSize : 9);
  f.setStyleHint(QFont::TypeWriter);
  SetFont(3, f);
}

void UI_DISPLAY::Beep() {
  ++beeps_;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
}

QIcon UI_DISPLAY::Image(const std::string& name) const {
  QStyle* style = QApplication::style();
  if (style == nullptr) return {};
  if (name == "QUESTION") return style->standardIcon(QStyle::SP_MessageBoxQuestion);
  if (name == "ASTERISK" || name == "INFORMATION") return style->standardIcon(QStyle::SP_MessageBoxInformation);
  if (name == "EXCLAMATION") return style->standardIcon(QStyle::SP_MessageBoxWarning);
  if (name == "HAND" || name == "STOP") return style->standardIcon(QStyle::SP_MessageBoxCritical);
  return {};
}

UI_REGION UI_DISPLAY::ScreenRegion() const {
  UI_REGION r;
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  r.left = static_cast<std::int16_t>(area.left());
  r.top = static_cast<std::int16_t>(area.top());
  // QRect::right() is left plus width minus 1, so the edges are inclusive, as in CellsToPixels.
  r.right = static_cast<std::int16_t>(area.right());
  r.bottom = static_cast<std::int16_t>(area.bottom());
  return r;
}

UI_REGION UI_DISPLAY::CellsToPixels(int left, int top, int right, int bottom) const {
  UI_REGION r;
  r.left = static_cast<std::int16_t>(left * cellWidth);
  r.top = static_cast<std::int16_t>(top * cellHeight);
  // With 7-pixel cells, columns 2 to 4 give left 14 and right 5 * 7 - 1 = 34; column 5 starts at
  // 35.
  r.right = static_cast<std::int16_t>((right + 1) * cellWidth - 1);
  r.bottom = static_cast<std::int16_t>((bottom + 1) * cellHeight - 1);
  return r;
}

void UI_DISPLAY::PixelsToCells(const UI_REGION& region, int& left, int& top, int& right, int& bottom) const {
  // Division truncates toward zero: pixel 34 of 7-pixel cells is column 4, and pixel -3 is column
  // 0, not -1.
  left = region.left / cellWidth;
  top = region.top / cellHeight;
  right = region.right / cellWidth;
  bottom = region.bottom / cellHeight;
}

}  // namespace kvt
