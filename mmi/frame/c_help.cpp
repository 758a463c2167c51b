/*
 * Shows help topics from a data file in one window with two faces, a searchable index and the text
 * of a single topic, which are swapped by adding and subtracting child controls. Index buttons are
 * built once per file and carry the topic's id as value and its name as string id, so a topic can
 * be reached by id, by name or by title. The search and index buttons only note a pending action
 * and start a timer; the timer event then carries it out. Closing drops the timer and the menu
 * entry, but the object lives on and can be shown again.
 */
#include "mmi/frame/c_help.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "kit/button.h"
#include "kit/display.h"
#include "kit/event.h"
#include "kit/group.h"
#include "kit/list.h"
#include "kit/text.h"
#include "kit/timer.h"
#include "kit/wndmgr.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/letter_case.h"
#include "platform/variant.h"
#include "resfile/datafile.h"

namespace kvt {

namespace {

constexpr const char* kHelpDirectory = "~UI_HELP";
constexpr std::uint16_t kTopicButtonFlags = 80;
constexpr std::uint16_t kMaxTitle = 256;
constexpr std::int32_t kTimerInterval = 200;

// The window's texts by their numbers in the QM470 family; the QM230 family
// numbers the same texts one lower.
enum : std::int32_t {
  kMsgTitle = 81,
  kMsgIcon = 83,
  kMsgClose = 84,
  kMsgIndex = 85,
  kMsgPromptFirst = 86,
  kMsgPromptSecond = 87,
  kMsgShow = 88,
};

// Index titles may be indented by two blanks, and searching must not see them: "  Squelch" becomes
// "Squelch". A text of blanks only becomes empty.
std::string WithoutLeadingBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// Allows about a third more cells than characters and cuts off the fraction: 5 characters give
// 6.5, hence 6 cells.
std::int16_t ButtonWidth(const std::string& text) {
  return static_cast<std::int16_t>(static_cast<double>(text.size()) * 1.3);
}

}  // namespace

// Builds the controls of both faces at once. Without a usable file the window is still complete,
// only with an empty index, and loadFailed tells the creator; SetHelpFile can supply a file later.
C_HELP_WINDOW::C_HELP_WINDOW(UIW_WINDOW* parent, EVENT_TYPE command, const char* helpFileName)
    : C_WINDOW(0, 0, 66, 12), parent_(parent), command_(command) {
  SetStringId("W_HELP_WINDOW");
  // The window's own Window-menu entry: the help's under 20910, the user
  // manual's under its own command, so that taking the window off removes the
  // entry that showing it made.
  menuCommand_ = IsManual() ? kCommandUserManual : kCommandHelp;
  SetNoDestroyOnClose(true);

  const std::string show = Message(kMsgShow);
  const std::string index = Message(kMsgIndex);
  const std::string close = Message(kMsgClose);
  // The lower left button shows one of these two labels in turn, so it gets the width of the
  // longer one.
  const std::int16_t leftWidth = ButtonWidth(show.size() > index.size() ? show : index);
  lowerLeft_ = new UIW_BUTTON(2, 9, leftWidth, show.c_str(), kButtonFlagSendMessage, kEvHelpSearch);
  lowerLeft_->SetStringId("HELP_LOWER_LEFT");
  lowerRight_ = new UIW_BUTTON(48, 9, ButtonWidth(close), close.c_str(), kButtonFlagSendMessage, kEvHelpClose);
  lowerRight_->SetStringId("HELP_LOWER_RIGHT");
  icon_ = new UIW_ICON(0, 0, "QUESTION", Message(kMsgIcon).c_str());
  promptFirst_ = new UIW_PROMPT(2, 0, 60, Message(kMsgPromptFirst).c_str());
  promptSecond_ = new UIW_PROMPT(2, 1, 60, Message(kMsgPromptSecond).c_str());
  search_ = new UIW_STRING(2, 2, 60, "", 100);
  search_->SetStringId("HELP_SEARCH");
  list_ = new UIW_VT_LIST(2, 3, 60, 5);
  list_->SetStringId("HELP_TOPICS");
  topicTitle_ = new UIW_PROMPT(2, 0, 60, "");
  topicTitle_->SetStringId("HELP_TOPIC_TITLE");
  topicText_ = new UIW_TEXT(2, 2, 60, 6, "");
  topicText_->SetStringId("TOPIC_CONTEXT");
  topicText_->SetViewOnly(true);

  // Every control is a child from the start, so that the window owns the
  // ones it has taken off as well.
  for (UI_WINDOW_OBJECT* control : std::initializer_list<UI_WINDOW_OBJECT*>{
           promptFirst_, promptSecond_, search_, list_, topicTitle_, topicText_, lowerLeft_, lowerRight_}) {
    Add(control);
  }
  RemoveTopicControls();

  if (helpFileName != nullptr && *helpFileName != 0) {
    file_ = new C_DATA_FILE(helpFileName);
    ownsFile_ = true;
  }
  failed_ = !FileUsable();
  if (failed_) loadFailed = 1;
  // Has to follow the opening of the file and the creation of the controls, because it fills the
  // list from the one and rearranges the other.
  ShowIndex();
  SetNumberId(255);
}

C_HELP_WINDOW::~C_HELP_WINDOW() {
  if (windowManager != nullptr && windowManager->helpSystem == this) windowManager->helpSystem = nullptr;
  // The event manager holds a plain pointer to the timer, so the timer is taken out there before
  // it is destroyed.
  if (timer_ != nullptr && eventManager != nullptr) eventManager->Subtract(timer_.get());
  timer_.reset();
  // The icon is never added to the window, so no parent deletes it.
  delete icon_;
  if (ownsFile_) delete file_;
}

bool C_HELP_WINDOW::IsManual() const { return kIsQm230 && command_ == kCommandUserManual; }

// Turns a QM470 number into the number of the running family. For QM230, kMsgClose goes from 84 to
// 83, while title and icon depend on the window: the title is 79 for the manual and 80 for the
// help, the icon 81 or 82. A missing table or text gives an empty string, never null.
std::string C_HELP_WINDOW::Message(std::int32_t kvtwNumber) const {
  std::int32_t number = kIsQm230 ? kvtwNumber - 1 : kvtwNumber;
  if constexpr (kIsQm230) {
    if (kvtwNumber == kMsgTitle) number = IsManual() ? 79 : 80;
    if (kvtwNumber == kMsgIcon) number = IsManual() ? 81 : 82;
  }
  const C_MESSAGE_TABLE* table = InstalledMessageTable();
  const char* text = table != nullptr ? table->Message(static_cast<MessageId>(number), false) : nullptr;
  return text != nullptr ? text : "";
}

bool C_HELP_WINDOW::FileUsable() const { return file_ != nullptr && file_->Error() == 0; }

std::string C_HELP_WINDOW::TopicTitle() const { return topicTitle_->Text(); }
std::string C_HELP_WINDOW::TopicText() const { return topicText_->Text(); }

EVENT_TYPE C_HELP_WINDOW::FieldEvent(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE) { return 0; }

// ---- Index and topics --------------------------------------------------------

bool C_HELP_WINDOW::ReadTopic(const std::string& name, std::string& title, std::string& text) {
  if (!FileUsable()) return false;
  const std::string path = std::string(kHelpDirectory) + "~" + name;
  C_DATA_FILE_OBJECT object(file_, path.c_str(), 0);
  if (object.Error() != 0) return false;
  char buffer[kMaxTitle + 1] = {};
  // The title is stored before the body, so it has to be loaded first even where only the body
  // matters.
  if (object.LoadString(buffer, kMaxTitle) < 0) return false;
  std::unique_ptr<char[]> body;
  if (object.LoadNewString(body) < 0) return false;
  // The results are assigned only after both loads succeeded, so on failure the caller's strings
  // keep their contents.
  title = buffer;
  text = body != nullptr ? body.get() : "";
  return true;
}

// Fills the list only while it is empty; later calls just bring the index controls back. It does
// not take off the topic controls, so callers coming from a topic call RemoveTopicControls first.
void C_HELP_WINDOW::ShowIndex() {
  if (FileUsable() && list_->First() == nullptr && file_->ChangeDirectory(kHelpDirectory) == 0) {
    struct Entry {
      std::string name;
      std::uint16_t id;
    };
    std::vector<Entry> entries;
    for (const char* name = file_->FindFirst("*"); name != nullptr; name = file_->FindNext()) {
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      entries.push_back(Entry{name, 0});
    }
    struct Topic {
      std::string name;
      std::string title;
      std::uint16_t id;
    };
    std::vector<Topic> topics;
    for (const Entry& entry : entries) {
      const std::string path = std::string(kHelpDirectory) + "~" + entry.name;
      C_DATA_FILE_OBJECT object(file_, path.c_str(), 0);
      // A topic that cannot be opened, or whose title cannot be read, is left out and the others
      // are still listed.
      if (object.Error() != 0) continue;
      char buffer[kMaxTitle + 1] = {};
      if (object.LoadString(buffer, kMaxTitle) < 0) continue;
      std::string title = buffer;
      // A field topic ("HLP_...") stands under the section before it.
      if (!kIsQm230 && entry.name.size() > 1 && entry.name[1] == 'L') title = "  " + title;
      // This id becomes the button's value, the number by which DisplayHelp finds the topic again.
      topics.push_back(Topic{entry.name, title, object.ObjectId()});
    }
    // SearchTopic stops at the first title not below the text, so the QM230 help must be sorted.
    // The manual keeps the order of the file and is searched for equal titles only; the QM470
    // family also keeps file order, as FindTopic looks through the whole list.
    if (kIsQm230 && !IsManual()) {
      std::stable_sort(topics.begin(), topics.end(), [](const Topic& a, const Topic& b) {
        return CompareTextNoCase(a.title.c_str(), b.title.c_str()) < 0;
      });
    }
    for (const Topic& topic : topics) {
      auto* button = new UIW_BUTTON(0, 0, 30, topic.title.c_str(), kTopicButtonFlags, topic.id,
                                    &C_HELP_WINDOW::TopicButtonFunction);
      // The topic's name serves as string id so that ShowNamedTopic can find and select the
      // button.
      button->SetStringId(topic.name.c_str());
      list_->Add(button);
    }
  }
  SetTitle(Message(kMsgTitle).c_str());
  lowerLeft_->SetText(Message(kMsgShow).c_str());
  // The same button starts a search on the index and leads back to the index from a topic, so
  // label and value must change together.
  lowerLeft_->SetValue(kEvHelpSearch);
  for (UI_WINDOW_OBJECT* control :
       std::initializer_list<UI_WINDOW_OBJECT*>{promptFirst_, promptSecond_, list_, search_, lowerLeft_}) {
    Add(control);
  }
  showingTopic_ = false;
}

// Only puts the topic face on; the caller has already taken the index controls off.
void C_HELP_WINDOW::ShowTopic(const std::string& title, const std::string& text) {
  topicTitle_->SetText(title.c_str());
  topicText_->SetText(text.c_str());
  SetTitle(Message(kMsgTitle).c_str());
  lowerLeft_->SetText(Message(kMsgIndex).c_str());
  lowerLeft_->SetValue(kEvHelpIndex);
  Add(topicTitle_);
  Add(topicText_);
  showingTopic_ = true;
}

void C_HELP_WINDOW::RemoveIndexControls() {
  for (UI_WINDOW_OBJECT* control :
       std::initializer_list<UI_WINDOW_OBJECT*>{promptFirst_, promptSecond_, list_, search_}) {
    Subtract(control);
  }
}

void C_HELP_WINDOW::RemoveTopicControls() {
  Subtract(topicTitle_);
  Subtract(topicText_);
}

// With null every entry loses its selection and the current entry stays what it was. That happens
// when a topic shown by name has no button in the list.
void C_HELP_WINDOW::SelectButton(UI_WINDOW_OBJECT* button) {
  for (UI_WINDOW_OBJECT* entry : list_->Children()) {
    if (entry != button && (entry->Status() & kStatusSelected) != 0) entry->ClearStatus(kStatusSelected);
  }
  if (button == nullptr) return;
  button->SetStatus(kStatusSelected);
  list_->Add(button);  // already an entry: it becomes the current one
}

// Besides resetting the selection to the first topic, this empties the search text and switches
// the window back to the index.
void C_HELP_WINDOW::ClearSelection() {
  SelectButton(list_->First());
  search_->SetText("");
  RemoveTopicControls();
  ShowIndex();
}

void C_HELP_WINDOW::Refresh() { Event(UI_EVENT(kEvRedisplay)); }

// On every false return the controls are still untouched, so the caller can go on to try another
// name.
bool C_HELP_WINDOW::ShowNamedTopic(const char* name) {
  if (name == nullptr || *name == 0 || !FileUsable()) return false;
  // FindFirst looks in the file's current directory, so the directory has to be set before it.
  if (file_->ChangeDirectory(kHelpDirectory) != 0) return false;
  // A name with pattern characters would match other topics.
  if (std::strpbrk(name, "*?") != nullptr) return false;
  const char* found = file_->FindFirst(name);
  if (found == nullptr) return false;
  std::string title;
  std::string text;
  if (!ReadTopic(name, title, text)) return false;
  // Selected although the list is about to be taken off: on return to the index this topic is the
  // marked one.
  SelectButton(list_->GetOptional(name));
  RemoveIndexControls();
  ShowTopic(title, text);
  return true;
}

// Every failure gives 0, the value that DisplayHelp treats as no context.
std::uint16_t C_HELP_WINDOW::TopicContext(const char* name) {
  if (name == nullptr || *name == 0 || std::strpbrk(name, "*?") != nullptr || !FileUsable()) return 0;
  if (file_->ChangeDirectory(kHelpDirectory) != 0 || file_->FindFirst(name) == nullptr) return 0;
  const std::string path = std::string(kHelpDirectory) + "~" + name;
  C_DATA_FILE_OBJECT object(file_, path.c_str(), 0);
  return object.Error() == 0 ? object.ObjectId() : 0;
}

void C_HELP_WINDOW::ShowIndexWindow() {
  ClearSelection();
  Show();
}

void C_HELP_WINDOW::DisplayHelp(UI_WINDOW_MANAGER* windowManagerArg, int context) {
  if (context == 0) {
    // F1 on a field without a context of its own: while an editing window
    // is open, the focused field's topic, as Help on field gives it.
    auto* owner = dynamic_cast<C_MAIN_WINDOW*>(parent_);
    // Only the help window registered with the main window answers with the focused field's topic;
    // another instance under the same parent goes on to its index.
    if (owner != nullptr && owner->helpWindow == this && owner->AnyEditingWindowOpen()) {
      const C_MAIN_WINDOW::HelpTopics topics = owner->FocusedHelpTopics();
      ShowTopicByName(topics.field.c_str(), topics.window.c_str(), windowManagerArg);
      return;
    }
    ShowIndexWindow();
    return;
  }
  BeginBusy();
  const char* found = nullptr;
  std::string name;
  // The range is checked before the cast to 16 bits, where 65537 would turn into 1 and find some
  // other topic.
  if (FileUsable() && file_->ChangeDirectory(kHelpDirectory) == 0 && context > 0 && context <= 0xFFFF) {
    found = file_->FindFirstById(static_cast<std::uint16_t>(context));
    if (found != nullptr) name = found;
  }
  std::string title;
  std::string text;
  if (found != nullptr && name != "." && name != ".." && ReadTopic(name, title, text)) {
    // The window may be showing either face at this point, so both sets of controls are taken off
    // before the new topic goes on.
    RemoveIndexControls();
    RemoveTopicControls();
    ShowTopic(title, text);
  } else if (display != nullptr) {
    // An unknown context leaves the present face as it is; the window is still shown below.
    display->Beep();
  }
  EndBusy();
  Show();
}

void C_HELP_WINDOW::ShowTopicByName(const char* name, const char* secondName, UI_WINDOW_MANAGER*) {
  // ShowNamedTopic takes off only the index controls, so those of an earlier topic have to go
  // first.
  RemoveTopicControls();
  // The second name is tried only when the first has no topic; when both fail, the index appears.
  if (!ShowNamedTopic(name) && !ShowNamedTopic(secondName)) ClearSelection();
  Show();
}

// Search of the QM470 family: looks for the text anywhere in a title, ignoring case. For "scan"
// with the titles "Scan List" and "Scan", the first is remembered as a candidate but the exact
// "Scan" wins and opens. A mere partial match is only selected.
void C_HELP_WINDOW::FindTopic(const char* text, UI_WINDOW_MANAGER* windowManagerArg) {
  if (text == nullptr || *text == 0) {
    ClearSelection();
    return;
  }
  const std::vector<UI_WINDOW_OBJECT*>& buttons = list_->Children();
  if (buttons.empty()) return;
  // The early returns stand above this line, so that each BeginBusy is matched by the EndBusy at
  // the end.
  BeginBusy();
  const std::string wanted = Upper(text);
  std::size_t start = 0;
  if (UI_WINDOW_OBJECT* current = list_->Current()) {
    start = static_cast<std::size_t>(std::find(buttons.begin(), buttons.end(), current) - buttons.begin());
    // A current entry that is not among the buttons makes find return the end; the search then
    // starts at the top.
    if (start >= buttons.size()) start = 0;
  }
  UI_WINDOW_OBJECT* candidate = nullptr;
  bool exact = false;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Wraps around once: with 5 buttons and start 3 the order is 3, 4, 0, 1, 2.
    UI_WINDOW_OBJECT* button = buttons[(start + i) % buttons.size()];
    const std::string title = Upper(WithoutLeadingBlanks(button->Text()));
    if (title.find(wanted) == std::string::npos) continue;
    if (title == wanted) {
      candidate = button;
      exact = true;
      break;
    }
    if (candidate == nullptr) candidate = button;
  }
  if (candidate != nullptr) {
    SelectButton(candidate);
    // The full title replaces the typed part, so searching again without typing matches exactly
    // and opens the topic.
    search_->SetText(WithoutLeadingBlanks(candidate->Text()).c_str());
    if (exact) DisplayHelp(windowManagerArg, static_cast<UIW_BUTTON*>(candidate)->Value());
  }
  EndBusy();
}

