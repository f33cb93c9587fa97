// Windows' own common save and open dialogs, called directly: Qt's Windows dialog would add an
// extension from the file type, refuse a folder that does not exist and keep Qt's settings (the
// folder last visited) in the registry. Windows only; plain Win32, so that it can be tried on its
// own.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvela::platform {

struct TSystemFileType {
    std::wstring Label;
    std::wstring Pattern;
};

struct TSystemSaveRequest {
    HWND Owner = nullptr; // the dialog is modal over it
    std::vector<TSystemFileType> FileTypes;
    int FileTypeIndex = 0; // selected on opening
    std::wstring FileName; // in the name box on opening
    // Where the dialog's frame of `frame` goes in the work area of the owner's monitor.
    std::function<POINT(const RECT& workArea, SIZE frame)> Place;
};

struct TSystemSaveAnswer {
    std::wstring Path; // as the operator gave it, completed to a full path by the dialog
    int FileTypeIndex = 0;
};

// Shows the dialog with the file types in their order and the name and type asked for. No
// title or folder of its own, no default extension, no check of the folder or of the file (the
// save reports those), no overwrite prompt, no read-only box; the dialog can be resized. Empty
// when the operator cancels.
std::optional<TSystemSaveAnswer> ShowSystemSaveDialog(const TSystemSaveRequest& request);

// The open dialog with `title` and the file types in their order, the first one selected: the
// full path of an existing file, or empty when the operator cancels.
std::optional<std::wstring> ShowSystemOpenDialog(HWND owner, const std::wstring& title,
                                                 const std::vector<TSystemFileType>& fileTypes);

} // namespace morvela::platform
