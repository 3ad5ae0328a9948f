// A small Objective-C runtime with the part of Foundation and AppKit that the macOS code sends messages to.
//
// Objects are counted and kept in a set, so that a message to a freed object, an object that is never
// released and a retain too few all show. Class objects answer class methods; an instance answers the
// instance methods of its class and of its superclasses. The tables are never destroyed, as the system's
// are not, so that what they hold stays reachable to the leak check that runs after static destructors.

#include "standin.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Implements enough of the Objective-C runtime to run the view outside AppKit. A message is looked
// up by its interned selector in the receiver's class and its superclasses, and the function found
// does the AppKit work on plain fields of `Object`. Calls worth checking go into one text log.
// Nothing happens by itself: the exported functions whose names start with "standin" set the
// clock, make events, fire timers, run display cycles and drain the single autorelease pool. A
// misuse such as a message to a freed object ends the process.
#define EXPORTED extern "C" [[gnu::visibility("default")]]

namespace {

using SEL = const char*;
using IMP = void (*)();
using BOOL = signed char;
using NSUInteger = unsigned long;
using NSInteger = long;

// Passed by value through objc_msgSend, so the types and their order must match those of the
// system's 64-bit structures.
struct NSPoint {
    double x, y;
};
struct NSSize {
    double width, height;
};
// Four doubles make 32 bytes, which on x86-64 are returned through memory. Messages such as
// `frame` then carry a hidden address for the result, which is why there is a second lookup,
// standinFindMethodStret.
struct NSRect {
    NSPoint origin;
    NSSize size;
};

struct ClassObject;

struct Object {
    ClassObject* isa = nullptr;
    // A new object starts with one reference, owned by whoever made it.
    int references = 1;
    bool isClass = false;
    // Values of variables added at run time, by name. They are plain pointers and hold no
    // reference.
    std::map<std::string, void*> ivars;

    // Whatever the stand-in classes keep; each uses its own few.
    NSRect frame{};
    // Not counted, like `window` below: the parent owns its children and not the other way round,
    // so a view and its parent do not keep each other alive.
    Object* superview = nullptr;
    std::vector<Object*> subviews;
    Object* window = nullptr;
    Object* layer = nullptr;
    Object* contentsFormat = nullptr;
    std::vector<Object*> trackingAreas;
    // Both start as true, so that the first display cycle lays out a new view and, once it is in a
    // window, updates its tracking areas.
    bool needsLayout = true, needsTrackingUpdate = true;
    bool hasDirty = false;
    NSRect dirty{};
    Object* contentView = nullptr;
    // Holds a reference exactly while `valid` is true, as a running timer keeps its target.
    Object* target = nullptr;
    SEL selector = nullptr;
    bool valid = false;
    std::string mode;
    std::u16string text;
    NSPoint location{};
    NSUInteger modifierFlags = 0;
    NSInteger clickCount = 0, buttonNumber = 0;
    double deltaX = 0, deltaY = 0;
    unsigned short keyCode = 0;
    Object* characters = nullptr;
};

// Derives from Object because a class is itself the receiver of messages such as `alloc`. The
// method tables are keyed by the address of the selector, so only interned names can be found in
// them.
struct ClassObject : Object {
    std::string name;
    ClassObject* superclass = nullptr;
    std::map<SEL, IMP> instanceMethods, classMethods;
    std::set<std::string> ivarNames;
    // While this is false, lookups by name do not find the class, though its name is already
    // taken.
    bool registered = false;
};

// Membership goes by address alone, so a pointer to a freed object can be tested without being
// read.
std::set<const Object*>& liveObjects() {
    static auto& objects = *new std::set<const Object*>;
    return objects;
}

std::map<std::string, ClassObject*>& classes() {
    static auto& table = *new std::map<std::string, ClassObject*>;
    return table;
}

// An object autoreleased twice is listed twice and released twice.
std::vector<Object*>& autoreleasePool() {
    static auto& pool = *new std::vector<Object*>;
    return pool;
}

// Each entry owns one reference to its timer, given back by `invalidate`.
std::vector<Object*>& runLoopTimers() {
    static auto& timers = *new std::vector<Object*>;
    return timers;
}

std::string& callLog() {
    static auto& log = *new std::string;
    return log;
}

// Entries are joined by single spaces with none at the end, so a test can compare the whole log
// with one string.
void note(const std::string& call) {
    if (!callLog().empty())
        callLog() += ' ';
    callLog() += call;
}

double clockSeconds = 8.1e8;
NSUInteger pressedButtons = 0;

// Aborts on the spot, so that the stack still shows the faulty call.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "stand-in Cocoa: %s\n", what.c_str());
    std::abort();
}

// Gives each name one address for the life of the process. The nodes of a std::set do not move
// when others are added, so the pointer stays valid and two equal selectors can be compared as
// pointers.
SEL intern(const char* name) {
    static auto& names = *new std::set<std::string>;
    return names.insert(name).first->c_str();
}

