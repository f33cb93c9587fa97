// What the POSIX and the Windows SaveListFile share.
#pragma once

#include "list_file.h"

#include <string>
#include <string_view>

namespace morvela {

// The name of the new file that a save writes beside the list file before it takes the list
// file's place: ".~morvela-<8 hex digits>.tmp". The dot hides it on POSIX, the tilde marks it as
// a temporary file on Windows, and neither clock imports a file of that name. The digits are
// random, so that two saves into one folder do not meet; the file is made only if the name is
// free.
std::string SideFileName();

// How often a save draws another name when the one it drew is taken.
inline constexpr int kSideFileAttempts = 100;

// Hands all of `text` to `write`, request after request; false once a request takes nothing.
bool WriteAll(TFileHandle file, std::string_view text, const TWriteRequest& write);

} // namespace morvela
