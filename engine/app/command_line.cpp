/*
 * Turns the argument list into a CommandLine, or into one reason why it cannot be used. The parse
 * loop handles the plain flags itself and looks up the other options in a table that maps a name
 * to a setter. Each setter checks its text before it stores anything and returns an empty string
 * for success or the message for the user. The first failure ends the parse, so a partly filled
 * CommandLine never reaches the caller.
 */
#include "engine/app/command_line.h"

#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

#include "engine/platform/excerpt.h"

namespace eng {
namespace {

// Far below the int limit, so a side that passes this check can be narrowed to int without loss.
constexpr int64_t MAX_WINDOW_SIDE = 16384;  // pixels

// Accepts the text only if the number uses all of it: "12" gives 12, while "12x", " 12", "+12" and
// an empty text give nothing. A number too large for T is refused rather than wrapped, and so is a
// minus sign when T is unsigned.
template <class T>
std::optional<T> whole_number(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

using Apply = std::function<std::string(CommandLine&, std::string_view)>;

std::string set_frames(CommandLine& cl, std::string_view v) {
    const auto n = whole_number<int64_t>(v);
    if (!n || *n < 1)
        return "--frames needs a whole number of at least 1, got \"" + excerpt(v) + "\"";
    cl.frames = *n;
    return {};
}

std::string set_seed(CommandLine& cl, std::string_view v) {
    const auto n = whole_number<uint64_t>(v);
    if (!n) return "--seed needs a whole number of at least 0, got \"" + excerpt(v) + "\"";
    cl.seed = *n;
    return {};
}

// Splits at the first colon, so the file part may hold more of them: "10:a:b.png" means frame 10
// and file "a:b.png". Frame 0 is valid because frames are numbered from 0. Repeated options add up
// instead of replacing each other.
std::string add_screenshot(CommandLine& cl, std::string_view v) {
    const size_t colon = v.find(':');
    const std::string bad = "--screenshot needs FRAME:FILE, got \"" + excerpt(v) + "\"";
    if (colon == std::string_view::npos) return bad;
    const auto frame = whole_number<int64_t>(v.substr(0, colon));
    const std::string_view file = v.substr(colon + 1);
    if (!frame || *frame < 0 || file.empty()) return bad;
    cl.screenshots.push_back({*frame, std::string(file)});
    return {};
}

// Sides are read as 64-bit numbers and range-checked before the cast to int. "1280x720" splits at
// index 4 into 1280 and 720; a capital X is not a separator.
std::string set_window(CommandLine& cl, std::string_view v) {
    const size_t x = v.find('x');
    const std::string bad = "--window needs WxH (1 to 16384 each), got \"" + excerpt(v) + "\"";
    if (x == std::string_view::npos) return bad;
    const auto w = whole_number<int64_t>(v.substr(0, x));
    const auto h = whole_number<int64_t>(v.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > MAX_WINDOW_SIDE || *h > MAX_WINDOW_SIDE) return bad;
    cl.window = CommandLine::WindowSize{static_cast<int>(*w), static_cast<int>(*h)};
    return {};
}

// Only the first equals sign separates, so "a=b=c" sets key "a" to "b=c". An empty value is
// allowed, an empty key is not. Entries keep their command-line order, in which
// App::load_settings() applies them.
std::string add_setting(CommandLine& cl, std::string_view v) {
    const size_t eq = v.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        return "--set needs key=value, got \"" + excerpt(v) + "\"";
    }
    cl.settings_overrides.emplace_back(std::string(v.substr(0, eq)), std::string(v.substr(eq + 1)));
    return {};
}

// Builds the setter for a plain text option. The lambda holds its own copies of the member pointer
// and the name, since it outlives this call inside the option table. A repeated option replaces
// the earlier value.
Apply text_into(std::string CommandLine::*field, std::string name) {
    return [field, name](CommandLine& cl, std::string_view v) -> std::string {
        if (v.empty()) return name + " needs a value";
        cl.*field = std::string(v);
        return {};
    };
}

// Built once, on the first call. The transparent comparator lets find() take the string_view cut
// from an argument without making a std::string.
const std::map<std::string, Apply, std::less<>>& valued_options() {
    static const std::map<std::string, Apply, std::less<>> options = {
        {"--frames", set_frames},
        {"--data-dir", text_into(&CommandLine::data_dir, "--data-dir")},
        {"--settings", text_into(&CommandLine::settings_file, "--settings")},
        {"--seed", set_seed},
        {"--input", text_into(&CommandLine::input_file, "--input")},
        {"--events", text_into(&CommandLine::events_file, "--events")},
        {"--dump-ui", text_into(&CommandLine::dump_ui_file, "--dump-ui")},
        {"--record", text_into(&CommandLine::record_file, "--record")},
        {"--screenshot", add_screenshot},
        {"--window", set_window},
        {"--bot", text_into(&CommandLine::bot, "--bot")},
        {"--set", add_setting},
    };
    return options;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(int argc, const char* const* argv,
                                              std::string* error) {
    CommandLine cl;
    const auto fail = [error](std::string reason) -> std::optional<CommandLine> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            cl.headless = true;
            continue;
        }
        // Parsing goes on after the help flag, so a bad argument later in the list still fails the
        // parse.
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
            continue;
        }
        // Without an equals sign the name is the whole argument. "--set=a=b" gives the name
        // "--set" and the value "a=b", because only the first sign is used.
        const size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        const auto option = valued_options().find(name);
        if (option == valued_options().end()) {
            if (arg.starts_with("-")) return fail("unknown option " + excerpt(arg));
            return fail("unexpected argument " + excerpt(arg));
        }
        std::string_view value;
        if (eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
            // Takes the next argument as the value and steps over it. One that starts with "--" is
            // not taken, so "--seed --headless" reports a missing value, while "--frames -5"
            // reaches set_frames and is refused there. The form with an equals sign can pass a
            // value that starts with "--".
            value = argv[++i];
        } else {
            return fail(excerpt(name) + " needs a value");
        }
        if (std::string reason = option->second(cl, value); !reason.empty()) return fail(reason);
    }
    return cl;
}

