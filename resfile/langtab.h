// C_LANGUAGE_TABLE: a message table, numbered texts of one language.
#pragma once
// Message tables: numbered texts of one language.
//
// C_LANGUAGE_TABLE holds the program's own messages (NBX_MSG_TABLE, loaded
// from the message file of the current language) and the GUI kit's per-class
// texts (built-in English, translations in "i18n.dat"). ShowMessage reads the
// program's table through C_MESSAGE_TABLE.
//
// Object format in a data file (object id 4100, normally in "~UI_MESSAGE"):
//   u16 count, then count times: u16 number, DataFileString identifier
//   (at most 31 characters), DataFileString text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mmi/frame/c_msg.h"
#include "resfile/datafile.h"
#include "resfile/writable.h"

namespace kvt {

inline constexpr std::uint16_t kMessageTableObjectId = 4100;
inline constexpr std::uint16_t kMaxMessageIdentifier = 31;
inline constexpr const char* kMessageDirectory = "~UI_MESSAGE";
inline constexpr const char* kInternationalDirectory = "~ZIL_INTERNATIONAL";
inline constexpr const char* kLanguageKind = "LANGUAGE";

struct LanguageEntry {
  const char* text;  // null for an empty text of a table loaded by name
  std::uint16_t number;
  char identifier[kMaxMessageIdentifier + 1];
};

// Language-dependent data of one kit class (or the program's message table)
// in one language.
class C_INTERNATIONAL_OBJECT {
public:
  C_INTERNATIONAL_OBJECT(const char* className, const char* kindDirectory, const char* languageCode);
  virtual ~C_INTERNATIONAL_OBJECT();
  C_INTERNATIONAL_OBJECT(const C_INTERNATIONAL_OBJECT&) = delete;
  C_INTERNATIONAL_OBJECT& operator=(const C_INTERNATIONAL_OBJECT&) = delete;

  // The data operations; the base has no data and does nothing.
  virtual std::int16_t Load(C_DATA_FILE_OBJECT& object);
  virtual std::int16_t Store(C_WRITABLE_DATA_FILE_OBJECT& object);
  virtual void Assign(const C_INTERNATIONAL_OBJECT& other);
  virtual void Free();
  // Points the object at a constant table it does not own.
  virtual void TakeBuiltIn(const LanguageEntry* entries, std::int16_t count);

  // Loads from "~ZIL_INTERNATIONAL~<kind>~<language code>~<class name>" of
  // file (null: the kit's international file), or from object when given.
  void LoadFromFile(C_DATA_FILE* file, C_DATA_FILE_OBJECT* object);
  // On a writable file: with create, makes "~ZIL_INTERNATIONAL" and the kind
  // directory; changes into them. 0 when the kind directory became current.
  static int OpenKindDirectory(C_WRITABLE_DATA_FILE* file, const char* kindDirectory, bool create);

  const std::string& ClassName() const { return className_; }
  const std::string& KindDirectory() const { return kindDirectory_; }
  const std::string& LanguageCode() const { return languageCode_; }
  std::int16_t UseCount() const { return useCount_; }
  std::int16_t LoadError() const { return loadError_; }
  bool OwnsData() const { return ownsData_; }
  bool IsDefault() const { return isDefault_; }

protected:
  std::string className_;
  std::string kindDirectory_;
  std::string languageCode_;
  std::int16_t useCount_ = 0;
  std::int16_t loadError_ = 0;
  bool ownsData_ = false;
  bool isDefault_ = false;

  friend class C_INTERNATIONAL_DIRECTORY;
};

class C_LANGUAGE_TABLE : public C_INTERNATIONAL_OBJECT, public C_MESSAGE_TABLE {
public:
  // An empty table of a kit class, for the international directory.
  C_LANGUAGE_TABLE(const char* className, const char* languageCode);
  // An empty table, then LoadByName (name, file, object); file and object
  // may be null.
  C_LANGUAGE_TABLE(const char* name, C_DATA_FILE* file, C_DATA_FILE_OBJECT* object);
  ~C_LANGUAGE_TABLE() override;

  // The text of the first entry with that number; null when there is none
  // (with useDefault: the first entry's text, null for an empty table).
  const char* Message(MessageId number, bool useDefault) const override;
  std::int16_t Count() const { return count_; }
  const LanguageEntry* Entries() const { return entries_; }

  // Reads the table from an open object; empty texts become "".
  std::int16_t Load(C_DATA_FILE_OBJECT& object) override;
  std::int16_t Store(C_WRITABLE_DATA_FILE_OBJECT& object) override;
  // Takes the other table's entries as they are (shared, not copied).
  void Assign(const C_INTERNATIONAL_OBJECT& other) override;
  void Free() override;
  void TakeBuiltIn(const LanguageEntry* entries, std::int16_t count) override;

  // Loads by a name "[path/]file[~directory]~object": the object from file
  // (opened from the name with the extension ".dat" when null), in the
  // name's directory or "~UI_MESSAGE"; empty texts become null. The table
  // stays empty when the file or the object cannot be opened, and is left
  // empty when the object is damaged.
  virtual void LoadByName(const char* name, C_DATA_FILE* file, C_DATA_FILE_OBJECT* object);
  // Writes the table by name (object id 4100, truncating an existing one).
  // 0 or -1.
  virtual int StoreByName(const char* name, C_WRITABLE_DATA_FILE* file, C_WRITABLE_DATA_FILE_OBJECT* object);

private:
  struct Data {
    std::vector<LanguageEntry> entries;
    std::vector<std::unique_ptr<char[]>> texts;
  };
  std::int16_t Read(C_DATA_FILE_OBJECT& object, bool emptyTextAsNull);

  std::shared_ptr<const Data> data_;
  const LanguageEntry* entries_ = nullptr;
  std::int16_t count_ = 0;
};

}  // namespace kvt
