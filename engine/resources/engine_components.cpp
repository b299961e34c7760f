#include "engine/resources/engine_components.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wedge_collider.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_layout_group.h"

namespace eng {

void register_engine_components() {
    // The Transform is the node's own pose ("position", "rotation", "scale"), never a list
    // entry. Each engine layer adds its component types here as it gains them.
    ComponentRegistry::register_type<Rigidbody>("Rigidbody");
    ComponentRegistry::register_type<BoxCollider>("BoxCollider");
    ComponentRegistry::register_type<SphereCollider>("SphereCollider");
    ComponentRegistry::register_type<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::register_type<WedgeCollider>("WedgeCollider");
    ComponentRegistry::register_type<AudioSource>("AudioSource");
    ComponentRegistry::register_type<Animator>("Animator");
    ComponentRegistry::register_type<Camera>("Camera");
    ComponentRegistry::register_type<MeshRenderer>("MeshRenderer");
    ComponentRegistry::register_type<ParticleSystem>("ParticleSystem");
    ComponentRegistry::register_type<TextMesh>("TextMesh");
    ComponentRegistry::register_type<RectTransform>("RectTransform");
    ComponentRegistry::register_type<Image>("Image");
    ComponentRegistry::register_type<Text>("Text");

    // UI widgets and the pointer routing.
    ComponentRegistry::register_type<Canvas>("Canvas");
    ComponentRegistry::register_type<Button>("Button");
    ComponentRegistry::register_type<Toggle>("Toggle");
    ComponentRegistry::register_type<ToggleGroup>("ToggleGroup");
    ComponentRegistry::register_type<ScrollRect>("ScrollRect");
    ComponentRegistry::register_type<RectMask2D>("RectMask2D");
    ComponentRegistry::register_type<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::register_type<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::register_type<LayoutElement>("LayoutElement");
    ComponentRegistry::register_type<EventTrigger>("EventTrigger");
    ComponentRegistry::register_type<EventSystem>("EventSystem");
}

}  // namespace eng
