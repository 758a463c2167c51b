// C_PRINT_DIALOG: the print dialog, where the user chooses what to print, where to, and the report's comment.
#pragma once
// On OK the choices go into the main window's print settings and the main
// window is asked (EVT_PRINT_START) to start the printout; the settings
// outlive the dialog, so the next one opens with the last choices.
//
// Ownership: the window manager owns the dialog while it is on the screen;
// OK takes it off the screen and the main window, which holds it as its
// printDialog, deletes it when it starts the printout.

#include <array>
#include <cstdint>
#include <string>

#include "mmi/fields/c_window.h"

namespace kvt {

class C_MAIN_WINDOW;

inline constexpr std::size_t MaxPrintFileNameLength = 255;
inline constexpr std::size_t MaxCommentLength = 512;

// What a printout prints, as the dialog's section list numbers it.
inline constexpr std::uint16_t kPrintHeaderAndChannels = 0;
inline constexpr std::uint16_t kPrintFullReport = 1;
inline constexpr std::uint16_t kPrintHelpFile = 2;

class C_PRINT_DIALOG : public C_WINDOW {
public:
  C_PRINT_DIALOG(const char* name, std::uint16_t& sectionOut, std::array<char, 256>& fileNameOut,
                 std::uint16_t& portOut, std::array<char, 513>& commentOut);
  ~C_PRINT_DIALOG() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;
  // OK: takes the choices; an unusable file name keeps the dialog open.
  void StartPrint();

  std::int16_t failed = 0;
  UI_WINDOW_OBJECT* sectionField = nullptr;
  UI_WINDOW_OBJECT* portField = nullptr;
  UI_WINDOW_OBJECT* toFileField = nullptr;
  UI_WINDOW_OBJECT* fileNameField = nullptr;
  UI_WINDOW_OBJECT* commentField = nullptr;
  std::int16_t toFile = 0;

private:
  void ShowChoices();
  void FollowToFile();
  void FollowSection();

  std::uint16_t& sectionOut_;
  std::array<char, 256>& fileNameOut_;
  std::uint16_t& portOut_;
  std::array<char, 513>& commentOut_;
};

// The dispatcher's builder for the print command.
UIW_WINDOW* BuildPrintDialog(C_MAIN_WINDOW* mainWindow, std::int32_t command);

}  // namespace kvt