// Superclasses count too, so a view of a custom class is also an NSView.
bool isKindOf(const Object* object, const char* className) {
    for (const ClassObject* c = object->isa; c; c = c->superclass)
        if (c->name == className)
            return true;
    return false;
}

void release(Object* object);

void destroy(Object* object) {
    // The children lose their parent pointer before they are released, because a child that
    // somebody else still holds lives on.
    for (Object* child : object->subviews) {
        child->superview = nullptr;
        release(child);
    }
    for (Object* area : object->trackingAreas)
        release(area);
    if (object->layer)
        release(object->layer);
    if (object->contentsFormat)
        release(object->contentsFormat);
    if (object->contentView)
        release(object->contentView);
    if (object->characters)
        release(object->characters);
    // An invalidated timer has already given its target back; releasing it here again would be one
    // release too many.
    if (object->valid && object->target)
        release(object->target);
    liveObjects().erase(object);
    delete object;
}

void release(Object* object) {
    // Checked before the count is touched, since a freed object's memory must not be read. Null
    // and class objects are not in the set either and end the run here.
    if (!liveObjects().count(object))
        fail("release of a freed object");
    if (--object->references == 0)
        destroy(object);
}

// Null passes through, so callers may retain an optional object without asking.
Object* retain(Object* object) {
    if (object)
        ++object->references;
    return object;
}

// The count stays as it is: the caller's reference moves into the pool, which gives it up at the
// next drain.
Object* autorelease(Object* object) {
    autoreleasePool().push_back(object);
    return object;
}

ClassObject* classNamed(const char* name) {
    const auto found = classes().find(name);
    return found == classes().end() ? nullptr : found->second;
}

Object* instanceOf(ClassObject* type) {
    auto* object = new Object;
    object->isa = type;
    liveObjects().insert(object);
    return object;
}

Object* instanceOf(const char* className) {
    return instanceOf(classNamed(className));
}

// The superclass has to be defined first; an unknown name gives null, and the chain would end
// there.
ClassObject* defineClass(const char* name, const char* superclass) {
    auto* type = new ClassObject;
    type->isClass = true;
    type->name = name;
    type->superclass = superclass ? classNamed(superclass) : nullptr;
    type->registered = true;
    classes()[name] = type;
    return type;
}

// The function loses its type here, so nothing checks that a sender passes the arguments it takes.
// The signature must match the real method's.
template <class Function>
void instanceMethod(ClassObject* type, const char* selector, Function function) {
    type->instanceMethods[intern(selector)] = reinterpret_cast<IMP>(function);
}

template <class Function>
void classMethod(ClassObject* type, const char* selector, Function function) {
    type->classMethods[intern(selector)] = reinterpret_cast<IMP>(function);
}

IMP findIn(const ClassObject* type, SEL selector, bool forClass) {
    // Starts at the class itself, so an override hides the method it replaces.
    for (const ClassObject* c = type; c; c = c->superclass) {
        const auto& methods = forClass ? c->classMethods : c->instanceMethods;
        if (const auto found = methods.find(selector); found != methods.end())
            return found->second;
    }
    return nullptr;
}

// The answer to any message to nil: zero, which reads as null or NO.
long answerNil() {
    return 0;
}

// Lets the lookup tell a class from an instance by address, before it reads anything behind a
// pointer that may be dangling.
std::set<const ClassObject*>& allClasses() {
    static auto& known = *new std::set<const ClassObject*>;
    return known;
}

std::string textOf(const Object* string) {
    std::string ascii;
    // Each UTF-16 unit above 127 becomes one question mark.
    for (const char16_t c : string->text)
        ascii += c < 128 ? char(c) : '?';
    return ascii;
}

// The caller owns the result, unlike that of `stringWithCharacters:length:`, which is
// autoreleased. Meant for ASCII, since each char is simply widened.
Object* makeString(const std::string& ascii) {
    Object* string = instanceOf("NSString");
    string->text.assign(ascii.begin(), ascii.end());
    return string;
}

/// An object that lives as long as the process, as AppKit's shared ones do.
Object* shared(const char* className, const char* key) {
    static auto& objects = *new std::map<std::string, Object*>;
    // A reference into the map, so the assignment below stores the object for later calls. The key
    // also becomes its text, which `push` writes to the log as the cursor's name.
    Object*& object = objects[key];
    if (!object) {
        object = instanceOf(className);
        object->text.assign(key, key + std::strlen(key));
    }
    return object;
}

} // namespace

extern "C" void objc_msgSend();

