import "var X = 1" for X as Y
var saved = []
for (i in 0...3) {
  var n = i * 0x10 /* a /* nested */ comment */
  saved.add(Fn.new { n = n + Y })
  while (n > 0 && !false) if (n % 2 == 0) break else continue
}
saved.each {|f| f.call() } // to the end
