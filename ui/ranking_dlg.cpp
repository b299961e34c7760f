/*
 * Shows the ranking dialog and fills it from an asynchronous server request. Opening it, or
 * signing in, leads to get_rank_list, which settles the id and nickname; request_rank_list sends
 * them and on_rank_answer puts the result into the labels and rows. The nickname travels with the
 * request, because the player's own row is found by comparing it with the entries. Callbacks hold
 * a Ref to the dialog and test it first, since the dialog may be gone when they run. Only a good
 * answer starts the cool time, so after a failure the next opening asks again.
 */
#include "ui/ranking_dlg.h"

#include <fmt/format.h>

#include "core/def.h"
#include "core/util.h"
#include "engine/platform/excerpt.h"
#include "engine/platform/log.h"
#include "engine/resources/instantiate.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/hly_helper.h"
#include "services/rank_api_form.h"
#include "ui/dialog_steps.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/rank_default_item.h"
#include "ui/rank_list_data.h"
#include "ui/widget_calls.h"

namespace {

constexpr const char* NO_VALUE = "-";

std::string text_of(const eng::Ref<eng::Text>& label) {
    return label ? label->text() : std::string();
}

}  // namespace

void RankingDlg::describe(eng::FieldList<RankingDlg>& f) {
    f.add("default_item_", &RankingDlg::default_item_)
        .add("scroll_view_contents_", &RankingDlg::scroll_view_contents_)
        .add("logon_btn_group_", &RankingDlg::logon_btn_group_)
        .add("net_error_msg_", &RankingDlg::net_error_msg_)
        .add("my_rank_", &RankingDlg::my_rank_)
        .add("my_nick_", &RankingDlg::my_nick_)
        .add("my_dist_", &RankingDlg::my_dist_)
        .add("btn_close_", &RankingDlg::btn_close_)
        .add("btn_logon_", &RankingDlg::btn_logon_);
}

void RankingDlg::awake() {
    wire_buttons();
    // The template leaves the list so only real rows are laid out.
    if (default_item_) {
        eng::GameObject* tmpl = default_item_->game_object();
        // With the template outside the content object, the copies made later are the only rows
        // placed there by this code.
        tmpl->transform()->set_parent(transform(), false);
        tmpl->set_active(false);
    }
}

void RankingDlg::wire_buttons() {
    // Both awake and show_dlg call this, in either order; the flag keeps one tap from running a
    // handler twice.
    if (wired_) return;
    if (btn_close_) btn_close_->on_click().add_listener([this] { hide_dlg(); });
    if (btn_logon_) btn_logon_->on_click().add_listener([this] { on_btn_logon(); });
    wired_ = true;
}

void RankingDlg::on_destroy() {
    InGameUIMgr::forget_menu(this);
}

void RankingDlg::show_dlg() {
    wire_buttons();
    DialogSteps::show(*this, *this);
    set_visible(net_error_msg_, false);
    set_visible(logon_btn_group_, false);
    HLY_Helper::FA_LogEvent("Click_Ranking");
    DialogSteps::play_click();
    // A good list is kept for a while: reopening shows it without asking again.
    if (eng::Time::real_time_since_startup() <= rank_list_request_able_time_) return;
    // Reached only when no list is being kept. The placeholders and the empty list stay until a
    // good answer arrives, so old values are not taken for new ones.
    set_plain(my_nick_, NO_VALUE);
    set_plain(my_rank_, NO_VALUE);
    set_plain(my_dist_, NO_VALUE);
    clear_list();
    get_rank_list();
}

void RankingDlg::clear_list() {
    // Rows are held as Refs, so one that has already been destroyed elsewhere is passed over.
    for (const auto& row : rank_list_) {
        if (row) eng::destroy(row.get());
    }
    rank_list_.clear();
}

void RankingDlg::get_rank_list() {
    HLY_Helper* helper = HLY_Helper::Instance();
    const std::string gsn = helper->TW_GuestID;
    if (gsn.empty()) {
        // The top list is still asked for, anonymously.
        set_visible(net_error_msg_, true);
        set_visible(logon_btn_group_, true);
        // "0" takes the place of the missing id, and the empty nickname leaves the name label at
        // "-". A good answer hides the error message again, but the sign-in group stays visible.
        request_rank_list("0", "");
        return;
    }
    if (!helper->isLoginGPGS_AGC) {
        request_rank_list(gsn, helper->TW_UserNickName);
        return;
    }
    const eng::Ref<RankingDlg> self(this);
    helper->GPGS_AGC_GetUserNickName([self, gsn](const std::string& name) {
        if (!self) return;
        // The platform name is cut to the same limit as the nicknames in the list, otherwise a
        // long name could not equal its own entry. An empty one falls back to the stored nickname.
        const std::string nick = name.empty() ? HLY_Helper::Instance()->TW_UserNickName
                                              : Util::get_limit_nick(name, Def::NICK_LIMIT);
        self->request_rank_list(gsn, nick);
    });
}

