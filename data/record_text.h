// Splitting record texts into their pieces; empty pieces are kept.
#pragma once

#include <string_view>
#include <vector>

class RecordText {
public:
    static std::vector<std::string_view> split(std::string_view text, char separator);
};
