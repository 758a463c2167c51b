// The field window of the QM230 family on a small layout: its spin controls
// become stepped fields, every field edits its element, OK commits and Cancel
// restores, unavailable fields are greyed, a reloaded codeplug shows, and a
// field without a binder refuses the window before anything is lost.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/event.h"
#include "kit/list.h"
#include "kit/number.h"
#include "kit/spin.h"
#include "kit/wndmgr.h"
#include "mmi/fields/c_field.h"
#include "mmi/fields/c_fwin.h"
#include "mmi/fields/c_spin.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/object_table.h"
#include "mmi/frame/window_table.h"
#include "mmi/radiowide/gplineuf.h"
#include "tests/mmi/fields/field_fixture.h"
#include "tests/support/kit_fixture.h"
#include "tests/support/layout_file.h"
#include "tests/support/qm230_image.h"
#include "tests/support/recorders.h"
#include "tests/support/scratch_folder.h"

namespace kvt {
namespace {

#if defined(KVT_VARIANT_QM230KVT)

using test::TestElement;

// Opens C_FIELD_WINDOW from a layout written to a scratch file, drives it with typed keys, posted
// events and direct calls, and checks the elements behind its fields. The base fixture puts five
// rows of the global field table on plain test elements; the derived fixtures put the rows back on
// the codeplug's own elements and compare whole images byte by byte. Layout, row bindings, feature
// mask and model number must be in place before a window is opened. Closing and deferred stores
// travel through the event queue, so a test reads the queue before Settle and the elements after
// it.
constexpr const char* kLayout = R"(
window W_PER_RADIO size 52x9 text "Radio-wide options"
  prompt WFP_MIC_VOL at 1,0 size 22x1 text "Microphone volume"
  spin WFI_MIC_VOL at 24,0 size 10x1
    integer WFI_MIC_VOL_INT range "0..20"
  end
  prompt WFP_MIC_GAIN_ADJUST at 1,1 size 22x1 text "Microphone gain"
  integer WFI_MIC_GAIN_ADJUST at 24,1 size 10x1 call callback
  check WFI_TX_LED at 1,2 size 22x1 text "Transmit LED" call callback
  prompt WFP_GP2_MODE at 1,3 size 22x1 text "Line 2 function"
  combo WFI_GP2_MODE at 24,3 size 16x1 call callback
    item WFB_GP2_MODE_0 text "Not used"
    item WFB_GP2_MODE_1 text "External PTT"
  end
  prompt WFP_TONE_J_FREQUENCY at 1,4 size 22x1 text "Tone J frequency"
  spin WFI_TONE_J_FREQUENCY at 24,4 size 10x1
    integer WFI_TONE_J_FREQUENCY_INT range "0..3000"
  end
  prompt TXT_MIN at 1,6 size 6x1 text "Min"
  prompt WFP_MIN at 8,6 size 8x1 text ""
  prompt TXT_MAX at 17,6 size 6x1 text "Max"
  prompt WFP_MAX at 24,6 size 8x1 text ""
  prompt TXT_STEP at 33,6 size 6x1 text "Step"
  prompt WFP_STEP at 40,6 size 8x1 text ""
  button BTN_OK at 12,8 size 12x1 text "OK" value 10000 send
  button BTN_CANCEL at 28,8 size 12x1 text "Cancel" value 10001 send
end
)";

// Derived fixtures reuse this set-up with another layout by changing layout_ in their
// constructors. The rows it binds live in a global table and hold pointers to this object's
// elements, so they must be bound elsewhere before the object dies.
class FieldWindow : public test::KitFixture {
protected:
  // The layout has to be on disk before the data file is made from it, and that data file has to
  // be the default one before Open, because the tests pass the window a command and no layout. A
  // layout that cannot be written ends the set-up here.
  void SetUp() override {
    KitFixture::SetUp();
    UI_WINDOW_OBJECT::SetDefaultTables(ProgramObjectTable(), ProgramUserTable());
    messages_ = std::make_unique<test::FakeMessageTable>(std::map<MessageId, std::string>{
        {50, "Error"}, {26, "This window cannot be opened."}, {62, "Value"}, {268, "Out of the model's range."}});
    path_ = scratch_.File("fwin.en");
    ASSERT_NO_FATAL_FAILURE(test::WriteLayoutFile(path_, layout_, UI_PROGRAM::QM230KVT));
    screen_ = std::make_unique<C_DATA_FILE>(path_.c_str());
    previousScreen_ = Wm().DefaultDataFile();
    Wm().SetDefaultDataFile(screen_.get());
    savedMask_ = modelFeatureMask;
    modelFeatureMask = 0x80000000u | 0x08000000u;  // no line 2 on this model
    // A model of variant 1, whose line 2 offers the codes 1-8.
    workingCodeplug.radioData.model.ModelNumber.Set(0x0802);
    // Names a row without the WFI_ prefix that the layout and the Find calls use, together with
    // the element its field edits and the one that OK and Cancel copy to and from.
    struct Binding {
      const char* name;
      TestElement* working;
      TestElement* saved;
    };
    micWorking_.keeps = nullptr;
    // An odd frequency is kept as the even number below it: 5 becomes 4, while 6 stays 6. The step
    // test needs such gaps between the values the element can hold.
    toneWorking_.keeps = [](std::int32_t v) { return v - v % 2; };
    // Two rows share the microphone pair on purpose. An edit through one field can then be looked
    // for in the other, which shows whether and when a field reads its element again.
    for (const Binding& b : std::vector<Binding>{{"MIC_VOL", &micWorking_, &micSaved_},
                                                 {"MIC_GAIN_ADJUST", &micWorking_, &micSaved_},
                                                 {"TX_LED", &ledWorking_, &ledSaved_},
                                                 {"GP2_MODE", &lineWorking_, &lineSaved_},
                                                 {"TONE_J_FREQUENCY", &toneWorking_, &toneSaved_}}) {
      SetFieldElements(b.name, b.working, b.saved);
    }
    // The counter is static and outlives each window, so without this the place of a window would
    // depend on the tests that ran before.
    C_FIELD_WINDOW::cascade = 0;
  }
  // The rows go back to the codeplug's elements first, since the test elements end with this
  // object. The screen and message objects stay alive until the kit has been torn down, and the
  // layout file is removed after the data file made from it.
  void TearDown() override {
    BindCodeplugFields();
    workingCodeplug.Clear();
    savedCodeplug.Clear();
    modelFeatureMask = savedMask_;
    KitFixture::TearDown();
    screen_.reset();
    messages_.reset();
    std::filesystem::remove(path_);
  }
  // The window is handed to the window manager, so callers end it with Close and Settle and do not
  // delete it. The load check is an EXPECT because a fatal gtest assertion cannot be used in a
  // function that returns a value.
  C_FIELD_WINDOW* Open() {
    auto* window = new C_FIELD_WINDOW(nullptr, kCommandPerRadio);
    EXPECT_EQ(window->loadFailed, 0);
    Wm().Add(window);
    Settle();
    return window;
  }
  // Lists the types of the waiting events in queue order and leaves them in the queue, so a later
  // Settle still finds them.
  std::vector<EVENT_TYPE> Queued() const {
    std::vector<EVENT_TYPE> types;
    for (const UI_EVENT& e : Em().Queued()) types.push_back(e.type);
    return types;
  }
  UI_EVENT_MANAGER& Em() const { return *UI_WINDOW_OBJECT::eventManager; }
  // The value starts at 0, so 0 is also what comes back when the control writes nothing into it.
  std::int32_t ValueOf(const char* id) {
    std::int32_t value = 0;
    Find(id)->Information(kInfoGetValue, &value);
    return value;
  }

