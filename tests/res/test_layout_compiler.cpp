// The layout compiler: what a layout source becomes, and the faults that
// stop the build with file and line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/record.h"
#include "res/layout.h"

namespace kvt {
namespace {

// Runs the layout compiler on small sources held as strings and inspects the record tree or the
// error message it produces. A compile that should succeed usually goes through CompileOne, which
// returns the single window's record, and Find then picks controls out of that tree by name. Tests
// of refusals, of several windows or of several source files drive a LayoutCompiler directly,
// because they need its return value, its error text or the windows it keeps from one Compile call
// to the next. The two programs, KVTW and QM230KVT, get different class numbers and object kinds,
// so some tests compile one source for both. The last test encodes compiled windows to bytes and
// decodes them again.
constexpr const char* kConfigure = R"(# The configuration dialog.
window W_CONFIGURE  size 44x7  text "Configuration"  nomaximize
  prompt  TXT_PORT            at 2,1   size 16x1  text "Serial port"
  combo   WFI_PORT_COMBO      at 20,1  size 20x1  rows 4
    item  WFB_COM1  text "COM1"
    item  WFB_COM2  text "COM2"
  end
  button  BTN_OK      at 8,5   size 12x1  text "OK"      value 10000 send
  button  BTN_CANCEL  at 24,5  size 12x1  text "Cancel"  value 10001 send
end
)";

// Searches depth first and tests a record before its children, so the first match in source order
// wins where a name occurs more than once. The result points into the tree passed in and lives no
// longer than that tree; nullptr means that no record has the name.
const UI_RECORD* Find(const UI_RECORD& r, const std::string& id) {
  if (r.stringId == id) return &r;
  for (const UI_RECORD& child : r.children) {
    if (const UI_RECORD* found = Find(child, id)) return found;
  }
  return nullptr;
}

// Returns the record by value, so it outlives the local compiler. The checks here do not stop the
// test: the ASSERT macros of GoogleTest return without a value and cannot be used in a function
// that returns one.
UI_RECORD CompileOne(const std::string& source, UI_PROGRAM program = UI_PROGRAM::KVTW) {
  LayoutCompiler compiler(program);
  EXPECT_TRUE(compiler.Compile("test.layout", source)) << compiler.Error();
  // A failed compile also gets this far, since EXPECT_TRUE carries on. The count is therefore
  // tested before the first window is read, and an empty record is returned if there is not
  // exactly one.
  if (compiler.Windows().size() != 1) {
    ADD_FAILURE() << compiler.Windows().size() << " windows";
    return {};
  }
  return compiler.Windows()[0].record;
}

TEST(LayoutCompiler, DialogBecomesFrameControlsFieldsAndItems) {
  const UI_RECORD w = CompileOne(kConfigure);
  EXPECT_EQ(w.classId, kClassWindow);
  EXPECT_EQ(w.stringId, "W_CONFIGURE");
  EXPECT_EQ(w.text, "Configuration");
  // Right and bottom are the last cells inside the window, not the first ones beyond it: 44x7 at
  // the origin ends at column 43 and row 6.
  EXPECT_EQ((std::vector<std::int16_t>{w.left, w.top, w.right, w.bottom}),
            (std::vector<std::int16_t>{0, 0, 43, 6}));

  std::vector<std::uint16_t> classes;
  for (const UI_RECORD& child : w.children) classes.push_back(child.classId);
  // The frame parts come before the controls, and the controls keep their source order. With
  // "nomaximize" there is no maximize button between the minimize and system buttons; the indexes
  // used below depend on this order.
  EXPECT_EQ(classes,
            (std::vector<std::uint16_t>{kClassTitle, kClassBorder, kClassMinimizeButton, kClassSystemButton,
                                        kClassPrompt, kClassComboBox, kClassButton, kClassButton}));
  EXPECT_EQ(w.children[0].numberId, -5);
  EXPECT_EQ(w.children[0].text, "Configuration");

  const UI_RECORD* prompt = Find(w, "TXT_PORT");
  ASSERT_NE(prompt, nullptr);
  // Columns 2 to 17 are the 16 cells of the prompt: 2 + 16 - 1 = 17. The height of 1 leaves top
  // and bottom equal.
  EXPECT_EQ((std::vector<std::int16_t>{prompt->left, prompt->top, prompt->right, prompt->bottom}),
            (std::vector<std::int16_t>{2, 1, 17, 1}));
  const UI_RECORD* combo = Find(w, "WFI_PORT_COMBO");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->rows, 4);
  ASSERT_EQ(combo->children.size(), 2u);
  // List items are stored as button records under their combo box. They carry no button flags,
  // unlike the OK button below, whose "send" sets 0x0200.
  EXPECT_EQ(combo->children[1].classId, kClassButton);
  EXPECT_EQ(combo->children[1].style, kButtonPush);
  EXPECT_EQ(combo->children[1].buttonFlags, 0);
  EXPECT_EQ(combo->children[1].text, "COM2");
  const UI_RECORD* ok = Find(w, "BTN_OK");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->value, 10000);
  EXPECT_EQ(ok->buttonFlags, 0x0200);
}