namespace {

// The messages that the stand-in sends to the code under test, as AppKit does.
template <class... Arguments>
void message(Object* receiver, const char* selector, Arguments... arguments) {
    using Send = void (*)(Object*, SEL, Arguments...);
    // objc_msgSend has no usable signature of its own. The cast makes the compiler place doubles
    // and structures where the method expects them, and interning the name lets it match the
    // tables.
    reinterpret_cast<Send>(objc_msgSend)(receiver, intern(selector), arguments...);
}

void setWindow(Object* view, Object* window) {
    const bool moved = view->window != window;
    view->window = window;
    view->needsTrackingUpdate = true;
    // Children get the new window before the view itself is told, so a handler finds the whole
    // subtree already moved.
    for (Object* child : view->subviews)
        setWindow(child, window);
    // Sent only on a real change and after the field is set, so that the handler can ask for its
    // window. On removal that window is nil.
    if (moved)
        message(view, "viewDidMoveToWindow");
}

// The smallest rectangle around both: {10,140,40,40} and {0,0,20,20} give x from 0 to 50 and y
// from 0 to 180, that is {0,0,50,180}.
NSRect unite(NSRect a, NSRect b) {
    const double x1 = std::min(a.origin.x, b.origin.x), y1 = std::min(a.origin.y, b.origin.y);
    const double x2 = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const double y2 = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return {{x1, y1}, {x2 - x1, y2 - y1}};
}

// NSObject
Object* alloc(Object* self, SEL) {
    return instanceOf(static_cast<ClassObject*>(self));
}
Object* init(Object* self, SEL) {
    return self;
}
Object* retainMethod(Object* self, SEL) {
    return retain(self);
}
void releaseMethod(Object* self, SEL) {
    release(self);
}
Object* autoreleaseMethod(Object* self, SEL) {
    return autorelease(self);
}

// NSView
Object* initWithFrame(Object* self, SEL, NSRect frame) {
    self->frame = frame;
    return self;
}
NSRect frame(Object* self, SEL) {
    return self->frame;
}
// In a view's own coordinates the origin is 0,0, wherever its frame lies.
NSRect bounds(Object* self, SEL) {
    return {{0, 0}, self->frame.size};
}
// Only sets the marks; `layout` and `updateTrackingAreas` follow in the next display cycle, not
// inside this call.
void setFrameSize(Object* self, SEL, NSSize size) {
    self->frame.size = size;
    self->needsLayout = self->needsTrackingUpdate = true;
}
// Until this is called `layer` returns nil. A second call keeps the existing layer, and so does
// one with NO.
void setWantsLayer(Object* self, SEL, BOOL wants) {
    if (wants && !self->layer)
        self->layer = instanceOf("CALayer");
}
Object* layer(Object* self, SEL) {
    return self->layer;
}
void addSubview(Object* self, SEL, Object* child) {
    self->subviews.push_back(retain(child));
    child->superview = self;
    // Comes last, because it runs the view's own code, which must find itself already in the tree.
    setWindow(child, self->window);
}
// The parent's reference is released at the very end: the release can destroy the view, and
// `setWindow` still sends it a message. Without a parent nothing happens, so a second call takes
// no further reference.
void removeFromSuperview(Object* self, SEL) {
    Object* parent = self->superview;
    if (!parent)
        return;
    std::erase(parent->subviews, self);
    self->superview = nullptr;
    setWindow(self, nullptr);
    release(self);
}
Object* window(Object* self, SEL) {
    return self->window;
}
// A nil `from` means window coordinates. Taking off the origin of each frame up to the root turns
// 15,25 into 5,5 for a view placed at 10,20.
NSPoint convertPointFromView(Object* self, SEL, NSPoint point, Object* from) {
    if (from)
        fail("convertPoint:fromView: from another view");
    for (const Object* view = self; view; view = view->superview)
        point = {point.x - view->frame.origin.x, point.y - view->frame.origin.y};
    return point;
}
void setNeedsDisplayInRect(Object* self, SEL, NSRect rect) {
    // The old rectangle counts only while `hasDirty` is set. A cycle clears the flag and leaves
    // the numbers, so the first request afterwards has to replace them.
    self->dirty = self->hasDirty ? unite(self->dirty, rect) : rect;
    self->hasDirty = true;
}
// Reached when a subclass hands a key press to super, which is how the tests see that the host
// gets it.
void viewKeyDown(Object*, SEL, Object* event) {
    note("passedOn:" + std::to_string(event->keyCode));
}
// Stands behind methods where AppKit's own work does not matter, so that a call to super finds
// something instead of ending the run.
void nothing(Object*, SEL) {}
// The view takes a reference of its own, so the code that allocated the area still has to give up
// the first one.
void addTrackingArea(Object* self, SEL, Object* area) {
    self->trackingAreas.push_back(retain(area));
}
void removeTrackingArea(Object* self, SEL, Object* area) {
    // Anything but one hit, whether the area is absent or was added twice, is an error.
    if (std::erase(self->trackingAreas, area) != 1)
        fail("removeTrackingArea: of an area the view does not have");
    release(area);
}

// NSWindow and NSApplication
Object* initWithContentRect(Object* self, SEL, NSRect rect, NSUInteger, NSUInteger, BOOL) {
    self->contentView = instanceOf("NSView");
    self->contentView->frame = {{0, 0}, rect.size};
    self->contentView->window = self;
    return self;
}
Object* contentView(Object* self, SEL) {
    return self->contentView;
}
BOOL makeFirstResponder(Object*, SEL, Object* responder) {
    // Only 16 characters of the class name go into the log. That leaves off the identifier at the
    // end of a custom view's name, which differs from window to window.
    note(std::string("firstResponder:") + responder->isa->name.substr(0, 16));
    return 1;
}
void setAcceptsMouseMovedEvents(Object*, SEL, BOOL accepts) {
    note(accepts ? "acceptsMouseMoved" : "refusesMouseMoved");
}
// Serves several selectors and tells them apart by the name it was called with.
void noteCall(Object*, SEL selector, Object*) {
    note(selector);
}
Object* sharedApplication(Object*, SEL) {
    return shared("NSApplication", "application");
}
BOOL setActivationPolicy(Object*, SEL, NSInteger policy) {
    note("activationPolicy:" + std::to_string(policy));
    return 1;
}
void activateIgnoringOtherApps(Object*, SEL, BOOL) {
    note("activate");
}
// Does not wait: a blank event comes back at once, autoreleased since the caller has not allocated
// it.
Object* nextEvent(Object*, SEL, NSUInteger mask) {
    note(mask == ~NSUInteger(0) ? "nextEvent:any" : "nextEvent:" + std::to_string(mask));
    return autorelease(instanceOf("NSEvent"));
}

// NSString
Object* stringWithCharacters(Object*, SEL, const char16_t* characters, NSUInteger length) {
    Object* string = instanceOf("NSString");
    // Copies exactly `length` units, so the source needs no terminator and may go away afterwards.
    string->text.assign(characters, characters + length);
    return autorelease(string);
}
NSUInteger length(Object* self, SEL) {
    return self->text.size();
}
char16_t characterAtIndex(Object* self, SEL, NSUInteger index) {
    // Foundation raises an exception here; ending the run makes a missing length check show in the
    // tests.
    if (index >= self->text.size())
        fail("characterAtIndex: past the end");
    return self->text[index];
}

// NSDate, NSTimer, NSRunLoop
double timeIntervalSinceReferenceDate(Object*, SEL) {
    return clockSeconds;
}
Object* distantFuture(Object*, SEL) {
    return shared("NSDate", "distantFuture");
}
// The interval is ignored, since a timer fires when a test says so. The target is retained until
// `invalidate`, so a view whose timer is never invalidated stays alive and shows as a leak.
Object* timerWith(Object*, SEL, double, Object* target, SEL selector, Object*, BOOL repeats) {
    if (!repeats)
        fail("a timer that fires once");
    Object* timer = instanceOf("NSTimer");
    timer->target = retain(target);
    timer->selector = selector;
    timer->valid = true;
    return autorelease(timer);
}
void invalidate(Object* self, SEL) {
    if (!self->valid)
        return;
    // Cleared before the target is released, so neither a second call nor `destroy` gives that
    // reference back again. The run loop's own reference goes last, as it may free the timer.
    self->valid = false;
    release(self->target);
    if (std::erase(runLoopTimers(), self) == 1)
        release(self);
}
Object* currentRunLoop(Object*, SEL) {
    return shared("NSRunLoop", "runLoop");
}
void addTimerForMode(Object*, SEL, Object* timer, Object* mode) {
    // The mode is kept as text, so the timer does not depend on how long the string object lives.
    timer->mode = textOf(mode);
    runLoopTimers().push_back(retain(timer));
}

// Colour spaces, contexts, events, tracking areas, cursors and layers
int colorSpaceMarker, contextMarker;

Object* sRGBColorSpace(Object*, SEL) {
    return shared("NSColorSpace", "sRGB");
}
// Only the address matters, as an opaque handle that is never read here.
void* cgColorSpace(Object*, SEL) {
    return &colorSpaceMarker;
}
Object* currentContext(Object*, SEL) {
    return shared("NSGraphicsContext", "context");
}
void* cgContext(Object*, SEL) {
    return &contextMarker;
}
// A class method that reads the mask set by the test, whatever event is being handled.
NSUInteger pressedMouseButtonsMethod(Object*, SEL) {
    return pressedButtons;
}
NSPoint locationInWindow(Object* self, SEL) {
    return self->location;
}
NSUInteger modifierFlags(Object* self, SEL) {
    return self->modifierFlags;
}
NSInteger clickCount(Object* self, SEL) {
    return self->clickCount;
}
NSInteger buttonNumber(Object* self, SEL) {
    return self->buttonNumber;
}
double deltaX(Object* self, SEL) {
    return self->deltaX;
}
double deltaY(Object* self, SEL) {
    return self->deltaY;
}
unsigned short keyCode(Object* self, SEL) {
    return self->keyCode;
}
Object* charactersIgnoringModifiers(Object* self, SEL) {
    return self->characters;
}
// The rectangle and the options go into fields that other classes use for other things. The owner
// is not retained, so an area does not keep its view alive.
Object* initTrackingArea(Object* self, SEL, NSRect rect, NSUInteger options, Object*, Object*) {
    self->frame = rect;
    self->modifierFlags = options;
    return self;
}
void cursorCall(Object*, SEL selector) {
    note(selector);
}
// One function for each shape: the name is a template argument because a method gets nothing else
// that could carry it.
template <const char* shape>
Object* cursorShape(Object*, SEL) {
    return shared("NSCursor", shape);
}
void push(Object* self, SEL) {
    note("push:" + textOf(self));
}
void setContentsFormat(Object* self, SEL, Object* format) {
    // The new string is retained before the old one is released, so setting the same string again
    // cannot free it in between.
    retain(format);
    if (self->contentsFormat)
        release(self->contentsFormat);
    self->contentsFormat = format;
}

// Named arrays, because a string literal is not allowed as a template argument.
constexpr char arrowShape[] = "arrowCursor", pointingHandShape[] = "pointingHandCursor",
               openHandShape[] = "openHandCursor", crosshairShape[] = "crosshairCursor",
               upDownShape[] = "resizeUpDownCursor", leftRightShape[] = "resizeLeftRightCursor";

// Superclasses come before the classes derived from them, since `defineClass` looks them up by
// name.
void defineClasses() {
    ClassObject* object = defineClass("NSObject", nullptr);
    classMethod(object, "alloc", alloc);
    instanceMethod(object, "init", init);
    instanceMethod(object, "retain", retainMethod);
    instanceMethod(object, "release", releaseMethod);
    instanceMethod(object, "autorelease", autoreleaseMethod);

    ClassObject* responder = defineClass("NSResponder", "NSObject");
    ClassObject* view = defineClass("NSView", "NSResponder");
    instanceMethod(view, "initWithFrame:", initWithFrame);
    instanceMethod(view, "frame", frame);
    instanceMethod(view, "bounds", bounds);
    instanceMethod(view, "setFrameSize:", setFrameSize);
    instanceMethod(view, "setWantsLayer:", setWantsLayer);
    instanceMethod(view, "layer", layer);
    instanceMethod(view, "addSubview:", addSubview);
    instanceMethod(view, "removeFromSuperview", removeFromSuperview);
    instanceMethod(view, "window", window);
    instanceMethod(view, "convertPoint:fromView:", convertPointFromView);
    instanceMethod(view, "setNeedsDisplayInRect:", setNeedsDisplayInRect);
    instanceMethod(view, "keyDown:", viewKeyDown);
    // Defaults for methods that the display cycle and `setWindow` send to every view, including
    // plain ones such as the host's content view. Without them the lookup would end the run. There
    // is no default for `drawRect:`, which is sent to a view that has asked for drawing.
    instanceMethod(view, "layout", nothing);
    instanceMethod(view, "viewWillDraw", nothing);
    instanceMethod(view, "viewDidMoveToWindow", nothing);
    instanceMethod(view, "updateTrackingAreas", nothing);
    instanceMethod(view, "addTrackingArea:", addTrackingArea);
    instanceMethod(view, "removeTrackingArea:", removeTrackingArea);

    ClassObject* window = defineClass("NSWindow", "NSResponder");
    instanceMethod(window, "initWithContentRect:styleMask:backing:defer:", initWithContentRect);
    instanceMethod(window, "contentView", contentView);
    instanceMethod(window, "makeFirstResponder:", makeFirstResponder);
    instanceMethod(window, "setAcceptsMouseMovedEvents:", setAcceptsMouseMovedEvents);
    instanceMethod(window, "makeKeyAndOrderFront:", noteCall);
    instanceMethod(window, "nextEventMatchingMask:", nextEvent);

    ClassObject* application = defineClass("NSApplication", "NSResponder");
    classMethod(application, "sharedApplication", sharedApplication);
    instanceMethod(application, "setActivationPolicy:", setActivationPolicy);
    instanceMethod(application, "activateIgnoringOtherApps:", activateIgnoringOtherApps);
    instanceMethod(application, "sendEvent:", noteCall);

    ClassObject* string = defineClass("NSString", "NSObject");
    classMethod(string, "stringWithCharacters:length:", stringWithCharacters);
    instanceMethod(string, "length", length);
    instanceMethod(string, "characterAtIndex:", characterAtIndex);

    ClassObject* date = defineClass("NSDate", "NSObject");
    classMethod(date, "timeIntervalSinceReferenceDate", timeIntervalSinceReferenceDate);
    classMethod(date, "distantFuture", distantFuture);

    ClassObject* timer = defineClass("NSTimer", "NSObject");
    classMethod(timer, "timerWithTimeInterval:target:selector:userInfo:repeats:", timerWith);
    instanceMethod(timer, "invalidate", invalidate);

    ClassObject* runLoop = defineClass("NSRunLoop", "NSObject");
    classMethod(runLoop, "currentRunLoop", currentRunLoop);
    instanceMethod(runLoop, "addTimer:forMode:", addTimerForMode);

    ClassObject* colorSpace = defineClass("NSColorSpace", "NSObject");
    classMethod(colorSpace, "sRGBColorSpace", sRGBColorSpace);
    instanceMethod(colorSpace, "CGColorSpace", cgColorSpace);

    ClassObject* context = defineClass("NSGraphicsContext", "NSObject");
    classMethod(context, "currentContext", currentContext);
    instanceMethod(context, "CGContext", cgContext);

    ClassObject* event = defineClass("NSEvent", "NSObject");
    classMethod(event, "pressedMouseButtons", pressedMouseButtonsMethod);
    instanceMethod(event, "locationInWindow", locationInWindow);
    instanceMethod(event, "modifierFlags", modifierFlags);
    instanceMethod(event, "clickCount", clickCount);
    instanceMethod(event, "buttonNumber", buttonNumber);
    instanceMethod(event, "deltaX", deltaX);
    instanceMethod(event, "deltaY", deltaY);
    instanceMethod(event, "keyCode", keyCode);
    instanceMethod(event, "charactersIgnoringModifiers", charactersIgnoringModifiers);

    ClassObject* area = defineClass("NSTrackingArea", "NSObject");
    instanceMethod(area, "initWithRect:options:owner:userInfo:", initTrackingArea);

    ClassObject* cursor = defineClass("NSCursor", "NSObject");
    classMethod(cursor, "hide", cursorCall);
    classMethod(cursor, "unhide", cursorCall);
    classMethod(cursor, "pop", cursorCall);
    classMethod(cursor, "arrowCursor", cursorShape<arrowShape>);
    classMethod(cursor, "pointingHandCursor", cursorShape<pointingHandShape>);
    classMethod(cursor, "openHandCursor", cursorShape<openHandShape>);
    classMethod(cursor, "crosshairCursor", cursorShape<crosshairShape>);
    classMethod(cursor, "resizeUpDownCursor", cursorShape<upDownShape>);
    classMethod(cursor, "resizeLeftRightCursor", cursorShape<leftRightShape>);
    instanceMethod(cursor, "push", push);

    ClassObject* caLayer = defineClass("CALayer", "NSObject");
    instanceMethod(caLayer, "setContentsFormat:", setContentsFormat);

    // Done once at the end for the built-in classes; those made at run time are added by
    // `objc_allocateClassPair`.
    for (const auto& [name, type] : classes())
        allClasses().insert(type);
    (void)responder;
}

// The classes exist from the library's loading on, as the system's do.
[[gnu::constructor]] void defineAtLoad() {
    defineClasses();
}

// Guards the exported functions, which take bare pointers from outside. The check goes by address,
// and `why` names the call in the error message.
Object* liveObject(void* pointer, const char* why) {
    auto* object = static_cast<Object*>(pointer);
    if (!liveObjects().count(object))
        fail(std::string(why) + " of a freed object");
    return object;
}

} // namespace

