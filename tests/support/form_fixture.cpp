/*
 * Drives the main form in tests the way an operator would, with key presses and mouse clicks sent
 * through QTest. A click moves the focus, typing goes to whatever widget has it, and key and click
 * helpers then wait for their window to be active again. The fixture makes a new form for every
 * test and drops it afterwards.
 */
#include "form_fixture.h"

#include "edit.h"
#include "list_document.h"
#include "memo.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>

namespace morvela::test {

void FormTest::SetUp() {
    form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void FormTest::TearDown() {
    EXPECT_TRUE(modal.AllAnswered()) << "a modal window the test expected never opened";
    form.reset();
}

namespace {

// After a command's box or dialog closes, the window system gives the main window back its
// activation; the operator's next action waits for that, and so does the test.
void SettleActivation(QWidget* window) {
    // The wait ends as soon as the window is active. After 2 seconds the test is marked failed but
    // goes on.
    if (window != nullptr &&
        !QTest::qWaitFor([window] { return window->isActiveWindow(); }, 2000)) {
        ADD_FAILURE() << "the window " << window->objectName().toStdString()
                      << " did not become active within 2 s after the operator's action";
    }
}

} // namespace

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The window is taken before the key is sent, because the key may move the focus elsewhere.
    // Some widget must have the focus already.
    QWidget* window = Focus()->window();
    QTest::keyClick(Focus(), key, modifiers);
    SettleActivation(window);
}

void Type(const QString& text) {
    // One key press per character, a surrogate pair included, with the text a keyboard sends.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the 16-bit range takes two units and is sent as one key press; the
        // increment at the end of the loop body then skips its second half.
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString typed = text.mid(i, length);
        const auto code = static_cast<Qt::Key>(typed.at(0).toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, Focus(), code, typed, Qt::NoModifier);
        i += length - 1;
    }
}

void Click(QWidget* widget, Qt::MouseButton button) {
    QTest::mouseClick(widget, button, Qt::NoModifier, widget->rect().center());
    SettleActivation(widget->window());
}

void FillEntry(TForm1& form, const QString& nome, const QString& pis, const QString& matricula) {
    Click(form.Edit1);
    Type(nome);
    Click(form.Edit2);
    Type(pis);
    Click(form.Edit3);
    Type(matricula);
}

void FormTest::Fill(const QString& nome, const QString& pis, const QString& matricula) {
    FillEntry(*form, nome, pis, matricula);
}

std::string FormTest::ListBytes() const {
    return form->ListDocument->Text();
}

// The event is sent straight to the viewport, with `point` in the viewport's coordinates. If no
// menu opens, the test is marked failed and null is returned.
QMenu* FormTest::ListMenuAt(const QPoint& point) {
    QWidget* viewport = form->Memo1->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &event);
    QMenu* menu = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    })) << "no context menu";
    return menu;
}

QWidget* Focus() {
    return QApplication::focusWidget();
}

QString FileFormTest::Write(const QString& name, const QByteArray& bytes) {
    const QString path = QDir::toNativeSeparators(dir_.filePath(name));
    // The file is closed when `file` goes out of scope, so the bytes are written out before the
    // caller uses the path.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace morvela::test