// One window carries many kinds at once, so each attribute can be followed into its field. The
// compiler refuses controls that overlap or leave the client area, so a control added to this
// source needs free cells within the 60x20 window.
TEST(LayoutCompiler, KindsAndAttributesReachTheirRecordFields) {
  const UI_RECORD w = CompileOne(R"(
window W_ALL size 60x20 text "All" plain modal nodestroy
  check   WFB_TICK  at 0,0 size 10x1 text "Tick" selected help 12 call callback
  group   GRP_MODE  at 12,0 size 20x4 text "Mode"
    option WFB_A at 1,1 size 8x1 text "A" value 1
    option WFB_B at 1,2 size 8x1 text "B" value 2 selected
  end
  spin    WFI_COUNT at 0,5 size 8x1 delta 2 class wrap-spin
    integer WFI_COUNT_INT range "1..128" text "1" length 3
  end
  bignum  WFI_TX_FREQ at 10,5 size 14x1 class frequency decimals 6 readonly
  real    WFI_STEP at 26,5 size 8x1 decimals 2 range "-1.5..2.5"
  scrollbar NUMID_HZ_SCROLL at 0,7 size 30x1 horizontal range "0..99" value 5
  icon    ICN_Q at 32,7 size 4x2 image QUESTION text "?"
  string  WFI_NAME at 0,9 size 20x1 length 16 font 3 number 7 flags 1024
  text    WFI_NOTES at 0,10 size 40x4
  notebook NBK at 0,14 size 40x5
    page PAGE_ONE text "One"
      prompt P1 at 0,0 size 10x1 text "x"
    end
  end
end
)");
  // Window attributes combine as bits in one field. "plain" adds no bit here; its effect shows in
  // the children checked next.
  EXPECT_EQ(w.kitFlags, kKitFlagModal | kKitFlagNoDestroy);
  ASSERT_GE(w.children.size(), 2u);
  EXPECT_EQ(w.children[0].classId, kClassTitle);
  // The second child is already the WFB_TICK check box, which is stored with the button class and
  // told apart by its style. A border or a system button would have pushed it further down.
  EXPECT_EQ(w.children[1].classId, kClassButton) << "a plain window has its title only";

  const UI_RECORD* tick = Find(w, "WFB_TICK");
  EXPECT_EQ(tick->style, kButtonCheck);
  // "selected" sets this status bit for check boxes and options alike; WFB_A, which lacks the
  // word, keeps status 0.
  EXPECT_EQ(tick->status, 0x0008);
  EXPECT_EQ(tick->helpContext, 12);
  EXPECT_EQ(tick->userFunction, "callback");
  EXPECT_EQ(Find(w, "WFB_B")->style, kButtonOption);
  EXPECT_EQ(Find(w, "WFB_B")->status, 0x0008);
  EXPECT_EQ(Find(w, "WFB_A")->status, 0);

  const UI_RECORD* spin = Find(w, "WFI_COUNT");
  EXPECT_EQ(spin->classId, 3505);
  EXPECT_EQ(spin->delta, 2);
  const UI_RECORD* inner = Find(w, "WFI_COUNT_INT");
  EXPECT_EQ(inner->rangeText, "1..128");
  EXPECT_EQ(inner->maxLength, 3);
  // The inner field is written without a place. It takes the 8x1 size of its spin control in
  // coordinates relative to that control, hence 0,0 to 7,0 although the spin itself stands at row
  // 5.
  EXPECT_EQ((std::vector<std::int16_t>{inner->left, inner->top, inner->right, inner->bottom}),
            (std::vector<std::int16_t>{0, 0, 7, 0}))
      << "the inner field fills its spin control";

  EXPECT_EQ(Find(w, "WFI_TX_FREQ")->classId, 3501);
  // The number of decimals of a bignum is held in its number flags, so "decimals 6" arrives as 6.
  EXPECT_EQ(Find(w, "WFI_TX_FREQ")->numberFlags, 6);
  EXPECT_EQ(Find(w, "WFI_TX_FREQ")->kitFlags, kKitFlagViewOnly);
  EXPECT_EQ(Find(w, "WFI_STEP")->rangeText, "-1.5..2.5");
  const UI_RECORD* scroll = Find(w, "NUMID_HZ_SCROLL");
  EXPECT_EQ(scroll->orientation, 1);
  // A scroll bar's range is split into two numbers, while the integer and real fields above keep
  // theirs as text in rangeText.
  EXPECT_EQ(scroll->minimum, 0);
  EXPECT_EQ(scroll->maximum, 99);
  EXPECT_EQ(scroll->value, 5);
  EXPECT_EQ(Find(w, "ICN_Q")->imageName, "QUESTION");
  const UI_RECORD* name = Find(w, "WFI_NAME");
  EXPECT_EQ(name->maxLength, 16);
  EXPECT_EQ(name->font, 3);
  EXPECT_EQ(name->numberId, 7);
  // The decimal 1024 of the source is the bit 0x0400.
  EXPECT_EQ(name->woFlags, 0x0400);
  const UI_RECORD* page = Find(w, "PAGE_ONE");
  EXPECT_EQ(page->classId, kClassWindow);
  EXPECT_EQ(page->kitFlags, kKitFlagPage);
  EXPECT_EQ(page->text, "One");
  // A page is a window nested in its notebook. Its title is made from its own text and comes
  // first, which moves the prompt written in the source to index 1.
  ASSERT_EQ(page->children.size(), 2u) << "the page's title, then its prompt";
  EXPECT_EQ(page->children[0].classId, kClassTitle);
  EXPECT_EQ(page->children[0].text, "One");
}