  // A plain pointer that SetUp reads after the constructors have run. Whatever text a derived
  // fixture puts here must live as long as the fixture.
  const char* layout_ = kLayout;
  // The three numbers are the value and its lowest and highest limit. Each working element starts
  // equal to its saved partner, so a difference between the two can come only from the test's own
  // edits.
  TestElement micWorking_{7, 0, 20}, micSaved_{7, 0, 20};
  TestElement ledWorking_{1, 0, 1}, ledSaved_{1, 0, 1};
  // The value 1 selects the item whose name ends in _1, and the limits 0 to 1 match the two items
  // of the layout's combo box.
  TestElement lineWorking_{1, 0, 1}, lineSaved_{1, 0, 1};
  TestElement toneWorking_{4, 0, 3000}, toneSaved_{4, 0, 3000};
  std::unique_ptr<C_DATA_FILE> screen_;
  C_DATA_FILE* previousScreen_ = nullptr;
  std::unique_ptr<test::FakeMessageTable> messages_;
  test::ScratchFolder scratch_{"kvt-fwin"};
  std::string path_;
  std::uint32_t savedMask_ = 0;
};

// Checks the window just after opening. The layout puts a plain integer inside each spin control,
// so finding a C_SPIN_INT there shows that the window has replaced it.
TEST_F(FieldWindow, BindsEveryFieldAndMakesStepFieldsOfItsSpinControls) {
  C_FIELD_WINDOW* window = Open();
  EXPECT_EQ(FindWindowByCommand(kCommandPerRadio)->openWindow, window);
  auto* spin = dynamic_cast<UIW_SPIN_CONTROL*>(Find("WFI_MIC_VOL"));
  ASSERT_NE(spin, nullptr);
  EXPECT_NE(dynamic_cast<C_SPIN_INT*>(spin->Field()), nullptr);
  EXPECT_EQ(ValueOf("WFI_MIC_VOL"), 7);
  // Both microphone fields read the same element and so start at the same 7.
  EXPECT_EQ(ValueOf("WFI_MIC_GAIN_ADJUST"), 7);
  EXPECT_NE(Find("WFI_TX_LED")->Status() & kStatusSelected, 0);
  EXPECT_STREQ(Find("WFI_GP2_MODE")->Current()->StringId(), "WFB_GP2_MODE_1");
  // Line 2 is not on this model.
  EXPECT_FALSE(Enabled("WFI_GP2_MODE"));
  // An ordinary field is checked as well, so that a window which greyed everything would not pass.
  EXPECT_TRUE(Enabled("WFI_MIC_GAIN_ADJUST"));
  Screenshot(window, "radio_wide");
}

// Follows one edit through a shared element: it reaches the working copy at once, leaves the saved
// copy alone, and appears in the second field after a reload event.
TEST_F(FieldWindow, TypingStoresIntoTheWorkingCodeplugAndTheTwinShowsItOnReload) {
  Open();
  // The backspace erases the 7 already shown. Without it the text would have three digits and
  // exceed the element's limit of 20.
  Type("WFI_MIC_GAIN_ADJUST", "\b12");
  Enter("WFI_MIC_GAIN_ADJUST");
  EXPECT_EQ(micWorking_.value(), 12);
  EXPECT_EQ(micSaved_.value(), 7);
  // The second field still shows the old 7 although its element already holds 12, because a store
  // does not refresh other fields on the same element.
  EXPECT_EQ(ValueOf("WFI_MIC_VOL"), 7);
  Post(EVT_CODEPLUG_LOADED);
  EXPECT_EQ(ValueOf("WFI_MIC_VOL"), 12);
}

// Calls the two handlers directly, so that the events they leave behind can be read from the queue
// before anything acts on them.
TEST_F(FieldWindow, OkCommitsAndCancelRestores) {
  C_FIELD_WINDOW* window = Open();
  // The element is changed behind the field's back, which leaves the commit as the one step under
  // test. Settling empties the queue, so the list compared further down holds just what Ok adds.
  micWorking_.Set(15);
  Settle();
  std::int16_t handled = 0;
  EVENT_TYPE type = EVT_OK;
  window->Ok(type, handled);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(micSaved_.value(), 15);
  // The order matters: the news of changed data goes out before the request to close the window.
  EXPECT_EQ(Queued(), (std::vector<EVENT_TYPE>{EVT_DATA_CHANGED, EVT_CLOSE_WINDOW}));
  EXPECT_EQ(window->modified, 0);
  Settle();

  // Since the commit the saved value is 15, so Cancel has to bring back 15 and not the 7 the test
  // began with.
  micWorking_.Set(3);
  ledWorking_.Set(0);
  // Setting an element directly does not tell the window anything. This event is what marks it as
  // modified, the flag that Cancel is then expected to clear.
  Post(EVT_DATA_CHANGED);
  EXPECT_EQ(window->modified, 1);
  window->Cancel(type, handled);
  EXPECT_EQ(micWorking_.value(), 15);
  EXPECT_EQ(ledWorking_.value(), 1);
  // Cancel announces no changed data; closing is the single event it queues.
  EXPECT_EQ(Queued(), std::vector<EVENT_TYPE>{EVT_CLOSE_WINDOW});
  EXPECT_EQ(window->modified, 0);
}

// Starting at 4, one step up would give 5, which the element keeps as 4. The step therefore has to
// go on to 6, the next value that survives being stored.
TEST_F(FieldWindow, SearchStepReachesTheNextValueTheElementHolds) {
  Open();
  Find("WFI_TONE_J_FREQUENCY")->Event(UI_EVENT(kEvStepUp));
  // The field asks for the focus first, then for its deferred store.
  const std::vector<EVENT_TYPE> queued = Queued();
  // Guards the call to back() below, which must not be made on an empty list.
  ASSERT_GE(queued.size(), 1u);
  EXPECT_EQ(queued.back(), EVT_FIELD_COMMAND);
  Settle();
  EXPECT_EQ(ValueOf("WFI_TONE_J_FREQUENCY"), 6);
  EXPECT_EQ(toneWorking_.value(), 6);
  // Two steps are sent before the queue is worked off, so the second has to build on the first
  // although storing is deferred: 6 goes to 4 and then to 2.
  Find("WFI_TONE_J_FREQUENCY")->Event(UI_EVENT(kEvStepDown));
  Find("WFI_TONE_J_FREQUENCY")->Event(UI_EVENT(kEvStepDown));
  Settle();
  EXPECT_EQ(toneWorking_.value(), 2);
}

// Covers two events that are addressed to the window itself: a field's request for the focus, and
// the release of the mouse, which is passed on as a native message.
TEST_F(FieldWindow, AFieldAskingForTheFocusGetsIt) {
  C_FIELD_WINDOW* window = Open();
  UI_WINDOW_OBJECT* gain = Find("WFI_MIC_GAIN_ADJUST");
  // Adding the button again moves the window's current object away from the gain field. The
  // assertion after it makes sure that the focus event really has something to change.
  window->Add(Find("BTN_OK"));
  ASSERT_NE(window->Current(), gain);
  UI_EVENT focus(kEventFieldFocus);
  // The request names its field by the id of the table row, not by a pointer to the control.
  focus.rawCode = FindField("WFI_MIC_GAIN_ADJUST")->id;
  window->Event(focus);
  EXPECT_EQ(window->Current(), gain);
  // A failed deferred store releases the mouse through the kit.
  Settle();
  // The queue was emptied just before, so the single event counted below is the one this call
  // produced.
  window->Event(UI_EVENT(kEventReleaseMouse));
  ASSERT_EQ(Queued().size(), 1u);
  EXPECT_EQ(Em().Queued().front().type, kEvNative);
  EXPECT_EQ(Em().Queued().front().nativeMessage, kNativeMouseReleased);
}

// The row belongs to the global table and not to the window, so the pointer to it is still good
// after the window has gone and can show that its links were cleared.
TEST_F(FieldWindow, RemovalDeletesTheBindersAndClearsTheRows) {
  C_FIELD_WINDOW* window = Open();
  FieldTableEntry* row = FindField("WFI_TX_LED");
  ASSERT_NE(row->binder, nullptr);
  window->Close();
  // Close does not finish the removal by itself; the binder and control links are checked once the
  // queue has been worked off.
  Settle();
  EXPECT_EQ(row->binder, nullptr);
  EXPECT_EQ(row->control, nullptr);
  EXPECT_EQ(FindWindowByCommand(kCommandPerRadio)->openWindow, nullptr);
}

// A row has room for one binder and one control, and the window opened last holds them. When the
// earlier window closes it must recognise that they are no longer its own and leave them in place.
TEST_F(FieldWindow, TwoWindowsOnOneRowEachKeepTheirOwnBinder) {
  C_FIELD_WINDOW* first = Open();
  C_FIELD_WINDOW* second = Open();
  FieldTableEntry* row = FindField("WFI_MIC_GAIN_ADJUST");
  // Taken after the second window has opened, so this is that window's binder. Comparing the
  // pointer later shows that it was neither cleared nor replaced.
  C_FIELD_BINDER* secondsBinder = row->binder;
  first->Close();
  Settle();
  EXPECT_EQ(row->binder, secondsBinder);
  ASSERT_NE(row->control, nullptr);
  EXPECT_EQ(row->control->OwningWindow(), second);
  std::int32_t value = 9;
  // This changes what the control holds; the field command sent next, carrying the row's id, is
  // what asks the window to store it. The 9 arriving in the element proves that the surviving
  // binder still works.
  row->control->Information(kInfoSetValue, &value);
  UI_EVENT store(EVT_FIELD_COMMAND);
  store.rawCode = row->id;
  second->Event(store);
  EXPECT_EQ(micWorking_.value(), 9);
}

// Makes one row impossible to bind and checks that the constructor reports it through loadFailed
// and a message box, with neither a restore nor a commit on the way.
TEST_F(FieldWindow, AFieldWithoutABinderRefusesTheWindowAndTheProgramGoesOn) {
  FieldTableEntry* row = FindField("WFI_TX_LED");
  const std::uint16_t kind = row->kind;
  row->kind = 11;  // a kind no binder serves
  // Working 19 and saved 7 differ, so a copy in either direction would show in the checks at the
  // end.
  micWorking_.Set(19);
  auto* window = new C_FIELD_WINDOW(nullptr, kCommandPerRadio);
  // Binders are made in the constructor, so the altered kind is needed no longer than that.
  // Restoring it before the first assertion keeps a failure from leaving the global table changed
  // for later tests.
  row->kind = kind;
  EXPECT_EQ(window->loadFailed, 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "This window cannot be opened.");
  // This window was never added to the window manager, so the test has to delete it.
  delete window;
  // Nothing of the codeplug was touched.
  EXPECT_EQ(micWorking_.value(), 19);
  EXPECT_EQ(micSaved_.value(), 7);
}

// All three codes are answered with 1, but just one of them opens a box. The list of boxes is
// emptied first so that the count covers these calls alone.
TEST_F(FieldWindow, CheckResultsShowTheirMessages) {
  boxes.clear();
  for (const std::int16_t code : std::vector<std::int16_t>{1, 5, 4})
    EXPECT_EQ(C_FIELD_WINDOW::ShowCheckResult(code), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Out of the model's range.");
}

// Walks through the ways a caption gets into the table: collected for a whole window, taken from
// its prompts, or stored for a single object. The texts are global, so they are reset both before
// and after.
TEST_F(FieldWindow, CaptionsComeFromPromptsAndTheFieldsOwnText) {
  ResetFieldTexts();
  C_FIELD_WINDOW* window = Open();
  CollectFieldCaptions(FindWindowByCommand(kCommandPerRadio), window);
  // A field without a text of its own takes that of the prompt with the same name: WFP_MIC_VOL
  // captions WFI_MIC_VOL. The check box in the next step brings its own.
  EXPECT_EQ(FindField("WFI_MIC_VOL")->caption, "Microphone volume");
  EXPECT_EQ(FindField("WFI_TX_LED")->caption, "Transmit LED");
  EXPECT_EQ(FindField("WFI_GP2_MODE")->ownerCommand, kCommandPerRadio);
  // The layout has no such field, so its row stays without a caption.
  EXPECT_TRUE(FindField("WFI_HOOK")->caption.empty());
  StorePromptTexts(window);
  EXPECT_EQ(FindField("WFI_MIC_GAIN_ADJUST")->caption, "Microphone gain");
  // Storing the prompts alone leaves the row without an owner, whereas collecting for a window
  // records that window's command.
  EXPECT_EQ(FindField("WFI_MIC_GAIN_ADJUST")->ownerCommand, 0);
  StoreFieldText(FindWindowByCommand(kCommandPerRadio), Find("WFP_TONE_J_FREQUENCY"));
  // Here a prompt is stored by itself. Its caption is found under the id 32000 and carries the
  // window's command, and the reset below must leave no dynamic entries.
  EXPECT_EQ(FieldEntryById(32000)->caption, "Tone J frequency");
  EXPECT_EQ(FieldEntryById(32000)->ownerCommand, kCommandPerRadio);
  ResetFieldTexts();
  EXPECT_TRUE(FindField("WFI_MIC_VOL")->caption.empty());
  EXPECT_EQ(DynamicFieldCount(), 0);
}

// The place is taken and the counter moved on in the constructor, so windows need not be added to
// be measured. The eleventh window, index 10, lands on the first place again and leaves the
// counter at 1.
TEST_F(FieldWindow, CascadeRunsTenStepsAndStartsAgain) {
  std::vector<UI_REGION> places;
  for (int i = 0; i < 11; ++i) {
    auto* window = new C_FIELD_WINDOW(nullptr, kCommandPerRadio);
    // The region is copied out before the window is deleted.
    places.push_back(window->Region());
    delete window;
  }
  EXPECT_EQ(places[10].left, places[0].left);
  EXPECT_EQ(places[10].top, places[0].top);
  EXPECT_GT(places[1].top, places[0].top);
  EXPECT_EQ(C_FIELD_WINDOW::cascade, 1);
}

// The same window on the rows' own elements: the radio-wide, alert and
// single-tone blocks of a valid codeplug in both containers.
constexpr const char* kCodeplugLayout = R"layout(
window W_PER_RADIO size 56x12 text "Radio-wide options"
  prompt WFP_HOLD_TIME at 1,0 size 24x1 text "Hold time (ms)"
  spin WFI_HOLD_TIME at 26,0 size 12x1
    integer WFI_HOLD_TIME_INT range "0..2096"
  end
  prompt WFP_FIXED_VOL at 1,1 size 24x1 text "Fixed volume"
  integer WFI_FIXED_VOL at 26,1 size 12x1 call callback
  prompt WFP_VARI_VOL at 1,2 size 24x1 text "Variable volume offset"
  integer WFI_VARI_VOL at 26,2 size 12x1 call callback
  check WFI_TX_LED at 1,3 size 24x1 text "Transmit LED" call callback
  prompt WFP_PWR_UP_ALERT at 1,4 size 24x1 text "Power-up alert"
  combo WFI_PWR_UP_ALERT at 26,4 size 16x1 call callback
    item WFB_PWR_UP_ALERT_0 text "Off"
    item WFB_PWR_UP_ALERT_1 text "On"
    item WFB_PWR_UP_ALERT_2 text "On, loud"
  end
  prompt WFP_HOOK at 1,5 size 24x1 text "Hook"
  combo WFI_HOOK at 26,5 size 16x1 call callback
    item WFB_HOOK_0 text "None"
    item WFB_HOOK_1 text "Monitor"
    item WFB_HOOK_2 text "Scan off"
    item WFB_HOOK_3 text "Both"
  end
  prompt WFP_TONE_K_FREQUENCY at 1,6 size 24x1 text "Tone K frequency (Hz)"
  spin WFI_TONE_K_FREQUENCY at 26,6 size 12x1
    integer WFI_TONE_K_FREQUENCY_INT range "300..3000"
  end
  prompt TXT_MIN at 1,8 size 6x1 text "Min"
  prompt WFP_MIN at 8,8 size 8x1 text ""
  prompt TXT_MAX at 18,8 size 6x1 text "Max"
  prompt WFP_MAX at 25,8 size 8x1 text ""
  prompt TXT_STEP at 35,8 size 6x1 text "Step"
  prompt WFP_STEP at 42,8 size 8x1 text ""
  button BTN_OK at 14,10 size 12x1 text "OK" value 10000 send
  button BTN_CANCEL at 30,10 size 12x1 text "Cancel" value 10001 send
end
)layout";

// Runs the window on real codeplug blocks, where an edit has to give the right bytes and not just
// the right value. Both containers start from the same image.
class CodeplugFieldWindow : public FieldWindow {
protected:
  // The layout must be chosen here, because the base SetUp writes and loads it before this class's
  // own steps run.
  CodeplugFieldWindow() { layout_ = kCodeplugLayout; }
  // The base binds the rows to the test elements, so binding them to the codeplug has to come
  // afterwards. It also sets a mask that the next step replaces.
  void SetUp() override {
    FieldWindow::SetUp();
    BindCodeplugFields();
    modelFeatureMask = 0x80000000u;
    image_ = test::Qm230CodeplugImage({});
    // Tone K at 1000 Hz, so that its field starts from a real tone.
    for (C_CODEPLUG_CONTAINER* codeplug : {&workingCodeplug, &savedCodeplug}) {
      codeplug->SetMode(CODEPLUG_MODE_LARGE);
      ASSERT_EQ(codeplug->Load(TRANSFER_WHOLE_IMAGE, image_), 1);
      codeplug->personality.singleTone.Tones[1]->Frequency.Set(1000);
    }
    // Read back after the tone was set, so that the image kept for comparison includes that change
    // as well.
    image_ = Bytes(workingCodeplug);
  }
  // Returns a copy, so a result taken earlier stays as it was while the container goes on
  // changing.
  static std::vector<std::uint8_t> Bytes(C_CODEPLUG_CONTAINER& codeplug) {
    const auto b = codeplug.GetRawData()->Bytes();
    return {b.begin(), b.end()};
  }
  // The spin's own field is made anew by the window and has no name.
  void TypeInSpin(const char* id, const char* text) {
    auto* spin = dynamic_cast<UIW_SPIN_CONTROL*>(Find(id));
    ASSERT_NE(spin, nullptr) << id;
    QWidget* widget = spin->Field()->Peer();
    ASSERT_NE(widget, nullptr) << id;
    widget->setFocus(Qt::OtherFocusReason);
    // Selecting everything first lets the typed text replace the old value, however long that was.
    // Return then ends the entry, and Settle works off the store it may have queued.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, QString::fromLatin1(text));
    QTest::keyClick(widget, Qt::Key_Return);
    Settle();
  }
  // The addresses at which two images differ.
  static std::vector<std::size_t> Differences(const std::vector<std::uint8_t>& a,
                                              const std::vector<std::uint8_t>& b) {
    std::vector<std::size_t> at;
    // Compares as far as the shorter image reaches; a difference in length alone gives no address.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
      if (a[i] != b[i]) at.push_back(i);
    }
    return at;
  }
  void Choose(const char* id, const char* text) {
    // The control's widget may be the combo box itself or may contain one, so the child is looked
    // for first and the widget itself taken after that.
    auto* widget = Find(id)->Peer()->findChild<QComboBox*>();
    if (widget == nullptr) widget = qobject_cast<QComboBox*>(Find(id)->Peer());
    ASSERT_NE(widget, nullptr) << id;
    widget->setFocus(Qt::OtherFocusReason);
    Settle();
    // Returns -1 when no entry matches, which the assertion below turns into a failure that names
    // the text.
    const int index = widget->findText(QString::fromLatin1(text));
    ASSERT_GE(index, 0) << text;
    widget->setCurrentIndex(index);
    // Qt sends activated when a user picks an entry, not when the index is set by a program, so it
    // has to be sent by hand for the choice to count.
    emit widget->activated(index);
    Settle();
  }
  // Types every value the way a technician would and says which image bytes
  // that must give.
  std::vector<std::uint8_t> EditAll() {
    // Starting from the whole image means that every byte not changed below is expected to stay as
    // it was.
    std::vector<std::uint8_t> expected = image_;
    TypeInSpin("WFI_HOLD_TIME", "800");
    expected[315] = 97;  // 800 ms in steps of 8.24 ms
    // Four backspaces clear any value of up to four characters, such as -128; surplus ones have
    // nothing left to erase.
    Type("WFI_FIXED_VOL", "\b\b\b\b200");
    Enter("WFI_FIXED_VOL");
    expected[320] = 200;
    Type("WFI_VARI_VOL", "\b\b\b\b-5");
    Enter("WFI_VARI_VOL");
    // A negative offset is stored in two's complement: 256 - 5 = 251, which is 0xFB.
    expected[321] = 0xFB;
    Click("WFI_TX_LED");
    // A click flips the check box, so the bit is flipped and not set, whatever the image held.
    expected[314] = static_cast<std::uint8_t>(expected[314] ^ 0x10);
    Choose("WFI_PWR_UP_ALERT", "On, loud");
    // Power-up is the first alert of the second byte: enable 375, volume 377.
    expected[375] = static_cast<std::uint8_t>(expected[375] | 0x01);
    expected[377] = static_cast<std::uint8_t>(expected[377] | 0x01);
    Choose("WFI_HOOK", "Scan off");
    // The choice is item 2, kept in the top two bits: 2 shifted left by 6 is 0x80. The mask 0x3F
    // preserves the other six bits of the byte.
    expected[316] = static_cast<std::uint8_t>((expected[316] & 0x3F) | 0x80);
    // A combo box stores its choice when the focus leaves it.
    Tab();
    return expected;
  }

