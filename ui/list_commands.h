// The window's commands on files: Abrir lista (Ctrl+O), Importar planilha (Ctrl+I), files
// dropped anywhere on the window, and cells from a spreadsheet (Ctrl+Shift+V, or pasted into the
// list) through the import window.
#pragma once

#include "command_host.h"
#include "save_dialog.h"
#include "workbook.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QByteArray;

namespace morvela::platform {
class TMemo;
} // namespace morvela::platform

namespace morvela::ui {

// What the commands read from the window besides the list.
struct TListCommandInputs {
    // The list text area: cells pasted or dropped into it go to the import window.
    platform::TMemo& ListView;
    // Abrir lista's file types: those the list is saved as.
    QList<platform::TFileType> ListFileTypes;
    // The captions of the window's TIPO items, which the import window offers as its own.
    QStringList TipoCaptions;
    // VERIFICA DIGITAL as the window has it now: the imported rows' default.
    std::function<bool()> VerificaDigital;
};

class TListCommands final : public QObject {
    Q_OBJECT
public:
    // Adds the commands to the host's window, with their shortcuts and their entries in the
    // list's menu, and takes the files dropped on the window.
    TListCommands(const TCommandHost& host, TListCommandInputs inputs);

    // Ctrl+O: a saved list, chosen in the open dialog, replaces the list as one step of its undo.
    void OpenList();
    // Ctrl+I: a spreadsheet, chosen in the open dialog, through the import window.
    void ImportSheet();
    // Ctrl+Shift+V: the clipboard's cells through the import window, with no file.
    void PasteCells();
    // A dropped file: a saved list opens as with Ctrl+O, any other file goes to the import window.
    void OpenDroppedFile(const QString& path);

private:
    void OpenDroppedFiles(const QStringList& paths);
    void ImportFile(const QString& path, bool offerList);
    void ImportText(QString text);
    void ImportBytes(const QString& path, const QByteArray& bytes);
    void ImportSource(formats::TSheetInput source);
    void OpenListBytes(const QString& path, const QByteArray& fileBytes);
    [[nodiscard]] std::optional<QByteArray> ReadChosenFile(const QString& path);
    [[nodiscard]] std::optional<formats::TSheetInput> SheetOfFile(const QString& path,
                                                                  const QByteArray& bytes);
    [[nodiscard]] std::optional<std::string> FromUtf8List(std::string_view bytes);

    QWidget& window_;
    platform::TListDocument& list_;
    TListCommandInputs inputs_;
};

} // namespace morvela::ui
