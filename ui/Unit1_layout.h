// The main window's layout as data: one row per component, in pixels for 96 pixels per inch and
// a font 15 pixels high. TForm1 builds its controls from these rows and nothing else.
#pragma once

#include "save_dialog.h"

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
    QString Name{};
    TControlKind Kind{};
    QRect Bounds{};
    QString Caption{};
    int TabOrder = -1; // -1: never takes the focus
    int MaxLength = 0; // edits
    bool UpperCase = false;
    bool PastesNumberDigits = false; // edits: a PIS or a CPF pasted with dots goes in as digits
    QStringList Items{};             // radio group items
    QList<platform::TFileType> FileTypes{}; // save dialog
    int Columns = 1;
    // Otherwise the window's (or the system's for edits and buttons).
    std::optional<QColor> Background{};
    std::optional<QColor> TextColor{};
    QString FontFamily{}; // otherwise the window's font
    // What a screen reader says of the control: its name and what it is for. Radio items are
    // named by their captions and described by `ItemDescriptions`, in the order of `Items`.
    QString AccessibleName{};
    QString AccessibleDescription{};
    QStringList ItemDescriptions{};
};

struct TWindowLayout {
    QString Name;
    QString Caption;
    QSize ClientSize;
    QColor Background;
    QString FontFamily;
    QString AccessibleDescription;
};

const TWindowLayout& WindowLayout();
const std::vector<TControlLayout>& ControlLayouts();
const TControlLayout& ControlLayout(const QString& name);

} // namespace morvela::ui
