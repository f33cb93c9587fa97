// A long import goes into the list piece by piece, the window painting between pieces: past its
// pause the progress bar shows, whose CANCELAR leaves the list and its undo as they were; not
// given up, the pieces leave the bytes of one insertion and one step for Ctrl+Z.
#include "import_fixture.h"

#include "import_window.h"
#include "list_document.h"
#include "memo.h"
#include "pis_field.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTextCursor>

#include <chrono>
#include <string>

namespace morvela::test {
namespace {

constexpr int kRows = 2000;

// A valid PIS of its own for each row.
std::string PisOf(int row) {
    const std::string digits = std::to_string(1'000'000'000 + row);
    return digits + static_cast<char>('0' + PisCheckDigit(digits));
}

QByteArray Sheet() {
    QByteArray sheet("NOME;PIS;MATRICULA\r\n");
    for (int row = 0; row < kRows; ++row) {
        sheet += "ANA;" + PisOf(row) + ';' + std::to_string(row + 1) + "\r\n";
    }
    return sheet;
}

// What the import appends to "OLDX": a record line per row, INCLUSAO without the fingerprint.
std::string Imported() {
    std::string lines;
    for (int row = 0; row < kRows; ++row) {
        lines += "\r\n1+1+I[0" + PisOf(row) + "[ANA[0[1[" + std::to_string(row + 1);
    }
    return lines;
}

class ImportProgressTest : public ImportFormTest {
protected:
    // The list as the operator left it: a line, then a key typed, which Ctrl+Z takes back.
    void SetUp() override {
        ImportFormTest::SetUp();
        form->ListDocument->Store().InsertAtEnd("OLD");
        // A list from earlier, beyond the undo's reach: the key typed is a step of its own.
        form->ListDocument->TextDocument().clearUndoRedoStacks();
        Click(form->Memo1);
        form->Memo1->moveCursor(QTextCursor::End);
        Type(QStringLiteral("X"));
        ASSERT_EQ(ListBytes(), "OLDX");
    }

    // Ctrl+I of the sheet, IMPORTAR, the append in `pieces`; when given, `whileAppending` with the
    // progress bar, then its CANCELAR; and the box that follows.
    void ImportSheet(const platform::TInsertPieces& pieces,
                     const std::function<void(QProgressDialog&)>& whileAppending) {
        form->ListDocument->SetInsertPieces(pieces);
        Import(Write(QStringLiteral("folha.csv"), Sheet()), [&](ui::TImportWindow& window) {
            if (whileAppending) {
                modal.ThenCancelProgress(whileAppending);
            }
            modal.ThenBox();
            QTest::keyClick(&window, Qt::Key_Return);
        });
    }

    void Undo() {
        form->Memo1->setFocus();
        Key(Qt::Key_Z, Qt::ControlModifier);
    }
};

TEST_F(ImportProgressTest, CancelarLeavesTheListAndItsUndoAsTheyWere) {
    QStringList seen;
    std::string halfway;
    // A line a piece, the progress bar at once: CANCELAR comes long before the last line.
    ImportSheet({1, std::chrono::milliseconds(0)}, [&](QProgressDialog& dialog) {
        seen << dialog.windowTitle() << dialog.labelText()
             << dialog.findChild<QPushButton*>()->text();
        halfway = ListBytes();
    });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("MORVELA"),
                                 QStringLiteral("IMPORTANDO AS LINHAS PARA A LISTA..."),
                                 QStringLiteral("CANCELAR")}));
    // The pieces went on with the progress bar up, until CANCELAR.
    EXPECT_GT(halfway.size(), std::string("OLDX").size());
    EXPECT_LT(halfway.size(), ("OLDX" + Imported()).size());
    EXPECT_EQ(halfway, ("OLDX" + Imported()).substr(0, halfway.size()));
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes()[0].Text, QStringLiteral("IMPORTAÇÃO CANCELADA: A LISTA NÃO MUDOU."));
    EXPECT_EQ(ListBytes(), "OLDX");

    // Ctrl+Z takes back the key typed before, and redo brings back that key, never a piece.
    Undo();
    EXPECT_EQ(ListBytes(), "OLD");
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ListBytes(), "OLDX");
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ListBytes(), "OLDX");
}

TEST_F(ImportProgressTest, ThePiecesLeaveOneInsertionAndOneUndoStep) {
    ImportSheet({1000, std::chrono::hours(1)}, nullptr);
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_TRUE(modal.Boxes()[0].Text.startsWith(QStringLiteral("COLABORADORES IMPORTADOS: 2000")))
        << modal.Boxes()[0].Text.toStdString();
    EXPECT_EQ(ListBytes(), "OLDX" + Imported());
    // The caret behind the last line, in view.
    const QTextCursor caret = form->Memo1->textCursor();
    EXPECT_TRUE(caret.atEnd());
    EXPECT_FALSE(caret.hasSelection());
    EXPECT_TRUE(form->Memo1->viewport()->rect().contains(form->Memo1->cursorRect()));

    Undo();
    EXPECT_EQ(ListBytes(), "OLDX");
    Undo();
    EXPECT_EQ(ListBytes(), "OLD");
}

} // namespace
} // namespace morvela::test
