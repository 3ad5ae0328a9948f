/*
 * Runs the editor's view in a host's window, or a bare window of its own, and translates Cocoa's
 * events for the listener. The view's methods call in here: layout leads to checkSize, which
 * fetches the pixel buffer; the timer animates and marks what is dirty; drawRect has the listener
 * draw and then copies the buffer to the screen. Positions are flipped between Cocoa's bottom-left
 * origin and the editor's top-left one. Closing cuts the view's links to this object before
 * anything is released.
 */
#include "zarvo/macos/cocoawindow.h"

#include "zarvo/core/log.h"
#include "zarvo/core/uuid.h"
#include "zarvo/macos/messaging.h"
#include "zarvo/macos/version.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zarvo {

using namespace macos;

namespace {

constexpr NSUInteger trackingOptions = 0x81; // entered and exited, whether or not the window is key
constexpr std::uint32_t skipFirstAlpha = 6;  // alpha first and ignored: the ARGB bytes that the editor draws
constexpr NSUInteger shiftFlag = 0x20000, controlFlag = 0x40000, optionFlag = 0x80000;
// Kept as an int to be compared with currentCursor_, which can also be -1 for no known cursor.
constexpr int hiddenCursor = int(MouseCursor::hidden);
constexpr NSUInteger anyEvent = ~NSUInteger(0); // every bit of the event mask

// The view's points are from its bottom left; the editor's pixels from the top left, where the view's
// border sits two pixels in and three down.
constexpr int pointOffsetX = 2, pointOffsetY = 3;

// The buttons are those held at the time of the call, as NSEvent's class method tells them; the
// modifiers are those recorded in the event.
MouseState mouseStateOf(id event) {
    const auto buttons = sendToClass<NSUInteger>("NSEvent", "pressedMouseButtons");
    const auto flags = send<NSUInteger>(event, "modifierFlags");
    return {
        .leftButton = (buttons & 1) != 0,
        .rightButton = (buttons & 2) != 0,
        .middleButton = (buttons & 4) != 0,
        .ctrl = (flags & controlFlag) != 0,
        .shift = (flags & shiftFlag) != 0,
        .alt = (flags & optionFlag) != 0,
    };
}

// The listener gets wheel steps and not distances: 0.1 and 12 both become 1.
int signOf(CGFloat value) {
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

} // namespace

// Codes for editing keys, arrows and the keypad come before the character, so keypad digits are
// told by their place. Code 85 gives digit0 + 3, which is digit 3. Everything else goes by its
// first character, with the space bar left unsupported.
Key keyOfKeyCode(unsigned keyCode, char32_t firstCharacter) {
    switch (keyCode) {
    case 36: return Key::enter;
    case 51: return Key::backspace;
    case 53: return Key::escape;
    case 117: return Key::deleteKey;
    case 123: return Key::arrowLeft;
    case 124: return Key::arrowRight;
    case 125: return Key::arrowDown;
    case 126: return Key::arrowUp;
    case 91: return Key::digit8; // the keypad skips 90
    case 92: return Key::digit9;
    default:
        if (keyCode >= 82 && keyCode <= 89)
            return Key(int(Key::digit0) + int(keyCode - 82));
        return firstCharacter == ' ' ? Key::unsupported : getAlphanumericKey(firstCharacter);
    }
}

CocoaWindow::CocoaWindow(WindowUsage usage, void* parentView, IWindowListener& listener, int width,
                         int height)
    : listener_(listener), ownWindowUsage_(usage == WindowUsage::host) {
    // The Cocoa functions must be loaded before the first message is sent, and NSApplicationLoad
    // readies AppKit in a host that is not a Cocoa program.
    acquireCocoaFunctions();
    acquireCoreGraphicsFunctions();
    NSApplicationLoad();

    colorSpace_ = sendToClass("NSColorSpace", "sRGBColorSpace");
    cgColorSpace_ = send<CGColorSpaceRef>(colorSpace_, "CGColorSpace");
    creationTimeMs_ = lastAnimationTimeMs_ = getTimeMs();
    // Set before openView, which reads it, as viewWillDraw does later.
    usesLayer_ = getMacOSVersion().major == 11;

    if (ownWindowUsage_)
        openOwnWindow(width, height);
    else
        openView(parentView, width, height);
}

// Each view gets a class of its own under a random name, so that several editors, or several
// plug-ins built on this code, do not collide in one process.
void CocoaWindow::openView(void* parentView, int width, int height) {
    char className[16 + 36 + 1]{};
    const std::string name = generateNullTerminatedRandomUUID(classPrefix);
    // At most 52 characters are copied into 53 zeroed bytes, so the last byte stays zero.
    name.copy(className, sizeof className - 1); // the buffer ends in its NUL
    Class viewClass = ZArvoCustomView::registerSubclass(className);

    view_ = {};
    view_.initialize(viewClass, *this, width, height);
    if (usesLayer_)
        send<void>(view_.view, "setWantsLayer:", YES);
    if (parentView)
        send<void>(static_cast<id>(parentView), "addSubview:", view_.view);
    // Calls onResized from within the constructor unless the size is unchanged, so the listener
    // must be ready before this object is complete.
    checkSize();
}

// No view of the custom class is made here, so view_ plays no part in this usage and the
// destructor has just the window to release.
void CocoaWindow::openOwnWindow(int width, int height) {
    application_ = sendToClass("NSApplication", "sharedApplication");
    send<BOOL>(application_, "setActivationPolicy:", NSInteger(0));
    ownWindow_ = send(sendToClass("NSWindow", "alloc"), "initWithContentRect:styleMask:backing:defer:",
                      NSRect{{0, 0}, {CGFloat(width), CGFloat(height)}}, NSUInteger(0), NSUInteger(2), NO);
    send<void>(ownWindow_, "makeKeyAndOrderFront:", id(nullptr));
    send<void>(application_, "activateIgnoringOtherApps:", YES);
}

CocoaWindow::~CocoaWindow() {
    terminated_ = true;
    if (ownWindowUsage_) {
        if (ownWindow_)
            send<void>(ownWindow_, "release");
        ownWindow_ = nullptr;
        return;
    }
    closeView();
}

// The host may keep the view after this, and send it events or draw it: so the view forgets this window
// before anything goes, and every method looks for it.
void CocoaWindow::closeView() {
    // Both links are cut: the view's pointer to the record, and the record's pointer to this
    // window.
    object_setInstanceVariable(view_.view, "this", nullptr);
    view_.window = nullptr;
    // Takes the timer out of the run loop and drops its hold on the view, which would otherwise
    // outlive the release below.
    send<void>(view_.timer, "invalidate");
    if (view_.trackingArea) {
        // The view and this object each hold the tracking area, so it is removed from the one and
        // then released for the other.
        send<void>(view_.view, "removeTrackingArea:", view_.trackingArea);
        send<void>(view_.trackingArea, "release");
    }
    // Ends the superview's hold on the view; the release after it gives back the one from alloc.
    send<void>(view_.view, "removeFromSuperview");
    send<void>(view_.view, "release");
    // Matches the retain in ZArvoCustomView::initialize.
    send<void>(view_.runLoopMode, "release");
    view_ = {};
}

void CocoaWindow::waitEventAndDispatch() {
    if (!ownWindowUsage_)
        fatalError("A plug-in's view has no events of its own");
    // Blocks until the window has an event.
    id event = send(ownWindow_, "nextEventMatchingMask:", anyEvent);
    send<void>(application_, "sendEvent:", event);
}

std::uint32_t CocoaWindow::getTimeMs() const {
    return secondsToMilliseconds(sendToClass<double>("NSDate", "timeIntervalSinceReferenceDate"));
}

void* CocoaWindow::systemHandle() const {
    return ownWindowUsage_ ? send(ownWindow_, "contentView") : view_.view;
}

// Changes the frame only. The listener hears of the new size when checkSize next runs, and the
// buffer is replaced there.
bool CocoaWindow::requestResize(int width, int height, bool) {
    send<void>(static_cast<id>(systemHandle()), "setFrameSize:", NSSize{CGFloat(width), CGFloat(height)});
    return true;
}

// With a height of 400, the point 50.7, 390.2 becomes x = 50 - 2 = 48 and y = 400 - 390 - 3 = 7.
// The flip uses the height from the last checkSize. Passing no view to convertPoint means that the
// location is in window coordinates.
void CocoaWindow::pointOf(id event, int& x, int& y) const {
    const auto location = send<NSPoint>(event, "locationInWindow");
    const auto point = send<NSPoint>(view_.view, "convertPoint:fromView:", location, id(nullptr));
    x = int(std::trunc(point.x)) - pointOffsetX;
    y = lastHeight_ - int(std::trunc(point.y)) - pointOffsetY;
}

// A dead key can come without characters; the first character is then 0 and only the key code
// counts. The result tells the view's keyDown whether to pass the event on to NSView.
bool CocoaWindow::handleKeyEvent(id event, bool isPress) {
    const auto keyCode = send<unsigned short>(event, "keyCode");
    char32_t first = 0;
    if (id characters = send(event, "charactersIgnoringModifiers");
        characters && send<NSUInteger>(characters, "length") > 0)
        first = send<unichar>(characters, "characterAtIndex:", NSUInteger(0));
    const Key key = keyOfKeyCode(keyCode, first);
    return isPress ? listener_.onKeyDown(key) : listener_.onKeyUp(key);
}

void CocoaWindow::handleMouseClicks(id event, MouseButton button, bool released) {
    int x, y;
    pointOf(event, x, y);
    const MouseState state = mouseStateOf(event);
    if (released) {
        listener_.onMouseRelease(x, y, button, state);
        return;
    }
    // Makes the next move report a distance of 0, so a drag does not begin with a jump from an
    // older position.
    firstMove_ = true;
    // A third click in quick succession has a count of 3 and so also arrives as a double click.
    listener_.onMouseClick(x, y, button, send<NSInteger>(event, "clickCount") > 1, state);
}

void CocoaWindow::handleMouseMove(id event) {
    int x, y;
    pointOf(event, x, y);
    if (std::exchange(firstMove_, false)) {
        lastMouseX_ = x;
        lastMouseY_ = y;
    }
    // Distances are in the editor's direction, with y downwards: from 10, 10 to 14, 7 is dx 4 and
    // dy -3.
    listener_.onMouseMove(x, y, x - lastMouseX_, y - lastMouseY_, mouseStateOf(event));
    lastMouseX_ = x;
    lastMouseY_ = y;
}

void CocoaWindow::handleMouseWheel(id event) {
    const int wheelX = signOf(send<CGFloat>(event, "deltaX")),
              wheelY = signOf(send<CGFloat>(event, "deltaY"));
    // Checked after the reduction to signs, so an event without movement never reaches the
    // listener.
    if (wheelX == 0 && wheelY == 0)
        return;
    int x, y;
    pointOf(event, x, y);
    listener_.onMouseWheel(x, y, wheelX, wheelY, mouseStateOf(event));
}

// The order matters: animation may change what needs painting, the dirty areas are then computed,
// and only after that is their rectangle read.
void CocoaWindow::onTimer() {
    const std::uint32_t now = getTimeMs();
    // Unsigned subtraction stays right when the milliseconds wrap: from 4294967290 to 10 is 16 ms,
    // or 0.016 s.
    const double dt = std::uint32_t(now - lastAnimationTimeMs_) * 0.001;
    const double time = std::uint32_t(now - creationTimeMs_) * 0.001;
    lastAnimationTimeMs_ = now;
    listener_.onAnimate(dt, time);
    listener_.recomputeDirtyAreas();
    // The areas are fresh, so the next drawRect uses them as they are.
    recomputeBeforeDraw_ = false;

    const Box box = listener_.getDirtyRectangle();
    if (box.width() == 0 || box.height() == 0)
        return;
    const auto bounds = sendReturningStruct<NSRect>(view_.view, "bounds");
    // Flips the box: in a view 600 high, rows 100 to 150 get the origin y = 600 - 150 = 450 and
    // the height 50.
    const NSRect area{{CGFloat(box.x1), bounds.size.height - box.y2},
                      {CGFloat(box.width()), CGFloat(box.height())}};
    send<void>(view_.view, "setNeedsDisplayInRect:", area);
}

void CocoaWindow::drawRect(NSRect rect) {
    id context = sendToClass("NSGraphicsContext", "currentContext");
    if (std::exchange(recomputeBeforeDraw_, false))
        listener_.recomputeDirtyAreas();
    // Drawn in the byte order that skipFirstAlpha describes below; the two must change together.
    // This comes before the early returns, so the listener draws even if nothing is then copied.
    listener_.onDraw(WindowPixelFormat::ARGB8);
    const auto cgContext = send<CGContextRef>(context, "CGContext");

    const int x = int(rect.origin.x), y = int(rect.origin.y);
    const int w = int(rect.size.width), h = int(rect.size.height);
    if (w == 0 || h == 0 || lastWidth_ == 0 || lastHeight_ == 0 || !buffer_.pixels)
        return;
    // Clips to the buffer and keeps right from falling below left. With a width of 100, x = -5 and
    // w = 20 give 0 to 15, while x = 120 and w = 10 give 120 to 120, an empty width that ends the
    // call.
    const int left = std::max(x, 0), right = std::max(std::min(x + w, lastWidth_), left);
    const int bottom = std::max(y, 0), top = std::max(std::min(y + h, lastHeight_), bottom);
    const int width = right - left, height = top - bottom;
    if (width == 0 || height == 0)
        return;

    // The provider claims the rows of the area and no more: its last row ends at the area's right edge,
    // which for an area at the bottom right is the buffer's last byte.
    const std::ptrdiff_t pitch = buffer_.pitch;
    // The area counts from the bottom and the buffer from the top. With a height of 600, bottom
    // 450 and height 50 start at row 100, and each pixel takes 4 bytes.
    const auto* start = reinterpret_cast<const std::byte*>(buffer_.pixels) +
                        std::ptrdiff_t(lastHeight_ - bottom - height) * pitch + std::ptrdiff_t(left) * 4;
    // For 50 rows of 100 pixels at a pitch of 3200 this is 49 * 3200 + 400 = 157200 bytes.
    const std::size_t length = std::size_t(height - 1) * std::size_t(pitch) + std::size_t(width) * 4;
    // Neither copies nor frees the pixels, as there is no release callback. The buffer must stay
    // in place until the image has been drawn.
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, start, length, nullptr);
    CGImageRef image = CGImageCreate(std::size_t(width), std::size_t(height), 8, 32, std::size_t(pitch),
                                     cgColorSpace_, skipFirstAlpha, provider, nullptr, true, 0);
    // The image holds the provider by itself, so this reference can go at once.
    CGDataProviderRelease(provider);
    CGContextDrawImage(cgContext, CGRect{{CGFloat(left), CGFloat(bottom)}, {CGFloat(width), CGFloat(height)}},
                       image);
    CGImageRelease(image);
}

