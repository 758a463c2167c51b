/*
 * Finds, reads and writes tables of numbered texts kept as objects in a data file. A load first
 * settles where the object lies, by language directory or by name, and then hands it to one
 * parser, which builds a complete block of entries and texts before the table points at it.
 * Storing writes the same record layout back. A table may also point at a constant array or share
 * another table's block, so the ownership flag decides whether freeing drops the entries. Changing
 * directories alters the current directory of the file passed in, and callers see that afterwards.
 */
#include "resfile/langtab.h"

#include <cstring>
#include <new>

#include "resfile/intl.h"

namespace kvt {
namespace {

// The bytes a table entry takes at least: number, two empty strings.
constexpr std::uint32_t kSmallestEntry = 6;

// Cuts the file part at its last dot and appends ".dat": path "lang" and file "msg.txt" give
// "lang/msg.dat". The path "/" is handled apart so that the result has one slash, not two.
std::string WithDatExtension(const DataFileNameParts& parts) {
  std::string file = parts.file;
  std::size_t dot = file.rfind('.');
  if (dot != std::string::npos) file.erase(dot);
  file += ".dat";
  if (parts.path.empty()) return file;
  return parts.path == "/" ? "/" + file : parts.path + "/" + file;
}

}  // namespace

// ---- C_INTERNATIONAL_OBJECT -----------------------------------------------------

C_INTERNATIONAL_OBJECT::C_INTERNATIONAL_OBJECT(const char* className, const char* kindDirectory,
                                               const char* languageCode)
    : className_(className != nullptr ? className : ""),
      kindDirectory_(kindDirectory != nullptr ? kindDirectory : ""),
      languageCode_(languageCode != nullptr ? languageCode : "") {}

C_INTERNATIONAL_OBJECT::~C_INTERNATIONAL_OBJECT() = default;

// Returning 0 means that LoadFromFile on a plain base object ends without an error once the
// directories and the object are found.
std::int16_t C_INTERNATIONAL_OBJECT::Load(C_DATA_FILE_OBJECT&) { return 0; }
std::int16_t C_INTERNATIONAL_OBJECT::Store(C_WRITABLE_DATA_FILE_OBJECT&) { return 0; }
void C_INTERNATIONAL_OBJECT::Assign(const C_INTERNATIONAL_OBJECT&) {}
void C_INTERNATIONAL_OBJECT::Free() {}
void C_INTERNATIONAL_OBJECT::TakeBuiltIn(const LanguageEntry*, std::int16_t) {}

// Descends one directory level at a time and leaves the last one reached as the current directory
// of the source. The result is reported in loadError_, not by a return value.
void C_INTERNATIONAL_OBJECT::LoadFromFile(C_DATA_FILE* file, C_DATA_FILE_OBJECT* object) {
  C_DATA_FILE* source = file != nullptr ? file : InternationalFile();
  if (source == nullptr) {
    loadError_ = kDataFileNotFound;
    return;
  }
  // The language code comes from the configuration; it names one directory.
  const bool plainCode = languageCode_.find('~') == std::string::npos && !languageCode_.empty();
  // An empty code, or one such as "de~x" that would name more than one level, is refused before
  // any directory is changed. The directories must exist even when the caller passes an open
  // object.
  if (!plainCode || source->ChangeDirectory(kInternationalDirectory) != 0 ||
      source->ChangeDirectory(kindDirectory_.c_str()) != 0 ||
      source->ChangeDirectory(languageCode_.c_str()) != 0) {
    loadError_ = kDataFileNotFound;
    return;
  }
  if (object != nullptr) {
    // Raised before Load and kept when Load fails; Read has then left a language table empty, so a
    // later Free has nothing to lose.
    ownsData_ = true;
    loadError_ = Load(*object);
    return;
  }
  C_DATA_FILE_OBJECT data(source, className_.c_str(), 0);
  loadError_ = data.Error();
  if (loadError_ == 0) {
    ownsData_ = true;
    loadError_ = Load(data);
  }
}

// The results of making the directories are ignored, since a directory that already exists also
// counts as a failure there. The error is cleared each time because MakeDirectory refuses to work
// while one is set. The two changes at the end decide the result.
int C_INTERNATIONAL_OBJECT::OpenKindDirectory(C_WRITABLE_DATA_FILE* file, const char* kindDirectory, bool create) {
  if (file == nullptr || kindDirectory == nullptr) return 1;
  if (create) {
    file->MakeDirectory(kInternationalDirectory);
    file->ClearError();
    if (file->ChangeDirectory(kInternationalDirectory) == 0) file->MakeDirectory(kindDirectory);
    file->ClearError();
  }
  if (file->ChangeDirectory(kInternationalDirectory) != 0) return 1;
  return file->ChangeDirectory(kindDirectory) == 0 ? 0 : 1;
}

// ---- C_LANGUAGE_TABLE -----------------------------------------------------------

C_LANGUAGE_TABLE::C_LANGUAGE_TABLE(const char* className, const char* languageCode)
    : C_INTERNATIONAL_OBJECT(className, kLanguageKind, languageCode) {}

// The virtual LoadByName is called during construction, so this class's version runs even when a
// derived class overrides it.
C_LANGUAGE_TABLE::C_LANGUAGE_TABLE(const char* name, C_DATA_FILE* file, C_DATA_FILE_OBJECT* object)
    : C_INTERNATIONAL_OBJECT(name, kLanguageKind, "") {
  LoadByName(name, file, object);
}

C_LANGUAGE_TABLE::~C_LANGUAGE_TABLE() { Free(); }

// Linear search in which the first of several equal numbers wins. A match whose text is null
// returns null even with useDefault, because the fallback is reached just when no number matches.
const char* C_LANGUAGE_TABLE::Message(MessageId number, bool useDefault) const {
  const auto wanted = static_cast<std::uint16_t>(number);
  for (std::int16_t i = 0; i < count_; ++i) {
    if (entries_[i].number == wanted) return entries_[i].text;
  }
  if (useDefault && count_ > 0) return entries_[0].text;
  return nullptr;
}

std::int16_t C_LANGUAGE_TABLE::Read(C_DATA_FILE_OBJECT& object, bool emptyTextAsNull) {
  // Free leaves a built-in table in place, so the fields are also cleared by hand. Every failure
  // below therefore returns with an empty table.
  Free();
  data_.reset();
  entries_ = nullptr;
  count_ = 0;
  // An error recorded by the object itself takes precedence over the general fallback code.
  auto failed = [&object](std::int16_t fallback) { return object.Error() != 0 ? object.Error() : fallback; };
  std::uint16_t count = 0;
  if (object.Load(&count) != 2) return failed(kDataFileBadFormat);
  // The count is a signed 16-bit number in the table, and every entry takes
  // at least six bytes: a count that the object cannot hold is refused
  // before anything is allocated for it.
  if (count > INT16_MAX) return kDataFileBadFormat;
  const std::uint32_t size = object.Size();
  // Gives 0 instead of wrapping when the position is past the end. For 100 entries at least 600
  // bytes must be left; 599 are refused.
  const std::uint32_t left = size > object.Position() ? size - object.Position() : 0;
  if (static_cast<std::uint64_t>(count) * kSmallestEntry > left) return kDataFileBadFormat;
  try {
    auto data = std::make_shared<Data>();
    data->entries.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
      LanguageEntry entry{};
      if (object.Load(&entry.number) != 2) return failed(kDataFileBadFormat);
      if (object.LoadString(entry.identifier, kMaxMessageIdentifier) < 0) return failed(kDataFileBadFormat);
      std::unique_ptr<char[]> text;
      if (object.LoadNewString(text) < 0) return failed(kDataFileBadFormat);
      // A null text here stands for an empty string; tables read through Load get a real "" so
      // that their callers need not test for null.
      if (!text && !emptyTextAsNull) {
        text.reset(new char[1]);
        text[0] = '\0';
      }
      // The pointer stays valid when text moves into the list, since moving a unique_ptr does not
      // move the characters it owns.
      entry.text = text.get();
      if (text) data->texts.push_back(std::move(text));
      data->entries.push_back(entry);
    }
    // Must be taken before data is moved from. The vector's storage stays where it is while data_
    // holds the block.
    entries_ = data->entries.data();
    count_ = static_cast<std::int16_t>(count);
    data_ = std::move(data);
  } catch (const std::bad_alloc&) {
    return kDataFileNoMemory;
  }
  ownsData_ = true;
  return 0;
}

