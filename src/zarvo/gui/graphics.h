#pragma once

#include "zarvo/client/graphics.h"
#include "zarvo/core/thread.h"
#include "zarvo/gui/compositor.h"
#include "zarvo/gui/dirtyareas.h"
#include "zarvo/gui/drawlists.h"
#include "zarvo/gui/editorwindow.h"
#include "zarvo/gui/element.h"
#include "zarvo/gui/pbrlayers.h"
#include "zarvo/gui/windowbuffer.h"
#include "zarvo/gui/windowlistener.h"

#include <atomic>
#include <memory>

namespace zarvo {

/// An editor: the root of the element tree, and the redraw that turns the tree into a window's pixels.
///
/// The window has the size that the host gives it. The UI takes the largest allowed size that fits, and is
/// the root's position. An editor outlives its windows, and keeps its widgets from one to the next.
class GUIGraphics : public UIElement, public IGraphics {
public:
    GUIGraphics(const SizeConstraints& constraints, std::uint32_t flags);

    /// Call `closeUI` first: an open window's threads would run on while a derived class falls apart.
    ~GUIGraphics() override;

    void* openUI(void* parentWindow, void* controlInfo, IClient* client, GraphicsBackend backend) override;

    /// Also ends a drag and a hover, whose ends the window can no longer report.
    void closeUI() override;

    void getGUISize(int& width, int& height) override;
    void getDesiredGUISize(int& width, int& height) override;
    bool isResizeable() override { return sizeConstraints_.isResizeable(); }
    bool isResizeableHorizontally() override { return sizeConstraints_.isResizeableHorizontally(); }
    bool isResizeableVertically() override { return sizeConstraints_.isResizeableVertically(); }
    void getMaxSmallerValidSize(int& width, int& height) override;
    void getNearestValidSize(int& width, int& height) override;
    bool nativeWindowResize(int width, int height) override { return window_->resize({width, height}); }
    bool isAspectRatioPreserved() override { return sizeConstraints_.isAspectRatioPreserved(); }
    std::array<int, 2> getPreservedAspectRatio() override;

    // Any thread.
    const SizeConstraints& sizeConstraints() const { return sizeConstraints_; }
    Size windowSize() const { return window_->size(); }
    Size uiSize() const { return uiSize_; }
    bool requestUIResize(Size size) { return window_->requestResize(size); }
    void requestUIScreenshot() { screenshotRequested_ = true; }

    ThreadPool& threadPool() { return threadPool_; }

    /// Built at the first call, which a derived class's constructor may make in order to set the lights.
    ICompositor& compositor();

    /// How far around a change the lighting is renewed, for the shadows and the glow that it casts.
    void setUpdateMargin(int pixels) { updateMargin_ = pixels; }

    /// The widgets' painting before it is lit. Valid on the window's thread, as of the last draw.
    const PBRLayers& layers() const { return layers_; }

protected:
    /// A `PBRCompositor`, unless overridden.
    virtual Owned<ICompositor> buildCompositor(CompositorCreationContext& creationContext);

    /// The draw after a `requestUIScreenshot` calls this, with `finalImage` in the window's format.
    virtual void onScreenshot(ImageRef<RGBA> finalImage, WindowPixelFormat format, ImageRef<RGBA> diffuse,
                              ImageRef<L16> depth, ImageRef<RGBA> material);

private:
    friend class WindowListener;

    static constexpr int maxWorkers = 3;
    static constexpr int tileSize = 64;

    Box uiBounds() const;
    ImageRef<RGBA> doResize(Size windowSize);
    void resizeImages(Size size);
    void recomputeDirtyAreas();
    void doDraw(WindowPixelFormat format);
    void redrawLayers();
    void compositeGUI();
    void redrawFinalImage(WindowPixelFormat format);

    const SizeConstraints sizeConstraints_;
    UIContext uiContext_{*this};
    WindowListener windowListener_{*this};
    ThreadPool threadPool_{0, maxWorkers};
    Owned<ICompositor> compositor_;

    std::atomic<Size> uiSize_;
    std::atomic<bool> screenshotRequested_ = false;
    int updateMargin_ = 20;

    DirtyAreas dirtyAreas_;
    DrawLists drawLists_{threadPool_};
    Vec<Box> compositeTiles_;

    // The road of a pixel.
    PBRLayers layers_;
    OwnedImage<RGBA> compositedImage_; ///< the layers, lit
    OwnedImage<RGBA> finalImage_;      ///< with the raw layer on top, in the window's format
    WindowBuffer windowBuffer_;

    const std::shared_ptr<EditorWindow>
        window_; ///< shared with a resize request, which may outlast the editor
};

} // namespace zarvo