  // What both containers hold at the end of the set-up; Cancel must lead back to exactly these
  // bytes.
  std::vector<std::uint8_t> image_;
};

TEST_F(CodeplugFieldWindow, ShowsTheCodeplugsValues) {
  // Values that differ from the image are set before opening, so the window can show them only by
  // reading the codeplug.
  workingCodeplug.personality.radioWide.FIXED_VOL.Set(77);
  workingCodeplug.personality.alerts.Pair(6).Set(1);
  C_FIELD_WINDOW* window = Open();
  EXPECT_EQ(ValueOf("WFI_FIXED_VOL"), 77);
  EXPECT_EQ(ValueOf("WFI_HOLD_TIME"), 0);
  EXPECT_EQ(ValueOf("WFI_TONE_K_FREQUENCY"), workingCodeplug.personality.singleTone.Tones[1]->Frequency.Value());
  EXPECT_STREQ(Find("WFI_PWR_UP_ALERT")->Current()->StringId(), "WFB_PWR_UP_ALERT_1");
  EXPECT_EQ(Find("WFI_TX_LED")->Status() & kStatusSelected, 0);
  Screenshot(window, "radio_wide_codeplug");
}

// Follows the bytes in two stages: typing changes the working image alone, and OK then carries the
// same bytes to the saved one.
TEST_F(CodeplugFieldWindow, OkCommitsTheTypedValuesToBothImages) {
  Open();
  const std::vector<std::uint8_t> expected = EditAll();
  EXPECT_EQ(Differences(Bytes(workingCodeplug), expected), std::vector<std::size_t>{});
  EXPECT_EQ(Bytes(savedCodeplug), image_);
  EXPECT_EQ(workingCodeplug.personality.radioWide.HOLD_TIME.Value(), 800);
  // Typing has already caused events of this type, so the count is taken now and OK is expected to
  // add exactly one.
  const std::size_t changes = TargetsOf(EVT_DATA_CHANGED).size();
  Click("BTN_OK");
  EXPECT_EQ(Differences(Bytes(savedCodeplug), expected), std::vector<std::size_t>{});
  // The commit brings the working image's checksum up to date; the saved
  // image takes the bytes as they were edited.
  EXPECT_EQ(Differences(Bytes(workingCodeplug), expected), std::vector<std::size_t>{kQm230PersonalityChecksum});
  EXPECT_EQ(TargetsOf(EVT_DATA_CHANGED).size(), changes + 1);
  EXPECT_EQ(TargetsOf(EVT_CLOSE_WINDOW).size(), 1u);
}

