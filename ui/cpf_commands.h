// An employee without a PIS: the commands that write the CPF into the PIS field in the form the
// clock takes, in the PIS field (its menu, Ctrl+8 and Ctrl+9) and in the list (its menu, on a
// line whose PIS looks like a CPF). A conversion happens only when the operator asks for it.
#pragma once

#include "command_host.h"
#include "pis_field.h"

#include <QObject>

namespace morvela::platform {
class TEdit;
class TMemo;
} // namespace morvela::platform

namespace morvela::ui {

class TCpfCommands final : public QObject {
    Q_OBJECT
public:
    // `pisField` and `listView` get the commands in their menus.
    TCpfCommands(const TCommandHost& host, platform::TEdit& pisField, platform::TMemo& listView);

    // The PIS field's CPF in `cpfForm`, or a box saying it holds none.
    void ConvertField(TPisForm cpfForm);
    // The lines (from `first`, or that one alone) whose PIS looks like a CPF, as one step.
    void ConvertLines(int first, bool all, TPisForm cpfForm);

private:
    QWidget& window_;
    platform::TListDocument& list_;
    platform::TEdit& pisField_;
    // The line the list's menu was last opened over.
    int menuLine_ = 0;
};

} // namespace morvela::ui
