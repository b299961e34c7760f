#include "core/setup.h"

Setup* Setup::inst_ = nullptr;

void Setup::awake() {
    inst_ = this;
}

void Setup::on_destroy() {
    if (inst_ == this) inst_ = nullptr;
}
