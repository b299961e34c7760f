// Fills scenes from their documents: load_scene("in_game") reads "Scene/in_game".
#pragma once

#include <string_view>

namespace eng {

class Scene;

class SceneDocumentLoader {
public:
    // Plugs load() into SceneManager.
    static void install();
    // Builds the objects of "Scene/<name>" into scene, wired and woken as one tree. False (one
    // error line) when the document is missing or unusable; bad parts alone are skipped.
    static bool load(Scene& scene, std::string_view name);
};

}  // namespace eng
