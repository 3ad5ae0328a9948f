// The framework's scripting interface for layout scripts.
//
// Scripts cannot create widgets. They style and place those of the editor's main widget, the only one that is
// scriptable, and find them by id:
//
//   ($"logo").position = Rectangle.new(603, 72, 166, 29).scaleByFactor(UI.width / UI.defaultWidth)
//
// The result of $ is an instance of the widget's class in module "widgets", or null for an unknown id.

// The editor as a whole.
class UI {
  // The current width in pixels.
  foreign static width
  // The current height in pixels.
  foreign static height
  // The width in pixels at a scale of 1.
  foreign static defaultWidth
  // The height in pixels at a scale of 1.
  foreign static defaultHeight

  static root { UIElement.new("__ROOT__") }
  static getElementById(id) { $(id) }
}

// The native handle on a widget, for this module and "widgets" to use. Scripts work with UIElement.
foreign class Element {
  construct new(id) { findIdAndBecomeThat_(id) }

  // The widget's width in pixels.
  foreign width
  // The widget's height in pixels.
  foreign height

  position=(rect) { setPosition_(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height) }
  visibility=(v) { setVisibility_(v) }
  zOrder=(z) { setZOrder_(z) }

  // Binds the handle to the widget with that id.
  foreign findIdAndBecomeThat_(id)
  // Moves the widget; each number is cut to whole pixels.
  foreign setPosition_(x, y, w, h)
  // Shows or hides the widget.
  foreign setVisibility_(v)
  // Higher widgets are drawn over lower ones.
  foreign setZOrder_(z)
  // Writes property nth of exported class nclass.
  foreign setProp_(nclass, nth, x)
  // Writes a colour property.
  foreign setPropRGBA_(nclass, nth, r, g, b, a)
  // Reads a property.
  foreign getProp_(nclass, nth)
  // Reads channel ch of a colour property.
  foreign getPropRGBA_(nclass, nth, ch)
}

// The base of every widget class. Each setter has a chainable twin: knob.position(rect).zOrder(2).
class UIElement {
  construct new(id) { _e = Element.new(id) }

  width { _e.width }
  height { _e.height }

  position=(rect) { _e.position = rect }
  position(rect) {
    _e.position = rect
    return this
  }

  visibility=(v) { _e.visibility = v }
  visibility(v) {
    _e.visibility = v
    return this
  }

  zOrder=(z) { _e.zOrder = z }
  zOrder(z) {
    _e.zOrder = z
    return this
  }

  e { _e }
}

// A place in pixels, from the top left corner of the editor.
class Point {
  construct new(x, y) {
    _x = x
    _y = y
  }

  x { _x }
  y { _y }
  x(newX) { _x = newX }
  y(newY) { _y = newY }
}

// An extent in pixels.
class Size {
  construct new(width, height) {
    _width = width
    _height = height
  }

  width { _width }
  height { _height }
  width(newW) { _width = newW }
  height(newH) { _height = newH }
}

// A top left corner and a size.
class Rectangle {
  construct new(x, y, width, height) {
    _orig = Point.new(x, y)
    _size = Size.new(width, height)
  }

  construct new(orig, size) {
    _orig = orig
    _size = size
  }

  origin { _orig }
  size { _size }

  // Rounds the edges, not the size, so that rectangles that touch go on touching.
  scaleByFactor(scale) {
    var minx = (_orig.x * scale).round
    var miny = (_orig.y * scale).round
    var maxx = ((_orig.x + _size.width) * scale).round
    var maxy = ((_orig.y + _size.height) * scale).round
    return Rectangle.new(minx, miny, maxx - minx, maxy - miny)
  }
}

// A colour. Its channels are plain numbers, clamped to 0..255 only when a widget takes them.
class RGBA {
  construct new(r, g, b, a) {
    _r = r
    _g = g
    _b = b
    _a = a
  }

  static grey(v) { grey(v, 255) }
  static grey(v, alpha) { RGBA.new(v, v, v, alpha) }

  // From the colour itself at 0 to pure white, or black, at 1.
  whiten(f) { RGBA.new(_r + (255 - _r) * f, _g + (255 - _g) * f, _b + (255 - _b) * f, _a) }
  blacken(f) { RGBA.new(_r * (1 - f), _g * (1 - f), _b * (1 - f), _a) }
  withAlpha(a) { RGBA.new(_r, _g, _b, a) }

  r { _r }
  g { _g }
  b { _b }
  a { _a }
  r=(x) { _r = x }
  g=(x) { _g = x }
  b=(x) { _b = x }
  a=(x) { _a = x }
}
