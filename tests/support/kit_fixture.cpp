// KitFixture: the kit application per test and the user-like helpers.

#include "tests/support/kit_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "platform/variant.h"
#include "resfile/datafile.h"

namespace kvt::test {

namespace {

// The kTableEnd row with its null constructor ends the table, so new classes go above it. The last
// three kit classes before it share UI_INERT_OBJECT::New.
const UI_ITEM kCoreTable[] = {
    {kClassBorder, UIW_BORDER::New, nullptr, "UIW_BORDER", 0},
    {kClassMaximizeButton, UIW_MAXIMIZE_BUTTON::New, nullptr, "UIW_MAXIMIZE_BUTTON", 0},
    {kClassMinimizeButton, UIW_MINIMIZE_BUTTON::New, nullptr, "UIW_MINIMIZE_BUTTON", 0},
    {kClassTitle, UIW_TITLE::New, nullptr, "UIW_TITLE", 0},
    {kClassSystemButton, UIW_SYSTEM_BUTTON::New, nullptr, "UIW_SYSTEM_BUTTON", 0},
    {kClassWindow, UIW_WINDOW::New, nullptr, "UIW_WINDOW", 0},
    {kClassGeometryManager, UI_INERT_OBJECT::New, nullptr, "UI_GEOMETRY_MANAGER", 0},
    {kClassAttachment, UI_INERT_OBJECT::New, nullptr, "UI_ATTACHMENT", 0},
    {kClassRelativeConstraint, UI_INERT_OBJECT::New, nullptr, "UI_RELATIVE_CONSTRAINT", 0},
    {kTableEnd, nullptr, nullptr, nullptr, 0},
};

const char* ScreenFileName() { return Pick("qm470.en", "w_dealer.en"); }

// Null when the object has no owning window; callers then skip the activation step.
QWidget* TopOf(UI_WINDOW_OBJECT* obj) {
  UIW_WINDOW* w = obj->OwningWindow();
  if (w == nullptr) return nullptr;
  return w->TopWidget();
}

}  // namespace

const UI_ITEM* CoreObjectTable() { return kCoreTable; }

void KitFixture::SetUp() {
  // Installed before the application exists, so assertions raised while it is being built are
  // recorded too.
  asserts_ = std::make_unique<AssertRecorder>();
  app_ = std::make_unique<UI_APPLICATION>();
  app_->display->SetCellSize(8, 24);
#ifdef KVT_DATA_DIR
  const std::string path = std::string(KVT_DATA_DIR) + "/" + ScreenFileName();
  screen_ = std::make_unique<C_DATA_FILE>(path.c_str());
  // A screen file that reports an error is dropped, so ScreenFile() gives null and the window
  // manager gets a null default data file.
  if (screen_->Error() != 0) screen_.reset();
#endif
  Wm().SetDefaultDataFile(screen_.get());
  errors_ = std::make_unique<UI_ERROR_SYSTEM>();
  Wm().errorSystem = errors_.get();
  // The identifier is copied into a string, so a record stays readable after its target object is
  // deleted.
  Wm().SetDeliveryObserver([this](const UI_EVENT& e) {
    deliveries.push_back({e.type, e.target != nullptr ? e.target->StringId() : ""});
  });
  // Each box takes the oldest answer; with none left it gets true. After Answer(false) alone, the
  // first box returns false and the second true.
  oldPresenter_ = UI_ERROR_SYSTEM::SetBoxPresenter([this](const UI_BOX& box) {
    boxes.push_back(box);
    if (answers_.empty()) return true;
    const bool ok = answers_.front();
    answers_.pop_front();
    return ok;
  });
  oldAudit_ = SetLayoutAuditHook([this](UI_AUDIT_KIND kind, const std::string& window, const std::string& name) {
    audits.push_back({kind, window, name});
  });
}

void KitFixture::TearDown() {
  // Settling comes first, while the application and the recorders still exist, so late events are
  // still delivered and recorded.
  Settle();
  // A test may have installed an error system of its own, so only the fixture's pointer is
  // cleared, before its object goes.
  if (Wm().errorSystem == errors_.get()) Wm().errorSystem = nullptr;
  // The application goes before the error system and the data file, because its window manager was
  // given raw pointers to both.
  app_.reset();
  errors_.reset();
  screen_.reset();
  // The presenter and the audit hook capture this fixture, so the old ones must be back before it
  // is destroyed. Restoring them after the application goes keeps them recording during its
  // destruction.
  UI_ERROR_SYSTEM::SetBoxPresenter(oldPresenter_);
  SetLayoutAuditHook(oldAudit_);
  asserts_.reset();
}

void KitFixture::Settle() {
  // Draining the kit's queue can post Qt events and Qt events can queue kit events, so the two are
  // pumped in turn. The limit of 100 rounds turns an endless exchange into a test failure instead
  // of a hang.
  for (int round = 0; round < 100; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (app_ != nullptr && app_->eventManager != nullptr) {
      // After an exit request the loop would have ended: what is left stays queued.
      if (app_->eventManager->ExitRequested() != 0) return;
      app_->eventManager->Drain();
    }
    if (app_ == nullptr || app_->eventManager == nullptr || app_->eventManager->QueuedCount() == 0) {
      // An empty queue is not yet proof of rest: Qt events posted by the drain may refill it, so
      // it is counted again after they have run.
      QCoreApplication::processEvents();
      if (app_ == nullptr || app_->eventManager == nullptr || app_->eventManager->QueuedCount() == 0) return;
    }
  }
  ADD_FAILURE() << "the kit's queue did not run empty";
}

void KitFixture::Post(const UI_EVENT& event) {
  Em().Put(event);
  Settle();
}

void KitFixture::Post(EVENT_TYPE type, UI_WINDOW_OBJECT* target) {
  UI_EVENT e(type);
  e.target = target;
  Post(e);
}

UI_WINDOW_OBJECT* KitFixture::Find(const char* id) const {
  // Windows are tried in the manager's order, each one before its own contents, so with duplicate
  // identifiers the first window that has a match decides.
  for (UI_WINDOW_OBJECT* w : app_->windowManager->Children()) {
    if (std::string(w->StringId()) == id) return w;
    if (UI_WINDOW_OBJECT* found = w->GetOptional(id)) return found;
  }
  return nullptr;
}

void KitFixture::Click(const char* id) {
  UI_WINDOW_OBJECT* obj = Find(id);
  // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for fatal
  // failures.
  ASSERT_NE(obj, nullptr) << id;
  ASSERT_NE(obj->Peer(), nullptr) << id << " has no widget of its own";
  // Under offscreen a click does not activate a window; a person's would.
  if (QWidget* top = TopOf(obj)) {
    // The top widget can be an MDI child, so activation goes to the outermost window around it.
    // The wait lasts at most a second and its result is ignored.
    QWidget* window = top->window();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, 1000);
  }
  QTest::mouseClick(obj->Peer(), Qt::LeftButton);
  Settle();
}

