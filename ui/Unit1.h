// The main window: the collaborator entry fields, the list and its commands.
#pragma once

#include <QWidget>

#include <functional>
#include <string_view>

class QAction;
class QCheckBox;
class QIcon;
class QKeySequence;
class QLabel;

namespace morvela {
struct TCollaboratorEntry;
namespace platform {
class TButton;
class TEdit;
class TListDocument;
class TMemo;
class TRadioGroup;
class TSaveDialog;
} // namespace platform
} // namespace morvela

class TForm1 final : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Owned by the window, which destroys them with itself.
    // The list: its text, its changes and undo, its marks, whether it is saved. Memo1 shows it.
    morvela::platform::TListDocument* ListDocument;
    morvela::platform::TEdit* Edit1;
    morvela::platform::TRadioGroup* RadioGroup1;
    morvela::platform::TEdit* Edit2;
    morvela::platform::TEdit* Edit3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    morvela::platform::TMemo* Memo1;
    morvela::platform::TButton* Button1;
    morvela::platform::TButton* Button2;
    morvela::platform::TButton* Button3;
    morvela::platform::TSaveDialog* SaveDialog1;
    QCheckBox* CheckBox1;
    morvela::platform::TRadioGroup* RadioGroup2;
    QLabel* Label4;
    morvela::platform::TButton* BitBtn1;
    // Commands with a shortcut anywhere in the window and an entry in the list's context menu.
    QAction* ActionVerificarLista; // Ctrl+L

    // The commands. Each runs through the program's error handling (see Bind); Sender is the
    // control that raised the event.
    void Button3Click(QObject* Sender);                // GRAVAR
    void Button2Click(QObject* Sender);                // LIMPAR
    void Button1Click(QObject* Sender);                // GERAR
    void BitBtn1Click(QObject* Sender);                // help
    void Edit2Exit(QObject* Sender);                   // the focus left PIS
    void ActionVerificarListaExecute(QObject* Sender); // the list's problems in a box

    // A command of the window: its shortcut works anywhere in the window, its entry follows the
    // standard edit actions in the list's context menu, and it runs through the program's error
    // handling.
    QAction* AddCommand(std::string_view caption, const QKeySequence& shortcut,
                        std::function<void()> command);

private:
    using THandler = void (TForm1::*)(QObject*);
    void Bind(morvela::platform::TButton* button, THandler handler);
    [[nodiscard]] morvela::TCollaboratorEntry ReadEntry() const;
};

// The program's icon, in every size it ships.
QIcon ApplicationIcon();
