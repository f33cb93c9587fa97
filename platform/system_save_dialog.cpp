#include "system_save_dialog.h"

#include <commdlg.h>

#include <algorithm>

namespace morvela::platform {
namespace {

// Room for the longest path Windows accepts.
constexpr DWORD kPathCapacity = 32768;

// The dialog being placed on this thread, once the hook has seen it activated.
struct TPlacement {
    const TSystemSaveRequest* Request = nullptr;
    HWND Dialog = nullptr;
};
thread_local TPlacement* placement = nullptr;

void Place(HWND dialog, const TSystemSaveRequest& request) {
    RECT frame{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    const HWND reference = request.Owner != nullptr ? request.Owner : dialog;
    if (!request.Place || GetWindowRect(dialog, &frame) == 0 ||
        GetMonitorInfoW(MonitorFromWindow(reference, MONITOR_DEFAULTTONEAREST), &monitor) == 0) {
        return;
    }
    const POINT topLeft =
        request.Place(monitor.rcWork, SIZE{frame.right - frame.left, frame.bottom - frame.top});
    SetWindowPos(dialog, nullptr, topLeft.x, topLeft.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Once the dialog has handled what its showing queued (a timer comes when nothing else waits), with
// the size it then has: the dialog may still change it after its activation.
void CALLBACK PlaceWhenSettled(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
    KillTimer(nullptr, timer);
    if (placement != nullptr && IsWindow(placement->Dialog) != 0) {
        Place(placement->Dialog, *placement->Request);
    }
}

// The dialog is placed as it is first activated, before it is seen, and again once settled.
LRESULT CALLBACK PlaceOnActivation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && placement != nullptr && placement->Dialog == nullptr) {
        const auto window = reinterpret_cast<HWND>(wParam);
        if (GetWindow(window, GW_OWNER) == placement->Request->Owner) {
            placement->Dialog = window;
            Place(window, *placement->Request);
            SetTimer(nullptr, 0, 0, PlaceWhenSettled);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// "LABEL\0pattern\0" for each file type, then a closing "\0".
std::wstring FilterList(const std::vector<TSystemFileType>& fileTypes) {
    std::wstring list;
    for (const TSystemFileType& type : fileTypes) {
        list += type.Label + L'\0' + type.Pattern + L'\0';
    }
    return list + L'\0';
}

} // namespace

std::optional<TSystemSaveAnswer> ShowSystemSaveDialog(const TSystemSaveRequest& request) {
    const std::wstring filters = FilterList(request.FileTypes);
    std::wstring path(kPathCapacity, L'\0');
    std::copy_n(request.FileName.begin(),
                std::min<std::size_t>(request.FileName.size(), kPathCapacity - 1), path.begin());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = request.Owner;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(request.FileTypeIndex + 1);
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathCapacity;
    // No title, initial folder or default extension of its own: the system's title, the folder
    // the system chooses, a name returned as typed. No check of the folder or of the file
    // (neither OFN_PATHMUSTEXIST nor a test creation), no overwrite prompt.
    dialog.Flags =
        OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOVALIDATE | OFN_NOTESTFILECREATE;

    TPlacement placing{&request, nullptr};
    const HHOOK hook = SetWindowsHookExW(WH_CBT, PlaceOnActivation, nullptr, GetCurrentThreadId());
    placement = &placing;
    const bool confirmed = GetSaveFileNameW(&dialog) != 0;
    placement = nullptr;
    if (hook != nullptr) {
        UnhookWindowsHookEx(hook);
    }
    // A dialog that fails (CommDlgExtendedError) saves nothing, as a cancelled one.
    if (!confirmed) {
        return std::nullopt;
    }
    TSystemSaveAnswer answer{path.c_str(), request.FileTypeIndex};
    if (dialog.nFilterIndex >= 1 && dialog.nFilterIndex <= request.FileTypes.size()) {
        answer.FileTypeIndex = static_cast<int>(dialog.nFilterIndex) - 1;
    }
    return answer;
}

std::optional<std::wstring> ShowSystemOpenDialog(HWND owner, const std::wstring& title,
                                                 const std::vector<TSystemFileType>& fileTypes) {
    const std::wstring filters = FilterList(fileTypes);
    std::wstring path(kPathCapacity, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathCapacity;
    dialog.lpstrTitle = title.c_str();
    // The process's current folder stays where it was.
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST |
                   OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (GetOpenFileNameW(&dialog) == 0) {
        return std::nullopt;
    }
    return std::wstring(path.c_str());
}

} // namespace morvela::platform
