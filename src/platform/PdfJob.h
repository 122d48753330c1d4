// File names of the PDF printer's jobs.
//
// Each job of the PDF printer becomes a file named after the job's title and
// the date and time it started. The name is made safe for any file system
// (no folder separators, no control or shell characters), and a running
// number is added when a file of that name exists, so that jobs started
// within one second never overwrite each other.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct JobTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// The title (Windows-1252) as a file base name in UTF-8: letters and digits
// are kept (Swedish letters too), blanks and other characters become '_',
// runs of '_' collapse, and the result is at most 60 characters; an empty
// result is "utskrift".
std::string CleanJobName(std::string_view w1252Title);

// The full path (UTF-8) of a file that does not exist yet in folder:
// <clean title>_<YYYY-MM-DD>_<hhmmss>.pdf, or with "_2", "_3", ... before
// the extension when that name is taken.
std::string NewPdfPath(const std::string& folderUtf8, std::string_view w1252Title,
                       const JobTime& when);

}  // namespace platform
