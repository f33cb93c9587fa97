/*
 * Opens a zip straight from memory, finds its parts by name and inflates them piece by piece. The
 * constructor leaves `zip_` null when libzip cannot open the bytes, and lookups and reads check
 * for that first. Successive reads draw on the same `budget_`, so their order decides which part
 * meets the limit.
 */
#include "zip_archive.h"

#include <zip.h>

namespace morvela::formats {
namespace {

constexpr zip_uint64_t kPiece = zip_uint64_t{64} * 1024;

zip_int64_t Locate(zip_t* archive, const QString& name) {
    return zip_name_locate(archive, name.toUtf8().constData(), ZIP_FL_NOCASE);
}

struct TCloseFile {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

TZipArchive::TZipArchive(const QByteArray& bytes, qint64 budget) : budget_(budget) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays the caller's.
    zip_source_t* source = zip_source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    if (source != nullptr) {
        zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (zip_ == nullptr) {
            // A successful open takes the source over; after a failed one it is still ours to
            // free.
            zip_source_free(source);
        }
    }
    zip_error_fini(&error);
}

TZipArchive::~TZipArchive() {
    if (zip_ != nullptr) {
        zip_discard(zip_);
    }
}

bool TZipArchive::Has(const QString& name) const {
    return zip_ != nullptr && Locate(zip_, name) >= 0;
}

TZipArchive::TRead TZipArchive::Read(const QString& name, QByteArray& bytes) {
    bytes.clear();
    if (zip_ == nullptr) {
        return TRead::zrDamaged;
    }
    const zip_int64_t index = Locate(zip_, name);
    if (index < 0) {
        return TRead::zrMissing;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip_, entry, 0, &stat) != 0) {
        return TRead::zrDamaged;
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        return TRead::zrEncrypted;
    }
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > static_cast<zip_uint64_t>(budget_)) {
        return TRead::zrTooLarge;
    }
    const std::unique_ptr<zip_file_t, TCloseFile> file(zip_fopen_index(zip_, entry, 0));
    if (!file) {
        return zip_error_code_zip(zip_get_error(zip_)) == ZIP_ER_NOPASSWD ? TRead::zrEncrypted
                                                                          : TRead::zrDamaged;
    }
    // Each turn grows `bytes` by a whole piece and trims it to what arrived. Only zrRead means a
    // complete part: the failures in this loop can leave partial content behind.
    for (;;) {
        const qsizetype before = bytes.size();
        bytes.resize(before + static_cast<qsizetype>(kPiece));
        // A wrong checksum shows as a failed read at the part's end.
        const zip_int64_t read = zip_fread(file.get(), bytes.data() + before, kPiece);
        if (read < 0) {
            return TRead::zrDamaged;
        }
        bytes.resize(before + static_cast<qsizetype>(read));
        // With 100000 left, a part of 70000 bytes may come as 65536, 4464 and 0, which leaves
        // 30000 for later parts.
        budget_ -= read;
        if (budget_ < 0) {
            return TRead::zrTooLarge;
        }
        if (read == 0) {
            return TRead::zrRead;
        }
    }
}

} // namespace morvela::formats