void KitFixture::Type(const char* id, const char* text) {
  UI_WINDOW_OBJECT* obj = Find(id);
  ASSERT_NE(obj, nullptr) << id;
  ASSERT_NE(obj->Peer(), nullptr) << id;
  obj->Peer()->setFocus(Qt::OtherFocusReason);
  // The text is read as Latin-1, one byte per character, and typed at the field's cursor without
  // clearing what is there.
  QTest::keyClicks(obj->Peer(), QString::fromLatin1(text));
  Settle();
}

void KitFixture::Enter(const char* id) {
  UI_WINDOW_OBJECT* obj = Find(id);
  ASSERT_NE(obj, nullptr) << id;
  ASSERT_NE(obj->Peer(), nullptr) << id;
  // Return goes straight to the object's widget; the focus is not moved first.
  QTest::keyClick(obj->Peer(), Qt::Key_Return);
  Settle();
}

void KitFixture::Press(const char* id, int key, int modifiers) {
  UI_WINDOW_OBJECT* obj = Find(id);
  ASSERT_NE(obj, nullptr) << id;
  QWidget* widget = obj->Peer();
  ASSERT_NE(widget, nullptr) << id;
  // A spin control's keys go to its field.
  if (obj->ClassId() == kClassSpinControl && obj->First() != nullptr && obj->First()->Peer() != nullptr) {
    widget = obj->First()->Peer();
  }
  if (QWidget* top = TopOf(obj)) {
    top->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(top->window(), 1000);
  }
  if (widget->focusPolicy() != Qt::NoFocus) widget->setFocus(Qt::OtherFocusReason);
  // Handlers of the focus change may move the focus on, so they run before the focus widget is
  // read.
  Settle();
  QWidget* focus = QApplication::focusWidget();
  // The key goes where a keyboard would send it, to the focused widget, and to the object's own
  // only when nothing has the focus.
  QTest::keyClick(focus != nullptr ? focus : widget, static_cast<Qt::Key>(key),
                  static_cast<Qt::KeyboardModifiers>(modifiers));
  Settle();
}

void KitFixture::Tab() {
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr) QTest::keyClick(focus, Qt::Key_Tab);
  Settle();
}

void KitFixture::CloseBox(UIW_WINDOW* window) {
  ASSERT_NE(window, nullptr);
  QWidget* top = window->TopWidget();
  ASSERT_NE(top, nullptr);
  // Closing the top widget rather than its window() shuts just the MDI child and leaves the
  // surrounding window open.
  top->close();
  Settle();
}

std::string KitFixture::Text(const char* id) const {
  UI_WINDOW_OBJECT* obj = Find(id);
  // A missing object reads as empty text; use Find to tell the two apart.
  return obj != nullptr ? obj->Text() : std::string();
}

bool KitFixture::Enabled(const char* id) const {
  UI_WINDOW_OBJECT* obj = Find(id);
  // A missing object counts as disabled. One without a widget is judged by its flag alone.
  if (obj == nullptr) return false;
  if ((obj->Flags() & kFlagNonSelectable) != 0) return false;
  return obj->Peer() == nullptr || obj->Peer()->isEnabled();
}

std::vector<std::string> KitFixture::TargetsOf(EVENT_TYPE type) const {
  std::vector<std::string> out;
  for (const Delivery& d : deliveries) {
    if (d.type == type) out.push_back(d.target);
  }
  return out;
}

std::string KitFixture::Screenshot(UIW_WINDOW* window, const std::string& name) const {
  if (window == nullptr || window->TopWidget() == nullptr) return {};
  std::string dir;
  if (const char* env = std::getenv("KVT_SCREENSHOT_DIR"); env != nullptr && *env != '\0') {
    dir = env;
  } else {
#ifdef KVT_SCREENSHOT_ROOT
    dir = KVT_SCREENSHOT_ROOT;
#else
    dir = "screenshots";
#endif
  }
  dir += std::string("/") + Pick("kvtw", "qm230kvt");
  QDir().mkpath(QString::fromStdString(dir));
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string file = dir + "/";
  // Suite and test name prefix the file, so equal picture names in different tests do not
  // overwrite each other.
  if (info != nullptr) file += std::string(info->test_suite_name()) + "." + info->name() + ".";
  file += name + ".png";
  QWidget* top = window->TopWidget();
  top->window()->grab().save(QString::fromStdString(file));
  return file;
}

}  // namespace kvt::test
