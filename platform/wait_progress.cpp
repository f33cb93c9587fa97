#include "wait_progress.h"

#include "application.h"
#include "window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <utility>

namespace morvela::platform {
namespace {

// How far the work has come: `done` out of `total` (0: no measure); `Held` once it may no longer
// be given up.
struct TMeasure {
    qint64 Done = 0;
    qint64 Total = 0;
    bool Held = false;
};

// Asked when the operator gives the wait up: false when the work holds on, and the wait goes on.
using TGiveUp = std::function<bool()>;

// One wait of the window: painting goes on while keys, clicks and drops wait, so that no command
// starts inside another; past `showAfter` a modal progress bar takes over, whose CANCELAR gives
// the wait up. Hiding the waiting window (its close, a dialog's reject) gives it up as well:
// nothing waited for is then applied to a window that is gone.
class TWindowWait final : public QObject {
public:
    TWindowWait(QWidget* parent, TWaitTexts texts, std::chrono::milliseconds showAfter,
                TGiveUp giveUp = {})
        : parent_(parent), texts_(std::move(texts)), showAfter_(showAfter),
          giveUp_(std::move(giveUp)) {
        if (parent_ != nullptr && parent_->window()->isVisible()) {
            watched_ = parent_->window();
            watched_->installEventFilter(this);
        }
    }
    ~TWindowWait() override {
        if (watched_ != nullptr) {
            watched_->removeEventFilter(this);
        }
    }
    TWindowWait(const TWindowWait&) = delete;
    TWindowWait& operator=(const TWindowWait&) = delete;

    // Until End or a give-up, `measure` telling the bar how far the work has come; false when the
    // wait was given up.
    bool Run(const std::function<TMeasure()>& measure) {
        QTimer showing;
        showing.setSingleShot(true);
        showing.setTimerType(Qt::PreciseTimer); // a coarse timer may fire early
        connect(&showing, &QTimer::timeout, &loop_, &QEventLoop::quit);
        showing.start(showAfter_);
        if (!over_) {
            loop_.exec(QEventLoop::ExcludeUserInputEvents);
        }
        if (!over_) {
            ShowProgress(measure);
        }
        return !givenUp_;
    }

    void End() { Stop(false); }
    [[nodiscard]] bool Over() const { return over_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A minimized window is hidden by the system: that is no close.
        if (watched == watched_ && event->type() == QEvent::Hide && !event->spontaneous()) {
            Stop(true);
        }
        // Esc or a close of the bar would hide it while the work holds on, and let the window's
        // commands in.
        if (watched == bar_ && barMeasure_ != nullptr && (*barMeasure_)().Held &&
            (event->type() == QEvent::Close ||
             (event->type() == QEvent::KeyPress &&
              static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)))) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Stop(bool givenUp) {
        // A quit lets the loop run on until it returns: the first reason to stop is the one.
        if (over_ || (givenUp && giveUp_ && !giveUp_())) {
            return; // over, or the work holds on and the wait goes on to its end
        }
        over_ = true;
        givenUp_ = givenUp;
        loop_.quit();
    }

    void ShowProgress(const std::function<TMeasure()>& measure) {
        constexpr int kSteps = 1000;
        QProgressDialog dialog(texts_.Label, QString(), 0, 0, parent_);
        auto* cancel = new QPushButton(texts_.Cancel, &dialog);
        dialog.setCancelButton(cancel);
        dialog.setWindowTitle(kApplicationTitle);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAutoReset(false);
        dialog.setAutoClose(false);
        dialog.setMinimumDuration(0);
        connect(&dialog, &QProgressDialog::canceled, this, [this] { Stop(true); });
        bar_ = &dialog;
        barMeasure_ = &measure;
        dialog.installEventFilter(this);
        const auto show = [&dialog, cancel, &measure] {
            const TMeasure now = measure();
            if (now.Held) {
                cancel->setEnabled(false);
            }
            if (now.Total > 0) {
                dialog.setMaximum(kSteps);
                dialog.setValue(static_cast<int>(std::clamp<qint64>(now.Done, 0, now.Total) *
                                                 kSteps / now.Total));
            }
        };
        QTimer refresh;
        refresh.setInterval(50);
        connect(&refresh, &QTimer::timeout, &dialog, show);
        show();
        refresh.start();
        dialog.show();
        // The modal progress bar handles the events here: CANCELAR may end the wait. A loop
        // forgets a quit that came before it ran.
        if (!over_) {
            loop_.exec();
        }
        dialog.removeEventFilter(this);
        bar_ = nullptr;
        barMeasure_ = nullptr;
        dialog.hide();
        ReturnActivation(parent_);
    }

