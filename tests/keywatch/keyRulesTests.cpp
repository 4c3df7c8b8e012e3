// The hooks' decisions, fed with events as the system would deliver them and a
// small stand-in keyboard layout.
#include "hookMessages.h"
#include "keyRules.h"
#include "keyTranslation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr DWORD VK_DEAD_CIRCUMFLEX = VK_OEM_6; // where a French layout has its ^ dead key

// A US-like layout with one dead key and one AltGr character.
int fakeLayout(const KeyEvent& event, const Modifiers& modifiers, wchar_t* units, int capacity)
{
    if (capacity < 1) {
        return 0;
    }
    const DWORD vk = event.vk;
    if (vk >= 'A' && vk <= 'Z') {
        if (modifiers.ctrl() && modifiers.alt()) {
            return 0;
        }
        if (modifiers.ctrl()) {
            units[0] = static_cast<wchar_t>(vk - 'A' + 1); // what ToUnicodeEx gives for Ctrl+letter
            return 1;
        }
        bool upper = modifiers.shift() != modifiers.capsLock;
        units[0] = static_cast<wchar_t>(upper ? vk : vk - 'A' + 'a');
        return 1;
    }
    if (vk == '2') {
        units[0] = (modifiers.ctrl() && modifiers.alt()) ? L'@' : L'2';
        return 1;
    }
    switch (vk) {
    case VK_SPACE:
        units[0] = L' ';
        return 1;
    case VK_OEM_COMMA:
        units[0] = L',';
        return 1;
    case VK_DEAD_CIRCUMFLEX:
        units[0] = L'^';
        return -1;
    default:
        return 0;
    }
}

// A key event, or a mouse button event when mouse is set.
struct Step
{
    DWORD vk;
    bool down;
    bool injected = false;
    DWORD scan = 0;
    ULONG_PTR extraInfo = 0;
    WPARAM mouse = 0; // WM_LBUTTONDOWN, ...
    bool onTheBar = false; // a click in one of the program's windows
    bool elsewhere = false; // on another application's window than the one typed in
    int suggestion = -1; // the shown suggestion button under the click
    DWORD madeAt = 0; // the hook's time stamp; 0: the rig's time now
};

Step press(DWORD vk)
{
    return { vk, true };
}

Step release(DWORD vk)
{
    return { vk, false };
}

Step packet(wchar_t unit, bool down = true)
{
    return { VK_PACKET, down, true, unit };
}

Step injectedKey(DWORD vk, bool down)
{
    return { vk, down, true };
}

// The program's own keystrokes, as it marks them.
Step ownKey(DWORD vk, bool down)
{
    return { vk, down, true, 0, OWN_KEYSTROKE_MARK };
}

Step ownPacket(wchar_t unit, bool down)
{
    return { VK_PACKET, down, true, unit, OWN_KEYSTROKE_MARK };
}

Step click(WPARAM message, bool onTheBar = false)
{
    Step step { 0, false };
    step.mouse = message;
    step.onTheBar = onTheBar;
    return step;
}

// A left click on the bar, pressed on one suggestion button and released on another (-1: its empty space).
std::vector<Step> clickSuggestion(int pressedOn, int releasedOn)
{
    Step down = click(WM_LBUTTONDOWN, true);
    down.suggestion = pressedOn;
    Step up = click(WM_LBUTTONUP, true);
    up.suggestion = releasedOn;
    return { down, up };
}

constexpr RECT screen { 0, 0, 1280, 1024 };

// A held event given back, as the hooks see it come through.
Step comingBack(const HeldEvent& held)
{
    const INPUT input = givenBackInput(held, screen);
    if (input.type == INPUT_MOUSE) {
        Step step = click(held.click.message);
        step.injected = true;
        step.extraInfo = input.mi.dwExtraInfo;
        return step;
    }
    const bool unicode = (input.ki.dwFlags & KEYEVENTF_UNICODE) != 0;
    return { unicode ? static_cast<DWORD>(VK_PACKET) : input.ki.wVk,
        (input.ki.dwFlags & KEYEVENTF_KEYUP) == 0, true, input.ki.wScan, input.ki.dwExtraInfo };
}

struct Outcome
{
    std::wstring chars; // units of the APPENDCHAR reports, in order
    std::vector<Report> others; // every other report
    std::vector<bool> swallowed; // per step
};

// Stand-ins for the foreground window: the application typed in, and another one.
const HWND typedApplication = reinterpret_cast<HWND>(0x100);
const HWND otherApplication = reinterpret_cast<HWND>(0x200);

// A press on another application's window, which takes the foreground or does not.
Step clickElsewhere(WPARAM message)
{
    Step step = click(message);
    step.elsewhere = true;
    return step;
}

struct Rig
{
    WatchState state;
    WatchOptions options;
    KeyContext context;
    bool stampsCompare = true;
    HWND foreground = typedApplication;

    KeyDecision decide(const Step& step)
    {
        if (step.mouse != 0) {
            ClickEvent event;
            event.message = step.mouse;
            event.point = POINT { 640, 512 };
            event.injected = step.injected;
            event.extraInfo = step.extraInfo;
            event.timeMs = step.madeAt != 0 ? step.madeAt : context.nowMs;
            // As mouseProc asks: the foreground for every press, on any window.
            const bool press = isButtonPress(step.mouse);
            ClickContext clicked;
            clicked.nowMs = context.nowMs;
            clicked.inOwnWindow = step.onTheBar;
            clicked.inTypedApplication = press && !step.onTheBar && !step.elsewhere && foreground != nullptr;
            clicked.foreground = press ? foreground : nullptr;
            clicked.suggestionButton = step.suggestion;
            clicked.stampsCompare = stampsCompare;
            return decideClick(event, state, options, clicked);
        }
        // As keyboardProc asks: only while a press awaits the foreground.
        context.foreground = state.pressAwaitsForeground ? foreground : nullptr;
        KeyEvent event;
        event.vk = step.vk;
        event.down = step.down;
        event.injected = step.injected;
        event.scan = step.scan;
        event.extraInfo = step.extraInfo;
        event.timeMs = step.madeAt != 0 ? step.madeAt : context.nowMs;
        return decideKey(event, state, options, context, fakeLayout);
    }

    // No event: the hook thread's wait has run out, and it looks at the
    // foreground only while a look is due.
    KeyDecision silence(DWORD nowMs)
    {
        return decideSilence(state, options, nowMs, state.pressLooks ? foreground : nullptr);
    }

    Outcome run(const std::vector<Step>& steps)
    {
        Outcome outcome;
        for (const Step& step : steps) {
            KeyDecision decision = decide(step);
            for (int i = 0; i < decision.reportCount; ++i) {
                const Report& report = decision.reports[i];
                if (report.message == MAIN_PM_AFFICHERRECHERCHE && report.wParam == APPENDCHAR) {
                    outcome.chars += static_cast<wchar_t>(report.lParam & 0xFFFF);
                } else {
                    outcome.others.push_back(report);
                }
            }
            outcome.swallowed.push_back(decision.swallow);
        }
        return outcome;
    }

    // The held events the hook thread would give back now, as they come through again.
    Outcome giveBack()
    {
        return run(takeGivenBack());
    }

    std::vector<Step> takeGivenBack()
    {
        std::vector<HeldEvent> held(MAX_HELD_EVENTS);
        const int count = takeEventsToGiveBack(state, held.data(), context.nowMs);
        std::vector<Step> steps;
        for (int i = 0; i < count; ++i) {
            steps.push_back(comingBack(held[static_cast<size_t>(i)]));
        }
        return steps;
    }
};

// Press and release of one key.
std::vector<Step> tap(DWORD vk)
{
    return { press(vk), release(vk) };
}

std::vector<Step> join(std::initializer_list<std::vector<Step>> parts)
{
    std::vector<Step> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

bool isCode(const Report& report, WPARAM code)
{
    return report.message == MAIN_PM_AFFICHERRECHERCHE && report.wParam == code && report.lParam == 0;
}

bool isValidation(const Report& report)
{
    return report.message == MAIN_PM_AFFICHERRECHERCHE && report.wParam == VALIDATE_FOCUS;
}

// The number of the choice or of the arrow among the reports, or 0.
WORD choiceIn(const Outcome& outcome)
{
    for (const Report& report : outcome.others) {
        if (report.message == WM_COMMAND && report.lParam == KEYBOARD_CHOICE) {
            return HIWORD(report.wParam);
        }
        if (report.message == MAIN_PM_AFFICHERRECHERCHE
            && (report.wParam == VALIDATE_FOCUS || report.wParam == FOCUS_UP || report.wParam == FOCUS_DOWN
                || report.wParam == CLICKED_CHOICE)) {
            return LOWORD(report.lParam);
        }
    }
    return 0;
}

bool isFocusKey(const Report& report, WPARAM code)
{
    return report.message == MAIN_PM_AFFICHERRECHERCHE && report.wParam == code && LOWORD(report.lParam) != 0;
}

// The bar moves its focus for the arrow of that number, as the program does:
// true when the library still held the keys for it.
bool programMovesFocus(Rig& rig, WORD key)
{
    const bool moves = answerOtherOption(rig.state, rig.options, beginFocusMove(key), rig.context.nowMs);
    if (moves) {
        answerOtherOption(rig.state, rig.options, endFocusMove(key), rig.context.nowMs);
    }
    return moves;
}

} // namespace

TEST(KeyRulesCharacters, TypedKeysGiveTheirCharacters)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::wstring chars;
        size_t wordEnds = 0;
    };
    const std::vector<Case> cases = {
        { "plain letters", join({ tap('B'), tap('A') }), L"ba" },
        { "shift", join({ { press(VK_LSHIFT) }, tap('A'), { release(VK_LSHIFT) }, tap('A') }), L"Aa" },
        { "right shift", join({ { press(VK_RSHIFT) }, tap('Q'), { release(VK_RSHIFT) } }), L"Q" },
        { "caps lock",
            join({ tap(VK_CAPITAL), tap('A'), { press(VK_LSHIFT) }, tap('A'), { release(VK_LSHIFT) },
                tap(VK_CAPITAL), tap('A') }),
            L"Aaa" },
        { "caps lock held does not toggle again",
            { press(VK_CAPITAL), press(VK_CAPITAL), release(VK_CAPITAL), press('A') }, L"A" },
        { "separator and space", join({ tap('A'), tap(VK_OEM_COMMA), tap(VK_SPACE) }), L"a, " },
        { "AltGr",
            join({ { press(VK_LCONTROL), press(VK_RMENU) }, tap('2'),
                { release(VK_RMENU), release(VK_LCONTROL) }, tap('2') }),
            L"@2" },
        { "dead key then letter", join({ tap(VK_DEAD_CIRCUMFLEX), tap('E') }), L"\u00EA" },
        { "dead key then capital",
            join({ tap(VK_DEAD_CIRCUMFLEX), { press(VK_LSHIFT) }, tap('A'), { release(VK_LSHIFT) } }),
            L"\u00C2" },
        { "dead key then space", join({ tap(VK_DEAD_CIRCUMFLEX), tap(VK_SPACE) }), L"^" },
        { "dead key then a letter it cannot accent", join({ tap(VK_DEAD_CIRCUMFLEX), tap('X') }), L"^x" },
        { "two dead keys", join({ tap(VK_DEAD_CIRCUMFLEX), tap(VK_DEAD_CIRCUMFLEX) }), L"^^" },
        { "dead key forgotten at a caret move", join({ tap(VK_DEAD_CIRCUMFLEX), tap(VK_LEFT), tap('E') }),
            L"e", 1 },
        { "injected Unicode", { packet(0x00E9), packet(0x00E9, false) }, L"\u00E9" },
        { "surrogate pair", { packet(0xD83D), packet(0xDE00) }, L"\U0001F600" },
        { "lone halves are dropped", { packet(0xDE00), packet(0xD83D), packet(L'a') }, L"a" },
        { "injected virtual keys count like physical ones",
            { injectedKey('A', true), injectedKey('A', false) }, L"a" },
        { "key repeat types again", { press('A'), press('A'), release('A') }, L"aa" },
    };
    for (const Case& c : cases) {
        Rig rig;
        Outcome outcome = rig.run(c.steps);
        EXPECT_EQ(outcome.chars, c.chars) << c.name;
        EXPECT_EQ(outcome.others.size(), c.wordEnds) << c.name;
        for (const Report& report : outcome.others) {
            EXPECT_TRUE(isCode(report, RESETWORD)) << c.name;
        }
        for (bool swallowed : outcome.swallowed) {
            EXPECT_FALSE(swallowed) << c.name;
        }
    }
}

