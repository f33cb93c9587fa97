// F1: the operator's guide inside the program, its sections as a contents list that scrolls the
// guide to each; the help button keeps its box.
#include "form_fixture.h"

#include "edit.h"
#include "help_command.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

namespace morvela::test {
namespace {

using HelpTest = FormTest;

TEST_F(HelpTest, F1OpensTheGuideWithItsSections) {
    Click(form->Edit3);
    Key(Qt::Key_F1);
    auto& command = CommandOf<ui::THelpCommand>(*form);
    ui::THelpWindow* const window = command.Window();
    ASSERT_NE(window, nullptr);
    ui::THelpWindow& help = *window;
    QTRY_VERIFY(help.isVisible());
    EXPECT_EQ(help.windowTitle(), QStringLiteral("GUIA DO OPERADOR"));
    EXPECT_TRUE(help.Guide().toPlainText().startsWith(QStringLiteral("Guia do operador")));
    EXPECT_TRUE(
        help.Guide().toPlainText().contains(QStringLiteral("Se o programa fechar sem gravar")));

    QStringList sections;
    for (int i = 0; i < help.Contents().count(); ++i) {
        sections << help.Contents().item(i)->text();
    }
    EXPECT_EQ(sections, (QStringList{QStringLiteral("Os campos"), QStringLiteral("Onde gravar"),
                                     QStringLiteral("Muitos colaboradores de uma vez"),
                                     QStringLiteral("Conferir com o relógio")}));

    // A click on a section puts its heading at the top of the guide.
    QScrollBar& scroll = *help.Guide().verticalScrollBar();
    EXPECT_EQ(scroll.value(), 0);
    help.Contents().setCurrentRow(2);
    EXPECT_GT(scroll.value(), 0);
    EXPECT_EQ(help.Guide().cursorForPosition(QPoint(8, 8)).block().text(),
              QStringLiteral("Muitos colaboradores de uma vez"));

    // F1 again brings the same window forward; Esc closes it.
    Key(Qt::Key_F1);
    EXPECT_EQ(command.Window(), window);
    help.activateWindow();
    QTRY_VERIFY(help.isActiveWindow());
    QTest::keyClick(&help, Qt::Key_Escape);
    QTRY_VERIFY(command.Window() == nullptr);
}

} // namespace
} // namespace morvela::test
