// The four boat stats the shop sells; tabs, ladders and colours all follow this order.
#pragma once

#include <cstdint>

enum class eUpgradeContents : int32_t {
    kError = -1,
    kSpeed = 0,
    kBoost = 1,
    kBounce = 2,
    kOfflineGold = 3,
    kMax = 4,
};
