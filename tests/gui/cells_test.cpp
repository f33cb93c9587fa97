// Cells copied from a spreadsheet: Ctrl+Shift+V anywhere in the window, or a paste of text with
// tabs into the list, opens the import window on them instead of gluing them into one line.
#include "form_fixture.h"

#include "edit.h"
#include "import_window.h"
#include "memo.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace morvela::test {
namespace {

const QString kCells = QStringLiteral("NOME\tPIS\tMATRICULA\n"
                                      "Luís Rodrigues\t123.45678.90-0\t7\n"
                                      "Bia\t012000000020\t8\n");
const std::string kImported = "1+1+I[012345678900[LU\xCDS RODRIGUES[0[1[7\r\n"
                              "1+1+I[012000000020[BIA[0[1[8\r\n";

class CellsTest : public FormTest {
protected:
    // The import window as it opened: a clipboard has text, no bytes to choose an encoding for.
    struct TSeenWindow {
        bool Opened = false;
        bool EncodingEnabled = true;
        QString Separator;
        bool Importable = false;
    };
    // Answers the import window with `accept` (IMPORTAR, then the summary box) or Esc.
    TSeenWindow* Expect(bool accept) {
        seen_ = {};
        modal.Then([this, accept](QWidget* widget) {
            auto* window = qobject_cast<ui::TImportWindow*>(widget);
            ASSERT_NE(window, nullptr) << "no import window";
            seen_ = {true, window->EncodingBox()->isEnabled(),
                     window->SeparatorBox()->currentText(), window->ImportButton()->isEnabled()};
            if (accept) {
                QTest::mouseClick(window->ImportButton(), Qt::LeftButton);
            } else {
                QTest::keyClick(window, Qt::Key_Escape);
            }
        });
        if (accept) {
            modal.ThenBox();
        }
        return &seen_;
    }
    void WaitAnswered() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return modal.AllAnswered(); }, 5000));
        QTest::qWait(0); // the window's command returns
    }

    TSeenWindow seen_;
};

TEST_F(CellsTest, CtrlShiftVOpensTheImportWindowOnTheClipboardsCellsFromAnywhere) {
    QGuiApplication::clipboard()->setText(kCells);
    const TSeenWindow* seen = Expect(true);
    Click(form->Edit2);
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    WaitAnswered();
    EXPECT_TRUE(seen->Opened);
    EXPECT_FALSE(seen->EncodingEnabled);
    EXPECT_EQ(seen->Separator, QStringLiteral("TABULAÇÃO"));
    EXPECT_TRUE(seen->Importable);
    EXPECT_EQ(ListBytes(), kImported);
    EXPECT_EQ(form->Edit2->text(), QString()) << "nothing pasted into PIS";

    // An empty clipboard is told, and nothing opens.
    QGuiApplication::clipboard()->setText(QStringLiteral(" \n"));
    modal.ThenBox();
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(modal.Boxes().size(), 2U);
    EXPECT_EQ(modal.Boxes().back().Text, QStringLiteral("A ÁREA DE TRANSFERÊNCIA NÃO TEM TEXTO."));
}

// Ctrl+V, Shift+Insert and the menu's paste alike; plain lines paste as ever.
TEST_F(CellsTest, TabbedTextPastedIntoTheListOpensTheImportWindowInstead) {
    const std::pair<const char*, std::function<void()>> routes[] = {
        {"Ctrl+V",
         [] {
             Key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert",
         [] {
             Key(Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"menu",
         [this] {
             QMenu* menu = ListMenuAt(QPoint(5, 5));
             ASSERT_NE(menu, nullptr);
             for (QAction* action : menu->actions()) {
                 if (action->objectName() == QStringLiteral("edit-paste")) {
                     menu->close();
                     action->trigger();
                     return;
                 }
             }
             ADD_FAILURE() << "no paste in the list's menu";
         }},
    };
    Click(form->Memo1->viewport());
    Type(QStringLiteral("1+1+I[012000000080[ANA[0[1[1"));
    Key(Qt::Key_Return);
    const std::string before = ListBytes();
    QGuiApplication::clipboard()->setText(kCells);
    for (const auto& [name, paste] : routes) {
        const TSeenWindow* seen = Expect(false);
        form->Memo1->setFocus();
        paste();
        WaitAnswered();
        EXPECT_TRUE(seen->Opened) << name;
        EXPECT_FALSE(seen->EncodingEnabled) << name;
        EXPECT_EQ(ListBytes(), before) << name << ": nothing glued into the list";
    }

    Expect(true);
    form->Memo1->setFocus();
    Key(Qt::Key_V, Qt::ControlModifier);
    WaitAnswered();
    EXPECT_EQ(ListBytes(), before + kImported);

    QGuiApplication::clipboard()->setText(QStringLiteral("A\nB"));
    form->Memo1->setFocus();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ListBytes(), before + kImported + "A\r\nB");
}

} // namespace
} // namespace morvela::test