TEST(KeyRulesCharacters, ShortcutsEndTheWordWithoutACharacter)
{
    const std::vector<std::vector<Step>> cases = {
        { press(VK_LCONTROL), press('A') },
        { press(VK_RCONTROL), press('C') },
        { press(VK_LMENU), press('F') },
        { press(VK_LWIN), press('D') },
        { press(VK_LCONTROL), press(VK_LMENU), press('T') }, // Ctrl+Alt with no character on the layout
        { press(VK_LCONTROL), press(VK_BACK) },
        { press(VK_LMENU), press(VK_F4) },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Rig rig;
        Outcome outcome = rig.run(cases[i]);
        EXPECT_EQ(outcome.chars, L"") << "case " << i;
        ASSERT_EQ(outcome.others.size(), 1u) << "case " << i;
        EXPECT_TRUE(isCode(outcome.others[0], RESETWORD)) << "case " << i;
        EXPECT_FALSE(outcome.swallowed.back()) << "case " << i;
    }
}

TEST(KeyRulesKeys, EditingKeysReportAndPassThrough)
{
    struct Case
    {
        DWORD vk;
        WPARAM code;
    };
    const std::vector<Case> cases = {
        { VK_BACK, DELETELASTCHAR },
        { VK_RETURN, RESETWORD },
        { VK_TAB, RESETWORD },
        { VK_ESCAPE, RESETWORD },
        { VK_HOME, RESETWORD },
        { VK_END, RESETWORD },
        { VK_PRIOR, RESETWORD },
        { VK_NEXT, RESETWORD },
        { VK_LEFT, RESETWORD },
        { VK_RIGHT, RESETWORD },
        { VK_DELETE, RESETWORD },
    };
    for (const Case& c : cases) {
        for (bool barVisible : { false, true }) {
            Rig rig;
            rig.context.barVisible = barVisible;
            Outcome outcome = rig.run(tap(c.vk));
            ASSERT_EQ(outcome.others.size(), 1u) << "vk " << c.vk;
            EXPECT_TRUE(isCode(outcome.others[0], c.code)) << "vk " << c.vk;
            EXPECT_EQ(outcome.swallowed, (std::vector<bool> { false, false })) << "vk " << c.vk;
        }
    }
}

// On-screen keyboards and dictation tools send Enter, Tab and Backspace as
// their characters; the application acts on them as on the keys.
TEST(KeyRulesKeys, UnicodeControlUnitsCountAsTheirKeys)
{
    struct Case
    {
        wchar_t unit;
        WPARAM code; // 0: no report
    };
    const std::vector<Case> cases = {
        { 0x000D, RESETWORD },
        { 0x000A, RESETWORD },
        { 0x0009, RESETWORD },
        { 0x0008, DELETELASTCHAR },
        { 0x0000, 0 },
        { 0x0001, 0 },
        { 0x000B, 0 },
        { 0x001B, 0 },
        { 0x007F, 0 },
    };
    for (const Case& c : cases) {
        for (bool reportChars : { true, false }) {
            Rig rig;
            rig.context.barVisible = true;
            rig.options.reportChars = reportChars;
            Outcome outcome
                = rig.run({ packet(L'b'), packet(L'b', false), packet(c.unit), packet(c.unit, false) });
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.unit)
                                            << (reportChars ? "" : ", character reports off"));
            EXPECT_EQ(outcome.chars, reportChars ? L"b" : L"");
            EXPECT_EQ(outcome.others.size(), c.code == 0 ? 0u : 1u);
            if (c.code != 0 && !outcome.others.empty()) {
                EXPECT_TRUE(isCode(outcome.others[0], c.code));
            }
            EXPECT_EQ(outcome.swallowed, (std::vector<bool>(4, false)));
        }
    }
}

TEST(KeyRulesCharacters, AModifierReleaseTheHookMissedIsForgotten)
{
    Rig rig;
    rig.context.nowMs = 1000;
    rig.run({ press(VK_LCONTROL), press(VK_LMENU) }); // Ctrl+Alt+Del: the releases go to the secure desktop
    rig.context.nowMs += 50; // the system's view lags just after a modifier moved
    Outcome soon = rig.run(tap('A'));
    EXPECT_EQ(soon.chars, L"");
    EXPECT_EQ(soon.others.size(), 1u);

    rig.context.nowMs += MODIFIER_RESYNC_MS + 1;
    EXPECT_EQ(rig.run(tap('A')).chars, L"a");

    // A modifier the system also sees held stays held.
    rig.run({ press(VK_LSHIFT) });
    rig.context.nowMs += MODIFIER_RESYNC_MS + 1;
    rig.context.systemModifiers.leftShift = true;
    EXPECT_EQ(rig.run(tap('A')).chars, L"A");
}

TEST(KeyRulesSelection, FunctionKeysChooseOnlyWhileTheBarShows)
{
    struct Case
    {
        const char* name;
        bool barVisible;
        bool selectByFunction;
        bool chooses;
    };
    const std::vector<Case> cases = {
        { "visible and on", true, true, true },
        { "hidden", false, true, false },
        { "switched off", true, false, false },
    };
    for (const Case& c : cases) {
        for (DWORD vk = VK_F1; vk <= VK_F10; ++vk) {
            Rig rig;
            rig.context.barVisible = c.barVisible;
            rig.options.selectByFunction = c.selectByFunction;
            Outcome outcome = rig.run(tap(vk));
            if (c.chooses) {
                ASSERT_EQ(outcome.others.size(), 1u) << c.name;
                EXPECT_EQ(outcome.others[0].message, static_cast<UINT>(WM_COMMAND));
                EXPECT_EQ(LOWORD(outcome.others[0].wParam), 1001 + vk - VK_F1);
                EXPECT_EQ(outcome.others[0].lParam, KEYBOARD_CHOICE);
                EXPECT_NE(choiceIn(outcome), 0) << "numbered";
            } else {
                EXPECT_TRUE(outcome.others.empty()) << c.name;
            }
            EXPECT_EQ(outcome.swallowed, (std::vector<bool> { c.chooses, c.chooses })) << c.name;
        }
    }
}

TEST(KeyRulesSelection, FunctionKeysOfHiddenButtonsReachTheApplication)
{
    Rig rig;
    rig.context.barVisible = true;
    rig.context.buttonShown = false;
    Outcome outcome = rig.run(tap(VK_F5));
    EXPECT_TRUE(outcome.others.empty());
    EXPECT_EQ(outcome.swallowed, (std::vector<bool> { false, false }));
}

TEST(KeyRulesSelection, AHeldFunctionKeyChoosesOnceAndKeepsItsRelease)
{
    Rig rig;
    rig.context.barVisible = true;
    Outcome outcome = rig.run({ press(VK_F2) });
    endOwnTyping(rig.state, rig.options); // the program typed the word
    // The choice hides the bar; the repeats and the release still belong to it.
    rig.context.barVisible = false;
    Outcome rest = rig.run({ press(VK_F2), press(VK_F2), release(VK_F2), press(VK_F2) });
    EXPECT_EQ(outcome.others.size(), 1u);
    EXPECT_TRUE(rest.others.empty());
    EXPECT_EQ(rest.swallowed, (std::vector<bool> { true, true, true, false }));
}

// Each arrow is numbered, and what comes after it waits until the bar has moved its focus.
TEST(KeyRulesSelection, ArrowsMoveTheFocusWhileTheBarShows)
{
    Rig rig;
    rig.context.barVisible = true;
    Outcome down = rig.run({ press(VK_DOWN) });
    ASSERT_EQ(down.others.size(), 1u);
    EXPECT_TRUE(isFocusKey(down.others[0], FOCUS_DOWN));
    EXPECT_TRUE(down.swallowed[0]);
    Outcome repeat = rig.run({ press(VK_DOWN) });
    EXPECT_TRUE(repeat.others.empty()) << "held behind the first";
    EXPECT_TRUE(repeat.swallowed[0]);
    ASSERT_TRUE(programMovesFocus(rig, choiceIn(down)));
    Outcome repeatBack = rig.giveBack();
    ASSERT_EQ(repeatBack.others.size(), 1u);
    EXPECT_TRUE(isFocusKey(repeatBack.others[0], FOCUS_DOWN)) << "a held arrow goes on moving";
    EXPECT_TRUE(repeatBack.swallowed[0]);
    ASSERT_TRUE(programMovesFocus(rig, choiceIn(repeatBack)));
    Outcome up = rig.run({ release(VK_DOWN), press(VK_UP) });
    ASSERT_EQ(up.others.size(), 1u);
    EXPECT_TRUE(isFocusKey(up.others[0], FOCUS_UP));
    EXPECT_NE(choiceIn(up), choiceIn(repeatBack));
    EXPECT_EQ(up.swallowed, (std::vector<bool> { true, true }));
    ASSERT_TRUE(programMovesFocus(rig, choiceIn(up)));
    EXPECT_TRUE(rig.run({ release(VK_UP) }).swallowed[0]);

    struct Case
    {
        const char* name;
        bool barVisible;
        bool selectByArrows;
        bool shift;
    };
    const std::vector<Case> passing = {
        { "hidden", false, true, false },
        { "switched off", true, false, false },
        { "selecting text", true, true, true },
    };
    for (const Case& c : passing) {
        Rig other;
        other.context.barVisible = c.barVisible;
        other.options.selectByArrows = c.selectByArrows;
        if (c.shift) {
            other.run({ press(VK_LSHIFT) });
        }
        Outcome moved = other.run(join({ tap(VK_UP), tap(VK_DOWN) }));
        ASSERT_EQ(moved.others.size(), 2u) << c.name;
        EXPECT_TRUE(isCode(moved.others[0], RESETWORD)) << c.name;
        EXPECT_TRUE(isCode(moved.others[1], RESETWORD)) << c.name;
        EXPECT_EQ(moved.swallowed, (std::vector<bool>(4, false))) << c.name;
    }
}

TEST(KeyRulesSelection, EnterValidatesOnlyWhileASuggestionHoldsTheFocus)
{
    struct Case
    {
        const char* name;
        bool enterPasses;
        bool barVisible;
        WPARAM code;
        bool swallowed;
    };
    const std::vector<Case> cases = {
        { "passing", true, true, RESETWORD, false },
        { "validating", false, true, VALIDATE_FOCUS, true },
        // A bar closed by hand while a suggestion had the focus must not eat Enter.
        { "validating, bar hidden", false, false, RESETWORD, false },
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.options.enterPasses = c.enterPasses;
        rig.context.barVisible = c.barVisible;
        Outcome outcome = rig.run(tap(VK_RETURN));
        ASSERT_EQ(outcome.others.size(), 1u) << c.name;
        if (c.code == VALIDATE_FOCUS) {
            EXPECT_TRUE(isValidation(outcome.others[0])) << c.name;
            EXPECT_NE(choiceIn(outcome), 0) << c.name << ": numbered";
        } else {
            EXPECT_TRUE(isCode(outcome.others[0], c.code)) << c.name;
        }
        EXPECT_EQ(outcome.swallowed, (std::vector<bool> { c.swallowed, c.swallowed })) << c.name;
    }
}