std::int16_t C_LANGUAGE_TABLE::Load(C_DATA_FILE_OBJECT& object) {
  loadError_ = Read(object, false);
  return loadError_;
}

// Writes the layout that Read expects. A failure part way leaves the object with the entries
// written so far.
std::int16_t C_LANGUAGE_TABLE::Store(C_WRITABLE_DATA_FILE_OBJECT& object) {
  auto failed = [this, &object]() {
    loadError_ = object.Error() != 0 ? object.Error() : kDataFileBadFormat;
    return loadError_;
  };
  if (count_ < 0 || object.Store(static_cast<std::uint16_t>(count_)) != 2) return failed();
  for (std::int16_t i = 0; i < count_; ++i) {
    const LanguageEntry& entry = entries_[i];
    char identifier[kMaxMessageIdentifier + 1];
    // Copies 31 characters and ends them itself, so StoreString stops within the buffer even when
    // the entry's own field has no terminator.
    std::memcpy(identifier, entry.identifier, kMaxMessageIdentifier);
    identifier[kMaxMessageIdentifier] = '\0';
    // StoreString writes a null text as length 0, so a table loaded by name keeps its empty texts.
    if (object.Store(entry.number) != 2 || object.StoreString(identifier) < 0 ||
        object.StoreString(entry.text) < 0) {
      return failed();
    }
  }
  loadError_ = 0;
  return 0;
}

