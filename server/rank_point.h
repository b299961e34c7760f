#pragma once
// A best distance as the game sends it ("123.45", or "123,45" under a comma locale), kept as
// whole centimetres so that both stores compare and order it exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct RankPointParse {
    std::optional<int64_t> centi;  // set on success
    std::string error;             // why the text was refused
};

class RankPoint {
public:
    // Accepts digits with at most two decimals; refuses signs, exponents, "nan", "inf", blanks
    // and anything above max_centi.
    static RankPointParse parse(std::string_view text, int64_t max_centi);
    // Whole centimetres as metres with two decimals, "0.00" for zero.
    static std::string format(int64_t centi);
    // The same, appended to `out`.
    static void append(std::string& out, int64_t centi);
};
