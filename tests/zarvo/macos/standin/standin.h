#pragma once

// What the stand-in frameworks offer the tests besides the entries that the macOS code loads: the parts of
// the system that a test plays (the host's window, the display cycle, the run loop, the clock, input) and
// what it looks at afterwards.

#include <cstddef>
#include <cstdint>

extern "C" {

// Cocoa.
void* standinMakeHostView(int width, int height); ///< a view in a window of its own, retained by the test
void standinRelease(void* object);
void standinRetain(void* object);
void standinDrainAutoreleasePool();
bool standinIsLive(const void* object);
int standinLiveCount(const char* className); ///< instances of the class and of its subclasses
const char* standinClassName(const void* object);
const char* standinStringText(const void* string); ///< ASCII only
void standinSetClock(double secondsSince2001);
void standinSetPressedButtons(unsigned long buttons);
int standinFireTimers();                         ///< how many fired
const char* standinTimerMode(const void* timer); ///< the run-loop mode it was added in
void* standinOnlyTimer();                        ///< the only timer on the run loop, or null
void standinRunDisplayCycle(void* view);         ///< layout, tracking areas and drawing, as AppKit does
void standinDisplayRect(void* view, double x, double y, double width, double height);
void standinPendingDisplay(void* view, double rect[4]); ///< what needs display, all 0 for nothing
int standinTrackingAreaCount(const void* view);
const char* standinLayerContentsFormat(const void* view); ///< null without a layer or a format
const char* standinTakeLog();                             ///< calls of note since the last take
void* standinMouseEvent(double x, double y, unsigned long modifierFlags, long clickCount, long buttonNumber);
void* standinScrollEvent(double x, double y, double deltaX, double deltaY);
void* standinKeyEvent(unsigned short keyCode, const char* characters, unsigned long modifierFlags);

// CoreGraphics: a screen that CGContextDrawImage paints, from the bottom left as the system counts.
void standinResizeScreen(int width, int height);
const std::uint32_t* standinScreen(); ///< RGBA words from the top left, one row after the other
int standinDrawCount();
int standinLiveImages(); ///< images and data providers not yet released
void standinLastProvider(const void** data, std::size_t* size);
int standinShortProviders(); ///< images whose provider lacked bytes for their rows
}