// The record class of a menu entry follows its depth: a menu directly in the bar is a pull-down
// item, an entry below it a pop-up item, and a submenu a pop-up menu. A separator is told by its
// style.
TEST(LayoutCompiler, FrameMenusToolBarAndStatusBar) {
  const UI_RECORD w = CompileOne(R"(
window W_MAIN_SCREEN frame size 100x30 text "Main"
  menubar MENU_BAR
    menu WFM_FILE text "&File"
      menuitem WFM_OPEN text "&Open..." value 20001 key "Ctrl+O"
      separator SEPARATOR1
      submenu ADD text "Add"
        menuitem WFM_ADD_CHANNEL text "Channel" value 20100
      end
    end
  end
  toolbar TOOL_BAR
    button TBB_OPEN at 0,0 size 3x1 text "O" value 20001 send
  end
  statusbar STATUS_BAR
    prompt WFD_MODEL_NUMBER at 0,0 size 20x1
  end
end
)");
  EXPECT_EQ(w.kitFlags, kKitFlagFrame);
  const UI_RECORD* file = Find(w, "WFM_FILE");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->classId, kClassPullDownItem);
  const UI_RECORD* open = Find(w, "WFM_OPEN");
  EXPECT_EQ(open->classId, kClassPopUpItem);
  EXPECT_EQ(open->value, 20001);
  EXPECT_EQ(open->shortcut, "Ctrl+O");
  EXPECT_EQ(Find(w, "SEPARATOR1")->style, kItemSeparator);
  EXPECT_EQ(Find(w, "ADD")->classId, kClassPopUpMenu);
  EXPECT_EQ(Find(w, "MENU_BAR")->classId, kClassPullDownMenu);
  EXPECT_EQ(Find(w, "TBB_OPEN")->style, kButtonTool) << "a tool bar's buttons are tool buttons";
  EXPECT_EQ(Find(w, "TOOL_BAR")->classId, kClassToolBar);
  EXPECT_EQ(Find(w, "STATUS_BAR")->classId, kClassStatusBar);
}