// Search of the QM230 family, which compares titles by order and not by content. In the sorted
// help with "Battery", "Scan" and "Volume", the text "s" passes "Battery" and selects "Scan";
// since "Scan" now stands in the search field, the next search opens it.
void C_HELP_WINDOW::SearchTopic(const char* text) {
  if (text == nullptr || *text == 0) {
    ClearSelection();
    Refresh();
    return;
  }
  BeginBusy();
  UI_WINDOW_OBJECT* stop = nullptr;
  std::int16_t r = 0;
  for (UI_WINDOW_OBJECT* item : list_->Children()) {
    r = CompareTextNoCase(item->Text().c_str(), text);
    // In the manual, whose titles are not sorted, a title above the text says nothing about those
    // after it, so only an equal one is accepted.
    if (r < 0 || (IsManual() && r > 0)) continue;
    stop = item;
    break;
  }
  if (stop != nullptr) {
    SelectButton(stop);
    search_->SetText(stop->Text().c_str());
    // The loop ended right after finding stop, so r still holds the comparison for that very
    // entry.
    if (r == 0) {
      DisplayHelp(windowManager, static_cast<UIW_BUTTON*>(stop)->Value());
    } else {
      Refresh();
    }
  }
  EndBusy();
}

void C_HELP_WINDOW::SetHelpFile(C_DATA_FILE* file, bool owns) {
  // Giving the same file again must return here, or an owned file would be deleted and then used.
  // The ownership flag stays as it was in that case.
  if (file == file_) return;
  if (ownsFile_) delete file_;
  file_ = file;
  ownsFile_ = owns;
  // The old buttons carry ids of the previous file. Emptying the list makes the next ShowIndex
  // build it anew.
  list_->DeleteAll();
  failed_ = !FileUsable();
}

