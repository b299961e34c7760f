// The helper's more-games popup: the catalogue request, the picture cache ("MC_{0}" keys: the
// entry's date in the preferences, the pixels in a file of the same name) and the popup itself.
#include <memory>
#include <string>

#include "engine/net/http_transfer.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "services/hly_helper.h"
#include "services/image_save_info.h"
#include "services/more_game_catalogue.h"
#include "services/more_game_popup.h"
#include "services/net_image.h"
#include "services/net_request_events.h"

namespace {

bool on_mobile() {
    return eng::Application::is_android() || eng::Application::is_ios();
}

// The first root canvas of the active scene, else of any scene.
eng::Canvas* first_canvas() {
    const auto canvases = eng::Canvas::root_canvases_in_draw_order();
    eng::Scene* active = eng::SceneManager::active_scene();
    for (eng::Canvas* c : canvases) {
        if (c->game_object()->scene() == active) return c;
    }
    return canvases.empty() ? nullptr : canvases.front();
}

}  // namespace

void HLY_Helper::Request_MoreGameList() {
    const std::string url = eng::Settings::get(MORE_GAME_URL_SETTING);
    if (url.empty()) return;
    if (!Trans_PopupMoreGame) {
        MoreGamePopup* popup = MoreGamePopup::create(transform());
        Trans_PopupMoreGame = popup->transform();
        img_popupMoreGame = popup->picture();
        Layout_imgMoreGame = popup->picture_layout();
    }
    send_more_game_request();
}

void HLY_Helper::send_more_game_request() {
    const std::string url = eng::Settings::get(MORE_GAME_URL_SETTING);
    eng::Log::info("MoreGame catalogue request: {0}", url);
    NetRequestUrl(url, std::nullopt, [this](bool success, const nlohmann::ordered_json& answer) {
        on_more_game_list(success, answer);
    });
}

void HLY_Helper::on_more_game_list(bool success, const nlohmann::ordered_json& answer) {
    if (!success) {
        const std::string why = answer.is_string() ? answer.get<std::string>() : answer.dump();
        if (Cnt_RetryMoreGameRequest < MaxCount_RetryMoreGameRequest) {
            eng::Log::warning("MoreGame catalogue request failed ({0}); retry {1} of {2} in {3} s",
                              why, Cnt_RetryMoreGameRequest + 1, MaxCount_RetryMoreGameRequest,
                              delay_retryMoreGameRequest);
            start_routine(retry_more_game_request());
        } else {
            eng::Log::error("MoreGame catalogue request failed ({0}); no more retries", why);
        }
        return;
    }
    List_MoreGame = MoreGameCatalogue::parse(answer);
    eng::Log::info("MoreGame catalogue: {0} entries", List_MoreGame.size());
    if (!List_MoreGame.empty()) start_routine(LoadImage_MoreGame());
}

eng::Routine HLY_Helper::retry_more_game_request() {
    co_await eng::wait_seconds(delay_retryMoreGameRequest);
    Retry_MoreGameRequest();
}

void HLY_Helper::Retry_MoreGameRequest() {
    ++Cnt_RetryMoreGameRequest;
    send_more_game_request();
}

eng::Routine HLY_Helper::LoadImage_MoreGame() {
    co_await eng::next_frame();
    // One entry after another; the list may not change while this runs.
    for (size_t i = 0; i < List_MoreGame.size(); ++i) {
        std::shared_ptr<const eng::SpriteImage> image = cached_more_game_image(List_MoreGame[i]);
        if (!image) co_await download_more_game_image(i, &image);
        if (image) List_ImageMoreGame.emplace_back(static_cast<int>(i), std::move(image));
    }
    eng::Log::info("MoreGame pictures loaded: {0} of {1}", List_ImageMoreGame.size(),
                   List_MoreGame.size());
}

std::shared_ptr<const eng::SpriteImage> HLY_Helper::cached_more_game_image(
    const MoreGameData& entry) {
    const std::string key = entry.cache_key();
    const std::string stored = eng::PlayerPrefs::get_string(key);
    if (stored.empty() || !ExistBinaryFile(key)) return nullptr;
    const auto date = MoreGameData::parse_date(stored);
    if (!date || *date != entry.update_date) {
        eng::Log::info("MoreGame {0}: picture of {1} replaced by that of {2}", key, stored,
                       entry.update_date_text());
        return nullptr;
    }
    const auto text = LoadBinaryData(key, MORE_GAME_CACHE_BYTES);
    if (!text) return nullptr;
    std::string error;
    auto info = ImageSaveInfo::from_text(*text, NetImage::MAX_PIXELS, &error);
    if (!info) {
        eng::Log::error("MoreGame {0}.bytes unusable ({1}); downloading the picture again", key,
                        error);
        return nullptr;
    }
    return std::make_shared<const eng::SpriteImage>(info->to_image());
}