TEST(LayoutCompiler, RolesStoreEachProgramsOwnIdentifier) {
  // One row gives a role's class number in each program. The same number can mean different roles:
  // 3501 is "frequency" in KVTW but "plain-combo" in QM230KVT, so a class number can be read only
  // together with its program.
  struct Case {
    const char* kind;
    const char* role;
    std::uint16_t kvtw;   // 0: refused
    std::uint16_t qm230;  // 0: refused
  };
  const Case cases[] = {
      {"combo", "event-combo", 3500, 3500},   {"bignum", "frequency", 3501, 3502},
      {"button", "event-button", 3502, 3503}, {"combo", "dkq-combo", 3503, 3504},
      {"real", "decimal", 3504, 3505},        {"combo", "plain-combo", 0, 3501},
      {"integer", "channel", 0, 3506},
  };
  for (const Case& c : cases) {
    for (UI_PROGRAM program : {UI_PROGRAM::KVTW, UI_PROGRAM::QM230KVT}) {
      const std::uint16_t expected = program == UI_PROGRAM::KVTW ? c.kvtw : c.qm230;
      const std::string source =
          std::string("window W size 20x2\n  ") + c.kind + " F at 0,0 size 10x1 class " + c.role +
          (std::string(c.kind) == "combo" ? "\n    item I text \"i\"\n  end\n" : "\n") + "end\n";
      // Each round needs a new compiler, because the sources all name their window W and a second
      // W in the same compiler would be refused as a duplicate.
      LayoutCompiler compiler(program);
      const bool ok = compiler.Compile("roles.layout", source);
      EXPECT_EQ(ok, expected != 0) << c.role << ": " << compiler.Error();
      if (ok) {
        EXPECT_EQ(Find(compiler.Windows()[0].record, "F")->classId, expected) << c.role;
      } else {
        EXPECT_NE(compiler.Error().find("roles.layout:2:"), std::string::npos) << compiler.Error();
      }
    }
  }
  // The spin role needs its inner field.
  EXPECT_EQ(LayoutRoleClass("wrap-spin", UI_PROGRAM::KVTW), 3505);
  EXPECT_EQ(LayoutRoleClass("wrap-spin", UI_PROGRAM::QM230KVT), 3507);
}

