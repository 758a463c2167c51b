// The international-object directory with and without an international file.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "resfile/intl.h"
#include "resfile/langtab.h"
#include "tests/resfile/builder.h"

namespace kvt {
namespace {

using test::ScratchDirectory;

// Checks how a directory of language tables hands out its objects: built-in tables are registered
// by class, FindOrLoad returns a table and counts a use, Release gives the use back, and
// SelectLanguage exchanges the texts for those in the international file. The fixture writes an
// i18n.dat that has German texts for the error system alone, so the date texts show what happens
// to a class without a table. SetInternationalFile sets a file shared by the whole program, so
// tests that depend on it set it before they use the directory.
const LanguageEntry kDateTexts[] = {{"Monday", 0, "DAY_1"}, {"Tuesday", 1, "DAY_2"}, {nullptr, 0, ""}};
const LanguageEntry kGermanErrorTexts[] = {{"Fehler", 0, "ERROR_CAPTION"},
                                           {"OK", 1, "BUTTON_OK"},
                                           {"Abbrechen", 2, "BUTTON_CANCEL"},
                                           {"ASTERISK", 3, "ICON_NAME"},
                                           {nullptr, 0, ""}};

// Gives null when the object is null or no message table, since dynamic_cast yields null for both;
// EXPECT_STREQ then reports a failure instead of crashing. The false asks for no substitute when
// the number is missing.
const char* Text(C_INTERNATIONAL_OBJECT* object, MessageId number) {
  auto* table = dynamic_cast<C_LANGUAGE_TABLE*>(object);
  return table != nullptr ? table->Message(number, false) : nullptr;
}

class InternationalTest : public ::testing::Test {
protected:
  // The inner scopes matter: the object goes out of scope before Save writes the file, and the
  // writer before the same file is opened for reading.
  void SetUp() override {
    // An i18n.dat with German tables for the error system only.
    {
      C_WRITABLE_DATA_FILE writer((dir / "i18n.dat").c_str(), kDataFileCreate);
      ASSERT_EQ(C_INTERNATIONAL_OBJECT::OpenKindDirectory(&writer, kLanguageKind, true), 0);
      ASSERT_EQ(writer.MakeDirectory("de"), 0);
      ASSERT_EQ(writer.ChangeDirectory("de"), 0);
      {
        C_WRITABLE_DATA_FILE_OBJECT object(&writer, kErrorSystemClass, kMessageTableObjectId, kObjectCreate);
        C_LANGUAGE_TABLE german(kErrorSystemClass, "de");
        // 4 counts the texts without the closing null entry.
        german.TakeBuiltIn(kGermanErrorTexts, 4);
        ASSERT_EQ(german.Store(object), 0);
      }
      ASSERT_EQ(writer.Save(0), 0);
    }
    file = std::make_unique<C_DATA_FILE>((dir / "i18n.dat").c_str());
    ASSERT_EQ(file->Error(), 0);
  }
  // The installed file belongs to the fixture and is destroyed with it, so the shared pointer must
  // be cleared or the next test would start with a dangling one.
  void TearDown() override { SetInternationalFile(nullptr); }