TEST(KeyRulesSelection, AcceptKeyAnswersAnOpenPromptOnly)
{
    Rig rig;
    rig.context.promptOpen = true;
    Outcome accepted = rig.run(tap(ACCEPT_PROMPT_KEY));
    ASSERT_EQ(accepted.others.size(), 1u);
    EXPECT_EQ(accepted.others[0].message, MAIN_PM_AUTOINSERT);
    EXPECT_EQ(accepted.others[0].wParam, INSERTWORD);
    EXPECT_EQ(accepted.swallowed, (std::vector<bool> { true, true }));

    rig.context.promptOpen = false;
    Outcome passed = rig.run(tap(ACCEPT_PROMPT_KEY));
    EXPECT_TRUE(passed.others.empty());
    EXPECT_EQ(passed.swallowed, (std::vector<bool> { false, false }));
}

TEST(KeyRulesSwitches, CharacterReportsCanBeSwitchedOff)
{
    Rig rig;
    rig.options.reportChars = false;
    Outcome outcome = rig.run(join({ tap('A'), { packet(L'b') }, tap(VK_BACK), tap(VK_TAB) }));
    EXPECT_EQ(outcome.chars, L"");
    ASSERT_EQ(outcome.others.size(), 2u);
    EXPECT_TRUE(isCode(outcome.others[0], DELETELASTCHAR));
    EXPECT_TRUE(isCode(outcome.others[1], RESETWORD));

    rig.options.reportChars = true;
    EXPECT_EQ(rig.run(tap('C')).chars, L"c");
}

// The program types a chosen word: Backspaces, the rest as Unicode keystrokes, then Space.
std::vector<Step> ownWord(const std::wstring& rest, int backspaces = 1)
{
    std::vector<Step> steps;
    for (int i = 0; i < backspaces; ++i) {
        steps.push_back(ownKey(VK_BACK, true));
        steps.push_back(ownKey(VK_BACK, false));
    }
    for (wchar_t unit : rest) {
        steps.push_back(ownPacket(unit, true));
        steps.push_back(ownPacket(unit, false));
    }
    steps.push_back(ownKey(VK_SPACE, true));
    steps.push_back(ownKey(VK_SPACE, false));
    return steps;
}

// EnableCharHook(FALSE), then EnableOtherOption, as the program does before it
// types: for a click, or for the keyboard choice of that number. True when it may type.
bool programTypes(Rig& rig, WORD choice = 0)
{
    setCharReports(rig.state, rig.options, false);
    return answerOtherOption(
        rig.state, rig.options, choice == 0 ? TYPE_CLICKED_WORD : typeChosenWord(choice), rig.context.nowMs);
}

void programDeclines(Rig& rig, WORD choice)
{
    answerOtherOption(rig.state, rig.options, declineChoice(choice), rig.context.nowMs);
}

TEST(KeyRulesOwnTyping, TheProgramsWordIsNotReportedAndReportsResume)
{
    Rig rig;
    Outcome before = rig.run({ packet(L'h'), packet(L'h', false) }); // an on-screen keyboard
    EXPECT_EQ(before.chars, L"h");

    programTypes(rig);
    Outcome own = rig.run(ownWord(L"llo"));
    EXPECT_EQ(own.chars, L"");
    // The release of the program's Space ends its word, as a typed space would.
    ASSERT_EQ(own.others.size(), 1u);
    EXPECT_TRUE(isCode(own.others[0], RESETWORD));
    EXPECT_EQ(own.swallowed, std::vector<bool>(own.swallowed.size(), false));

    EXPECT_TRUE(rig.options.reportChars);
    EXPECT_EQ(rig.run({ packet(L'w'), packet(L'w', false) }).chars, L"w");
    EXPECT_EQ(rig.run(tap('E')).chars, L"e");
    // Its keystrokes are never the user's, even when it types with the reports on.
    EXPECT_EQ(rig.run(ownWord(L"x")).chars, L"");
}

// Keys typed, by hand or by an on-screen keyboard, while the program types its
// word reach the application after the word and its space, in order, and are
// reported as typing once the word is over.
TEST(KeyRulesOwnTyping, UsersKeysWhileTheProgramTypesFollowItsWord)
{
    Rig rig;
    programTypes(rig);
    std::vector<Step> word = ownWord(L"cole", 4);
    const std::vector<Step> users = join({ tap('M'), { packet(L'a'), packet(L'a', false) }, tap('I') });
    // The user's keys fall among the Backspaces and the letters.
    std::vector<Step> mixed(word.begin(), word.begin() + 3);
    mixed.insert(mixed.end(), users.begin(), users.begin() + 2);
    mixed.insert(mixed.end(), word.begin() + 3, word.begin() + 9);
    mixed.insert(mixed.end(), users.begin() + 2, users.end());
    mixed.insert(mixed.end(), word.begin() + 9, word.end());
    Outcome typing = rig.run(mixed);
    EXPECT_EQ(typing.chars, L"");
    for (size_t i = 0; i < mixed.size(); ++i) {
        EXPECT_EQ(typing.swallowed[i], mixed[i].extraInfo != OWN_KEYSTROKE_MARK) << "step " << i;
    }
    ASSERT_EQ(typing.others.size(), 1u);
    EXPECT_TRUE(isCode(typing.others[0], RESETWORD));

    Outcome after = rig.giveBack();
    EXPECT_EQ(after.chars, L"mai");
    EXPECT_TRUE(after.others.empty());
    EXPECT_EQ(after.swallowed, std::vector<bool>(users.size(), false));
    EXPECT_EQ(rig.giveBack().swallowed.size(), 0u) << "given back once";
    EXPECT_EQ(rig.run(tap('S')).chars, L"s");
}

// Dictionary words may hold spaces ("pomme de terre"): the program's word ends
// only at the Space key it presses last.
TEST(KeyRulesOwnTyping, AWordHoldingASpaceEndsAtItsFinalSpace)
{
    Rig rig;
    programTypes(rig);
    const std::vector<Step> word = ownWord(L"me de terre", 0);
    const auto space
        = std::find_if(word.begin(), word.end(), [](const Step& step) { return step.scan == L' '; });
    ASSERT_NE(space, word.end());
    Outcome head = rig.run(std::vector<Step>(word.begin(), space + 2));
    Outcome user = rig.run(tap('T'));
    EXPECT_TRUE(head.others.empty()) << "the word's own space does not end it";
    EXPECT_EQ(user.swallowed, (std::vector<bool> { true, true }));
    EXPECT_EQ(rig.giveBack().swallowed.size(), 0u);

    Outcome tail = rig.run(std::vector<Step>(space + 2, word.end()));
    ASSERT_EQ(tail.others.size(), 1u);
    EXPECT_TRUE(isCode(tail.others[0], RESETWORD));
    EXPECT_EQ(rig.giveBack().chars, L"t");
}

// From the key that chooses: the program's thread may take a moment before it
// types, and a key typed meanwhile must not reach the application before the
// Backspaces. A choice the program turns down lets the keys go at once.
TEST(KeyRulesOwnTyping, KeysAfterAKeyboardChoiceWaitForTheWord)
{
    struct Case
    {
        const char* name;
        std::vector<Step> choice;
        bool enterPasses;
    };
    const std::vector<Case> cases = {
        { "function key", { press(VK_F1) }, true },
        { "Enter on a focused suggestion", { press(VK_RETURN) }, false },
    };
    for (const Case& c : cases) {
        Rig typed;
        typed.context.barVisible = true;
        typed.options.enterPasses = c.enterPasses;
        const WORD choice = choiceIn(typed.run(c.choice));
        EXPECT_EQ(typed.run(tap('M')).swallowed, (std::vector<bool> { true, true })) << c.name;
        EXPECT_TRUE(programTypes(typed, choice)) << c.name;
        typed.run(ownWord(L"ur"));
        EXPECT_EQ(typed.giveBack().chars, L"m") << c.name;

        Rig declined;
        declined.context.barVisible = true;
        declined.options.enterPasses = c.enterPasses;
        const WORD turnedDown = choiceIn(declined.run(c.choice));
        declined.run(tap('M'));
        programDeclines(declined, turnedDown);
        EXPECT_EQ(declined.giveBack().chars, L"m") << c.name;
        EXPECT_FALSE(declined.run(tap('N')).swallowed[0]) << c.name;
    }
}

// Each keyboard choice holds the keys for its own word. One the program answers
// once its keys are back in the application types nothing: the text before the
// caret is no longer what it was chosen on. An older choice's answer, typing or
// declining, never takes a newer choice's keys.
TEST(KeyRulesOwnTyping, AChoiceAnsweredAfterItsKeysWentBackTypesNothing)
{
    Rig rig;
    rig.context.nowMs = 10000;
    rig.context.barVisible = true;
    const WORD late = choiceIn(rig.run({ press(VK_F1) }));
    rig.run(join({ { release(VK_F1) }, tap('M'), tap('A'), tap('I') }));
    rig.context.nowMs += OWN_TYPING_TIMEOUT_MS + 1;
    KeyDecision silence = rig.silence(rig.context.nowMs);
    EXPECT_EQ(silence.reportCount, 0) << "no word was typed: the typed word goes on";
    EXPECT_EQ(rig.giveBack().chars, L"mai");

    const WORD next = choiceIn(rig.run({ press(VK_F2) }));
    ASSERT_NE(next, late);
    EXPECT_TRUE(rig.run(tap('X')).swallowed[0]) << "held for the newer choice";
    EXPECT_FALSE(programTypes(rig, late)) << "the late choice";
    programDeclines(rig, late);
    EXPECT_TRUE(rig.run(tap('Y')).swallowed[0]) << "still held for the newer choice";
    EXPECT_TRUE(programTypes(rig, next));
    rig.run(ownWord(L"jour", 0));
    EXPECT_EQ(rig.giveBack().chars, L"xy");

    // Refused, the reports come back as they were before the program's EnableCharHook(FALSE).
    rig.context.barVisible = false;
    EXPECT_FALSE(programTypes(rig, late));
    EXPECT_TRUE(rig.options.reportChars);
    EXPECT_EQ(rig.run(tap('Z')).chars, L"z");
}

// Given back, events are decided as typed right after the program's word,
// whatever the bar shows then: Enter, the arrows and a function key whose
// button the bar did not show reach the application; a function key pressed
// while the bar showed it is a second choice made during the word, which
// chooses nothing and stays from the application, as a double press does.
TEST(KeyRulesOwnTyping, GivenBackKeysAreDecidedAsTypedAfterTheWord)
{
    struct Case
    {
        const char* name;
        std::vector<Step> typed;
        bool barShowedThem;
        std::vector<WPARAM> codes; // reported when given back
        std::vector<bool> swallowed; // when given back
    };
    const std::vector<Case> cases = {
        { "Enter", tap(VK_RETURN), true, { RESETWORD }, { false, false } },
        { "arrows", join({ tap(VK_DOWN), tap(VK_UP) }), true, { RESETWORD, RESETWORD },
            { false, false, false, false } },
        { "a second F1", tap(VK_F1), true, {}, { true, true } },
        { "F3 held down", { press(VK_F3), press(VK_F3), release(VK_F3) }, true, {}, { true, true, true } },
        { "F2 with the bar hidden", tap(VK_F2), false, {}, { false, false } },
        { "Alt+F4", { press(VK_LMENU), press(VK_F4), release(VK_F4), release(VK_LMENU) }, true, { RESETWORD },
            { false, false, false, false } },
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.context.barVisible = true;
        rig.options.enterPasses = false; // a suggestion had the focus
        const WORD choice = choiceIn(rig.run({ press(VK_RETURN) }));
        rig.context.barVisible = c.barShowedThem;
        Outcome during = rig.run(join({ { release(VK_RETURN) }, c.typed }));
        EXPECT_EQ(during.swallowed, std::vector<bool>(during.swallowed.size(), true)) << c.name;
        ASSERT_TRUE(programTypes(rig, choice)) << c.name;
        rig.run(ownWord(L"jour", 0));
        rig.context.barVisible = true; // the program has not hidden the bar yet
        Outcome back = rig.giveBack();
        ASSERT_EQ(back.others.size(), c.codes.size()) << c.name;
        for (size_t i = 0; i < c.codes.size(); ++i) {
            EXPECT_TRUE(isCode(back.others[i], c.codes[i])) << c.name;
        }
        ASSERT_FALSE(back.swallowed.empty());
        EXPECT_TRUE(back.swallowed[0]) << c.name << ": the release of the Enter that chose";
        EXPECT_EQ(std::vector<bool>(back.swallowed.begin() + 1, back.swallowed.end()), c.swallowed) << c.name;
        EXPECT_TRUE(rig.options.enterPasses) << c.name << ": no suggestion has the focus after the word";
    }
}

