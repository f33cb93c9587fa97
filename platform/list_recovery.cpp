#include "list_recovery.h"

#include "list_document.h"
#include "list_file.h"
#include "recovery_copy.h"
#include "text.h"
#include "wait_progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTextDocument>

#include <algorithm>
#include <exception>
#include <utility>

namespace morvela::platform {

namespace {

constexpr auto kCopyPattern = "lista-*.txt";
constexpr auto kDiscarded = "descartadas";
constexpr std::chrono::milliseconds kCopyDelay{2000};
// Told apart in a file name, should a process keep more than one list.
int keepersStarted = 0;

QString LockPathOf(const QString& copyPath) {
    return copyPath.chopped(4) + QStringLiteral(".lock");
}

// Saves the way GRAVAR saves: beside, made sure to be on the drive, then put in place.
bool SaveCopy(const QString& path, std::string_view bytes) {
    try {
        SaveListFile(formats::ToFileSystemPath(path), bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The copy of the list whose raw text (TListDocument::RawText) is `raw`.
bool SaveListCopy(const QString& path, QStringView raw, std::size_t lines) {
    try {
        return SaveCopy(path, RecoveryCopyBytes(ListBytesOfRawText(raw, lines)));
    } catch (const std::exception&) {
        return false; // a character without a byte, which the list never takes
    }
}

bool RemoveEntry(const QString& path) {
    const QFileInfo entry(path);
    if (entry.isDir() && !entry.isSymLink()) {
        return QDir(path).removeRecursively();
    }
    if (!entry.exists() && !entry.isSymLink()) {
        return true; // nothing there: nothing to remove
    }
    return QFile::remove(path);
}

} // namespace

TListRecovery::TListRecovery(TListDocument& list, QString folder, QObject* parent)
    : QObject(parent), list_(list), folder_(std::move(folder)),
      id_(QStringLiteral("lista-%1-%2-%3")
              .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")))
              .arg(QCoreApplication::applicationPid())
              .arg(++keepersStarted)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kCopyDelay);
    connect(&timer_, &QTimer::timeout, this, &TListRecovery::Write);
    // Written a moment after the first change of a burst, not after the last: steady typing must
    // not keep the copy from ever being written.
    connect(&list_.TextDocument(), &QTextDocument::contentsChanged, this, [this] {
        if (started_ && !timer_.isActive()) {
            timer_.start();
        }
    });
    connect(&list_, &TListDocument::ModifiedChanged, this, [this](bool modified) {
        if (started_ && !modified) {
            Write(); // saved, or back to what was opened: the copy goes now
        }
    });
}

TListRecovery::~TListRecovery() = default;

bool TListRecovery::Start() {
    if (!QDir().mkpath(folder_) || !QFileInfo(folder_).isWritable()) {
        Fail();
        return false;
    }
    lock_ = std::make_unique<QLockFile>(LockPathOf(CopyPath()));
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        Fail();
        return false;
    }
    started_ = true;
    return true;
}

QString TListRecovery::DiscardedFolder() const {
    return folder_ + QLatin1Char('/') + QLatin1String(kDiscarded);
}

QString TListRecovery::CopyPath() const {
    return folder_ + QLatin1Char('/') + id_ + QStringLiteral(".txt");
}

std::vector<TOrphanCopy> TListRecovery::TakeOrphans() const {
    std::vector<TOrphanCopy> orphans;
    const QFileInfoList entries = QDir(folder_).entryInfoList(
        {QLatin1String(kCopyPattern)}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.absoluteFilePath() == QFileInfo(CopyPath()).absoluteFilePath()) {
            continue;
        }
        auto lock = std::make_shared<QLockFile>(LockPathOf(entry.absoluteFilePath()));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            continue; // a running program's own copy
        }
        orphans.push_back(
            {entry.absoluteFilePath(), entry.lastModified(), entry.isDir(), std::move(lock)});
    }
    std::sort(orphans.begin(), orphans.end(),
              [](const TOrphanCopy& a, const TOrphanCopy& b) { return a.Written > b.Written; });
    return orphans;
}

void TListRecovery::Remove(TOrphanCopy& orphan) {
    RemoveEntry(orphan.Path);
    orphan.Lock->unlock();
}

QString TListRecovery::PutAside(TOrphanCopy& orphan, const std::string* list) const {
    const QDir discarded(DiscardedFolder());
    QDir().mkpath(discarded.path());
    const QString stem =
        QStringLiteral("lista-") + orphan.Written.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = discarded.filePath(stem + QStringLiteral(".txt"));
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n) {
        target = discarded.filePath(stem + QStringLiteral("-%1.txt").arg(n));
    }
    // A readable copy is put aside as the list it holds, which Ctrl+O opens like any list.
    const bool moved = list != nullptr ? SaveCopy(target, *list) && RemoveEntry(orphan.Path)
                                       : QDir().rename(orphan.Path, target);
    orphan.Lock->unlock();
    if (!moved) {
        return orphan.Path;
    }
    // Their names hold the time of the copy, newest last.
    const QFileInfoList kept = discarded.entryInfoList({QLatin1String(kCopyPattern)},
                                                       QDir::Files | QDir::Dirs | QDir::Hidden,
                                                       QDir::Name | QDir::Reversed);
    for (qsizetype i = kDiscardedCopiesKept; i < kept.size(); ++i) {
        RemoveEntry(kept[i].absoluteFilePath());
    }
    return target;
}

bool TListRecovery::NeedsCopy() const {
    return list_.IsModified() && !list_.IsEmpty();
}

void TListRecovery::Write() {
    if (!started_) {
        return;
    }
    if (writing_ != nullptr) {
        again_ = true;
        return;
    }
    timer_.stop();
    if (!NeedsCopy()) {
        if (!RemoveEntry(CopyPath())) {
            Fail();
        }
        Q_EMIT CopyUpToDate();
        return;
    }
    // Only the text is copied here; turning it into the list's bytes and waiting for the drive
    // happen behind the window.
    const auto failed = std::make_shared<bool>(false);
    writing_ = std::make_unique<TBackgroundWork>(
        this,
        [failed, path = CopyPath(), raw = list_.RawText(),
         lines = static_cast<std::size_t>(list_.LineCount())] {
            *failed = !SaveListCopy(path, raw, lines);
        },
        [this, failed] { WriteFinished(*failed); });
}

void TListRecovery::WriteFinished(bool failed) {
    writing_.reset();
    if (failed) {
        Fail();
    }
    if (std::exchange(again_, false)) {
        Write();
    } else if (!failed) {
        Q_EMIT CopyUpToDate();
    }
}

void TListRecovery::WriteNow() {
    if (!started_) {
        return;
    }
    timer_.stop();
    writing_.reset(); // waited for: what follows is newer
    again_ = false;
    if (NeedsCopy()) {
        SaveListCopy(CopyPath(), list_.RawText(), static_cast<std::size_t>(list_.LineCount()));
    } else {
        RemoveEntry(CopyPath());
    }
}

void TListRecovery::Fail() {
    if (!std::exchange(failed_, true)) {
        Q_EMIT Unavailable(folder_);
    }
}

} // namespace morvela::platform
