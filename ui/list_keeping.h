// The list kept while it is not saved: its copy in the user's data folder written as it changes
// and at close, logoff and termination, and the copies earlier runs left offered back once the
// window is shown.
#pragma once

#include <QString>

class QWidget;

namespace morvela::platform {
class TListDocument;
class TListRecovery;
} // namespace morvela::platform

namespace morvela::ui {

// Where the copies live: the folder "recuperacao" in the user's data folder.
QString RecoveryFolder();

// Starts keeping `list` in `folder` for the life of `window`, and offers the copies earlier runs
// left there as soon as the event loop runs. A folder that cannot take the copies is said once,
// and the program goes on without them.
platform::TListRecovery& KeepUnsavedList(QWidget& window, platform::TListDocument& list,
                                         const QString& folder);

// Each copy that no running program holds, newest first: a question whose SIM puts its list
// into `list` as one Ctrl+Z step, still unsaved, and whose NÃO puts it aside; a copy that cannot
// be read is said and put aside.
void OfferLeftCopies(QWidget* window, platform::TListRecovery& recovery,
                     platform::TListDocument& list);

} // namespace morvela::ui
