/*
 * Splits label markup into runs of text that share one style. The text is cut into tokens, the
 * opens and closes that pair up are marked, and parse then walks the tokens with a stack of
 * styles: a paired open pushes, a paired close pops, and everything else comes out as characters.
 * Tokens are views into the caller's text, which must stay alive during the parse, while the
 * finished runs own their text.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <charconv>
#include <utility>

namespace eng {
namespace {

enum class TagKind { kColor, kBold, kItalic, kSize };

// raw keeps the exact source characters, brackets included, so a tag without a partner can be
// shown as written. matched is set on both halves of a pair and stays false on literals, which
// lets parse print them with the same test.
struct Token {
    enum class Type { kLiteral, kOpen, kClose } type = Type::kLiteral;
    std::string_view raw;
    TagKind kind = TagKind::kBold;
    glm::vec4 color{1.0f};
    int size = 0;
    bool matched = false;
};

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// The names labels use, with their usual web values.
constexpr std::array<NamedColor, 23> NAMED_COLORS{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

// Takes one byte per channel and scales it to 0..1: 0xffa500 gives red 1, green 165/255 and blue
// 0.
glm::vec4 from_rgb(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
            alpha};
}

std::optional<unsigned> hex_value(std::string_view digits) {
    unsigned v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
    // from_chars stops quietly at the first character it can't use, so the end check is what
    // rejects a partly read value. Empty input fails through ec.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return v;
}

std::string_view unquote(std::string_view v) {
    // The size test keeps a lone quote character from being taken as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// An empty string passes; parse_color turns it away by its length.
bool all_hex(std::string_view s) {
    for (char c : s) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

std::optional<int> positive_int(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // "12px" fails because reading stops before the end, a number too large for int fails through
    // ec, and zero or less fails the last test.
    if (ec != std::errc() || end != s.data() + s.size() || v < 1) return std::nullopt;
    return v;
}

// The tag between '<' and '>' (both excluded), or a literal when it is not one we know.
Token classify(std::string_view raw, std::string_view inner) {
    Token t;
    t.raw = raw;
    // Names are compared exactly, so a closing tag with a capital letter or a stray space falls
    // through to literal.
    if (!inner.empty() && inner.front() == '/') {
        const std::string_view name = inner.substr(1);
        t.type = Token::Type::kClose;
        if (name == "color") {
            t.kind = TagKind::kColor;
        } else if (name == "b") {
            t.kind = TagKind::kBold;
        } else if (name == "i") {
            t.kind = TagKind::kItalic;
        } else if (name == "size") {
            t.kind = TagKind::kSize;
        } else {
            t.type = Token::Type::kLiteral;
        }
        return t;
    }
    t.type = Token::Type::kOpen;
    if (inner == "b") {
        t.kind = TagKind::kBold;
    } else if (inner == "i") {
        t.kind = TagKind::kItalic;
    } else if (inner.starts_with("color=")) {
        const auto c = RichText::parse_color(unquote(inner.substr(6)));
        t.kind = TagKind::kColor;
        if (c) {
            t.color = *c;
        } else {
            // The kind stays set on a literal, but match looks at the type first, so this token
            // takes no part in pairing.
            t.type = Token::Type::kLiteral;
        }
    } else if (inner.starts_with("size=")) {
        const auto s = positive_int(unquote(inner.substr(5)));
        t.kind = TagKind::kSize;
        if (s) {
            t.size = *s;
        } else {
            t.type = Token::Type::kLiteral;
        }
    } else {
        t.type = Token::Type::kLiteral;
    }
    return t;
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t lt = text.find('<', pos);
        // When no '<' is left, lt is npos and also differs from pos, so the last stretch of text
        // is taken here too.
        if (lt != pos) {
            const size_t end = lt == std::string_view::npos ? text.size() : lt;
            tokens.push_back({Token::Type::kLiteral, text.substr(pos, end - pos)});
            pos = end;
            continue;
        }
        // A '<' that opens no tag before the next '<' (or the end) is a character.
        const size_t gt = text.find('>', lt + 1);
        const size_t next_lt = text.find('<', lt + 1);
        // In "a < b <b>" the first '<' is at 2, the next at 6 and the '>' at 8, so the one at 2
        // goes out alone and scanning resumes at 3.
        if (gt == std::string_view::npos || (next_lt != std::string_view::npos && next_lt < gt)) {
            tokens.push_back({Token::Type::kLiteral, text.substr(lt, 1)});
            pos = lt + 1;
            continue;
        }
        tokens.push_back(classify(text.substr(lt, gt - lt + 1), text.substr(lt + 1, gt - lt - 1)));
        pos = gt + 1;
    }
    return tokens;
}

// Pairs each close with the innermost open of its kind; what stays unpaired is literal text.
void match(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Type::kOpen) {
            open.push_back(i);
        } else if (t.type == Token::Type::kClose) {
            if (!open.empty() && tokens[open.back()].kind == t.kind) {
                tokens[open.back()].matched = true;
                t.matched = true;
                open.pop_back();
            }
        }
    }
}

void append(std::vector<TextRun>& runs, std::string_view text, const TextRun& style) {
    if (text.empty()) return;
    // Merging also joins text across tags that leave no trace: "a", an empty bold pair and "c"
    // become the single run "ac".
    if (!runs.empty()) {
        TextRun& last = runs.back();
        if (last.color == style.color && last.size == style.size && last.bold == style.bold &&
            last.italic == style.italic) {
            last.text.append(text);
            return;
        }
    }
    TextRun run = style;
    run.text.assign(text);
    runs.push_back(std::move(run));
}

}  // namespace

std::optional<glm::vec4> RichText::parse_color(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        // Checking the digits first means that six or eight of them always convert, as eight hex
        // digits fill 32 bits exactly.
        if (!all_hex(digits)) return std::nullopt;
        if (digits.size() == 6) {
            if (auto v = hex_value(digits)) return from_rgb(*v);
        } else if (digits.size() == 8) {
            if (auto v = hex_value(digits)) {
                // The alpha is the lowest byte: ff000080 shifts down to ff0000 for the colour and
                // leaves 0x80, about 0.5, for the alpha.
                return from_rgb(*v >> 8, static_cast<float>(*v & 0xff) / 255.0f);
            }
        }
        return std::nullopt;
    }
    for (const NamedColor& c : NAMED_COLORS) {
        // Lower case only: "Red" is not found, and the tag that holds it is then shown as text.
        if (c.name == value) return from_rgb(c.rgb);
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::parse(std::string_view text, const glm::vec4& base_color,
                                     int base_size) {
    std::vector<Token> tokens = tokenize(text);
    match(tokens);
    TextRun base;
    base.color = base_color;
    base.size = base_size;
    std::vector<TextRun> styles{base};
    std::vector<TextRun> runs;
    for (const Token& t : tokens) {
        if (!t.matched) {
            append(runs, t.raw, styles.back());
            continue;
        }
        if (t.type == Token::Type::kClose) {
            // Matched pairs nest, so this removes the style that the partner pushed. The base
            // style at the bottom has no close and stays, which keeps styles.back() valid.
            styles.pop_back();
            continue;
        }
        // Starting from the enclosing style lets nested tags add up: bold inside a red stretch
        // stays red.
        TextRun next = styles.back();
        switch (t.kind) {
            case TagKind::kColor:
                // The alpha is scaled by the base and not by the enclosing style, so nesting
                // doesn't fade twice: with a base alpha of 0.5, an opaque colour inside another
                // opaque one still gets 0.5, not 0.25.
                next.color = glm::vec4(t.color.x, t.color.y, t.color.z, t.color.w * base_color.w);
                break;
            case TagKind::kBold:
                next.bold = true;
                break;
            case TagKind::kItalic:
                next.italic = true;
                break;
            case TagKind::kSize:
                next.size = t.size;
                break;
        }
        styles.push_back(next);
    }
    return runs;
}

}  // namespace eng
