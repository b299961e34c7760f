// The ranking dialog: the game server's top list of best distances with the player's own rank,
// asked for through the request queue and kept for a minute; a sign-in button when the player
// has no member id. The back key closes it.
#pragma once

#include <string>
#include <vector>

#include "engine/resources/field_list.h"
#include "engine/scene/ref.h"
#include "ui/ui_menu_sequence.h"

#include <nlohmann/json.hpp>

namespace eng {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace eng

class RankDefaultItem;
class RankListData;

class RankingDlg : public UIMenuSequenceOf<RankingDlg> {
public:
    static constexpr float RANK_LIST_REQ_COOL_TIME = 60.0f;  // seconds of real time a list is kept
    static constexpr const char* RANK_LIST_REQ_COUNT_STR = "100";  // list entries asked for

    // Wired in the scene.
    eng::Ref<RankDefaultItem> default_item_;  // the template row, never shown itself
    eng::Ref<eng::Transform> scroll_view_contents_;
    eng::Ref<eng::GameObject> logon_btn_group_;
    eng::Ref<eng::GameObject> net_error_msg_;
    eng::Ref<eng::Text> my_rank_;
    eng::Ref<eng::Text> my_nick_;
    eng::Ref<eng::Text> my_dist_;  // number only, no unit
    eng::Ref<eng::Button> btn_close_;
    eng::Ref<eng::Button> btn_logon_;

    std::vector<eng::Ref<eng::GameObject>> rank_list_;  // the rows of the current list
    double rank_list_request_able_time_ = 0.0;          // real time; a new request after it

    void show_dlg();
    void hide_dlg();
    bool close_by_back_press() override;
    void on_btn_logon();

    void get_rank_list();
    void request_rank_list(const std::string& gsn, const std::string& nick);
    void on_recive_rank_data(const RankListData& rank_data);

    static void describe(eng::FieldList<RankingDlg>& f);

    void awake() override;
    void on_destroy() override;

private:
    void wire_buttons();
    void clear_list();
    void on_rank_answer(bool success, const nlohmann::ordered_json& answer,
                        const std::string& nick);

    bool wired_ = false;
};
