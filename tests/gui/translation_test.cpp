// Qt's own words follow the system's language, as the program installs them at start-up: the
// edit menus of a field and of the list, Qt's file dialog. Run with a Brazilian Portuguese, a
// Portugal Portuguese and an English system; each run reads what it expects from the catalogue.
#include "form_fixture.h"

#include "edit.h"
#include "memo.h"
#include "push_button.h"
#include "qt_translations.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>
#include <QTranslator>

#include <utility>
#include <vector>

namespace morvela::test {
namespace {

using TSource = std::pair<const char*, const char*>; // context, source text

// Qt's edit actions as its sources write them, in the menus' order.
std::vector<TSource> EditActions(const char* context) {
    return {{context, "&Undo"},  {context, "&Redo"},  {context, "Cu&t"},      {context, "&Copy"},
            {context, "&Paste"}, {context, "Delete"}, {context, "Select All"}};
}

// The words the system's language gives each source: for any Portuguese, Brazil's from Qt's
// catalogue read here on its own; English as Qt's sources write it.
class TExpectedWords {
public:
    TExpectedWords() {
        const QLocale system = QLocale::system();
        portuguese_ = system.language() == QLocale::Portuguese;
        english_ = system.language() == QLocale::English || system.language() == QLocale::C;
        if (portuguese_) {
            loaded_ =
                catalogue_.load(QStringLiteral("qtbase_pt_BR"), platform::QtTranslationsFolder());
        }
    }

    // Fails the test unless the system's language is one these tests know.
    void ExpectKnownLanguage() const {
        ASSERT_TRUE(portuguese_ || english_)
            << "run with a Brazilian Portuguese or an English system language, not "
            << QLocale::system().name().toStdString();
        if (portuguese_) {
            ASSERT_TRUE(loaded_) << "Qt's Brazilian Portuguese catalogue is missing from "
                                 << platform::QtTranslationsFolder().toStdString();
        }
    }

    [[nodiscard]] QString Of(const TSource& source) const {
        const QString english = QString::fromLatin1(source.second);
        if (!portuguese_) {
            return english;
        }
        const QString word = catalogue_.translate(source.first, source.second);
        // A word equal to the source would let an English menu pass for a translated one.
        EXPECT_FALSE(word.isEmpty() || word == english)
            << "the catalogue has no Portuguese word for " << source.second;
        return word;
    }

private:
    QTranslator catalogue_;
    bool portuguese_ = false;
    bool english_ = false;
    bool loaded_ = false;
};

// The actions of the context menu that a right click opens on `widget`, each without the
// shortcut that follows its tab; the menu is closed again.
QStringList ContextMenuActions(QWidget* widget) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, widget->rect().center(),
                            widget->mapToGlobal(widget->rect().center()));
    QApplication::sendEvent(widget, &event);
    QStringList texts;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
        ADD_FAILURE() << "no context menu opened on " << widget->objectName().toStdString();
        return texts;
    }
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->menu() == nullptr) {
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
        }
    }
    menu->close();
    return texts;
}

class TranslationTest : public FormTest {
protected:
    void SetUp() override {
        words.ExpectKnownLanguage();
        FormTest::SetUp();
    }

    QStringList Expected(const std::vector<TSource>& sources) const {
        QStringList texts;
        for (const TSource& source : sources) {
            texts << words.Of(source);
        }
        return texts;
    }

    TExpectedWords words;
};

TEST_F(TranslationTest, FieldAndListMenusHoldQtsEditActionsInTheSystemLanguage) {
    EXPECT_EQ(ContextMenuActions(form->Edit1), Expected(EditActions("QLineEdit")));
    EXPECT_EQ(ContextMenuActions(form->Edit3), Expected(EditActions("QLineEdit")));
    // The window's own commands follow the edit actions in the list's menu.
    const QStringList edit = Expected(EditActions("QWidgetTextControl"));
    EXPECT_EQ(ContextMenuActions(form->Memo1->viewport()).mid(0, edit.size()), edit);
}

TEST_F(TranslationTest, QtsFileDialogSpeaksTheSystemLanguageAndTheBoxesKeepTheirOk) {
    QStringList labels;
    QString title;
    modal.ThenBox().Then([&labels, &title](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        for (const auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                 QFileDialog::Accept}) {
            labels << dialog->labelText(label);
        }
        dialog->reject();
    });
    Click(form->Button3);

    EXPECT_EQ(title, words.Of({"QFileDialog", "Save As"}));
    EXPECT_EQ(labels, Expected({{"QFileDialog", "Look in:"},
                                {"QFileDialog", "File &name:"},
                                {"QFileDialog", "Files of type:"},
                                {"QFileDialog", "&Save"}}));
    // The instruction box's one button reads "OK" in both languages.
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes().front().Buttons, QStringList{QStringLiteral("OK")});
}

} // namespace
} // namespace morvela::test
