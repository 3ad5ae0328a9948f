// The core classes. Their native methods are bound once this text has run, so it may define but not call.
// A method whose name ends in an underscore is not meant for scripts.

class Num {}
class Fiber {}

class Null {
  toString { "null" }
}

class Bool {
  toString { this ? "true" : "false" }
}

class Fn {
  toString { "<fn>" }
}

// All that follows from iterate(_) and iteratorValue(_).
class Sequence {
  all(predicate) {
    var verdict = true
    for (item in this) if (!(verdict = predicate.call(item))) break
    return verdict
  }

  any(predicate) {
    var verdict = false
    for (item in this) if (verdict = predicate.call(item)) break
    return verdict
  }

  contains(wanted) { any {|item| wanted == item } ? true : false }
  count { reduce(0) {|total, item| total + 1 } }
  count(predicate) { where(predicate).count }
  isEmpty { !iterate(null) }

  each(action) {
    for (item in this) action.call(item)
  }

  reduce(seed, combine) {
    for (item in this) seed = combine.call(seed, item)
    return seed
  }

  reduce(combine) {
    var cursor = iterate(null) || Fiber.abort("Can't reduce an empty sequence.")
    var total = iteratorValue(cursor)
    while (cursor = iterate(cursor)) total = combine.call(total, iteratorValue(cursor))
    return total
  }

  join() { join("") }

  join(separator) {
    var texts = []
    for (item in this) texts.add(item.toString)
    return texts.joinStrings_(separator)
  }

  toList {
    var list = []
    list.addAll(this)
    return list
  }

  // These four are lazy.
  map(transform) { MapSequence.new(this, transform) }
  where(predicate) { WhereSequence.new(this, predicate) }
  skip(amount) { SkipSequence.new(this, Sequence.checkCount_(amount)) }
  take(amount) { TakeSequence.new(this, Sequence.checkCount_(amount)) }

  static checkCount_(amount) {
    if (amount is Num && amount.isInteger && amount >= 0) return amount
    Fiber.abort("Count must be a non-negative integer.")
  }
}

// A sequence that walks another one. Each subclass changes what it needs to.
class SequenceView_ is Sequence {
  construct new(source) { _source = source }
  source_ { _source }
  iterate(cursor) { _source.iterate(cursor) }
  iteratorValue(cursor) { _source.iteratorValue(cursor) }
}

class MapSequence is SequenceView_ {
  construct new(source, transform) {
    super(source)
    _transform = transform
  }

  iteratorValue(cursor) { _transform.call(super(cursor)) }
}

class WhereSequence is SequenceView_ {
  construct new(source, predicate) {
    super(source)
    _predicate = predicate
  }

  iterate(cursor) {
    cursor = super(cursor)
    while (cursor && !_predicate.call(iteratorValue(cursor))) cursor = super(cursor)
    return cursor
  }
}

class SkipSequence is SequenceView_ {
  construct new(source, amount) {
    super(source)
    _amount = amount
  }

  iterate(cursor) {
    var skipsLeft = cursor ? 0 : _amount
    while ((cursor = super(cursor)) && skipsLeft > 0) skipsLeft = skipsLeft - 1
    return cursor
  }
}

// The cursor is the source's cursor and the number of items taken, so that loops over one view can nest.
class TakeSequence is SequenceView_ {
  construct new(source, amount) {
    super(source)
    _amount = amount
  }

  iterate(cursor) {
    var taken = cursor ? cursor[1] : 0
    var inner = taken < _amount && super(cursor && cursor[0])
    return inner && [inner, taken + 1]
  }

  iteratorValue(cursor) { super(cursor[0]) }
}

class String is Sequence {
  bytes { StringByteSequence.new(this) }
  codePoints { StringCodePointSequence.new(this) }

  replace(old, new) {
    if (!(old is String) || old.isEmpty) Fiber.abort("From must be a non-empty string.")
    if (!(new is String)) Fiber.abort("To must be a string.")
    return split(old).joinStrings_(new)
  }

  trim() { trim(" \t\r\n") }
  trimStart() { trimStart(" \t\r\n") }
  trimEnd() { trimEnd(" \t\r\n") }
  trim(characters) { trim_(characters, true, true) }
  trimStart(characters) { trim_(characters, true, false) }
  trimEnd(characters) { trim_(characters, false, true) }
}

class StringByteSequence is SequenceView_ {
  construct new(string) { super(string) }
  [offset] { source_.byteAt_(offset) }
  count { source_.byteCount_ }
  iterate(offset) { source_.iterateByte_(offset) }
  iteratorValue(offset) { this[offset] }
}

class StringCodePointSequence is SequenceView_ {
  construct new(string) { super(string) }
  [offset] { source_.codePointAt_(offset) }
  iteratorValue(offset) { this[offset] }
}

class Range is Sequence {
  min { from.min(to) }
  max { from.max(to) }
  toString { "%(from)%(isInclusive ? ".." : "...")%(to)" }
}

class List is Sequence {
  toString { "[" + join(", ") + "]" }

  addAll(items) {
    for (item in Object.same(items, this) ? this[0..-1] : items) add(item)
    return items
  }

  +(items) {
    var both = this[0..-1]
    both.addAll(items)
    return both
  }

  sort() { sort {|a, b| a < b } }

  sort(comesBefore) {
    if (!(comesBefore is Fn)) Fiber.abort("Comparer must be a function.")
    return mergeSort_(comesBefore)
  }

  mergeSort_(comesBefore) {
    if (count < 2) return this
    var left = this[0...(count >> 1)].mergeSort_(comesBefore)
    var right = this[left.count..-1].mergeSort_(comesBefore)
    var l = 0
    var r = 0
    for (i in 0...count) {
      if (l == left.count || r < right.count && comesBefore.call(right[r], left[l])) {
        this[i] = right[r]
        r = r + 1
      } else {
        this[i] = left[l]
        l = l + 1
      }
    }
    return this
  }
}

class Map is Sequence {
  keys { MapKeySequence.new(this) }
  values { MapValueSequence.new(this) }
  iteratorValue(cursor) { MapEntry.new(keyAt_(cursor), valueAt_(cursor)) }
  toString { "{" + map {|entry| "%(entry.key): %(entry.value)" }.join(", ") + "}" }
}

class MapEntry {
  construct new(key, value) {
    _key = key
    _value = value
  }

  key { _key }
  value { _value }
  toString { "%(_key):%(_value)" }
}

class MapKeySequence is SequenceView_ {
  construct new(map) { super(map) }
  iteratorValue(cursor) { source_.keyAt_(cursor) }
}

class MapValueSequence is SequenceView_ {
  construct new(map) { super(map) }
  iteratorValue(cursor) { source_.valueAt_(cursor) }
}

class System {
  static isDebugBuild { false }

  static write(value) {
    writeText_(value.toString)
    return value
  }

  static writeAll(values) {
    for (value in values) write(value)
  }

  static print() { writeText_("\n") }

  static print(value) {
    write(value)
    print()
    return value
  }

  static printAll(values) {
    writeAll(values)
    print()
  }
}