void RankingDlg::request_rank_list(const std::string& gsn, const std::string& nick) {
    const HLY_Helper::NetForm form = RankApiForm::real_number(gsn, nick);
    eng::Log::info("Request RankList gsn:{0}, nick:{1}", eng::excerpt(gsn), eng::excerpt(nick));
    HLY_Helper* helper = HLY_Helper::Instance();
    const eng::Ref<RankingDlg> self(this);
    helper->NetRequestUrl(Def::get_net_url(), form,
                          [self, nick](bool success, const nlohmann::ordered_json& answer) {
                              if (self) self->on_rank_answer(success, answer, nick);
                          });
}

void RankingDlg::on_rank_answer(bool success, const nlohmann::ordered_json& answer,
                                const std::string& nick) {
    // A failed request and an answer of the wrong shape end the same way: data is empty, and
    // labels, rows and cool time are left untouched.
    const auto data = success ? RankListData::from_answer(answer) : std::nullopt;
    if (!data) {
        eng::Log::warning("Rank list: the game server's answer was not a list; nothing shown");
        set_visible(net_error_msg_, true);
        return;
    }
    // An answer at 100 s keeps the list until 160 s; an opening after that asks again.
    rank_list_request_able_time_ = eng::Time::real_time_since_startup() + RANK_LIST_REQ_COOL_TIME;
    // The labels must be final before the rows are built, because on_recive_rank_data reads the
    // player's nickname and rank back from them.
    set_plain(my_rank_, data->rank_);
    set_plain(my_dist_, data->acc_point_);
    if (!nick.empty()) set_plain(my_nick_, nick);
    // A rank of "0" or an empty one is shown as no rank, and the distance goes with it. The "-"
    // then also keeps every row from being marked as the player's own.
    if (data->rank_ == "0" || data->rank_.empty()) {
        set_plain(my_rank_, NO_VALUE);
        set_plain(my_dist_, NO_VALUE);
    }
    // show_dlg has usually emptied the list already, but a request made after signing in does not
    // pass through it, so the earlier rows would otherwise remain above the new ones.
    clear_list();
    on_recive_rank_data(*data);
    set_visible(net_error_msg_, false);
}

void RankingDlg::on_recive_rank_data(const RankListData& rank_data) {
    if (!default_item_ || !scroll_view_contents_) {
        eng::Log::error("RankingDlg: no template row or list; the ranking stays empty");
        return;
    }
    const std::string own_nick = text_of(my_nick_);
    const std::string own_rank = text_of(my_rank_);
    const eng::GameObject* tmpl = default_item_->game_object();
    for (const RankEntryData& entry : rank_data.top_) {
        eng::GameObject* copy = eng::instantiate(tmpl, scroll_view_contents_.get(), false);
        auto* row = copy ? copy->get_component<RankDefaultItem>() : nullptr;
        // A copy without the row component is not listed. Names follow the number of rows kept, so
        // they run on without a gap.
        if (!row) continue;
        // Named by place in the list, so a UI dump or a scripted tap can tell the rows apart.
        copy->set_name(fmt::format("row_{}", rank_list_.size() + 1));
        // Only a real rank can be the player's: "-" against "-" is no match.
        const bool own = entry.nick_ == own_nick && entry.rank_ == own_rank &&
                         RankListData::decimal_rank(entry.rank_).has_value();
        // set_data also activates the copy, which matters because the template was switched off in
        // awake.
        row->set_data(entry.rank_, entry.nick_, entry.dist_, entry.country_, own);
        rank_list_.emplace_back(copy);
    }
}

void RankingDlg::hide_dlg() {
    // Taps during the opening or closing tween are ignored, so a double tap cannot close the
    // dialog twice.
    if (!DialogSteps::is_shown(*this) || !DialogSteps::is_tween_done(*this)) return;
    DialogSteps::play_click();
    DialogSteps::close(*this);
}

bool RankingDlg::close_by_back_press() {
    // During the tween hide_dlg would do nothing, so false is returned here instead of reporting a
    // close.
    if (!DialogSteps::is_tween_done(*this)) return false;
    hide_dlg();
    return true;
}

void RankingDlg::on_btn_logon() {
    if (!DialogSteps::is_shown(*this)) return;
    DialogSteps::play_click();
    // Hidden while the sign-in runs, so the button cannot start a second one; a failed sign-in
    // brings it back.
    set_visible(logon_btn_group_, false);
    const eng::Ref<RankingDlg> self(this);
    HLY_Helper::Instance()->TWPlugin_LoginGameCenter([self](bool result) {
        if (!self) return;
        HLY_Helper* helper = HLY_Helper::Instance();
        set_visible(self->logon_btn_group_, !result);
        eng::Log::info("r:{0} logon:{1}", result, helper->TW_GuestID);
        if (!result) return;
        // Goes straight to the request without looking at the cool time, so the anonymous list is
        // replaced as soon as the player has signed in.
        self->get_rank_list();
    });
}
