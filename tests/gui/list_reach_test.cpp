// Reaching a line of the list: the numbers in its margin (never part of the text, a copy or the
// file), F8 and Shift+F8 to the marked lines, Verificar lista with every problem, blanks at the
// ends of a field marked, and what the empty list shows.
#include "form_fixture.h"

#include "edit.h"
#include "line_numbers.h"
#include "list_marks.h"
#include "memo.h"
#include "message_list.h"
#include "push_button.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QTextBlock>

namespace morvela::test {
namespace {

class ListReachTest : public FileFormTest {
protected:
    static void Paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        Key(Qt::Key_V, Qt::ControlModifier);
    }
    // The caret's line, from 1, or 0 when the caret is not at the start of a line.
    [[nodiscard]] int CaretLine() const {
        const QTextCursor caret = form->Memo1->textCursor();
        return caret.positionInBlock() == 0 && !caret.hasSelection() ? caret.blockNumber() + 1 : 0;
    }
    // GRAVAR to a file of the test's folder; its bytes.
    QByteArray Save() {
        const QString path = dir_.filePath(QStringLiteral("lista.txt"));
        modal.ThenBox().ThenSaveAs(QDir::toNativeSeparators(path)).ThenBox();
        Click(form->Button3);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

const QString kLines = QStringLiteral("1+1+I[012345678900[ANA[1[1[1\n"   // 1
                                      "X\n"                              // 2: not a record
                                      "1+1+I[012000000020[BIA[1[1[2\n"   // 3
                                      "1+1+I[012345678901[CAIO[1[1[3\n"  // 4: its check digit
                                      "1+1+I[012000000080[DIA[1[1[4\n"   // 5: line 6's PIS
                                      "1+1+I[012000000080[EVA[1[1[5\n"); // 6: line 5's PIS

TEST_F(ListReachTest, LineNumbersAreInNoTextCopyOrFile) {
    Click(form->Memo1->viewport());
    Paste(kLines);
    const platform::TLineNumbers& numbers = form->Memo1->LineNumbers();
    EXPECT_TRUE(numbers.isVisible());
    EXPECT_GT(numbers.width(), 0);
    EXPECT_EQ(form->Memo1->viewport()->x() - numbers.x(), numbers.width())
        << "the margin lies beside the text, not over it";

    const QString crLf = QString(kLines).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    EXPECT_EQ(form->Memo1->toPlainText(), kLines);
    Key(Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->clear();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kLines);
    EXPECT_EQ(Save(), crLf.toLatin1());
}

TEST_F(ListReachTest, F8AndShiftF8GoRoundTheMarkedLinesFromAnywhereInTheWindow) {
    Click(form->Memo1->viewport());
    Paste(kLines);
    const std::string before = ListBytes();
    form->Memo1->setTextCursor(QTextCursor(form->Memo1->document()->firstBlock()));
    // From NOME and at once: lines 5 and 6 become marks once the pause is over, or at F8.
    Click(form->Edit1);
    ASSERT_TRUE(form->Memo1->Marks().IsSettling());
    std::vector<int> reached;
    for (int i = 0; i < 5; ++i) {
        Key(Qt::Key_F8);
        reached.push_back(CaretLine());
    }
    EXPECT_EQ(reached, (std::vector<int>{2, 4, 5, 6, 2}));
    EXPECT_EQ(Focus(), form->Memo1) << "the operator mends the line at once";
    reached.clear();
    for (int i = 0; i < 5; ++i) {
        Key(Qt::Key_F8, Qt::ShiftModifier);
        reached.push_back(CaretLine());
    }
    EXPECT_EQ(reached, (std::vector<int>{6, 5, 4, 2, 6}));
    EXPECT_EQ(ListBytes(), before) << "F8 types nothing";
    EXPECT_EQ(form->Edit1->text(), QString());

    // The only marked line, from itself; then a list without marks: the caret stays.
    form->Memo1->setPlainText(QStringLiteral("1+1+I[012345678900[ANA[1[1[1\nX"));
    form->Memo1->setTextCursor(QTextCursor(form->Memo1->document()->lastBlock()));
    Key(Qt::Key_F8);
    EXPECT_EQ(CaretLine(), 2);
    form->Memo1->setPlainText(QStringLiteral("1+1+I[012345678900[ANA[1[1[1\n"));
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_F8);
    EXPECT_EQ(CaretLine(), 2) << "the end of the list, where the caret was";
}

TEST_F(ListReachTest, VerificarListaListsEveryProblemInAScrollingAreaAndTellsOfF8) {
    Click(form->Memo1->viewport());
    QString text;
    for (int i = 0; i < 30; ++i) {
        text += QStringLiteral("X\n"); // two problems each
    }
    Paste(text);
    bool scrolls = false;
    QStringList lines;
    QString boxText;
    modal.Then([&](QWidget* window) {
        auto* box = qobject_cast<platform::TMessageListBox*>(window);
        ASSERT_NE(box, nullptr);
        boxText = box->Text();
        auto* list = box->findChild<QListView*>(platform::kMessageLinesName);
        ASSERT_NE(list, nullptr);
        scrolls = list->verticalScrollBar()->maximum() > 0;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            lines << list->model()->index(row, 0).data().toString();
        }
        QTest::keyClick(box, Qt::Key_Return);
    });
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(modal.AllAnswered());
    EXPECT_TRUE(boxText.startsWith(QStringLiteral("PROBLEMAS NA LISTA:\nLINHA 1: ")));
    EXPECT_TRUE(boxText.endsWith(
        QStringLiteral("\nF8 LEVA À PRÓXIMA LINHA MARCADA E SHIFT+F8 À ANTERIOR.")));
    EXPECT_TRUE(scrolls);
    ASSERT_EQ(lines.size(), 60);
    EXPECT_EQ(
        lines.front(),
        QStringLiteral("LINHA 1: A LINHA TEM 1 CAMPO SEPARADOS POR \"[\": O RELÓGIO ESPERA 6."));
    EXPECT_EQ(lines.back(),
              QStringLiteral("LINHA 30: O PRIMEIRO CAMPO DEVE SER 1+1+I, 1+1+A OU 1+1+E."));
}

// The clock keeps a blank at either end of NOME or MATRICULA; the fields take them, GERAR keeps
// them, and the line is marked for them.
TEST_F(ListReachTest, BlanksAtTheEndsOfNomeOrMatriculaAreMarked) {
    Fill(QStringLiteral("ana "), QStringLiteral("12345678900"), QStringLiteral(" 1021"));
    Click(form->Button1);
    EXPECT_EQ(ListBytes(), "1+1+I[012345678900[ANA [0[1[ 1021\r\n");
    const QTextBlock line = form->Memo1->document()->firstBlock();
    EXPECT_TRUE(form->Memo1->Marks().IsMarked(line));
    EXPECT_EQ(form->Memo1->Marks().Problems(line),
              QStringLiteral("O NOME COMEÇA OU TERMINA COM ESPAÇO, QUE O RELÓGIO GUARDA.\n"
                             "A MATRICULA COMEÇA OU TERMINA COM ESPAÇO, QUE O RELÓGIO GUARDA."));
}

TEST_F(ListReachTest, EmptyListShowsHowToFillItAndTheHintIsNoText) {
    platform::TMemo& memo = *form->Memo1;
    EXPECT_EQ(memo.placeholderText(),
              QStringLiteral("A LISTA ESTÁ VAZIA. PARA FORMÁ-LA:\n"
                             "- PREENCHA NOME, PIS E MATRICULA ACIMA E CLIQUE EM GERAR;\n"
                             "- CTRL+I: IMPORTE UMA PLANILHA;\n"
                             "- CTRL+SHIFT+V: COLE CÉLULAS COPIADAS DE UMA PLANILHA;\n"
                             "- CTRL+O: ABRA UMA LISTA GRAVADA.\n"
                             "CTRL+L VERIFICA A LISTA."));
    // Drawn while the list is empty, and only then.
    const auto shown = [&memo] {
        return memo.viewport()->grab().toImage();
    };
    const QImage withHint = shown();
    const QString hint = memo.placeholderText();
    memo.setPlaceholderText(QString());
    const QImage blank = shown();
    memo.setPlaceholderText(hint);
    EXPECT_NE(withHint, blank) << "the hint is drawn";
    Click(memo.viewport());
    Type(QStringLiteral("X"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("X"));
    Key(Qt::Key_Backspace);
    Click(form->Edit1); // no caret in the list
    EXPECT_EQ(shown(), withHint) << "back when the list is empty again";

    EXPECT_EQ(memo.toPlainText(), QString());
    EXPECT_EQ(ListBytes(), "");
    EXPECT_EQ(Save(), QByteArray());
}

} // namespace
} // namespace morvela::test
