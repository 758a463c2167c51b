// Building windows from their stored records: the object and user tables,
// what the audit hears, and windows whose layout cannot be loaded.

#include "kit/record.h"
#include "resfile/writable.h"
#include "tests/kit/probes.h"
#include "tests/support/kit_fixture.h"

namespace kvt::test {
namespace {

// Callback is a plain function, so what it hears is kept at file level. SetUp empties it so that
// one test's calls do not reach the next.
std::vector<std::pair<std::string, EVENT_TYPE>> calls;

EVENT_TYPE Callback(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE code) {
  calls.emplace_back(object->StringId(), code);
  return code;
}

// A probe field that can be built from a stored record. ProbeField's constructor takes no record
// here, so a temporary UI_WINDOW_OBJECT reads the record and looks up the user function, and the
// field copies the result before the temporary goes.
class StoredField : public ProbeField {
public:
  explicit StoredField(const UI_RECORD& record, const UI_ITEM* userTable) : ProbeField("", nullptr) {
    // The common part as the base's record constructor takes it.
    UI_WINDOW_OBJECT common(record, userTable);
    SetStringId(record.stringId.c_str());
    SetUserFunction(common.UserFunction());
  }
  // Has the parameter list an object table row expects. The field has no use for the file or the
  // object table, so they are left unnamed.
  static UI_WINDOW_OBJECT* New(const char*, C_DATA_FILE*, const UI_RECORD* record, const UI_ITEM*,
                               const UI_ITEM* userTable) {
    return new StoredField(*record, userTable);
  }
  // A class the table knows but whose maker returns null. This lets a test tell a null object from
  // a class id that has no row.
  static UI_WINDOW_OBJECT* Nothing(const char*, C_DATA_FILE*, const UI_RECORD*, const UI_ITEM*, const UI_ITEM*) {
    return nullptr;
  }
};

constexpr std::uint16_t kFieldClass = 3601;
constexpr std::uint16_t kNullClass = 3602;

// "callback" is the one name here, so a record asking for "nosuch" finds no function.
const UI_ITEM kUsers[] = {{1, nullptr, Callback, "callback", 0}, {kTableEnd, nullptr, nullptr, nullptr, 0}};

// The core rows are copied up to their end row, which is left out, and the two test classes
// follow. The end row must come last, since readers stop at it.
std::vector<UI_ITEM> Table() {
  std::vector<UI_ITEM> rows;
  for (const UI_ITEM* r = CoreObjectTable(); r->value != kTableEnd; ++r) rows.push_back(*r);
  rows.push_back({kFieldClass, StoredField::New, nullptr, "TEST_FIELD", 0});
  rows.push_back({kNullClass, StoredField::Nothing, nullptr, "TEST_NULL", 0});
  rows.push_back({kTableEnd, nullptr, nullptr, nullptr, 0});
  return rows;
}

UI_RECORD Child(std::uint16_t classId, const char* name, const char* function = "") {
  UI_RECORD r;
  r.classId = classId;
  r.stringId = name;
  r.userFunction = function;
  r.right = 9;
  return r;
}

// Gives each test a fresh file held in memory and an object table kept as a member, so
// table.data() stays valid for the windows built in the test body.
class Loader : public KitFixture {
protected:
  C_WRITABLE_DATA_FILE file{"screen", kDataFileMemoryOnly};
  std::vector<UI_ITEM> table = Table();

