// The message box for long messages: the heading, every line in a list that scrolls once the
// lines pass what half the screen holds, the closing; OK, Enter and Esc close it, and Ctrl+C
// copies the whole message wherever the focus is.
#include "form_fixture.h"

#include "message_list.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace morvela::test {
namespace {

// Builds the messages most tests here show, its lines numbered from 1: Numbered(3) holds LINHA 1
// to LINHA 3. The number replaces %1, so a custom line needs that place marker. An empty closing
// stands for a message without one, which changes both the labels expected of the box and the text
// Whole() returns.
platform::TMessageList Numbered(int count,
                                const QString& closing = QStringLiteral("F8: A PRÓXIMA."),
                                const QString& line = QStringLiteral("LINHA %1: LINHA VAZIA.")) {
    platform::TMessageList message{QStringLiteral("PROBLEMAS NA LISTA:"), {}, closing};
    for (int i = 1; i <= count; ++i) {
        message.Lines << line.arg(i);
    }
    return message;
}

// The text expected from the driver and from the clipboard: heading, lines and closing joined by
// single line feeds, with none at the end. An empty closing is skipped, since joining it would
// leave a trailing line feed.
QString Whole(const platform::TMessageList& message) {
    QStringList whole{message.Heading};
    whole += message.Lines;
    if (!message.Closing.isEmpty()) {
        whole += message.Closing;
    }
    return whole.join(QLatin1Char('\n'));
}

// What the box showed when it opened.
struct TShownBox {
    QStringList Labels; // the heading, then the closing when there is one
    QStringList Rows;
    QString Description; // what a screen reader reads of the box besides its title
    bool Scrolls = false;
    bool ScrollsSideways = false;
    bool EveryRowWhole = false; // each row as wide as its line, within reach of the scroll bar
    bool OkHasFocus = false;
    int Height = 0; // within the window's frame
    int ListHeight = 0;
    int RowsHeight = 0; // the rows' height with the list's frame
};

// Runs inside the modal callback and copies what it reads into plain values, so the test can
// compare them after the box has closed. Google Test's ASSERT macros need a void function, so a
// wrong window is recorded with ADD_FAILURE and the values gathered so far are returned.
TShownBox Inspect(QWidget* window) {
    TShownBox shown;
    auto* box = qobject_cast<platform::TMessageListBox*>(window);
    if (box == nullptr) {
        ADD_FAILURE() << "not the list box";
        return shown;
    }
    // The test compares these in order, so the heading's label must come before the closing's
    // among the box's children, and a further label anywhere in the box would fail it.
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        shown.Labels << label->text();
    }
    auto* list = box->findChild<QListView*>(platform::kMessageLinesName);
    if (list == nullptr || !list->isVisible()) {
        ADD_FAILURE() << "no list shown";
        return shown;
    }
    const QAbstractItemModel& model = *list->model();
    shown.EveryRowWhole = true;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString line = model.index(row, 0).data().toString();
        shown.Rows << line;
        // One row narrower than its text makes this false for good; a row whose text would be cut
        // short is found even when it lies far below the visible ones.
        shown.EveryRowWhole =
            shown.EveryRowWhole && list->visualRect(model.index(row, 0)).width() >=
                                       list->fontMetrics().horizontalAdvance(line);
    }
    // The rightmost pixel that scrolling can reach: a viewport of 400 with a scroll maximum of 250
    // reaches 650. With a maximum of 0 the viewport alone has to hold the row.
    const int contentWidth = list->viewport()->width() + list->horizontalScrollBar()->maximum();
    shown.EveryRowWhole =
        shown.EveryRowWhole && contentWidth >= list->visualRect(model.index(0, 0)).width();
    // Both halves are needed: a bar can be visible with nothing to scroll, and a range can exist
    // while its bar is hidden.
    shown.Scrolls =
        list->verticalScrollBar()->isVisible() && list->verticalScrollBar()->maximum() > 0;
    shown.ScrollsSideways =
        list->horizontalScrollBar()->isVisible() && list->horizontalScrollBar()->maximum() > 0;
    // Qt keeps ownership of the accessible interface, so it is not deleted here.
    shown.Description = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
    shown.OkHasFocus = QApplication::focusWidget() == box->OkButton();
    shown.Height = box->height();
    shown.ListHeight = list->height();
    // Takes every row to be as high as the first, and adds the frame's top and bottom edges: 3
    // rows of 18 with a frame of 1 give 56. It needs at least one row.
    shown.RowsHeight = model.rowCount() * list->sizeHintForRow(0) + 2 * list->frameWidth();
    return shown;
}