// Fractions are cut, so a frame of 300.7 counts as 300 wide.
void CocoaWindow::checkSize() {
    const auto frame = sendReturningStruct<NSRect>(view_.view, "frame");
    const int width = int(frame.size.width), height = int(frame.size.height);
    if (width == lastWidth_ && height == lastHeight_)
        return;
    // Stored before the listener is called, so that a nested checkSize finds nothing changed and
    // returns. The old buffer is not used again once onResized has answered.
    lastWidth_ = width;
    lastHeight_ = height;
    buffer_ = listener_.onResized(width, height);
}

// The rectangle of a tracking area is set when it is made, so new bounds need a new area. The view
// is its owner and thus receives mouseEntered and mouseExited.
void CocoaWindow::updateTrackingArea() {
    if (view_.trackingArea) {
        send<void>(view_.view, "removeTrackingArea:", view_.trackingArea);
        send<void>(std::exchange(view_.trackingArea, nullptr), "release");
    }
    const auto bounds = sendReturningStruct<NSRect>(view_.view, "bounds");
    view_.trackingArea =
        send(sendToClass("NSTrackingArea", "alloc"), "initWithRect:options:owner:userInfo:", bounds,
             trackingOptions, view_.view, id(nullptr));
    send<void>(view_.view, "addTrackingArea:", view_.trackingArea);
}