TEST_F(CodeplugFieldWindow, CancelPutsTheSavedBytesBack) {
  Open();
  // Makes sure that the edits did change the image; otherwise the comparison after Cancel would
  // prove nothing.
  ASSERT_NE(EditAll(), image_);
  // A step of the tone spin writes the tone's bytes as well.
  Find("WFI_TONE_K_FREQUENCY")->Event(UI_EVENT(kEvStepUp));
  Settle();
  EXPECT_NE(Bytes(workingCodeplug), Bytes(savedCodeplug));
  Click("BTN_CANCEL");
  EXPECT_EQ(Bytes(workingCodeplug), image_);
  EXPECT_EQ(Bytes(savedCodeplug), image_);
  EXPECT_EQ(TargetsOf(EVT_CLOSE_WINDOW).size(), 1u);
}

// The line, receive-audio and option-board lists of the radio-wide window,
// with every item a model could offer, on the codeplug of a model of either
// variant.
std::string LinesLayout() {
  std::string layout = "window W_PER_RADIO size 76x10 text \"Lines\"\n";
  // Each item's name ends in its code, and its text shows the same number: GP1_MODE with code 64
  // gives WFB_GP1_MODE_64 and "Function 64". ChooseItem and Items depend on this ending.
  auto combo = [&layout](const std::string& name, int column, int row, const std::vector<int>& items,
                         const std::string& text) {
    layout += "  combo WFI_" + name + " at " + std::to_string(column) + "," + std::to_string(row) +
              " size 16x1 class event-combo call callback\n";
    for (int n : items) {
      layout +=
          "    item WFB_" + name + "_" + std::to_string(n) + " text \"" + text + " " + std::to_string(n) + "\"\n";
    }
    layout += "  end\n";
  };
  const std::vector<int> codes(gpFunctionCodes.begin(), gpFunctionCodes.end());
  for (int line = 1; line <= kGpFieldLines; ++line) {
    // Line numbers start at 1 and layout rows at 0, hence the subtraction. Every line gets its
    // function list on the left and its level list beside it.
    combo("GP" + std::to_string(line) + "_MODE", 1, line - 1, codes, "Function");
    combo("GP" + std::to_string(line) + "_LEVEL", 20, line - 1, {0, 1}, "Level");
  }
  combo("OPTION_BOARD", 40, 0, {0, 1, 2, 3, 4, 5, 6, 7}, "Board");
  combo("RX_AUDIO", 40, 1, {0, 1, 2, 3}, "Audio");
  layout += "  button BTN_OK at 40,8 size 12x1 text \"OK\" value 10000 send\nend\n";
  return layout;
}

