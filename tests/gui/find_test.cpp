// Ctrl+F over the list: matches whatever the case and accents, round past either end, never a
// change to the list or its undo; the line it reaches (as F8's) shows in the middle of the list.
#include "form_fixture.h"

#include "edit.h"
#include "find_command.h"
#include "list_document.h"
#include "memo.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <string>
#include <vector>

namespace morvela::test {
namespace {

using FindTest = FormTest;

TEST(FindFolding, DropsAccentsAndCase) {
    EXPECT_EQ(ui::FoldedForFinding(QStringLiteral("João Conceição ÆSTRÖM")),
              QStringLiteral("joao conceicao æstrom"));
}

TEST_F(FindTest, FindsRoundTheListWhateverTheCaseAndAccents) {
    form->ListDocument->Replace("1+1+I[012345678900[JO\xC3O[0[1[1\r\n"
                                "1+1+I[012345678901[MARIA[0[1[2\r\n"
                                "1+1+I[012345678902[joao conceicao[0[1[3\r\n");
    const std::string before = form->ListDocument->Text();
    const bool undo = form->ListDocument->TextDocument().isUndoAvailable();
    Click(form->Edit1);
    Key(Qt::Key_F, Qt::ControlModifier);
    auto& bar = CommandOf<ui::TFindCommand>(*form).Bar();
    ASSERT_TRUE(bar.isVisible());
    EXPECT_EQ(Focus(), &bar.Pattern());
    Type(QStringLiteral("JOÃO"));

    // Each match: the line and the selected text.
    const auto found = [&] {
        const QTextCursor cursor = form->Memo1->textCursor();
        return std::pair{cursor.blockNumber(), cursor.selectedText()};
    };
    std::vector<std::pair<int, QString>> reached;
    for (int i = 0; i < 3; ++i) {
        Key(Qt::Key_Return);
        reached.push_back(found());
    }
    const std::vector<std::pair<int, QString>> forward = {
        {0, QStringLiteral("JOÃO")}, {2, QStringLiteral("joao")}, {0, QStringLiteral("JOÃO")}};
    EXPECT_EQ(reached, forward);
    Key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(found(), (std::pair{2, QStringLiteral("joao")}));

    bar.Pattern().setText(QStringLiteral("CONCEIÇÃO"));
    Key(Qt::Key_Return);
    EXPECT_EQ(found(), (std::pair{2, QStringLiteral("conceicao")}));
    bar.Pattern().setText(QStringLiteral("PEDRO"));
    EXPECT_FALSE(bar.Find(true)) << "nothing to find: a beep, the selection stays";
    EXPECT_EQ(found(), (std::pair{2, QStringLiteral("conceicao")}));

    Key(Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(Focus(), form->Memo1);
    EXPECT_EQ(form->ListDocument->Text(), before);
    EXPECT_EQ(form->ListDocument->TextDocument().isUndoAvailable(), undo);
}

// The line reached sits in the middle of the list's view, with lines above and below it.
TEST_F(FindTest, LineReachedShowsInTheMiddle) {
    std::string lines;
    for (int i = 0; i < 400; ++i) {
        lines +=
            "1+1+I[012345678900[NOME " + std::to_string(i) + "[0[1[" + std::to_string(i) + "\r\n";
    }
    form->ListDocument->Replace(lines);
    const auto caretIsCentred = [&] {
        const QRect caret = form->Memo1->cursorRect();
        const int middle = form->Memo1->viewport()->height() / 2;
        return std::abs(caret.center().y() - middle) <= caret.height();
    };
    Click(form->Edit1);
    Key(Qt::Key_F, Qt::ControlModifier);
    Type(QStringLiteral("NOME 250["));
    Key(Qt::Key_Return);
    EXPECT_EQ(form->Memo1->textCursor().blockNumber(), 250);
    EXPECT_TRUE(caretIsCentred());
    Key(Qt::Key_Escape);
    Key(Qt::Key_F8); // every line after the first repeats its PIS, and is marked
    EXPECT_EQ(form->Memo1->textCursor().blockNumber(), 251);
    EXPECT_TRUE(caretIsCentred());
}

} // namespace
} // namespace morvela::test
