#include "list_keeping.h"

#include "common_messages.h"
#include "file_read.h"
#include "lines.h"
#include "list_document.h"
#include "list_messages.h"
#include "list_opening.h"
#include "list_recovery.h"
#include "message_box.h"
#include "recovery_copy.h"
#include "text.h"

#include <QDir>
#include <QGuiApplication>
#include <QSessionManager>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <string>

namespace morvela::ui {

using formats::MessageText;

namespace {

std::string When(const platform::TOrphanCopy& orphan) {
    return orphan.Written.toString(QStringLiteral("dd/MM/yyyy hh:mm")).toStdString();
}

// False when the operator gave a long insertion up: the list is as it was.
bool PutIntoList(platform::TListDocument& list, std::string bytes) {
    if (list.IsEmpty()) {
        return list.Replace(bytes);
    }
    // A second copy recovered goes after the first, on lines of its own.
    if (!bytes.ends_with(kLineBreak)) {
        bytes += kLineBreak;
    }
    return list.AppendJoinedLines(bytes);
}

} // namespace

QString RecoveryFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recuperacao"));
}

platform::TListRecovery& KeepUnsavedList(QWidget& window, platform::TListDocument& list,
                                         const QString& folder) {
    auto* recovery = new platform::TListRecovery(list, folder, &window);
    QObject::connect(recovery, &platform::TListRecovery::Unavailable, &window,
                     [&window](const QString& path) {
                         platform::ShowMessage(&window, MessageText(kRecoveryUnavailablePrefix) +
                                                            QDir::toNativeSeparators(path));
                     });
    // The close, the system ending the session, a termination: the copy is brought up to date
    // before the program goes, and the close itself stays immediate.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, recovery,
                     [recovery] { recovery->WriteNow(); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, recovery,
                     [recovery](QSessionManager&) { recovery->WriteNow(); });
    QObject::connect(qApp, &QGuiApplication::saveStateRequest, recovery,
                     [recovery](QSessionManager&) { recovery->WriteNow(); });
    QTimer::singleShot(0, recovery, [&window, recovery, &list] {
        if (recovery->Start()) {
            OfferLeftCopies(&window, *recovery, list);
        }
    });
    return *recovery;
}

void OfferLeftCopies(QWidget* window, platform::TListRecovery& recovery,
                     platform::TListDocument& list) {
    for (platform::TOrphanCopy& orphan : recovery.TakeOrphans()) {
        const std::string when = When(orphan);
        const auto putAside = [&](const std::string& message) {
            platform::ShowMessage(window,
                                  MessageText(message) +
                                      QDir::toNativeSeparators(recovery.PutAside(orphan, nullptr)));
        };
        if (orphan.IsFolder) {
            putAside(FolderInPlaceOfRecoveryMessage(when));
            continue;
        }
        // The heading and a list as large as any Ctrl+O opens.
        const formats::TFileRead read =
            formats::ReadFileBytes(orphan.Path, static_cast<qint64>(kMaxOpenedFileBytes) + 64);
        if (read.Result != formats::TFileRead::frRead) {
            putAside(read.Result == formats::TFileRead::frTooLarge
                         ? UnrecoverableMessage(when, TRecoveryShape::rsDamaged)
                         : UnreadableRecoveryMessage(when));
            continue;
        }
        TRecoveryCopy copy = ReadRecoveryCopy(
            std::string_view(read.Bytes.constData(), static_cast<std::size_t>(read.Bytes.size())));
        if (copy.Shape != TRecoveryShape::rsList) {
            putAside(UnrecoverableMessage(when, copy.Shape));
            continue;
        }
        if (platform::AskQuestion(window, MessageText(RecoveryQuestion(when, copy.Lines)),
                                  MessageText(kYes), MessageText(kNo))) {
            if (PutIntoList(list, copy.Bytes)) {
                recovery.WriteNow(); // this run's copy holds it before the old one goes
                platform::TListRecovery::Remove(orphan);
            } else {
                recovery.PutAside(orphan, &copy.Bytes); // given up on the way in: kept aside
            }
        } else {
            recovery.PutAside(orphan, &copy.Bytes);
        }
    }
}

} // namespace morvela::ui