// Two ways of choosing are tested: "only" on a control drops it with its contents for the other
// program, and "@programs" governs the window that follows it. W_BOTH stands before that directive
// and so reaches both programs.
TEST(LayoutCompiler, ProgramsChooseWhatTheyGet) {
  const std::string source = R"(
window W_BOTH size 30x6
  prompt P_ALL at 0,0 size 10x1
  notebook NBK at 0,1 size 30x5 only kvtw
    page PG text "p"
    end
  end
end
@programs qm230kvt
window W_QM230 size 10x1
end
)";
  LayoutCompiler kvtw(UI_PROGRAM::KVTW);
  ASSERT_TRUE(kvtw.Compile("p.layout", source)) << kvtw.Error();
  ASSERT_EQ(kvtw.Windows().size(), 1u);
  EXPECT_NE(Find(kvtw.Windows()[0].record, "NBK"), nullptr);

  LayoutCompiler qm230(UI_PROGRAM::QM230KVT);
  ASSERT_TRUE(qm230.Compile("p.layout", source)) << qm230.Error();
  ASSERT_EQ(qm230.Windows().size(), 2u);
  EXPECT_EQ(Find(qm230.Windows()[0].record, "NBK"), nullptr) << "QM230KVT leaves the notebook out";
  EXPECT_NE(Find(qm230.Windows()[0].record, "P_ALL"), nullptr);
  EXPECT_EQ(qm230.Windows()[1].name, "W_QM230");

  // Without "only", QM230KVT's object table has no notebook and no formatted string.
  for (const char* line : {"  notebook N at 0,0 size 10x3\n    page PG\n    end\n  end\n",
                           "  formatted F at 0,0 size 10x1 mask \"__-__\"\n"}) {
    const std::string plain = std::string("window W size 20x4\n") + line + "end\n";
    LayoutCompiler k(UI_PROGRAM::KVTW);
    EXPECT_TRUE(k.Compile("t.layout", plain)) << k.Error();
    LayoutCompiler q(UI_PROGRAM::QM230KVT);
    EXPECT_FALSE(q.Compile("t.layout", plain)) << line;
    EXPECT_NE(q.Error().find("t.layout:2:"), std::string::npos) << q.Error();
  }
}

TEST(LayoutCompiler, TextsBecomeLatin1AndOthersAreRefused) {
  // The source is UTF-8: C3 B6 and C3 9F each become one Latin-1 byte, F6 and DF. The C++ literals
  // are split before the "e" because it is a hexadecimal digit and would otherwise be read as part
  // of the preceding \x escape.
  const UI_RECORD w = CompileOne(
      "window W size 20x1 text \"Gr\xC3\xB6\xC3\x9F"
      "e \\\"x\\\"\\\\\\n\"\nend\n");
  EXPECT_EQ(w.text,
            "Gr\xF6\xDF"
            "e \"x\"\\\n");
  LayoutCompiler compiler(UI_PROGRAM::KVTW);
  // These three bytes are the euro sign, valid UTF-8 but without a place in ISO 8859-1, so the
  // compile stops rather than substituting another character.
  EXPECT_FALSE(compiler.Compile("euro.layout", "window W size 20x1 text \"5 \xE2\x82\xAC\"\nend\n"));
  EXPECT_NE(compiler.Error().find("euro.layout:1:"), std::string::npos);
  EXPECT_NE(compiler.Error().find("ISO 8859-1"), std::string::npos);
}

// Items of different combo boxes and options of different groups may share a name, and a clean
// compile is the main proof. The refused repeats are in the fault table further down. Find would
// return only the first WFB_4 or WFB_ON here.
TEST(LayoutCompiler, RepeatedNamesInListsAreAllowedElsewhereRefused) {
  // The TX and RX squelch lists both hold WFB_4.
  const UI_RECORD w = CompileOne(R"(
window W size 40x6
  combo WFI_TX_SQ at 0,0 size 10x1
    item WFB_4 text "4"
  end
  combo WFI_RX_SQ at 12,0 size 10x1
    item WFB_4 text "4"
  end
  group G1 at 0,2 size 10x3
    option WFB_ON at 1,1 size 5x1
  end
  group G2 at 12,2 size 10x3
    option WFB_ON at 1,1 size 5x1
  end
end
)");
  EXPECT_NE(Find(w, "WFI_RX_SQ"), nullptr);
}

