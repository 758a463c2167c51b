#pragma once
// C_MAIN_WINDOW: the program's frame window with its menus, tool bar and
// status line, the command dispatcher and the handling of its child windows.
//
// Ownership: the kit's window manager owns the main window once it is added;
// the main window owns its message table, its help windows and the print
// dialog, and as a kit container its menus and its child windows (also the
// menu items it takes out of their menus: a taken-out item stays owned by its
// menu until it is put back or the menu goes). The window table only points at
// open windows. `mainWindow` points at the current main window and never owns.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "kit/window.h"
#include "mmi/frame/screen_region.h"
#include "rif/models.h"

namespace kvt {

class C_LANGUAGE_TABLE;
class UI_WINDOW_MANAGER;
struct WindowTableEntry;

// Builds the window of one command, or gives null when it cannot. The
// dispatcher keeps one per command that has a window class; a command whose
// class is not in this program yet has none and says so when chosen.
using WindowBuilder = UIW_WINDOW* (*)(class C_MAIN_WINDOW* mainWindow, std::int32_t command);

class C_MAIN_WINDOW : public UIW_WINDOW {
public:
  // Builds the frame from the default data file's layout of that name. A
  // window that could not be built completely reports Failed(); the caller
  // deletes it.
  C_MAIN_WINDOW(const char* windowName, const char* language);
  ~C_MAIN_WINDOW() override;
  C_MAIN_WINDOW(const C_MAIN_WINDOW&) = delete;
  C_MAIN_WINDOW& operator=(const C_MAIN_WINDOW&) = delete;

  EVENT_TYPE Event(const UI_EVENT& event) override;

  // True when the layout or the message table could not be loaded: such a
  // window has no menus or no texts and must not run the program.
  bool Failed() const { return failed_; }

  // ---- Commands ------------------------------------------------------------
  EVENT_TYPE DispatchCommand(EVENT_TYPE code);
  static EVENT_TYPE ConfirmExit(UI_WINDOW_MANAGER& windowManager);
  // kind 0: cleared; 1 or 2 (QM230 family: 1 or 3): read or loaded.
  void AcceptCodeplug(std::int16_t kind, const char* sourceName);
  void ClearCodeplug();
  void CloseEditingWindows();
  bool AnyEditingWindowOpen() const;
  // Builds the main screen in a language (null: nothing to do). At start-up
  // there is no previous main window; on a language change the new window
  // takes the old one's place and state. False when no main window could be
  // built; the previous one, if any, stays.
  static bool SwitchLanguage(const char* language);
  void OpenHelpWindow();

  // ---- Status line ---------------------------------------------------------
  void SetModelText(const char* text);
  void SetSourceText(const char* text);
  void SetStatusCounts(std::int32_t channels, std::int32_t signalling, std::int32_t callLists);
  std::string ModelText() const;
  std::string SourceText() const;
  const C_LANGUAGE_TABLE* MessageTable() const { return messageTable_.get(); }

  // ---- Menus ---------------------------------------------------------------
  void UpdateMenus(const MODEL_ROW& row, bool present);
  void UpdateMenusQm230(bool present, bool scanAllowed, bool wideModel, bool model300);
  void SetItemEnabled(const char* name, bool enabled);
  void RemoveCommandItem(const char* menuName, const char* windowName);
  void HelpTopicOfField();
  // The topics HelpTopicOfField looks for: the focused field's, then its
  // window's (either empty when there is none).
  struct HelpTopics {
    std::string field;
    std::string window;
  };
  HelpTopics FocusedHelpTopics();
  // Gives every "WFI_" field of the window the help context of its Help on
  // field topic, so that F1 on it shows that topic, also in a dialog that
  // stands outside the main window (each family by its own topic rules).
  void GiveFieldHelpContexts(UI_WINDOW_OBJECT* window);