  void SetUp() override {
    KitFixture::SetUp();
    calls.clear();
    // Store puts its objects inside this directory, so it has to exist before a test stores a
    // window.
    ASSERT_EQ(file.MakeDirectory(kWindowDirectory), 0);
  }
  // Stores bytes as the object of a window of that name.
  void Store(const char* name, const std::vector<std::uint8_t>& bytes) {
    // Directory and name are joined by "~", so W_LOADED becomes the window directory's path
    // followed by "~W_LOADED".
    const std::string path = std::string(kWindowDirectory) + "~" + name;
    C_WRITABLE_DATA_FILE_OBJECT object(&file, path.c_str(), kWindowObjectId,
                                       kObjectWrite | kObjectTruncate | kObjectCreate);
    ASSERT_EQ(object.Error(), 0);
    // With an item size of 1 the returned count is a count of bytes, so a short write fails here
    // and not later as a puzzling load error.
    ASSERT_EQ(object.Store(bytes.data(), 1, static_cast<std::uint32_t>(bytes.size())),
              static_cast<std::int32_t>(bytes.size()));
  }
  // Stores the encoded record under the root's own string id, which is the name a test must then
  // open.
  void Store(const UI_RECORD& root) {
    std::vector<std::uint8_t> bytes;
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(EncodeWindow(root, bytes));
    Store(root.stringId.c_str(), bytes);
  }
  // Matches part of the reported name, because a report can carry more than the id, as in "FIELD_B
  // (nosuch)".
  bool Heard(UI_AUDIT_KIND kind, const std::string& name) const {
    for (const AuditReport& a : audits) {
      if (a.kind == kind && a.name.find(name) != std::string::npos) return true;
    }
    return false;
  }
};

// Of five stored children, three are built. Class 999 has no row and kNullClass yields null, so
// both are left out and reported, and the load still succeeds.
TEST_F(Loader, BuildsTheChildrenItHasClassesForAndReportsTheRest) {
  UI_RECORD root = WindowRecord("W_LOADED", 30, 6);
  root.children.push_back(Child(kClassGeometryManager, "GEOMETRY"));
  root.children.push_back(Child(999, "ODD"));
  root.children.push_back(Child(kNullClass, "NOTHING"));
  root.children.push_back(Child(kFieldClass, "FIELD_A", "callback"));
  root.children.push_back(Child(kFieldClass, "FIELD_B", "nosuch"));
  Store(root);
  Wm().SetDefaultDataFile(&file);  // a window finds its layout in the default file
  UIW_WINDOW window("W_LOADED", nullptr, table.data(), kUsers);

  EXPECT_EQ(window.Status() & kStatusReadError, 0);
  EXPECT_EQ(window.Title(), "W_LOADED");
  // The record is 30 cells wide at 8 pixels a cell, giving 240.
  EXPECT_EQ(window.Region().Width(), 30 * 8);
  std::vector<std::string> built;
  // StoredField does not override ClassName, so both fields appear under the base's name and are
  // told apart by their ids. The order is checked too: title and minimize button first, then the
  // children as stored, without gaps for the two left out.
  for (UI_WINDOW_OBJECT* c : window.Children()) built.push_back(c->ClassName() + std::string(":") + c->StringId());
  EXPECT_EQ(built, (std::vector<std::string>{"UIW_TITLE:", "UIW_MINIMIZE_BUTTON:", "UI_GEOMETRY_MANAGER:GEOMETRY",
                                             "UI_WINDOW_OBJECT:FIELD_A", "UI_WINDOW_OBJECT:FIELD_B"}));
  EXPECT_TRUE(Heard(UI_AUDIT_KIND::UnknownClass, "ODD"));
  EXPECT_TRUE(Heard(UI_AUDIT_KIND::NullObject, "NOTHING"));
  // An unknown function does not cost the window its field: FIELD_B is built with a null user
  // function, as checked below.
  EXPECT_TRUE(Heard(UI_AUDIT_KIND::UnknownFunction, "FIELD_B (nosuch)"));
  for (const AuditReport& a : audits) EXPECT_EQ(a.window, "W_LOADED") << a.name;
  EXPECT_EQ(window.GetOptional("FIELD_B")->UserFunction(), nullptr);

  // The user function hears input events, not the kit's set-up.
  UI_WINDOW_OBJECT* a = window.Get("FIELD_A");
  ASSERT_NE(a, nullptr);
  a->Event(UI_EVENT(kEvLoad));
  a->Event(UI_EVENT(kEvSelect));
  a->Event(UI_EVENT(30001));
  // Of the three events sent, kEvSelect alone reaches the callback. The list was last cleared in
  // SetUp, so this also shows that building the window called nothing.
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, EVENT_TYPE>>{{"FIELD_A", kEvSelect}}));
}