// Nothing ties this text to valued_options(), so a change to the options there has to be repeated
// here by hand.
std::string CommandLine::usage() {
    return "usage: skiffrun [--headless] [--frames N] [--data-dir DIR] [--settings FILE] [--seed "
           "N]\n"
           "                [--input FILE] [--events FILE] [--dump-ui FILE] [--record FILE]\n"
           "                [--screenshot FRAME:FILE]... [--window WxH] [--bot POLICY]\n"
           "                [--set KEY=VALUE]... [--help]\n"
           "  --headless            no window, fixed 1/50 s frames, as fast as possible;\n"
           "                        runs until --frames is reached or the app quits\n"
           "  --frames N            stop after N frames (numbered from 0)\n"
           "  --data-dir DIR        folder for save files and preferences\n"
           "  --settings FILE       deployment settings, a JSON object of strings\n"
           "  --set KEY=VALUE       one setting, over the settings file; a numeric one\n"
           "                        out of its range stops the run at start (exit 2)\n"
           "  --seed N              seed of the game's random numbers\n"
           "  --input FILE          scripted input track, JSON lines; a click, tap or\n"
           "                        drag that misses its widget fails the run (exit 1)\n"
           "  --events FILE         write what happened as JSON lines\n"
           "  --dump-ui FILE        write the active text labels at exit\n"
           "  --record FILE         write the session's input as a track for --input\n"
           "  --screenshot F:FILE   write a PNG of frame F (window runs)\n"
           "  --window WxH          window (or headless screen) size in pixels\n"
           "  --bot POLICY          a built-in player: perfect, ok, casual or idle\n";
}

}  // namespace eng
