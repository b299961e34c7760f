// Where the text faces come from. The desktop finds installed faces through fontconfig; the web
// build fills the same interface from the files its page ships. Faces are named by file and by
// index inside the file (a .ttc holds several).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

struct FontFile {
    std::string path;
    int index = 0;
    // ISO 15924 script tags ("Arab", "Hani", ...) this face is preferred for; empty: a general
    // face, tried in order for any script.
    std::vector<std::string> scripts;

    friend bool operator==(const FontFile&, const FontFile&) = default;
};

class FontSource {
public:
    virtual ~FontSource() = default;
    // The faces to try, general ones first in the order they are preferred.
    virtual std::vector<FontFile> faces() = 0;
    // A further face that has the character, when none of faces() has it.
    virtual std::optional<FontFile> covering(char32_t code) = 0;
};

}  // namespace eng
