// The list document: whether the list differs from its file after each command, each import or
// opening one step of the undo, and the commands driven over a document without the main window.
#include "import_fixture.h"

#include "command_host.h"
#include "cpf_commands.h"
#include "edit.h"
#include "list_commands.h"
#include "list_document.h"
#include "memo.h"
#include "push_button.h"
#include "text.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>

#include <ostream>
#include <vector>

namespace morvela::test {
namespace {

// A saved list whose second line has a CPF in its PIS field.
const QByteArray kSavedList("1+1+I[012345678900[JO\xC3O[1[1[4321\r\n"
                            "1+1+A[052998224725[CONCEI\xC7\xC3O[0[1[7\r\n");
const QByteArray kSheet("Matr\xED"
                        "cula;Nome do Funcion\xE1rio;PIS/PASEP\r\n"
                        "8;Bia;11111111116\r\n");
// Typed again on purpose, as the operator reads it.
const QString kSaved = QStringLiteral("ARQUIVO SALVO COM SUCESSO EM: ");
const std::string kImportedLine = "1+1+I[011111111116[BIA[0[1[8\r\n";

// What the operator does to the list.
enum class TStep {
    stType,       // a letter typed at the end of the list
    stGerar,      // a complete entry and GERAR
    stImport,     // Ctrl+I, a sheet, IMPORTAR
    stPaste,      // Ctrl+V of a line into the list
    stLimpar,     // LIMPAR
    stSave,       // GRAVAR that saves
    stSaveFails,  // GRAVAR into a folder that is not there
    stSaveCancel, // GRAVAR, the dialog cancelled
    stOpen,       // Ctrl+O of a saved list, SIM to replacing the list
    stDrop,       // a saved list dropped on the window
    stCpf,        // FORMA 8 of every line from the list's menu
    stUndo,       // Ctrl+Z in the list
};

struct TModifiedCase {
    const char* Name;
    std::vector<std::pair<TStep, bool>> Steps; // each step, and IsModified() after it
};

void PrintTo(const TModifiedCase& row, std::ostream* out) {
    *out << row.Name;
}

// The operator's steps over the main window.
class ListStepsTest : public ImportFormTest {
protected:
    void Do(TStep step) {
        const std::string before = ListBytes();
        switch (step) {
        case TStep::stType:
            InList();
            Type(QStringLiteral("X"));
            break;
        case TStep::stGerar:
            Fill(QStringLiteral("ANA"), QStringLiteral("12345678901"), QStringLiteral("4321"));
            Click(form->Button1);
            break;
        case TStep::stImport:
            Import(
                Write(QStringLiteral("folha.csv"), kSheet),
                [](ui::TImportWindow& window) { window.ImportButton()->click(); }, true);
            EXPECT_TRUE(ListBytes().ends_with(kImportedLine));
            break;
        case TStep::stPaste:
            QGuiApplication::clipboard()->setText(QStringLiteral("COLADO\n"));
            InList();
            Key(Qt::Key_V, Qt::ControlModifier);
            break;
        case TStep::stLimpar:
            Click(form->Button2);
            EXPECT_EQ(ListBytes(), "");
            return;
        case TStep::stSave:
            Save(Path(QStringLiteral("lista.txt")));
            EXPECT_EQ(modal.Boxes().back().Text, kSaved + Path(QStringLiteral("lista.txt")));
            return;
        case TStep::stSaveFails:
            Save(Path(QStringLiteral("missing/lista.txt")));
            EXPECT_EQ(modal.Boxes().back().Text.left(20), QStringLiteral("Cannot create file \""));
            return;
        case TStep::stSaveCancel:
            modal.ThenBox().ThenSaveAs(QString());
            Click(form->Button3);
            return;
        case TStep::stOpen:
            modal.ThenSaveAs(Write(QStringLiteral("aberta.txt"), kSavedList));
            if (!form->ListDocument->IsEmpty()) {
                modal.ThenBox(Qt::Key_Return); // SIM
            }
            InList();
            Key(Qt::Key_O, Qt::ControlModifier);
            EXPECT_EQ(ListBytes(), kSavedList.toStdString());
            return;
        case TStep::stDrop:
            if (!form->ListDocument->IsEmpty()) {
                modal.ThenBox(Qt::Key_Return); // SIM
            }
            CommandOf<ui::TListCommands>(*form).OpenDroppedFile(
                Write(QStringLiteral("solta.txt"), kSavedList));
            EXPECT_EQ(ListBytes(), kSavedList.toStdString());
            return;
        case TStep::stCpf:
            CommandOf<ui::TCpfCommands>(*form).ConvertLines(0, true, TPisForm::pfCpf8);
            break;
        case TStep::stUndo:
            InList();
            Key(Qt::Key_Z, Qt::ControlModifier);
            return;
        }
        EXPECT_NE(ListBytes(), before) << "the step changed nothing";
    }