// The window remembers the names it was built with, so looking up an object that has since gone
// returns null quietly, while a name it did not have is reported as a likely misspelling.
TEST_F(Loader, LookupsReportOnlyNamesThatWereNeverInTheWindow) {
  UI_RECORD root = WindowRecord("W_NAMES", 30, 6);
  root.children.push_back(Child(kFieldClass, "TAKEN_OUT"));
  root.children.push_back(Child(kFieldClass, "DELETED"));
  Store(root);
  UIW_WINDOW window("W_NAMES", &file, table.data(), kUsers);
  // Drops whatever the loading reported, so the counts below are those of the lookups.
  audits.clear();
  window.Subtract(window.Get("TAKEN_OUT"));
  delete window.Get("DELETED");
  EXPECT_EQ(window.Get("TAKEN_OUT"), nullptr);
  EXPECT_EQ(window.Get("DELETED"), nullptr);
  // This name was not in the window either, but GetOptional allows for absence and makes no
  // report.
  EXPECT_EQ(window.GetOptional("WFP_MIN"), nullptr);
  EXPECT_TRUE(audits.empty());
  EXPECT_EQ(window.Get("WFI_MISSPELT"), nullptr);
  // The size is asserted because the next lines read audits[0].
  ASSERT_EQ(audits.size(), 1u);
  EXPECT_EQ(audits[0].kind, UI_AUDIT_KIND::MissingName);
  EXPECT_EQ(audits[0].window, "W_NAMES");
  EXPECT_EQ(audits[0].name, "WFI_MISSPELT");
}

TEST_F(Loader, AWindowThatCannotBeLoadedIsMarkedAndEmpty) {
  // This record encodes without trouble. What makes it unusable is its root class, a string where
  // a window is needed.
  UI_RECORD notAWindow = Child(kClassString, "W_STRING");
  Store(notAWindow);
  Store("W_GARBAGE", {0x4B, 0x57, 0x01, 0x00, 0xEF, 0x03, 0xFF});
  struct Case {
    const char* name;
    C_DATA_FILE* file;
  };
  const std::vector<Case> cases = {
      {"W_ABSENT", &file},    // no such object
      {"W_GARBAGE", &file},   // a record cut short
      {"W_STRING", &file},    // the root is not a window
      {"W_LOADED", nullptr},  // no file at all (no default set)
  };
  // A null file falls back to the default file, so the default must be unset for the last case to
  // have no file at all.
  Wm().SetDefaultDataFile(nullptr);
  for (const Case& c : cases) {
    // Emptied for each case, so a report from an earlier window cannot satisfy the check.
    audits.clear();
    UIW_WINDOW window(c.name, c.file, table.data(), kUsers);
    EXPECT_NE(window.Status() & kStatusReadError, 0) << c.name;
    // The constructor still yields a usable object after a failure; callers learn of it from the
    // status bit and find no children.
    EXPECT_EQ(window.First(), nullptr) << c.name;
    EXPECT_TRUE(Heard(UI_AUDIT_KIND::LoadFailed, c.name)) << c.name;
  }
}

TEST_F(Loader, TheStartUpWindowLoadsFromTheBuiltScreenFile) {
  ASSERT_NE(ScreenFile(), nullptr) << "the program's screen file is built with the tests";
  // With just a name given, the file and both tables come from the defaults.
  UIW_WINDOW window("W_STARTUP");
  EXPECT_EQ(window.Status() & kStatusReadError, 0);
  EXPECT_FALSE(window.Title().empty());
  // More than 8 pixels means wider than a single cell, so a size was really read.
  EXPECT_GT(window.Region().Width(), 8);
}

}  // namespace
}  // namespace kvt::test
