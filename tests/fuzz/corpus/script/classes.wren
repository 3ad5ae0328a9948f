class A {
  construct new(x) { _x = x }
  static count { __count = (__count || 0) + 1 }
  [i]=(v) { _x = v }
  -(other) { Fn.new {|a| this is A ? _x : a } }
}
class B is A {
  construct new() {
    super(A.count)
  }
  -(other) { super.toString + "%(super(other).call(1))" }
}
foreign class C {}
System.print(B.new() - (B.new()[0] = 1));
