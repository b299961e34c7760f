/*
 * Writes and reads a file that holds exactly one string. encode lays down a 17-byte header, a
 * string record and an end byte; decode walks the same sequence with a Reader and stops at the
 * first piece that does not fit, giving the reason. Both use the record constants below and
 * little-endian integers, so a change on one side must be matched on the other.
 */
#include "data/nrbf_string_file.h"

namespace {

constexpr uint8_t RECORD_SERIALIZED_STREAM_HEADER = 0x00;
constexpr uint8_t RECORD_BINARY_OBJECT_STRING = 0x06;
constexpr uint8_t RECORD_MESSAGE_END = 0x0B;
// encode writes this id in both the header and the string record; decode accepts another id as
// long as the two agree.
constexpr int32_t ROOT_ID = 1;
constexpr int32_t NO_HEADERS = -1;
constexpr int32_t MAJOR_VERSION = 1;
constexpr int32_t MINOR_VERSION = 0;
constexpr int MAX_PREFIX_BYTES = 5;

// Writes the low byte first whatever the machine's byte order: 1 gives 01 00 00 00 and -1 gives FF
// FF FF FF.
void append_int32(std::string& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

// A cursor over the file that refuses to read past its end.
class Reader {
public:
    // Keeps a view, not a copy, so the bytes must outlive the Reader.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool read_byte(uint8_t* out) {
        if (pos_ >= bytes_.size()) return false;
        *out = static_cast<uint8_t>(bytes_[pos_++]);
        return true;
    }

    // All or nothing: with fewer than 4 bytes left the position does not move.
    bool read_int32(int32_t* out) {
        if (remaining() < 4) return false;
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
        pos_ += 4;
        *out = static_cast<int32_t>(u);
        return true;
    }

    // The length prefix: at most five bytes and at most 2^31 - 1, like the .NET reader.
    bool read_length(uint32_t* out, std::string* error) {
        uint32_t value = 0;
        for (int i = 0; i < MAX_PREFIX_BYTES; ++i) {
            uint8_t b = 0;
            if (!read_byte(&b)) return fail(error, "truncated string length");
            // Four groups have filled 28 bits, so the fifth byte may add just 3 more. 0xF8 also
            // covers the continue bit, which refuses a sixth byte.
            if (i == MAX_PREFIX_BYTES - 1 && (b & 0xF8) != 0)
                return fail(error, "string length out of range");
            // The low group comes first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
            value |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) {
                *out = value;
                return true;
            }
        }
        return fail(error, "string length out of range");
    }

    bool read_text(uint32_t length, std::string* out) {
        // Compared with the bytes left before anything is copied, so a huge length in a damaged
        // file does not cause a huge allocation.
        if (length > remaining()) return false;
        out->assign(bytes_.substr(pos_, length));
        pos_ += length;
        return true;
    }

    size_t remaining() const { return bytes_.size() - pos_; }

    static bool fail(std::string* error, const char* reason) {
        if (error) *error = reason;
        return false;
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

bool is_valid_utf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<uint8_t>(s[i]);
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, which must exist.
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<uint8_t>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // A continuation byte adds 6 bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        static constexpr uint32_t MIN_FOR_LENGTH[] = {0, 0x80, 0x800, 0x10000};
        if (cp < MIN_FOR_LENGTH[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::optional<std::string> decode_failed(std::string* error, const char* reason) {
    Reader::fail(error, reason);
    return std::nullopt;
}

}  // namespace

// The low 7 bits go first, with the high bit set while more follow: 127 takes one byte, 128 takes
// two (80 01), and 0 still writes one.
void NrbfStringFile::append_length_prefix(std::string& out, uint32_t length) {
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
}

std::string NrbfStringFile::encode(std::string_view text) {
    std::string out;
    // 28 is the most the framing can take: 17 for the header, 5 for the record type and id, 5 for
    // the prefix and 1 for the end.
    out.reserve(text.size() + 28);
    out.push_back(static_cast<char>(RECORD_SERIALIZED_STREAM_HEADER));
    append_int32(out, ROOT_ID);
    append_int32(out, NO_HEADERS);
    append_int32(out, MAJOR_VERSION);
    append_int32(out, MINOR_VERSION);
    out.push_back(static_cast<char>(RECORD_BINARY_OBJECT_STRING));
    append_int32(out, ROOT_ID);
    // The prefix counts bytes, not characters.
    append_length_prefix(out, static_cast<uint32_t>(text.size()));
    out.append(text);
    out.push_back(static_cast<char>(RECORD_MESSAGE_END));
    return out;
}

std::optional<std::string> NrbfStringFile::decode(std::string_view bytes, std::string* error) {
    Reader r(bytes);
    uint8_t record = 0;
    int32_t root_id = 0, header_id = 0, major = 0, minor = 0;
    if (!r.read_byte(&record)) return decode_failed(error, "empty file");
    if (record != RECORD_SERIALIZED_STREAM_HEADER)
        return decode_failed(error, "not a serialisation header");
    // header_id is read to move past it and is not checked.
    if (!r.read_int32(&root_id) || !r.read_int32(&header_id) || !r.read_int32(&major) ||
        !r.read_int32(&minor))
        return decode_failed(error, "truncated header");
    if (major != MAJOR_VERSION || minor != MINOR_VERSION)
        return decode_failed(error, "unknown format version");
    if (!r.read_byte(&record)) return decode_failed(error, "no record after the header");
    if (record != RECORD_BINARY_OBJECT_STRING)
        return decode_failed(error, "the root record is not a string");
    int32_t object_id = 0;
    if (!r.read_int32(&object_id)) return decode_failed(error, "truncated string record");
    if (object_id != root_id) return decode_failed(error, "the string is not the root object");
    uint32_t length = 0;
    // read_length has already set the reason.
    if (!r.read_length(&length, error)) return std::nullopt;
    std::string text;
    if (!r.read_text(length, &text)) return decode_failed(error, "string longer than the file");
    if (!is_valid_utf8(text)) return decode_failed(error, "string is not UTF-8");
    if (!r.read_byte(&record) || record != RECORD_MESSAGE_END)
        return decode_failed(error, "no message end");
    if (r.remaining() != 0) return decode_failed(error, "data after the message end");
    return text;
}
