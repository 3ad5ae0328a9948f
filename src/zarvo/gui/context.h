#pragma once

#include "zarvo/core/vec.h"
#include "zarvo/gui/boxlist.h"
#include "zarvo/gui/sizeconstraints.h"

#include <array>
#include <string_view>

namespace zarvo {

class GUIGraphics;
class IProfiler;
class ThreadPool;
class UIElement;

/// What a widget may ask of the editor that it lives in.
class IUIContext {
public:
    static constexpr int numUserPointers = 16;

    virtual float getUIScale() const = 0;
    virtual float getUserScale() const = 0;

    virtual Size getDefaultUISizeInPixels() const = 0;
    virtual int getDefaultUIWidth() const = 0;
    virtual int getDefaultUIHeight() const = 0;

    /// The size that the widgets are laid out in.
    virtual Size getUISizeInPixelsUser() const = 0;

    /// The size of the window, which may leave a border around the widgets.
    virtual Size getUISizeInPixelsLogical() const = 0;
    virtual Size getUISizeInPixelsPhysical() const = 0;

    /// Asks the host for another window size, and answers false when there will be none. The editor may have
    /// been laid out anew when this returns, or may be so a little later.
    virtual bool requestUIResize(int width, int height) = 0;

    /// Has the next draw call `GUIGraphics::onScreenshot`. Any thread.
    virtual void requestUIScreenshot() = 0;

    virtual void getUINearestValidSize(int& width, int& height) const = 0;
    virtual bool isUIResizable() const = 0;

    /// The workers that draw. Only an element that is drawn alone may give them work from its own draw.
    virtual ThreadPool& globalThreadPool() = 0;

    /// Null: the editor is built without one.
    virtual IProfiler* profiler() = 0;

    /// Slot 0 holds the script host.
    virtual void setUserPointer(int index, void* pointer) = 0;
    virtual void* getUserPointer(int index) const = 0;

    virtual UIElement& getRootElement() = 0;

    /// Null for an unknown name. The root also answers to "__ROOT__".
    virtual UIElement* getElementById(std::string_view id) = 0;

    /// Takes the keyboard focus from the element that has it.
    virtual void looseFocus() = 0;

protected:
    ~IUIContext() = default;
};

/// The state that all elements of one editor share.
class UIContext final : public IUIContext {
public:
    explicit UIContext(GUIGraphics& root) : root_(root) {}

    UIElement* focusedElement() const { return focusedElement_; }
    UIElement* draggedElement() const { return draggedElement_; }
    UIElement* hoveredElement() const { return hoveredElement_; }

    // Each of these tells the element that loses the role, then the one that gains it. Null means none.
    void setFocused(UIElement* element);
    void setHovered(UIElement* element);
    void beginDragging(UIElement& element);
    void stopDragging();

    float getUIScale() const override { return 1; }
    float getUserScale() const override { return 1; }
    Size getDefaultUISizeInPixels() const override;
    int getDefaultUIWidth() const override { return getDefaultUISizeInPixels().width; }
    int getDefaultUIHeight() const override { return getDefaultUISizeInPixels().height; }
    Size getUISizeInPixelsUser() const override;
    Size getUISizeInPixelsLogical() const override;
    Size getUISizeInPixelsPhysical() const override { return getUISizeInPixelsLogical(); }
    bool requestUIResize(int width, int height) override;
    void requestUIScreenshot() override;
    void getUINearestValidSize(int& width, int& height) const override;
    bool isUIResizable() const override;
    ThreadPool& globalThreadPool() override;
    IProfiler* profiler() override { return nullptr; }
    void setUserPointer(int index, void* pointer) override { userPointers_[index] = pointer; }
    void* getUserPointer(int index) const override { return userPointers_[index]; }
    UIElement& getRootElement() override;
    UIElement* getElementById(std::string_view id) override;
    void looseFocus() override { setFocused(nullptr); }

    DirtyRectList pbrDirtyList;
    DirtyRectList rawDirtyList;

    /// Scratch space for sorting elements by z-order.
    Vec<UIElement*> sortBuffer;

private:
    GUIGraphics& root_;
    UIElement* focusedElement_ = nullptr;
    UIElement* draggedElement_ = nullptr;
    UIElement* hoveredElement_ = nullptr;
    std::array<void*, numUserPointers> userPointers_{};
};

} // namespace zarvo