// An object of another kind, or the table itself, changes nothing. Sharing data_ keeps entries_
// valid after the other table is gone; for a built-in table data_ is null and entries_ points at
// the constant array.
void C_LANGUAGE_TABLE::Assign(const C_INTERNATIONAL_OBJECT& other) {
  const auto* table = dynamic_cast<const C_LANGUAGE_TABLE*>(&other);
  if (table == nullptr || table == this) return;
  data_ = table->data_;
  entries_ = table->entries_;
  count_ = table->count_;
}

// Drops this table's share of the block; other tables that took it by Assign keep theirs. A
// built-in table is left readable.
void C_LANGUAGE_TABLE::Free() {
  if (!ownsData_) return;
  data_.reset();
  entries_ = nullptr;
  count_ = 0;
}

void C_LANGUAGE_TABLE::TakeBuiltIn(const LanguageEntry* entries, std::int16_t count) {
  data_.reset();
  entries_ = entries;
  // A null array or a negative count becomes 0, so the loops over entries_ do not start.
  count_ = entries != nullptr && count > 0 ? count : 0;
  ownsData_ = false;
}

void C_LANGUAGE_TABLE::LoadByName(const char* name, C_DATA_FILE* file, C_DATA_FILE_OBJECT* object) {
  if (object != nullptr) {
    loadError_ = Read(*object, true);
    return;
  }
  // Without a name and an object there is nothing to load: the table and loadError_ stay as they
  // were.
  if (name == nullptr) return;
  // The name is split twice: this form serves for names inside the data file, the one made with
  // false for the file on disk.
  const DataFileNameParts upper = SplitDataFileName(name, true);
  std::unique_ptr<C_DATA_FILE> opened;
  if (file == nullptr) {
    opened = std::make_unique<C_DATA_FILE>(WithDatExtension(SplitDataFileName(name, false)).c_str());
    if (opened->Error() != 0) {
      loadError_ = opened->Error();
      return;
    }
    file = opened.get();
  }
  // Falls back to the message directory when the name gives no directory or that directory cannot
  // be entered.
  if (upper.objectDirectory.empty() || file->ChangeDirectory(upper.objectDirectory.c_str()) != 0) {
    if (file->ChangeDirectory(kMessageDirectory) != 0) {
      loadError_ = file->Error() != 0 ? file->Error() : kDataFileNotFound;
      return;
    }
  }
  // A name without an object part uses its file part as the object name.
  const std::string objectName = upper.objectName.empty() ? upper.file : upper.objectName;
  C_DATA_FILE_OBJECT source(file, objectName.c_str(), 0);
  if (source.Error() != 0) {
    loadError_ = source.Error();
    return;
  }
  loadError_ = Read(source, true);
}

// With an open object the name is not looked at. Otherwise the object name is derived as in
// LoadByName, so the same name finds the table again.
int C_LANGUAGE_TABLE::StoreByName(const char* name, C_WRITABLE_DATA_FILE* file,
                                  C_WRITABLE_DATA_FILE_OBJECT* object) {
  if (object != nullptr) return Store(*object) == 0 ? 0 : -1;
  if (name == nullptr) return -1;
  const DataFileNameParts upper = SplitDataFileName(name, true);
  std::unique_ptr<C_WRITABLE_DATA_FILE> opened;
  if (file == nullptr) {
    opened = std::make_unique<C_WRITABLE_DATA_FILE>(WithDatExtension(SplitDataFileName(name, false)).c_str(),
                                                    kDataFileOpenForWrite);
    if (opened->Error() != 0) return -1;
    file = opened.get();
  }
  if (upper.objectDirectory.empty() || file->ChangeDirectory(upper.objectDirectory.c_str()) != 0) {
    if (file->ChangeDirectory(kMessageDirectory) != 0) {
      if (file->MakeDirectory(kMessageDirectory) != 0 || file->ChangeDirectory(kMessageDirectory) != 0) return -1;
    }
  }
  const std::string objectName = upper.objectName.empty() ? upper.file : upper.objectName;
  {
    // The inner block closes the object before Save copies the file. Truncating replaces an object
    // of that name instead of writing over its start.
    C_WRITABLE_DATA_FILE_OBJECT target(file, objectName.c_str(), kMessageTableObjectId,
                                       kObjectWrite | kObjectTruncate | kObjectCreate);
    if (target.Error() != 0 || Store(target) != 0) return -1;
  }
  // A file opened here is saved here; the caller saves its own.
  if (opened && opened->Save(0) != 0) return -1;
  return 0;
}

}  // namespace kvt