TEST(LayoutCompiler, WindowNamesAreUniqueAcrossFiles) {
  LayoutCompiler compiler(UI_PROGRAM::KVTW);
  ASSERT_TRUE(compiler.Compile("a.layout", "window W_ONE size 10x1\nend\n"));
  EXPECT_FALSE(compiler.Compile("b.layout", "\n\nwindow W_ONE size 10x1\nend\n"));
  EXPECT_EQ(compiler.Error(), "b.layout:3: window W_ONE is also at a.layout:1");
  EXPECT_EQ(compiler.Windows().size(), 1u);
}

// Repeat bounds are inclusive, an inner repeat can use the outer variable, and "{n:02}" pads the
// number to two digits. Expressions in places and texts are worked out anew for each row.
TEST(LayoutCompiler, RepeatsWriteRowsThatDifferOnlyByTheirNumber) {
  const UI_RECORD w = CompileOne(R"(window W_ROWS size 40x4
  @repeat n 1..3
    prompt TXT_ROW_{n}  at 0,{n-1}  size 6x1  text "Row {n}"
    combo  WFI_ROW_{n:02}  at {2*(n+1)+4},{n-1}  size 8x1
      @repeat s 0..2
        item WFB_ROW_{n:02}_{s:02}  text "{s*10+n}"
      @end
    end
  @end
  prompt TXT_AFTER at 30,0 size 6x1 text "{kept}"
end
)");
  const UI_RECORD* second = Find(w, "WFI_ROW_02");
  ASSERT_NE(second, nullptr);
  // For n = 2 the column is 2*(2+1)+4 = 10 and the row is 2-1 = 1.
  EXPECT_EQ(second->left, 10);
  EXPECT_EQ(second->top, 1);
  ASSERT_EQ(second->children.size(), 3u);
  EXPECT_EQ(second->children[2].stringId, "WFB_ROW_02_02");
  // The third item has s = 2 in the row n = 2, so its text is 2*10+2 = 22, written without
  // padding.
  EXPECT_EQ(second->children[2].text, "22");
  ASSERT_NE(Find(w, "TXT_ROW_3"), nullptr);
  EXPECT_EQ(Find(w, "TXT_ROW_3")->text, "Row 3");
  EXPECT_EQ(Find(w, "WFI_ROW_04"), nullptr);
  // Outside a repeat braces are text like any other.
  EXPECT_EQ(Find(w, "TXT_AFTER")->text, "{kept}");
}

TEST(LayoutCompiler, RepeatFaultsNameTheirSourceLine) {
  struct Case {
    const char* source;
    int line;
    const char* words;
  };
  const Case cases[] = {
      {"window W size 10x4\n  @repeat n 1..2\n  prompt P_{n} at 0,{n} size 4x1\nend\n", 2, "not closed"},
      {"window W size 10x4\n  @end\nend\n", 2, "without '@repeat'"},
      {"window W size 10x4\n  @repeat n 3..1\n  @end\nend\n", 2, "outside"},
      {"window W size 10x4\n  @repeat n 1-3\n  @end\nend\n", 2, "first..last"},
      {"window W size 10x4\n  @repeat n 1..2\n    @repeat n 1..2\n    @end\n  @end\nend\n", 3, "already in use"},
      {"window W size 10x4\n  @repeat n 1..2\n    prompt P_{m} at 0,{n} size 4x1\n  @end\nend\n", 3,
       "enclosing repeat"},
      {"window W size 10x4\n  @repeat n 1..2\n    prompt P_{n at 0,0 size 4x1\n  @end\nend\n", 3, "without '}'"},
      {"window W size 10x4\n  @repeat n 1..2\n    prompt P_{n+} at 0,0 size 4x1\n  @end\nend\n", 3,
       "not an expression"},
      // What a repeat makes is checked like any other line, at the line it came from.
      {"window W size 10x4\n  @repeat n 1..2\n    prompt P at 0,{n} size 4x1\n  @end\nend\n", 3, "twice"},
  };
  for (const Case& c : cases) {
    LayoutCompiler compiler(UI_PROGRAM::KVTW);
    EXPECT_FALSE(compiler.Compile("bad.layout", c.source)) << c.source;
    const std::string where = "bad.layout:" + std::to_string(c.line) + ":";
    EXPECT_EQ(compiler.Error().rfind(where, 0), 0u) << c.source << "\n-> " << compiler.Error();
    EXPECT_NE(compiler.Error().find(c.words), std::string::npos) << c.source << "\n-> " << compiler.Error();
  }
}

