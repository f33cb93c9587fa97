// CONFERIR COM O RELÓGIO (Ctrl+R): the clock's AFD, chosen in the open dialog, held against the
// list in its own window; the exclusions the operator picks there are appended as one step.
#pragma once

#include "afd_file.h"

#include <QString>

class TForm1;

namespace morvela::ui {

// The command's action, with its shortcut anywhere in the window and its entry in the list's
// context menu.
void InstallClockCommand(TForm1& form);

void CheckClockCommand(TForm1& form);
// The same for a file already chosen, read off the window's thread through `pieces`.
void CheckClockFile(TForm1& form, const QString& path,
                    const formats::TPieceReader& pieces = formats::ReadFileInPieces);

} // namespace morvela::ui
