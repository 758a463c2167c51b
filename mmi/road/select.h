#pragma once
// C_FILE_DIALOG: the program's own file browser, for opening a codeplug (or
// an option-board file) and for saving the working codeplug. It shows the
// drives, the directory path with its subdirectories and the files that
// match the filter, and the description stored in the codeplug file under
// the cursor.
//
// Drives are the platform's: the filesystem root, the home folder and the
// mounted media. Names follow the platform's rules (any length, no slash,
// case kept).
//
// Ownership: the window manager owns the dialog once it is on the screen;
// the list items are children of the dialog's lists. The last directory and
// file name live for the whole run, shared by every file dialog.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mmi/fields/c_window.h"

namespace kvt {

class C_FILE_STREAM;

// One drive of the drive list: its letter (the list's own naming), the
// folder it stands for and the text it shows.
struct FileDialogDrive {
  char letter;
  std::string root;
  std::string label;
};

class C_FILE_DIALOG : public C_WINDOW {
public:
  // The open variant (20010) and the save variant (20020).
  static C_FILE_DIALOG* OpenDialog(std::int32_t command);
  static C_FILE_DIALOG* SaveDialog(std::int32_t command);
  ~C_FILE_DIALOG() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  void LoadFile();
  void SaveFile();

  // ---- Service routines ----------------------------------------------------
  // The drives of this machine: the root, the home folder, mounted media.
  static std::vector<FileDialogDrive> Drives();
  static bool IsDirectory(const std::string& path);
  static bool Exists(const std::string& path);
  // A name the platform accepts for a new file (not empty, not "." or "..",
  // no slash, not longer than the platform allows).
  static bool IsValidFileName(const std::string& name);
  // An absolute path with "." and ".." and doubled slashes taken out.
  static std::string NormalPath(const std::string& path);
  // The folder part and the name part of a path.
  static std::string ParentOf(const std::string& path);
  static std::string NameOf(const std::string& path);
  // The directory and the typed name joined; false (and nothing recorded)
  // for no name or a pattern.
  bool BuildPath(std::string& path);
  // 1 codeplug file, 2 or 3 a hex-digit file, 0 anything else.
  static std::int16_t ProbeFileKind(C_FILE_STREAM& stream);

  // Kept for the next dialog.
  static std::string lastDirectory;
  static std::string lastFileName;
  static std::uint16_t itemCounter;

  char drive = 'A';
  std::string directory;
  std::string filter;
  std::int16_t ignoreDirSelect = 1;
  char driveToShow = 'A';
  std::optional<std::string> pendingPath;

private:
  C_FILE_DIALOG(std::int32_t command, bool save);

  struct ListItem {
    std::int16_t depth;  // -1 for a file
    std::string name;    // the entry's own name
  };

  std::string GetFilter() const;
  bool SelectDrive(char letter);
  char DriveOf(const std::string& path) const;
  void FillDriveList();
  UI_WINDOW_OBJECT* AddListItem(const std::string& name, UI_WINDOW_OBJECT* list, std::int16_t depth);
  void FillDirList(const std::string& path);
  void FillFileList(const std::string& path, const std::string& pattern);
  void EmptyList(UI_WINDOW_OBJECT* list);
  void ShowDescription();
  void Refresh();
  void ShowDrive();
  void Post(EVENT_TYPE type);
  std::string FileNameText() const;
  void SetFileNameText(const std::string& text);

  bool save_ = false;
  std::vector<FileDialogDrive> drives_;
  std::map<const UI_WINDOW_OBJECT*, ListItem> items_;

  // The name last put in the file-name field, and the text the field showed
  // for it (they differ for a name that is not UTF-8).
  std::string rawName_;
  std::string shownName_;
  UI_WINDOW_OBJECT* fileName_ = nullptr;
  UI_WINDOW_OBJECT* dirName_ = nullptr;
  UI_WINDOW_OBJECT* description_ = nullptr;
  UI_WINDOW_OBJECT* fileList_ = nullptr;
  UI_WINDOW_OBJECT* dirList_ = nullptr;
  UI_WINDOW_OBJECT* filters_ = nullptr;
  UI_WINDOW_OBJECT* driveList_ = nullptr;
};

}  // namespace kvt