    void InList() {
        form->Memo1->setFocus();
        form->Memo1->moveCursor(QTextCursor::End);
    }
    void Save(const QString& path) {
        modal.ThenBox().ThenSaveAs(path).ThenBox();
        Click(form->Button3);
    }
    [[nodiscard]] QString Path(const QString& name) const {
        return QDir::toNativeSeparators(dir_.filePath(name));
    }
};

class ListModifiedTest : public ListStepsTest,
                         public ::testing::WithParamInterface<TModifiedCase> {};

TEST_P(ListModifiedTest, FollowsTheCommands) {
    QSignalSpy changes(form->ListDocument, &platform::TListDocument::ModifiedChanged);
    ASSERT_FALSE(form->ListDocument->IsModified()) << "the empty start";
    bool modified = false;
    for (std::size_t i = 0; i < GetParam().Steps.size(); ++i) {
        const auto [step, expected] = GetParam().Steps[i];
        Do(step);
        ASSERT_EQ(form->ListDocument->IsModified(), expected) << "after step " << i + 1;
        // The signal tells each change of the state once, and nothing else.
        if (expected != modified) {
            ASSERT_EQ(changes.size(), 1) << "after step " << i + 1;
            EXPECT_EQ(changes.takeFirst().at(0).toBool(), expected);
        } else {
            EXPECT_TRUE(changes.isEmpty()) << "after step " << i + 1;
            changes.clear();
        }
        modified = expected;
    }
    EXPECT_TRUE(modal.AllAnswered());
}

using enum TStep;
INSTANTIATE_TEST_SUITE_P(
    Commands, ListModifiedTest,
    ::testing::Values(
        TModifiedCase{"TypingThenSaving", {{stType, true}, {stSave, false}, {stType, true}}},
        TModifiedCase{"GerarThenSaving", {{stGerar, true}, {stSave, false}}},
        TModifiedCase{"AFailedSaveLeavesItModified", {{stGerar, true}, {stSaveFails, true}}},
        TModifiedCase{"ACancelledSaveLeavesItModified", {{stGerar, true}, {stSaveCancel, true}}},
        // One Ctrl+Z takes the import back whole, to the saved text.
        TModifiedCase{"ImportThenUndo",
                      {{stGerar, true}, {stSave, false}, {stImport, true}, {stUndo, false}}},
        TModifiedCase{"PasteThenUndo",
                      {{stGerar, true}, {stSave, false}, {stPaste, true}, {stUndo, false}}},
        TModifiedCase{"TypingUndoneBackToTheSavedText",
                      {{stType, true}, {stSave, false}, {stType, true}, {stUndo, false}}},
        // LIMPAR and GERAR are a step each of the undo, which may go back to the saved text.
        TModifiedCase{"LimparOfASavedListUndone",
                      {{stGerar, true}, {stSave, false}, {stLimpar, true}, {stUndo, false}}},
        TModifiedCase{"GerarAfterASaveUndoneStepByStep",
                      {{stType, true},
                       {stSave, false},
                       {stGerar, true},
                       {stType, true},
                       {stUndo, true},
                       {stUndo, false}}},
        TModifiedCase{"LimparOfTheEmptyStartChangesNothing", {{stLimpar, false}}},
        // The opened list is what its file holds; undoing the opening brings back the unsaved one.
        TModifiedCase{"OpeningAfterChanges", {{stType, true}, {stOpen, false}, {stUndo, true}}},
        TModifiedCase{"OpeningThenTheCpfForm", {{stOpen, false}, {stCpf, true}, {stUndo, false}}},
        TModifiedCase{"ADroppedListIsOpened", {{stGerar, true}, {stDrop, false}}}),
    [](const ::testing::TestParamInfo<TModifiedCase>& row) { return std::string(row.param.Name); });

// Each command that changes the list is one step of Ctrl+Z, and the steps before it stay: undone
// one by one, they give back the exact bytes that stood before them.
TEST_F(ListStepsTest, EachCommandIsOneUndoStepAndKeepsTheStepsBefore) {
    const struct {
        const char* Name;
        std::vector<TStep> Commands;
    } cases[] = {
        {"LIMPAR", {stLimpar}},
        {"an import, then GERAR", {stImport, stGerar}},
        {"GERAR twice", {stGerar, stGerar}},
        {"GERAR, then LIMPAR", {stGerar, stLimpar}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        Do(stGerar);
        std::vector<std::string> states = {ListBytes()};
        for (const TStep command : row.Commands) {
            Do(command);
            EXPECT_TRUE(form->ListDocument->TextDocument().isUndoAvailable());
            states.push_back(ListBytes());
        }
        states.pop_back();
        while (!states.empty()) {
            Do(stUndo);
            EXPECT_EQ(ListBytes(), states.back());
            states.pop_back();
        }
        // The GERAR before is there still.
        Do(stUndo);
        EXPECT_EQ(ListBytes(), "");
    }
    EXPECT_TRUE(modal.AllAnswered());
}

// A long list opens piece by piece under its own progress bar; CANCELAR leaves the list as it
// was, unsaved, with nothing to redo; let be, it opens as one step of the undo.
TEST_F(ListStepsTest, ALongListOpensInPiecesAsOneUndoStep) {
    QByteArray longList;
    for (int line = 0; line < 2000; ++line) {
        longList += "1+1+I[012345678900[JO\xC3O[1[1[" + QByteArray::number(line) + "\r\n";
    }
    const QString file = Write(QStringLiteral("longa.txt"), longList);
    Do(stGerar);
    const std::string before = ListBytes();

    // A line a piece, the progress bar at once: CANCELAR comes long before the last line.
    form->ListDocument->SetInsertPieces({1, std::chrono::milliseconds(0)});
    QStringList seen;
    std::string halfway;
    modal.ThenSaveAs(file).ThenBox(Qt::Key_Return).ThenCancelProgress([&](QProgressDialog& bar) {
        seen << bar.windowTitle() << bar.labelText() << bar.findChild<QPushButton*>()->text();
        halfway = ListBytes();
    });
    InList();
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(modal.AllAnswered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("MORVELA"), QStringLiteral("ABRINDO A LISTA..."),
                                 QStringLiteral("CANCELAR")}));
    EXPECT_GT(halfway.size(), 0U);
    EXPECT_LT(halfway.size(), static_cast<std::size_t>(longList.size()));
    EXPECT_TRUE(longList.startsWith(QByteArray::fromStdString(halfway)));
    EXPECT_EQ(ListBytes(), before);
    EXPECT_TRUE(form->ListDocument->IsModified());
    EXPECT_FALSE(form->ListDocument->TextDocument().isRedoAvailable());

