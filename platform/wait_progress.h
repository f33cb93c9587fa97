// Waits the window sits through without freezing: it keeps painting and takes no input, and past
// half a second a progress bar shows whose button gives the wait up. Closing the waiting window
// gives the wait up too.
#pragma once

#include "progress.h"

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QObject;
class QThread;
class QWidget;

namespace morvela::platform {

// What the window shows once a wait passes half a second: what it waits for, and the button.
struct TWaitTexts {
    QString Label;
    QString Cancel;
};

// A wait shorter than this shows nothing: most end before the operator would notice.
inline constexpr std::chrono::milliseconds kShowProgressAfter{500};

// Runs `work` on a thread of its own while the window keeps painting and takes no input. `work`
// tells the progress it is handed how far it has come (the bar shows `done` out of `total`), and
// the progress answers false once the wait is given up: CANCELAR on the bar that shows past
// `showAfter`, or the waiting window closed (QWidget::close, QDialog::reject). The wait then
// returns at once and `work` is left to end by itself: a read the system holds ends when the
// system lets it, so `work` may hold nothing of the caller's. False when the wait was given up.
// Work that heeds the answer within moments (a pass over rows in memory) may be waited for instead
// (ocWaitForIt), and then hold what is the caller's.
// An exception that `work` throws is thrown again here, on the window's thread, once the wait
// ends; work given up takes its exception with it.
using TWork = std::function<void(const TProgress& progress)>;
enum class TOnCancel { ocLeaveRunning, ocWaitForIt };
bool RunOffTheWindowThread(QWidget* parent, const TWaitTexts& texts, TWork work,
                           std::chrono::milliseconds showAfter = kShowProgressAfter,
                           TOnCancel onCancel = TOnCancel::ocLeaveRunning);

// The same for work that reaches a point past which giving it up would leave something half
// done (a file taking another's place): there it asks `holdOn`, which answers false when the wait
// was given up already; otherwise the wait can no longer be given up. CANCELAR is then disabled,
// and a close of the waiting window waits for the work to end.
using THoldOn = std::function<bool()>;
using TWorkToHoldOn = std::function<void(const TProgress& progress, const THoldOn& holdOn)>;
bool RunOffTheWindowThread(QWidget* parent, const TWaitTexts& texts, TWorkToHoldOn work,
                           std::chrono::milliseconds showAfter = kShowProgressAfter,
                           TOnCancel onCancel = TOnCancel::ocLeaveRunning);

// RunOffTheWindowThread for work that makes a result: the result, on the window's thread, or
// nothing when the wait was given up. The result is held jointly with the work, so that work left
// running holds nothing of the caller's and its result is dropped when it ends.
template <typename TResult>
std::optional<TResult>
ResultOffTheWindowThread(QWidget* parent, const TWaitTexts& texts,
                         std::function<TResult(const TProgress& progress)> work,
                         std::chrono::milliseconds showAfter = kShowProgressAfter) {
    const auto result = std::make_shared<std::optional<TResult>>();
    if (!RunOffTheWindowThread(
            parent, texts,
            [result, work = std::move(work)](const TProgress& progress) {
                *result = work(progress);
            },
            showAfter)) {
        return std::nullopt;
    }
    return std::move(*result);
}

// Work the window does not wait for at all (a copy kept on the drive while the operator types):
// it runs on a thread of its own, and `done` runs on the window's thread once it is over, unless
// `context` is gone by then. Finish waits for it on the spot, for when what it does must be in
// place now (the program's end); `done` then never runs. The destructor finishes it too.
class TBackgroundWork final {
public:
    TBackgroundWork(QObject* context, std::function<void()> work, std::function<void()> done);
    ~TBackgroundWork();
    TBackgroundWork(const TBackgroundWork&) = delete;
    TBackgroundWork& operator=(const TBackgroundWork&) = delete;

    void Finish();

private:
    std::unique_ptr<QThread> thread_;
    std::shared_ptr<bool> awaited_; // done still to run
};

// Work that must run on the window's thread (a change to a widget), a piece at a time, the window
// painting between pieces: `piece` does the next one, sets `done` (out of `total`) and answers
// true once the work is over. Past `showAfter`, the same progress bar; its button, or the waiting
// window closed, stops the pieces at once. False when the wait was given up: the caller takes back
// what the pieces did.
using TPiece = std::function<bool(qint64& done)>;
bool RunInPieces(QWidget* parent, const TWaitTexts& texts, qint64 total, const TPiece& piece,
                 std::chrono::milliseconds showAfter = kShowProgressAfter);

} // namespace morvela::platform
