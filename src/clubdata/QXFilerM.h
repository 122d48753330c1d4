// Members of the current club: the member file and its key.
//
// So far this unit holds the class order key, which the member and the
// entry lists both sort by.
#pragma once

#include <string>
#include <string_view>

// The key that puts class designations in class order (at most 8 bytes):
// elite classes first, then the classes of H, D, N and the others, each
// with the higher ages first; classes without an age number and the empty
// class last.
std::string ClassSortKey(std::string_view klass);
