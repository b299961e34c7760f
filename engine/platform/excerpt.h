// Outside text (input lines, paths, setting keys) as it may be echoed into a log line: cut to
// a few hundred bytes, so a huge value cannot flood the log, with control characters shown as
// "?", so it cannot forge a line of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

constexpr size_t EXCERPT_MAX_BYTES = 200;  // bytes of the text kept

// The text itself when short; else its first bytes (never half a UTF-8 character) and
// "... (N bytes)".
std::string excerpt(std::string_view text);

}  // namespace eng
