// The window's commands on files: Abrir lista (Ctrl+O), Importar planilha (Ctrl+I), files
// dropped anywhere on the window, and cells from a spreadsheet (Ctrl+Shift+V, or pasted into the
// list) through the import window.
#pragma once

#include <QString>

class TForm1;

namespace morvela::ui {

// The two commands' actions, with their shortcuts anywhere in the window and their entries in
// the list's context menu, and the window's drops.
void InstallListCommands(TForm1& form);

// Ctrl+O: a saved list, chosen in the open dialog, replaces the list as one step of its undo.
void OpenListCommand(TForm1& form);
// Ctrl+I: a spreadsheet, chosen in the open dialog, through the import window.
void ImportSheetCommand(TForm1& form);
// Ctrl+Shift+V: the clipboard's cells through the import window, with no file.
void PasteCellsCommand(TForm1& form);
// A dropped file: a saved list opens as with Ctrl+O, any other file goes to the import window.
void OpenDroppedFile(TForm1& form, const QString& path);

} // namespace morvela::ui
