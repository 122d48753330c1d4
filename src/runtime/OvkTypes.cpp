/*
 * Holds the shared message line, program name, slot and version texts.
 */
#include "runtime/OvkTypes.h"

MyMsgStrng MyMsg;
Strng10 ProgramId = std::string_view("nordlyx");
std::uint8_t AppIndex = 0;
const char* const VersionYear = " 2018";
const char* const BuildStamp = " 20261219";