// ---- On screen -------------------------------------------------------------

void C_HELP_WINDOW::Show() {
  UI_WINDOW_OBJECT* host = parent_;
  // A window already on screen is added again and redrawn, without making a second Window-menu
  // entry.
  if (shown_) {
    if (host != nullptr) {
      host->Add(this);
    } else if (windowManager != nullptr) {
      windowManager->Add(this);
    }
    Event(UI_EVENT(kEvRedisplay));
    return;
  }
  if (host != nullptr) {
    host->Add(this);
  } else if (windowManager != nullptr) {
    windowManager->Add(this);
  }
  Add(lowerLeft_);
  // Pairs the menu entry made below with its removal in Event: the entry is taken off only while
  // this flag is set.
  shown_ = true;
  if (auto* main = dynamic_cast<C_MAIN_WINDOW*>(parent_)) main->AddWindowMenuItem(Title().c_str(), menuCommand_);
}

// Fits the controls to the client area, in pixels computed from character cells. With cells of 8
// by 16 and a client area of 640 by 320, the controls reach from x 16 to 623, buttonRow is 18, the
// list covers y 48 to 287 and the buttons 288 to 303.
void C_HELP_WINDOW::Layout() {
  if (display == nullptr) return;
  const std::int32_t cw = display->cellWidth;
  const std::int32_t ch = display->cellHeight;
  if (cw <= 0 || ch <= 0) return;
  const UI_REGION client = ClientRegion();
  const std::int32_t width = client.right - client.left + 1;
  const std::int32_t height = client.bottom - client.top + 1;
  const bool minimised = (Status() & kStatusMinimized) != 0;
  if (minimised) return;
  // Below 50 columns or 8 rows the controls keep their last places; in a very low window the
  // list's bottom would otherwise end up above its top.
  if (width / cw < 50 || height / ch < 8) return;
  auto place = [](UI_WINDOW_OBJECT* object, std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom) {
    object->SetRegion(UI_REGION{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                                static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)});
  };
  const std::int32_t left = 2 * cw;
  const std::int32_t right = width - 2 * cw - 1;
  const std::int32_t buttonRow = height / ch - 2;
  for (UI_WINDOW_OBJECT* prompt :
       std::initializer_list<UI_WINDOW_OBJECT*>{promptFirst_, promptSecond_, search_, topicTitle_}) {
    // Prompts, search field and title are stretched sideways only and keep their rows.
    const UI_REGION r = prompt->Region();
    place(prompt, left, r.top, right, r.bottom);
  }
  place(list_, left, 3 * ch, right, buttonRow * ch - 1);
  place(topicText_, left, 2 * ch, right, buttonRow * ch - 1);
  const UI_REGION l = lowerLeft_->Region();
  place(lowerLeft_, left, buttonRow * ch, left + (l.right - l.left), (buttonRow + 1) * ch - 1);
  const UI_REGION r = lowerRight_->Region();
  const std::int32_t rightWidth = r.right - r.left;
  // The right button keeps its width and is measured from the right margin, so it moves with the
  // window's edge.
  place(lowerRight_, right - rightWidth, buttonRow * ch, right, (buttonRow + 1) * ch - 1);
}

