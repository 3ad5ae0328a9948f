var l = [3, -1.5e2, 1 << 2].sort() * 2
l.insert(-1, l[1..0].removeAt(0))
var m = {"a\u00e9\n": l, (1..2): null}
m.remove($"""raw""")
m.keys.skip(1).take(2).join(",").split(".")[0].trim()[-1..0].bytes.toList
String.fromCodePoint(Num.fromString("233")).indexOf("e", 0)