  ScratchDirectory dir;
  std::unique_ptr<C_DATA_FILE> file;
  C_LANGUAGE_DIRECTORY directory;
};

TEST_F(InternationalTest, BuiltInTablesServeWithoutAnInternationalFile) {
  SetInternationalFile(nullptr);
  directory.RegisterBuiltIn(kErrorSystemClass, errorSystemTexts);
  EXPECT_EQ(directory.LanguageCode(), "en");
  C_INTERNATIONAL_OBJECT* table = directory.FindOrLoad(kErrorSystemClass, nullptr);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(dynamic_cast<C_LANGUAGE_TABLE*>(table)->Count(), 6);
  EXPECT_STREQ(Text(table, 3), "ASTERISK");
  EXPECT_STREQ(Text(table, 0), "Error");
  EXPECT_EQ(table->UseCount(), 1);
  // The built-in texts are used where they lie, so this table has nothing to free; once texts come
  // from the file, OwnsData turns true.
  EXPECT_FALSE(table->OwnsData());
  // A language without a file gives the default back, one use more.
  EXPECT_EQ(directory.FindOrLoad(kErrorSystemClass, "de"), table);
  EXPECT_EQ(table->UseCount(), 2);
  EXPECT_EQ(directory.FindOrLoad("UI_UNKNOWN", nullptr), nullptr);
}

TEST_F(InternationalTest, SelectLanguageSwitchesTheClassesThatHaveATable) {
  SetInternationalFile(file.get());
  directory.RegisterBuiltIn(kErrorSystemClass, errorSystemTexts);
  directory.RegisterBuiltIn("UI_DATE", kDateTexts);
  C_INTERNATIONAL_OBJECT* errors = directory.FindOrLoad(kErrorSystemClass, nullptr);
  C_INTERNATIONAL_OBJECT* dates = directory.FindOrLoad("UI_DATE", nullptr);
  directory.SelectLanguage("en");  // the current language: nothing happens
  EXPECT_STREQ(Text(errors, 0), "Error");

  // The German texts go into the object that was already handed out, so errors stays valid and no
  // third object appears. The dates have no German table and keep their texts and their code en,
  // although the directory now says de.
  directory.SelectLanguage("de");
  EXPECT_EQ(directory.LanguageCode(), "de");
  // Holders of the default objects see the new texts at once.
  EXPECT_STREQ(Text(errors, 0), "Fehler");
  EXPECT_EQ(errors->LanguageCode(), "de");
  EXPECT_TRUE(errors->OwnsData());
  EXPECT_STREQ(Text(dates, 0), "Monday");
  EXPECT_EQ(dates->LanguageCode(), "en");
  EXPECT_EQ(directory.ObjectCount(), 2u);

  directory.SelectLanguage("fr");  // no tables at all: nothing changes
  EXPECT_EQ(directory.LanguageCode(), "de");
  EXPECT_STREQ(Text(errors, 2), "Abbrechen");
}

TEST_F(InternationalTest, ReleaseKeepsDefaultsAndDeletesLoadedTables) {
  SetInternationalFile(file.get());
  directory.RegisterBuiltIn(kErrorSystemClass, errorSystemTexts);
  C_INTERNATIONAL_OBJECT* english = directory.FindOrLoad(kErrorSystemClass, nullptr);
  directory.Release(english);
  EXPECT_EQ(english->UseCount(), 0);
  EXPECT_TRUE(directory.Contains(english));
  directory.Release(english);  // not below 0
  EXPECT_EQ(english->UseCount(), 0);

  // Asking for de while en is current loads a second object beside the default. FindOrLoad brings
  // its uses to 1 and then 2, AddUse to 3, so it is still listed after two releases and goes with
  // the third. After that the pointer must not be followed.
  C_INTERNATIONAL_OBJECT* german = directory.FindOrLoad(kErrorSystemClass, "de");
  ASSERT_NE(german, nullptr);
  EXPECT_NE(german, english);
  EXPECT_FALSE(german->IsDefault());  // the current language is still en
  EXPECT_STREQ(Text(german, 0), "Fehler");
  EXPECT_EQ(directory.FindOrLoad(kErrorSystemClass, "de"), german);
  EXPECT_EQ(german->UseCount(), 2);
  EXPECT_EQ(directory.AddUse(german), german);
  directory.Release(german);
  directory.Release(german);
  EXPECT_TRUE(directory.Contains(german));
  directory.Release(german);
  EXPECT_FALSE(directory.Contains(german));

  C_LANGUAGE_TABLE stranger("UI_OTHER", "en");
  EXPECT_EQ(directory.AddUse(&stranger), nullptr);
  directory.Release(&stranger);  // not in the list: nothing happens
}

TEST_F(InternationalTest, RegistrationAfterALanguageWasChosenPrefersItsTable) {
  SetInternationalFile(file.get());
  directory.SelectLanguage("de");  // empty list: only the language directory is probed
  EXPECT_EQ(directory.LanguageCode(), "de");
  // The table is registered after de was chosen, and its default object still gets the German
  // texts. UI_DATE has none in the file and keeps the built-in ones.
  directory.RegisterBuiltIn(kErrorSystemClass, errorSystemTexts);
  C_INTERNATIONAL_OBJECT* table = directory.FindOrLoad(kErrorSystemClass, nullptr);
  ASSERT_NE(table, nullptr);
  EXPECT_STREQ(Text(table, 0), "Fehler");
  EXPECT_TRUE(table->IsDefault());
  directory.RegisterBuiltIn("UI_DATE", kDateTexts);
  EXPECT_STREQ(Text(directory.FindOrLoad("UI_DATE", nullptr), 1), "Tuesday");
}

TEST_F(InternationalTest, DisabledDirectoryRegistersAndFindsNothing) {
  C_LANGUAGE_DIRECTORY disabled(false);
  disabled.RegisterBuiltIn(kErrorSystemClass, errorSystemTexts);
  EXPECT_EQ(disabled.ObjectCount(), 0u);
  EXPECT_EQ(disabled.FindOrLoad(kErrorSystemClass, nullptr), nullptr);
  EXPECT_TRUE(languageDirectory.Enabled());
}

TEST_F(InternationalTest, LoadFromFileReportsMissingTables) {
  C_LANGUAGE_TABLE table("UI_DATE", "de");
  table.LoadFromFile(file.get(), nullptr);
  EXPECT_EQ(table.LoadError(), kDataFileNotFound);
  C_LANGUAGE_TABLE noFile(kErrorSystemClass, "de");
  SetInternationalFile(nullptr);
  noFile.LoadFromFile(nullptr, nullptr);
  EXPECT_EQ(noFile.LoadError(), kDataFileNotFound);
  C_LANGUAGE_TABLE escape(kErrorSystemClass, "~");  // a code names one directory, no path
  escape.LoadFromFile(file.get(), nullptr);
  EXPECT_EQ(escape.LoadError(), kDataFileNotFound);
  // 1 means failure and 0 success. The calls try no file at all, then a kind that is absent and
  // may not be made because the last argument is false, then the kind that SetUp made.
  EXPECT_EQ(C_INTERNATIONAL_OBJECT::OpenKindDirectory(nullptr, kLanguageKind, true), 1);
  C_WRITABLE_DATA_FILE readOnly((dir / "i18n.dat").c_str(), kDataFileRead);
  EXPECT_EQ(C_INTERNATIONAL_OBJECT::OpenKindDirectory(&readOnly, "LOCALE", false), 1);
  EXPECT_EQ(C_INTERNATIONAL_OBJECT::OpenKindDirectory(&readOnly, kLanguageKind, false), 0);
}

}  // namespace
}  // namespace kvt
