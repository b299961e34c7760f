// The helper's publisher-SDK front: initialisation, the four logins and their shared success
// step, the policy agreement, local push and the SDK's event handlers.
#include <nlohmann/json.hpp>

#include "data/json_value_text.h"
#include "engine/platform/excerpt.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/resources/json.h"
#include "services/hly_helper.h"

namespace {

using Json = nlohmann::ordered_json;

// A missing key, a parent that is not an object and a member of another type all give nullptr, so
// callers test one pointer and nothing throws. The pointer leads into obj and is valid only while
// that parsed answer lives.
const Json* object_member(const Json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    const auto it = obj.find(key);
    return it != obj.end() && it->is_object() ? &*it : nullptr;
}

// With number_allowed a member may arrive as 123 or as "123" and both pass. A fraction, a boolean
// or a null counts as missing, just like an absent key.
const Json* scalar_member(const Json& obj, const char* key, bool number_allowed) {
    const auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (it->is_string() || (number_allowed && it->is_number_integer())) return &*it;
    return nullptr;
}

}  // namespace

// The flag travels only as "share_udid". A failed initialisation is logged here and not returned,
// so the caller goes on either way.
void HLY_Helper::TWPlug_Init(bool useGamePlayIdLogin) {
    PublisherSdk& s = sdk();
    s.log("TW::Init", "");
    const PublisherSettings& c = s.settings();
    // Each inner pair begins with a string, which makes the library build an object here and not
    // an array of arrays.
    const Json props = {{"app_id", c.app_id},
                        {"app_key", c.app_key},
                        {"app_secret", c.app_secret},
                        {"target_server", c.target_server},
                        {"log_level", c.log_level},
                        {"android_gcm_sender_id", c.push_sender_id},
                        {"share_udid", useGamePlayIdLogin},
                        {"use_imei", true},
                        {"use_analytics", true},
                        {"android_target_market", c.android_market},
                        {"android_screen_orientation", c.android_screen_orientation},
                        {"android_csboard_orientation", c.android_csboard_orientation}};
    if (!s.initialize(props.dump())) eng::Log::error("TW::Init failed");
}

// ---- logins ----

std::string HLY_Helper::mask_token(const std::string& answer) {
    // The mask is written into this parsed copy; the caller's answer keeps its token, which
    // store_identity() still has to read.
    Json j = eng::parse_json_value(answer);
    // In text that cannot be parsed a token could not be located, so only the length is reported
    // and none of the content reaches the log.
    if (j.is_null())
        return "(an answer that is not JSON, " + std::to_string(answer.size()) + " bytes)";
    if (j.is_object()) {
        // This is the same place identity_from() takes the token from, so the two must change
        // together if the answer's layout does.
        auto v = j.find("value");
        if (v != j.end() && v->is_object() && v->contains("access_token"))
            (*v)["access_token"] = TOKEN_MARK;
    }
    return j.dump();
}

// The login handlers log answers through here and not through the SDK's log directly, so the token
// is masked first.
void HLY_Helper::log_answer(const char* prefix, const std::string& answer) {
    sdk().log(prefix, mask_token(answer));
}

// Reads value.access_token and, under value.member, member_id, nickname and reg_nation. It only
// builds a result and touches no login state; *error is written on failure alone, so error must
// not be null.
std::optional<HLY_Helper::LoginIdentity> HLY_Helper::identity_from(const Json& answer,
                                                                   bool with_nation,
                                                                   std::string* error) {
    const Json* value = object_member(answer, "value");
    const Json* member = value ? object_member(*value, "member") : nullptr;
    const Json* token = value ? scalar_member(*value, "access_token", false) : nullptr;
    // The id and the nickname may be integers as well as strings; text_of() turns either into text
    // further down. The token and the nation must be strings.
    const Json* id = member ? scalar_member(*member, "member_id", true) : nullptr;
    const Json* nick = member ? scalar_member(*member, "nickname", true) : nullptr;
    const Json* nation = member ? scalar_member(*member, "reg_nation", false) : nullptr;
    // A missing nation matters only to the logins that ask for it. This test also guards the
    // pointers dereferenced below.
    if (!token || !id || !nick || (with_nation && !nation)) {
        *error = "without its token, member id, nickname or nation";
        return std::nullopt;
    }
    LoginIdentity identity;
    identity.id = JsonValueText::text_of(*id);
    // An empty string passes the test for presence, but an empty TW_GuestID is what
    // clear_identity() leaves behind, so such a login would look like none.
    if (identity.id.empty()) {
        *error = "with an empty member id";
        return std::nullopt;
    }
    identity.token = token->get<std::string>();
    identity.nickname = JsonValueText::text_of(*nick);
    if (with_nation) identity.nation = nation->get<std::string>();
    return identity;
}

// All or nothing: the fields change only after the whole answer has been checked. A refused answer
// returns false with the earlier identity untouched, and the caller decides whether to clear it.
bool HLY_Helper::store_identity(const std::string& answer, bool with_nation) {
    // The answer is outside text: parsed in linear time, whatever its number of keys.
    const Json j = eng::parse_json_value(answer);
    std::string error;
    const std::optional<LoginIdentity> identity = identity_from(j, with_nation, &error);
    if (!identity) {
        eng::Log::error("Login answer {0}: {1}", error, eng::excerpt(mask_token(answer)));
        return false;
    }
    TW_AC_Token = identity->token;
    TW_GuestID = identity->id;
    TW_UserNickName = identity->nickname;
    // Logins without a nation leave the locale from an earlier login in place.
    if (with_nation) TW_Locale = identity->nation;
    return true;
}

