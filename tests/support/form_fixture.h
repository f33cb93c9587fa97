// A fresh main window per test, shown and active, with helpers that act as the operator.
#pragma once

#include "Unit1.h"
#include "modal_driver.h"

#include <QMenu>
#include <QPoint>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace morvela::test {

// Keys go to whatever has the focus, as from a keyboard.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Type(const QString& text);
// A click in the middle of `widget`.
void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
QWidget* Focus();
// Fills NOME, PIS and MATRICULA of `form` by clicking into each and typing.
void FillEntry(TForm1& form, const QString& nome, const QString& pis, const QString& matricula);

// The command object of type `Command` that `form` built.
template <typename Command> Command& CommandOf(const TForm1& form) {
    auto* command = form.findChild<Command*>(QString(), Qt::FindDirectChildrenOnly);
    if (command == nullptr) {
        throw std::logic_error("the window built no such command");
    }
    return *command;
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // FillEntry on this test's window.
    void Fill(const QString& nome, const QString& pis, const QString& matricula);

    [[nodiscard]] std::string ListBytes() const;

    // The list's context menu opened at `point` of its viewport, as a right click there opens it;
    // null (and a failure) when none opened.
    QMenu* ListMenuAt(const QPoint& point);

    std::unique_ptr<TForm1> form;
    TModalDriver modal;
};

// A FormTest with a folder of its own for the files the operator opens.
class FileFormTest : public FormTest {
protected:
    // Writes `bytes` as `name` in the test's folder; returns the path as the system writes it.
    QString Write(const QString& name, const QByteArray& bytes);

    QTemporaryDir dir_;
};

} // namespace morvela::test
