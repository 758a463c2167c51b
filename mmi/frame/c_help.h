#pragma once
// C_HELP_WINDOW: the program's help, an index of topics and one topic at a
// time, read from a help data file ("~UI_HELP": one object per topic, named
// by the topic, numbered by its help context, holding title and text). It is
// also the kit's help system.
//
// Ownership: the main window creates the help window, keeps and deletes it;
// closing it through the kit only takes it off the screen (no-destroy), so the
// main window's pointer stays good. The help window owns its help file when it
// opened it, its controls (all of them are its children, shown or taken off)
// and its timer.

#include <cstdint>
#include <memory>
#include <string>

#include "kit/helpsys.h"
#include "mmi/fields/c_window.h"

namespace kvt {

class C_DATA_FILE;
class UI_TIMER;
class UIW_BUTTON;
class UIW_PROMPT;
class UIW_STRING;
class UIW_TEXT;
class UIW_VT_LIST;
class UIW_ICON;

// The help window's own events.
inline constexpr EVENT_TYPE kEvHelpSearch = -2999;       // lower-left button in the index
inline constexpr EVENT_TYPE kEvHelpIndex = -2998;        // lower-left button on a topic
inline constexpr EVENT_TYPE kEvHelpClose = -2997;        // lower-right button
inline constexpr EVENT_TYPE kEvHelpTopicChosen = -2996;  // a topic button was selected
inline constexpr EVENT_TYPE kEvHelpTopicOpened = -2995;  // a topic button was double-clicked

class C_HELP_WINDOW : public C_WINDOW, public UI_HELP_SYSTEM {
public:
  // parent: the main window. command: 20910 (help) or, in the QM230 family,
  // 20940 (the user manual). helpFileName: the data file to open; none, or
  // one that reports an error, leaves the window failed with an empty index.
  C_HELP_WINDOW(UIW_WINDOW* parent, EVENT_TYPE command, const char* helpFileName);
  ~C_HELP_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;

  // The topic called name, else the one called secondName, with its button
  // selected; neither: the index. Then the window comes up.
  virtual void ShowTopicByName(const char* name, const char* secondName, UI_WINDOW_MANAGER* windowManager);
  // The index search over the topic buttons for text (see the source).
  virtual void FindTopic(const char* text, UI_WINDOW_MANAGER* windowManager);
  // The QM230 family's search: the first title not below the text (the user
  // manual: equal to it); an exact title shows its topic.
  void SearchTopic(const char* text);

  // The index with its first topic selected (Help index, User manual).
  void ShowIndexWindow();
  // UI_HELP_SYSTEM (F1): while an editing window is open, context 0 shows
  // the focused field's topic as Help on field does; else context 0 shows the index with its first topic selected,
  // another the topic of that number (a beep when there is none).
  void DisplayHelp(UI_WINDOW_MANAGER* windowManager, int context) override;
  // The help context of the topic of that name (the number F1 shows it by);
  // 0 when the file has no such topic.
  std::uint16_t TopicContext(const char* name);
  void SetHelpFile(C_DATA_FILE* file, bool owns) override;

  // ---- What the window shows (for its owner and for tests) ----------------
  bool Failed() const { return failed_; }
  bool Shown() const { return shown_; }
  bool ShowingTopic() const { return showingTopic_; }
  EVENT_TYPE Command() const { return command_; }
  UIW_VT_LIST* TopicList() const { return list_; }
  UIW_STRING* SearchField() const { return search_; }
  UIW_BUTTON* LowerLeftButton() const { return lowerLeft_; }
  UIW_BUTTON* LowerRightButton() const { return lowerRight_; }
  UI_TIMER* Timer() const { return timer_.get(); }
  EVENT_TYPE PendingAction() const { return pending_; }
  std::string TopicTitle() const;
  std::string TopicText() const;

  // The topic buttons' user function.
  static EVENT_TYPE TopicButtonFunction(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE code);

private:
  void ShowIndex();
  void ShowTopic(const std::string& title, const std::string& text);
  void RemoveIndexControls();
  void RemoveTopicControls();
  void ClearSelection();
  void Refresh();
  void Show();
  void Layout();
  void SelectButton(UI_WINDOW_OBJECT* button);
  // Reads the topic object called name; false when it cannot be read.
  bool ReadTopic(const std::string& name, std::string& title, std::string& text);
  // The topic called name (title and text), shown; false when there is none.
  bool ShowNamedTopic(const char* name);
  bool FileUsable() const;
  std::string Message(std::int32_t kvtwNumber) const;
  bool IsManual() const;

  C_DATA_FILE* file_ = nullptr;
  bool ownsFile_ = false;
  UIW_WINDOW* parent_;
  EVENT_TYPE command_;
  EVENT_TYPE menuCommand_;
  bool failed_ = false;
  bool shown_ = false;
  bool showingTopic_ = false;
  EVENT_TYPE pending_ = 0;
  std::unique_ptr<UI_TIMER> timer_;

  UIW_BUTTON* lowerLeft_ = nullptr;
  UIW_BUTTON* lowerRight_ = nullptr;
  UIW_ICON* icon_ = nullptr;
  UIW_PROMPT* promptFirst_ = nullptr;
  UIW_PROMPT* promptSecond_ = nullptr;
  UIW_STRING* search_ = nullptr;
  UIW_VT_LIST* list_ = nullptr;
  UIW_PROMPT* topicTitle_ = nullptr;
  UIW_TEXT* topicText_ = nullptr;
};

}  // namespace kvt