class LineFields : public CodeplugFieldWindow {
protected:
  // The text is built at run time, so it is kept in a member; layout_ merely points into it and
  // would dangle if it referred to a temporary.
  LineFields() {
    lines_ = LinesLayout();
    layout_ = lines_.c_str();
  }
  void SetUp() override {
    CodeplugFieldWindow::SetUp();
    modelFeatureMask = 0x80000000u | 0x04000000u;
  }
  // Must be called before Open, since the tests expect the lists to match the model as soon as the
  // window is open. Both containers get the same number so that they go on agreeing.
  void UseModel(std::uint16_t code) {
    for (C_CODEPLUG_CONTAINER* codeplug : {&workingCodeplug, &savedCodeplug}) {
      codeplug->radioData.model.ModelNumber.Set(code);
    }
  }
  // Item n chosen as a person would: by its place in the list, whatever its
  // text says.
  void ChooseItem(const char* id, int n) {
    // Skipping four characters drops the WFI_ prefix: WFI_GP1_MODE with 68 becomes
    // WFB_GP1_MODE_68.
    const std::string name = std::string("WFB_") + (id + 4) + "_" + std::to_string(n);
    const std::vector<UI_WINDOW_OBJECT*>& items = Find(id)->Children();
    int index = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // The place among the kit's children is used as the index in the Qt list, so both must be in
      // the same order. Items the model does not offer are no longer among the children and shift
      // the later ones up.
      if (name == items[i]->StringId()) index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0) << name;
    auto* widget = Find(id)->Peer()->findChild<QComboBox*>();
    if (widget == nullptr) widget = qobject_cast<QComboBox*>(Find(id)->Peer());
    ASSERT_NE(widget, nullptr) << id;
    widget->setFocus(Qt::OtherFocusReason);
    Settle();
    widget->setCurrentIndex(index);
    emit widget->activated(index);
    Settle();
  }
  std::vector<int> Items(const char* id) {
    std::vector<int> numbers;
    const std::string prefix = std::string("WFB_") + (id + 4) + "_";
    for (UI_WINDOW_OBJECT* item : Find(id)->Children())
      numbers.push_back(std::atoi(item->StringId() + prefix.size()));
    return numbers;
  }
  // Gives an empty string when nothing is chosen, so that a comparison fails cleanly instead of
  // reading through a null pointer.
  std::string Chosen(const char* id) {
    return Find(id)->Current() != nullptr ? Find(id)->Current()->StringId() : "";
  }
  C_RADIO_WIDE_BLOCK_QM230& Wide() { return workingCodeplug.personality.radioWide; }

  std::string lines_;
};

