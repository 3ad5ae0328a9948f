#pragma once

#include "zarvo/core/memory.h"
#include "zarvo/core/vec.h"
#include "zarvo/graphics/imageref.h"
#include "zarvo/graphics/pixels.h"
#include "zarvo/gui/context.h"
#include "zarvo/math/box.h"
#include "zarvo/window/input.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvo {

inline constexpr std::uint32_t flagRaw = 1;           ///< Draws over the lit picture, in `onDrawRaw`.
inline constexpr std::uint32_t flagPBR = 2;           ///< Draws on the layers to be lit, in `onDrawPBR`.
inline constexpr std::uint32_t flagAnimated = 4;      ///< Receives `onAnimate`.
inline constexpr std::uint32_t flagDrawAloneRaw = 8;  ///< `onDrawRaw` runs alone and may use the pool.
inline constexpr std::uint32_t flagDrawAlonePBR = 16; ///< `onDrawPBR` runs alone and may use the pool.

/// The height of a surface that is neither raised nor sunken.
inline constexpr L16 defaultDepth{15000};

/// What to redraw.
enum class UILayer : std::int32_t {
    byFlags,   ///< Whatever the element draws on.
    rawOnly,   ///< The raw layer, which needs no lighting.
    allLayers, ///< The lit layers, and the raw layer over them.
};

/// What an element makes of a click.
enum class Click : std::int32_t {
    handledAndFocus, ///< It takes the keyboard focus.
    handled,         ///< The focus stays where it is.
    startDrag,       ///< It takes the focus and becomes the dragged element.
    notHandled,
};

/// The base of every widget: a rectangle in a tree, which draws itself and answers the mouse and the keys.
///
/// Threads. `setDirty`, `setDirtyWhole` and `position` may be called from any thread, the audio thread
/// included. All else belongs to the window, which never lets input, animation, layout and drawing overlap:
/// plain fields will do for whatever only those touch. What a parameter listener writes must be atomic, and
/// must be written before the call to `setDirty`. Elements that do not overlap are drawn at the same time, so
/// a draw may write to nothing that other elements use.
class UIElement {
public:
    UIElement(UIContext& context, std::uint32_t flags);
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;
    virtual ~UIElement();

    UIContext& context() const { return context_; }
    std::uint32_t flags() const { return flags_; }

    /// The name by which scripts find the element. It is cut after `maxIdLength` characters.
    static constexpr std::size_t maxIdLength = 63;
    std::string_view id() const { return id_.data(); }
    void setId(std::string_view id);

    // The tree

    /// Takes over `child` and puts it above the earlier children of its z-order.
    template <class Element>
    Element& addChild(Owned<Element> child) {
        Element& added = *child;
        adopt(std::move(child));
        return added;
    }

    UIElement* parent() const { return parent_; }
    std::span<const Owned<UIElement>> children() const { return children_; }

    /// This element or its first descendant of that name; null when there is none.
    UIElement* getElementById(std::string_view id);

    // Placement. A change redraws what it affects.

    /// In pixels of the whole UI, not of the parent.
    Box position() const { return {x1_, y1_, x2_, y2_}; }
    int width() const { return position().width(); }
    int height() const { return position().height(); }
    void setPosition(Box position);

    /// The element's own wish; `visibilityStatus` also takes its ancestors into account.
    bool visible() const { return visible_; }
    bool visibilityStatus() const { return visibilityStatus_; }
    void setVisible(bool visible);

    /// Higher elements are drawn later and asked about the mouse earlier.
    int zOrder() const { return zOrder_; }
    void setZOrder(int zOrder);

    bool isDragged() const { return context_.draggedElement() == this; }
    bool isHovered() const { return context_.hoveredElement() == this; }
    bool isFocused() const { return context_.focusedElement() == this; }

    /// Asks for a redraw of the whole element.
    virtual void setDirtyWhole(UILayer layer = UILayer::byFlags);

    /// Asks for a redraw of `rect`, which is in local coordinates and may reach beyond the element.
    virtual void setDirty(Box rect, UILayer layer = UILayer::byFlags);

    virtual MouseCursor cursorWhenDragged() const { return cursorWhenDragged_; }
    virtual void setCursorWhenDragged(MouseCursor cursor) { cursorWhenDragged_ = cursor; }
    virtual MouseCursor cursorWhenMouseOver() const { return cursorWhenMouseOver_; }
    virtual void setCursorWhenMouseOver(MouseCursor cursor) { cursorWhenMouseOver_ = cursor; }

