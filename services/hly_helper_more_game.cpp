// The helper's more-games popup: the catalogue request, the picture cache ("MC_{0}" keys: the
// entry's date in the preferences, the pixels in a file of the same name) and the popup itself.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/binary_file.h"
#include "engine/net/http_transfer.h"
#include "engine/platform/application.h"
#include "engine/platform/excerpt.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/platform/worker_job.h"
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

// "MC_" and an app id's digits, then the cache extension.
bool is_more_game_cache_file(std::string_view name) {
    const std::string_view ext = BinaryFile::EXTENSION;
    // The length test demands at least one character between prefix and extension. Without it
    // "MC_" plus the extension would pass, as all_of is true for an empty range.
    if (!name.starts_with("MC_") || !name.ends_with(ext) || name.size() <= 3 + ext.size())
        return false;
    // With the extension ".bytes", "MC_12.bytes" has 11 characters, so 11 - 3 - 6 = 2 are taken
    // from position 3: "12".
    const std::string_view id = name.substr(3, name.size() - 3 - ext.size());
    return std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Carries the outcome of a decode from the worker back to the download routine.
struct DecodedPicture {
    std::optional<eng::SpriteImage> image;
    std::string error;  // why there is none
};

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
    // The popup is built once; a later call finds the reference set and only sends the request
    // again.
    if (!Trans_PopupMoreGame) {
        MoreGamePopup* popup = MoreGamePopup::create(transform());
        Trans_PopupMoreGame = popup->transform();
        img_popupMoreGame = popup->picture();
        Layout_imgMoreGame = popup->picture_layout();
    }
    send_more_game_request();
}

void HLY_Helper::send_more_game_request() {
    // Read afresh for each request, so a retry uses the setting as it is at that moment.
    const std::string url = eng::Settings::get(MORE_GAME_URL_SETTING);
    eng::Log::info("MoreGame catalogue request: {0}", eng::excerpt(url));
    NetRequestUrl(url, std::nullopt, [this](bool success, const nlohmann::ordered_json& answer) {
        on_more_game_list(success, answer);
    });
}