void CocoaWindow::mouseEntered() {
    // Matches no cursor, so the arrow is set even if it was the last one asked for.
    currentCursor_ = -1;
    setMouseCursor(MouseCursor::arrow);
}

void CocoaWindow::setMouseCursor(MouseCursor cursor) {
    const int wanted = int(cursor);
    // Cocoa counts the calls of hide, and each needs its own unhide, so a repeated request must
    // stop here.
    if (wanted == currentCursor_)
        return;
    if (wanted == hiddenCursor) {
        sendToClass<void>("NSCursor", "hide");
    } else {
        if (currentCursor_ == hiddenCursor)
            sendToClass<void>("NSCursor", "unhide");
        // Takes off the shape that an earlier call pushed, so the cursor stack does not grow.
        // Hiding leaves that shape on the stack, to be popped here when a visible cursor returns.
        sendToClass<void>("NSCursor", "pop");
        const char* shape = "arrowCursor";
        switch (cursor) {
        case MouseCursor::pointingHand: shape = "pointingHandCursor"; break;
        case MouseCursor::openHand: shape = "openHandCursor"; break;
        case MouseCursor::crosshair:
        case MouseCursor::resizeDiagonal: shape = "crosshairCursor"; break;
        case MouseCursor::resizeVertical: shape = "resizeUpDownCursor"; break;
        case MouseCursor::resizeHorizontal: shape = "resizeLeftRightCursor"; break;
        default: break;
        }
        send<void>(sendToClass("NSCursor", shape), "push");
    }
    currentCursor_ = wanted;
}

// Returns null for a backend that is neither the platform's default nor Cocoa, so the caller has
// to check. The listener is kept by reference and must outlive the window.
Owned<IWindow> createWindow(GraphicsBackend backend, WindowUsage usage, void* parentWindow,
                            IWindowListener& listener, int width, int height) {
    if (backend != GraphicsBackend::platformDefault && backend != GraphicsBackend::cocoa)
        return nullptr;
    return mallocNew<CocoaWindow>(usage, parentWindow, listener, width, height);
}

} // namespace zarvo
