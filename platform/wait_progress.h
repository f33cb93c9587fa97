// Waits the window sits through without freezing: it keeps painting and takes no input, and past
// half a second a progress bar shows whose button gives the wait up.
#pragma once

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace morvela::platform {

// What the window shows once a wait passes half a second: what it waits for, and the button.
struct TWaitTexts {
    QString Label;
    QString Cancel;
};

// A wait shorter than this shows nothing: most end before the operator would notice.
inline constexpr std::chrono::milliseconds kShowProgressAfter{500};

// Runs `work` on a thread of its own while the window keeps painting and takes no input. Past
// `showAfter`, a modal progress bar (`done` out of `total`; `total` 0: no measure) with the
// cancel button shows; the button returns at once and sets `canceled`, which `work` heeds when it
// can (a read stuck in the system finishes on its own, so `work` may hold nothing of the
// caller's). False when the operator canceled.
// Work that heeds `canceled` within moments (a pass over rows in memory) may be waited for once
// canceled instead, and then hold what is the caller's.
using TWork = std::function<void(const std::atomic<bool>& canceled, std::atomic<qint64>& done)>;
enum class TOnCancel { ocLeaveRunning, ocWaitForIt };
bool RunOffTheWindowThread(QWidget* parent, const TWaitTexts& texts, qint64 total, TWork work,
                           std::chrono::milliseconds showAfter = kShowProgressAfter,
                           TOnCancel onCancel = TOnCancel::ocLeaveRunning);

// RunOffTheWindowThread for work that makes a result: the result, or nothing when the operator
// canceled. The result is held jointly with the work, so that work left running after CANCELAR
// holds nothing of the caller's and its result is dropped when it ends.
template <typename TResult>
std::optional<TResult> ResultOffTheWindowThread(
    QWidget* parent, const TWaitTexts& texts, qint64 total,
    std::function<TResult(const std::atomic<bool>& canceled, std::atomic<qint64>& done)> work) {
    const auto result = std::make_shared<std::optional<TResult>>();
    if (!RunOffTheWindowThread(parent, texts, total,
                               [result, work = std::move(work)](const std::atomic<bool>& canceled,
                                                                std::atomic<qint64>& done) {
                                   *result = work(canceled, done);
                               })) {
        return std::nullopt;
    }
    return std::move(*result);
}

// Work that must run on the window's thread (a change to a widget), a piece at a time, the window
// painting between pieces: `piece` does the next one, sets `done` (out of `total`) and answers
// true once the work is over. Past `showAfter`, the same progress bar; its button stops the pieces
// at once. False when the operator canceled: the caller takes back what the pieces did.
using TPiece = std::function<bool(qint64& done)>;
bool RunInPieces(QWidget* parent, const TWaitTexts& texts, qint64 total, const TPiece& piece,
                 std::chrono::milliseconds showAfter = kShowProgressAfter);

} // namespace morvela::platform
