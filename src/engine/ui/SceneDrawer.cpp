/*
 * Turns a node tree into a flat draw list by a depth-first walk that passes the world matrix and
 * alpha down as arguments, so each node's matrix is multiplied once instead of climbing to the
 * root again.
 */
#include "engine/ui/SceneDrawer.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Node.h"

namespace Engine {

namespace {
void Walk(const Node& node, const Affine2D& parentWorld, float parentAlpha, DrawList& list) {
    // Returning here drops the whole subtree. Destroyed nodes vanish at once, though they are
    // freed later.
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    float alpha = parentAlpha;
    // Nested groups at 0.5 and 0.5 draw at 0.25.
    if (const auto* group = node.GetComponent<CanvasGroup>()) alpha *= group->Alpha();
    if (alpha <= 0) return;
    DrawContext context{list, parentWorld * node.LocalMatrix(), alpha};
    node.Draw(context);
    const bool clip = node.ClipsChildren();
    if (clip) {
        DrawCommand push;
        push.kind = DrawCommand::Kind::PushClip;
        push.corners = context.Corners(node.Size());
        list.push_back(std::move(push));
    }
    for (int i = 0; i < node.ChildCount(); ++i) Walk(node.ChildAt(i), context.world, alpha, list);
    if (clip) {
        DrawCommand pop;
        pop.kind = DrawCommand::Kind::PopClip;
        list.push_back(std::move(pop));
    }
}
}  // namespace

DrawList SceneDrawer::Draw(const Node& root) {
    DrawList list;
    Append(root, list);
    return list;
}

void SceneDrawer::Append(const Node& root, DrawList& list) {
    // Start from the root's parent transform so a subtree draws where it sits.
    const Affine2D parent = root.Parent() ? root.Parent()->WorldMatrix() : Affine2D{};
    // Alpha starts at 1, so groups above `root` do not count.
    Walk(root, parent, 1, list);
}

}  // namespace Engine