    form->ListDocument->SetInsertPieces({1000, std::chrono::hours(1)});
    modal.ThenSaveAs(file).ThenBox(Qt::Key_Return);
    InList();
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(modal.AllAnswered());
    EXPECT_EQ(ListBytes(), longList.toStdString());
    EXPECT_FALSE(form->ListDocument->IsModified());
    EXPECT_EQ(form->Memo1->textCursor().position(), 0);
    Do(stUndo);
    EXPECT_EQ(ListBytes(), before);
    EXPECT_TRUE(form->ListDocument->IsModified());
    Do(stUndo);
    EXPECT_EQ(ListBytes(), "");
}

// The commands over a list and a text area of their own: no main window.
class CommandsWithoutTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    [[nodiscard]] ui::TCommandHost Host() {
        return {window, list,
                [this](std::string_view caption, const QKeySequence& shortcut,
                       std::function<void()> command) {
                    auto* action = new QAction(formats::MessageText(caption), &window);
                    action->setShortcut(shortcut);
                    window.addAction(action);
                    QObject::connect(action, &QAction::triggered, &window, std::move(command));
                    return action;
                }};
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = QDir::toNativeSeparators(dir.filePath(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    QWidget window;
    platform::TListDocument list{&window};
    platform::TMemo memo{list, &window};
    platform::TEdit pis{&window, 12, {}};
};

TEST_F(CommandsWithoutTheWindow, OpeningThenImportingEachTakeOneUndoStep) {
    ui::TListCommands commands(Host(), {memo, {}, {QStringLiteral("INCLUSÃO")}, [] {
                                            return true;
                                        }});
    TModalDriver modal;
    commands.OpenDroppedFile(Write(QStringLiteral("lista.txt"), kSavedList));
    EXPECT_EQ(list.Text(), kSavedList.toStdString());
    EXPECT_FALSE(list.IsModified());

    modal
        .Then([](QWidget* widget) {
            auto* import = qobject_cast<ui::TImportWindow*>(widget);
            ASSERT_NE(import, nullptr) << "no import window";
            import->ImportButton()->click();
        })
        .ThenBox();
    commands.OpenDroppedFile(Write(QStringLiteral("folha.csv"), kSheet));
    ASSERT_TRUE(modal.AllAnswered());
    // VERIFICA DIGITAL as the accessor tells it.
    EXPECT_EQ(list.Text(), kSavedList.toStdString() + "1+1+I[011111111116[BIA[1[1[8\r\n");
    EXPECT_TRUE(list.IsModified());

    // Qt's undo takes an edit block back whole.
    list.TextDocument().undo();
    EXPECT_EQ(list.Text(), kSavedList.toStdString());
    EXPECT_FALSE(list.IsModified());
    list.TextDocument().undo();
    EXPECT_EQ(list.Text(), "");
    EXPECT_TRUE(list.IsModified()) << "the empty list is not the opened file";
}

// Past its limit of text the undo lets the older steps go, never the step being made, and the
// saved text out of its reach leaves the list modified.
TEST_F(CommandsWithoutTheWindow, TheUndoLetsOlderStepsGoPastItsLimit) {
    const std::string line = "1+1+I[012345678901[ANA[0[1[4321"; // 31 bytes, 33 with CR LF
    list.SetHistoryBytes(100);
    list.Replace(kSavedList.toStdString()); // 71 bytes
    list.MarkSaved();
    list.AppendLine(line); // 104 in all: the opening goes from the undo
    const std::string generated = kSavedList.toStdString() + line + "\r\n";
    list.Clear(); // the list's 104 characters: GERAR goes
    EXPECT_EQ(list.Text(), "");
    EXPECT_TRUE(list.IsModified());

    list.TextDocument().undo();
    EXPECT_EQ(list.Text(), generated);
    EXPECT_FALSE(list.TextDocument().isUndoAvailable());
    EXPECT_TRUE(list.IsModified()) << "the saved list is out of reach";

    // Past the limit with the list saved: the saved place is where the undo starts again.
    for (int i = 0; i < 3; ++i) {
        list.AppendLine(line); // 33, 66, 99
    }
    const std::string saved = list.Text();
    list.MarkSaved();
    list.AppendLine(line); // 132: the three steps before go
    EXPECT_TRUE(list.IsModified());
    list.TextDocument().undo();
    EXPECT_EQ(list.Text(), saved);
    EXPECT_FALSE(list.IsModified());
    EXPECT_FALSE(list.TextDocument().isUndoAvailable());
}

TEST_F(CommandsWithoutTheWindow, TheCpfFormOfTheListAndOfTheFieldGoThroughWhatTheyAreHanded) {
    ui::TCpfCommands commands(Host(), pis, memo);
    list.Replace(kSavedList.toStdString());
    list.MarkSaved();
    commands.ConvertLines(0, true, TPisForm::pfCpf8);
    EXPECT_EQ(list.Text(), "1+1+I[012345678900[JO\xC3O[1[1[4321\r\n"
                           "1+1+A[852998224726[CONCEI\xC7\xC3O[0[1[7\r\n");
    EXPECT_TRUE(list.IsModified());
    list.TextDocument().undo();
    EXPECT_EQ(list.Text(), kSavedList.toStdString());
    EXPECT_FALSE(list.IsModified());

    pis.setText(QStringLiteral("52998224725"));
    commands.ConvertField(TPisForm::pfCpf9);
    EXPECT_EQ(pis.text(), QStringLiteral("952998224725"));
}

} // namespace
} // namespace morvela::test
