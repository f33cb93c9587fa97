// The copy of a list that was never saved, kept so that a close, a crash or a logoff loses
// nothing: the list's bytes under a first line that says how many follow, so that a copy cut
// short by a failing drive is told from a shorter list.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvela {

// The file's bytes for the list's `bytes`.
std::string RecoveryCopyBytes(std::string_view bytes);

// What a file read back as such a copy turns out to be.
enum class TRecoveryShape {
    rsList,      // the list, whole
    rsEmpty,     // no byte at all
    rsTruncated, // fewer bytes than its first line says
    rsDamaged,   // no such first line, or more bytes than it says
    rsNotText,   // a byte that is no Windows-1252 character
};

struct TRecoveryCopy {
    TRecoveryShape Shape = TRecoveryShape::rsList;
    std::string Bytes;     // the list's, for rsList
    std::size_t Lines = 0; // as the list counts them, for rsList
};

TRecoveryCopy ReadRecoveryCopy(std::string_view file);

} // namespace morvela
