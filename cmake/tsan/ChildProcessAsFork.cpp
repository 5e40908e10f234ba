// Linked into every test of the ThreadSanitizer build (never into the program). Qt starts a child process
// (QProcess: isql, a test's own child run) with vfork semantics: the child runs in the parent's memory, through
// ThreadSanitizer's own state, before it execs, and the parent comes back with every later race unreported. Here
// the child gets a copy of the memory instead, as fork gives it; the parent still waits until the child has
// exec'd.
#include <cstdarg>
#include <dlfcn.h>
#include <sched.h>

extern "C" int clone(int (*fn)(void *), void *stack, int flags, void *arg, ...)
{
    va_list rest;
    va_start(rest, arg);
    void *parentTid = va_arg(rest, void *);
    void *tls = va_arg(rest, void *);
    void *childTid = va_arg(rest, void *);
    va_end(rest);
    using Clone = int (*)(int (*)(void *), void *, int, void *, ...);
    static const auto next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    if ((flags & CLONE_VM) && (flags & CLONE_VFORK))
        flags &= ~CLONE_VM;
    return next(fn, stack, flags, arg, parentTid, tls, childTid);
}
