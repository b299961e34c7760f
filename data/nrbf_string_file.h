// The save-file container: one string object in the MS-NRBF binary serialisation format
// (header, string record with a 7-bit length prefix, message end), as .NET writes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class NrbfStringFile {
public:
    // The whole file for one text.
    static std::string encode(std::string_view text);

    // The text held by a file; nothing with `*error` set to the reason when the bytes are not
    // one well-formed string object. Every length is checked against the bytes left.
    static std::optional<std::string> decode(std::string_view bytes, std::string* error);

    // Appends the 7-bit variable-length form of a length (1 to 5 bytes).
    static void append_length_prefix(std::string& out, uint32_t length);
};
