// A zip held in memory, its parts read by name through libzip against one budget of inflated
// bytes for them all: a part stops as the budget runs out, whatever its header claims.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct zip;

namespace morvela::formats {

class TZipArchive {
public:
    enum class TRead { zrRead, zrMissing, zrDamaged, zrEncrypted, zrTooLarge };

    // `bytes` must outlive the archive: libzip reads them where they are.
    TZipArchive(const QByteArray& bytes, qint64 budget);
    ~TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    // False when the bytes are no zip, or one too damaged to list its parts.
    [[nodiscard]] bool IsOpen() const { return zip_ != nullptr; }

    // Part names are compared without case, as Office and LibreOffice read them.
    [[nodiscard]] bool Has(const QString& name) const;

    // The whole part into `bytes`. A part whose header claims more than is left of the budget is
    // refused before anything is inflated; one that inflates past it stops there.
    TRead Read(const QString& name, QByteArray& bytes);

private:
    zip* zip_ = nullptr;
    qint64 budget_;
};

} // namespace morvela::formats
