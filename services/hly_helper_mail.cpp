// The helper's customer-service mail: a mailto link with the device facts in its body.
#include <string_view>

#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "services/hly_helper.h"

namespace {

// The text ends in "-model: " because HLY_MailCS appends the device model straight after it; a
// change to the ending has to be matched there.
constexpr std::string_view NOTICE =
    "※ If you edit the title and Device Info, the feedback on inquiries can be delayed.\n\n"
    "You must fill out the blank.\nA.E - mail: \nB. What can I do for you?: \n\n"
    "(If the inquiry is related to a payment item, please fill out the information below.)\n"
    "C.Purchased Product: \nD.Purchased Date: \nE.Payment E-mail: \n\n*Device Info.\n-model: ";

// Printable characters that EscapeURL must encode. Letters, digits and - _ . ~ * ( ) are not
// listed and pass unchanged.
constexpr std::string_view ESCAPED = "@&;:<>=?'/\\!#%+$,{}|^[]\"`";

}  // namespace

std::string HLY_Helper::EscapeURL(const std::string& url) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    // Three characters per byte is the worst case, so the text never has to grow again.
    out.reserve(url.size() * 3);
    for (const char ch : url) {
        // Plain char may be signed; without the cast, bytes of UTF-8 text could turn negative and
        // index outside HEX.
        const auto b = static_cast<unsigned char>(ch);
        if (b == ' ') {
            out += "%20";
        } else if (b < 0x20 || b > 0x7e || ESCAPED.find(ch) != std::string_view::npos) {
            out += '%';
            // The high four bits come first, then the low four: '/' is 0x2f and becomes "%2f".
            out += HEX[b >> 4];
            out += HEX[b & 0x0f];
        } else {
            out += ch;
        }
    }
    return out;
}

void HLY_Helper::HLY_MailCS(const std::string& gameTitle, const std::string& uid,
                            const std::string& appVer) {
    const std::string address = eng::Settings::get(CS_MAIL_SETTING);
    // One plain address: a setting cannot add its own recipients or fields to the link.
    const bool plain = address.find('@') != std::string::npos &&
                       address.find_first_of(" ?&#%,;:/\\<>\"'\r\n\t") == std::string::npos;
    if (!plain) {
        eng::Log::warning(
            "Customer-service mail: the {0} setting is not one mail address; "
            "nothing is opened",
            CS_MAIL_SETTING);
        return;
    }
    // A title "Game" and user 42 give "[Game] 42", which is encoded as "%5bGame%5d%2042".
    const std::string subject = EscapeURL("[" + gameTitle + "] " + uid);
    std::string body(NOTICE);
    body += eng::Application::device_model() + "\n-os: " + eng::Application::operating_system() +
            "\n-vn: " + appVer + "\n-UserID: " + uid + "\n-TW_GID: " + TW_GuestID + "\n";
    // The address goes in unencoded; that works because the check above has refused the characters
    // that separate the parts of a link.
    const std::string url =
        "mailto:" + address + "?subject=" + subject + "&body=" + EscapeURL(body);
    if (!eng::Application::open_url(url)) eng::Log::error("Customer-service mail not opened");
}
