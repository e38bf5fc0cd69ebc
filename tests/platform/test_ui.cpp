// Tests of the user-interface services: scripted user, no service installed, clipboard line
// ends, profile files, the memory combo box, the clock, key state and random numbers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/text.h"
#include "platform/ui.h"
#include "support/scripted_ui_check.h"
#include "support/temp_folder.h"
#include "support/test_services.h"
#include "support/ui_script.h"

namespace {

// The smallest dialog the tests can run: its name is what the script is matched against, and value
// gives a script step something to change, so a test can see that the step reached this very
// object.
class named_dialog : public modal_dialog {
public:
    explicit named_dialog(std::string name) : name_(std::move(name)) {}
    // The view points into name_, so it is valid only while the dialog lives.
    std::string_view dialog_name() const override { return name_; }
    int value = 0;

private:
    std::string name_;
};

// ---- scripted user ----------------------------------------------------------------

TEST(ScriptedUi, AnswersPromptsAndDialogsInOrder) {
    // Constructing the object installs it as both prompt service and modal driver, which is why
    // the free functions below reach it without being handed it.
    scripted_ui ui;
    // The steps form one queue shared by prompts and dialogs, and must be met in this order. A
    // prompt given without an answer, like the last one, returns IDOK.
    ui.expect_prompt("DXF出力をしますか？", IDCANCEL)
        .expect_dialog("Cedit",
                       [](modal_dialog& dialog) {
                           // The cast holds only because the dialog run under this name in the
                           // test is a named_dialog; the script itself matches by name, not by
                           // type.
                           static_cast<named_dialog&>(dialog).value = 12;
                           return IDOK;
                       })
        .expect_prompt("完了");
    named_dialog edit("Cedit");
    EXPECT_EQ(message_box("DXF出力をしますか？", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(run_modal(edit), IDOK);
    EXPECT_EQ(edit.value, 12);
    EXPECT_EQ(message_box("完了"), IDOK);
    // Only message boxes are recorded here, in the order shown; the dialog between them leaves no
    // entry.
    EXPECT_EQ(ui.prompts(), (std::vector<std::string>{"DXF出力をしますか？", "完了"}));
    EXPECT_TRUE(ui.failures().empty());
    expect_script_done(ui);
}

TEST(ScriptedUi, RecordsUnexpectedPromptsDialogsAndUnmetExpectations) {
    scripted_ui ui;
    // The dialog is never reached, so it needs no step to run.
    ui.expect_prompt("first").expect_dialog("waku", nullptr);
    named_dialog other("Cedit_dlg2");
    // Unexpected boxes get the answer of a dismissed box.
    EXPECT_EQ(message_box("surprise", MB_YESNO), IDNO);
    // The answer follows the buttons: a yes/no box has no cancel, so it gave IDNO, while this one
    // gives IDCANCEL.
    EXPECT_EQ(message_box("surprise", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(run_modal(other), IDCANCEL);
    const std::vector<std::string> failures = ui.failures();
    // Three unexpected calls come first, then the two steps never met. ASSERT is needed because
    // the lines below index the list.
    ASSERT_EQ(failures.size(), 5u);
    EXPECT_EQ(failures[0], "unexpected prompt: \"surprise\" (expected prompt \"first\")");
    // An unexpected call does not use up the waiting step: "first" is still the one expected after
    // two wrong prompts, and it is reported as not shown at the end.
    EXPECT_EQ(failures[2], "unexpected dialog: \"Cedit_dlg2\" (expected prompt \"first\")");
    EXPECT_EQ(failures[3], "expected prompt not shown: \"first\"");
    EXPECT_EQ(failures[4], "expected dialog not run: \"waku\"");
}

TEST(ScriptedUi, AllowedDialogsAnswerWheneverTheyCome) {
    scripted_ui ui;
    // An allowance may be used any number of times, at any point, or not at all. Without a step of
    // its own it answers IDOK, as the two runs of "waku" show.
    ui.allow_dialog("waku").allow_dialog("Cedit", [](modal_dialog&) { return IDCANCEL; });
    named_dialog advert("waku"), edit("Cedit");
    EXPECT_EQ(run_modal(advert), IDOK);
    EXPECT_EQ(run_modal(advert), IDOK);
    EXPECT_EQ(run_modal(edit), IDCANCEL);
    expect_script_done(ui);
}

TEST(ScriptedUi, ExpectedDialogGoesBeforeAnAllowance) {
    scripted_ui ui;
    // The allowance is given first on purpose: the expected step still wins. It serves one run and
    // returns its 42 unchanged, after which the allowance answers the second run with IDOK.
    ui.allow_dialog("Cedit").expect_dialog("Cedit", [](modal_dialog&) { return 42; });
    named_dialog edit("Cedit");
    EXPECT_EQ(run_modal(edit), 42);
    EXPECT_EQ(run_modal(edit), IDOK);
    expect_script_done(ui);
}

TEST(ScriptedUi, RestoresThePreviousServicesWhenDestroyed) {
    // Read before anything is installed, since these pointers, null or not, are what must be back
    // at the end.
    prompt_service* before_prompt = installed_prompt_service();
    modal_driver* before_driver = installed_modal_driver();
    {
        scripted_ui outer;
        {
            // Scripts may be nested because scopes end in reverse order: the inner one gives back
            // the outer, and the outer what was there before the test.
            scripted_ui inner;
            EXPECT_EQ(installed_prompt_service(), &inner);
        }
        EXPECT_EQ(installed_prompt_service(), &outer);
        EXPECT_EQ(installed_modal_driver(), &outer);
    }
    EXPECT_EQ(installed_prompt_service(), before_prompt);
    EXPECT_EQ(installed_modal_driver(), before_driver);
}

// ---- no service installed -----------------------------------------------------------

// A box or dialog that reaches no service is a fault of the program, never answered silently.
TEST(NoServiceDeathTest, PromptAndDialogAbort) {
    // In this style the child process starts the test program again and runs this test from its
    // beginning, instead of going on from a bare fork. The two install calls below are therefore
    // repeated in the child before the call that must abort.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    install_prompt_service(nullptr);
    install_modal_driver(nullptr);
    // The abort happens in the child, so the test goes on to the dialog case. The text is a
    // pattern looked for in what the child wrote to its error output.
    EXPECT_DEATH(message_box("データがありません", MB_OKCANCEL),
                 "message box without an installed service: データがありません");
    named_dialog dialog("Cedit");
    EXPECT_DEATH(run_modal(dialog), "modal dialog without an installed service: Cedit");
}

// ---- clipboard ---------------------------------------------------------------------

class recording_clipboard : public clipboard_service {
public:
    // The text is stored even when fail is set; failure shows only in the returned value.
    bool set_text(const std::string& text) override {
        stored = text;
        return !fail;
    }
    std::string text() override { return stored; }
    std::string stored;
    bool fail = false;
};

TEST(Clipboard, NormalisesLineEndsBothWays) {
    recording_clipboard clipboard;
    install_clipboard(&clipboard);
    // A CR LF pair, a lone CR and a lone LF each count as one line end, written as CR LF and read
    // back as LF. In "\r\r\n\n" that makes three: the CR, the pair, then the LF. Treating each
    // character separately would give four.
    const struct {
        std::string put, on_clipboard, read_back;
    } cases[] = {
        {"a\nb\n", "a\r\nb\r\n", "a\nb\n"},
        {"1\t2\r3\t4", "1\t2\r\n3\t4", "1\t2\n3\t4"},  // the grid's rows end in CR
        {"x\r\ny", "x\r\ny", "x\ny"},
        {"\r\r\n\n", "\r\n\r\n\r\n", "\n\n\n"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(clipboard_set_text(c.put));
        EXPECT_EQ(clipboard.stored, c.on_clipboard) << c.put;
        EXPECT_EQ(clipboard_text(), c.read_back) << c.put;
    }
    clipboard.fail = true;
    EXPECT_FALSE(clipboard_set_text("x"));
    // The service is held by pointer and the clipboard is a local of this test, so it must be
    // taken out before it is destroyed.
    install_clipboard(nullptr);
}

TEST(Clipboard, DefaultKeepsTextInMemory) {
    // Null selects the built-in store, which still gives the text back with LF line ends.
    install_clipboard(nullptr);
    EXPECT_TRUE(clipboard_set_text("S1\t0.706858\n"));
    EXPECT_EQ(clipboard_text(), "S1\t0.706858\n");
}

// ---- key state, clock, random numbers ----------------------------------------------

class fixed_keys : public key_state_service {
public:
    // Shift is down for as long as this is installed, whatever the test keys say, so the two
    // sources can be told apart.
    bool is_down(modifier_key key) override { return key == modifier_key::shift; }
};

TEST(KeyState, TestKeysAndInstalledService) {
    install_key_state(nullptr);
    EXPECT_FALSE(is_key_down(modifier_key::control));
    // With no service installed, the answers come from the state set here. It outlives the test,
    // so control is released again below.
    set_key_down_for_tests(modifier_key::control, true);
    EXPECT_TRUE(is_key_down(modifier_key::control));
    EXPECT_FALSE(is_key_down(modifier_key::shift));
    set_key_down_for_tests(modifier_key::control, false);
    EXPECT_FALSE(is_key_down(modifier_key::control));

    fixed_keys keys;
    install_key_state(&keys);
    // Shift was never pressed through the test keys, so this answer can come only from the
    // installed service.
    EXPECT_TRUE(is_key_down(modifier_key::shift));
    EXPECT_FALSE(is_key_down(modifier_key::control));
    // Takes the service out before the local object goes away; the next line shows that the test
    // keys answer again.
    install_key_state(nullptr);
    EXPECT_FALSE(is_key_down(modifier_key::shift));
}

TEST(Clock, FixedForTestsThenRealAgain) {
    // All six numbers differ, so two fields that were swapped would show up.
    set_clock_for_tests(local_time{2024, 3, 5, 9, 7, 1});
    const local_time fixed = current_local_time();
    EXPECT_EQ(fixed.year, 2024);
    EXPECT_EQ(fixed.month, 3);
    EXPECT_EQ(fixed.day, 5);
    EXPECT_EQ(fixed.hour, 9);
    EXPECT_EQ(fixed.minute, 7);
    EXPECT_EQ(fixed.second, 1);
    // An empty value returns to the real clock, which also keeps the fixed time from reaching
    // other tests. Only loose bounds can be checked from here on.
    set_clock_for_tests(std::nullopt);
    const local_time now = current_local_time();
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
}

TEST(Random, SeededSequenceRepeatsAndStaysInRange) {
    seed_random(1);
    // The first step from seed 1 is 1103515245 + 12345 = 1103527590; divided by 65536 and cut to a
    // whole number, that is 16838.
    EXPECT_EQ(random_number(), 16838);  // the C standard's reference generator
    seed_random(77);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) first.push_back(random_number());
    // Seeding again must restart the sequence from its beginning, however many numbers were drawn
    // since.
    seed_random(77);
    for (int i = 0; i < 200; ++i) {
        const int value = random_number();
        EXPECT_EQ(value, first[static_cast<std::size_t>(i)]);
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 32767);
    }
}

// ---- profile files -----------------------------------------------------------------

class ProfileFile : public ::testing::Test {
protected:
    // Binary mode keeps CR LF and CP932 bytes exactly as given. The stream closes on return, so
    // the bytes are in the file before the code under test opens it.
    void write_raw(const std::string& bytes) {
        std::ofstream out(file_, std::ios::binary);
        out << bytes;
    }
    std::string read_raw() {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Must stay above file_, whose initialiser asks this folder for its path; members are
    // initialised in the order they are declared. Each test gets a new fixture, so dxf.ini does
    // not exist until the test writes it.
    temp_folder folder_;
    fs::path file_ = folder_.path() / "dxf.ini";
};

TEST_F(ProfileFile, ReadsKeysOfTheirSectionOnly) {
    write_raw(
        utf8_to_cp932("; options\r\n[other]\r\nm_c_bd=5\r\n[Settings]\r\n"
                      " M_C_BD = 120 \r\nm_dim=\"3\"\r\nname=梁\r\nm_dan=x\r\n"));
    // Section and key match without regard to case, and the spaces around the key and value are
    // dropped. The m_c_bd=5 that stands earlier in the file must not be found, as it belongs to
    // [other].
    EXPECT_EQ(get_profile_string(file_, "settings", "m_c_bd", ""), "120");
    EXPECT_EQ(get_profile_int(file_, "settings", "m_c_bd", -1), 120);
    EXPECT_EQ(get_profile_string(file_, "settings", "m_dim", ""), "3");
    EXPECT_EQ(get_profile_string(file_, "settings", "name", ""), "梁");
    // A key that is present but holds no number gives 0; the default is only for a key that is
    // absent, as on the next line.
    EXPECT_EQ(get_profile_int(file_, "settings", "m_dan", -1), 0);    // not a number
    EXPECT_EQ(get_profile_int(file_, "settings", "m_g_bd", -1), -1);  // absent
    EXPECT_EQ(get_profile_string(file_, "other", "m_dim", "none"), "none");
    EXPECT_EQ(get_profile_string(folder_.path() / "missing.ini", "settings", "m_c_bd", "d"), "d");
}

TEST_F(ProfileFile, WriteCreatesTheFileAndRoundTrips) {
    const char* keys[] = {"m_c_bd", "m_g_bd", "m_dim", "m_dan"};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(write_profile_string(file_, "settings", keys[i], std::to_string(i * 10)));
    // The first write created both the file and its section header, and later keys were added in
    // call order. Reading raw bytes also checks the CR LF line ends, which the reading functions
    // would hide.
    EXPECT_EQ(read_raw(), "[settings]\r\nm_c_bd=0\r\nm_g_bd=10\r\nm_dim=20\r\nm_dan=30\r\n");
    ASSERT_TRUE(write_profile_string(file_, "settings", "m_g_bd", "15"));
    // Only the second key may have changed; its neighbours must keep their first values.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(get_profile_int(file_, "settings", keys[i], -1), i == 1 ? 15 : i * 10);
}

TEST_F(ProfileFile, WriteKeepsEveryOtherLine) {
    write_raw(
        utf8_to_cp932("; 設定\r\n[settings]\r\nm_c_bd=1\r\nm_dim=2\r\n\r\n"
                      "[WINDOW]\r\nPLACEMENT=ab\r\n"));
    // The matching line is replaced where it stands and takes the caller's spelling, while the
    // section header keeps the spelling in the file.
    ASSERT_TRUE(write_profile_string(file_, "SETTINGS", "M_DIM", "7"));
    // A key new to its section goes after the last key there, before the blank line that parts it
    // from the next section. It must also not be taken for a longer or shorter name.
    ASSERT_TRUE(write_profile_string(file_, "settings", "m_dans", "1"));
    ASSERT_TRUE(write_profile_string(file_, "window", "title", "表"));
    // A section not found is added at the end of the file, with its header.
    ASSERT_TRUE(write_profile_string(file_, "new", "k", "v"));
    EXPECT_EQ(read_raw(), utf8_to_cp932("; 設定\r\n[settings]\r\nm_c_bd=1\r\nM_DIM=7\r\n"
                                        "m_dans=1\r\n\r\n[WINDOW]\r\nPLACEMENT=ab\r\n"
                                        "title=表\r\n[new]\r\nk=v\r\n"));
}

TEST_F(ProfileFile, FailedWriteKeepsTheOldFile) {
    write_raw("[settings]\r\nm_c_bd=1\r\n");
    // Refuses both the bytes and the closing step, as a full disk might.
    class failing_sink : public byte_sink {
    public:
        bool write(const char*, std::size_t) override { return false; }
        bool finish() override { return false; }
    };
    // The factory replaces the real file output for later writes, so it is reset before the test
    // ends.
    set_sink_factory_for_tests([](const fs::path&) { return std::make_unique<failing_sink>(); });
    EXPECT_FALSE(write_profile_string(file_, "settings", "m_c_bd", "2"));
    set_sink_factory_for_tests(nullptr);
    // The old bytes must survive whole, so a write may not empty or change the target before its
    // new content is complete.
    EXPECT_EQ(read_raw(), "[settings]\r\nm_c_bd=1\r\n");
}

// ---- combo box ---------------------------------------------------------------------

TEST(MemoryComboBox, ListAndSelection) {
    memory_combo_box combo;
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.current_selection(), -1);
    // The returned value is the index of the new entry.
    EXPECT_EQ(combo.add_string("100"), 0);
    EXPECT_EQ(combo.add_string("50"), 1);
    EXPECT_EQ(combo.add_string("100"), 2);  // appended, not sorted, duplicates kept
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.text(1), "50");
    // An index outside the list, on either side, gives an empty text instead of a fault.
    EXPECT_EQ(combo.text(3), "");
    EXPECT_EQ(combo.text(-1), "");
    combo.set_current_selection(2);
    EXPECT_EQ(combo.current_selection(), 2);
    combo.set_current_selection(3);  // outside the list selects none
    EXPECT_EQ(combo.current_selection(), -1);
    // Selects a valid entry first, so that the -1 below is known to come from the reset and not
    // from the refused index above.
    combo.set_current_selection(1);
    combo.reset_content();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.current_selection(), -1);
    EXPECT_TRUE(combo.entries().empty());
}

}  // namespace