// Each source, wrapped as needed, must stop the compile at the given line
// with a message holding the given words.
TEST(LayoutCompiler, FaultsStopTheBuildNamingFileAndLine) {
  // The expected line is that of the element at fault. An unclosed window is reported where it
  // opens, and a spin with no number field or two at the spin's own line, but a child of the wrong
  // kind at the child's line.
  struct Case {
    const char* source;
    int line;
    const char* words;
  };
  // Some values sit just past a limit. 4294967296 is 2 to the power 32, one more than 32 bits
  // hold. A prompt at column 5 with width 6 ends at column 10, while a window 10 wide ends at 9.
  // Prompt Q starts at column 5, the last cell of P. The option at 5,1 would fit its window but
  // not its group, so places are checked against the direct parent.
  const Case cases[] = {
      // Syntax.
      {"window W size 10x1\n  prompt P at 0,0 size 4x1 text \"open\nend\n", 2, "not closed"},
      {"window W size 10x1\n  blob B\nend\n", 2, "unknown kind"},
      {"window W size 10x1\n  prompt P at 0,0 size 4x1 colour 3\nend\n", 2, "unknown attribute"},
      {"window W size 10x1\n  prompt P at 0,0 size 4x1\n", 1, "not closed"},
      {"window W size 10x1\nend\nend\n", 3, "without an open container"},
      {"window W size 10x1\n  prompt P at 0,0 size 4x1 text \"\\q\"\nend\n", 2, "unknown escape"},
      {"window W size 10x1\n  prompt P at 0,0 size 4x1 rows 3\nend\n", 2, "does not apply"},
      {"window W size 10x1\n  prompt P at 0,0 size 4x1 at 1,0\nend\n", 2, "twice"},
      {"window W size 10x1\n  prompt P at 0 size 4x1\nend\n", 2, "two numbers"},
      {"window W size 10x1\n  prompt P-1 at 0,0 size 4x1\nend\n", 2, "letters, digits"},
      {"prompt P at 0,0 size 4x1\n", 1, "outside a window"},
      {"window W\nend\n", 1, "needs 'size'"},
      {"@programs both\n", 1, "unknown program"},
      {"window W size 10x1\n  prompt P at 0,0 size 4x1 class frequency\nend\n", 2, "does not apply"},
      {"window W size 10x1\n  integer P at 0,0 size 4x1 class frequency\nend\n", 2, "is a bignum"},
      // Names.
      {"window W size 20x2\n  prompt P at 0,0 size 4x1\n  prompt P at 5,0 size 4x1\nend\n", 3,
       "twice in one container"},
      {"window W size 20x6\n  prompt P at 0,0 size 4x1\n  notebook N at 0,1 size 10x4\n    page PG\n"
       "      prompt P at 0,0 size 4x1\n    end\n  end\nend\n",
       5, "twice in one window"},
      // Structure.
      {"window W size 10x1\n  item I\nend\n", 2, "cannot be inside a window"},
      {"window W size 10x3\n  option O at 0,0 size 4x1\nend\n", 2, "cannot be inside a window"},
      {"window W size 10x3\n  page PG\n  end\nend\n", 2, "cannot be inside a window"},
      {"window W size 10x1\n  spin S at 0,0 size 6x1\n  end\nend\n", 2, "exactly one number field"},
      {"window W size 10x1\n  spin S at 0,0 size 6x1\n    integer A\n    integer B\n  end\nend\n", 2,
       "exactly one number field"},
      {"window W size 10x1\n  spin S at 0,0 size 6x1\n    string A\n  end\nend\n", 3, "cannot be inside a spin"},
      {"window W size 20x4\n  table T at 0,0 size 20x4\n    header H\n    end\n  end\nend\n", 2,
       "exactly one record"},
      {"window W frame size 20x4\n  prompt P at 0,0 size 4x1\nend\n", 2, "only a menu bar"},
      {"window W frame size 20x4\n  toolbar T\n  end\n  toolbar T2\n  end\nend\n", 4, "second toolbar"},
      {"window W frame size 20x4\n  menubar M\n    menuitem X value 1\n  end\nend\n", 3,
       "cannot be inside a menubar"},
      {"window W size 10x1\n  menuitem X at 0,0 size 4x1 value 1\nend\n", 2, "cannot be inside a window"},
      {"window W frame size 20x4\n  menubar M\n    menu F\n      menuitem X text \"x\"\n    end\n  end\nend\n", 4,
       "needs a value"},
      {"window W size 10x1\n  button B at 0,0 size 4x1 send\nend\n", 2, "needs a value"},
      {"window W size 10x1\n  button B at 0,0 size 4x1 value 4294967296\nend\n", 2, "outside"},
      {"window W size 10x1\n  integer I at 0,0 size 4x1 range \"1-9\"\nend\n", 2, "min..max"},
      {"window W size 10x1\n  integer I at 0,0 size 4x1 range \"9..1\"\nend\n", 2, "minimum above"},
      {"window W size 10x1\n  formatted F at 0,0 size 4x1\nend\n", 2, "needs a 'mask'"},
      {"window W size 10x1\n  combo C at 0,0 size 6x1\n    item I at 0,0\n  end\nend\n", 3, "no place of its own"},
      // Places.
      {"window W size 10x2\n  prompt P at 0,0\nend\n", 2, "needs 'at' and 'size'"},
      {"window W size 10x2\n  prompt P at 5,0 size 6x1\nend\n", 2, "outside its parent's client area"},
      {"window W size 10x2\n  prompt P at 0,1 size 6x2\nend\n", 2, "outside its parent's client area"},
      {"window W size 20x2\n  prompt P at 0,0 size 6x1\n  prompt Q at 5,0 size 6x1\nend\n", 3,
       "overlaps prompt P"},
      {"window W size 20x6\n  group G at 0,0 size 10x3\n    option A at 5,1 size 6x1\n  end\nend\n", 3,
       "outside its parent's client area"},
      {"window W size 20x6\n  notebook N at 0,0 size 10x3\n    page PG\n      prompt P at 0,2 size 4x1\n    end\n"
       "  end\nend\n",
       4, "outside its parent's client area"},
  };
  for (const Case& c : cases) {
    // The compiler is made new for each row, so neither window names nor an error text can carry
    // over from the row before.
    LayoutCompiler compiler(UI_PROGRAM::KVTW);
    EXPECT_FALSE(compiler.Compile("bad.layout", c.source)) << c.source;
    const std::string where = "bad.layout:" + std::to_string(c.line) + ":";
    EXPECT_EQ(compiler.Error().rfind(where, 0), 0u) << c.source << "\n-> " << compiler.Error();
    EXPECT_NE(compiler.Error().find(c.words), std::string::npos) << c.source << "\n-> " << compiler.Error();
  }
}

// Encoding and decoding must be given the program the window was compiled for, since class numbers
// differ between the two. EncodeWindow reports success as true, DecodeWindowBytes as 0.
TEST(LayoutCompiler, CompiledWindowsEncodeAndDecodeUnchanged) {
  for (UI_PROGRAM program : {UI_PROGRAM::KVTW, UI_PROGRAM::QM230KVT}) {
    const UI_RECORD w = CompileOne(kConfigure, program);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(EncodeWindow(w, bytes, program));
    UI_RECORD back;
    ASSERT_EQ(DecodeWindowBytes(bytes.data(), bytes.size(), back, program), 0);
    EXPECT_TRUE(back == w);
  }
}

}  // namespace
}  // namespace kvt