// The runtime's entries.

EXPORTED IMP standinFindMethod(Object* self, SEL selector) {
    if (!self)
        return reinterpret_cast<IMP>(answerNil);
    // The cast reads nothing. Only once the address is known as a class or a live object is it
    // followed.
    const bool isClass = allClasses().count(static_cast<const ClassObject*>(self)) != 0;
    if (!isClass && !liveObjects().count(self))
        fail(std::string("message ") + selector + " to a freed object");
    // A class is searched for class methods along its own chain, an instance for instance methods
    // along the chain of its class.
    const IMP method = isClass ? findIn(static_cast<ClassObject*>(self), selector, true)
                               : findIn(self->isa, selector, false);
    if (!method)
        fail(std::string(isClass ? "+[" : "-[") +
             (isClass ? static_cast<ClassObject*>(self)->name : self->isa->name) + " " + selector +
             "]: unrecognized selector");
    return method;
}

// The first argument is the address for the result. A nil receiver is refused, because no method
// would run to fill that memory.
EXPORTED IMP standinFindMethodStret(void*, Object* self, SEL selector) {
    if (!self)
        fail(std::string("message ") + selector + " to nil for a result in memory");
    return standinFindMethod(self, selector);
}

// The layout that a message to super passes: the object, and the class at which the search begins.
struct Super {
    Object* receiver;
    ClassObject* superclass;
};

