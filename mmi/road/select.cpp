// The file dialog: browsing, the description preview, loading and saving.

#include "mmi/road/select.h"

#include <dirent.h>
#include <fnmatch.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dm/c_nbx_co.h"
#include "dm/validrec.h"
#include "kit/button.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/frame/window_table.h"
#include "mmi/road/road_windows.h"
#include "platform/variant.h"
#include "vud/filestrm.h"
#include "vud/hexfile.h"
#include "vud/vazodiz.h"

#if defined(KVT_VARIANT_QM230KVT)
#include "qm230/dm/option_file.h"
#endif

namespace kvt {

// Lets the user walk through folders and drives, previews a file's description, and loads or saves
// the codeplug. Changes of folder are not carried out where they are noticed: the handler leaves
// the target in pendingPath and posts a refresh, and Refresh works out folder, name or pattern and
// refills both lists. BuildPath turns the name field into a path and records the folder and name
// in statics, which outlive the dialog and give the next one its start. The items_ map ties list
// buttons to their raw names and depths, so it must change together with the lists.
std::string C_FILE_DIALOG::lastDirectory;
std::string C_FILE_DIALOG::lastFileName;
std::uint16_t C_FILE_DIALOG::itemCounter = 0;

namespace {

constexpr const char* kModule = "mmi/select";
constexpr MessageId kTextOverwrite = Pick<MessageId>(8, 7);
constexpr MessageId kTextOptionBoardFile = 53;

// The dialog sends these two to itself through Post, and Event acts on them before the base class
// sees them.
constexpr EVENT_TYPE kEvRefresh = 30001;
constexpr EVENT_TYPE kEvShowDrive = 30002;
// Folders nested deeper than this get no list item, because AddListItem refuses them.
constexpr std::int16_t kDeepestLevel = 19;
constexpr std::uint16_t kDriveButtonFlags = 0x21;
constexpr std::uint16_t kListButtonFlags = 0x31;
// The size in bytes is the sole test by which an option-board file is recognised before it is
// loaded.
constexpr std::int32_t kOptionBoardFileSize = 42;

// The QM230 family's option-board text file into the working codeplug's
// option-board block, the board then marked fitted (image byte 308, bit 7).
// False, with the block unchanged, when the file cannot be read as one.
[[maybe_unused]] bool LoadOptionBoardFile([[maybe_unused]] const std::string& path) {
#if defined(KVT_VARIANT_QM230KVT)
  if (LoadOptionBoardTextFile(workingCodeplug.personality.optionBoard, path) != 1) return false;
  // Set only after the block has loaded, so a failed load does not mark a board as fitted.
  workingCodeplug.personality.radioWide.Spare308High.Set(1);
  return true;
#else
  return false;
#endif
}

bool HasPattern(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A HOME that is unset or not absolute gives an empty string, which callers take as "no home
// folder".
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home == '/' ? C_FILE_DIALOG::NormalPath(home) : std::string();
}

// A mount point as /proc/mounts writes it: blanks and the like as \ooo.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // For "/media/USB\040KEY" the digits 040 are octal for 32, a blank, so the result is
    // "/media/USB KEY". Skipping three digits here plus the loop's own step passes the whole
    // escape. A backslash without three octal digits after it is copied as it is.
    if (text[i] == '\\' && i + 3 < text.size()) {
      const std::string digits = text.substr(i + 1, 3);
      if (digits.size() == 3 &&
          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        out += static_cast<char>(std::strtol(digits.c_str(), nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The entries of a folder, by name; dot entries (".", "..", hidden ones)
// are not offered.
std::vector<std::string> Entries(const std::string& folder, bool directories) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened simply lists as empty.
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    const std::string full = folder == "/" ? "/" + name : folder + "/" + name;
    struct stat info {};
    // stat follows symbolic links, so a link to a folder is listed as a folder; a broken link is
    // left out.
    if (stat(full.c_str(), &info) != 0) continue;
    if (directories ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode)) names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool Matches(const std::string& pattern, const std::string& name) {
  // "*.*" is every file, as the filter's text has always meant; codeplug
  // files come from systems that did not keep the case of names.
  if (pattern == "*.*" || pattern.empty()) return true;
  // With case folded, "*.per" also takes "UNIT.PER".
  return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

bool Ask(MessageId caption, MessageId text) { return ShowMessage(caption, text, true); }

}  // namespace

// ---- Service routines -------------------------------------------------------

std::vector<FileDialogDrive> C_FILE_DIALOG::Drives() {
  // Letters are given out in order of discovery. With a home folder and one medium under /media,
  // "/" is A, the home folder B and the medium C. A root that is already listed or is not a
  // directory uses up no letter, and nothing is added after Z.
  std::vector<FileDialogDrive> drives;
  char letter = 'A';
  auto add = [&](const std::string& root, const std::string& label) {
    if (letter > 'Z' || !IsDirectory(root)) return;
    for (const FileDialogDrive& d : drives) {
      if (d.root == root) return;
    }
    drives.push_back({letter++, root, label});
  };
  // The file system root comes first so that it gets A, the letter DriveOf falls back to.
  add("/", "/");
  const std::string home = HomeFolder();
  if (!home.empty()) add(home, "~ (" + home + ")");
  std::ifstream mounts("/proc/mounts");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string device;
    std::string point;
    if (!(fields >> device >> point)) continue;
    point = Unescape(point);
    // Other mount points are left out; they can still be reached as folders under "/".
    if (StartsWith(point, "/media/") || StartsWith(point, "/run/media/") || StartsWith(point, "/mnt/")) {
      add(point, point);
    }
  }
  return drives;
}

bool C_FILE_DIALOG::IsDirectory(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// True for anything stat can reach, folders included; SaveFile therefore tests for a folder first.
bool C_FILE_DIALOG::Exists(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

bool C_FILE_DIALOG::IsValidFileName(const std::string& name) {
  // The length is counted in bytes, as NAME_MAX is, not in characters.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos && name.size() <= NAME_MAX;
}

// Works on the text alone and does not resolve links. "/a/./b/../c" becomes "/a/c", a ".." above
// the root is dropped, and an empty path becomes "/". The result is always absolute, so a relative
// name must be joined to its folder before the call.
std::string C_FILE_DIALOG::NormalPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(path);
  while (std::getline(in, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

// "/a/b" gives "/a"; "/a" and a path without a slash both give "/".
std::string C_FILE_DIALOG::ParentOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

std::string C_FILE_DIALOG::NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Gives 1 for a codeplug file. In the QM230 family anything else is 0; otherwise the hex probe
// decides, and LoadFile accepts its 2 and 3.
std::int16_t C_FILE_DIALOG::ProbeFileKind(C_FILE_STREAM& stream) {
  if (ProbeCodeplugFile(stream)) return 1;
  if constexpr (kIsQm230) return 0;
  return C_HEX_FILE::Probe(stream);
}

// ---- Construction -----------------------------------------------------------

C_FILE_DIALOG::C_FILE_DIALOG(std::int32_t command, bool save)
    : C_WINDOW(FindWindowByCommand(command)->windowName), save_(save) {
  if (!LayoutLoaded()) return;
  struct Wanted {
    UI_WINDOW_OBJECT** field;
    const char* name;
    std::uint16_t line;
  };
  const Wanted wanted[] = {{&fileName_, "WFI_FILENAME", 217},       {&dirName_, "WFP_DIRNAME", 218},
                           {&description_, "WFI_DESCRIPTION", 219}, {&fileList_, "WFI_FILE_LIST", 220},
                           {&dirList_, "WFI_DIR_LIST", 221},        {&filters_, "WFI_FILE_FILTERS", 222},
                           {&driveList_, "WFI_DRIVE_LIST", 223}};
  for (const Wanted& w : wanted) {
    *w.field = Get(w.name);
    // A missing field is reported with its fixed number and stays null, which is why the methods
    // below test the field pointers before use.
    if (*w.field == nullptr) AssertFailed(kModule, w.line);
  }
  // Names of files and folders are shown and taken as the bytes the file
  // system holds; the description stays codeplug text.
  for (UI_WINDOW_OBJECT* field : {fileName_, dirName_}) {
    if (field != nullptr) field->SetUtf8Text(true);
  }
  // Keeps the first selection in the folder list from opening a folder; see the handling of folder
  // items in FieldEvent.
  ignoreDirSelect = 1;
  // Must be filled before the first DriveOf call below, which searches it.
  drives_ = Drives();

  char here[PATH_MAX];
  directory = getcwd(here, sizeof here) != nullptr ? NormalPath(here) : std::string();
  // Also catches a failed getcwd, which leaves the path empty.
  if (!IsDirectory(directory)) {
    directory = "/";
    lastDirectory.clear();
    lastFileName.clear();
  }
  drive = DriveOf(directory);

  if (lastDirectory.empty()) {
    lastDirectory = directory;
    lastFileName.clear();
  } else if (IsDirectory(lastDirectory)) {
    directory = lastDirectory;
    drive = DriveOf(directory);
  } else {
    // The folder has gone (a medium taken out): its drive's root, if that
    // is still there.
    char lost = DriveOf(lastDirectory);
    std::string root = "/";
    for (const FileDialogDrive& d : drives_) {
      if (d.letter == lost) root = d.root;
    }
    lastDirectory = root;
    lastFileName.clear();
    if (IsDirectory(root)) directory = root;
    drive = DriveOf(directory);
  }
}

// A dialog that failed to load is returned too, but not put on the screen, so the caller has to
// look at loadFailed. The save dialog is made the same way.
C_FILE_DIALOG* C_FILE_DIALOG::OpenDialog(std::int32_t command) {
  auto* dialog = new C_FILE_DIALOG(command, false);
  if (dialog->loadFailed == 0 && windowManager != nullptr) {
    windowManager->Center(dialog);
    windowManager->Add(dialog);
    dialog->SetNumberId(255);
  }
  return dialog;
}

C_FILE_DIALOG* C_FILE_DIALOG::SaveDialog(std::int32_t command) {
  auto* dialog = new C_FILE_DIALOG(command, true);
  if (dialog->loadFailed == 0 && windowManager != nullptr) {
    windowManager->Center(dialog);
    windowManager->Add(dialog);
    dialog->SetNumberId(255);
  }
  return dialog;
}

C_FILE_DIALOG::~C_FILE_DIALOG() = default;

// ---- Helpers ----------------------------------------------------------------

void C_FILE_DIALOG::Post(EVENT_TYPE type) {
  // Events are queued, so they run after the current handler has returned. The dialog's own events
  // are addressed to it; the close event carries no target.
  UI_EVENT event(type);
  if (type != kEvClose) event.target = this;
  eventManager->Put(event);
}

std::string C_FILE_DIALOG::FileNameText() const {
  if (fileName_ == nullptr) return "";
  std::string text = fileName_->Text();
  // A name that is not UTF-8 shows with stand-in characters; while the
  // field still shows it, the file is the one that was chosen.
  return text == shownName_ ? rawName_ : text;
}

// Keeps the exact bytes given and, read back after the field has been set, the text as the field
// shows it. FileNameText returns the bytes as long as the two shown texts agree; once the user
// edits the field, the typed text counts.
void C_FILE_DIALOG::SetFileNameText(const std::string& text) {
  if (fileName_ == nullptr) return;
  fileName_->SetText(text.c_str());
  rawName_ = text;
  shownName_ = fileName_->Text();
}

// The longest root that contains the path wins. With "/" as A and "/home/u" as B, "/home/u/x" is
// on B. "/home/user2" stays on A, because the slash added to the root keeps a mere common
// beginning from matching.
char C_FILE_DIALOG::DriveOf(const std::string& path) const {
  char best = 'A';
  std::size_t bestLength = 0;
  for (const FileDialogDrive& d : drives_) {
    const bool inside = d.root == "/" || path == d.root || StartsWith(path, (d.root + "/").c_str());
    if (inside && d.root.size() >= bestLength) {
      best = d.letter;
      bestLength = d.root.size();
    }
  }
  return best;
}

bool C_FILE_DIALOG::SelectDrive(char letter) {
  for (const FileDialogDrive& d : drives_) {
    if (d.letter != letter) continue;
    if (!IsDirectory(d.root)) return false;
    // Choosing the current drive again keeps the folder; another drive starts at its root.
    if (letter != drive) directory = d.root;
    drive = letter;
    return true;
  }
  return false;
}

std::string C_FILE_DIALOG::GetFilter() const {
  const UI_WINDOW_OBJECT* item = filters_ != nullptr ? filters_->Current() : nullptr;
  const std::string id = item != nullptr ? item->StringId() : "";
  if (id == "WFB_FILTER_A") return "*.*";
  if (id == "WFB_FILTER_F") return "*.fre";
  if (id == "WFB_FILTER_P") return "*.per";
  // No filter item chosen, or one with another id, keeps the pattern in force, for example one the
  // user typed.
  return filter;
}

// Refuses an empty name or a pattern and then leaves the path and the remembered names as they
// were. With directory "/home/u", the text "../x.per" gives "/home/x.per". On success the folder
// and the text as typed are remembered, so a preview also moves the starting point of the next
// dialog.
bool C_FILE_DIALOG::BuildPath(std::string& path) {
  const std::string text = FileNameText();
  if (text.empty() || HasPattern(text)) return false;
  path = NormalPath(text[0] == '/' ? text : directory + "/" + text);
  lastDirectory = directory;
  lastFileName = text;
  return true;
}

void C_FILE_DIALOG::FillDriveList() {
  if (driveList_ == nullptr) return;
  for (const FileDialogDrive& d : drives_) {
    const std::string id = std::string("WFB_DRIVE_ITEM_") + d.letter;
    // Items already present are kept, so a second call adds just the missing ones.
    if (driveList_->GetOptional(id.c_str()) != nullptr) continue;
    auto* item = new UIW_BUTTON(0, 0, 0, d.label.c_str(), kDriveButtonFlags, 0, &callback);
    item->SetUtf8Text(true);
    item->SetStringId(id.c_str());
    driveList_->Add(item);
  }
  UI_EVENT redisplay(kEvRedisplay);
  driveList_->Event(redisplay);
}

UI_WINDOW_OBJECT* C_FILE_DIALOG::AddListItem(const std::string& name, UI_WINDOW_OBJECT* list, std::int16_t depth) {
  if (list == nullptr || depth < -1 || depth > kDeepestLevel) return nullptr;
  char id[32];
  std::snprintf(id, sizeof id, depth >= 0 ? "WFB_DIR_ITEM_%4.4d" : "WFB_FILE_ITEM_%4.4d",
                static_cast<int>(itemCounter++));
  const std::string text = depth >= 0 ? std::string(static_cast<std::size_t>(depth), ' ') + name : name;
  auto* item = new UIW_BUTTON(0, 0, 0, text.c_str(), kListButtonFlags, 0, &callback);
  item->SetUtf8Text(true);
  item->SetStringId(id);
  item->SetFlags(1);
  list->Add(item);
  items_[item] = ListItem{depth, name};
  return item;
}

void C_FILE_DIALOG::EmptyList(UI_WINDOW_OBJECT* list) {
  if (list == nullptr) return;
  // The entries must go while the list can still name its buttons; an entry left behind would
  // describe a button that is no longer there.
  for (UI_WINDOW_OBJECT* item : list->Children()) items_.erase(item);
  list->Information(kInfoEmptyList, nullptr);
}

// Appends to the list, so the caller empties it first. For "/home/u" the rows are "/" at depth 0,
// "home" at 1, "u" at 2 and the subfolders of u at 3. FieldEvent rebuilds a path from this order
// and these depths, so the chain must come before the subfolders.
void C_FILE_DIALOG::FillDirList(const std::string& path) {
  if (dirList_ == nullptr || !IsDirectory(path)) return;
  UI_WINDOW_OBJECT* last = AddListItem("/", dirList_, 0);
  std::int16_t depth = 0;
  std::istringstream in(path);
  std::string part;
  while (std::getline(in, part, '/')) {
    if (part.empty()) continue;
    ++depth;
    if (UI_WINDOW_OBJECT* item = AddListItem(part, dirList_, depth)) last = item;
  }
  for (const std::string& name : Entries(path, true))
    AddListItem(name, dirList_, static_cast<std::int16_t>(depth + 1));
  // Adding an item again makes it the current one; here that is the open folder, or its deepest
  // ancestor that got an item.
  if (last != nullptr) dirList_->Add(last);
  if (dirName_ != nullptr) dirName_->SetText(path.c_str());
  UI_EVENT redisplay(kEvRedisplay);
  dirList_->Event(redisplay);
}

void C_FILE_DIALOG::FillFileList(const std::string& path, const std::string& pattern) {
  if (fileList_ == nullptr) return;
  std::string wanted = FileNameText();
  wanted.erase(0,
               wanted.find_first_not_of(' ') == std::string::npos ? wanted.size() : wanted.find_first_not_of(' '));
  // While the field holds just a pattern, the file used last is looked for instead, so a reopened
  // dialog finds it again.
  if (HasPattern(wanted)) wanted = lastFileName;
  if (!IsDirectory(path)) return;
  UI_WINDOW_OBJECT* chosen = nullptr;
  for (const std::string& name : Entries(path, false)) {
    if (!Matches(pattern, name)) continue;
    UI_WINDOW_OBJECT* item = AddListItem(name, fileList_, -1);
    // The comparison is exact, byte for byte, unlike the match against the pattern.
    if (item != nullptr && name == wanted) chosen = item;
  }
  if (chosen != nullptr) {
    fileList_->Add(chosen);
    // A chosen file is the file the dialog would take: its name and its
    // description show, as when the user picks it.
    SetFileNameText(wanted);
    ShowDescription();
  }
  UI_EVENT redisplay(kEvRedisplay);
  fileList_->Event(redisplay);
}

void C_FILE_DIALOG::ShowDescription() {
  std::string text;
  std::string path;
  // A pattern or a missing file leaves the text empty, which clears the field in the load dialog.
  if (BuildPath(path) && Exists(path)) {
    C_FILE_STREAM stream(path, false);
    if (stream.IsOpen()) {
      if (ProbeCodeplugFile(stream)) {
        C_PERSONALITY_FILE file(&stream);
        std::string description;
        if (file.ReadDescription(description) == 0) text = description;
      } else if (kIsQm230 && FileLength(stream) == kOptionBoardFileSize) {
        text = "Internal Option Board File";
      }
    }
  }
  // In the save dialog the field is the user's: only the description of a
  // file that is there replaces what was typed, and nothing empties it.
  if (save_ && text.empty()) return;
  if (description_ != nullptr) description_->SetText(text.c_str());
}

// ---- Events -----------------------------------------------------------------

void C_FILE_DIALOG::Refresh() {
  // A pending path is used once and dropped, so a later refresh without one shows the current
  // folder again.
  std::string source = pendingPath.value_or(directory);
  pendingPath.reset();
  source = NormalPath(source);
  std::string folder = source;
  std::string name;
  bool usable = true;
  if (!IsDirectory(source)) {
    folder = ParentOf(source);
    name = NameOf(source);
    usable = IsDirectory(folder);
  }
  // Leaves before any state or list has been changed.
  if (name.size() > NAME_MAX) {
    ShowMessage(Pick<MessageId>(1, 0), kTextFileName, false);
    return;
  }
  if (usable) {
    const char wantedDrive = DriveOf(folder);
    // SelectDrive moves directory to the drive's root, so the wanted folder has to be assigned
    // after it.
    if (wantedDrive != drive) SelectDrive(wantedDrive);
    driveToShow = drive;
    Post(kEvShowDrive);
    directory = folder;
    if (HasPattern(name)) {
      filter = name;
    } else if (!name.empty()) {
      SetFileNameText(name);
    } else {
      // For a plain folder the field shows the pattern, which BuildPath refuses, so OK does
      // nothing until a file is named.
      SetFileNameText(filter);
    }
    ShowDescription();
  }
  // Both lists are emptied even when the path was unusable, because the fills below append; they
  // then show the unchanged directory again.
  EmptyList(dirList_);
  EmptyList(fileList_);
  // A full file name entered by the user counts as OK. Being posted, it is handled after the lists
  // have been refilled.
  if (usable && !name.empty() && !HasPattern(name)) Post(EVT_OK);
  FillDirList(directory);
  FillFileList(directory, filter);
}

void C_FILE_DIALOG::ShowDrive() {
  if (driveList_ == nullptr) return;
  const std::string id = std::string("WFB_DRIVE_ITEM_") + driveToShow;
  // Adding the item makes it current, which the call below then brings into view.
  if (UI_WINDOW_OBJECT* item = driveList_->GetOptional(id.c_str())) driveList_->Add(item);
  driveList_->Information(kInfoShowCurrentItem, nullptr);
}

EVENT_TYPE C_FILE_DIALOG::Event(const UI_EVENT& event) {
  if (event.type == kEvRefresh) Refresh();
  if (event.type == kEvShowDrive) ShowDrive();
  return C_WINDOW::Event(event);
}

void C_FILE_DIALOG::LoadData(EVENT_TYPE&, std::int16_t&) {
  if (dirName_ != nullptr) dirName_->SetText(directory.c_str());
  if (filters_ != nullptr) {
    if (UI_WINDOW_OBJECT* item = filters_->GetOptional("WFB_FILTER_P")) {
      // Must come before the call to FieldEvent, which reads the filter from the list's current
      // item.
      filters_->Add(item);
      UI_EVENT select(kEvSelect);
      FieldEvent(item, select, kEvSelect);
    }
  }
  FillDriveList();
  driveToShow = drive;
  Post(kEvShowDrive);
  filter = GetFilter();
  // With no file remembered the pattern stands in for the name.
  if (lastFileName.empty()) lastFileName = filter;
  pendingPath.reset();
  // The folder list is first filled by this refresh, which also rebuilds the file list.
  Post(kEvRefresh);
}

EVENT_TYPE C_FILE_DIALOG::FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) {
  if (field == nullptr) return 0;
  const std::string id = field->StringId();
  // A code passed by the caller takes precedence over the type in the event.
  const EVENT_TYPE type = code != 0 ? code : event.type;

  if (id == "WFI_FILENAME") {
    if (type != kEvSelect) return 0;
    std::string text = FileNameText();
    // For text of blanks alone the search finds nothing, and the limit to the text's size makes it
    // empty.
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    if (text.empty()) return 0;
    // With home "/home/u", "~/x.per" becomes "/home/u/x.per". A name such as "~x" is left as an
    // ordinary file name.
    if (text == "~" || StartsWith(text, "~/")) {
      const std::string home = HomeFolder();
      if (!home.empty()) text = home + text.substr(1);
    }
    pendingPath = NormalPath(text[0] == '/' ? text : directory + "/" + text);
    Post(kEvRefresh);
    return 0;
  }

  if (id == "WFI_DIR_LIST") {
    // Moving into or out of the list may select an item by itself; this keeps such a selection
    // from changing the folder.
    if (type == kEvEnter || type == kEvLeave) ignoreDirSelect = 1;
    return 0;
  }

  if (StartsWith(id, "WFB_FILE_ITEM_")) {
    auto found = items_.find(field);
    // The name comes from the map rather than the button, whose text may not hold the file's real
    // bytes.
    const std::string name = found != items_.end() ? found->second.name : field->Text();
    if (type == kEvSelect || type == kEvChanged) {
      SetFileNameText(name);
      ShowDescription();
    } else if (type == kEvDoubleSelect) {
      SetFileNameText(name);
      Post(EVT_OK);
    }
    return 0;
  }

  if (StartsWith(id, "WFB_DIR_ITEM_")) {
    if (type == kEvDoubleSelect || (type == kEvSelect && ignoreDirSelect == 0)) {
      auto chosen = items_.find(field);
      if (chosen == items_.end() || dirList_ == nullptr) return 0;
      const std::int16_t depth = chosen->second.depth;
      std::string path;
      // Walks down the ancestors until it reaches the chosen item's depth, then takes the chosen
      // name. With rows "/", "home", "u", "a", "b" and b chosen at depth 3, the path grows to
      // "/home/u"; a, the first row at depth 3, ends the walk and b's name is added, giving
      // "/home/u/b". The slash is added from depth 2 on because the root's name already is one.
      for (UI_WINDOW_OBJECT* item : dirList_->Children()) {
        auto entry = items_.find(item);
        if (entry == items_.end()) continue;
        if (entry->second.depth >= 2) path += "/";
        if (entry->second.depth >= depth) {
          path += chosen->second.name;
          break;
        }
        path += entry->second.name;
      }
      pendingPath = NormalPath(path);
      Post(kEvRefresh);
    } else {
      // A selection that was ignored clears the flag, so the next one opens its folder.
      ignoreDirSelect = (type == kEvEnter || type == kEvLeave) ? 1 : 0;
    }
    return 0;
  }

  if (StartsWith(id, "WFB_DRIVE_ITEM_")) {
    // The prefix is 15 characters long, so the drive letter is the character at index 15.
    if (type != kEvSelect || id.size() <= 15) return 0;
    const char letter = id[15];
    if (letter == drive) return 0;
    if (SelectDrive(letter)) {
      pendingPath.reset();
      Post(kEvRefresh);
      return 0;
    }
    // The drive's root cannot be reached: the list goes back to the drive still in use, and -1 is
    // returned instead of the usual 0.
    driveToShow = drive;
    Post(kEvShowDrive);
    return -1;
  }

  // Only the file list is rebuilt here, at once and without a posted refresh, since the folder
  // stays the same.
  if (StartsWith(id, "WFB_FILTER_")) {
    if (type != kEvSelect) return 0;
    filter = GetFilter();
    SetFileNameText(filter);
    ShowDescription();
    EmptyList(fileList_);
    FillFileList(directory, filter);
    return 0;
  }
  return 0;
}

void C_FILE_DIALOG::Cancel(EVENT_TYPE&, std::int16_t&) { Post(kEvClose); }

void C_FILE_DIALOG::Ok(EVENT_TYPE&, std::int16_t&) {
  if (save_) {
    SaveFile();
  } else {
    LoadFile();
  }
}

// ---- Loading and saving -----------------------------------------------------

void C_FILE_DIALOG::LoadFile() {
  std::string path;
  // An empty name or a pattern ends the attempt without a message and leaves the dialog open.
  if (!BuildPath(path)) return;
  if (!Exists(path)) {
    ShowMessage(kCaptionQuestion, kTextFileMissing, false);
    return;
  }
  C_FILE_STREAM stream(path, false);
  if (!stream.IsOpen()) return;

  bool loaded = false;
  bool codeplug = false;
  if constexpr (kIsQm230) {
    if (ProbeCodeplugFile(stream)) {
      // Asked before Load, while a refusal can still keep the unsaved changes. The load then reads
      // from a stream of its own, not from the one used for the probe.
      if (mainWindow != nullptr && mainWindow->modified != 0 && !Ask(kCaptionQuestion, kTextDiscardChanges))
        return;
      C_FILE_STREAM second(path, false);
      if (!second.IsOpen()) return;
      C_PERSONALITY_FILE file(&second);
      // Load reports success as 0, here and for hex files below.
      loaded = file.Load() == 0;
      codeplug = loaded;
    } else if (FileLength(stream) == kOptionBoardFileSize) {
      loaded = LoadOptionBoardFile(path);
      if (!loaded) ShowMessage(kCaptionError, kTextOptionBoardFile, false);
    } else {
      ShowMessage(kCaptionError, kTextUnknownFile, false);
    }
  } else {
    // Kind 1 is a whole codeplug and replaces the one in memory, hence the question. Kinds 2 and 3
    // are handed on to the hex reader, and anything else is refused as unknown.
    const std::int16_t kind = ProbeFileKind(stream);
    if (kind == 1) {
      if (mainWindow != nullptr && mainWindow->modified != 0 && !Ask(kCaptionQuestion, kTextDiscardChanges))
        return;
      C_PERSONALITY_FILE file(&stream);
      loaded = file.Load() == 0;
      codeplug = loaded;
    } else if (kind == 2 || kind == 3) {
      C_HEX_FILE hex(&stream, kind);
      loaded = hex.Load() == 0;
    } else {
      ShowMessage(kCaptionError, kTextUnknownFile, false);
    }
  }
  // After a failure the dialog stays open, so another file can be chosen.
  if (!loaded) return;
  Post(kEvClose);
  if (mainWindow == nullptr) return;
  if (codeplug) {
    mainWindow->modified = 0;
    mainWindow->AcceptCodeplug(Pick<std::int16_t>(2, 3), lastFileName.c_str());
  } else {
    // An option board taken from a hex or option-board text file is in
    // memory only: the codeplug now differs from every file and radio, and
    // is not given up unasked.
    mainWindow->modified = 1;
  }
}

void C_FILE_DIALOG::SaveFile() {
  // Done before validation and writing, so that both work on current checksums.
  workingCodeplug.UpdateChecksums();
  {
    C_VALIDATION_LOG log;
    // Validate gives 1 for valid data. Invalid radio data ends the save in the QM230 family;
    // otherwise the user may go on, as with an invalid personality in either program.
    if (workingCodeplug.radioData.Validate(log, false) != 1) {
      if constexpr (kIsQm230) {
        ShowMessage(0, kTextRadioDataInvalid, false);
        return;
      } else {
        if (!Ask(kCaptionQuestion, kTextRadioDataInvalid)) return;
      }
    }
    if (workingCodeplug.personality.Validate(log, false) != 1 && !Ask(kCaptionQuestion, kTextPersonalityInvalid)) {
      return;
    }
  }
  std::string path;
  if (!BuildPath(path)) return;
  const std::string name = NameOf(path);
  if (!IsValidFileName(name)) {
    ShowMessage(kCaptionQuestion, kTextFileName, false);
    return;
  }
  if constexpr (kIsQm230) {
    const std::size_t point = name.find_last_of('.');
    // "unit.per" has three characters after the point and passes, "unit.perx" has four and is
    // refused. A name without a point passes.
    if (point != std::string::npos && name.size() - point - 1 > 3) {
      ShowMessageText("KVT", "Invalid filename", false);
      return;
    }
  }
  // Comes before the overwrite question, since Exists is true for folders as well.
  if (IsDirectory(path)) {
    ShowMessage(kCaptionQuestion, kTextFileName, false);
    return;
  }
  // Has to be asked before the next line opens the file for writing.
  if (Exists(path) && !Ask(kCaptionQuestion, kTextOverwrite)) return;
  C_FILE_STREAM stream(path, true);
  if (!stream.IsOpen()) return;
  C_PERSONALITY_FILE file(&stream);
  const std::string description = description_ != nullptr ? description_->Text() : "";
  // On failure the codeplug stays marked as modified and the dialog stays open.
  if (file.Save(description) != 0) return;
  if (mainWindow != nullptr) mainWindow->modified = 0;
  // Taken only after a successful write, so the copy matches what the file received.
  savedCodeplug.CopyFrom(workingCodeplug);
  Post(kEvClose);
}

// Every command other than the save command gets the load dialog.
UIW_WINDOW* BuildFileDialog(C_MAIN_WINDOW*, std::int32_t command) {
  if (command == kCommandFileSave) return C_FILE_DIALOG::SaveDialog(command);
  return C_FILE_DIALOG::OpenDialog(command);
}

}  // namespace kvt