TEST(KeyRulesOwnTyping, KeysGivenBackThatNeverComeAreNotWaitedFor)
{
    Rig rig;
    rig.context.nowMs = 3000;
    programTypes(rig);
    rig.run(tap('M'));
    rig.run(ownWord(L"ur"));
    EXPECT_EQ(rig.takeGivenBack().size(), 2u); // the system refuses them
    EXPECT_EQ(msUntilSilenceEnds(rig.state, rig.context.nowMs), REPLAY_TIMEOUT_MS + 1);
    rig.context.nowMs += REPLAY_TIMEOUT_MS / 2;
    EXPECT_TRUE(rig.run({ press('N') }).swallowed[0]) << "behind the keys on their way";
    rig.context.nowMs += REPLAY_TIMEOUT_MS;
    rig.silence(rig.context.nowMs);
    EXPECT_EQ(msUntilSilenceEnds(rig.state, rig.context.nowMs), INFINITE);
    Outcome rest = rig.giveBack();
    EXPECT_EQ(rest.chars, L"n");
    EXPECT_FALSE(rig.run({ release('N') }).swallowed[0]);
}

// An on-screen keyboard or a dictation tool may inject a burst while the
// program types: it comes back whole and in order, modifiers with it, and no
// later event overtakes it. Shift stays down for the letters it covers and is
// up again after.
TEST(KeyRulesOwnTyping, ABurstWhileTheProgramTypesComesBackInOrder)
{
    std::vector<Step> burst { injectedKey(VK_LSHIFT, true) };
    for (int i = 0; i < 127; ++i) {
        burst.push_back(injectedKey('A', true));
        burst.push_back(injectedKey('A', false));
    }
    for (DWORD vk : { 'B', 'C' }) {
        burst.push_back(injectedKey(vk, true));
        burst.push_back(injectedKey(vk, false));
    }
    burst.push_back(injectedKey(VK_LSHIFT, false));
    ASSERT_GT(burst.size(), 256u);

    Rig rig;
    programTypes(rig);
    std::vector<Step> word = ownWord(L"ur", 0);
    std::vector<Step> mixed(word.begin(), word.begin() + 2);
    mixed.insert(mixed.end(), burst.begin(), burst.end());
    mixed.insert(mixed.end(), word.begin() + 2, word.end());
    Outcome typing = rig.run(mixed);
    for (size_t i = 0; i < mixed.size(); ++i) {
        ASSERT_EQ(typing.swallowed[i], mixed[i].extraInfo != OWN_KEYSTROKE_MARK) << "step " << i;
    }
    std::vector<Step> back = rig.takeGivenBack();
    ASSERT_EQ(back.size(), burst.size());
    // While they come back, a real key waits behind them.
    back.insert(back.begin() + 100, press('Q'));
    Outcome given = rig.run(back);
    EXPECT_EQ(given.chars, std::wstring(127, L'A') + L"BC");
    EXPECT_TRUE(given.swallowed[100]);
    EXPECT_FALSE(rig.state.modifiers.shift());
    EXPECT_EQ(rig.giveBack().chars, L"q");
}

// The store is a few thousand events deep; an injector that still fills it
// during a choice calls the choice off rather than let anything overtake what
// is held: all of it goes back in order, and what comes meanwhile waits behind.
TEST(KeyRulesOwnTyping, AStoreFilledDuringAChoiceCallsTheChoiceOff)
{
    Rig rig;
    rig.context.barVisible = true;
    const WORD choice = choiceIn(rig.run({ press(VK_F1) }));
    std::vector<Step> flood;
    for (int i = 0; i < HOLD_LIMIT; ++i) {
        flood.push_back(packet(i % 2 == 0 ? L'a' : L'b'));
    }
    Outcome held = rig.run(flood);
    EXPECT_EQ(held.swallowed, std::vector<bool>(flood.size(), true));
    EXPECT_TRUE(held.others.empty()) << "no word was typed";
    EXPECT_FALSE(programTypes(rig, choice)) << "called off";
    std::vector<Step> back = rig.takeGivenBack();
    ASSERT_EQ(back.size(), flood.size());
    back.insert(back.begin() + 1, packet(L'z'));
    Outcome given = rig.run(back);
    EXPECT_TRUE(given.swallowed[1]) << "behind those on their way";
    EXPECT_EQ(given.chars.size(), flood.size());
    EXPECT_EQ(rig.giveBack().chars, L"z");
}

// A key whose tick was read just before EnableOtherOption took its own is no
// late key: it waits for the word like the others.
TEST(KeyRulesOwnTyping, AKeyReadJustBeforeTheProgramBeginsIsHeld)
{
    Rig rig;
    rig.context.nowMs = 10300;
    programTypes(rig);
    rig.context.nowMs = 10290;
    Outcome early = rig.run(tap('M'));
    EXPECT_EQ(early.swallowed, (std::vector<bool> { true, true }));
    EXPECT_TRUE(early.others.empty());
    rig.context.nowMs = 10302;
    rig.run(ownWord(L"ur"));
    EXPECT_EQ(rig.giveBack().chars, L"m");
}

// A click elsewhere between a choice and the end of its word would move where
// the word goes: it waits with the keys and comes back after the word, where it
// ends the typed word. A click on the bar is a choice and goes at once.
TEST(KeyRulesOwnTyping, AClickDuringTheWordComesBackAfterIt)
{
    Rig rig;
    rig.context.barVisible = true;
    const WORD choice = choiceIn(rig.run({ press(VK_F1) }));
    Outcome clicked = rig.run({ click(WM_LBUTTONDOWN), click(WM_LBUTTONUP), press('M') });
    EXPECT_EQ(clicked.swallowed, (std::vector<bool> { true, true, true }));
    EXPECT_TRUE(clicked.others.empty()) << "the word is not over yet";
    Outcome onTheBar = rig.run({ click(WM_LBUTTONDOWN, true), click(WM_LBUTTONUP, true) });
    EXPECT_EQ(onTheBar.swallowed, (std::vector<bool> { false, false }));
    EXPECT_TRUE(onTheBar.others.empty());

    ASSERT_TRUE(programTypes(rig, choice));
    Outcome word = rig.run(ownWord(L"ur", 2));
    ASSERT_EQ(word.others.size(), 1u);
    Outcome back = rig.giveBack();
    EXPECT_EQ(back.swallowed, (std::vector<bool> { false, false, false }));
    ASSERT_EQ(back.others.size(), 1u);
    EXPECT_TRUE(isCode(back.others[0], RESETWORD)) << "the click ends the word typed after it";
    EXPECT_EQ(back.chars, L"m");

    // A release whose press went to the application before the word goes too.
    rig.run({ click(WM_RBUTTONDOWN) });
    programTypes(rig);
    EXPECT_FALSE(rig.run({ click(WM_RBUTTONUP) }).swallowed[0]);
}

// A click on a suggestion is numbered as its button is released where it was
// pressed, before the click reaches the bar: the keys typed after it wait for
// its word, as after a function key. A press dragged off its button, the
// bar's empty space or another mouse button chooses nothing, and a click made
// while the keys wait for another choice is not numbered (a double click's second).
TEST(KeyRulesOwnTyping, AClickOnASuggestionHoldsTheKeysAfterIt)
{
    Rig rig;
    rig.context.barVisible = true;
    Outcome clicked = rig.run(clickSuggestion(1, 1));
    EXPECT_EQ(clicked.swallowed, (std::vector<bool> { false, false })) << "the click reaches the bar";
    ASSERT_EQ(clicked.others.size(), 1u);
    EXPECT_EQ(clicked.others[0].wParam, CLICKED_CHOICE);
    EXPECT_EQ(HIWORD(clicked.others[0].lParam), 1) << "the button";
    const WORD choice = choiceIn(clicked);
    ASSERT_NE(choice, 0);
    EXPECT_EQ(rig.run(tap('S')).swallowed, (std::vector<bool> { true, true }));
    EXPECT_TRUE(rig.run(clickSuggestion(0, 0)).others.empty()) << "a second click while the first waits";
    ASSERT_TRUE(programTypes(rig, choice));
    rig.run(ownWord(L"soir", 0));
    EXPECT_EQ(rig.giveBack().chars, L"s");

    const WORD declined = choiceIn(rig.run(clickSuggestion(0, 0)));
    ASSERT_NE(declined, 0);
    rig.run(tap('X'));
    programDeclines(rig, declined);
    EXPECT_EQ(rig.giveBack().chars, L"x") << "turned down, the keys go at once";

    Step rightDown = click(WM_RBUTTONDOWN, true);
    Step rightUp = click(WM_RBUTTONUP, true);
    rightDown.suggestion = rightUp.suggestion = 0;
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> nothing = {
        { "dragged off its button", clickSuggestion(0, 1) },
        { "released on the empty space", clickSuggestion(0, -1) },
        { "pressed on the empty space", clickSuggestion(-1, 0) },
        { "right button", { rightDown, rightUp } },
    };
    for (const Case& c : nothing) {
        Rig other;
        other.context.barVisible = true;
        EXPECT_TRUE(other.run(c.steps).others.empty()) << c.name;
        EXPECT_FALSE(other.run(tap('X')).swallowed[0]) << c.name;
    }
}

// Under Wine the hook hears of a click on the bar only once the program's
// thread reads it: keys typed after it may have reached the application and
// been reported first. Made after the click by the time stamps, their
// characters are counted with the choice, and go again after the word; a
// click that types nothing leaves them where they are. Keys that did more than
// type (Enter here) leave the click choosing nothing.
TEST(KeyRulesOwnTyping, AClickHeardLateTakesTheKeysTypedAfterIt)
{
    const auto lateClick = [](DWORD madeAt) {
        std::vector<Step> steps = clickSuggestion(0, 0);
        steps[0].madeAt = steps[1].madeAt = madeAt;
        return steps;
    };
    Rig rig;
    rig.context.barVisible = true;
    rig.context.nowMs = 1000;
    rig.run(join({ tap('B'), tap('O'), tap('N') }));
    rig.context.nowMs = 1200;
    EXPECT_EQ(rig.run(join({ { press(VK_LSHIFT) }, tap('S'), { release(VK_LSHIFT) } })).chars, L"S");
    rig.context.nowMs = 2000;
    Outcome clicked = rig.run(lateClick(1100));
    ASSERT_EQ(clicked.others.size(), 1u);
    EXPECT_EQ(clicked.others[0].wParam, CLICKED_CHOICE);
    EXPECT_EQ(HIWORD(clicked.others[0].lParam), MAKEWORD(0, 1)) << "button 0, one character after the click";
    const WORD choice = choiceIn(clicked);
    ASSERT_NE(choice, 0);
    EXPECT_TRUE(rig.run(tap('X')).swallowed[0]);
    ASSERT_TRUE(programTypes(rig, choice));
    rig.run(ownWord(L"jour", 1));
    Outcome back = rig.giveBack();
    EXPECT_EQ(back.chars, L"Sx") << "the capital again, then what was held";

    Rig declined;
    declined.context.barVisible = true;
    declined.context.nowMs = 1200;
    declined.run(tap('S'));
    declined.context.nowMs = 2000;
    programDeclines(declined, choiceIn(declined.run(lateClick(1100))));
    EXPECT_TRUE(declined.giveBack().chars.empty()) << "in the application once is enough";

    Rig moved;
    moved.context.barVisible = true;
    moved.context.nowMs = 1200;
    moved.run(join({ tap('S'), tap(VK_RETURN) }));
    moved.context.nowMs = 2000;
    Outcome stale = moved.run(lateClick(1100));
    ASSERT_EQ(stale.others.size(), 1u);
    EXPECT_EQ(stale.others[0].wParam, CLICKED_CHOICE);
    EXPECT_EQ(LOWORD(stale.others[0].lParam), 0) << "chooses nothing";
    EXPECT_FALSE(moved.run(tap('X')).swallowed[0]);
}