    // For widgets to override. Coordinates are local: (0, 0) is the element's top left pixel.

    /// Lays the children out after a change of position.
    virtual void reflow() {}

    /// Whether the mouse at this point is over the element.
    virtual bool contains(int x, int y) const;

    virtual void onMouseEnter() {}
    virtual void onMouseExit() {}
    virtual Click onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState);

    /// The wheel and key handlers answer whether they used the event.
    virtual bool onMouseWheel(int x, int y, int wheelX, int wheelY, MouseState mouseState);
    virtual void onMouseMove(int x, int y, int dx, int dy, MouseState mouseState);

    /// Every `onBeginDrag` is followed by one `onStopDrag`, even if the window closes in between.
    virtual void onBeginDrag() {}
    virtual void onStopDrag() {}
    virtual void onMouseDrag(int x, int y, int dx, int dy, MouseState mouseState);

    virtual void onFocusEnter() {}
    virtual void onFocusExit() {}
    virtual bool onKeyDown(Key key);
    virtual bool onKeyUp(Key key);

    /// Paints `areas` and nothing else. They are disjoint and lie within the images, which are smaller than
    /// the element when it reaches beyond the UI.
    virtual void onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas);

    /// As `onDrawRaw`. The base paints a checkerboard, which gives away a widget that forgot to draw.
    virtual void onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer,
                           ImageRef<RGBA> materialLayer, std::span<const Box> areas);

    /// `dt` seconds have passed since the last frame, `time` since the window opened.
    virtual void onAnimate(double dt, double time);

    // For the editor root: walks over this element and its descendants, in pixels of the whole UI.

    /// Reaches hidden elements too.
    virtual void animate(double dt, double time);

    bool mouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState);
    bool mouseWheel(int x, int y, int wheelX, int wheelY, MouseState mouseState);

    /// Answers whether an element is under the mouse, here or, as `hoverTaken` says, earlier in the walk.
    bool mouseMove(int x, int y, int dx, int dy, MouseState mouseState, bool hoverTaken);

    bool keyDown(Key key);
    bool keyUp(Key key);

    /// Appends the visible elements that draw on each layer, parents before their children.
    void getDrawLists(Vec<UIElement*>& rawList, Vec<UIElement*>& pbrList);

    /// Draws this element alone, where it meets `areas`.
    void renderRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas);
    void renderPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material,
                   std::span<const Box> areas);

    // The script bridge's note of this element's class, and of the virtual machine that it was found in.
    void* wrenClassCache = nullptr;
    std::int32_t wrenClassGeneration = 0;

protected:
    /// For a parent whose children use its members until they are gone.
    void destroyChildren();

private:
    struct ChildrenByHeight {
        std::span<UIElement*const> above, below;
    };

    void adopt(Owned<UIElement> child);
    void markDirty(Box area, UILayer layer);
    void recomputeVisibilityStatus(bool parentVisible);
    ChildrenByHeight recomputeZOrderedChildren();
    bool isUnder(int localX, int localY) const { return visibilityStatus_ && contains(localX, localY); }
    bool takeClick(Click click);
    Box gatherLocalAreas(Box imageBounds, std::span<const Box> areas);

    UIContext& context_;
    const std::uint32_t flags_;
    UIElement* parent_ = nullptr;
    std::vector<Owned<UIElement>> children_;
    std::array<char, maxIdLength + 1> id_{};

    // Another thread may read a mix of two positions during a move. No harm: the move redraws both.
    std::atomic<int> x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int zOrder_ = 0;
    bool visible_ = true;
    bool visibilityStatus_ = true;
    MouseCursor cursorWhenDragged_ = MouseCursor::arrow;
    MouseCursor cursorWhenMouseOver_ = MouseCursor::arrow;

    // Scratch space, kept so that a steady redraw allocates nothing.
    Vec<Box> localAreas_;
    Vec<UIElement*> inputOrder_;
};

/// Negative when `a` lies under `b`, positive when it lies over it.
inline int compareZOrder(const UIElement* a, const UIElement* b) {
    return (a->zOrder() > b->zOrder()) - (a->zOrder() < b->zOrder());
}

} // namespace zarvo