void HLY_Helper::on_more_game_list(bool success, const nlohmann::ordered_json& answer) {
    if (!success) {
        // A failure may carry plain text or JSON: text is taken as it is, without the quotes dump
        // would add.
        const std::string why =
            eng::excerpt(answer.is_string() ? answer.get<std::string>() : answer.dump());
        // With the limit of 10, the first ten failures each start a retry and the eleventh gives
        // up, so at most eleven requests go out. Success does not set the counter back.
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
    // A catalogue whose entries change would otherwise leave megabytes behind at every start.
    if (MoreGameCatalogue::is_catalogue(answer)) prune_more_game_cache();
    if (!List_MoreGame.empty()) start_routine(LoadImage_MoreGame());
}

eng::Routine HLY_Helper::retry_more_game_request() {
    co_await eng::wait_seconds(delay_retryMoreGameRequest);
    Retry_MoreGameRequest();
}

void HLY_Helper::Retry_MoreGameRequest() {
    // Counted here and not where the wait starts, so a direct call uses up one of the retries too.
    ++Cnt_RetryMoreGameRequest;
    send_more_game_request();
}

eng::Routine HLY_Helper::LoadImage_MoreGame() {
    co_await eng::next_frame();
    // One entry after another; the list may not change while this runs.
    for (size_t i = 0; i < List_MoreGame.size(); ++i) {
        // The cache is tried first; a null result, for whatever reason, leads to a download. If
        // that fails as well, the entry is skipped and the others still load.
        std::shared_ptr<const eng::SpriteImage> image = cached_more_game_image(List_MoreGame[i]);
        if (!image) co_await download_more_game_image(i, &image);
        // The catalogue index is stored with the picture because skipped entries shift the
        // positions: if the second of three fails, pictures 0 and 1 belong to entries 0 and 2.
        if (image) List_ImageMoreGame.emplace_back(static_cast<int>(i), std::move(image));
    }
    eng::Log::info("MoreGame pictures loaded: {0} of {1}", List_ImageMoreGame.size(),
                   List_MoreGame.size());
}

// Gives the cached picture only if the stored date, the file and its content all hold up; each
// other outcome returns null, which makes the caller download it.
std::shared_ptr<const eng::SpriteImage> HLY_Helper::cached_more_game_image(
    const MoreGameData& entry) {
    const std::string key = entry.cache_key();
    const std::string stored = eng::PlayerPrefs::get_string(key);
    // Date and pixels are kept in two places and either can be missing alone, so both are
    // required.
    if (stored.empty() || !ExistBinaryFile(key)) return nullptr;
    const auto date = MoreGameData::parse_date(stored);
    // A stored date that cannot be parsed is treated like a changed one. The old file stays until
    // a new download overwrites it.
    if (!date || *date != entry.update_date) {
        eng::Log::info("MoreGame {0}: picture of {1} replaced by that of {2}", key,
                       eng::excerpt(stored), entry.update_date_text());
        return nullptr;
    }
    // Passes its own size limit, as the overload without one applies the general limit for binary
    // files.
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
    // A copy, so the entry stays valid across the frames this routine waits.
    const MoreGameData entry = List_MoreGame[index];
    NetRequestEvents::notify_sent("GET", entry.material_link, nullptr);
    // The picture is fetched by a transfer of its own and not through net_queue, so a slow one
    // does not hold up queued requests.
    std::unique_ptr<eng::HttpTransfer> http = eng::HttpTransfer::get(entry.material_link);
    const double until = eng::Time::time() + MORE_GAME_IMAGE_WAIT;
    http->poll();
    // Ends on an answer, an error or the time limit; the code below tells them apart by is_done
    // first and then by whether an error text is present.
    while (!http->is_done() && http->error().empty() && eng::Time::time() < until) {
        co_await eng::next_frame();
        http->poll();
    }
    std::string why = http->error();
    if (http->is_done()) {
        // Decoding takes up to tens of milliseconds: off the frame.
        eng::WorkerJob<DecodedPicture> decoding([bytes = http->body()] {
            DecodedPicture d;
            d.image = NetImage::decode(bytes, &d.error);
            return d;
        });
        http.reset();
        while (!decoding.done()) co_await eng::next_frame();
        DecodedPicture decoded = decoding.take();
        if (decoded.image) {
            // Must come before the next line, which moves the pixels out of the decoded image.
            cache_more_game_image(entry, *decoded.image);
            *out = std::make_shared<const eng::SpriteImage>(std::move(*decoded.image));
            // Success leaves here. On every path that reaches the log line below, *out has not
            // been touched and is still the caller's null.
            co_return;
        }
        why = decoded.error;
    } else if (why.empty()) {
        why = "no answer in 30 s";
    }
    eng::Log::error("Net Img Load Err : {0} ({1})", eng::excerpt(entry.material_link),
                    eng::excerpt(why));
}

void HLY_Helper::cache_more_game_image(const MoreGameData& entry, const eng::SpriteImage& image) {
    const std::string key = entry.cache_key();
    // The date goes in only once the pixels are safely written.
    if (!SaveBinaryFile(ImageSaveInfo::from_image(image).to_text(), key)) return;
    // Until the new date is stored, a changed entry still has its old one, so an interruption
    // before this point leads to another download at the next load.
    eng::PlayerPrefs::set_string(key, entry.update_date_text());
    eng::PlayerPrefs::save();
}

// Relies on List_MoreGame already holding the new catalogue. A valid catalogue with no entries
// therefore clears all cached pictures.
void HLY_Helper::prune_more_game_cache() {
    std::set<std::string> listed;
    for (const MoreGameData& entry : List_MoreGame) listed.insert(entry.cache_key());
    // Keys are gathered first and deleted afterwards, since it is unspecified whether a running
    // directory iteration notices files removed meanwhile.
    std::vector<std::string> stale;
    std::error_code ec;
    for (const auto& file :
         std::filesystem::directory_iterator(eng::Application::persistent_data_path(), ec)) {
        const std::string name = file.path().filename().string();
        if (!is_more_game_cache_file(name)) continue;
        // The file name without its extension is also the preference key, so one string serves to
        // delete both.
        std::string key = file.path().stem().string();
        if (!listed.contains(key)) stale.push_back(std::move(key));
    }
    for (const std::string& key : stale) {
        DeleteBinaryFile(key);
        eng::PlayerPrefs::delete_key(key);
    }
    if (stale.empty()) return;
    eng::Log::info("MoreGame cache: {0} pictures of apps no longer listed deleted", stale.size());
    if (!eng::PlayerPrefs::save())
        eng::Log::error("MoreGame cache: the preferences were not saved");
}

bool HLY_Helper::isLoadedMoreGame() const {
    // True from the first picture on, even while later ones are still loading; the popup then
    // chooses among those present.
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
    // Picks among the loaded pictures, not the catalogue entries, so an entry whose picture failed
    // is never shown.
    nowIndex_showMoreGame =
        eng::Random::game().range(0, static_cast<int>(List_ImageMoreGame.size()));
    const auto& shown = List_ImageMoreGame[static_cast<size_t>(nowIndex_showMoreGame)];
    if (img_popupMoreGame) img_popupMoreGame->set_texture(shown.sprite);
    // A tall picture is shown narrower, so the close button and title stay on the screen.
    const glm::vec2 size =
        MoreGamePopup::shown_size(width_moreGame, shown.sprite->width, shown.sprite->height);
    if (Layout_imgMoreGame) Layout_imgMoreGame->set_min_height(size.y);
    auto* go = Trans_PopupMoreGame->game_object();
    if (auto* popup = go->get_component<MoreGamePopup>()) popup->fit_picture(size);
    if (eng::Canvas* canvas = first_canvas()) {
        Trans_PopupMoreGame->set_parent(canvas->transform(), false);
        // The count is taken after the popup has joined the canvas and includes it: with four
        // children it gets index 3, the last place.
        Trans_PopupMoreGame->set_sibling_index(canvas->transform()->child_count() - 1);
    }
    // Activated last, when picture, size and parent are already set, so no earlier picture shows
    // in between.
    go->set_active(true);
}

void HLY_Helper::ClickOpen_MoreGame() {
    // The index is -1 until the popup has been shown once, and a click then does nothing.
    if (nowIndex_showMoreGame < 0 ||
        nowIndex_showMoreGame >= static_cast<int>(List_ImageMoreGame.size()))
        return;
    // Leads from the picture back to its catalogue entry, as the two lists may differ in length
    // and order of positions.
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
    // Brought back under the helper, which survives scene loads; left on the canvas, the popup
    // would be destroyed along with that canvas's scene.
    Trans_PopupMoreGame->set_parent(transform(), false);
}