TEST_F(LineFields, EachModelVariantKeepsTheItemsItOffers) {
  struct Case {
    std::uint16_t model;
    const char* list;
    std::vector<int> items;
  };
  const std::vector<int> all(gpFunctionCodes.begin(), gpFunctionCodes.end());
  const std::vector<int> noDigital = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<int> withoutCode74 = {0,  1,  2,  3,  4,  5,  6,  7,  8,  64, 65,
                                          66, 67, 68, 69, 70, 71, 72, 73, 75, 76};
  const std::vector<Case> cases = {
      {0x0801, "WFI_GP1_MODE", {0, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 75, 76}},
      {0x0801, "WFI_GP2_MODE", {0}},
      {0x0801, "WFI_GP3_MODE", noDigital},
      {0x0801, "WFI_GP5_MODE", {0, 64, 65, 66, 67, 68, 69, 70, 72, 73, 75, 76}},
      {0x0801, "WFI_OPTION_BOARD", {0, 5, 6}},
      {0x0802, "WFI_GP2_MODE", noDigital},
      {0x0802, "WFI_GP3_MODE", withoutCode74},
      {0x0802, "WFI_GP4_MODE", {0, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76}},
      {0x0802, "WFI_OPTION_BOARD", {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  // Each model needs a window of its own, because the items are fitted to the model when it opens.
  // Closing and settling at the end of each round frees the rows for the next window.
  for (std::uint16_t model : {std::uint16_t{0x0801}, std::uint16_t{0x0802}}) {
    UseModel(model);
    C_FIELD_WINDOW* window = Open();
    for (const Case& c : cases) {
      if (c.model != model) continue;
      SCOPED_TRACE(std::string(c.list) + " on model " + std::to_string(model));
      EXPECT_EQ(Items(c.list), c.items);
    }
    // Lines 3-6 are inverted on variant-0 models: their level lists say so.
    const bool inverted = model == 0x0801;
    EXPECT_EQ(Find("WFI_GP3_LEVEL")->Get("WFB_GP3_LEVEL_0")->Text(), inverted ? "Level 1" : "Level 0");
    EXPECT_EQ(Find("WFI_GP2_LEVEL")->Get("WFB_GP2_LEVEL_0")->Text(), "Level 0");
    if (model == 0x0801) Screenshot(window, "lines_variant0");
    window->Close();
    Settle();
  }
}

TEST_F(LineFields, ABoardSetsTheLinesItFixesAndStoresThem) {
  UseModel(0x0802);
  Open();
  ChooseItem("WFI_OPTION_BOARD", 4);
  const std::vector<std::int32_t> modes = {68, 2, 1, 64, 64, 64};
  for (std::size_t i = 0; i < modes.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const std::string n = std::to_string(i + 1);
    // The shown choice and the stored value are checked separately, because the board has to
    // change both the list and the codeplug.
    EXPECT_EQ(Chosen(("WFI_GP" + n + "_MODE").c_str()), "WFB_GP" + n + "_MODE_" + std::to_string(modes[i]));
    EXPECT_EQ(Wide().GpModes[i].Value(), modes[i]);
    EXPECT_EQ(Wide().GpLevels[i].Value(), 0);
  }
  EXPECT_EQ(Wide().RX_AUDIO.Value(), 1);
  EXPECT_EQ(Chosen("WFI_OPTION_BOARD"), "WFB_OPTION_BOARD_4");

  // The mode the board fixes keeps it; any other mode takes the board away.
  ChooseItem("WFI_GP1_MODE", 68);
  EXPECT_EQ(Chosen("WFI_OPTION_BOARD"), "WFB_OPTION_BOARD_4");
  ChooseItem("WFI_GP1_MODE", 0);
  EXPECT_EQ(Chosen("WFI_OPTION_BOARD"), "WFB_OPTION_BOARD_0");
  EXPECT_EQ(Wide().OPTION_BOARD.Value(), 0);
}

TEST_F(LineFields, WhatABoardLeavesFreeKeepsItAndTheReceiveAudioAlwaysResetsIt) {
  UseModel(0x0802);
  Open();
  ChooseItem("WFI_OPTION_BOARD", 6);
  ChooseItem("WFI_GP4_LEVEL", 1);
  EXPECT_EQ(Chosen("WFI_OPTION_BOARD"), "WFB_OPTION_BOARD_6");
  ChooseItem("WFI_GP4_MODE", 0);
  EXPECT_EQ(Chosen("WFI_OPTION_BOARD"), "WFB_OPTION_BOARD_0");

  ChooseItem("WFI_OPTION_BOARD", 1);
  EXPECT_EQ(Chosen("WFI_RX_AUDIO"), "WFB_RX_AUDIO_0");
  ChooseItem("WFI_RX_AUDIO", 0);  // the value the board set
  EXPECT_EQ(Chosen("WFI_OPTION_BOARD"), "WFB_OPTION_BOARD_0");
}

// On a variant-0 model board 5 is applied as its inverted-level row; the
// levels it set must not take it away again when chosen.
TEST_F(LineFields, BoardFiveOnAVariantZeroModelUsesTheInvertedLevels) {
  UseModel(0x0801);
  Open();
  ChooseItem("WFI_OPTION_BOARD", 5);
  for (int line = 3; line <= kGpFieldLines; ++line) {
    EXPECT_EQ(Wide().GpLevels[static_cast<std::size_t>(line - 1)].Value(), 1) << line;
  }
  ChooseItem("WFI_GP3_LEVEL", 1);
  EXPECT_EQ(Chosen("WFI_OPTION_BOARD"), "WFB_OPTION_BOARD_5");
  ChooseItem("WFI_GP3_LEVEL", 0);
  EXPECT_EQ(Chosen("WFI_OPTION_BOARD"), "WFB_OPTION_BOARD_0");
}

TEST_F(LineFields, BoardTypesOutsideTheTableAreAssertions) {
  // Type 0 stands for no board and is answered with null. It is asked before the recorder exists,
  // as is type 7, so the count of three covers just the calls with 8, 9 and -1.
  EXPECT_EQ(OptionBoardAssignment(0), nullptr);
  ASSERT_NE(OptionBoardAssignment(7), nullptr);
  EXPECT_EQ(OptionBoardAssignment(7)->Mode(6), 1);
  test::AssertRecorder asserts;
  EXPECT_EQ(OptionBoardAssignment(8), nullptr);
  EXPECT_EQ(OptionBoardAssignment(9), nullptr);
  EXPECT_EQ(OptionBoardAssignment(-1), nullptr);
  EXPECT_EQ(asserts.Calls().size(), 3u);
}

#endif

}  // namespace
}  // namespace kvt
