#include "compound_file.h"

namespace morvela::formats {
namespace {

// Stream names as the compound file's directory keeps them: UTF-16LE, ending in a zero.
const QByteArray kEncryptedPackage("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0\0\0", 34);
const QByteArray kWorkbookStream("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18);
const QByteArray kBookStream("B\0o\0o\0k\0\0\0", 10);

constexpr qsizetype kHeaderBytes = 512;
// Streams start on a sector: 512 bytes, or 64 for a small stream in the mini stream.
constexpr qsizetype kSmallestSector = 64;

constexpr unsigned kBof = 0x0809;
constexpr unsigned kFilePass = 0x002F;
constexpr unsigned kWorkbookGlobals = 0x0005;

unsigned Word(const QByteArray& bytes, qsizetype at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8U;
}

// Whether the workbook's first BOF (the record that opens its globals, at a sector's start) is
// followed by FILEPASS, the record an encrypted BIFF workbook carries there.
bool OldExcelHasPassword(const QByteArray& bytes) {
    for (qsizetype at = kHeaderBytes; at + 8 <= bytes.size(); at += kSmallestSector) {
        const unsigned length = Word(bytes, at + 2);
        const unsigned version = Word(bytes, at + 4);
        if (Word(bytes, at) != kBof || length < 8 || length > 20 ||
            (version != 0x0500 && version != 0x0600) || Word(bytes, at + 6) != kWorkbookGlobals) {
            continue;
        }
        const qsizetype next = at + 4 + static_cast<qsizetype>(length);
        return next + 2 <= bytes.size() && Word(bytes, next) == kFilePass;
    }
    return false;
}

} // namespace

TCompoundFileKind CompoundFileKind(const QByteArray& bytes) {
    if (bytes.contains(kEncryptedPackage)) {
        return TCompoundFileKind::cfEncryptedOffice;
    }
    if (bytes.contains(kWorkbookStream) || bytes.contains(kBookStream)) {
        return OldExcelHasPassword(bytes) ? TCompoundFileKind::cfOldExcelWithPassword
                                          : TCompoundFileKind::cfOldExcel;
    }
    return TCompoundFileKind::cfOther;
}

} // namespace morvela::formats
