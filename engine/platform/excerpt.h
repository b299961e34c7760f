// Outside text (links and answers from servers, input lines, paths, setting keys) as it may be
// echoed into a log line: cut to a few hundred bytes, so a huge value cannot flood the log, and
// with control characters escaped ("\n", "\x1b", "\u009b"), so it cannot forge a line of its
// own or steer a terminal. The one way outside text reaches the log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

constexpr size_t EXCERPT_MAX_BYTES = 200;  // bytes of the text kept

// The text itself when short; else its first bytes (never half a UTF-8 character) and
// "... (N bytes)"; control characters escaped in either case, a backslash doubled.
std::string excerpt(std::string_view text);

}  // namespace eng
