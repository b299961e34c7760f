// A text resource ("Json/JSONboat_list"): the file's whole text, loaded once and shared.
#pragma once

#include <string>
#include <utility>

namespace eng {

class TextAsset {
public:
    TextAsset(std::string path, std::string text)
        : path_(std::move(path)), text_(std::move(text)) {}

    const std::string& path() const { return path_; }
    const std::string& text() const { return text_; }

private:
    std::string path_;
    std::string text_;
};

}  // namespace eng
