// The window tests of Importar planilha: a file chosen through Ctrl+I and the import window handed
// to the test.
#pragma once

#include "form_fixture.h"

#include "edit.h"
#include "import_window.h"

#include <functional>

namespace morvela::test {

class ImportFormTest : public FileFormTest {
protected:
    // Ctrl+I, the file chosen in the dialog, then `inWindow` with the import window, which is
    // closed after it unless the test closed it (IMPORTAR or CANCELAR); `summary`, the box that
    // follows an import.
    void Import(const QString& path, const std::function<void(ui::TImportWindow&)>& inWindow,
                bool summary = false) {
        modal.ThenSaveAs(path).Then([inWindow](QWidget* widget) {
            auto* window = qobject_cast<ui::TImportWindow*>(widget);
            ASSERT_NE(window, nullptr) << "no import window";
            inWindow(*window);
            if (window->isVisible()) {
                window->reject();
            }
        });
        if (summary) {
            modal.ThenBox();
        }
        form->Edit1->setFocus();
        Key(Qt::Key_I, Qt::ControlModifier);
    }
};

} // namespace morvela::test
