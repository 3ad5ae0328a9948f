// The NSView subclass that a Cocoa window registers: its table of methods, each of which finds the window
// through the instance variable "this" and runs under the floating-point guard.

#include "zarvo/core/fpcontrol.h"
#include "zarvo/core/log.h"
#include "zarvo/macos/cocoawindow.h"
#include "zarvo/macos/messaging.h"

namespace zarvo {

using namespace macos;

namespace {

// A sixtieth of a second between two calls of onTimer.
constexpr double timerSeconds = 0.016666666666666666;

// The variable holds the address that initialize stored. It is null once closeView has cleared it,
// and the local starts as null so that a failed lookup reads the same.
ZArvoCustomView* recordOf(id self) {
    void* record = nullptr;
    object_getInstanceVariable(self, "this", &record);
    return static_cast<ZArvoCustomView*>(record);
}

/// The window that the view serves; null once the window has gone while the host kept the view.
CocoaWindow* windowOf(id self) {
    ZArvoCustomView* record = recordOf(self);
    return record ? record->window : nullptr;
}

// The view's methods. Each finds its window through the instance variable, under the floating-point guard.

template <void (*body)(CocoaWindow&, id event)>
void withEvent(id self, SEL, id event) {
    const FPControl guard;
    if (CocoaWindow* window = windowOf(self))
        body(*window, event);
}

// Cocoa reports every button beyond the left and right as "other", with its number in the event.
// Number 2 is the middle one; further buttons are dropped here.
template <MouseButton button, bool released>
void click(CocoaWindow& window, id event) {
    if (button == MouseButton::middle && send<NSInteger>(event, "buttonNumber") != 2)
        return;
    window.handleMouseClicks(event, button, released);
}

void release(CocoaWindow& window, id event) {
    window.handleKeyEvent(event, false);
}
void move(CocoaWindow& window, id event) {
    window.handleMouseMove(event);
}
void wheel(CocoaWindow& window, id event) {
    window.handleMouseWheel(event);
}
void entered(CocoaWindow& window, id) {
    window.mouseEntered();
}
void exited(CocoaWindow& window, id) {
    window.mouseExited();
}

// Not built on withEvent, because the window's answer decides whether NSView's own handler runs
// too.
void keyDown(id self, SEL, id event) {
    const FPControl guard;
    CocoaWindow* window = windowOf(self);
    // What the editor does not take goes along the responder chain to the host, whose shortcuts it may be.
    if (!window || !window->handleKeyEvent(event, true))
        sendSuper(self, "NSView", "keyDown:", event);
}

// The fixed answers touch neither the window nor floating-point state, so they need no lookup and
// no guard.
BOOL answerYes(id, SEL) {
    return YES;
}
BOOL answerNo(id, SEL) {
    return NO;
}
BOOL answerYesToEvent(id, SEL, id) {
    return YES;
}

// Cocoa also calls this when the view leaves its window, and then there is no window to set up. As
// first responder the view gets the keys, and a window sends mouse moves only once it has been
// told to accept them.
void viewDidMoveToWindow(id self, SEL) {
    const FPControl guard;
    if (!windowOf(self))
        return;
    if (id window = send(self, "window")) {
        send<BOOL>(window, "makeFirstResponder:", self);
        send<void>(window, "setAcceptsMouseMovedEvents:", YES);
    }
}

// This is how a new frame size reaches the editor: checkSize compares it with the last one and
// asks for a new buffer if they differ. NSView's own layout runs in either case.
void layout(id self, SEL) {
    const FPControl guard;
    if (CocoaWindow* window = windowOf(self))
        window->checkSize();
    sendSuper(self, "NSView", "layout");
}

void drawRect(id self, SEL, NSRect rect) {
    const FPControl guard;
    if (CocoaWindow* window = windowOf(self))
        window->drawRect(rect);
}

void onTimer(id self, SEL, id) {
    const FPControl guard;
    if (CocoaWindow* window = windowOf(self))
        window->onTimer();
}

// The contents format is set again before every draw, and only when the window chose a layer. The
// view may have no layer yet, in which case just NSView's part runs.
void viewWillDraw(id self, SEL) {
    const FPControl guard;
    if (CocoaWindow* window = windowOf(self); window && window->usesLayer())
        if (id layer = send(self, "layer"))
            send<void>(layer, "setContentsFormat:", kCAContentsFormatRGBA8Uint);
    sendSuper(self, "NSView", "viewWillDraw");
}

// NSView goes first; then the window replaces its own tracking area by one with the present
// bounds.
void updateTrackingAreas(id self, SEL) {
    const FPControl guard;
    sendSuper(self, "NSView", "updateTrackingAreas");
    if (CocoaWindow* window = windowOf(self))
        window->updateTrackingArea();
}

// One row of the method table. The types are in the Objective-C encoding, result first: "v@:@" is
// a void method with the object, the selector and one object as arguments.
struct MethodEntry {
    const char* selector;
    IMP implementation;
    const char* types;
};

// The cast drops the signature, so the compiler cannot check a function against its types string.
// Keep the two in step by hand.
template <class Function>
IMP asIMP(Function function) {
    return reinterpret_cast<IMP>(function);
}

} // namespace

// Class names are shared by the whole process, so each call needs a new one.
Class ZArvoCustomView::registerSubclass(const char* className) {
    // While a button is held, Cocoa sends the dragged messages in place of mouseMoved, so all four
    // lead to move.
    const MethodEntry methods[] = {
        {"keyDown:", asIMP(keyDown), "v@:@"},
        {"keyUp:", asIMP(withEvent<release>), "v@:@"},
        {"mouseDown:", asIMP(withEvent<click<MouseButton::left, false>>), "v@:@"},
        {"mouseUp:", asIMP(withEvent<click<MouseButton::left, true>>), "v@:@"},
        {"rightMouseDown:", asIMP(withEvent<click<MouseButton::right, false>>), "v@:@"},
        {"rightMouseUp:", asIMP(withEvent<click<MouseButton::right, true>>), "v@:@"},
        {"otherMouseDown:", asIMP(withEvent<click<MouseButton::middle, false>>), "v@:@"},
        {"otherMouseUp:", asIMP(withEvent<click<MouseButton::middle, true>>), "v@:@"},
        {"mouseMoved:", asIMP(withEvent<move>), "v@:@"},
        {"mouseDragged:", asIMP(withEvent<move>), "v@:@"},
        {"rightMouseDragged:", asIMP(withEvent<move>), "v@:@"},
        {"otherMouseDragged:", asIMP(withEvent<move>), "v@:@"},
        {"acceptsFirstResponder", asIMP(answerYes), "b@:"},
        {"isOpaque", asIMP(answerNo), "b@:"},
        {"acceptsFirstMouse:", asIMP(answerYesToEvent), "b@:@"},
        {"viewDidMoveToWindow", asIMP(viewDidMoveToWindow), "v@:"},
        {"layout", asIMP(layout), "v@:"},
        {"drawRect:", asIMP(drawRect), "v@:{_NSRect={_NSPoint=dd}{_NSSize=dd}}"},
        {"onTimer:", asIMP(onTimer), "v@:@"},
        {"viewWillDraw", asIMP(viewWillDraw), "v@:"},
        {"mouseEntered:", asIMP(withEvent<entered>), "v@:@"},
        {"mouseExited:", asIMP(withEvent<exited>), "v@:@"},
        {"updateTrackingAreas", asIMP(updateTrackingAreas), "v@:"},
        {"scrollWheel:", asIMP(withEvent<wheel>), "v@:@"},
    };
    Class viewClass = objc_allocateClassPair(objc_getClass("NSView"), className, 0);
    // The runtime returns null when the name is taken.
    if (!viewClass)
        fatalError("A view class of that name exists");
    for (const MethodEntry& method : methods)
        class_addMethod(viewClass, sel_registerName(method.selector), method.implementation, method.types);
    // Variables can be added only between allocating and registering the class. The alignment is
    // given as a power of two, so 3 means 8 bytes.
    class_addIvar(viewClass, "this", sizeof(void*), 3, "^v");
    objc_registerClassPair(viewClass);
    return viewClass;
}

// The view keeps the address of this record, so the record must stay where it is for as long as
// the view may look for it. Call this on the thread whose run loop serves the UI, since the timer
// joins the current one.
void ZArvoCustomView::initialize(Class viewClass, CocoaWindow& owner, int width, int height) {
    view = send(reinterpret_cast<id>(viewClass), "alloc");
    // Stored before initWithFrame, so that methods which NSView calls while it sets itself up can
    // find the record.
    object_setInstanceVariable(view, "this", this);
    window = &owner;
    view = send(view, "initWithFrame:", NSRect{{0, 0}, {CGFloat(width), CGFloat(height)}});
    // A repeating timer retains its target, so the view cannot go away until closeView invalidates
    // the timer.
    timer = sendToClass("NSTimer", "timerWithTimeInterval:target:selector:userInfo:repeats:", timerSeconds,
                        view, sel_registerName("onTimer:"), id(nullptr), YES);
    runLoopMode = send(makeString("kCFRunLoopCommonModes"), "retain"); // kept past the caller's pool
    // In the common modes the timer also fires while Cocoa tracks a menu or a live resize.
    send<void>(sendToClass("NSRunLoop", "currentRunLoop"), "addTimer:forMode:", timer, runLoopMode);
}

} // namespace zarvo
