#pragma once

namespace engine {
class Node;
class Object;
}  // namespace engine
class ItemInfoDelegate;

// The item popup that the chapter screens show while a finger holds one of their drop icons: the icon's tag is the
// item id, the popup stands beside the icon on the side towards the screen's centre and goes when the finger lifts.
namespace helddrop {

constexpr int kTag = 10000;
// How far beside the held icon the popup stands.
constexpr float kShift = 228;

// Shows the popup of the held icon `sender` on `popup`; nothing when the sender is no node or no item.
void show(engine::Node* popup, engine::Object* sender, ItemInfoDelegate* delegate);
void close(engine::Node* popup);

}  // namespace helddrop
