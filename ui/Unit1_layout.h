// The main window's layout as data: one row per component, in pixels for 96 pixels per inch and
// a font 15 pixels high. TForm1 builds its controls from these rows and nothing else.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace morvela::ui {

enum class TControlKind { Label, Edit, RadioGroup, CheckBox, Button, HelpButton, Memo, SaveDialog };

struct TControlLayout {
    QString name{};
    TControlKind kind{};
    QRect bounds{};
    QString caption{};
    int tabOrder = -1; // -1: never takes the focus
    int maxLength = 0; // edits
    bool upperCase = false;
    QStringList items{}; // radio group items; save dialog "label|pattern" file types
    int columns = 1;
    std::optional<QColor>
        background{}; // otherwise the window's (or the system's for edits/buttons)
    std::optional<QColor> textColor{};
    QString fontFamily{}; // otherwise the window's font
    // What a screen reader says of the control: its name and what it is for. Radio items are
    // named by their captions and described by `itemDescriptions`, in the order of `items`.
    QString accessibleName{};
    QString accessibleDescription{};
    QStringList itemDescriptions{};
};

struct TWindowLayout {
    QString name;
    QString caption;
    QSize clientSize;
    QColor background;
    QString fontFamily;
    QString accessibleDescription;
};

const TWindowLayout& WindowLayout();
const std::vector<TControlLayout>& ControlLayouts();
const TControlLayout& ControlLayout(const QString& name);

} // namespace morvela::ui
