// The system's error numbers as the user reads them: one table, in Swedish,
// for the numbers of the file layer (Files.h) and the reasons a program
// could not be started.
#pragma once

#include <string>

namespace platform {

// The text of error number code, Windows-1252, ending in a full stop; an
// unknown number gives "okänt fel nummer" and the number.
std::string SystemErrorText(int code);

}  // namespace platform
