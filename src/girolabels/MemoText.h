// The texts of the label and giro dialogs' memos: stored with CR LF line
// breaks, shown in the memo with line feeds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class QString;

// A memo's text as stored: cleaned as entered text, CR LF line breaks, cut
// to max bytes.
std::string StoredMemoText(const QString& text, std::size_t max);

// A stored text with its CR LF (or lone CR) breaks as line feeds.
std::string LfText(std::string_view s);
