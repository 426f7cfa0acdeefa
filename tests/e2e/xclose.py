#!/usr/bin/env python3
"""Finds a top-level window whose title contains a text and asks it to close, as a
window manager's close box does (WM_DELETE_WINDOW). Uses libX11 through ctypes.
usage: xclose.py TITLE-PART [TIMEOUT-SECONDS]   (prints the title found; exit 1 if none)
"""
import ctypes, ctypes.util, sys, time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
Window, Atom = ctypes.c_ulong, ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = Atom
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int,
                                   Atom, ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_void_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


def title(dpy, win, net_wm_name, utf8):
    t, fmt, n, after, data = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    if x11.XGetWindowProperty(dpy, win, net_wm_name, 0, 1024, 0, utf8, ctypes.byref(t), ctypes.byref(fmt),
                              ctypes.byref(n), ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
        return ""
    s = ctypes.string_at(data, n.value).decode("utf-8", "replace")
    x11.XFree(data)
    return s


def windows(dpy, win):
    root, parent, kids, n = Window(), Window(), ctypes.POINTER(Window)(), ctypes.c_uint()
    if not x11.XQueryTree(dpy, win, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(kids), ctypes.byref(n)):
        return []
    out = [kids[i] for i in range(n.value)]
    if kids:
        x11.XFree(kids)
    return out


def main():
    want, timeout = sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 20
    dpy = x11.XOpenDisplay(None)
    if not dpy:
        print("no display", file=sys.stderr)
        return 1
    root = x11.XDefaultRootWindow(dpy)
    atom = lambda name: x11.XInternAtom(dpy, name, 0)
    net_wm_name, utf8 = atom(b"_NET_WM_NAME"), atom(b"UTF8_STRING")
    end = time.time() + timeout
    while time.time() < end:
        for w in windows(dpy, root):
            name = title(dpy, w, net_wm_name, utf8)
            if want in name:
                ev = XEvent()
                ev.xclient.type = 33  # ClientMessage
                ev.xclient.window = w
                ev.xclient.message_type = atom(b"WM_PROTOCOLS")
                ev.xclient.format = 32
                ev.xclient.data[0] = atom(b"WM_DELETE_WINDOW")
                ev.xclient.data[1] = 0  # CurrentTime
                x11.XSendEvent(dpy, w, 0, 0, ctypes.byref(ev))
                x11.XFlush(dpy)
                print(name)
                return 0
        time.sleep(0.2)
    print("window not found", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