std::vector<Step> lateSuggestionClick(DWORD madeAt)
{
    std::vector<Step> steps = clickSuggestion(0, 0);
    steps[0].madeAt = steps[1].madeAt = madeAt;
    return steps;
}

BYTE unitsIn(const Outcome& clicked)
{
    for (const Report& report : clicked.others) {
        if (report.message == MAIN_PM_AFFICHERRECHERCHE && report.wParam == CLICKED_CHOICE) {
            return HIBYTE(HIWORD(report.lParam));
        }
    }
    return 0;
}

// Keys made after a click that the hook heard late go again after its word
// with the Shift they were typed with, whatever Shift is when they go. A Ctrl,
// Alt or Win among them may have acted on the application, and would be down
// as the word is typed: the click then chooses nothing.
TEST(KeyRulesOwnTyping, AClickHeardLateTypesTheKeysAfterItAsTheyWereTyped)
{
    struct Case
    {
        const char* name;
        std::vector<Step> before; // made before the click
        std::vector<Step> after; // made after it, heard before it
        bool chooses;
        std::wstring again = L""; // given back after the word, with an "x" typed after the click was heard
        bool shiftAfter = false;
    };
    const std::vector<Case> cases = {
        { "Shift around the letter", {}, join({ { press(VK_LSHIFT) }, tap('M'), { release(VK_LSHIFT) } }),
            true, L"Mx" },
        { "Shift pressed before, released after", { press(VK_LSHIFT) },
            join({ tap('M'), { release(VK_LSHIFT) } }), true, L"Mx" },
        { "right Shift pressed before, released after", { press(VK_RSHIFT) },
            join({ tap('M'), { release(VK_RSHIFT) } }), true, L"Mx" },
        { "Shift held all along", { press(VK_LSHIFT) }, tap('M'), true, L"MX", true },
        { "Shift pressed after, still held", {}, join({ { press(VK_LSHIFT) }, tap('M') }), true, L"MX",
            true },
        { "Shift released before", join({ { press(VK_LSHIFT) }, { release(VK_LSHIFT) } }), tap('M'), true,
            L"mx" },
        { "Ctrl pressed after", {}, join({ tap('M'), { press(VK_LCONTROL) } }), false },
        { "Ctrl tapped after", {}, join({ tap('M'), tap(VK_RCONTROL) }), false },
        { "Alt tapped after", {}, join({ tap('M'), tap(VK_LMENU) }), false },
        { "Win pressed after", {}, { press(VK_LWIN) }, false },
        { "AltGr character after", {},
            join({ { press(VK_LCONTROL), press(VK_RMENU) }, tap('2'),
                { release(VK_RMENU), release(VK_LCONTROL) } }),
            false },
        { "AltGr held from before", { press(VK_LCONTROL), press(VK_RMENU) },
            join({ tap('2'), { release(VK_RMENU), release(VK_LCONTROL) } }), false },
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.context.barVisible = true;
        rig.context.nowMs = 1000;
        rig.run(join({ tap('B'), tap('O'), tap('N') }));
        rig.run(c.before);
        rig.context.nowMs = 1200;
        EXPECT_EQ(rig.run(c.after).swallowed, std::vector<bool>(c.after.size(), false)) << c.name;
        rig.context.nowMs = 2000;
        rig.context.systemModifiers.leftShift = c.shiftAfter;
        const Outcome clicked = rig.run(lateSuggestionClick(1100));
        const WORD choice = choiceIn(clicked);
        if (!c.chooses) {
            EXPECT_EQ(choice, 0) << c.name << ": chooses nothing";
            EXPECT_FALSE(rig.run({ press('X') }).swallowed[0]) << c.name;
            continue;
        }
        ASSERT_NE(choice, 0) << c.name;
        EXPECT_EQ(unitsIn(clicked), 1) << c.name;
        EXPECT_TRUE(rig.run(tap('X')).swallowed[0]) << c.name;
        ASSERT_TRUE(programTypes(rig, choice)) << c.name;
        rig.run(ownWord(L"jour", 1));
        EXPECT_EQ(rig.giveBack().chars, c.again) << c.name;
        EXPECT_EQ(rig.state.modifiers.shift(), c.shiftAfter) << c.name;
    }
}

// Where the clicks' stamps may not compare with the keys' (under Wine, a clock
// the library could not align), a click heard within a second of a key that
// reached the application has no place among the keys: it chooses nothing.
TEST(KeyRulesOwnTyping, AClickWhoseStampDoesNotCompareChoosesNothingNearAKey)
{
    struct Case
    {
        const char* name;
        DWORD keyAt; // when "s" reached the application
        DWORD heardAt; // when the hook heard the click, stamped 1100
        bool chooses;
    };
    const std::vector<Case> cases = {
        { "a key half a second before it was heard", 1500, 2000, false },
        { "a key after its stamp", 1200, 2000, false },
        { "no key in the second before", 900, 2000, true },
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.stampsCompare = false;
        rig.context.barVisible = true;
        rig.context.nowMs = c.keyAt;
        rig.run(tap('S'));
        rig.context.nowMs = c.heardAt;
        const Outcome clicked = rig.run(lateSuggestionClick(1100));
        EXPECT_EQ(choiceIn(clicked) != 0, c.chooses) << c.name;
        EXPECT_EQ(unitsIn(clicked), 0) << c.name;
        EXPECT_EQ(rig.run({ press('X') }).swallowed[0], c.chooses) << c.name << ": held for the word";
    }
}

// A key held for a word and given back after it counts as made when it was
// typed, not when it came back: a click made in between and heard late does
// not take it back.
TEST(KeyRulesOwnTyping, AKeyGivenBackCountsAsMadeWhenItWasTyped)
{
    Rig rig;
    rig.context.barVisible = true;
    rig.context.nowMs = 1000;
    const WORD choice = choiceIn(rig.run({ press(VK_F1) }));
    rig.run(join({ { release(VK_F1) }, tap('S') }));
    ASSERT_TRUE(programTypes(rig, choice));
    rig.run(ownWord(L"jour", 0));
    rig.context.nowMs = 1300;
    EXPECT_EQ(rig.giveBack().chars, L"s");
    rig.context.nowMs = 2000;
    const Outcome clicked = rig.run(lateSuggestionClick(1100));
    ASSERT_NE(choiceIn(clicked), 0);
    EXPECT_EQ(unitsIn(clicked), 0) << "the s came before the click";
}

// Enter kept as a validation, or an arrow kept to move the focus, whose number
// a click's word (one the library did not number) overtakes: the key reaches
// the application after that word, as a key typed then, and the bar's late
// answer to its number moves or types nothing.
TEST(KeyRulesOwnTyping, AKeyKeptForTheBarThatAClicksWordOvertakesFollowsTheWord)
{
    struct Case
    {
        const char* name;
        DWORD vk;
        bool enterPasses;
    };
    const std::vector<Case> cases = {
        { "Enter", VK_RETURN, false },
        { "Down", VK_DOWN, true },
        { "Up", VK_UP, true },
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.context.barVisible = true;
        rig.options.enterPasses = c.enterPasses;
        const WORD kept = choiceIn(rig.run({ press(c.vk) }));
        ASSERT_NE(kept, 0) << c.name;
        rig.run(join({ { release(c.vk) }, tap('X') }));
        EXPECT_TRUE(rig.run(clickSuggestion(0, 0)).others.empty()) << c.name << ": not numbered";
        ASSERT_TRUE(programTypes(rig)) << c.name;
        rig.run(ownWord(L"jour", 0));
        const std::vector<Step> back = rig.takeGivenBack();
        ASSERT_EQ(back.size(), 4u) << c.name;
        EXPECT_EQ(back[0].vk, c.vk) << c.name;
        EXPECT_TRUE(back[0].down) << c.name;
        const Outcome given = rig.run(back);
        EXPECT_EQ(given.swallowed, std::vector<bool>(4, false)) << c.name;
        EXPECT_EQ(given.chars, L"x") << c.name;
        ASSERT_EQ(given.others.size(), 1u) << c.name;
        EXPECT_TRUE(isCode(given.others[0], RESETWORD)) << c.name;
        EXPECT_FALSE(programMovesFocus(rig, kept)) << c.name;
        EXPECT_FALSE(programTypes(rig, kept)) << c.name;
    }
}

// Once the program has said it types a choice, its thread may still be held
// up before the word's first keystroke: the keys wait for the word as they do
// once it has begun, and only the backstop frees them. A choice it has not
// answered types nothing after the silence ("bon", F1, "s" never gives "bonsjour").
TEST(KeyRulesOwnTyping, AChoiceTheProgramTypesHoldsTheKeysUntilItsWord)
{
    struct Case
    {
        const char* name;
        std::vector<Step> choice; // none: a click the library did not number
    };
    const std::vector<Case> cases = {
        { "function key", { press(VK_F1), release(VK_F1) } },
        { "numbered click", clickSuggestion(0, 0) },
        { "click not numbered", {} },
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.context.barVisible = true;
        rig.context.nowMs = 5000;
        const WORD choice = choiceIn(rig.run(c.choice));
        ASSERT_EQ(choice != 0, !c.choice.empty()) << c.name;
        ASSERT_TRUE(programTypes(rig, choice)) << c.name;
        rig.context.nowMs += OWN_TYPING_TIMEOUT_MS + 500; // the program's thread stalls
        EXPECT_EQ(rig.silence(rig.context.nowMs).reportCount, 0) << c.name;
        EXPECT_EQ(rig.run(tap('S')).swallowed, (std::vector<bool> { true, true })) << c.name;
        EXPECT_EQ(msUntilSilenceEnds(rig.state, rig.context.nowMs),
            OWN_WORD_BACKSTOP_MS - OWN_TYPING_TIMEOUT_MS - 500 + 1)
            << c.name;
        EXPECT_TRUE(rig.takeGivenBack().empty()) << c.name;
        const Outcome word = rig.run(ownWord(L"jour", 0));
        ASSERT_EQ(word.others.size(), 1u) << c.name;
        EXPECT_TRUE(isCode(word.others[0], RESETWORD)) << c.name;
        EXPECT_EQ(rig.giveBack().chars, L"s") << c.name << ": after the word";

        // Never typed, the word is given up at the backstop.
        Rig lost;
        lost.context.barVisible = true;
        lost.context.nowMs = 5000;
        ASSERT_TRUE(programTypes(lost, choiceIn(lost.run(c.choice)))) << c.name;
        lost.run(tap('S'));
        lost.context.nowMs += OWN_WORD_BACKSTOP_MS + 1;
        EXPECT_EQ(lost.silence(lost.context.nowMs).reportCount, 1) << c.name;
        EXPECT_EQ(lost.giveBack().chars, L"s") << c.name;
    }

    Rig unanswered;
    unanswered.context.barVisible = true;
    unanswered.context.nowMs = 5000;
    const WORD late = choiceIn(unanswered.run({ press(VK_F1), release(VK_F1) }));
    unanswered.run(tap('S'));
    unanswered.context.nowMs += OWN_TYPING_TIMEOUT_MS + 1;
    EXPECT_EQ(unanswered.silence(unanswered.context.nowMs).reportCount, 0);
    EXPECT_EQ(unanswered.giveBack().chars, L"s");
    EXPECT_FALSE(programTypes(unanswered, late)) << "too late: the s is in the application";
}