    QWidget* parent_;
    TWaitTexts texts_;
    std::chrono::milliseconds showAfter_;
    TGiveUp giveUp_;
    QPointer<QWidget> watched_;
    QProgressDialog* bar_ = nullptr;
    const std::function<TMeasure()>* barMeasure_ = nullptr;
    QEventLoop loop_;
    bool over_ = false;
    bool givenUp_ = false;
};

// What the window's thread and the work share; the work may outlive the wait.
struct TWorkState {
    enum TPhase { phRunning, phGivenUp, phHeld };
    std::atomic<TPhase> Phase{phRunning};
    std::atomic<std::int64_t> Done{0};
    std::atomic<std::int64_t> Total{0};
    std::exception_ptr Error; // the work's, read once its thread is over

    // One of the two wins: the operator's give-up, or the work holding on.
    bool MoveFromRunning(TPhase to) {
        TPhase from = phRunning;
        return Phase.compare_exchange_strong(from, to) || from == to;
    }
};

// The threads of work whose wait was given up, each deleted once its work ends; at the program's
// end one the system still holds is left to it.
class TLeftRunning final : public QObject {
public:
    using QObject::QObject;
    ~TLeftRunning() override {
        for (auto* thread : findChildren<QThread*>(Qt::FindDirectChildrenOnly)) {
            if (!thread->isFinished()) {
                thread->setParent(nullptr);
            }
        }
    }
    TLeftRunning(const TLeftRunning&) = delete;
    TLeftRunning& operator=(const TLeftRunning&) = delete;

    static void Keep(std::unique_ptr<QThread> thread) {
        static QPointer<TLeftRunning> kept;
        if (kept == nullptr) {
            kept = new TLeftRunning(QCoreApplication::instance());
        }
        QThread* left = thread.release();
        left->setParent(kept);
        const auto letGo = [left = QPointer<QThread>(left)] {
            if (left != nullptr) {
                left->wait();
                delete left.data();
            }
        };
        connect(left, &QThread::finished, kept, letGo);
        if (left->isFinished()) { // ended before it was connected
            letGo();
        }
    }
};

} // namespace

bool RunOffTheWindowThread(QWidget* parent, const TWaitTexts& texts, TWork work,
                           std::chrono::milliseconds showAfter, TOnCancel onCancel) {
    return RunOffTheWindowThread(
        parent, texts,
        [work = std::move(work)](const TProgress& progress, const THoldOn&) { work(progress); },
        showAfter, onCancel);
}

bool RunOffTheWindowThread(QWidget* parent, const TWaitTexts& texts, TWorkToHoldOn work,
                           std::chrono::milliseconds showAfter, TOnCancel onCancel) {
    const auto state = std::make_shared<TWorkState>();
    std::unique_ptr<QThread> thread(QThread::create([state, work = std::move(work)] {
        try {
            work(
                [&state](std::int64_t done, std::int64_t total) {
                    state->Done.store(done);
                    state->Total.store(total);
                    return state->Phase.load() != TWorkState::phGivenUp;
                },
                [&state] { return state->MoveFromRunning(TWorkState::phHeld); });
        } catch (...) {
            state->Error = std::current_exception();
        }
    }));
    TWindowWait wait(parent, texts, showAfter,
                     [&state] { return state->MoveFromRunning(TWorkState::phGivenUp); });
    // Delivered on the window's thread once the work is over.
    QObject::connect(thread.get(), &QThread::finished, &wait, &TWindowWait::End);
    thread->start();
    const bool ended = wait.Run([&state] {
        return TMeasure{state->Done.load(), state->Total.load(),
                        state->Phase.load() == TWorkState::phHeld};
    });
    if (ended || onCancel == TOnCancel::ocWaitForIt) {
        thread->wait();
    } else {
        TLeftRunning::Keep(std::move(thread));
    }
    if (ended && state->Error) {
        std::rethrow_exception(state->Error);
    }
    return ended;
}

bool RunInPieces(QWidget* parent, const TWaitTexts& texts, qint64 total, const TPiece& piece,
                 std::chrono::milliseconds showAfter) {
    TWindowWait wait(parent, texts, showAfter);
    qint64 done = 0;
    // Each piece as soon as the events waiting before it are handled.
    QTimer next;
    next.setInterval(0);
    QObject::connect(&next, &QTimer::timeout, &wait, [&] {
        if (!wait.Over() && piece(done)) {
            wait.End();
        }
    });
    next.start();
    return wait.Run([&done, total] { return TMeasure{done, total}; });
}

TBackgroundWork::TBackgroundWork(QObject* context, std::function<void()> work,
                                 std::function<void()> done)
    : thread_(QThread::create(std::move(work))), awaited_(std::make_shared<bool>(true)) {
    QObject::connect(thread_.get(), &QThread::finished, context,
                     [awaited = awaited_, done = std::move(done)] {
                         if (std::exchange(*awaited, false)) {
                             done();
                         }
                     });
    thread_->start();
}

TBackgroundWork::~TBackgroundWork() {
    Finish();
}

void TBackgroundWork::Finish() {
    *awaited_ = false;
    thread_->wait();
}

} // namespace morvela::platform