  // ---- Child windows -------------------------------------------------------
  void AddWindowMenuItem(const char* text, EVENT_TYPE command);
  void RemoveWindowMenuItem(EVENT_TYPE command);
  void RemoveWindowMenuItemByName(const char* windowName);
  void SaveWindowPosition(EVENT_TYPE command);
  void SaveWindowPositionByName(const char* windowName);
  void RemoveChildByName(const char* windowName);
  void ArrangeWindows();
  void StepFocusedWindow(bool forward);
  void SkipToolBarFocus();
  EVENT_TYPE CloseCurrentChild(bool& handled);
  EVENT_TYPE CloseLastChild(const UI_EVENT& event);
  void AddToScreen(UIW_WINDOW* window);
  void AddToMainWindow(UIW_WINDOW* window);
  // The remembered place of an editing command; null for a command without one.
  C_SCREEN_REGION* RegionOf(EVENT_TYPE command);

  // The builder seam: returns the builder it replaces (null for none).
  static WindowBuilder SetWindowBuilder(std::int32_t command, WindowBuilder builder);

  // ---- Codeplug state ------------------------------------------------------
  std::int16_t radioDataValid = 0;
  std::int16_t personalityValid = 0;
  std::int16_t fromRadio = 0;
  std::int16_t modified = 0;

  // The help windows, owned (the help window's class comes with the help
  // files; until then both stay null and the help commands say so).
  UIW_WINDOW* helpWindow = nullptr;
  UIW_WINDOW* secondHelpWindow = nullptr;
  // The print dialog while it is open, owned.
  UIW_WINDOW* printDialog = nullptr;
  std::uint16_t printSections = 0;
  std::array<char, 256> printFileName{};
  std::array<char, 513> printComment{};
  std::uint16_t printerPort = 0;

private:
  void FindHandles();
  void ApplyMenuPlan(const std::vector<struct MenuStep>& plan);
  UIW_WINDOW* CurrentChildWindow() const;
  UIW_WINDOW* ChildByName(const char* windowName) const;
  UI_WINDOW_OBJECT* MenuOrBar(const std::string& name);
  EVENT_TYPE BuildByKind(WindowTableEntry& row, bool& refused, bool& wanted);
  void SayNotAvailable(EVENT_TYPE command, bool never = false);
  void CloseChild(UIW_WINDOW* child);
  void ResetRegions();
  bool ReplacingPrevious() const;

  bool failed_ = false;
  std::unique_ptr<C_LANGUAGE_TABLE> messageTable_;
  UI_WINDOW_OBJECT* windowMenu_ = nullptr;
  UI_WINDOW_OBJECT* modelField_ = nullptr;
  UI_WINDOW_OBJECT* sourceField_ = nullptr;
  UI_WINDOW_OBJECT* versionField_ = nullptr;
  UI_WINDOW_OBJECT* poolField_ = nullptr;
  UI_WINDOW_OBJECT* secretButton_ = nullptr;
  // The items that the menu rules take out and put back, by name.
  std::map<std::string, UI_WINDOW_OBJECT*> items_;
  std::map<EVENT_TYPE, C_SCREEN_REGION> regions_;
};

extern C_MAIN_WINDOW* mainWindow;
// The current language: two characters and a NUL.
extern char languageCode[3];
// Feature bits of the model of the codeplug in memory (QM470 family).
extern std::uint32_t modelFeatureMask;
// The same for the QM230 family (16 bits).
extern std::uint16_t modelFlags;

// QM230 family's name for SwitchLanguage.
bool OpenMainScreen(const char* language);
// Opens serialPort on COM<portIndex + 1>; with device, that port reaches
// device from now on (only when it opens). A failure keeps the port that was
// open and says which device did not open and why.
bool OpenSerialPort(std::uint16_t portIndex, const std::string* device = nullptr);
bool LanguageFilesPresent(const char* language);
void SelectCodeplugLayout();
void StoreAllWindows();
bool IsWindowKindOpen(std::uint16_t kind);
// 1 when an editing window is open (and the refusal was shown).
std::int16_t RefuseIfEditorsOpen(std::int16_t flag);
void SetWindowRegion(UIW_WINDOW* window, const C_SCREEN_REGION& region);

// Free system resources in percent for 0 system, 1 GDI, 2 USER. Linux has no
// such heaps: the default reports 100; tests put in their own.
using FreeResourcesProbe = std::int32_t (*)(std::int32_t which);
FreeResourcesProbe SetFreeResourcesProbe(FreeResourcesProbe probe);

}  // namespace kvt
