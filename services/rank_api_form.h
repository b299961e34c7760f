// The two game-server forms, fields in the order the server expects them; both are POSTed to
// the game-server URL with "pg" naming the operation and every value sent as text.
#pragma once

#include <string>

#include "services/net_request_queue.h"

class RankApiForm {
public:
    // "0.00" with "." as the point, whatever the device's number format.
    static std::string format_point(float best_dist);
    // pg=rank_bestscore: a member's best distance in metres.
    static NetRequestQueue::NetForm best_score(const std::string& gsn, const std::string& nick,
                                               float best_dist);
    // pg=rank_realnumber: the top list with the asker's own rank; a player without a member id
    // asks as "0" with no nickname.
    static NetRequestQueue::NetForm real_number(const std::string& gsn, const std::string& nick);
};