EXPORTED IMP standinFindSuperMethod(Super* target, SEL selector) {
    liveObject(target->receiver, "message to super");
    // Starts at the given superclass and not at the receiver's class; otherwise an override that
    // calls super would find itself and never return.
    const IMP method = findIn(target->superclass, selector, false);
    if (!method)
        fail(std::string("super has no ") + selector);
    return method;
}

EXPORTED void* objc_getClass(const char* name) {
    ClassObject* type = classNamed(name);
    return type && type->registered ? type : nullptr;
}
EXPORTED void* objc_lookUpClass(const char* name) {
    return objc_getClass(name);
}
// A name that is already taken gives null, also when its class is not yet registered. The new
// class can receive messages at once, but is found by name only after registration.
EXPORTED void* objc_allocateClassPair(ClassObject* superclass, const char* name, std::size_t) {
    if (classNamed(name))
        return nullptr;
    auto* type = new ClassObject;
    type->isClass = true;
    type->name = name;
    type->superclass = superclass;
    classes()[name] = type;
    allClasses().insert(type);
    return type;
}
EXPORTED void objc_registerClassPair(ClassObject* type) {
    type->registered = true;
}
// No instance may be left, since each one looks up its methods through this memory. The name is
// free again afterwards.
EXPORTED void objc_disposeClassPair(ClassObject* type) {
    classes().erase(type->name);
    allClasses().erase(type);
    delete type;
}
EXPORTED BOOL class_addMethod(ClassObject* type, SEL selector, IMP method, const char* types) {
    // Refuses a second method of the same name in this class. One inherited from a superclass does
    // not count, so overriding works.
    if (!types || type->instanceMethods.count(selector))
        return 0;
    type->instanceMethods[selector] = method;
    return 1;
}
EXPORTED BOOL class_addIvar(ClassObject* type, const char* name, std::size_t size, std::uint8_t,
                            const char*) {
    // Variables can be added only before registration, as in the real runtime, and here only with
    // the size of a pointer.
    if (type->registered || size != sizeof(void*))
        return 0;
    return type->ivarNames.insert(name).second ? 1 : 0;
}

