// The message senders of the stand-in runtime. A sender finds the method and jumps to it with every argument
// register and the stack as the caller left them, so one sender serves methods of any signature.

asm(R"(

    .text

# Saves the argument registers (and %rax, which counts vector registers for a variadic callee) around a
# call of the lookup named by \lookup, whose arguments are already in %rdi and %rsi.
.macro FIND_AND_JUMP lookup
    push %rbp
    mov %rsp, %rbp
    sub $192, %rsp
    movdqa %xmm0, 0(%rsp)
    movdqa %xmm1, 16(%rsp)
    movdqa %xmm2, 32(%rsp)
    movdqa %xmm3, 48(%rsp)
    movdqa %xmm4, 64(%rsp)
    movdqa %xmm5, 80(%rsp)
    movdqa %xmm6, 96(%rsp)
    movdqa %xmm7, 112(%rsp)
    mov %rdi, 128(%rsp)
    mov %rsi, 136(%rsp)
    mov %rdx, 144(%rsp)
    mov %rcx, 152(%rsp)
    mov %r8, 160(%rsp)
    mov %r9, 168(%rsp)
    mov %rax, 176(%rsp)
    call \lookup@PLT
    mov %rax, %r11
    movdqa 0(%rsp), %xmm0
    movdqa 16(%rsp), %xmm1
    movdqa 32(%rsp), %xmm2
    movdqa 48(%rsp), %xmm3
    movdqa 64(%rsp), %xmm4
    movdqa 80(%rsp), %xmm5
    movdqa 96(%rsp), %xmm6
    movdqa 112(%rsp), %xmm7
    mov 128(%rsp), %rdi
    mov 136(%rsp), %rsi
    mov 144(%rsp), %rdx
    mov 152(%rsp), %rcx
    mov 160(%rsp), %r8
    mov 168(%rsp), %r9
    mov 176(%rsp), %rax
    leave
.endm

    .globl objc_msgSend
    .type objc_msgSend, @function
objc_msgSend:
    FIND_AND_JUMP standinFindMethod
    jmp *%r11
    .size objc_msgSend, .-objc_msgSend

# The result's address comes first, so the receiver and the selector are one register later.
    .globl objc_msgSend_stret
    .type objc_msgSend_stret, @function
objc_msgSend_stret:
    FIND_AND_JUMP standinFindMethodStret
    jmp *%r11
    .size objc_msgSend_stret, .-objc_msgSend_stret

# The first argument is a { receiver, class } pair; the method gets the receiver.
    .globl objc_msgSendSuper
    .type objc_msgSendSuper, @function
objc_msgSendSuper:
    FIND_AND_JUMP standinFindSuperMethod
    mov (%rdi), %rdi
    jmp *%r11
    .size objc_msgSendSuper, .-objc_msgSendSuper

)");
