/*
 * Binds component classes to the text names by which scene and prefab documents refer to them, one
 * call per class. It keeps no state of its own and only fills the engine's ComponentRegistry, so
 * it has to run before the first document is loaded; GameStart::run() calls it ahead of the boot
 * scene. A new component that a document names needs both its header and a line here.
 */
#include "core/game_components.h"

#include "audio/sound_manager.h"
#include "audio/sound_player.h"
#include "core/ani_event_receiver.h"
#include "core/effect_data.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "core/setup.h"
#include "engine/resources/component_registry.h"
#include "services/dialog_view.h"
#include "services/hly_helper.h"
#include "services/hly_policy.h"
#include "services/logo_mgr.h"
#include "services/notice_popup.h"
#include "services/y_ads_manager.h"
#include "sim/attitude_cue.h"
#include "sim/balance_guide.h"
#include "sim/boat_buttom.h"
#include "sim/boat_controller.h"
#include "sim/boat_gear_ui.h"
#include "sim/cam_script.h"
#include "sim/jump_board_data.h"
#include "sim/level_produce.h"
#include "sim/road_manager.h"
#include "sim/road_pariticls_updator.h"
#include "ui/boat_item_ui_data.h"
#include "ui/boat_random_ui_data.h"
#include "ui/boat_scroll_ui.h"
#include "ui/boat_select_ui.h"
#include "ui/cheat_ui.h"
#include "ui/first_run_hint_ui.h"
#include "ui/force_boost_upgrade_ui.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/localize_text.h"
#include "ui/mini_localize_text.h"
#include "ui/pause_dlg.h"
#include "ui/policy_card_ui.h"
#include "ui/quit_dlg.h"
#include "ui/rank_default_item.h"
#include "ui/ranking_dlg.h"
#include "ui/result_ui.h"
#include "ui/review_dlg.h"
#include "ui/setting_dlg.h"
#include "ui/top_pannel_ui.h"
#include "ui/upgrade_contents_ui.h"

void register_game_components() {
    using eng::ComponentRegistry;
    // The compiler checks the class but not the text. Renaming a class therefore changes only the
    // template argument, while the string has to stay as the documents spell it, including
    // spellings such as "TopPannelUI" and "BoatButtom".
    ComponentRegistry::register_type<Setup>("Setup");
    ComponentRegistry::register_type<ObjectMgr>("ObjectMgr");
    // Documents can set values on this one too: EffectData::describe() lists the play time and the
    // self-destroy flag.
    ComponentRegistry::register_type<EffectData>("EffectData");
    ComponentRegistry::register_type<AniEventReceiver>("AniEventReceiver");
    // InGameMgr::describe() offers road_mgr_ to the document, so the link to the road can come
    // from scene data.
    ComponentRegistry::register_type<InGameMgr>("InGameMgr");
    ComponentRegistry::register_type<SoundManager>("SoundManager");
    ComponentRegistry::register_type<SoundPlayer>("SoundPlayer");
    ComponentRegistry::register_type<BoatController>("BoatController");
    ComponentRegistry::register_type<BoatGearUI>("BoatGearUI");
    ComponentRegistry::register_type<RoadManager>("RoadManager");
    ComponentRegistry::register_type<RoadPariticlsUpdator>("RoadPariticlsUpdator");
    // InGameMgr::cache_load() looks this up on the object built from the jump-board prefab instead
    // of adding it in code.
    ComponentRegistry::register_type<JumpBoardData>("JumpBoardData");
    ComponentRegistry::register_type<CamScript>("CamScript");
    ComponentRegistry::register_type<BalanceGuide>("BalanceGuide");
    ComponentRegistry::register_type<AttitudeCue>("AttitudeCue");
    // InGameMgr::cache_boat() looks this up on the built water object; without it the water bounce
    // events have no receiver.
    ComponentRegistry::register_type<BoatButtom>("BoatButtom");
    ComponentRegistry::register_type<InGameUIMgr>("InGameUIMgr");
    ComponentRegistry::register_type<TopPannelUI>("TopPannelUI");
    ComponentRegistry::register_type<ResultUI>("ResultUI");
    ComponentRegistry::register_type<LocalizeText>("LocalizeText");
    ComponentRegistry::register_type<MiniLocalizeText>("MiniLocalizeText");
    // Looked up on the object built from the skin-show prefab; if it is absent,
    // InGameMgr::cache_effect() logs an error and skins won are granted without a show.
    ComponentRegistry::register_type<LevelProduce>("LevelProduce");
    ComponentRegistry::register_type<BoatSelectUI>("BoatSelectUI");
    ComponentRegistry::register_type<BoatScrollUI>("BoatScrollUI");
    ComponentRegistry::register_type<BoatItemUIData>("BoatItemUIData");
    ComponentRegistry::register_type<BoatRandomUIData>("BoatRandomUIData");
    ComponentRegistry::register_type<SettingDlg>("SettingDlg");
    ComponentRegistry::register_type<PauseDlg>("PauseDlg");
    ComponentRegistry::register_type<QuitDlg>("QuitDlg");
    ComponentRegistry::register_type<LogoMgr>("LogoMgr");
    ComponentRegistry::register_type<HLY_Policy>("HLY_Policy");
    ComponentRegistry::register_type<PolicyCardUI>("PolicyCardUI");
    ComponentRegistry::register_type<HLY_Helper>("HLY_Helper");
    ComponentRegistry::register_type<ReviewDlg>("ReviewDlg");
    ComponentRegistry::register_type<RankingDlg>("RankingDlg");
    ComponentRegistry::register_type<RankDefaultItem>("RankDefaultItem");
    ComponentRegistry::register_type<CheatUI>("CheatUI");
    ComponentRegistry::register_type<FirstRunHintUI>("FirstRunHintUI");
    ComponentRegistry::register_type<UpgradeContentsUI>("UpgradeContentsUI");
    ComponentRegistry::register_type<ForceBoostUpgradeUI>("ForceBoostUpgradeUI");
    ComponentRegistry::register_type<YAdsManager>("YAdsManager");
    ComponentRegistry::register_type<DialogView>("DialogView");
    ComponentRegistry::register_type<NoticePopup>("NoticePopup");
}