namespace {
// Walks up the chain, since an instance also has the variables that its superclasses declare.
bool hasIvar(const Object* object, const char* name) {
    for (const ClassObject* c = object->isa; c; c = c->superclass)
        if (c->ivarNames.count(name))
            return true;
    return false;
}
} // namespace

// A result of null means that no class in the chain declares the name. The value is stored without
// a reference.
EXPORTED void* object_setInstanceVariable(void* pointer, const char* name, void* value) {
    Object* object = liveObject(pointer, "object_setInstanceVariable");
    if (!hasIvar(object, name))
        return nullptr;
    object->ivars[name] = value;
    return object;
}
EXPORTED void* object_getInstanceVariable(void* pointer, const char* name, void** value) {
    // An unknown name leaves `*value` untouched. A declared variable that was never set reads as
    // null.
    Object* object = liveObject(pointer, "object_getInstanceVariable");
    if (!hasIvar(object, name))
        return nullptr;
    *value = object->ivars[name];
    return object;
}
EXPORTED SEL sel_registerName(const char* name) {
    return intern(name);
}
EXPORTED const char* object_getClassName(void* pointer) {
    return liveObject(pointer, "object_getClassName")->isa->name.c_str();
}
EXPORTED void* class_getInstanceMethod(ClassObject* type, SEL selector) {
    return reinterpret_cast<void*>(findIn(type, selector, false));
}
EXPORTED IMP method_setImplementation(void*, IMP) {
    fail("method_setImplementation is not part of the stand-in");
}
EXPORTED BOOL class_addProtocol(void*, void*) {
    return 1;
}
// No protocol exists here, and none can be made; adding one to a class is accepted and forgotten.
EXPORTED void* objc_getProtocol(const char*) {
    return nullptr;
}
EXPORTED void* objc_allocateProtocol(const char*) {
    return nullptr;
}
EXPORTED void objc_registerProtocol(void*) {}
EXPORTED BOOL class_conformsToProtocol(void*, void*) {
    return 0;
}
EXPORTED void protocol_addMethodDescription(void*, SEL, const char*, BOOL, BOOL) {}
EXPORTED void NSLog(void* format, ...) {
    // Prints the format as it stands and ignores the further arguments.
    std::fprintf(stderr, "NSLog: %s\n", textOf(liveObject(format, "NSLog")).c_str());
}
EXPORTED void* NSAllocateMemoryPages(NSUInteger bytes) {
    // Zero-filled, as the pages of the real call are.
    return std::calloc(1, bytes);
}
EXPORTED void NSDeallocateMemoryPages(void* pages, NSUInteger) {
    std::free(pages);
}
EXPORTED BOOL NSApplicationLoad() {
    return 1;
}

