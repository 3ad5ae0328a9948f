/*
 * Runs the root of the element tree: it opens and closes the window, fits the UI to it and draws
 * the frames. doResize lays out the buffers and recomputeDirtyAreas gathers what changed; doDraw
 * relies on both. There the elements paint the layers, the compositor lights them into
 * compositedImage_, and the raw elements go over a copy of that in finalImage_, which is then
 * scaled into the window's buffer. Each step works on the dirty areas only, and these are cleared
 * last.
 */
#include "zarvo/gui/graphics.h"

#include "zarvo/gui/pbrcompositor.h"

namespace zarvo {
namespace {

void store(Size size, int& width, int& height) {
    width = size.width;
    height = size.height;
}

} // namespace

// The base constructor merely keeps the reference to uiContext_; if it used the context, that
// would have to be built by then. The window is made shared because its couriers call
// shared_from_this.
GUIGraphics::GUIGraphics(const SizeConstraints& constraints, std::uint32_t flags)
    : UIElement(uiContext_, flags), sizeConstraints_(constraints), uiSize_(constraints.defaultSize()),
      window_(std::make_shared<EditorWindow>(constraints.defaultSize())) {}

GUIGraphics::~GUIGraphics() {
    // Comes before the children go, so that a drag can still be ended on a living element and the
    // context is not left pointing at a destroyed one.
    GUIGraphics::closeUI();
    destroyChildren(); // they may mark themselves dirty until they are gone, so the context must outlast them
}

void* GUIGraphics::openUI(void* parentWindow, void*, IClient* client, GraphicsBackend backend) {
    closeUI();
    setPosition(uiBounds());
    // setPosition does nothing when the bounds are unchanged, yet a new window has shown nothing
    // so far.
    setDirtyWhole(UILayer::allLayers);

    const Size size = windowSize();
    Owned<IWindow> window =
        createWindow(backend, WindowUsage::plugin, parentWindow, windowListener_, size.width, size.height);
    // Nothing has been handed to window_ yet, so the editor simply stays closed.
    if (!window)
        return nullptr;
    void* handle = window->systemHandle();
    window_->open(std::move(window), client);
    return handle;
}

// Called by openUI and the destructor whether or not a window is open, so each step must bear
// repeating.
void GUIGraphics::closeUI() {
    window_->close();
    uiContext_.stopDragging();
    uiContext_.setHovered(nullptr);
}

void GUIGraphics::getGUISize(int& width, int& height) {
    store(windowSize(), width, height);
}

void GUIGraphics::getDesiredGUISize(int& width, int& height) {
    store(window_->desiredSize(), width, height);
}

void GUIGraphics::getMaxSmallerValidSize(int& width, int& height) {
    store(sizeConstraints_.getMaxSmallerValidSize({width, height}), width, height);
}

void GUIGraphics::getNearestValidSize(int& width, int& height) {
    store(sizeConstraints_.getNearestValidSize({width, height}), width, height);
}

std::array<int, 2> GUIGraphics::getPreservedAspectRatio() {
    // The default size serves as the ratio, unreduced: 800 by 600 is given as {800, 600}, not {4,
    // 3}.
    return {sizeConstraints_.defaultSize().width, sizeConstraints_.defaultSize().height};
}

ICompositor& GUIGraphics::compositor() {
    // Built at the first use, normally by resizeImages. No lock guards this, so two threads must
    // not make the first call together.
    if (!compositor_) {
        CompositorCreationContext creationContext{threadPool_};
        compositor_ = buildCompositor(creationContext);
    }
    return *compositor_;
}

Owned<ICompositor> GUIGraphics::buildCompositor(CompositorCreationContext& creationContext) {
    return mallocNew<PBRCompositor>(creationContext);
}

void GUIGraphics::onScreenshot(ImageRef<RGBA>, WindowPixelFormat, ImageRef<RGBA>, ImageRef<L16>,
                               ImageRef<RGBA>) {}

Box GUIGraphics::uiBounds() const {
    const Size size = uiSize();
    return {0, 0, size.width, size.height};
}

ImageRef<RGBA> GUIGraphics::doResize(Size windowSize) {
    const Size size = sizeConstraints_.getMaxSmallerValidSize(windowSize);
    uiSize_ = size;
    const bool windowChanged = window_->setSize(windowSize);
    // Compares with the image, not with the former uiSize_, so the images are also made the first
    // time, when the UI already has its default size. uiSize_ must be set by now, as uiBounds
    // reads it.
    const bool uiChanged = finalImage_.bounds() != uiBounds();

    // If the constraints turn windows 800 and 820 wide into the same UI size, going from one to
    // the other lays out the buffer anew but keeps the images.
    if (windowChanged || uiChanged)
        windowBuffer_.layOut(windowSize, size);
    if (uiChanged) {
        resizeImages(size);
        // Resized images hold no usable picture, so all of it must be drawn again.
        dirtyAreas_.markAll(uiBounds());
    }
    setPosition(uiBounds());
    return windowBuffer_.pixels();
}

void GUIGraphics::resizeImages(Size size) {
    constexpr int noBorder = 0, rowAlignment = 16;
    // The tile size must agree with the one by which compositeGUI cuts its areas.
    compositor().resizeBuffers(size.width, size.height, tileSize, tileSize);
    layers_.resize(size.width, size.height);
    compositedImage_.size(size.width, size.height, noBorder, rowAlignment);
    finalImage_.size(size.width, size.height, noBorder, rowAlignment);
}

void GUIGraphics::recomputeDirtyAreas() {
    dirtyAreas_.gather(uiContext_, uiBounds(), updateMargin_);
}

void GUIGraphics::doDraw(WindowPixelFormat format) {
    drawLists_.recompute(*this);
    redrawLayers();
    compositeGUI();
    redrawFinalImage(format);
    // exchange takes the request away as it reads it, so one request yields one screenshot. The
    // final image is already in the window's component order, which is why the format goes along.
    if (screenshotRequested_.exchange(false))
        onScreenshot(finalImage_, format, layers_.diffuse.level(0), layers_.depth.level(0),
                     layers_.material.level(0));
    windowBuffer_.resizeContent(finalImage_, dirtyAreas_.displayAreas(), format);
    dirtyAreas_.clear();
}

void GUIGraphics::redrawLayers() {
    drawLists_.redrawElementsPBR(layers_.diffuse.level(0), layers_.depth.level(0), layers_.material.level(0),
                                 dirtyAreas_.pbrUpdateAreas());
    // The smaller levels are made from level 0, so this has to wait until the elements have
    // painted, and to precede the compositor, which gets all levels.
    layers_.regenerateMipmaps(dirtyAreas_.pbrUpdateAreas());
}

void GUIGraphics::compositeGUI() {
    compositeTiles_.clear();
    tileAreas(dirtyAreas_.compositeAreas(), tileSize, tileSize, compositeTiles_);
    compositor().compositeTile(compositedImage_, compositeTiles_, layers_.diffuse, layers_.material,
                               layers_.depth);
}

void GUIGraphics::redrawFinalImage(WindowPixelFormat format) {
    const std::span<const Box> areas = dirtyAreas_.displayAreas();
    // Restores the lit picture in RGBA order, removing the last frame's raw drawing and its
    // reordering. As compositedImage_ stays free of raw drawing, a change to the raw layer alone
    // needs no new lighting.
    for (const Box area : areas)
        compositedImage_.crop(area).copyTo(finalImage_.crop(area));
    drawLists_.redrawElementsRaw(finalImage_, areas);
    // Must follow all drawing, which works in RGBA, and touch each pixel once: where a format
    // swaps red and blue, overlapping areas would swap them back.
    for (const Box area : areas)
        reorderComponents(finalImage_.crop(area), format);
}

} // namespace zarvo