eng::Routine HLY_Helper::download_more_game_image(size_t index,
                                                  std::shared_ptr<const eng::SpriteImage>* out) {
    const MoreGameData entry = List_MoreGame[index];
    NetRequestEvents::notify_sent("GET", entry.material_link, nullptr);
    std::unique_ptr<eng::HttpTransfer> http = eng::HttpTransfer::get(entry.material_link);
    const double until = eng::Time::time() + MORE_GAME_IMAGE_WAIT;
    http->poll();
    while (!http->is_done() && http->error().empty() && eng::Time::time() < until) {
        co_await eng::next_frame();
        http->poll();
    }
    std::string why = http->error();
    if (http->is_done()) {
        if (auto image = NetImage::decode(http->body(), &why)) {
            cache_more_game_image(entry, *image);
            *out = std::make_shared<const eng::SpriteImage>(std::move(*image));
            co_return;
        }
    } else if (why.empty()) {
        why = "no answer in 30 s";
    }
    eng::Log::error("Net Img Load Err : {0} ({1})", entry.material_link, why);
}

void HLY_Helper::cache_more_game_image(const MoreGameData& entry, const eng::SpriteImage& image) {
    const std::string key = entry.cache_key();
    // The date goes in only once the pixels are safely written.
    if (!SaveBinaryFile(ImageSaveInfo::from_image(image).to_text(), key)) return;
    eng::PlayerPrefs::set_string(key, entry.update_date_text());
    eng::PlayerPrefs::save();
}

bool HLY_Helper::isLoadedMoreGame() const {
    return Trans_PopupMoreGame && !List_ImageMoreGame.empty();
}

bool HLY_Helper::isShowMoreGame() const {
    return Trans_PopupMoreGame && Trans_PopupMoreGame->game_object()->active_self();
}

UIMenuSequence* HLY_Helper::more_game_menu() const {
    if (!isShowMoreGame()) return nullptr;
    return Trans_PopupMoreGame->game_object()->get_component<MoreGamePopup>();
}

void HLY_Helper::ShowPopup_MoreGame() {
    if (!isLoadedMoreGame()) return;
    if (on_mobile()) sdk().log_tracking_event("MOREGAME_C", "IMP");
    nowIndex_showMoreGame =
        eng::Random::game().range(0, static_cast<int>(List_ImageMoreGame.size()));
    const auto& shown = List_ImageMoreGame[static_cast<size_t>(nowIndex_showMoreGame)];
    if (img_popupMoreGame) img_popupMoreGame->set_texture(shown.sprite);
    if (Layout_imgMoreGame) {
        Layout_imgMoreGame->set_min_height(width_moreGame /
                                           static_cast<float>(shown.sprite->width) *
                                           static_cast<float>(shown.sprite->height));
    }
    auto* go = Trans_PopupMoreGame->game_object();
    if (auto* popup = go->get_component<MoreGamePopup>()) popup->fit_picture();
    if (eng::Canvas* canvas = first_canvas()) {
        Trans_PopupMoreGame->set_parent(canvas->transform(), false);
        Trans_PopupMoreGame->set_sibling_index(canvas->transform()->child_count() - 1);
    }
    go->set_active(true);
}

void HLY_Helper::ClickOpen_MoreGame() {
    if (nowIndex_showMoreGame < 0 ||
        nowIndex_showMoreGame >= static_cast<int>(List_ImageMoreGame.size()))
        return;
    const int idx = List_ImageMoreGame[static_cast<size_t>(nowIndex_showMoreGame)].idx_info;
    if (idx < 0 || idx >= static_cast<int>(List_MoreGame.size())) return;
    const MoreGameData& entry = List_MoreGame[static_cast<size_t>(idx)];
    if (on_mobile()) {
        sdk().log_tracking_event(fmt::format("MOREGAME_C_{0}_{1}", entry.app_id, entry.material_id),
                                 "DOWNLOAD");
    }
    // The opener refuses every scheme but the store and web ones.
    eng::Application::open_url(eng::Application::is_ios() ? entry.link_url_ios
                                                          : entry.link_url_aos);
}

void HLY_Helper::Close_MoreGame() {
    if (!Trans_PopupMoreGame) return;
    Trans_PopupMoreGame->game_object()->set_active(false);
    Trans_PopupMoreGame->set_parent(transform(), false);
}