// Called for the buttons of the list, and passes what happened on to the help window that holds
// them. Codes other than selecting, activating and double selecting go back unchanged.
EVENT_TYPE C_HELP_WINDOW::TopicButtonFunction(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE code) {
  if (code != kEvSelect && code != kEvDoubleSelect && code != kEvActivate) return code;
  auto* help = dynamic_cast<C_HELP_WINDOW*>(object->OwningWindow());
  if (help == nullptr) return code;
  UI_EVENT chosen(kEvHelpTopicChosen);
  chosen.object = object;
  // Sent before the opening event below, because the search started by that one reads the text
  // which this one puts into the search field.
  help->Event(chosen);
  if (code == kEvDoubleSelect) {
    UI_EVENT opened(kEvHelpTopicOpened);
    opened.object = object;
    help->Event(opened);
  }
  (void)event;
  return code;
}

EVENT_TYPE C_HELP_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvHelpSearch:
    case kEvHelpTopicOpened:
      // Only the latest request is kept: pressing another button before the timer event arrives
      // replaces it.
      pending_ = kEvHelpSearch;
      if (timer_ != nullptr) timer_->Start();
      return event.type;
    case kEvHelpIndex:
      pending_ = kEvHelpIndex;
      if (timer_ != nullptr) timer_->Start();
      return event.type;
    case kEvHelpClose:
      // The closing goes through the event queue, so this handler has returned before the window
      // is closed.
      if (eventManager != nullptr) eventManager->Put(UI_EVENT(kEvCloseCurrentChild));
      return event.type;
    case kEvHelpTopicChosen:
      if (event.object != nullptr) search_->SetText(WithoutLeadingBlanks(event.object->Text()).c_str());
      return event.type;
    case kEvTimer:
      // Events of other timers are left to the base class.
      if (event.timer == nullptr || event.timer != timer_.get()) break;
      // Stopped at once, so that one press leads to one action and not to a repeated one.
      timer_->Stop();
      if (pending_ == kEvHelpSearch) {
        const std::string text = search_->Text();
        if constexpr (kIsQm230) {
          SearchTopic(text.c_str());
        } else {
          FindTopic(text.c_str(), windowManager);
        }
      } else if (pending_ == kEvHelpIndex) {
        RemoveTopicControls();
        ShowIndex();
        Refresh();
      }
      pending_ = 0;
      return event.type;
    case kEvLoad:
      // A repeated kEvLoad keeps the existing timer instead of registering a second one.
      if (timer_ == nullptr) {
        timer_ = std::make_unique<UI_TIMER>(this, kTimerInterval);
        if (eventManager != nullptr) eventManager->Add(timer_.get());
      }
      break;
    case kEvRemoved:
    case kEvClose:
      // If kEvRemoved and kEvClose both arrive, the second finds the flag cleared and the timer
      // gone, and so does not remove the menu entry twice.
      if (shown_) {
        shown_ = false;
        if (auto* main = dynamic_cast<C_MAIN_WINDOW*>(parent_)) main->RemoveWindowMenuItem(menuCommand_);
      }
      if (timer_ != nullptr) {
        if (eventManager != nullptr) eventManager->Subtract(timer_.get());
        timer_.reset();
      }
      // Forgets a search or index request that was still waiting, so that it cannot run when the
      // window is shown again.
      pending_ = 0;
      break;
    case kEvMovedByUser:
    case kEvMove:
    case kEvRewriteText: {
      // The window takes its new size first; the controls follow it.
      const EVENT_TYPE result = C_WINDOW::Event(event);
      Layout();
      return result;
    }
    default: break;
  }
  return C_WINDOW::Event(event);
}

}  // namespace kvt
