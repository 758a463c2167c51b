/*
 * Keeps the program's language texts as one list of counted objects, each known by class name and
 * language code. Built-in tables are registered first as defaults; a request for another language
 * searches the list, then tries to load that language and falls back to the class's default. Each
 * successful lookup takes a use that Release gives back. The language code is shared state: it
 * decides which newly loaded objects become defaults, and SelectLanguage changes it.
 */
#include "resfile/intl.h"

#include <algorithm>
#include <climits>

namespace kvt {
namespace {

// A function-local static exists from its first use, so the pointer can be set or read during
// static initialization of other files. Nothing here deletes the file it points to.
C_DATA_FILE*& TheInternationalFile() {
  static C_DATA_FILE* file = nullptr;
  return file;
}

}  // namespace

void SetInternationalFile(C_DATA_FILE* file) { TheInternationalFile() = file; }
C_DATA_FILE* InternationalFile() { return TheInternationalFile(); }

// The null text ends the table; RegisterBuiltIn counts up to it, which gives 6 entries here.
const LanguageEntry errorSystemTexts[] = {
    {"Error", 0, "ERROR_CAPTION"},
    {"OK", 1, "BUTTON_OK"},
    {"Cancel", 2, "BUTTON_CANCEL"},
    {"ASTERISK", 3, "ICON_NAME"},
    {"Yes", 4, "BUTTON_YES"},
    {"No", 5, "BUTTON_NO"},
    {nullptr, 0, ""},
};

C_LANGUAGE_DIRECTORY languageDirectory(true);

C_INTERNATIONAL_DIRECTORY::C_INTERNATIONAL_DIRECTORY(bool enabled) : enabled_(enabled ? 1 : 0) {}

C_INTERNATIONAL_DIRECTORY::~C_INTERNATIONAL_DIRECTORY() = default;

// Destroys the objects whatever their use counts, so pointers handed out earlier become invalid.
// The selected language code stays.
void C_INTERNATIONAL_DIRECTORY::RemoveAll() { objects_.clear(); }

std::unique_ptr<C_INTERNATIONAL_OBJECT> C_INTERNATIONAL_DIRECTORY::MakeObject(const char* className,
                                                                              const char* languageCode) {
  return std::make_unique<C_INTERNATIONAL_OBJECT>(className, "", languageCode);
}

std::unique_ptr<C_INTERNATIONAL_OBJECT> C_LANGUAGE_DIRECTORY::MakeObject(const char* className,
                                                                         const char* languageCode) {
  return std::make_unique<C_LANGUAGE_TABLE>(className, languageCode);
}

bool C_INTERNATIONAL_DIRECTORY::Contains(const C_INTERNATIONAL_OBJECT* object) const {
  return std::any_of(objects_.begin(), objects_.end(), [object](const auto& o) { return o.get() == object; });
}

void C_INTERNATIONAL_DIRECTORY::RegisterBuiltIn(const char* className, const LanguageEntry* entries) {
  if (!Enabled() || className == nullptr || entries == nullptr) return;
  if (languageCode_.empty()) languageCode_ = "en";
  std::int16_t count = 0;
  while (count < INT16_MAX && entries[count].text != nullptr) ++count;
  std::unique_ptr<C_INTERNATIONAL_OBJECT> object = MakeObject(className, "en");
  object->TakeBuiltIn(entries, count);
  // The entries belong to the caller and must outlive the object.
  object->ownsData_ = false;
  object->isDefault_ = true;
  object->useCount_ = 0;
  // Taken before the move; growth of the list moves only the owning pointers, so this address
  // stays valid.
  C_INTERNATIONAL_OBJECT* builtIn = object.get();
  objects_.push_back(std::move(object));
  if (languageCode_ != "en") {
    C_INTERNATIONAL_OBJECT* found = FindOrLoad(className, languageCode_.c_str());
    // When the load fails, FindOrLoad gives back the built-in itself as the fallback, and it must
    // then remain the default.
    if (found != nullptr && found != builtIn) {
      found->isDefault_ = true;
      builtIn->isDefault_ = false;
    }
  }
}

// A null language code asks for the default and never loads. For example, with only a default "en"
// object present, asking for "de" finds no match and tries a load; if that fails, the "en" object
// is returned with its use count raised.
C_INTERNATIONAL_OBJECT* C_INTERNATIONAL_DIRECTORY::FindOrLoad(const char* className, const char* languageCode) {
  if (!Enabled() || className == nullptr) return nullptr;
  C_INTERNATIONAL_OBJECT* lastDefault = nullptr;
  for (const auto& object : objects_) {
    if (object->className_ != className) continue;
    if (object->isDefault_) lastDefault = object.get();
    const bool wanted = languageCode == nullptr ? object->isDefault_ : object->languageCode_ == languageCode;
    if (wanted) {
      if (object->useCount_ < INT16_MAX) ++object->useCount_;
      return object.get();
    }
  }
  if (languageCode == nullptr) return nullptr;
  std::unique_ptr<C_INTERNATIONAL_OBJECT> object = MakeObject(className, languageCode);
  object->LoadFromFile(nullptr, nullptr);
  if (object->loadError_ != 0) {
    if (lastDefault != nullptr && lastDefault->useCount_ < INT16_MAX) ++lastDefault->useCount_;
    return lastDefault;
  }
  object->ownsData_ = true;
  object->isDefault_ = languageCode_ == languageCode;
  object->useCount_ = 1;
  objects_.push_back(std::move(object));
  return objects_.back().get();
}

void C_INTERNATIONAL_DIRECTORY::Release(C_INTERNATIONAL_OBJECT* object) {
  // Searching by address before any dereference lets null or already erased pointers be ignored.
  auto it = std::find_if(objects_.begin(), objects_.end(), [object](const auto& o) { return o.get() == object; });
  if (it == objects_.end()) return;
  C_INTERNATIONAL_OBJECT& o = **it;
  if (o.useCount_ <= 0) return;
  --o.useCount_;
  // A default stays in the list at zero uses, ready for the next lookup; others are destroyed with
  // their last use.
  if (o.useCount_ == 0 && !o.isDefault_) objects_.erase(it);
}

C_INTERNATIONAL_OBJECT* C_INTERNATIONAL_DIRECTORY::AddUse(C_INTERNATIONAL_OBJECT* object) {
  if (!Contains(object)) return nullptr;
  if (object->useCount_ < INT16_MAX) ++object->useCount_;
  return object;
}

void C_INTERNATIONAL_DIRECTORY::SelectLanguage(const char* languageCode) {
  if (languageCode == nullptr || languageCode_ == languageCode) return;
  const std::string code(languageCode);
  if (objects_.empty()) {
    std::unique_ptr<C_INTERNATIONAL_OBJECT> probe = MakeObject("", languageCode);
    C_DATA_FILE* file = InternationalFile();
    // With no objects to reload, the language counts as available if its directory can be entered.
    // A '~' is refused because it would make the code a path of several directories.
    if (file != nullptr && code.find('~') == std::string::npos && !code.empty() &&
        file->ChangeDirectory(kInternationalDirectory) == 0 &&
        file->ChangeDirectory(probe->KindDirectory().c_str()) == 0 && file->ChangeDirectory(languageCode) == 0) {
      languageCode_ = code;
    }
    return;
  }
  for (const auto& object : objects_) {
    if (!object->isDefault_) continue;
    std::unique_ptr<C_INTERNATIONAL_OBJECT> loaded = MakeObject(object->className_.c_str(), languageCode);
    loaded->LoadFromFile(nullptr, nullptr);
    // A class without texts in the new language keeps its old ones; the language code changes only
    // once some class has loaded.
    if (loaded->loadError_ != 0) continue;
    // The object is refilled in place, so its users' pointers and use counts stay valid.
    object->Free();
    object->languageCode_ = code;
    object->ownsData_ = true;
    object->Assign(*loaded);
    languageCode_ = code;
    // Ownership has passed to the listed object, so the temporary must give it up before it is
    // destroyed at the end of this pass.
    loaded->ownsData_ = false;
  }
}

}  // namespace kvt
