#pragma once
// Opens the store a --store value names: "sqlite:FILE" or "redis://HOST:PORT".
#include <memory>
#include <string>

#include "rank_store.h"

class RankStoreFactory {
public:
    static std::unique_ptr<RankStore> open(const std::string& store, std::string& error);
};