using MessageListTest = FormTest;

TEST_F(MessageListTest, ShowsHeadingEveryLineAndClosingAndScrollsOnlyPastHalfTheScreen) {
    const QString longLine = QStringLiteral("LINHA 3000: ") + QString(300, QLatin1Char('W'));
    platform::TMessageList farDown = Numbered(3000, {});
    // Index 2999 is the line numbered 3000, the last one, so the sideways range must take in a
    // line far from the top.
    farDown.Lines[2999] = longLine; // the widest, past the lines the box measures first
    struct TCase {
        platform::TMessageList Message;
        bool Scrolls;
        bool Sideways; // a line wider than half the screen
    };
    for (const auto& [message, scrolls, sideways] :
         {TCase{Numbered(1), false, false}, TCase{Numbered(3), false, false},
          TCase{Numbered(200), true, false},
          TCase{Numbered(200, {}, QStringLiteral("LINHA %1: O PRIMEIRO CAMPO DEVE SER 1+1+I.")),
                true, false},
          TCase{farDown, true, true}}) {
        TShownBox shown;
        // Queued before the box is shown, because ShowMessageList returns only once the box is
        // closed. Inspect comes before the key, while the widgets are still on screen.
        modal.Then([&shown](QWidget* box) {
            shown = Inspect(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        platform::ShowMessageList(form.get(), message);
        const auto count = message.Lines.size();
        EXPECT_TRUE(modal.AllAnswered()) << count;
        QStringList labels{message.Heading};
        if (!message.Closing.isEmpty()) {
            labels << message.Closing;
        }
        EXPECT_EQ(shown.Labels, labels) << count;
        EXPECT_EQ(shown.Rows, message.Lines) << count;
        EXPECT_TRUE(shown.EveryRowWhole) << count;
        EXPECT_EQ(shown.Description, message.Heading) << count;
        EXPECT_TRUE(shown.OkHasFocus) << count;
        EXPECT_EQ(shown.Scrolls, scrolls) << count;
        EXPECT_EQ(shown.ScrollsSideways, sideways) << count;
        if (scrolls) {
            EXPECT_LE(shown.Height, form->screen()->availableGeometry().height() / 2) << count;
        } else {
            // Exact equality rules out both a clipped last line and blank space below it.
            EXPECT_EQ(shown.ListHeight, shown.RowsHeight) << count << ": as high as its lines";
        }
    }
}

// With no lines, heading and closing become the text of an ordinary message box, joined by one
// line feed, and an empty closing adds none.
TEST_F(MessageListTest, WithoutLinesItIsThePlainBox) {
    modal.ThenBox().ThenBox();
    platform::ShowMessageList(form.get(), {QStringLiteral("LISTA SEM PROBLEMAS."), {}, {}});
    platform::ShowMessageList(form.get(),
                              {QStringLiteral("LISTA SEM PROBLEMAS."), {}, QStringLiteral("FIM.")});
    // Stops the test here if a box is missing, since the indexing below would run past the end.
    ASSERT_EQ(modal.Boxes().size(), 2U);
    EXPECT_EQ(modal.Boxes()[0].Text, QStringLiteral("LISTA SEM PROBLEMAS."));
    EXPECT_EQ(modal.Boxes()[1].Text, QStringLiteral("LISTA SEM PROBLEMAS.\nFIM."));
    EXPECT_EQ(modal.Boxes()[0].Buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(modal.Boxes()[0].Icon, platform::TMessageIcon::miNone);
}

// As the modal driver answers every box: the title, the whole text, OK alone, no icon, modal over
// the whole program; a click on OK, Enter and Esc each close it.
TEST_F(MessageListTest, TheDriverSeesItAsABoxAndOkEnterAndEscCloseIt) {
    const platform::TMessageList message = Numbered(30);
    // The int{} casts give the list a single element type; a plain 0 beside Qt::Key values would
    // not deduce one.
    for (const int key : {0, int{Qt::Key_Return}, int{Qt::Key_Enter}, int{Qt::Key_Escape}}) {
        modal.ThenBox(key);
        platform::ShowMessageList(form.get(), message);
        EXPECT_TRUE(modal.AllAnswered()) << key;
        ASSERT_FALSE(modal.Boxes().empty());
        // The last box recorded is the one this round has just shown.
        const TSeenBox& seen = modal.Boxes().back();
        EXPECT_EQ(seen.Title, QStringLiteral("MORVELA"));
        EXPECT_EQ(seen.Text, Whole(message));
        EXPECT_EQ(seen.Buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(seen.Icon, platform::TMessageIcon::miNone);
        EXPECT_TRUE(seen.ApplicationModal);
    }
}

// With the focus on OK, in the list, or on a line reached with the arrows: Ctrl+C copies the
// whole message, and Enter or Esc there still closes the box.
TEST_F(MessageListTest, CtrlCCopiesTheWholeMessageAndEnterAndEscCloseItWhereverTheFocusIs) {
    struct TCase {
        // No Tab leaves the focus on OK and one moves it into the list, which the check of inList
        // confirms.
        int Tabs;
        int Downs;
        Qt::Key ClosingKey;
        QString ClosingText;
    };
    for (const auto& [tabs, downs, closing, closingText] :
         {TCase{0, 0, Qt::Key_Return, QStringLiteral("F8: A PRÓXIMA.")},
          TCase{1, 0, Qt::Key_Escape, QString()}, TCase{1, 5, Qt::Key_Return, QString()},
          TCase{1, 5, Qt::Key_Escape, QStringLiteral("F8: A PRÓXIMA.")}}) {
        const platform::TMessageList message = Numbered(30, closingText);
        QString copied;
        QWidget* focused = nullptr;
        bool inList = false;
        bool stillOpen = false;
        // The bindings are captured by copy under their own names, because C++17 does not let a
        // lambda capture structured bindings directly.
        modal.Then([&, tabs = tabs, downs = downs, closing = closing](QWidget* box) {
            for (int i = 0; i < tabs; ++i) {
                // The focus is looked up again for each key, since the Tab before it may have
                // moved it.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            for (int i = 0; i < downs; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            }
            focused = QApplication::focusWidget();
            inList = focused == box->findChild<QListView*>(platform::kMessageLinesName);
            // Overwrites what an earlier round copied. The first and last cases expect the same
            // text, so without this marker a Ctrl+C that did nothing could still pass.
            QGuiApplication::clipboard()->setText(QStringLiteral("ANTES"));
            QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            // Read between the copy and the closing key, the only moment that shows whether Ctrl+C
            // itself closed the box.
            stillOpen = box->isVisible();
            QTest::keyClick(focused, closing);
        });
        platform::ShowMessageList(form.get(), message);
        EXPECT_TRUE(modal.AllAnswered()) << tabs << ' ' << downs << ' ' << closing;
        EXPECT_EQ(inList, tabs == 1);
        EXPECT_TRUE(stillOpen) << "Ctrl+C leaves the box open";
        EXPECT_EQ(copied, Whole(message)) << tabs << ' ' << downs;
    }
}

TEST_F(MessageListTest, AMillionLinesOpen) {
    platform::TMessageList message{QStringLiteral("COLABORADORES IMPORTADOS: 0"), {}, {}};
    constexpr int kLines = 1'000'000;
    message.Lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        message.Lines << QStringLiteral(
                             "LINHA %1 DA PLANILHA: FALTA NOME; FALTA PIS; FALTA MATRICULA")
                             .arg(i + 2);
    }
    int rows = 0;
    bool shown = false;
    QString lastRow;
    modal.Then([&](QWidget* box) {
        shown = box->isVisible();
        const auto* list = box->findChild<QListView*>(platform::kMessageLinesName);
        ASSERT_NE(list, nullptr);
        rows = list->model()->rowCount();
        // Reading the last row through the model shows that the whole message is reachable,
        // without scrolling to it or walking all the rows.
        lastRow = list->model()->index(rows - 1, 0).data().toString();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    platform::ShowMessageList(form.get(), message);
    EXPECT_TRUE(modal.AllAnswered());
    EXPECT_TRUE(shown);
    EXPECT_EQ(rows, kLines);
    EXPECT_EQ(lastRow, message.Lines.back());
}

} // namespace
} // namespace morvela::test