// What the tests see and do.

EXPORTED void* standinMakeHostView(int width, int height) {
    Object* window = instanceOf("NSWindow");
    // Called directly instead of by message, so the selector may be null. Style, backing and defer
    // are ignored.
    initWithContentRect(window, nullptr, {{0, 0}, {double(width), double(height)}}, 0, 2, 0);
    static auto& hostWindows = *new std::vector<Object*>; // for the life of the process, as a host's are
    hostWindows.push_back(window);
    // The content view now has two references, the window's and the caller's. Since the window is
    // never freed, standinRelease on the result leaves the view alive.
    return retain(window->contentView);
}
EXPORTED void standinRelease(void* object) {
    release(liveObject(object, "standinRelease"));
}
EXPORTED void standinRetain(void* object) {
    retain(liveObject(object, "standinRetain"));
}
EXPORTED void standinDrainAutoreleasePool() {
    std::vector<Object*> pool;
    // The pool is emptied before anything is released. Objects autoreleased by code that runs
    // meanwhile go into the fresh pool and wait for the next drain.
    pool.swap(autoreleasePool());
    for (Object* object : pool)
        release(object);
}
EXPORTED bool standinIsLive(const void* object) {
    return liveObjects().count(static_cast<const Object*>(object)) != 0;
}
// Counts subclasses too, and objects that are merely waiting in the autorelease pool.
EXPORTED int standinLiveCount(const char* className) {
    int count = 0;
    for (const Object* object : liveObjects())
        count += isKindOf(object, className);
    return count;
}
EXPORTED const char* standinClassName(const void* object) {
    return liveObject(const_cast<void*>(object), "standinClassName")->isa->name.c_str();
}
EXPORTED const char* standinStringText(const void* string) {
    // The returned pointer is good until the next call, which overwrites the buffer.
    static auto& text = *new std::string;
    text = textOf(liveObject(const_cast<void*>(string), "standinStringText"));
    return text.c_str();
}
EXPORTED void standinSetClock(double secondsSince2001) {
    clockSeconds = secondsSince2001;
}
EXPORTED void standinSetPressedButtons(unsigned long buttons) {
    pressedButtons = buttons;
}
EXPORTED int standinFireTimers() {
    // A copy, because a callback may invalidate timers and so shrink the list being walked.
    const std::vector<Object*> timers = runLoopTimers();
    int fired = 0;
    for (Object* timer : timers)
        if (liveObjects().count(timer) && timer->valid) {
            message(timer->target, timer->selector, timer);
            ++fired;
        }
    return fired;
}
EXPORTED const char* standinTimerMode(const void* timer) {
    return liveObject(const_cast<void*>(timer), "standinTimerMode")->mode.c_str();
}
EXPORTED void* standinOnlyTimer() {
    return runLoopTimers().size() == 1 ? runLoopTimers()[0] : nullptr;
}

