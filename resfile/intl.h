// C_INTERNATIONAL_DIRECTORY: the GUI kit's language tables in a data file.
#pragma once
// The international-object directory: the GUI kit's language tables in
// memory, shared by use count, loaded on demand from the kit's international
// file "i18n.dat" ("~ZIL_INTERNATIONAL~<kind>~<language>~<class>"), and
// switched together to another language.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resfile/datafile.h"
#include "resfile/langtab.h"

namespace kvt {

inline constexpr const char* kInternationalFileName = "i18n.dat";

// The kit's open international file (not owned); null when there is none.
void SetInternationalFile(C_DATA_FILE* file);
C_DATA_FILE* InternationalFile();

class C_INTERNATIONAL_DIRECTORY {
public:
  explicit C_INTERNATIONAL_DIRECTORY(bool enabled = true);
  // Deletes every object still in the list.
  virtual ~C_INTERNATIONAL_DIRECTORY();
  C_INTERNATIONAL_DIRECTORY(const C_INTERNATIONAL_DIRECTORY&) = delete;
  C_INTERNATIONAL_DIRECTORY& operator=(const C_INTERNATIONAL_DIRECTORY&) = delete;

  // Registers the built-in English table of a class; entries end with an
  // entry whose text is null.
  void RegisterBuiltIn(const char* className, const LanguageEntry* entries);
  // An object for the class, its use count raised: the default one when no
  // code is given, else the one of that language (loaded when missing; the
  // default when the language has no table). Null when there is none.
  C_INTERNATIONAL_OBJECT* FindOrLoad(const char* className, const char* languageCode);
  // Gives back one use; a non-default object whose last use this was is
  // deleted. Default objects stay with use count 0.
  void Release(C_INTERNATIONAL_OBJECT* object);
  C_INTERNATIONAL_OBJECT* AddUse(C_INTERNATIONAL_OBJECT* object);
  // Switches every default object to the language where its table exists.
  void SelectLanguage(const char* languageCode);
  // Deletes every object.
  virtual void RemoveAll();

  const std::string& LanguageCode() const { return languageCode_; }
  bool Enabled() const { return enabled_ != 0; }
  void SetEnabled(bool enabled) { enabled_ = enabled ? 1 : 0; }
  std::size_t ObjectCount() const { return objects_.size(); }
  bool Contains(const C_INTERNATIONAL_OBJECT* object) const;

protected:
  // An empty object of the directory's kind.
  virtual std::unique_ptr<C_INTERNATIONAL_OBJECT> MakeObject(const char* className, const char* languageCode);

private:
  std::vector<std::unique_ptr<C_INTERNATIONAL_OBJECT>> objects_;
  std::string languageCode_;
  std::int16_t enabled_ = 1;
};

class C_LANGUAGE_DIRECTORY : public C_INTERNATIONAL_DIRECTORY {
public:
  using C_INTERNATIONAL_DIRECTORY::C_INTERNATIONAL_DIRECTORY;

protected:
  std::unique_ptr<C_INTERNATIONAL_OBJECT> MakeObject(const char* className, const char* languageCode) override;
};

// The one directory of language tables, built before main and deleted at exit.
extern C_LANGUAGE_DIRECTORY languageDirectory;

// The built-in English texts of the kit's error system ("UI_ERROR_SYSTEM"):
// 0 the caption, 1 and 2 the button texts, 3 the icon name, 4 and 5 the
// answers of a yes/no box; ends with a null text.
extern const LanguageEntry errorSystemTexts[];
inline constexpr const char* kErrorSystemClass = "UI_ERROR_SYSTEM";

}  // namespace kvt
