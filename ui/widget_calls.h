// Calls on scene references that a damaged or partial scene may leave unwired: a missing widget
// is skipped, never dereferenced.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

inline void set_visible(eng::GameObject* object, bool show) {
    if (object) object->set_active(show);
}

inline void set_visible(const eng::Ref<eng::GameObject>& object, bool show) {
    set_visible(object.get(), show);
}

inline void set_label(const eng::Ref<eng::Text>& label, std::string text) {
    if (label) label->set_text(std::move(text));
}

inline void set_interactable(const eng::Ref<eng::Button>& button, bool on) {
    if (button) button->set_interactable(on);
}

// Player-made text (nicknames) is shown as characters, never as markup.
inline void set_plain(const eng::Ref<eng::Text>& label, std::string text) {
    if (!label) return;
    label->set_rich_text(false);
    label->set_text(std::move(text));
}

inline void on_click(const eng::Ref<eng::Button>& button, std::function<void()> action) {
    if (button) button->on_click().add_listener(std::move(action));
}

// A button wired as its object: the click goes to the object's button, if it has one.
inline void on_click(const eng::Ref<eng::GameObject>& object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->get_component<eng::Button>()) {
        button->on_click().add_listener(std::move(action));
    }
}