namespace {
// Sends a view its messages in a fixed order and then goes on to its children. Each mark is
// cleared before its message, so a request made inside the handler survives until the next cycle.
// The dirty mark is tested after `viewWillDraw`, so what that handler marks is drawn in the same
// cycle.
void displayCycle(Object* view) {
    if (std::exchange(view->needsLayout, false))
        message(view, "layout");
    // Outside a window the mark stays set, and the update comes in the first cycle after the view
    // has moved into one.
    if (view->window && std::exchange(view->needsTrackingUpdate, false))
        message(view, "updateTrackingAreas");
    message(view, "viewWillDraw");
    if (std::exchange(view->hasDirty, false))
        message(view, "drawRect:", view->dirty);
    // A copy, since the handlers may add or remove children.
    const std::vector<Object*> children = view->subviews;
    for (Object* child : children)
        displayCycle(child);
}
} // namespace

EXPORTED void standinRunDisplayCycle(void* view) {
    displayCycle(liveObject(view, "standinRunDisplayCycle"));
}
// Draws at once, past the dirty mark, so a test can pass rectangles that reach outside the view.
EXPORTED void standinDisplayRect(void* view, double x, double y, double width, double height) {
    message(liveObject(view, "standinDisplayRect"), "drawRect:", NSRect{{x, y}, {width, height}});
}
EXPORTED void standinPendingDisplay(void* view, double rect[4]) {
    const Object* object = liveObject(view, "standinPendingDisplay");
    // With nothing pending the answer is four zeros. The mark itself is left alone.
    const NSRect r = object->hasDirty ? object->dirty : NSRect{};
    rect[0] = r.origin.x, rect[1] = r.origin.y, rect[2] = r.size.width, rect[3] = r.size.height;
}
EXPORTED int standinTrackingAreaCount(const void* view) {
    return int(liveObject(const_cast<void*>(view), "standinTrackingAreaCount")->trackingAreas.size());
}
EXPORTED const char* standinLayerContentsFormat(const void* view) {
    static auto& text = *new std::string;
    const Object* object = liveObject(const_cast<void*>(view), "standinLayerContentsFormat");
    // Null both for a view without a layer and for a layer whose format was never set.
    if (!object->layer || !object->layer->contentsFormat)
        return nullptr;
    text = textOf(object->layer->contentsFormat);
    return text.c_str();
}
EXPORTED const char* standinTakeLog() {
    static auto& taken = *new std::string;
    // Moves the text into a buffer of its own and leaves the log empty. The pointer is good until
    // the next call.
    taken = std::exchange(callLog(), {});
    return taken.c_str();
}
// The point is measured from the bottom left of the window. Which buttons are held is not part of
// the event; that is set apart, by standinSetPressedButtons.
EXPORTED void* standinMouseEvent(double x, double y, unsigned long modifierFlags, long clickCount,
                                 long buttonNumber) {
    Object* event = autorelease(instanceOf("NSEvent"));
    event->location = {x, y};
    event->modifierFlags = modifierFlags;
    event->clickCount = clickCount;
    event->buttonNumber = buttonNumber;
    return event;
}
EXPORTED void* standinScrollEvent(double x, double y, double deltaX, double deltaY) {
    Object* event = static_cast<Object*>(standinMouseEvent(x, y, 0, 0, 0));
    event->deltaX = deltaX;
    event->deltaY = deltaY;
    return event;
}
EXPORTED void* standinKeyEvent(unsigned short keyCode, const char* characters, unsigned long modifierFlags) {
    Object* event = autorelease(instanceOf("NSEvent"));
    event->keyCode = keyCode;
    event->modifierFlags = modifierFlags;
    // The string's first reference passes to the event, which releases it when it is destroyed.
    // After a drain the number of live strings is therefore back where it was.
    event->characters = makeString(characters);
    return event;
}
