#include "modal_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace morvela::test {

TModalDriver::TModalDriver(QWidget* alreadyUp) : answered_(alreadyUp) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

TModalDriver::~TModalDriver() {
    timer_.stop();
}

TModalDriver& TModalDriver::Then(TAnswer answer) {
    answers_.push_back(std::move(answer));
    return *this;
}

TModalDriver&
TModalDriver::ThenCancelProgress(const std::function<void(QProgressDialog& dialog)>& look) {
    return Then([look](QWidget* widget) {
        auto* dialog = qobject_cast<QProgressDialog*>(widget);
        ASSERT_NE(dialog, nullptr) << "no progress bar";
        auto* button = dialog->findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        if (look) {
            look(*dialog);
        }
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

TModalDriver& TModalDriver::ThenBox(int key) {
    return Then([this, key](QWidget* widget) {
        auto* box = qobject_cast<platform::TMessageDialog*>(widget);
        TSeenBox seen;
        QList<QAbstractButton*> buttons;
        if (box != nullptr) {
            seen = {box->windowTitle(),
                    box->Text(),
                    box->Icon(),
                    {},
                    box->windowModality() == Qt::ApplicationModal};
            buttons = box->Buttons();
        }
        for (const QAbstractButton* button : buttons) {
            seen.Buttons << button->text().remove(QLatin1Char('&'));
        }
        boxes_.push_back(seen);
        if (buttons.isEmpty()) {
            widget->close();
        } else if (key == 0) {
            QTest::mouseClick(buttons.constFirst(), Qt::LeftButton);
        } else {
            QTest::keyClick(widget, static_cast<Qt::Key>(key));
        }
    });
}

TModalDriver& TModalDriver::ThenSaveAs(const QString& path, int fileType) {
    return Then([this, path, fileType](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        if (dialog == nullptr) {
            widget->close();
            return;
        }
        // Qt's own (widget-based) file dialog names its file name box "fileNameEdit" and its
        // file type list "fileTypeCombo"; the answer relies on both.
        auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameBox, nullptr)
            << "Qt's file dialog has no child \"fileNameEdit\": its private layout changed";
        dialogs_.emplace_back(nameBox->text(), dialog->selectedNameFilter());
        // On a real display the name box completes what is typed in a popup, which would take
        // the Return or Esc meant for the dialog.
        const auto closeCompletion = [nameBox] {
            if (QCompleter* completer = nameBox->completer(); completer != nullptr) {
                completer->popup()->hide();
            }
        };
        // The key alone must close the dialog: one left open would keep the command waiting in
        // it for ever, so the test fails instead and the dialog is dismissed.
        const auto expectClosedBy = [dialog](const char* key) {
            if (dialog->isVisible()) {
                ADD_FAILURE() << "Qt's file dialog stayed open after " << key
                              << " in its file name box";
                dialog->reject();
            }
        };
        if (path.isEmpty()) {
            closeCompletion();
            QTest::keyClick(nameBox, Qt::Key_Escape);
            expectClosedBy("Esc");
            return;
        }
        if (fileType >= 0) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr)
                << "Qt's file dialog has no child \"fileTypeCombo\": its private layout changed";
            types->setCurrentIndex(fileType);
        }
        nameBox->selectAll();
        QTest::keyClicks(nameBox, path);
        closeCompletion();
        QTest::keyClick(nameBox, Qt::Key_Return);
        expectClosedBy("Return");
    });
}

void TModalDriver::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // An operator answers a window once it is up and has the keyboard: once Qt has made it the
    // active window and given the focus to its control. QWidget::isActiveWindow() is no such
    // sign: it falls back to the system's foreground window. Under Wine (with openbox) a new
    // dialog is the foreground window (GetForegroundWindow) before Qt has handled its
    // activation, when QApplication::focusWidget() is still the main window's button; keys
    // typed into the file dialog's name box then are not seen as typed there (Qt's dialog
    // keeps every folder of a typed path selected, and Return opens a folder, not saves).
    if (modal == nullptr || modal == answered_ || QApplication::activeWindow() != modal ||
        answers_.empty()) {
        return;
    }
    answered_ = modal;
    TAnswer answer = std::move(answers_.front());
    answers_.pop_front();
    answer(modal);
}

} // namespace morvela::test