// Enter kept as a validation and an arrow kept to move the focus reach the
// application, in their place before the keys typed after them, when the bar
// turns them down (the word changed or ended meanwhile) or does not answer in
// time; the bar's late answer then moves or types nothing. A function key
// turned down stays from the application.
TEST(KeyRulesOwnTyping, AKeyTheBarHasNoUseForReachesTheApplication)
{
    struct Case
    {
        const char* name;
        DWORD vk;
        bool enterPasses;
        bool answered; // turned down; otherwise the silence ends the wait
        bool comesBack;
    };
    const std::vector<Case> cases = {
        { "Enter turned down", VK_RETURN, false, true, true },
        { "Down turned down", VK_DOWN, true, true, true },
        { "Up not answered", VK_UP, true, false, true },
        { "Enter not answered", VK_RETURN, false, false, true },
        { "F1 turned down", VK_F1, true, true, false },
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.context.nowMs = 1000;
        rig.context.barVisible = true;
        rig.options.enterPasses = c.enterPasses;
        const WORD taken = choiceIn(rig.run({ press(c.vk) }));
        ASSERT_NE(taken, 0) << c.name;
        Outcome during = rig.run(join({ { release(c.vk) }, tap('X') }));
        EXPECT_EQ(during.swallowed, std::vector<bool>(3, true)) << c.name;
        if (c.answered) {
            programDeclines(rig, taken);
        } else {
            rig.context.nowMs += OWN_TYPING_TIMEOUT_MS + 1;
            EXPECT_EQ(rig.silence(rig.context.nowMs).reportCount, 0) << c.name;
        }
        const std::vector<Step> back = rig.takeGivenBack();
        Outcome given = rig.run(back);
        EXPECT_EQ(given.chars, L"x") << c.name;
        if (c.comesBack) {
            ASSERT_EQ(back.size(), 4u) << c.name;
            EXPECT_EQ(back[0].vk, c.vk) << c.name;
            EXPECT_TRUE(back[0].down) << c.name;
            EXPECT_EQ(given.swallowed, std::vector<bool>(4, false)) << c.name << ": it and its release pass";
            ASSERT_EQ(given.others.size(), 1u) << c.name;
            EXPECT_TRUE(isCode(given.others[0], RESETWORD)) << c.name << ": it moves the caret";
        } else {
            EXPECT_EQ(given.swallowed, (std::vector<bool> { true, false, false })) << c.name;
        }
        EXPECT_FALSE(programMovesFocus(rig, taken)) << c.name;
        EXPECT_FALSE(programTypes(rig, taken)) << c.name;
        EXPECT_FALSE(rig.run(tap('Y')).swallowed[0]) << c.name;
    }
}

// Once the bar has moved its focus for an arrow, the keys held behind it are
// decided as the bar stands: Enter chooses the suggestion just focused.
TEST(KeyRulesOwnTyping, KeysAfterAnArrowFollowTheFocusItMoved)
{
    Rig rig;
    rig.context.barVisible = true;
    const WORD down = choiceIn(rig.run({ press(VK_DOWN) }));
    EXPECT_EQ(rig.run({ release(VK_DOWN), press(VK_RETURN) }).swallowed, (std::vector<bool> { true, true }));
    ASSERT_TRUE(answerOtherOption(rig.state, rig.options, beginFocusMove(down), rig.context.nowMs));
    EXPECT_TRUE(rig.takeGivenBack().empty()) << "not before the focus has moved";
    rig.options.enterPasses = false; // EnableEnterHook(FALSE) as the suggestion takes the focus
    answerOtherOption(rig.state, rig.options, endFocusMove(down), rig.context.nowMs);
    Outcome back = rig.giveBack();
    EXPECT_EQ(back.swallowed, (std::vector<bool> { true, true })) << "the arrow's release; Enter for the bar";
    ASSERT_EQ(back.others.size(), 1u);
    EXPECT_TRUE(isValidation(back.others[0]));
}

// While the program types its word, an injector's burst larger than the store:
// what overflows passes, but a release whose press is held waits behind it, so
// no key is left down. Those held come back in order, Shift's release last.
TEST(KeyRulesOwnTyping, ABurstPastTheStoreLeavesNoKeyDown)
{
    std::vector<Step> burst { injectedKey(VK_LSHIFT, true) };
    for (int i = 0; i < 2053; ++i) {
        burst.push_back(injectedKey('A', true));
        burst.push_back(injectedKey('A', false));
    }
    burst.push_back(injectedKey(VK_LSHIFT, false));
    ASSERT_GT(burst.size(), static_cast<size_t>(MAX_HELD_EVENTS));

    Rig rig;
    programTypes(rig);
    const std::vector<Step> word = ownWord(L"ur", 0);
    rig.run({ word[0] });
    Outcome typing = rig.run(burst);
    EXPECT_TRUE(typing.swallowed.front());
    EXPECT_FALSE(typing.swallowed[burst.size() - 3]) << "a press past the store passes";
    EXPECT_FALSE(typing.swallowed[burst.size() - 2]) << "and so does its release";
    EXPECT_TRUE(typing.swallowed.back()) << "Shift's release waits behind its press";
    rig.run(std::vector<Step>(word.begin() + 1, word.end()));

    const std::vector<Step> back = rig.takeGivenBack();
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.front().vk, static_cast<DWORD>(VK_LSHIFT));
    EXPECT_EQ(back.back().vk, static_cast<DWORD>(VK_LSHIFT));
    EXPECT_FALSE(back.back().down);
    const auto presses = std::count_if(back.begin(), back.end(), [](const Step& step) { return step.down; });
    EXPECT_EQ(static_cast<size_t>(presses) * 2, back.size()) << "every press held has its release";
    rig.run(back);
    EXPECT_FALSE(rig.state.modifiers.shift());
}

// SendInput may take only the first of the events given back (the system
// refused the rest): those it did not take are not waited for.
TEST(KeyRulesOwnTyping, EventsTheSystemRefusesAreNotWaitedFor)
{
    Rig rig;
    programTypes(rig);
    rig.run(join({ tap('M'), tap('N') }));
    rig.run(ownWord(L"ur"));
    const std::vector<Step> back = rig.takeGivenBack();
    ASSERT_EQ(back.size(), 4u);
    forgetRefusedEvents(rig.state, 2);
    EXPECT_EQ(rig.run({ back[0], back[1] }).chars, L"m");
    EXPECT_EQ(msUntilSilenceEnds(rig.state, rig.context.nowMs), INFINITE) << "nothing more is on its way";
    EXPECT_FALSE(rig.run({ press('O') }).swallowed[0]);
}

TEST(KeyRulesOwnTyping, HeldEventsGoBackAsTheyCame)
{
    struct Case
    {
        const char* name;
        KeyEvent held;
        WORD vk;
        WORD scan;
        DWORD flags;
    };
    const std::vector<Case> cases = {
        { "letter", { 'M', 0x32, true, false, false, 0 }, 'M', 0x32, 0 },
        { "release", { 'M', 0x32, false, false, false, 0 }, 'M', 0x32, KEYEVENTF_KEYUP },
        { "right Alt", { VK_RMENU, 0x38, true, false, true, 0 }, VK_RMENU, 0x38, KEYEVENTF_EXTENDEDKEY },
        { "on-screen keyboard's character", { VK_PACKET, 0xE9, false, true, false, 0x1234 }, 0, 0xE9,
            KEYEVENTF_UNICODE | KEYEVENTF_KEYUP },
    };
    for (const Case& c : cases) {
        HeldEvent held;
        held.key = c.held;
        const INPUT input = givenBackInput(held, screen);
        EXPECT_EQ(input.type, static_cast<DWORD>(INPUT_KEYBOARD)) << c.name;
        EXPECT_EQ(input.ki.wVk, c.vk) << c.name;
        EXPECT_EQ(input.ki.wScan, c.scan) << c.name;
        EXPECT_EQ(input.ki.dwFlags, c.flags) << c.name;
        EXPECT_EQ(input.ki.dwExtraInfo, REPLAY_MARK) << c.name;
    }

    // A click goes back to its pixel of the virtual screen, which may start left of the primary one.
    struct Click
    {
        WPARAM message;
        WORD xButton;
        POINT point;
        RECT screen;
        DWORD button;
    };
    const std::vector<Click> clicks = {
        { WM_LBUTTONDOWN, 0, { 5, 8 }, screen, MOUSEEVENTF_LEFTDOWN },
        { WM_RBUTTONUP, 0, { 1279, 1023 }, screen, MOUSEEVENTF_RIGHTUP },
        { WM_XBUTTONDOWN, XBUTTON2, { -1000, 300 }, { -1920, 0, 1280, 1080 }, MOUSEEVENTF_XDOWN },
        // In physical pixels: a 3840 x 2160 monitor at 150 % above and left of a 1920 x 1080 one.
        { WM_LBUTTONDOWN, 0, { -5, -1 }, { -3840, -2160, 1920, 1080 }, MOUSEEVENTF_LEFTDOWN },
        { WM_LBUTTONUP, 0, { 1919, 1079 }, { -3840, -2160, 1920, 1080 }, MOUSEEVENTF_LEFTUP },
        { WM_MBUTTONDOWN, 0, { 600, 400 }, { 0, 0, 1920, 1080 }, MOUSEEVENTF_MIDDLEDOWN },
    };
    for (const Click& c : clicks) {
        HeldEvent held;
        held.isClick = true;
        held.click.message = c.message;
        held.click.xButton = c.xButton;
        held.click.point = c.point;
        const INPUT input = givenBackInput(held, c.screen);
        EXPECT_EQ(input.type, static_cast<DWORD>(INPUT_MOUSE));
        EXPECT_EQ(
            input.mi.dwFlags, MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | c.button);
        EXPECT_EQ(input.mi.mouseData, c.xButton);
        EXPECT_EQ(input.mi.dwExtraInfo, REPLAY_MARK);
        // How the system maps absolute coordinates back to pixels.
        const LONG width = c.screen.right - c.screen.left;
        const LONG height = c.screen.bottom - c.screen.top;
        EXPECT_EQ(c.screen.left + input.mi.dx * width / 65536, c.point.x) << c.message;
        EXPECT_EQ(c.screen.top + input.mi.dy * height / 65536, c.point.y) << c.message;
    }
}

// Reports that a dialog of the program keeps off (a name prompt with its edit
// box) stay off once the word is typed; those that were on come back on.
TEST(KeyRulesOwnTyping, ReportsReturnToWhatTheyWereBeforeTheWord)
{
    struct Case
    {
        const char* name;
        bool reportsBefore;
        bool keyboardChoice;
        int dialogMeanwhile; // EnableCharHook while the word is still being typed: -1 none
        bool reportsAfter;
    };
    const std::vector<Case> cases = {
        { "on, function key", true, true, -1, true },
        { "on, click", true, false, -1, true },
        { "kept off, function key", false, true, -1, false },
        { "kept off, click", false, false, -1, false },
        { "a dialog opens as the word is typed", true, true, 0, false },
        { "the last dialog closes as the word is typed", false, false, 1, true },
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.context.barVisible = true;
        setCharReports(rig.state, rig.options, !c.reportsBefore);
        setCharReports(rig.state, rig.options, c.reportsBefore);
        WORD choice = 0;
        if (c.keyboardChoice) {
            choice = choiceIn(rig.run({ press(VK_F1) }));
        }
        ASSERT_TRUE(programTypes(rig, choice)) << c.name;
        if (c.dialogMeanwhile >= 0) {
            setCharReports(rig.state, rig.options, c.dialogMeanwhile == 1);
        }
        rig.run(ownWord(L"jour", 0));
        EXPECT_EQ(rig.options.reportChars, c.reportsAfter) << c.name;
    }
    // A choice the program turns down changes nothing.
    Rig declined;
    declined.context.barVisible = true;
    setCharReports(declined.state, declined.options, false);
    programDeclines(declined, choiceIn(declined.run({ press(VK_F1) })));
    EXPECT_FALSE(declined.options.reportChars);
}

