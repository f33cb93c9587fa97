// Reading a file or a workbook while the window waits: off its thread, with the progress bar past
// half a second.
#pragma once

#include "file_read.h"
#include "wait_progress.h"
#include "workbook.h"

#include <optional>

class QWidget;

namespace morvela::platform {

// ReadFileBytes: a network share or a huge file never freezes the window. frCanceled when the
// operator canceled.
formats::TFileRead ReadFileBytesWaiting(QWidget* parent, const QString& path, qint64 maxBytes,
                                        const TWaitTexts& texts);

// ReadWorkbook; nothing when the operator canceled (the reading then ends by itself and its
// result is dropped).
std::optional<formats::TWorkbook> ReadWorkbookWaiting(QWidget* parent, const QByteArray& bytes,
                                                      const TWaitTexts& texts);

} // namespace morvela::platform
