// The program as Windows starts it: the show request of STARTUPINFO (a shortcut set to open
// minimised or maximised) decides how the window first appears, and closing the window ends
// the program with status 0; the window's frame is centred on the desktop. Runs morvela.exe from
// the same build.
#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>

namespace morvela::windows_test {
namespace {

std::wstring ProgramPath() {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    path.resize(path.find_last_of(L'\\') + 1);
    return path + L"..\\..\\app\\morvela.exe"; // from tests\windows\ in the build tree
}

struct TFound {
    DWORD ProcessId;
    HWND Window;
};

// The program's main window: visible (or minimised) and titled MORVELA.
HWND MainWindowOf(DWORD processId) {
    TFound found{processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* wanted = reinterpret_cast<TFound*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t title[32] = {};
            GetWindowTextW(window, title, 32);
            if (owner == wanted->ProcessId && IsWindowVisible(window) &&
                std::wstring(title) == L"MORVELA") {
                wanted->Window = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.Window;
}

class TStartedProgram {
public:
    explicit TStartedProgram(WORD showWindow) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = showWindow;
        std::wstring commandLine = L"\"" + ProgramPath() + L"\"";
        started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &process_) != 0;
    }
    TStartedProgram(const TStartedProgram&) = delete;
    TStartedProgram& operator=(const TStartedProgram&) = delete;
    ~TStartedProgram() {
        if (started_) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process_.hProcess, 99);
            }
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }

    [[nodiscard]] bool Started() const { return started_; }

    // Waits up to 30 s for the main window.
    HWND WaitForWindow() const {
        for (int tries = 0; tries < 300; ++tries) {
            if (HWND window = MainWindowOf(process_.dwProcessId)) {
                return window;
            }
            Sleep(100);
        }
        return nullptr;
    }

    // Closes the window as its close box does and returns the exit status, -1 on a time-out.
    long Close(HWND window) const {
        PostMessageW(window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) {
            return -1;
        }
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        return static_cast<long>(status);
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

struct TShowCase {
    const char* what;
    WORD showWindow;
    bool minimised;
    bool maximised;
};

class ShowRequest : public ::testing::TestWithParam<TShowCase> {};

TEST_P(ShowRequest, TheWindowOpensAsTheSystemAsksAndClosingEndsWithStatusZero) {
    const TShowCase& c = GetParam();
    TStartedProgram program(c.showWindow);
    ASSERT_TRUE(program.Started()) << "morvela.exe did not start: error " << GetLastError();
    const HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr) << "no MORVELA window appeared";
    // The first show may still be under way when the window becomes visible.
    Sleep(500);
    EXPECT_EQ(IsIconic(window) != 0, c.minimised);
    EXPECT_EQ(IsZoomed(window) != 0, c.maximised);
    EXPECT_EQ(program.Close(window), 0);
}

// The outer frame, as Windows reports it, centred on the desktop that spans all monitors and
// never left of or above it.
TEST(Placement, TheFrameIsCentredOnTheDesktop) {
    TStartedProgram program(SW_SHOWNORMAL);
    ASSERT_TRUE(program.Started()) << "morvela.exe did not start: error " << GetLastError();
    const HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr) << "no MORVELA window appeared";
    Sleep(500);
    RECT frame{};
    ASSERT_NE(GetWindowRect(window, &frame), 0);
    const long width = frame.right - frame.left;
    const long height = frame.bottom - frame.top;
    const long desktopLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const long desktopTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const long desktopWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const long desktopHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    EXPECT_EQ(frame.left, desktopLeft + std::max(0L, (desktopWidth - width) / 2));
    EXPECT_EQ(frame.top, desktopTop + std::max(0L, (desktopHeight - height) / 2));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_GT(height, client.bottom) << "the frame is more than the client area";
    EXPECT_EQ(program.Close(window), 0);
}

INSTANTIATE_TEST_SUITE_P(Shortcut, ShowRequest,
                         ::testing::Values(TShowCase{"Normal", SW_SHOWNORMAL, false, false},
                                           TShowCase{"Minimised", SW_SHOWMINNOACTIVE, true, false},
                                           TShowCase{"Maximised", SW_SHOWMAXIMIZED, false, true}),
                         [](const ::testing::TestParamInfo<TShowCase>& row) {
                             return std::string(row.param.what);
                         });

} // namespace
} // namespace morvela::windows_test