// A word the program has said it types comes in one call, however long the
// program is held up before or inside it: only the backstop gives it up.
TEST(KeyRulesOwnTyping, SilenceEndsALostTyping)
{
    Rig rig;
    rig.context.nowMs = 5000;
    programTypes(rig);
    rig.context.nowMs += OWN_TYPING_TIMEOUT_MS - 100;
    EXPECT_TRUE(rig.run({ ownPacket(L'a', true) }).others.empty()); // still typing: the silence restarts
    rig.context.nowMs += OWN_TYPING_TIMEOUT_MS + 500;
    Outcome stalled = rig.run({ packet(L'm') });
    EXPECT_TRUE(stalled.swallowed[0]) << "the word has begun: the user's key waits for its end";
    EXPECT_TRUE(stalled.others.empty());
    EXPECT_TRUE(rig.run({ ownPacket(L'b', true) }).others.empty());
    rig.context.nowMs += OWN_WORD_BACKSTOP_MS + 1; // its Space never came
    KeyDecision ended = rig.silence(rig.context.nowMs);
    ASSERT_EQ(ended.reportCount, 1);
    EXPECT_TRUE(isCode(ended.reports[0], RESETWORD));
    EXPECT_TRUE(rig.options.reportChars);
    EXPECT_EQ(rig.giveBack().chars, L"m");
    EXPECT_EQ(rig.run({ packet(L'c') }).chars, L"c");

    Rig silent;
    silent.context.nowMs = 5000;
    programTypes(silent);
    silent.context.nowMs += OWN_WORD_BACKSTOP_MS + 1; // not one keystroke came
    EXPECT_EQ(silent.run({ packet(L'c') }).chars, L"c");
}

// With no key at all, the hook thread's wait ends at the silence and ends the typing.
TEST(KeyRulesOwnTyping, SilenceEndsTheTypingWithoutAKey)
{
    Rig rig;
    EXPECT_EQ(msUntilSilenceEnds(rig.state, 7000), INFINITE);
    EXPECT_EQ(rig.silence(7000).reportCount, 0);

    rig.context.nowMs = 7000;
    programTypes(rig);
    EXPECT_EQ(msUntilSilenceEnds(rig.state, rig.context.nowMs + 400), OWN_WORD_BACKSTOP_MS - 400 + 1);
    rig.context.nowMs += 400;
    rig.run({ ownPacket(L'a', true) }); // the silence restarts at each of the program's keystrokes
    EXPECT_EQ(msUntilSilenceEnds(rig.state, rig.context.nowMs), OWN_WORD_BACKSTOP_MS + 1);
    EXPECT_EQ(rig.silence(rig.context.nowMs + OWN_WORD_BACKSTOP_MS).reportCount, 0);
    EXPECT_FALSE(rig.options.reportChars);

    const DWORD over = rig.context.nowMs + OWN_WORD_BACKSTOP_MS + 1;
    EXPECT_EQ(msUntilSilenceEnds(rig.state, over), 0u);
    KeyDecision ended = rig.silence(over);
    ASSERT_EQ(ended.reportCount, 1);
    EXPECT_TRUE(isCode(ended.reports[0], RESETWORD));
    EXPECT_TRUE(rig.options.reportChars);
    EXPECT_EQ(msUntilSilenceEnds(rig.state, over), INFINITE);
    EXPECT_EQ(rig.silence(over + 5000).reportCount, 0); // ended once
}

TEST(KeyRulesOwnTyping, TickCounterWrapDoesNotSilenceReports)
{
    Rig rig;
    rig.context.nowMs = 0xFFFFFF00u;
    programTypes(rig);
    rig.context.nowMs = 0x00000100u + OWN_WORD_BACKSTOP_MS; // wrapped, long after
    EXPECT_EQ(rig.run({ packet(L'z') }).chars, L"z");
}

TEST(KeyRulesMouse, ButtonPressesOnly)
{
    for (WPARAM message :
        { WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_XBUTTONDOWN, WM_NCLBUTTONDOWN }) {
        EXPECT_TRUE(isButtonPress(message)) << message;
    }
    for (WPARAM message : { WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONUP, WM_MOUSEWHEEL }) {
        EXPECT_FALSE(isButtonPress(message)) << message;
    }
    for (WPARAM message : { WM_LBUTTONUP, WM_XBUTTONUP, WM_MBUTTONDOWN }) {
        EXPECT_TRUE(isButtonEvent(message)) << message;
    }
    for (WPARAM message : { WM_MOUSEMOVE, WM_MOUSEWHEEL, WM_MOUSEHWHEEL }) {
        EXPECT_FALSE(isButtonEvent(message)) << message;
    }
}

TEST(KeyRulesMouse, AClickElsewhereEndsTheWordAndOneOnTheBarDoesNot)
{
    Rig rig;
    Outcome elsewhere = rig.run({ click(WM_LBUTTONDOWN), click(WM_LBUTTONUP), click(WM_MOUSEMOVE) });
    ASSERT_EQ(elsewhere.others.size(), 1u);
    EXPECT_TRUE(isCode(elsewhere.others[0], RESETWORD));
    EXPECT_EQ(rig.run({ click(WM_LBUTTONDOWN, true) }).others.size(), 0u);
}

// A press ends the word only where it can move the caret of the application
// typed in: at once in that application; on another application's window once
// the foreground shows that the window took it, at the next key or press, or
// a moment later without one. An on-screen keyboard that never takes the
// foreground (or takes it and gives it back before its character) leaves the
// word to the characters it sends.
TEST(KeyRulesMouse, APressEndsTheWordWhereItCanMoveTheCaret)
{
    enum Next { KEY, PRESS_ON_THE_BAR, SILENCE_THEN_KEY };
    const HWND typed = typedApplication;
    const HWND other = otherApplication;
    struct Case
    {
        const char* name;
        Step press;
        HWND foregroundMeanwhile; // a moment after the press, as the silence finds it
        HWND foregroundAtNext; // at the key or press that follows
        Next next;
        bool endsAtPress;
        bool endsNext; // at the silence or at what follows
    };
    const std::vector<Case> cases = {
        { "in the application typed in", click(WM_LBUTTONDOWN), typed, typed, KEY, true, false },
        { "in its window frame", click(WM_NCLBUTTONDOWN), typed, typed, KEY, true, false },
        { "on an on-screen keyboard", clickElsewhere(WM_LBUTTONDOWN), typed, typed, KEY, false, false },
        { "right button on an on-screen keyboard", clickElsewhere(WM_RBUTTONDOWN), typed, typed, KEY, false,
            false },
        { "on a keyboard that gives the foreground back before its character", clickElsewhere(WM_LBUTTONDOWN),
            other, typed, KEY, false, false },
        { "on another application, then a key", clickElsewhere(WM_LBUTTONDOWN), other, other, KEY, false,
            true },
        { "on another application, then a click on the bar", clickElsewhere(WM_LBUTTONDOWN), other, other,
            PRESS_ON_THE_BAR, false, true },
        { "on another application, then nothing", clickElsewhere(WM_LBUTTONDOWN), other, other,
            SILENCE_THEN_KEY, false, true },
        { "on an on-screen keyboard, then nothing", clickElsewhere(WM_LBUTTONDOWN), typed, typed,
            SILENCE_THEN_KEY, false, false },
        { "on a keyboard that leaves no foreground a moment, then gives it back",
            clickElsewhere(WM_LBUTTONDOWN), nullptr, typed, SILENCE_THEN_KEY, false, false },
    };
    const auto resets = [](const std::vector<Report>& reports) {
        return std::count_if(
            reports.begin(), reports.end(), [](const Report& r) { return isCode(r, RESETWORD); });
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.context.nowMs = 1000;
        rig.run({ packet(L'b'), packet(L'b', false) });
        Step released = c.press;
        released.mouse = c.press.mouse == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_LBUTTONUP;
        const Outcome pressed = rig.run({ c.press, released });
        EXPECT_EQ(pressed.swallowed, (std::vector<bool> { false, false })) << c.name;
        EXPECT_EQ(resets(pressed.others), c.endsAtPress ? 1 : 0) << c.name;
        rig.foreground = c.foregroundMeanwhile;
        Outcome next;
        if (c.next == PRESS_ON_THE_BAR) {
            rig.foreground = c.foregroundAtNext;
            next = rig.run(clickSuggestion(0, 0));
        } else {
            if (c.next == SILENCE_THEN_KEY) {
                const DWORD wait = msUntilSilenceEnds(rig.state, rig.context.nowMs);
                EXPECT_EQ(wait, c.endsAtPress ? INFINITE : PRESS_SETTLE_MS + 1) << c.name;
                rig.context.nowMs += PRESS_SETTLE_MS + 1;
                const KeyDecision looked = rig.silence(rig.context.nowMs);
                next.others.assign(looked.reports, looked.reports + looked.reportCount);
                EXPECT_EQ(msUntilSilenceEnds(rig.state, rig.context.nowMs),
                    c.foregroundMeanwhile == nullptr ? PRESS_LOOK_AGAIN_MS + 1 : INFINITE)
                    << c.name << ": looked at again only while no window has the foreground";
            }
            rig.foreground = c.foregroundAtNext;
            const Outcome key = rig.run({ packet(L'o'), packet(L'o', false) });
            EXPECT_EQ(key.chars, L"o") << c.name;
            next.others.insert(next.others.end(), key.others.begin(), key.others.end());
        }
        EXPECT_EQ(resets(next.others), c.endsNext ? 1 : 0) << c.name;
        if (c.endsNext && c.next == KEY) {
            EXPECT_TRUE(isCode(next.others.front(), RESETWORD)) << c.name << ": before the key's character";
        }
    }

    // A window slow to take the foreground: the look a moment later finds
    // nothing yet, the next key finds it gone.
    Rig slow;
    slow.context.nowMs = 1000;
    slow.run({ clickElsewhere(WM_LBUTTONDOWN) });
    slow.context.nowMs += PRESS_SETTLE_MS + 1;
    EXPECT_EQ(slow.silence(slow.context.nowMs).reportCount, 0);
    slow.foreground = otherApplication;
    const Outcome afterSlow = slow.run({ packet(L'x') });
    ASSERT_EQ(afterSlow.others.size(), 1u);
    EXPECT_TRUE(isCode(afterSlow.others[0], RESETWORD));
    EXPECT_EQ(afterSlow.chars, L"x");
}

namespace {

bool isClickedChoiceOf(const Report& report, int button)
{
    return report.message == MAIN_PM_AFFICHERRECHERCHE && report.wParam == CLICKED_CHOICE
        && LOBYTE(HIWORD(report.lParam)) == button;
}

size_t resetsIn(const std::vector<Report>& reports)
{
    return static_cast<size_t>(
        std::count_if(reports.begin(), reports.end(), [](const Report& r) { return isCode(r, RESETWORD); }));
}

// The hook thread's looks at the foreground due until untilMs, each seeing
// the rig's foreground: their reports.
std::vector<Report> looksUntil(Rig& rig, DWORD untilMs)
{
    std::vector<Report> reports;
    for (;;) {
        const DWORD wait = msUntilSilenceEnds(rig.state, rig.context.nowMs);
        if (wait == INFINITE || rig.context.nowMs + wait > untilMs) {
            break;
        }
        rig.context.nowMs += wait;
        const KeyDecision looked = rig.silence(rig.context.nowMs);
        reports.insert(reports.end(), looked.reports, looked.reports + looked.reportCount);
    }
    rig.context.nowMs = untilMs;
    return reports;
}

} // namespace