// Only the token and the id are emptied; the nickname and the locale keep their last values.
void HLY_Helper::clear_identity() {
    TW_AC_Token.clear();
    TW_GuestID.clear();
}

void HLY_Helper::login_failed(const std::string& answer) {
    clear_identity();
    eng::Log::error("Login fail \n{0}", eng::excerpt(mask_token(answer)));
}

// The identity is cleared before the request, so token and id stay empty until an answer is
// accepted. The callback is copied into both handlers because the answer may come after this
// method has returned.
void HLY_Helper::TWPlug_LoginGuest(const std::function<void(bool)>& callBack) {
    clear_identity();
    auto fail = [this, callBack](const std::string& answer) {
        log_answer("TWPlug_LoginGuest fail: ", answer);
        login_failed(answer);
        if (callBack) callBack(false);
    };
    sdk().login_by_provider(
        "GUEST", "", "", "",
        [this, callBack, fail](const std::string& answer) {
            log_answer("TWPlug_LoginGuest succ: ", answer);
            // An answer the SDK calls a success but that holds no usable identity takes the
            // failure path. Returning here keeps the callback to one call, with false.
            if (!store_identity(answer, true)) return fail(answer);
            if (callBack) callBack(true);
        },
        fail);
}

// There is no callback: the outcome shows only in the stored identity, which is emptied first and
// filled again on success.
void HLY_Helper::TWPlugin_LoginFB(const std::string& serial, const std::string& accTK,
                                  const std::string& accTKsec) {
    // The provider's tokens stay here: the SDK links the account by its serial alone.
    (void)accTK;
    (void)accTKsec;
    clear_identity();
    auto fail = [this](const std::string& answer) {
        log_answer("TWPlugin_LoginFB fail: ", answer);
        login_failed(answer);
    };
    sdk().login_by_provider(
        "FB", serial, "", "",
        [this, fail](const std::string& answer) {
            log_answer("TWPlugin_LoginFB succ: ", answer);
            if (!store_identity(answer, true)) fail(answer);
        },
        fail);
}

// Nothing is cleared beforehand, and an unusable answer changes nothing either, since
// store_identity() writes only complete ones. The callback gets true on both paths, so it tells
// that the attempt is over, not that it succeeded.
void HLY_Helper::TWPlugin_LoginGameCenter(const std::function<void(bool)>& callBack) {
    sdk().login_by_game_play_id_guest_cache(
        [this, callBack](const std::string& answer) {
            log_answer("LoginByGamePlayIdGuestCache succ: ", answer);
            store_identity(answer, false);
            if (callBack) callBack(true);
        },
        [this, callBack](const std::string& answer) {
            // The identity stays: a cached login that fails leaves the player as they were.
            log_answer("LoginByGamePlayIdGuestCache fail: ", answer);
            if (callBack) callBack(true);
        });
}

// The earlier identity stays until the answer comes, and a failure then clears it. The callback
// gets true even so; an empty TW_GuestID is what marks the failed login.
void HLY_Helper::TWPlugin_SyncLoginGamePlayIdGuest(const std::function<void(bool)>& callBack) {
    auto fail = [this, callBack](const std::string& answer) {
        log_answer("LoginByGamePlayIdGuest fail: ", answer);
        login_failed(answer);
        if (callBack) callBack(true);
    };
    sdk().login_by_game_play_id_guest(
        [this, callBack, fail](const std::string& answer) {
            log_answer("LoginByGamePlayIdGuest succ: ", answer);
            if (!store_identity(answer, false)) return fail(answer);
            if (callBack) callBack(true);
        },
        fail);
}

// ---- policy ----

void HLY_Helper::TWPlugin_AgreePolicy() {
    sdk().set_policy_agreed(true);
    sdk().set_local_ad_policy(true, false);
}

bool HLY_Helper::IsAgree_PolicyHLY() {
    // A preference that was never written reads as 0, which means not agreed; HLY_Policy stores 1.
    return eng::PlayerPrefs::get_int(POLICY_KEY, 0) > 0;
}

// ---- local push ----

void HLY_Helper::SetLocalPush_Allow(bool isAllow) {
    // The SDK is called only when the setting really changes.
    const bool allowed = sdk().is_local_push_allowed();
    if (allowed != isAllow) sdk().set_local_push_allowed(isAllow);
}

void HLY_Helper::SetLocalPush(int64_t afterMilliSec, const std::string& title,
                              const std::string& msg, int alarmId) {
    // While local push is not allowed the request is dropped without a word to the caller.
    if (!sdk().is_local_push_allowed()) return;
    // Id 0 stands for the app id. CancelLocalPush() makes the same substitution, so an alarm set
    // with 0 can be cancelled with 0; a second push with 0 uses the same id again.
    if (alarmId == 0) alarmId = sdk().settings().app_id;
    const Json message = {{"type", "game"}, {"title", title}, {"content", msg}};
    sdk().register_alarm(alarmId, afterMilliSec, message.dump());
}

void HLY_Helper::CancelLocalPush(int alarmId) {
    if (alarmId == 0) alarmId = sdk().settings().app_id;
    sdk().cancel_alarm(alarmId);
}

// ---- SDK events ----

void HLY_Helper::OnViewClose(const std::string& msg) {
    sdk().log("OnViewClose", msg);
}

void HLY_Helper::OnViewError(const std::string& msg) {
    sdk().log("OnViewError", msg);
}

void HLY_Helper::OnReceiveNotification(const std::string& msg) {
    sdk().log("OnReceiveNotification", msg);
}

void HLY_Helper::OnProfileChange(const std::string& msg) {
    sdk().log("OnProfileChange", msg);
}