// A press that sends no key on a window that never takes the foreground (the
// panel of a dwell-click tool, where the user picks the next click; a right
// click on a key; the keyboard's frame) leaves the word as it is, however long
// the pointer then rests: the next click on the bar chooses its button,
// whether made by hand or sent by the tool with SendInput.
TEST(KeyRulesMouse, APressThatSendsNoKeyLeavesTheWordToTheNextClickOnTheBar)
{
    struct Case
    {
        const char* name;
        WPARAM press; // on the window that never takes the foreground
        DWORD restMs; // from that press to the press on the bar
        bool sentByTool; // the click on the bar comes from SendInput
        HWND foregroundAtBar; // as mouseProc finds it when the bar is pressed
    };
    const std::vector<Case> cases = {
        { "a dwell panel's key, then the tool's click", WM_LBUTTONDOWN, 1200, true, typedApplication },
        { "a dwell panel's key, then a click by hand at once", WM_LBUTTONDOWN, 100, false, typedApplication },
        { "a right click on a key, then a click by hand", WM_RBUTTONDOWN, 2000, false, typedApplication },
        { "a press on the keyboard's frame", WM_NCLBUTTONDOWN, 400, false, typedApplication },
        { "the tool's click while no window has the foreground", WM_LBUTTONDOWN, 1200, true, nullptr },
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.context.nowMs = 1000;
        EXPECT_EQ(
            rig.run({ packet(L'b'), packet(L'b', false), packet(L'o'), packet(L'o', false) }).chars, L"bo");
        Step pressed = clickElsewhere(c.press);
        Step released = clickElsewhere(c.press == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_LBUTTONUP);
        Outcome sequence = rig.run({ pressed, released });
        const std::vector<Report> looked = looksUntil(rig, rig.context.nowMs + c.restMs);
        sequence.others.insert(sequence.others.end(), looked.begin(), looked.end());
        rig.foreground = c.foregroundAtBar;
        std::vector<Step> onTheBar = clickSuggestion(0, 0);
        for (Step& step : onTheBar) {
            step.injected = c.sentByTool;
        }
        const Outcome clicked = rig.run(onTheBar);
        sequence.others.insert(sequence.others.end(), clicked.others.begin(), clicked.others.end());
        EXPECT_EQ(resetsIn(sequence.others), 0u) << c.name;
        ASSERT_EQ(clicked.others.size(), 1u) << c.name;
        EXPECT_TRUE(isClickedChoiceOf(clicked.others[0], 0)) << c.name;
    }
}

// Between a press on another window and that window taking the foreground
// (its thread busy, or the activation done on its own thread, as under Wine),
// what types nothing into the application proves nothing: a release, a
// modifier, an automatic repeat, a key held while the program types its word
// and given back after it. The window's foreground then ends the word, at the
// look a moment after the press or at the next key, so that the letters
// typed there begin a word of their own. A new key typed into the
// application while it still has the foreground shows that the press left it
// the keyboard.
TEST(KeyRulesMouse, OnlyAKeyTypedIntoTheApplicationKeepsTheWordAfterAPress)
{
    struct Case
    {
        const char* name;
        std::vector<Step> before; // down before the press
        std::vector<Step> between; // after the press, the application still in the foreground
        bool keepsTheWord;
    };
    const std::vector<Case> cases = {
        { "a letter's release", { press('O') }, { release('O') }, false },
        { "a letter's repeat", { press('O') }, { press('O'), release('O') }, false },
        { "a Shift's repeat", { press(VK_LSHIFT) }, { press(VK_LSHIFT), press(VK_LSHIFT) }, false },
        { "a Ctrl's repeat and release", { press(VK_LCONTROL) }, { press(VK_LCONTROL), release(VK_LCONTROL) },
            false },
        { "a letter typed", {}, tap('X'), true },
        { "a character sent by a keyboard", {}, { packet(L'x'), packet(L'x', false) }, true },
        { "Backspace", {}, tap(VK_BACK), true },
    };
    for (const Case& c : cases) {
        for (const bool beforeTheLook : { true, false }) {
            const std::string name
                = std::string(c.name) + (beforeTheLook ? ", foreground taken at once" : "");
            Rig rig;
            rig.context.nowMs = 1000;
            rig.run(join({ tap('E'), tap('C'), c.before }));
            Outcome sequence = rig.run({ clickElsewhere(WM_LBUTTONDOWN), clickElsewhere(WM_LBUTTONUP) });
            const Outcome between = rig.run(c.between);
            sequence.others.insert(sequence.others.end(), between.others.begin(), between.others.end());
            EXPECT_EQ(resetsIn(sequence.others), 0u) << name;
            if (beforeTheLook) {
                rig.foreground = otherApplication;
            }
            const std::vector<Report> looked = looksUntil(rig, rig.context.nowMs + PRESS_SETTLE_MS + 1);
            EXPECT_EQ(resetsIn(looked), beforeTheLook && !c.keepsTheWord ? 1u : 0u)
                << name << ": at the look";
            rig.foreground = otherApplication;
            const Outcome typedThere = rig.run(tap('L'));
            EXPECT_EQ(resetsIn(typedThere.others), beforeTheLook || c.keepsTheWord ? 0u : 1u)
                << name << ": at the letter typed in the other window";
        }
    }

    // Keys held while the program types a word chosen after the press: back
    // after it, they still say nothing of where the press left the keyboard.
    Rig rig;
    rig.context.nowMs = 1000;
    rig.context.barVisible = true;
    rig.run(join({ tap('B'), tap('O'), tap('N') }));
    rig.run({ clickElsewhere(WM_LBUTTONDOWN), clickElsewhere(WM_LBUTTONUP) });
    const WORD choice = choiceIn(rig.run({ press(VK_F1) }));
    ASSERT_NE(choice, 0);
    EXPECT_EQ(rig.run(tap('M')).swallowed, (std::vector<bool> { true, true }));
    ASSERT_TRUE(programTypes(rig, choice));
    rig.run(ownWord(L"jour", 0));
    rig.run({ release(VK_F1) });
    const Outcome givenBack = rig.giveBack();
    EXPECT_EQ(givenBack.chars, L"m");
    EXPECT_EQ(resetsIn(givenBack.others), 0u);
    EXPECT_EQ(resetsIn(looksUntil(rig, rig.context.nowMs + PRESS_SETTLE_MS + 1)), 0u);
    rig.foreground = otherApplication;
    const Outcome typedThere = rig.run(tap('L'));
    EXPECT_EQ(resetsIn(typedThere.others), 1u) << "the other window took the foreground after the word";
    EXPECT_EQ(typedThere.chars, L"l");
}

// A keyboard may leave no window in the foreground for a while after its
// press: the press is looked at again until a window has it. Back on the
// application, it waits for what comes next with no more looks, and the
// foreground later on another window ends the word at the next key.
TEST(KeyRulesMouse, WithoutAForegroundAPressIsLookedAtAgain)
{
    const HWND typed = typedApplication;
    const HWND other = otherApplication;
    struct Case
    {
        const char* name;
        std::vector<HWND> atLooks; // the foreground at each look, in turn
        bool endsAtTheLooks;
    };
    const std::vector<Case> cases = {
        { "no window, then the application", { nullptr, nullptr, typed }, false },
        { "no window, then another one", { nullptr, other }, true },
        { "the application at once", { typed }, false },
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.context.nowMs = 1000;
        rig.run({ packet(L'b'), packet(L'b', false) });
        rig.run({ clickElsewhere(WM_LBUTTONDOWN), clickElsewhere(WM_LBUTTONUP) });
        std::vector<Report> looked;
        for (size_t i = 0; i < c.atLooks.size(); ++i) {
            const DWORD wait = msUntilSilenceEnds(rig.state, rig.context.nowMs);
            EXPECT_EQ(wait, (i == 0 ? PRESS_SETTLE_MS : PRESS_LOOK_AGAIN_MS) + 1) << c.name << ", look " << i;
            rig.context.nowMs += wait;
            rig.foreground = c.atLooks[i];
            const KeyDecision decision = rig.silence(rig.context.nowMs);
            looked.insert(looked.end(), decision.reports, decision.reports + decision.reportCount);
        }
        EXPECT_EQ(resetsIn(looked), c.endsAtTheLooks ? 1u : 0u) << c.name;
        EXPECT_EQ(msUntilSilenceEnds(rig.state, rig.context.nowMs), INFINITE) << c.name << ": no more looks";
        rig.context.nowMs += 10000;
        rig.foreground = other;
        const Outcome typedThere = rig.run({ packet(L'x'), packet(L'x', false) });
        EXPECT_EQ(resetsIn(typedThere.others), c.endsAtTheLooks ? 0u : 1u) << c.name << ": at the next key";
    }

    // A second key clicked while no window has the foreground still waits for
    // the application of the first.
    Rig rig;
    rig.context.nowMs = 1000;
    rig.run({ packet(L'b'), packet(L'b', false) });
    rig.run({ clickElsewhere(WM_LBUTTONDOWN), clickElsewhere(WM_LBUTTONUP) });
    rig.foreground = nullptr;
    rig.context.nowMs += 100;
    const Outcome second = rig.run({ clickElsewhere(WM_LBUTTONDOWN), clickElsewhere(WM_LBUTTONUP) });
    EXPECT_EQ(resetsIn(second.others), 0u);
    rig.foreground = typed;
    const Outcome itsKey = rig.run({ packet(L'o'), packet(L'o', false) });
    EXPECT_EQ(resetsIn(itsKey.others), 0u);
    EXPECT_EQ(itsKey.chars, L"o");
}

// A click on an on-screen keyboard while the program types a chosen word waits
// with the keys and goes back after the word, where it leaves the new word to
// the keyboard's character.
TEST(KeyRulesOwnTyping, AClickOnAnOnScreenKeyboardDuringTheWordComesBackAfterIt)
{
    Rig rig;
    rig.context.barVisible = true;
    const WORD choice = choiceIn(rig.run({ press(VK_F1) }));
    const Outcome clicked = rig.run({ clickElsewhere(WM_LBUTTONDOWN), clickElsewhere(WM_LBUTTONUP) });
    EXPECT_EQ(clicked.swallowed, (std::vector<bool> { true, true }));
    ASSERT_TRUE(programTypes(rig, choice));
    rig.run(ownWord(L"ur", 2));
    std::vector<Step> back = rig.takeGivenBack();
    ASSERT_EQ(back.size(), 2u);
    for (Step& step : back) {
        step.elsewhere = true;
    }
    const Outcome given = rig.run(back);
    EXPECT_EQ(given.swallowed, (std::vector<bool> { false, false }));
    EXPECT_TRUE(given.others.empty());
    const Outcome typed = rig.run({ packet(L'm'), packet(L'm', false) });
    EXPECT_EQ(typed.chars, L"m");
    EXPECT_TRUE(typed.others.empty()) << "the keyboard's character begins the next word";
}

TEST(DeadKeys, ComposeLikeTheLayout)
{
    struct Case
    {
        wchar_t dead;
        std::wstring base;
        std::wstring typed;
    };
    const std::vector<Case> cases = {
        { L'^', L"e", L"\u00EA" },
        { 0x00A8, L"u", L"\u00FC" },
        { 0x00B4, L"E", L"\u00C9" },
        { L'`', L"a", L"\u00E0" },
        { L'~', L"n", L"\u00F1" },
        { 0x00B8, L"c", L"\u00E7" },
        { 0x02C7, L"s", L"\u0161" },
        { L'^', L" ", L"^" },
        { L'^', L"x", L"^x" },
        // The layout or the system already composed them.
        { L'^', L"\u00EA", L"\u00EA" },
        { L'^', L"^x", L"^x" },
    };
    for (const Case& c : cases) {
        wchar_t out[MAX_KEY_UNITS + 1] = {};
        int count
            = composeDeadKey(c.dead, c.base.data(), static_cast<int>(c.base.size()), out, MAX_KEY_UNITS + 1);
        EXPECT_EQ(std::wstring(out, count > 0 ? count : 0), c.typed) << "dead " << static_cast<int>(c.dead);
    }
}
